#pragma once
// A contact filter that also serves as a stage of the board gesture chain: begin, move and end run
// the event's position through the filter and hand the event on. Extended events yield 0 and are
// not passed on; thresholds are ignored. Callers order the events (no lock).

#include <vector>

#include "CZentaGestureStage.h"
#include "IContactFilter.h"

class CFilterGestureStage : public IContactFilter, public CZentaGestureStage {
public:
    // Sets the next stage (not owned; null ends the chain here).
    void Initialize(IZentaGesture* next) { m_pNext = next; }

    // With no next stage: 0, the event unchanged. Otherwise the next stage's result.
    int GestureBegin(_GESTURE_EVENT& event) override;
    int GestureMove(_GESTURE_EVENT& event) override;
    // Also ends the filter's contact before the end is passed on.
    int GestureEnd(_GESTURE_EVENT& event) override;

private:
    // Filters the event's position in place; false without a next stage.
    bool FilterEvent(_GESTURE_EVENT& event, bool end);

    IZentaGesture* m_pNext = nullptr;
    // The filter's output of one event; kept so that an event allocates nothing.
    std::vector<CContactPoint> m_out;
};
