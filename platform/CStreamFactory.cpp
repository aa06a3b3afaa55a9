#include "CStreamFactory.h"

#include "CReadableStreamOnFile.h"
#include "CWritableCompressedFileStream.h"
#include "CWritableFileStream.h"
#include "CWriteableBufferStream.h"

namespace {

// Hands out a new stream's first reference when it is usable, else destroys it.
template <class Stream>
CComPtr<IStream> Adopt(Stream* stream)
{
    CComPtr<IStream> held;
    if (stream->IsValid())
        held.Attach(stream);
    else
        stream->Release();
    return held;
}

}  // namespace

HRESULT CStreamFactory::CreateWritableBufferStream(IStreamOnBuffer** out)
{
    if (!out)
        return E_POINTER;
    *out = new CWriteableBufferStream();
    return S_OK;
}

CComPtr<IStream> CStreamFactory::CreateReadableStreamOnFile(const CZentaFilePath& path,
                                                            uint64_t start)
{
    return Adopt(new CReadableStreamOnFile(path, start));
}

CComPtr<IStream> CStreamFactory::CreateWritableFileStream(const CZentaFilePath& path,
                                                          uint64_t start)
{
    if (path.IsEmptyPath())
        return CComPtr<IStream>();
    return Adopt(new CWritableFileStream(path, start));
}

CComPtr<IStream> CStreamFactory::CreateWritableCompressedFileStream(const CZentaFilePath& path,
                                                                    uint64_t start)
{
    if (path.IsEmptyPath())
        return CComPtr<IStream>();
    return Adopt(new CWritableCompressedFileStream(path, start));
}
