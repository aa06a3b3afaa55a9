#pragma once
// A sink that records the inter-program messages it receives, for the tests of the servers,
// the legacy listener and the launcher.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "IIPCEventInterface.h"
#include "WindowMessages.h"

struct ReceivedIpcMessage {
    UINT number;
    std::vector<int> arguments;  // empty for the callback without arguments
    bool withArguments;          // which callback was called
    std::thread::id thread;

    bool operator==(const ReceivedIpcMessage& other) const
    {
        return number == other.number && arguments == other.arguments && withArguments == other.withArguments;
    }
};

class RecordingSink : public IIPCEventInterface {
public:
    // Each callback blocks for `delay` after recording.
    explicit RecordingSink(std::chrono::milliseconds delay = std::chrono::milliseconds(0)) : m_delay(delay) {}

    void OnIPCMessageReceived(UINT message) override { Record({message, {}, false, std::this_thread::get_id()}); }
    void OnIPCMessageReceived(UINT message, int* arguments, int count) override
    {
        Record({message, std::vector<int>(arguments, arguments + count), true, std::this_thread::get_id()});
    }

    // Waits until at least `count` messages have come; false on time-out.
    bool WaitFor(size_t count, int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                  [&] { return m_messages.size() >= count; });
    }

    std::vector<ReceivedIpcMessage> Messages()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_messages;
    }

private:
    void Record(ReceivedIpcMessage message)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_messages.push_back(std::move(message));
        }
        m_changed.notify_all();
        std::this_thread::sleep_for(m_delay);
    }

    std::chrono::milliseconds m_delay;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<ReceivedIpcMessage> m_messages;  // guarded by m_lock
};

inline void PrintTo(const ReceivedIpcMessage& message, std::ostream* out)
{
    *out << message.number << (message.withArguments ? " (" : " [no arguments] (");
    for (int argument : message.arguments)
        *out << argument << ' ';
    *out << ')';
}

// A message as a sink records it.
inline ReceivedIpcMessage Posted(UINT number, std::vector<int> arguments)
{
    const bool withArguments = !arguments.empty();
    return ReceivedIpcMessage{number, std::move(arguments), withArguments, {}};
}

inline HWND Handle(uintptr_t id)
{
    return reinterpret_cast<HWND>(id);
}
