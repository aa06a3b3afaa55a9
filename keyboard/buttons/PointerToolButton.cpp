#include "PointerToolButton.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <boost/make_shared.hpp>

#include "BaseController.h"
#include "PointerToolModel.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDSolidBrush.h"
#include "TextConversion.h"

namespace pointertool {

const int kArrowCorners = 10;
// Red, green and blue all above this: too pale to show on the button without an outline.
const int kPaleLevel = 220;

}  // namespace pointertool

CPointerToolButton::CPointerToolButton(CPointerToolModel* model, CBaseController* controller)
{
    if (model) {
        m_toolID = model->m_toolID;
        m_colorIndex = model->m_pointerNum;
        m_ownedFace.reset(NumberedIcon(m_toolID));
    }
    if (controller) {
        // The controllers keep no pointer size: the largest arrow stays.
        m_arrowSize = kLargestArrow;
        SetToolTip(AtlString2QString(controller->LoadStringFromID(m_toolID)));
    }
    CreateButton(model, controller, m_ownedFace.get());
}

CPointerToolButton::~CPointerToolButton() = default;

uint32_t CPointerToolButton::PointerColor(int64_t index)
{
    return Color::FromCOLORREF(uint32_t(PointerColourOfNumber(index))).GetValue();
}

std::vector<PointF> CPointerToolButton::ArrowPoints(int arrowSize, bool down)
{
    static const PointF small[pointertool::kArrowCorners] = {{5, 7},     {9.5f, 7},     {9.5f, 5},  {11, 5},
                                                {15, 9},    {15, 9},       {11, 14.5f}, {9.5f, 14.5f},
                                                {9.5f, 12.5f}, {5, 12.5f}};
    static const PointF medium[pointertool::kArrowCorners] = {{7, 9},   {13, 9},  {13, 6},  {15, 6},  {21, 12},
                                                 {21, 14}, {15, 20}, {13, 20}, {13, 17}, {7, 17}};
    static const PointF large[pointertool::kArrowCorners] = {{8, 11},    {15.5f, 11}, {15.5f, 7},  {18.5f, 7},
                                                {25.5f, 14}, {25.5f, 15}, {17.5f, 23}, {15.5f, 23},
                                                {15.5f, 20}, {8, 20}};
    const PointF* corners = arrowSize == 16 ? small : arrowSize == 24 ? medium : large;
    const float a = down ? 1.0f : 0.0f;
    const float c = down ? 1.5f : 0.0f;
    const float dy = arrowSize == 16 ? a : c;
    std::vector<PointF> points;
    for (int i = 0; i < pointertool::kArrowCorners; ++i)
        points.emplace_back(corners[i].X + a, corners[i].Y + dy);
    return points;
}

void CPointerToolButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setDown(true);
}

void CPointerToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setDown(false);
    if (m_doubleClicked) {
        m_doubleClicked = false;
        return;
    }
    if (m_baseController)
        m_baseController->OnPointerToolClick(this);
}

void CPointerToolButton::mouseDoubleClickEvent(QMouseEvent*)
{
    m_doubleClicked = true;
}

void CPointerToolButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QRect contents = contentsRect();
    boost::shared_ptr<QPainter> painter(new QPainter(this));
    if (m_faceIcon && !m_faceIcon->isNull()) {
        const int offset = isDown() ? 2 : 1;
        painter->drawPixmap(contents.left() + offset, contents.top() + offset,
                            m_faceIcon->pixmap(iconSize(), QIcon::Normal, QIcon::Off));
    }
    FillIcon(boost::make_shared<SDGraphicsContext>(painter), &contents);
}

void CPointerToolButton::FillIcon(boost::shared_ptr<SDGraphicsContext> const& context, QRect*)
{
    const std::vector<PointF> points = ArrowPoints(m_arrowSize, isDown());
    context->SetSmoothingMode(eSDSmoothingModeNone);
    const Color colour(PointerColor(m_colorIndex));
    const SDSolidBrush brush(colour);
    context->FillPolygon(&brush, points.data(), int(points.size()), eSDFillModeAlternate);
    if (colour.GetR() > pointertool::kPaleLevel && colour.GetG() > pointertool::kPaleLevel && colour.GetB() > pointertool::kPaleLevel) {
        context->SetSmoothingMode(eSDSmoothingModeHighQuality);
        const SDPen outline(Color(0xFF000000u), 1, false);
        context->DrawPolygon(&outline, points.data(), int(points.size()));
    }
}
