#pragma once
// Temporary files of the streams, created exclusively and never through a symbolic link.

#include <cstdio>

#include "CAtlString.h"
#include "CZentaFilePath.h"

// Creates a new file named by CZentaFilePath::CreateTempFileName(extension, prefix), owner-only,
// open for reading and writing; its name goes to `path`. Null when none could be created, and
// without a temporary-file folder (no private one).
FILE* CreateExclusiveTempFile(const CAtlString& extension, const CAtlString& prefix,
                              CZentaFilePath& path);
