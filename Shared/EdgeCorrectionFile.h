#pragma once
// The edge-orientation file of a board: plain text in the user's
// "<home>/.config/ZENTA Technologies/ServiceEdgeCorrectionBoard<n>.pts".
//
// Content, each line ending in "\n": "# v1", an empty line, "# serial number: <serial>", an empty
// line, then the sections left, bottom, right and top, each a header line ("# left" ...), the
// number of points and one "x,y" line per point. Reading skips empty lines and lines starting with
// "#"; the serial number is not read back.

#include "CAtlArray.h"
#include "CAtlString.h"
#include "WinGeometry.h"

// The edges in file order.
enum EdgeSection { kEdgeLeft, kEdgeBottom, kEdgeRight, kEdgeTop, kEdgeSectionCount };

// The home folder: $HOME, else the user's entry of the password database; empty when neither gives
// one.
CAtlString GetUserHomeFolder();

// The board's file; empty when the user has no home folder.
CAtlString GetEdgeCorrectionFilePath(int board);

// Replaces the file (creating its folders when missing); false when it cannot be written.
bool WriteEdgeCorrectionFile(const CAtlString& path, const CAtlString& serialNumber,
                             const CAtlArray<tagPOINT>* const edges[kEdgeSectionCount]);

// Empties the lists, then fills them from the file; a missing file leaves them empty. A point line
// that does not parse repeats the previous point (0,0 at first); sections after the fourth are
// dropped.
void ReadEdgeCorrectionFile(const CAtlString& path, CAtlArray<tagPOINT>* const edges[kEdgeSectionCount]);
