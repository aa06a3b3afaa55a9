#pragma once
// Recursive lock and its scope guard.

#include <mutex>

// A recursive mutex: the thread that holds it may lock it again; each Lock needs one Unlock.
// It must not be held when it is destroyed.
class CSCriticalSection {
public:
    CSCriticalSection() = default;
    virtual ~CSCriticalSection() = default;
    CSCriticalSection(const CSCriticalSection&) = delete;
    CSCriticalSection& operator=(const CSCriticalSection&) = delete;

    virtual void Lock() { m_mutex.lock(); }
    virtual void Unlock() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

// Locks a CSCriticalSection for the lifetime of the guard; a null lock is neither locked nor
// unlocked.
class CCriticalSectionProtectScope {
public:
    explicit CCriticalSectionProtectScope(CSCriticalSection* lock) : m_lock(lock)
    {
        if (m_lock)
            m_lock->Lock();
    }
    virtual ~CCriticalSectionProtectScope()
    {
        if (m_lock)
            m_lock->Unlock();
        m_lock = nullptr;
    }
    CCriticalSectionProtectScope(const CCriticalSectionProtectScope&) = delete;
    CCriticalSectionProtectScope& operator=(const CCriticalSectionProtectScope&) = delete;

private:
    CSCriticalSection* m_lock;
};
