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
constexpr int ON_TOOL = ZBSDKCatalogue::Id(6);
constexpr int ON_BUTTON = ZBSDKCatalogue::Id(7);
constexpr int ON_XML_ANNOTATION = ZBSDKCatalogue::Id(15);
constexpr int TOOL_CHANGE_XML = ZBSDKCatalogue::Id(20);
constexpr int BRING_UP_ACETATE = ZBSDKCatalogue::Id(112);
constexpr int PEN_TRAY_EXISTS = ZBSDKCatalogue::Id(256);
// Contacts, gestures, mouse state, raw data, windows.
constexpr int MOUSE_STATE_CHANGE = ZBSDKCatalogue::Id(155);
constexpr int RAW_DATA = ZBSDKCatalogue::Id(157);
constexpr int MULTI_POINT_CONTACT = ZBSDKCatalogue::Id(280);
constexpr int GESTURE_EVENT = ZBSDKCatalogue::Id(291);
constexpr int PROXIMITY_STATE_CHANGE = ZBSDKCatalogue::Id(319);
constexpr int GESTURE_EX_EVENT = ZBSDKCatalogue::Id(320);
constexpr int WINDOW_STATE = ZBSDKCatalogue::Id(327);
// Camera boards and calibration.
constexpr int KAVIO_TRACKER_DATA = ZBSDKCatalogue::Id(52);
constexpr int KAVIO_RAW_WIDTH_HEIGHT = ZBSDKCatalogue::Id(53);
constexpr int KAVIO_ASPECT_DELTA = ZBSDKCatalogue::Id(54);
constexpr int KAVIO_CAMERA_VIEW = ZBSDKCatalogue::Id(64);
constexpr int ROW_DELAY = ZBSDKCatalogue::Id(67);
constexpr int FRAME_DELAY = ZBSDKCatalogue::Id(68);
constexpr int START_COLUMN = ZBSDKCatalogue::Id(69);
constexpr int START_ROW = ZBSDKCatalogue::Id(70);
constexpr int ATOD_GAIN = ZBSDKCatalogue::Id(71);
constexpr int INTEGRATION = ZBSDKCatalogue::Id(72);
constexpr int KAVIO_CALIBRATE_GOTO_NEXT_POINT = ZBSDKCatalogue::Id(99);
constexpr int KAVIO_CAMERA_ENUMERATION_STATE = ZBSDKCatalogue::Id(102);
constexpr int KAVIO_3_CAMERA_SUPPORT_MODE = ZBSDKCatalogue::Id(107);
constexpr int KAVIO_ALL_CAMS_ALIVE = ZBSDKCatalogue::Id(118);
constexpr int KAVIO_CALIBRATION_DATA = ZBSDKCatalogue::Id(121);
constexpr int KAVIO_MULTI_POINTER_MODE = ZBSDKCatalogue::Id(124);
constexpr int BELLAGON_BATTERY_STATUS = ZBSDKCatalogue::Id(274);
constexpr int KAVIO_CAMERA_POSITIONS = ZBSDKCatalogue::Id(293);
constexpr int FP_CALIBRATION_STARTED = ZBSDKCatalogue::Id(304);
constexpr int FP_CALIBRATION_CANCELED = ZBSDKCatalogue::Id(305);
constexpr int FP_CALIBRATION_FINISHED = ZBSDKCatalogue::Id(306);
constexpr int FP_CALIBRATION_STATUS = ZBSDKCatalogue::Id(307);
constexpr int FP_CALIBRATION_POINT = ZBSDKCatalogue::Id(308);
constexpr int CALIBRATE_TARGET_COLOR_CHANGE = ZBSDKCatalogue::Id(309);
constexpr int KAVIO_CALIBRATE_ERROR = ZBSDKCatalogue::Id(312);
constexpr int KAVIO_TRACKER_DATA_EX = ZBSDKCatalogue::Id(313);
// Firmware.
constexpr int KAVIO_FW_FLASH_COMPLETED_PERCENTAGE = ZBSDKCatalogue::Id(56);
constexpr int KAVIO_FW_FLASH_TOTAL_PERCENTAGE = ZBSDKCatalogue::Id(57);
constexpr int KAVIO_FW_FLASH_RESULT = ZBSDKCatalogue::Id(58);
constexpr int KAVIO_DEVICE_TARGET_SECTOR = ZBSDKCatalogue::Id(61);
constexpr int KAVIO_FW_FLASH_WIZARD_RESULT = ZBSDKCatalogue::Id(62);
constexpr int KAVIO_SERIAL_NUMBERS = ZBSDKCatalogue::Id(76);
constexpr int KAVIO_FW_VERSIONS = ZBSDKCatalogue::Id(78);
constexpr int KAVIO_FW_CHECKSUMS = ZBSDKCatalogue::Id(80);
constexpr int KAVIO_FW_UPGRADE_INFO = ZBSDKCatalogue::Id(82);
constexpr int KAVIO_FW_FLASH_WIZARD_FILE_NAME = ZBSDKCatalogue::Id(108);
constexpr int DEVICE_CHECK_UPGRADE = ZBSDKCatalogue::Id(133);
constexpr int DEVICE_FLASH_PERCENTAGE = ZBSDKCatalogue::Id(135);
constexpr int DEVICE_FLASH_STEP = ZBSDKCatalogue::Id(136);
constexpr int DEVICE_FLASH_ERROR = ZBSDKCatalogue::Id(137);
constexpr int DEVICE_HARDWARE_VERSION = ZBSDKCatalogue::Id(142);
constexpr int FIRMWARE_CHECKSUMS = ZBSDKCatalogue::Id(298);
// Display tool bar.
constexpr int QBAR_FW_VERSIONS = ZBSDKCatalogue::Id(84);
constexpr int QBAR_FW_CHECKSUMS = ZBSDKCatalogue::Id(86);
constexpr int QBAR_PRESENT = ZBSDKCatalogue::Id(126);
constexpr int QBAR_CHECK_UPGRADE = ZBSDKCatalogue::Id(127);
constexpr int QBAR_FLASH_PERCENTAGE = ZBSDKCatalogue::Id(130);
constexpr int QBAR_FLASH_STEP = ZBSDKCatalogue::Id(131);
constexpr int QBAR_FLASH_ERROR = ZBSDKCatalogue::Id(132);
constexpr int QBAR_BUTTON_EVENT = ZBSDKCatalogue::Id(238);
constexpr int QBAR_QUERY_RESULT = ZBSDKCatalogue::Id(267);
// Hardware parameters, audio, device states, diagnostics.
constexpr int ERROR_LOG_CHANGED = ZBSDKCatalogue::Id(74);
constexpr int BATTERY_STATE = ZBSDKCatalogue::Id(158);
constexpr int STYLUS_TIP_STATE = ZBSDKCatalogue::Id(162);
constexpr int RIGHT_CLICK_BUBBLE = ZBSDKCatalogue::Id(178);
constexpr int FULCRA_STATE = ZBSDKCatalogue::Id(221);
constexpr int BOARD_MUTE = ZBSDKCatalogue::Id(251);
constexpr int HARDWARE_PARAMETER = ZBSDKCatalogue::Id(259);
constexpr int BUBBLE_NOTIFICATION = ZBSDKCatalogue::Id(264);
constexpr int INT_HARDWARE_PARAMETER = ZBSDKCatalogue::Id(310);
constexpr int ON_VOLUME = ZBSDKCatalogue::Id(331);
constexpr int ON_MUTE = ZBSDKCatalogue::Id(332);

// Requests of the client library besides the ones above (162 is both a request and an event).
constexpr int REGISTER_WINDOW_BY_TITLE = ZBSDKCatalogue::Id(13);  // reply 19: a boolean
constexpr int GET_MOUSE_STATE = ZBSDKCatalogue::Id(89);           // reply 95: one int32
constexpr int SET_MOUSE_STATE = ZBSDKCatalogue::Id(91);
constexpr int GET_ATTACHED_WINDOWS = ZBSDKCatalogue::Id(204);     // reply 210: a memory buffer of window ids
constexpr int SET_BOARD_DISPLAY_ORIENT_DATA = ZBSDKCatalogue::Id(216);
constexpr int GET_BOARD_DOUBLE_SETTING = ZBSDKCatalogue::Id(281);  // reply 287: a double
constexpr int SET_BOARD_DOUBLE_SETTING = ZBSDKCatalogue::Id(283);
constexpr int REQUEST_RAW_DATA = ZBSDKCatalogue::Id(286);
constexpr int CAPTURE_CONTACTS = ZBSDKCatalogue::Id(292);
constexpr int ALLOW_FOCUS_FOR_SDK_CONTACTS = ZBSDKCatalogue::Id(295);
constexpr int GET_ATTACHED_WINDOWS_EX = ZBSDKCatalogue::Id(315);  // reply 321: two int32 per window
constexpr int START_PROXIMITY_DATA = ZBSDKCatalogue::Id(317);
constexpr int STOP_PROXIMITY_DATA = ZBSDKCatalogue::Id(318);

// Tools, pen tray and annotations (11 and 25 also go this way).
constexpr int GET_CURRENT_TOOL = ZBSDKCatalogue::Id(19);
constexpr int TOOL_CHANGES = ZBSDKCatalogue::Id(22);
constexpr int GET_PEN_TRAY_TOOL_TYPE = ZBSDKCatalogue::Id(140);  // reply 146: one int32
constexpr int SET_PEN_TRAY_TOOL_XML = ZBSDKCatalogue::Id(143);
constexpr int GET_PEN_TRAY_TOOL_XML = ZBSDKCatalogue::Id(144);  // reply 150: a string
constexpr int SET_PEN_TRAY_BUTTON_ACTION = ZBSDKCatalogue::Id(146);
constexpr int GET_PEN_TRAY_BUTTON_ACTION = ZBSDKCatalogue::Id(147);  // reply 153: one int32
constexpr int SEND_XML_ANNOTATION = ZBSDKCatalogue::Id(202);         // reply 208: one int32
constexpr int TOOL_MODE_SWITCH_THRESHOLD = ZBSDKCatalogue::Id(268);
constexpr int TOOL_CHANGES_FOR_ALL_BOARDS = ZBSDKCatalogue::Id(299);
// Command strips: typed lists of int32 and wide strings.
constexpr int SET_STRIP_DIMENSIONS = ZBSDKCatalogue::Id(206);
constexpr int SET_STRIP_BUTTON_TYPE = ZBSDKCatalogue::Id(207);
constexpr int GET_STRIP_DIMENSIONS = ZBSDKCatalogue::Id(208);  // reply 214: five int32
constexpr int GET_STRIP_BUTTON_TYPE = ZBSDKCatalogue::Id(210);  // reply 216: a wide string
constexpr int SET_STRIP_BUTTON_PROPERTIES = ZBSDKCatalogue::Id(248);
constexpr int GET_STRIP_BUTTON_PROPERTIES = ZBSDKCatalogue::Id(249);  // reply 255: a wide string
// Display tool bar (131 and 132 are also its events).
constexpr int QBAR_GET_FW_VERSIONS = ZBSDKCatalogue::Id(83);
constexpr int QBAR_GET_FW_CHECKSUMS = ZBSDKCatalogue::Id(85);
constexpr int QBAR_START_FLASH_APP = ZBSDKCatalogue::Id(128);
constexpr int QBAR_STOP_FLASH_APP = ZBSDKCatalogue::Id(129);
constexpr int QBAR_QUERY_VALUE = ZBSDKCatalogue::Id(232);
constexpr int QBAR_SET_VALUE = ZBSDKCatalogue::Id(233);
constexpr int QBAR_GET_VALUE = ZBSDKCatalogue::Id(234);  // reply 240: one int32
// Camera boards.
constexpr int KAVIO_START_TRACKER_MODE = ZBSDKCatalogue::Id(50);
constexpr int KAVIO_STOP_TRACKER_MODE = ZBSDKCatalogue::Id(51);
constexpr int KAVIO_CAMERA_VIEW_REQUEST = ZBSDKCatalogue::Id(63);
constexpr int KAVIO_CAMERA_VIEW_DONE = ZBSDKCatalogue::Id(65);
constexpr int KAVIO_GET_CAMERA_SETTINGS = ZBSDKCatalogue::Id(66);
constexpr int KAVIO_RAW_COMMAND = ZBSDKCatalogue::Id(73);
constexpr int DO_PNP_ENUMERATION = ZBSDKCatalogue::Id(103);
constexpr int REPORT_DIP_SWITCHES = ZBSDKCatalogue::Id(104);
constexpr int SET_KAVIO_3_CAMERA_SUPPORT_MODE = ZBSDKCatalogue::Id(105);
constexpr int GET_KAVIO_3_CAMERA_SUPPORT_MODE = ZBSDKCatalogue::Id(106);
constexpr int GET_KAVIO_SYSTEM_TYPE = ZBSDKCatalogue::Id(114);  // reply 120: a typed list with a uint32
constexpr int KAVIO_REQUEST_ALIVE_CAMERAS = ZBSDKCatalogue::Id(116);
constexpr int SET_KAVIO_SYSTEM_TYPE = ZBSDKCatalogue::Id(117);
constexpr int KAVIO_GET_CALIBRATION_DATA = ZBSDKCatalogue::Id(120);
// Firmware (138 is also its event).
constexpr int KAVIO_FW_FLASH = ZBSDKCatalogue::Id(55);
constexpr int KAVIO_START_FLASH_WIZARD = ZBSDKCatalogue::Id(59);
constexpr int KAVIO_STOP_FLASH_WIZARD = ZBSDKCatalogue::Id(60);
constexpr int KAVIO_GET_SERIAL_NUMBERS = ZBSDKCatalogue::Id(75);
constexpr int KAVIO_GET_FW_VERSIONS = ZBSDKCatalogue::Id(77);
constexpr int KAVIO_GET_FW_CHECKSUMS = ZBSDKCatalogue::Id(79);
constexpr int KAVIO_GET_FW_UPGRADE_INFO = ZBSDKCatalogue::Id(81);
constexpr int CHECK_FOR_FW_UPDATES = ZBSDKCatalogue::Id(92);
constexpr int KAVIO_LAUNCHED_FLASH_WIZARD = ZBSDKCatalogue::Id(100);
constexpr int KAVIO_START_FLASH_APP = ZBSDKCatalogue::Id(119);
constexpr int KAVIO_STOP_FLASH_APP = ZBSDKCatalogue::Id(122);
constexpr int DEVICE_START_FLASH_APP = ZBSDKCatalogue::Id(134);
// Calibration.
constexpr int REQUEST_CAMERA_RAW_DATA = ZBSDKCatalogue::Id(95);
constexpr int STOP_CAMERA_RAW_DATA = ZBSDKCatalogue::Id(96);
constexpr int CAMERA_CALIBRATION_BACK_ONE_POINT = ZBSDKCatalogue::Id(97);
constexpr int BEGIN_CAMERA_ENUMERATION = ZBSDKCatalogue::Id(101);
constexpr int SET_EDGE_ORIENT_POINTS = ZBSDKCatalogue::Id(223);
constexpr int GET_BELLAGON_BATTERY_STATUS = ZBSDKCatalogue::Id(273);
constexpr int SET_BELLAGON_CAMERA_REGISTRATION = ZBSDKCatalogue::Id(284);
constexpr int SET_BELLAGON_CALIBRATION_POINTS = ZBSDKCatalogue::Id(285);
constexpr int START_FP_CALIBRATION = ZBSDKCatalogue::Id(300);
constexpr int CANCEL_FP_CALIBRATION = ZBSDKCatalogue::Id(301);
constexpr int QUERY_FP_CALIBRATION_STATUS = ZBSDKCatalogue::Id(302);
constexpr int QUERY_FP_CALIBRATION_POINTS = ZBSDKCatalogue::Id(303);
// Hardware parameters (264 and 315 are also their events).
constexpr int SET_HARDWARE_PARAMETER = ZBSDKCatalogue::Id(276);
constexpr int QUERY_HARDWARE_PARAMETER = ZBSDKCatalogue::Id(294);
constexpr int SET_INT_HARDWARE_PARAMETER = ZBSDKCatalogue::Id(311);
// Audio and device states.
constexpr int GET_BATTERY_STATE = ZBSDKCatalogue::Id(159);
constexpr int STYLUS_TIP_CONFIG_CHANGE = ZBSDKCatalogue::Id(160);
constexpr int GET_STYLUS_TIP_STATE = ZBSDKCatalogue::Id(161);
constexpr int GET_FULCRA_STATE = ZBSDKCatalogue::Id(222);
constexpr int VOLUME_MUTE_EVENTS = ZBSDKCatalogue::Id(328);
constexpr int SET_VOLUME = ZBSDKCatalogue::Id(329);
constexpr int SET_MUTE = ZBSDKCatalogue::Id(330);
// Options; the questions answer with one int32 (155: two), 157 and 180 with a string.
constexpr int GET_MULTI_POINTER_MODE = ZBSDKCatalogue::Id(125);
constexpr int GET_PLEXA_SETTINGS = ZBSDKCatalogue::Id(149);
constexpr int GET_PLEXA_BOARD_NAME = ZBSDKCatalogue::Id(151);
constexpr int SET_PLEXA_SETTINGS = ZBSDKCatalogue::Id(153);
constexpr int SET_PLEXA_BOARD_NAME = ZBSDKCatalogue::Id(154);
constexpr int SET_MULTI_POINTER_MODE = ZBSDKCatalogue::Id(156);
constexpr int GET_HARDWARE_POPUPS = ZBSDKCatalogue::Id(163);
constexpr int SET_HARDWARE_POPUPS = ZBSDKCatalogue::Id(165);
constexpr int SET_TOUCH_HOLD = ZBSDKCatalogue::Id(166);
constexpr int GET_TOUCH_HOLD = ZBSDKCatalogue::Id(167);
constexpr int PEN_FINGER_MODE = ZBSDKCatalogue::Id(169);
constexpr int SET_HALCYRA_PEN_ACTION = ZBSDKCatalogue::Id(170);
constexpr int GET_HALCYRA_PEN_ACTION = ZBSDKCatalogue::Id(171);
constexpr int SET_ROOM_CONTROL_APP = ZBSDKCatalogue::Id(173);
constexpr int GET_ROOM_CONTROL_APP = ZBSDKCatalogue::Id(174);
constexpr int GET_PEN_FINGER_MODE = ZBSDKCatalogue::Id(176);
constexpr int GET_PDA_SETTING = ZBSDKCatalogue::Id(179);
constexpr int SET_PDA_SETTING = ZBSDKCatalogue::Id(181);
constexpr int SET_PROJECTOR_STATE = ZBSDKCatalogue::Id(275);
constexpr int GET_CALLIGRAPHIC_INK = ZBSDKCatalogue::Id(321);
constexpr int SET_CALLIGRAPHIC_INK = ZBSDKCatalogue::Id(323);
constexpr int SET_APPLICATION_SETTING = ZBSDKCatalogue::Id(324);
// Diagnostics (143 is BOARD_TEST); the questions answer with one int32, a string (233, 251)
// or a typed list with a double (266).
constexpr int PREPARE_REPORT = ZBSDKCatalogue::Id(182);
constexpr int GET_LOG_FILE_PATH = ZBSDKCatalogue::Id(227);
constexpr int SET_TRACE_FLAGS = ZBSDKCatalogue::Id(229);
constexpr int GET_TRACE_FLAGS = ZBSDKCatalogue::Id(230);
constexpr int CLEAR_LOG_FILE = ZBSDKCatalogue::Id(236);
constexpr int SET_ENABLE_USAGE_MONITOR = ZBSDKCatalogue::Id(241);
constexpr int GET_ENABLE_USAGE_MONITOR = ZBSDKCatalogue::Id(242);
constexpr int SET_USAGE_MONITOR_FILE_NAME = ZBSDKCatalogue::Id(244);
constexpr int GET_USAGE_MONITOR_FILE_NAME = ZBSDKCatalogue::Id(245);
constexpr int USAGE_MONITOR_COMMAND = ZBSDKCatalogue::Id(247);
constexpr int GET_USAGE_METRIC = ZBSDKCatalogue::Id(260);

}  // namespace ZBSDKMsg
