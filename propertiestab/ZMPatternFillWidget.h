#pragma once
// The pattern fill page: a hatch pattern and its colour.
#include "ZMFillPage.h"

class QPushButton;
class ZMPatternPicker;

class ZMPatternFillWidget : public ZMFillPage {
    Q_OBJECT

public:
    explicit ZMPatternFillWidget(QWidget* parent = nullptr);

    void setPatternFillBrush(const SDBrushConfigure& fill);
    SDBrushConfigure* getPatternFillBrush() const { return brush(); }

private Q_SLOTS:
    void onPatternChange(int nIndex);
    void onColor();

private:
    void SetLayout();

    QPushButton* m_colourButton;
    ZMPatternPicker* m_picker;
};
