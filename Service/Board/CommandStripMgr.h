#pragma once
// A board's command strips (pen tray 0, display control 1, custom 2) and the strip contact under
// way. The board hands it each single-point position (after its axis changes) and the first point
// of each multi-point frame; a point that starts or continues a strip contact is consumed here and
// goes no further. During a strip contact every point goes to the pressed strip, even off it.
//
// Threads: the board's data thread calls IsStripXY and IsStripContactUp; the router's thread
// rebuilds strips (SetupButtonStrip) on a setting change. One lock (m_lock) guards the strips and
// the contact; commands run after it is released, so a command may call the router or start a
// program without holding it.

#include <functional>
#include <memory>
#include <mutex>

#include "CommandStrip.h"
#include "WinGeometry.h"

class CZENTABoard;

class CommandStripMgr {
public:
    enum : unsigned short { kPenTrayStrip = 0, kDisplayStrip = 1, kCustomStrip = 2, kStripKinds = 3 };

    CommandStripMgr() = default;
    ~CommandStripMgr() { DeleteAllButtonStrips(); }
    CommandStripMgr(const CommandStripMgr&) = delete;
    CommandStripMgr& operator=(const CommandStripMgr&) = delete;

    // Makes every missing strip and lays it out over its stored rectangle (the board's
    // constructor, once).
    void RestoreCommandStrips(CZENTABoard* board);
    // The board's edge filter, asked for each point under this object's lock (so it may take the
    // board's own filter lock, never this one); true when it moved the point. Empty: no filter.
    using EdgeFilter = std::function<bool(const tagPOINT& in, tagPOINT& out)>;
    void SetEdgeFilter(EdgeFilter filter);
    // An empty rectangle deletes the strip of the kind (false); otherwise the strip is made when
    // missing and laid out over the rectangle (true).
    bool SetupButtonStrip(CZENTABoard* board, const tagRECT* rect, unsigned short kind);
    // A new strip of kind 0, 1 or 2; null for any other kind.
    static std::shared_ptr<CCommandStrip> CreateButtonStrip(CZENTABoard* board, unsigned short kind);
    void DeleteButtonStrip(unsigned short kind);
    // Also ends the strip contact.
    void DeleteAllButtonStrips();

    // Nonzero when the point starts or continues a strip contact (its command, if due, has run).
    int IsStripXY(long x, long y);
    // Nonzero when a strip contact ended here.
    int IsStripContactUp();

    // The strip of a kind (null when none); for inspection.
    std::shared_ptr<CCommandStrip> GetStrip(unsigned short kind) const;

private:
    mutable std::mutex m_lock;  // guards everything below and the strips' own state
    std::shared_ptr<CCommandStrip> m_strips[kStripKinds];
    tagPOINT m_ptLast = {0, 0};
    bool m_bInStripContact = false;
    EdgeFilter m_edgeFilter;
};
