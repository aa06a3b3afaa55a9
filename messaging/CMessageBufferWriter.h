#pragma once
// Writes message buffers as frames: the length, then the bytes, at most MAX_WRITE_SLICE bytes
// per system call. A message of 0 bytes is never put on the wire. A block of whole frames
// (COutgoingFrames) is written as it is.

#include <deque>
#include <memory>

#include "CMessageBufferProcessorBase.h"

class CMessageBufferWriter : public CMessageBufferProcessorBase {
public:
    static constexpr uint32_t MAX_WRITE_SLICE = 0x10000;
    // Buffers (frames or blocks of them) that one send takes along besides the current one, at
    // most.
    static constexpr size_t MAX_FOLLOWERS = 64;
    // A following frame of at most this many bytes is copied next to its neighbours, so that the
    // system call gathers few pieces.
    static constexpr size_t SMALL_FRAME = 256;

    static void Create(CSmartPointer<CMessageBufferWriter>* out);

    // Resets, then holds `buffer` and prepares its length field (0 for null).
    void SetMessageBuffer(MessageBufferIntf* buffer) override;
    // The messages in `buffer`: a block's frames, else 1 (0 for null or empty).
    static size_t CountMessages(MessageBufferIntf* buffer);
    bool HasMessageBeenProcessed() override;
    // One send of the rest of the frame (length field and bytes together).
    int Process(CSocketBase* socket) override;
    // As Process, and the same send carries as many whole frames from the front of `queue` (may
    // be null) as fit. Frames written completely leave the queue; when one of them is written in
    // part, it becomes the current frame. `taken` (may be null) gets the bytes of the buffers
    // that left the queue, `takenMessages` (may be null) the messages in them.
    int ProcessQueue(CSocketBase* socket, std::deque<CSmartPointer<MessageBufferIntf>>* queue,
                     unsigned long* taken = nullptr, size_t* takenMessages = nullptr);

private:
    bool m_framed = false;  // the current buffer is a block of frames
    // The copies of small following frames for the send being made.
    std::unique_ptr<char[]> m_gathered;
};
