#pragma once
// A registered application that stands for one client of the SDK socket protocol: its
// identifier is the client's connection id, and what the registry fans out to it reaches that
// client as an SDK event through the service's SDK server (nothing while there is none),
// filtered by what the client asked for. Guarded by the registry lock like every application.

#include <map>
#include <utility>
#include <vector>

#include "ZBHeedraApp.h"
#include "ZBSDKEnums.h"

class NewTCPHeedraApp : public ZBHeedraApp {
public:
    // For client `clientId` of SDK version `clientVersion`; no window of its own as a rule.
    NewTCPHeedraApp(CZBSDKWnd clientWindow, int clientId, int clientVersion);

    // The SDK version the client announced when it connected.
    int GetClientID() const { return m_clientVersion; }

    // A non-projected contact as event 13 when the application takes them.
    void SendNonProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, tagPOINT point) override;
    // The error-log change as event 79 to this client.
    void SendErrorLogChange() override;
    // A window's state as event 332 to this client when it asked for window events.
    void SendWindowEvent(_ZBSDK_WINDOW_STATE state, CZBSDKWnd window, _ZBSDK_WND_FLAGS flags, int value) override;

    // --- gesture events of the gesture hit test ---
    // One gesture event to this client; nothing without an SDK server.
    virtual void SendGestureEvent(ZBSDK_GESTURE_CONTACT_STATE state, int board, CZBSDKWnd& window,
                                  ZBSDK_GESTURE_TYPE type, int x, int y, float angle, float scale);
    // The same with the two contacts' positions.
    virtual void SendGestureEventEx(ZBSDK_GESTURE_CONTACT_STATE state, int board, CZBSDKWnd& window,
                                    ZBSDK_GESTURE_TYPE type, int x, int y, float angle, float scale, int x1, int y1,
                                    int x2, int y2);

    // --- windows and contacts of this client ---
    // Makes a socket-client window for `window` and adds it to the application's windows.
    void RegisterWindow(CZBSDKWnd window, bool acceptXmlAnnotations);
    // Hands the subscription to the application's registered window `window` (nothing when it
    // has none such).
    void SendMouseEvents(CZBSDKWnd window, ZBSDK_MOUSE_EVENT_FLAG flags, int pointer);
    void SendGestures(CZBSDKWnd window, ZBSDK_GESTURE_EVENT_FLAG flags, int board);
    // Monitoring: the raw point as event 93, then with `projected` the point as event 10.
    void MonitorXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point, tagPOINT raw, bool projected) override;
    // Monitoring: the list as event 285 when the client asked for contact lists.
    void MonitorXY(CZBSDKContactList& contacts) override;
    int GetMonitorClientId() const override { return GetID(); }
    // The same for several clients at once, each event serialised once.
    static void MonitorXY(const std::vector<int>& clients, int contact, ZBSDK_CONTACT_STATE state, tagPOINT point,
                          tagPOINT raw, bool projected);
    static void MonitorXY(const std::vector<int>& clients, CZBSDKContactList& contacts);
    bool GetSendMultiPointContacts() override { return m_sendMultiPointContacts; }
    void SetSendMultiPointContacts(bool on) { m_sendMultiPointContacts = on; }
    // The list as event 285, whatever the client asked for.
    void SendMultiPointContact(CZBSDKContactList& contacts) override;

    // --- fan-out of tools, buttons and service events (NewTCPHeedraAppEvents.cpp) ---
    // A tool change new for this application (NewTool) on a board it is interested in: as the
    // tool's XML with a metadata tail (tool-change types 1 to 3) or as a tool record (type 0).
    void SendTool(CZENTABoard* board, int tool, int source, bool midStream, int contactIndex, bool force,
                  _TOOL_MODE mode, bool automatic) override;
    // A button press with an action, in the SDK's numbering.
    void SendButton(unsigned short board, bool projected, unsigned short button, unsigned short action) override;
    // The board-settings list to this client.
    void SendHardwareChange(unsigned short board) override;
    void SendDisplayChange() override;
    void SendDeviceCapability(int board, ZBSDK_BOARD_CAPABILITIES capability, int value) override;
    void SendKAVIOCalibGotoNextPt(int board) override;
    void SendKAVIOCalibError(int board, _ZBSDK_CALIBRATION_ERROR error) override;
    void SendCalibrateTargetColorChange(int board, int colour) override;
    void SendKAVIOCameraEnumerationState(int state) override;
    void SendQBarButtonEvent(int button) override;
    void SendBringUpAcetate(bool up, int board, int tile) override;
    // The marker application only: the annotation with its board-number tail.
    bool SendXMLAnnot(const wchar_t* xml, int board) override;
    // Only when the client asked for volume and mute events.
    void SendVolume(int board, ZBSDK_VOLUME_DEVICE device, float level);
    void SendMute(int board, ZBSDK_MUTE_DEVICE device, bool muted);
    // A service tool number as an SDK tool type.
    static int MapToSDKToolType(int tool);

    // --- raw data and captures ---
    // Adds the pair unless present.
    void AddRequestedRawData(int board, int message) override;
    // (-1, -1) clears every request; other pairs remove their matches. Answers the requests left.
    int RemoveRequestedRawData(int board, int message) override;
    // Event 162 (logged) when the pair was requested.
    void SendRequestedRawData(int board, int message, unsigned char* data, int length) override;
    // A board without an entry gets one (flags 0 too); flags 0 remove an existing entry.
    void SetCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority) override;
    ZBSDK_CAPTURE_FLAG GetCaptureContactsFlags(int board) override;

    // --- the client's switches ---
    bool GetTrackerModeData() const { return m_trackerModeData; }
    void SetTrackerModeData(bool on) { m_trackerModeData = on; }
    bool GetProximityData() const { return m_proximityData; }
    void SetProximityData(bool on) { m_proximityData = on; }
    ZBSDK_TOOL_CHANGE_TYPE GetSendToolChange() const { return m_toolChangeType; }
    void SetSendToolChange(ZBSDK_TOOL_CHANGE_TYPE type) { m_toolChangeType = type; }
    // The flag the tool filter takes for a tool-change type: 2 gives 1, 3 gives 2, else 0.
    static int GetToolChangeFlag(ZBSDK_TOOL_CHANGE_TYPE type);
    bool GetSendInitialToolChanges() const { return m_sendInitialToolChanges; }
    void SetSendInitialToolChanges(bool on) { m_sendInitialToolChanges = on; }
    bool GetWindowRegAllowOverride() const { return m_windowRegAllowOverride; }
    void SetWindowRegAllowOverride(bool on) { m_windowRegAllowOverride = on; }
    bool GetSendVolumeMuteEvents() const { return m_sendVolumeMuteEvents; }
    void SetSendVolumeMuteEvents(bool on) { m_sendVolumeMuteEvents = on; }

private:
    const int m_clientVersion;
    bool m_trackerModeData = false;
    bool m_proximityData = false;
    ZBSDK_TOOL_CHANGE_TYPE m_toolChangeType{};
    bool m_sendMultiPointContacts = false;
    std::vector<std::pair<int, int>> m_rawDataRequests;  // (board, message)
    std::map<int, std::pair<ZBSDK_CAPTURE_FLAG, unsigned int>> m_captureFlags;  // by board
    bool m_sendInitialToolChanges = true;
    bool m_windowRegAllowOverride = false;
    bool m_sendVolumeMuteEvents = false;
};
