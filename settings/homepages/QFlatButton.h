#pragma once
// A flat picture button of the home pages: reached by Tab like the link beside it, it draws the
// links' blue frame round its picture while it has the keyboard focus.

#include <QPushButton>

class QFlatButton : public QPushButton {
    Q_OBJECT
public:
    explicit QFlatButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
