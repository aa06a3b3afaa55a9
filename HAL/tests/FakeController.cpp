#include "FakeController.h"

#include <chrono>

CFakeController::CFakeController(zbtest::PtyPair& pty, CSerialLineEmulator& emulator, Reaction reaction,
                                 int replyDelayMs)
    : m_pty(pty), m_emulator(emulator), m_reaction(std::move(reaction)), m_replyDelayMs(replyDelayMs),
      m_thread([this] { Listen(); })
{
}

CFakeController::~CFakeController()
{
    m_stop = true;
    m_thread.join();
}

std::vector<CFakeController::Heard> CFakeController::HeardChunks() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_heard;
}

void CFakeController::Listen()
{
    while (!m_stop) {
        std::vector<uint8_t> chunk = m_pty.Receive(256, 2);
        const CSerialLineEmulator::LineState line = m_emulator.Line();
        if (!chunk.empty()) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_heard.push_back({m_emulator.LineText(), chunk});
        }
        const std::vector<uint8_t> reply = m_reaction(line, chunk);
        if (reply.empty())
            continue;
        if (m_replyDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_replyDelayMs));
        m_pty.Send(reply);
    }
}
