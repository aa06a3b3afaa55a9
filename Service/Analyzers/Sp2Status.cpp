// Protocol-2 status reports (the heartbeat that also drives the start-up schedule) and device
// control: the senders of the feature bits and the decoder of their read-back.

#include <algorithm>

#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "IDeviceClock.h"
#include "ScreenSaver.h"
#include "Sp2Log.h"

namespace {

// Status bits.
constexpr unsigned char kStatusContact0 = 0x01;
constexpr unsigned char kStatusContact1 = 0x02;
constexpr unsigned char kStatusContact3 = 0x04;
constexpr unsigned char kStatusHeadphoneVolume = 0x0F;
constexpr unsigned char kStatusNeedsCalibration = 0x10;
constexpr unsigned char kStatusFansFailed = 0x20;
constexpr unsigned char kStatusWarning = 0x40;
constexpr unsigned char kStatusCritical = 0x80;
// Device types with status bits of their own.
constexpr unsigned char kCameraSystemDeviceType = 0x7A;
constexpr unsigned char kDisplayDeviceType = 0x7B;
// First control byte bits.
constexpr unsigned char kControlMultiPointer = 0x01;
constexpr unsigned char kControlHover = 0x02;
constexpr unsigned char kControlCorrectionSuppressed = 0x04;
constexpr unsigned char kControlRawData = 0x08;
constexpr unsigned char kControlProjected = 0x10;
constexpr unsigned char kControlStayAlive = 0x20;
constexpr unsigned char kControlAutomaticInput = 0x80;
// Second control byte bits.
constexpr unsigned char kControlPenUpDown = 0x02;
constexpr unsigned char kControlNoPenLift = 0x04;

constexpr unsigned char kDeviceControlCommand = 0x02;
constexpr uint64_t kRoomControlDelayMs = 500;

}  // namespace

// --- status report ---

void CSerialProtocol2StreamAnalyzer::DecodeStatus()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 2, L"DecodeStatus"))
        return;
    const unsigned char deviceType = payload.At(0);
    const unsigned char bits = payload.At(1);
    UpdateContactsFromStatus(bits);
    RemindCalibrationFromStatus(deviceType, bits);
    ReportEnvironmentFromStatus(deviceType, bits);
    if (IsPellionFamilyBasedOnDeviceType(deviceType))
        ReportPellionFromStatus(deviceType, bits);
    if (payload.Has(3))
        UpdateLevelFromStatus(payload.At(2));
    m_bStatusRequestDue = true;  // the heartbeat, paced
    SendDueStatusRequest();
    if (m_bBothButtonsLatched)
        ReleaseButtonsFromStatus();
    SetModelNumber(deviceType);
    AdvanceStartUpSchedule(deviceType);
    if (m_nRoomControlTick != 0) {
        const uint64_t now = DeviceNowMs();
        const uint64_t apart = now > m_nRoomControlTick ? now - m_nRoomControlTick : m_nRoomControlTick - now;
        if (apart > kRoomControlDelayMs) {
            UpdateLEDState();
            m_nRoomControlTick = 0;
        }
    }
    if (m_nStatusStep % 20 == 0 && (m_nProximityFlags & 0x0F) != 0) {
        StampMouseActivity();
        m_nProximityFlags = 0;
        SP2_LOG(ZBLOG_DEBUG, L"Call SignalMouseActivity since an object's motion had been detected.");
    }
}

std::optional<uint64_t> CSerialProtocol2StreamAnalyzer::StatusRequestDueMs() const
{
    if (!m_nLastStatusRequestMs)
        return std::nullopt;  // the first request goes with the first report
    return *m_nLastStatusRequestMs + (m_bStatusRequestDue ? kStatusRequestPeriodMs : kStatusAnswerTimeoutMs);
}

void CSerialProtocol2StreamAnalyzer::SendDueStatusRequest()
{
    const std::optional<uint64_t> due = StatusRequestDueMs();
    if (due ? DeviceNowMs() < *due : !m_bStatusRequestDue)
        return;
    m_bStatusRequestDue = false;
    m_nLastStatusRequestMs = DeviceNowMs();
    SendStatus();
}

unsigned long CSerialProtocol2StreamAnalyzer::StatusRequestWaitMs(unsigned long idleMs) const
{
    const std::optional<uint64_t> due = StatusRequestDueMs();
    if (!due)
        return idleMs;
    const uint64_t now = DeviceNowMs();
    return *due <= now ? 0 : static_cast<unsigned long>(std::min<uint64_t>(*due - now, idleMs));
}

void CSerialProtocol2StreamAnalyzer::UpdateContactsFromStatus(unsigned char bits)
{
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 149 && static_cast<unsigned char>(ServiceSettings().GetBoardPanelIndex(GetBoardNumber())) != 0xFF) {
        SP2_LOG(ZBLOG_DEBUG, L"%s: Ignoring contact downs and ups from the controller. 0x%02x",
                GetFriendlyPortName().GetString(), bits);
        return;
    }
    if (model == 152 || model == 154 || model == 169 || model == 170)
        return;
    const bool down[4] = {
        (bits & kStatusContact0) != 0,
        (bits & kStatusContact1) != 0,
        (bits & (kStatusContact0 | kStatusContact1)) == (kStatusContact0 | kStatusContact1),
        (bits & kStatusContact3) != 0,
    };
    for (int pointer = 0; pointer < 4; ++pointer) {
        if (down[pointer] == m_bContactActive[pointer])
            continue;
        m_bContactActive[pointer] = down[pointer];
        if (down[pointer])
            OnContactDown();
        else
            OnContactUp();
    }
}

void CSerialProtocol2StreamAnalyzer::RemindCalibrationFromStatus(unsigned char deviceType, unsigned char bits)
{
    const bool bellagon = IsBellagonFamilyBasedOnDeviceType(deviceType);
    if (!bellagon && !IsPellionFamilyBasedOnDeviceType(deviceType) && deviceType != kCameraSystemDeviceType)
        return;
    if (bits & kStatusNeedsCalibration) {
        ChangeBoardStatus(BOARD_STATUS_CALIBRATION_NEEDED);
        const uint64_t now = DeviceNowMs();
        if (now - m_nLastCalibrationReminderTime > kCalibrationReminderMs) {
            SP2_LOG(ZBLOG_SERVICE, L"%s: Board needs calibration.", GetFriendlyPortName().GetString());
            SendCalibrationBubble(bellagon                                  ? ZBSDK_BUBBLE_CALIBRATION_BELLAGON
                                  : deviceType == kCameraSystemDeviceType ? ZBSDK_BUBBLE_CALIBRATION_CAMERA_SYSTEM
                                                                          : ZBSDK_BUBBLE_CALIBRATION_PELLION);
            m_nLastCalibrationReminderTime = now;
        }
    } else if (GetBoardStatus() == BOARD_STATUS_CALIBRATION_NEEDED) {
        ChangeBoardStatus(BOARD_STATUS_OPEN);
        m_nLastCalibrationReminderTime = DeviceNowMs() - kCalibrationReminderMs - 1;
        SendCalibrationBubble(ZBSDK_BUBBLE_CALIBRATION_DONE);
    }
}

void CSerialProtocol2StreamAnalyzer::SendCalibrationBubble(int type)
{
    const tagRECT display = ServiceSettings().GetBoardDisplayRectangle(GetBoardNumber(), 0);
    SP2_LOG(ZBLOG_DEBUG, L"%s: Bubble notification %d (%d, %d)", GetFriendlyPortName().GetString(), type,
            static_cast<int>(display.right), static_cast<int>(display.bottom));
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendBubbleNotification(GetBoardNumber(), static_cast<ZBSDK_BUBBLE_NOTIFICATION_TYPE>(type),
                                       static_cast<int>(display.right), static_cast<int>(display.bottom));
}

void CSerialProtocol2StreamAnalyzer::ReportEnvironmentFromStatus(unsigned char deviceType, unsigned char bits)
{
    if (deviceType == kCameraSystemDeviceType && (bits & kStatusWarning)) {
        SP2_LOG(ZBLOG_SERVICE, L"%s: More than 2 cameras in the system have failed.",
                GetFriendlyPortName().GetString());
        HandleBubbleNotification(ZBSDK_BUBBLE_CAMERAS_FAILED, 0, 0);
    }
    if (deviceType != kDisplayDeviceType)
        return;
    if (bits & kStatusHeadphoneVolume) {
        SP2_LOG(ZBLOG_DEBUG, L"%s: headphone volume has changed, querying new values",
                GetFriendlyPortName().GetString());
        SendQueryHeadsetVolumeControl();
    }
    if (bits & kStatusFansFailed) {
        SP2_LOG(ZBLOG_SERVICE, L"%s: One or more fans have failed.", GetFriendlyPortName().GetString());
        HandleBubbleNotification(ZBSDK_BUBBLE_FANS_FAILED, 0, 0);
        SendQueryFanSpeedReport();
    }
    if (bits & kStatusCritical) {
        SP2_LOG(ZBLOG_SERVICE, L"%s: Critical: System temperature is too high, the should initiate a system shut down.",
                GetFriendlyPortName().GetString());
        HandleBubbleNotification(ZBSDK_BUBBLE_TEMPERATURE_CRITICAL, 0, 0);
    } else if (bits & kStatusWarning) {
        SP2_LOG(ZBLOG_SERVICE, L"%s: Warning: System temperature is high.", GetFriendlyPortName().GetString());
        HandleBubbleNotification(ZBSDK_BUBBLE_TEMPERATURE_HIGH, 0, 0);
        SendQueryTemperatureReport();
    }
}

void CSerialProtocol2StreamAnalyzer::ReportPellionFromStatus(unsigned char deviceType, unsigned char bits)
{
    if (m_bLockedInkMode) {
        ControlLEDForLockedInkMode(true);
    } else if (m_nLockedInkCounter != 0) {
        ++m_nLockedInkCounter;
        if (m_nLockedInkCounter - 1 == 2 * ServiceSettings().GetBoardLockedInkModeEnterTimeSec(GetBoardNumber())) {
            m_bLockedInkMode = true;
            m_nLockedInkLastEraser = -1;
            m_nLockedInkCounter = 0;
            unsigned char pentray = 0;
            if (GetPellionFamilyPentrayTypeBasedOnDeviceType(deviceType, pentray))
                SendQueryToolStatusCmd(pentray, 0);
        }
    }
    if (bits & kStatusWarning)
        ChangeBoardStatus(BOARD_STATUS_LIMITED_FUNCTIONALITY);
    else if (GetBoardStatus() == BOARD_STATUS_LIMITED_FUNCTIONALITY)
        ChangeBoardStatus(BOARD_STATUS_OPEN);
    if (bits & kStatusCritical)
        StartErrorChainFromStatus(deviceType);
}

void CSerialProtocol2StreamAnalyzer::UpdateLevelFromStatus(unsigned char level)
{
    if (!(level & 0x80))
        return;
    const unsigned char value = level & 0x7F;
    if (value < 0x47 && m_nFulcraMode == 1) {
        m_nFulcraMode = 2;
        OnUpdateFulcraStatus(GetBoardNumber(), 2);
        SendSetFingerPenMode(1);
    } else if (value > 0x4F && m_nFulcraMode == 2) {
        m_nFulcraMode = 1;
        OnUpdateFulcraStatus(GetBoardNumber(), 1);
        SendSetFingerPenMode(0);
    }
}

void CSerialProtocol2StreamAnalyzer::ReleaseButtonsFromStatus()
{
    if (m_nButtonReleaseCount % 3 != 0) {
        ++m_nButtonReleaseCount;
        return;
    }
    const unsigned long saved = m_nButtonMask;
    m_nButtonMask = 0;
    UpdateButtonState(0);
    m_nButtonMask = saved;
    m_nButtonReleaseCount = 1;
}

// --- device control ---

void CSerialProtocol2StreamAnalyzer::SendDeviceControl(unsigned char mask, unsigned char value)
{
    if (GetProtocol2ModelNumber() == 167) {
        SendDeviceControlEx(mask, value, 0, 0);
        return;
    }
    const unsigned char payload[] = {mask, value};
    FrameChecksumAndSendData(kDeviceControlCommand, payload, 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendDeviceControlEx(unsigned char mask1, unsigned char value1,
                                                         unsigned char mask2, unsigned char value2)
{
    const unsigned char payload[] = {mask1, value1, mask2, value2};
    FrameChecksumAndSendData(kDeviceControlCommand, payload, 4, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendDeviceControlQuery(unsigned char item)
{
    FrameChecksumAndSendData(kDeviceControlCommand, &item, 1, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendDeviceControlMultiPointer(bool on)
{
    SendDeviceControl(kControlMultiPointer, on ? kControlMultiPointer : 0);
    OnArbxMultPointerModeChange(on);
    InitBellagonMultiTouch();
}

void CSerialProtocol2StreamAnalyzer::SendDeviceControlHover(bool on)
{
    SendDeviceControl(kControlHover, on ? kControlHover : 0);
}

void CSerialProtocol2StreamAnalyzer::SendDeviceControlXYAlignmentCorrectionSuppression(bool on)
{
    SendDeviceControl(kControlCorrectionSuppressed, on ? kControlCorrectionSuppressed : 0);
}

void CSerialProtocol2StreamAnalyzer::SendDeviceControlRawDeviceDataReporting(bool on)
{
    SendDeviceControl(kControlRawData, on ? kControlRawData : 0);
}

void CSerialProtocol2StreamAnalyzer::SendDeviceControlProjectedMode(bool on)
{
    SendDeviceControl(kControlProjected, on ? kControlProjected : 0);
    SendDeviceControlXYAlignmentCorrectionSuppression(on ? GetSuppressHardwareAlignmentCorrection() : false);
}

void CSerialProtocol2StreamAnalyzer::SendDeviceControlControllerMustStayAlive(bool on)
{
    SendDeviceControl(kControlStayAlive, on ? kControlStayAlive : 0);
}

void CSerialProtocol2StreamAnalyzer::SendDeviceControlPenUpDownMsg(bool on)
{
    SendDeviceControlEx(0, 0, kControlPenUpDown, on ? kControlPenUpDown : 0);
}

void CSerialProtocol2StreamAnalyzer::SendDeviceControlFilters(bool) {}

void CSerialProtocol2StreamAnalyzer::SendDeviceControlQueryFilters() {}

void CSerialProtocol2StreamAnalyzer::SendDeviceControlEnableAutomaticInputDetection(bool on)
{
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 143 || model == 154)
        SendDeviceControl(kControlAutomaticInput, on ? kControlAutomaticInput : 0);
}

void CSerialProtocol2StreamAnalyzer::DecodeDeviceControl()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 1, L"DecodeDeviceControl"))
        return;
    OnRequestedRawData(kDeviceControlCommand, const_cast<unsigned char*>(payload.Data()), payload.Size());
    const unsigned char first = payload.At(0);
    const unsigned char model = GetProtocol2ModelNumber();
    const bool resistive = model == 152 || model == 154;
    const bool dualMode = (first & kControlMultiPointer) != 0;
    if (m_bDualMode.exchange(dualMode) != dualMode && resistive) {
        SP2_LOG(ZBLOG_SERVICE, L"%s: Velka's MultiPointerMode changed to %d.", GetFriendlyPortName().GetString(),
                dualMode ? 1 : 0);
        UpdateToolState(m_nCurrentTool, 0, false, 0, true, 0);
        UpdateLEDState();
    }
    if (resistive && dualMode)
        theApp_G.m_toolsLauncher.StopKeyboard();
    if (first & kControlHover)
        OnHover(true);
    if (first & kControlCorrectionSuppressed) {
        m_bDeviceCorrectionSuppressed.store(true);
        m_bHWAlignmentUsable.store(false);
        OnBoardOrientPointCorrectionEnabled(true);
        if (IsTesting() && (model == 143 || resistive)) {
            OnBoardTestMsg(0x27, 1);
            OnBoardOrientPointCorrectionEnabled(false);
        }
    } else {
        m_bDeviceCorrectionSuppressed.store(false);
        m_bHWAlignmentUsable.store(true);
        OnBoardOrientPointCorrectionEnabled(false);
        if (!IsOrientInProgress())
            SendAlignmentCapabilityQuery();
        if (IsTesting())
            OnBoardTestMsg(0x27, 0);
    }
    if (!(first & kControlProjected)) {
        m_bDeviceCorrectionSuppressed.store(true);
        OnBoardOrientPointCorrectionEnabled(false);
    }
    if ((first & kControlAutomaticInput) && model == 154 && m_bToolOperatingModeQueryPending.exchange(false))
        OnToolOperatingModeSupported();
    if (payload.Has(2)) {
        if (payload.At(1) & kControlNoPenLift)
            ServiceSettings().SetBoardToolOperatingModeRequirePenLift(GetBoardNumber(), false);
        else if (model != 167)
            ServiceSettings().SetBoardToolOperatingModeRequirePenLift(GetBoardNumber(), true);
    }
}
