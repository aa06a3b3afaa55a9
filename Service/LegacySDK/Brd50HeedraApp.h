#pragma once
// An application of the legacy window-message SDK. It hears of tools, buttons and service notices
// through its client messages (projected and non-projected) and its windows receive contacts as
// window messages posted to their proxy window. Client messages reach no window in this system:
// the application's window is not kept as the registry's client window, so lookups by window
// never find the application either. Guarded by the registry lock, taken by the callers.

#include "WinDefs.h"
#include "ZBHeedraApp.h"

class Brd50HeedraApp : public ZBHeedraApp {
public:
    // Service notices sent as client messages (wParam).
    static constexpr unsigned int NOTICE_HARDWARE_CHANGE = 258;
    static constexpr unsigned int NOTICE_ERROR_LOG_CHANGE = 259;
    static constexpr unsigned int NOTICE_DISPLAY_BAR_BUTTON = 260;

    // `window`: the application's window; every message id 0.
    explicit Brd50HeedraApp(HWND window);
    ~Brd50HeedraApp() override = default;

    // Picks the contact message of the state and delivers nothing.
    void SendNonProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, tagPOINT point) override;
    // A new tool (as the tool memory decides) as client message (0, tool); eraser 15 is told as 1.
    void SendTool(CZENTABoard* board, int tool, int source, bool midStream, int contactIndex, bool force,
                  _TOOL_MODE mode, bool automatic) override;
    // Client message (button, board): once when both client messages are equal, else projected
    // first, then non-projected. The action is not sent.
    void SendButton(unsigned short board, bool projected, unsigned short button, unsigned short action) override;
    void SendHardwareChange(unsigned short board) override;
    void SendErrorLogChange() override;
    void SendQBarButtonEvent(int button) override;

    // The projected (or non-projected) client message with the values; delivers nothing here: 0.
    virtual long PostClientMessage(bool projected, unsigned int wParam, long lParam);
    // The same test; delivers nothing: 0.
    virtual long SendClientMessage(bool projected, unsigned int wParam, long lParam);
    // Makes a window of this application's kind with its proxy and adds it to the windows; the last
    // flag accepts XML annotations (here) or wants mouse events (socket windows).
    virtual ZBHeedraWindow* RegisterWindow(HWND window, unsigned int down, unsigned int move, unsigned int up,
                                           bool needsClipping, HWND proxy, unsigned int proxyMessage, bool flag);

    // Each also sets the matching interest flag to (message != 0).
    void SetProjClientMsg(unsigned int message);
    void SetNonprojClientMsg(unsigned int message);
    // The non-projected client message serves as projected one when that is 0; projected interest on.
    void SetProjected();
    void SetXYMsgIDs(unsigned int down, unsigned int move, unsigned int up);

    HWND GetAppWindow() const { return m_hAppWnd; }
    unsigned int GetProjClientMsg() const { return m_uiProjClientMsg; }
    unsigned int GetNonprojClientMsg() const { return m_uiNonprojClientMsg; }
    unsigned int GetDownMsg() const { return m_uiDownMsg; }
    unsigned int GetMoveMsg() const { return m_uiMoveMsg; }
    unsigned int GetUpMsg() const { return m_uiUpMsg; }

protected:
    // The client message for the projection; 0 when it is not to be sent (no window, no message).
    unsigned int ClientMessageOf(bool projected) const;

private:
    HWND m_hAppWnd;
    unsigned int m_uiProjClientMsg = 0;
    unsigned int m_uiNonprojClientMsg = 0;
    unsigned int m_uiDownMsg = 0;
    unsigned int m_uiMoveMsg = 0;
    unsigned int m_uiUpMsg = 0;
};
