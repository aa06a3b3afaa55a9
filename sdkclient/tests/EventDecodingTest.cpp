// Every event the client decodes, fed as the bytes its sender writes (built here field by field,
// big-endian as the wire has them), reaches the right handler operation with the right values;
// a frame one byte short reaches none.

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "CBoardSettingsMessage.h"
#include "ClientTestSupport.h"
#include "MessageBytes.h"
#include "NetNamespace.h"
#include "WireFrame.h"
#include "ZBSDKMessageIds.h"

using namespace sdkclienttest;

namespace {

// One handler call as text: the operation, then its arguments.
std::string Show(const std::string& text) { return text; }
std::string Show(const char* text) { return text ? text : "(null)"; }
std::string Show(char* text) { return Show(static_cast<const char*>(text)); }
std::string Show(const wchar_t* text)
{
    std::string out = "L";
    for (const wchar_t* c = text; c && *c; ++c)
        out += static_cast<char>(*c);
    return out;
}
std::string Show(wchar_t* text) { return Show(static_cast<const wchar_t*>(text)); }
std::string Show(const CZBSDKWnd& window) { return "wnd" + std::to_string(window.GetWindow()); }
std::string Show(CZBSDKWnd& window) { return Show(static_cast<const CZBSDKWnd&>(window)); }
std::string Show(CZBSDKContactList& list)
{
    std::ostringstream out;
    out << "contacts" << list.GetCount();
    for (int i = 0; i < list.GetCount(); ++i) {
        CZBSDKContact contact;
        list.GetAt(i, contact);
        CZBSDKWnd window;
        ZBSDK_CONTACT_STATE state;
        int pointer = 0;
        float x = 0, y = 0;
        contact.GetEssentialContactData(window, state, pointer, x, y);
        out << " (" << static_cast<int>(state) << " " << pointer << " " << x << " " << y << ")";
    }
    return out.str();
}
std::string Show(CZBSDKCameraTargetList* lists) { return lists ? "lists" : "nolists"; }
template <class T>
std::string Show(T value)
{
    if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<int>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, unsigned char*>) {
        return value ? "bytes" : "nobytes";
    } else if constexpr (std::is_floating_point_v<T>) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        return std::to_string(value);
    }
}

// The calls of both handler forms, in call order.
struct Log {
    // Writes down one call of `operation` on the handler of `form` with the arguments given.
    auto Note(const char* form, const char* operation)
    {
        return [this, form, operation](auto&&... args) {
            std::string line = std::string(form) + " " + operation;
            ((line += " " + Show(args)), ...);
            calls.push_back(line);
        };
    }
    std::vector<std::string> calls;
};

// The operations of the advanced, board-settings, diagnostics and test interfaces, which both
// forms share: a recording override for each.
#define RECORD(name, parameters, arguments) \
    void name parameters override { log.Note(form, #name)(UNPACK arguments); }
#define UNPACK(...) __VA_ARGS__
#define SHARED_OPERATIONS(X)                                                                                        \
    X(OnKavioTrackerDataEx, (int a, int b, CZBSDKCameraTargetList* c), (a, b, c))                                   \
    X(OnKavioRawWidthHeight, (int a, int b, int c), (a, b, c))                                                      \
    X(OnKavioAspectRatioAndDeltaAngles, (double a, double b, double c, double d, double e), (a, b, c, d, e))        \
    X(OnKavioCameraPositions, (int a, float b, float c, float d, float e), (a, b, c, d, e))                         \
    X(OnRightMouse, (int a), (a))                                                                                   \
    X(OnMiddleMouse, (int a), (a))                                                                                  \
    X(OnFloatMouse, (int a), (a))                                                                                   \
    X(OnKeyboard, (int a), (a))                                                                                     \
    X(OnPenTrayButton, (ZBSDK_BUTTON_ACTION a, int b), (a, b))                                                      \
    X(OnKavioMultiPointerMode, (int a, bool b), (a, b))                                                             \
    X(OnMouseStateChange, (ZBSDK_MOUSE_STATE a), (a))                                                               \
    X(OnMultiPointContact, (CZBSDKContactList & a), (a))                                                            \
    X(OnGestureDown, (int a, CZBSDKWnd& b, ZBSDK_GESTURE_TYPE c, int d, int e, float f, float g), (a, b, c, d, e, f, g)) \
    X(OnGestureMove, (int a, CZBSDKWnd& b, ZBSDK_GESTURE_TYPE c, int d, int e, float f, float g), (a, b, c, d, e, f, g)) \
    X(OnGestureUp, (int a, CZBSDKWnd& b, ZBSDK_GESTURE_TYPE c, int d, int e, float f, float g), (a, b, c, d, e, f, g)) \
    X(OnGestureDownEx, (int a, CZBSDKWnd& b, ZBSDK_GESTURE_TYPE c, int d, int e, float f, float g, int h, int i, int j, int k), (a, b, c, d, e, f, g, h, i, j, k)) \
    X(OnGestureMoveEx, (int a, CZBSDKWnd& b, ZBSDK_GESTURE_TYPE c, int d, int e, float f, float g, int h, int i, int j, int k), (a, b, c, d, e, f, g, h, i, j, k)) \
    X(OnGestureUpEx, (int a, CZBSDKWnd& b, ZBSDK_GESTURE_TYPE c, int d, int e, float f, float g, int h, int i, int j, int k), (a, b, c, d, e, f, g, h, i, j, k)) \
    X(OnProximityStateChange, (int a, ZBSDK_PROXIMITY_STATE b), (a, b))                                             \
    X(OnWindowState, (_ZBSDK_WINDOW_STATE a, CZBSDKWnd b, _ZBSDK_WND_FLAGS c, int d), (a, b, c, d))                 \
    X(OnKavioCalibrateGotoNextPt, (int a), (a))                                                                     \
    X(OnCalibrateTargetColorChange, (int a, int b), (a, b))                                                         \
    X(OnKavioCalibrationError, (int a, _ZBSDK_CALIBRATION_ERROR b), (a, b))                                         \
    X(OnZBSDKCameraEnumerationState, (int a), (a))                                                                  \
    X(OnZBSDK3CameraSupportMode, (int a, bool b), (a, b))                                                           \
    X(OnFPCalibrationStarted, (int a), (a))                                                                         \
    X(OnFPCalibrationCanceled, (int a), (a))                                                                        \
    X(OnFPCalibrationFinished, (int a), (a))                                                                        \
    X(OnFPCalibrationStatus, (int a, int b, int c), (a, b, c))                                                      \
    X(OnFPCalibrationPointQuery, (int a, int b, int c, float d, float e), (a, b, c, d, e))                          \
    X(OnBringUpAcetate, (bool a, int b), (a, b))                                                                    \
    X(OnBringUpAcetateOnBoardOrTile, (bool a, int b, int c), (a, b, c))                                             \
    X(OnUpdateBatteryStatus, (int a, int b), (a, b))                                                                \
    X(OnUpdateStylusTipStatus, (int a, int b), (a, b))                                                              \
    X(OnRightClickBubble, (int a, int b), (a, b))                                                                   \
    X(OnUpdateFulcraStatus, (int a, int b), (a, b))                                                                 \
    X(OnSkyquillMute, (int a, bool b), (a, b))                                                                      \
    X(OnBoardMute, (int a, bool b), (a, b))                                                                         \
    X(OnPenTrayExists, (int a, bool b), (a, b))                                                                     \
    X(OnBubbleNotification, (int a, _ZBSDK_BUBBLE_NOTIFICATION_TYPE b, int c, int d), (a, b, c, d))                 \
    X(OnBellagonBatteryStatus, (int a, int b, int c), (a, b, c))                                                    \
    X(OnVolume, (int a, _ZBSDK_VOLUME_DEVICE b, float c), (a, b, c))                                                \
    X(OnMute, (int a, _ZBSDK_MUTE_DEVICE b, bool c), (a, b, c))                                                     \
    X(OnKavioFWFlashCompletedPercentage, (int a), (a))                                                              \
    X(OnKavioFWFlashTotalPercentage, (int a), (a))                                                                  \
    X(OnKavioFWFlashResult, (bool a), (a))                                                                          \
    X(OnKavioAllCamsAlive, (bool a), (a))                                                                           \
    X(OnKAVIOFWFileNotFoundA, (char* a), (a))                                                                       \
    X(OnKAVIOFWFileNotFoundW, (wchar_t* a), (a))                                                                    \
    X(OnKavioFWFlashWizardResult, (int a), (a))                                                                     \
    X(OnKavioCameraPixels, (unsigned char* a, int b, KAVIO_TARGET c, unsigned char d), (Bytes(a, b), b, c, d))      \
    X(OnKavioDeviceTargetSectorInProgress, (int a, int b, int c), (a, b, c))                                        \
    X(OnRow_Delay, (int a, int b, int c), (a, b, c))                                                                \
    X(OnFrame_Delay, (int a, int b, int c), (a, b, c))                                                              \
    X(OnStart_Col, (int a, int b, int c), (a, b, c))                                                                \
    X(OnStart_Row, (int a, int b, int c), (a, b, c))                                                                \
    X(OnAtod_Gain, (int a, unsigned char b, unsigned char c, unsigned char d), (a, b, c, d))                        \
    X(OnRow_Integration, (int a, int b, int c), (a, b, c))                                                          \
    X(OnKavioCamSerialNumsW, (int a, KAVIO_TARGET b, wchar_t* c, int d), (a, b, c, d))                              \
    X(OnKavioCamSerialNumsA, (int a, KAVIO_TARGET b, char* c, int d), (a, b, c, d))                                 \
    X(OnKavioFwVersions, (int a, KAVIO_TARGET b, unsigned char c, int d, int e), (a, b, c, d, e))                   \
    X(OnKavioFwUpgradeInfo, (KAVIO_TARGET a, unsigned char b, int c, int d), (a, b, c, d))                          \
    X(OnKavioFwChecksums, (int a, KAVIO_TARGET b, unsigned char c, unsigned long d), (a, b, c, d))                  \
    X(OnFirmwareChecksumsW, (int a, KAVIO_TARGET b, unsigned char c, wchar_t* d), (a, b, c, d))                     \
    X(OnFirmwareChecksumsA, (int a, KAVIO_TARGET b, unsigned char c, char* d), (a, b, c, d))                        \
    X(OnKavioCalibrationData, (unsigned char* a, int b), (Bytes(a, b), b))                                          \
    X(OnQBarFwVersions, (int a, unsigned char b, int c, int d), (a, b, c, d))                                       \
    X(OnQBarFwChecksums, (int a, unsigned char b, unsigned long c), (a, b, c))                                      \
    X(OnQBarPresent, (int a), (a))                                                                                  \
    X(OnQBarCheckUpgrade, (int a), (a))                                                                             \
    X(OnQBarFlashPercentage, (int a), (a))                                                                          \
    X(OnQBarFlashStep, (int a), (a))                                                                                \
    X(OnQBarFlashError, (int a), (a))                                                                               \
    X(OnQBarButtonEvent, (int a), (a))                                                                              \
    X(OnQBarQueryResult, (int a, _ZBSDK_QBAR_QUERY_RESULT_TYPE b, int c), (a, b, c))                                \
    X(OnDeviceCheckUpgrade, (int a, int b), (a, b))                                                                 \
    X(OnDeviceFlashPercentage, (int a), (a))                                                                        \
    X(OnDeviceFlashStep, (int a), (a))                                                                              \
    X(OnDeviceFlashError, (int a), (a))                                                                             \
    X(OnDeviceHardwareVersionA, (KAVIO_TARGET a, char* b, int c), (a, b, c))                                        \
    X(OnDeviceHardwareVersionWithBoardA, (int a, KAVIO_TARGET b, char const* c), (a, b, c))                         \
    X(OnDeviceHardwareVersionWithBoardW, (int a, KAVIO_TARGET b, wchar_t const* c), (a, b, c))                      \
    X(OnGetHardwareParameter, (int a, _ZBSDK_HARDWARE_PARAMETER b, double c), (a, b, c))                            \
    X(OnGetIntHardwareParameter, (int a, _ZBSDK_INT_HARDWARE_PARAMETER b, unsigned int c), (a, b, c))              \
    X(OnErrorLogChanged, (), ())                                                                                    \
    X(OnBoardTestMsg, (int a, int b), (a, b))

// Bytes as hex, so that a test sees what a buffer held.
std::string Bytes(const unsigned char* data, int count)
{
    std::string out = "x";
    for (int i = 0; data && i < count; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", data[i]);
        out += hex;
    }
    return out;
}

// The further operations that both forms have, though on interfaces of other kinds.
#define BOTH_FORMS(X)                                                                                  \
    X(OnKavioTrackerData, (int a, unsigned char b, unsigned char c, unsigned char d), (a, b, c, d))   \
    X(OnRawDataFromController, (int a, int b, unsigned char* c, int d), (a, b, Bytes(c, d), d))       \
    X(OnXMLAnnotW, (wchar_t * a), (a))                                                                \
    X(OnXMLAnnotA, (char* a), (a))                                                                    \
    X(OnNoTool, (int a), (a))                                                                         \
    X(OnPen, (int a), (a))                                                                            \
    X(OnEraser, (int a), (a))                                                                         \
    X(OnRectangle, (int a), (a))                                                                      \
    X(OnLine, (int a), (a))                                                                           \
    X(OnCircle, (int a), (a))                                                                         \
    X(OnXMLToolChangeW, (int a, wchar_t* b), (a, b))                                                  \
    X(OnXMLToolChangeA, (int a, char* b), (a, b))

struct Version2 : CZBSDK2EventHandler,
                  CZBSDK2AdvancedEventHandler,
                  CZBSDK2BoardSettingsEventHandler,
                  CZBSDK2DiagEventHandler,
                  CZBSDK2TestEventHandler {
    explicit Version2(Log& log) : log(log) {}
    const char* form = "2";
    bool OnMessageReceived() override { return true; }
    SHARED_OPERATIONS(RECORD)
    BOTH_FORMS(RECORD)
    RECORD(OnStamp, (int a), (a))
    RECORD(OnPrint, (int a), (a))
    RECORD(OnNext, (int a), (a))
    RECORD(OnPrevious, (int a), (a))
    RECORD(OnClear, (int a), (a))
    Log& log;
};

struct Version3 : CZBSDK3EventHandler,
                  CZBSDK3AdvancedEventHandler,
                  CZBSDK3BoardSettingsEventHandler,
                  CZBSDK3DiagEventHandler,
                  CZBSDK3TestEventHandler {
    explicit Version3(Log& log) : log(log) {}
    const char* form = "3";
    SHARED_OPERATIONS(RECORD)
    BOTH_FORMS(RECORD)
    RECORD(OnKavioTrackerData, (int a, int b, int c, int d, int e, int f), (a, b, c, d, e, f))
    Log& log;
};

struct Case {
    const char* name;
    Frame frame;
    std::vector<std::string> calls;  // version-2 form ("2 ...") first, then version 3 ("3 ...")
};

// Two forms of one call.
std::vector<std::string> Both(const std::string& call) { return {"2 " + call, "3 " + call}; }

std::vector<Case> Cases()
{
    using namespace ZBSDKMsg;
    const auto gesture = [](int id, int state, bool ex) {
        std::vector<std::pair<uint8_t, std::string>> items{U32Item(state), U32Item(2),       U32Item(0x500),
                                                           U32Item(1),     U32Item(-30),     U32Item(40),
                                                           F32Item(1.5f),  F32Item(-0.25f)};
        if (ex)
            for (int v : {5, 6, 7, 8})
                items.push_back(U32Item(v));
        Frame frame(id);
        frame.List(items);
        return frame;
    };
    const auto contact = [](Frame& f, int state, int pointer, float x, float y) {
        f.U32(0).I32(state).U32(77).I32(pointer).F32(x).F32(y);
        for (int i = 0; i < 8; ++i)
            f.F32(static_cast<float>(i));
    };
    Frame contacts(MULTI_POINT_CONTACT);
    contacts.I32(2).I32(56);
    contact(contacts, 1, 0x0102, 300, 200);
    contact(contacts, 3, 0x0201, 10, 20);
    Frame targets(KAVIO_TRACKER_DATA_EX);
    targets.I32(4).I32(2).I32(1).I32(0).F32(1.5f).F32(2.5f).I32(9).I32(0);

    return {
        // Tools, buttons, annotations.
        {"tool pen", Frame(ON_TOOL).I32(3).I32(1).U32(0xFF).F32(1).U32(0xFF).F32(0).I32(4), Both("OnPen 3")},
        {"tool circle", Frame(ON_TOOL).I32(2).I32(5).U32(0).F32(1).U32(0).F32(0).I32(1), Both("OnCircle 2")},
        {"tool unknown", Frame(ON_TOOL).I32(2).I32(6).U32(0).F32(1).U32(0).F32(0).I32(1), {}},
        {"tool XML", Frame(TOOL_CHANGE_XML).I32(2).Text("<pen/>"),
         {"2 OnXMLToolChangeW 2 L<pen/>", "3 OnXMLToolChangeW 2 L<pen/>", "2 OnXMLToolChangeA 2 <pen/>",
          "3 OnXMLToolChangeA 2 <pen/>"}},
        {"button print", Frame(ON_BUTTON).I32(1).I32(1), {"2 OnPrint 1", "2 OnPenTrayButton 1 1", "3 OnPenTrayButton 1 1"}},
        {"button keyboard", Frame(ON_BUTTON).I32(2).I32(8),
         {"2 OnKeyboard 2", "2 OnPenTrayButton 8 2", "3 OnPenTrayButton 8 2"}},
        {"button other", Frame(ON_BUTTON).I32(2).I32(12), {"2 OnPenTrayButton 12 2", "3 OnPenTrayButton 12 2"}},
        {"button 9", Frame(ON_BUTTON).I32(3).I32(9), {"2 OnPenTrayButton 9 3", "3 OnPenTrayButton 9 3"}},
        {"pen tray exists", Frame(PEN_TRAY_EXISTS).I32(4).I32(1), Both("OnPenTrayExists 4 true")},
        {"annotation", Frame(ON_XML_ANNOTATION).Text("<ink/>"),
         {"2 OnXMLAnnotW L<ink/>", "3 OnXMLAnnotW L<ink/>", "2 OnXMLAnnotA <ink/>", "3 OnXMLAnnotA <ink/>"}},
        {"ink layer on a tile", Frame(BRING_UP_ACETATE).I32(0x0203).U8(1),
         {"2 OnBringUpAcetate true 3", "2 OnBringUpAcetateOnBoardOrTile true 3 2",
          "3 OnBringUpAcetateOnBoardOrTile true 3 2"}},
        {"ink layer on a whole board", Frame(BRING_UP_ACETATE).I32(0xFF01).U8(0),
         {"2 OnBringUpAcetate false 1", "2 OnBringUpAcetateOnBoardOrTile false 1 255",
          "3 OnBringUpAcetateOnBoardOrTile false 1 255"}},
        // Contacts, gestures, mouse state, raw data, proximity, windows.
        {"mouse state", Frame(MOUSE_STATE_CHANGE).I32(6), Both("OnMouseStateChange 6")},
        {"raw data", Frame(RAW_DATA).I32(2).I32(0x40).Bytes(std::string("\x01\xfe", 2)),
         {"2 OnRawDataFromController 2 64 x01fe 2", "3 OnRawDataFromController 2 64 x01fe 2"}},
        {"raw data without bytes", Frame(RAW_DATA).I32(2).I32(0).Bytes(""),
         {"2 OnRawDataFromController 2 0 x 0", "3 OnRawDataFromController 2 0 x 0"}},
        {"contact list", contacts, Both("OnMultiPointContact contacts2 (1 258 300 200) (3 513 10 20)")},
        {"gesture begins", gesture(GESTURE_EVENT, 0, false), Both("OnGestureDown 2 wnd1280 1 -30 40 1.5 -0.25")},
        {"gesture ends", gesture(GESTURE_EVENT, 2, false), Both("OnGestureUp 2 wnd1280 1 -30 40 1.5 -0.25")},
        {"gesture of no state", gesture(GESTURE_EVENT, 3, false), {}},
        {"gesture moves with points", gesture(GESTURE_EX_EVENT, 1, true),
         Both("OnGestureMoveEx 2 wnd1280 1 -30 40 1.5 -0.25 5 6 7 8")},
        {"proximity", Frame(PROXIMITY_STATE_CHANGE).I32(3).I32(2), Both("OnProximityStateChange 3 2")},
        {"window state", Frame(WINDOW_STATE).I32(1).I32(0x600).I32(4).I32(9), Both("OnWindowState 1 wnd1536 4 9")},
        // Camera boards and calibration.
        {"tracker data", Frame(KAVIO_TRACKER_DATA).I32(1).I32(0x1B).I32(0x01).I32(0x02),
         {"2 OnKavioTrackerData 1 27 1 2", "3 OnKavioTrackerData 1 3 2 1 0 258"}},
        {"raw width and height", Frame(KAVIO_RAW_WIDTH_HEIGHT).I32(30).I32(40).I32(0x0101),
         Both("OnKavioRawWidthHeight 30 40 257")},
        {"aspect and angles", Frame(KAVIO_ASPECT_DELTA).F64(1.25).F64(-2).F64(0).F64(0.5).F64(3),
         Both("OnKavioAspectRatioAndDeltaAngles 1.25 -2 0 0.5 3")},
        {"multi-pointer mode", Frame(KAVIO_MULTI_POINTER_MODE).I32(1).I32(5), Both("OnKavioMultiPointerMode 1 true")},
        {"camera positions",
         Frame(KAVIO_CAMERA_POSITIONS).List({U32Item(2), F32Item(1), F32Item(2), F32Item(3.5f), F32Item(-4)}),
         Both("OnKavioCameraPositions 2 1 2 3.5 -4")},
        {"target lists", targets, Both("OnKavioTrackerDataEx 4 2 lists")},
        {"next calibration point", Frame(KAVIO_CALIBRATE_GOTO_NEXT_POINT).I32(2), Both("OnKavioCalibrateGotoNextPt 2")},
        {"camera enumeration", Frame(KAVIO_CAMERA_ENUMERATION_STATE).I32(7), Both("OnZBSDKCameraEnumerationState 7")},
        {"three-camera mode", Frame(KAVIO_3_CAMERA_SUPPORT_MODE).I32(1).I32(5), Both("OnZBSDK3CameraSupportMode 1 true")},
        {"target colour", Frame(CALIBRATE_TARGET_COLOR_CHANGE).I32(1).I32(0xFF00), Both("OnCalibrateTargetColorChange 1 65280")},
        {"calibration error", Frame(KAVIO_CALIBRATE_ERROR).I32(1).I32(1), Both("OnKavioCalibrationError 1 1")},
        {"pen battery", Frame(BELLAGON_BATTERY_STATUS).I32(1).I32(3).I32(80), Both("OnBellagonBatteryStatus 1 3 80")},
        {"frame calibration started", Frame(FP_CALIBRATION_STARTED).I32(2), Both("OnFPCalibrationStarted 2")},
        {"frame calibration cancelled", Frame(FP_CALIBRATION_CANCELED).I32(2), Both("OnFPCalibrationCanceled 2")},
        {"frame calibration finished", Frame(FP_CALIBRATION_FINISHED).I32(2), Both("OnFPCalibrationFinished 2")},
        {"frame calibration status", Frame(FP_CALIBRATION_STATUS).I32(2).I32(1).I32(4), Both("OnFPCalibrationStatus 2 1 4")},
        {"frame calibration point",
         Frame(FP_CALIBRATION_POINT).List({U32Item(2), U32Item(9), U32Item(3), F32Item(0.25f), F32Item(0.75f)}),
         Both("OnFPCalibrationPointQuery 2 9 3 0.25 0.75")},
        // Firmware.
        {"flash device percentage", Frame(KAVIO_FW_FLASH_COMPLETED_PERCENTAGE).I32(40), Both("OnKavioFWFlashCompletedPercentage 40")},
        {"flash total percentage", Frame(KAVIO_FW_FLASH_TOTAL_PERCENTAGE).I32(20), Both("OnKavioFWFlashTotalPercentage 20")},
        {"flash result", Frame(KAVIO_FW_FLASH_RESULT).U8(1), Both("OnKavioFWFlashResult true")},
        {"target sector", Frame(KAVIO_DEVICE_TARGET_SECTOR).I32(4).I32(12).I32(1), Both("OnKavioDeviceTargetSectorInProgress 4 12 1")},
        {"flash wizard result", Frame(KAVIO_FW_FLASH_WIZARD_RESULT).I32(-2), Both("OnKavioFWFlashWizardResult -2")},
        {"camera pixels", Frame(KAVIO_CAMERA_VIEW).Bytes(std::string("\x10\x20\x30", 3)).U8(2).U8(1),
         Both("OnKavioCameraPixels x102030 3 2 1")},
        {"row delay", Frame(ROW_DELAY).I32(1).I32(2).I32(300), Both("OnRow_Delay 1 2 300")},
        {"frame delay", Frame(FRAME_DELAY).I32(1).I32(2).I32(301), Both("OnFrame_Delay 1 2 301")},
        {"start column", Frame(START_COLUMN).I32(1).I32(2).I32(302), Both("OnStart_Col 1 2 302")},
        {"start row", Frame(START_ROW).I32(1).I32(2).I32(303), Both("OnStart_Row 1 2 303")},
        {"gain", Frame(ATOD_GAIN).I32(1).I32(2).I32(0x1FF).I32(7), Both("OnAtod_Gain 1 2 255 7")},
        {"integration", Frame(INTEGRATION).I32(1).I32(2).I32(304), Both("OnRow_Integration 1 2 304")},
        {"serial number", Frame(KAVIO_SERIAL_NUMBERS).I32(16).I32(3).I32(0).U8(0).Text(std::string(40, 'S')),
         {"2 OnKavioCamSerialNumsW 3 16 L" + std::string(29, 'S') + " 120",
          "3 OnKavioCamSerialNumsW 3 16 L" + std::string(29, 'S') + " 120",
          "2 OnKavioCamSerialNumsA 3 16 " + std::string(29, 'S') + " 30",
          "3 OnKavioCamSerialNumsA 3 16 " + std::string(29, 'S') + " 30"}},
        {"firmware versions", Frame(KAVIO_FW_VERSIONS).I32(1).I32(4).I32(2).I32(3).I32(14), Both("OnKavioFwVersions 1 4 2 3 14")},
        {"firmware checksums", Frame(KAVIO_FW_CHECKSUMS).I32(1).I32(4).I32(2).U32(0xFFFFFFFE),
         Both("OnKavioFwChecksums 1 4 2 4294967294")},
        {"upgrade info", Frame(KAVIO_FW_UPGRADE_INFO).I32(4).I32(0x102).I32(5).I32(6), Both("OnKavioFwUpgradeInfo 4 2 5 6")},
        {"missing firmware file", Frame(KAVIO_FW_FLASH_WIZARD_FILE_NAME).Text("/fw/cam.bin"),
         {"2 OnKAVIOFWFileNotFoundW L/fw/cam.bin", "3 OnKAVIOFWFileNotFoundW L/fw/cam.bin",
          "2 OnKAVIOFWFileNotFoundA /fw/cam.bin", "3 OnKAVIOFWFileNotFoundA /fw/cam.bin"}},
        {"all cameras alive", Frame(KAVIO_ALL_CAMS_ALIVE).U8(0), Both("OnKavioAllCamsAlive false")},
        {"calibration data", Frame(KAVIO_CALIBRATION_DATA).Bytes("ab").U8(0).U8(0), Both("OnKavioCalibrationData x6162 2")},
        {"device upgrade check", Frame(DEVICE_CHECK_UPGRADE).I32(3).I32(4), Both("OnDeviceCheckUpgrade 3 4")},
        {"device flash percentage", Frame(DEVICE_FLASH_PERCENTAGE).I32(50), Both("OnDeviceFlashPercentage 50")},
        {"device flash step", Frame(DEVICE_FLASH_STEP).I32(2), Both("OnDeviceFlashStep 2")},
        {"device flash error", Frame(DEVICE_FLASH_ERROR).I32(9), Both("OnDeviceFlashError 9")},
        {"hardware version", Frame(DEVICE_HARDWARE_VERSION).I32(16).I32(2).I32(0).U8(0).Text("HW1"),
         {"2 OnDeviceHardwareVersionA 16 HW1 3", "2 OnDeviceHardwareVersionWithBoardA 2 16 HW1",
          "2 OnDeviceHardwareVersionWithBoardW 2 16 LHW1", "3 OnDeviceHardwareVersionWithBoardA 2 16 HW1",
          "3 OnDeviceHardwareVersionWithBoardW 2 16 LHW1"}},
        {"checksum text", Frame(FIRMWARE_CHECKSUMS).List({U32Item(1), U32Item(49), U32Item(2), TextItem("A1B2")}),
         {"2 OnFirmwareChecksumsW 1 49 2 LA1B2", "3 OnFirmwareChecksumsW 1 49 2 LA1B2",
          "2 OnFirmwareChecksumsA 1 49 2 A1B2", "3 OnFirmwareChecksumsA 1 49 2 A1B2"}},
        // Display tool bar.
        {"tool bar versions", Frame(QBAR_FW_VERSIONS).I32(1).I32(258).I32(3).I32(4), Both("OnQBarFwVersions 1 2 3 4")},
        {"tool bar checksums", Frame(QBAR_FW_CHECKSUMS).I32(1).I32(2).U32(0x80000000), Both("OnQBarFwChecksums 1 2 2147483648")},
        {"tool bar present", Frame(QBAR_PRESENT).I32(1), Both("OnQBarPresent 1")},
        {"tool bar upgrade check", Frame(QBAR_CHECK_UPGRADE).I32(2), Both("OnQBarCheckUpgrade 2")},
        {"tool bar flash percentage", Frame(QBAR_FLASH_PERCENTAGE).I32(30), Both("OnQBarFlashPercentage 30")},
        {"tool bar flash step", Frame(QBAR_FLASH_STEP).I32(3), Both("OnQBarFlashStep 3")},
        {"tool bar flash error", Frame(QBAR_FLASH_ERROR).I32(4), Both("OnQBarFlashError 4")},
        {"tool bar button", Frame(QBAR_BUTTON_EVENT).I32(5), Both("OnQBarButtonEvent 5")},
        {"tool bar query result", Frame(QBAR_QUERY_RESULT).I32(1).I32(7).I32(1200), Both("OnQBarQueryResult 1 7 1200")},
        // Hardware parameters, audio, device states, diagnostics.
        {"error log", Frame(ERROR_LOG_CHANGED), Both("OnErrorLogChanged")},
        {"battery", Frame(BATTERY_STATE).I32(1).I32(2), Both("OnUpdateBatteryStatus 1 2")},
        {"stylus tip", Frame(STYLUS_TIP_STATE).I32(1).I32(3), Both("OnUpdateStylusTipStatus 1 3")},
        {"pen tray state", Frame(FULCRA_STATE).I32(1).I32(4), Both("OnUpdateFulcraStatus 1 4")},
        {"right-click bubble", Frame(RIGHT_CLICK_BUBBLE).I32(0).I32(2), Both("OnRightClickBubble 0 2")},
        {"board mute", Frame(BOARD_MUTE).I32(1).I32(5), Both("OnBoardMute 1 true")},
        {"bubble", Frame(BUBBLE_NOTIFICATION).I32(1).I32(2).I32(-5).I32(6), Both("OnBubbleNotification 1 2 -5 6")},
        {"volume", Frame(ON_VOLUME).List({U32Item(1), U32Item(2), F32Item(0.5f)}), Both("OnVolume 1 2 0.5")},
        {"mute", Frame(ON_MUTE).I32(1).I32(2).I32(5), Both("OnMute 1 2 true")},
        {"hardware parameter", Frame(HARDWARE_PARAMETER).List({U32Item(1), U32Item(32), F64Item(1.0)}),
         Both("OnGetHardwareParameter 1 32 1")},
        {"int hardware parameter", Frame(INT_HARDWARE_PARAMETER).List({U32Item(1), U32Item(7), U32Item(0xFFFFFFFF)}),
         Both("OnGetIntHardwareParameter 1 7 4294967295")},
    };
}

class EventDecoding : public ::testing::Test {
protected:
    // Inside the namespace: a core that never connects, with one handler of each version-2 kind
    // and one of each version-3 list.
    void Prepare()
    {
        core = UnconnectedCore();
        core->SetZBSDK2EventHandler(&v2);
        core->SetZBSDK2AdvancedEventHandler(&v2);
        core->SetZBSDK2BoardSettingsEventHandler(&v2);
        core->SetZBSDK2DiagEventHandler(&v2);
        core->SetZBSDK2TestEventHandler(&v2);
        core->AddZBSDK3EventHandler(&v3);
        core->AddZBSDK3AdvancedEventHandler(&v3);
        core->AddZBSDK3BoardSettingsEventHandler(&v3);
        core->AddZBSDK3DiagEventHandler(&v3);
        core->AddZBSDK3TestEventHandler(&v3);
    }
    // The calls that one received frame makes.
    std::vector<std::string> Deliver(const std::string& bytes)
    {
        log.calls.clear();
        core->OnMessageReceived(zbtest::BufferOfBytes(bytes));
        core->ProcessData(-1);
        return log.calls;
    }

    Log log;
    Version2 v2{log};
    Version3 v3{log};
    std::unique_ptr<CZBSDKInternal> core;
};

}  // namespace

TEST_F(EventDecoding, EachEventReachesItsOperationsWithItsValuesAndAShortFrameReachesNone)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::string& bytes = c.frame.Bytes();
        EXPECT_EQ(Deliver(bytes), c.calls);
        if (bytes.size() > 5)
            EXPECT_EQ(Deliver(bytes.substr(0, bytes.size() - 1)), std::vector<std::string>()) << "one byte short";
    }
}

TEST_F(EventDecoding, AMutedSlateIsAnnouncedAsSuchToTheVersion2HandlerOnly)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    std::list<tagZBSDK_BOARD_SETTINGS> boards;
    int board = 1;
    for (unsigned char model : {64, 70, 143}) {
        boards.emplace_back();
        boards.back().boardNumber = board++;
        boards.back().modelNumber = model;
    }
    CSmartPointer<MessageIntf> list;
    CBoardSettingsMessage::Create(&list, ZBSDKMsg::BOARD_SETTINGS_CHANGE, &boards);
    Deliver(zbtest::MessageBytes(*list));

    const auto mute = [](int b, int muted) { return Frame(ZBSDKMsg::BOARD_MUTE).I32(b).I32(muted).Bytes(); };
    EXPECT_EQ(Deliver(mute(1, 1)),
              std::vector<std::string>({"2 OnSkyquillMute 1 true", "2 OnBoardMute 1 true", "3 OnBoardMute 1 true"}));
    EXPECT_EQ(Deliver(mute(2, 0)),
              std::vector<std::string>({"2 OnSkyquillMute 2 false", "2 OnBoardMute 2 false", "3 OnBoardMute 2 false"}));
    EXPECT_EQ(Deliver(mute(3, 1)), std::vector<std::string>({"2 OnBoardMute 3 true", "3 OnBoardMute 3 true"}));
    EXPECT_EQ(Deliver(mute(9, 1)), std::vector<std::string>({"2 OnBoardMute 9 true", "3 OnBoardMute 9 true"}))
        << "a board the list does not hold";
    core->SetZBSDK2BoardSettingsEventHandler(nullptr);
    EXPECT_EQ(Deliver(mute(1, 1)), std::vector<std::string>({"3 OnBoardMute 1 true"}));
}

#undef RECORD
#undef UNPACK
#undef SHARED_OPERATIONS
#undef BOTH_FORMS
