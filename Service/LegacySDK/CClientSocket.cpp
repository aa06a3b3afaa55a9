#include "CClientSocket.h"

#include <cerrno>

#include "CArchive.h"
#include "CMsg.h"

namespace {
constexpr size_t kReadChunk = 64 * 1024;
constexpr size_t kLengthFieldBytes = 4;

uint32_t ReadLengthField(const std::vector<uint8_t>& input)
{
    return static_cast<uint32_t>(input[0]) << 24 | static_cast<uint32_t>(input[1]) << 16 |
           static_cast<uint32_t>(input[2]) << 8 | input[3];
}

bool WouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}
}  // namespace

bool CClientSocket::FillInput()
{
    for (;;) {
        const size_t used = m_input.size();
        m_input.resize(used + kReadChunk);
        if (!UpdateShare()) {
            m_input.resize(used);
            return true;  // the owner sees IsOverBudget
        }
        const long received = Receive(m_input.data() + used, kReadChunk);
        m_input.resize(used + (received > 0 ? static_cast<size_t>(received) : 0));
        if (received == 0)
            return false;
        if (received < 0)
            return WouldBlock();
        if (m_input.size() > MAX_FRAME_BYTES + kReadChunk)
            return true;  // whole messages are taken out before more is read
    }
}

bool CClientSocket::DropInput(size_t count)
{
    if (m_input.size() < count)
        return false;
    m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(count));
    Release(m_input);
    return true;
}

bool CClientSocket::UpdateShare()
{
    if (m_share.Resize(m_input.capacity() + m_output.capacity()))
        return true;
    m_overBudget = true;
    return false;
}

void CClientSocket::Release(std::vector<uint8_t>& buffer)
{
    if (buffer.empty() && buffer.capacity() > kReadChunk)
        std::vector<uint8_t>().swap(buffer);
}

CClientSocket::ReadResult CClientSocket::ReceiveMsg(ZENTABoardPrivate::CMsg& message)
{
    if (m_input.size() < kLengthFieldBytes)
        return READ_INCOMPLETE;
    const size_t frameBytes = kLengthFieldBytes + ReadLengthField(m_input);
    if (frameBytes > MAX_FRAME_BYTES)
        return READ_OVERSIZED;
    if (m_input.size() < frameBytes)
        return READ_INCOMPLETE;
    message.Init();
    CArchive archive(m_input.data(), frameBytes);
    message.Serialize(archive);
    DropInput(frameBytes);
    return READ_MESSAGE;
}

bool CClientSocket::SendMsg(ZENTABoardPrivate::CMsg& message)
{
    std::vector<uint8_t> encoded;
    CArchive archive(encoded);
    message.Serialize(archive);
    if (m_output.size() + encoded.size() > MAX_PENDING_OUTPUT)
        return false;
    m_output.insert(m_output.end(), encoded.begin(), encoded.end());
    FlushOutput();
    if (UpdateShare())
        return true;
    m_output.clear();
    return false;
}

void CClientSocket::FlushOutput()
{
    size_t written = 0;
    while (written < m_output.size()) {
        const long sent = Send(m_output.data() + written, m_output.size() - written);
        if (sent > 0) {
            written += static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && WouldBlock())
            break;
        written = m_output.size();  // the peer is gone
    }
    m_output.erase(m_output.begin(), m_output.begin() + static_cast<std::ptrdiff_t>(written));
    Release(m_output);
    UpdateShare();
    WatchWritable(!m_output.empty());
}
