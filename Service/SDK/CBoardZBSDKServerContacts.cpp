// Contact, mouse and gesture requests: delivery of the contacts over a window, the mouse state,
// raw input and raw data, contact lists, gestures, captures, focus and proximity.
#include <iterator>
#include <utility>
#include <vector>

#include "CBoardZBSDKServer.h"
#include "CBoardZBSDKServerDevices.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CServiceSettings.h"
#include "CZENTABoard.h"
#include "DesktopWindows.h"
#include "NewTCPHeedraApp.h"
#include "ServiceLog.h"
#include "SdkBoardAccess.h"

using sdkboards::SocketApp;

namespace {
using ZENTABoardPrivate::NEXTMOUSECLICK;

// SDK mouse states 0 to 6 and the service's next clicks, in both directions.
constexpr NEXTMOUSECLICK kServiceOfSdkState[] = {
    ZENTABoardPrivate::LEFT_MOUSE_CLICK,  ZENTABoardPrivate::MIDDLE_MOUSE_CLICK, ZENTABoardPrivate::RIGHT_MOUSE_CLICK,
    ZENTABoardPrivate::CTRL_MOUSE_CLICK,  ZENTABoardPrivate::ALT_MOUSE_CLICK,    ZENTABoardPrivate::SHIFT_MOUSE_CLICK,
    ZENTABoardPrivate::FLOAT_MOUSE_CLICK,
};

const wchar_t* MouseEventFlagName(int flag)
{
    static const wchar_t* const names[] = {L"ZB_MEF_DEFAULT", L"ZB_MEF_ALWAYS", L"ZB_MEF_NEVER", L"ZB_MEF_ALWAYS_2"};
    return flag >= 0 && flag < 4 ? names[flag] : L"";
}

const wchar_t* GestureFlagName(int flag)
{
    static const wchar_t* const names[] = {L"ZB_GEF_DEFAULT", L"ZB_GEF_SEND_THROUGH_SDK", L"ZB_GEF_SEND_THROUGH_OS",
                                           L"ZB_GEF_SEND_ALL_THROUGH_SDK", L"ZB_GEF_SEND_NONE"};
    return flag >= 0 && flag < 5 ? names[flag] : L"";
}

const wchar_t* CaptureFlagName(int flag)
{
    static const wchar_t* const names[] = {L"ZB_CF_NONE", L"ZB_CF_CAPTURE_PEN", L"ZB_CF_CAPTURE_FINGER",
                                           L"ZB_CF_CAPTURE_ALL"};
    return flag >= 0 && flag < 4 ? names[flag] : L"";
}

// Tools whose contacts go to the mouse under the default flags: none, line, rectangle, ellipse.
bool IsMouseTool(unsigned short tool)
{
    return tool == 0 || tool == 11 || tool == 12 || tool == 13;
}
}  // namespace

ZBSDK_MOUSE_STATE CBoardZBSDKServer::ServiceMouseStateToZBSDKMouseState(int service)
{
    for (int sdk = 0; sdk < static_cast<int>(std::size(kServiceOfSdkState)); ++sdk)
        if (kServiceOfSdkState[sdk] == service)
            return ZBSDK_MOUSE_STATE(sdk);
    if (service >= ZENTABoardPrivate::ERASER_MOUSE_CLICK && service <= ZENTABoardPrivate::FINGER_MOUSE_CLICK)
        return ZBSDK_MOUSE_STATE(service);
    return ZBSDK_MOUSE_STATE_UNKNOWN;
}

int CBoardZBSDKServer::ZBSDKMouseStateToServiceMouseState(ZBSDK_MOUSE_STATE sdk)
{
    const int value = static_cast<int>(sdk);
    return value >= 0 && value < static_cast<int>(std::size(kServiceOfSdkState)) ? kServiceOfSdkState[value]
                                                                                 : ZENTABoardPrivate::NEXT_CLICK_NOT_SET;
}

ZBSDK_MOUSE_STATE CBoardZBSDKServer::OnGetMouseState()
{
    CMouseHandler* mouse = theApp_G.m_mouseHandler.get();
    return ServiceMouseStateToZBSDKMouseState(mouse ? mouse->GetNextMouseClick() : 0);
}

void CBoardZBSDKServer::OnSetMouseState(ZBSDK_MOUSE_STATE state)
{
    if (CMouseHandler* mouse = theApp_G.m_mouseHandler.get())
        mouse->SetNextMouseClick(static_cast<NEXTMOUSECLICK>(ZBSDKMouseStateToServiceMouseState(state)));
}

void CBoardZBSDKServer::OnSendMouseEvents(int clientId, CZBSDKWnd window, ZBSDK_MOUSE_EVENT_FLAG flag, int pointerId)
{
    const int value = static_cast<int>(flag);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSendMouseEvents, client id = %d, wnd id = 0x%x, flag = %s (%d), pointer id = %d",
               clientId, static_cast<unsigned int>(window.GetWindow()), MouseEventFlagName(value), value, pointerId);
    {
        ZBrdSDKLockAppData lock;
        NewTCPHeedraApp* app = SocketApp(clientId);
        if (!app)
            return;
        app->SendMouseEvents(window, flag, pointerId);
    }
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int first = pointerId == -1 ? 1 : (pointerId & 0xFF);
    const int last = pointerId == -1 ? settings.GetBoardCount() : (pointerId & 0xFF);
    // The switch itself runs on each board's data thread (the request only queues it), so the
    // router keeps the board alive here without meeting the contact handlers' locks.
    CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
    for (int board = first; board <= last; ++board) {
        CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
        if (!object || settings.GetBoardStatus(board) != 0)
            continue;
        bool toSdk = false;
        if (value == ZB_MEF_NEVER) {
            toSdk = true;
        } else if (value == ZB_MEF_DEFAULT) {
            toSdk = !IsMouseTool(object->GetTool());
            ZBDEBUGLOG(ZBLOG_CONTACTS, toSdk ? L"%s:  OnSendMouseEvents switch to SDK."
                                             : L"%s:  OnSendMouseEvents switch to mouse.",
                       object->PortNameForLog());
        } else if (value != ZB_MEF_ALWAYS && value != ZB_MEF_ALWAYS_2) {
            continue;
        }
        object->RequestContactHandlerSwitch(window, pointerId, toSdk);
    }
}

void CBoardZBSDKServer::OnSendMultiPointContacts(int clientId, bool on)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSendMultiPointContacts - iID %d, on %d", clientId, on ? 1 : 0);
    ZBrdSDKLockAppData lock;
    if (NewTCPHeedraApp* app = SocketApp(clientId))
        app->SetSendMultiPointContacts(on);
}

void CBoardZBSDKServer::OnRequestRawData(int clientId, int board, int message, bool send)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK Request raw data - id %d, board number %d, message %d, send %d", clientId, board,
               message, send ? 1 : 0);
    if (send)
        SdkRegistry().AppRequestRawData(clientId, board, message);
    else
        SdkRegistry().AppUnrequestRawData(clientId, board, message);
}

void CBoardZBSDKServer::OnSendGestures(int clientId, CZBSDKWnd window, ZBSDK_GESTURE_EVENT_FLAG flag, int board)
{
    const int value = static_cast<int>(flag);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK Send gestures - id %d, wnd 0x%x, flag %s (%d), board number %d", clientId,
               static_cast<unsigned int>(window.GetWindow()), GestureFlagName(value), value, board);
    ZBrdSDKLockAppData lock;
    if (NewTCPHeedraApp* app = SocketApp(clientId))
        app->SendGestures(window, flag, board);
}

void CBoardZBSDKServer::OnCaptureContacts(int clientId, int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority)
{
    const int value = static_cast<int>(flags);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK capture contacts - id %d, board number %d, flags %s (%d), priority 0x%x", clientId,
               board, CaptureFlagName(value), value, priority);
    SdkRegistry().SetCaptureContacts(clientId, board, flags, priority);
}

void CBoardZBSDKServer::OnAllowFocusForSDKContacts(int /*clientId*/, CZBSDKWnd window, bool allow)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnAllowFocusForSDKContacts - wnd 0x%x, Param %d",
               static_cast<unsigned int>(window.GetWindow()), allow ? 1 : 0);
    ZBrdSDKLockAppData lock;
    if (!IsWindow_ZBSDKWnd(window))
        return;
    if (ZBHeedraWindow* registered = SdkRegistry().HeedraAppList().HeedraWindowFromHWND(window))
        registered->SetAllowSettingFocusWithSDKContacts(allow);
}

void CBoardZBSDKServer::OnBoardStartProximityData(int clientId, int board)
{
    SetProximityData(clientId, board, true);
}

void CBoardZBSDKServer::OnBoardStopProximityData(int clientId, int board)
{
    SetProximityData(clientId, board, false);
}

void CBoardZBSDKServer::SetProximityData(int clientId, int board, bool on)
{
    sdkdevices::Checks checks;
    checks.withinBoardCount = true;
    checks.idleFlashWizard = true;
    if (board < 1 || !sdkdevices::WithBoard(board, checks, [](CZENTABoard&) {}))
        return;
    ZBrdSDKLockAppData lock;
    if (NewTCPHeedraApp* app = SocketApp(clientId))
        app->SetProximityData(on);
}

// --- raw bytes to a board --------------------------------------------------------------------------

void CBoardZBSDKServer::OnRawInput(int clientId, int board, unsigned char b0, unsigned char b1, unsigned char b2,
                                   unsigned char b3, int code)
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    if (board < 1 || board > settings.GetBoardCount())
        return;
    const bool protocol2 = settings.GetBoardIsSerialProtocol2(board);
    std::vector<unsigned char> block;
    bool deliver = false;
    if (protocol2)
        deliver = GatherRawInput(clientId, {b0, b1, b2, b3}, code, &block);
    CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
    CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
    if (!object)
        return;
    if (!protocol2) {
        object->GiveRawInput(b0, b1, b2, b3, code != 0);
        return;
    }
    if (deliver) {
        object->SetBlockProcessingInputData(true);
        object->GiveRawInput2(block.data(), static_cast<int>(block.size()));
    }
    if (code == 1)
        object->SetBlockProcessingInputData(false);
}

bool CBoardZBSDKServer::GatherRawInput(int clientId, const std::array<unsigned char, 4>& bytes, int code,
                                       std::vector<unsigned char>* block)
{
    std::lock_guard<std::mutex> guard(m_rawInputLock);
    if (code == 1) {
        m_rawInput.erase(clientId);
        return false;
    }
    const int count = code - 2;
    if (count < 0 || count > 4)
        return false;
    std::vector<unsigned char>& gathered = m_rawInput[clientId];
    if (gathered.size() + static_cast<size_t>(count) > kRawInputCap) {
        ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK raw input of client %d above %d bytes dropped", clientId,
                   static_cast<int>(kRawInputCap));
        m_rawInput.erase(clientId);
        return false;
    }
    gathered.insert(gathered.end(), bytes.begin(), bytes.begin() + count);
    if (count == 4)
        return false;
    block->swap(gathered);
    m_rawInput.erase(clientId);
    return true;
}

void CBoardZBSDKServer::OnRawDataToController(int board, int message, unsigned char* data, int length)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnRawDataToController, iBoardNumber = %d, iMessage id = 0x%x, cmd = 0x%x", board,
               message, data && length > 0 ? data[0] : 0);
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    if (message != 0 || board < 1 || board > settings.GetBoardCount() || !settings.GetBoardIsSerialProtocol2(board))
        return;
    CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
    if (CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board))
        object->SendRawDataToController(data, length);
}
