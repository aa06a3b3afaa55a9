#pragma once
// What a simulated controller says and answers, one subclass per protocol. The simulator calls
// every operation under its state lock, on its own thread (heard bytes, ticks) or on the
// caller's (script calls); frames leave through the outbox, which the simulator writes in order
// of their due time.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "FrameLog.h"

namespace zbtest {

// One frame a handler wants sent: the command and its payload (legacy: d1, d2, d3). With
// `restartAfter` the controller restarts once the frame is queued: it reports unasked again, as
// after power-on, until the host asks.
struct SimulatorReply {
    uint8_t command = 0;
    std::vector<uint8_t> payload;
    bool restartAfter = false;
};
// Answers a heard frame (the logged entry) with any number of frames.
using SimulatorHandler = std::function<std::vector<SimulatorReply>(const LoggedFrame& heard)>;

class ISimulatorOutbox {
public:
    virtual ~ISimulatorOutbox() = default;
    // Queues `frame` (direction, command, payload, bytes filled in) to go out `delayMs` from now.
    virtual void Send(LoggedFrame frame, int delayMs = 0) = 0;
    // Queues `frame` to go out at `dueMs` (frame log clock); frames due at one time leave in the
    // order queued.
    virtual void SendAt(LoggedFrame frame, int64_t dueMs)
    {
        const int64_t delay = dueMs - CFrameLog::NowMs();
        Send(std::move(frame), delay > 0 ? static_cast<int>(delay) : 0);
    }
};

class CControllerDialect {
public:
    enum class ContactEvent { kDown, kMove, kUp };
    struct Contact {
        bool down = false;
        int x = 0;
        int y = 0;
    };

    explicit CControllerDialect(CFrameLog& log) : m_log(log) {}
    virtual ~CControllerDialect() = default;
    CControllerDialect(const CControllerDialect&) = delete;
    CControllerDialect& operator=(const CControllerDialect&) = delete;

    // Bytes from the host, heard while its line ran at `hostRate`.
    virtual void Heard(const std::vector<uint8_t>& bytes, int hostRate, int64_t nowMs, ISimulatorOutbox& out) = 0;
    // Time-driven sending (status reports); `nowMs` on the log's clock.
    virtual void Tick(int64_t nowMs, int hostRate, ISimulatorOutbox& out) = 0;
    // When Tick next has something to do; -1 for never.
    virtual int64_t NextTickMs() const = 0;

    // Contact `pointer` went down, moved or went up at (x, y).
    void Contacted(int pointer, ContactEvent event, int x, int y, ISimulatorOutbox& out);
    virtual void SetTray(uint8_t mask, ISimulatorOutbox& out) = 0;
    virtual void SetButtons(uint8_t mask, ISimulatorOutbox& out) = 0;
    // A frame whose check is wrong.
    virtual void SendBadChecksum(const SimulatorReply& frame, ISimulatorOutbox& out) = 0;
    // A frame of this protocol, as a handler would send it.
    virtual void SendFrame(const SimulatorReply& frame, ISimulatorOutbox& out, int delayMs = 0) = 0;
    void SendJunk(const std::vector<uint8_t>& bytes, ISimulatorOutbox& out);

    void PauseHeartbeat(bool paused) { m_heartbeatPaused = paused; }
    void Silence(uint8_t command, bool silent);
    void SetHandler(uint8_t command, SimulatorHandler handler);

protected:
    virtual void ContactChanged(int pointer, ContactEvent event, ISimulatorOutbox& out) = 0;
    // The controller starts afresh at `nowMs` (a reply with `restartAfter`).
    virtual void Restarted(int64_t nowMs) { (void)nowMs; }
    // Logs a heard frame and, unless it is silenced, answers it through its handler; false when
    // the protocol's own answer is still wanted.
    bool LogAndAnswerByHandler(const LoggedFrame& heard, ISimulatorOutbox& out);
    void LogHeard(LoggedFrame heard);
    // An entry for a frame to the host; the caller adds its bytes.
    static LoggedFrame ToHost(int command, std::vector<uint8_t> payload,
                              LoggedFrame::Verdict verdict = LoggedFrame::Verdict::kGood);
    // Whether a line at `hostRate` is heard by a controller at `wantedRate` (0: any); bytes heard
    // at another rate are logged as such and go no further.
    bool HeardAtRate(const std::vector<uint8_t>& bytes, int wantedRate, int hostRate);
    static bool RateMatches(int wantedRate, int hostRate) { return wantedRate == 0 || wantedRate == hostRate; }

    CFrameLog& m_log;
    bool m_heartbeatPaused = false;
    std::map<int, Contact> m_contacts;  // by pointer; an entry lives from down to up

private:
    std::set<uint8_t> m_silenced;
    std::map<uint8_t, SimulatorHandler> m_handlers;
};

}  // namespace zbtest
