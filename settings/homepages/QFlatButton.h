#pragma once
// A flat picture button of the home pages: reached by Tab like the link beside it, it draws the
// links' blue frame round its picture while it has the keyboard focus.

#include <QPushButton>

class QPainter;

class QFlatButton : public QPushButton {
    Q_OBJECT
public:
    explicit QFlatButton(QWidget* parent = nullptr);

    // The blue frame a focused picture link or button draws round `widget`.
    static void DrawFocusFrame(QPainter& painter, const QWidget& widget);

protected:
    void paintEvent(QPaintEvent* event) override;
};
