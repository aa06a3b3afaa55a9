// Windows, roles and subscriptions of the client core: what it registers and keeps for the
// replay after a reconnection.

#include <algorithm>

#include "C3IntMessage.h"
#include "CEmptyMessage.h"
#include "CIntMessage.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKInternal.h"
#include "ZBSDKMessageIds.h"

namespace {

// Replaces the flag stored under `key`, or adds it.
void StoreFlag(std::vector<std::pair<int, int>>& flags, int key, int flag)
{
    auto found = std::find_if(flags.begin(), flags.end(), [key](const auto& entry) { return entry.first == key; });
    if (found != flags.end())
        found->second = flag;
    else
        flags.emplace_back(key, flag);
}

}  // namespace

CZBSDKWnd CZBSDKInternal::GetMainWnd()
{
    CCriticalSectionProtectScope guard(&m_windowLock);
    return m_mainWindow;
}

CZBSDKInternal::AttachedWindow* CZBSDKInternal::FindAttached(const CZBSDKWnd& wnd)
{
    auto found = std::find_if(m_attached.begin(), m_attached.end(),
                              [&wnd](const AttachedWindow& entry) { return entry.window == wnd; });
    return found == m_attached.end() ? nullptr : &*found;
}

int CZBSDKInternal::AttachHWND(CZBSDKWnd& wnd, bool xml)
{
    CheckForFirstUpdate();
    CCriticalSectionProtectScope guard(&m_windowLock);
    if (m_mainWindow.IsEmpty())
        m_mainWindow = wnd;
    if (!wnd.IsEmpty()) {
        m_attached.push_back(AttachedWindow{wnd, xml, {}, {}});
        SendRegisterProjectedWindow(wnd, xml);
    }
    return RESULT_OK;
}

int CZBSDKInternal::DetachWnd(CZBSDKWnd& wnd)
{
    CCriticalSectionProtectScope guard(&m_windowLock);
    if (m_mainWindow == wnd)
        m_mainWindow.Empty();
    if (wnd.IsEmpty())
        return RESULT_OK;
    auto found = std::find_if(m_attached.begin(), m_attached.end(),
                              [&wnd](const AttachedWindow& entry) { return entry.window == wnd; });
    if (found != m_attached.end())
        m_attached.erase(found);
    CSmartPointer<MessageIntf> message;
    CIntMessage::Create(&message, ZBSDKMsg::DEREGISTER_WINDOW, static_cast<int>(wnd.GetWindow()));
    Transmit(message);
    return RESULT_OK;
}

int CZBSDKInternal::AttachOrient(CZBSDKWnd& wnd, bool makeMain)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    CheckForFirstUpdate();
    CCriticalSectionProtectScope guard(&m_windowLock);
    m_orientWindow = wnd;
    m_orientMakeMain = makeMain;
    m_orientMode = true;
    if (m_mainWindow.IsEmpty() && makeMain)
        m_mainWindow = wnd;
    CSmartPointer<MessageIntf> message;
    CVariableIntMessage::Create(&message, ZBSDKMsg::REGISTER_ORIENT, 1, static_cast<int>(wnd.GetWindow()));
    Transmit(message);
    return RESULT_OK;
}

int CZBSDKInternal::DetachOrient(CZBSDKWnd& wnd)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    CCriticalSectionProtectScope guard(&m_windowLock);
    m_orientMode = false;
    if (m_mainWindow == wnd)
        m_mainWindow.Empty();
    CSmartPointer<MessageIntf> message;
    CEmptyMessage::Create(&message, ZBSDKMsg::DEREGISTER_ORIENT);
    Transmit(message);
    return RESULT_OK;
}

int CZBSDKInternal::SetMarkerApp(bool on)
{
    {
        CCriticalSectionProtectScope guard(&m_windowLock);
        m_markerApp = on;
    }
    CSmartPointer<MessageIntf> message;
    CIntMessage::Create(&message, ZBSDKMsg::MARKER_APP, on ? 1 : 0);
    return SendAsync(message);
}

int CZBSDKInternal::SendRegisterDataMonitor()
{
    {
        CCriticalSectionProtectScope guard(&m_windowLock);
        m_dataMonitor = true;
    }
    CSmartPointer<MessageIntf> message;
    CEmptyMessage::Create(&message, ZBSDKMsg::REGISTER_DATA_MONITOR);
    return SendAsync(message);
}

void CZBSDKInternal::SendRegisterProjectedWindow(const CZBSDKWnd& wnd, bool xml)
{
    const CVariableData data(2, CVariableData::DATA_TYPE_INT32, static_cast<uint32_t>(wnd.GetWindow()),
                             CVariableData::DATA_TYPE_BOOLEAN, xml ? 1 : 0);
    CSmartPointer<MessageIntf> message;
    CVariableDataAsyncMessage::Create(&message, ZBSDKMsg::REGISTER_PROJECTED_WINDOW, &data);
    Transmit(message);
}

int CZBSDKInternal::SendMouseEvents(CZBSDKWnd& wnd, int flag, int pointer)
{
    {
        CCriticalSectionProtectScope guard(&m_windowLock);
        if (AttachedWindow* entry = FindAttached(wnd))
            StoreFlag(entry->mouseEvents, pointer, flag);
    }
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    SendMouseEventsInternal(wnd, flag, pointer);
    return RESULT_OK;
}

// The pointer travels as the board number (its low 8 bits), or -1 for every pointer.
void CZBSDKInternal::SendMouseEventsInternal(const CZBSDKWnd& wnd, int flag, int pointer)
{
    CSmartPointer<MessageIntf> message;
    C3IntMessage::Create(&message, ZBSDKMsg::MOUSE_EVENTS, static_cast<int>(wnd.GetWindow()), flag,
                         pointer == -1 ? -1 : (pointer & 0xff));
    Transmit(message);
}

int CZBSDKInternal::SendGestures(CZBSDKWnd& wnd, int flag, int board)
{
    {
        CCriticalSectionProtectScope guard(&m_windowLock);
        if (AttachedWindow* entry = FindAttached(wnd))
            StoreFlag(entry->gestures, board, flag);
    }
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    SendGesturesInternal(wnd, flag, board);
    return RESULT_OK;
}

void CZBSDKInternal::SendGesturesInternal(const CZBSDKWnd& wnd, int flag, int board)
{
    CSmartPointer<MessageIntf> message;
    CVariableIntMessage::Create(&message, ZBSDKMsg::GESTURES, 3, static_cast<int>(wnd.GetWindow()), flag, board);
    Transmit(message);
}

int CZBSDKInternal::SendMultiPointContacts(bool on)
{
    m_multiPointContacts = on;
    CSmartPointer<MessageIntf> message;
    CIntMessage::Create(&message, ZBSDKMsg::MULTI_POINT_CONTACTS, on ? 1 : 0);
    return SendAsync(message);
}

int CZBSDKInternal::SendRawInput(int board, unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3,
                                 int code)
{
    CSmartPointer<MessageIntf> message;
    CVariableIntMessage::Create(&message, ZBSDKMsg::RAW_INPUT, 6, board, b0, b1, b2, b3, code);
    return SendAsync(message);
}

int CZBSDKInternal::SendRawInputSP2(int board, const unsigned char* data, int length, bool unblock)
{
    constexpr int kFullChunk = 6, kLastChunkForNoByte = 2, kUnblock = 1;
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    if (!data || length < 0)
        length = 0;
    int at = 0;
    for (; at < length - 3; at += 4)
        SendRawInput(board, data[at], data[at + 1], data[at + 2], data[at + 3], kFullChunk);
    const int rest = length - at;
    unsigned char last[4] = {};
    for (int i = 0; i < rest; ++i)
        last[i] = data[at + i];
    SendRawInput(board, last[0], last[1], last[2], last[3], kLastChunkForNoByte + rest);
    if (unblock)
        SendRawInput(board, 0, 0, 0, 0, kUnblock);
    return RESULT_OK;
}
