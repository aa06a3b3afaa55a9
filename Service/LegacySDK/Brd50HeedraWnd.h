#pragma once
// A window of a legacy window-message application: contacts on it become the application's
// down, move and up messages, posted to its proxy window in the window's own coordinates.
// Guarded by the registry lock, taken by the callers.

#include "WinDefs.h"
#include "WinGeometry.h"
#include "ZBHeedraWindow.h"

class Brd50HeedraWnd : public ZBHeedraWindow {
public:
    // Button bytes of contacts on windows whose down message is a mouse-button message.
    static constexpr unsigned int LEFT_BUTTON_BYTE = 0x81;
    static constexpr unsigned int RIGHT_BUTTON_BYTE = 0x82;
    static constexpr unsigned int MIDDLE_BUTTON_BYTE = 0x90;

    // `acceptXmlAnnotations` is the base's flag.
    Brd50HeedraWnd(ZBHeedraApp* app, HWND window, unsigned int down, unsigned int move, unsigned int up,
                   bool needsClipping, bool acceptXmlAnnotations);
    ~Brd50HeedraWnd() override = default;

    // The contact as (message of the state, pointer and button byte, y << 16 | x), x and y in the
    // window's coordinates (clipped to its client area when asked), through PostXYMessage;
    // nothing when the state has no message. The window's rectangle is read at the down only.
    void SendProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, int contact, tagPOINT point,
                    long value) override;
    // Sends the proxy message to the proxy window; false without one.
    bool SendXMLAnnot(const wchar_t* xml, int board) override;
    // Whether a contact at the point is to drive the mouse, by the window's down message.
    bool WantsMouseEvents(tagPOINT point, unsigned int tool, int pointer) override;

    // Posts the proxy message (when set), then the message, to the proxy window; 0 without one.
    // The posts are queued for the main thread (CLegacyPostQueue): 1 when queued.
    virtual long PostXYMessage(unsigned int message, unsigned int wParam, long lParam);
    // Whether the window's application takes mouse events of the tool.
    virtual bool AppWantsMouseEvents(unsigned int tool);

    void SetProxyWindow(HWND window, unsigned int message);
    bool NeedsClipping() const { return m_bNeedsClipping; }
    // Keeps the point one pixel inside the window's client area (screen coordinates); leaves it
    // when that area cannot be read or is empty.
    void ClipToClient(tagPOINT& point) const;

    unsigned int GetDownMsg() const { return m_uiDownMsg; }
    HWND GetProxyWindow() const { return m_hProxyWnd; }
    unsigned int GetProxyMsg() const { return m_uiProxyMsg; }

protected:
    // Whether points are turned into client coordinates (else relative to the window rectangle);
    // on X both are relative to the window's rectangle, a window being its own client area.
    void SetClientCoordinates(bool on) { m_bClientCoordinates = on; }

private:
    // wParam of a contact: the pointer, with the button byte for mouse-button down messages.
    unsigned int ContactWParam(unsigned short pointer) const;
    unsigned int MessageOfState(ZBSDK_CONTACT_STATE state) const;
    // Keeps the point one pixel inside `client`; nothing for an empty rectangle.
    static void ClipToRect(const tagRECT& client, tagPOINT& point);

    bool m_bNeedsClipping;
    bool m_bClientCoordinates = true;
    tagRECT m_rcWindow = {0, 0, 0, 0};  // taken at every contact down
    unsigned int m_uiDownMsg;
    unsigned int m_uiMoveMsg;
    unsigned int m_uiUpMsg;
    unsigned int m_uiProxyMsg = 0;
    HWND m_hProxyWnd = nullptr;
};
