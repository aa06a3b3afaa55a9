#pragma once
// The solid fill page: a colour or no fill.
#include "ZMFillPage.h"

class QPushButton;
class ZMColorPicker;
class ZMEyedropper;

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
    ZMColorPicker* m_grid;
    QPushButton* m_eyedropperButton;
    QPushButton* m_moreButton;
    QPushButton* m_noFillButton;
    ZMEyedropper* m_eyedropper;
};
