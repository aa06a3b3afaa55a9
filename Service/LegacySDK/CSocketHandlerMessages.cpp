// The legacy socket messages: the records the service sends and what it does with those it reads.
#include "CSocketHandler.h"

#include <cstdint>
#include <vector>

#include "CBoardClient.h"
#include "CDidav50SDKWnd.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CMsg.h"
#include "LumetaSerializer.h"
#include "ServiceLog.h"

using ZENTABoardPrivate::CMsg;

namespace {

constexpr unsigned long kSocketWordMask = 0xFFFF;
constexpr int kSocketHighShift = 16;
// Lengths (after the length field) of the records the service sends.
constexpr uint32_t kShortLength = 16;
constexpr uint32_t kBoardLength = 29;
constexpr uint32_t kInitLength = 68;
constexpr uint32_t kTextBaseLength = 22;
// Client messages: buttons 1 to 12, tool changes as 400 + tool, erasers as 401.
constexpr unsigned int kFirstButton = 1;
constexpr unsigned int kSocketLastButton = 12;
constexpr unsigned int kToolWordBase = 400;
constexpr int kSocketEraser = 1;
constexpr int kSocketOtherEraser = 15;
// The tools of the initial values, in their order.
constexpr int kInitTools[CMsg::INIT_TOOL_COUNT] = {2, 3, 4, 5, 10, 6, 12, 13, 11};
constexpr uint32_t kSocketWordBytes = 4;

// The board's projected flag when its record holds a board object, else 0.
uint8_t ProjectedFlag(unsigned int board)
{
    CServiceSettings& settings = ServiceSettings();
    if (board < 1 || board > static_cast<unsigned int>(settings.GetBoardCount()))
        return 0;
    CCriticalSectionProtectScope lock(&theApp_G.m_boardRouter.GetBoardObjectCS());
    if (!settings.GetBoardCZENTABoardPtr(static_cast<int>(board)))
        return 0;
    return settings.GetBoardIsProjected(static_cast<int>(board)) ? 1 : 0;
}

void MakeBoardRecord(CMsg& record, uint16_t board)
{
    record.m_uiKind = CMsg::KIND_BOARD;
    record.m_uiLength = kBoardLength;
    record.m_usBoardNumber = board;
    record.m_ucBoardFlag = ProjectedFlag(board);
}

HWND SocketWindowOf(uint32_t value)
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
}

}  // namespace

bool CSocketHandler::FillRecord(CMsg& record, unsigned int message, unsigned int wParam, long lParam, int kind,
                                const std::string& text)
{
    const auto value = static_cast<unsigned long>(lParam);
    switch (message) {
    case MSG_BOARD:
        MakeBoardRecord(record, static_cast<uint16_t>(value & kSocketWordMask));
        record.m_usWord = wParam & kSocketWordMask;
        record.m_ulDWord = static_cast<uint32_t>(value >> kSocketHighShift & kSocketWordMask);
        return true;
    case MSG_PROJECTED:
    case MSG_VERSION:
        record.m_uiKind = CMsg::KIND_SHORT;
        record.m_uiLength = kShortLength;
        record.m_ulDWord = static_cast<uint32_t>(value);
        return true;
    case MSG_INITIAL_VALUES:
        FillInitialValues(record);
        return true;
    case MSG_NAMED_WINDOW_REPLY:
        record.m_uiKind = CMsg::KIND_DATA;
        record.m_uiDataKind = wParam;
        record.m_strText = text.substr(0, LumetaSerializer::CSerializer::MAX_STRING_LENGTH);
        record.m_uiLength = kTextBaseLength + static_cast<uint32_t>(record.m_strText.size());
        return true;
    default:
        break;
    }
    if (kind == KIND_CONTACT) {
        MakeBoardRecord(record, static_cast<uint16_t>(wParam & kSocketWordMask));
        record.m_usWord = wParam & kSocketWordMask;
        record.m_ulDWord = static_cast<uint32_t>(value);
        return true;
    }
    if (kind == KIND_CLIENT) {
        FillClientMessage(record, wParam, lParam);
        return true;
    }
    return false;
}

void CSocketHandler::FillClientMessage(CMsg& record, unsigned int wParam, long lParam)
{
    record.m_uiKind = CMsg::KIND_BOARD;
    record.m_uiLength = kBoardLength;
    record.m_usBoardNumber = 0;
    if (wParam >= kFirstButton && wParam <= kSocketLastButton) {
        const int board = static_cast<int>(lParam);
        record.m_usWord = wParam;
        record.m_ulDWord = static_cast<uint32_t>(ServiceSettings().GetBoardButtonAction(
            board, static_cast<int>(wParam) - 1, ServiceSettings().GetBoardIsProjected(board)));
        record.m_usBoardNumber = static_cast<uint16_t>(board);
    } else if (wParam == 0 && lParam != 0) {
        const int tool = static_cast<int>(lParam);
        if (tool == kSocketEraser || tool == kSocketOtherEraser) {
            record.m_usWord = kToolWordBase + kSocketEraser;
            record.m_ulDWord = static_cast<uint32_t>(CDidav50SDKWnd::OnQueryEraserSizeMsg());
        } else {
            record.m_usWord = (kToolWordBase + static_cast<unsigned int>(tool)) & kSocketWordMask;
            record.m_ulDWord = CDidav50SDKWnd::ToolValue(tool);
        }
    } else {
        record.m_usWord = wParam & kSocketWordMask;
        record.m_ulDWord = static_cast<uint32_t>(lParam);
    }
}

void CSocketHandler::FillInitialValues(CMsg& record)
{
    record.m_uiKind = CMsg::KIND_INIT;
    record.m_uiLength = kInitLength;
    record.m_uiInitWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(theApp_G.m_oldWndSDK.GetDIDAV50Wnd()));
    record.m_usInitWord = 0;
    record.m_uiInitEraserSize = static_cast<uint32_t>(CDidav50SDKWnd::OnQueryEraserSizeMsg());
    for (int i = 0; i < CMsg::INIT_TOOL_COUNT; ++i)
        record.m_uiInitTools[i] = CDidav50SDKWnd::ToolValue(kInitTools[i]);
}

void CSocketHandler::Dispatch(CBoardClient* client, CMsg& message)
{
    OldWndSDK& registry = theApp_G.m_oldWndSDK;
    CDidav50SDKWnd& window = *registry.GetDidav50SDK();
    const HWND target = SocketWindowOf(message.m_ulDWord);
    switch (message.m_uiMsgID) {
    case MSG_COPYDATA:
        OnCopyData(client, message);
        break;
    case MSG_MOUSE_EVENTS:
        registry.SetWantsMouseEvents(target, message.m_usWord != 0);
        break;
    case MSG_REGISTER_APP:
        registry.RegBrd50App(target, message.m_usWord, true, client);
        break;
    case MSG_DEREGISTER_WINDOW:
        registry.DeregBrd50Wnd(target, client);
        break;
    case MSG_DEREGISTER_APP:
    case MSG_DEREGISTER_APP_2:
        registry.DeregBrd50App(target, client);
        break;
    case MSG_ORIENT:
        window.OnOrient();
        break;
    case MSG_TOGGLE_RIGHT_CLICK: {
        CMouseHandler* mouse = theApp_G.m_mouseHandler.get();
        const bool right = mouse && mouse->GetNextMouseClick() == ZENTABoardPrivate::RIGHT_MOUSE_CLICK;
        window.OnRightButtonStatus(CDidav50SDKWnd::MSG_RIGHT_BUTTON_STATUS, !right);
        break;
    }
    case MSG_TOOL_CONFIGURE:
        window.OnToolConfigure();
        break;
    case MSG_TOGGLE_FLOAT_CLICK:
        window.OnNextButtonFloat();
        break;
    case MSG_PORT_CONFIGURE:
        window.OnPortConfigure();
        break;
    case MSG_REGISTER_NAMED_WINDOW:
        OnRegisterNamedWindow(client, message);
        break;
    default:
        break;
    }
}

bool CSocketHandler::Register(const std::string& label)
{
    m_label = label;
    m_windowToRegister = FindByLabel();
    return m_windowToRegister != nullptr;
}

void CSocketHandler::OnRegisterNamedWindow(CBoardClient* client, CMsg& message)
{
    // A request without text is answered with an empty text.
    const std::string text = message.m_strText;
    const bool found = Register(text);
    SetWindowToRegister(SocketWindowOf(message.m_ulDWord));
    if (!PostMsg(client, GetWindowToRegister(), MSG_NAMED_WINDOW_REPLY, found ? 1 : 0, 0, KIND_NONE, text))
        return;
    if (!found)
        return;
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"0x%x: BM_REGISTERNAMEDWINDOW\t", message.m_ulDWord);
    if (message.m_data.empty())
        return;
    message.m_data[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetWindowToRegister()));
    OnCopyData(client, message);
}

void CSocketHandler::OnCopyData(CBoardClient* client, const CMsg& message)
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"0x%x: WM_COPYDATA", message.m_ulDWord);
    // The data words, then the client's connection id. The socket is served in this process, so
    // the record is handed over directly.
    std::vector<uint32_t> words(message.m_data.begin(), message.m_data.end());
    words.push_back(static_cast<uint32_t>(client->GetId()));
    LegacyCopyData record;
    record.kind = message.m_uiDataKind;
    record.byteCount = static_cast<uint32_t>(words.size() * kSocketWordBytes);
    record.data = words.data();
    const uint32_t sender = message.m_ulDWord ? message.m_ulDWord : message.m_usWord;
    theApp_G.m_oldWndSDK.GetDidav50SDK()->On_WM_COPYDATA(SocketWindowOf(sender), &record);
}
