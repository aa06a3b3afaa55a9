#include "ZmlWindowView.h"

#include "ZmlWindowModel.h"

#include <limits>

ZmlWindowView::ZmlWindowView() = default;

ZmlWindowView::~ZmlWindowView() = default;

void ZmlWindowView::GetScreenCoordinates(float& x, float& y)
{
    if (Parent())
        Parent()->GetScreenCoordinates(x, y);
}

void ZmlWindowView::Invalidate(const RectF& r)
{
    const float epsilon = std::numeric_limits<float>::epsilon();
    if (Parent() && r.Width > epsilon && r.Height > epsilon)
        Parent()->Invalidate(r);
}

void ZmlWindowView::Initialize(const boost::shared_ptr<ZmlWindowModel>& model,
                               const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    ZmlPanelView::Initialize(boost::shared_ptr<ZmlPanelModel>(model), controller, parent);
}
