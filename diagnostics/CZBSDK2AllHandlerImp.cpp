#include "CZBSDK2AllHandlerImp.h"

#include "CZBDiagWorkbench.h"

namespace {

// The hardware parameters the mode-switch and filter pages read: the tool-mode switch's lower
// and upper thresholds and the firmware filter setting.
bool IsPassedHardwareParameter(int parameter)
{
    return parameter == 18 || parameter == 19 || parameter == 32;
}

}  // namespace

CZBSDK2AllHandlerImp::CZBSDK2AllHandlerImp(QWidget* mainWindow, CZBDiagWorkbench* workbench)
    : QObject(nullptr), m_mainWindow(mainWindow), m_workbench(workbench)
{
    init();
}

CZBSDK2AllHandlerImp::~CZBSDK2AllHandlerImp() = default;

void CZBSDK2AllHandlerImp::init()
{
    if (!m_workbench)
        return;
    QObject* workbench = m_workbench;
    connect(this, SIGNAL(boardStatusChanged()), workbench, SLOT(updateWorkbench()), Qt::QueuedConnection);
    connect(this, SIGNAL(messageReceived()), workbench, SLOT(processMessage()), Qt::QueuedConnection);
}

bool CZBSDK2AllHandlerImp::isActiveBoard(int board) const
{
    return m_workbench && board == m_workbench->getActiveBoardNumber();
}

// --- Basic face ---

void CZBSDK2AllHandlerImp::OnXYNonProjectedDown(int x, int y, int z, int pointerId)
{
    Q_EMIT XYNonProjectedDownReceived(x, y, z, pointerId);
}

void CZBSDK2AllHandlerImp::OnXYNonProjectedMove(int x, int y, int z, int pointerId)
{
    Q_EMIT XYNonProjectedMoveReceived(x, y, z, pointerId);
}

void CZBSDK2AllHandlerImp::OnXYNonProjectedUp(int x, int y, int z, int pointerId)
{
    Q_EMIT XYNonProjectedUpReceived(x, y, z, pointerId);
}

void CZBSDK2AllHandlerImp::OnNoTool(int pointerId)
{
    Q_EMIT penStatusReceived(pointerId, ZBSDK_PTT_NO_TOOL);
}

void CZBSDK2AllHandlerImp::OnEraser(int pointerId)
{
    Q_EMIT penStatusReceived(pointerId, ZBSDK_PTT_ERASER);
}

void CZBSDK2AllHandlerImp::OnPen(int pointerId)
{
    Q_EMIT penStatusReceived(pointerId, ZBSDK_PTT_BLACK_PEN);
}

void CZBSDK2AllHandlerImp::OnZBSDKBoardStatusChange()
{
    Q_EMIT boardStatusChanged();
}

bool CZBSDK2AllHandlerImp::OnMessageReceived()
{
    Q_EMIT messageReceived();
    return true;
}

// --- Board-settings face ---

void CZBSDK2AllHandlerImp::OnZBSDK3CameraSupportMode(int board, bool on)
{
    if (isActiveBoard(board))
        Q_EMIT ZBSDK3CameraSupportModeReceived(on);
}

// --- Diagnostics face ---

void CZBSDK2AllHandlerImp::OnRow_Delay(int board, int camera, int value)
{
    if (isActiveBoard(board))
        Q_EMIT RowDelayReceived(camera, value);
}

void CZBSDK2AllHandlerImp::OnFrame_Delay(int board, int camera, int value)
{
    if (isActiveBoard(board))
        Q_EMIT FrameDelayReceived(camera, value);
}

void CZBSDK2AllHandlerImp::OnStart_Col(int board, int camera, int value)
{
    if (isActiveBoard(board))
        Q_EMIT StartColReceived(camera, value);
}

void CZBSDK2AllHandlerImp::OnStart_Row(int board, int camera, int value)
{
    if (isActiveBoard(board))
        Q_EMIT StartRowReceived(camera, value);
}

void CZBSDK2AllHandlerImp::OnAtod_Gain(int board, unsigned char camera, unsigned char atod, unsigned char gain)
{
    if (isActiveBoard(board))
        Q_EMIT AtodGainReceived(static_cast<int>(camera), atod, gain);
}

void CZBSDK2AllHandlerImp::OnRow_Integration(int board, int camera, int value)
{
    if (isActiveBoard(board))
        Q_EMIT RowIntegrationReceived(camera, value);
}

void CZBSDK2AllHandlerImp::OnKavioCamSerialNumsA(int board, KAVIO_TARGET target, char* serial, int length)
{
    if (isActiveBoard(board))
        Q_EMIT KavioCamSerialNumsAReceived(target, serial, length);
}

void CZBSDK2AllHandlerImp::OnKavioFwVersions(int board, KAVIO_TARGET target, unsigned char sector, int major,
                                             int minor)
{
    if (isActiveBoard(board))
        Q_EMIT KavioFwVersionsReceived(target, sector, major, minor);
}

void CZBSDK2AllHandlerImp::OnKavioFwChecksums(int board, KAVIO_TARGET target, unsigned char sector,
                                              unsigned long checksum)
{
    if (isActiveBoard(board))
        Q_EMIT KavioFwChecksumsReceived(target, sector, checksum);
}

void CZBSDK2AllHandlerImp::OnFirmwareChecksumsA(int board, KAVIO_TARGET target, unsigned char sector, char* text)
{
    if (isActiveBoard(board))
        Q_EMIT FirmwareChecksumsAReceived(target, sector, text);
}

void CZBSDK2AllHandlerImp::OnQBarFwVersions(int board, unsigned char sector, int major, int minor)
{
    if (isActiveBoard(board))
        Q_EMIT QBarFwVersionsReceived(sector, major, minor);
}

void CZBSDK2AllHandlerImp::OnQBarFwChecksums(int board, unsigned char sector, unsigned long checksum)
{
    if (isActiveBoard(board))
        Q_EMIT QBarFwChecksumsReceived(sector, checksum);
}

void CZBSDK2AllHandlerImp::OnDeviceHardwareVersionWithBoardA(int board, KAVIO_TARGET target, const char* text)
{
    if (isActiveBoard(board))
        Q_EMIT DeviceHardwareVersionAReceived(target, text);
}

void CZBSDK2AllHandlerImp::OnGetHardwareParameter(int board, _ZBSDK_HARDWARE_PARAMETER parameter, double value)
{
    if (isActiveBoard(board) && IsPassedHardwareParameter(parameter))
        Q_EMIT GetHardwareParameterReceived(board, parameter, value);
}

// --- Advanced face ---

void CZBSDK2AllHandlerImp::OnXYDownRaw(int x, int y, int z, int pointerId)
{
    Q_EMIT XYDownRawReceived(x, y, z, pointerId);
}

void CZBSDK2AllHandlerImp::OnXYMoveRaw(int x, int y, int z, int pointerId)
{
    Q_EMIT XYMoveRawReceived(x, y, z, pointerId);
}

void CZBSDK2AllHandlerImp::OnXYUpRaw(int x, int y, int z, int pointerId)
{
    Q_EMIT XYUpRawReceived(x, y, z, pointerId);
}

void CZBSDK2AllHandlerImp::OnRawDataFromController(int board, int message, unsigned char* data, int length)
{
    if (isActiveBoard(board))
        Q_EMIT RawDataFromControllerReceived(message, data, length);
}

void CZBSDK2AllHandlerImp::OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value)
{
    Q_EMIT BoardCapabilitiesReceived(board, capability, value);
}

void CZBSDK2AllHandlerImp::OnProximityStateChange(int board, ZBSDK_PROXIMITY_STATE state)
{
    Q_EMIT BoardProximityStateReceived(board, state);
}

// --- Test face ---

void CZBSDK2AllHandlerImp::OnBoardTestMsg(int value1, int value2)
{
    Q_EMIT BoardTestMsgReceived(value1, value2);
}
