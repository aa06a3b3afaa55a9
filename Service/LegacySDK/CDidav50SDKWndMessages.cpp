// The message table of the legacy window: registered messages, fixed messages and the board
// queries; tools, board commands, launches and copy-data records live in the neighbouring files.
#include "CDidav50SDKWnd.h"

#include <algorithm>
#include <cstdint>

#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CZENTABoard.h"
#include "DesktopWindows.h"
#include "LegacyWindowMessages.h"
#include "RegistryRoots.h"
#include "ServiceLog.h"
#include "SerialSwitch.h"
#include "WindowMessages.h"

namespace {

constexpr unsigned int kServiceCodeScreenCapture = 2;
constexpr unsigned long kLogOffBit = 0x80000000ul;
constexpr int kEndSessionEvent = 3;
constexpr unsigned int kLastMouseAssistBoard = 255;
constexpr unsigned int kKeyMask = 0xFF;

// Fixed message numbers of the table.
enum : unsigned int {
    kQueryButtonAction = 1027,
    kRegisterApp = 1034,
    kDeregisterWindow = 1036,
    kDeregisterApp = 1037,
    kDeregisterApp2 = 1039,
    kDeregisterApp3 = 1043,
    kCloseSelf = 1046,
    kToggleFloatClick = 1047,
    kBoardInfo = 1060,
    kBoardSize = 1066,
    kBoardVersion = 1067,
    kDisplayOffset = 1069,
    kDisplaySize = 1070,
    kBoardProjected = 1076,
    kSettingChange = 1077,
    kUnsetOrientWindow = 1080,
    kClearLog = 1089,
    kAccepted1 = 1090,
    kAccepted2 = 1092,
    kDisplayRowsColumns = 1116,
    kPenTrayStripButtons = 1117,
    kDisplayStripButtons = 1118,
    kSoftSwitch = 1126,
    kModelNumber = 1135,
    kAlignmentUsable = 1136,
    kDeviceChangeFromService = 1525,
};

HWND WindowOf(long value)
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(static_cast<uint32_t>(value)));
}

bool IsBoardNumber(unsigned int board)
{
    return board >= 1 && board <= static_cast<unsigned int>(ServiceSettings().GetBoardCount());
}

// Runs `read` on the board's object under the board-object lock; `none` without one.
template <typename Read>
long WithBoardObject(unsigned int board, long none, Read read)
{
    if (!IsBoardNumber(board))
        return none;
    CCriticalSectionProtectScope lock(&BoardRouter().GetBoardObjectCS());
    CZENTABoard* object = ServiceSettings().GetBoardCZENTABoardPtr(static_cast<int>(board));
    return object ? read(*object) : none;
}

}  // namespace

const unsigned int CDidav50SDKWnd::m_uiServiceMsg = RegisterWindowMessage(L"ZENTA_BOARD_SERVICE_MSG");
const unsigned int CDidav50SDKWnd::m_uiMouseToolMsg = RegisterWindowMessage(L"ZENTA_MOUSE_TOOL_MSG");
const unsigned int CDidav50SDKWnd::m_uiProjInactiveMsg = RegisterWindowMessage(L"PROJ_ZENTA_BOARD_INACTIVE");

long CDidav50SDKWnd::WindowProc(HWND window, unsigned int message, unsigned int wParam, long lParam)
{
    long result = 0;
    if (HandleRegisteredMessage(message, wParam, lParam, &result) ||
        HandleFixedMessage(window, message, wParam, lParam, &result) ||
        HandleToolMessage(message, wParam, lParam, &result) || HandleBoardMessage(message, wParam, lParam, &result) ||
        HandleLaunchMessage(message, &result))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}

bool CDidav50SDKWnd::HandleRegisteredMessage(unsigned int message, unsigned int wParam, long lParam, long* result)
{
    if (message == m_uiAreYouMsg) {
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnRegisteredAreYouMessage(0x%04x, 0x%08x)", wParam,
                        static_cast<unsigned int>(lParam));
        theApp_G.m_oldWndSDK.AnnounceToTheWorld();
        *result = 0;
    } else if (message == m_uiBoardCountMsg) {
        *result = OnQueryBoardCount();
    } else if (message == m_uiMouseToolMsg) {
        *result = OnMouseToolMsg(wParam, lParam);
    } else if (message == m_uiServiceMsg) {
        if (wParam == kServiceCodeScreenCapture)
            theApp_G.m_oldWndSDK.SetScreenCapture(lParam != 0);
        *result = 0;
    } else if (message == m_uiProjInactiveMsg) {
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnProjBoardInactiveQuery");
        *result = BoardRouter().IsPentrayInactive(static_cast<unsigned short>(wParam)) ? 1 : 0;
    } else if (message == MSG_MOUSE_ASSIST_TEST) {
        ServiceSettings().LoadBoardMouseAssistSettings(static_cast<int>(wParam));
        *result = 1;
    } else if (message == MSG_MOUSE_ASSIST_UPDATE) {
        *result = OnMouseAssistUpdate();
    } else {
        return false;
    }
    return true;
}

long CDidav50SDKWnd::OnMouseAssistUpdate()
{
    const int last = std::min<int>(kLastMouseAssistBoard, ServiceSettings().GetBoardCount());
    for (int board = 1; board <= last; ++board) {
        ServiceSettings().LoadBoardMouseAssistDebugTestingProgramEnabled(board);
        ServiceSettings().LoadBoardMouseAssistTestProgHWND(board);
    }
    return 0;
}

bool CDidav50SDKWnd::HandleFixedMessage(HWND window, unsigned int message, unsigned int wParam, long lParam,
                                        long* result)
{
    OldWndSDK& registry = theApp_G.m_oldWndSDK;
    *result = 0;
    switch (message) {
    case MSG_DESTROY:
        OnDestroy();  // ends the process
        return true;
    case MSG_END_SESSION:
        *result = OnEndSession(window, wParam, lParam);
        return true;
    case MSG_COPYDATA:
    case MSG_SOCKET_CLIENT:
    case MSG_SOCKET_CONTACT:
        // Their lParam would be an object of the caller: callers of this process use
        // On_WM_COPYDATA and OldSocketMsg::SendFromMainTread.
        return true;
    case MSG_DISPLAY_CHANGE:
        *result = OnDisplayChange(wParam, lParam);
        return true;
    case MSG_KEY_DOWN:
    case MSG_KEY_UP:
        *result = SerialSwitch::OnKeyboardEvent(message == MSG_KEY_DOWN, static_cast<unsigned char>(wParam & kKeyMask));
        return true;
    case MSG_TIMER:
        OnTimer();
        return true;
    case MSG_POWER:
        BoardRouter().HandlePowerChangeNotificationFromWindow(wParam, lParam);
        return true;
    case MSG_DEVICE_CHANGE:
        BoardRouter().HandleDeviceChangeNotificationFromWindow(wParam, lParam);
        return true;
    case MSG_QUERY_PROJECTED:
        *result = OnQueryProjectedMsg();
        return true;
    case MSG_QUERY_VERSION:
        *result = OnQueryVersionMsg();
        return true;
    case kQueryButtonAction: {
        const int board = static_cast<int>(wParam);
        *result = ServiceSettings().GetBoardButtonAction(board, static_cast<int>(lParam) - 1,
                                                  ServiceSettings().GetBoardIsProjected(board));
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQueryButtonActionMsg(%d, %ld) == %ld", board, lParam,
                        *result);
        return true;
    }
    case kRegisterApp:
        registry.RegBrd50App(WindowOf(lParam), wParam, true, nullptr);
        return true;
    case kDeregisterWindow:
        registry.DeregBrd50Wnd(WindowOf(lParam));
        return true;
    case kDeregisterApp:
    case kDeregisterApp2:
    case kDeregisterApp3:
        registry.DeregBrd50App(WindowOf(lParam));
        return true;
    case kToggleRightClick: {
        CMouseHandler* mouse = theApp_G.m_mouseHandler.get();
        const bool right = mouse && mouse->GetNextMouseClick() == ZENTABoardPrivate::RIGHT_MOUSE_CLICK;
        *result = OnRightButtonStatus(MSG_RIGHT_BUTTON_STATUS, !right);
        return true;
    }
    case MSG_RIGHT_BUTTON_STATUS:
        *result = OnRightButtonStatus(wParam, lParam != 0);
        return true;
    case kCloseSelf:
        PostMessage(GetSafeHwnd(), WM_CLOSE, 0, 0);
        return true;
    case kToggleFloatClick:
        *result = OnNextButtonFloat();
        return true;
    case kBoardInfo:
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnGetBoardInfo");
        *result = static_cast<long>(BoardRouter().GetBoardInfo());
        return true;
    case kBoardSize:
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQueryBoardSize(wBoardID = %d)", wParam);
        *result = WithBoardObject(wParam, 0, [](CZENTABoard& board) { return long(board.GetBoardSize()); });
        return true;
    case kBoardVersion:
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQueryBoardVersion(wBoardID = %d)", wParam);
        *result = WithBoardObject(wParam, 0, [](CZENTABoard& board) { return long(board.GetControllerSWVersion()); });
        return true;
    case kDisplaySleep:
        BoardRouter().OnDisplaySleep(wParam != 0);
        return true;
    case kDisplayOffset: {
        int x = 0;
        int y = 0;
        BoardRouter().OnQueryDisplayOffset(static_cast<int>(wParam), &x, &y);
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQueryDisplayOffset()");
        *result = static_cast<long>((static_cast<unsigned long>(x) & kWordMask) |
                                    static_cast<unsigned long>(y) << kHighShift);
        return true;
    }
    case kDisplaySize: {
        unsigned short width = 0;
        unsigned short height = 0;
        BoardRouter().OnQueryDisplaySize(static_cast<int>(wParam), &width, &height);
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQueryDisplaySize()");
        *result = static_cast<long>(width | static_cast<unsigned long>(height) << kHighShift);
        return true;
    }
    case kBoardProjected:
        *result = IsBoardNumber(wParam) && ServiceSettings().GetBoardIsProjected(static_cast<int>(wParam)) ? 1 : 0;
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQueryIsBoardProjectedMsg(%d) = 0x%04x", wParam, *result);
        return true;
    case kSettingChange:
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnSettingsChange");
        BoardRouter().HandleSettingChange(static_cast<int>(wParam), static_cast<int>(lParam), true);
        return true;
    case kUnsetOrientWindow:
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnUnSetOrientWindow");
        registry.RegBrd50OrientApp(nullptr, 0, 0, 0, 0);
        return true;
    case MSG_SOCKET_NOTIFY:
        theApp_G.m_socketHandler.OnSocketNotify(wParam, lParam);
        return true;
    case kClearLog:
        ClearLogFile();
        return true;
    case kAccepted1:
    case kAccepted2:
        return true;
    case kDisplayRowsColumns:
        ServiceSettings().SetDisplayRows(static_cast<int>(wParam));
        ServiceSettings().SaveDisplayRows();
        ServiceSettings().SetDisplayColumns(static_cast<int>(lParam));
        ServiceSettings().SaveDisplayColumns();
        return true;
    case kPenTrayStripButtons:
        ServiceSettings().SetBoardPenTrayStripButtonCount(static_cast<int>(wParam), static_cast<int>(lParam));
        ServiceSettings().SaveBoardPenTrayStripButtonCount(static_cast<int>(wParam));
        return true;
    case kDisplayStripButtons:
        ServiceSettings().SetBoardDisplayStripButtonCount(static_cast<int>(wParam), static_cast<int>(lParam));
        ServiceSettings().SaveBoardDisplayStripButtonCount(static_cast<int>(wParam));
        return true;
    case kSoftSwitch:
        WithBoardObject(wParam, 0, [lParam](CZENTABoard& board) {
            const unsigned long value = static_cast<unsigned long>(lParam);
            board.SetSoftSwitch(static_cast<ZENTABoardPrivate::SERIAL_SWITCH_SETTING>(value & kWordMask),
                                (value >> kHighShift & kWordMask) != 0);
            return 0L;
        });
        return true;
    case kModelNumber:
        *result = WithBoardObject(wParam, 0, [](CZENTABoard& board) { return long(board.GetModelNumber()); });
        return true;
    case kAlignmentUsable:
        *result = WithBoardObject(wParam, 0, [wParam](CZENTABoard& board) {
            return long(ServiceSettings().GetBoardIsSerialProtocol2(static_cast<int>(wParam)) &&
                        board.IsHWBoardAlignmentUsable());
        });
        return true;
    case kDeviceChangeFromService:
        BoardRouter().HandleDeviceChangeNotificationFromService(0, nullptr);
        return true;
    default:
        return false;
    }
}

long CDidav50SDKWnd::OnEndSession(HWND window, unsigned int wParam, long lParam)
{
    if (wParam) {
        if (static_cast<unsigned long>(lParam) & kLogOffBit)
            m_bShowKeyboardAtLogon = ServiceSettings().LoadInt(HKEY_LOCAL_MACHINE, L"Machine", L"ShowKeyboardLogon", 0) != 0;
        else
            BoardRouter().EventNotify(kEndSessionEvent);
    }
    return DefWindowProc(window, MSG_END_SESSION, wParam, lParam);
}

long CDidav50SDKWnd::OnMouseToolMsg(unsigned int flags, long value)
{
    constexpr unsigned int kSetBehaviour = 2;
    constexpr unsigned int kSetNextClick = 4;
    constexpr unsigned int kQuery = 1;
    static const wchar_t* const kClickNames[] = {L"LEFT", L"RIGHT", L"MIDDLE", L"FLOAT", L"SHIFT", L"CTRL", L"ALT"};
    CMouseHandler* mouse = theApp_G.m_mouseHandler.get();
    const unsigned long bits = static_cast<unsigned long>(value);
    const unsigned long behaviour = bits >> kHighShift & kWordMask;
    const unsigned long click = bits & kWordMask;
    if ((flags & kSetBehaviour) && behaviour >= 1 && behaviour <= 3 && mouse)
        mouse->SetContactBehaviour(static_cast<ZENTABoardPrivate::NEXTMOUSECLICK>(behaviour));
    if ((flags & kSetNextClick) && click >= 1 && click <= 7) {
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnMouseToolMsg(SET_NEXT_MOUSE_CLICK, %s)",
                        kClickNames[click - 1]);
        if (mouse)
            mouse->SetNextMouseClick(static_cast<ZENTABoardPrivate::NEXTMOUSECLICK>(click));
    }
    if (!(flags & kQuery) || !mouse)
        return 0;
    return static_cast<long>(static_cast<unsigned long>(mouse->GetMouseButtonBehaviour()) << kHighShift |
                             (static_cast<unsigned long>(mouse->GetNextMouseClick()) & kWordMask));
}

long CDidav50SDKWnd::OnNextButtonFloat()
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnNextButtonFloat");
    if (CMouseHandler* mouse = theApp_G.m_mouseHandler.get())
        mouse->SetNextMouseClick(mouse->GetNextMouseClick() == ZENTABoardPrivate::FLOAT_MOUSE_CLICK
                                     ? ZENTABoardPrivate::NEXT_CLICK_NOT_SET
                                     : ZENTABoardPrivate::FLOAT_MOUSE_CLICK);
    return 0;
}

long CDidav50SDKWnd::OnRightButtonStatus(unsigned int message, bool on)
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnRightButtonStatus");
    CMouseHandler* mouse = theApp_G.m_mouseHandler.get();
    if (!mouse)
        return 0;
    const bool right = mouse->GetNextMouseClick() == ZENTABoardPrivate::RIGHT_MOUSE_CLICK;
    if (message == MSG_RIGHT_BUTTON_STATUS) {
        if (on)
            mouse->SetNextMouseClick(ZENTABoardPrivate::RIGHT_MOUSE_CLICK);
        else if (right)
            mouse->SetNextMouseClick(ZENTABoardPrivate::NEXT_CLICK_NOT_SET);
    }
    return mouse->GetNextMouseClick() == ZENTABoardPrivate::RIGHT_MOUSE_CLICK ? 1 : 0;
}
