#pragma once
// Whole frames (length field and message) of small messages queued one after another for one
// socket. Senders append to the block while it is the last item of the I/O thread's send queue;
// the writer then puts its bytes on the wire as they are. So a queued small message costs no
// object of its own, and the I/O thread never touches it one by one.
//
// Its bytes and the block itself are recycled (CBlockRecycler): a stream of messages makes one
// block every few dozen, and fresh memory for each would cost the sender page faults. A block
// made small (SMALL_CAPACITY) serves a run's first few messages, so that short runs to sockets in
// turn do not each hold a whole block.
//
// Threads: the socket's senders, one at a time, write frames (NextFrame) and commit them
// (Commit) without the I/O thread's lock; the I/O thread closes the block once it has taken it
// (Close), and from then on the block is what was committed before, read by that thread only.
// Sizes and counts (GetBufferSize, GetFrameCount) are the committed ones.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "CBlockRecycler.h"
#include "MessageBufferIntf.h"

class COutgoingFrames : public MessageBufferIntf, public RecycledBlocks<COutgoingFrames> {
public:
    // Bytes a block holds at most; a send takes several blocks along.
    static constexpr unsigned long CAPACITY = 4096;
    // Bytes a small block holds at most: the frame of any small message fits.
    static constexpr unsigned long SMALL_CAPACITY = 512;
    // A message of at most this many bytes is copied into a block.
    static constexpr unsigned long SMALL_MESSAGE = 256;

    explicit COutgoingFrames(bool small = false);
    ~COutgoingFrames() override;
    COutgoingFrames(const COutgoingFrames&) = delete;
    COutgoingFrames& operator=(const COutgoingFrames&) = delete;

    bool IsFrameBlock() const override { return true; }

    // Senders: whether a frame of a `messageSize`-byte message still fits.
    bool HasRoom(unsigned long messageSize) const
    {
        return !m_adopted && m_size + FrameSize(messageSize) <= m_capacity;
    }
    // Senders: writes the length field of the next frame (HasRoom) and returns where the
    // message's bytes go; the frame is part of the block once committed.
    char* NextFrame(unsigned long messageSize);
    // Senders: commits the frame written at NextFrame. False when the block was closed first:
    // the frame is not part of it.
    bool Commit(unsigned long messageSize);
    // The I/O thread: no frame is committed any more.
    void Close() { m_state.fetch_or(CLOSED, std::memory_order_acq_rel); }
    size_t GetFrameCount() const { return static_cast<size_t>((State() & ~CLOSED) >> 32); }

    static unsigned long FrameSize(unsigned long messageSize) { return messageSize + 4; }

    unsigned long GetBufferSize() override { return static_cast<unsigned long>(State() & BYTES); }
    // Adopts `data` (an array) as frames: the block is then full (the count is kept).
    void SetInternalBuffer(char* data, unsigned long size) override;
    void GetInternalBuffer(char** data, unsigned long* size) override;

private:
    using Storage = CBlockRecycler<CAPACITY>;
    using SmallStorage = CBlockRecycler<SMALL_CAPACITY>;
    static_assert(SMALL_MESSAGE + 4 <= SMALL_CAPACITY, "a small block takes any small message");

    // The committed bytes (low half), the committed frames (above) and the closed bit (top).
    static constexpr uint64_t BYTES = 0xFFFFFFFFu;
    static constexpr uint64_t CLOSED = uint64_t(1) << 63;
    static uint64_t Pack(unsigned long bytes, size_t frames) { return uint64_t(frames) << 32 | bytes; }
    uint64_t State() const { return m_state.load(std::memory_order_acquire); }

    // Bytes ahead of a new frame whose cache line is fetched for writing.
    static constexpr unsigned long PREFETCH_AHEAD = 256;

    // The storage given back to its recycler.
    void GiveStorage();

    const unsigned long m_capacity;
    char* m_data;
    bool m_adopted = false;  // m_data is an adopted array, not recycled storage
    // The senders' own: the bytes and frames committed or being written.
    unsigned long m_size = 0;
    size_t m_frames = 0;
    std::atomic<uint64_t> m_state{0};
};
