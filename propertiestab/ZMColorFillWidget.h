#pragma once
// A plain colour: the grid, the eyedropper and the colour dialog (the outline colour).
#include <QColor>
#include <QGroupBox>

#include "ZMFillPage.h"

class ZMColorFillWidget : public QGroupBox {
    Q_OBJECT

public:
    explicit ZMColorFillWidget(QWidget* parent = nullptr);

    // Stores and selects the colour; no signal.
    void setColor(const QColor& colour);
    QColor currentColor() const { return m_colour; }
    QSize sizeHint() const override { return QSize(250, 180); }

Q_SIGNALS:
    void colorChanged(QColor color);

private Q_SLOTS:
    void onColorChange(QColor color);
    void onMoreColors();
    void onEyedropper();

private:
    ColourControls m_controls;
    QColor m_colour;
};
