#include "ControllerDialect.h"

#include <cstdio>
#include <stdexcept>

namespace zbtest {

void CControllerDialect::Contacted(int pointer, ContactEvent event, int x, int y, ISimulatorOutbox& out)
{
    Contact& contact = m_contacts[pointer];
    contact.down = event != ContactEvent::kUp;
    if (event != ContactEvent::kUp) {
        contact.x = x;
        contact.y = y;
    }
    ContactChanged(pointer, event, out);
    if (event == ContactEvent::kUp)
        m_contacts.erase(pointer);
}

void CControllerDialect::SendJunk(const std::vector<uint8_t>& bytes, ISimulatorOutbox& out)
{
    LoggedFrame junk = ToHost(-1, {}, LoggedFrame::Verdict::kJunk);
    junk.bytes = bytes;
    out.Send(std::move(junk));
}

void CControllerDialect::Silence(uint8_t command, bool silent)
{
    if (silent)
        m_silenced.insert(command);
    else
        m_silenced.erase(command);
}

void CControllerDialect::SetHandler(uint8_t command, SimulatorHandler handler)
{
    if (handler)
        m_handlers[command] = std::move(handler);
    else
        m_handlers.erase(command);
}

LoggedFrame CControllerDialect::ToHost(int command, std::vector<uint8_t> payload, LoggedFrame::Verdict verdict)
{
    LoggedFrame frame;
    frame.direction = LoggedFrame::Direction::kToHost;
    frame.verdict = verdict;
    frame.command = command;
    frame.payload = std::move(payload);
    return frame;
}

void CControllerDialect::LogHeard(LoggedFrame heard)
{
    heard.direction = LoggedFrame::Direction::kFromHost;
    m_log.Add(std::move(heard));
}

bool CControllerDialect::HeardAtRate(const std::vector<uint8_t>& bytes, int wantedRate, int hostRate)
{
    if (RateMatches(wantedRate, hostRate))
        return true;
    LoggedFrame garbled;
    garbled.verdict = LoggedFrame::Verdict::kWrongRate;
    garbled.bytes = bytes;
    LogHeard(std::move(garbled));
    return false;
}

bool CControllerDialect::LogAndAnswerByHandler(const LoggedFrame& heard, ISimulatorOutbox& out)
{
    LogHeard(heard);
    if (heard.verdict != LoggedFrame::Verdict::kGood)
        return true;
    const uint8_t command = static_cast<uint8_t>(heard.command);
    if (m_silenced.count(command) != 0)
        return true;
    const auto handler = m_handlers.find(command);
    if (handler == m_handlers.end())
        return false;
    try {
        for (const SimulatorReply& reply : handler->second(heard)) {
            SendFrame(reply, out);
            if (reply.restartAfter)
                Restarted(CFrameLog::NowMs());
        }
    } catch (const std::invalid_argument& error) {
        // On the simulator's thread: say so rather than end the test program.
        std::fprintf(stderr, "controller simulator: handler of 0x%02X: %s\n", command, error.what());
    }
    return true;
}

}  // namespace zbtest
