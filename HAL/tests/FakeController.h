#pragma once
// The far side of a pty serial line played by a thread: it listens, records what it hears with
// the line settings at that moment, and answers as its reaction says.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PtyPair.h"
#include "SerialLineEmulator.h"

class CFakeController {
public:
    // Called for every chunk heard and, with an empty chunk, about every 2 ms; returns the bytes
    // to answer (none: stay silent).
    using Reaction = std::function<std::vector<uint8_t>(const CSerialLineEmulator::LineState& line,
                                                        const std::vector<uint8_t>& heard)>;
    struct Heard {
        std::string line;  // CSerialLineEmulator::LineText at the time
        std::vector<uint8_t> bytes;
    };

    // Answers `replyDelayMs` after the reaction asks for it.
    CFakeController(zbtest::PtyPair& pty, CSerialLineEmulator& emulator, Reaction reaction, int replyDelayMs = 0);
    ~CFakeController();
    CFakeController(const CFakeController&) = delete;
    CFakeController& operator=(const CFakeController&) = delete;

    std::vector<Heard> HeardChunks() const;

private:
    void Listen();

    zbtest::PtyPair& m_pty;
    CSerialLineEmulator& m_emulator;
    Reaction m_reaction;
    int m_replyDelayMs;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;  // guards m_heard
    std::vector<Heard> m_heard;
    std::thread m_thread;
};
