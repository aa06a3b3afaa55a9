#pragma once
// A board controller on the far side of a pty, for tests and benchmarks of every module that
// reads a serial controller. The host under test opens LinkPath() (a symbolic link to the pty's
// device side, which stays open here, so closing and reopening the port is fine) and talks to
// it; the simulator answers on its own thread, as a protocol-2 or a legacy 6-byte controller,
// and logs every frame it hears and sends (Log()), which tests query and wait on.
//
// Protocol 2 (Protocol2Profile; frames of Sp2Codec.h):
//  - Status reports 00 [device type, status bits (+ level byte)] every statusIntervalMs until the
//    host's first status request (00 [..]); from then on one report answers each request, after
//    statusReplyPauseMs. Bits 0x01, 0x02, 0x04 follow pointers 0, 1, 3 down (pointer 2: 0x03).
//  - Answers: 01 system query -> [device type, 1, (type, count)...]; 02 device control (set
//    [mask, value] or [mask, value, mask, value], or query [item]) -> [control byte 1 (, 2 with
//    longDeviceControl)]; 05 -> [tray]; D5 [addr, sub] -> [addr, sub, tray]; 06 -> [buttons];
//    D6 likewise; 07 and D7 are echoed; 0C board size, 0D aspect ratio (query or set) -> [value];
//    30 [selector] and A0 [type, 0, selector] -> the request followed by the selector's test data;
//    80 [addr, sub, item] -> [addr, sub, item, content], texts (items 1, 2, 13) as several replies
//    [addr, sub, item, characters still to come, up to stringChunk characters]; 88 [type, id, page] ->
//    [type, id, page, capability bytes]; 90 [addr, sub, 4] -> [addr, sub, 4, usbVideoMap] when
//    the profile has a map, which 90 [addr, sub, 4, three codes] replaces unanswered; 33 [kind]
//    (A1 [type, 0, flag, kind] with thresholdsOnA1) -> the request followed by the kind's two
//    mode-switch thresholds, 16 bits each; 33 [3, two thresholds] (A1 likewise) sets the current
//    ones unanswered. Nothing else is answered unless a handler is set.
//  - Contacts go out with deviceDataCommand in contactFormat: 0 [S, x lo, x hi << 4 | y hi, y lo],
//    1 (format 0 and 4 zero bytes), 2 [S, x hi, x lo, y hi, y lo, 5 zero bytes], with S = 0x80
//    when down | format << 3 | pointer; 3: one frame of every contact down (and the one that
//    just went up): FE id 00 state(0x40 touching, 0 up) 01 xy12 (02 x16 y16 with wideFormat3).
//  - A contact report waits for the status reply queued before it; any frame queued after a
//    contact report (an answer, SendFrame) waits for that report.
//  - Tray changes: 05 [mask] (D5 [trayAddress, 0, mask] with targetedTray); buttons: 06 [mask]
//    (D6 [trayAddress, 0, mask] with targetedTray).
// Legacy (LegacyProfile; frames of LegacyCodec.h, sent in the current frame mode):
//  - A status report (statusCommand: 13, 14 or A4 with its button, tool and contact bits) every
//    statusIntervalMs.
//  - Answers: 16 [sub] -> 16 [sub, value lo, value hi] from diagnostics; 18 [.., code] -> 18
//    [d1, 0, code] at the old rate, then the rate of the code; 20 [0, 0, mode] -> switch, then
//    20 [0, 0, mode] in the new mode; 19 and 21 -> [0, 0, d3]; 17, 91, 95 echoed.
//  - A touch: status with the contact bit, XY (11, or D2..D4 for pointers 2..4)
//    [x lo, y lo, y hi << 4 | x hi] per position, status without the contact bit.
// Both: only a host line at the profile's rate is heard (baud probes at another rate go
// unanswered and are logged kWrongRate); frames heard with a bad check and junk are logged with
// their verdict and not answered; a silenced command is never answered; a handler answers its
// command in place of the built-in answer.
//
// Pointers are 0..3 in formats 0 to 2 (and legacy XY codes), any contact id 0..255 in format 3.
// Every call is thread-safe and returns once its frames are queued; a frame is logged as it is
// written, so tests wait on Log() to see it sent (and whatever the host read is logged already).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ControllerDialect.h"
#include "ControllerProfiles.h"
#include "FrameLog.h"
#include "SimulatorLine.h"

namespace zbtest {

class CControllerSimulator {
public:
    using WriteMode = CSimulatorLine::WriteMode;

    // Make the link `folder`/`name` and start answering. Throw std::runtime_error when the link or
    // the pty cannot be made.
    CControllerSimulator(const Protocol2Profile& profile, const std::string& folder,
                         const std::string& name = "controller");
    CControllerSimulator(const LegacyProfile& profile, const std::string& folder,
                         const std::string& name = "controller");
    // Stops the thread and removes the link.
    ~CControllerSimulator();
    CControllerSimulator(const CControllerSimulator&) = delete;
    CControllerSimulator& operator=(const CControllerSimulator&) = delete;

    const std::string& LinkPath() const { return m_line.LinkPath(); }
    const CFrameLog& Log() const { return m_log; }
    // The rate the host's line is set to now (CSimulatorLine::HostRate); any thread.
    int HostRate() const { return m_line.HostRate(); }

    // Contacts: one report each (protocol 2) or status/XY/status (legacy), see above.
    void Down(int pointer, int x, int y);
    void Move(int pointer, int x, int y);
    void Up(int pointer);
    // Down and Up at one place.
    void Touch(int pointer, int x, int y);
    // Down at the first point, Move to each further one, Up; all queued at once.
    void Stroke(int pointer, const std::vector<std::pair<int, int>>& points);
    void SetTray(uint8_t mask);
    void SetButtons(uint8_t mask);

    // Raw bytes that begin no frame.
    void SendJunk(const std::vector<uint8_t>& bytes);
    // A frame whose check is spoiled (protocol 2: the check byte; legacy: the sum or marker).
    void SendBadChecksum(uint8_t command, const std::vector<uint8_t>& payload);
    // Any frame of the protocol (legacy: up to three data bytes).
    void SendFrame(uint8_t command, const std::vector<uint8_t>& payload);

    // No status reports (neither asked nor unasked) while paused.
    void PauseHeartbeat(bool paused);
    // `command` from the host goes unanswered while silent.
    void Silence(uint8_t command, bool silent = true);
    // `handler` answers `command` in place of the built-in answer; an empty one removes it. It
    // runs on the simulator's thread under its lock: it must not call the simulator.
    void SetHandler(uint8_t command, SimulatorHandler handler);
    void SetWriteMode(WriteMode mode);

private:
    class Outbox : public ISimulatorOutbox {
    public:
        explicit Outbox(CControllerSimulator& owner) : m_owner(owner) {}
        void Send(LoggedFrame frame, int delayMs) override;
        void SendAt(LoggedFrame frame, int64_t dueMs) override;

    private:
        CControllerSimulator& m_owner;
    };

    CControllerSimulator(const std::string& folder, const std::string& name);
    void Start(std::unique_ptr<CControllerDialect> dialect);
    void Contacted(int pointer, CControllerDialect::ContactEvent event, int x, int y);
    void Run();
    // Frames due by `nowMs`, taken from the queue; `wakeMs` becomes the next moment of work.
    std::vector<LoggedFrame> TakeDue(int64_t nowMs, int64_t* wakeMs);
    void WriteFrames(std::vector<LoggedFrame> frames, WriteMode mode);
    void Wake();

    CSimulatorLine m_line;
    CFrameLog m_log;
    Outbox m_outbox{*this};
    int m_wakeFd = -1;
    std::atomic<bool> m_stop{false};
    std::mutex m_stateLock;  // guards m_dialect's state, m_queue and m_writeMode
    std::unique_ptr<CControllerDialect> m_dialect;
    std::multimap<int64_t, LoggedFrame> m_queue;  // by due time, in order of queueing
    WriteMode m_writeMode = WriteMode::kPerFrame;
    std::thread m_thread;
};

}  // namespace zbtest
