#pragma once
// The diagnostics program's single receiver of board-service events: all five SDK handler faces
// in one object, each callback the program cares about turned into a Qt signal.
//
// Hand-over to the GUI thread: OnMessageReceived runs in the SDK's receiving thread, emits
// messageReceived() there and answers true, so the SDK leaves the message queued; messageReceived()
// reaches the workbench's processMessage() through a queued connection, which drains the queue in
// the GUI thread. Every other signal is therefore emitted in the GUI thread, and pointer arguments
// are valid only while the signal is being emitted. boardStatusChanged() reaches the workbench's
// updateWorkbench() queued as well.
//
// Filters: the camera support mode, the firmware, serial-number and hardware-version replies, the
// camera registers, the hardware parameters and the raw controller data pass only for the
// workbench's active board at the moment the callback runs (and drop the board number, except the
// hardware parameters); hardware parameters pass only for 18, 19 and 32. Tool, contact,
// capability, proximity and test events pass for every board.
//
// The sink must outlive every SDK object that may still call it.

#include <QObject>

#include "ZBSDKEventHandlers.h"

class CZBDiagWorkbench;
class QWidget;

class CZBSDK2AllHandlerImp : public QObject,
                             public CZBSDK2EventHandler,
                             public CZBSDK2BoardSettingsEventHandler,
                             public CZBSDK2DiagEventHandler,
                             public CZBSDK2AdvancedEventHandler,
                             public CZBSDK2TestEventHandler {
    Q_OBJECT
public:
    // No QObject parent; neither pointer is owned, both outlive the sink. The main window is kept,
    // not used.
    CZBSDK2AllHandlerImp(QWidget* mainWindow, CZBDiagWorkbench* workbench);
    ~CZBSDK2AllHandlerImp() override;

    // Basic face.
    void OnXYNonProjectedDown(int x, int y, int z, int pointerId) override;
    void OnXYNonProjectedMove(int x, int y, int z, int pointerId) override;
    void OnXYNonProjectedUp(int x, int y, int z, int pointerId) override;
    void OnNoTool(int pointerId) override;
    void OnPen(int pointerId) override;
    void OnEraser(int pointerId) override;
    void OnZBSDKBoardStatusChange() override;
    // Receiving thread: emits messageReceived() and answers true.
    bool OnMessageReceived() override;

    // Board-settings face.
    void OnZBSDK3CameraSupportMode(int board, bool on) override;

    // Diagnostics face.
    void OnRow_Delay(int board, int camera, int value) override;
    void OnFrame_Delay(int board, int camera, int value) override;
    void OnStart_Col(int board, int camera, int value) override;
    void OnStart_Row(int board, int camera, int value) override;
    void OnAtod_Gain(int board, unsigned char camera, unsigned char atod, unsigned char gain) override;
    void OnRow_Integration(int board, int camera, int value) override;
    void OnKavioCamSerialNumsA(int board, KAVIO_TARGET target, char* serial, int length) override;
    void OnKavioFwVersions(int board, KAVIO_TARGET target, unsigned char sector, int major, int minor) override;
    void OnKavioFwChecksums(int board, KAVIO_TARGET target, unsigned char sector, unsigned long checksum) override;
    void OnFirmwareChecksumsA(int board, KAVIO_TARGET target, unsigned char sector, char* text) override;
    void OnQBarFwVersions(int board, unsigned char sector, int major, int minor) override;
    void OnQBarFwChecksums(int board, unsigned char sector, unsigned long checksum) override;
    void OnDeviceHardwareVersionWithBoardA(int board, KAVIO_TARGET target, const char* text) override;
    void OnGetHardwareParameter(int board, _ZBSDK_HARDWARE_PARAMETER parameter, double value) override;

    // Advanced face.
    void OnXYDownRaw(int x, int y, int z, int pointerId) override;
    void OnXYMoveRaw(int x, int y, int z, int pointerId) override;
    void OnXYUpRaw(int x, int y, int z, int pointerId) override;
    void OnRawDataFromController(int board, int message, unsigned char* data, int length) override;
    void OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value) override;
    void OnProximityStateChange(int board, ZBSDK_PROXIMITY_STATE state) override;

    // Test face.
    void OnBoardTestMsg(int value1, int value2) override;

Q_SIGNALS:
    void messageReceived();
    void boardStatusChanged();
    void penStatusReceived(int iPointerID, ZBSDK_PEN_TRAY_TOOL zbsdkPenTray);
    void XYNonProjectedDownReceived(int x, int y, int z, int iPointerID);
    void XYNonProjectedMoveReceived(int x, int y, int z, int iPointerID);
    void XYNonProjectedUpReceived(int x, int y, int z, int iPointerID);
    void XYDownRawReceived(int x, int y, int z, int iPointerID);
    void XYMoveRawReceived(int x, int y, int z, int iPointerID);
    void XYUpRawReceived(int x, int y, int z, int iPointerID);
    void ZBSDK3CameraSupportModeReceived(bool bOn);
    void KavioFwVersionsReceived(int ucCamera, unsigned char ucSector, int iMajor, int iMinor);
    void KavioFwChecksumsReceived(int ucCamera, unsigned char ucSector, ulong ulChecksum);
    void FirmwareChecksumsAReceived(int ucCamera, unsigned char ucSector, char* szFirmwareChecksumsA);
    void KavioCamSerialNumsAReceived(int ucCamera, char* szSerialNum, int iStrLength);
    void DeviceHardwareVersionAReceived(int ucCamera, const char* szHardwareVersion);
    void QBarFwVersionsReceived(unsigned char ucSector, int iMajor, int iMinor);
    void QBarFwChecksumsReceived(unsigned char ucSector, ulong ulChecksum);
    void RowDelayReceived(int icamera, int iRowDelay);
    void FrameDelayReceived(int icamera, int iFrameDelay);
    void StartColReceived(int icamera, int iStartCol);
    void StartRowReceived(int icamera, int iStartRow);
    void AtodGainReceived(int icamera, unsigned char ucAtod, unsigned char ucGain);
    void RowIntegrationReceived(int icamera, int iRowIntegration);
    void RawDataFromControllerReceived(int iMessage, unsigned char* pBuff, int iLen);
    void BoardTestMsgReceived(int iPara1, int iPara2);
    void GetHardwareParameterReceived(int iBoardNumber, ZBSDK_HARDWARE_PARAMETER iParameter, double dValue);
    void BoardCapabilitiesReceived(int iBoardNumber, ZBSDK_BOARD_CAPABILITIES iCapability, int iValue);
    void BoardProximityStateReceived(int iBoardNumber, ZBSDK_PROXIMITY_STATE iProximityState);

private:
    // The two queued connections of the hand-over.
    void init();
    // Whether the board is the workbench's active board now.
    bool isActiveBoard(int board) const;

    [[maybe_unused]] QWidget* m_mainWindow;
    CZBDiagWorkbench* m_workbench;
};
