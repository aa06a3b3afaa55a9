// Decoders of the client core for tools, buttons, annotations, contact lists, gestures, mouse
// state, raw controller data, proximity and window states.

#include <vector>

#include "C1i1StringMessage.h"
#include "C1i1bMessage.h"
#include "C2IBufMessage.h"
#include "CMulitPointContactMessage.h"
#include "CStringMessage.h"
#include "CToolMessage.h"
#include "CZBSDKInternal.h"
#include "ZBSDKEventReaders.h"
#include "ZBSDKMessageIds.h"

using zbsdkevents::ReadInts;
using zbsdkevents::ReadList;
using zbsdkevents::Writable;

namespace {

// Gesture states of events 296 and 325.
enum GestureState { GESTURE_BEGINS = 0, GESTURE_MOVES = 1, GESTURE_ENDS = 2 };

}  // namespace

// Event 11: the tool record; the tool type picks the operation, the board is its argument.
void CZBSDKInternal::ProcessOnTool(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::ON_TOOL)
        return;
    CSmartPointer<CToolMessage> message(new CToolMessage(id));
    if (!message->Deserialize(buffer))
        return;
    int board = 0, type = 0, width = 0;
    unsigned long colour = 0, fillColour = 0;
    float opacity = 0, fillOpacity = 0;
    message->GetToolData(&board, &type, &colour, &opacity, &fillColour, &fillOpacity, &width);
    tagZBSDK_TOOL tool;
    tool.boardNumber = board;
    tool.toolType = type;
    tool.width = width;
    tool.colour = static_cast<uint32_t>(colour);
    tool.fillColour = static_cast<uint32_t>(fillColour);
    tool.opacity = opacity;
    tool.fillOpacity = fillOpacity;
    m_tools.Update(tool);
    CZBSDKHandlerSet::Notify(m_handlers.event, m_handlers.events3, [board, type](auto& h) {
        switch (type) {
        case ZBSDK_TT_NO_TOOL: h.OnNoTool(board); break;
        case ZBSDK_TT_PEN: h.OnPen(board); break;
        case ZBSDK_TT_ERASER: h.OnEraser(board); break;
        case ZBSDK_TT_RECTANGLE: h.OnRectangle(board); break;
        case ZBSDK_TT_LINE: h.OnLine(board); break;
        case ZBSDK_TT_CIRCLE: h.OnCircle(board); break;
        default: break;
        }
    });
}

// Event 25: board and tool XML, handed over as wide text, then as narrow text.
void CZBSDKInternal::ProcessToolChangeXML(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::TOOL_CHANGE_XML)
        return;
    CSmartPointer<C1i1StringMessage> message(new C1i1StringMessage(id));
    if (!message->Deserialize(buffer))
        return;
    const int board = message->GetInt1();
    m_tools.AddXMLW(board, message->GetStringW());
    std::vector<wchar_t> wide = Writable(message->GetStringW());
    CZBSDKHandlerSet::Notify(m_handlers.event, m_handlers.events3,
                             [&](auto& h) { h.OnXMLToolChangeW(board, wide.data()); });
    std::vector<char> narrow = Writable(message->GetStringA());
    CZBSDKHandlerSet::Notify(m_handlers.event, m_handlers.events3,
                             [&](auto& h) { h.OnXMLToolChangeA(board, narrow.data()); });
}

// Event 12: board and action. Named actions reach their version-2 operations; every action
// reaches the pen-tray button operation of the advanced and the version-3 event handlers.
void CZBSDKInternal::ProcessOnButton(int id, MessageBufferIntf* buffer)
{
    std::array<int, 2> v{};
    if (id != ZBSDKMsg::ON_BUTTON || !ReadInts(id, buffer, v))
        return;
    const int board = v[0];
    const auto action = static_cast<ZBSDK_BUTTON_ACTION>(v[1]);
    if (CZBSDK2EventHandler* h = m_handlers.event) {
        switch (v[1]) {
        case ZBSDK_BA_PRINT: h->OnPrint(board); break;
        case ZBSDK_BA_NEXT_PAGE: h->OnNext(board); break;
        case ZBSDK_BA_PREVIOUS_PAGE: h->OnPrevious(board); break;
        case ZBSDK_BA_CLEAR_SCREEN: h->OnClear(board); break;
        default: break;
        }
    }
    if (CZBSDK2AdvancedEventHandler* h = m_handlers.advanced) {
        switch (v[1]) {
        case ZBSDK_BA_RIGHT_CLICK: h->OnRightMouse(board); break;
        case ZBSDK_BA_MIDDLE_CLICK: h->OnMiddleMouse(board); break;
        case ZBSDK_BA_FLOATING_MOUSE: h->OnFloatMouse(board); break;
        case ZBSDK_BA_KEYBOARD: h->OnKeyboard(board); break;
        default: break;
        }
        h->OnPenTrayButton(action, board);
    }
    CZBSDKHandlerSet::Notify(static_cast<CZBSDK3EventHandler*>(nullptr), m_handlers.events3,
                             [&](CZBSDK3EventHandler& h) { h.OnPenTrayButton(action, board); });
}

// Event 261: board, exists.
void CZBSDKInternal::ProcessPenTrayExists(int id, MessageBufferIntf* buffer)
{
    std::array<int, 2> v{};
    if (id != ZBSDKMsg::PEN_TRAY_EXISTS || !ReadInts(id, buffer, v))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.boardSettings, m_handlers.boardSettings3,
                             [&v](auto& h) { h.OnPenTrayExists(v[0], v[1] != 0); });
}

// Event 20: the annotation XML as wide text, then as narrow text.
void CZBSDKInternal::ProcessOnXMLAnnot(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::ON_XML_ANNOTATION)
        return;
    CSmartPointer<CStringMessage> message(new CStringMessage(id));
    if (!message->Deserialize(buffer))
        return;
    std::vector<wchar_t> wide = Writable(message->GetStringW());
    CZBSDKHandlerSet::Notify(m_handlers.event, m_handlers.events3, [&](auto& h) { h.OnXMLAnnotW(wide.data()); });
    std::vector<char> narrow = Writable(message->GetStringA());
    CZBSDKHandlerSet::Notify(m_handlers.event, m_handlers.events3, [&](auto& h) { h.OnXMLAnnotA(narrow.data()); });
}

// Event 117: the board in the low byte of the word, the tile (255: the whole board) in the
// second, and whether to bring the ink layer up.
void CZBSDKInternal::ProcessBringUpAcetate(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::BRING_UP_ACETATE)
        return;
    CSmartPointer<C1i1bMessage> message(new C1i1bMessage(id));
    if (!message->Deserialize(buffer))
        return;
    int word = 0;
    bool bringUp = false;
    message->Get1i1bData(&word, &bringUp);
    const int board = word & 0xFF, tile = (word >> 8) & 0xFF;
    if (CZBSDK2BoardSettingsEventHandler* h = m_handlers.boardSettings) {
        h->OnBringUpAcetate(bringUp, board);
        h->OnBringUpAcetateOnBoardOrTile(bringUp, board, tile);
    }
    CZBSDKHandlerSet::Notify(static_cast<CZBSDK3BoardSettingsEventHandler*>(nullptr), m_handlers.boardSettings3,
                             [&](auto& h) { h.OnBringUpAcetateOnBoardOrTile(bringUp, board, tile); });
}

// Event 160: the new mouse state.
void CZBSDKInternal::ProcessMouseStateChange(int id, MessageBufferIntf* buffer)
{
    std::array<int, 1> v{};
    if (id != ZBSDKMsg::MOUSE_STATE_CHANGE || !ReadInts(id, buffer, v))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.advanced, m_handlers.advanced3,
                             [&v](auto& h) { h.OnMouseStateChange(static_cast<ZBSDK_MOUSE_STATE>(v[0])); });
}

// Event 162: board, message id and the controller's bytes (null for none), valid during the
// calls; the version-3 diagnostics handlers get them after the advanced handler.
void CZBSDKInternal::ProcessRawDataMessage(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::RAW_DATA)
        return;
    CSmartPointer<C2IBufMessage> message(new C2IBufMessage(id));
    if (!message->Deserialize(buffer))
        return;
    int board = 0, messageId = 0, length = 0;
    message->Get2IBufData(&board, &messageId, nullptr, &length);
    std::vector<unsigned char> data(static_cast<size_t>(length > 0 ? length : 0));
    if (!data.empty())
        message->Get2IBufData(nullptr, nullptr, data.data(), &length);
    unsigned char* bytes = data.empty() ? nullptr : data.data();
    if (CZBSDK2AdvancedEventHandler* h = m_handlers.advanced)
        h->OnRawDataFromController(board, messageId, bytes, length);
    CZBSDKHandlerSet::Notify(static_cast<CZBSDK3DiagEventHandler*>(nullptr), m_handlers.diag3,
                             [&](auto& h) { h.OnRawDataFromController(board, messageId, bytes, length); });
}

// Event 285: the contact list, each contact moved into its own window's coordinates.
void CZBSDKInternal::ProcessMultiPointContact(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::MULTI_POINT_CONTACT)
        return;
    CSmartPointer<CMulitPointContactMessage> message(new CMulitPointContactMessage(id));
    if (!message->Deserialize(buffer))
        return;
    CZBSDKContactList contacts;
    message->GetMulitPointContact(contacts);
    contacts.ConvertXYFromScreenToWindow();
    CZBSDKHandlerSet::Notify(m_handlers.advanced, m_handlers.advanced3,
                             [&](auto& h) { h.OnMultiPointContact(contacts); });
}

// Event 296: state, board, window, type, x, y (int32), a, b (float).
void CZBSDKInternal::ProcessSendGestureEvent(int id, MessageBufferIntf* buffer)
{
    int state = 0, board = 0, window = 0, type = 0, x = 0, y = 0;
    float a = 0, b = 0;
    const auto read = [&](CVariableData& data) {
        constexpr int INT32 = CVariableData::DATA_TYPE_INT32, FLOAT = CVariableData::DATA_TYPE_FLOAT;
        return data.GetData(8, INT32, &state, INT32, &board, INT32, &window, INT32, &type, INT32, &x, INT32, &y,
                            FLOAT, &a, FLOAT, &b);
    };
    if (id != ZBSDKMsg::GESTURE_EVENT || !ReadList(id, buffer, read))
        return;
    CZBSDKWnd wnd(static_cast<uint32_t>(window));
    const auto gesture = static_cast<ZBSDK_GESTURE_TYPE>(type);
    CZBSDKHandlerSet::Notify(m_handlers.advanced, m_handlers.advanced3, [&](auto& h) {
        switch (state) {
        case GESTURE_BEGINS: h.OnGestureDown(board, wnd, gesture, x, y, a, b); break;
        case GESTURE_MOVES: h.OnGestureMove(board, wnd, gesture, x, y, a, b); break;
        case GESTURE_ENDS: h.OnGestureUp(board, wnd, gesture, x, y, a, b); break;
        default: break;
        }
    });
}

// Event 325: as event 296, then two further points x2, y2, x3, y3 (int32).
void CZBSDKInternal::ProcessSendGestureExEvent(int id, MessageBufferIntf* buffer)
{
    int state = 0, board = 0, window = 0, type = 0, x = 0, y = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    float a = 0, b = 0;
    const auto read = [&](CVariableData& data) {
        constexpr int INT32 = CVariableData::DATA_TYPE_INT32, FLOAT = CVariableData::DATA_TYPE_FLOAT;
        return data.GetData(12, INT32, &state, INT32, &board, INT32, &window, INT32, &type, INT32, &x, INT32, &y,
                            FLOAT, &a, FLOAT, &b, INT32, &x2, INT32, &y2, INT32, &x3, INT32, &y3);
    };
    if (id != ZBSDKMsg::GESTURE_EX_EVENT || !ReadList(id, buffer, read))
        return;
    CZBSDKWnd wnd(static_cast<uint32_t>(window));
    const auto gesture = static_cast<ZBSDK_GESTURE_TYPE>(type);
    CZBSDKHandlerSet::Notify(m_handlers.advanced, m_handlers.advanced3, [&](auto& h) {
        switch (state) {
        case GESTURE_BEGINS: h.OnGestureDownEx(board, wnd, gesture, x, y, a, b, x2, y2, x3, y3); break;
        case GESTURE_MOVES: h.OnGestureMoveEx(board, wnd, gesture, x, y, a, b, x2, y2, x3, y3); break;
        case GESTURE_ENDS: h.OnGestureUpEx(board, wnd, gesture, x, y, a, b, x2, y2, x3, y3); break;
        default: break;
        }
    });
}

// Event 324: board, proximity state.
void CZBSDKInternal::ProcessProximityStateChange(int id, MessageBufferIntf* buffer)
{
    std::array<int, 2> v{};
    if (id != ZBSDKMsg::PROXIMITY_STATE_CHANGE || !ReadInts(id, buffer, v))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.advanced, m_handlers.advanced3, [&v](auto& h) {
        h.OnProximityStateChange(v[0], static_cast<ZBSDK_PROXIMITY_STATE>(v[1]));
    });
}

// Event 332: state, window, flags, the application the window belongs to.
void CZBSDKInternal::ProcessSendWindowState(int id, MessageBufferIntf* buffer)
{
    std::array<int, 4> v{};
    if (id != ZBSDKMsg::WINDOW_STATE || !ReadInts(id, buffer, v))
        return;
    const CZBSDKWnd window(static_cast<uint32_t>(v[1]));
    CZBSDKHandlerSet::Notify(m_handlers.advanced, m_handlers.advanced3, [&](auto& h) {
        h.OnWindowState(static_cast<_ZBSDK_WINDOW_STATE>(v[0]), window, static_cast<_ZBSDK_WND_FLAGS>(v[2]), v[3]);
    });
}
