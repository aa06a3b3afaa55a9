#include "CZBSDK3Diag.h"

CZBSDK3Diag::CZBSDK3Diag(CZBSDK3& main) : m_core(main.GetZBSDKInternal()) {}

CZBSDK3Diag::~CZBSDK3Diag()
{
    m_core = nullptr;
}

int CZBSDK3Diag::AddEventHandler(CZBSDK3DiagEventHandler* handler)
{
    return m_core->AddZBSDK3DiagEventHandler(handler);
}

int CZBSDK3Diag::RemoveEventHandler(CZBSDK3DiagEventHandler* handler)
{
    return m_core->RemoveZBSDK3DiagEventHandler(handler);
}

int CZBSDK3Diag::ZBSDKSendRawInput(int board, unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4,
                                   bool flag)
{
    return m_core->SendRawInput(board, b1, b2, b3, b4, flag ? 1 : 0);
}

int CZBSDK3Diag::ZBSDKSetBoardModelNumber(int board, unsigned char model)
{
    return m_core->SetBoardModelNumber(board, model);
}

int CZBSDK3Diag::ZBSDKRequestRawData(int board, int messageId, bool send)
{
    return m_core->RequestRawData(board, messageId, send);
}

int CZBSDK3Diag::ZBSDKSetToolModeSwitchThreshold(int board, int penFinger, int fingerEraser)
{
    return m_core->SetToolModeSwitchThreshold(board, penFinger, fingerEraser);
}

int CZBSDK3Diag::ZBSDKGetUsageMetric(_ZBSDK_USAGE_METRIC metric, double& value)
{
    return m_core->GetUsageMetric(static_cast<ZBSDK_USAGE_METRIC>(metric), value);
}

int CZBSDK3Diag::ZBSDKQueryHardwareParameter(int board, _ZBSDK_QUERY_HARDWARE_PARAMETER parameter)
{
    return m_core->QueryHardwareParameter(board, static_cast<ZBSDK_QUERY_HARDWARE_PARAMETER>(parameter));
}

int CZBSDK3Diag::ZBSDKSetIntHardwareParameter(int board, _ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER parameter, unsigned int value)
{
    return m_core->SetIntHardwareParameter(board, static_cast<ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER>(parameter), value);
}

int CZBSDK3Diag::ZBSDKGetIntHardwareParameter(int board, _ZBSDK_INT_HARDWARE_PARAMETER parameter)
{
    return m_core->GetIntHardwareParameter(board, static_cast<ZBSDK_INT_HARDWARE_PARAMETER>(parameter));
}

int CZBSDK3Diag::ZBSDKSetHardwareParameter(int board, _ZBSDK_WRITABLE_HARDWARE_PARAMETER parameter, double value)
{
    return m_core->SetHardwareParameter(board, static_cast<ZBSDK_WRITABLE_HARDWARE_PARAMETER>(parameter), value);
}

int CZBSDK3Diag::ZBSDKGetHardwareParameter(int board, _ZBSDK_HARDWARE_PARAMETER parameter)
{
    return m_core->GetHardwareParameter(board, static_cast<ZBSDK_HARDWARE_PARAMETER>(parameter));
}

int CZBSDK3Diag::ZBSDKSendUsageMonitorCommand(_ZBSDK_USAGE_MONITOR_COMMAND command)
{
    return m_core->SendUsageMonitorCommand(static_cast<ZBSDK_USAGE_MONITOR_COMMAND>(command));
}

int CZBSDK3Diag::ZBSDKGetUsageMonitorFileNameA(CZBSDKStringT<char>& name)
{
    return m_core->GetUsageMonitorFileNameA(name);
}

int CZBSDK3Diag::ZBSDKGetUsageMonitorFileNameW(CZBSDKStringT<wchar_t>& name)
{
    return m_core->GetUsageMonitorFileNameW(name);
}

int CZBSDK3Diag::ZBSDKSetUsageMonitorFileNameA(char const* name)
{
    return m_core->SetUsageMonitorFileNameA(name);
}

int CZBSDK3Diag::ZBSDKSetUsageMonitorFileNameW(wchar_t const* name)
{
    return m_core->SetUsageMonitorFileNameW(name);
}

int CZBSDK3Diag::ZBSDKGetEnableUsageMonitor(int& on)
{
    return m_core->GetEnableUsageMonitor(on);
}

int CZBSDK3Diag::ZBSDKSetEnableUsageMonitor(int on)
{
    return m_core->SetEnableUsageMonitor(on);
}

int CZBSDK3Diag::ZBSDKSetTraceFlags(unsigned int flags)
{
    return m_core->SetTraceFlags(flags);
}

int CZBSDK3Diag::ZBSDKGetTraceFlags(unsigned int& flags)
{
    return m_core->GetTraceFlags(flags);
}

int CZBSDK3Diag::ZBSDKClearLogFile()
{
    return m_core->ClearLogFile();
}

int CZBSDK3Diag::ZBSDKGetLogFilePathA(CZBSDKStringT<char>& path)
{
    return m_core->GetLogFilePathA(path);
}

int CZBSDK3Diag::ZBSDKGetLogFilePathW(CZBSDKStringT<wchar_t>& path)
{
    return m_core->GetLogFilePathW(path);
}

int CZBSDK3Diag::ZBSDKPrepareReportFileA(char const* path)
{
    return m_core->PrepareReportFileA(path);
}

int CZBSDK3Diag::ZBSDKPrepareReportFileW(wchar_t const* path)
{
    return m_core->PrepareReportFileW(path);
}

int CZBSDK3Diag::ZBSDKDeviceStartFlashApp(int board, int address)
{
    return m_core->DeviceStartFlashApp(board, address);
}

int CZBSDK3Diag::ZBSDKDeviceCheckUpgrade(int board, int address)
{
    return m_core->DeviceCheckUpgrade(board, address);
}

int CZBSDK3Diag::ZBSDKQBarGetValue(_ZBSDK_QBAR_GET_TYPE type, int board, int& value)
{
    return m_core->QBarGetValue(type, board, value);
}

int CZBSDK3Diag::ZBSDKQBarSetValue(_ZBSDK_QBAR_SET_TYPE type, int board, int value)
{
    return m_core->QBarSetValue(type, board, value);
}

int CZBSDK3Diag::ZBSDKQBarQueryValue(_ZBSDK_QBAR_QUERY_TYPE type, int board)
{
    return m_core->QBarQueryValue(type, board);
}

int CZBSDK3Diag::ZBSDKQBarStopFlashApp(int board)
{
    return m_core->QBarStopFlashApp(board);
}

int CZBSDK3Diag::ZBSDKQBarStartFlashApp(int board)
{
    return m_core->QBarStartFlashApp(board);
}

int CZBSDK3Diag::ZBSDKQBarCheckUpgrade(int board)
{
    return m_core->QBarCheckUpgrade(board);
}

int CZBSDK3Diag::ZBSDKQBarGetFwChecksums(int board)
{
    return m_core->QBarGetFwChecksums(board);
}

int CZBSDK3Diag::ZBSDKQBarGetFwVersions(int board, int target)
{
    return m_core->QBarGetFwVersions(board, target);
}

int CZBSDK3Diag::ZBSDKSendRawInputSP2(int board, unsigned char const* data, int length, bool unblock)
{
    return m_core->SendRawInputSP2(board, data, length, unblock);
}

int CZBSDK3Diag::ZBSDKCheckForFWUpdates(int board, int kind)
{
    return m_core->CheckForFWUpdates(board, kind);
}

int CZBSDK3Diag::ZBSDKKavioSendRawCmd(int board, unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4)
{
    return m_core->KavioSendRawCmd(board, b1, b2, b3, b4);
}

int CZBSDK3Diag::ZBSDKKavioGetFwChecksums(int board, KAVIO_TARGET target)
{
    return m_core->KavioGetFwChecksums(board, target);
}

int CZBSDK3Diag::ZBSDKKavioRequestNumberAliveCameras(int board)
{
    return m_core->KavioRequestNumberAliveCameras(board);
}

int CZBSDK3Diag::ZBSDKKavioGetFwUpgradeInfo(int board)
{
    return m_core->KavioGetFwUpgradeInfo(board);
}

int CZBSDK3Diag::ZBSDKGetFwVersions(int board, KAVIO_TARGET target)
{
    return m_core->KavioGetFwVersions(board, target);
}

int CZBSDK3Diag::ZBSDKKavioGetCamSerialNum(int board, KAVIO_TARGET target)
{
    return m_core->KavioGetCamSerialNum(board, target);
}

int CZBSDK3Diag::ZBSDKKavioGetCalibrationData(int board)
{
    return m_core->KavioGetCalibrationData(board);
}

int CZBSDK3Diag::ZBSDKGetCameraSettings(int board)
{
    return m_core->KavioGetCameraSettings(board);
}

int CZBSDK3Diag::ZBSDKKavioCameraViewDone(int board)
{
    return m_core->KavioCameraViewDone(board);
}

int CZBSDK3Diag::ZBSDKKavioCameraView(int board, KAVIO_TARGET target)
{
    return m_core->KavioCameraView(board, target);
}

int CZBSDK3Diag::ZBSDKKavioFWFlashA(int board, KAVIO_TARGET target, KAVIO_FW_SECTOR sector, bool procedure, char const* path)
{
    return m_core->KavioFWFlashA(board, target, sector, procedure, path);
}

int CZBSDK3Diag::ZBSDKKavioFWFlashW(int board, KAVIO_TARGET target, KAVIO_FW_SECTOR sector, bool procedure, wchar_t const* path)
{
    return m_core->KavioFWFlashW(board, target, sector, procedure, path);
}

int CZBSDK3Diag::ZBSDKKavioLaunchedFlashWizard(int board)
{
    return m_core->KavioLaunchedFlashWizard(board);
}

int CZBSDK3Diag::ZBSDKKavioStopFlashWizard(int board)
{
    return m_core->KavioStopFlashWizard(board);
}

int CZBSDK3Diag::ZBSDKKavioStartFlashWizard(int board)
{
    return m_core->KavioStartFlashWizard(board);
}

int CZBSDK3Diag::ZBSDKKavioStopFlashApp(int board)
{
    return m_core->KavioStopFlashApp(board);
}

int CZBSDK3Diag::ZBSDKKavioStartFlashApp(int board)
{
    return m_core->KavioStartFlashApp(board);
}
