#pragma once
// Lets one contact down at a time, over all contact handlers of all boards, claim registered
// windows. Lock blocks on a mutex; Lock and Unlock come from the same thread.

#include <mutex>

class ContactSemaphore {
public:
    virtual ~ContactSemaphore() = default;
    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }

private:
    std::mutex m_mutex;
};
