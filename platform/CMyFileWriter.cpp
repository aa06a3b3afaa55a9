#include "CMyFileWriter.h"

#include "CStreamFactory.h"

CMyFileWriter::CMyFileWriter(const CZentaFilePath& path, bool compressed)
    : CMyWriter(compressed ? CStreamFactory::CreateWritableCompressedFileStream(path)
                           : CStreamFactory::CreateWritableFileStream(path))
{
}
