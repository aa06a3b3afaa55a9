#pragma once
// The diagnostics wrapper: raw data, hardware parameters, firmware information and flashing,
// display tool bar, usage monitor, trace flags, log and report.
// Bound to the core of a CZBSDK2 (which must outlive it) or, made with null, to the shared
// core with a reference of its own. Methods answered by "value" give 0 (or false) when the
// call fails; the others pass the core's result (see CZBSDKInternal).
//
// Threads: the program's thread.

#include "CZBSDKInternal.h"
#include "ZBSDKWrapperSupport.h"

class CZBSDK2Diag {
public:
    explicit CZBSDK2Diag(CZBSDK2* main = nullptr);
    virtual ~CZBSDK2Diag();
    CZBSDK2Diag(const CZBSDK2Diag&) = delete;
    CZBSDK2Diag& operator=(const CZBSDK2Diag&) = delete;

    void SetEventHandler(CZBSDK2DiagEventHandler* handler);

    int ZBSDKSetBoardModelNumber(int board, unsigned char model);
    int ZBSDKRequestRawData(int board, int messageId, bool send);
    int ZBSDKGetUsageMetric(_ZBSDK_USAGE_METRIC metric, double& value);
    int ZBSDKSetToolModeSwitchThreshold(int board, int penFinger, int fingerEraser);
    int ZBSDKQueryHardwareParameter(int board, _ZBSDK_QUERY_HARDWARE_PARAMETER parameter);
    int ZBSDKSetIntHardwareParameter(int board, _ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER parameter, unsigned int value);
    int ZBSDKGetIntHardwareParameter(int board, _ZBSDK_INT_HARDWARE_PARAMETER parameter);
    int ZBSDKSetHardwareParameter(int board, _ZBSDK_WRITABLE_HARDWARE_PARAMETER parameter, double value);
    int ZBSDKGetHardwareParameter(int board, _ZBSDK_HARDWARE_PARAMETER parameter);
    int ZBSDKSendUsageMonitorCommand(_ZBSDK_USAGE_MONITOR_COMMAND command);
    int ZBSDKGetUsageMonitorFileNameA(CZBSDKStringT<char>& name);
    int ZBSDKGetUsageMonitorFileNameW(CZBSDKStringT<wchar_t>& name);
    int ZBSDKSetUsageMonitorFileNameA(const char* name);
    int ZBSDKSetUsageMonitorFileNameW(const wchar_t* name);
    int ZBSDKGetEnableUsageMonitor();
    int ZBSDKSetEnableUsageMonitor(int on);
    int ZBSDKQBarGetValue(_ZBSDK_QBAR_GET_TYPE type, int board);
    int ZBSDKQBarSetValue(_ZBSDK_QBAR_SET_TYPE type, int board, int value);
    int ZBSDKQBarQueryValue(_ZBSDK_QBAR_QUERY_TYPE type, int board);
    int ZBSDKSetTraceFlags(unsigned int flags);
    unsigned int ZBSDKGetTraceFlags();
    int ZBSDKClearLogFile();
    int ZBSDKGetLogFilePathA(CZBSDKStringT<char>& path);
    int ZBSDKGetLogFilePathW(CZBSDKStringT<wchar_t>& path);
    int ZBSDKPrepareReportFileA(const char* path);
    int ZBSDKPrepareReportFileW(const wchar_t* path);
    int ZBSDKDeviceStartFlashApp(int board, int address);
    int ZBSDKDeviceCheckUpgrade(int board, int address);
    int ZBSDKQBarQueryPresence(int board);
    int ZBSDKQBarStopFlashApp(int board);
    int ZBSDKQBarStartFlashApp(int board);
    int ZBSDKQBarCheckUpgrade(int board);
    int ZBSendRawInputSP2(int board, const unsigned char* data, int length, bool unblock);
    int ZBSendRawInput(int board, unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3, bool flag);
    int ZBSDKCheckForFWUpdates(int board, int kind);
    int ZBKavioSendRawCmd(int board, unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4);
    int ZBQBarGetFwChecksums(int board);
    int ZBQBarGetFwVersions(int board, int target);
    int ZBKavioGetFwChecksums(int board, KAVIO_TARGET target);
    int ZBKavioRequestNumberAliveCameras(int board);
    int ZBKavioGetFwUpgradeInfo(int board);
    int ZBKavioGetFwVersions(int board, KAVIO_TARGET target);
    int ZBKavioGetCamSerialNum(int board, KAVIO_TARGET target);
    int ZBKavioGetCalibrationData(int board);
    int ZBGetCameraSettings(int board);
    int ZBKavioCameraViewDone(int board);
    int ZBKavioCameraView(int board, KAVIO_TARGET target);
    int ZBKavioFWFlashA(int board, KAVIO_TARGET target, KAVIO_FW_SECTOR sector, bool procedure, const char* path);
    int ZBKavioFWFlashW(int board, KAVIO_TARGET target, KAVIO_FW_SECTOR sector, bool procedure, const wchar_t* path);
    int ZBKavioLaunchedFlashWizard(int board);
    int ZBKavioStopFlashWizard(int board);
    int ZBKavioStartFlashWizard(int board);
    int ZBKavioStopFlashApp(int board);
    int ZBKavioStartFlashApp(int board);

private:
    CZBSDKCoreBinding m_core;
};
