#pragma once
// What the marker's stand-in heard of "UM_FT_CONFIGURE": the arguments of each, in order.

#include <vector>

#include "Eventually.h"
#include "RecordingIpcServer.h"
#include "WindowMessages.h"

namespace toolbar_test {

// The arguments once `count` messages have come, or those that came within the time.
inline std::vector<std::vector<int>> ConfigureMessages(RecordingIpcServer& marker, size_t count, int timeoutMs)
{
    const UINT configure = RegisterIPCMessage(L"UM_FT_CONFIGURE");
    std::vector<std::vector<int>> seen;
    zbtest::Eventually(
        [&] {
            seen.clear();
            for (const auto& message : marker.Messages())
                if (message.id == configure)
                    seen.push_back(message.arguments);
            return seen.size() >= count;
        },
        timeoutMs);
    return seen;
}

}  // namespace toolbar_test
