#include "CMyStringWriter.h"

#include "CStreamFactory.h"

namespace {

IStreamOnBuffer* NewBuffer()
{
    IStreamOnBuffer* buffer = nullptr;
    CStreamFactory::CreateWritableBufferStream(&buffer);
    return buffer;
}

}  // namespace

CMyStringWriter::CMyStringWriter() : CMyStringWriter(NewBuffer()) {}

CMyStringWriter::CMyStringWriter(IStreamOnBuffer* buffer) : CMyWriter(CComPtr<IStream>(buffer))
{
    m_buffer.Attach(buffer);
}

CAtlStringA CMyStringWriter::get_output()
{
    return m_buffer->DetachBufferAsString();
}
