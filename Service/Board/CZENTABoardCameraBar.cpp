// The camera bar's reports: orientation steps to the registered orientation program, tracking and
// geometry to the registered applications and SDK clients, camera registers and serial numbers to
// the diagnostics clients, errors and phases into the log, and the contacts the bar lost. Data
// thread.

#include <cstring>

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "ServiceLog.h"
#include "WindowMessages.h"
#include "ZBrdSDK.h"

namespace {

// Messages of the service's table.
constexpr unsigned int kMsgMasterSerial = 102;
constexpr unsigned int kMsgCameraSerial = 96;
constexpr unsigned int kMsgSystemType = 141;
constexpr unsigned int kMsgSystemTypeError = 142;
constexpr unsigned int kMsgRowDelay = 111;
constexpr unsigned int kMsgFrameDelay = 110;
constexpr unsigned int kMsgStartColumn = 108;
constexpr unsigned int kMsgStartRow = 109;
constexpr unsigned int kMsgAtoD = 105;
constexpr unsigned int kMsgGain = 106;
constexpr unsigned int kMsgIntegration = 107;
constexpr unsigned int kMsgEnumerationStarted = 115;
constexpr unsigned int kMsgEnumerationCompleted = 131;
constexpr unsigned int kMsgCalibrationStarted = 132;
constexpr unsigned int kMsgCalibrationCompleted = 133;
constexpr unsigned int kMsgTrackerStarted = 134;
constexpr unsigned int kMsgTrackerStopped = 135;
constexpr unsigned int kMsgCameraStatus = 122;
constexpr unsigned int kMsgCameraDark = 165;
constexpr unsigned int kMsgCameraI2C = 128;
constexpr unsigned int kMsgCameraOther = 129;
constexpr unsigned int kMsgMasterCameraSilent = 130;
constexpr unsigned int kMsgMasterBadChecksum = 120;
constexpr unsigned int kMsgMasterUnrecognized = 166;
constexpr unsigned int kMsgMasterOther = 121;

constexpr int kMaxCameras = 4;

// The orientation program under the registry lock; nothing without one.
template <class Send>
void ToOrientApp(Send send)
{
    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    ZBrdSDKLockAppData lock(registry);
    if (ZBHeedraApp* orient = registry.OrientApp())
        send(*orient);
}

// Whether the bar's system type expects camera error `device` from a camera it lacks.
bool ExpectedCameraError(int systemType, unsigned char device)
{
    return (systemType == 3 && device == 3) || (systemType == 2 && (device == 0 || device == 3));
}

// Whether the bar's system type expects master error `code` (0 to 7) about a camera it lacks.
bool ExpectedMasterError(int systemType, unsigned char code)
{
    if (systemType == 3)
        return code == 3 || code == 7;
    if (systemType == 2)
        return code == 0 || code == 3 || code == 4 || code == 7;
    return false;
}

}  // namespace

// --- orientation steps ---

unsigned int CZENTABoard::OrientPointMessage()
{
    static const unsigned int message = RegisterWindowMessage(L"CBORIENTPOINT");
    return message;
}

void CZENTABoard::OnArbxOrientToGoToNextPoint()
{
    OldWndSDK& registry = theApp_G.m_oldWndSDK;
    registry.BroadcastToAllWindows(OrientPointMessage(), 0,
                                   static_cast<long>(reinterpret_cast<uintptr_t>(registry.GetDIDAV50Wnd())));
    const int board = m_nBoardNumber;
    ToOrientApp([board](ZBHeedraApp& orient) { orient.SendKAVIOCalibGotoNextPt(board); });
}

void CZENTABoard::OnArbxOrientFailed()
{
    const int board = m_nBoardNumber;
    ToOrientApp([board](ZBHeedraApp& orient) {
        orient.SendKAVIOCalibError(board, ZBSDK_CALIBRATION_ORIENTATION_FAILED);
    });
}

void CZENTABoard::OnCalibrateTargetColorChange(int colour)
{
    const int board = m_nBoardNumber;
    ToOrientApp([board, colour](ZBHeedraApp& orient) { orient.SendCalibrateTargetColorChange(board, colour); });
}

void CZENTABoard::OnArbxOrientCameraEnumerationState(int state)
{
    ToOrientApp([state](ZBHeedraApp& orient) { orient.SendKAVIOCameraEnumerationState(state); });
}

// --- tracking and geometry ---

void CZENTABoard::OnArbxTracker(unsigned char a, unsigned char b, unsigned char c)
{
    theApp_G.m_oldWndSDK.SendKavioTrackingData(m_nBoardNumber, a, b, c);
}

void CZENTABoard::OnArbxTrackerEx(int count, CZBSDKCameraTargetList* targets)
{
    theApp_G.m_oldWndSDK.SendKavioTrackingDataEx(m_nBoardNumber, count, targets);
}

void CZENTABoard::OnProximityStateChange(ZBSDK_PROXIMITY_STATE state)
{
    theApp_G.m_oldWndSDK.SendProximityStateChange(m_nBoardNumber, state);
}

void CZENTABoard::OnArbxCameraPostions(float a, float b, float c, float d)
{
    theApp_G.m_oldWndSDK.SendKavioCameraPositions(m_nBoardNumber, a, b, c, d);
}

void CZENTABoard::OnArbxRawWidthHeight(int width, int height, unsigned short contactId)
{
    int pointerId = m_nBoardNumber;
    // Only contacts 0 to 2 have handlers.
    if (contactId <= 2) {
        pointerId = GetContactHandler(static_cast<unsigned short>(MapContactID(contactId)))->GetPointerID();
        if (PointerTracker* tracker = GetPointerTracker()) {
            unsigned short mapped = static_cast<unsigned short>(pointerId);
            if (tracker->MapPointerID(&mapped))
                pointerId = mapped;
        }
    }
    theApp_G.m_oldWndSDK.SendKavioRawWidthHeight(width, height, pointerId);
}

void CZENTABoard::OnArbxAspectRatioAndDeltaAngles(double d1, double d2, double d3, double d4, double d5)
{
    CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer;
    if (!server)
        return;
    server->SendKavioAspectRatioAndDeltaAngles(d1, d2, d3, d4, d5);
    const double values[] = {d1, d2, d3, d4};
    const HALCYRA_TESTS entries[] = {HALCYRA_ASPECT_RATIO, HALCYRA_HEIGHT_RATIO, HALCYRA_LEFT_DELTA_ANGLE,
                                     HALCYRA_RIGHT_DELTA_ANGLE};
    for (int i = 0; i < 4; ++i) {
        CAtlString text;
        text.Format(L"%f", values[i]);
        SetKavioInfo(entries[i], text);
    }
}

void CZENTABoard::OnArbxPxlRequest(unsigned char* pixels, int length, unsigned char camera, bool last)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioCameraView(pixels, length, camera, last ? 1 : 0);
}

// --- identity and registers ---

void CZENTABoard::OnArbxGetSerialNumberA(unsigned char device, const char* hardwareVersion, const char* serial)
{
    const CAtlString hardware(hardwareVersion ? hardwareVersion : "");
    const CAtlString number(serial ? serial : "");
    if (device == kMaster)
        ZBLOG(ZBLOG_SERVICE, kMsgMasterSerial, m_strFriendlyPortName.GetString(), hardware.GetString(),
              number.GetString());
    else
        ZBLOG(ZBLOG_SERVICE, kMsgCameraSerial, m_strFriendlyPortName.GetString(), static_cast<int>(device),
              hardware.GetString(), number.GetString());
    CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer;
    if (hardwareVersion && *hardwareVersion) {
        if (server)
            server->SendDeviceHardwareVersionWithBoardW(m_nBoardNumber, device, hardware.GetString());
        SetKavioInfo(HALCYRA_HARDWARE_VERSION, hardware);
    }
    if (serial && *serial) {
        if (server)
            server->SendKavioCamSerialNumA(m_nBoardNumber, device, serial, static_cast<int>(std::strlen(serial)));
        if (device < CSerialProtocol2StreamAnalyzer::kNumberOfCameras)
            SetCameraInfo(device, CAMERA_SERIAL_NUMBER, number);
        else
            SetKavioInfo(HALCYRA_SERIAL_NUMBER, number);
    }
}

void CZENTABoard::OnArbxSystemTypeID(unsigned char device, unsigned char cameraCount)
{
    ZBLOG(ZBLOG_SERVICE, kMsgSystemType, m_strFriendlyPortName.GetString(), KavioDeviceName(device).GetString(),
          static_cast<int>(cameraCount));
    if (cameraCount > kMaxCameras)
        ZBLOG(ZBLOG_SERVICE, kMsgSystemTypeError, m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnArbxRowDelay(unsigned char camera, unsigned short value)
{
    ZBLOG(ZBLOG_SERVICE, kMsgRowDelay, m_strFriendlyPortName.GetString(), static_cast<int>(camera),
          static_cast<int>(value));
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendArbxRowDelay(m_nBoardNumber, camera, value);
}

void CZENTABoard::OnArbxFrameDelay(unsigned char camera, unsigned short value)
{
    ZBLOG(ZBLOG_SERVICE, kMsgFrameDelay, m_strFriendlyPortName.GetString(), static_cast<int>(camera),
          static_cast<int>(value));
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendArbxFrameDelay(m_nBoardNumber, camera, value);
}

void CZENTABoard::OnArbxStartColRow(unsigned char camera, unsigned short column, unsigned short row)
{
    const wchar_t* port = m_strFriendlyPortName.GetString();
    ZBLOG(ZBLOG_SERVICE, kMsgStartColumn, port, static_cast<int>(camera), static_cast<int>(column));
    ZBLOG(ZBLOG_SERVICE, kMsgStartRow, port, static_cast<int>(camera), static_cast<int>(row));
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendArbxStartColRow(m_nBoardNumber, camera, column, row);
}

void CZENTABoard::OnArbxAtoDGain(unsigned char camera, unsigned char atod, unsigned char gain)
{
    const wchar_t* port = m_strFriendlyPortName.GetString();
    ZBLOG(ZBLOG_SERVICE, kMsgAtoD, port, static_cast<int>(camera), static_cast<int>(atod));
    ZBLOG(ZBLOG_SERVICE, kMsgGain, port, static_cast<int>(camera), static_cast<int>(gain));
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendArbxAtoDGain(m_nBoardNumber, camera, atod, gain);
}

void CZENTABoard::OnArbxIntegration(unsigned char camera, unsigned short value)
{
    ZBLOG(ZBLOG_SERVICE, kMsgIntegration, m_strFriendlyPortName.GetString(), static_cast<int>(camera),
          static_cast<int>(value));
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendArbxIntegration(m_nBoardNumber, camera, value);
}

void CZENTABoard::OnArbx3CameraSupportMode(bool on)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKAVIO3CameraSupportMode(m_nBoardNumber, on);
}

// --- errors and phases ---

void CZENTABoard::LogArbxError(bool expected, unsigned int id, unsigned int a, unsigned int b, unsigned int c,
                               unsigned int d)
{
    ZBLOG(expected ? ZBLOG_VERBOSE : ZBLOG_SERVICE, id, m_strFriendlyPortName.GetString(), a, b, c, d);
}

void CZENTABoard::OnArbxError(unsigned char b1, unsigned char code, unsigned char detail0)
{
    const unsigned char device = b1 & 0x0F;
    const unsigned int detail1 = b1 >> 4;
    const int systemType = GetSystemTypeID();
    if (IsValidArbxCamera(device)) {
        const bool expected = ExpectedCameraError(systemType, device);
        if (code <= 5)
            LogArbxError(expected, kMsgCameraStatus + code, device, detail0, detail1);
        else if (code == 6)
            LogArbxError(expected, kMsgCameraDark, device, detail0, detail1);
        else if (code == 10)
            LogArbxError(expected, kMsgCameraI2C, device, detail0, detail1);
        else
            LogArbxError(expected, kMsgCameraOther, device, code, detail0, detail1);
        return;
    }
    if (device != kMaster)
        return;
    if (code <= 3)
        LogArbxError(ExpectedMasterError(systemType, code), kMsgMasterCameraSilent, code, detail0, detail1);
    else if (code <= 7)
        LogArbxError(ExpectedMasterError(systemType, code), kMsgMasterBadChecksum, code - 4u, detail0, detail1);
    else if (code == 11)
        LogArbxError(false, kMsgMasterUnrecognized, detail0, detail1, 0);
    else
        LogArbxError(false, kMsgMasterOther, code, detail0, detail1);
}

void CZENTABoard::OnBeginCameraEnumeration()
{
    ZBLOG(ZBLOG_SERVICE, kMsgEnumerationStarted, m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnEndCameraEnumeration()
{
    ZBLOG(ZBLOG_SERVICE, kMsgEnumerationCompleted, m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnBeginCameraCalibration()
{
    ZBLOG(ZBLOG_SERVICE, kMsgCalibrationStarted, m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnEndCameraCalibration()
{
    ZBLOG(ZBLOG_SERVICE, kMsgCalibrationCompleted, m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnBeginTrackerMode()
{
    ZBLOG(ZBLOG_SERVICE, kMsgTrackerStarted, m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnEndTrackerMode()
{
    ZBLOG(ZBLOG_SERVICE, kMsgTrackerStopped, m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnKavioLostContactMsg(unsigned char bits)
{
    if ((bits & 0x02) == 0)
        HandleLostContact(2);
    if (IsCameraContact() && (bits & 0x01) == 0)
        HandleLostContact(0);
}
