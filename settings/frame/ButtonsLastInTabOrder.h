#pragma once
// Keeps a window's dialog buttons at the end of its tab chain: a page made after them would
// otherwise follow them, although it reads before them. GUI thread only.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class CButtonsLastInTabOrder : public QObject {
    Q_OBJECT
public:
    // Watches `window` (the parent of this object); `buttons` in their reading order.
    CButtonsLastInTabOrder(QWidget* window, const QList<QWidget*>& buttons);

    // Moves the buttons behind the last other tab stop of the window.
    void Apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* LastOtherTabStop() const;

    QWidget* m_window;
    QList<QPointer<QWidget>> m_buttons;
};
