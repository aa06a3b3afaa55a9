// Board questions and messages of the client core that do not go through the settings cache,
// and the board-capabilities event.

#include <initializer_list>

#include "C2IntMessage.h"
#include "C3IntMessage.h"
#include "CEmptyRequestMessage.h"
#include "CStringRequestMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntRequestMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKInternal.h"
#include "ZBSDKMessageIds.h"

namespace {

constexpr int kNoRemoteBoard = -1;

void MakeRequest(CSmartPointer<MessageIntf>* out, int id, std::initializer_list<int> arguments)
{
    const int* a = arguments.begin();
    switch (arguments.size()) {
    case 0: CEmptyRequestMessage::Create(out, id, id + 1); break;
    case 1: CVariableIntRequestMessage::Create(out, id, id + 1, 1, a[0]); break;
    case 2: CVariableIntRequestMessage::Create(out, id, id + 1, 2, a[0], a[1]); break;
    default: CVariableIntRequestMessage::Create(out, id, id + 1, 3, a[0], a[1], a[2]); break;
    }
}

// The reply's `count` int32 into `values`; false when it does not decode.
bool ReadInts(int id, MessageBufferIntf* buffer, int count, int* v)
{
    CSmartPointer<CVariableIntResponseMessage> reply(count == 1   ? new CVariableIntResponseMessage(id, 0, 1, 0)
                                                     : count == 2 ? new CVariableIntResponseMessage(id, 0, 2, 0, 0)
                                                                  : new CVariableIntResponseMessage(id, 0, 4, 0, 0, 0, 0));
    if (!reply->Deserialize(buffer))
        return false;
    if (count == 1)
        reply->GetVariableIntData(1, &v[0]);
    else if (count == 2)
        reply->GetVariableIntData(2, &v[0], &v[1]);
    else
        reply->GetVariableIntData(4, &v[0], &v[1], &v[2], &v[3]);
    return true;
}

}  // namespace

int CZBSDKInternal::AskInts(int requestId, std::initializer_list<int> arguments, int replyCount, int* reply)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    CSmartPointer<MessageIntf> request;
    MakeRequest(&request, requestId, arguments);
    CSmartPointer<MessageBufferIntf> buffer;
    const int result = SendBlocking(request, &buffer);
    if (result != RESULT_OK)
        return result;
    return ReadInts(requestId + 1, buffer, replyCount, reply) ? RESULT_OK : RESULT_BAD_ARGUMENT;
}

int CZBSDKInternal::AskString(int requestId, int board, CZBSDKStringT<wchar_t>& text)
{
    return AskText(requestId, {board}, text);
}

int CZBSDKInternal::AskText(int requestId, std::initializer_list<int> arguments, CZBSDKStringT<wchar_t>& text)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    CSmartPointer<MessageIntf> request;
    MakeRequest(&request, requestId, arguments);
    CSmartPointer<MessageBufferIntf> buffer;
    const int result = SendBlocking(request, &buffer);
    if (result != RESULT_OK)
        return result;
    CSmartPointer<CStringResponseMessage> reply(new CStringResponseMessage(requestId + 1, 0));
    if (!reply->Deserialize(buffer))
        return RESULT_BAD_ARGUMENT;
    text.CopyString(reply->GetStringW());
    return RESULT_OK;
}

int CZBSDKInternal::AskInt(int requestId, std::initializer_list<int> arguments, int& value)
{
    int v[1] = {};
    const int result = AskInts(requestId, arguments, 1, v);
    if (result == RESULT_OK)
        value = v[0];
    return result;
}

namespace {

// Runs `ask` into `values` and, on success, `store`.
template <int N, class Ask, class Store>
int AskAndStore(Ask&& ask, Store&& store)
{
    int values[N] = {};
    const int result = ask(values);
    if (result == 0)
        store(values);
    return result;
}

}  // namespace

int CZBSDKInternal::GetCurrentBoard(int& board)
{
    return AskAndStore<1>([&](int* v) { return AskInts(ZBSDKMsg::GET_CURRENT_BOARD, {}, 1, v); },
                          [&](int* v) { board = v[0]; });
}

int CZBSDKInternal::GetOrientDisplayRowsColumns(int& rows, int& columns)
{
    return AskAndStore<2>([&](int* v) { return AskInts(ZBSDKMsg::GET_ORIENT_DISPLAY_ROWS_COLUMNS, {}, 2, v); },
                          [&](int* v) {
                              rows = v[0];
                              columns = v[1];
                          });
}

#define ZBSDK_BOARD_QUESTION(Name, Type, id, convert)                                                  \
    int CZBSDKInternal::Name(int board, Type& value)                                                   \
    {                                                                                                  \
        return AskAndStore<1>([&](int* v) { return AskInts(id, {board}, 1, v); },                     \
                              [&](int* v) { value = convert; });                                       \
    }
ZBSDK_BOARD_QUESTION(GetBoardIsAuto, bool, ZBSDKMsg::GET_BOARD_IS_AUTO, v[0] != 0)
ZBSDK_BOARD_QUESTION(GetBoardFirmwareVersion, unsigned short, ZBSDKMsg::GET_BOARD_FIRMWARE_VERSION,
                     static_cast<unsigned short>(v[0] & 0xFFFF))
ZBSDK_BOARD_QUESTION(GetBoardIsUSB, bool, ZBSDKMsg::GET_BOARD_IS_USB, v[0] != 0)
ZBSDK_BOARD_QUESTION(GetBoardUSBDongleVersion, unsigned short, ZBSDKMsg::GET_BOARD_USB_DONGLE_VERSION,
                     static_cast<unsigned short>(v[0] & 0xFFFF))
ZBSDK_BOARD_QUESTION(GetBoardUSBProductID, unsigned short, ZBSDKMsg::GET_BOARD_USB_PRODUCT_ID,
                     static_cast<unsigned short>(v[0] & 0xFFFF))
ZBSDK_BOARD_QUESTION(GetBoardIsTiledModeOn, bool, ZBSDKMsg::GET_BOARD_TILED_MODE, v[0] != 0)
ZBSDK_BOARD_QUESTION(GetBoardOrientAllow80Point, bool, ZBSDKMsg::GET_BOARD_ORIENT_ALLOW_80, v[0] != 0)
ZBSDK_BOARD_QUESTION(GetBoardTiledModeTileCount, int, ZBSDKMsg::GET_BOARD_TILE_COUNT, v[0])
#undef ZBSDK_BOARD_QUESTION

int CZBSDKInternal::GetBoardIntSetting(int setting, int board, unsigned int& value)
{
    return AskAndStore<1>([&](int* v) { return AskInts(ZBSDKMsg::GET_BOARD_INT_SETTING, {setting, board}, 1, v); },
                          [&](int* v) { value = static_cast<unsigned int>(v[0]); });
}

int CZBSDKInternal::CreateRemoteBoard(unsigned int& id)
{
    int v[1] = {};
    const int result = AskInts(ZBSDKMsg::CREATE_REMOTE_BOARD, {}, 1, v);
    if (result != RESULT_OK)
        return result;
    if (v[0] == kNoRemoteBoard)
        return RESULT_BAD_ARGUMENT;
    id = static_cast<unsigned int>(v[0]);
    return RESULT_OK;
}

int CZBSDKInternal::GetBoardTiledModeTileRect(int board, int tile, int& top, int& left, int& bottom, int& right)
{
    return AskAndStore<4>([&](int* v) { return AskInts(ZBSDKMsg::GET_BOARD_TILE_RECT, {board, tile}, 4, v); },
                          [&](int* v) {
                              top = v[0];
                              left = v[1];
                              bottom = v[2];
                              right = v[3];
                          });
}

int CZBSDKInternal::GetBoardCalibrationRectangle(int board, int& top, int& left, int& bottom, int& right)
{
    return AskAndStore<4>([&](int* v) { return AskInts(ZBSDKMsg::GET_BOARD_CALIBRATION_RECT, {board}, 4, v); },
                          [&](int* v) {
                              top = v[0];
                              left = v[1];
                              bottom = v[2];
                              right = v[3];
                          });
}

int CZBSDKInternal::AddBoardOnComPortW(const wchar_t* path, int& board)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    CSmartPointer<MessageIntf> request;
    CStringRequestMessage::CreateW(&request, ZBSDKMsg::ADD_BOARD_ON_COM_PORT, ZBSDKMsg::ADD_BOARD_ON_COM_PORT + 1, path);
    CSmartPointer<MessageBufferIntf> buffer;
    const int result = SendBlocking(request, &buffer);
    if (result != RESULT_OK)
        return result;
    int v[1] = {};
    if (!ReadInts(ZBSDKMsg::ADD_BOARD_ON_COM_PORT + 1, buffer, 1, v))
        return RESULT_BAD_ARGUMENT;
    board = v[0];
    return RESULT_OK;
}

int CZBSDKInternal::GetBoardFriendlyPortNameW(int board, CZBSDKStringT<wchar_t>& name)
{
    return AskString(ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME, board, name);
}

int CZBSDKInternal::GetBoardDevicePathW(int board, CZBSDKStringT<wchar_t>& path)
{
    return AskString(ZBSDKMsg::GET_BOARD_DEVICE_PATH, board, path);
}

int CZBSDKInternal::GetBoardSerialNumberW(int board, CZBSDKStringT<wchar_t>& serial)
{
    return AskString(ZBSDKMsg::GET_BOARD_SERIAL_NUMBER, board, serial);
}

int CZBSDKInternal::SetOrientDisplayRowsColumns(int rows, int columns)
{
    CSmartPointer<MessageIntf> message;
    CVariableIntMessage::Create(&message, ZBSDKMsg::SET_ORIENT_DISPLAY_ROWS_COLUMNS, 2, rows, columns);
    return SendAsync(message);
}

#define ZBSDK_TWO_INT_MESSAGE(Name, Second, id, value)                                                 \
    int CZBSDKInternal::Name(int board, Second second)                                                 \
    {                                                                                                  \
        CSmartPointer<MessageIntf> message;                                                            \
        C2IntMessage::Create(&message, id, board, value);                                              \
        return SendAsync(message);                                                                     \
    }
ZBSDK_TWO_INT_MESSAGE(SetBoardIsTiledModeOn, bool, ZBSDKMsg::SET_BOARD_TILED_MODE, second ? 1 : 0)
ZBSDK_TWO_INT_MESSAGE(NewTiledModeRecord, int, ZBSDKMsg::NEW_TILED_MODE_RECORD, second)
ZBSDK_TWO_INT_MESSAGE(SetBoardOrientAllow80Point, bool, ZBSDKMsg::SET_BOARD_ORIENT_ALLOW_80, second ? 1 : 0)
#undef ZBSDK_TWO_INT_MESSAGE

int CZBSDKInternal::SetBoardIntSetting(int setting, int board, unsigned int value)
{
    CSmartPointer<MessageIntf> message;
    C3IntMessage::Create(&message, ZBSDKMsg::SET_BOARD_INT_SETTING, setting, board, static_cast<int>(value));
    return SendAsync(message);
}

int CZBSDKInternal::SetBoardCalibrationRectangle(int board, int top, int left, int bottom, int right)
{
    CSmartPointer<MessageIntf> message;
    CVariableIntMessage::Create(&message, ZBSDKMsg::SET_BOARD_CALIBRATION_RECT, 5, board, top, left, bottom, right);
    return SendAsync(message);
}

int CZBSDKInternal::GetBoardCapabilities(int board, int capability)
{
    CSmartPointer<MessageIntf> message;
    CVariableIntMessage::Create(&message, ZBSDKMsg::GET_BOARD_CAPABILITIES, 2, board, capability);
    return SendAsync(message);
}

// Event 302: board, capability, value.
void CZBSDKInternal::ProcessOnBoardCapabilities(int id, MessageBufferIntf* buffer)
{
    if (id != ZBSDKMsg::BOARD_CAPABILITIES)
        return;
    CSmartPointer<CVariableIntMessage> message(new CVariableIntMessage(id, 3, 0, 0, 0));
    if (!message->Deserialize(buffer))
        return;
    int board = 0, capability = 0, value = 0;
    message->GetVariableIntData(3, &board, &capability, &value);
    CZBSDKHandlerSet::Notify(m_handlers.advanced, m_handlers.advanced3, [&](auto& h) {
        h.OnBoardCapabilities(board, static_cast<ZBSDK_BOARD_CAPABILITIES>(capability), value);
    });
}
