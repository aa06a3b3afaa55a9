#include "PropertiesTabItemView.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDRoundRect.h"
#include "SDSolidBrush.h"

namespace {

// A 16 x 16 transparent icon with a black triangle of those corners.
QIcon ArrowIcon(QPointF a, QPointF b, QPointF c)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle(a);
    triangle.lineTo(b);
    triangle.lineTo(c);
    triangle.closeSubpath();
    painter.fillPath(triangle, Qt::black);
    return QIcon(pixmap);
}

QPushButton* ScrollButton(QWidget* page, const QIcon& icon)
{
    auto* button = new QPushButton(page);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->hide();
    return button;
}

}  // namespace

bool yLocationLessThan(const QObject* a, const QObject* b)
{
    return static_cast<const QWidget*>(a)->y() < static_cast<const QWidget*>(b)->y();
}

PropertiesTabItemView::PropertiesTabItemView(QWidget* parent)
    : QWidget(parent),
      m_scrollUp(ScrollButton(this, ArrowIcon({3.5, 12.5}, {8, 3.5}, {12.5, 12.5}))),
      m_scrollDown(ScrollButton(this, ArrowIcon({3.5, 3.5}, {8, 12.5}, {12.5, 3.5})))
{
    connect(m_scrollUp, &QPushButton::pressed, this, &PropertiesTabItemView::scrollUpPressed);
    connect(m_scrollDown, &QPushButton::pressed, this, &PropertiesTabItemView::scrollDownPressed);
}

PropertiesTabItemView::~PropertiesTabItemView()
{
    m_suppressLayout = true;
    m_scrollUp->hide();
    m_scrollDown->hide();
    delete m_scrollUp;
    delete m_scrollDown;
}

void PropertiesTabItemView::doLayout()
{
    if (m_suppressLayout)
        return;
    QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (children.isEmpty())
        return;
    std::stable_sort(children.begin(), children.end(), yLocationLessThan);
    const QRect visible = visibleRegion().boundingRect();
    const int width = visible.right() - visible.left() - 19;
    m_contentHeight = 10;
    int y = m_scrollOffset + 10;
    for (QWidget* child : children) {
        if (child == m_scrollUp || child == m_scrollDown || child->isHidden())
            continue;
        const int height = child->height();
        child->setGeometry(10, y, width, height);
        y += height + 10;
        m_contentHeight += height + 10;
    }
    const int visibleHeight = visible.bottom() - visible.top() + 1;
    if (visibleHeight < m_contentHeight) {
        const int x = visible.right() - visible.left() - 24;
        m_scrollUp->setGeometry(x, 5, 20, 20);
        m_scrollDown->setGeometry(x, visibleHeight - 25, 20, 20);
        m_scrollUp->raise();
        m_scrollDown->raise();
        if (!m_scrollButtonsShown) {
            m_scrollButtonsShown = true;
            m_scrollUp->show();
            m_scrollDown->show();
        }
    } else if (m_scrollButtonsShown) {
        m_scrollButtonsShown = false;
        m_scrollUp->hide();
        m_scrollDown->hide();
    }
    update();
}

void PropertiesTabItemView::scrollDownPressed()
{
    const int overflow = m_scrollOffset + m_contentHeight - height();
    if (overflow <= 0)
        return;
    m_scrollOffset -= std::min(m_scrollIncrement, overflow);
    doLayout();
}

void PropertiesTabItemView::scrollUpPressed()
{
    if (m_scrollOffset >= 0)
        return;
    m_scrollOffset = std::min(0, m_scrollOffset + m_scrollIncrement);
    doLayout();
}

void PropertiesTabItemView::showEvent(QShowEvent* event)
{
    if (event->type() == QEvent::Show)
        doLayout();
}

void PropertiesTabItemView::paintEvent(QPaintEvent*)
{
    const QPainterPtr painter(new QPainter(this));
    SDGraphicsContext context(painter);
    const float w = float(frameGeometry().width());
    const float h = float(frameGeometry().height());
    SDSolidBrush fill(Color(0x0F000000));
    SDRoundRect frame(RectF(0, 0, w, h), 7, true);
    context.FillPath(&fill, &frame);

    SDPen pen(Color(0x20000000), 0.5f, false);
    context.DrawLine(&pen, 8.0f, h - 1, w - 8.5f, h - 1);
    pen.SetColor(Color(0x2C000000));
    pen.SetWidth(1);
    context.DrawArc(&pen, 0.5f, h - 15, 14, 14, 90, 90);
    context.DrawLine(&pen, 0.5f, h - 8.5f, 0.5f, 7.0f);
    context.DrawArc(&pen, w - 14.5f, h - 15, 14, 14, 0, 90);
    context.DrawLine(&pen, w - 0.5f, h - 8.5f, w - 0.5f, 7.0f);
    pen.SetWidth(2);
    context.DrawArc(&pen, 1, 1, 14, 14, 190, 70);
    context.DrawArc(&pen, w - 16, 1, 14, 14, 275, 70);
    pen.SetWidth(1.5f);
    context.DrawLine(&pen, 8.0f, 1.5f, w - 9, 1.5f);
    pen.SetColor(Color(0x64000000));
    pen.SetWidth(1);
    context.DrawArc(&pen, 0, 0, 14, 14, 190, 80);
    context.DrawArc(&pen, w - 15, 0, 14, 14, 270, 80);
    pen.SetWidth(0.5f);
    context.DrawLine(&pen, 7.5f, 0.0f, w - 8.5f, 0.0f);
}
