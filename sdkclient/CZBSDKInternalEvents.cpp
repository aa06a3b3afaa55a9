// Event delivery of the client core: the queue, the drain, the dispatch table and the decoders.

#include "C2IntMessage.h"
#include "CMessageUtils.h"
#include "CVariableIntMessage.h"
#include "CZBSDKInternal.h"
#include "ZBSDKMessageIds.h"

namespace {

// The int32 fields of a CVariableIntMessage with `N` of them; false when the buffer is not one.
template <int N>
bool DecodeInts(int id, MessageBufferIntf* buffer, int (&values)[N])
{
    static_assert(N == 5 || N == 6, "contact events carry five or six int32");
    CSmartPointer<CVariableIntMessage> message(N == 5 ? new CVariableIntMessage(id, 5, 0, 0, 0, 0, 0)
                                                      : new CVariableIntMessage(id, 6, 0, 0, 0, 0, 0, 0));
    if (!message->Deserialize(buffer))
        return false;
    if constexpr (N == 5)
        message->GetVariableIntData(5, &values[0], &values[1], &values[2], &values[3], &values[4]);
    else
        message->GetVariableIntData(6, &values[0], &values[1], &values[2], &values[3], &values[4], &values[5]);
    return true;
}

}  // namespace

void CZBSDKInternal::OnMessageReceived(MessageBufferIntf* buffer)
{
    QueueData(buffer);
    if (CZBSDK2EventHandler* handler = m_handlers.event) {
        if (handler->OnMessageReceived())
            return;
    } else if (CZBSDK3MessageReceivedEventHandler* handler = m_handlers.messageReceived) {
        handler->OnMessageReceived();
        return;
    }
    ProcessData(-1);
}

void CZBSDKInternal::QueueData(MessageBufferIntf* buffer)
{
    m_queue.Append(buffer);
}

int CZBSDKInternal::ProcessData(int count)
{
    while (count != 0) {
        CSmartPointer<MessageBufferIntf> buffer;
        std::size_t remaining = 0;
        if (!m_queue.TakeOldest(&buffer, &remaining))
            return 0;
        const int id = CMessageUtils::DecodeMessageID(buffer);
        if (id >= 0 && id < static_cast<int>(m_table.size()) && m_table[id])
            (this->*m_table[id])(id, buffer);
        if (count == 1)
            return static_cast<int>(remaining);
        if (count > 1)
            --count;
    }
    return 0;
}

void CZBSDKInternal::CreateJumpTable()
{
    m_table.assign(TABLE_SIZE, nullptr);
    const struct {
        int id;
        Decoder decoder;
    } entries[] = {
        {ZBSDKMsg::ON_XY, &CZBSDKInternal::ProcessOnXY},
        {ZBSDKMsg::ON_XY_NON_PROJECTED, &CZBSDKInternal::ProcessOnXYNonProj},
        {ZBSDKMsg::ON_XY_RAW, &CZBSDKInternal::ProcessOnXYRaw},
        {ZBSDKMsg::ON_XY_TO_WINDOW, &CZBSDKInternal::ProcessOnXYToWnd},
        {ZBSDKMsg::BOARD_TEST, &CZBSDKInternal::ProcessBoardTest},
        {ZBSDKMsg::BOARD_SETTINGS_CHANGE, &CZBSDKInternal::ProcessBoardSettingsChange},
        {ZBSDKMsg::BOARD_CAPABILITIES, &CZBSDKInternal::ProcessOnBoardCapabilities},
        {ZBSDKMsg::REREGISTER_WITH_SERVER, &CZBSDKInternal::ProcessReregisterWithServer},
    };
    for (const auto& entry : entries)
        if (entry.id >= 0 && entry.id < TABLE_SIZE)
            m_table[entry.id] = entry.decoder;
}

void CZBSDKInternal::DestroyJumpTable()
{
    m_table.clear();
}

int CZBSDKInternal::SetZBSDK3MessageReceivedEventHandler(CZBSDK3MessageReceivedEventHandler* handler)
{
    m_handlers.messageReceived = handler;
    return RESULT_OK;
}

#define ZBSDK_HANDLER_LIST(Kind, list)                                     \
    int CZBSDKInternal::AddZBSDK3##Kind(CZBSDK3##Kind* handler)            \
    {                                                                      \
        CZBSDKHandlerSet::Add(m_handlers.list, handler);                   \
        return RESULT_OK;                                                  \
    }                                                                      \
    int CZBSDKInternal::RemoveZBSDK3##Kind(CZBSDK3##Kind* handler)         \
    {                                                                      \
        CZBSDKHandlerSet::Remove(m_handlers.list, handler);                \
        return RESULT_OK;                                                  \
    }
ZBSDK_HANDLER_LIST(EventHandler, events3)
ZBSDK_HANDLER_LIST(AdvancedEventHandler, advanced3)
ZBSDK_HANDLER_LIST(BoardSettingsEventHandler, boardSettings3)
ZBSDK_HANDLER_LIST(DiagEventHandler, diag3)
ZBSDK_HANDLER_LIST(TestEventHandler, test3)
#undef ZBSDK_HANDLER_LIST

// Event 10: x, y, z, pointer, state; a projected contact in the main window's coordinates.
// Hover and other states call nothing; no version-3 handler is called.
void CZBSDKInternal::ProcessOnXY(int id, MessageBufferIntf* buffer)
{
    int v[5];
    if (id != ZBSDKMsg::ON_XY || !DecodeInts(id, buffer, v) || !m_handlers.event)
        return;
    int x = v[0], y = v[1];
    GetMainWnd().ScreenToClient(x, y);
    CZBSDK2EventHandler& handler = *m_handlers.event;
    switch (v[4]) {
    case ZBSDK_CONTACT_DOWN: handler.OnXYDown(x, y, v[2], v[3]); break;
    case ZBSDK_CONTACT_MOVE: handler.OnXYMove(x, y, v[2], v[3]); break;
    case ZBSDK_CONTACT_UP: handler.OnXYUp(x, y, v[2], v[3]); break;
    default: break;
    }
}

// Event 118: x, y, z, pointer, state, window; converted to that window's coordinates, which
// GetXYDestinationWnd answers while the handlers run.
void CZBSDKInternal::ProcessOnXYToWnd(int id, MessageBufferIntf* buffer)
{
    int v[6];
    if (id != ZBSDKMsg::ON_XY_TO_WINDOW || !DecodeInts(id, buffer, v))
        return;
    CZBSDKWnd window(static_cast<uint32_t>(v[5]));
    int x = v[0], y = v[1];
    window.ScreenToClient(x, y);
    const int z = v[2], pointer = v[3];
    m_xyDestination = window;
    CZBSDKHandlerSet::Notify(m_handlers.event, std::vector<CZBSDK2EventHandler*>(), [&](CZBSDK2EventHandler& h) {
        switch (v[4]) {
        case ZBSDK_CONTACT_DOWN: h.OnXYDown(x, y, z, pointer); break;
        case ZBSDK_CONTACT_MOVE: h.OnXYMove(x, y, z, pointer); break;
        case ZBSDK_CONTACT_UP: h.OnXYUp(x, y, z, pointer); break;
        case ZBSDK_CONTACT_HOVER: h.OnXYHover(x, y, z, pointer); break;
        default: break;
        }
    });
    CZBSDKHandlerSet::Notify(static_cast<CZBSDK3EventHandler*>(nullptr), m_handlers.events3,
                             [&](CZBSDK3EventHandler& h) {
                                 switch (v[4]) {
                                 case ZBSDK_CONTACT_DOWN: h.OnXYDown(window, x, y, z, pointer); break;
                                 case ZBSDK_CONTACT_MOVE: h.OnXYMove(window, x, y, z, pointer); break;
                                 case ZBSDK_CONTACT_UP: h.OnXYUp(window, x, y, z, pointer); break;
                                 case ZBSDK_CONTACT_HOVER: h.OnXYHover(window, x, y, z, pointer); break;
                                 default: break;
                                 }
                             });
    m_xyDestination.Empty();
}

// Event 13: a contact on a board without a projected display, as sent.
void CZBSDKInternal::ProcessOnXYNonProj(int id, MessageBufferIntf* buffer)
{
    int v[5];
    if (id != ZBSDKMsg::ON_XY_NON_PROJECTED || !DecodeInts(id, buffer, v))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.event, m_handlers.events3, [&v](auto& h) {
        switch (v[4]) {
        case ZBSDK_CONTACT_DOWN: h.OnXYNonProjectedDown(v[0], v[1], v[2], v[3]); break;
        case ZBSDK_CONTACT_MOVE: h.OnXYNonProjectedMove(v[0], v[1], v[2], v[3]); break;
        case ZBSDK_CONTACT_UP: h.OnXYNonProjectedUp(v[0], v[1], v[2], v[3]); break;
        case ZBSDK_CONTACT_HOVER: h.OnXYNonProjectedHover(v[0], v[1], v[2], v[3]); break;
        default: break;
        }
    });
}

// Event 93: a raw contact position, as sent.
void CZBSDKInternal::ProcessOnXYRaw(int id, MessageBufferIntf* buffer)
{
    int v[5];
    if (id != ZBSDKMsg::ON_XY_RAW || !DecodeInts(id, buffer, v))
        return;
    CZBSDKHandlerSet::Notify(m_handlers.advanced, m_handlers.advanced3, [&v](auto& h) {
        switch (v[4]) {
        case ZBSDK_CONTACT_DOWN: h.OnXYDownRaw(v[0], v[1], v[2], v[3]); break;
        case ZBSDK_CONTACT_MOVE: h.OnXYMoveRaw(v[0], v[1], v[2], v[3]); break;
        case ZBSDK_CONTACT_UP: h.OnXYUpRaw(v[0], v[1], v[2], v[3]); break;
        case ZBSDK_CONTACT_HOVER: h.OnXYHoverRaw(v[0], v[1], v[2], v[3]); break;
        default: break;
        }
    });
}

// Event 143: code, value.
void CZBSDKInternal::ProcessBoardTest(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::BOARD_TEST)
        return;
    CSmartPointer<C2IntMessage> message(new C2IntMessage(id));
    if (!message->Deserialize(buffer))
        return;
    int code = 0, value = 0;
    message->Get2IntData(&code, &value);
    CZBSDKHandlerSet::Notify(m_handlers.test, m_handlers.test3, [=](auto& h) { h.OnBoardTestMsg(code, value); });
}
