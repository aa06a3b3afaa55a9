#pragma once
// A growable list of SDK window handles, filled by CZBSDK3Advanced::ZBSDKGetAttachedWndList.
//
// Threads: one thread at a time.

#include <vector>

#include "CZBSDKWnd.h"

class CZBSDKWndList {
public:
    CZBSDKWndList() = default;
    CZBSDKWndList(const CZBSDKWndList& other) = default;
    // Copies the other list's handles.
    CZBSDKWndList& operator=(const CZBSDKWndList& other) = default;
    virtual ~CZBSDKWndList() = default;

    int GetCount() const { return static_cast<int>(m_windows.size()); }
    // Copies the handle at `index` into `wnd`; false, `wnd` untouched, when there is none.
    bool GetAt(int index, CZBSDKWnd& wnd) const;
    // Appends a copy.
    void Add(CZBSDKWnd& wnd) { m_windows.push_back(wnd); }
    void Clear() { m_windows.clear(); }

private:
    std::vector<CZBSDKWnd> m_windows;
};
