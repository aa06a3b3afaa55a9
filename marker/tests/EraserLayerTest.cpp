// The eraser layer on a layered display with the window's four layers: erasing along a stroke,
// taps and loops, "erase" elements, the redraws of a stroke and the eraser's ring.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "CAnnotationCreationLayer.h"
#include "CBorderLayer.h"
#include "CDrawingTool.h"
#include "CEraserContext.h"
#include "CEraserLayer.h"
#include "CToolManager.h"
#include "GoldenImage.h"
#include "PageTestSupport.h"
#include "SDRegion.h"
#include "SteppedInkClock.h"

using namespace page_test;

namespace {

constexpr short kPointer = 0x0101;
constexpr int kPageWidth = 200, kPageHeight = 160;

std::string Format(const char* format, double a, double b)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// A band of four corners as the recording controller writes it down.
std::string BandText(const PointF* corners)
{
    std::string band = "band";
    for (int i = 0; i < 4; ++i)
        band += Format(" %g,%g", corners[i].X, corners[i].Y);
    return band;
}

// The band from a to b of half width r.
std::string BandText(PointF a, PointF b, float r)
{
    PointF corners[4];
    CEraserLayer::FindAreaToErase(a, b, r, corners);
    return BandText(corners);
}

// Hands every call to the page's controller and writes the erase requests down, as
// "circle 50,50 r5", "band 50,55 50,45 60,45 60,55", "region" and "cleanup".
class RecordingController : public IPageController {
public:
    explicit RecordingController(IPageController& real) : m_real(real) {}

    HRESULT AddToForeground(tagANNOTATION_ID id, unsigned index) override { return m_real.AddToForeground(id, index); }
    HRESULT DoEraseCircleInForegroundList(PointF centre, float radius, CRect* out) override
    {
        log.push_back("circle " + Format("%g,%g", centre.X, centre.Y) + Format(" r%g", radius, 0));
        radii.push_back(radius);
        return m_real.DoEraseCircleInForegroundList(centre, radius, out);
    }
    HRESULT DoErasePolygonInForegroundList(PointF* corners, CRect* out) override
    {
        for (int i = 0; i < 4; ++i)
            finite = finite && std::isfinite(corners[i].X) && std::isfinite(corners[i].Y);
        log.push_back(BandText(corners));
        const float dx = corners[0].X - corners[1].X, dy = corners[0].Y - corners[1].Y;
        radii.push_back(0.5f * std::sqrt(dx * dx + dy * dy));
        return m_real.DoErasePolygonInForegroundList(corners, out);
    }
    HRESULT DoEraseRegionInForegroundList(SDRegion& region, CRect* out) override
    {
        log.push_back("region");
        return m_real.DoEraseRegionInForegroundList(region, out);
    }
    HRESULT CleanupEraserMess(float zoom) override
    {
        log.push_back("cleanup");
        return m_real.CleanupEraserMess(zoom);
    }
    tagANNOTATION_ID AddToMasterList(IAnnotation4Base* a) override { return m_real.AddToMasterList(a); }
    void RemoveFromMasterList(unsigned long id) override { m_real.RemoveFromMasterList(id); }
    void RequestRedraw(CRect rect) override { m_real.RequestRedraw(rect); }
    void SetPageParent(IPageParent* parent) override { m_real.SetPageParent(parent); }

    std::string Joined() const
    {
        std::string all;
        for (const std::string& entry : log)
            all += (all.empty() ? "" : "; ") + entry;
        return all;
    }
    int Count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& entry : log)
            n += entry.compare(0, prefix.size(), prefix) == 0;
        return n;
    }

    std::vector<std::string> log;
    std::vector<float> radii;  // of discs, and half the width of bands
    bool finite = true;

private:
    IPageController& m_real;
};

// What the eraser tells a callback.
struct ErasePathCall {
    std::vector<PointF> path;
    int radius;
    bool erasedLoop;
    unsigned long flags;
};

class ErasePathRecorder : public IAnnotationCallbackLD {
public:
    void OnAnnotationAdded(const tagRECT&, IAnnotation4Base*, bool, unsigned long) override {}
    void OnErasePath(const CAtlArray<PointF>& path, int radius, bool erasedLoop, unsigned long flags) override
    {
        ErasePathCall call{{}, radius, erasedLoop, flags};
        for (unsigned i = 0; i < path.GetCount(); ++i)
            call.path.push_back(path[i]);
        calls.push_back(call);
    }
    std::vector<ErasePathCall> calls;
};

CAtlStringA EraserXml(const char* attributes)
{
    return CAtlStringA((std::string("<eraser_tool ") + attributes + " />").c_str());
}

// A page as the ink layer window builds it: border, foreground, eraser and annotation creation
// layers, the current tool of kPointer, the stepped clock. The border is switched off so that
// pictures show only ink.
class EraserPage : public ::testing::Test {
protected:
    EraserPage()
    {
        EnsureApplication();
        display.Initialize(&recorder, &model, &parent);
        display.AddLayer(new CBorderLayer(CRect(0, 0, kPageWidth, kPageHeight)));
        display.AddLayer(new CForegroundLayer);
        eraser = new CEraserLayer(&tools);
        display.AddLayer(eraser);
        display.AddLayer(new CAnnotationCreationLayer(&tools));
        display.EnableLayer(LAYERTYPE_BORDER, false);
        UseTool(EraserXml("stroke-width=\"10\""));
    }

    void UseTool(const CAtlStringA& xml) { tools.PutCurrentTool(kPointer, boost::make_shared<CDrawingTool>(xml)); }
    void AddInk(const char* fixture) { AddAll(LoadFixture(fixture)); }
    void AddAll(const std::vector<CComPtr<IAnnotation4Base>>& annotations)
    {
        for (const auto& a : annotations)
            controller.AddToMasterList(a);
    }
    HRESULT Press(int x, int y, unsigned flags = 0, SPECIAL_STATE state = SPECIAL_STATE_NONE)
    {
        CURSORACTION action = CURSORACTION_NONE;
        return display.OnLButtonDown(kPointer, Context(), flags, tagPOINT{x, y}, action, state);
    }
    HRESULT Move(int x, int y, unsigned flags = 0)
    {
        return display.OnMouseMove(kPointer, Context(), flags, tagPOINT{x, y}, 0);
    }
    HRESULT Release(int x, int y, unsigned flags = 0)
    {
        return display.OnLButtonUp(kPointer, Context(), flags, tagPOINT{x, y});
    }
    // Press at the first point, moves through the middle ones, release at the last.
    void Stroke(const std::vector<tagPOINT>& points)
    {
        Press(points.front().x, points.front().y);
        for (size_t i = 1; i + 1 < points.size(); ++i)
            Move(points[i].x, points[i].y);
        Release(points.back().x, points.back().y);
    }
    QImage Picture() { return Render(display, kPageWidth, kPageHeight); }
    bool InkedAt(const QImage& picture, int x, int y) { return picture.pixel(x, y) != QColor(Qt::white).rgb(); }
    unsigned Count() { return model.GetForegroundAnnotationCount(); }
    const SDGraphicsContextPtr& Context()
    {
        if (!m_context)
            m_context = boost::make_shared<SDGraphicsContext>(&m_scratch);
        return m_context;
    }

    CSteppedInkClock clock;
    RecordingPageParent parent;
    CPageModel model;
    CPageController controller{&model, &parent};
    RecordingController recorder{controller};
    CToolManager tools;
    CLayeredDisplay display;
    CEraserLayer* eraser = nullptr;  // owned by the display

private:
    QImage m_scratch{kPageWidth, kPageHeight, QImage::Format_ARGB32_Premultiplied};
    SDGraphicsContextPtr m_context;
};

// --- erasing along a stroke ----------------------------------------------------------------

TEST_F(EraserPage, StrokeAcrossTwoPenStrokesLeavesTheirFragments)
{
    AddInk("two-strokes.xml");  // y 40 and y 100, x 20 to 180
    const QImage before = Picture();
    ASSERT_TRUE(InkedAt(before, 100, 40) && InkedAt(before, 100, 100));

    Stroke({{100, 20}, {100, 30}, {100, 50}, {100, 70}, {100, 90}, {100, 110}, {100, 130}});

    EXPECT_EQ(4u, Count()) << "each stroke cut in two";
    const QImage after = Picture();
    for (int y : {40, 100}) {
        EXPECT_FALSE(InkedAt(after, 100, y)) << "gap at y " << y;
        EXPECT_TRUE(InkedAt(after, 90, y)) << "ink left of the gap at y " << y;
        EXPECT_TRUE(InkedAt(after, 110, y)) << "ink right of the gap at y " << y;
        EXPECT_TRUE(InkedAt(after, 30, y) && InkedAt(after, 170, y));
    }
    EXPECT_LT(InkedPixels(after), InkedPixels(before));
    EXPECT_EQ(1, recorder.Count("cleanup")) << recorder.Joined();
}

TEST_F(EraserPage, OnlyTheFirstSegmentErasesADiscAtThePressPoint)
{
    Press(50, 50);
    Move(60, 50);
    Move(80, 50);
    Release(100, 50);
    EXPECT_EQ("circle 50,50 r5; band 50,55 50,45 60,45 60,55; circle 60,50 r5; "
              "band 60,55 60,45 80,45 80,55; circle 80,50 r5; "
              "band 80,55 80,45 100,45 100,55; circle 100,50 r5; cleanup",
              recorder.Joined());
}

TEST_F(EraserPage, ASegmentMadeOnlyAtTheReleaseHasNoStartDisc)
{
    Press(50, 50);
    Release(80, 50);
    EXPECT_EQ("band 50,55 50,45 80,45 80,55; circle 80,50 r5; cleanup", recorder.Joined());
    recorder.log.clear();
    Press(50, 50);
    Release(50, 50);
    EXPECT_EQ("circle 50,50 r5; cleanup", recorder.Joined()) << "a tap: coincident ends make no band";
}

TEST_F(EraserPage, APointWithAnotherButtonBitIsIgnored)
{
    Press(50, 50);
    Move(80, 50, 0x80);
    EXPECT_TRUE(recorder.log.empty()) << recorder.Joined();
    EXPECT_EQ(50.0f, eraser->GetEraserContext(kPointer)->GetLastPoint().X);
    Move(90, 50);
    EXPECT_EQ("circle 50,50 r5; band 50,55 50,45 90,45 90,55; circle 90,50 r5", recorder.Joined());
}

TEST_F(EraserPage, TheButtonBitOfThePressIsTheOneThatCounts)
{
    Press(50, 50, 0x80);
    Move(80, 50);
    EXPECT_TRUE(recorder.log.empty()) << recorder.Joined();
    Move(90, 50, 0x80);
    EXPECT_EQ(3u, recorder.log.size()) << recorder.Joined();
}

TEST_F(EraserPage, APressWithoutAReleaseStartsAFreshStroke)
{
    Press(50, 50);
    Move(80, 50);
    Move(110, 50);
    Press(150, 90);
    CEraserContext* stroke = eraser->GetEraserContext(kPointer);
    ASSERT_TRUE(stroke);
    PointF start;
    stroke->GetStartPoint(start);
    EXPECT_EQ(150.0f, start.X);
    EXPECT_TRUE(stroke->IsTap());
    EXPECT_FALSE(display.IsErasing(kPointer));
}

// A stroke that stays near its press point is a tap unless a later point comes too late.
struct NearStroke {
    const char* name;
    DWORD heldMs;
    bool secondMove;
    bool tap;
};

void PrintTo(const NearStroke& s, std::ostream* out)
{
    *out << s.name;
}

class EraserNearStroke : public EraserPage, public ::testing::WithParamInterface<NearStroke> {};

TEST_P(EraserNearStroke, CountsAsMovedOnlyAfterASecond)
{
    Press(50, 50);
    Move(55, 50);  // the first point always yields the segment from the press point
    clock.Step(GetParam().heldMs);
    if (GetParam().secondMove)
        Move(58, 50);
    CEraserContext* stroke = eraser->GetEraserContext(kPointer);
    ASSERT_TRUE(stroke);
    EXPECT_EQ(GetParam().tap, stroke->IsTap());
    EXPECT_EQ(!GetParam().tap, display.IsErasing(kPointer)) << "the path holds the points of a moved stroke";
    EXPECT_EQ(GetParam().tap ? 55.0f : 58.0f, stroke->GetLastPoint().X);
}

const NearStroke kNearStrokes[] = {
    {"At1000ms", 1000, true, true},
    {"At1001ms", 1001, true, false},
    {"HeldWithoutMove", 5000, false, true},
};

INSTANTIATE_TEST_SUITE_P(Times, EraserNearStroke, ::testing::ValuesIn(kNearStrokes),
                         [](const ::testing::TestParamInfo<NearStroke>& info) { return info.param.name; });

TEST_F(EraserPage, EachSegmentReachesTheParentAsOneRepaintAndTheStrokeEndsWithAWholeOne)
{
    AddInk("two-strokes.xml");
    Press(100, 20);
    parent.refreshes.clear();
    Move(100, 50);
    ASSERT_EQ(1u, parent.refreshes.size()) << "the redraws of a segment are collected";
    const RefreshCall& segment = parent.refreshes.front();
    EXPECT_FALSE(segment.whole);
    EXPECT_TRUE(segment.rect.PtInRect(tagPOINT{90, 10}) && segment.rect.PtInRect(tagPOINT{109, 59}))
        << "squares of r + 5 around both ends";
    EXPECT_EQ(0, recorder.Count("cleanup"));

    Release(100, 120);
    ASSERT_FALSE(parent.refreshes.empty());
    EXPECT_TRUE(parent.refreshes.back().whole);
    EXPECT_EQ(1, recorder.Count("cleanup"));
    EXPECT_FALSE(eraser->GetEraserContext(kPointer));
    EXPECT_FALSE(display.IsErasing(kPointer));
}

// Every eraser event tells the display that the page changed, so the window renders it again.
TEST_F(EraserPage, EveryEraserEventMarksThePageChanged)
{
    const std::vector<std::pair<const char*, std::function<void()>>> events = {
        {"press", [this] { Press(50, 50); }},
        {"move", [this] { Move(80, 50); }},
        {"release", [this] { Release(110, 50); }},
        {"erase element",
         [this] { display.InsertAnnotation("<erase points=\"20,20 60,20\" stroke-width=\"4\"/>", true); }},
    };
    for (const auto& event : events) {
        display.BitmapChanged(false, nullptr);
        event.second();
        EXPECT_TRUE(display.DidBitmapChange()) << event.first;
    }
}

TEST_F(EraserPage, AFeedbackStrokeRedrawsItselfOnEveryMove)
{
    UseTool(EraserXml("stroke-width=\"40\""));
    Press(60, 60, 0, static_cast<SPECIAL_STATE>(1));
    for (const tagPOINT at : {tagPOINT{110, 80}, tagPOINT{150, 80}}) {
        parent.refreshes.clear();
        Move(at.x, at.y);
        CComPtr<IAnnotation4Base> feedback = eraser->GetEraserContext(kPointer)->GetDelayedEraseStroke();
        ASSERT_TRUE(feedback);
        ASSERT_EQ(2u, parent.refreshes.size()) << "the segment's, then the feedback stroke's";
        EXPECT_EQ(CRect(feedback->get_RedrawRect(false, 1.0f)), parent.refreshes.back().rect) << at.x;
    }
}

TEST_F(EraserPage, TheRingLiesOverTheInk)
{
    AddInk("two-strokes.xml");  // blue along y 40
    UseTool(EraserXml("stroke-width=\"40\""));
    Press(100, 40);  // a press erases nothing yet
    const QRgb ring = Picture().pixel(81, 40);
    EXPECT_LT(std::abs(qRed(ring) - qBlue(ring)), 40) << "grey ring, not blue ink: " << std::hex << ring;
}

// --- circle and tap ------------------------------------------------------------------------

// An eraser stroke around (100, 80) of radius 50 through n corners, back to its first corner:
// it records n - 1 path points (the first move only makes the first segment). Ink lies inside
// along y 60, away from the taps.
class EraserLoop : public EraserPage {
protected:
    EraserLoop()
    {
        UseTool(EraserXml("stroke-width=\"6\""));
        display.InsertAnnotation("<polyline points=\"80,60 100,60 120,60\" stroke=\"#2040c0\" stroke-width=\"6\"/>",
                                 true);
        recorder.log.clear();
    }
    void Loop(int corners)
    {
        std::vector<tagPOINT> points;
        for (int k = 0; k <= corners; ++k) {
            const double angle = 2 * M_PI * k / corners;
            points.push_back(tagPOINT{int(std::lround(100 + 50 * std::cos(angle))),
                                      int(std::lround(80 + 50 * std::sin(angle)))});
        }
        Stroke(points);
    }
    void Tap(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }
    bool InnerInkLeft() { return InkedAt(Picture(), 100, 60); }
};

TEST_F(EraserLoop, NinePathPointsThenATapInsideErasesTheInside)
{
    Loop(10);
    ASSERT_EQ(1u, Count());
    clock.Step(999);
    Tap(100, 95);
    EXPECT_EQ(0u, Count()) << recorder.Joined();
    EXPECT_FALSE(InnerInkLeft());
    EXPECT_EQ(1, recorder.Count("region"));
    Tap(100, 95);
    EXPECT_EQ(1, recorder.Count("region")) << "the tap used the loop up";
}

TEST_F(EraserLoop, TheTapClosesTheSeamOfTheLoopThenErasesItsRegion)
{
    Loop(10);  // path from the second move, (115, 128), round to the release at (150, 80)
    recorder.log.clear();
    Tap(100, 95);
    EXPECT_EQ("circle 100,95 r3; " + BandText(PointF(115, 128), PointF(150, 80), 3) +
                  "; circle 150,80 r3; region; cleanup",
              recorder.Joined());
}

TEST_F(EraserLoop, ATapJustAfterTheClockWrapsStillErasesTheLoop)
{
    clock.Set(0xFFFFFE00u);
    Loop(10);
    clock.Step(999);  // past the wrap
    Tap(100, 95);
    EXPECT_EQ(0u, Count()) << recorder.Joined();
}

struct MissedTap {
    const char* name;
    DWORD afterMs;
    tagPOINT at;
};

void PrintTo(const MissedTap& t, std::ostream* out)
{
    *out << t.name;
}

class EraserMissedTap : public EraserLoop, public ::testing::WithParamInterface<MissedTap> {};

TEST_P(EraserMissedTap, ErasesNoRegionAndTheLoopIsGoneAfterwards)
{
    Loop(10);
    clock.Step(GetParam().afterMs);
    Tap(GetParam().at.x, GetParam().at.y);
    EXPECT_EQ(1u, Count());
    Tap(100, 95);
    EXPECT_EQ(1u, Count()) << "a second tap inside finds no loop";
    EXPECT_TRUE(InnerInkLeft());
    EXPECT_EQ(0, recorder.Count("region")) << recorder.Joined();
}

const MissedTap kMissedTaps[] = {
    {"InsideAt1000ms", 1000, {100, 95}},
    {"Outside", 0, {10, 150}},
};

INSTANTIATE_TEST_SUITE_P(Taps, EraserMissedTap, ::testing::ValuesIn(kMissedTaps),
                         [](const ::testing::TestParamInfo<MissedTap>& info) { return info.param.name; });

TEST_F(EraserLoop, EightPathPointsLeaveNoLoopAndClearAnOlderOne)
{
    Loop(9);
    Tap(100, 95);
    EXPECT_EQ(1u, Count());

    Loop(10);
    Loop(9);
    Tap(100, 95);
    EXPECT_EQ(1u, Count());
    EXPECT_EQ(0, recorder.Count("region")) << recorder.Joined();
}

TEST_F(EraserLoop, SwitchedOffCircleAndTapLeavesTheInside)
{
    eraser->EnableCircleAndTap(false);
    Loop(10);
    Tap(100, 95);
    EXPECT_EQ(1u, Count());
}

TEST_F(EraserLoop, TheCallbackHearsThePathTheRadiusAndWhetherALoopWentWithTheTap)
{
    ErasePathRecorder heard;
    display.SetAnnotationCallback(&heard);
    Loop(10);
    Tap(100, 95);
    ASSERT_EQ(2u, heard.calls.size());
    EXPECT_EQ(9u, heard.calls[0].path.size());
    EXPECT_EQ(3, heard.calls[0].radius);
    EXPECT_FALSE(heard.calls[0].erasedLoop);
    ASSERT_EQ(1u, heard.calls[1].path.size()) << "a tap's path is its release point";
    EXPECT_EQ(100.0f, heard.calls[1].path[0].X);
    EXPECT_TRUE(heard.calls[1].erasedLoop);
    EXPECT_EQ(0u, heard.calls[1].flags);
}

// --- radii, and an eraser without a width --------------------------------------------------

struct EraseRadius {
    const char* name;
    bool inserted;  // an "erase" element rather than a live stroke
    const char* width;
    float radius;
};

void PrintTo(const EraseRadius& e, std::ostream* out)
{
    *out << e.name;
}

class EraserRadius : public EraserPage, public ::testing::WithParamInterface<EraseRadius> {};

TEST_P(EraserRadius, ErasesWithItsRadiusAndNeverANaN)
{
    AddInk("two-strokes.xml");
    const QImage before = Picture();
    const std::string width = GetParam().width;
    if (GetParam().inserted) {
        const std::string xml = "<erase points=\"100,20 100,60 100,60 100,120\" stroke-width=\"" + width + "\"/>";
        EXPECT_EQ(S_OK, display.InsertAnnotation(xml.c_str(), true));
    } else {
        UseTool(EraserXml(width.empty() ? "" : ("stroke-width=\"" + width + "\"").c_str()));
        Press(100, 20);
        Move(100, 60);
        Release(100, 60);  // ends where the last segment ended
    }
    ASSERT_FALSE(recorder.radii.empty());
    for (float r : recorder.radii)
        EXPECT_FLOAT_EQ(GetParam().radius, r) << recorder.Joined();
    EXPECT_TRUE(recorder.finite) << recorder.Joined();
    if (GetParam().radius == 0) {
        EXPECT_EQ(2u, Count());
        EXPECT_EQ(0, DifferingPixels(before, Picture(), 0)) << "nothing erased";
    } else {
        EXPECT_EQ(GetParam().inserted ? 4u : 3u, Count()) << "the live stroke reaches only y 40 through";
    }
}

const EraseRadius kEraseRadii[] = {
    {"InsertedWidth10", true, "10", 10},
    {"LiveWidth10", false, "10", 5},
    {"InsertedWidth0", true, "0", 0},
    {"LiveWithoutWidth", false, "", 0},
};

INSTANTIATE_TEST_SUITE_P(Widths, EraserRadius, ::testing::ValuesIn(kEraseRadii),
                         [](const ::testing::TestParamInfo<EraseRadius>& info) { return info.param.name; });

TEST(EraserBand, IsTheRectangleOfHalfWidthRAlongTheSegment)
{
    PointF corners[4];
    CEraserLayer::FindAreaToErase(PointF(0, 0), PointF(30, 40), 5, corners);
    const PointF expected[4] = {{-4, 3}, {4, -3}, {34, 37}, {26, 43}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(expected[i].X, corners[i].X, 1e-4) << i;
        EXPECT_NEAR(expected[i].Y, corners[i].Y, 1e-4) << i;
    }
}

// --- inserted XML --------------------------------------------------------------------------

TEST_F(EraserPage, EraseElementRedrawsItsBoxAndTellsTheCallback)
{
    ErasePathRecorder heard;
    display.SetAnnotationCallback(&heard);
    AddInk("two-strokes.xml");
    parent.refreshes.clear();
    EXPECT_EQ(S_OK, display.InsertAnnotation("<erase points=\"100,20 100,120\" stroke-width=\"8\" "
                                             "circleandtap=\"true\"/>",
                                             true));
    EXPECT_EQ(4u, Count());
    EXPECT_EQ(1, recorder.Count("cleanup"));
    ASSERT_FALSE(parent.refreshes.empty());
    EXPECT_EQ(CRect(92, 12, 108, 128), parent.refreshes.back().rect);
    ASSERT_EQ(1u, heard.calls.size());
    EXPECT_EQ(2u, heard.calls[0].path.size());
    EXPECT_EQ(8, heard.calls[0].radius);
    EXPECT_TRUE(heard.calls[0].erasedLoop);
    EXPECT_EQ(1u, heard.calls[0].flags);
}

TEST_F(EraserPage, EraseElementOfOnePointErasesADiscThere)
{
    AddInk("two-strokes.xml");
    EXPECT_EQ(S_OK, display.InsertAnnotation("<erase points=\"100,40\" stroke-width=\"10\"/>", true));
    EXPECT_EQ("circle 100,40 r10; cleanup", recorder.Joined());
    EXPECT_EQ(3u, Count()) << "the stroke at y 40 cut in two";
    const QImage after = Picture();
    EXPECT_FALSE(InkedAt(after, 100, 40));
    EXPECT_TRUE(InkedAt(after, 80, 40) && InkedAt(after, 120, 40));
}

TEST_F(EraserPage, TheCallbackReachesTheLayersBelow)
{
    RecordingCallback heard;
    display.SetAnnotationCallback(&heard);
    EXPECT_EQ(S_OK, display.InsertAnnotation("<polyline points=\"20,40 180,40\" stroke=\"#2040c0\" "
                                             "stroke-width=\"6\"/>",
                                             true));
    EXPECT_EQ(1u, heard.added.size()) << "the foreground layer heard of the annotation it added";
}

TEST_F(EraserPage, EraseElementWithoutPointsErasesAndRedrawsNothingButIsHeard)
{
    ErasePathRecorder heard;
    display.SetAnnotationCallback(&heard);
    parent.refreshes.clear();
    EXPECT_EQ(S_OK, display.InsertAnnotation("<erase stroke-width=\"8\"/>", true));
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_TRUE(parent.refreshes.empty());
    EXPECT_EQ(1u, heard.calls.size());
}

struct Inserted {
    const char* name;
    const char* xml;
    HRESULT answer;
    unsigned annotations;
};

void PrintTo(const Inserted& i, std::ostream* out)
{
    *out << i.name;
}

class EraserInserted : public EraserPage, public ::testing::WithParamInterface<Inserted> {};

TEST_P(EraserInserted, OtherTextGoesToTheLayerBelow)
{
    EXPECT_EQ(GetParam().answer, display.InsertAnnotation(GetParam().xml, true));
    EXPECT_EQ(GetParam().annotations, Count());
    EXPECT_TRUE(recorder.log.empty());
}

const Inserted kInserted[] = {
    {"Pen", "<polyline points=\"20,40 180,40\" stroke=\"#2040c0\" stroke-width=\"6\"/>", S_OK, 1},
    {"Malformed", "<erase points=\"1,2", E_FAIL, 0},
    {"Empty", "", E_FAIL, 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, EraserInserted, ::testing::ValuesIn(kInserted),
                         [](const ::testing::TestParamInfo<Inserted>& info) { return info.param.name; });

// --- other tools ---------------------------------------------------------------------------

TEST(EraserChain, OtherToolsGoDownAndComeBackNotImplementedAtTheEnd)
{
    CToolManager tools;
    CEraserLayer layer(&tools);
    CURSORACTION action = CURSORACTION_NONE;
    const SDGraphicsContextPtr none;
    EXPECT_EQ(E_NOTIMPL, layer.OnLButtonDown(kPointer, none, 0, tagPOINT{1, 1}, action, SPECIAL_STATE_NONE));
    EXPECT_EQ(E_NOTIMPL, layer.OnMouseMove(kPointer, none, 0, tagPOINT{9, 9}));
    EXPECT_EQ(E_NOTIMPL, layer.OnLButtonUp(kPointer, none, 0, tagPOINT{9, 9}));
    EXPECT_EQ(S_OK, layer.InsertAnnotation("<polyline points=\"1,1 5,5\"/>", true));
    EXPECT_EQ(LAYERTYPE_ERASER, layer.GetLayerType());
}

TEST(EraserChain, AStrokeBegunWithTheEraserGoesOnAfterTheToolChanged)
{
    CToolManager tools;
    tools.PutCurrentTool(kPointer, boost::make_shared<CDrawingTool>(EraserXml("stroke-width=\"10\"")));
    CEraserLayer layer(&tools);
    CURSORACTION action = CURSORACTION_NONE;
    const SDGraphicsContextPtr none;
    EXPECT_EQ(S_OK, layer.OnLButtonDown(kPointer, none, 0, tagPOINT{10, 10}, action, SPECIAL_STATE_NONE));
    EXPECT_EQ(1, int(action));
    tools.PutCurrentTool(kPointer, boost::make_shared<CDrawingTool>(CAtlStringA("<no_tool/>")));
    EXPECT_EQ(S_OK, layer.OnMouseMove(kPointer, none, 0, tagPOINT{40, 10}));
    EXPECT_EQ(S_OK, layer.OnLButtonUp(kPointer, none, 0, tagPOINT{60, 10}));
    EXPECT_FALSE(layer.GetEraserContext(kPointer));
    EXPECT_EQ(E_NOTIMPL, layer.OnLButtonUp(kPointer, none, 0, tagPOINT{60, 10})) << "the first release ended it";
}

// --- the ring ------------------------------------------------------------------------------

struct Ring {
    const char* name;
    SPECIAL_STATE state;
};

void PrintTo(const Ring& r, std::ostream* out)
{
    *out << r.name;
}

class EraserRing : public EraserPage, public ::testing::WithParamInterface<Ring> {};

TEST_P(EraserRing, IsDrawnWhereTheEraserIs)
{
    UseTool(EraserXml("stroke-width=\"40\""));
    Press(60, 60, 0, GetParam().state);
    Move(110, 80);
    const QImage picture = Render(display, kPageWidth, kPageHeight, QColor(128, 160, 128));
    EXPECT_TRUE(zbtest::MatchesGolden(picture, GetParam().name, {24, 0.01}));
    Release(110, 80);
    EXPECT_EQ(0, InkedPixels(Picture())) << "no ring after the release";
}

const Ring kRings[] = {
    {"eraser-ring", SPECIAL_STATE_NONE},
    {"eraser-ring-feedback", static_cast<SPECIAL_STATE>(1)},
};

INSTANTIATE_TEST_SUITE_P(Feedback, EraserRing, ::testing::ValuesIn(kRings),
                         [](const ::testing::TestParamInfo<Ring>& info) {
                             return std::string(info.param.state ? "WithFeedback" : "Plain");
                         });

}  // namespace
