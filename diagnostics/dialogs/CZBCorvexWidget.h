#pragma once
// Panel of the two-camera boards (model 150): viewer, camera information, frame rate, exposure
// and the cameras' factory parameters. The restore works on the cameras through the camera
// engine with the board service stopped, and always starts the service again.
//
// Threads: GUI thread only; the restore blocks it.

#include <QFrame>

#include <memory>

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class CCorvexManager;
class CW510CameraDlg;
class CW510ExposureDlg;
class CW510FrameRateDlg;
class CZBDiagUtils;
class CZBDiagWorkbench;

class CZBCorvexWidget : public QFrame {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBCorvexWidget(CZBDiagWorkbench* workbench, QWidget* parent);
    // The exposure button ("Settings"), created disabled.
    QPushButton* CorvexExposureBtn() const { return m_exposureBtn; }

    QPushButton* viewerButton() const { return m_viewerBtn; }
    QPushButton* camerasButton() const { return m_camerasBtn; }
    QPushButton* frameRateButton() const { return m_frameRateBtn; }
    QPushButton* defaultButton() const { return m_defaultBtn; }

public Q_SLOTS:
    void runCorvexView();
    void launchCameraDlg();
    void launchFrameRateDlg();
    void launchExposureDlg();
    void restoreFactoryDefaults();

protected:
    // The camera manager of one restore (an empty one of the system's cameras).
    virtual std::unique_ptr<CCorvexManager> createCameraManager();

private:
    void restoreCameras();

    CZBDiagWorkbench* m_workbench;
    CZBDiagUtils* m_utils;
    CW510CameraDlg* m_cameraDlg = nullptr;
    CW510FrameRateDlg* m_frameRateDlg = nullptr;
    CW510ExposureDlg* m_exposureDlg = nullptr;
    QVBoxLayout* m_layout;
    QGroupBox* m_group;
    QHBoxLayout* m_groupLayout;
    QPushButton* m_viewerBtn;
    QPushButton* m_camerasBtn;
    QPushButton* m_frameRateBtn;
    QPushButton* m_exposureBtn;
    QPushButton* m_defaultBtn;
};
