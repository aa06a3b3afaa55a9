#pragma once
// A text link of the navigation tree. Focused, it draws no frame of its own: the tree draws one
// round its text with room to spare (FocusFrame), so that neither the white text on the selection
// bar nor the black text elsewhere is crossed. User-interface thread only.

#include <QRect>

#include "QClickableUrl.h"

class NavigationEntryLabel : public QClickableUrl {
public:
    explicit NavigationEntryLabel(QWidget* parent);

    // Pixels between the text and its focus frame.
    static constexpr int kFocusMargin = 3;

    // The focus frame's rectangle in the parent's coordinates, kept inside the parent.
    QRect FocusFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void UpdateFrame();
};
