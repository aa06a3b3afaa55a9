#pragma once
// One client of the legacy socket SDK: reports its data and its end to the handler.

#include <cstdint>

#include "CClientSocket.h"

class CSocketHandler;

class CBoardClient : public CClientSocket {
public:
    // Bytes of the block a client sends first, before its messages.
    static constexpr size_t GREETING_BLOCK_BYTES = 1304;

    explicit CBoardClient(CSocketHandler* handler) : m_handler(handler) {}

    // The handler reads the client's messages.
    void OnReceive(int error) override;
    // The handler closes the client (which destroys it).
    void OnClose(int error) override;

    bool IsGreetingRead() const { return m_greetingRead; }
    void SetGreetingRead() { m_greetingRead = true; }
    // The handler's number for the connection (never reused, unlike descriptors).
    uint64_t GetId() const { return m_id; }
    void SetId(uint64_t id) { m_id = id; }
    CSocketHandler* GetHandler() const { return m_handler; }

private:
    CSocketHandler* m_handler;  // not owned
    bool m_greetingRead = false;
    uint64_t m_id = 0;
};
