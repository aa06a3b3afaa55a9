// The legacy controllers' register, voltage, A/D and event reports, and the pen-tray LEDs of the
// current tool (legacy and Pellion-family controllers). Data thread.

#include "CGlobals.h"
#include "BoardModels.h"
#include "CMouseHandler.h"
#include "CZENTABoard.h"
#include "IKeyboard.h"
#include "ServiceLog.h"

namespace {

// Messages of the service's table.
constexpr unsigned int kMsgLedBrightness = 85;
constexpr unsigned int kMsgInfraredFault = 39;
constexpr unsigned int kMsgHoverOn = 86;
constexpr unsigned int kMsgHoverOff = 87;
constexpr unsigned int kMsgNoiseThreshold = 42;
constexpr unsigned int kMsgNoiseThresholdAck = 43;
constexpr unsigned int kMsgElectrodeXM = 44;
constexpr unsigned int kMsgElectrodeYM = 45;
constexpr unsigned int kMsgElectrodeYP = 46;
constexpr unsigned int kMsgElectrodeXP = 47;
constexpr unsigned int kMsgVoltageVAOut = 48;
constexpr unsigned int kMsgVoltageVDOut = 50;
constexpr unsigned int kMsgVoltageVSOut = 52;
constexpr unsigned int kMsgVoltageVPOut = 54;
constexpr unsigned int kMsgOrvaneVoltage = 181;
constexpr unsigned int kMsgStabilizationDelay = 56;
constexpr unsigned int kMsgSampleDelay = 59;
constexpr unsigned int kMsgStepSize = 62;
constexpr unsigned int kMsgContactDelay = 65;
constexpr unsigned int kMsgBaudRate = 68;
constexpr unsigned int kMsgQCXMode = 69;
constexpr unsigned int kMsgInternalError = 70;
constexpr unsigned int kMsgPointsPerSecond = 71;
constexpr unsigned int kMsgText = 22;

constexpr unsigned short kRegisterSdkToolByColour = 10;

// The message of an A/D report of `kind` (0 read back, 1 under range, 3 over range): the first
// message of the family plus 0, 1 or 2; 0 for other kinds.
unsigned int A2DMessage(unsigned int first, unsigned char kind)
{
    switch (kind) {
    case 0: return first;
    case 1: return first + 1;
    case 3: return first + 2;
    default: return 0;
    }
}

const wchar_t* LedName(int led, bool on)
{
    switch (led) {
    case 5: return on ? L"Right Mouse" : L"Undefined";
    case 6: return L"Green";
    case 7: return L"Red";
    case 8: return L"Blue";
    case 9: return L"Black";
    case 10: return L"Eraser";
    case 11: return on ? L"Undefined" : L"Right Mouse";
    default: return L"Undefined";
    }
}

// The legacy tool LED of a pen colour (red in the low byte).
unsigned char LegacyLedOfColour(unsigned long colour)
{
    switch (colour) {
    case 0x00FF00:
    case 0x00FFFF:
    case 0x008080:
    case 0x4B9D00: return 0x10;
    case 0x0000FF:
    case 0x000080:
    case 0x800080:
    case 0xFF00FF: return 0x08;
    case 0xFF0000:
    case 0x800000:
    case 0x808000:
    case 0xFFFF00: return 0x04;
    default: return 0x02;
    }
}

// The Pellion tray LED of a tray pen (virtual tool): blue 1, red 4, green 2, black 8; 0 for none.
unsigned long PellionLedOfVirtualTool(unsigned long virtualTool)
{
    switch (virtualTool) {
    case 2: return 8;
    case 4: return 1;
    case 8: return 4;
    case 16: return 2;
    default: return 0;
    }
}

}  // namespace

// --- LEDs ---

void CZENTABoard::OnLEDOn(int led)
{
    ZBDEBUGLOG(ZBLOG_DEBUG, L"%s:  LED %d on. (%s)", m_strFriendlyPortName.GetString(), led, LedName(led, true));
}

void CZENTABoard::OnLEDOff(int led)
{
    ZBDEBUGLOG(ZBLOG_DEBUG, L"%s:  LED %d off. (%s)", m_strFriendlyPortName.GetString(), led, LedName(led, false));
}

void CZENTABoard::OnSetLEDs()
{
    const unsigned short tool = GetTool();
    unsigned char rightMouse = 0;
    unsigned char toolLeds = 0;
    switch (tool) {
    case 0: {
        const boost::shared_ptr<CMouseHandler> mouse = theApp_G.m_mouseHandler;
        rightMouse = mouse && static_cast<int>(mouse->GetNextMouseClick()) == 2 ? 1 : 0;
        break;
    }
    case 1:
    case 15: toolLeds = 0x01; break;
    case 2: toolLeds = 0x02; break;
    case 3: toolLeds = 0x04; break;
    case 4: toolLeds = 0x08; break;
    case 5: toolLeds = 0x10; break;
    case 6:
    case 10:
        if (GetModelNumber() == kPodiumModel)
            return;
        toolLeds = LegacyLedOfColour(ServiceSettings().GetBoardToolColor(m_nBoardNumber, tool));
        break;
    default: return;
    }
    CZENTABoardStreamAnalyzer::UpdateLEDs(0, rightMouse, toolLeds);
}

void CZENTABoard::OnSetLEDsSP2()
{
    if (!IsPellionFamilyBasedOnModelNumber(GetModelNumber()))
        return;
    unsigned long tool = GetTool();
    if (tool == 0)
        tool = VirtualToolToSDKTool(GetCurrentVToolProtocol2());
    unsigned long led = 0;
    switch (tool) {
    case 0: led = 8; break;
    case 1:
    case 15: return;
    case 2:
    case 3:
    case 4:
    case 5: led = PellionLedOfVirtualTool(SDKToolToVirtualToolUsingPenTray(static_cast<unsigned short>(tool))); break;
    case kRegisterSdkToolByColour:
        if (IsValidPellionPenTool(kRegisterSdkToolByColour))
            led = PellionLedOfVirtualTool(SDKToolToVirtualToolUsingPenTray(kRegisterSdkToolByColour));
        break;
    default: break;
    }
    if (led != 0) {
        CSerialProtocol2StreamAnalyzer::UpdateLEDs(led);
        return;
    }
    CSerialProtocol2StreamAnalyzer::UpdateLEDs(0);
    CSerialProtocol2StreamAnalyzer::UpdateLEDs(32);
}

void CZENTABoard::OnLEDBrightness(unsigned char value)
{
    ZBLOG(ZBLOG_SERVICE, kMsgLedBrightness, m_strFriendlyPortName.GetString(), static_cast<int>(value));
}

// --- events ---

void CZENTABoard::OnIRSensorFault()
{
    ZBLOG(ZBLOG_SERVICE, kMsgInfraredFault, m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnHover(bool on)
{
    ZBLOG(ZBLOG_SERVICE, on ? kMsgHoverOn : kMsgHoverOff, m_strFriendlyPortName.GetString());
}

void CZENTABoard::HandleKeyboardEvent(bool down, unsigned char key)
{
    if (IKeyboard* keyboard = theApp_G.m_hal.m_pKeyboard)
        keyboard->SystemKeyboardEvent(key, 0, down ? 0 : 2);
}

void CZENTABoard::OnPNDNoiseThreshold(unsigned char value)
{
    ZBLOG(ZBLOG_SERVICE, kMsgNoiseThreshold, m_strFriendlyPortName.GetString(), static_cast<int>(value));
}

void CZENTABoard::OnPNDNoiseThresholdAck(unsigned char value, unsigned char type)
{
    const wchar_t* name = type == 0 ? L"QC4" : type == 1 ? L"QC7" : L"UNKNOWN";
    ZBLOG(ZBLOG_SERVICE, kMsgNoiseThresholdAck, m_strFriendlyPortName.GetString(), static_cast<int>(value), name);
}

void CZENTABoard::OnPlasmaDetected(bool plasma)
{
    ChangePlasmaStatus(plasma);
}

void CZENTABoard::OnElectrodeMeasurmentXM(unsigned short value)
{
    ZBLOG(ZBLOG_SERVICE, kMsgElectrodeXM, m_strFriendlyPortName.GetString(), static_cast<int>(value));
}

void CZENTABoard::OnElectrodeMeasurmentYM(unsigned short value)
{
    ZBLOG(ZBLOG_SERVICE, kMsgElectrodeYM, m_strFriendlyPortName.GetString(), static_cast<int>(value));
}

void CZENTABoard::OnElectrodeMeasurmentYP(unsigned short value)
{
    ZBLOG(ZBLOG_SERVICE, kMsgElectrodeYP, m_strFriendlyPortName.GetString(), static_cast<int>(value));
}

void CZENTABoard::OnElectrodeMeasurmentXP(unsigned short value)
{
    ZBLOG(ZBLOG_SERVICE, kMsgElectrodeXP, m_strFriendlyPortName.GetString(), static_cast<int>(value));
}

// --- voltages ---

void CZENTABoard::LogVoltage(unsigned int goodId, unsigned int outId, float volts, bool outOfRange, double low,
                             double high)
{
    ZBLOG(ZBLOG_SERVICE, outOfRange ? outId : goodId, m_strFriendlyPortName.GetString(), static_cast<double>(volts),
          low, high);
}

void CZENTABoard::OnVoltageVA(float volts, bool outOfRange)
{
    LogVoltage(kMsgVoltageVAOut + 1, kMsgVoltageVAOut, volts, outOfRange, 4.75, 5.25);
}

void CZENTABoard::OnVoltageVD(float volts, bool outOfRange)
{
    LogVoltage(kMsgVoltageVDOut + 1, kMsgVoltageVDOut, volts, outOfRange, 4.75, 5.25);
}

void CZENTABoard::OnVoltageVS(float volts, bool outOfRange)
{
    LogVoltage(kMsgVoltageVSOut + 1, kMsgVoltageVSOut, volts, outOfRange, 5.7, 6.3);
}

void CZENTABoard::OnVoltageVP(float volts, bool outOfRange)
{
    LogVoltage(kMsgVoltageVPOut + 1, kMsgVoltageVPOut, volts, outOfRange, 4.2, 18.0);
}

void CZENTABoard::OnOrvaneVoltage(CAtlString name, float volts, bool outOfRange)
{
    ZBLOG(ZBLOG_SERVICE, kMsgOrvaneVoltage, m_strFriendlyPortName.GetString(), name.GetString(),
          outOfRange ? L"OUT OF RANGE" : L"good", static_cast<double>(volts), 2.9544, 3.6623);
}

// --- A/D timing ---

void CZENTABoard::LogA2D(unsigned int id, unsigned char value, int low, int high, int defaultValue)
{
    if (id != 0)
        ZBLOG(ZBLOG_SERVICE, id, m_strFriendlyPortName.GetString(), static_cast<int>(value), low, high, defaultValue);
}

void CZENTABoard::OnA2DStabilizationDelay(unsigned char kind, unsigned char value)
{
    LogA2D(A2DMessage(kMsgStabilizationDelay, kind), value, 5, 25, 7);
}

void CZENTABoard::OnA2DSampleDelay(unsigned char kind, unsigned char value, bool newRange)
{
    if (newRange)
        LogA2D(A2DMessage(kMsgSampleDelay, kind), value, 0, 25, 0);
    else
        LogA2D(A2DMessage(kMsgSampleDelay, kind), value, 1, 25, 4);
}

void CZENTABoard::OnA2DStepSize(unsigned char kind, unsigned char value)
{
    LogA2D(A2DMessage(kMsgStepSize, kind), value, 2, 25, 3);
}

void CZENTABoard::OnA2DContactDelay(unsigned char kind, unsigned char value)
{
    LogA2D(A2DMessage(kMsgContactDelay, kind), value, 0, 2, 0);
}

// --- line, mode, errors ---

void CZENTABoard::OnBaudRateChange(unsigned char code)
{
    static const wchar_t* const kRates[] = {L"1200 8N1",  L"2400 8N1",  L"4800 8N1", L"9600 8N1",
                                            L"19200 8N1", L"38400 8N1", L"57600 8N1"};
    const bool known = code >= 1 && code <= 7;
    ZBLOG(ZBLOG_SERVICE, kMsgBaudRate, m_strFriendlyPortName.GetString(), known ? kRates[code - 1] : L"UNKNOWN");
    if (known)
        SetCommBaudRate(code);
}

void CZENTABoard::OnQCXModeChange(unsigned char mode)
{
    const wchar_t* name = mode == 4 ? L"QC4 Mode" : mode == 6 ? L"QC6 Mode" : L"UNKNOWN";
    ZBLOG(ZBLOG_SERVICE, kMsgQCXMode, m_strFriendlyPortName.GetString(), name);
    if (mode == 6)
        SetFullScale(4095, 4095);
}

void CZENTABoard::OnQCInternalError(unsigned char a, unsigned char b, unsigned char c)
{
    ZBLOG(ZBLOG_PROCESSED_DATA, kMsgInternalError, m_strFriendlyPortName.GetString(), static_cast<unsigned int>(a),
          static_cast<unsigned int>(b), static_cast<unsigned int>(c));
}

void CZENTABoard::OnPointsPerSecondRate(unsigned char value, bool isQC7)
{
    ZBLOG(ZBLOG_SERVICE, kMsgPointsPerSecond, m_strFriendlyPortName.GetString(), static_cast<int>(value), 2, 9,
          isQC7 ? 2 : 4);
}

void CZENTABoard::OnUnhandledData(unsigned char, unsigned char, unsigned char, unsigned char) {}

void CZENTABoard::OnDebugStatement(wchar_t* text)
{
    ZBLOG(ZBLOG_SERVICE, kMsgText, text ? text : L"");
}
