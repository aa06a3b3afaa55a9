#pragma once
// The system test of the interactive projector (model 167): asks the projector's touch system
// (device type 0x68) for its recorded errors, lists them with a description and ends with one
// recommended solution; the query ends at the first reply. Reset restarts the touch system and
// polls the board's status until it is back.
//
// Threads: GUI thread only (SDK events arrive there); no locks.

#include <QString>

#include "SystemTestPage.h"

class CBoardHelper;

class Beamora60SystemTest : public SystemTestPage {
    Q_OBJECT

public:
    // helper not owned, outlives the page.
    Beamora60SystemTest(CBoardHelper* helper, QWidget* parent);

    // 26 for orientation, else 31 for calibration, else 7.
    int nextId() const override;
    void ExecutePage() override;

    static QString GetBeamora60ErrorString(unsigned short code, unsigned char deviceType, unsigned char deviceId);
    void SetSolutionFlag(unsigned short code, unsigned char deviceType, unsigned char deviceId);
    void RunErrorsTestDone();

public Q_SLOTS:
    void OnCheckErrors(QByteArray byteArr, int nLen) override;
    void OnRunErrorsTimer() override;

protected:
    // 0x68, whatever the model.
    bool DeviceType(unsigned char& type) const override;
    void ClearFlags() override;

private:
    bool m_bContactSupport = false;
    bool m_bOrient = false;
    bool m_bCalibrate = false;
    bool m_bRoomLight = false;
    bool m_bPressReset = false;
    bool m_bPowerCycle = false;
};
