#pragma once
// Puts a context's transform back when a drawing step ends, on every way out.
#include "SDHandles.h"

class CMatrixRestore {
public:
    explicit CMatrixRestore(const SDGraphicsContextPtr& ctx);
    ~CMatrixRestore();
    CMatrixRestore(const CMatrixRestore&) = delete;
    CMatrixRestore& operator=(const CMatrixRestore&) = delete;

private:
    SDMatrixPtr m_saved;
    SDGraphicsContextPtr m_ctx;
};
