#pragma once
// Waits for a protocol-2 board's start-up schedule, whose late answers (tray tools, filters,
// device information) would otherwise reach a test as if they answered its own requests.

#include "CSerialProtocol2StreamAnalyzer.h"
#include "FrameLog.h"

namespace boardtest {

// Once the board knows its model it restarts the schedule, one step per status reply. The host
// asks for the next status only once it has read the reply before, so this many more status
// requests than `asked` mean every step has run and been answered.
inline bool WaitForStartUpSchedule(const zbtest::CFrameLog& log, int timeoutMs)
{
    const auto isStatusRequest = [](const zbtest::LoggedFrame& frame) { return frame.IsFrom(0x00); };
    const size_t asked = log.Count(isStatusRequest);
    return log.WaitForCount(isStatusRequest, asked + CSerialProtocol2StreamAnalyzer::kLastStartUpStep + 2, timeoutMs);
}

}  // namespace boardtest
