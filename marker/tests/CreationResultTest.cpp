// What a finished stroke becomes: recognised shapes, gesture commands that start the spotlight or
// the magnifier, and strokes cut by a tool change in the middle.
#include <gtest/gtest.h>

#include <memory>

#include "CDrawingTool.h"
#include "CreationTestSupport.h"
#include "LauncherTestSupport.h"

using namespace creation_test;
using namespace tool_change_fixtures;

namespace {

const CAtlStringA kShapePen("<polyline shaperecognition=\"1\" stroke=\"#008000\" stroke-width=\"5\" opacity=\"1\" />");
const CAtlStringA kGlintPen("<polyline glintpen=\"1\" stroke=\"#800080\" stroke-width=\"5\" opacity=\"1\" />");

unsigned long LineColour(IAnnotation4Base* a)
{
    CColorProp colour(0, 0);
    a->GetProperty(&colour);
    return colour.m_value;
}

}  // namespace

TEST(CreationRecognition, AShapePenTurnsARecognisedStrokeIntoItsShape)
{
    InkPage page;
    page.Tool(kPen, kShapePen);
    ASSERT_EQ(DTT_SHAPE_RECOGNITION_PEN, page.tools.GetCurrentTool(kPen));
    page.Stroke(kPen, CirclePoints(300, 240, 100));
    ASSERT_EQ(1u, page.Count());
    EXPECT_EQ(ANNOTATION_SHAPE, page.TypeAt(0)) << "the circle, not the ink";
    const CRect bounds = page.At(0)->get_RedrawRect(false, 1.0f);
    EXPECT_NEAR(300, (bounds.left + bounds.right) / 2, 15);
    EXPECT_NEAR(240, (bounds.top + bounds.bottom) / 2, 15);
    EXPECT_FALSE(page.display.IsAnnotating(kPen));
}

TEST(CreationRecognition, AHighlighterIsStraightenedOnlyWhenDrawnAsALine)
{
    struct HighlighterCase {
        const char* name;
        std::vector<tagPOINT> points;
        bool replaced;
    };
    const HighlighterCase cases[] = {
        {"line", LinePoints(tagPOINT{60, 200}, tagPOINT{560, 230}), true},
        {"circle", CirclePoints(300, 240, 100), false},
    };
    for (const HighlighterCase& c : cases) {
        InkPage page;
        page.Tool(kPen, ToolFixture("highlighter"));
        page.Press(kPen, c.points.front());
        for (size_t i = 1; i < c.points.size(); ++i)
            page.Move(kPen, c.points[i]);
        IAnnotation4Base* drawn = page.creation->GetLocalAnnotationCreation(kPen);
        drawn->AddRef();
        const size_t drawnPoints = [&] {
            CAtlArray<tagPenPointF> points;
            drawn->GetAnnotationAsVectorList(false, points, false);
            return size_t(points.GetCount());
        }();
        page.Release(kPen, c.points.back());

        ASSERT_EQ(1u, page.Count()) << c.name;
        EXPECT_EQ(ANNOTATION_HILIGHTER, page.TypeAt(0)) << c.name;
        EXPECT_EQ(c.replaced, page.At(0).p != drawn) << c.name;
        const std::vector<tagPenPointF> points = page.PointsAt(0);
        ASSERT_FALSE(points.empty()) << c.name;
        if (c.replaced) {
            EXPECT_LT(points.size(), drawnPoints / 4) << "a straight line needs few points";
            for (const tagPenPointF& point : points) {
                const float onLine = 200 + (point.x - 60) * 30 / 500;
                EXPECT_NEAR(onLine, point.y, 2) << c.name << " at x " << point.x;
            }
        }
        drawn->Release();
    }
}

TEST(CreationRecognition, APlainPenKeepsItsCircle)
{
    InkPage page;
    page.Tool(kPen, PenXml());
    page.Stroke(kPen, CirclePoints(300, 240, 100));
    ASSERT_EQ(1u, page.Count());
    EXPECT_EQ(ANNOTATION_PEN, page.TypeAt(0));
}

class CreationGesture : public launchertest::LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        page.reset(new InkPage);
        page->Tool(kPen, kGlintPen);
        ASSERT_EQ(DTT_GLINT_PEN, page->tools.GetCurrentTool(kPen));
    }
    void TearDown() override
    {
        page.reset();
        LauncherTest::TearDown();
    }

    std::unique_ptr<InkPage> page;
};

TEST_F(CreationGesture, ACircleStartsTheSpotlightOnceAndLeavesNoInk)
{
    const std::string spotlight = Stub("editor/bin/Screen Spotlight");
    Stub("editor/bin/Magnifier");
    page->parent.refreshes.clear();
    page->Stroke(kPen, CirclePoints(300, 240, 100));

    const std::vector<launchertest::Call> calls = Calls(1);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(spotlight, calls[0].front());
    EXPECT_EQ(0u, page->Count());
    EXPECT_FALSE(page->display.IsAnnotating(kPen));
    ASSERT_FALSE(page->parent.refreshes.empty());
    EXPECT_FALSE(page->parent.refreshes.back().fast) << "the ink drawn on the screen is painted over";
    const QImage picture = page->Picture();
    EXPECT_EQ(0, page_test::DifferingPixels(picture, InkPage().Picture(), 8)) << "the page shows no ink";
}

TEST_F(CreationGesture, ACircleLeavesNoInkWhenTheSpotlightIsNotInstalled)
{
    page->Stroke(kPen, CirclePoints(300, 240, 100));
    EXPECT_EQ(0u, page->Count());
    EXPECT_TRUE(Records().empty());
}

TEST_F(CreationGesture, ASquareStartsTheMagnifier)
{
    Stub("editor/bin/Screen Spotlight");
    const std::string magnifier = Stub("editor/bin/Magnifier");
    page->Stroke(kPen, SquarePoints(150, 100, 200));

    const std::vector<launchertest::Call> calls = Calls(1);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(magnifier, calls[0].front());
    EXPECT_EQ(0u, page->Count());
}

TEST_F(CreationGesture, AnUnrecognisedStrokeStaysInk)
{
    Stub("editor/bin/Screen Spotlight");
    Stub("editor/bin/Magnifier");
    page->Stroke(kPen, {{100, 100}, {130, 180}, {170, 90}, {220, 200}, {260, 95}});
    ASSERT_EQ(1u, page->Count());
    EXPECT_EQ(ANNOTATION_PEN, page->TypeAt(0));
    EXPECT_TRUE(Records().empty());
}

TEST(CreationToolChange, ADrawingPointerEndsItsStrokeAndGoesOnWithTheNewTool)
{
    InkPage page;
    page.Tool(kPen, PenXml());
    page.Tool(kOtherPen, PenXml());
    page.Press(kOtherPen, tagPOINT{50, 400});
    page.Move(kOtherPen, tagPOINT{100, 400});
    page.Press(kPen, tagPOINT{100, 100});
    page.Moves(kPen, {{150, 120}, {200, 150}, {251, 181}});

    const tagPOINT cut = LastPoint(page.creation->GetLocalAnnotationCreation(kPen));
    EXPECT_EQ(S_OK, page.Tool(kPen, ToolFixture("pen_blue")));
    ASSERT_EQ(1u, page.Count()) << "the first stroke is on the page";
    EXPECT_EQ(0x0000FFu, LineColour(page.At(0)) & 0xFFFFFF) << "red (0x00BBGGRR)";
    EXPECT_EQ(cut.x, LastPoint(page.At(0)).x) << "it ends where it was cut";
    EXPECT_EQ(cut.y, LastPoint(page.At(0)).y);
    IAnnotation4Base* second = page.creation->GetLocalAnnotationCreation(kPen);
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(page.display.IsAnnotating(kOtherPen)) << "the other pointer's stroke is left alone";

    page.Moves(kPen, {{300, 200}, {350, 220}});
    page.Release(kPen, tagPOINT{400, 240});
    ASSERT_EQ(2u, page.Count());
    EXPECT_EQ(second, page.At(1).p);
    EXPECT_EQ(0xFF0000u, LineColour(page.At(1)) & 0xFFFFFF) << "blue";
    const std::vector<tagPenPointF> points = page.PointsAt(1);
    ASSERT_FALSE(points.empty());
    EXPECT_FLOAT_EQ(float(cut.x), points.front().x) << "the second stroke starts at the cut";
    EXPECT_FLOAT_EQ(float(cut.y), points.front().y);
}

TEST(CreationToolChange, APointerThatIsNotDrawingCutsNothing)
{
    InkPage page;
    page.Tool(kPen, PenXml());
    page.Press(kPen, tagPOINT{100, 100});
    page.Move(kPen, tagPOINT{150, 150});
    IAnnotation4Base* stroke = page.creation->GetLocalAnnotationCreation(kPen);

    EXPECT_EQ(S_OK, page.Tool(kOtherPen, ToolFixture("pen_blue")));
    EXPECT_EQ(0u, page.Count());
    EXPECT_EQ(stroke, page.creation->GetLocalAnnotationCreation(kPen));
    EXPECT_FALSE(page.display.IsAnnotating(kOtherPen));
}

TEST(CreationToolChange, OnlyABellagonContactChangeCutsTheStrokeOfPointerZero)
{
    struct BellagonCase {
        const char* name;
        unsigned char model;
        std::string meta;
        bool cut;
    };
    const BellagonCase cases[] = {
        {"Bellagon contact", 155, ContactMeta(kPen), true},
        {"Bellagon software change", 155, SoftwareMeta(kPen), false},
        {"contact on another family", kImmediateModel, ContactMeta(kPen), false},
    };
    for (const BellagonCase& c : cases) {
        InkPage page;
        page.models.Set(kBoard, c.model);
        page.tools.PutCurrentTool(0, boost::make_shared<CDrawingTool>(PenXml()));
        page.Press(0, tagPOINT{100, 100});
        page.Moves(0, {{150, 130}, {200, 161}});
        ASSERT_TRUE(page.display.IsAnnotating(0)) << c.name;
        const tagPOINT cut = LastPoint(page.creation->GetLocalAnnotationCreation(0));

        EXPECT_EQ(S_OK, page.Tool(kPen, ToolChange("pen_blue", c.meta))) << c.name;
        EXPECT_EQ(c.cut ? 1u : 0u, page.Count()) << c.name;
        EXPECT_EQ(!c.cut, page.display.IsAnnotating(0)) << c.name;
        if (c.cut) {
            EXPECT_EQ(cut.x, LastPoint(page.At(0)).x) << c.name;
            EXPECT_EQ(cut.y, LastPoint(page.At(0)).y) << c.name;
        }
    }
}
