#pragma once
// A battery gauge of the wireless slate's levels: 0 no reading, 1 to 6 charge, 7 charging.

#include <QLabel>

class QBatteryWidget : public QLabel {
    Q_OBJECT
public:
    explicit QBatteryWidget(QWidget* parent = nullptr);

    int GetBattery() const { return m_battery; }
    // The filled share of the level; its colour for levels 1 to 7.
    float getBatteryColor(QColor* colour) const;

public Q_SLOTS:
    void SetBattery(int iBattery);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_battery = 7;
};
