#include "PenButton.h"

#include <QIcon>
#include <QPainter>
#include <QPaintEvent>

#include <cmath>

#include <boost/make_shared.hpp>

#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "DrawToolModel.h"
#include "SDGraphicsContext.h"

namespace penbutton {

const int kPenPicture = 111;
const tag_PROPERTYID kStrokeWidth = 2;
const int kSamplePointCount = 10;

}  // namespace penbutton

CPenButton::CPenButton(CDrawToolModel* model, CBaseController* controller)
    : CAnnotToolButton(model, controller)
{
    m_iconNumber = penbutton::kPenPicture;
    // The face stays for the pen's own painting, over the sample.
    setIcon(QIcon());
}

CPenButton::~CPenButton() = default;

void CPenButton::FillSamplePoints(CAtlArray<PointF, CElementTraits<PointF>>& points)
{
    const double pi = 3.14159265358979323846;
    points.RemoveAll();
    for (int i = 0; i < penbutton::kSamplePointCount; ++i) {
        const double x = i + 10;
        const double y = 10 * std::cos((i - 2 * pi) * 2 * pi / 100) + 15;
        points.Add(PointF(float(x), float(y)));
    }
}

void CPenButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QRect contents = contentsRect();
    boost::shared_ptr<QPainter> painter(new QPainter(this));
    {
        auto context = boost::make_shared<SDGraphicsContext>(painter);
        DrawMiddleLayer(context, &contents);
    }
    if (!m_faceIcon || m_faceIcon->isNull())
        return;
    const int offset = (contents.width() - iconSize().width()) / 2 + (isDown() ? 2 : 1);
    painter->drawPixmap(contents.left() + offset, contents.top() + offset,
                        m_faceIcon->pixmap(iconSize(), QIcon::Normal, QIcon::Off));
}

void CPenButton::DrawMiddleLayer(boost::shared_ptr<SDGraphicsContext> const& context, QRect*)
{
    auto* model = dynamic_cast<CDrawToolModel*>(m_toolModel);
    if (!model || !model->m_annotation)
        return;
    if (m_samplePoints.IsEmpty())
        FillSamplePoints(m_samplePoints);
    context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
    CComPtr<IAnnotation4Base> sample = CAnnotationManipulator::CloneAnnotation(model->m_annotation, nullptr);
    if (!sample)
        return;
    const ANNOTATION_TYPE type = sample->GetAnnotationType();
    const bool wide = type == ANNOTATION_HILIGHTER || type == ANNOTATION_FANCYPEN;
    sample->PutProperty(CLongProp(penbutton::kStrokeWidth, wide ? 4 : 2));

    const SDGraphicsContextPtr none;
    const unsigned last = m_samplePoints.GetCount() - 1;
    sample->OnCreateButtonDown(none, m_samplePoints[0].X, m_samplePoints[0].Y, 0, 1.0f);
    for (unsigned i = 1; i < last; ++i) {
        tagRECT changed{};
        sample->OnCreateMouseMove(none, m_samplePoints[i].X, m_samplePoints[i].Y, 0, 1.0f, &changed);
    }
    sample->OnCreateButtonUp(none, m_samplePoints[last].X, m_samplePoints[last].Y, 1.0f);

    const float d = isDown() ? 1.0f : 0.0f;
    const QSize icon = iconSize();
    sample->put_RawPosition(5 + d, 5 + d, icon.width() - 1 + d, icon.height() - 1 + d);
    sample->DrawAnnotation(context, static_cast<tagRECT*>(nullptr), false, 1.0f);
}
