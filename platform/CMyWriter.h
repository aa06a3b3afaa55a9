#pragma once
// The XML writer over a stream: every write goes to the stream at once; the stream's own
// results are not passed on.

#include "CComPtr.h"
#include "IStream.h"
#include "IZENTAXMLWriter.h"

class CMyWriter : public IZENTAXMLWriter {
public:
    // Answers E_NOTIMPL for every identifier, leaving `out` untouched.
    HRESULT QueryInterface(const _GUID& iid, void** out) override;
    // Plain (non-atomic) counting; the writer and its stream go with the last Release.
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT OutputXMLHeader() override;
    HRESULT OutputSVGBlockForExport(const char* text) override;
    HRESULT startElement(const char* name) override;
    HRESULT endElement(const char* name) override;
    HRESULT WriteTextAttribute(const char* name, const char* value) override;
    HRESULT WriteLongTextAttribute(const char* name, const char* first, const char* second,
                                   const char* third) override;
    HRESULT WriteTextAttributeW(const char* name, const wchar_t* value) override;
    HRESULT WriteTextAttributeBySingleQuotation(const char* name, const char* value) override;
    HRESULT WriteEscapedElementContents(const char* text) override;
    HRESULT WriteElementContents(const char* text) override;

    // The bytes of the text as they are.
    HRESULT nonescapedcharacters(const char* text);
    // The text with " & ' < > written as entities.
    HRESULT escapedcharacters(const char* text);
    // ">" when a start tag is open; the tag is closed afterwards.
    HRESULT FinishOpenElement();

    // Whether the writer has a stream to write to.
    bool HasStream() const { return m_stream.p != nullptr; }

protected:
    explicit CMyWriter(const CComPtr<IStream>& stream);
    ~CMyWriter() override = default;
    CMyWriter(const CMyWriter&) = delete;
    CMyWriter& operator=(const CMyWriter&) = delete;

private:
    void Put(const char* bytes, size_t count);
    // ` name=` and the opening quote.
    void BeginAttribute(const char* name, char quote);

    CComPtr<IStream> m_stream;
    int m_openStartTag = 0;
    int m_refCount = 1;
};
