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
    // Locks when the lock is free (or held by this thread); whether it did.
    virtual bool TryLock() { return m_mutex.try_lock(); }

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

// Locks for the lifetime of the guard, trying a held lock for a moment before the thread sleeps
// on it: for locks that two busy threads take in turn for short moments, where a sleep and a
// wake-up cost more than the wait.
class CBriefWaitScope {
public:
    static constexpr int TRIES_BEFORE_SLEEP = 100;

    explicit CBriefWaitScope(CSCriticalSection* lock) : m_lock(lock)
    {
        for (int i = 0; i < TRIES_BEFORE_SLEEP; ++i) {
            if (m_lock->TryLock())
                return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        m_lock->Lock();
    }
    ~CBriefWaitScope() { m_lock->Unlock(); }
    CBriefWaitScope(const CBriefWaitScope&) = delete;
    CBriefWaitScope& operator=(const CBriefWaitScope&) = delete;

private:
    CSCriticalSection* m_lock;
};
