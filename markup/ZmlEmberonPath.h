#pragma once
// The outline of a docked floating panel of the Emberon theme.

#include "SDTypes.h"
#include "ZmlFlowPanelModel.h"

class SDGraphicsPath;

// Appends to the path the outline over (0, 0, width - 1, height - 1) of the bounds (cut to whole
// pixels): square on the docked side, its two other corners rounded by the radius. Side left: the
// figure starts and ends at (1, height - 1); side right: it starts at (width - 1, 0) and ends one
// pixel right of it. Other sides or no bounds add nothing. The figure is left open.
void GetEmberonFTPath(SDGraphicsPath& path, const RectF* bounds, int radius, DirectionType side);
// The left-side outline; the float is not used.
void GetEmberonFTPath(SDGraphicsPath& path, const RectF* bounds, float unused, int radius);
