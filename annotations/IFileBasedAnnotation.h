#pragma once
// Annotations that keep a file of the document's media.
#include "WinDefs.h"

class CZentaFilePath;

class IFileBasedAnnotation {
public:
    virtual ~IFileBasedAnnotation() = default;
    // A new temporary copy of the kept file; E_UNEXPECTED without a temp-file manager.
    virtual HRESULT CreateCopyOfTempFile(CZentaFilePath* out) = 0;
};
