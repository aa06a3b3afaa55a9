#pragma once
// The connection type page (id 2): asks whether the board that the scan missed is on a USB or a
// serial connection and routes to the USB cable checks (3) or the serial port selection (4). The
// choice stays for the rest of the run. GUI thread only.

#include "QtWizardPage.h"

class CBoardHelper;
class QGridLayout;
class QLabel;
class QRadioButton;

class ConnectionType : public QtWizardPage {
    Q_OBJECT
public:
    // The helper is not kept.
    ConnectionType(CBoardHelper* helper, QWidget* parent);

    // 3 with USB checked, else 4.
    int nextId() const override;

    QRadioButton* usbButton() const { return m_usbButton; }
    QRadioButton* serialButton() const { return m_serialButton; }

private:
    void initUI();

    QLabel* m_questionLabel = nullptr;
    QRadioButton* m_usbButton = nullptr;
    QLabel* m_usbPicture = nullptr;
    QRadioButton* m_serialButton = nullptr;
    QLabel* m_serialPicture = nullptr;
    QGridLayout* m_grid = nullptr;
};
