#pragma once
// A TCP socket over a POSIX descriptor, which it owns. Every call answers 0 (or false) when there
// is no descriptor.

#include <sys/socket.h>

class CSocket {
public:
    CSocket() = default;
    // Closes the descriptor.
    virtual ~CSocket();
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;

    virtual void Close();
    virtual void OnAccept(int) {}
    virtual void OnClose(int) {}
    virtual void OnReceive(int) {}

    int GetSocketHandle() const { return m_socket; }

protected:
    int m_socket = -1;
    bool m_listening = false;
};
