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
// Threads: appended under the send-queue lock; once the I/O thread has taken the queue, read by
// that thread only.

#include <cstddef>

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

    // Whether a frame of a `messageSize`-byte message still fits.
    bool HasRoom(unsigned long messageSize) const
    {
        return !m_adopted && m_size + FrameSize(messageSize) <= m_capacity;
    }
    // Appends the frame of a message of `messageSize` bytes (HasRoom) and returns where the
    // message's bytes go.
    char* AppendFrame(unsigned long messageSize);
    size_t GetFrameCount() const { return m_frames; }

    static unsigned long FrameSize(unsigned long messageSize) { return messageSize + 4; }

    unsigned long GetBufferSize() override { return m_size; }
    // Adopts `data` (an array) as frames: the block is then full (the count is kept).
    void SetInternalBuffer(char* data, unsigned long size) override;
    void GetInternalBuffer(char** data, unsigned long* size) override;

private:
    using Storage = CBlockRecycler<CAPACITY>;
    using SmallStorage = CBlockRecycler<SMALL_CAPACITY>;
    static_assert(SMALL_MESSAGE + 4 <= SMALL_CAPACITY, "a small block takes any small message");

    // The storage given back to its recycler.
    void GiveStorage();

    const unsigned long m_capacity;
    char* m_data;
    bool m_adopted = false;  // m_data is an adopted array, not recycled storage
    unsigned long m_size = 0;
    size_t m_frames = 0;
};
