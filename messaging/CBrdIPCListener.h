#pragma once
// Gives the service's legacy window an address: runs the inter-program server of the "DIDAV50"
// handle and hands every message received (on the messaging thread) to the legacy window
// procedure on the thread the listener belongs to (the service's main thread), in arrival order,
// through a queued signal. A blocking request is acknowledged once the message is queued.

#include <QObject>

#include <memory>

#include "IIPCEventInterface.h"
#include "WinDefs.h"

class CIPCServer;
class ILegacySDKWindow;

class CBrdIPCListener : public QObject, public IIPCEventInterface {
    Q_OBJECT

public:
    // Built on the thread that is to handle the messages. Without a window the server still runs
    // and acknowledges blocking requests, and messages go nowhere.
    explicit CBrdIPCListener(ILegacySDKWindow* window);
    // Unregisters the server; the published port stays in the table.
    ~CBrdIPCListener() override;

    // wParam from the first argument, lParam from the second; 0 for each that is missing.
    void OnIPCMessageReceived(UINT message) override;
    void OnIPCMessageReceived(UINT message, int* arguments, int count) override;

Q_SIGNALS:
    void MessageSignal(unsigned int message, int wParam, int lParam);

public Q_SLOTS:
    // Calls the legacy window's OnRegisteredMessage with the "DIDAV50" handle.
    void OnMessage(unsigned int message, int wParam, int lParam);

private:
    HWND m_window;  // the handle of "DIDAV50"
    ILegacySDKWindow* m_legacyWindow;  // not owned; may be null
    std::unique_ptr<CIPCServer> m_server;
};
