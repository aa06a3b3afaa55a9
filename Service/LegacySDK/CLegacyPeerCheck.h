#pragma once
// Finds the user of newly accepted legacy socket connections on a thread of its own, so that
// reading the kernel's socket tables never holds up the service's main thread. Each result is
// handed to the owner's function on the thread that made this object (through its Qt event loop).
//
// Threads: Check on the owning thread; the look-ups on the checking thread; results on the
// owning thread. Results not yet delivered when the object is destroyed are dropped.

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "CPeerUserLookup.h"

class CLegacyPeerCheck {
public:
    struct Result {
        uint64_t id;
        bool allowed;
        long user;        // -1 when it could not be found
        int lookupError;  // errno after a look-up that found no user
    };
    using DoneFunction = std::function<void(const Result&)>;

    CLegacyPeerCheck(CPeerUserLookup peers, DoneFunction done);
    // Stops and joins the checking thread.
    ~CLegacyPeerCheck();
    CLegacyPeerCheck(const CLegacyPeerCheck&) = delete;
    CLegacyPeerCheck& operator=(const CLegacyPeerCheck&) = delete;

    // Looks up the peer of `descriptor`, which stays open until the result for `id` came (or
    // the result is ignored).
    void Check(uint64_t id, int descriptor);

private:
    struct Job {
        uint64_t id;
        int descriptor;
    };
    void Run();

    const CPeerUserLookup m_peers;
    const DoneFunction m_done;
    QObject m_receiver;  // lives on the owning thread; results are queued to it

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;  // guarded by m_lock
    bool m_stopping = false;  // guarded by m_lock
    std::thread m_thread;
};
