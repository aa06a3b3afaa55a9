#pragma once
// Makes the stream implementations. Every stream comes with one reference, held by the caller.

#include "CComPtr.h"
#include "CZentaFilePath.h"
#include "IStream.h"

class CStreamFactory {
public:
    // A new memory buffer stream in `out`; S_OK (E_POINTER for a null `out`).
    static HRESULT CreateWritableBufferStream(IStreamOnBuffer** out);
    // A read-only stream positioned at `start`; empty when the file cannot be opened.
    static CComPtr<IStream> CreateReadableStreamOnFile(const CZentaFilePath& path,
                                                       uint64_t start = 0);
    // A stream writing the file from `start` on (see CWritableFileStream); empty when the path
    // is empty or the file cannot be opened.
    static CComPtr<IStream> CreateWritableFileStream(const CZentaFilePath& path,
                                                     uint64_t start = 0);
    // A stream that stores the file compressed; empty when the path is empty, the file is
    // read-only or cannot be created.
    static CComPtr<IStream> CreateWritableCompressedFileStream(const CZentaFilePath& path,
                                                               uint64_t start = 0);
};
