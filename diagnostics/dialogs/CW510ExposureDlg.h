#pragma once
// "Settings" of a two-camera board: the cameras' exposure (written into the cameras through the
// camera engine with the service stopped), the difference-image threshold (setting 59) and the
// calibration mode (setting 58), both written through the service. Both sliders start at the
// position of the dialog's current values (exposure 15, threshold 40), so OK before any reply
// writes nothing into the cameras.
//
// Threads: GUI thread only; OK blocks it while the cameras are written.

#include <QDialog>

#include <memory>

class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QVBoxLayout;
class CCorvexBoard;
class CW510CameraAccess;
class CZBDiagWorkbench;
class CZBSDK2Test;

class CW510ExposureDlg : public QDialog {
    Q_OBJECT

public:
    // Workbench not owned, outlives the dialog; the dialog deletes itself when closed.
    CW510ExposureDlg(CZBDiagWorkbench* workbench, QWidget* parent);
    ~CW510ExposureDlg() override;

    QSlider* exposureSlider() const { return m_exposureSlider; }
    QLineEdit* exposureBox() const { return m_exposureEdit; }
    QPushButton* exposureDefaultButton() const { return m_exposureDefaultBtn; }
    QSlider* thresholdSlider() const { return m_thresholdSlider; }
    QLineEdit* thresholdBox() const { return m_thresholdEdit; }
    QPushButton* thresholdDefaultButton() const { return m_thresholdDefaultBtn; }
    QRadioButton* standardModeButton() const { return m_standardBtn; }
    QRadioButton* advancedModeButton() const { return m_advancedBtn; }
    QPushButton* okButton() const { return m_okBtn; }
    QPushButton* cancelButton() const { return m_cancelBtn; }

public Q_SLOTS:
    void clickDefaultExposureBtn();
    void clickDefaultThresholdBtn();
    void clickOkBtn();
    void onExposureSliderReleased();
    void onExposureSliderValueChanged(int value);
    void onThresholdSliderReleased();
    void onThresholdSliderValueChanged(int value);
    void processDataFromController(int nMessage, unsigned char* pBuff, int nLen);

private:
    void initUI();
    void queryExposure();
    void queryDiffImageThreshold();
    void queryOrientAlgoSwitch();
    void receiveSensorControl(unsigned char* bytes, int count);
    // Stops the service and finds the first camera board; false after a warning.
    bool connectCorvex();
    void writeCameras(int exposure);

    CZBDiagWorkbench* m_workbench;
    CZBSDK2Test* m_test;
    QObject* m_sink;
    int m_boardNumber;
    CCorvexBoard* m_board = nullptr;      // owned by the manager
    int m_exposure;
    QVBoxLayout* m_layout = nullptr;
    QGroupBox* m_exposureGroup = nullptr;
    QSlider* m_exposureSlider = nullptr;
    QPushButton* m_exposureDefaultBtn = nullptr;
    QLineEdit* m_exposureEdit = nullptr;
    QGroupBox* m_thresholdGroup = nullptr;
    QSlider* m_thresholdSlider = nullptr;
    QPushButton* m_thresholdDefaultBtn = nullptr;
    QLineEdit* m_thresholdEdit = nullptr;
    int m_threshold;
    QGroupBox* m_modeGroup = nullptr;
    QRadioButton* m_standardBtn = nullptr;
    QRadioButton* m_advancedBtn = nullptr;
    int m_calibrationType;
    QDialogButtonBox* m_buttonBox = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    std::unique_ptr<CW510CameraAccess> m_access;  // the service stopped while set
};
