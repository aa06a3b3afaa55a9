#include "CLayoutManager.h"

#include "CBasicLayoutManager.h"
#include "CRect.h"
#include "IGUILang.h"
#include "SDMatrix.h"
#include "SDStringFormat.h"

SDStringFormatPtr CLayoutManager::m_pStringFormatLtoR;
SDStringFormatPtr CLayoutManager::m_pStringFormatRtoL;

bool CLayoutManager::IsRightToLeft()
{
    if (!CBasicLayoutManager::m_pGUILang)
        CBasicLayoutManager::InitLayoutManager(nullptr);
    return CBasicLayoutManager::m_pGUILang && CBasicLayoutManager::m_pGUILang->IsUIRightToLeft();
}

void CLayoutManager::AdjustPointsAccordingToCurrentGUILang(PointF* points, int count, float centreX)
{
    if (!IsRightToLeft())
        return;
    for (int i = 0; i < count; ++i)
        points[i].X = 2 * centreX - points[i].X;
}

void CLayoutManager::AdjustTargetRecAccordingtoCurrentGUILang(CRect& target, const CRect& bounds)
{
    if (!IsRightToLeft())
        return;
    const double c = (bounds.left + bounds.right) * 0.5;
    const int left = int(2 * c - target.right), right = int(2 * c - target.left);
    target.left = left;
    target.right = right;
}

void CLayoutManager::AdjustTargetRecAccordingtoCurrentGUILang(RectF& target, const CRect& bounds)
{
    if (!IsRightToLeft())
        return;
    const float c = (bounds.left + bounds.right) * 0.5f;
    target.X = 2 * c - (target.X + target.Width);
}

SDMatrixPtr CLayoutManager::GetMirroringMatrixAccordingToCurrentGUILang(const CRect& bounds)
{
    if (!IsRightToLeft())
        return SDMatrixPtr(new SDMatrix);
    const float elements[] = {-1, 0, 0, 1, float(bounds.left + bounds.right), 0};
    return SDMatrixPtr(new SDMatrix(elements));
}

void CLayoutManager::InitStringFormat()
{
    if (!m_pStringFormatRtoL) {
        m_pStringFormatRtoL.reset(new SDStringFormat(eSDSFTypeGenericDefault));
        m_pStringFormatRtoL->SetFormatFlags(eSDStringFormatFlagsDirectionRightToLeft);
        m_pStringFormatRtoL->SetLineAlignment(eSDStringAlignmentCenter);
    }
    if (!m_pStringFormatLtoR) {
        m_pStringFormatLtoR.reset(new SDStringFormat(eSDSFTypeGenericDefault));
        m_pStringFormatLtoR->SetLineAlignment(eSDStringAlignmentCenter);
    }
}

SDStringFormat* CLayoutManager::GetStringFormat()
{
    if (!m_pStringFormatLtoR || !m_pStringFormatRtoL)
        InitStringFormat();
    return IsRightToLeft() ? m_pStringFormatRtoL.get() : m_pStringFormatLtoR.get();
}

void CLayoutManager::ReleaseStringFormat()
{
    m_pStringFormatLtoR.reset();
    m_pStringFormatRtoL.reset();
}
