#pragma once
// The board service stopped for a while, so that a tool can use the devices itself: construction
// asks the tools launcher to stop the service (up to a number of attempts; after the first that
// is issued, `afterStop` runs, the tool's wait for the devices to be released); destruction, on
// every way out, starts the service again, whether or not the stop was issued.
//
// Threads: the thread that makes it; blocks it while stopping and waiting.

#include <functional>

#include "CAtlString.h"

class CBoardServiceStop {
public:
    static constexpr int kStopAttempts = 5;

    explicit CBoardServiceStop(const std::function<void()>& afterStop, int attempts = kStopAttempts);
    ~CBoardServiceStop();
    CBoardServiceStop(const CBoardServiceStop&) = delete;
    CBoardServiceStop& operator=(const CBoardServiceStop&) = delete;

    // Whether one of the stop attempts was issued.
    bool stopped() const { return m_stopped; }
    // Called by the destruction with the path looked for when the service cannot be started.
    void setStartFailureReport(const std::function<void(const CAtlString& path)>& report) { m_startFailed = report; }

private:
    bool m_stopped = false;
    std::function<void(const CAtlString& path)> m_startFailed;
};
