#pragma once
// Messages to legacy SDK clients, made on any thread (a board's data thread among them) and sent
// on the service's main thread in the order they were made: window messages to a proxy window's
// program, and legacy socket messages to a socket client. Queueing never blocks on a peer, reads
// no settings and, once the queue has grown to its working size, allocates nothing; one wake of
// the main thread carries every message queued until it runs. Without a Qt application the
// message is sent on the caller's thread.

#include <QCoreApplication>
#include <QPointer>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "WinDefs.h"

class CLegacyPostQueue {
public:
    // Messages waiting at most (seconds of contacts); later ones are dropped (and counted in the
    // log) until it drains.
    static constexpr size_t kCapacity = 1024;

    struct Post {
        enum Carrier { kWindowMessage, kSocketMessage };
        Carrier carrier = kWindowMessage;
        HWND window = nullptr;      // the proxy window, or the socket application's window
        uint64_t clientId = 0;      // socket messages: the client's connection id
        unsigned int message = 0;
        unsigned int wParam = 0;
        long lParam = 0;
        int kind = 0;               // socket messages: CSocketHandler's message kind
    };

    // The process's queue.
    static CLegacyPostQueue& Instance();

    // Queues a post to `window` (emulated PostMessage); false when the queue is full.
    bool PostWindowMessage(HWND window, unsigned int message, unsigned int wParam, long lParam);
    // Queues a legacy socket message to the client; false when the queue is full.
    bool PostSocketMessage(uint64_t clientId, HWND window, unsigned int message, unsigned int wParam, long lParam,
                           int kind);

    // Sends everything queued, in order (the main thread's part; tests may call it).
    void Deliver();
    // Messages waiting.
    size_t Pending();

private:
    bool Queue(const Post& post);
    static void Send(const Post& post);

    std::mutex m_lock;
    std::vector<Post> m_queued;        // guarded by m_lock
    std::vector<Post> m_sending;       // main thread only: the batch being sent
    // Guarded by m_lock: the application a Deliver is on its way to (null: none, or it has gone
    // and its queued messages are dropped with it).
    QPointer<QCoreApplication> m_wakeApplication;
    bool m_wakePosted = false;
    size_t m_dropped = 0;              // guarded by m_lock: dropped since the last delivery
    std::mutex m_deliverLock;          // one Deliver at a time, so batches keep their order
};
