#pragma once
// Carries a legacy socket message of one socket application onto the thread that owns the legacy
// sockets: SendMsg keeps the values and queues a copy of them for the main thread, which writes
// the message to the application's socket client (CLegacyPostQueue); SendFromMainTread writes the
// kept values at once, for callers on the main thread.
// The client is named by its connection id, never by a pointer: a client that is gone is not
// written to. Guarded by the registry lock, like the application that owns it.

#include <cstdint>

#include "WinDefs.h"

class OldSocketMsg {
public:
    // Window messages the carrier is sent to the legacy window as.
    static constexpr unsigned int MSG_CLIENT = 1106;
    static constexpr unsigned int MSG_CONTACT = 1107;

    // `clientId`: the socket client's connection id (CBoardClient::GetId).
    OldSocketMsg(uint64_t clientId, HWND window) : m_clientId(clientId), m_window(window) {}

    // Keeps wParam and lParam and queues the message for the client as `type` says (1106 client
    // message, 1107 contact message); 1 when queued, 0 when the queue is full.
    long SendMsg(unsigned short type, unsigned int message, unsigned int wParam, long lParam);
    // Writes the carried message to the client (a contact message for 1107, else a client
    // message); whether it was written.
    bool SendFromMainTread(unsigned int type, unsigned int message);

    uint64_t GetClientId() const { return m_clientId; }
    HWND GetWindow() const { return m_window; }
    unsigned int GetWParam() const { return m_wParam; }
    long GetLParam() const { return m_lParam; }

private:
    uint64_t m_clientId;
    HWND m_window;
    unsigned int m_wParam = 0;
    long m_lParam = 0;
};
