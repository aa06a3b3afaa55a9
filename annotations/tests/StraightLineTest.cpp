#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CComPtr.h"
#include "CXMLAnnotationHelper.h"
#include "CoAnnotationStraightLine.h"
#include "StrokeTestSupport.h"
#include "WinTime.h"

namespace straight_line_test {

// A line read from element text through the document reader.
struct LineRef {
    explicit LineRef(const std::string& text)
    {
        IAnnotation4Base* a = nullptr;
        CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &a);
        holder.Attach(a);
        if (a && a->GetAnnotationType() == ANNOTATION_STRAIGHTLINE)
            l = static_cast<CoAnnotationStraightLine*>(a);
    }
    LineRef(float x1, float y1, float x2, float y2, const char* more = "")
        : LineRef("<line x1=\"" + std::to_string(x1) + "\" y1=\"" + std::to_string(y1) + "\" x2=\"" +
                  std::to_string(x2) + "\" y2=\"" + std::to_string(y2) + "\" stroke=\"#000000\" stroke-width=\"2\" " +
                  more + "/>")
    {
    }
    CoAnnotationStraightLine* operator->() const { return l; }
    CComPtr<IAnnotation4Base> holder;
    CoAnnotationStraightLine* l = nullptr;
};

void ExpectEnds(const CoAnnotationStraightLine* l, PointF start, PointF end)
{
    const PointF s = l->GetPoint(true, false), e = l->GetPoint(false, false);
    EXPECT_NEAR(start.X, s.X, 1e-3);
    EXPECT_NEAR(start.Y, s.Y, 1e-3);
    EXPECT_NEAR(end.X, e.X, 1e-3);
    EXPECT_NEAR(end.Y, e.Y, 1e-3);
}

TEST(StraightLine, DirectionClassesAndTheBox)
{
    const struct {
        PointF start, end;
        int direction;
    } cases[] = {
        {{10, 10}, {10, 10}, 1}, {{10, 10}, {30, 20}, 1}, {{30, 10}, {10, 20}, 2}, {{10, 10}, {10, 20}, 1},
        {{10, 20}, {30, 10}, 3}, {{30, 20}, {10, 10}, 4}, {{30, 10}, {10, 10}, 2},
    };
    for (const auto& c : cases) {
        LineRef l(c.start.X, c.start.Y, c.end.X, c.end.Y);
        ASSERT_TRUE(l.l);
        EXPECT_EQ(c.direction, l->GetDirection()) << c.start.X << "," << c.start.Y << " " << c.end.X << "," << c.end.Y;
        RectF b;
        l->get_RawPosition(&b);
        EXPECT_FLOAT_EQ(std::min(c.start.X, c.end.X), b.X);
        EXPECT_FLOAT_EQ(std::fabs(c.end.Y - c.start.Y), b.Height);
        // Resizing keeps each end in its corner.
        l->put_RawPosition(0, 0, 100, 50);
        const float sx = c.start.X <= c.end.X ? 0 : 100, sy = c.start.Y <= c.end.Y ? 0 : 50;
        ExpectEnds(l.l, PointF(sx, sy), PointF(100 - sx, 50 - sy));
    }
}

TEST(StraightLine, DirectionPropertyMovesTheEnds)
{
    LineRef l(0, 0, 40, 20);
    const struct {
        long direction;
        HRESULT hr;
        PointF start, end;
    } cases[] = {
        {2, S_OK, {40, 0}, {0, 20}}, {3, S_OK, {0, 20}, {40, 0}}, {4, S_OK, {40, 20}, {0, 0}},
        {7, E_NOTIMPL, {40, 20}, {0, 0}}, {1, S_OK, {0, 0}, {40, 20}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.hr, l->PutProperty(CLongProp(34, c.direction))) << c.direction;
        ExpectEnds(l.l, c.start, c.end);
        CLongProp read(34);
        l->GetProperty(&read);
        EXPECT_EQ(c.direction, read.m_value);
    }
}

TEST(StraightLine, Snapping)
{
    const PointF o(0, 0);
    const struct {
        bool snap45;
        float x, y;
        PointF expected;
    } cases[] = {
        {false, 100, 3, {100, 0}},     // within 2.5 degrees of right
        {false, 3, -100, {0, -100}},   // of up
        {false, -100, -3, {-100, 0}},  // of left
        {false, 100, 30, {100, 30}},   // free
        {false, 0, 0, {0, 0}},
        {true, 100, -90, {95, -95}},
        {true, -100, 90, {-95, 95}},
        {true, 100, 100, {100, 100}},
        {true, 10, -1, {10, 0}},
        {true, -80, -100, {-90, -90}},
        {true, 30, 10, {30, 0}},   // 108 degrees from up
        {true, 30, 20, {25, 25}},  // 124: the diagonal down right
        {true, 40, -96, {0, -96}},       // 22.6 degrees: 22 rounds down to up
        {true, 41, -96, {68.5f, -68.5f}},  // 23.1 degrees: 23 rounds up to the diagonal
    };
    for (const auto& c : cases) {
        const PointF p = CoAnnotationStraightLine::FindNearestAngleAndReturnPoint(c.snap45, o, c.x, c.y);
        EXPECT_NEAR(c.expected.X, p.X, 1e-3) << c.snap45 << " " << c.x << "," << c.y;
        EXPECT_NEAR(c.expected.Y, p.Y, 1e-3) << c.snap45 << " " << c.x << "," << c.y;
    }
}

TEST(StraightLine, RotationMovesTheEnds)
{
    LineRef l(0, 0, 10, 0);
    ASSERT_EQ(S_OK, l->put_Rotation(90));
    EXPECT_EQ(0, l->get_Rotation());
    ExpectEnds(l.l, PointF(5, -5), PointF(5, 5));
    RectF b;
    l->get_RawPosition(&b);
    EXPECT_NEAR(-5, b.Y, 1e-3);
    EXPECT_NEAR(10, b.Height, 1e-3);

    // Turned half round, the ends swap corners, and moving the box keeps them where they went.
    LineRef d(0, 0, 10, 10, "marker-end=\"url(#ArrowEnd0)\"");
    d->put_Rotation(180);
    ExpectEnds(d.l, PointF(10, 10), PointF(0, 0));
    EXPECT_EQ(4, d->GetDirection());
    d->put_RawPosition(0, 0, 20, 20);
    ExpectEnds(d.l, PointF(20, 20), PointF(0, 0));
    d->OffsetBoundingRect(5, 1);
    ExpectEnds(d.l, PointF(25, 21), PointF(5, 1));
}

TEST(StraightLine, MirroringSwapsTheEnds)
{
    LineRef l(0, 0, 40, 20);
    l->PutProperty(CBoolProp(50, false));
    ExpectEnds(l.l, PointF(0, 0), PointF(40, 20));
    l->PutProperty(CBoolProp(50, true));
    ExpectEnds(l.l, PointF(40, 0), PointF(0, 20));
    l->PutProperty(CBoolProp(51, true));
    ExpectEnds(l.l, PointF(40, 20), PointF(0, 0));
    EXPECT_FALSE(l->GetMirrorX());
}

TEST(StraightLine, HitTestsAndHandles)
{
    LineRef l(0, 0, 100, 0);
    EXPECT_EQ(HT_BODY, l->HitTestBody(PointF(50, 7), 1, 2));
    EXPECT_EQ(HT_NOTHING, l->HitTestBody(PointF(50, 9), 1, 2));
    EXPECT_EQ(HT_NOTHING, l->HitTestResizeHandles(PointF(100, 0), 1, 2));
    EXPECT_EQ(HT_RESIZE, l->HitTestResizeHandles(PointF(100, 0), 1, 16));
    float out = 1;
    ASSERT_EQ(S_OK, l->PositionHandle(HT_RESIZE, 1, 60, 52, true, &out));
    EXPECT_EQ(0, out);
    ExpectEnds(l.l, PointF(0, 0), PointF(56, 56));
    EXPECT_EQ(HT_RESIZE, l->HitTestResizeHandles(PointF(2, 3), 1, 16));
    l->PositionHandle(HT_RESIZE, 1, 70, 50, false, &out);
    ExpectEnds(l.l, PointF(70, 50), PointF(56, 56));
    EXPECT_EQ(2, l->GetDirection());
    l->PositionHandle(HT_ROTATE, 1, 0, 0, false, &out);
    ExpectEnds(l.l, PointF(70, 50), PointF(56, 56));
}

TEST(StraightLine, QuickClickStampsALine)
{
    const struct {
        const char* name;
        unsigned long held;
        std::vector<PointF> moves;
        PointF up;
        PointF end;
    } cases[] = {
        {"click", 200, {}, {12, 13}, {25, 25}},
        // The stamp puts the end below right, so its corner is the one the ends keep.
        {"click released above right", 100, {}, {11, 9}, {25, 25}},
        // The stamp keeps the aspect of the box the move left, and the box follows the ends.
        {"click moved left", 100, {{8, 11}}, {8, 11}, {23, 17.5f}},
        {"held too long", 201, {}, {12, 13}, {12, 13}},
        {"dragged too far", 0, {}, {14, 12}, {14, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CComPtr<IAnnotation4Base> made = CreateAnnotationObject(ANNOTATION_STRAIGHTLINE, nullptr);
        auto* l = static_cast<CoAnnotationStraightLine*>(made.p);
        unsigned long now = 5000;
        l->SetTickSource([&now] { return now; });
        SDGraphicsContextPtr none;
        l->OnCreateButtonDown(none, 10, 10, 0, 1);
        tagRECT invalid;
        for (const PointF& m : c.moves)
            l->OnCreateMouseMove(none, m.X, m.Y, 0, 1, &invalid);
        now += c.held;
        l->OnCreateButtonUp(none, c.up.X, c.up.Y, 1);
        ExpectEnds(l, PointF(10, 10), c.end);
        EXPECT_EQ(CoAnnotationStraightLine::CalculateStraightLineEndProperty(PointF(10, 10), c.end), l->GetDirection());
        RectF b;
        l->get_RawPosition(&b);
        l->put_RawPosition(b.X, b.Y, b.GetRight() + 10, b.GetBottom() + 10);
        ExpectEnds(l, PointF(10, 10), PointF(c.end.X + 10, c.end.Y + 10));
    }
}

TEST(StraightLine, InteractiveCreation)
{
    CComPtr<IAnnotation4Base> made = CreateAnnotationObject(ANNOTATION_STRAIGHTLINE, nullptr);
    auto* l = static_cast<CoAnnotationStraightLine*>(made.p);
    SDGraphicsContextPtr none;
    l->OnCreateButtonDown(none, 10, 10, 0, 1);
    l->SetCreateTick(GetTickCount() - 1000);
    EXPECT_EQ(E_INVALIDARG, l->OnCreateMouseMove(none, 50, 52, 4, 1, nullptr));
    tagRECT invalid;
    ASSERT_EQ(S_OK, l->OnCreateMouseMove(none, 50, 52, 4, 1, &invalid));
    EXPECT_EQ(10 - 18, invalid.left);
    EXPECT_EQ(52 + 18, invalid.bottom);
    ExpectEnds(l, PointF(10, 10), PointF(51, 51));
    // The shift of the last move still snaps.
    l->OnCreateButtonUp(none, 50, 30, 1);
    ExpectEnds(l, PointF(10, 10), PointF(40, 40));
    EXPECT_EQ(1, l->GetDirection());
}

TEST(StraightLine, AShortLineGivesTheStartHandleFirst)
{
    LineRef l(0, 0, 4, 0);
    ASSERT_EQ(HT_RESIZE, l->HitTestResizeHandles(PointF(2, 0), 1, 16));
    float out = 1;
    l->PositionHandle(HT_RESIZE, 1, -50, 0, false, &out);
    ExpectEnds(l.l, PointF(-50, 0), PointF(4, 0));
    CAtlArray<tagPenPointF> points;
    l->GetAnnotationAsVectorList(false, points, false);
    ASSERT_EQ(2u, points.GetCount());
    EXPECT_TRUE(points[0].connected);
    EXPECT_FALSE(points[1].connected);
}

TEST(StraightLine, MarkerInflation)
{
    CFloatProp inflation(18);
    LineRef plain(0, 0, 10, 10);
    plain->GetProperty(&inflation);
    EXPECT_FLOAT_EQ(1, inflation.m_value);
    EXPECT_EQ(E_NOTIMPL, plain->PutProperty(CFloatProp(18, 3)));
    LineRef arrow(0, 0, 10, 10, "marker-start=\"url(#ArrowStart0)\"");
    arrow->GetProperty(&inflation);
    EXPECT_FLOAT_EQ(4, inflation.m_value);
    const tagRECT small = plain->get_RedrawRect(false, 1), large = arrow->get_RedrawRect(false, 1);
    EXPECT_LT(large.left, small.left - 4);
}

TEST(StraightLine, DocumentRoundTrip)
{
    LineRef dashed(1, 2, 30, 40, "stroke-dasharray=\"4,2\"");
    const std::string saved = SaveToText(dashed.l, XSAVE_NORMAL).GetString();
    EXPECT_EQ(0u, saved.find("<line x1=\"1.00\" y1=\"2.00\" x2=\"30.00\" y2=\"40.00\" stroke-linecap=\"butt\"")) << saved;
    EXPECT_NE(std::string::npos, SaveToText(LineRef(1, 2, 3, 4).l, XSAVE_NORMAL).Find("stroke-linecap=\"round\""));
    // A missing end coordinate keeps those read before it, but neither the box, the class nor the stroke.
    EXPECT_EQ(E_INVALIDARG, LoadText(dashed.l, "<line x1=\"7\" y1=\"2\" x2=\"3\" stroke-width=\"1\"/>"));
    ExpectEnds(dashed.l, PointF(7, 2), PointF(3, 40));
    RectF kept;
    dashed->get_RawPosition(&kept);
    EXPECT_FLOAT_EQ(1, kept.X);
    EXPECT_FLOAT_EQ(38, kept.Height);
    EXPECT_EQ(1, dashed->GetDirection());
    CLongProp width(2);
    dashed->GetProperty(&width);
    EXPECT_EQ(2, width.m_value);

    // Marker names take the next number of a process-wide counter on every save.
    const std::regex numbers("(Square|Circle|Diamond|ArrowStart|ArrowEnd)[0-9]+");
    const char* const more[] = {"", "stroke-dasharray=\"4,2\" opacity=\"0.50\"",
                                "marker-start=\"url(#Square3)\" marker-end=\"url(#ArrowEnd1)\""};
    for (const char* m : more) {
        LineRef first(5, 50, 45, 10, m);
        const std::string text = SaveToText(first.l, XSAVE_NORMAL).GetString();
        LineRef second(text);
        ASSERT_TRUE(second.l) << text;
        EXPECT_EQ(std::regex_replace(text, numbers, "$1"),
                  std::regex_replace(std::string(SaveToText(second.l, XSAVE_NORMAL).GetString()), numbers, "$1"));
        ExpectEnds(second.l, PointF(5, 50), PointF(45, 10));
    }
    LineRef marked(5, 50, 45, 10, "marker-end=\"url(#ArrowEnd1)\"");
    const std::string exported = SaveToText(marked.l, XSAVE_EXPORT).GetString();
    EXPECT_LT(exported.find("<line"), exported.find("<marker id=\"ArrowEnd")) << exported;
    // Each save takes the counter's next number, and its definition carries the same name.
    std::smatch name;
    ASSERT_TRUE(std::regex_search(exported, name, std::regex("marker-end=\"url\\(#ArrowEnd([0-9]+)\\)\"")));
    const int first = std::stoi(name[1]);
    EXPECT_NE(std::string::npos, exported.find("<marker id=\"ArrowEnd" + std::to_string(first) + "\""));
    const std::string again = SaveToText(marked.l, XSAVE_EXPORT).GetString();
    EXPECT_NE(std::string::npos, again.find("url(#ArrowEnd" + std::to_string(first + 1) + ")")) << again;
    EXPECT_NE(std::string::npos, again.find("<marker id=\"ArrowEnd" + std::to_string(first + 1) + "\"")) << again;
}

TEST(StraightLine, LinkAndSoundIconsSitAtTheMiddle)
{
    LineRef l(0, 0, 100, 40);
    CAtlString out;
    EXPECT_EQ(HT_NOTHING, l->HitTestShortcutButton(0x80, PointF(50, 20), 1, out));
    EXPECT_FLOAT_EQ(50, l->GetContextButtonLocation(1).X);
    l->PutProperty(CStringProp(8, L"http://example.org/\u00e9"));
    EXPECT_EQ(HT_LINK, l->HitTestShortcutButton(0x80, PointF(50, 20), 1, out));
    EXPECT_STREQ(L"http://example.org/\u00e9", out.GetString());
    EXPECT_FLOAT_EQ(66, l->GetContextButtonLocation(1).X);
    l->PutProperty(CStringProp(11, L"ring.wav"));
    // The sound takes the middle square; the link moves one square left.
    EXPECT_EQ(HT_SOUND, l->HitTestSoundButton(0x100, PointF(50, 20), 1, out));
    EXPECT_EQ(HT_NOTHING, l->HitTestShortcutButton(0x80, PointF(50, 20), 1, out));
    EXPECT_EQ(HT_LINK, l->HitTestShortcutButton(0x80, PointF(35, 20), 1, out));
    EXPECT_EQ(HT_LINK, l->HitTestShortcutButton(0x80, PointF(23, 20), 1, out));
    EXPECT_EQ(HT_NOTHING, l->HitTestShortcutButton(0x80, PointF(22.9f, 20), 1, out));
    EXPECT_EQ(HT_NOTHING, l->HitTestSoundButton(0x100, PointF(59, 20), 1, out));
    // Both icons widen the redraw rectangle by their size.
    const tagRECT r = l->get_RedrawRect(false, 1);
    EXPECT_LT(r.left, -36);
}

}  // namespace straight_line_test
