#pragma once
// The listening socket of the legacy socket SDK; reports new connections to its handler.

#include "CSocket.h"

class CSocketHandler;

class CListenSocket : public CSocket {
public:
    explicit CListenSocket(CSocketHandler* handler) : m_handler(handler) {}

    // A connection is waiting: the handler accepts it.
    void OnAccept(int error) override;

private:
    CSocketHandler* m_handler;  // not owned
};
