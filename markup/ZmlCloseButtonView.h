#pragma once
// A button that paints only a cross, 10 by 10 in its middle: dark while enabled and released,
// light grey while disabled or pressed. Made by the scrolling toolbar, never by the view factory.
// GUI thread only.

#include "ZmlButtonView.h"

class ZmlCloseButtonView : public ZmlButtonView {
public:
    static const Color CROSS_COLOR;
    static const Color INACTIVE_CROSS_COLOR;

    ZmlCloseButtonView();
    ~ZmlCloseButtonView() override;

    // The cross alone, whatever the update rectangle; nothing without a context.
    void RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update) override;
    // The cross reaches past a view smaller than 10 by 10.
    bool PaintsOnlyWhereUpdated() const override { return false; }
};

typedef boost::shared_ptr<ZmlCloseButtonView> ZmlCloseButtonViewPtr;
