#pragma once
// The process's budget of bytes buffered for local clients: frames being received, messages
// waiting to be handled and output waiting for a peer, across every connection of the SDK and
// legacy ports. A holder takes a share and resizes it as its buffers grow and shrink; a share
// that would take the total past the limit is refused, and the holder closes its connection.
//
// Threads: any thread; shares are not shared between threads.

#include <atomic>
#include <cstddef>

class CBufferBudget {
public:
    static constexpr size_t DEFAULT_LIMIT = 256u * 1024u * 1024u;

    // Bytes held by every share now.
    static size_t GetUsed();
    static size_t GetLimit();
    // Tests lower it; shares already held are kept.
    static void SetLimit(size_t bytes);

    // Takes `bytes` more when the total stays within the limit; whether it did.
    static bool TryTake(size_t bytes);
    static void Give(size_t bytes);

private:
    static std::atomic<size_t> s_used;
    static std::atomic<size_t> s_limit;
};

// One holder's part of the budget; gives it back when destroyed.
class CBudgetShare {
public:
    CBudgetShare() = default;
    ~CBudgetShare() { Resize(0); }
    CBudgetShare(const CBudgetShare&) = delete;
    CBudgetShare& operator=(const CBudgetShare&) = delete;

    // Makes the share `bytes` large; growing past the limit fails and leaves it as it was.
    bool Resize(size_t bytes);
    size_t GetSize() const { return m_bytes; }

private:
    size_t m_bytes = 0;
};
