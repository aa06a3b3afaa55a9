// The annotation creation layer at the head of a whole ink page: strokes of one and two pointers,
// the fast-redraw rule, the hand-off of input it does not take, and late starts.
#include <gtest/gtest.h>

#include "CDrawingTool.h"
#include "CreationTestSupport.h"
#include "GoldenImage.h"

using namespace creation_test;
using tool_change_fixtures::ToolFixture;

namespace {

class Creation : public ::testing::Test {
protected:
    InkPage page;
};

}  // namespace

TEST_F(Creation, APenStrokeAddsOneAnnotationAndLeavesNoStroke)
{
    page_test::RecordingCallback callback;
    page.display.SetAnnotationCallback(&callback);
    page.Tool(kPen, PenXml());

    CURSORACTION action = CURSORACTION_NONE;
    EXPECT_EQ(S_OK, page.Press(kPen, tagPOINT{100, 100}, &action));
    EXPECT_EQ(1, action);
    EXPECT_TRUE(page.display.IsAnnotating(kPen));
    EXPECT_TRUE(page.display.IsAnnotatingSimpleInk(kPen));
    for (int x = 110; x <= 300; x += 10)
        EXPECT_EQ(S_OK, page.Move(kPen, tagPOINT{x, 100 + x / 4}));
    EXPECT_EQ(0u, page.Count()) << "nothing reaches the page before the release";
    EXPECT_EQ(S_OK, page.Release(kPen, tagPOINT{310, 180}));

    ASSERT_EQ(1u, page.Count());
    EXPECT_EQ(ANNOTATION_PEN, page.TypeAt(0));
    EXPECT_FALSE(page.display.IsAnnotating(kPen));
    EXPECT_FALSE(page.display.IsAnnotating(-1));
    EXPECT_EQ(nullptr, page.creation->GetLocalAnnotationCreation(kPen));
    const std::vector<tagPenPointF> points = page.PointsAt(0);
    ASSERT_FALSE(points.empty());
    EXPECT_FLOAT_EQ(100, points.front().x);
    EXPECT_FLOAT_EQ(310, points.back().x) << "the release point is the stroke's last point";
    EXPECT_FALSE(page.display.IsErasing(kPen));

    ASSERT_EQ(1u, callback.added.size());
    EXPECT_EQ(page.At(0).p, callback.added[0].annotation);
    EXPECT_FALSE(callback.added[0].inserted);
    EXPECT_EQ(page_test::ObjectId(page.At(0)), callback.added[0].id);
    EXPECT_FALSE(callback.added[0].rect.IsRectEmpty());
    EXPECT_TRUE(page.display.DidBitmapChange());
    EXPECT_TRUE(EqualRect(page.display.GetRedrawRect(), &callback.added[0].rect))
        << "the release marks the stroke's rectangle changed";
    EXPECT_GT(page_test::InkedPixels(page.Picture()), 200);
}

TEST_F(Creation, TwoPointersDrawAtOnceAndEachReleaseAddsItsOwn)
{
    page.Tool(kPen, PenXml());
    page.Tool(kOtherPen, ToolFixture("pen_blue"));
    page.Press(kPen, tagPOINT{50, 50});
    page.Press(kOtherPen, tagPOINT{50, 300});
    for (int x = 60; x <= 200; x += 10) {
        page.Move(kPen, tagPOINT{x, 50});
        page.Move(kOtherPen, tagPOINT{x, 300});
    }
    IAnnotation4Base* second = page.creation->GetLocalAnnotationCreation(kOtherPen);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(second, page.creation->GetLocalAnnotationCreation(kPen));

    page.Release(kPen, tagPOINT{210, 50});
    ASSERT_EQ(1u, page.Count());
    EXPECT_FLOAT_EQ(50, page.PointsAt(0).back().y);
    EXPECT_TRUE(page.display.IsAnnotating(kOtherPen));
    EXPECT_TRUE(page.display.IsAnnotating(-1));

    page.Move(kOtherPen, tagPOINT{220, 300});
    page.Release(kOtherPen, tagPOINT{230, 300});
    ASSERT_EQ(2u, page.Count());
    EXPECT_EQ(second, page.At(1).p);
    EXPECT_FLOAT_EQ(300, page.PointsAt(1).back().y);
    EXPECT_FALSE(page.display.IsAnnotating(-1));
}

TEST_F(Creation, SegmentsAskForAFastRedrawOnlyWhenTheScreenPictureHoldsThem)
{
    struct FastCase {
        const char* name;
        CAtlStringA xml;
        bool fast;
        bool simpleInk;
    };
    const FastCase cases[] = {
        {"opaque pen", PenXml(), true, true},
        {"dashed pen", PenXml("stroke-dasharray=\"6,3\""), false, true},
        {"pen with a start cap", PenXml("marker-start=\"url(#Arrow)\""), false, true},
        {"half transparent pen", PenXml("", "0.5"), false, true},
        {"highlighter", ToolFixture("highlighter"), false, false},
        {"fancy pen", ToolFixture("fancypen"), false, false},
        {"shape", CAtlStringA("<ellipse cx=\"0\" cy=\"0\" rx=\"0\" ry=\"0\" stroke=\"#00ff00\" stroke-width=\"4\" fill=\"none\" />"), false, false},
    };
    for (const FastCase& c : cases) {
        InkPage fresh;
        fresh.Tool(kPen, c.xml);
        fresh.Press(kPen, tagPOINT{100, 100});
        ASSERT_TRUE(fresh.display.IsAnnotating(kPen)) << c.name;
        EXPECT_EQ(c.simpleInk, fresh.display.IsAnnotatingSimpleInk(kPen)) << c.name;
        fresh.parent.refreshes.clear();
        fresh.Moves(kPen, {{120, 110}, {140, 130}, {170, 160}});
        ASSERT_FALSE(fresh.parent.refreshes.empty()) << c.name;
        for (const page_test::RefreshCall& call : fresh.parent.refreshes) {
            EXPECT_FALSE(call.whole) << c.name << ": only the touched rectangle";
            EXPECT_EQ(c.fast, call.fast) << c.name;
        }
        fresh.Release(kPen, tagPOINT{180, 170});
        EXPECT_EQ(1u, fresh.Count()) << c.name;
    }
}

TEST_F(Creation, InputWithoutADrawingToolGoesBelow)
{
    EXPECT_EQ(E_NOTIMPL, page.Press(kPen, tagPOINT{10, 10})) << "no tool: no layer takes the press";
    EXPECT_FALSE(page.display.IsAnnotating(kPen));
    page.Release(kPen, tagPOINT{10, 10});

    page.Tool(kOtherPen, PenXml());
    page.Stroke(kOtherPen, LinePoints(tagPOINT{50, 200}, tagPOINT{550, 200}));
    ASSERT_EQ(1u, page.Count());
    CComPtr<IAnnotation4Base> drawn = page.At(0);
    page.Tool(kPen, ToolFixture("eraser"));
    EXPECT_EQ(S_OK, page.Press(kPen, tagPOINT{300, 100}));
    for (int y = 110; y <= 300; y += 10)
        EXPECT_EQ(S_OK, page.Move(kPen, tagPOINT{300, y}));
    EXPECT_TRUE(page.display.IsErasing(kPen));
    EXPECT_FALSE(page.display.IsAnnotating(kPen));
    EXPECT_EQ(S_OK, page.Release(kPen, tagPOINT{300, 300}));

    EXPECT_EQ(2u, page.Count()) << "the eraser layer cut the line in two";
    for (unsigned i = 0; i < page.Count(); ++i)
        EXPECT_NE(drawn.p, page.At(i).p);
    const QImage picture = page.Picture();
    EXPECT_EQ(qRgb(255, 255, 255), picture.pixel(300, 200) | 0xFF000000u);
}

TEST_F(Creation, AMoveWithoutAToolIsSwallowed)
{
    page.Press(kPen, tagPOINT{10, 10});
    EXPECT_EQ(S_OK, page.Move(kPen, tagPOINT{40, 40})) << "the chain below would answer E_NOTIMPL";
    page.Tool(kPen, ToolFixture("no_tool"));
    EXPECT_EQ(S_OK, page.Move(kPen, tagPOINT{80, 80}));
    EXPECT_FALSE(page.display.IsAnnotating(kPen));
    EXPECT_EQ(0u, page.Count());
}

TEST_F(Creation, APressedPointerStartsItsStrokeWhereTheToolArrives)
{
    page.Press(kPen, tagPOINT{10, 10});
    page.Move(kPen, tagPOINT{40, 40});
    page.Tool(kPen, PenXml());
    EXPECT_EQ(S_OK, page.Move(kPen, tagPOINT{100, 120}));
    ASSERT_TRUE(page.display.IsAnnotating(kPen));
    page.Move(kPen, tagPOINT{150, 160});
    page.Release(kPen, tagPOINT{200, 200});

    ASSERT_EQ(1u, page.Count());
    const std::vector<tagPenPointF> points = page.PointsAt(0);
    ASSERT_FALSE(points.empty());
    EXPECT_FLOAT_EQ(100, points.front().x);
    EXPECT_FLOAT_EQ(120, points.front().y);
}

TEST_F(Creation, AReleasedPointerDoesNotStartAStrokeOnAMove)
{
    page.Tool(kPen, PenXml());
    page.Stroke(kPen, {{10, 10}, {50, 50}});
    ASSERT_EQ(1u, page.Count());
    EXPECT_EQ(E_NOTIMPL, page.Move(kPen, tagPOINT{90, 90})) << "a hover goes down the chain";
    EXPECT_FALSE(page.display.IsAnnotating(kPen));
    EXPECT_EQ(1u, page.Count());
}

TEST_F(Creation, APressWhoseReleaseWasLostPutsTheEarlierInkOnThePage)
{
    page.Tool(kPen, PenXml());
    page.ShowWholePage();
    page.Press(kPen, tagPOINT{100, 100});
    page.Moves(kPen, {{150, 120}, {200, 150}, {251, 181}});
    const tagPOINT last = LastPoint(page.creation->GetLocalAnnotationCreation(kPen));

    CURSORACTION action = CURSORACTION_NONE;
    EXPECT_EQ(S_OK, page.Press(kPen, tagPOINT{400, 300}, &action));
    EXPECT_EQ(1, action);
    ASSERT_EQ(1u, page.Count()) << "the ink drawn before stays";
    EXPECT_EQ(last.x, LastPoint(page.At(0)).x) << "it ends at its last point";
    EXPECT_EQ(last.y, LastPoint(page.At(0)).y);
    ASSERT_TRUE(page.display.IsAnnotating(kPen));

    page.Move(kPen, tagPOINT{450, 320});
    page.Release(kPen, tagPOINT{500, 340});
    ASSERT_EQ(2u, page.Count());
    EXPECT_FLOAT_EQ(400, page.PointsAt(1).front().x) << "the new stroke starts at the new press";
    EXPECT_FLOAT_EQ(300, page.PointsAt(1).front().y);
    page.PaintRepaints();
    EXPECT_EQ(0, page_test::DifferingPixels(page.screen, page.Picture(), 8)) << "the screen shows the page";
}

TEST_F(Creation, AfterAReleaseTheScreenShowsWhatThePageHolds)
{
    struct ScreenCase {
        const char* name;
        CAtlStringA xml;
        std::vector<tagPOINT> points;
    };
    const CAtlStringA shapePen("<polyline shaperecognition=\"1\" stroke=\"#008000\" stroke-width=\"5\" opacity=\"1\" />");
    std::vector<tagPOINT> arc;
    for (int i = 0; i <= 30; ++i)
        arc.push_back(tagPOINT{LONG(std::lround(300 - 150 * std::cos(M_PI * i / 30))),
                               LONG(std::lround(300 - 100 * std::sin(M_PI * i / 30)))});
    const ScreenCase cases[] = {
        {"pen", PenXml(), LinePoints(tagPOINT{60, 100}, tagPOINT{500, 380})},
        {"half transparent pen", PenXml("", "0.5"), CirclePoints(300, 240, 100)},
        {"dashed pen", PenXml("stroke-dasharray=\"6,3\""), CirclePoints(300, 240, 100)},
        {"highlighter line", ToolFixture("highlighter"), LinePoints(tagPOINT{60, 200}, tagPOINT{560, 230})},
        {"shape pen circle", shapePen, CirclePoints(300, 240, 100)},
        {"shape pen square", shapePen, SquarePoints(150, 100, 200)},
        {"shape pen arc", shapePen, arc},
        {"fancy pen", ToolFixture("fancypen"), CirclePoints(300, 240, 100)},
    };
    for (const ScreenCase& c : cases) {
        InkPage fresh;
        fresh.Tool(kPen, c.xml);
        fresh.ShowWholePage();
        fresh.Stroke(kPen, c.points);
        ASSERT_EQ(1u, fresh.Count()) << c.name;
        fresh.PaintRepaints();
        EXPECT_EQ(0, page_test::DifferingPixels(fresh.screen, fresh.Picture(), 8)) << c.name;
    }
}

TEST_F(Creation, TerminatingDropsStrokesWithoutAddingThem)
{
    page.Tool(kPen, PenXml());
    page.Tool(kOtherPen, PenXml());
    page.Press(kPen, tagPOINT{10, 10});
    page.Move(kPen, tagPOINT{60, 60});
    page.Press(kOtherPen, tagPOINT{10, 200});
    page.parent.refreshes.clear();

    EXPECT_FALSE(page.display.TerminateAnnotationCreation(0x0302)) << "a pointer that draws nothing";
    EXPECT_TRUE(page.display.TerminateAnnotationCreation(-1));
    EXPECT_FALSE(page.display.IsAnnotating(-1));
    EXPECT_FALSE(page.display.TerminateAnnotationCreation(-1)) << "nothing left";
    EXPECT_EQ(0u, page.Count());
    EXPECT_TRUE(page.parent.refreshes.empty()) << "nothing is redrawn";

    page.Press(kPen, tagPOINT{10, 10});
    EXPECT_TRUE(page.display.TerminateAnnotationCreation(kPen));
    EXPECT_FALSE(page.display.IsAnnotating(kPen));
    EXPECT_EQ(E_NOTIMPL, page.Release(kPen, tagPOINT{10, 10})) << "the release finds no stroke";
    EXPECT_EQ(0u, page.Count());
}

TEST_F(Creation, ToolQueriesAndHandOversReachTheToolManager)
{
    EXPECT_FALSE(page.creation->BoardHasToolUp(kBoard));
    page.Tool(kPen, PenXml());
    EXPECT_TRUE(page.creation->BoardHasToolUp(kBoard));
    EXPECT_FALSE(page.creation->BoardHasToolUp(kBoard + 1));
    EXPECT_FALSE(CAnnotationCreationLayer(nullptr).BoardHasToolUp(kBoard)) << "no tool manager";

    page.display.PrepareToolsForKavioInputStream(kPen, kOtherPen);
    EXPECT_EQ(DTT_PEN, page.tools.GetCurrentTool(kOtherPen)) << "the Kavio stream takes the pen's tool";
    const short later = 0x0302;
    page.tools.PutCachedTool(kBoard, boost::make_shared<CDrawingTool>(ToolFixture("highlighter")));
    page.display.PrepareToolsForInputStream(kBoard, later);
    EXPECT_EQ(DTT_HIGHLIGHTER, page.tools.GetCurrentTool(later)) << "the board's cached tool is handed out";
}

TEST_F(Creation, WithoutUtilitiesStrokesAreDrawnButNotHandedOver)
{
    CToolManager tools;
    tool_change_fixtures::CFakeBoardModels models;
    models.Set(kBoard, kImmediateModel);
    CAnnotationCreationLayer layer(&tools);
    EXPECT_EQ(E_FAIL, CAnnotationCreationLayer(nullptr).OnSetCurrentToolXML(kBoard, PenXml(), kPen, false));
    EXPECT_EQ(S_OK, layer.OnSetCurrentToolXML(kBoard, PenXml(), kPen, false));

    QImage screen(200, 200, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    {
        SDGraphicsContextPtr context = boost::make_shared<SDGraphicsContext>(&screen);
        CURSORACTION action = CURSORACTION_NONE;
        EXPECT_EQ(S_OK, layer.OnLButtonDown(kPen, context, 0, tagPOINT{20, 20}, action, SPECIAL_STATE_NONE));
        EXPECT_EQ(S_OK, layer.OnMouseMove(kPen, context, 0, tagPOINT{150, 150}));
        EXPECT_EQ(S_OK, layer.OnLButtonUp(kPen, context, 0, tagPOINT{160, 160}));
    }
    EXPECT_GT(page_test::InkedPixels(screen), 100) << "the stroke drew into the screen picture";
    EXPECT_FALSE(layer.IsAnnotating(-1));
    EXPECT_EQ(E_NOTIMPL, layer.OnRButtonDown(0, tagPOINT{1, 1}));
    EXPECT_FALSE(layer.IsErasing(kPen));
}

TEST_F(Creation, AHalfDrawnStrokeIsPaintedOverThePage)
{
    page.Tool(kOtherPen, ToolFixture("pen_blue"));
    page.Stroke(kOtherPen, LinePoints(tagPOINT{40, 400}, tagPOINT{600, 400}));
    page.Tool(kPen, PenXml());
    page.Press(kPen, tagPOINT{80, 80});
    page.Moves(kPen, {{140, 100}, {200, 160}, {260, 260}, {320, 300}, {420, 420}});
    EXPECT_TRUE(zbtest::MatchesGolden(page.Picture(), "creation-half-drawn", {24, 0.001}));
}

TEST(InkClock, ReadsTheInstalledClockAndRestoresThePrevious)
{
    const DWORD before = MarkerTickCount();
    {
        CSteppedInkClock outer(5000);
        EXPECT_EQ(5000u, MarkerTickCount());
        outer.Step(250);
        EXPECT_EQ(5250u, MarkerTickCount());
        {
            CSteppedInkClock inner(0xFFFFFFF0u);
            inner.Step(0x20);
            EXPECT_EQ(0x10u, MarkerTickCount()) << "wraps at 32 bits";
        }
        EXPECT_EQ(5250u, MarkerTickCount());
    }
    EXPECT_EQ(&PlatformMarkerClock(), &CurrentMarkerClock());
    EXPECT_LE(MarkerTickCount() - before, 60000u);
}
