// Every wrapper method over its core: the request reaches the service (a stand-in that writes
// down what arrives and answers the questions), its answer comes back through the method, and
// without a service requests answer -3 while "value" methods answer 0.

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "CIntArrayResponseMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableData.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"

namespace {

constexpr int kStandInWaitMs = 20000;
constexpr int kAnswer = 7;

// What a method does, as its table row says: Request and Question go to the service and pass
// the core's result; Value answers the reply's value (0 when the call fails); Cached and
// CachedValue are answered from the board list (-3 and 0 without a connection); Zero answers 0
// also without a connection (the core keeps what it sends); Flush, Presence and Annotation are sent without a connection test; Local methods
// are tested elsewhere.
enum Kind { Request, Question, Value, Cached, CachedValue, Zero, Flush, Presence, Annotation, Local };

// How the stand-in answers a question.
enum class Reply { Nothing, Int1, Int2, Int4, Text, Found, Double, Uint32, WideText, FiveInts, IntArray, WindowBuffer };

struct Wrappers {
    explicit Wrappers(bool privateCore) : main(privateCore) {}
    CZBSDK2 main;
    CZBSDK2Advanced advanced{&main};
    CZBSDK2Test test{&main};
    CZBSDK2BoardSettings boardSettings{&main};
    CZBSDK2Diag diag{&main};
};

// Outputs and inputs the calls need.
struct Scratch {
    int i[8] = {};
    unsigned int u = 0;
    double d = 0;
    bool b = false;
    bool flags[2] = {};
    CZBSDKStringT<char> a;
    CZBSDKStringT<wchar_t> w;
    CZBSDKWnd wnd{0x700};
    CZBSDKWnd* windows = nullptr;
    _ZBSDK_WND_LIST_EX* records = nullptr;
    unsigned char bytes[4] = {1, 2, 3, 4};
    tagZBSDK_ORIENT_PTS points[1];
    _ZBSDK_SENSOR_COLUMNS columns[1];
    _ZBSDK_FPOINT fpoints[1];
    CEdgeOrientPoints edges;
    ZBSDK_DISPLAY_INFO_W info{1, 0};
};

struct Row {
    const char* method;
    int id;  // the request it sends, 0 for none
    Kind kind;
    Reply reply;
    long long value;  // what a Value method answers when the service answers kAnswer
    std::function<long long(Wrappers&, Scratch&)> call;
};

std::vector<Row> Rows()
{
    return {
        {"CZBSDK2::ZBSDKSendToolChangesForAllBoards", 304, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.main.ZBSDKSendToolChangesForAllBoards(static_cast<ZBSDK_TOOL_DETAIL>(1))); }},
        {"CZBSDK2::ZBSDKGetCurrentTool", 24, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.main.ZBSDKGetCurrentTool()); }},
        {"CZBSDK2::ZBSDKGetCurrentBoard", 22, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.main.ZBSDKGetCurrentBoard()); }},
        {"CZBSDK2::ZBSDKGetSoftwareVersion", 6, Question, Reply::Int4, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.main.ZBSDKGetSoftwareVersion(&s.i[0], &s.i[1], &s.i[2], &s.i[3])); }},
        {"CZBSDK2::ZBSDKIsBoardProjected", 0, Local, Reply::Nothing, 1,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.main.ZBSDKIsBoardProjected(1)); }},
        {"CZBSDK2::ZBSDKGetBoardCount", 0, Local, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.main.ZBSDKGetBoardCount()); }},
        {"CZBSDK2::ZBSDKGetConnectedBoardCount", 0, Local, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.main.ZBSDKGetConnectedBoardCount()); }},
        {"CZBSDK2::ZBSDKIsABoardConnected", 0, Local, Reply::Nothing, 1,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.main.ZBSDKIsABoardConnected()); }},
        {"CZBSDK2::ZBSDKSendMouseEvents", 21, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.main.ZBSDKSendMouseEvents(s.wnd, static_cast<ZBSDK_MOUSE_EVENT_FLAG>(1), 1)); }},
        {"CZBSDK2::ZBSDKSendToolChanges", 27, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.main.ZBSDKSendToolChanges(static_cast<ZBSDK_TOOL_CHANGE_TYPE>(1))); }},
        {"CZBSDK2::ZBSDKSendXMLToolChanges", 27, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.main.ZBSDKSendXMLToolChanges(true)); }},
        {"CZBSDK2::ZBSDKDetachWnd", 26, Zero, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.main.ZBSDKDetachWnd(s.wnd)); }},
        {"CZBSDK2::ZBSDKDetachProcess", 282, Zero, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.main.ZBSDKDetachProcess(4242, true)); }},
        {"CZBSDK2::ZBSDKAttachProcess", 283, Zero, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.main.ZBSDKAttachProcess(4242, true)); }},
        {"CZBSDK2::ZBSDKAttach", 14, Zero, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.main.ZBSDKAttach(s.wnd, true)); }},
        {"CZBSDK2Advanced::ZBSDKSetApplicationSetting", 329, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKSetApplicationSetting(static_cast<_ZBSDK_APP_SETTING>(1), 1)); }},
        {"CZBSDK2Advanced::ZBSDKFlush", 8, Flush, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKFlush()); }},
        {"CZBSDK2Advanced::ZBSDKGetBoardCapabilities", 301, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKGetBoardCapabilities(1, static_cast<ZBSDK_BOARD_CAPABILITIES>(1))); }},
        {"CZBSDK2Advanced::ZBSDKAllowFocusForSDKContacts", 300, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.advanced.ZBSDKAllowFocusForSDKContacts(s.wnd, true)); }},
        {"CZBSDK2Advanced::ZBSDKCaptureContacts", 297, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKCaptureContacts(1, static_cast<ZBSDK_CAPTURE_FLAG>(1))); }},
        {"CZBSDK2Advanced::ZBSDKSendGestures", 295, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.advanced.ZBSDKSendGestures(s.wnd, static_cast<ZBSDK_GESTURE_EVENT_FLAG>(1), 1)); }},
        {"CZBSDK2Advanced::ZBSDKGetMyAppId", 259, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKGetMyAppId()); }},
        {"CZBSDK2Advanced::ZBSDKSendMultiPointContacts", 284, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKSendMultiPointContacts(true)); }},
        {"CZBSDK2Advanced::ZBSDKProcessData", 0, Local, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKProcessData(0)); }},
        {"CZBSDK2Advanced::ZBSDKGetAttachedWndListEx", 330, Question, Reply::IntArray, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.advanced.ZBSDKGetAttachedWndListEx(&s.records, s.i[0])); }},
        {"CZBSDK2Advanced::ZBSDKGetAttachedWndList", 209, Value, Reply::WindowBuffer, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.advanced.ZBSDKGetAttachedWndList(&s.windows)); }},
        {"CZBSDK2Advanced::ZBSDKSendXMLAnnoW", 207, Annotation, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKSendXMLAnnoW(3, L"x")); }},
        {"CZBSDK2Advanced::ZBSDKSendXMLAnnoA", 207, Annotation, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKSendXMLAnnoA(3, "x")); }},
        {"CZBSDK2Advanced::ZBSDKKavioStopTrackerMode", 56, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKKavioStopTrackerMode(1)); }},
        {"CZBSDK2Advanced::ZBSDKKavioStartTrackerMode", 55, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKKavioStartTrackerMode(1)); }},
        {"CZBSDK2Advanced::ZBSDKStopProximityData", 323, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKStopProximityData(1)); }},
        {"CZBSDK2Advanced::ZBSDKStartProximityData", 322, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKStartProximityData(1)); }},
        {"CZBSDK2Advanced::ZBSDKIsBoardHalcyra", 0, Local, Reply::Nothing, 1,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKIsBoardHalcyra(1)); }},
        {"CZBSDK2Advanced::ZBSDKIsBoardKavio", 0, Local, Reply::Nothing, 1,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKIsBoardKavio(1)); }},
        {"CZBSDK2Advanced::ZBSDKGetBoardStatus", 0, Local, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKGetBoardStatus(1)); }},
        {"CZBSDK2Advanced::ZBSDKSetMouseState", 96, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKSetMouseState(static_cast<ZBSDK_MOUSE_STATE>(1))); }},
        {"CZBSDK2Advanced::ZBSDKGetMouseState", 94, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKGetMouseState()); }},
        {"CZBSDK2Advanced::ZBSDKRegisterDataMonitor", 92, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKRegisterDataMonitor()); }},
        {"CZBSDK2Advanced::ZBSDKGetPenTrayToolType", 145, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKGetPenTrayToolType(1)); }},
        {"CZBSDK2Advanced::ZBSDKRegisterProjectedWindowByNameA", 18, Question, Reply::Found, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKRegisterProjectedWindowByNameA("x", true)); }},
        {"CZBSDK2Advanced::ZBSDKRegisterProjectedWindowByNameW", 18, Question, Reply::Found, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKRegisterProjectedWindowByNameW(L"x", true)); }},
        {"CZBSDK2Advanced::ZBSDKSetBoardToolXMLExA", 25, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKSetBoardToolXMLExA(1, "x")); }},
        {"CZBSDK2Advanced::ZBSDKSetBoardToolXMLExW", 25, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKSetBoardToolXMLExW(1, L"x")); }},
        {"CZBSDK2Advanced::ZBSDKSetBoardToolXMLA", 25, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKSetBoardToolXMLA(1, "x")); }},
        {"CZBSDK2Advanced::ZBSDKSetToolXMLA", 25, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKSetToolXMLA("x")); }},
        {"CZBSDK2Advanced::ZBSDKSetBoardToolXMLW", 25, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKSetBoardToolXMLW(1, L"x")); }},
        {"CZBSDK2Advanced::ZBSDKSetToolXMLW", 25, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKSetToolXMLW(L"x")); }},
        {"CZBSDK2Advanced::ZBSDKSetMultiPointerMode", 161, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKSetMultiPointerMode(1, true)); }},
        {"CZBSDK2Advanced::ZBSDKGetMultiPointerMode", 130, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKGetMultiPointerMode(1)); }},
        {"CZBSDK2Advanced::ZBSDKIsConnected", 0, Local, Reply::Nothing, 1,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.advanced.ZBSDKIsConnected()); }},
        {"CZBSDK2Test::ZBSDKSendRawDataToController", 162, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.test.ZBSDKSendRawDataToController(1, 1, s.bytes, 1)); }},
        {"CZBSDK2Test::ZBSDKBoardTestCommand", 143, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.test.ZBSDKBoardTestCommand(1, 1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKQueryFPCalibrationPoints", 308, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKQueryFPCalibrationPoints(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKQueryFPCalibrationStatus", 307, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKQueryFPCalibrationStatus(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKCancelFPCalibration", 306, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKCancelFPCalibration(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKStartFPCalibration", 305, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKStartFPCalibration(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetMute", 335, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetMute(1, static_cast<_ZBSDK_MUTE_DEVICE>(1), true)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetVolume", 334, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetVolume(1, static_cast<_ZBSDK_VOLUME_DEVICE>(1), 0.5f)); }},
        {"CZBSDK2BoardSettings::ZBSDKSendVolumeMuteEvents", 333, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSendVolumeMuteEvents(true)); }},
        {"CZBSDK2BoardSettings::ZBSDKCaptureContacts", 297, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKCaptureContacts(1, static_cast<ZBSDK_CAPTURE_FLAG>(1), 3)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardBellagonCameraRegistrationVector", 289, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardBellagonCameraRegistrationVector(1, 1, 1, 1, s.columns)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardBellagonCalibrationPoints", 290, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardBellagonCalibrationPoints(1, 1, 1, s.fpoints)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetProjectorState", 280, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetProjectorState(1, static_cast<_ZBSDK_PROJECTOR_STATE>(1))); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBellagonBatteryStatus", 278, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBellagonBatteryStatus(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardTiledModeTileRect", 276, Question, Reply::Int4, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardTiledModeTileRect(1, 1, s.i[0], s.i[1], s.i[2], s.i[3])); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardTiledModeTileCount", 274, Question, Reply::Int1, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardTiledModeTileCount(1, s.i[0])); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardSerialNumberA", 270, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardSerialNumberA(1, s.a)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardSerialNumberW", 270, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardSerialNumberW(1, s.w)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardDevicePathA", 267, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardDevicePathA(1, s.a)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardDevicePathW", 267, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardDevicePathW(1, s.w)); }},
        {"CZBSDK2BoardSettings::ZBSDKCreateRemoteBoard", 262, Question, Reply::Int1, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKCreateRemoteBoard(s.u)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardDoubleSetting", 288, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardDoubleSetting(static_cast<_ZBSDK_SET_BOARD_DOUBLE_SETTING>(1), 1, 0.5)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardDoubleSetting", 286, Question, Reply::Double, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardDoubleSetting(static_cast<_ZBSDK_GET_BOARD_DOUBLE_SETTING>(1), 1, s.d)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardIntSetting", 229, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardIntSetting(static_cast<_ZBSDK_BOARD_INT_SETTING>(1), 1, 3)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardIntSetting", 230, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardIntSetting(static_cast<_ZBSDK_BOARD_INT_SETTING>(1), 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardDisplayOrientDataW", 221, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardDisplayOrientDataW(s.info)); }},
        {"CZBSDK2BoardSettings::ZBSDKNewTiledModeRecord", 220, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKNewTiledModeRecord(1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardIsTiledModeOn", 217, Value, Reply::Int1, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardIsTiledModeOn(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardIsTiledModeOn", 219, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardIsTiledModeOn(1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKAddBoardOnComPortA", 205, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKAddBoardOnComPortA("x")); }},
        {"CZBSDK2BoardSettings::ZBSDKAddBoardOnComPortW", 205, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKAddBoardOnComPortW(L"x")); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardFriendlyPortNameA", 203, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardFriendlyPortNameA(1, s.a)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardFriendlyPortNameW", 203, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardFriendlyPortNameW(1, s.w)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardUSBProductID", 201, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardUSBProductID(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardUSBDongleVersion", 199, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardUSBDongleVersion(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardIsUSB", 197, Value, Reply::Int1, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardIsUSB(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardFirmwareVersion", 195, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardFirmwareVersion(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardIsAuto", 193, Value, Reply::Int1, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardIsAuto(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetHalcyraRoomControlBtnAppA", 179, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetHalcyraRoomControlBtnAppA(1, s.a)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetHalcyraRoomControlBtnAppA", 178, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetHalcyraRoomControlBtnAppA(1, "x")); }},
        {"CZBSDK2BoardSettings::ZBSDKGetHalcyraRoomControlBtnAppW", 179, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetHalcyraRoomControlBtnAppW(1, s.w)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetHalcyraRoomControlBtnAppW", 178, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetHalcyraRoomControlBtnAppW(1, L"x")); }},
        {"CZBSDK2BoardSettings::ZBSDKGetHalcyraPenAction", 176, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetHalcyraPenAction(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetHalcyraPenAction", 175, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetHalcyraPenAction(1, static_cast<ZBSDK_HALCYRA_PEN_ACTION>(1))); }},
        {"CZBSDK2BoardSettings::ZBSDKGetPenFingerMode", 181, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetPenFingerMode(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKPenFingerMode", 174, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKPenFingerMode(1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetFulcraStateUpdate", 227, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetFulcraStateUpdate(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetStylusTipStateUpdate", 166, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetStylusTipStateUpdate(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBatteryStateUpdate", 164, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBatteryStateUpdate(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKStylusTipConfigChange", 165, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKStylusTipConfigChange(1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetCalligraphicInkDefault", 328, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetCalligraphicInkDefault(true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetCalligraphicInkDefault", 326, Question, Reply::Int1, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetCalligraphicInkDefault(s.b)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetPDASetting", 186, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetPDASetting(true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetPDASetting", 184, Value, Reply::Int1, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetPDASetting()); }},
        {"CZBSDK2BoardSettings::ZBSDKSetPlexaBoardNameA", 159, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetPlexaBoardNameA("x")); }},
        {"CZBSDK2BoardSettings::ZBSDKSetPlexaBoardNameW", 159, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetPlexaBoardNameW(L"x")); }},
        {"CZBSDK2BoardSettings::ZBSDKSetPlexaSettings", 158, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetPlexaSettings(true, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetPlexaBoardNameA", 156, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetPlexaBoardNameA(s.a)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetPlexaBoardNameW", 156, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetPlexaBoardNameW(s.w)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetPlexaSettings", 154, Question, Reply::Int2, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetPlexaSettings(&s.flags[0], &s.flags[1])); }},
        {"CZBSDK2BoardSettings::ZBSDKSetHardwarePopupsOn", 170, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetHardwarePopupsOn(1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetHardwarePopupsOn", 168, Value, Reply::Int1, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetHardwarePopupsOn(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetTouchHoldOn", 171, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetTouchHoldOn(1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetTouchHoldOn", 172, Value, Reply::Int1, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetTouchHoldOn(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetPenTrayButtonAction", 151, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetPenTrayButtonAction(1, 1, true, static_cast<ZBSDK_BUTTON_ACTION>(1))); }},
        {"CZBSDK2BoardSettings::ZBSDKGetPenTrayButtonAction", 152, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetPenTrayButtonAction(1, 1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetPenTrayToolXMLA", 148, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetPenTrayToolXMLA(1, static_cast<ZBSDK_PEN_TRAY_TOOL>(1), "x")); }},
        {"CZBSDK2BoardSettings::ZBSDKSetPenTrayToolXMLW", 148, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetPenTrayToolXMLW(1, static_cast<ZBSDK_PEN_TRAY_TOOL>(1), L"x")); }},
        {"CZBSDK2BoardSettings::ZBSDKGetPenTrayToolXMLA", 149, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetPenTrayToolXMLA(1, static_cast<ZBSDK_PEN_TRAY_TOOL>(1), s.a)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetPenTrayToolXMLW", 149, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetPenTrayToolXMLW(1, static_cast<ZBSDK_PEN_TRAY_TOOL>(1), s.w)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetMarkerApp", 144, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetMarkerApp(true)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetKavioSystemType", 122, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetKavioSystemType(1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetKavioSystemType", 119, Value, Reply::Uint32, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetKavioSystemType(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetKavio3CameraSupportMode", 111, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetKavio3CameraSupportMode(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetKavio3CameraSupportMode", 110, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetKavio3CameraSupportMode(1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKReportDIPSwitches", 109, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKReportDIPSwitches(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKDoPnPEnumeration", 108, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKDoPnPEnumeration(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKBeginCameraEnumeration", 106, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKBeginCameraEnumeration(1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardDisplayRectangle", 0, Cached, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardDisplayRectangle(1, &s.i[0], &s.i[1], &s.i[2], &s.i[3])); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardFullScaleCalData", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardFullScaleCalData(1, 1, 1, 1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardFullScaleCalData", 0, Cached, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardFullScaleCalData(1, s.i[0], s.i[1], s.i[2], s.i[3])); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardStripButtonPropertiesA", 254, Question, Reply::WideText, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardStripButtonPropertiesA(1, "x", 1, s.a)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardStripButtonPropertiesW", 254, Question, Reply::WideText, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardStripButtonPropertiesW(1, L"x", 1, s.w)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardStripButtonPropertiesA", 253, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardStripButtonPropertiesA(1, "x", 1, "x")); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardStripButtonPropertiesW", 253, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardStripButtonPropertiesW(1, L"x", 1, L"x")); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardStripButtonTypeA", 215, Question, Reply::WideText, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardStripButtonTypeA(1, "x", 1, s.a)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardStripButtonTypeW", 215, Question, Reply::WideText, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardStripButtonTypeW(1, L"x", 1, s.w)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardStripDimensionsA", 213, Question, Reply::FiveInts, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardStripDimensionsA(1, "x", s.i[0], s.i[1], s.i[2], s.i[3], s.i[4])); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardStripDimensionsW", 213, Question, Reply::FiveInts, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardStripDimensionsW(1, L"x", s.i[0], s.i[1], s.i[2], s.i[3], s.i[4])); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardStripButtonTypeA", 212, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardStripButtonTypeA(1, "x", 1, "x")); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardStripButtonTypeW", 212, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardStripButtonTypeW(1, L"x", 1, L"x")); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardStripDimensionsA", 211, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardStripDimensionsA(1, "x", 1, 1, 1, 1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardStripDimensionsW", 211, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardStripDimensionsW(1, L"x", 1, 1, 1, 1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardCustomStripRectangle", 0, Zero, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardCustomStripRectangle(1, s.i[0], s.i[1], s.i[2], s.i[3])); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardDisplayStripRectangle", 0, Zero, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardDisplayStripRectangle(1, s.i[0], s.i[1], s.i[2], s.i[3], s.i[4])); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardPenTrayStripRectangle", 0, Zero, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardPenTrayStripRectangle(1, s.i[0], s.i[1], s.i[2], s.i[3], s.i[4])); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardCustomStripRectangle", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardCustomStripRectangle(1, 1, 1, 1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardDisplayStripRectangle", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardDisplayStripRectangle(1, 1, 1, 1, 1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardPenTrayStripRectangle", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardPenTrayStripRectangle(1, 1, 1, 1, 1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardCalibrationRectangle", 292, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardCalibrationRectangle(1, 1, 1, 1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardCalibrationRectangle", 293, Question, Reply::Int4, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardCalibrationRectangle(1, s.i[0], s.i[1], s.i[2], s.i[3])); }},
        {"CZBSDK2BoardSettings::ZBSDKSetEdgeOrientPoints", 228, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetEdgeOrientPoints(1, s.edges)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetOrientDisplayRowsColumns", 191, Question, Reply::Int2, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetOrientDisplayRowsColumns(s.i[0], s.i[1])); }},
        {"CZBSDK2BoardSettings::ZBSDKSetOrientDisplayRowsColumns", 103, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetOrientDisplayRowsColumns(1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardDisplayNameW", 0, Cached, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardDisplayNameW(1, s.w)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardDisplayNameA", 0, Cached, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardDisplayNameA(1, s.a)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardDisplayNameW", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardDisplayNameW(1, L"x")); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardDisplayNameA", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardDisplayNameA(1, "x")); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardDisplayRectangle", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardDisplayRectangle(1, 1, 1, 1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardOrientAllow80Point", 223, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardOrientAllow80Point(1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardOrientAllow80Point", 224, Value, Reply::Int1, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardOrientAllow80Point(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardOrientationPrecision", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardOrientationPrecision(1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardOrientationPrecision", 0, CachedValue, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardOrientationPrecision(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardOrientationPoints", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardOrientationPoints(1, 1, 1, s.points)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardIsProjected", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardIsProjected(1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGoBackOnePointInCameraCalibration", 102, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGoBackOnePointInCameraCalibration(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKStopCameraRawData", 101, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKStopCameraRawData(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKRequestCameraRawData", 100, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKRequestCameraRawData(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKDetachOrient", 99, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKDetachOrient(s.wnd)); }},
        {"CZBSDK2BoardSettings::ZBSDKAttachOrient", 98, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKAttachOrient(s.wnd)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardIsSwapAuto", 0, CachedValue, Reply::Nothing, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardIsSwapAuto(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardIsSwapAuto", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardIsSwapAuto(1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardIsSwapAxis", 0, CachedValue, Reply::Nothing, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardIsSwapAxis(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardIsSwapAxis", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardIsSwapAxis(1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardIsSwapVertical", 0, CachedValue, Reply::Nothing, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardIsSwapVertical(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardIsSwapVertical", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardIsSwapVertical(1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardIsSwapHorizontal", 0, CachedValue, Reply::Nothing, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardIsSwapHorizontal(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardIsSwapHorizontal", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardIsSwapHorizontal(1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardGestureRecognition", 0, CachedValue, Reply::Nothing, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardGestureRecognition(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardGestureRecognition", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardGestureRecognition(1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardMouseAssistDoubleClickEdge", 0, CachedValue, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardMouseAssistDoubleClickEdge(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardMouseAssistDoubleClickEdge", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardMouseAssistDoubleClickEdge(1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardDoubleClickZoneSize", 0, CachedValue, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardDoubleClickZoneSize(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardDoubleClickZoneSize", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardDoubleClickZoneSize(1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardIsDoHover", 0, CachedValue, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardIsDoHover(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardIsDoHover", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardIsDoHover(1, 1)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardIsMouseAssistOn", 0, CachedValue, Reply::Nothing, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardIsMouseAssistOn(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardIsMouseAssistOn", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardIsMouseAssistOn(1, true)); }},
        {"CZBSDK2BoardSettings::ZBSDKGetBoardModelNumber", 0, Local, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKGetBoardModelNumber(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKIsBoardOrvane", 0, Local, Reply::Nothing, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKIsBoardOrvane(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKIsBoardHalcyra", 0, Local, Reply::Nothing, 1,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKIsBoardHalcyra(1)); }},
        {"CZBSDK2BoardSettings::ZBSDKSetBoardStatus", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.boardSettings.ZBSDKSetBoardStatus(1, static_cast<ZB_BOARD_STATUS>(1))); }},
        {"CZBSDK2Diag::ZBSDKSetBoardModelNumber", 15, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKSetBoardModelNumber(1, 2)); }},
        {"CZBSDK2Diag::ZBSDKRequestRawData", 291, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKRequestRawData(1, 1, true)); }},
        {"CZBSDK2Diag::ZBSDKGetUsageMetric", 265, Question, Reply::Double, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.diag.ZBSDKGetUsageMetric(static_cast<_ZBSDK_USAGE_METRIC>(1), s.d)); }},
        {"CZBSDK2Diag::ZBSDKSetToolModeSwitchThreshold", 273, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKSetToolModeSwitchThreshold(1, 1, 1)); }},
        {"CZBSDK2Diag::ZBSDKQueryHardwareParameter", 299, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKQueryHardwareParameter(1, static_cast<_ZBSDK_QUERY_HARDWARE_PARAMETER>(1))); }},
        {"CZBSDK2Diag::ZBSDKSetIntHardwareParameter", 316, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKSetIntHardwareParameter(1, static_cast<_ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER>(1), 3)); }},
        {"CZBSDK2Diag::ZBSDKGetIntHardwareParameter", 315, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKGetIntHardwareParameter(1, static_cast<_ZBSDK_INT_HARDWARE_PARAMETER>(1))); }},
        {"CZBSDK2Diag::ZBSDKSetHardwareParameter", 281, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKSetHardwareParameter(1, static_cast<_ZBSDK_WRITABLE_HARDWARE_PARAMETER>(1), 0.5)); }},
        {"CZBSDK2Diag::ZBSDKGetHardwareParameter", 264, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKGetHardwareParameter(1, static_cast<_ZBSDK_HARDWARE_PARAMETER>(1))); }},
        {"CZBSDK2Diag::ZBSDKSendUsageMonitorCommand", 252, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKSendUsageMonitorCommand(static_cast<_ZBSDK_USAGE_MONITOR_COMMAND>(1))); }},
        {"CZBSDK2Diag::ZBSDKGetUsageMonitorFileNameA", 250, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.diag.ZBSDKGetUsageMonitorFileNameA(s.a)); }},
        {"CZBSDK2Diag::ZBSDKGetUsageMonitorFileNameW", 250, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.diag.ZBSDKGetUsageMonitorFileNameW(s.w)); }},
        {"CZBSDK2Diag::ZBSDKSetUsageMonitorFileNameA", 249, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKSetUsageMonitorFileNameA("x")); }},
        {"CZBSDK2Diag::ZBSDKSetUsageMonitorFileNameW", 249, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKSetUsageMonitorFileNameW(L"x")); }},
        {"CZBSDK2Diag::ZBSDKGetEnableUsageMonitor", 247, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKGetEnableUsageMonitor()); }},
        {"CZBSDK2Diag::ZBSDKSetEnableUsageMonitor", 246, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKSetEnableUsageMonitor(1)); }},
        {"CZBSDK2Diag::ZBSDKQBarGetValue", 239, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKQBarGetValue(static_cast<_ZBSDK_QBAR_GET_TYPE>(1), 1)); }},
        {"CZBSDK2Diag::ZBSDKQBarSetValue", 238, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKQBarSetValue(static_cast<_ZBSDK_QBAR_SET_TYPE>(1), 1, 1)); }},
        {"CZBSDK2Diag::ZBSDKQBarQueryValue", 237, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKQBarQueryValue(static_cast<_ZBSDK_QBAR_QUERY_TYPE>(1), 1)); }},
        {"CZBSDK2Diag::ZBSDKSetTraceFlags", 234, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKSetTraceFlags(3)); }},
        {"CZBSDK2Diag::ZBSDKGetTraceFlags", 235, Value, Reply::Int1, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKGetTraceFlags()); }},
        {"CZBSDK2Diag::ZBSDKClearLogFile", 241, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKClearLogFile()); }},
        {"CZBSDK2Diag::ZBSDKGetLogFilePathA", 232, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.diag.ZBSDKGetLogFilePathA(s.a)); }},
        {"CZBSDK2Diag::ZBSDKGetLogFilePathW", 232, Question, Reply::Text, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.diag.ZBSDKGetLogFilePathW(s.w)); }},
        {"CZBSDK2Diag::ZBSDKPrepareReportFileA", 187, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKPrepareReportFileA("x")); }},
        {"CZBSDK2Diag::ZBSDKPrepareReportFileW", 187, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKPrepareReportFileW(L"x")); }},
        {"CZBSDK2Diag::ZBSDKDeviceStartFlashApp", 139, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKDeviceStartFlashApp(1, 1)); }},
        {"CZBSDK2Diag::ZBSDKDeviceCheckUpgrade", 138, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKDeviceCheckUpgrade(1, 1)); }},
        {"CZBSDK2Diag::ZBSDKQBarQueryPresence", 131, Presence, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKQBarQueryPresence(1)); }},
        {"CZBSDK2Diag::ZBSDKQBarStopFlashApp", 134, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKQBarStopFlashApp(1)); }},
        {"CZBSDK2Diag::ZBSDKQBarStartFlashApp", 133, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKQBarStartFlashApp(1)); }},
        {"CZBSDK2Diag::ZBSDKQBarCheckUpgrade", 132, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKQBarCheckUpgrade(1)); }},
        {"CZBSDK2Diag::ZBSendRawInputSP2", 128, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch& s) -> long long { return static_cast<long long>(w.diag.ZBSendRawInputSP2(1, s.bytes, 1, true)); }},
        {"CZBSDK2Diag::ZBSendRawInput", 128, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSendRawInput(1, 2, 2, 2, 2, true)); }},
        {"CZBSDK2Diag::ZBSDKCheckForFWUpdates", 97, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBSDKCheckForFWUpdates(1, 1)); }},
        {"CZBSDK2Diag::ZBKavioSendRawCmd", 78, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioSendRawCmd(1, 2, 2, 2, 2)); }},
        {"CZBSDK2Diag::ZBQBarGetFwChecksums", 90, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBQBarGetFwChecksums(1)); }},
        {"CZBSDK2Diag::ZBQBarGetFwVersions", 88, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBQBarGetFwVersions(1, 1)); }},
        {"CZBSDK2Diag::ZBKavioGetFwChecksums", 84, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioGetFwChecksums(1, static_cast<KAVIO_TARGET>(1))); }},
        {"CZBSDK2Diag::ZBKavioRequestNumberAliveCameras", 121, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioRequestNumberAliveCameras(1)); }},
        {"CZBSDK2Diag::ZBKavioGetFwUpgradeInfo", 86, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioGetFwUpgradeInfo(1)); }},
        {"CZBSDK2Diag::ZBKavioGetFwVersions", 82, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioGetFwVersions(1, static_cast<KAVIO_TARGET>(1))); }},
        {"CZBSDK2Diag::ZBKavioGetCamSerialNum", 80, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioGetCamSerialNum(1, static_cast<KAVIO_TARGET>(1))); }},
        {"CZBSDK2Diag::ZBKavioGetCalibrationData", 125, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioGetCalibrationData(1)); }},
        {"CZBSDK2Diag::ZBGetCameraSettings", 71, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBGetCameraSettings(1)); }},
        {"CZBSDK2Diag::ZBKavioCameraViewDone", 70, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioCameraViewDone(1)); }},
        {"CZBSDK2Diag::ZBKavioCameraView", 68, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioCameraView(1, static_cast<KAVIO_TARGET>(1))); }},
        {"CZBSDK2Diag::ZBKavioFWFlashA", 60, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioFWFlashA(1, static_cast<KAVIO_TARGET>(1), static_cast<KAVIO_FW_SECTOR>(1), true, "x")); }},
        {"CZBSDK2Diag::ZBKavioFWFlashW", 60, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioFWFlashW(1, static_cast<KAVIO_TARGET>(1), static_cast<KAVIO_FW_SECTOR>(1), true, L"x")); }},
        {"CZBSDK2Diag::ZBKavioLaunchedFlashWizard", 105, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioLaunchedFlashWizard(1)); }},
        {"CZBSDK2Diag::ZBKavioStopFlashWizard", 65, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioStopFlashWizard(1)); }},
        {"CZBSDK2Diag::ZBKavioStartFlashWizard", 64, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioStartFlashWizard(1)); }},
        {"CZBSDK2Diag::ZBKavioStopFlashApp", 127, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioStopFlashApp(1)); }},
        {"CZBSDK2Diag::ZBKavioStartFlashApp", 124, Request, Reply::Nothing, 7,
         [](Wrappers& w, Scratch&) -> long long { return static_cast<long long>(w.diag.ZBKavioStartFlashApp(1)); }},

    };
}

// The stand-in's answer of the given form for request `id`.
RecordingSdkServer::Reply Answer(Reply reply, int id)
{
    const int replyId = id + 1;
    using VD = CVariableData;
    return [reply, replyId](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        switch (reply) {
        case Reply::Int1: CVariableIntResponseMessage::Create(out, replyId, blocking, 1, kAnswer); break;
        case Reply::Int2: CVariableIntResponseMessage::Create(out, replyId, blocking, 2, kAnswer, kAnswer); break;
        case Reply::Int4:
            CVariableIntResponseMessage::Create(out, replyId, blocking, 4, kAnswer, kAnswer, kAnswer, kAnswer);
            break;
        case Reply::Text:
        case Reply::WideText: CStringResponseMessage::CreateW(out, replyId, blocking, L"answer"); break;
        case Reply::FiveInts: CVariableIntResponseMessage::Create(out, replyId, blocking, 5, 1, 2, 3, 4, 5); break;
        case Reply::IntArray: {
            const int window[3] = {0x700, 1, 2};
            CIntArrayResponseMessage::Create(out, replyId, blocking, window, 3);
            break;
        }
        default: {
            const uint32_t window = 0x700;
            const VD data = reply == Reply::Found      ? VD(1, VD::DATA_TYPE_BOOLEAN, 1)
                            : reply == Reply::Double   ? VD(1, VD::DATA_TYPE_DOUBLE, 2.5)
                            : reply == Reply::Uint32   ? VD(1, VD::DATA_TYPE_INT32, kAnswer)
                            : VD(1, VD::DATA_TYPE_MEMORYBUFFER, reinterpret_cast<const char*>(&window),
                                 static_cast<long>(sizeof window));
            CVariableDataResponseMessage::Create(out, replyId, blocking, &data);
            break;
        }
        }
    };
}

}  // namespace

TEST(WrapperMethods, WithoutAServiceRequestsAnswerMinus3AndValuesAnswer0)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    Wrappers w(true);
    ASSERT_FALSE(w.main.GetZBSDKInternal()->IsConnected());
    Scratch s;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.method);
        switch (row.kind) {
        case Request:
        case Question:
        case Cached: EXPECT_EQ(row.call(w, s), CZBSDKInternal::RESULT_NOT_CONNECTED); break;
        case Value:
        case CachedValue:
        case Zero:
        case Flush:
        case Presence:
        case Annotation: EXPECT_EQ(row.call(w, s), 0); break;
        case Local: break;
        }
    }
}

TEST(WrapperMethods, EachRequestReachesTheServiceAndItsAnswerComesBack)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    RecordingSdkServer server;
    tagZBSDK_BOARD_SETTINGS board;
    board.boardNumber = 1;
    server.SetBoardList({board});
    const std::vector<Row> rows = Rows();
    for (const Row& row : rows)
        if (row.reply != Reply::Nothing)
            server.SetReply(row.id, Answer(row.reply, row.id));
    server.SetReply(207, Answer(Reply::Int1, 207));
    server.Start();
    Wrappers w(true);
    ASSERT_TRUE(w.main.GetZBSDKInternal()->IsConnected());
    ASSERT_TRUE(zbtest::Eventually([&] { return server.Registrations() == 1; }, kStandInWaitMs));
    Scratch s;
    for (const Row& row : rows) {
        if (row.kind == Local)
            continue;
        SCOPED_TRACE(row.method);
        server.ClearRequests();
        const long long result = row.call(w, s);
        switch (row.kind) {
        case Value: EXPECT_EQ(result, row.value); break;
        case Annotation: EXPECT_EQ(result, kAnswer); break;
        case CachedValue: break;  // what earlier rows wrote into the cache
        default: EXPECT_EQ(result, 0); break;
        }
        if (row.id == 0)
            continue;
        const bool arrived = zbtest::Eventually(
            [&] {
                for (const std::string& bytes : server.RawRequests())
                    if (RequestIdOf(bytes) == row.id)
                        return true;
                return false;
            },
            kStandInWaitMs);
        EXPECT_TRUE(arrived) << "request " << row.id;
    }
}
