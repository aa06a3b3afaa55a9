#pragma once
// A program of the suite as a test stands it up: the inter-program server of a window class
// handle, recording every message it receives.

#include <cstdint>
#include <mutex>
#include <vector>

#include "CIPCServer.h"
#include "Eventually.h"
#include "IIPCEventInterface.h"

namespace program_listener {

struct Message {
    UINT number;
    std::vector<int> arguments;
    bool operator==(const Message& other) const { return number == other.number && arguments == other.arguments; }
};

inline void PrintTo(const Message& message, std::ostream* out)
{
    *out << message.number << " (";
    for (int argument : message.arguments)
        *out << argument << ' ';
    *out << ')';
}

class ProgramListener : public IIPCEventInterface {
public:
    // Listens under the handle of the class at that place of the window-class table (from 1).
    explicit ProgramListener(uintptr_t classID) : m_server(reinterpret_cast<HWND>(classID), this) {}

    void OnIPCMessageReceived(UINT message) override { Record({message, {}}); }
    void OnIPCMessageReceived(UINT message, int* arguments, int count) override
    {
        Record({message, std::vector<int>(arguments, arguments + count)});
    }

    std::vector<Message> Messages()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_messages;
    }
    // Whether `count` messages have come within ten seconds.
    bool WaitFor(size_t count)
    {
        return zbtest::Eventually([&] { return Messages().size() >= count; }, 10000);
    }

private:
    void Record(Message message)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_messages.push_back(std::move(message));
    }

    std::mutex m_lock;
    std::vector<Message> m_messages;  // guarded by m_lock
    CIPCServer m_server;              // last: stops before the record goes
};

}  // namespace program_listener
