#pragma once
// A group box painted as a tab: a blue header with its title, a white body.

#include <QGroupBox>

class QTabLabel : public QGroupBox {
    Q_OBJECT
public:
    explicit QTabLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
};
