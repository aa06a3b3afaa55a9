#pragma once
// The floating toolbar's application controller: owns the toolbar controller (which owns every
// window) and answers the messages other programs send to the toolbar's window class
// "ZENTA_FTOOL_6". The inter-program server calls OnIPCMessageReceived on the messaging thread;
// it only emits SignalIPCMsg, whose queued connection runs OnProcessIPCMessage in the GUI thread,
// where everything else happens.

#include <QObject>

#include <memory>

#include <boost/shared_ptr.hpp>

#include "IIPCEventInterface.h"

class CIPCServer;
class FtWndController;

class CHoverdeckController : public QObject, public IIPCEventInterface {
    Q_OBJECT

public:
    // The window class whose handle the toolbar's inter-program server answers under.
    static const wchar_t* const WINDOW_CLASS;

    // Builds the toolbar controller and its windows, then starts the inter-program server.
    // noPenTray has no effect; collapsed lets "FT_CLOSE_COLLAPSED" close the toolbar.
    CHoverdeckController(bool noPenTray, bool collapsed);
    // Stops the inter-program server first (its thread calls into this object), then releases
    // the toolbar controller.
    ~CHoverdeckController() override;

    // Creates the toolbar controller and lets it build and load every window.
    void InitializeToolWindow();
    boost::shared_ptr<FtWndController> GetWndControllerPtr() const;
    void SetLaunchOptions(bool launchOptions);
    // Shows the toolbar and, once, starts customisation when launch options were asked for.
    // True in every case; the argument is not used.
    bool ShowFTWnd(bool collapsed);
    // Closes the windows and saves the toolbar document.
    void CloseWindow();
    // Arms a single-shot timer that raises the toolbar (which has no effect).
    void ReAwake(int milliseconds);

    bool StartedCollapsed() const { return m_startedCollapsed; }
    bool LaunchOptions() const { return m_launchOptions; }

    using IIPCEventInterface::OnIPCMessageReceived;

Q_SIGNALS:
    void SignalIPCMsg(unsigned int message);

public Q_SLOTS:
    void OnToolListChanges();
    void OnReAwakeTimer();
    // Messaging thread: emits SignalIPCMsg(message), nothing else.
    void OnIPCMessageReceived(unsigned int message) override;
    // GUI thread: acts on one message, testing every row of the message table in order.
    void OnProcessIPCMessage(unsigned int message);
    void ShutDown();

private:
    std::unique_ptr<CIPCServer> m_ipcServer;
    bool m_startedCollapsed;
    bool m_launchOptions;
    boost::shared_ptr<FtWndController> m_wndController;
};
