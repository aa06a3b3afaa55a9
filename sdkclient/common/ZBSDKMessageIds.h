#pragma once
// Ids of the board SDK's messages that the client library sends and handles: the messaging
// layer's user base plus the catalogue's offset; a blocking request's reply id follows it.

#include "ZBSDKCatalogue.h"

namespace ZBSDKMsg {

// Requests of the client core.
constexpr int GET_SOFTWARE_VERSION = ZBSDKCatalogue::Id(1);  // reply 7: four int32
constexpr int FLUSH = ZBSDKCatalogue::Id(3);                 // reply 9: empty
constexpr int GET_MY_APP_ID = ZBSDKCatalogue::Id(254);       // reply 260: one int32

// Registration of windows, processes and roles.
constexpr int REGISTER_PROJECTED_WINDOW = ZBSDKCatalogue::Id(9);
constexpr int GET_BOARD_LIST = ZBSDKCatalogue::Id(11);  // reply 17
constexpr int RAW_INPUT = ZBSDKCatalogue::Id(123);
constexpr int MOUSE_EVENTS = ZBSDKCatalogue::Id(16);
constexpr int DEREGISTER_WINDOW = ZBSDKCatalogue::Id(21);
constexpr int REGISTER_DATA_MONITOR = ZBSDKCatalogue::Id(87);
constexpr int REGISTER_ORIENT = ZBSDKCatalogue::Id(93);
constexpr int DEREGISTER_ORIENT = ZBSDKCatalogue::Id(94);
constexpr int MARKER_APP = ZBSDKCatalogue::Id(139);
constexpr int DEREGISTER_PROCESS = ZBSDKCatalogue::Id(277);
constexpr int REGISTER_PROCESS = ZBSDKCatalogue::Id(278);
constexpr int MULTI_POINT_CONTACTS = ZBSDKCatalogue::Id(279);
constexpr int GESTURES = ZBSDKCatalogue::Id(290);
constexpr int GET_ATTACHED_WINDOWS_EX2 = ZBSDKCatalogue::Id(325);  // reply 331: three int32 per window

// Board questions (blocking; reply id + 1) and board messages.
constexpr int GET_CURRENT_BOARD = ZBSDKCatalogue::Id(17);
constexpr int SET_ORIENT_DISPLAY_ROWS_COLUMNS = ZBSDKCatalogue::Id(98);
constexpr int GET_ORIENT_DISPLAY_ROWS_COLUMNS = ZBSDKCatalogue::Id(186);
constexpr int GET_BOARD_IS_AUTO = ZBSDKCatalogue::Id(188);
constexpr int GET_BOARD_FIRMWARE_VERSION = ZBSDKCatalogue::Id(190);
constexpr int GET_BOARD_IS_USB = ZBSDKCatalogue::Id(192);
constexpr int GET_BOARD_USB_DONGLE_VERSION = ZBSDKCatalogue::Id(194);
constexpr int GET_BOARD_USB_PRODUCT_ID = ZBSDKCatalogue::Id(196);
constexpr int GET_BOARD_FRIENDLY_PORT_NAME = ZBSDKCatalogue::Id(198);
constexpr int ADD_BOARD_ON_COM_PORT = ZBSDKCatalogue::Id(200);
constexpr int GET_BOARD_TILED_MODE = ZBSDKCatalogue::Id(212);
constexpr int SET_BOARD_TILED_MODE = ZBSDKCatalogue::Id(214);
constexpr int NEW_TILED_MODE_RECORD = ZBSDKCatalogue::Id(215);
constexpr int SET_BOARD_ORIENT_ALLOW_80 = ZBSDKCatalogue::Id(218);
constexpr int GET_BOARD_ORIENT_ALLOW_80 = ZBSDKCatalogue::Id(219);
constexpr int SET_BOARD_INT_SETTING = ZBSDKCatalogue::Id(224);
constexpr int GET_BOARD_INT_SETTING = ZBSDKCatalogue::Id(225);
constexpr int CREATE_REMOTE_BOARD = ZBSDKCatalogue::Id(257);
constexpr int GET_BOARD_DEVICE_PATH = ZBSDKCatalogue::Id(262);
constexpr int GET_BOARD_SERIAL_NUMBER = ZBSDKCatalogue::Id(265);
constexpr int GET_BOARD_TILE_COUNT = ZBSDKCatalogue::Id(269);
constexpr int GET_BOARD_TILE_RECT = ZBSDKCatalogue::Id(271);
constexpr int SET_BOARD_CALIBRATION_RECT = ZBSDKCatalogue::Id(287);
constexpr int GET_BOARD_CALIBRATION_RECT = ZBSDKCatalogue::Id(288);
constexpr int GET_BOARD_CAPABILITIES = ZBSDKCatalogue::Id(296);

// Events.
constexpr int ON_XY = ZBSDKCatalogue::Id(5);
constexpr int ON_XY_NON_PROJECTED = ZBSDKCatalogue::Id(8);
constexpr int ON_XY_RAW = ZBSDKCatalogue::Id(88);
constexpr int ON_XY_TO_WINDOW = ZBSDKCatalogue::Id(113);
constexpr int BOARD_TEST = ZBSDKCatalogue::Id(138);
constexpr int BOARD_CAPABILITIES = ZBSDKCatalogue::Id(297);
// Both ways: the whole board-settings list, pushed by the service after every change, and sent
// by a client with the fields to change marked.
constexpr int BOARD_SETTINGS_CHANGE = ZBSDKCatalogue::Id(10);
// Local to the client: queued by the client itself once it has connected.
constexpr int REREGISTER_WITH_SERVER = ZBSDKCatalogue::Id(217);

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

// Tools, pen tray and annotations (11 and 25 also go this way).
constexpr int GET_CURRENT_TOOL = 24;
constexpr int TOOL_CHANGES = 27;
constexpr int GET_PEN_TRAY_TOOL_TYPE = 145;  // reply 146: one int32
constexpr int SET_PEN_TRAY_TOOL_XML = 148;
constexpr int GET_PEN_TRAY_TOOL_XML = 149;  // reply 150: a string
constexpr int SET_PEN_TRAY_BUTTON_ACTION = 151;
constexpr int GET_PEN_TRAY_BUTTON_ACTION = 152;  // reply 153: one int32
constexpr int SEND_XML_ANNOTATION = 207;         // reply 208: one int32
constexpr int TOOL_MODE_SWITCH_THRESHOLD = 273;
constexpr int TOOL_CHANGES_FOR_ALL_BOARDS = 304;
// Command strips: typed lists of int32 and wide strings.
constexpr int SET_STRIP_DIMENSIONS = 211;
constexpr int SET_STRIP_BUTTON_TYPE = 212;
constexpr int GET_STRIP_DIMENSIONS = 213;  // reply 214: five int32
constexpr int GET_STRIP_BUTTON_TYPE = 215;  // reply 216: a wide string
constexpr int SET_STRIP_BUTTON_PROPERTIES = 253;
constexpr int GET_STRIP_BUTTON_PROPERTIES = 254;  // reply 255: a wide string
// Display tool bar (131 and 132 are also its events).
constexpr int QBAR_GET_FW_VERSIONS = 88;
constexpr int QBAR_GET_FW_CHECKSUMS = 90;
constexpr int QBAR_START_FLASH_APP = 133;
constexpr int QBAR_STOP_FLASH_APP = 134;
constexpr int QBAR_QUERY_VALUE = 237;
constexpr int QBAR_SET_VALUE = 238;
constexpr int QBAR_GET_VALUE = 239;  // reply 240: one int32
// Camera boards.
constexpr int KAVIO_START_TRACKER_MODE = 55;
constexpr int KAVIO_STOP_TRACKER_MODE = 56;
constexpr int KAVIO_CAMERA_VIEW_REQUEST = 68;
constexpr int KAVIO_CAMERA_VIEW_DONE = 70;
constexpr int KAVIO_GET_CAMERA_SETTINGS = 71;
constexpr int KAVIO_RAW_COMMAND = 78;
constexpr int DO_PNP_ENUMERATION = 108;
constexpr int REPORT_DIP_SWITCHES = 109;
constexpr int SET_KAVIO_3_CAMERA_SUPPORT_MODE = 110;
constexpr int GET_KAVIO_3_CAMERA_SUPPORT_MODE = 111;
constexpr int GET_KAVIO_SYSTEM_TYPE = 119;  // reply 120: a typed list with a uint32
constexpr int KAVIO_REQUEST_ALIVE_CAMERAS = 121;
constexpr int SET_KAVIO_SYSTEM_TYPE = 122;
constexpr int KAVIO_GET_CALIBRATION_DATA = 125;
// Firmware (138 is also its event).
constexpr int KAVIO_FW_FLASH = 60;
constexpr int KAVIO_START_FLASH_WIZARD = 64;
constexpr int KAVIO_STOP_FLASH_WIZARD = 65;
constexpr int KAVIO_GET_SERIAL_NUMBERS = 80;
constexpr int KAVIO_GET_FW_VERSIONS = 82;
constexpr int KAVIO_GET_FW_CHECKSUMS = 84;
constexpr int KAVIO_GET_FW_UPGRADE_INFO = 86;
constexpr int CHECK_FOR_FW_UPDATES = 97;
constexpr int KAVIO_LAUNCHED_FLASH_WIZARD = 105;
constexpr int KAVIO_START_FLASH_APP = 124;
constexpr int KAVIO_STOP_FLASH_APP = 127;
constexpr int DEVICE_START_FLASH_APP = 139;
// Calibration.
constexpr int REQUEST_CAMERA_RAW_DATA = 100;
constexpr int STOP_CAMERA_RAW_DATA = 101;
constexpr int CAMERA_CALIBRATION_BACK_ONE_POINT = 102;
constexpr int BEGIN_CAMERA_ENUMERATION = 106;
constexpr int SET_EDGE_ORIENT_POINTS = 228;
constexpr int GET_BELLAGON_BATTERY_STATUS = 278;
constexpr int SET_BELLAGON_CAMERA_REGISTRATION = 289;
constexpr int SET_BELLAGON_CALIBRATION_POINTS = 290;
constexpr int START_FP_CALIBRATION = 305;
constexpr int CANCEL_FP_CALIBRATION = 306;
constexpr int QUERY_FP_CALIBRATION_STATUS = 307;
constexpr int QUERY_FP_CALIBRATION_POINTS = 308;
// Hardware parameters (264 and 315 are also their events).
constexpr int SET_HARDWARE_PARAMETER = 281;
constexpr int QUERY_HARDWARE_PARAMETER = 299;
constexpr int SET_INT_HARDWARE_PARAMETER = 316;
// Audio and device states.
constexpr int GET_BATTERY_STATE = 164;
constexpr int STYLUS_TIP_CONFIG_CHANGE = 165;
constexpr int GET_STYLUS_TIP_STATE = 166;
constexpr int GET_FULCRA_STATE = 227;
constexpr int VOLUME_MUTE_EVENTS = 333;
constexpr int SET_VOLUME = 334;
constexpr int SET_MUTE = 335;
// Options; the questions answer with one int32 (155: two), 157 and 180 with a string.
constexpr int GET_MULTI_POINTER_MODE = 130;
constexpr int GET_PLEXA_SETTINGS = 154;
constexpr int GET_PLEXA_BOARD_NAME = 156;
constexpr int SET_PLEXA_SETTINGS = 158;
constexpr int SET_PLEXA_BOARD_NAME = 159;
constexpr int SET_MULTI_POINTER_MODE = 161;
constexpr int GET_HARDWARE_POPUPS = 168;
constexpr int SET_HARDWARE_POPUPS = 170;
constexpr int SET_TOUCH_HOLD = 171;
constexpr int GET_TOUCH_HOLD = 172;
constexpr int PEN_FINGER_MODE = 174;
constexpr int SET_HALCYRA_PEN_ACTION = 175;
constexpr int GET_HALCYRA_PEN_ACTION = 176;
constexpr int SET_ROOM_CONTROL_APP = 178;
constexpr int GET_ROOM_CONTROL_APP = 179;
constexpr int GET_PEN_FINGER_MODE = 181;
constexpr int GET_PDA_SETTING = 184;
constexpr int SET_PDA_SETTING = 186;
constexpr int SET_PROJECTOR_STATE = 280;
constexpr int GET_CALLIGRAPHIC_INK = 326;
constexpr int SET_CALLIGRAPHIC_INK = 328;
constexpr int SET_APPLICATION_SETTING = 329;
// Diagnostics (143 is BOARD_TEST); the questions answer with one int32, a string (233, 251)
// or a typed list with a double (266).
constexpr int PREPARE_REPORT = 187;
constexpr int GET_LOG_FILE_PATH = 232;
constexpr int SET_TRACE_FLAGS = 234;
constexpr int GET_TRACE_FLAGS = 235;
constexpr int CLEAR_LOG_FILE = 241;
constexpr int SET_ENABLE_USAGE_MONITOR = 246;
constexpr int GET_ENABLE_USAGE_MONITOR = 247;
constexpr int SET_USAGE_MONITOR_FILE_NAME = 249;
constexpr int GET_USAGE_MONITOR_FILE_NAME = 250;
constexpr int USAGE_MONITOR_COMMAND = 252;
constexpr int GET_USAGE_METRIC = 265;

}  // namespace ZBSDKMsg
