// Delivery of the multi-point handler's sorted contacts: SDK contact lists and single events,
// monitors, non-projected positions, gesture recognition and the mouse.

#include <algorithm>
#include <cstdint>

#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CMultiPointContactHandler.h"
#include "CZENTABoard.h"
#include "DesktopWindows.h"
#include "NewTCPHeedraApp.h"
#include "ServiceLog.h"
#include "ZBHeedraWindow.h"
#include "ZBrdSDK.h"

namespace {

// Every field of an SDK contact.
struct ContactFields {
    explicit ContactFields(const CZBSDKContact& contact)
    {
        contact.GetContactData(window, state, time, pointerId, x, y, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7]);
    }
    CZBSDKWnd window;
    ZBSDK_CONTACT_STATE state = ZBSDK_CONTACT_NONE;
    unsigned long time = 0;
    int pointerId = 0;
    float x = 0, y = 0;
    float m[8] = {};
};

}  // namespace

NewTCPHeedraApp* CMultiPointContactHandler::SocketApp(ZBHeedraApp* app)
{
    return dynamic_cast<NewTCPHeedraApp*>(app);
}

CMouseHandlerListItem::CMouseHandlerListItem(boost::shared_ptr<CMouseHandler> handler)
    : m_pMouseHandler(std::move(handler))
{
}

CMouseHandlerListItem::~CMouseHandlerListItem() = default;

// --- SDK lists ---

void CMultiPointContactHandler::AddContactToList(const CContactPoint& p, CZBSDKContactList& list,
                                                 bool toSystemCoords, bool noWindow)
{
    unsigned long time = 0;
    int id = 0;
    float m[CContactPoint::kMeasureCount];
    p.GetPointData(time, id, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9]);
    const CZBSDKWnd window = noWindow ? CZBSDKWnd() : GetContactWindow(id);
    if (toSystemCoords) {
        tagPOINT system = {0, 0};
        ConvertPointToSystemCoords(Truncated(m[0], m[1]), system);
        m[0] = float(system.x);
        m[1] = float(system.y);
    }
    list.Add(CZBSDKContact(window, GetContactState(id), time, GetPointerId(id, m_nBoardNumber), m[0], m[1], m[2],
                           m[3], m[4], m[5], m[6], m[7], m[8], m[9]));
}

void CMultiPointContactHandler::GetSDKContactList(const Frame& frame, CZBSDKContactList& list, bool toSystemCoords,
                                                  bool noWindow)
{
    list.Clear();
    for (const CContactPoint& p : frame)
        AddContactToList(p, list, toSystemCoords, noWindow);
}

void CMultiPointContactHandler::SendContactsToMultiTouchSDKApps(CZBSDKContactList& list)
{
    CZBSDKContactList& pending = m_pendingList;
    CZBSDKContactList& rest = m_restList;
    CZBSDKContactList& batch = m_batchList;
    pending = list;
    rest.Clear();
    batch.Clear();
    while (pending.GetCount()) {
        CZBSDKWnd targetWindow;
        unsigned int targetProcess = 0;
        for (int i = 0; i < pending.GetCount(); ++i) {
            CZBSDKContact contact;
            pending.GetAt(i, contact);
            const ContactFields c(contact);
            const unsigned int process = GetContactProcess(GetContactId(c.pointerId));
            if (i == 0) {
                targetWindow = c.window;
                targetProcess = process;
                batch.Add(contact);
            } else if ((targetProcess == 0 && c.window == targetWindow && process == 0) ||
                       (targetProcess != 0 && process == targetProcess)) {
                batch.Add(contact);
            } else {
                rest.Add(contact);
            }
        }
        pending = rest;
        rest.Clear();
        if (batch.GetCount()) {
            ZBrdSDK& registry = Registry();
            ZBrdSDKLockAppData lock(registry);
            ZBHeedraAppList& apps = registry.HeedraAppList();
            NewTCPHeedraApp* target = nullptr;
            if (targetProcess == 0) {
                if (ZBHeedraWindow* window = apps.HeedraWindowFromHWND(targetWindow))
                    target = SocketApp(window->GetZBHeedraApp());
            } else {
                target = SocketApp(apps.HeedraAppFromProcID(targetProcess));
            }
            if (target)
                target->SendMultiPointContact(batch);
        }
        batch.Clear();
    }
}

void CMultiPointContactHandler::SendContactsToSDKApps(CZBSDKContactList& list)
{
    ZBrdSDK& registry = Registry();
    ZBrdSDKLockAppData lock(registry);
    ZBHeedraAppList& apps = registry.HeedraAppList();
    for (int i = 0; i < list.GetCount(); ++i) {
        CZBSDKContact contact;
        list.GetAt(i, contact);
        const ContactFields c(contact);
        // Contacts given to a process have no single-event sender on this platform (no process
        // is ever found under a point); only registered windows of socket clients take them.
        if (GetContactProcess(GetContactId(c.pointerId)) != 0)
            continue;
        ZBHeedraWindow* window = apps.HeedraWindowFromHWND(c.window);
        if (!window || !SocketApp(window->GetZBHeedraApp()))
            continue;
        window->SendProjXY(static_cast<unsigned short>(c.pointerId & 0xFFFF), c.state, c.pointerId,
                           Truncated(c.x, c.y), static_cast<long>(c.m[5]));
    }
}

void CMultiPointContactHandler::HandleMonitorXY(const Frame& frame, bool projected)
{
    if (!ZBHeedraApp::AnyMonitorApps())
        return;
    ZBrdSDK& registry = Registry();
    ZBrdSDKLockAppData lock(registry);
    ZBHeedraAppList& apps = registry.HeedraAppList();
    // Socket clients take each event serialised once for all of them; the other applications
    // through their own MonitorXY.
    m_monitorListClients.clear();
    m_monitorPointClients.clear();
    bool listMade = false;
    for (ZBHeedraApp* app = apps.First(); app; app = app->Next()) {
        if (!app->IsMonitor())
            continue;
        const int client = app->GetMonitorClientId();
        if (!app->GetSendMultiPointContacts()) {
            if (client >= 0)
                m_monitorPointClients.push_back(client);
            else
                SendMonitorPoints(frame, projected, app, m_monitorPointClients);
            continue;
        }
        if (!listMade) {
            m_monitorList.Clear();
            GetSDKContactList(frame, m_monitorList, true, true);
            listMade = true;
        }
        if (client >= 0)
            m_monitorListClients.push_back(client);
        else
            app->MonitorXY(m_monitorList);
    }
    if (!m_monitorListClients.empty())
        NewTCPHeedraApp::MonitorXY(m_monitorListClients, m_monitorList);
    if (!m_monitorPointClients.empty())
        SendMonitorPoints(frame, projected, nullptr, m_monitorPointClients);
}

void CMultiPointContactHandler::SendMonitorPoints(const Frame& frame, bool projected, ZBHeedraApp* app,
                                                  const std::vector<int>& clients)
{
    for (const CContactPoint& p : frame) {
        const int id = p.Id();
        const tagPOINT position = projected ? Truncated(p.X(), p.Y()) : tagPOINT{0, 0};
        float rawX = 0, rawY = 0;
        GetRawContactPoint(id, rawX, rawY);
        const int pointer = GetPointerId(id, m_nBoardNumber);
        const tagPOINT raw = Truncated(rawX, rawY);
        if (app)
            app->MonitorXY(pointer, GetContactState(id), position, raw, projected);
        else
            NewTCPHeedraApp::MonitorXY(clients, pointer, GetContactState(id), position, raw, projected);
    }
}

void CMultiPointContactHandler::HandleNonprojContacts(const Frame& frame)
{
    const tagFULLSCALECALDATA& scale = m_settings.fullScale;
    if (scale.XSize == 0 || scale.YSize == 0) {
        if (!frame.empty() && !m_bFullScaleZeroLogged) {
            m_bFullScaleZeroLogged = true;
            ZBDEBUGLOG(ZBLOG_SERVICE, L"%s:  Full-scale size is 0; non-projected contacts are not sent.",
                       m_strPortName.GetString());
        }
        return;
    }
    for (const CContactPoint& p : frame) {
        const int32_t x = static_cast<int32_t>(p.X());
        const int32_t y = static_cast<int32_t>(p.Y());
        const int32_t nx = ((x - scale.XOffset) * 4096) / scale.XSize;
        const int32_t ny = ((y - scale.YOffset) * 4096) / scale.YSize;
        Registry().SendNonprojXY(GetPointerId(p.Id(), m_nBoardNumber), GetContactState(p.Id()),
                                 tagPOINT{nx < 0 ? 0 : nx, ny < 0 ? 0 : ny});
    }
}

// --- gesture recognition ---

bool CMultiPointContactHandler::SendContactsToGestureRecognition(CZBSDKContactList& list, CameraFrame* cameraFrame)
{
    if (!m_settings.doGesture)
        return m_singlePointRecognizer.CheckForGestures(list) != 0;
    if (cameraFrame) {
        m_bellagonGesture.ProcessFrameCheckForGestures(*cameraFrame);
        return false;
    }
    if (!m_pGestureDetectionLayer)
        return true;
    return m_pGestureDetectionLayer->CheckForGestures(list) != 0;
}

// --- the mouse ---

void CMultiPointContactHandler::SendContactsToMouse(CZBSDKContactList& list)
{
    m_mouseAssist.DoMouseAssistOnList(list);
    for (int i = 0; i < list.GetCount(); ++i) {
        CZBSDKContact contact;
        list.GetAt(i, contact);
        boost::shared_ptr<CMouseHandler> handler = FindMouseHandlerForContact(contact);
        if (handler)
            SendContactToMouseHdl(handler, contact);
    }
}

boost::shared_ptr<CMouseHandler> CMultiPointContactHandler::FindMouseHandlerForContact(const CZBSDKContact& contact)
{
    const ContactFields c(contact);
    const int pointer = c.pointerId;
    if (c.state == ZBSDK_CONTACT_DOWN) {
        boost::shared_ptr<CMouseHandlerListItem> taken;
        for (const auto& item : m_mouseHandlers) {
            if (item->m_bInUse)
                continue;
            Log(ZBLOG_DEBUG, L"%s:  Unused mouse handler with id %d found for contact id %d", item->m_nPointerId,
                static_cast<unsigned int>(pointer));
            taken = item;
            break;
        }
        if (!taken && int(m_mouseHandlers.size()) < GetMaxMouseHandlers()) {
            Log(ZBLOG_DEBUG, L"%s:  Creating mouse handler for contact id %d", pointer);
            taken.reset(new CMouseHandlerListItem(theApp_G.m_mouseHandler));
            m_mouseHandlers.push_back(taken);
        }
        if (!taken) {
            Log(ZBLOG_DEBUG, L"%s:  Did not find mouse handler for contact id %d", pointer);
            return boost::shared_ptr<CMouseHandler>();
        }
        const bool first = std::none_of(m_mouseHandlers.begin(), m_mouseHandlers.end(),
                                        [](const auto& item) { return item->m_bInUse; });
        if (first)
            m_nFirstMousePointerId = pointer;
        taken->m_bInUse = true;
        taken->m_nPointerId = pointer;
        return taken->m_pMouseHandler;
    }
    if (c.state != ZBSDK_CONTACT_MOVE && c.state != ZBSDK_CONTACT_UP)
        return boost::shared_ptr<CMouseHandler>();
    for (const auto& item : m_mouseHandlers) {
        if (!item->m_bInUse || item->m_nPointerId != pointer)
            continue;
        if (c.state == ZBSDK_CONTACT_UP)
            item->m_bInUse = false;
        return item->m_pMouseHandler;
    }
    return boost::shared_ptr<CMouseHandler>();
}

void CMultiPointContactHandler::SendContactToMouseHdl(const boost::shared_ptr<CMouseHandler>& handler,
                                                      const CZBSDKContact& contact)
{
    if (!handler)
        return;
    const ContactFields c(contact);
    const tagPOINT pt = Truncated(c.x, c.y);
    const int zone = m_settings.doubleClickZone;
    const bool assist = m_settings.doubleClickAssist;
    handler->SetPointerID(c.pointerId == m_nFirstMousePointerId ? c.pointerId : (c.pointerId | 0x8000));
    switch (c.state) {
    case ZBSDK_CONTACT_MOVE:
        handler->MouseMoveTo(c.pointerId, pt, zone, assist, true, 65535);
        break;
    case ZBSDK_CONTACT_UP:
        handler->MouseButtonUp(c.pointerId, pt);
        break;
    case ZBSDK_CONTACT_DOWN: {
        const int id = GetContactId(c.pointerId);
        unsigned int tool = 0;
        if (!m_board.GetToolForContact(id, tool))
            tool = m_board.GetTool();
        handler->SetContactBehaviour(tool == 0   ? ZENTABoardPrivate::FINGER_MOUSE_CLICK
                                     : tool == 1 ? ZENTABoardPrivate::ERASER_MOUSE_CLICK
                                                 : ZENTABoardPrivate::PEN_MOUSE_CLICK);
        handler->SetToolMode(m_board.GetToolMode(id));
        handler->MouseButtonDown(c.pointerId, pt, zone, assist, 0xFFFF);
        break;
    }
    default:
        break;
    }
}
