#include "ZmlEmberonPath.h"

#include "SDGraphicsPath.h"

void GetEmberonFTPath(SDGraphicsPath& path, const RectF* bounds, int radius, DirectionType side)
{
    if (!bounds)
        return;
    const float w = float(int(bounds->Width - 1)), h = float(int(bounds->Height - 1)), r = float(radius);
    if (side == DIR_LEFT) {
        path.AddLine(1.0f, h, 1.0f, 0.0f);
        path.AppendArc(w - 2 * r, 0, 2 * r, 2 * r, 270, 90);
        path.AppendLine(w, r, w, h - r);
        path.AppendArc(w - 2 * r, h - 2 * r, 2 * r, 2 * r, 0, 90);
        path.AppendLine(w - r, h, 1, h);
    } else if (side == DIR_RIGHT) {
        path.AddLine(w, 0.0f, w, h);
        path.AppendArc(1, h - 2 * r, 2 * r, 2 * r, 90, 90);
        path.AppendLine(1, h - r, 1, r);
        path.AppendArc(1, 0, 2 * r, 2 * r, 180, 90);
        path.AppendLine(r + 1, 0, w + 1, 0);
    }
}

void GetEmberonFTPath(SDGraphicsPath& path, const RectF* bounds, float, int radius)
{
    GetEmberonFTPath(path, bounds, radius, DIR_LEFT);
}
