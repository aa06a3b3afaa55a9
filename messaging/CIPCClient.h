#pragma once
// Sending inter-program messages. The target is named by its handshake (or by its window handle,
// whose handshake is taken); its port comes from the port table. Each message travels on a
// connection of its own, which is closed once the message is written (post) or answered or timed
// out (send). A target whose port is not published (or 0) is not running: nothing is tried. A
// target whose port refuses the connection, is held by a process of another user, or answers
// with another handshake, gets port 0 in the table: a stale entry counts as none.
//
// Every call blocks its thread for the connection and the handshake exchange; a send also for
// the answer. A send made on the queue thread of IPCConnectionManager() (inside a receiving
// callback) can never be answered and ends with its time-out.

#include "CSmartPointer.h"
#include "ConnectedObjectIntf.h"
#include "WinDefs.h"

class MessageIntf;

class CIPCClient {
public:
    // Time-out of the HWND form of SendMessage.
    static constexpr unsigned long DEFAULT_SEND_TIMEOUT_MS = 5000;

    CIPCClient() = delete;

    // A client connected through IPCConnectionManager() to the target's server in `out`; false
    // when the target is not reachable.
    static bool CreateIPCClient(const unsigned char* handshake, CSmartPointer<ConnectedObjectIntf>* out);

    // Writes the message (id 1024) with a copy of the arguments to the target; true when it was
    // written.
    static bool PostMessage(const unsigned char* handshake, UINT message, int* arguments, int count);
    static bool PostMessage(HWND window, UINT message, int* arguments, int count);

    // Sends the message as a blocking request (id 1025) and waits up to `timeoutMs` for the
    // target's acknowledgement, which comes once its callback has returned. True only for an
    // acknowledgement in time; on false the message may still have reached the target.
    static bool SendMessage(const unsigned char* handshake, UINT message, int* arguments, int count,
                            unsigned long timeoutMs);
    static bool SendMessage(HWND window, UINT message, int* arguments, int count);
    // The flags are ignored.
    static bool SendMessageTimeout(HWND window, UINT message, unsigned long timeoutMs, int* arguments, int count,
                                   UINT flags);

    // Whether the target's server takes a connection now (the connection is closed again at once).
    static bool IsServerReachable(const unsigned char* handshake);

private:
    // Connects to the target, registers and writes `message` (none: only registers), then closes.
    static bool WriteOnce(const unsigned char* handshake, MessageIntf* message);
};
