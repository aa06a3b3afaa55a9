#pragma once
// Page 11 of the two-camera board (model 150): lists the USB devices the computer sees (root
// hubs left out), counts the board's cameras (product id 0xB000) and says whether both were
// found; with both, offers to restore the cameras' factory parameters from the backup the
// camera engine keeps in the settings store, with the board service stopped meanwhile.
//
// Threads: GUI thread only; the restore blocks it while the service is stopped.

#include <functional>
#include <memory>

#include "QtWizardPage.h"

class QGridLayout;
class QLabel;
class QPushButton;
class CBoardHelper;
class CCorvexManager;

class CorvexUSBConnections : public QtWizardPage {
    Q_OBJECT

public:
    static constexpr int kStopWaitMs = 2500;
    static constexpr unsigned short kCameraProductId = 0xB000;

    // helper not owned, outlives the page.
    CorvexUSBConnections(CBoardHelper* helper, QWidget* parent);

    // Scans again (the rows of an earlier visit go) and offers the restore when two cameras are
    // found.
    void ExecutePage() override;
    int nextId() const override;
    // The scan through the device layer's libusb seam; the number of cameras seen.
    int EnumerateUSBDevices();

    QPushButton* restoreButton() const { return m_pRestoreButton; }
    // Result line 0 or 1 of the last restore; null before one.
    QLabel* restoreLabel(int camera) const { return camera >= 0 && camera < 2 ? m_pRestoreLabels[camera] : nullptr; }

    // The wait after the service's stop was issued (the value above; tests shorten it).
    int m_nStopWaitMs = kStopWaitMs;
    // Makes the camera manager of one restore (tests hand in one over their own engine).
    std::function<std::unique_ptr<CCorvexManager>()> m_makeCameraManager;

public Q_SLOTS:
    void restoreFactoryDefaults();

private:
    void initUI();
    // Removes every row below the heading.
    void ClearRows();
    void AddRow(QWidget* widget, int row, int columns = 1);
    void RestoreCameras(CCorvexManager& manager);
    // A result line and a log line for a camera engine that failed mid-restore.
    void ShowEngineFailure(const char* reason);

    CBoardHelper* m_pBoardHelper;
    QLabel* m_pTitleLabel = nullptr;
    QGridLayout* m_pGridLayout = nullptr;
    int m_nDevicesListed = 0;
    int m_nCamerasFound = 0;
    QPushButton* m_pRestoreButton = nullptr;
    QLabel* m_pRestoreLabels[2] = {nullptr, nullptr};
};
