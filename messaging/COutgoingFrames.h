#pragma once
// Whole frames (length field and message) of small messages queued one after another for one
// socket. Senders append to the block while it is the last item of the I/O thread's send queue;
// the writer then puts its bytes on the wire as they are. So a queued small message costs no
// object of its own, and the I/O thread never touches it one by one.
//
// Threads: appended under the send-queue lock; once the I/O thread has taken the queue, read by
// that thread only.

#include <cstddef>
#include <memory>

#include "MessageBufferIntf.h"

class COutgoingFrames : public MessageBufferIntf {
public:
    // Bytes a block holds at most (one write slice of the writer).
    static constexpr unsigned long CAPACITY = 0x10000;
    // A message of at most this many bytes is copied into a block.
    static constexpr unsigned long SMALL_MESSAGE = 256;

    COutgoingFrames() = default;

    // Whether a frame of a `messageSize`-byte message still fits.
    bool HasRoom(unsigned long messageSize) const { return m_size + FrameSize(messageSize) <= CAPACITY; }
    // Appends the frame of a message of `messageSize` bytes (HasRoom) and returns where the
    // message's bytes go.
    char* AppendFrame(unsigned long messageSize);
    size_t GetFrameCount() const { return m_frames; }

    static unsigned long FrameSize(unsigned long messageSize) { return messageSize + 4; }

    unsigned long GetBufferSize() override { return m_size; }
    // Adopts `data` as frames (the count is kept).
    void SetInternalBuffer(char* data, unsigned long size) override;
    void GetInternalBuffer(char** data, unsigned long* size) override;

private:
    std::unique_ptr<char[]> m_data;
    unsigned long m_size = 0;
    unsigned long m_capacity = 0;
    size_t m_frames = 0;
};
