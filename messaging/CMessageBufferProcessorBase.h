#pragma once
// What the frame reader and writer share: the buffer, the progress and the length field.
//
// Frame: a 4-byte big-endian length, then that many message bytes. A frame longer than
// MAX_FRAME_LENGTH (16 MiB) is never written nor read: the connection that carries it is
// closed (the processor throws CSocketLibException after logging a line).

#include <cstdint>

#include "MessageBufferProcessorIntf.h"

class CMessageBufferProcessorBase : public MessageBufferProcessorIntf {
public:
    static constexpr uint32_t MAX_FRAME_LENGTH = 16u * 1024u * 1024u;
    static constexpr uint32_t LENGTH_FIELD_SIZE = 4;

    void Reset() override;
    void GetMessageBuffer(CSmartPointer<MessageBufferIntf>* out) override;

protected:
    // Turns the result of one Read or Write into PROCESS_WOULD_BLOCK or PROCESS_PROGRESS (the
    // caller counts the bytes), or the exception of a failed call or a closed peer.
    int CheckTransfer(int result);
    // Writes `length` as a length field (wire order) into the LENGTH_FIELD_SIZE bytes at `field`.
    static void EncodeLength(uint32_t length, unsigned char* field);
    void SetLengthField(uint32_t length);
    uint32_t GetLengthField() const;
    // Logs the refusal of a frame of `length` bytes and throws CSocketLibException.
    [[noreturn]] void RefuseFrame(const char* who, uint64_t length);

    CSmartPointer<MessageBufferIntf> m_buffer;
    uint32_t m_processed = 0;                          // frame bytes moved, length field included
    unsigned char m_lengthField[LENGTH_FIELD_SIZE] = {};  // wire order (big-endian)
};
