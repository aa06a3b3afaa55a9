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

}  // namespace ZBSDKMsg
