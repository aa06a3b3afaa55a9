#include "CAutoSDMatrixSelector.h"

#include "SDGraphicsContext.h"
#include "SDMatrix.h"

CAutoSDMatrixSelector::CAutoSDMatrixSelector(const SDGraphicsContextPtr& context)
    : m_pMatrix(new SDMatrix), m_pGC(context)
{
    if (m_pGC)
        m_pGC->GetTransform(m_pMatrix);
}

CAutoSDMatrixSelector::~CAutoSDMatrixSelector()
{
    if (m_pGC)
        m_pGC->SetTransform(m_pMatrix);
}
