#pragma once
// Polling for a condition on a thread with a Qt event loop: the events that make it true are
// handled while it waits. Header only.

#include <QCoreApplication>

#include <functional>

#include "Eventually.h"

namespace zbtest {

// Whether `condition` holds within `timeoutMs`, the thread's events handled before each test.
inline bool EventuallyHandlingEvents(const std::function<bool()>& condition, int timeoutMs)
{
    return Eventually(
        [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            return condition();
        },
        timeoutMs);
}

}  // namespace zbtest
