#pragma once
// An application of the legacy socket SDK: a legacy window-message application whose client
// messages and window contacts become legacy socket messages to its socket client, carried by
// its OldSocketMsg. Guarded by the registry lock, taken by the callers.

#include <cstdint>
#include <memory>

#include "Brd50HeedraApp.h"
#include "OldSocketMsg.h"

class OldSocketHeedraApp : public Brd50HeedraApp {
public:
    // `clientId`: the socket client's connection id.
    OldSocketHeedraApp(HWND window, uint64_t clientId);
    ~OldSocketHeedraApp() override = default;

    // Sent as client message (1106) when the window exists, the message is not 0 and the
    // application is interested in the projection; the carrier's answer, else 0.
    long PostClientMessage(bool projected, unsigned int wParam, long lParam) override;
    // Socket windows (the last flag: wants mouse events).
    ZBHeedraWindow* RegisterWindow(HWND window, unsigned int down, unsigned int move, unsigned int up,
                                   bool needsClipping, HWND proxy, unsigned int proxyMessage, bool flag) override;

    // Hands the message to the carrier as `type` (1106, 1107); 0 without a carrier.
    long SendSocketMsg(unsigned int type, unsigned int message, unsigned int wParam, long lParam);
    OldSocketMsg* GetSocketMsg() const { return m_msg.get(); }
    uint64_t GetClientId() const { return m_msg ? m_msg->GetClientId() : 0; }

private:
    std::unique_ptr<OldSocketMsg> m_msg;
};
