// Readers of the board settings, identity and geometry requests, and the table entries of these
// and of the tool requests.
#include "C2IntMessage.h"
#include "C3IntMessage.h"
#include "CBoardSettingsMessage.h"
#include "CEmptyRequestMessage.h"
#include "COrientDataMessage.h"
#include "CStringRequestMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntRequestMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKServerObject.h"
#include "SdkRequestReading.h"

namespace {

using sdkreading::Read;

// The first two int32 items of a variable-data list; false when they are not there.
bool ReadSettingAndBoard(CVariableData* data, int* setting, int* board)
{
    return data && data->GetData(2, CVariableData::DATA_TYPE_INT32, setting, CVariableData::DATA_TYPE_INT32, board);
}

}  // namespace

void CZBSDKServerObject::AddSettingsAndToolReaders()
{
    const struct {
        int id;
        Reader reader;
    } entries[] = {
        {BOARD_SETTINGS_CHANGE_ID, &CZBSDKServerObject::ProcessBoardSettingsChange},
        {SET_BOARD_INT_SETTING_ID, &CZBSDKServerObject::ProcessSetBoardIntSetting},
        {GET_BOARD_INT_SETTING_ID, &CZBSDKServerObject::ProcessGetBoardIntSetting},
        {SET_BOARD_DOUBLE_SETTING_ID, &CZBSDKServerObject::ProcessSetBoardDoubleSettingMsg},
        {GET_BOARD_DOUBLE_SETTING_ID, &CZBSDKServerObject::ProcessGetBoardDoubleSetting},
        {GET_CURRENT_BOARD_ID, &CZBSDKServerObject::ProcessServiceQuestion},
        {GET_ORIENT_ROWS_COLUMNS_ID, &CZBSDKServerObject::ProcessServiceQuestion},
        {GET_REMOTE_BOARD_ID, &CZBSDKServerObject::ProcessServiceQuestion},
        {GET_BOARD_IS_AUTO_ID, &CZBSDKServerObject::ProcessBoardIntQuestion},
        {GET_BOARD_FIRMWARE_VERSION_ID, &CZBSDKServerObject::ProcessBoardIntQuestion},
        {GET_BOARD_IS_USB_ID, &CZBSDKServerObject::ProcessBoardIntQuestion},
        {GET_BOARD_DONGLE_VERSION_ID, &CZBSDKServerObject::ProcessBoardIntQuestion},
        {GET_BOARD_PRODUCT_ID_ID, &CZBSDKServerObject::ProcessBoardIntQuestion},
        {GET_TILED_MODE_ID, &CZBSDKServerObject::ProcessBoardIntQuestion},
        {GET_ORIENT_ALLOW_80_ID, &CZBSDKServerObject::ProcessBoardIntQuestion},
        {GET_TILE_COUNT_ID, &CZBSDKServerObject::ProcessBoardIntQuestion},
        {GET_BOARD_PORT_NAME_ID, &CZBSDKServerObject::ProcessBoardStringQuestion},
        {GET_BOARD_DEVICE_PATH_ID, &CZBSDKServerObject::ProcessBoardStringQuestion},
        {GET_BOARD_SERIAL_NUMBER_ID, &CZBSDKServerObject::ProcessBoardStringQuestion},
        {SET_ORIENT_ROWS_COLUMNS_ID, &CZBSDKServerObject::ProcessBoardIntsChange},
        {SET_TILED_MODE_ID, &CZBSDKServerObject::ProcessBoardIntsChange},
        {NEW_TILED_MODE_RECORD_ID, &CZBSDKServerObject::ProcessBoardIntsChange},
        {SET_ORIENT_ALLOW_80_ID, &CZBSDKServerObject::ProcessBoardIntsChange},
        {SET_CALIBRATION_RECT_ID, &CZBSDKServerObject::ProcessBoardIntsChange},
        {GET_BOARD_CAPABILITIES_ID, &CZBSDKServerObject::ProcessBoardIntsChange},
        {ADD_BOARD_ON_PORT_ID, &CZBSDKServerObject::ProcessAddBoardOnComPortRequest},
        {SET_DISPLAY_ORIENT_DATA_ID, &CZBSDKServerObject::ProcessSetBoardDisplayOrientData},
        {GET_TILE_RECT_ID, &CZBSDKServerObject::ProcessBoardRectangleQuestion},
        {GET_CALIBRATION_RECT_ID, &CZBSDKServerObject::ProcessBoardRectangleQuestion},
        {TOOL_ID, &CZBSDKServerObject::ProcessOnTool},
        {TOOL_XML_ID, &CZBSDKServerObject::ProcessToolChangeXML},
        {SEND_CURRENT_TOOL_ID, &CZBSDKServerObject::ProcessClientToolRequest},
        {SEND_TOOL_CHANGE_ID, &CZBSDKServerObject::ProcessClientToolRequest},
        {TOOLS_FOR_ALL_BOARDS_ID, &CZBSDKServerObject::ProcessClientToolRequest},
        {TOOL_MODE_THRESHOLD_ID, &CZBSDKServerObject::ProcessSetToolModeSwitchThreshold},
        {GET_PEN_TRAY_TOOL_ID, &CZBSDKServerObject::ProcessBoardIntQuestion},
        {SET_PEN_TRAY_TOOL_XML_ID, &CZBSDKServerObject::ProcessSetPenTrayToolXML},
        {GET_PEN_TRAY_TOOL_XML_ID, &CZBSDKServerObject::ProcessGetPenTrayToolXML},
        {SET_BUTTON_ACTION_ID, &CZBSDKServerObject::ProcessSetPenTrayButtonAction},
        {GET_BUTTON_ACTION_ID, &CZBSDKServerObject::ProcessGetPenTrayButtonAction},
        {SET_STRIP_DIMENSIONS_ID, &CZBSDKServerObject::ProcessSetBoardStrip},
        {SET_STRIP_BUTTON_TYPE_ID, &CZBSDKServerObject::ProcessSetBoardStrip},
        {SET_STRIP_BUTTON_PROPERTIES_ID, &CZBSDKServerObject::ProcessSetBoardStrip},
        {GET_STRIP_DIMENSIONS_ID, &CZBSDKServerObject::ProcessGetBoardStrip},
        {GET_STRIP_BUTTON_TYPE_ID, &CZBSDKServerObject::ProcessGetBoardStrip},
        {GET_STRIP_BUTTON_PROPERTIES_ID, &CZBSDKServerObject::ProcessGetBoardStrip},
        {SEND_XML_ANNOTATION_ID, &CZBSDKServerObject::ProcessSendXMLAnno},
    };
    for (const auto& entry : entries)
        m_table[entry.id] = entry.reader;
}

void CZBSDKServerObject::ProcessBoardSettingsChange(int id, MessageBufferIntf* buffer)
{
    if (id != BOARD_SETTINGS_CHANGE_ID)
        return;
    auto message = Read(new CBoardSettingsMessage(id), buffer);
    if (!message)
        return;
    std::list<tagZBSDK_BOARD_SETTINGS> list = message->GetData();
    m_link->With([&](CZBSDKServer& server) { server.OnBoardSettingsChange(&list); });
}

void CZBSDKServerObject::ProcessSetBoardIntSetting(int id, MessageBufferIntf* buffer)
{
    if (id != SET_BOARD_INT_SETTING_ID)
        return;
    auto message = Read(new C3IntMessage(id), buffer);
    if (!message)
        return;
    int setting = 0, board = 0, value = 0;
    message->Get3IntData(&setting, &board, &value);
    m_link->With([&](CZBSDKServer& server) {
        server.OnSetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING(setting), board, static_cast<unsigned int>(value));
    });
}

void CZBSDKServerObject::ProcessGetBoardIntSetting(int id, MessageBufferIntf* buffer)
{
    if (id != GET_BOARD_INT_SETTING_ID)
        return;
    unsigned long blockingId = 0;
    int values[5] = {};
    if (!sdkreading::ReadIntRequest(id, 2, buffer, &blockingId, values))
        return;
    const int setting = values[0], board = values[1];
    unsigned int value = 0;
    m_link->With([&](CZBSDKServer& server) {
        value = server.OnGetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING(setting), board);
    });
    CSmartPointer<MessageIntf> reply;
    CVariableIntResponseMessage::Create(&reply, id + 1, blockingId, 1, static_cast<int>(value));
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessSetBoardDoubleSettingMsg(int id, MessageBufferIntf* buffer)
{
    if (id != SET_BOARD_DOUBLE_SETTING_ID)
        return;
    auto message = Read(new CVariableDataAsyncMessage(id), buffer);
    if (!message)
        return;
    CVariableData* data = message->GetVariableData();
    int setting = 0, board = 0;
    if (!ReadSettingAndBoard(data, &setting, &board))
        return;
    double value = 0.0;
    double items[1] = {0.0};
    int skipSetting = 0, skipBoard = 0;
    if (data->GetData(3, CVariableData::DATA_TYPE_INT32, &skipSetting, CVariableData::DATA_TYPE_INT32, &skipBoard,
                      CVariableData::DATA_TYPE_DOUBLE, &items[0]))
        value = items[0];
    m_link->With([&](CZBSDKServer& server) {
        server.OnSetBoardDoubleSetting(_ZBSDK_SET_BOARD_DOUBLE_SETTING(setting), board, value);
    });
}

void CZBSDKServerObject::ProcessGetBoardDoubleSetting(int id, MessageBufferIntf* buffer)
{
    if (id != GET_BOARD_DOUBLE_SETTING_ID)
        return;
    auto request = Read(new CVariableDataRequestMessage(id, id + 1), buffer);
    if (!request)
        return;
    int setting = 0, board = 0;
    if (!ReadSettingAndBoard(request->GetVariableData(), &setting, &board))
        return;
    double value = 0.0;
    m_link->With([&](CZBSDKServer& server) {
        server.OnGetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING(setting), board, value);
    });
    const CVariableData data(1, CVariableData::DATA_TYPE_DOUBLE, value);
    CSmartPointer<MessageIntf> reply;
    CVariableDataResponseMessage::Create(&reply, id + 1, request->GetBlockingID(), &data);
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessBoardIntQuestion(int id, MessageBufferIntf* buffer)
{
    unsigned long blockingId = 0;
    int values[5] = {};
    if (!sdkreading::ReadIntRequest(id, 1, buffer, &blockingId, values))
        return;
    const int board = values[0];
    int answer = 0;
    m_link->With([&](CZBSDKServer& server) {
        switch (id) {
        case GET_BOARD_IS_AUTO_ID:
            answer = server.OnGetBoardIsAuto(board);
            break;
        case GET_BOARD_FIRMWARE_VERSION_ID:
            answer = server.OnGetBoardFirmwareVer(board);
            break;
        case GET_BOARD_IS_USB_ID:
            answer = server.OnGetBoardIsUSB(board);
            break;
        case GET_BOARD_DONGLE_VERSION_ID:
            answer = server.OnGetBoardUSBDongleVer(board);
            break;
        case GET_BOARD_PRODUCT_ID_ID:
            answer = server.OnGetBoardUSBProductID(board);
            break;
        case GET_TILED_MODE_ID:
            answer = server.OnGetTiledMode(board);
            break;
        case GET_ORIENT_ALLOW_80_ID:
            answer = server.OnGetBoardOrientAllow80(board);
            break;
        case GET_PEN_TRAY_TOOL_ID:
            answer = server.OnGetPenTrayToolType(board);
            break;
        default:
            answer = server.OnGetBoardTiledModeTileCount(board);
            break;
        }
    });
    CSmartPointer<MessageIntf> reply;
    CVariableIntResponseMessage::Create(&reply, id + 1, blockingId, 1, answer);
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessBoardStringQuestion(int id, MessageBufferIntf* buffer)
{
    unsigned long blockingId = 0;
    int values[5] = {};
    if (!sdkreading::ReadIntRequest(id, 1, buffer, &blockingId, values))
        return;
    const int board = values[0];
    CZBSDKStringT<wchar_t> text;
    m_link->With([&](CZBSDKServer& server) {
        if (id == GET_BOARD_PORT_NAME_ID)
            server.OnGetBoardFriendlyPortNameW(board, text);
        else if (id == GET_BOARD_DEVICE_PATH_ID)
            server.OnGetBoardDevicePathW(board, text);
        else
            server.OnGetBoardSerialNumberW(board, text);
    });
    CSmartPointer<MessageIntf> reply;
    CStringResponseMessage::CreateW(&reply, id + 1, blockingId, text.m_pszString ? text.m_pszString : L"");
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessServiceQuestion(int id, MessageBufferIntf* buffer)
{
    auto request = Read(new CEmptyRequestMessage(id, id + 1), buffer);
    if (!request)
        return;
    int first = 0, second = 0;
    m_link->With([&](CZBSDKServer& server) {
        if (id == GET_CURRENT_BOARD_ID)
            first = server.OnGetCurrentBoard();
        else if (id == GET_REMOTE_BOARD_ID)
            first = server.OnCreateRemoteBoard(GetClientId());
        else
            server.OnGetOrientDisplayRowsColumns(first, second);
    });
    CSmartPointer<MessageIntf> reply;
    if (id == GET_ORIENT_ROWS_COLUMNS_ID)
        CVariableIntResponseMessage::Create(&reply, id + 1, request->GetBlockingID(), 2, first, second);
    else
        CVariableIntResponseMessage::Create(&reply, id + 1, request->GetBlockingID(), 1, first);
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessBoardIntsChange(int id, MessageBufferIntf* buffer)
{
    const bool fiveInts = id == SET_CALIBRATION_RECT_ID;
    const bool pair = id == SET_TILED_MODE_ID || id == NEW_TILED_MODE_RECORD_ID || id == SET_ORIENT_ALLOW_80_ID;
    int v[5] = {};
    if (pair) {
        auto message = Read(new C2IntMessage(id), buffer);
        if (!message)
            return;
        message->Get2IntData(&v[0], &v[1]);
    } else {
        auto message = Read(new CVariableIntMessage(id, fiveInts ? 5 : 2, 0, 0, 0, 0, 0), buffer);
        if (!message)
            return;
        if (fiveInts)
            message->GetVariableIntData(5, &v[0], &v[1], &v[2], &v[3], &v[4]);
        else
            message->GetVariableIntData(2, &v[0], &v[1]);
    }
    m_link->With([&](CZBSDKServer& server) {
        switch (id) {
        case SET_ORIENT_ROWS_COLUMNS_ID:
            server.OnOrientDisplayRowsColumns(v[0], v[1]);
            break;
        case SET_TILED_MODE_ID:
            server.OnSetTiledMode(v[0], v[1]);
            break;
        case NEW_TILED_MODE_RECORD_ID:
            server.OnNewTiledModeRecord(v[0], v[1]);
            break;
        case SET_ORIENT_ALLOW_80_ID:
            server.OnSetBoardOrientAllow80(v[0], v[1]);
            break;
        case SET_CALIBRATION_RECT_ID:
            server.OnSetBoardCalibrationRectangle(v[0], v[1], v[2], v[3], v[4]);
            break;
        default:
            server.OnGetBoardCapabilities(m_clientId, v[0], ZBSDK_BOARD_CAPABILITIES(v[1]));
            break;
        }
    });
}

void CZBSDKServerObject::ProcessAddBoardOnComPortRequest(int id, MessageBufferIntf* buffer)
{
    if (id != ADD_BOARD_ON_PORT_ID)
        return;
    auto request = Read(new CStringRequestMessage(id, id + 1), buffer);
    if (!request)
        return;
    const wchar_t* path = request->GetStringW();
    int board = 0;
    m_link->With([&](CZBSDKServer& server) { board = server.OnAddBoardOnComPortRequestW(path ? path : L""); });
    CSmartPointer<MessageIntf> reply;
    CVariableIntResponseMessage::Create(&reply, id + 1, request->GetBlockingID(), 1, board);
    TransmitMessage(reply);
}

void CZBSDKServerObject::ProcessSetBoardDisplayOrientData(int id, MessageBufferIntf* buffer)
{
    if (id != SET_DISPLAY_ORIENT_DATA_ID)
        return;
    auto message = Read(new COrientDataMessage(id), buffer);
    if (!message)
        return;
    ZBSDK_DISPLAY_INFO_W info = message->GetOrientDataW();
    m_link->With([&](CZBSDKServer& server) { server.OnSetBoardDisplayOrientDataW(&info); });
}

void CZBSDKServerObject::ProcessBoardRectangleQuestion(int id, MessageBufferIntf* buffer)
{
    const bool tile = id == GET_TILE_RECT_ID;
    unsigned long blockingId = 0;
    int values[5] = {};
    if (!sdkreading::ReadIntRequest(id, tile ? 2 : 1, buffer, &blockingId, values))
        return;
    const int board = values[0], tileIndex = values[1];
    int top = 0, left = 0, bottom = 0, right = 0;
    m_link->With([&](CZBSDKServer& server) {
        if (tile)
            server.OnGetBoardTiledModeTileRect(board, tileIndex, top, left, bottom, right);
        else
            server.OnGetBoardCalibrationRectangle(board, top, left, bottom, right);
    });
    CSmartPointer<MessageIntf> reply;
    CVariableIntResponseMessage::Create(&reply, id + 1, blockingId, 4, top, left, bottom, right);
    TransmitMessage(reply);
}
