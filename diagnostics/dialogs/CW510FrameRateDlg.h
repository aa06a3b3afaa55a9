#pragma once
// "Frame Rate" of a two-camera board: the cameras' rate, read through the service and written
// into the cameras through the camera engine with the service stopped. The current rate is 60
// until a reply says otherwise and the slider starts at its position, so OK before any reply
// writes nothing.
//
// Threads: GUI thread only; OK blocks it while the cameras are written.

#include <QDialog>

#include <memory>

class QDialogButtonBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QSlider;
class QVBoxLayout;
class CCorvexBoard;
class CW510CameraAccess;
class CZBDiagWorkbench;
class CZBSDK2Test;

class CW510FrameRateDlg : public QDialog {
    Q_OBJECT

public:
    // Workbench not owned, outlives the dialog; the dialog deletes itself when closed.
    CW510FrameRateDlg(CZBDiagWorkbench* workbench, QWidget* parent);
    ~CW510FrameRateDlg() override;

    QSlider* frameRateSlider() const { return m_slider; }
    QPushButton* defaultButton() const { return m_defaultBtn; }
    QPushButton* okButton() const { return m_okBtn; }
    QPushButton* cancelButton() const { return m_cancelBtn; }

public Q_SLOTS:
    void clickDefaultBtn();
    void clickOkBtn();
    void onFrameRateSliderReleased();
    void processDataFromController(int nMessage, unsigned char* pBuff, int nLen);

private:
    void initUI();
    void queryFrameRate();
    void receiveFrameRate(unsigned char* bytes, int count);
    // Stops the service and finds the first camera board; false after a warning.
    bool connectCorvex();

    CZBDiagWorkbench* m_workbench;
    CZBSDK2Test* m_test;
    QObject* m_sink;
    int m_boardNumber;
    CCorvexBoard* m_board = nullptr;      // owned by the manager
    int m_frameRate;
    QVBoxLayout* m_layout = nullptr;
    QGroupBox* m_group = nullptr;
    QHBoxLayout* m_groupLayout = nullptr;
    QSlider* m_slider = nullptr;
    QPushButton* m_defaultBtn = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    std::unique_ptr<CW510CameraAccess> m_access;  // the service stopped while set
};
