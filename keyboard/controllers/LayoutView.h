#pragma once
// The view of one whole layout: its panel views. Handled by the controller only through its maps.

#include "CAtlArray.h"

class CPanelView;

class CLayoutView {
public:
    virtual ~CLayoutView() = default;

    CAtlArray<CPanelView*> m_panelViews;  // not owned
};
