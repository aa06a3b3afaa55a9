#include "IZENTAXMLWriter.h"

#include <cstring>
#include <tinyxml.h>

#include "Base64.h"
#include "CMyFileWriter.h"
#include "CMyStringWriter.h"
#include "CStreamFactory.h"
#include "NumberText.h"

namespace {

constexpr unsigned long kCopyChunk = 4096;
constexpr unsigned long kNoColour = 0xFFFFFFFE;  // this and 0xFFFFFFFF are written "none"

HRESULT CreateFileWriter(IZENTAXMLWriter** out, const CZentaFilePath& path, bool compressed)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    auto* writer = new CMyFileWriter(path, compressed);
    if (!writer->HasStream()) {
        writer->Release();
        return E_FAIL;
    }
    *out = writer;
    return S_OK;
}

}  // namespace

HRESULT IZENTAXMLWriter::WriteSimpleTextElement(const char* name, const char* text)
{
    startElement(name);
    WriteElementContents(text);
    endElement(name);
    return S_OK;
}

HRESULT IZENTAXMLWriter::WriteEscapedSimpleTextElement(const char* name, const char* text)
{
    startElement(name);
    WriteEscapedElementContents(text);
    endElement(name);
    return S_OK;
}

HRESULT IZENTAXMLWriter::WriteCDATAElement(const char* text)
{
    WriteElementContents("<![CDATA[");
    WriteElementContents(text);
    WriteElementContents("]]>");
    return S_OK;
}

HRESULT IZENTAXMLWriter::WriteEscapedCDATAElement(const char* text)
{
    WriteElementContents("<![CDATA[");
    WriteEscapedElementContents(text);
    WriteElementContents("]]>");
    return S_OK;
}

HRESULT IZENTAXMLWriter::WriteElementValue(const char* text)
{
    return WriteEscapedElementContents(text);
}

HRESULT IZENTAXMLWriter::WriteBOOLAttribute(const char* name, bool value)
{
    return WriteTextAttribute(name, value ? "1" : "0");
}

HRESULT IZENTAXMLWriter::WriteLongAttribute(const char* name, long value)
{
    CAtlStringA text;
    text.Format("%ld", value);
    return WriteTextAttribute(name, text);
}

HRESULT IZENTAXMLWriter::WriteFloatAttribute(const char* name, float value)
{
    return WriteTextAttribute(name, FixedNumber(value, 2));
}

HRESULT IZENTAXMLWriter::WriteColorAttribute(const char* name, unsigned long colour)
{
    if (colour >= kNoColour && colour <= 0xFFFFFFFFul)
        return WriteTextAttribute(name, "none");
    CAtlStringA text;
    text.Format("#%02x%02x%02x", static_cast<unsigned>(colour & 0xFF),
                static_cast<unsigned>((colour >> 8) & 0xFF),
                static_cast<unsigned>((colour >> 16) & 0xFF));
    return WriteTextAttribute(name, text);
}

HRESULT IZENTAXMLWriter::WriteBase64Attribute(const char* name, const BYTE* bytes, long count)
{
    return WriteTextAttribute(name, ConvertRawBytesIntoBase64String(bytes, count, "data:;base64,"));
}

HRESULT IZENTAXMLWriter::WriteJoinedAttribute(const char* name, CAtlArray<CAtlStringA>& entries,
                                              const char* separator, bool singleQuoted)
{
    if (entries.IsEmpty())
        return S_OK;
    CAtlStringA joined = entries[0];
    for (unsigned i = 1; i < entries.GetCount(); ++i) {
        joined += separator;
        joined += entries[i];
    }
    return singleQuoted ? WriteTextAttributeBySingleQuotation(name, joined)
                        : WriteTextAttribute(name, joined);
}

HRESULT IZENTAXMLWriter::WriteCommaSeperatedArrayAttribute(const char* name,
                                                           CAtlArray<CAtlStringA>& entries)
{
    return WriteJoinedAttribute(name, entries, ",", false);
}

HRESULT IZENTAXMLWriter::WriteSemiColonSeperatedArrayAttribute(const char* name,
                                                               CAtlArray<CAtlStringA>& entries)
{
    return WriteJoinedAttribute(name, entries, ";", true);
}

HRESULT IZENTAXMLWriter::CopyElementToXMLWriter(TiXmlElement* element)
{
    if (!element)
        return E_INVALIDARG;
    const char* name = element->Value();
    startElement(name);
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
        WriteTextAttribute(a->Name(), a->Value());
    if (const TiXmlNode* first = element->FirstChild()) {
        if (const TiXmlText* text = first->ToText()) {
            if (strcmp(name, "persistence") == 0)
                WriteCDATAElement(text->Value());
            else
                WriteElementValue(text->Value());
        }
    }
    for (TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement())
        CopyElementToXMLWriter(child);
    endElement(name);
    return S_OK;
}

HRESULT IZENTAXMLWriter::CopyFileToXMLWriter(const CZentaFilePath& path)
{
    CComPtr<IStream> stream = CStreamFactory::CreateReadableStreamOnFile(path);
    if (!stream)
        return E_FAIL;
    char chunk[kCopyChunk + 1];
    for (;;) {
        unsigned long got = 0;
        const HRESULT read = stream->Read(chunk, kCopyChunk, &got);
        if (FAILED(read) || got == 0)
            return read;
        chunk[got] = '\0';
        const HRESULT written = WriteElementContents(chunk);
        if (FAILED(written))
            return written;
    }
}

HRESULT IZENTAXMLWriter::CreateZENTAXMLWriter(IZENTAXMLWriter** out, const CZentaFilePath& path)
{
    return CreateFileWriter(out, path, false);
}

HRESULT IZENTAXMLWriter::CreateZENTAXMLWriterCompressed(IZENTAXMLWriter** out,
                                                        const CZentaFilePath& path)
{
    return CreateFileWriter(out, path, true);
}

HRESULT IZENTAXMLWriter::CreateZENTAXMLWriterOnString(IZENTAXMLWriter** out)
{
    if (!out)
        return E_POINTER;
    *out = new CMyStringWriter();
    return S_OK;
}
