#pragma once
// A label that reports mouse clicks and double clicks.

#include <QLabel>

class QClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit QClickableLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked(QMouseEvent* e);
    void doubleClicked(QMouseEvent* e);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
