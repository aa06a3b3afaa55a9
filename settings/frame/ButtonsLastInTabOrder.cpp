#include "ButtonsLastInTabOrder.h"

#include <QEvent>

CButtonsLastInTabOrder::CButtonsLastInTabOrder(QWidget* window, const QList<QWidget*>& buttons)
    : QObject(window), m_window(window)
{
    for (QWidget* button : buttons)
        m_buttons.append(button);
    window->installEventFilter(this);
    Apply();
}

bool CButtonsLastInTabOrder::eventFilter(QObject* watched, QEvent* event)
{
    // A page is polished when it is first shown, with its own widgets made.
    if (watched == m_window && event->type() == QEvent::ChildPolished)
        Apply();
    return false;
}

QWidget* CButtonsLastInTabOrder::LastOtherTabStop() const
{
    for (QWidget* w = m_window->previousInFocusChain(); w && w != m_window; w = w->previousInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && !m_buttons.contains(w))
            return w;
    return nullptr;
}

void CButtonsLastInTabOrder::Apply()
{
    QWidget* previous = LastOtherTabStop();
    for (const QPointer<QWidget>& button : m_buttons)
        if (button) {
            if (previous)
                QWidget::setTabOrder(previous, button);
            previous = button;
        }
}
