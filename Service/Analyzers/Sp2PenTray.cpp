// Protocol-2 targeted pen trays and buttons (the Pellion pen tray and the first FP podiums),
// locked-ink mode, the wireless pens, the Kraitan display buttons and the mode-switch thresholds.

#include "CSerialProtocol2StreamAnalyzer.h"
#include "Sp2Log.h"
#include "Sp2ToolMasks.h"

using namespace sp2;

namespace {

constexpr unsigned char kThresholdCommand = 0x33;
constexpr unsigned char kToolSizeCommand = 0x34;
constexpr unsigned char kResistiveThresholdCommand = 0xA1;
constexpr unsigned char kResistiveToolSizeCommand = 0xA2;

}  // namespace

unsigned char CSerialProtocol2StreamAnalyzer::PellionPentrayAddress() const
{
    return GetProtocol2ModelNumber() == 153 ? 22 : 24;
}

bool CSerialProtocol2StreamAnalyzer::IsPellionPentrayAddress(unsigned char address) const
{
    return IsPellionFamilyBasedOnModelNumber(GetProtocol2ModelNumber()) && address == PellionPentrayAddress();
}

void CSerialProtocol2StreamAnalyzer::SendQueryButtonStatusCmd(unsigned char address, unsigned char sub)
{
    const unsigned char payload[] = {address, sub};
    FrameChecksumAndSendData(0xD6, payload, 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::GetPellionPenTrayState(unsigned char& left, unsigned char& eraser,
                                                            unsigned char& right) const
{
    left = m_PellionPentrayState[0];
    right = m_PellionPentrayState[1];
    eraser = m_PellionPentrayState[2];
}

// --- targeted tool and button reports ---

void CSerialProtocol2StreamAnalyzer::DecodeTargetedToolStatus()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 3, L"DecodeTargetedToolStatus"))
        return;
    const unsigned char address = payload.At(0);
    if (IsPellionPentrayAddress(address))
        DecodePellionPenTrayTools(payload.At(2));
    else if (IsFPPodiumPhase1FamilyBasedOnDeviceType(address))
        DecodePodiumPenToolButtons(payload.At(2));
}

void CSerialProtocol2StreamAnalyzer::DecodeTargetedButtonStatus()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 3, L"DecodeTargetedButtonStatus"))
        return;
    const unsigned char address = payload.At(0);
    if (IsPellionPentrayAddress(address))
        DecodePellionPenTrayButtons(payload.At(2));
    else if (IsFPPodiumPhase1FamilyBasedOnDeviceType(address))
        DecodePodiumAppButtons(payload.At(2));
}

void CSerialProtocol2StreamAnalyzer::DecodePellionPenTrayButtons(unsigned char bits)
{
    const uint64_t now = DeviceNowMs();
    m_nToolTick = now;
    m_nPentrayButtonTick = now;
    if (PreprocessButton(bits))
        return;
    if (m_bLockedInkMode && (bits & 0x1E))
        EndLockedInkMode();
    if (!m_bLockedInkMode)
        CheckButtonToTurnOnLockedInkMode(bits);
    // Pen buttons: button number and tool; later bits in this order win.
    struct PenButton {
        int bit;
        int button;
        unsigned long tool;
    };
    static const PenButton kPenButtons[] = {{1, 11, kBlue}, {2, 10, kGreen}, {3, 9, kRed}, {4, 8, kBlack}};
    unsigned long pending = 0;
    const auto pressed = [&](int bit) { return (bits & (1u << bit)) && !m_bPellionButtonLatch[bit]; };
    const auto released = [&](int bit) { return !(bits & (1u << bit)) && m_bPellionButtonLatch[bit]; };
    for (const PenButton& pen : kPenButtons) {
        if (pressed(pen.bit)) {
            OnButtonDown(pen.button);
            pending = pen.tool;
        } else if (released(pen.bit)) {
            OnButtonUp(pen.button);
        }
        m_bPellionButtonLatch[pen.bit] = (bits & (1u << pen.bit)) != 0;
    }
    if (pressed(6) && IsOrientInProgress())
        OnButtonDown(1);
    else if (released(6))
        IsOrientInProgress() ? OnButtonUp(1) : LaunchHelp();
    m_bPellionButtonLatch[6] = (bits & 0x40) != 0;
    if (released(7))
        OnTwoButtonPressAndHold();
    m_bPellionButtonLatch[7] = (bits & 0x80) != 0;
    // Buttons 2 (bit 0) and 1 (bit 5): their releases belong to the keyboard and mouse pair.
    if (pressed(0)) {
        OnButtonDown(2);
        m_bPellionButtonLatch[0] = true;
    }
    if (pressed(5)) {
        OnButtonDown(1);
        m_bPellionButtonLatch[5] = true;
    }
    HandleKeyboardAndMouseButtonInPellion(bits);
    if (pending != 0) {
        m_nCurrentTool = pending;
        m_nLastToolMask = pending;
        if (ServiceSettings().GetBoardToolOperatingModeEnable(GetBoardNumber()) && !m_bLockedInkMode) {
            OnPenTrayToolButtonFromPellion(m_nCurrentTool);
        } else {
            OnUpdateToolMapForPellion(m_nCurrentTool, TM_PEN, nullptr);
            if (m_PellionPentrayState[0] || m_PellionPentrayState[1])
                UpdateToolState(m_nCurrentTool, 0, false, 0, true, 0);
        }
    }
    if (IsTesting())
        OnBoardTestMsg(kTestMsgTool, static_cast<int>(pending));
    if (!m_bLockedInkMode)
        UpdateLEDState();
}

void CSerialProtocol2StreamAnalyzer::HandleKeyboardAndMouseButtonInPellion(unsigned char bits)
{
    HandleKeyboardAndMouseButtons((bits & 0x20) != 0, (bits & 0x01) != 0, m_bPellionButtonLatch[5],
                                  m_bPellionButtonLatch[0]);
}

void CSerialProtocol2StreamAnalyzer::HandleKeyboardAndMouseButtonInPodium(unsigned char bits)
{
    HandleKeyboardAndMouseButtons((bits & 0x08) != 0, (bits & 0x04) != 0, m_bPodiumButtonLatch[3],
                                  m_bPodiumButtonLatch[2]);
}

void CSerialProtocol2StreamAnalyzer::HandleKeyboardAndMouseButtons(bool button1, bool button2, bool& latch1,
                                                                    bool& latch2)
{
    const bool none = !button1 && !button2;
    const unsigned char before = m_nTwoButtonState;
    // Fires whatever the projected setting.
    if (StepTwoButtonState(button1, button2))
        OnTwoButtonPressAndHold();
    if (!none)
        return;
    if (before != 0) {
        // A pair held together was a gesture, not two buttons: no release follows. The latches
        // stay set while it is held, so that a held pair is not pressed again.
        latch1 = false;
        latch2 = false;
        return;
    }
    if (latch1) {
        OnButtonUp(1);
        latch1 = false;
    }
    if (latch2) {
        OnButtonUp(2);
        latch2 = false;
    }
}

void CSerialProtocol2StreamAnalyzer::DecodePellionPenTrayTools(unsigned char bits)
{
    unsigned char right = bits & 0x01;
    const unsigned char eraser = (bits >> 1) & 0x01;
    unsigned char left = (bits >> 2) & 0x01;
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Pen tray state - left pen %d, eraser %d, right pen %d.",
            GetFriendlyPortName().GetString(), left, eraser, right);
    if (m_bLockedInkMode) {
        right = 0;
        left = 1;
        if (m_nLockedInkLastEraser == eraser)
            return;
        m_nLockedInkLastEraser = eraser;
    }
    m_PellionPentrayState[0] = left;
    m_PellionPentrayState[1] = right;
    m_PellionPentrayState[2] = eraser;
    if (ServiceSettings().GetBoardToolOperatingModeEnable(GetBoardNumber()) && !m_bLockedInkMode) {
        OnPenEvent(right, left, eraser);
        return;
    }
    unsigned long tool = 0;
    if (left || right)
        tool = GetLastValidPellionPenTool();
    else
        OnClearPellionToolMap(true);
    if (eraser)
        tool |= kEraser;
    UpdateToolState(tool, 0, false, 0, true, 0);
}

void CSerialProtocol2StreamAnalyzer::DoToolModeChangePellion(int contactIndex, int mode, bool)
{
    if (ServiceSettings().GetBoardToolOperatingModeRequirePenLift(GetBoardNumber()) && mode == 2 &&
        !m_PellionPentrayState[0] && !m_PellionPentrayState[1])
        mode = 0;
    switch (mode) {
    case 0:
        OnToolUpdateFromPellion(0, 0, contactIndex + 1, TM_FINGER);
        break;
    case 1:
        OnToolUpdateFromPellion(kEraser, 0, contactIndex + 1, TM_ERASER);
        break;
    case 2:
        OnToolUpdateFromPellion(m_nCurrentTool, static_cast<unsigned long>(m_nPentrayButtonTick), contactIndex + 1,
                                TM_PEN);
        break;
    default:
        break;
    }
}

void CSerialProtocol2StreamAnalyzer::DecodePodiumAppButtons(unsigned char bits)
{
    if (PreprocessButton(bits))
        return;
    bool* latch = m_bPodiumButtonLatch;
    const auto pressed = [&](int bit) { return (bits & (1u << bit)) && !latch[bit]; };
    const auto released = [&](int bit) { return !(bits & (1u << bit)) && latch[bit]; };
    const auto keep = [&](int bit) { latch[bit] = (bits & (1u << bit)) != 0; };
    static const int kPlain[][2] = {{5, 5}, {4, 3}};
    for (const auto& button : kPlain) {
        if (pressed(button[0]))
            OnButtonDown(button[1]);
        else if (released(button[0]))
            OnButtonUp(button[1]);
        keep(button[0]);
    }
    if (pressed(1) && IsOrientInProgress())
        OnButtonDown(1);
    else if (released(1))
        IsOrientInProgress() ? OnButtonUp(1) : LaunchHelp();
    keep(1);
    if (released(0))
        OnTwoButtonPressAndHold();
    keep(0);
    if (pressed(2)) {
        OnButtonDown(2);
        latch[2] = true;
    }
    if (pressed(3)) {
        OnButtonDown(1);
        latch[3] = true;
    }
    HandleKeyboardAndMouseButtonInPodium(bits);
}

void CSerialProtocol2StreamAnalyzer::DecodePodiumPenToolButtons(unsigned char bits)
{
    if (PreprocessButton(bits))
        return;
    // By bit 5 down to 0: the tool and the LED that shows it.
    static const unsigned long kTools[6] = {0, kBlue, kGreen, kRed, kBlack, kEraser};
    for (int bit = 5; bit >= 0; --bit) {
        if (!(bits & (1u << bit)))
            continue;
        UpdateToolState(kTools[bit], 0, false, 0, true, 0);
        SendSetLEDTargetedCmd(static_cast<unsigned char>(1u << bit), GetDeviceType(), 0, 0x3F);
        return;
    }
}

// --- locked-ink mode ---

void CSerialProtocol2StreamAnalyzer::CheckButtonToTurnOnLockedInkMode(unsigned char bits)
{
    const unsigned long pen = bits & 0x1E;
    if (pen == kBlack || pen == kBlue || pen == kRed || pen == kGreen) {
        if (m_nLockedInkButton != pen) {
            m_nLockedInkButton = pen;
            m_nLockedInkCounter = 1;
        }
        return;
    }
    m_nLockedInkButton = 0;
    m_nLockedInkCounter = 0;
}

void CSerialProtocol2StreamAnalyzer::EndLockedInkMode()
{
    m_bLockedInkMode = false;
    if (IsPellionFamilyBasedOnModelNumber(GetProtocol2ModelNumber()))
        SendQueryToolStatusCmd(PellionPentrayAddress(), 0);
    ControlLEDForLockedInkMode(false);
    m_nLockedInkButton = 0;
}

// --- wireless pens ---

void CSerialProtocol2StreamAnalyzer::DecodeIrPenStatus()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 3, L"DecodeIrPenStatus"))
        return;
    static const unsigned long kToolByAction[6] = {0, kBlack, kBlue, kRed, kGreen, 0};
    const int action = ServiceSettings().GetHalcyraPenAction(GetBoardNumber());
    if (action < 1 || action > 5)
        return;
    unsigned long tool = 0;
    if (payload.At(2) != 0)
        tool = kToolByAction[action] | m_nLastToolMask;
    UpdateToolState(tool, 0, false, 0, true, 0);
    UpdateLEDState();
}

void CSerialProtocol2StreamAnalyzer::DecodeBellagonIrPenStatus()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 3, L"DecodeBellagonIrPenStatus"))
        return;
    const unsigned char sub = payload.At(2);
    if (sub == 0)
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  IR pen status - sub cmd 0x%x, tool id 0x%x, flags 0x%x",
                GetFriendlyPortName().GetString(), sub, payload.At(3), payload.At(4));
    else
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  IR pen status - sub cmd 0x%x, flags 0x%x",
                GetFriendlyPortName().GetString(), sub, payload.At(3));
    OnRequestedRawData(kIrPenCommand, const_cast<unsigned char*>(payload.Data()), payload.Size());
}

// --- Kraitan display buttons ---

void CSerialProtocol2StreamAnalyzer::DecodeKraitanButton()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 5, L"DecodeKraitanButton"))
        return;
    const unsigned char flags = payload.At(2);
    const short volume = static_cast<short>(Word(payload, 3));
    if ((flags & 0x20) && !(flags & 0x02))
        OnPowerButton();
    if (m_bKraitanButtonsSuppressed.load())
        return;
    if ((flags & 0x10) && !(flags & 0x01))
        OnMenuButton();
    OnVolumeChange(volume);
}

// --- mode-switch thresholds and tool size ---

void CSerialProtocol2StreamAnalyzer::DecodeModeSwitchingThreshold()
{
    const protocol2::PayloadView payload = Payload();
    if (GetProtocol2ModelNumber() == 154) {
        if (RequirePayload(payload, 8, L"DecodeModeSwitchingThreshold"))
            DecodeThresholdReply(payload, 3, payload.At(2) == 1);
    } else if (RequirePayload(payload, 5, L"DecodeModeSwitchingThreshold")) {
        DecodeThresholdReply(payload, 0, false);
    }
}

void CSerialProtocol2StreamAnalyzer::DecodeThresholdReply(const protocol2::PayloadView& payload, int at, bool flag)
{
    const int penFinger = Word(payload, at + 1);
    const int fingerEraser = Word(payload, at + 3);
    switch (payload.At(at)) {
    case 0:
        OnModeSwitchThreshold(penFinger, fingerEraser, flag);
        break;
    case 1:
        OnModeSwitchThresholdMinMax(penFinger, fingerEraser, flag);
        break;
    case 2:
        OnModeSwitchThresholdDefault(penFinger, fingerEraser, flag);
        break;
    default:
        break;
    }
}

void CSerialProtocol2StreamAnalyzer::DecodeModeSwitchingToolSize()
{
    if (GetProtocol2ModelNumber() == 154)
        return;
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 3, L"DecodeModeSwitchingToolSize"))
        return;
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s : Current tool size - %u", GetFriendlyPortName().GetString(),
            static_cast<unsigned int>(Word(payload, 1)));
}

void CSerialProtocol2StreamAnalyzer::SendThresholdCommand(unsigned char kind, bool flag, const unsigned char* values,
                                                          int count)
{
    unsigned char payload[8] = {};
    int length = 0;
    const bool resistive = GetProtocol2ModelNumber() == 154;
    if (resistive) {
        payload[length++] = GetDeviceType();
        payload[length++] = 0;
        payload[length++] = flag ? 1 : 0;
    }
    payload[length++] = kind;
    for (int i = 0; i < count; ++i)
        payload[length++] = values[i];
    FrameChecksumAndSendData(resistive ? kResistiveThresholdCommand : kThresholdCommand, payload, length,
                             protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendQueryModeSwitchThreshold(bool flag)
{
    SendThresholdCommand(0, flag, nullptr, 0);
}

void CSerialProtocol2StreamAnalyzer::SendQueryMinMaxModeSwitchThreshold(bool flag)
{
    SendThresholdCommand(1, flag, nullptr, 0);
}

void CSerialProtocol2StreamAnalyzer::SendQueryDefaultModeSwitchThreshold(bool flag)
{
    SendThresholdCommand(2, flag, nullptr, 0);
}

void CSerialProtocol2StreamAnalyzer::SendSetModeSwitchThreshold(unsigned short penFinger, unsigned short fingerEraser,
                                                                bool flag)
{
    const unsigned char values[4] = {static_cast<unsigned char>(penFinger >> 8), static_cast<unsigned char>(penFinger),
                                     static_cast<unsigned char>(fingerEraser >> 8),
                                     static_cast<unsigned char>(fingerEraser)};
    SendThresholdCommand(3, flag, values, 4);
}

void CSerialProtocol2StreamAnalyzer::SendReportModeSwitchingToolSize(bool enable, bool)
{
    const unsigned char value = enable ? 1 : 0;
    if (GetProtocol2ModelNumber() == 154) {
        const unsigned char payload[] = {GetDeviceType(), 0, value};
        FrameChecksumAndSendData(kResistiveToolSizeCommand, payload, 3, protocol2::FRAME_BY_LENGTH);
    } else {
        FrameChecksumAndSendData(kToolSizeCommand, &value, 1, protocol2::FRAME_BY_LENGTH);
    }
}
