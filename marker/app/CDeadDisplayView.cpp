#include "CDeadDisplayView.h"

CDeadDisplayView::CDeadDisplayView(IAnnotation4List* annotations, const CRect& rect, const QPixmap& picture,
                                   const CAtlArray<int>* boardNumbers)
    : m_pAnnotations(annotations), m_picture(picture), m_rect(rect)
{
    if (boardNumbers)
        m_boardNumbers.Append(*boardNumbers);
}

CDeadDisplayView::~CDeadDisplayView()
{
    m_pAnnotations.Release();
}

bool CDeadDisplayView::HasBoardNum(int board) const
{
    for (unsigned i = 0; i < m_boardNumbers.GetCount(); ++i)
        if (m_boardNumbers[i] == board)
            return true;
    return false;
}

int CDeadDisplayView::GetBoardNum() const
{
    return m_boardNumbers.IsEmpty() ? -1 : m_boardNumbers[0];
}
