#pragma once
// Remote boards whose queue a test reads: a board whose thread never runs, and what the remote
// board of an id holds queued.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CZENTABoard.h"

namespace remotequeue {

// A board whose thread never runs: what is queued for it stays queued.
class QueueOnlyBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    void Start() override {}
};

// One queued event: kind, contact position and state, tool and the tool's look.
struct Queued {
    uint32_t kind;
    int x, y, state, tool;
    uint32_t colour = 0;
    int width = 0, filled = 0, transparent = 0;
    bool operator==(const Queued& o) const
    {
        return kind == o.kind && x == o.x && y == o.y && state == o.state && tool == o.tool && colour == o.colour &&
               width == o.width && filled == o.filled && transparent == o.transparent;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Queued& q)
{
    return out << "{" << q.kind << ", " << q.x << ", " << q.y << ", " << q.state << ", " << q.tool << ", "
               << q.colour << ", " << q.width << ", " << q.filled << ", " << q.transparent << "}";
}

// What the remote board of the id holds queued, oldest first (taken off its queue).
inline std::vector<Queued> TakeQueued(int id)
{
    CServiceSettings& settings = boardtest::Settings();
    const int board = settings.FindBoardNumberFromDevicePath(CAtlString(L"REMOTE") + std::to_wstring(id).c_str());
    std::vector<Queued> events;
    CCriticalSectionProtectScope boards(&boardtest::Router().GetBoardObjectCS());
    CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
    if (!object)
        return events;
    while (std::unique_ptr<tagBOARDEVENT> event = object->GetNextRemoteBoardEvent(nullptr))
        events.push_back({event->kind, event->x, event->y, event->state, event->tool, event->colour, event->width,
                          event->filled, event->transparent});
    return events;
}

// The same without the tool's look: kind, position, state and tool only.
inline std::vector<Queued> TakeQueuedShapes(int id)
{
    std::vector<Queued> events = TakeQueued(id);
    for (Queued& event : events)
        event = {event.kind, event.x, event.y, event.state, event.tool, 0, 0, 0, 0};
    return events;
}

}  // namespace remotequeue
