#include "NavigationEntryLabel.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPen>

NavigationEntryLabel::NavigationEntryLabel(QWidget* parent) : QClickableUrl(parent)
{
}

QRect NavigationEntryLabel::FocusFrame() const
{
    const QRect text = TextRect(contentsRect());
    const QRect frame = text.translated(pos()).adjusted(-kFocusMargin, -kFocusMargin, kFocusMargin, kFocusMargin);
    return parentWidget() ? frame.intersected(parentWidget()->rect().adjusted(0, 0, -1, -1)) : frame;
}

void NavigationEntryLabel::DrawFocusFrame(QPainter& painter, const QRect& frame) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
}

void NavigationEntryLabel::paintEvent(QPaintEvent* event)
{
    // The text, and not the link's own frame tight round it.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    DrawFocusFrame(painter, FocusFrame().translated(-pos()));
}

void NavigationEntryLabel::focusInEvent(QFocusEvent* event)
{
    QClickableUrl::focusInEvent(event);
    UpdateFrame();
}

void NavigationEntryLabel::focusOutEvent(QFocusEvent* event)
{
    QClickableUrl::focusOutEvent(event);
    UpdateFrame();
}

void NavigationEntryLabel::UpdateFrame()
{
    if (QWidget* parent = parentWidget())
        parent->update(FocusFrame().adjusted(-1, -1, 1, 1));
}
