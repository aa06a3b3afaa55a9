#pragma once
// Ids of the board SDK's messages that the client library sends and handles. Ids are absolute
// (the messaging layer's user base, 5, is already added); a blocking request's reply id follows
// it.

namespace ZBSDKMsg {

// Requests of the client core.
constexpr int GET_SOFTWARE_VERSION = 6;  // reply 7: four int32
constexpr int FLUSH = 8;                 // reply 9: empty
constexpr int GET_MY_APP_ID = 259;       // reply 260: one int32

// Registration of windows, processes and roles.
constexpr int REGISTER_PROJECTED_WINDOW = 14;
constexpr int GET_BOARD_LIST = 16;  // reply 17
constexpr int RAW_INPUT = 128;
constexpr int MOUSE_EVENTS = 21;
constexpr int DEREGISTER_WINDOW = 26;
constexpr int REGISTER_DATA_MONITOR = 92;
constexpr int REGISTER_ORIENT = 98;
constexpr int DEREGISTER_ORIENT = 99;
constexpr int MARKER_APP = 144;
constexpr int DEREGISTER_PROCESS = 282;
constexpr int REGISTER_PROCESS = 283;
constexpr int MULTI_POINT_CONTACTS = 284;
constexpr int GESTURES = 295;
constexpr int GET_ATTACHED_WINDOWS_EX2 = 330;  // reply 331: three int32 per window

// Board questions (blocking; reply id + 1) and board messages.
constexpr int GET_CURRENT_BOARD = 22;
constexpr int SET_ORIENT_DISPLAY_ROWS_COLUMNS = 103;
constexpr int GET_ORIENT_DISPLAY_ROWS_COLUMNS = 191;
constexpr int GET_BOARD_IS_AUTO = 193;
constexpr int GET_BOARD_FIRMWARE_VERSION = 195;
constexpr int GET_BOARD_IS_USB = 197;
constexpr int GET_BOARD_USB_DONGLE_VERSION = 199;
constexpr int GET_BOARD_USB_PRODUCT_ID = 201;
constexpr int GET_BOARD_FRIENDLY_PORT_NAME = 203;
constexpr int ADD_BOARD_ON_COM_PORT = 205;
constexpr int GET_BOARD_TILED_MODE = 217;
constexpr int SET_BOARD_TILED_MODE = 219;
constexpr int NEW_TILED_MODE_RECORD = 220;
constexpr int SET_BOARD_ORIENT_ALLOW_80 = 223;
constexpr int GET_BOARD_ORIENT_ALLOW_80 = 224;
constexpr int SET_BOARD_INT_SETTING = 229;
constexpr int GET_BOARD_INT_SETTING = 230;
constexpr int CREATE_REMOTE_BOARD = 262;
constexpr int GET_BOARD_DEVICE_PATH = 267;
constexpr int GET_BOARD_SERIAL_NUMBER = 270;
constexpr int GET_BOARD_TILE_COUNT = 274;
constexpr int GET_BOARD_TILE_RECT = 276;
constexpr int SET_BOARD_CALIBRATION_RECT = 292;
constexpr int GET_BOARD_CALIBRATION_RECT = 293;
constexpr int GET_BOARD_CAPABILITIES = 301;

// Events.
constexpr int ON_XY = 10;
constexpr int ON_XY_NON_PROJECTED = 13;
constexpr int ON_XY_RAW = 93;
constexpr int ON_XY_TO_WINDOW = 118;
constexpr int BOARD_TEST = 143;
constexpr int BOARD_CAPABILITIES = 302;
// Both ways: the whole board-settings list, pushed by the service after every change, and sent
// by a client with the fields to change marked.
constexpr int BOARD_SETTINGS_CHANGE = 15;
// Local to the client: queued by the client itself once it has connected.
constexpr int REREGISTER_WITH_SERVER = 222;

}  // namespace ZBSDKMsg
