#pragma once
// Polling for a condition that another thread, process or device makes true.

#include <functional>

namespace zbtest {

// Whether `condition` holds within `timeoutMs` (monotonic clock): tested at once, then every
// few milliseconds until it holds or the time is up.
bool Eventually(const std::function<bool()>& condition, int timeoutMs);

}  // namespace zbtest
