#pragma once
// The toolbar's main window: a frameless, always-on-top window outside the window manager that
// hosts the view of the document window "main". It keeps the window model's position in step
// with the window, fits itself to its view, asks the board service for mouse events over itself
// on every show, and on closing records its position and ends the program 100 ms later.
// GUI thread only.

#include "CZBSDK2.h"
#include "CZBSDKWnd.h"
#include "ZBSDKEventHandlers.h"
#include "ZmlQtWidget.h"

class CFloatingToolWnd : public ZmlQtWidget,
                         public CZBSDK2EventHandler,
                         public CZBSDK2AdvancedEventHandler,
                         public CZBSDK2BoardSettingsEventHandler {
public:
    // The settings key and values of the recorded position (user scope).
    static const wchar_t* const POSITION_KEY;
    static const wchar_t* const POSITION_X;
    static const wchar_t* const POSITION_Y;
    // How long after closing the program quits.
    static const int QUIT_DELAY_MS;

    CFloatingToolWnd();
    ~CFloatingToolWnd() override;

    // Puts the window's X id into the SDK window record and asks the service for mouse events over
    // it on every board; fails quietly without a service.
    void SetupZBSDK();
    // Lets the hosted view's model take its height from its content, then gives the window the
    // model's position and the view's size (each truncated). Nothing without a hosted view.
    void AdjustWindowSize();
    // Writes the contents' global top-left corner as "X" and "Y" under "WindowPosition".
    void SaveWindowPosition();

    // Tool changes and mouse states go to the toolbar controller, not to this window.
    void OnXMLToolChangeA(int board, char* xml) override;
    void OnMouseStateChange(ZBSDK_MOUSE_STATE state) override;

    const CZBSDKWnd& SdkWindow() const { return m_sdkWnd; }

protected:
    // Repaints, moves the window back inside the screens, then registers with the service.
    void showEvent(QShowEvent* event) override;
    // The new position into the hosted view's model.
    void moveEvent(QMoveEvent* event) override;
    // Records the position and quits the application QUIT_DELAY_MS later.
    void closeEvent(QCloseEvent* event) override;

private:
    CZBSDKWnd m_sdkWnd;
    CZBSDK2 m_sdk;
};
