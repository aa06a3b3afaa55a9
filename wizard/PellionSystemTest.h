#pragma once
// The system test of the large camera boards (models 153, 156, 157, 165, 168): asks the master
// unit for its recorded errors (the service walks the cameras and clears each unit as it reads
// it), lists every error with its unit and a description, and ends with one recommended
// solution; Reset restarts the controller and polls the board's status until it is back.
//
// Threads: GUI thread only (SDK events arrive there); no locks.

#include <QString>

#include "SystemTestPage.h"

class CBoardHelper;

class PellionSystemTest : public SystemTestPage {
    Q_OBJECT

public:
    // helper not owned, outlives the page.
    PellionSystemTest(CBoardHelper* helper, QWidget* parent);

    // 17 when the verdict was calibration, else 7.
    int nextId() const override;
    void ExecutePage() override;

    void OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value) override;

    QString GetPellionErrorString(unsigned short code, unsigned char deviceType, unsigned char deviceId) const;
    QString GetZBIDErrorString(unsigned short code, unsigned char deviceType, unsigned char deviceId) const;
    static QString ConvertDeviceIdToName(unsigned char id);
    void SetSolutionFlag(unsigned short code, unsigned char deviceType, unsigned char deviceId);
    void RunErrorsTestDone();

    // Whether the service reported the selected board's cameras as ASIC cameras.
    bool asicCameras() const { return m_bAsicCameras; }

public Q_SLOTS:
    void OnCheckErrors(QByteArray byteArr, int nLen) override;
    void OnRunErrorsTimer() override;

protected:
    // The master's device type of the selected board's model.
    bool DeviceType(unsigned char& type) const override;
    void ClearFlags() override;

private:
    bool m_bContactSupport = false;
    bool m_bCalibrate = false;
    bool m_bPressReset = false;
    bool m_bClearCameraView = false;
    bool m_bMasterAnswered = false;
    int m_nCamerasAnswered = 0;
    bool m_bAsicCameras = false;
};
