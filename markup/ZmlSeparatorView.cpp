#include "ZmlSeparatorView.h"

#include "SDGraphicsContext.h"
#include "SDPen.h"

namespace {

// The lines stop this far from both ends of the separator.
const float kSeparatorInset = 5.0f;

}  // namespace

ZmlSeparatorView::ZmlSeparatorView()
    : m_darkPen(new SDPen(Color(0xff3f3f3f), 1.0f)), m_lightPen(new SDPen(Color(0xffdfdfdf), 1.0f))
{
}

ZmlSeparatorView::~ZmlSeparatorView() = default;

void ZmlSeparatorView::Initialize(const boost::shared_ptr<ZmlSeparatorModel>& model,
                                  const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_separatorModel = model;
    ZmlWidgetView::Initialize(boost::shared_ptr<ZmlWidgetModel>(model), controller, parent);
}

boost::shared_ptr<ZmlSeparatorModel> ZmlSeparatorView::GetSeparatorModel()
{
    return m_separatorModel;
}

void ZmlSeparatorView::RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update)
{
    if (!HitTestWidgetAgainstRectangle(update) || !context)
        return;
    const float w = GetWidth();
    const float h = GetHeight();
    if (w <= h) {
        const float x = w * 0.5f - 0.5f;
        context->DrawLine(m_darkPen.get(), PointF(x, kSeparatorInset), PointF(x, h - kSeparatorInset));
        context->DrawLine(m_lightPen.get(), PointF(x + 1, kSeparatorInset), PointF(x + 1, h - kSeparatorInset));
    } else {
        const float y = h * 0.5f - 0.5f;
        context->DrawLine(m_darkPen.get(), PointF(kSeparatorInset, y), PointF(w - kSeparatorInset, y));
        context->DrawLine(m_lightPen.get(), PointF(kSeparatorInset, y + 1), PointF(w - kSeparatorInset, y + 1));
    }
}
