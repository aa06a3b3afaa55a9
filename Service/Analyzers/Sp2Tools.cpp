// Protocol-2 pen tray and buttons: hardware tray bits to tools, the tool stack (the tool taken out
// last is current) with the two halves of a dual-mode tray, button masks with the two-button
// press-and-hold, and the tool operating mode of pens that say how they are used.

#include "CSerialProtocol2StreamAnalyzer.h"
#include "DesktopWindows.h"
#include "Sp2Log.h"
#include "Sp2ToolMasks.h"

using namespace sp2;

namespace {

// The tool bits in stack order; entry i has first-seen slot i + 1.
constexpr unsigned long kToolOrder[5] = {kEraser, kBlack, kBlue, kRed, kGreen};
constexpr unsigned long kSideAPens = kBlack | kRed;
constexpr unsigned long kSideBPens = kBlue | kGreen;

constexpr unsigned char kToolOperatingModeCommand = 0x1B;
constexpr unsigned long kButton2Action = 5;

bool IsPen(unsigned long tool)
{
    return tool == kBlack || tool == kBlue || tool == kRed || tool == kGreen;
}

bool IsResistiveDualModel(unsigned char model)
{
    return model == 152 || model == 154;
}

}  // namespace

unsigned long CSerialProtocol2StreamAnalyzer::GetToolStateMaskFromHardwareStateMask(unsigned char hardware)
{
    static const unsigned long kByBit[5] = {kBlue, kGreen, kEraser, kRed, kBlack};
    unsigned long tools = 0;
    for (int bit = 0; bit < 5; ++bit)
        if (hardware & (1u << bit))
            tools |= kByBit[bit];
    return tools;
}

// --- pen tray ---

void CSerialProtocol2StreamAnalyzer::DecodePenToolStatus()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 1, L"DecodePenToolStatus"))
        return;
    const unsigned char hardware = payload.At(0);
    const unsigned char model = GetProtocol2ModelNumber();
    if (IsOrientInProgress() && model == 142) {
        // The orientation program reads the tray as buttons.
        static const int kButtonByBit[5] = {11, 10, 3, 9, 8};
        if (hardware == 0) {
            OnButtonUp(2);
        } else {
            for (int bit = 0; bit < 5; ++bit) {
                if (hardware & (1u << bit)) {
                    OnButtonUp(kButtonByBit[bit]);
                    break;
                }
            }
        }
    }
    if (payload.Has(2) && (payload.At(1) & 0x01))
        return;
    const unsigned long tool = GetToolStateMaskFromHardwareStateMask(hardware);
    if (PreprocessTool(tool))
        return;
    if (!IsPellionFamilyBasedOnModelNumber(model)) {
        const int changes = UpdateToolState(tool, 0, false, 0, true, 0);
        if (model == 143) {
            if (IsPen(m_nCurrentTool))
                OnPenTrayToolFromZB6(m_nCurrentTool, 0);
        } else if (model == 154 && !m_bDualMode.load()) {
            if (IsPen(m_nCurrentTool))
                OnPenTrayToolFromZB6(m_nCurrentTool, 1);
        } else if (model == 154) {
            if ((changes & 1) && (m_nSideATool == kBlack || m_nSideATool == kRed))
                OnPenTrayToolFromZB6(m_nSideATool, 1);
            if ((changes & 2) && (m_nSideBTool == kBlue || m_nSideBTool == kGreen))
                OnPenTrayToolFromZB6(m_nSideBTool, 2);
        }
    } else if (tool != 0) {
        // The Pellion tray reports through the targeted commands; this only keeps the state.
        m_nCurrentTool = tool;
        m_nLastToolMask = tool;
    }
    if (IsTesting())
        OnBoardTestMsg(kTestMsgTool, static_cast<int>(tool));
    UpdateLEDState();
}

int CSerialProtocol2StreamAnalyzer::UpdateToolState(unsigned long mask, int source, bool midStream, int contactIndex,
                                                    bool forceSend, int mode)
{
    const uint64_t now = DeviceNowMs();
    if (m_nToolTick > now)
        for (uint64_t& tick : m_nToolFirstSeen)
            tick = 0;
    m_nCurrentTool = 0;
    m_nToolTick = now;
    // First-seen ticks of the whole report before any choice, so that a tool returned in this
    // report never outranks one still out.
    for (int i = 0; i < 5; ++i) {
        uint64_t& seen = m_nToolFirstSeen[i + 1];
        if (!(mask & kToolOrder[i]))
            seen = 0;
        else if (seen == 0)
            seen = now;
    }
    const bool dual = IsResistiveDualModel(GetProtocol2ModelNumber()) && m_bDualMode.load();
    const unsigned long oldA = m_nSideATool;
    const unsigned long oldB = m_nSideBTool;
    const bool aPenOut = (mask & kSideAPens) != 0;
    const bool bPenOut = (mask & kSideBPens) != 0;
    // The eraser goes to a side that has no pen of its own out.
    const bool eraserToA = !(aPenOut && bPenOut) && (bPenOut || !aPenOut);
    const bool eraserToB = !(aPenOut && bPenOut) && (aPenOut || !bPenOut);
    const auto seen = [this](unsigned long tool) {
        for (int i = 0; i < 5; ++i)
            if (kToolOrder[i] == tool)
                return m_nToolFirstSeen[i + 1];
        return uint64_t{0};
    };
    uint64_t newest = 0;
    for (const unsigned long bit : kToolOrder) {
        unsigned long& side = (bit & kSideBPens) ? m_nSideBTool : m_nSideATool;
        if (mask & bit) {
            const bool becomesNewest = seen(bit) > newest;
            if (becomesNewest) {
                m_nCurrentTool = bit;
                newest = seen(bit);
            }
            if (!dual)
                continue;
            if (bit == kEraser) {
                if (becomesNewest) {
                    if (eraserToA)
                        m_nSideATool = kEraser;
                    if (eraserToB)
                        m_nSideBTool = kEraser;
                }
            } else if (becomesNewest) {
                side = bit;
            } else {
                const unsigned long partner = (bit == kBlack) ? kRed : (bit == kRed) ? kBlack
                                              : (bit == kBlue)  ? kGreen
                                                                : kBlue;
                if (seen(bit) > seen(partner))
                    side = bit;
            }
        } else if (dual) {
            if (bit == kEraser) {
                if (m_nSideATool == kEraser && eraserToA)
                    m_nSideATool = 0;
                if (m_nSideBTool == kEraser && eraserToB)
                    m_nSideBTool = 0;
            } else if (side == bit) {
                side = 0;
            }
        }
    }
    const bool aChanged = dual && m_nSideATool != oldA;
    const bool bChanged = dual && m_nSideBTool != oldB;
    SendToolChange(aChanged, bChanged, source, midStream, contactIndex, forceSend, mode);
    m_nLastToolMask = mask;
    return (aChanged ? 1 : 0) | (bChanged ? 2 : 0);
}

unsigned long CSerialProtocol2StreamAnalyzer::ToolForContact(int contactIndex) const
{
    return contactIndex == 1 ? m_nSideATool : contactIndex == 2 ? m_nSideBTool : m_nCurrentTool.load();
}

void CSerialProtocol2StreamAnalyzer::SendToolChange(bool sideAChanged, bool sideBChanged, int source, bool midStream,
                                                    int contactIndex, bool forceSend, int mode)
{
    if (IsOrientInProgress() && m_bAlignmentTransferStarted.load()) {
        // Asked again when the transfer ends.
        m_bPenToolStatusPending.store(true);
        return;
    }
    const _TOOL_MODE toolMode = static_cast<_TOOL_MODE>(mode);
    const unsigned char model = GetProtocol2ModelNumber();
    if (IsResistiveDualModel(model) && m_bDualMode.load()) {
        if (sideAChanged)
            OnNewTool(m_nSideATool, 1, false, 1, false, toolMode, true);
        if (sideBChanged)
            OnNewTool(m_nSideBTool, 1, false, 2, false, toolMode, true);
        if (!sideAChanged && !sideBChanged)
            OnNewTool(ToolForContact(contactIndex), source, midStream, contactIndex, forceSend, toolMode, true);
        return;
    }
    if (IsResistiveDualModel(model) && contactIndex == 0)
        contactIndex = 1;
    OnNewTool(m_nCurrentTool, source, midStream, contactIndex, forceSend, toolMode, true);
}

// --- buttons ---

void CSerialProtocol2StreamAnalyzer::DecodeButtonStatus()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 1, L"DecodeButtonStatus"))
        return;
    if (payload.Has(2) && (payload.At(1) & 0x01))
        return;
    const unsigned char hardware = payload.At(0);
    if (PreprocessButton(hardware))
        return;
    const unsigned char model = GetProtocol2ModelNumber();
    if (IsResistiveDualModel(model) && m_bDualMode.load()) {
        SP2_LOG(ZBLOG_DEBUG, L"%s: Ignoring pentray buttons when in Velka dual-mode.",
                GetFriendlyPortName().GetString());
        MessageBeep(0xFFFFFFFF);
        return;
    }
    unsigned long mask = 0;
    if (hardware == 0)
        m_bBothButtonsLatched = false;
    const unsigned long ledBase = model == 142 ? 0x80 : 0;
    if ((hardware & 0x01) && !m_bBothButtonsLatched)
        mask |= 0x01;
    if ((hardware & 0x02) && !m_bBothButtonsLatched) {
        mask |= 0x02;
        if (model == 142 && ServiceSettings().GetBoardButtonAction(GetBoardNumber(), 1, GetProjected()) == kButton2Action) {
            m_bButton2LED = true;
            UpdateLEDs(ledBase | 0x40);
        }
    }
    if (mask == 0x03)
        m_bBothButtonsLatched = true;
    if (hardware & 0x04) {
        const bool helpModel = model == 143 || model == 151 || model == 152 || model == 154;
        if (helpModel && !IsTesting()) {
            SP2_LOG(ZBLOG_PROCESSED_DATA, L"Button 3 pressed - Help");
            if (!IsOrientInProgress())
                LaunchHelp();
            else
                mask |= 0x01;
        } else {
            mask |= 0x04;
        }
    }
    if (hardware & 0x08)
        mask |= 0x10;
    if (hardware & 0x10)
        mask |= 0x04;
    if (hardware & 0x20)
        mask |= 0x08;
    if (hardware & 0x40) {
        mask |= 0x40;
        if (model == 142) {
            OnHalcyraRoomControlBtn();
            UpdateLEDStateForModel(143);
        } else {
            UpdateLEDs(0x80);
        }
        m_nRoomControlTick = DeviceNowMs();
    }
    m_nButtonMask = mask;
    UpdateButtonState(mask);
}

void CSerialProtocol2StreamAnalyzer::UpdateButtonState(unsigned long mask)
{
    if (!HandleTwoButtonGesture(mask) && mask != m_nLastButtonMask) {
        for (int button = 1; button <= 12; ++button) {
            if (button <= 2 && m_nTwoButtonState != 0)
                continue;
            const unsigned long bit = 1ul << (button - 1);
            if ((mask & bit) == (m_nLastButtonMask & bit))
                continue;
            if (mask & bit)
                OnButtonDown(button);
            else
                OnButtonUp(button);
        }
    }
    m_nLastButtonMask = mask;
}

bool CSerialProtocol2StreamAnalyzer::StepTwoButtonState(bool first, bool second)
{
    const bool both = first && second;
    const bool none = !first && !second;
    bool fire = false;
    switch (m_nTwoButtonState) {
    case 0:
        m_nTwoButtonState = both ? 1 : 0;
        break;
    case 1:
        fire = both || none;
        m_nTwoButtonState = both ? 2 : none ? 0 : 3;
        break;
    case 2:
        m_nTwoButtonState = none ? 0 : 2;
        break;
    case 3:
        fire = none;
        m_nTwoButtonState = both ? 4 : none ? 0 : 3;
        break;
    default:
        m_nTwoButtonState = none ? 0 : 4;
        break;
    }
    return fire;
}

bool CSerialProtocol2StreamAnalyzer::HandleTwoButtonGesture(unsigned long mask)
{
    const unsigned char before = m_nTwoButtonState;
    if (StepTwoButtonState((mask & 0x01) != 0, (mask & 0x02) != 0) &&
        ServiceSettings().GetBoardIsProjected(GetBoardNumber()))
        OnTwoButtonPressAndHold();
    return m_nTwoButtonState != 0 || before != 0;
}

// --- tool operating mode ---

void CSerialProtocol2StreamAnalyzer::SendQueryToolOperatingMode()
{
    if (!BeginQueryToolOperatingMode())
        return;
    DeviceClockSeam::Current().SleepMs(kToolOperatingModeQueryDelayMs);
    EndQueryToolOperatingMode();
}

bool CSerialProtocol2StreamAnalyzer::BeginQueryToolOperatingMode()
{
    m_bToolOperatingModeQueryPending.store(true);
    if (m_bCapabilityReplyReceived.load()) {
        m_bToolOperatingModeQueryPending.store(false);
        if (m_bCapabilityToolOperatingMode.load())
            OnToolOperatingModeSupported();
        return false;
    }
    SendDeviceCapabilityQuery(GetDeviceType(), 0, 1);
    return true;
}

void CSerialProtocol2StreamAnalyzer::EndQueryToolOperatingMode()
{
    if (GetProtocol2ModelNumber() == 154)
        SendDeviceControlQuery(0x80);
    else
        FrameChecksumAndSendData(kToolOperatingModeCommand, nullptr, 0, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeCurrentToolOperatingMode()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 2, L"DecodeCurrentToolOperatingMode"))
        return;
    if (m_bToolOperatingModeQueryPending.exchange(false))
        OnToolOperatingModeSupported();
    if (!ServiceSettings().GetBoardToolOperatingModeEnable(GetBoardNumber()) || m_bLockedInkMode)
        return;
    HandleCurrentToolOperatingModeChange(payload.At(0), payload.At(1), 0);
    if (IsTesting()) {
        unsigned char bytes[2] = {payload.At(0), payload.At(1)};
        OnRawData(kToolOperatingModeCommand, bytes, 2);
    }
}

void CSerialProtocol2StreamAnalyzer::HandleCurrentToolOperatingModeChange(unsigned char toolByte, unsigned char modeByte,
                                                                         int contactIndex)
{
    m_nLastToolByte = toolByte;
    m_nLastModeByte = modeByte;
    unsigned long sdkTool = 0;
    int penIndex = 0;
    unsigned long tool = 0;
    unsigned long reference = 0;
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 143 && !m_bPentrayExists.load()) {
        sdkTool = GetLastSoftwareTool();
        if (sdkTool == 10 || sdkTool == 6) {
            tool = reference = kBlack;
        } else {
            tool = reference = sdkTool == 15 ? kEraser : SDKToolToVirtualTool(static_cast<unsigned short>(sdkTool));
            sdkTool = 0;
        }
    } else if (model == 143 || model == 146 || model == 167 || IsPellionFamilyBasedOnModelNumber(model)) {
        tool = m_nLastToolMask;
        reference = m_nCurrentTool;
    } else {
        penIndex = toolByte & 0x7F;
        static const unsigned long kPenByIndex[4] = {kBlack, kRed, kGreen, kBlue};
        if (penIndex < 4) {
            tool = reference = kPenByIndex[penIndex];
        } else if (penIndex == 0x7F) {
            tool = m_nLastToolMask;
            reference = m_nCurrentTool;
        }
    }
    unsigned long mode = modeByte & 0x0F;
    if (mode == 1 && reference == 0)
        mode = 2;
    else if (mode == 2 && reference == kEraser)
        mode = 4;
    if (mode == 0)
        return;
    if (mode == 1) {
        const bool midStream = CheckContactsBeforeToolChange(contactIndex, tool);
        UpdateToolState(tool, 1, midStream, contactIndex, false, TM_PEN);
        if (sdkTool != 0)
            OnNewToolSDKTool(tool, sdkTool, 3, false, contactIndex, false, TM_UNKNOWN, true);
    } else if (mode == 2) {
        const bool midStream = CheckContactsBeforeToolChange(contactIndex, 0);
        OnNewTool(0, 1, midStream, contactIndex, false, TM_FINGER, true);
    } else if (mode == 4) {
        const bool midStream = CheckContactsBeforeToolChange(contactIndex, kEraser);
        OnNewTool(kEraser, 1, midStream, contactIndex, false, TM_ERASER, true);
    }
    m_nToolOperatingMode = mode;
    m_nToolOperatingModeTick = DeviceNowMs();
    if (modeByte & 0x80)
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s : WARNING: LOW BATT!", GetFriendlyPortName().GetString());
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s : Current tool operating mode - 0x%x", GetFriendlyPortName().GetString(),
            static_cast<unsigned int>(mode));
    if (IsBellagonFamilyBasedOnModelNumber(model) && penIndex < 4) {
        m_nBellagonBattery[penIndex].store((modeByte & 0x80) ? 0 : 1);
        OnUpdateBellagonBatteryStatus(penIndex);
    }
}

bool CSerialProtocol2StreamAnalyzer::CheckContactsBeforeToolChange(int contactIndex, unsigned long tool)
{
    const int board = GetBoardNumber();
    if (ServiceSettings().GetBoardAllowMidStreamToolChanges(board) ||
        !IsBellagonFamilyBasedOnModelNumber(GetProtocol2ModelNumber()) ||
        !ServiceSettings().GetMultiPointerModeSetting(static_cast<unsigned short>(board)))
        return false;
    SP2_LOG(ZBLOG_DEBUG, L"%s:  CheckContactsBeforeToolChange - Resetting contact %d.",
            GetFriendlyPortName().GetString(), contactIndex);
    return EndMultiPointContact(contactIndex, tool);
}

int CSerialProtocol2StreamAnalyzer::GetBellagonBatteryStatus(int index) const
{
    return index >= 0 && index < 4 ? m_nBellagonBattery[index].load() : -1;
}
