#include "CZBSDK2Diag.h"

CZBSDK2Diag::CZBSDK2Diag(CZBSDK2* main) : m_core(main) {}

CZBSDK2Diag::~CZBSDK2Diag() = default;

void CZBSDK2Diag::SetEventHandler(CZBSDK2DiagEventHandler* handler)
{
    m_core->SetZBSDK2DiagEventHandler(handler);
}

int CZBSDK2Diag::ZBSDKSetBoardModelNumber(int board, unsigned char model)
{
    return m_core->SetBoardModelNumber(board, model);
}

int CZBSDK2Diag::ZBSDKRequestRawData(int board, int messageId, bool send)
{
    return m_core->RequestRawData(board, messageId, send);
}

int CZBSDK2Diag::ZBSDKGetUsageMetric(_ZBSDK_USAGE_METRIC metric, double& value)
{
    return m_core->GetUsageMetric(metric, value);
}

int CZBSDK2Diag::ZBSDKSetToolModeSwitchThreshold(int board, int penFinger, int fingerEraser)
{
    return m_core->SetToolModeSwitchThreshold(board, penFinger, fingerEraser);
}

int CZBSDK2Diag::ZBSDKQueryHardwareParameter(int board, _ZBSDK_QUERY_HARDWARE_PARAMETER parameter)
{
    return m_core->QueryHardwareParameter(board, parameter);
}

int CZBSDK2Diag::ZBSDKSetIntHardwareParameter(int board, _ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER parameter,
                                              unsigned int value)
{
    return m_core->SetIntHardwareParameter(board, parameter, value);
}

int CZBSDK2Diag::ZBSDKGetIntHardwareParameter(int board, _ZBSDK_INT_HARDWARE_PARAMETER parameter)
{
    return m_core->GetIntHardwareParameter(board, parameter);
}

int CZBSDK2Diag::ZBSDKSetHardwareParameter(int board, _ZBSDK_WRITABLE_HARDWARE_PARAMETER parameter, double value)
{
    return m_core->SetHardwareParameter(board, parameter, value);
}

int CZBSDK2Diag::ZBSDKGetHardwareParameter(int board, _ZBSDK_HARDWARE_PARAMETER parameter)
{
    return m_core->GetHardwareParameter(board, parameter);
}

int CZBSDK2Diag::ZBSDKSendUsageMonitorCommand(_ZBSDK_USAGE_MONITOR_COMMAND command)
{
    return m_core->SendUsageMonitorCommand(command);
}

int CZBSDK2Diag::ZBSDKGetUsageMonitorFileNameA(CZBSDKStringT<char>& name)
{
    return m_core->GetUsageMonitorFileNameA(name);
}

int CZBSDK2Diag::ZBSDKGetUsageMonitorFileNameW(CZBSDKStringT<wchar_t>& name)
{
    return m_core->GetUsageMonitorFileNameW(name);
}

int CZBSDK2Diag::ZBSDKSetUsageMonitorFileNameA(const char* name)
{
    return m_core->SetUsageMonitorFileNameA(name);
}

int CZBSDK2Diag::ZBSDKSetUsageMonitorFileNameW(const wchar_t* name)
{
    return m_core->SetUsageMonitorFileNameW(name);
}

int CZBSDK2Diag::ZBSDKGetEnableUsageMonitor()
{
    return ZBSDKValueOf<int>([&](int& v) { return m_core->GetEnableUsageMonitor(v); });
}

int CZBSDK2Diag::ZBSDKSetEnableUsageMonitor(int on)
{
    return m_core->SetEnableUsageMonitor(on);
}

int CZBSDK2Diag::ZBSDKQBarGetValue(_ZBSDK_QBAR_GET_TYPE type, int board)
{
    return ZBSDKValueOf<int>([&](int& v) { return m_core->QBarGetValue(type, board, v); });
}

int CZBSDK2Diag::ZBSDKQBarSetValue(_ZBSDK_QBAR_SET_TYPE type, int board, int value)
{
    return m_core->QBarSetValue(type, board, value);
}

int CZBSDK2Diag::ZBSDKQBarQueryValue(_ZBSDK_QBAR_QUERY_TYPE type, int board)
{
    return m_core->QBarQueryValue(type, board);
}

int CZBSDK2Diag::ZBSDKSetTraceFlags(unsigned int flags)
{
    return m_core->SetTraceFlags(flags);
}

unsigned int CZBSDK2Diag::ZBSDKGetTraceFlags()
{
    // The core presets the flags to 1 before it asks; a call that failed still answers 0 here.
    return ZBSDKValueOf<unsigned int>([&](unsigned int& v) { return m_core->GetTraceFlags(v); });
}

int CZBSDK2Diag::ZBSDKClearLogFile()
{
    return m_core->ClearLogFile();
}

int CZBSDK2Diag::ZBSDKGetLogFilePathA(CZBSDKStringT<char>& path)
{
    return m_core->GetLogFilePathA(path);
}

int CZBSDK2Diag::ZBSDKGetLogFilePathW(CZBSDKStringT<wchar_t>& path)
{
    return m_core->GetLogFilePathW(path);
}

int CZBSDK2Diag::ZBSDKPrepareReportFileA(const char* path)
{
    return m_core->PrepareReportFileA(path);
}

int CZBSDK2Diag::ZBSDKPrepareReportFileW(const wchar_t* path)
{
    return m_core->PrepareReportFileW(path);
}

int CZBSDK2Diag::ZBSDKDeviceStartFlashApp(int board, int address)
{
    return m_core->DeviceStartFlashApp(board, address);
}

int CZBSDK2Diag::ZBSDKDeviceCheckUpgrade(int board, int address)
{
    return m_core->DeviceCheckUpgrade(board, address);
}

int CZBSDK2Diag::ZBSDKQBarQueryPresence(int board)
{
    m_core->QBarQueryPresence(board);
    return 0;
}

int CZBSDK2Diag::ZBSDKQBarStopFlashApp(int board)
{
    return m_core->QBarStopFlashApp(board);
}

int CZBSDK2Diag::ZBSDKQBarStartFlashApp(int board)
{
    return m_core->QBarStartFlashApp(board);
}

int CZBSDK2Diag::ZBSDKQBarCheckUpgrade(int board)
{
    return m_core->QBarCheckUpgrade(board);
}

int CZBSDK2Diag::ZBSendRawInputSP2(int board, const unsigned char* data, int length, bool unblock)
{
    return m_core->SendRawInputSP2(board, data, length, unblock);
}

int CZBSDK2Diag::ZBSendRawInput(int board, unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3,
                                bool flag)
{
    return m_core->SendRawInput(board, b0, b1, b2, b3, flag ? 1 : 0);
}

int CZBSDK2Diag::ZBSDKCheckForFWUpdates(int board, int kind)
{
    return m_core->CheckForFWUpdates(board, kind);
}

int CZBSDK2Diag::ZBKavioSendRawCmd(int board, unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4)
{
    return m_core->KavioSendRawCmd(board, b1, b2, b3, b4);
}

int CZBSDK2Diag::ZBQBarGetFwChecksums(int board)
{
    return m_core->QBarGetFwChecksums(board);
}

int CZBSDK2Diag::ZBQBarGetFwVersions(int board, int target)
{
    return m_core->QBarGetFwVersions(board, target);
}

int CZBSDK2Diag::ZBKavioGetFwChecksums(int board, KAVIO_TARGET target)
{
    return m_core->KavioGetFwChecksums(board, target);
}

int CZBSDK2Diag::ZBKavioRequestNumberAliveCameras(int board)
{
    return m_core->KavioRequestNumberAliveCameras(board);
}

int CZBSDK2Diag::ZBKavioGetFwUpgradeInfo(int board)
{
    return m_core->KavioGetFwUpgradeInfo(board);
}

int CZBSDK2Diag::ZBKavioGetFwVersions(int board, KAVIO_TARGET target)
{
    return m_core->KavioGetFwVersions(board, target);
}

int CZBSDK2Diag::ZBKavioGetCamSerialNum(int board, KAVIO_TARGET target)
{
    return m_core->KavioGetCamSerialNum(board, target);
}

int CZBSDK2Diag::ZBKavioGetCalibrationData(int board)
{
    return m_core->KavioGetCalibrationData(board);
}

int CZBSDK2Diag::ZBGetCameraSettings(int board)
{
    return m_core->KavioGetCameraSettings(board);
}

int CZBSDK2Diag::ZBKavioCameraViewDone(int board)
{
    return m_core->KavioCameraViewDone(board);
}

int CZBSDK2Diag::ZBKavioCameraView(int board, KAVIO_TARGET target)
{
    return m_core->KavioCameraView(board, target);
}

int CZBSDK2Diag::ZBKavioFWFlashA(int board, KAVIO_TARGET target, KAVIO_FW_SECTOR sector, bool procedure,
                                 const char* path)
{
    return m_core->KavioFWFlashA(board, target, sector, procedure, path);
}

int CZBSDK2Diag::ZBKavioFWFlashW(int board, KAVIO_TARGET target, KAVIO_FW_SECTOR sector, bool procedure,
                                 const wchar_t* path)
{
    return m_core->KavioFWFlashW(board, target, sector, procedure, path);
}

int CZBSDK2Diag::ZBKavioLaunchedFlashWizard(int board)
{
    return m_core->KavioLaunchedFlashWizard(board);
}

int CZBSDK2Diag::ZBKavioStopFlashWizard(int board)
{
    return m_core->KavioStopFlashWizard(board);
}

int CZBSDK2Diag::ZBKavioStartFlashWizard(int board)
{
    return m_core->KavioStartFlashWizard(board);
}

int CZBSDK2Diag::ZBKavioStopFlashApp(int board)
{
    return m_core->KavioStopFlashApp(board);
}

int CZBSDK2Diag::ZBKavioStartFlashApp(int board)
{
    return m_core->KavioStartFlashApp(board);
}
