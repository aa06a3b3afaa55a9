#pragma once
// The display's control window (class "ZENTA_PLASMA_CONTROL_CLASS") for the tests of the board's
// display strip and soft serial switch: while it lives, boards find the window, and it records the
// display commands ("ZENTA_PLASMA_CONTROL_MSG") it is sent.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "CIPCServer.h"
#include "IIPCEventInterface.h"
#include "WindowMessages.h"

namespace boardtest {

class ControlWindow : public IIPCEventInterface {
public:
    void OnIPCMessageReceived(UINT) override {}
    void OnIPCMessageReceived(UINT message, int* arguments, int count) override
    {
        if (message != RegisterWindowMessage(L"ZENTA_PLASMA_CONTROL_MSG") || count < 1)
            return;
        std::lock_guard<std::mutex> guard(m_lock);
        m_commands.push_back(arguments[0]);
        m_changed.notify_all();
    }
    // The display commands once at least `count` came (what came within 5 s otherwise).
    std::vector<int> Commands(size_t count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait_for(guard, std::chrono::seconds(5), [&] { return m_commands.size() >= count; });
        return m_commands;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<int> m_commands;  // guarded by m_lock
    // Last: no message reaches a half-built or half-destroyed window.
    CIPCServer m_server{FindWindowClassID(L"ZENTA_PLASMA_CONTROL_CLASS"), this};
};

}  // namespace boardtest
