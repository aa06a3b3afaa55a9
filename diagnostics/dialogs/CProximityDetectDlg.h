#pragma once
// "Proximity Test": while open the service streams the board's proximity state, and two
// indicators show the left (bit 2) and the right (bit 0) sensor. The stream starts at
// construction and stops at destruction.
//
// Threads: GUI thread only.

#include <QDialog>

#include "ZBSDKEventHandlers.h"

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class CZBDiagWorkbench;

class CProximityDetectDlg : public QDialog {
    Q_OBJECT

public:
    // Workbench not owned, outlives the dialog.
    CProximityDetectDlg(CZBDiagWorkbench* workbench, QWidget* parent);
    ~CProximityDetectDlg() override;

    QRadioButton* leftSensor() const { return m_leftSensor; }
    QRadioButton* rightSensor() const { return m_rightSensor; }
    QPushButton* closeButton() const { return m_closeBtn; }

public Q_SLOTS:
    // Any board's state moves the indicators.
    void OnProximityStateChange(int iBoardNumber, ZBSDK_PROXIMITY_STATE iProximityState);

protected:
    virtual void initUI();

private:
    void createSignalSlot();
    void overrideColorPalette();

    CZBDiagWorkbench* m_workbench;
    QObject* m_sink;
    int m_boardNumber;
    QGridLayout* m_layout = nullptr;
    QRadioButton* m_leftSensor = nullptr;
    QRadioButton* m_rightSensor = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QPushButton* m_closeBtn = nullptr;
};
