// The numbered test commands of the diagnostics programs, raw data both ways, and the
// measurements of the board's electronics as SDK hardware parameters.

#include "BoardHardwareParameters.h"
#include "CBoardZBSDKServer.h"
#include "CDevice.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "IZBConnection.h"
#include "ServiceLog.h"
#include "ZBrdSDK.h"

namespace {

constexpr unsigned int IDS_BOARD_TEST_MESSAGE = 176;
// Raw data ids that carry camera information.
constexpr int kCameraInfoIds[] = {172, 166};
constexpr int kHalcyraTest = 66;

// The hardware parameter of a Halcyra result; -1 for none.
int HalcyraParameter(unsigned char kind, unsigned char result, unsigned char test)
{
    const bool passFail = result == 0 || result == 1;
    switch (test) {
    case 0:
        return kind == '1' && passFail ? 11 + result : -1;
    case 1:
        return kind == '1' && passFail ? 13 + result : -1;
    case 3:
        return kind == '1' && passFail ? 15 + result : -1;
    case 2:
        return kind == 2 && result == 0 ? 17 : -1;
    default:
        return -1;
    }
}

}  // namespace

unsigned char CZENTABoard::FindDeviceType(bool* found)
{
    const unsigned char model = GetModelNumber();
    CDevice row;
    *found = FindProtocol2ModelRow(model, &row);
    return *found ? static_cast<unsigned char>(row.GetDeviceTypeID()) : model;
}

void CZENTABoard::BoardTestCommand(int test, int value)
{
    const int current = m_nCurrentTest.load();
    const int previous = current != 0 ? current : test;
    m_nCurrentTest.store(test);
    bool found = false;
    const unsigned char type = FindDeviceType(&found);
    auto query = [&](unsigned char item) { SendDeviceInfoQuerySet(type, 0, item, false); };
    auto report = [&](int reported) { OnBoardTestMsg(test, reported); };
    auto restore = [&] { m_nCurrentTest.store(previous); };
    auto clear = [&] { m_nCurrentTest.store(0); };
    const auto byte = static_cast<unsigned char>(value);

    switch (test) {
    case 4:
    case 15:
    case 17:
        report(1);
        break;
    case 5:
        if (value != 255)
            query(2);
        else if (type == 142)
            SendDeviceInfoQuerySet(0xFF, 0, 2, false);
        else
            query(13);
        break;
    case 6:
        query(1);
        break;
    case 7:
        query(byte);
        break;
    case 8:
        query(3);
        break;
    case 11:
        SendSetBoardSize(value);
        break;
    case 12:
        SendQueryCalibrationData(1);
        break;
    case 13:
        SendQueryCalibrationData(0);
        break;
    case 14:
        SendQueryCalibrationData(2);
        break;
    case 36:
        OnOrientAppRegistered();
        break;
    case 38:
        if (value == 3 || value == 4) {
            SetIsManufacturingMode(value == 3);
            clear();
        } else {
            SetIsManufacturingMode(value != 0);
            if (value == 0)
                OnOrientAppDeregistered();
            report(value);
        }
        break;
    case 39:
        if (type == 1 || type == 11 || type == 97) {
            SendDeviceControlXYAlignmentCorrectionSuppression(value != 0);
            OnBoardOrientPointCorrectionEnabled(true);
        } else if (type == 2 || type == 4 || IsBellagonFamilyBasedOnDeviceType(type)) {
            if (value != 0) {
                StartTrackerMode2(type);
                OnBoardOrientPointCorrectionEnabled(true);
            } else {
                StopTrackerMode2();
                OnBoardOrientPointCorrectionEnabled(false);
            }
        }
        break;
    case 40:
        StopTrackerMode2();
        OnBoardOrientPointCorrectionEnabled(false);
        break;
    case 44:
        if (value != 0)
            report(1);
        clear();
        break;
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
        SendSetLEDCmdOnOff(static_cast<unsigned char>(16 >> (test - 46)), true);
        break;
    case 51:
    case 52:
    case 53:
    case 54:
    case 55:
        SendSetLEDCmdOnOff(static_cast<unsigned char>(16 >> (test - 51)), false);
        break;
    case 56:
        query(5);
        break;
    case 57:
        SendReboot(type, 0, 0);
        report(1);
        break;
    case 58:
        restore();
        report(-1);
        query(10);
        break;
    case 59:
        SendReboot(type, 0, byte);
        report(m_nBoardNumber);
        break;
    case 60:
        restore();
        SendSystemQuery();
        report(1);
        break;
    case 62:
        restore();
        report(m_strFriendlyPortName.Find(L"USB") >= 0 ? 1 : 0);
        break;
    case 64:
        SendMasterInterfaceSwitch(byte);
        OnBoardTestMsg(64, value);
        restore();
        break;
    case 65:
        for (unsigned char item : {1, 2, 4, 3})
            query(item);
        restore();
        break;
    case kHalcyraTest:
        SendHalcyraTestCommand(static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8), byte);
        restore();
        break;
    case 68:
        SendQueryDeltaAngle(type);
        break;
    case 69:
        SendQuerySecurity(byte);
        break;
    case 70:
        query(7);
        break;
    case 71:
        SendRequestBootloaderUpgrade(value);
        break;
    case 74:
        SendSetAspectRatio(byte);
        break;
    case 75:
        SendPointRate(byte);
        break;
    case 76:
        SendDeadZoneFilterSize(byte);
        break;
    case 77:
        SendDoubleClickFilter(byte);
        break;
    default:
        break;  // the current test stays set and nothing more is done
    }
}

void CZENTABoard::OnBoardTestMsg(int test, int value)
{
    ZBLOG(ZBLOG_PROCESSED_DATA, IDS_BOARD_TEST_MESSAGE, m_strFriendlyPortName.GetString(), test, value);
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendBoardTestMsg(test, value);
    // A Halcyra test waits for this answer whether or not a client listens.
    if (test == kHalcyraTest)
        ProcessHalcyraResponse(kHalcyraTest, value);
}

// --- raw data ---

void CZENTABoard::RawDataToController(int destination, unsigned char* data, int length)
{
    if (destination == 0 && data && length > 0)
        SendRawDataToController(data, length);
}

void CZENTABoard::OnRawData(int id, unsigned char* data, int length)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendRawData(m_nBoardNumber, id, data, length);
    for (int cameraId : kCameraInfoIds)
        if (id == cameraId)
            SetCameraInfo(id, data, length);
}

void CZENTABoard::OnRequestedRawData(int id, unsigned char* data, int length)
{
    theApp_G.m_oldWndSDK.SendRequestedRawData(m_nBoardNumber, id, data, length);
}

// --- measurements ---

void CZENTABoard::OnUSBPower(float volts)
{
    SendBoardHardwareParameter(m_nBoardNumber, 0, volts);
}

void CZENTABoard::OnPwrIn(float volts)
{
    SendBoardHardwareParameter(m_nBoardNumber, 1, volts);
}

void CZENTABoard::OnVDD(float volts)
{
    SendBoardHardwareParameter(m_nBoardNumber, 2, volts);
}

void CZENTABoard::OnXMinusVoltage(float volts)
{
    SendBoardHardwareParameter(m_nBoardNumber, 3, volts);
}

void CZENTABoard::OnXPlusVoltage(float volts)
{
    SendBoardHardwareParameter(m_nBoardNumber, 4, volts);
}

void CZENTABoard::OnYMinusVoltage(float volts, bool flag)
{
    SendBoardHardwareParameter(m_nBoardNumber, flag ? 5 : 33, volts);
}

void CZENTABoard::OnYPlusVoltage(float volts, bool flag)
{
    SendBoardHardwareParameter(m_nBoardNumber, flag ? 6 : 34, volts);
}

void CZENTABoard::OnResistanceX(double ohms)
{
    SendBoardHardwareParameter(m_nBoardNumber, 7, ohms);
}

void CZENTABoard::OnResistanceY(double ohms, bool flag)
{
    SendBoardHardwareParameter(m_nBoardNumber, flag ? 8 : 35, ohms);
}

void CZENTABoard::OnBoardSizeInches(int inches)
{
    SendBoardHardwareParameter(m_nBoardNumber, 9, inches);
}

void CZENTABoard::OnBoardAspectRatio(int ratio)
{
    SendBoardHardwareParameter(m_nBoardNumber, 10, ratio);
}

void CZENTABoard::OnHalcyraTestResult(unsigned char kind, unsigned char result, unsigned char test, unsigned char value)
{
    const int parameter = HalcyraParameter(kind, result, test);
    if (parameter >= 0)
        SendBoardHardwareParameter(m_nBoardNumber, parameter, value);
}

void CZENTABoard::OnModeSwitchThreshold(int penFinger, int fingerEraser, bool)
{
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Mode switch thresholds, pen/finger %d, finger/eraser %d",
               m_strFriendlyPortName.GetString(), penFinger, fingerEraser);
    SendBoardHardwareParameter(m_nBoardNumber, 18, penFinger);
    SendBoardHardwareParameter(m_nBoardNumber, 19, fingerEraser);
}

void CZENTABoard::OnModeSwitchThresholdMinMax(int penFinger, int fingerEraser, bool)
{
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Mode switch min/max thresholds, pen/finger %d, finger/eraser %d",
               m_strFriendlyPortName.GetString(), penFinger, fingerEraser);
    SendBoardHardwareParameter(m_nBoardNumber, 20, penFinger);
    SendBoardHardwareParameter(m_nBoardNumber, 21, fingerEraser);
}

void CZENTABoard::OnModeSwitchThresholdDefault(int penFinger, int fingerEraser, bool)
{
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Mode switch default thresholds, pen/finger %d, finger/eraser %d",
               m_strFriendlyPortName.GetString(), penFinger, fingerEraser);
    SendBoardHardwareParameter(m_nBoardNumber, 22, penFinger);
    SendBoardHardwareParameter(m_nBoardNumber, 23, fingerEraser);
}
