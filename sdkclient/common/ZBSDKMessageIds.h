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

// Events.
constexpr int ON_XY = 10;
constexpr int ON_XY_NON_PROJECTED = 13;
constexpr int ON_XY_RAW = 93;
constexpr int ON_XY_TO_WINDOW = 118;
constexpr int BOARD_TEST = 143;
// Both ways: the whole board-settings list, pushed by the service after every change, and sent
// by a client with the fields to change marked.
constexpr int BOARD_SETTINGS_CHANGE = 15;
// Local to the client: queued by the client itself once it has connected.
constexpr int REREGISTER_WITH_SERVER = 222;

}  // namespace ZBSDKMsg
