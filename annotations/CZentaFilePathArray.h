#pragma once
// An array of file paths, for the lists of files an annotation depends on.
#include "CAtlArray.h"
#include "CZentaFilePath.h"

class CZentaFilePathArray : public CAtlArray<CZentaFilePath> {};
