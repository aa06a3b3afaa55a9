#include "CMyWriter.h"

#include <cstring>

#include "PathHelpers.h"

namespace {

const char* EntityFor(char c)
{
    switch (c) {
    case '"': return "&quot;";
    case '&': return "&amp;";
    case '\'': return "&apos;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return nullptr;
    }
}

const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

}  // namespace

CMyWriter::CMyWriter(const CComPtr<IStream>& stream) : m_stream(stream) {}

HRESULT CMyWriter::QueryInterface(const _GUID&, void**)
{
    return E_NOTIMPL;
}

ULONG CMyWriter::AddRef()
{
    return static_cast<ULONG>(++m_refCount);
}

ULONG CMyWriter::Release()
{
    const int count = --m_refCount;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

void CMyWriter::Put(const char* bytes, size_t count)
{
    if (count && m_stream)
        m_stream->Write(bytes, static_cast<unsigned long>(count), nullptr);
}

HRESULT CMyWriter::nonescapedcharacters(const char* text)
{
    Put(OrEmpty(text), strlen(OrEmpty(text)));
    return S_OK;
}

HRESULT CMyWriter::escapedcharacters(const char* text)
{
    const char* run = OrEmpty(text);
    const char* p = run;
    for (; *p; ++p) {
        if (const char* entity = EntityFor(*p)) {
            Put(run, static_cast<size_t>(p - run));
            Put(entity, strlen(entity));
            run = p + 1;
        }
    }
    Put(run, static_cast<size_t>(p - run));
    return S_OK;
}

HRESULT CMyWriter::FinishOpenElement()
{
    if (m_openStartTag) {
        nonescapedcharacters(">");
        m_openStartTag = 0;
    }
    return S_OK;
}

HRESULT CMyWriter::OutputXMLHeader()
{
    return nonescapedcharacters("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
}

HRESULT CMyWriter::OutputSVGBlockForExport(const char* text)
{
    return nonescapedcharacters(text);
}

HRESULT CMyWriter::startElement(const char* name)
{
    FinishOpenElement();
    nonescapedcharacters("<");
    nonescapedcharacters(name);
    m_openStartTag = 1;
    return S_OK;
}

HRESULT CMyWriter::endElement(const char* name)
{
    if (m_openStartTag) {
        nonescapedcharacters("/>");
    } else {
        nonescapedcharacters("</");
        nonescapedcharacters(name);
        nonescapedcharacters(">");
    }
    m_openStartTag = 0;
    return S_OK;
}

void CMyWriter::BeginAttribute(const char* name, char quote)
{
    nonescapedcharacters(" ");
    nonescapedcharacters(name);
    const char opening[] = {'=', quote, '\0'};
    nonescapedcharacters(opening);
}

HRESULT CMyWriter::WriteTextAttribute(const char* name, const char* value)
{
    return WriteLongTextAttribute(name, value, nullptr, nullptr);
}

HRESULT CMyWriter::WriteLongTextAttribute(const char* name, const char* first,
                                          const char* second, const char* third)
{
    BeginAttribute(name, '"');
    escapedcharacters(first);
    if (second) {
        escapedcharacters(second);
        escapedcharacters(third);
    }
    return nonescapedcharacters("\"");
}

HRESULT CMyWriter::WriteTextAttributeW(const char* name, const wchar_t* value)
{
    return WriteTextAttribute(name, MakeUTF8StringFromUnicodeString(CAtlString(value)));
}

HRESULT CMyWriter::WriteTextAttributeBySingleQuotation(const char* name, const char* value)
{
    BeginAttribute(name, '\'');
    escapedcharacters(value);
    return nonescapedcharacters("'");
}

HRESULT CMyWriter::WriteEscapedElementContents(const char* text)
{
    FinishOpenElement();
    return escapedcharacters(text);
}

HRESULT CMyWriter::WriteElementContents(const char* text)
{
    FinishOpenElement();
    return nonescapedcharacters(text);
}
