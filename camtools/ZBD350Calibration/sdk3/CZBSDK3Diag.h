#pragma once
// The version-3 diagnostics facade: a view on the client core of the CZBSDK3 it was made from, which
// must outlive it (it takes no reference). Operations named ZBSDK and a core operation's name
// call that operation and pass its result through.
//
// Threads: the program's thread.

#include "CZBSDK3.h"

class CZBSDK3Diag {
public:
    explicit CZBSDK3Diag(CZBSDK3& main);
    virtual ~CZBSDK3Diag();
    CZBSDK3Diag(const CZBSDK3Diag&) = delete;
    CZBSDK3Diag& operator=(const CZBSDK3Diag&) = delete;

    // Appends to (or removes from) the core's list of diagnostics handlers; 0.
    int AddEventHandler(CZBSDK3DiagEventHandler* handler);
    int RemoveEventHandler(CZBSDK3DiagEventHandler* handler);
    // The four bytes and the flag (as 0 or 1) to the core's SendRawInput.
    int ZBSDKSendRawInput(int board, unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4, bool flag);

    int ZBSDKSetBoardModelNumber(int board, unsigned char model);
    int ZBSDKRequestRawData(int board, int messageId, bool send);
    int ZBSDKSetToolModeSwitchThreshold(int board, int penFinger, int fingerEraser);
    int ZBSDKGetUsageMetric(_ZBSDK_USAGE_METRIC metric, double& value);
    int ZBSDKQueryHardwareParameter(int board, _ZBSDK_QUERY_HARDWARE_PARAMETER parameter);
    int ZBSDKSetIntHardwareParameter(int board, _ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER parameter, unsigned int value);
    int ZBSDKGetIntHardwareParameter(int board, _ZBSDK_INT_HARDWARE_PARAMETER parameter);
    int ZBSDKSetHardwareParameter(int board, _ZBSDK_WRITABLE_HARDWARE_PARAMETER parameter, double value);
    int ZBSDKGetHardwareParameter(int board, _ZBSDK_HARDWARE_PARAMETER parameter);
    int ZBSDKSendUsageMonitorCommand(_ZBSDK_USAGE_MONITOR_COMMAND command);
    int ZBSDKGetUsageMonitorFileNameA(CZBSDKStringT<char>& name);
    int ZBSDKGetUsageMonitorFileNameW(CZBSDKStringT<wchar_t>& name);
    int ZBSDKSetUsageMonitorFileNameA(char const* name);
    int ZBSDKSetUsageMonitorFileNameW(wchar_t const* name);
    int ZBSDKGetEnableUsageMonitor(int& on);
    int ZBSDKSetEnableUsageMonitor(int on);
    int ZBSDKSetTraceFlags(unsigned int flags);
    int ZBSDKGetTraceFlags(unsigned int& flags);
    int ZBSDKClearLogFile();
    int ZBSDKGetLogFilePathA(CZBSDKStringT<char>& path);
    int ZBSDKGetLogFilePathW(CZBSDKStringT<wchar_t>& path);
    int ZBSDKPrepareReportFileA(char const* path);
    int ZBSDKPrepareReportFileW(wchar_t const* path);
    int ZBSDKDeviceStartFlashApp(int board, int address);
    int ZBSDKDeviceCheckUpgrade(int board, int address);
    int ZBSDKQBarGetValue(_ZBSDK_QBAR_GET_TYPE type, int board, int& value);
    int ZBSDKQBarSetValue(_ZBSDK_QBAR_SET_TYPE type, int board, int value);
    int ZBSDKQBarQueryValue(_ZBSDK_QBAR_QUERY_TYPE type, int board);
    int ZBSDKQBarStopFlashApp(int board);
    int ZBSDKQBarStartFlashApp(int board);
    int ZBSDKQBarCheckUpgrade(int board);
    int ZBSDKQBarGetFwChecksums(int board);
    int ZBSDKQBarGetFwVersions(int board, int target);
    int ZBSDKSendRawInputSP2(int board, unsigned char const* data, int length, bool unblock);
    int ZBSDKCheckForFWUpdates(int board, int kind);
    int ZBSDKKavioSendRawCmd(int board, unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4);
    int ZBSDKKavioGetFwChecksums(int board, KAVIO_TARGET target);
    int ZBSDKKavioRequestNumberAliveCameras(int board);
    int ZBSDKKavioGetFwUpgradeInfo(int board);
    int ZBSDKGetFwVersions(int board, KAVIO_TARGET target);
    int ZBSDKKavioGetCamSerialNum(int board, KAVIO_TARGET target);
    int ZBSDKKavioGetCalibrationData(int board);
    int ZBSDKGetCameraSettings(int board);
    int ZBSDKKavioCameraViewDone(int board);
    int ZBSDKKavioCameraView(int board, KAVIO_TARGET target);
    int ZBSDKKavioFWFlashA(int board, KAVIO_TARGET target, KAVIO_FW_SECTOR sector, bool procedure, char const* path);
    int ZBSDKKavioFWFlashW(int board, KAVIO_TARGET target, KAVIO_FW_SECTOR sector, bool procedure, wchar_t const* path);
    int ZBSDKKavioLaunchedFlashWizard(int board);
    int ZBSDKKavioStopFlashWizard(int board);
    int ZBSDKKavioStartFlashWizard(int board);
    int ZBSDKKavioStopFlashApp(int board);
    int ZBSDKKavioStartFlashApp(int board);

private:
    CZBSDKInternal* m_core;  // borrowed from the CZBSDK3
};
