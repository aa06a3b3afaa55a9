#include "CZBSDKWndList.h"

bool CZBSDKWndList::GetAt(int index, CZBSDKWnd& wnd) const
{
    if (index < 0 || index >= GetCount())
        return false;
    wnd = m_windows[static_cast<size_t>(index)];
    return true;
}
