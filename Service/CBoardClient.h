#pragma once
// One client of the legacy socket SDK.

#include "CSocket.h"

class CSocketHandler;

class CBoardClient : public CSocket {
public:
    explicit CBoardClient(CSocketHandler* handler) : m_handler(handler) {}

    void OnReceive(int error) override;
    void OnClose(int error) override;

private:
    CSocketHandler* m_handler;  // not owned
};
