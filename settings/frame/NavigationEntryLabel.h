#pragma once
// A text link of the navigation tree. Focused, it is framed with room to spare round its text
// (FocusFrame), so that neither the white text on the selection bar nor the black text elsewhere
// is crossed: the label draws the frame within itself, the tree the part that lies outside it.
// User-interface thread only.

#include <QRect>

class QPainter;

#include "QClickableUrl.h"

class NavigationEntryLabel : public QClickableUrl {
public:
    explicit NavigationEntryLabel(QWidget* parent);

    // Pixels between the text and its focus frame.
    static constexpr int kFocusMargin = 3;

    // The focus frame's rectangle in the parent's coordinates, kept inside the parent.
    QRect FocusFrame() const;
    // Draws the frame (in the painter's coordinates) as the label and the tree both do.
    void DrawFocusFrame(QPainter& painter, const QRect& frame) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void UpdateFrame();
};
