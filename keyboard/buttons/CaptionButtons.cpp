#include "CaptionButtons.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <boost/make_shared.hpp>

#include "BaseController.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDSolidBrush.h"

namespace {

const uint32_t kWhite = 0xFFFFFFFF;
const uint32_t kBlack = 0xFF000000;
const uint32_t kCollapseFill = 0xFFB4B4B4;

// The window a caption button acts on: the parent of its parent, or null.
QWidget* CaptionWindowOf(QWidget* button)
{
    QWidget* caption = button->parentWidget();
    return caption ? caption->parentWidget() : nullptr;
}

// The face shared by close and minimise: a filled, outlined rectangle in the state's colour.
void DrawCaptionBox(SDGraphicsContext& context, const QRect& rect, uint32_t fill, const SDPen& pen)
{
    context.SetSmoothingMode(eSDSmoothingModeHighQuality);
    SDSolidBrush brush{Color(fill)};
    context.FillRectangle(&brush, rect.left(), rect.top(), rect.width(), rect.height());
    context.DrawRectangle(&pen, rect.left(), rect.top(), rect.width(), rect.height());
}

// The full rectangle less its four corner pixels.
QRegion RoundedMask(const QRect& rect)
{
    QRegion mask(rect);
    for (const QPoint& corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
        mask -= QRegion(corner.x(), corner.y(), 1, 1);
    return mask;
}

template <class Button>
void PaintCaptionButton(Button* button)
{
    const QPainterPtr painter(new QPainter(button));
    const auto context = boost::make_shared<SDGraphicsContext>(painter);
    QRect contents = button->contentsRect();
    button->DrawButton(context, &contents);
}

// Close and minimise: the face, then the window shape without its corner pixels.
template <class Button>
void PaintRoundedCaptionButton(Button* button)
{
    PaintCaptionButton(button);
    button->setMask(RoundedMask(button->rect()));
}

QString QObjectText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

}  // namespace

CCloseButton::CCloseButton(int index) : m_buttonIndex(index)
{
    SetToolTip(QObjectText("Close"));
}

void CCloseButton::DrawButton(const boost::shared_ptr<SDGraphicsContext>& context, QRect* rect)
{
    if (!context || !rect)
        return;
    const SDPen pen(Color(kWhite), 2, false);
    DrawCaptionBox(*context, *rect, isDown() ? 0xFF8B0000 : 0xFFCD5C5C, pen);
    const int l = rect->left(), t = rect->top(), r = rect->right(), b = rect->bottom();
    context->DrawLine(&pen, l + 3, t + 3, r - 3, b - 3);
    context->DrawLine(&pen, l + 3, b - 3, r - 3, t + 3);
}

void CCloseButton::OnButtonClick()
{
    if (QWidget* window = CaptionWindowOf(this))
        window->close();
}

void CCloseButton::paintEvent(QPaintEvent*)
{
    PaintRoundedCaptionButton(this);
}

CMinimizeButton::CMinimizeButton(int index) : m_buttonIndex(index)
{
    SetToolTip(QObjectText("Minimize"));
}

void CMinimizeButton::DrawButton(const boost::shared_ptr<SDGraphicsContext>& context, QRect* rect)
{
    if (!context || !rect)
        return;
    const SDPen pen(Color(kWhite), 2, false);
    DrawCaptionBox(*context, *rect, isDown() ? 0xFF404050 : 0xFF7D7D7D, pen);
    const int l = rect->left(), r = rect->right(), b = rect->bottom();
    context->DrawLine(&pen, l + 3, b - 4, r - 4, b - 4);
}

void CMinimizeButton::OnButtonClick()
{
    if (QWidget* window = CaptionWindowOf(this))
        window->setWindowState(Qt::WindowMinimized);
}

void CMinimizeButton::paintEvent(QPaintEvent*)
{
    PaintRoundedCaptionButton(this);
}

CCollapseButton::CCollapseButton()
{
    GetButtonBrushes();
}

CCollapseButton::~CCollapseButton()
{
    delete m_outlinePen;
    delete m_arrowPen;
    delete m_fillBrush;
}

QSize CCollapseButton::sizeHint() const
{
    return QSize(20, 20);
}

void CCollapseButton::GetButtonBrushes()
{
    delete m_outlinePen;
    delete m_arrowPen;
    delete m_fillBrush;
    m_outlinePen = new SDPen(Color(kBlack), 1, false);
    m_arrowPen = new SDPen(Color(kBlack), 2, false);
    m_fillBrush = new SDSolidBrush(Color(kCollapseFill));
}

QVector<QPointF> CCollapseButton::ChevronPoints(const QRect& contents, int orientation, bool collapsed)
{
    const QRect inner = contents.adjusted(1, 1, -1, -1);
    const int w = inner.width(), h = inner.height();
    const int cx = inner.left() + w / 2;
    const int cy = inner.top() + h / 2;
    const uint16_t q = static_cast<uint16_t>(3 * w / 4);
    const int half = q / 2;
    const int f = h / 4;
    const int a = collapsed ? f : -f;
    const int b = collapsed ? -(f / 2) : f / 5;
    const double quarter = a / 4.0;
    const double spread = 0.75 * half;
    if (orientation != 0) {
        const int y0 = cy + b;
        return {QPointF(cx - spread, y0 + quarter), QPointF(cx, y0 + a), QPointF(cx + spread, y0 + quarter)};
    }
    const int x0 = cx + b;
    return {QPointF(x0 + quarter, cy - spread), QPointF(x0 + a, cy), QPointF(x0 + quarter, cy + spread)};
}

void CCollapseButton::DrawButton(const boost::shared_ptr<SDGraphicsContext>& context, QRect* rect)
{
    if (!context || !rect)
        return;
    if (!m_outlinePen || !m_arrowPen || !m_fillBrush)
        GetButtonBrushes();
    const QRect inner = rect->adjusted(1, 1, -1, -1);
    context->SetSmoothingMode(eSDSmoothingModeHighQuality);
    context->FillEllipse(m_fillBrush, inner.left(), inner.top(), inner.width(), inner.height());
    context->DrawEllipse(m_outlinePen, inner.left(), inner.top(), inner.width(), inner.height());

    const QVector<QPointF> chevron = ChevronPoints(*rect, m_orientation, m_collapsed);
    const QPointF step = m_orientation != 0 ? QPointF(0, 4) : QPointF(4, 0);
    for (int round = 0; round < 2; ++round) {
        PointF points[3];
        for (int i = 0; i < 3; ++i) {
            const QPointF p = chevron[i] + step * round;
            points[i] = PointF(static_cast<float>(p.x()), static_cast<float>(p.y()));
        }
        context->DrawLines(m_arrowPen, points, 3);
    }
}

void CCollapseButton::OnButtonClick()
{
    m_collapsed = !m_collapsed;
    if (CBaseController* controller = GetBaseController())
        controller->OnCollapseView();
}

void CCollapseButton::paintEvent(QPaintEvent*)
{
    PaintCaptionButton(this);
}
