#pragma once
// The view of a separator model: an etched divider of a dark and a light one-pixel line, upright
// when the view is at most as wide as it is high, lying otherwise, each line inset 5 from both
// ends. GUI thread only.

#include "ZmlSeparatorModel.h"
#include "ZmlWidgetView.h"

#include "SDHandles.h"

class ZmlSeparatorView : public ZmlWidgetView {
public:
    ZmlSeparatorView();
    ~ZmlSeparatorView() override;

    using ZmlWidgetView::Initialize;

    // Draws the two lines in the view's own coordinates when the update rectangle meets the view.
    void RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update) override;

    // Keeps the model and binds the view to it.
    virtual void Initialize(const boost::shared_ptr<ZmlSeparatorModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual boost::shared_ptr<ZmlSeparatorModel> GetSeparatorModel();

private:
    boost::shared_ptr<ZmlSeparatorModel> m_separatorModel;
    SDPenPtr m_darkPen;
    SDPenPtr m_lightPen;
};

typedef boost::shared_ptr<ZmlSeparatorView> ZmlSeparatorViewPtr;
