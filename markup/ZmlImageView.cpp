#include "ZmlImageView.h"

#include "SDGraphicsContext.h"
#include "SDImage.h"

#include <QPainter>

namespace {

// The share of its opacity a disabled picture keeps.
const float kImageViewDisabledAlpha = 127.0f / 255.0f;

}  // namespace

ZmlImageView::ZmlImageView() = default;

ZmlImageView::~ZmlImageView() = default;

void ZmlImageView::Initialize(const boost::shared_ptr<ZmlImageModel>& model,
                              const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_imageModel = model;
    ZmlWidgetView::Initialize(boost::shared_ptr<ZmlWidgetModel>(model), controller, parent);
    if (!model)
        return;
    const CAtlString source = model->GetSource();
    if (source.Left(1) == L"#") {
        if (controller)
            m_image = controller->GetImageResource(source.Mid(1));
    } else if (!source.IsEmpty()) {
        m_image = SDImage::FromFile(source);
        // The drawing library hands out a picture without pixels for a file it cannot read.
        if (m_image && (m_image->GetWidth() == 0 || m_image->GetHeight() == 0))
            m_image.reset();
    }
    int w = int(GetWidth());
    int h = int(GetHeight());
    if (parent && w == 0)
        w = int(parent->GetWidth());
    if (parent && h == 0)
        h = int(parent->GetHeight());
    SetSize(float(w), float(h));
    m_renderImage = true;
}

boost::shared_ptr<ZmlImageModel> ZmlImageView::GetImageModel()
{
    return m_imageModel;
}

bool ZmlImageView::RenderImage()
{
    return m_renderImage;
}

void ZmlImageView::SetRenderImage(bool render)
{
    m_renderImage = render;
}

boost::shared_ptr<SDImage> ZmlImageView::GetImage()
{
    return m_image;
}

void ZmlImageView::SetImage(boost::shared_ptr<SDImage> image)
{
    m_image = image;
}

void ZmlImageView::RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update)
{
    if (!m_renderImage || !HitTestWidgetAgainstRectangle(update) || !context || !m_image)
        return;
    const float w = GetWidth();
    const float h = GetHeight();
    if (IsEnabled()) {
        context->DrawImage(m_image, 0.0f, 0.0f, w, h);
        return;
    }
    // The context applies no colour matrices: the painter's opacity gives the disabled alpha.
    QPainter* painter = context->GetPainter().get();
    const qreal opacity = painter ? painter->opacity() : 1.0;
    if (painter)
        painter->setOpacity(opacity * kImageViewDisabledAlpha);
    context->DrawImage(m_image, RectF(0, 0, w, h), 0.0f, 0.0f, float(m_image->GetWidth()),
                       float(m_image->GetHeight()), eSDUnitPixel, nullptr);
    if (painter)
        painter->setOpacity(opacity);
}
