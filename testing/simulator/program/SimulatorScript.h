#pragma once
// The JSON-lines script of the controller-simulator program: each line is one object with an
// "op", applied to the simulator; the answer is one line, {"ok": true, ...} or
// {"ok": false, "error": "..."}. Operations (numbers are integers, byte lists arrays of 0..255):
//   {"op": "down" | "move", "pointer": p, "x": x, "y": y}   {"op": "up", "pointer": p}
//   {"op": "touch", "pointer": p, "x": x, "y": y}           {"op": "stroke", "pointer": p, "points": [[x, y], ...]}
//   {"op": "tray" | "buttons", "mask": m}
//   {"op": "junk", "bytes": [...]}
//   {"op": "frame" | "badChecksum", "command": c, "payload": [...]}
//   {"op": "heartbeat", "paused": true | false}
//   {"op": "silence", "command": c, "silent": true | false}
//   {"op": "writeMode", "mode": "frame" | "bytes" | "coalesced"}
//   {"op": "answer", "command": c, "replies": [{"command": r, "payload": [...]}, ...]}  (no "replies": remove)
//   {"op": "log"} -> "frames": [{"time", "direction": "in" | "out", "command", "payload", "bytes",
//                                "verdict": "good" | "bad checksum" | "junk" | "wrong rate", "mode"}, ...]
//   {"op": "wait", "direction": "in" | "out", "command": c, "count": n, "timeoutMs": t} -> ok when
//        n such frames are in the log within t ms
// Runs on the program's main thread.

#include <string>

namespace zbtest {

class CControllerSimulator;

class CSimulatorScript {
public:
    explicit CSimulatorScript(CControllerSimulator& simulator) : m_simulator(simulator) {}

    // The answer line (without its line feed) to one script line.
    std::string Run(const std::string& line);

private:
    CControllerSimulator& m_simulator;
};

}  // namespace zbtest
