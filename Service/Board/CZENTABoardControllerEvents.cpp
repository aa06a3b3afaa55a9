// Touch-frame, button-panel and controller events of the board, its own log line, the display
// power saving of display tool bar boards, and the resets a protocol-2 controller gets on close.

#include <cstdarg>
#include <tuple>

#include "CAppPathUtils.h"
#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CZENTABoard.h"
#include "LegacyWindowMessages.h"
#include "ServiceLog.h"
#include "ServiceMessages.h"
#include "WindowMessages.h"

namespace {

// Message ids of the camera-bar reset and software-version lines.
constexpr unsigned int IDS_KAVIO_CAMERA_RESET = 154;
constexpr unsigned int IDS_KAVIO_MASTER_RESET = 155;
constexpr unsigned int IDS_WORD_BOOTLOADER = 156;
constexpr unsigned int IDS_WORD_APPLICATION = 157;
constexpr unsigned int IDS_WORD_MANUFACTURING = 158;
constexpr unsigned int IDS_WORD_ABORTED = 159;
constexpr unsigned int IDS_SOFTWARE_VERSION_OK = 160;
constexpr unsigned int IDS_SOFTWARE_UPGRADE_NEEDED = 161;


// The command of the button panel that may carry a second byte.
constexpr unsigned char kDisplaySleepCommand = 6;
// The camera-bar reset target that is the master.
constexpr unsigned char kEventsMasterTarget = 8;
// Products of the touch frames whose serial number stands alone.
constexpr unsigned int kBareSerialProducts[] = {4100, 4101};
// The target of a touch frame's serial number in the SDK event.
constexpr int kTouchFrameSerialTarget = 16;
// The int hardware parameter of the touch frame's buzzer time.
constexpr int kBuzzerTimeParameter = ZBSDK_IHWP_FP_BUZZER_TIME;
// A board's log line is at most this long.
constexpr int kMaxLogLine = 255;

CAtlString Word(unsigned int id)
{
    return id ? MyLoadString(id) : CAtlString();
}

void PostToLegacyWindow(UINT message, UINT w)
{
    if (const HWND legacy = theApp_G.m_oldWndSDK.GetDIDAV50Wnd())
        PostMessage(legacy, message, w, 0);
}

void SetNextClick(ZENTABoardPrivate::NEXTMOUSECLICK click)
{
    if (CMouseHandler* mouse = theApp_G.m_mouseHandler.get())
        mouse->SetNextMouseClick(click);
}

}  // namespace

// --- touch frames ---

void CZENTABoard::OnFPSerialNumber(unsigned int product, unsigned long serial)
{
    CAtlString text;
    bool bare = false;
    for (unsigned int bareProduct : kBareSerialProducts)
        bare = bare || product == bareProduct;
    if (bare)
        text.Format(L"%06ld", static_cast<long>(serial));
    else
        text.Format(L"%d-%07ld", static_cast<int>(product), static_cast<long>(serial));
    ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: Serial Number: %s", m_strFriendlyPortName.GetString(), text.GetString());
    ServiceSettings().SetBoardUSBSerialNumber(m_nBoardNumber, text);
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendKavioCamSerialNumW(m_nBoardNumber, kTouchFrameSerialTarget, text.GetString(), text.GetLength());
}

void CZENTABoard::OnFPCalibrationStarted()
{
    ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: Veraze started", m_strFriendlyPortName.GetString());
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendFPCalibrationStarted(m_nBoardNumber);
}

void CZENTABoard::OnFPCalibrationCanceled()
{
    ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: Veraze canceled", m_strFriendlyPortName.GetString());
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendFPCalibrationCanceled(m_nBoardNumber);
}

void CZENTABoard::OnFPCalibrationFinished()
{
    ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: Veraze finished", m_strFriendlyPortName.GetString());
    const bool muted = ServiceSettings().GetBoardMute(m_nBoardNumber);
    const int mode = muted ? 0 : ServiceSettings().GetBoardCalvenneOutputReportMode(m_nBoardNumber);
    SetFPReportMode(static_cast<unsigned char>(mode));
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendFPCalibrationFinished(m_nBoardNumber);
}

void CZENTABoard::OnFPCalibrationStatus(unsigned char status, unsigned char point)
{
    ZBDEBUGLOG(ZBLOG_VERBOSE, L"%s:  Veraze status query status is: %d point being oriented is: %d",
               m_strFriendlyPortName.GetString(), status, point);
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendFPCalibrationStatus(m_nBoardNumber, status, point);
}

void CZENTABoard::OnFPCalibrationPoints(int count, float (*points)[2])
{
    ZBDEBUGLOG(ZBLOG_SERVICE, L"%s:  Query Veraze points number of points is %d ", m_strFriendlyPortName.GetString(),
               count);
    CBoardZBSDKServer* server = SdkServer();
    if (!server || !points)
        return;
    for (int i = 0; i < count; ++i)
        server->SendFPCalibrationPoint(m_nBoardNumber, count, i + 1, points[i][0], points[i][1]);
}

void CZENTABoard::OnFPReportMode(unsigned char mode)
{
    ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: Report Mode is %d ", m_strFriendlyPortName.GetString(), mode);
}

void CZENTABoard::OnFPBuzzerTime(unsigned char time)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendIntHardwareParameter(m_nBoardNumber, static_cast<ZBSDK_INT_HARDWARE_PARAMETER>(kBuzzerTimeParameter),
                                         time);
}

// --- the board's button panel ---

void CZENTABoard::OnZENTABoardCommand(unsigned char command, unsigned char b2, unsigned char)
{
    if (b2 != 0 && command != kDisplaySleepCommand) {
        ZBDEBUGLOG(ZBLOG_SERVICE, L"%s:  Spurious Tunewell button command blocked with last byte 0x%02x (command = 0x%02x)",
                   m_strFriendlyPortName.GetString(), b2, command);
        return;
    }
    switch (command) {
    case 0: PostToLegacyWindow(kStartOrient, 0); break;
    case 1: PostToLegacyWindow(kStartLessonProgram, 0); break;
    case 2: PostToLegacyWindow(kStartToolbar, 0); break;
    case 3: SetNextClick(ZENTABoardPrivate::RIGHT_MOUSE_CLICK); break;
    case 4: SetNextClick(ZENTABoardPrivate::MIDDLE_MOUSE_CLICK); break;
    case 5: SetNextClick(ZENTABoardPrivate::FLOAT_MOUSE_CLICK); break;
    case kDisplaySleepCommand: PostToLegacyWindow(kDisplaySleep, b2); break;
    case 7: PostToLegacyWindow(kShowKeyboard, 0); break;
    case 8: PostToLegacyWindow(kCaptureBoardToLesson, static_cast<UINT>(m_nBoardNumber)); break;
    default: break;
    }
}

// --- camera bar and controller reports ---

void CZENTABoard::OnKavioResetCommand(unsigned char target, unsigned char kind, unsigned char stage,
                                      unsigned char aborted)
{
    const CAtlString first = Word(kind != 0 && aborted != 0 ? IDS_WORD_ABORTED : 0);
    unsigned int second = 0;
    if (kind != 0)
        second = stage == 0 ? IDS_WORD_BOOTLOADER : stage == 2 ? IDS_WORD_APPLICATION : stage == 3 ? IDS_WORD_MANUFACTURING : 0;
    else
        second = stage == 5 ? IDS_WORD_BOOTLOADER : stage == 1 ? IDS_WORD_APPLICATION : 0;
    const CAtlString secondWord = Word(second);
    if (target == kEventsMasterTarget)
        ZBLOG(ZBLOG_SERVICE, IDS_KAVIO_MASTER_RESET, m_strFriendlyPortName.GetString(), secondWord.GetString(),
              first.GetString());
    else
        ZBLOG(ZBLOG_SERVICE, IDS_KAVIO_CAMERA_RESET, m_strFriendlyPortName.GetString(), static_cast<int>(target),
              secondWord.GetString(), first.GetString());
}

void CZENTABoard::OnArbxMinSWVersion(int major, int minor, int build)
{
    unsigned long high = 0, low = 0;
    CAppPathUtils::GetAppVersion(high, low);
    const int a = static_cast<int>(high >> 16 & 0xFFFF);
    const int b = static_cast<int>(high & 0xFFFF);
    const int c = static_cast<int>(low >> 16 & 0xFFFF);
    const bool below = std::tie(a, b, c) < std::tie(major, minor, build);
    ZBLOG(ZBLOG_SERVICE, below ? IDS_SOFTWARE_UPGRADE_NEEDED : IDS_SOFTWARE_VERSION_OK, m_strFriendlyPortName.GetString(),
          major, minor, build, a, b, c);
}

void CZENTABoard::OnArbxMultPointerModeChange(bool mode)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendArbxMultPointerModeChange(m_nBoardNumber, mode);
}

void CZENTABoard::ServiceLogTraceNormal(const wchar_t* format, ...)
{
    if (!format || !ServiceLogLevelPasses(ZBLOG_SERVICE))
        return;
    va_list args;
    va_start(args, format);
    CAtlString text;
    text.FormatV(format, args);
    va_end(args);
    CAtlString line = m_strFriendlyPortName + L":  " + text;
    if (line.GetLength() > kMaxLogLine)
        line = line.Left(kMaxLogLine);
    ZBDEBUGLOG(ZBLOG_SERVICE, L"%s", line.GetString());
}

// --- display power saving ---

void CZENTABoard::EventNotify(int event)
{
    CServiceSettings& settings = ServiceSettings();
    if (event == 3) {
        if (SdkServer())
            theApp_G.m_usageMonitor.WriteTheMonitorFile(true);
        if (GetBoardIsQuintrel() && settings.GetBoardDisplayForceOff(m_nBoardNumber))
            SendSetQBarPowerState(0);
        return;
    }
    if (event != 1 && event != 2)
        return;
    const int delay = settings.GetBoardDisplayDelayTime(m_nBoardNumber);
    if (!GetBoardIsQuintrel() || delay == 0)
        return;
    std::lock_guard<std::mutex> guard(m_displaySavingLock);
    if (event == 2) {
        if (m_bDisplayOff)
            SendSetQBarPowerState(1);
        m_dwDisplayIdleTick = 0;
        m_bDisplayOff = false;
        return;
    }
    const uint32_t now = Ticks();
    if (m_dwDisplayIdleTick == 0) {
        m_dwDisplayIdleTick = now;
        m_bDisplayOff = false;
        return;
    }
    const bool delayPassed = now - m_dwDisplayIdleTick > static_cast<uint32_t>(delay);
    if (!m_bDisplayOff && delayPassed) {
        if (GetQBarInputMode() == 1) {
            m_bDisplayOff = true;
            SendSetQBarPowerState(0);
        }
    } else if (m_bDisplayOff && GetQBarPowerState() && GetQBarInputMode() == 1) {
        SendSetQBarPowerState(0);
    }
}

// --- resets on close ---

bool CZENTABoard::ResetBoardToHIDMouseMode()
{
    bool found = false;
    const unsigned char type = FindDeviceType(&found);
    if (!found || !m_bIsSerialProtocol2)
        return false;
    const bool podium = IsFPPodiumFamilyBasedOnDeviceType(type);
    bool reset = IsPellionFamilyBasedOnDeviceType(type) || IsBellagonFamilyBasedOnDeviceType(type) || type == 11 ||
                 type == 97 || podium || type == 104;
    if (type == 1) {
        int major = 0, minor = 0;
        GetSP2AppVersion(&major, &minor);
        reset = major > 4 || (major == 4 && minor > 0x1001);
    }
    if (reset)
        SendResetToHIDMouseMode();
    if (podium)
        SendSetLEDTargetedCmd(0, type, 0, 63);
    return true;
}

void CZENTABoard::ResetMultiPointerMode()
{
    const unsigned char model = GetModelNumber();
    const auto board = static_cast<unsigned short>(m_nBoardNumber);
    if ((model != 152 && model != 154) || !ServiceSettings().GetMultiPointerModeSetting(board))
        return;
    ServiceSettings().SetMultiPointerModeSetting(board, false);
    ServiceSettings().SaveMultiPointerModeSetting(board);
    SendSetMultiPointerMode();
}
