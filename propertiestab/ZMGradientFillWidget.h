#pragma once
// The gradient fill page: two colours and a direction.
#include "ZMFillPage.h"

class QComboBox;
class QLabel;
class QPushButton;

class ZMGradientFillWidget : public ZMFillPage {
    Q_OBJECT

public:
    explicit ZMGradientFillWidget(QWidget* parent = nullptr);

    void setGradientFillBrush(const SDBrushConfigure& fill);
    SDBrushConfigure* getGradientFillBrush() const { return brush(); }

private Q_SLOTS:
    void onColorOneChange(QColor colour);
    void onColorTwoChange(QColor colour);
    void onNoColorTwo();
    void onMoreColorsOne();
    void onMoreColorsTwo();
    void onStyleChange(int nIndex);
    void onEyedropperOne();
    void onEyedropperTwo();

private:
    void resetLayout();
    // Sets one colour; a fill of another kind becomes a gradient with the other colour none.
    void changeColour(Color SDLinearGradientBrushConfigure::*mine, Color SDLinearGradientBrushConfigure::*other,
                      const QColor& colour);

    QLabel* m_labelOne;
    ColourControls m_one;
    QLabel* m_labelTwo;
    ColourControls m_two;
    QPushButton* m_noFillButtonTwo;
    QLabel* m_styleLabel;
    QComboBox* m_style;
};
