#pragma once
// Keeps a context's transform and puts it back when the guard goes out of scope.

#include "SDHandles.h"

class CAutoSDMatrixSelector {
public:
    CAutoSDMatrixSelector() = default;
    // Saves the context's current transform.
    explicit CAutoSDMatrixSelector(const SDGraphicsContextPtr& context);
    ~CAutoSDMatrixSelector();
    CAutoSDMatrixSelector(const CAutoSDMatrixSelector&) = delete;
    CAutoSDMatrixSelector& operator=(const CAutoSDMatrixSelector&) = delete;

    SDMatrixPtr m_pMatrix;
    SDGraphicsContextPtr m_pGC;
};
