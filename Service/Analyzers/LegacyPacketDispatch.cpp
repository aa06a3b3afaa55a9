// The legacy analyser's decoding of received payloads: contacts, status reports with their buttons,
// tools and LEDs. All of it runs under the decode lock.

#include <algorithm>

#include "CZENTABoardStreamAnalyzer.h"
#include "LegacyFrame.h"

namespace {

const long kFullScaleDefault = 4095;
const long kScaledRange = 4096;

inline uint32_t BitOf(unsigned char value, int bit)
{
    return (value >> bit) & 1u;
}

// Mask bit i is set from `value`'s bit sources[i].
template <size_t N>
uint32_t Gather(unsigned char value, const int (&sources)[N])
{
    uint32_t mask = 0;
    for (size_t i = 0; i < N; ++i)
        mask |= BitOf(value, sources[i]) << i;
    return mask;
}

} // namespace

bool CZENTABoardStreamAnalyzer::ProcessPacket(const unsigned char* frame, unsigned char mode)
{
    const int at = LegacyFrame::PayloadOffset(mode);
    if (at < 0)
        return false;
    const unsigned char c = frame[at];
    const unsigned char d1 = frame[at + 1];
    const unsigned char d2 = frame[at + 2];
    const unsigned char d3 = frame[at + 3];
    if (!PreprocessPacket(c, d1, d2, d3))
        Dispatch(c, d1, d2, d3);
    return true;
}

bool CZENTABoardStreamAnalyzer::PreprocessPacket(unsigned char c, unsigned char d1, unsigned char d2,
                                                 unsigned char d3)
{
    RemoveResponseFromWaitList(c, d1, d2, d3);
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    if (c == 0x11 || c == 0xD1) {
        m_bCameraContact.store(c == 0xD1);
        ExtractXY(d1, d2, d3, &m_nLastX, &m_nLastY);
        return PreprocessXY(0x11, m_nLastX, m_nLastY);
    }
    if (c >= 0xD2 && c <= 0xD4) {
        ExtractXY(d1, d2, d3, &m_nLastX, &m_nLastY);
        return PreprocessXY(c, m_nLastX, m_nLastY);
    }
    return false;
}

void CZENTABoardStreamAnalyzer::Dispatch(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3)
{
    switch (c) {
    case 0x11: DecodeXYMessage(0x11); return;
    case 0x12: DecodeXYFullScaleMessage(d1, d2, d3); return;
    case 0x13: DecodeQC1StatusMessage(d1, d2, d3); return;
    case 0x14: DecodeQC4StatusMessage(d1, d2, d3); return;
    case 0x16: DecodeDiagnosticMessage(d1, d2, d3); return;
    case 0x17: DecodeA2DStatusMessage(d1, d2, d3); return;
    case 0x18: DecodeBaudStatusMessage(d1, d2, d3); return;
    case 0x19: DecodeQCXModeMessage(d1, d2, d3); return;
    case 0x1F: DecodeQCInternalErrorMessage(d1, d2, d3); return;
    case 0x20: DecodeFrameModeMessage(d3); return;
    case 0x21: DecodePPSRateMessage(d1, d2, d3); return;
    case 0x22:
    case 0xD9:
    case 0xDA: DecodeXYHoverMessage(c, d1, d2, d3); return;
    case 0x23: DecodeXYRightMouseMessage(d1, d2, d3); return;
    case 0x24: DecodeXYMiddleMouseMessage(d1, d2, d3); return;
    case 0x28: OnUSBDongleQCMissing(); return;
    case 0x80: DecodeQBarMessage(d1, d2, d3); return;
    case 0x81: DecodeQBar2Message(d1, d2, d3); return;
    case 0x91: DecodeLEDStatusMessage(d1, d2, d3); return;
    case 0x92: OnLEDBrightness(d3); return;
    case 0x93: HandleKeyboardEvent(d1 == 0, d2); return;
    case 0x94: DecodeQC4ScanStatusMessage(d1, d2, d3); return;
    case 0x95: OnPNDNoiseThresholdAck(d3, d1); return;
    case 0x96: OnZENTABoardCommand(d1, d2, d3); return;
    case 0x99: DecodeUSBDongleMessage(d1, d2, d3); return;
    case 0xA4: DecodeQC6StatusMessage(d1, d2, d3); return;
    case 0xD0: OnKavioLostContactMsg(d3); return;
    case 0xD1: DecodeXYMessage(0x11); return;
    case 0xD2:
    case 0xD3:
    case 0xD4: DecodeXYMessage(c); return;
    default: break;
    }
    if (c >= 0xB0 && c <= 0xE4)
        DecodeArbxMessage(c, d1, d2, d3);
    else
        OnUnhandledData(c, d1, d2, d3);
}

// --- contacts ---

void CZENTABoardStreamAnalyzer::ExtractXY(unsigned char d1, unsigned char d2, unsigned char d3, long* x,
                                          long* y) const
{
    const long rawX = (long(d3 & 0x0F) << 8) | d1;
    const long rawY = (long(d3 & 0xF0) << 4) | d2;
    const long fullX = m_nFullScaleX > 0 ? m_nFullScaleX : kFullScaleDefault;
    const long fullY = m_nFullScaleY > 0 ? m_nFullScaleY : kFullScaleDefault;
    if (x)
        *x = std::clamp(rawX * kScaledRange / fullX, 0L, kScaledRange);
    if (y)
        *y = std::clamp(rawY * kScaledRange / fullY, 0L, kScaledRange);
}

void CZENTABoardStreamAnalyzer::SetContact(bool down)
{
    if (down == m_bContactDown)
        return;
    m_bContactDown = down;
    if (down)
        OnContactDown();
    else
        OnContactUp();
}

void CZENTABoardStreamAnalyzer::DecodeXYMessage(unsigned char code)
{
    SetContact(true);
    const unsigned int pointer = code == 0x11 ? 0 : code - 0xD0;
    OnXYMessage(pointer, m_nLastX, m_nLastY, 0);
}

void CZENTABoardStreamAnalyzer::DecodeXYFullScaleMessage(unsigned char d1, unsigned char d2, unsigned char d3)
{
    m_nFullScaleX = kFullScaleDefault;
    m_nFullScaleY = kFullScaleDefault;
    long x = 0;
    long y = 0;
    ExtractXY(d1, d2, d3, &x, &y);
    if (x > 0)
        m_nFullScaleX = x;
    if (y > 0)
        m_nFullScaleY = y;
    OnXYFullScale();
}

void CZENTABoardStreamAnalyzer::DecodeXYHoverMessage(unsigned char c, unsigned char d1, unsigned char d2,
                                                     unsigned char d3)
{
    if (!m_bHover.load())
        return;
    ExtractXY(d1, d2, d3, &m_nLastX, &m_nLastY);
    OnXYHover(m_nLastX, m_nLastY, c == 0xDA ? 2 : 0, false);
}

void CZENTABoardStreamAnalyzer::DecodeXYRightMouseMessage(unsigned char d1, unsigned char d2, unsigned char d3)
{
    SetContact(true);
    ExtractXY(d1, d2, d3, &m_nLastX, &m_nLastY);
    OnXYRight(m_nLastX, m_nLastY);
}

void CZENTABoardStreamAnalyzer::DecodeXYMiddleMouseMessage(unsigned char d1, unsigned char d2, unsigned char d3)
{
    SetContact(true);
    ExtractXY(d1, d2, d3, &m_nLastX, &m_nLastY);
    OnXYMiddle(m_nLastX, m_nLastY);
}

void CZENTABoardStreamAnalyzer::DecodeFrameModeMessage(unsigned char d3)
{
    SetCurrentFrameMode(d3);
    SetOutputFrameMode(d3);
    OnFrameMode(d3);
}

// --- status reports ---

bool CZENTABoardStreamAnalyzer::TakeStatus(uint32_t buttons, uint32_t tools, bool contact)
{
    if (!PreprocessButton(buttons))
        UpdateButtonState(buttons);
    const uint32_t previousTools = m_ToolStack.Mask();
    const bool toolsTaken = !PreprocessTool(tools);
    if (toolsTaken)
        UpdateToolState(tools);
    SetContact(contact);
    return toolsTaken && tools != previousTools;
}

void CZENTABoardStreamAnalyzer::AcknowledgeStatus(unsigned char ackCode, bool send)
{
    if (send)
        FrameAndSendData(ackCode, 0, 0, 0);
    if (GetControllerSWVersion() == 0)
        SendQueryDiagSWVersionCmd();
}

void CZENTABoardStreamAnalyzer::DecodeQC1StatusMessage(unsigned char d1, unsigned char d2, unsigned char)
{
    TakeStatus(Gather(d1, {2, 4}), BitOf(d2, 4) << 1, BitOf(d2, 7));
    SetBoardSize(0);
    AcknowledgeStatus(0x13, true);
}

void CZENTABoardStreamAnalyzer::DecodeQC4StatusMessage(unsigned char d1, unsigned char d2, unsigned char)
{
    TakeStatus(Gather(d1, {2, 4}), Gather(d2, {6, 2, 3, 5, 4}), BitOf(d2, 7));
    SetBoardSize(0);
    AcknowledgeStatus(0x14, true);
}

void CZENTABoardStreamAnalyzer::DecodeQC4ScanStatusMessage(unsigned char d1, unsigned char d2, unsigned char d3)
{
    // Twelve buttons, most significant bit of the report first.
    const uint32_t value = (uint32_t(d1 & 0x0F) << 8) | d2;
    uint32_t buttons = 0;
    for (int i = 0; i < 12; ++i)
        buttons |= ((value >> (11 - i)) & 1u) << i;
    TakeStatus(buttons, Gather(d3, {4, 0, 1, 2, 3}), BitOf(d1, 7));
    SetBoardSize(0);
    AcknowledgeStatus(0x14, true);
    UpdateLEDs(0, 0, 1);
}

void CZENTABoardStreamAnalyzer::DecodeQC6StatusMessage(unsigned char d1, unsigned char, unsigned char d3)
{
    const bool toolsChanged = TakeStatus(Gather(d1, {4, 3}), d3 & 0x1Fu, BitOf(d1, 7));
    int size = 0;
    switch (d1 & 0x07) {
    case 0x03: size = 1; break;
    case 0x05: size = 2; break;
    case 0x06: size = 3; break;
    case 0x00: size = -1; break;
    default: break;
    }
    if (m_nBoardSize.exchange(size) != size)
        OnBoardSize(size);
    if (BitOf(d3, 5))
        OnIRSensorFault();
    AcknowledgeStatus(0x14, !IsArbxFlashing());
    const uint32_t tool = m_ToolStack.CurrentTool();
    if (toolsChanged && (tool == 0 || CLegacyToolStack::ToolToIndex(tool) != 0))
        UpdateLEDs(0, 0, static_cast<unsigned char>(tool));
    m_bSetLedsDue = true;
    ContinueCameraEnumeration(true, 0, 0, 0);
}

void CZENTABoardStreamAnalyzer::DecodeLEDStatusMessage(unsigned char, unsigned char d2, unsigned char d3)
{
    UpdateLEDState(Gather(d2, {4, 3, 2, 1, 0}) | (Gather(d3, {4, 3, 2, 1, 0}) << 5));
}

// --- buttons, tools, LEDs ---

void CZENTABoardStreamAnalyzer::UpdateButtonState(uint32_t mask)
{
    bool pressAndHold = false;
    const bool held = m_TwoButtons.Take(mask, pressAndHold);
    if (pressAndHold)
        OnTwoButtonPressAndHold();
    const uint32_t previous = m_nButtonMask;
    m_nButtonMask = mask;
    if (held || mask == previous)
        return;
    for (int n = 1; n <= 12; ++n) {
        const uint32_t bit = 1u << (n - 1);
        if ((mask & bit) && !(previous & bit))
            OnButtonDown(n);
        else if (!(mask & bit) && (previous & bit))
            OnButtonUp(n);
    }
}

void CZENTABoardStreamAnalyzer::UpdateToolState(uint32_t mask)
{
    if (m_ToolStack.Update(mask, NowMs()))
        OnNewTool(m_ToolStack.CurrentTool(), 0, false, 0, true, TM_UNKNOWN, true);
}

void CZENTABoardStreamAnalyzer::UpdateLEDState(uint32_t mask)
{
    const uint32_t previous = m_nLEDMask;
    m_nLEDMask = mask;
    for (int n = 1; n <= 10; ++n) {
        const uint32_t bit = 1u << (n - 1);
        if ((mask & bit) && !(previous & bit))
            OnLEDOn(n);
        else if (!(mask & bit) && (previous & bit))
            OnLEDOff(n);
    }
}

uint32_t CZENTABoardStreamAnalyzer::GetCurrentVTool() const
{
    return m_ToolStack.CurrentTool();
}

// Without the decode lock: the board sets it under the router's board-object lock, which the data
// thread takes under the decode lock.
void CZENTABoardStreamAnalyzer::SetCurrentVTool(uint32_t tool)
{
    m_ToolStack.SetCurrentTool(tool);
}

bool CZENTABoardStreamAnalyzer::HasNewerVTool(uint32_t& tool, uint64_t& time) const
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    return m_ToolStack.HasNewerTool(tool, time);
}

void CZENTABoardStreamAnalyzer::SetVToolStackTime(uint32_t tool, uint64_t time)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    m_ToolStack.SetLiftTime(tool, time);
}
