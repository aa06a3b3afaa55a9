#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CShapeRecognizer.h"
#include "InkTestSupport.h"

namespace {

typedef CAtlArray<tagPenPointF> Stroke;

void Add(Stroke& s, float x, float y)
{
    tagPenPointF p;
    p.x = x, p.y = y;
    s.Add(p);
}

// Points along the polygon's edges, `steps` per edge.
void Polygon(Stroke& s, std::initializer_list<PointF> corners, int steps = 20)
{
    const PointF* c = corners.begin();
    const size_t n = corners.size();
    for (size_t k = 0; k + 1 < n; ++k)
        for (int i = 0; i < steps; ++i) {
            float t = float(i) / steps;
            Add(s, c[k].X + (c[k + 1].X - c[k].X) * t, c[k].Y + (c[k + 1].Y - c[k].Y) * t);
        }
    Add(s, c[n - 1].X, c[n - 1].Y);
}

// An arc of the ellipse about (cx, cy), from angle a to b in degrees, one point per degree.
void Arc(Stroke& s, float cx, float cy, float rx, float ry, int a, int b)
{
    for (int d = a; a <= b ? d <= b : d >= b; d += a <= b ? 1 : -1) {
        double t = d * M_PI / 180;
        Add(s, float(cx + rx * std::cos(t)), float(cy + ry * std::sin(t)));
    }
}

TEST(ShapeRecognition, StrokesGiveTheirCodes)
{
    const struct {
        const char* name;
        std::function<void(Stroke&)> make;
        int code;
    } cases[] = {
        {"empty", [](Stroke&) {}, 0},
        {"tiny closed", [](Stroke& s) { Polygon(s, {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}); }, 0},
        {"two equal points", [](Stroke& s) { Add(s, 7, 7), Add(s, 7, 7); }, 0},
        {"wavering line",
         [](Stroke& s) {
             for (int i = 0; i <= 100; ++i)
                 Add(s, float(i), float(i % 2 * 10));
         },
         3},
        {"diagonal line", [](Stroke& s) { Polygon(s, {{0, 0}, {100, 100}}); }, 3},
        {"rising line", [](Stroke& s) { Polygon(s, {{0, 100}, {100, 0}}); }, 3},
        {"overshooting circle", [](Stroke& s) { Arc(s, 100, 100, 50, 50, 0, 375); }, 1},
        {"square", [](Stroke& s) { Polygon(s, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}); }, 2},
        {"triangle", [](Stroke& s) { Polygon(s, {{50, 0}, {100, 100}, {0, 100}, {50, 0}}); }, 5},
        {"inverted triangle", [](Stroke& s) { Polygon(s, {{0, 0}, {100, 0}, {50, 100}, {0, 0}}); }, 6},
        {"closed zigzag",
         [](Stroke& s) { Polygon(s, {{0, 0}, {100, 50}, {0, 100}, {100, 100}, {40, 60}, {10, 10}}); },
         4},
        {"inverted U left to right", [](Stroke& s) { Arc(s, 50, 100, 50, 100, 180, 360); }, 7},
        {"inverted U right to left", [](Stroke& s) { Arc(s, 50, 100, 50, 100, 360, 180); }, 7},
        {"U", [](Stroke& s) { Arc(s, 50, 0, 50, 100, 180, 0); }, 8},
        {"right arc downwards", [](Stroke& s) { Arc(s, 0, 50, 100, 50, -90, 90); }, 9},
        {"right arc upwards", [](Stroke& s) { Arc(s, 0, 50, 100, 50, 90, -90); }, 0},
        {"left arc downwards", [](Stroke& s) { Arc(s, 100, 50, 100, 50, 270, 90); }, 10},
    };
    for (const auto& c : cases) {
        Stroke s;
        c.make(s);
        CShapeRecognizer recognizer(s);
        EXPECT_EQ(c.code, recognizer.Recognize()) << c.name;
    }
}

// Each test just inside and just outside its threshold, on a 100 x 100 box.
TEST(ShapeRecognition, ThresholdsOfTheTests)
{
    typedef bool (CShapeRecognizer::*Test)() const;
    const struct {
        const char* name;
        Test test;
        std::initializer_list<PointF> points;
        bool accepts;
    } cases[] = {
        {"ring 0.14 in", &CShapeRecognizer::RadiusTest, {{0, 50}, {86, 50}, {50, 0}, {100, 50}, {50, 100}, {0, 50}}, true},
        {"ring 0.16 in", &CShapeRecognizer::RadiusTest, {{0, 50}, {84, 50}, {50, 0}, {100, 50}, {50, 100}, {0, 50}}, false},
        {"inner box left of 0.175", &CShapeRecognizer::ShrinkTest, {{0, 0}, {17, 50}, {100, 0}, {100, 100}, {0, 0}}, true},
        {"inner box at 0.18", &CShapeRecognizer::ShrinkTest, {{0, 0}, {18, 50}, {100, 0}, {100, 100}, {0, 0}}, false},
        {"inner box at 0.82", &CShapeRecognizer::ShrinkTest, {{0, 0}, {82, 50}, {100, 0}, {100, 100}, {0, 0}}, false},
        {"inner box right of 0.825", &CShapeRecognizer::ShrinkTest, {{0, 0}, {82.6f, 50}, {100, 0}, {100, 100}, {0, 0}}, true},
        {"falling 0.29 off", &CShapeRecognizer::LineTest, {{0, 0}, {100, 100}, {50, 21}}, true},
        {"falling 0.31 off", &CShapeRecognizer::LineTest, {{0, 0}, {100, 100}, {50, 19}}, false},
        {"falling, top edge", &CShapeRecognizer::LineTest, {{0, 0}, {100, 100}, {50, 0}}, true},
        {"rising 0.29 off", &CShapeRecognizer::LineTest, {{0, 100}, {100, 0}, {50, 79}}, true},
        {"rising 0.31 off", &CShapeRecognizer::LineTest, {{0, 100}, {100, 0}, {50, 81}}, false},
        {"ends 0.79 apart", &CShapeRecognizer::IsEnclosed, {{0, 0}, {50, 100}, {100, 50}, {79, 0}}, true},
        {"ends 0.81 apart", &CShapeRecognizer::IsEnclosed, {{0, 0}, {50, 100}, {100, 50}, {81, 0}}, false},
    };
    for (const auto& c : cases) {
        Stroke s;
        for (PointF p : c.points)
            Add(s, p.X, p.Y);
        CShapeRecognizer recognizer(s);
        EXPECT_EQ(c.accepts, (recognizer.*c.test)()) << c.name;
    }
    // The apex of a triangle lies strictly right of 0.3; an open stroke under 20 high is a line.
    const struct {
        const char* name;
        std::initializer_list<PointF> corners;
        int code;
    } shapes[] = {
        {"apex at 0.31", {{31, 0}, {100, 100}, {0, 100}, {31, 0}}, 5},
        {"apex at 0.3", {{30, 0}, {100, 100}, {0, 100}, {30, 0}}, 4},
        {"open, 19 high", {{0, 19}, {50, 0}, {100, 19}}, 3},
        {"open, 19 wide", {{19, 100}, {0, 50}, {19, 0}}, 3},
    };
    for (const auto& c : shapes) {
        Stroke s;
        Polygon(s, c.corners);
        EXPECT_EQ(c.code, CShapeRecognizer(s).Recognize()) << c.name;
    }
}

TEST(ShapeRecognition, TailPastTheStartIsCutBeforeScaling)
{
    Stroke s;
    Arc(s, 100, 100, 50, 50, 0, 375);
    CShapeRecognizer recognizer(s);
    EXPECT_EQ(361u, recognizer.Points().GetCount());
    RectF raw = recognizer.GetRawSize();
    EXPECT_NEAR(50, raw.X, 1e-3);
    EXPECT_NEAR(100, raw.Width, 1e-3);
    for (unsigned i = 0; i < recognizer.Points().GetCount(); ++i) {
        EXPECT_GE(recognizer.Points()[i].X, 0);
        EXPECT_LE(recognizer.Points()[i].X, 1);
    }
}

// Two tail points 10 from the start: the cut keeps the earlier one and drops the later.
TEST(ShapeRecognition, TailCutOnEqualDistancesKeepsTheEarlierPoint)
{
    Stroke s;
    for (PointF p : {PointF(0, 0), PointF(200, 0), PointF(200, 200), PointF(0, 200), PointF(-6, 8), PointF(8, 6),
                     PointF(12, 0)})
        Add(s, p.X, p.Y);
    CShapeRecognizer recognizer(s);
    EXPECT_EQ(5u, recognizer.Points().GetCount());
    RectF raw = recognizer.GetRawSize();
    EXPECT_FLOAT_EQ(-6, raw.X);
    EXPECT_FLOAT_EQ(206, raw.Width);
}

TEST(ShapeRecognition, HullOfASquareOutlineIsItsCorners)
{
    Stroke s;
    Polygon(s, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 5);
    CShapeRecognizer recognizer(s);
    recognizer.Sort();
    EXPECT_EQ(4, recognizer.ConvexHull());
    EXPECT_GT(CShapeRecognizer::IsLeft(PointF(0, 0), PointF(1, 0), PointF(0, 1)), 0);
    // Each edge once, the last back to the first corner, opaque yellow and 3 wide.
    RecordingContext* recording = new RecordingContext;
    SDGraphicsContextPtr ctx(recording);
    recognizer.DrawHull(ctx);
    ASSERT_EQ(4u, recording->calls.size());
    for (const DrawnCall& call : recording->calls) {
        EXPECT_EQ('L', call.kind);
        EXPECT_EQ(0xFFFFFF00u, call.argb);
        EXPECT_FLOAT_EQ(3, call.width);
    }
}

} // namespace
