#pragma once
// "ZB6 Mode Switch" tab of the advanced board-settings dialog: the controller's pen/finger and
// finger/eraser thresholds. Asks for hardware parameter 18 once when built; the service answers
// with parameters 18 and 19, which fill the two fields as they arrive. Apply sends the pair only
// when both fields hold a whole number inside their ranges.
//
// Threads: GUI thread only.

#include "CSettingTabComponentWidget.h"
#include "ZBSDKHardwareParameters.h"

class QLineEdit;
class CZBSDK2Diag;

class CZB6ModeSwitchWidget : public CSettingTabComponentWidget {
    Q_OBJECT

public:
    static constexpr int kPenFingerMin = 351;
    static constexpr int kPenFingerMax = 1100;
    static constexpr int kFingerEraserMin = 100;
    static constexpr int kFingerEraserMax = 350;

    // workbench and dialog are not owned.
    CZB6ModeSwitchWidget(CZBDiagWorkbench* workbench, CAdvancedBoardSettingsDlg* dialog,
                         QWidget* parent);

    // Sends both thresholds, or nothing when either field is empty or not acceptable.
    void applyChanges() override;

    QLineEdit* penFingerEdit() const { return m_penFingerEdit; }
    QLineEdit* fingerEraserEdit() const { return m_fingerEraserEdit; }

public Q_SLOTS:
    // An answer of the service: for the page's board, parameter 18 fills the pen/finger field
    // and 19 the finger/eraser field with the value truncated toward zero, unvalidated.
    void getModeSwitchThresholds(int nBoardNumber, ZBSDK_HARDWARE_PARAMETER iParameter,
                                 double dValue);

private:
    void initUI();

    CZBSDK2Diag* m_diag;
    QObject* m_eventSink;
    QLineEdit* m_penFingerEdit;
    QLineEdit* m_fingerEraserEdit;
};
