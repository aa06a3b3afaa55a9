// Pen tip switches of the camera boards: presses matched by time to the engine's contacts and to
// the camera observation stream, head filtering, active-pen buttons and the viewer's tracker
// messages. Data thread only.

#include <cmath>

#include "CSerialProtocol2StreamAnalyzer.h"
#include "Sp2Log.h"
#include "Sp2ToolMasks.h"


namespace {

// How long a press stays in the queue, and how long before a contact's first sight it may come.
constexpr uint32_t kPressLifetimeMs = 200;
constexpr uint32_t kFingerWindowMs = 120;
constexpr uint32_t kPenWindowMs = 200;
// Added to the pen match window for the observation stream.
constexpr uint32_t kSensorMatchSlackMs = 40;
constexpr size_t kMaxQueuedPresses = 2;
constexpr unsigned char kPenButton = 22;
constexpr unsigned char kEraserButton = 23;
constexpr unsigned char kToolTypeCount = 11;

// 0 for no button.
int ActivePenButton(unsigned char toolType)
{
    if (toolType >= 2 && toolType <= 6)
        return kPenButton;
    if (toolType == 1 || (toolType >= 7 && toolType <= 10))
        return kEraserButton;
    return 0;
}

// The slope from the camera at (x0, y0) to (x, y) as a Q2.14 edge value.
int16_t EdgeValue(bool cameraZero, double x0, double y0, double x, double y)
{
    double v;
    if (cameraZero) {
        const double r = (y - y0) / (x - x0);
        v = (1 - r) / (1 + r);
    } else {
        const double r = (y - y0) / (x0 - x);
        v = (r - 1) / (r + 1);
    }
    const double scaled = std::trunc(v * 16384.0);
    // A contact in line with the camera has no finite slope: no edge, or the nearest that fits.
    if (std::isnan(scaled))
        return 0;
    if (scaled > INT16_MAX)
        return INT16_MAX;
    if (scaled < INT16_MIN)
        return INT16_MIN;
    return static_cast<int16_t>(scaled);
}

}  // namespace

void CSerialProtocol2StreamAnalyzer::AddPenTipSwitchDownToQueue(unsigned char toolType)
{
    m_queuePenTipSwitchDown.emplace_back(TickCountMS(), toolType);
    while (m_queuePenTipSwitchDown.size() > kMaxQueuedPresses)
        m_queuePenTipSwitchDown.pop_front();
}

bool CSerialProtocol2StreamAnalyzer::PenTipSwitchFitsContact(uint32_t pressTick, int contact) const
{
    const CBellagonMultiTouchContactState& state = m_BellagonContactState[contact];
    if (state.state != kContactQueuing)
        return false;
    const int32_t after = static_cast<int32_t>(pressTick - state.firstSeenTick);
    if (after > 0)
        return static_cast<uint32_t>(after) < m_nPenMatchWindow;
    return static_cast<uint32_t>(-after) < kPressLifetimeMs;
}

void CSerialProtocol2StreamAnalyzer::MatchPenTipSwitchToContact()
{
    const uint32_t now = TickCountMS();
    const wchar_t* port = GetFriendlyPortName().GetString();
    while (!m_queuePenTipSwitchDown.empty() && now - m_queuePenTipSwitchDown.front().tick > kPressLifetimeMs) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  MatchPenTipSwitchToContact pop the old pen tip switch command from the queue.",
                port);
        const int toolType = m_queuePenTipSwitchDown.front().toolType;
        MatchPenTipSwitchBeforeThrowingItAway(toolType);
        m_queuePenTipSwitchDown.pop_front();
    }
    SP2_LOG(ZBLOG_DEBUG, L"%s:  MatchPenTipSwitchToContact m_queuePenTipSwitchDown.size() %d.", port,
            int(m_queuePenTipSwitchDown.size()));
    // Queuing contacts: after each match the examination starts again at contact 0.
    for (int i = 0; i < 2 && !m_queuePenTipSwitchDown.empty();) {
        const CBellagonPenTipSwitch press = m_queuePenTipSwitchDown.front();
        if (!PenTipSwitchFitsContact(press.tick, i)) {
            ++i;
            continue;
        }
        SP2_LOG(ZBLOG_DEBUG,
                L"%s:  MatchPenTipSwitchToContact matched pen tip switch tool type %d to contact %d in waiting for "
                L"tool mode.",
                port, int(press.toolType), i);
        SwitchContactToReportingState(i, press.toolType);
        m_queuePenTipSwitchDown.pop_front();
        i = 0;
    }
    // Ignoring pens whose tool comes back.
    for (int i = 0; i < 2 && !m_queuePenTipSwitchDown.empty(); ++i) {
        const int toolType = m_queuePenTipSwitchDown.front().toolType;
        if (m_BellagonContactState[i].state != kContactIgnoring || m_BellagonContactState[i].toolType != toolType)
            continue;
        SP2_LOG(ZBLOG_DEBUG, L"%s:  MatchPenTipSwitchToContact re-matched pen tip switch tool type %d to contact %d.",
                port, toolType, i);
        SwitchContactToReportingState(i, toolType);
        m_queuePenTipSwitchDown.pop_front();
    }
    // Contacts no press claimed in time are fingers.
    for (int i = 0; i < 2; ++i) {
        const CBellagonMultiTouchContactState& state = m_BellagonContactState[i];
        if (state.state != kContactQueuing || now - state.firstSeenTick <= m_nPenMatchWindow)
            continue;
        SP2_LOG(ZBLOG_DEBUG, L"%s:  MatchPenTipSwitchToContact using finger for contact %d.", port, i);
        SwitchContactToFinger(i, true);
        m_nSensorState = kSensorReported;
    }
}

void CSerialProtocol2StreamAnalyzer::SwitchContactToFinger(int contact, bool filterSensorData)
{
    DoToolOperatingModeChangeForBellagonPenButtonStatus(contact, 0, false);
    m_nPenMatchWindow = kFingerWindowMs;
    m_BellagonContactState[contact].state = kContactReporting;
    m_BellagonContactState[contact].toolType = 0;
    HeadFilterMultiTouchContactsAndSensorData(contact, filterSensorData);
}

void CSerialProtocol2StreamAnalyzer::MatchPenTipSwitchBeforeThrowingItAway(int toolType)
{
    for (int i = 0; i < 2; ++i) {
        const CBellagonMultiTouchContactState& state = m_BellagonContactState[i];
        if (state.state == kContactReporting && state.toolType == 0) {
            SP2_LOG(ZBLOG_DEBUG,
                    L"%s:  MatchPenTipSwitchToContact matched pen tip switch tool type %d to contact %d in reporting "
                    L"mode.",
                    GetFriendlyPortName().GetString(), toolType, i);
            SwitchContactToReportingState(i, toolType);
            return;
        }
    }
}

void CSerialProtocol2StreamAnalyzer::SwitchContactToReportingState(int contact, int toolType)
{
    DoToolOperatingModeChangeForBellagonPenButtonStatus(contact, static_cast<unsigned char>(toolType), false);
    m_nPenMatchWindow = kPenWindowMs;
    CBellagonMultiTouchContactState& state = m_BellagonContactState[contact];
    std::deque<CTouch>& waiting = m_WaitingTouches[contact];
    if (state.state == kContactQueuing) {
        while (waiting.size() >= 2) {
            SP2_LOG(ZBLOG_DEBUG, L"%s:  MatchPenTipSwitchToContact discarding touch for contact %d.",
                    GetFriendlyPortName().GetString(), contact);
            waiting.pop_front();
        }
    }
    state.state = kContactReporting;
    state.toolType = toolType;
    m_nSensorState = kSensorReported;
    while (m_SensorFrames.size() >= 2)
        m_SensorFrames.pop_front();
}

void CSerialProtocol2StreamAnalyzer::ProcessPenTipSwitchUp(unsigned char toolType)
{
    int matches = 0;
    int match = -1;
    bool anyReporting = false;
    for (int i = 0; i < 2; ++i) {
        const CBellagonMultiTouchContactState& state = m_BellagonContactState[i];
        if (state.state != kContactReporting)
            continue;
        if (state.toolType == toolType) {
            ++matches;
            match = i;
        }
    }
    if (matches == 1) {
        m_BellagonContactState[match].state = kContactIgnoring;
        SP2_LOG(ZBLOG_DEBUG, L"%s:  ProcessPenTipSwitchUp ignoring contact %d.", GetFriendlyPortName().GetString(),
                match);
    }
    for (const CBellagonMultiTouchContactState& state : m_BellagonContactState)
        anyReporting = anyReporting || state.state == kContactReporting;
    if (!anyReporting && m_nSensorState == kSensorReported)
        m_nSensorState = kSensorIgnored;
}

void CSerialProtocol2StreamAnalyzer::MatchPenTipSwitchToCameraSensorData(bool fromPenTipSwitch)
{
    if (m_nSensorState != kSensorStarted)
        return;
    const uint32_t elapsed = TickCountMS() - m_nSensorStartTick;
    if (elapsed < m_nPenMatchWindow + kSensorMatchSlackMs) {
        if (fromPenTipSwitch) {
            m_nSensorState = kSensorIgnored;
            SP2_LOG(ZBLOG_DEBUG, L"%s:  Camera sensor data matched to pen tip switch.",
                    GetFriendlyPortName().GetString());
        }
    } else if (!fromPenTipSwitch) {
        DoToolOperatingModeChangeForBellagonPenButtonStatus(0, 0, false);
        m_nSensorState = kSensorReported;
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Camera sensor data matched to finger.", GetFriendlyPortName().GetString());
    }
}

void CSerialProtocol2StreamAnalyzer::HeadFilterMultiTouchContactsAndSensorData(int contact, bool filterSensorData)
{
    const int rejection = ServiceSettings().GetBoardHeadRejection(GetBoardNumber());
    const wchar_t* port = GetFriendlyPortName().GetString();
    if (contact >= 0 && contact < 2) {
        std::deque<CTouch>& waiting = m_WaitingTouches[contact];
        CTouch lastWithPosition;
        int dropped = 0;
        while (waiting.size() >= 2 && dropped < rejection) {
            SP2_LOG(ZBLOG_DEBUG, L"%s:  MatchPenTipSwitchToContact head filtering for contact %d.", port, contact);
            if (waiting.front().HasPosition())
                lastWithPosition = waiting.front();
            waiting.pop_front();
            ++dropped;
        }
        if (!waiting.empty() && !waiting.front().HasPosition() && lastWithPosition.HasPosition()) {
            SP2_LOG(ZBLOG_DEBUG,
                    L"%s:  MatchPenTipSwitchToContact after head filtering for contact %d we have an empty touch.",
                    port, contact);
            waiting.push_front(lastWithPosition);
        }
    }
    if (filterSensorData && m_nSensorState == kSensorStarted) {
        for (int dropped = 0; m_SensorFrames.size() >= 2 && dropped < rejection; ++dropped) {
            SP2_LOG(ZBLOG_DEBUG, L"%s:  MatchPenTipSwitchToContact head filtering for sensor data", port);
            m_SensorFrames.pop_front();
        }
    }
}

void CSerialProtocol2StreamAnalyzer::EndBellagonContact(int contact)
{
    CBellagonMultiTouchContactState& state = m_BellagonContactState[contact];
    const wchar_t* port = GetFriendlyPortName().GetString();
    if (state.state == kContactQueuing) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  EndBellagonContact using finger for contact %d.", port, contact);
        SwitchContactToFinger(contact, false);
        m_nCatchUpCount = static_cast<int32_t>(m_SensorFrames.size()) + 1;
        m_nSensorState = kSensorReported;
        return;
    }
    if (state.state == kContactIdle)
        return;
    SP2_LOG(ZBLOG_DEBUG, L"%s:  EndBellagonContact end contact %d.", port, contact);
    state.firstSeenTick = 0;
    state.state = kContactIdle;
    std::deque<CTouch>& waiting = m_WaitingTouches[contact];
    while (!waiting.empty()) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  MatchPenTipSwitchToContact discarding touch for contact %d.", port, contact);
        if (!waiting.front().HasPosition())
            break;
        waiting.pop_front();
    }
}

void CSerialProtocol2StreamAnalyzer::DoToolOperatingModeChangeForBellagonPenButtonStatus(int contact,
                                                                                         unsigned char toolType,
                                                                                         bool skip)
{
    const unsigned char model = GetProtocol2ModelNumber();
    if (skip || (IsBellagonFamilyBasedOnModelNumber(model) &&
                 !ServiceSettings().GetMultiPointerModeSetting(static_cast<unsigned short>(GetBoardNumber()))))
        return;
    const unsigned char current = model == 154 ? 0x7F : 0;
    unsigned char mode = 2;
    unsigned char tool = 0;
    switch (toolType) {
    case 0: tool = current; break;
    case 2: mode = 1; tool = current; break;
    case 3: mode = 1; break;
    case 4: mode = 1; tool = 1; break;
    case 5: mode = 1; tool = 2; break;
    case 6: mode = 1; tool = 3; break;
    case 1: case 7: case 8: case 9: case 10: mode = 4; break;
    default: break;
    }
    HandleCurrentToolOperatingModeChange(tool, mode, contact + 1);
}

void CSerialProtocol2StreamAnalyzer::HandleBellagonPenButtonStatus(unsigned char toolType, bool lost)
{
    if (toolType >= kToolTypeCount)
        return;
    if (m_bPenButtonState[toolType] != lost) {
        const int button = ActivePenButton(toolType);
        if (button != 0) {
            if (lost)
                OnActivePenButtonUp(button);
            else
                OnActivePenButtonDown(button);
        }
    }
    m_bPenButtonState[toolType] = lost;
}

void CSerialProtocol2StreamAnalyzer::SendBellagonTrianglesToViewer(unsigned char camera, unsigned char count,
                                                                   unsigned char index, unsigned char flag, double x0,
                                                                   double y0, double x1, double y1, double x2,
                                                                   double y2)
{
    const float aspect = ServiceSettings().GetBoardBellagonAspectRatio(GetBoardNumber());
    if (aspect != 0.0f) {
        x0 = static_cast<float>(x0) * aspect;
        x1 = static_cast<float>(x1) * aspect;
        x2 = static_cast<float>(x2) * aspect;
    }
    const bool cameraZero = camera == 0;
    const uint16_t s1 = static_cast<uint16_t>(EdgeValue(cameraZero, x0, y0, x2, y2));
    const uint16_t s2 = static_cast<uint16_t>(EdgeValue(cameraZero, x0, y0, x1, y1));
    const unsigned char common = (cameraZero ? 0x01 : 0) | (index != 0 ? 0x20 : 0) | (flag << 6);
    const bool lastOfCameraOne = !cameraZero && index == count - 1;
    OnArbxTracker(common | 0x0C, s1 >> 8, s1 & 0xFF);
    OnArbxTracker(common | 0x10 | (lastOfCameraOne ? 0 : 0x0C), s2 >> 8, s2 & 0xFF);
}
