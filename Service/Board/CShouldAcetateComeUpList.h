#pragma once
// The overlay decisions the board router makes for the marker program's transparent ink layer:
// one per display tile of a board.

#include <cstdint>
#include <vector>

enum _AcetateAction : int32_t {
    ACETATE_STAYS_DOWN = 0,
    // A marker program is registered and no registered window is active on the area.
    ACETATE_COMES_UP = 1,
    // A registered window is active on the area and overlaps a marker window there.
    ACETATE_OVERLAPPED = 2,
};

struct _SHOULD_ACETATE_COME_UP {
    int32_t tile = 0;  // kNoBoardTile when the decision is not tied to a board
    _AcetateAction action = ACETATE_STAYS_DOWN;
};

class CShouldAcetateComeUpList {
public:
    static constexpr int32_t kNoBoardTile = 255;

    virtual ~CShouldAcetateComeUpList() = default;

    void Add(int32_t tile, _AcetateAction action) { m_decisions.push_back({tile, action}); }
    int CountAction(_AcetateAction action) const;
    // Removes every entry whose action is not `action`.
    void KeepOnlyAction(_AcetateAction action);
    // Removes every entry whose action is `action`.
    void RemoveAction(_AcetateAction action);
    const std::vector<_SHOULD_ACETATE_COME_UP>& Decisions() const { return m_decisions; }
    bool IsEmpty() const { return m_decisions.empty(); }

private:
    std::vector<_SHOULD_ACETATE_COME_UP> m_decisions;
};
