#pragma once
// A connected socket of the legacy socket SDK with its buffers: what arrives is kept until whole
// messages are there, what is sent waits in an output queue until the peer takes it, so that the
// service's thread never blocks on a client. Both buffers are capped, and what they hold counts
// against the process's CBufferBudget.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CBufferBudget.h"
#include "CSocket.h"

namespace ZENTABoardPrivate {
class CMsg;
}

class CClientSocket : public CSocket {
public:
    // The longest message accepted, counting its length field.
    static constexpr size_t MAX_FRAME_BYTES = 1 << 20;
    // Output that may wait for a peer that does not read.
    static constexpr size_t MAX_PENDING_OUTPUT = 1 << 20;
    // The kernel's send buffer of a client; more output waits in the queue.
    static constexpr int SEND_BUFFER_BYTES = 64 * 1024;

    enum ReadResult { READ_MESSAGE, READ_INCOMPLETE, READ_OVERSIZED };

    // Takes what the socket has now into the input buffer; false when the peer has ended the
    // connection or it failed (what arrived before stays in the buffer).
    bool FillInput();
    // Drops `count` bytes of input when that many are there; false (nothing dropped) otherwise.
    bool DropInput(size_t count);
    // Loads the next whole message of the input into `message` (cleared first) and removes it
    // from the input. READ_OVERSIZED for a message longer than the cap; it stays in the input.
    ReadResult ReceiveMsg(ZENTABoardPrivate::CMsg& message);

    // Queues the encoded message and writes what the peer takes now; false, nothing queued, when
    // the output queue would pass its cap.
    bool SendMsg(ZENTABoardPrivate::CMsg& message);
    // Writes queued output until the peer takes no more. A failed write drops the queue (the
    // connection's end is reported by the read side).
    void FlushOutput();
    size_t GetPendingOutput() const { return m_output.size(); }
    // The buffers found no room in the budget (FillInput then stops reading, SendMsg fails).
    bool IsOverBudget() const { return m_overBudget; }

private:
    // Resizes the budget share to the buffers' memory; whether the budget had room.
    bool UpdateShare();
    // Gives a large buffer's memory back once it is empty.
    static void Release(std::vector<uint8_t>& buffer);

    std::vector<uint8_t> m_input;
    std::vector<uint8_t> m_output;
    CBudgetShare m_share;
    bool m_overBudget = false;
};
