#include "NavigationEntryLabel.h"

#include <QFocusEvent>
#include <QStyle>

NavigationEntryLabel::NavigationEntryLabel(QWidget* parent) : QClickableUrl(parent)
{
}

QRect NavigationEntryLabel::FocusFrame() const
{
    // A label aligns its text by the text's own direction.
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment alignment = QStyle::visualAlignment(direction, this->alignment());
    const QRect text = fontMetrics().boundingRect(contentsRect(), int(alignment) | Qt::TextWordWrap, this->text());
    const QRect frame = text.translated(pos()).adjusted(-kFocusMargin, -kFocusMargin, kFocusMargin, kFocusMargin);
    return parentWidget() ? frame.intersected(parentWidget()->rect().adjusted(0, 0, -1, -1)) : frame;
}

void NavigationEntryLabel::paintEvent(QPaintEvent* event)
{
    // The label's text alone: the parent draws the focus frame.
    QLabel::paintEvent(event);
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
