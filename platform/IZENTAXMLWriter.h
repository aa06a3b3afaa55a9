#pragma once
// Streaming XML writer: markup goes straight to a stream in call order, with no document tree
// and no formatting (no line ends, no indentation, one space before each attribute).
// Names and values are narrow text written as given (UTF-8 when they come from wide text).
// Attributes belong right after startElement, before any content or child.

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CAtlStringA.h"
#include "CZentaFilePath.h"
#include "Unknwn.h"

class TiXmlElement;

class IZENTAXMLWriter : public IUnknown {
public:
    // <?xml version="1.0" encoding="UTF-8" standalone="yes"?> with no line end.
    virtual HRESULT OutputXMLHeader() = 0;
    // The text as it is (an open start tag stays open).
    virtual HRESULT OutputSVGBlockForExport(const char* text) = 0;
    // Closes an open start tag, then writes "<" and the name, leaving the tag open.
    virtual HRESULT startElement(const char* name) = 0;
    // "/>" while the start tag is open, else "</name>".
    virtual HRESULT endElement(const char* name) = 0;
    // Everything written so far (memory writers); an empty string for file writers.
    virtual CAtlStringA get_output() = 0;
    // ` name="value"` with the value escaped.
    virtual HRESULT WriteTextAttribute(const char* name, const char* value) = 0;
    // As WriteTextAttribute with the value made of up to three escaped texts (the third is used
    // only when the second is given).
    virtual HRESULT WriteLongTextAttribute(const char* name, const char* first,
                                           const char* second = nullptr,
                                           const char* third = nullptr) = 0;
    // WriteTextAttribute with the UTF-8 form of the value.
    virtual HRESULT WriteTextAttributeW(const char* name, const wchar_t* value) = 0;
    // ` name='value'` with the value escaped.
    virtual HRESULT WriteTextAttributeBySingleQuotation(const char* name, const char* value) = 0;
    // Closes an open start tag, then the escaped text.
    virtual HRESULT WriteEscapedElementContents(const char* text) = 0;
    // Closes an open start tag, then the text as it is.
    virtual HRESULT WriteElementContents(const char* text) = 0;

    // Start tag, contents, end tag (always both tags, also for empty text).
    HRESULT WriteSimpleTextElement(const char* name, const char* text);
    HRESULT WriteEscapedSimpleTextElement(const char* name, const char* text);
    // "<![CDATA[", the text (as it is / escaped), "]]>"; a "]]>" inside is not split.
    HRESULT WriteCDATAElement(const char* text);
    HRESULT WriteEscapedCDATAElement(const char* text);
    // The escaped text as element contents.
    HRESULT WriteElementValue(const char* text);
    // "1" or "0".
    HRESULT WriteBOOLAttribute(const char* name, bool value);
    HRESULT WriteLongAttribute(const char* name, long value);
    // Two decimals.
    HRESULT WriteFloatAttribute(const char* name, float value);
    // "#rrggbb" of a 0x00BBGGRR colour; "none" for 0xFFFFFFFE and 0xFFFFFFFF.
    HRESULT WriteColorAttribute(const char* name, unsigned long colour);
    // "data:;base64," and the base64 text of the bytes.
    HRESULT WriteBase64Attribute(const char* name, const BYTE* bytes, long count);
    // The entries joined by "," (double-quoted) / by ";" (single-quoted); nothing when empty.
    HRESULT WriteCommaSeperatedArrayAttribute(const char* name, CAtlArray<CAtlStringA>& entries);
    HRESULT WriteSemiColonSeperatedArrayAttribute(const char* name,
                                                  CAtlArray<CAtlStringA>& entries);
    // Writes a parsed element back out: tag, attributes, its leading text (in a CDATA section
    // for "persistence"), child elements recursively. E_INVALIDARG for a null element.
    HRESULT CopyElementToXMLWriter(TiXmlElement* element);
    // Copies a file's bytes unescaped as element contents, up to its first NUL byte per 4096-byte
    // chunk. E_FAIL when the file cannot be read; otherwise the result of the last read
    // (S_FALSE at the end) or of a failed write.
    HRESULT CopyFileToXMLWriter(const CZentaFilePath& path);

    // New writers with one reference, held by the caller. The file factories answer E_FAIL
    // with a null writer when the file cannot be made.
    static HRESULT CreateZENTAXMLWriter(IZENTAXMLWriter** out, const CZentaFilePath& path);
    static HRESULT CreateZENTAXMLWriterCompressed(IZENTAXMLWriter** out,
                                                  const CZentaFilePath& path);
    static HRESULT CreateZENTAXMLWriterOnString(IZENTAXMLWriter** out);

private:
    HRESULT WriteJoinedAttribute(const char* name, CAtlArray<CAtlStringA>& entries,
                                 const char* separator, bool singleQuoted);
};
