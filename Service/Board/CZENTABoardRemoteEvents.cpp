// The event queue of a remote board: contacts and tools the remote-annotation SDK feeds in, taken
// on the remote board's data thread.

#include <chrono>
#include <thread>

#include "CBoardRouter.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CZENTABoard.h"

namespace {

// The pause between two events, so that the desktop takes each contact step.
constexpr auto kEventPause = std::chrono::milliseconds(12);

enum RemoteContactState { kRemoteDown = 1, kRemoteMove = 2, kRemoteUp = 3 };

constexpr unsigned short kFullPressure = 65535;

}  // namespace

void CZENTABoard::AddBoardEventFromRemote(tagBOARDEVENT* event)
{
    if (!event)
        return;
    std::lock_guard<std::mutex> lock(m_csRemoteEvents);
    m_remoteEvents.emplace_back(event);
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
    SendRemoteToolChange();
}

void CZENTABoard::HandleRemoteContact(const tagBOARDEVENT& event)
{
    const boost::shared_ptr<CMouseHandler> mouse = theApp_G.m_mouseHandler;
    if (mouse) {
        const std::shared_ptr<const PointerSettingsSnapshot> settings = PointerSettings();
        const tagPOINT point = {event.x, event.y};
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
    if (event.state == kRemoteUp) {
        SetCurrentTool(0);
        SendRemoteToolChange();
    }
}

void CZENTABoard::SendRemoteToolChange()
{
    const unsigned short tool = GetCurrentTool();
    theApp_G.m_boardRouter.HandleToolChange(this, tool, tool, 0, false, 0, true, TM_UNKNOWN, false);
}
