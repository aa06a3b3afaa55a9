#pragma once
// A plain colour: the grid, the eyedropper and the colour dialog (the outline colour).
#include <QColor>
#include <QGroupBox>

class QPushButton;
class ZMColorPicker;
class ZMEyedropper;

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
    ZMColorPicker* m_grid;
    QPushButton* m_eyedropperButton;
    QPushButton* m_moreButton;
    ZMEyedropper* m_eyedropper;
    QColor m_colour;
};
