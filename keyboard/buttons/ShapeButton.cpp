#include "ShapeButton.h"

#include <QPainter>
#include <QPaintEvent>

#include <boost/make_shared.hpp>

#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "DrawToolModel.h"
#include "SDGraphicsContext.h"

namespace shapebutton {

const tag_PROPERTYID kStrokeWidth = 2;
const long kWidestSample = 3;
const float kInset = 6;

}  // namespace shapebutton

CShapeButton::CShapeButton(CDrawToolModel* model, CBaseController* controller)
    : CAnnotToolButton(model, controller), m_shapeModel(model)
{
    m_iconNumber = model ? int(model->m_toolID) : 0;
    CreateButton(model, controller, m_ownedFace.get());
}

CShapeButton::~CShapeButton() = default;

void CShapeButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    boost::shared_ptr<QPainter> painter(new QPainter(this));
    DrawMiddleLayer(boost::make_shared<SDGraphicsContext>(painter), nullptr);
}

void CShapeButton::DrawMiddleLayer(boost::shared_ptr<SDGraphicsContext> const& context, QRect*)
{
    context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
    if (!m_shapeModel || !m_shapeModel->m_annotation)
        return;
    CComPtr<IAnnotation4Base> sample = CAnnotationManipulator::CloneAnnotation(m_shapeModel->m_annotation, nullptr);
    if (!sample)
        return;
    const float size = float(m_shapeModel->m_size);
    sample->put_RawPosition(shapebutton::kInset, shapebutton::kInset, size - shapebutton::kInset, size - shapebutton::kInset);
    // The tool's own width decides; the copy may already be changed by the placing.
    CLongProp width(shapebutton::kStrokeWidth, shapebutton::kWidestSample);
    m_shapeModel->m_annotation->GetProperty(&width);
    if (width.m_value > shapebutton::kWidestSample)
        sample->PutProperty(CLongProp(shapebutton::kStrokeWidth, shapebutton::kWidestSample));
    sample->DrawAnnotation(context, static_cast<tagRECT*>(nullptr), false, 1.0f);
}
