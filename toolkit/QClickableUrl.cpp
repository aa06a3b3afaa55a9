#include "QClickableUrl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

QClickableUrl::QClickableUrl(QWidget* parent) : QClickableUrl(0, parent)
{
}

QClickableUrl::QClickableUrl(UINT id, QWidget* parent) : QLabel(parent), m_uniqueID(id)
{
    setFocusPolicy(Qt::TabFocus);
}

template <class Step>
auto QClickableUrl::WithoutFocus(Step step)
{
    // The label decides on a text document by its focus policy, at setText and when polished.
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    struct Restore {
        QClickableUrl* link;
        Qt::FocusPolicy policy;
        ~Restore() { link->setFocusPolicy(policy); }
    } restore{this, policy};
    return step();
}

void QClickableUrl::setText(const QString& text)
{
    WithoutFocus([&] { QLabel::setText(text); });
}

bool QClickableUrl::event(QEvent* event)
{
    if (event->type() == QEvent::Polish && HasPlainText())
        return WithoutFocus([&] { return QLabel::event(event); });
    return QLabel::event(event);
}

bool QClickableUrl::HasPlainText() const
{
    return textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
}

void QClickableUrl::focusInEvent(QFocusEvent* event)
{
    if (HasPlainText())
        QFrame::focusInEvent(event);
    else
        QLabel::focusInEvent(event);
}

void QClickableUrl::Activate()
{
    Q_EMIT clicked();
    Q_EMIT clicked(this);
    Q_EMIT clicked(m_uniqueID);
}

void QClickableUrl::mouseReleaseEvent(QMouseEvent*)
{
    Activate();
}

bool QClickableUrl::IsActivationKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Space;
}

void QClickableUrl::DrawFocusFrame(QPainter& painter, const QWidget& widget)
{
    painter.setPen(QPen(QBrush(QColor(0, 0, 255)), 4));
    painter.drawRect(2, 2, widget.width() - 4, widget.height() - 4);
}

void QClickableUrl::keyPressEvent(QKeyEvent* event)
{
    if (IsActivationKey(*event))
        Activate();
    else
        QLabel::keyPressEvent(event);
}

void QClickableUrl::enterEvent(QEvent*)
{
    m_savedCursor = cursor();
    if (isEnabled() && m_checkEnableState)
        setCursor(Qt::PointingHandCursor);
}

void QClickableUrl::leaveEvent(QEvent*)
{
    setCursor(m_savedCursor);
}

QRect QClickableUrl::TextRect(const QRect& within) const
{
    // A label aligns its text by the text's own direction.
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment alignment = QStyle::visualAlignment(direction, this->alignment());
    const int wrap = wordWrap() ? Qt::TextWordWrap : 0;
    return fontMetrics().boundingRect(within, int(alignment) | wrap, text());
}

void QClickableUrl::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    if (pixmap() && !pixmap()->isNull()) {
        DrawFocusFrame(painter, *this);
        return;
    }
    const QRect text = TextRect(rect());
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DashLine));
    painter.drawRect(text.left(), text.top(), text.width() - 1, text.height() - 2);
}
