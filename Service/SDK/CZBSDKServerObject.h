#pragma once
// The SDK server's stub for one connected client: receives the client's requests, dispatches
// them by id through its table to the readers below, which call the server's hooks and answer
// blocking requests on this connection. Ids outside the table, empty entries and payloads that
// do not decode are dropped without an answer.

#include <array>
#include <memory>

#include "CConnectedObjectBase.h"
#include "CMessageConstants.h"
#include "CZBSDKServer.h"

class CZBSDKServerObject : public CConnectedObjectBase {
public:
    // Ids this stub serves and the replies it writes: the SDK base plus the message's offset.
    static constexpr int GET_VERSION_REQUEST_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 1;
    static constexpr int GET_VERSION_RESPONSE_ID = GET_VERSION_REQUEST_ID + 1;
    static constexpr int FLUSH_REQUEST_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 3;
    static constexpr int FLUSH_RESPONSE_ID = FLUSH_REQUEST_ID + 1;
    static constexpr int BOARD_SETTINGS_CHANGE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 10;
    static constexpr int BOARD_SETTINGS_REQUEST_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 11;
    static constexpr int BOARD_SETTINGS_RESPONSE_ID = BOARD_SETTINGS_REQUEST_ID + 1;
    static constexpr int PREPARE_REPORT_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 182;
    static constexpr int GET_MY_APP_ID_REQUEST_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 254;
    static constexpr int GET_MY_APP_ID_RESPONSE_ID = GET_MY_APP_ID_REQUEST_ID + 1;
    // Registration of applications and windows (replies of blocking ones: id + 1).
    static constexpr int REGISTER_WINDOW_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 9;
    static constexpr int REGISTER_WINDOW_BY_NAME_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 13;
    static constexpr int REGISTER_WINDOW_BY_NAME_RESPONSE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 14;
    static constexpr int DEREGISTER_WINDOW_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 21;
    static constexpr int SET_AS_MONITOR_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 87;
    static constexpr int REGISTER_ORIENT_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 93;
    static constexpr int DEREGISTER_ORIENT_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 94;
    static constexpr int REGISTER_MARKER_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 109;
    static constexpr int REGISTER_MARKER_WINDOW_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 110;
    static constexpr int SET_MARKER_APP_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 139;
    static constexpr int GET_ATTACHED_WINDOWS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 204;
    static constexpr int DEREGISTER_APPLICATION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 277;
    static constexpr int REGISTER_APPLICATION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 278;
    static constexpr int GET_ATTACHED_WINDOWS_EX_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 315;
    static constexpr int GET_ATTACHED_WINDOWS_EX2_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 325;
    // Contacts, mouse state, gestures, raw data and proximity.
    static constexpr int MOUSE_EVENTS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 16;
    static constexpr int GET_MOUSE_STATE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 89;
    static constexpr int SET_MOUSE_STATE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 91;
    static constexpr int RAW_INPUT_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 123;
    static constexpr int RAW_DATA_TO_CONTROLLER_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 157;
    static constexpr int MULTI_POINT_CONTACTS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 279;
    static constexpr int REQUEST_RAW_DATA_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 286;
    static constexpr int GESTURES_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 290;
    static constexpr int CAPTURE_CONTACTS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 292;
    static constexpr int ALLOW_FOCUS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 295;
    static constexpr int START_PROXIMITY_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 317;
    static constexpr int STOP_PROXIMITY_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 318;
    // Options.
    static constexpr int GET_PLEXA_SETTINGS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 149;
    static constexpr int GET_PLEXA_BOARD_NAME_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 151;
    static constexpr int SET_PLEXA_SETTINGS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 153;
    static constexpr int SET_PLEXA_BOARD_NAME_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 154;
    static constexpr int GET_PDA_SETTING_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 179;
    static constexpr int SET_PDA_SETTING_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 181;
    static constexpr int GET_CALLIGRAPHIC_INK_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 321;
    static constexpr int SET_CALLIGRAPHIC_INK_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 323;
    static constexpr int SET_HARDWARE_POPUP_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 165;
    static constexpr int SET_TOUCH_HOLD_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 166;
    static constexpr int GET_HARDWARE_POPUP_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 163;
    static constexpr int GET_TOUCH_HOLD_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 167;
    static constexpr int SET_PEN_ACTION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 170;
    static constexpr int GET_PEN_ACTION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 171;
    static constexpr int SET_ROOM_CONTROL_APP_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 173;
    static constexpr int GET_ROOM_CONTROL_APP_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 174;
    static constexpr int GET_MULTI_POINTER_MODE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 125;
    static constexpr int SET_MULTI_POINTER_MODE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 156;
    static constexpr int SET_PEN_FINGER_MODE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 169;
    static constexpr int GET_PEN_FINGER_MODE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 176;
    static constexpr int SET_PROJECTOR_STATE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 275;
    static constexpr int SET_APP_SETTING_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 324;
    // Board settings, identity and geometry (the message number N is the base plus N - 5).
    static constexpr int GET_CURRENT_BOARD_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 17;
    static constexpr int SET_ORIENT_ROWS_COLUMNS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 98;
    static constexpr int GET_ORIENT_ROWS_COLUMNS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 186;
    static constexpr int GET_BOARD_IS_AUTO_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 188;
    static constexpr int GET_BOARD_FIRMWARE_VERSION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 190;
    static constexpr int GET_BOARD_IS_USB_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 192;
    static constexpr int GET_BOARD_DONGLE_VERSION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 194;
    static constexpr int GET_BOARD_PRODUCT_ID_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 196;
    static constexpr int GET_BOARD_PORT_NAME_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 198;
    static constexpr int ADD_BOARD_ON_PORT_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 200;
    static constexpr int GET_TILED_MODE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 212;
    static constexpr int SET_TILED_MODE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 214;
    static constexpr int NEW_TILED_MODE_RECORD_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 215;
    static constexpr int SET_DISPLAY_ORIENT_DATA_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 216;
    static constexpr int SET_ORIENT_ALLOW_80_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 218;
    static constexpr int GET_ORIENT_ALLOW_80_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 219;
    static constexpr int SET_BOARD_INT_SETTING_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 224;
    static constexpr int GET_BOARD_INT_SETTING_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 225;
    static constexpr int GET_REMOTE_BOARD_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 257;
    static constexpr int GET_BOARD_DEVICE_PATH_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 262;
    static constexpr int GET_BOARD_SERIAL_NUMBER_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 265;
    static constexpr int GET_TILE_COUNT_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 269;
    static constexpr int GET_TILE_RECT_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 271;
    static constexpr int GET_BOARD_DOUBLE_SETTING_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 281;
    static constexpr int SET_BOARD_DOUBLE_SETTING_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 283;
    static constexpr int SET_CALIBRATION_RECT_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 287;
    static constexpr int GET_CALIBRATION_RECT_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 288;
    static constexpr int GET_BOARD_CAPABILITIES_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 296;
    static constexpr int BOARD_CAPABILITIES_EVENT_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 297;
    // Tools.
    static constexpr int TOOL_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 6;
    static constexpr int SEND_CURRENT_TOOL_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 19;
    static constexpr int TOOL_XML_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 20;
    static constexpr int SEND_TOOL_CHANGE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 22;
    static constexpr int TOOL_MODE_THRESHOLD_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 268;
    static constexpr int TOOLS_FOR_ALL_BOARDS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 299;
    // The pen tray and command strips.
    static constexpr int GET_PEN_TRAY_TOOL_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 140;
    static constexpr int SET_PEN_TRAY_TOOL_XML_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 143;
    static constexpr int GET_PEN_TRAY_TOOL_XML_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 144;
    static constexpr int SET_BUTTON_ACTION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 146;
    static constexpr int GET_BUTTON_ACTION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 147;
    static constexpr int SET_STRIP_DIMENSIONS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 206;
    static constexpr int SET_STRIP_BUTTON_TYPE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 207;
    static constexpr int GET_STRIP_DIMENSIONS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 208;
    static constexpr int GET_STRIP_BUTTON_TYPE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 210;
    static constexpr int SET_STRIP_BUTTON_PROPERTIES_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 248;
    static constexpr int GET_STRIP_BUTTON_PROPERTIES_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 249;
    static constexpr int SEND_XML_ANNOTATION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 202;
    // Device families and diagnostics (CZBSDKServerObjectDevices*.cpp).
    static constexpr int QBAR_GET_FW_VERSIONS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 83;
    static constexpr int QBAR_GET_FW_CHECKSUMS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 85;
    static constexpr int QBAR_QUERY_PRESENCE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 126;
    static constexpr int QBAR_CHECK_UPGRADE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 127;
    static constexpr int QBAR_BEGIN_FLASH_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 128;
    static constexpr int QBAR_END_FLASH_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 129;
    static constexpr int QBAR_QUERY_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 232;
    static constexpr int QBAR_SET_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 233;
    static constexpr int QBAR_GET_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 234;
    static constexpr int START_TRACKER_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 50;
    static constexpr int STOP_TRACKER_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 51;
    static constexpr int CAMERA_VIEW_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 63;
    static constexpr int CAMERA_VIEW_DONE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 65;
    static constexpr int CAMERA_SETTINGS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 66;
    static constexpr int CAMERA_RAW_COMMAND_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 73;
    static constexpr int PNP_ENUMERATION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 103;
    static constexpr int DIP_SWITCHES_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 104;
    static constexpr int SET_3_CAMERA_MODE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 105;
    static constexpr int QUERY_3_CAMERA_MODE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 106;
    static constexpr int SYSTEM_TYPE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 114;
    static constexpr int CAMERAS_ALIVE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 116;
    static constexpr int SET_SYSTEM_TYPE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 117;
    static constexpr int CALIBRATION_DATA_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 120;
    static constexpr int CAMERA_FLASH_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 55;
    static constexpr int START_FLASH_WIZARD_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 59;
    static constexpr int STOP_FLASH_WIZARD_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 60;
    static constexpr int CHECK_FW_UPDATES_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 92;
    static constexpr int LAUNCHED_FLASH_WIZARD_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 100;
    static constexpr int START_FLASH_APP_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 119;
    static constexpr int STOP_FLASH_APP_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 122;
    static constexpr int SERIAL_NUMBERS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 75;
    static constexpr int FW_VERSIONS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 77;
    static constexpr int FW_CHECKSUMS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 79;
    static constexpr int FW_UPGRADE_INFO_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 81;
    static constexpr int DEVICE_CHECK_UPGRADE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 133;
    static constexpr int DEVICE_START_FLASH_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 134;
    static constexpr int CAMERA_RAW_DATA_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 95;
    static constexpr int STOP_CAMERA_RAW_DATA_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 96;
    static constexpr int BACK_ONE_POINT_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 97;
    static constexpr int CAMERA_ENUMERATION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 101;
    static constexpr int EDGE_ORIENT_POINTS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 223;
    static constexpr int PEN_BATTERY_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 273;
    static constexpr int REGISTRATION_VECTOR_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 284;
    static constexpr int CALIBRATION_POINTS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 285;
    static constexpr int FP_START_CALIBRATION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 300;
    static constexpr int FP_CANCEL_CALIBRATION_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 301;
    static constexpr int FP_CALIBRATION_STATUS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 302;
    static constexpr int FP_CALIBRATION_POINTS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 303;
    static constexpr int GET_HARDWARE_PARAMETER_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 259;
    static constexpr int SET_HARDWARE_PARAMETER_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 276;
    static constexpr int QUERY_HARDWARE_PARAMETER_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 294;
    static constexpr int GET_INT_HARDWARE_PARAMETER_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 310;
    static constexpr int SET_INT_HARDWARE_PARAMETER_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 311;
    static constexpr int VOLUME_MUTE_EVENTS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 328;
    static constexpr int SET_VOLUME_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 329;
    static constexpr int SET_MUTE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 330;
    static constexpr int BATTERY_STATE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 159;
    static constexpr int STYLUS_TIP_CONFIG_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 160;
    static constexpr int STYLUS_TIP_STATE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 161;
    static constexpr int PEN_TRAY_STATE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 222;
    static constexpr int SET_TRACE_FLAGS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 229;
    static constexpr int GET_TRACE_FLAGS_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 230;
    static constexpr int GET_LOG_FILE_PATH_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 227;
    static constexpr int CLEAR_LOG_FILE_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 236;
    static constexpr int ENABLE_USAGE_MONITOR_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 241;
    static constexpr int GET_USAGE_MONITOR_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 242;
    static constexpr int USAGE_FILE_NAME_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 244;
    static constexpr int GET_USAGE_FILE_NAME_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 245;
    static constexpr int USAGE_COMMAND_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 247;
    static constexpr int USAGE_METRIC_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 260;
    static constexpr int BOARD_TEST_ID = CMessageConstants::USER_MESSAGE_BASE_ID + 138;
    // Entries of the dispatch table: every SDK id.
    static constexpr int TABLE_SIZE = CMessageConstants::USER_MESSAGE_BASE_ID + 333;

    // A new stub for client `clientId` of SDK version `clientVersion`, reaching `server` through
    // its link.
    static void Create(CSmartPointer<CZBSDKServerObject>* out, int clientId, int clientVersion, CZBSDKServer* server);

    int GetClientId() const { return m_clientId; }
    int GetClientVersion() const { return m_clientVersion; }

    // Dispatch by the table (delivery thread).
    void OnMessageReceived(MessageBufferIntf* buffer) override;
    // Tells the server of the new client (listening thread).
    void OnConnected() override;
    // Leaves the server's list, then tells the server the client is gone.
    void OnDisconnected() override;

private:
    using Reader = void (CZBSDKServerObject::*)(int id, MessageBufferIntf* buffer);

    CZBSDKServerObject(int clientId, int clientVersion, std::shared_ptr<CZBSDKServerLink> link);
    void CreateJumpTable();

    // Readers: each checks its id, decodes, calls the hook and answers a blocking request.
    void ProcessGetVersionRequest(int id, MessageBufferIntf* buffer);
    void ProcessFlushRequest(int id, MessageBufferIntf* buffer);
    void ProcessGetMyAppId(int id, MessageBufferIntf* buffer);
    void ProcessBoardSettingsUpdateRequest(int id, MessageBufferIntf* buffer);
    void ProcessPrepareReport(int id, MessageBufferIntf* buffer);

    // Registration (CZBSDKServerObjectRegistration.cpp).
    void ProcessRegisterApplication(int id, MessageBufferIntf* buffer);
    void ProcessDeregisterApplication(int id, MessageBufferIntf* buffer);
    // 14, 114 and 115: a window of type 0, the marker tool, a marker window.
    void ProcessRegisterProjectedWindow(int id, MessageBufferIntf* buffer);
    // The wide hook, then the narrow one; answers whether either registered a window.
    void ProcessRegisterProjectedWindowByName(int id, MessageBufferIntf* buffer);
    void ProcessDeregisterProjectedWindow(int id, MessageBufferIntf* buffer);
    void ProcessSetAsMonitorApp(int id, MessageBufferIntf* buffer);
    void ProcessRegisterOrient(int id, MessageBufferIntf* buffer);
    void ProcessDeregisterOrient(int id, MessageBufferIntf* buffer);
    void ProcessSetMarkerApp(int id, MessageBufferIntf* buffer);
    // The ids in this machine's byte order as one memory buffer.
    void ProcessGetAttachedWndList(int id, MessageBufferIntf* buffer);
    // Window and flags (and the application for the second form) per window, as ints.
    void ProcessGetAttachedWndListEx(int id, MessageBufferIntf* buffer);
    // Window notices the service takes and does nothing with (no answer either).
    void ProcessIgnoredRequest(int id, MessageBufferIntf* buffer);

    // Contacts, mouse and gestures (CZBSDKServerObjectContacts.cpp).
    void ProcessSendMouseEvents(int id, MessageBufferIntf* buffer);
    void ProcessGetMouseState(int id, MessageBufferIntf* buffer);
    void ProcessSetMouseState(int id, MessageBufferIntf* buffer);
    void ProcessRawInput(int id, MessageBufferIntf* buffer);
    void ProcessRawDataToController(int id, MessageBufferIntf* buffer);
    void ProcessSendMultiPointContacts(int id, MessageBufferIntf* buffer);
    // 291, 295, 297 and 300: three (300: two) ints each.
    void ProcessContactSubscription(int id, MessageBufferIntf* buffer);
    // 322 and 323.
    void ProcessProximityData(int id, MessageBufferIntf* buffer);

    // Options (CZBSDKServerObjectOptions.cpp): the blocking questions, answered with one or two
    // ints or a string, and the settings.
    void ProcessOptionQuestion(int id, MessageBufferIntf* buffer);
    void ProcessOptionStringQuestion(int id, MessageBufferIntf* buffer);
    void ProcessOptionSetting(int id, MessageBufferIntf* buffer);

    // --- board settings, identity and geometry (CZBSDKServerObjectSettings*.cpp) ---
    // Enters the readers below into the table.
    void AddSettingsAndToolReaders();
    // 15: a copy of the decoded list to the hook; no reply.
    void ProcessBoardSettingsChange(int id, MessageBufferIntf* buffer);
    void ProcessSetBoardIntSetting(int id, MessageBufferIntf* buffer);
    void ProcessGetBoardIntSetting(int id, MessageBufferIntf* buffer);
    // The value is 0.0 when the message carries none.
    void ProcessSetBoardDoubleSettingMsg(int id, MessageBufferIntf* buffer);
    void ProcessGetBoardDoubleSetting(int id, MessageBufferIntf* buffer);
    // Questions naming a board, answered with one int (193 .. 201, 217, 224, 274) or a string
    // (203, 267, 270).
    void ProcessBoardIntQuestion(int id, MessageBufferIntf* buffer);
    void ProcessBoardStringQuestion(int id, MessageBufferIntf* buffer);
    // Questions without content: 22, 191, 262.
    void ProcessServiceQuestion(int id, MessageBufferIntf* buffer);
    // Changes of ints without a reply: 103, 219, 220, 223, 292, 301.
    void ProcessBoardIntsChange(int id, MessageBufferIntf* buffer);
    void ProcessAddBoardOnComPortRequest(int id, MessageBufferIntf* buffer);
    void ProcessSetBoardDisplayOrientData(int id, MessageBufferIntf* buffer);
    // 276 and 293: four ints, 0 unless the hook fills them.
    void ProcessBoardRectangleQuestion(int id, MessageBufferIntf* buffer);
    // Tools (CZBSDKServerObjectSettingsTools.cpp): 11 a tool record, 25 board and tool XML, 24,
    // 27 and 304 the client's tool requests, 273 three ints.
    void ProcessOnTool(int id, MessageBufferIntf* buffer);
    void ProcessToolChangeXML(int id, MessageBufferIntf* buffer);
    void ProcessClientToolRequest(int id, MessageBufferIntf* buffer);
    void ProcessSetToolModeSwitchThreshold(int id, MessageBufferIntf* buffer);
    // The pen tray (CZBSDKServerObjectSettingsPenTray.cpp): 148 two ints and a string, 149 a
    // string reply, 151 four ints, 152 an int reply. 145 is a board question.
    void ProcessSetPenTrayToolXML(int id, MessageBufferIntf* buffer);
    void ProcessGetPenTrayToolXML(int id, MessageBufferIntf* buffer);
    void ProcessSetPenTrayButtonAction(int id, MessageBufferIntf* buffer);
    void ProcessGetPenTrayButtonAction(int id, MessageBufferIntf* buffer);
    // Command strips (CZBSDKServerObjectSettingsStrips.cpp): variable data of ints and wide strings.
    void ProcessSetBoardStrip(int id, MessageBufferIntf* buffer);
    void ProcessGetBoardStrip(int id, MessageBufferIntf* buffer);
    // 207: remote id and annotation XML as variable data; the result as reply 208.
    void ProcessSendXMLAnno(int id, MessageBufferIntf* buffer);
    // Device families and diagnostics (CZBSDKServerObjectDevices*.cpp): registers their readers.
    void AddDeviceReaders();
    // Requests of int payloads: decoded by the form their id has in the family table.
    void ProcessDeviceInts(int id, MessageBufferIntf* buffer);
    // The blocking questions of the families, each answered on this connection.
    void ProcessDeviceQuestion(int id, MessageBufferIntf* buffer);
    // Typed lists (281, 334), texts (60, 249), float arrays (289, 290), edge points (228) and
    // the log clearing (241).
    void ProcessDeviceTypedList(int id, MessageBufferIntf* buffer);
    void ProcessDeviceText(int id, MessageBufferIntf* buffer);
    void ProcessDeviceFloats(int id, MessageBufferIntf* buffer);
    void ProcessEdgeOrientPoints(int id, MessageBufferIntf* buffer);
    void ProcessClearLogFile(int id, MessageBufferIntf* buffer);
    // Calls the hook of an int request with its decoded values.
    void DispatchDeviceInts(CZBSDKServer& server, int id, const int* values);

    const int m_clientId;
    const int m_clientVersion;
    const std::shared_ptr<CZBSDKServerLink> m_link;
    std::array<Reader, TABLE_SIZE> m_table{};  // empty entries are null
};
