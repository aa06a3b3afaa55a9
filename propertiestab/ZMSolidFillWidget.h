#pragma once
// The solid fill page: a colour or no fill.
#include "ZMFillPage.h"

class QPushButton;

class ZMSolidFillWidget : public ZMFillPage {
    Q_OBJECT

public:
    explicit ZMSolidFillWidget(QWidget* parent = nullptr);

    void setSolidFillBrush(const SDBrushConfigure& fill);
    SDBrushConfigure* getSolidFillBrush() const { return brush(); }

private Q_SLOTS:
    void onColorChange(QColor colour);
    void onNoColor();
    void onMoreColors();
    void onEyedropper();

private:
    ColourControls m_colour;
    QPushButton* m_noFillButton;
};
