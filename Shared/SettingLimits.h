#pragma once
// Limits of the stored values that size an allocation or a loop of the service. A stored value
// outside its limits is a broken or hostile settings file: it is logged and its default is used,
// so the service always starts.
//
// Threads: any thread.

#include "CAtlString.h"

// Displays of one board in tiled mode (more than any desktop has monitors).
constexpr int kMaxTiledDisplays = 64;
// Buttons of one command strip.
constexpr int kMaxStripButtons = 64;
// Rows and columns of the split display.
constexpr int kMaxDisplayGridCells = 64;
// Board sections read from the store (the list keeps at most 127 at shut-down).
constexpr int kMaxStoredBoards = 256;

// The value when it lies in [lowest, highest]; otherwise defaultValue, after a log line at level 1
// naming the value, its stored name and the limits (one line per name for the life of the process).
int WithinLimits(const CAtlString& name, int value, int defaultValue, int lowest, int highest);
