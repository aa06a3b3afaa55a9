#pragma once
// The XML writer into a file, plain or stored compressed; the file is complete when the writer
// is released.

#include "CMyWriter.h"

class CMyFileWriter : public CMyWriter {
public:
    // HasStream() tells whether the file could be made.
    CMyFileWriter(const CZentaFilePath& path, bool compressed);

    // Always empty: the text went to the file.
    CAtlStringA get_output() override { return CAtlStringA(); }
};
