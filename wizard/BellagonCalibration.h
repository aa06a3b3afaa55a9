#pragma once
// Page 17: starts the calibration of a camera-based board in the orientation program. Title,
// text and the orientation type follow the selected board's family; the 520 series first asks
// the user to confirm, with four pictures and a check box, that the projected image fills the
// display. For the large camera boards, when the guide page's field "PellionCamreraFlipped" is
// true, Calibrate first tells the controller to find its camera positions again (0xAA). Leads to
// the technical support page. GUI thread only.

#include "QtWizardPage.h"
#include "TestPageSupport.h"

class CBoardHelper;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

class BellagonCalibration : public QtWizardPage, public CTestPageEventHandlers {
    Q_OBJECT

public:
    BellagonCalibration(CBoardHelper* helper, QWidget* parent);

    void ExecutePage() override;
    int nextId() const override;

    void ShowEntireDisplayCheck();
    void HideEntireDisplayCheck();
    // 0xAA, the master unit's device type, 0x00 to the selected board's controller.
    void SendCameraPositionFinding();

    QLabel* textLabel() const { return m_pTextLabel; }
    QLabel* aspectLabel(int index) const { return m_pAspectLabels[index]; }
    QCheckBox* entireDisplayCheck() const { return m_pEntireDisplayCheck; }
    QPushButton* calibrateButton() const { return m_pCalibrateButton; }

public Q_SLOTS:
    void onCheckBox(int state);
    void on_btnCalibration_clicked();

private:
    void initUI();
    unsigned char SelectedModel() const;
    // A family's title and text; the entire-display check shown or hidden, always unticked.
    void ApplyFamily(const QString& title, const QString& text, bool entireDisplayCheck);

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pTextLabel = nullptr;
    QLabel* m_pAspectLabels[4] = {};
    QCheckBox* m_pEntireDisplayCheck = nullptr;
    QPushButton* m_pCalibrateButton = nullptr;
    QVBoxLayout* m_pLayout = nullptr;
};
