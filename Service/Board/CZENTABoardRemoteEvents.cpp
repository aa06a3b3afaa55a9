// The event queue of a remote board: contacts and tools the remote-annotation SDK feeds in, taken
// on the remote board's data thread.

#include <algorithm>
#include <chrono>
#include <thread>

#include "CBoardRouter.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CZENTABoard.h"
#include "RemoteAnnotSDK.h"
#include "ServiceLog.h"

namespace {

// Events a remote board holds queued at most: two of the largest annotations, each a tool, its
// contacts and an up. Further events are dropped.
constexpr size_t kMaxQueuedRemoteEvents = 2 * (RemoteAnnotSDK::kMaxAnnotationPairs + 2);

// The pause between two events, so that the desktop takes each contact step.
constexpr auto kEventPause = std::chrono::milliseconds(12);

enum RemoteContactState { kRemoteDown = 1, kRemoteMove = 2, kRemoteUp = 3 };

constexpr unsigned short kFullPressure = 65535;

// The SDK tool whose width is the eraser's size.
constexpr int kRemoteEraser = 1;

// The pen-tray tool bit of an SDK tool (0 for a tool the tray does not hold).
uint32_t PenTrayToolOf(unsigned short sdkTool)
{
    for (uint32_t tool : {1u, 2u, 4u, 8u, 16u}) {
        if (CZENTABoard::VirtualToolToSDKTool(tool) == sdkTool)
            return tool;
    }
    return 0;
}

}  // namespace

void CZENTABoard::AddBoardEventFromRemote(tagBOARDEVENT* event)
{
    if (!event)
        return;
    std::unique_ptr<tagBOARDEVENT> owned(event);
    {
        std::lock_guard<std::mutex> lock(m_csRemoteEvents);
        if (m_remoteEvents.size() < kMaxQueuedRemoteEvents)
            m_remoteEvents.push_back(std::move(owned));  // leaves `owned` empty
    }
    if (owned) {
        // One line per dropped tool or down rather than per point.
        if (owned->kind != tagBOARDEVENT::kContact || owned->state == kRemoteDown)
            ZBDEBUGLOG(ZBLOG_SDK, L"Remote board %d: event dropped, %u events queued.", m_nBoardNumber,
                       static_cast<unsigned>(kMaxQueuedRemoteEvents));
        return;
    }
    m_dataThreadWork.Set();
}

bool CZENTABoard::HasRemoteBoardEvents()
{
    std::lock_guard<std::mutex> lock(m_csRemoteEvents);
    return !m_remoteEvents.empty();
}

std::unique_ptr<tagBOARDEVENT> CZENTABoard::GetNextRemoteBoardEvent(unsigned int* remaining)
{
    std::lock_guard<std::mutex> lock(m_csRemoteEvents);
    std::unique_ptr<tagBOARDEVENT> event;
    if (!m_remoteEvents.empty()) {
        event = std::move(m_remoteEvents.front());
        m_remoteEvents.pop_front();
    }
    if (remaining)
        *remaining = static_cast<unsigned int>(m_remoteEvents.size());
    return event;
}

void CZENTABoard::ProcessRemoteBoardEvents()
{
    unsigned int remaining = 0;
    while (std::unique_ptr<tagBOARDEVENT> event = GetNextRemoteBoardEvent(&remaining)) {
        if (event->kind == tagBOARDEVENT::kTool) {
            // A tool ends the call: its contacts come with the next one.
            HandleRemoteTool(*event);
            return;
        }
        HandleRemoteContact(*event);
        if (remaining == 0 || GetStopEvent().IsSet())
            return;
        std::this_thread::sleep_for(kEventPause);
    }
}

void CZENTABoard::HandleRemoteTool(const tagBOARDEVENT& event)
{
    SetCurrentTool(event.tool);
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int board = m_nBoardNumber;
    const int tool = event.tool;
    const int width = std::max(0, event.width);
    settings.SetBoardToolColor(board, tool, event.colour);
    settings.SetBoardToolWidth(board, tool, static_cast<unsigned short>(std::min(width, 0xFFFF)));
    settings.SetBoardToolIsFilled(board, tool, event.filled != 0);
    settings.SetBoardToolIsTransparent(board, tool, event.transparent != 0);
    if (tool == kRemoteEraser) {
        settings.SetBoardEraserAutoSize(board, false);
        settings.SetBoardOtherEraserSize(board, width);
    }
    settings.GenerateXMLFromToolSettings(board, tool);
    // The remote tool is the newest lifted tool, as if taken from a pen tray.
    SetVToolStackTime(PenTrayToolOf(event.tool), NowMs());
    SendRemoteToolChange();
}

void CZENTABoard::HandleRemoteContact(const tagBOARDEVENT& event)
{
    RemoteAnnotSDK& registry = theApp_G.m_oldWndSDK;
    const tagPOINT point = {event.x, event.y};
    if (event.state == kRemoteDown)
        registry.FindRemoteContactWindow(this, point);
    if (!registry.SendRemoteXY(this, event.pointerId, point, static_cast<ZBSDK_CONTACT_STATE>(event.state)))
        MoveMouseForRemoteContact(event, point);
    if (event.state == kRemoteUp) {
        SetVToolStackTime(PenTrayToolOf(GetCurrentTool()), 0);
        SetCurrentTool(0);
        SendRemoteToolChange();
    }
}

void CZENTABoard::MoveMouseForRemoteContact(const tagBOARDEVENT& event, tagPOINT point)
{
    const boost::shared_ptr<CMouseHandler> mouse = theApp_G.m_mouseHandler;
    if (!mouse)
        return;
    const std::shared_ptr<const PointerSettingsSnapshot> settings = PointerSettings();
    mouse->SetPointerID(m_nBoardNumber);
    switch (event.state) {
    case kRemoteDown:
        mouse->MouseButtonDown(m_nBoardNumber, point, settings->doubleClickZone, settings->doubleClickAssist,
                               kFullPressure);
        break;
    case kRemoteMove:
        mouse->MouseMoveTo(m_nBoardNumber, point, settings->doubleClickZone, settings->doubleClickAssist, true,
                           kFullPressure);
        break;
    case kRemoteUp:
        mouse->MouseButtonUp(m_nBoardNumber, point);
        break;
    default:
        break;
    }
}

void CZENTABoard::SendRemoteToolChange()
{
    const unsigned short tool = GetCurrentTool();
    theApp_G.m_boardRouter.HandleToolChange(this, tool, tool, 0, false, 0, true, TM_UNKNOWN, false);
}
