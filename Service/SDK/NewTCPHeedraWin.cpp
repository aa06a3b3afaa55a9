#include "NewTCPHeedraWin.h"

#include <algorithm>

#include "CGlobals.h"
#include "DesktopWindows.h"
#include "NewTCPHeedraApp.h"

namespace {
// The client protocol whose projected contacts carry the window.
constexpr int kWindowedClientProtocol = 2;
// Mouse-event flags: decided by the tool; always the mouse (two spellings).
constexpr int kMouseEventsDefault = ZB_MEF_DEFAULT;
constexpr int kMouseEventsAlways = ZB_MEF_ALWAYS;
constexpr int kMouseEventsAlways2 = ZB_MEF_ALWAYS_2;
// Tools whose contacts go to the mouse under the default flags: none, line, rectangle, ellipse.
bool IsMouseTool(unsigned int tool)
{
    return tool == 0 || tool == 11 || tool == 12 || tool == 13;
}

using Entries = std::vector<std::pair<int, int>>;
Entries::iterator FindKey(Entries& entries, int key)
{
    return std::find_if(entries.begin(), entries.end(), [key](const auto& e) { return e.first == key; });
}
}  // namespace

NewTCPHeedraWin::NewTCPHeedraWin(ZBHeedraApp* app, CZBSDKWnd window, bool acceptXmlAnnotations)
    : ZBHeedraWindow(app, window, acceptXmlAnnotations)
{
}

int NewTCPHeedraWin::GetSendGestures(int board) const
{
    int everyBoard = 0;
    for (const auto& entry : m_sendGestures) {
        if (entry.first == board)
            return entry.second;
        if (entry.first == -1)
            everyBoard = entry.second;
    }
    return everyBoard;
}

void NewTCPHeedraWin::SetSendGestures(int board, int flags)
{
    auto found = FindKey(m_sendGestures, board);
    if (found == m_sendGestures.end()) {
        if (flags != 0)
            m_sendGestures.emplace_back(board, flags);
    } else if (flags != 0) {
        found->second = flags;
    } else {
        m_sendGestures.erase(found);
    }
}

void NewTCPHeedraWin::SendMouseEvents(ZBSDK_MOUSE_EVENT_FLAG flags, int pointer)
{
    const int value = static_cast<int>(flags);
    auto found = FindKey(m_mouseEvents, pointer);
    if (found == m_mouseEvents.end()) {
        if (value != 0)
            m_mouseEvents.insert(m_mouseEvents.begin(), {pointer, value});
    } else if (value != 0) {
        found->second = value;
    } else {
        m_mouseEvents.erase(found);
    }
}

int NewTCPHeedraWin::FindSendMouseEventsFlag(int pointer) const
{
    const std::pair<int, int>* everyPointer = nullptr;
    const std::pair<int, int>* sameBoard = nullptr;
    for (const auto& entry : m_mouseEvents) {
        if (entry.first == pointer)
            return entry.second;
        if (entry.first == -1)
            everyPointer = &entry;
        else if ((entry.first & 0xFF) == (pointer & 0xFF))
            sameBoard = &entry;
    }
    if (everyPointer)
        return everyPointer->second;
    return sameBoard ? sameBoard->second : 0;
}

bool NewTCPHeedraWin::WantsMouseEvents(tagPOINT point, unsigned int tool, int pointer)
{
    const int flags = FindSendMouseEventsFlag(pointer);
    if (flags == kMouseEventsAlways || flags == kMouseEventsAlways2)
        return true;
    if (flags == kMouseEventsDefault && IsMouseTool(tool))
        return true;
    return ScrollBarHitTest_ZBSDKWnd(GetRegWindow(), point) != 0;
}

void NewTCPHeedraWin::SendProjXY(unsigned short /*pointer*/, ZBSDK_CONTACT_STATE state, int contact, tagPOINT point,
                                 long value)
{
    auto* app = dynamic_cast<NewTCPHeedraApp*>(GetZBHeedraApp());
    CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer;
    if (!app || !server)
        return;
    if (app->GetIsMarker() || app->GetClientID() == kWindowedClientProtocol) {
        CZBSDKWnd window = GetRegWindow();
        server->SendXYWithWindow(app->GetID(), window, point.x, point.y, value, contact, state);
    } else {
        server->SendXY(app->GetID(), point.x, point.y, value, contact, state);
    }
}
