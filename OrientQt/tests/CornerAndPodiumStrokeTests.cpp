// The corner touch's mean of its steady samples, and the podium stroke's segment rectangles.

#include <gtest/gtest.h>

#include <QRect>

#include <cstdlib>
#include <utility>
#include <vector>

#include "Stroke.h"
#include "VelkaOrientStroke.h"

namespace {

// The mean is taken from the restart on: the wandered samples before it are forgotten.
TEST(CornerTouch, TheMeanCountsTheSamplesSinceTheLastRestart)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> moves;
        std::pair<int, int> up;
        int x, y;
    } cases[] = {
        {"the down alone, then the release", {}, {1002, 2004}, 1001, 2002},
        {"steady samples", {{1010, 2000}, {990, 2024}}, {1000, 2000}, 1000, 2006},
        {"a wander restarts there", {{1010, 2000}, {1030, 2000}, {1032, 1990}}, {1034, 2000}, 1032, 1996},
        {"integer division", {{1001, 2001}}, {1001, 2001}, 1000, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CVelkaOrientStroke stroke;
        stroke.MouseDown(1, 1000, 2000);
        for (const auto& m : c.moves)
            EXPECT_FALSE(stroke.MouseMove(1, m.first, m.second));
        EXPECT_FALSE(stroke.MouseUp(1, c.up.first, c.up.second));
        int x = -1, y = -1;
        stroke.GetAvgPt(x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// The rectangle is the one to repaint: within a unit it holds both ends of the segment.
TEST(PodiumStroke, EachSegmentGivesTheRectangleBetweenItsEnds)
{
    CStroke stroke;
    EXPECT_TRUE(stroke.Add(100, 200).isNull()) << "no segment before the second point";
    const QPoint points[] = {{300, 250}, {250, 100}, {250, 100}, {4000, 3000}};
    QPoint previous(100, 200);
    for (const QPoint& point : points) {
        const QRect segment = stroke.Add(point.x(), point.y());
        for (const QPoint& end : {previous, point})
            EXPECT_TRUE(segment.adjusted(-1, -1, 1, 1).contains(end)) << end.x() << "," << end.y();
        EXPECT_LE(segment.width(), std::abs(point.x() - previous.x()) + 2);
        EXPECT_LE(segment.height(), std::abs(point.y() - previous.y()) + 2);
        previous = point;
    }
    EXPECT_EQ(stroke.Points(), (QVector<QPoint>{{100, 200}, {300, 250}, {250, 100}, {250, 100}, {4000, 3000}}));
}

}  // namespace
