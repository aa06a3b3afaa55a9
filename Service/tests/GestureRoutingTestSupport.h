#pragma once
// Fixtures of the gesture routing tests: a chain stage that records whole events, a board view
// that records tool changes, and a socket-SDK application and window that record what the hit
// test sends them.

#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CGlobals.h"
#include "CZBSDKContactList.h"
#include "GestureEvents.h"
#include "IBoardPropertiesAndCallbacks.h"
#include "NewTCPHeedraApp.h"
#include "NewTCPHeedraWin.h"
#include "ZBrdSDK.h"

namespace gesturerouting {

// One event a stage received.
struct SeenEvent {
    std::string what;  // "begin", "move", "end", "beginEx", "moveEx", "endEx"
    int type = 0;
    float x = 0, y = 0;
    int id = 0;
    float angle = 0, scale = 0;
    float deltaX = 0, deltaY = 0;
    float firstX = 0, firstY = 0, secondX = 0, secondY = 0;  // extended events only
};

// A chain stage that records every event and returns `result`.
class RecordingStage : public IZentaGesture {
public:
    int GestureBegin(_GESTURE_EVENT& e) override { return Record("begin", e); }
    int GestureMove(_GESTURE_EVENT& e) override { return Record("move", e); }
    int GestureEnd(_GESTURE_EVENT& e) override { return Record("end", e); }
    int GestureBeginEx(_GESTURE_EVENT_EX& e) override { return RecordEx("beginEx", e); }
    int GestureMoveEx(_GESTURE_EVENT_EX& e) override { return RecordEx("moveEx", e); }
    int GestureEndEx(_GESTURE_EVENT_EX& e) override { return RecordEx("endEx", e); }
    void SetThresholds(float t) override { thresholds.push_back(t); }

    // "begin 1", "move 4"...: what and type of every event so far.
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> out;
        for (const SeenEvent& e : events)
            out.push_back(e.what + " " + std::to_string(e.type));
        return out;
    }

    std::vector<SeenEvent> events;
    std::vector<float> thresholds;
    int result = 7;

private:
    static SeenEvent Seen(const char* what, const _GESTURE_EVENT& e)
    {
        SeenEvent seen;
        seen.what = what;
        seen.type = e.eType;
        seen.x = e.ptContact.X();
        seen.y = e.ptContact.Y();
        seen.id = e.ptContact.Id();
        seen.angle = e.fAngle;
        seen.scale = e.fScale;
        seen.deltaX = e.ptDelta.X();
        seen.deltaY = e.ptDelta.Y();
        return seen;
    }
    int Record(const char* what, const _GESTURE_EVENT& e)
    {
        events.push_back(Seen(what, e));
        return result;
    }
    int RecordEx(const char* what, const _GESTURE_EVENT_EX& e)
    {
        SeenEvent seen = Seen(what, e);
        seen.firstX = e.ptFirst.X();
        seen.firstY = e.ptFirst.Y();
        seen.secondX = e.ptSecond.X();
        seen.secondY = e.ptSecond.Y();
        events.push_back(seen);
        return result;
    }
};

// A board view with a settable model, tool and port name; records tool changes and swaps and
// mirrors the axes when asked.
class FakeBoard : public IBoardPropertiesAndCallbacks {
public:
    bool CorrectRawPoint(tagPOINT raw, tagPOINT* calibrated, tagPOINT* display, int* displayIndex) override
    {
        *calibrated = raw;
        *display = raw;
        if (displayIndex)
            *displayIndex = 0;
        return true;
    }
    void StabCoord2DisplayCoord(tagPOINT*, int) override {}
    unsigned char GetModelNumber() override { return model; }
    bool IsOriented(int) override { return true; }
    unsigned short GetTool() override { return tool; }
    bool GetToolForContact(int, unsigned int&) override { return false; }
    _TOOL_MODE GetToolMode(int) override { return _TOOL_MODE(0); }
    CAtlString GetFriendlyPortName() override { return CAtlString(L"COM9"); }
    void OnNewTool(unsigned long virtualTool, int source, bool midStream, int contactIndex, bool force,
                   _TOOL_MODE mode, bool useBoardTool) override
    {
        toolChanges.push_back(std::to_string(virtualTool) + " " + std::to_string(source) + " " +
                              std::to_string(midStream) + " " + std::to_string(contactIndex) + " " +
                              std::to_string(force) + " " + std::to_string(int(mode)) + " " +
                              std::to_string(useBoardTool));
    }
    void ChangeBoardAxis(float& x, float& y) override
    {
        if (swapAxes)
            std::swap(x, y);
        if (mirrorX)
            x = 4095.0f - x;
        if (mirrorY)
            y = 4095.0f - y;
    }
    void ChangeBoardAxis(long* x, long* y) override
    {
        if (swapAxes)
            std::swap(*x, *y);
    }

    unsigned char model = 0;
    unsigned short tool = 0;
    bool swapAxes = false;
    bool mirrorX = false;  // the float form only
    bool mirrorY = false;  // the float form only
    std::vector<std::string> toolChanges;
};

// A socket-SDK application that records the gesture events and contact lists sent to it.
class RecordingSdkApp : public NewTCPHeedraApp {
public:
    explicit RecordingSdkApp(int id) : NewTCPHeedraApp(CZBSDKWnd(), id, 1) {}

    void SendGestureEvent(ZBSDK_GESTURE_CONTACT_STATE state, int board, CZBSDKWnd& window, ZBSDK_GESTURE_TYPE type,
                          int x, int y, float angle, float scale) override
    {
        gestures.push_back(Gesture(state, board, window, type, x, y, angle, scale));
        gestureThreads.push_back(std::this_thread::get_id());
    }
    void SendGestureEventEx(ZBSDK_GESTURE_CONTACT_STATE state, int board, CZBSDKWnd& window,
                            ZBSDK_GESTURE_TYPE type, int x, int y, float angle, float scale, int x1, int y1, int x2,
                            int y2) override
    {
        gestures.push_back("ex " + Gesture(state, board, window, type, x, y, angle, scale) + " " + Xy(x1, y1) + " " +
                           Xy(x2, y2));
        gestureThreads.push_back(std::this_thread::get_id());
    }
    bool GetSendMultiPointContacts() override { return multiPoint; }
    void SendMultiPointContact(CZBSDKContactList& list) override
    {
        for (int i = 0; i < list.GetCount(); ++i) {
            CZBSDKContact contact;
            list.GetAt(i, contact);
            CZBSDKWnd window;
            ZBSDK_CONTACT_STATE state = ZBSDK_CONTACT_NONE;
            int id = 0;
            float x = 0, y = 0;
            contact.GetEssentialContactData(window, state, id, x, y);
            contacts.push_back("list " + std::to_string(window.GetWindow()) + " " + std::to_string(int(state)) + " " +
                               std::to_string(id) + " " + Xy(int(x), int(y)));
        }
    }

    // "<state> <board> <window> <type> x,y <angle> <scale>" per gesture event.
    std::vector<std::string> gestures;
    // The thread each gesture event came on.
    std::vector<std::thread::id> gestureThreads;
    // Contacts of multi-point lists and of the window's projected contacts, one text each.
    std::vector<std::string> contacts;
    // Whether it asked for multi-point contact lists.
    bool multiPoint = false;

private:
    static std::string Xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    static std::string Number(float f)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", double(f));
        return text;
    }
    static std::string Gesture(int state, int board, const CZBSDKWnd& window, int type, int x, int y, float angle,
                               float scale)
    {
        return std::to_string(state) + " " + std::to_string(board) + " " + std::to_string(window.GetWindow()) + " " +
               std::to_string(type) + " " + Xy(x, y) + " " + Number(angle) + " " + Number(scale);
    }
};

// A socket-SDK window that records its projected contacts into its application.
class RecordingSdkWindow : public NewTCPHeedraWin {
public:
    RecordingSdkWindow(RecordingSdkApp* app, CZBSDKWnd window, bool wantsMouse)
        : NewTCPHeedraWin(app, window, false), m_app(app), m_wantsMouse(wantsMouse)
    {
    }
    bool WantsMouseEvents(tagPOINT, unsigned int, int) override { return m_wantsMouse; }
    void SendProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, int contact, tagPOINT point, long) override
    {
        m_app->contacts.push_back("proj " + std::to_string(pointer) + " " + std::to_string(int(state)) + " " +
                                  std::to_string(contact) + " " + std::to_string(point.x) + "," +
                                  std::to_string(point.y));
    }

private:
    RecordingSdkApp* m_app;
    bool m_wantsMouse;
};

// Registers `app` with the service's registry, with a window of `sdkWindow` that takes SDK
// contacts and one of `mouseWindow` that wants mouse events; the first.
inline RecordingSdkWindow* RegisterSdkAndMouseWindows(RecordingSdkApp* app, unsigned long sdkWindow,
                                                      unsigned long mouseWindow)
{
    ZBrdSDKLockAppData lock;
    theApp_G.m_oldWndSDK.HeedraAppList().AddHeedraApp(app);
    auto* registered = new RecordingSdkWindow(app, CZBSDKWnd(sdkWindow), false);
    app->AddHeedraWindow(registered);
    app->AddHeedraWindow(new RecordingSdkWindow(app, CZBSDKWnd(mouseWindow), true));
    return registered;
}

}  // namespace gesturerouting
