#include "NewTCPHeedraApp.h"

#include <algorithm>

#include "CGlobals.h"
#include "NewTCPHeedraWin.h"
#include "ServiceLog.h"

NewTCPHeedraApp::NewTCPHeedraApp(CZBSDKWnd clientWindow, int clientId, int clientVersion)
    : ZBHeedraApp(clientWindow), m_clientVersion(clientVersion)
{
    SetID(clientId);
}

void NewTCPHeedraApp::SendNonProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, tagPOINT point)
{
    if (!NonProjHeedra() || !theApp_G.m_pZBSDKServer)
        return;
    theApp_G.m_pZBSDKServer->SendXYNonProjected(GetID(), point.x, point.y, 0, pointer, state);
}

void NewTCPHeedraApp::SendWindowEvent(_ZBSDK_WINDOW_STATE state, CZBSDKWnd window, _ZBSDK_WND_FLAGS flags,
                                      int value)
{
    if (GetSendWindowEvents() && theApp_G.m_pZBSDKServer)
        theApp_G.m_pZBSDKServer->SendWindowState(GetID(), state, window, flags, value);
}

void NewTCPHeedraApp::SendErrorLogChange()
{
    if (theApp_G.m_pZBSDKServer)
        theApp_G.m_pZBSDKServer->SendErrorLogChange(GetID());
}

void NewTCPHeedraApp::SendGestureEvent(ZBSDK_GESTURE_CONTACT_STATE state, int board, CZBSDKWnd& window,
                                       ZBSDK_GESTURE_TYPE type, int x, int y, float angle, float scale)
{
    if (theApp_G.m_pZBSDKServer)
        theApp_G.m_pZBSDKServer->SendGestureEvent(GetID(), state, board, window, type, x, y, angle, scale);
}

void NewTCPHeedraApp::SendGestureEventEx(ZBSDK_GESTURE_CONTACT_STATE state, int board, CZBSDKWnd& window,
                                         ZBSDK_GESTURE_TYPE type, int x, int y, float angle, float scale, int x1,
                                         int y1, int x2, int y2)
{
    if (theApp_G.m_pZBSDKServer)
        theApp_G.m_pZBSDKServer->SendGestureEventEx(GetID(), state, board, window, type, x, y, angle, scale, x1, y1,
                                                    x2, y2);
}

void NewTCPHeedraApp::RegisterWindow(CZBSDKWnd window, bool acceptXmlAnnotations)
{
    AddHeedraWindow(new NewTCPHeedraWin(this, window, acceptXmlAnnotations));
}

void NewTCPHeedraApp::SendMouseEvents(CZBSDKWnd window, ZBSDK_MOUSE_EVENT_FLAG flags, int pointer)
{
    if (auto* registered = dynamic_cast<NewTCPHeedraWin*>(GetHeedraWindowList().HeedraWindowFromHWND(window)))
        registered->SendMouseEvents(flags, pointer);
}

void NewTCPHeedraApp::SendGestures(CZBSDKWnd window, ZBSDK_GESTURE_EVENT_FLAG flags, int board)
{
    if (auto* registered = dynamic_cast<NewTCPHeedraWin*>(GetHeedraWindowList().HeedraWindowFromHWND(window)))
        registered->SetSendGestures(board, static_cast<int>(flags));
}

void NewTCPHeedraApp::MonitorXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point, tagPOINT raw,
                                bool projected)
{
    CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer;
    if (!server)
        return;
    server->SendXYRaw(GetID(), raw.x, raw.y, 0, contact, state);
    if (projected)
        server->SendXY(GetID(), point.x, point.y, 0, contact, state);
}

void NewTCPHeedraApp::MonitorXY(const std::vector<int>& clients, int contact, ZBSDK_CONTACT_STATE state,
                                tagPOINT point, tagPOINT raw, bool projected)
{
    CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer;
    if (!server || clients.empty())
        return;
    server->SendXYRaw(clients, raw.x, raw.y, 0, contact, state);
    if (projected)
        server->SendXY(clients, point.x, point.y, 0, contact, state);
}

void NewTCPHeedraApp::MonitorXY(const std::vector<int>& clients, CZBSDKContactList& contacts)
{
    if (theApp_G.m_pZBSDKServer && !clients.empty())
        theApp_G.m_pZBSDKServer->SendMultiPointContact(clients, contacts);
}

void NewTCPHeedraApp::MonitorXY(CZBSDKContactList& contacts)
{
    if (m_sendMultiPointContacts)
        SendMultiPointContact(contacts);
}

void NewTCPHeedraApp::SendMultiPointContact(CZBSDKContactList& contacts)
{
    if (theApp_G.m_pZBSDKServer)
        theApp_G.m_pZBSDKServer->SendMultiPointContact(GetID(), contacts);
}

void NewTCPHeedraApp::AddRequestedRawData(int board, int message)
{
    const std::pair<int, int> request(board, message);
    if (std::find(m_rawDataRequests.begin(), m_rawDataRequests.end(), request) == m_rawDataRequests.end())
        m_rawDataRequests.push_back(request);
}

int NewTCPHeedraApp::RemoveRequestedRawData(int board, int message)
{
    if (board == -1 && message == -1)
        m_rawDataRequests.clear();
    else
        m_rawDataRequests.erase(std::remove(m_rawDataRequests.begin(), m_rawDataRequests.end(),
                                            std::pair<int, int>(board, message)),
                                m_rawDataRequests.end());
    return static_cast<int>(m_rawDataRequests.size());
}

void NewTCPHeedraApp::SendRequestedRawData(int board, int message, unsigned char* data, int length)
{
    CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer;
    const std::pair<int, int> request(board, message);
    if (!server || std::find(m_rawDataRequests.begin(), m_rawDataRequests.end(), request) == m_rawDataRequests.end())
        return;
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK Sending Raw Data appID %d from board %d message %d length %d.", GetID(), board,
               message, length);
    server->SendRawData(GetID(), board, message, data, length);
}

void NewTCPHeedraApp::SetCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority)
{
    auto found = m_captureFlags.find(board);
    if (found == m_captureFlags.end())
        m_captureFlags[board] = {flags, priority};
    else if (flags != ZB_CF_NONE)
        found->second = {flags, priority};
    else
        m_captureFlags.erase(found);
}

ZBSDK_CAPTURE_FLAG NewTCPHeedraApp::GetCaptureContactsFlags(int board)
{
    auto found = m_captureFlags.find(board);
    return found == m_captureFlags.end() ? ZB_CF_NONE : found->second.first;
}

int NewTCPHeedraApp::GetToolChangeFlag(ZBSDK_TOOL_CHANGE_TYPE type)
{
    switch (static_cast<int>(type)) {
    case ZB_TCT_XML_AND_AFTER_FLOATING_TOOLS:
        return 1;
    case ZB_TCT_XML_ALL:
        return 2;
    default:
        return 0;
    }
}
