#pragma once
// Steps run from a timer of the GUI thread, so that they also run inside a nested event loop (a
// drag's): each step acts, and the next one waits until the step's condition holds.

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <vector>

#include "QtEventually.h"

namespace zbtest {

struct TimedStep {
    std::function<bool()> act;       // false when it could not act: the run fails
    std::function<bool()> doneWhen;  // none: the next step follows at the next tick
};

// True when every step ran and the last condition held within the time. A step whose condition
// waits too long calls `giveUp` (e.g. to let a held button go, ending a drag) and fails the run.
inline bool RunTimedSteps(const std::vector<TimedStep>& steps, int timeoutMs, const std::function<void()>& giveUp)
{
    size_t next = 0;
    bool failed = false;
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (next > 0 && steps[next - 1].doneWhen && !steps[next - 1].doneWhen()) {
            if (clock.elapsed() < timeoutMs)
                return;
            failed = true;
            timer.stop();
            giveUp();
            return;
        }
        if (next == steps.size()) {
            timer.stop();
            return;
        }
        clock.restart();
        failed = !steps[next++].act() || failed;
    });
    timer.start();
    const bool done = EventuallyHandlingEvents([&] { return failed || !timer.isActive(); }, 2 * timeoutMs);
    timer.stop();
    return done && !failed;
}

}  // namespace zbtest
