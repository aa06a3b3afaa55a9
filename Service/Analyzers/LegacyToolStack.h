#pragma once
// The pen tray's tool stack: of the tools lifted from the tray, the most recently lifted one is the
// current tool. Times are monotonic milliseconds.
//
// Threads: not locked; the analyser guards it with its decode lock. CurrentTool alone may be read
// from any thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

class CLegacyToolStack {
public:
    // Takes the tray's tool mask at `nowMs`; false when the mask is unchanged (nothing to report).
    bool Update(uint32_t mask, uint64_t nowMs);
    uint32_t Mask() const { return m_nMask; }
    uint32_t CurrentTool() const { return m_nCurrentTool.load(); }
    void SetCurrentTool(uint32_t tool) { m_nCurrentTool.store(tool); }
    // When the current tool was lifted later than `time`: writes the tool and its time, true.
    bool HasNewerTool(uint32_t& tool, uint64_t& time) const;
    // Overwrites the lift time of `tool` (a tool code 1, 2, 4, 8 or 16).
    void SetLiftTime(uint32_t tool, uint64_t time);
    // 1 to 5 for the tool codes 1, 2, 4, 8, 16; 0 for any other value.
    static int ToolToIndex(uint32_t tool);

private:
    uint32_t m_nMask = 0;
    std::atomic<uint32_t> m_nCurrentTool{0};
    std::array<std::optional<uint64_t>, 6> m_LiftTimes; // by ToolToIndex; empty = not lifted
};
