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

// Events decoded by the client library besides the ones above.
// Tools, buttons, annotations.
constexpr int ON_TOOL = 11;
constexpr int ON_BUTTON = 12;
constexpr int ON_XML_ANNOTATION = 20;
constexpr int TOOL_CHANGE_XML = 25;
constexpr int BRING_UP_ACETATE = 117;
constexpr int PEN_TRAY_EXISTS = 261;
// Contacts, gestures, mouse state, raw data, windows.
constexpr int MOUSE_STATE_CHANGE = 160;
constexpr int RAW_DATA = 162;
constexpr int MULTI_POINT_CONTACT = 285;
constexpr int GESTURE_EVENT = 296;
constexpr int PROXIMITY_STATE_CHANGE = 324;
constexpr int GESTURE_EX_EVENT = 325;
constexpr int WINDOW_STATE = 332;
// Camera boards and calibration.
constexpr int KAVIO_TRACKER_DATA = 57;
constexpr int KAVIO_RAW_WIDTH_HEIGHT = 58;
constexpr int KAVIO_ASPECT_DELTA = 59;
constexpr int KAVIO_CAMERA_VIEW = 69;
constexpr int ROW_DELAY = 72;
constexpr int FRAME_DELAY = 73;
constexpr int START_COLUMN = 74;
constexpr int START_ROW = 75;
constexpr int ATOD_GAIN = 76;
constexpr int INTEGRATION = 77;
constexpr int KAVIO_CALIBRATE_GOTO_NEXT_POINT = 104;
constexpr int KAVIO_CAMERA_ENUMERATION_STATE = 107;
constexpr int KAVIO_3_CAMERA_SUPPORT_MODE = 112;
constexpr int KAVIO_ALL_CAMS_ALIVE = 123;
constexpr int KAVIO_CALIBRATION_DATA = 126;
constexpr int KAVIO_MULTI_POINTER_MODE = 129;
constexpr int BELLAGON_BATTERY_STATUS = 279;
constexpr int KAVIO_CAMERA_POSITIONS = 298;
constexpr int FP_CALIBRATION_STARTED = 309;
constexpr int FP_CALIBRATION_CANCELED = 310;
constexpr int FP_CALIBRATION_FINISHED = 311;
constexpr int FP_CALIBRATION_STATUS = 312;
constexpr int FP_CALIBRATION_POINT = 313;
constexpr int CALIBRATE_TARGET_COLOR_CHANGE = 314;
constexpr int KAVIO_CALIBRATE_ERROR = 317;
constexpr int KAVIO_TRACKER_DATA_EX = 318;
// Firmware.
constexpr int KAVIO_FW_FLASH_COMPLETED_PERCENTAGE = 61;
constexpr int KAVIO_FW_FLASH_TOTAL_PERCENTAGE = 62;
constexpr int KAVIO_FW_FLASH_RESULT = 63;
constexpr int KAVIO_DEVICE_TARGET_SECTOR = 66;
constexpr int KAVIO_FW_FLASH_WIZARD_RESULT = 67;
constexpr int KAVIO_SERIAL_NUMBERS = 81;
constexpr int KAVIO_FW_VERSIONS = 83;
constexpr int KAVIO_FW_CHECKSUMS = 85;
constexpr int KAVIO_FW_UPGRADE_INFO = 87;
constexpr int KAVIO_FW_FLASH_WIZARD_FILE_NAME = 113;
constexpr int DEVICE_CHECK_UPGRADE = 138;
constexpr int DEVICE_FLASH_PERCENTAGE = 140;
constexpr int DEVICE_FLASH_STEP = 141;
constexpr int DEVICE_FLASH_ERROR = 142;
constexpr int DEVICE_HARDWARE_VERSION = 147;
constexpr int FIRMWARE_CHECKSUMS = 303;
// Display tool bar.
constexpr int QBAR_FW_VERSIONS = 89;
constexpr int QBAR_FW_CHECKSUMS = 91;
constexpr int QBAR_PRESENT = 131;
constexpr int QBAR_CHECK_UPGRADE = 132;
constexpr int QBAR_FLASH_PERCENTAGE = 135;
constexpr int QBAR_FLASH_STEP = 136;
constexpr int QBAR_FLASH_ERROR = 137;
constexpr int QBAR_BUTTON_EVENT = 243;
constexpr int QBAR_QUERY_RESULT = 272;
// Hardware parameters, audio, device states, diagnostics.
constexpr int ERROR_LOG_CHANGED = 79;
constexpr int BATTERY_STATE = 163;
constexpr int STYLUS_TIP_STATE = 167;
constexpr int RIGHT_CLICK_BUBBLE = 183;
constexpr int FULCRA_STATE = 226;
constexpr int BOARD_MUTE = 256;
constexpr int HARDWARE_PARAMETER = 264;
constexpr int BUBBLE_NOTIFICATION = 269;
constexpr int INT_HARDWARE_PARAMETER = 315;
constexpr int ON_VOLUME = 336;
constexpr int ON_MUTE = 337;

// Requests of the client library besides the ones above (162 is both a request and an event).
constexpr int REGISTER_WINDOW_BY_TITLE = 18;  // reply 19: a boolean
constexpr int GET_MOUSE_STATE = 94;           // reply 95: one int32
constexpr int SET_MOUSE_STATE = 96;
constexpr int GET_ATTACHED_WINDOWS = 209;     // reply 210: a memory buffer of window ids
constexpr int SET_BOARD_DISPLAY_ORIENT_DATA = 221;
constexpr int GET_BOARD_DOUBLE_SETTING = 286;  // reply 287: a double
constexpr int SET_BOARD_DOUBLE_SETTING = 288;
constexpr int REQUEST_RAW_DATA = 291;
constexpr int CAPTURE_CONTACTS = 297;
constexpr int ALLOW_FOCUS_FOR_SDK_CONTACTS = 300;
constexpr int GET_ATTACHED_WINDOWS_EX = 320;  // reply 321: two int32 per window
constexpr int START_PROXIMITY_DATA = 322;
constexpr int STOP_PROXIMITY_DATA = 323;

}  // namespace ZBSDKMsg
