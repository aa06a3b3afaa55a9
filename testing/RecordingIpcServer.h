#pragma once
// A stand-in for another program's inter-program message server: it serves the window handle of
// a class name (as FindWindowClassID gives it) and writes down every message posted or sent to it, in
// arrival order. Stand-ins for programs of the suite that a test does not start (the floating
// toolbar, the keyboard ...). Its port is published from construction on.

#include <mutex>
#include <vector>

#include "IIPCServerInterface.h"

class RecordingIpcServer : public IIPCServerInterface {
public:
    struct Message {
        UINT id;
        std::vector<int> arguments;
    };

    explicit RecordingIpcServer(const wchar_t* className);
    ~RecordingIpcServer() override;

    void OnIPCMessageReceived(UINT message) override;
    void OnIPCMessageReceived(UINT message, int* arguments, int count) override;

    std::vector<Message> Messages();
    // The ids of the messages received so far.
    std::vector<UINT> Ids();
    // The ids once at least `count` have arrived, or those that came within `timeoutMs`.
    std::vector<UINT> WaitForIds(size_t count, int timeoutMs = 20000);

private:
    std::mutex m_lock;  // guards m_messages
    std::vector<Message> m_messages;
};
