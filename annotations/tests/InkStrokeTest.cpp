#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "AnnotationFactory.h"
#include "CaseProcesses.h"
#include "CAnnotationArray.h"
#include "CRect.h"
#include "InkTestSupport.h"
#include "SDRegion.h"
#include "SettingsStore.h"
#include "StrokeTestSupport.h"

namespace {

const eSDLineCap NO_CAP = static_cast<eSDLineCap>(16);

std::vector<PointF> PointsOf(CAnnotationInkbased* a)
{
    std::vector<PointF> out;
    for (int i = 0; i < a->GetNumberOfPoints(); ++i)
        out.push_back(a->GetPoint(i, false, true));
    return out;
}

void ExpectPoints(std::initializer_list<PointF> expected, CAnnotationInkbased* a, const char* name = "")
{
    std::vector<PointF> got = PointsOf(a);
    ASSERT_EQ(expected.size(), got.size()) << name;
    size_t i = 0;
    for (PointF p : expected) {
        EXPECT_FLOAT_EQ(p.X, got[i].X) << name << " point " << i;
        EXPECT_FLOAT_EQ(p.Y, got[i].Y) << name << " point " << i;
        ++i;
    }
}

eSDLineCap Cap(IAnnotation4Base* a, tag_PROPERTYID id)
{
    CLineCapProp p(id, eSDLineCapFlat);
    a->GetProperty(&p);
    return p.m_value;
}

// Averaging is read once per process and is on by default.
TEST(InkCaptureAveraged, SmoothedPointsThenReducedAtButtonUp)
{
    InkRef<CoAnnotationPen> pen;
    SDGraphicsContextPtr none;
    pen->OnCreateButtonDown(none, 0, 0, 0, 1);
    EXPECT_TRUE(pen->IsCreating());
    EXPECT_EQ(E_INVALIDARG, pen->OnCreateMouseMove(none, 27, 0, 0, 1, nullptr));
    tagRECT dirty{};
    ASSERT_EQ(S_OK, pen->OnCreateMouseMove(none, 27, 0, 0, 1, &dirty));
    ExpectPoints({{0, 0}, {3, 0}, {8, 0}}, pen.s);
    // The last four points (here all three), grown by the pen width + 2.
    EXPECT_EQ(-5, dirty.left);
    EXPECT_EQ(-5, dirty.top);
    EXPECT_EQ(13, dirty.right);
    EXPECT_EQ(5, dirty.bottom);
    pen->OnCreateButtonUp(none, 27, 0, 1);
    ExpectPoints({{0, 0}, {27, 0}}, pen.s);
    EXPECT_FALSE(pen->IsCreating());
}

// The last four points' box, grown by the pen width + 2, or by six pen widths with a start marker.
TEST(InkCapture, MoveDirtiesTheLastPointsAndTheMarkerRoom)
{
    const struct {
        eSDLineCap start, end;
        int grow;
    } cases[] = {{NO_CAP, NO_CAP, 4 + 2}, {NO_CAP, eSDLineCapArrowAnchor, 4 + 2}, {eSDLineCapArrowAnchor, NO_CAP, 4 * 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "caps " << c.start << "," << c.end);
        InkRef<CoAnnotationPen> pen;
        pen->PutProperty(CLongProp(2, 4));
        pen->PutProperty(CLineCapProp(19, c.start));
        pen->PutProperty(CLineCapProp(20, c.end));
        SDGraphicsContextPtr none;
        tagRECT dirty{};
        pen->OnCreateButtonDown(none, 0, 0, 0, 1);
        for (float x : {10, 20, 30, 40, 50, 60})
            pen->OnCreateMouseMove(none, x, x / 2, 0, 1, &dirty);
        // Whether the points are smoothed or not, the box is that of the last four.
        const std::vector<PointF> points = PointsOf(pen.s);
        ASSERT_GE(points.size(), 4u);
        tagRECT box{10000, 10000, -10000, -10000};
        for (size_t i = points.size() - 4; i < points.size(); ++i) {
            const LONG x = LONG(points[i].X), y = LONG(points[i].Y);
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
        EXPECT_EQ(box.left - c.grow, dirty.left);
        EXPECT_EQ(box.top - c.grow, dirty.top);
        EXPECT_EQ(box.right + c.grow, dirty.right);
        EXPECT_EQ(box.bottom + c.grow, dirty.bottom);
    }
}

// Averaging is read once per process: after any other capture the written switch would not be
// read, and once read it turns averaging off for the captures after it.
RUN_CASES_IN_PROCESSES_OF_THEIR_OWN(InkCaptureStraight);

TEST(InkCaptureStraight, PositionsAreKeptAsGiven)
{
    WritePreferenceInt(1, L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\ZENTA Quillon", L"PointAvg", 0,
                       L"com.korvix.Registry");
    InkRef<CoAnnotationPen> pen;
    SDGraphicsContextPtr none;
    tagRECT dirty{};
    pen->OnCreateButtonDown(none, 0, 0, 0, 1);
    pen->OnCreateMouseMove(none, 5, 0, 0, 1, &dirty);
    pen->OnCreateMouseMove(none, 10, 3, 0, 1, &dirty);
    pen->OnCreateButtonUp(none, 20, 3, 1);
    ExpectPoints({{0, 0}, {5, 0}, {10, 3}, {20, 3}}, pen.s);
}

TEST(InkStroke, IdenticalPositionsAddOnePointAndNoDraw)
{
    InkRef<CoAnnotationPen> pen;
    auto recorder = boost::make_shared<RecordingContext>();
    SDGraphicsContextPtr ctx = recorder;
    pen->AddPoint(ctx, PointF(4, 4), false, false, 1);
    EXPECT_EQ(2u, recorder->calls.size());  // rim and stroke of the new dot
    pen->AddPoint(ctx, PointF(4, 4), false, false, 1);
    EXPECT_EQ(2u, recorder->calls.size());
    EXPECT_FALSE(pen->InternalReallyAddPoint(PointF(4, 4)));
    EXPECT_EQ(1, pen->GetNumberOfPoints());
}

TEST(InkStroke, OnePointStrokeHasAUnitBoxAndNoMarkers)
{
    InkRef<CoAnnotationPen> pen;
    pen->PutProperty(CLineCapProp(19, eSDLineCapArrowAnchor));
    pen->PutProperty(CLineCapProp(20, eSDLineCapArrowAnchor));
    pen->PutProperty(CDashStyleProp(21, eSDDashStyleDash));
    SDGraphicsContextPtr none;
    pen->OnCreateButtonDown(none, 5, 7, 0, 1);
    pen->OnCreateButtonUp(none, 5, 7, 1);
    ASSERT_EQ(1, pen->GetNumberOfPoints());
    RectF v = pen->GetVirtualRect();
    EXPECT_EQ(RectF(5, 7, 1, 1).X, v.X);
    EXPECT_EQ(1, v.Width);
    EXPECT_EQ(1, v.Height);
    EXPECT_EQ(1, pen->GetMinRatio());
    EXPECT_EQ(NO_CAP, Cap(pen.s, 19));
    EXPECT_EQ(NO_CAP, Cap(pen.s, 20));
    CDashStyleProp dash(21, eSDDashStyleDot);
    pen->GetProperty(&dash);
    EXPECT_EQ(eSDDashStyleSolid, dash.m_value);
}

TEST(InkStroke, ResizeRatioIsTheSmallerScale)
{
    const struct {
        RectF raw;
        float ratio;
    } cases[] = {
        {RectF(0, 0, 100, 50), 1},
        {RectF(0, 0, 200, 50), 1},
        {RectF(10, 10, 200, 100), 2},
        {RectF(0, 0, 50, 50), 0.5f},
        {RectF(0, 0, 0, 50), 0},
    };
    for (const auto& c : cases) {
        InkRef<CoAnnotationPen> pen;
        Points(pen.s, {{0, 0}, {100, 50}});
        pen->put_RawPosition(c.raw);
        EXPECT_FLOAT_EQ(c.ratio, pen->GetMinRatio()) << c.raw.Width << "x" << c.raw.Height;
        EXPECT_FLOAT_EQ(3 * c.ratio, pen->GetAdjustedPenWidth());
        CFloatProp multiplier(22, 0);
        pen->GetProperty(&multiplier);
        EXPECT_FLOAT_EQ(c.ratio, multiplier.m_value);
    }
}

// Flat boxes map and erase without dividing by zero: no NaN reaches a point or the document.
TEST(InkStroke, FlatBoxesStayFinite)
{
    InkRef<CoAnnotationPen> pen;
    Points(pen.s, {{0, 0}, {100, 50}});
    pen->put_RawPosition(RectF(10, 10, 0, 0));
    CRect rect;
    pen->EraseCircle(tagPOINT{10, 10}, 5, &rect);
    for (int i = 0; i < pen->GetNumberOfPoints(); ++i) {
        PointF p = pen->GetPoint(i, true, false);
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    }
    CAtlStringA text = SaveToText(pen.s, XSAVE_NORMAL);
    EXPECT_EQ(-1, text.Find("nan"));
    InkRef<CoAnnotationPen> read;
    LoadText(read.s, "<polyline points=\"1,1 5,5 \" stroke-width=\"2\" OrigWidth=\"0\"/>");
    CFloatProp multiplier(22, 0);
    read->GetProperty(&multiplier);
    EXPECT_FLOAT_EQ(1, multiplier.m_value);
}

TEST(InkDrawing, PenRimAndMainStroke)
{
    const struct {
        const char* name;
        long alpha;
        eSDDashStyle dash;
        long width;
        bool emphasis;
        std::vector<std::pair<float, int>> calls;  // width, alpha
    } cases[] = {
        {"opaque", 255, eSDDashStyleSolid, 4, false, {{5, 128}, {3, 255}}},
        {"translucent", 200, eSDDashStyleSolid, 4, false, {{4, 200}}},
        {"dashed", 255, eSDDashStyleDash, 4, false, {{4, 255}}},
        {"emphasis", 255, eSDDashStyleSolid, 2, true, {{13, 255}}},
    };
    for (const auto& c : cases) {
        InkRef<CoAnnotationPen> pen;
        pen->PutProperty(CLongProp(2, c.width));
        pen->PutProperty(CLongProp(3, c.alpha));
        pen->PutProperty(CDashStyleProp(21, c.dash));
        Points(pen.s, {{10, 10}, {60, 40}, {90, 10}});
        auto recorder = boost::make_shared<RecordingContext>();
        pen->DrawAnnotation(recorder, RectF(0, 0, 200, 200), c.emphasis, 1);
        ASSERT_EQ(c.calls.size(), recorder->calls.size()) << c.name;
        for (size_t i = 0; i < c.calls.size(); ++i) {
            EXPECT_FLOAT_EQ(c.calls[i].first, recorder->calls[i].width) << c.name;
            EXPECT_EQ(uint32_t(c.calls[i].second), recorder->calls[i].argb >> 24) << c.name;
            EXPECT_EQ(3, recorder->calls[i].count) << c.name;
        }
    }
}

TEST(InkDrawing, PenSkipsOutsideTheRedrawRectAndFillsADot)
{
    InkRef<CoAnnotationPen> pen;
    Points(pen.s, {{10, 10}, {60, 40}});
    auto recorder = boost::make_shared<RecordingContext>();
    pen->DrawAnnotation(recorder, RectF(500, 500, 20, 20), false, 1);
    EXPECT_TRUE(recorder->calls.empty());
    InkRef<CoAnnotationPen> dot;
    Points(dot.s, {{10, 10}});
    dot->DrawAnnotation(recorder, RectF(0, 0, 100, 100), false, 1);
    ASSERT_EQ(1u, recorder->calls.size());
    EXPECT_EQ('e', recorder->calls[0].kind);
}

TEST(InkDrawing, HighlighterWidthFollowsScaleOnly)
{
    const struct {
        float scale;
        RectF raw;
        bool emphasis;
        float width;
        uint32_t alpha;  // a highlighter pen draws at 0.35
        bool highlighter;
    } cases[] = {
        {1, RectF(0, 0, 100, 50), false, 20, 89, true},
        {0.5f, RectF(0, 0, 100, 50), false, 10, 89, true},
        {1, RectF(0, 0, 200, 100), false, 20, 89, true},
        {1, RectF(0, 0, 100, 50), true, 20, 150, false},
    };
    for (const auto& c : cases) {
        InkRef<CoAnnotationHilighter> h;
        h->PutProperty(CLongProp(2, 20));
        Points(h.s, {{0, 0}, {100, 50}});
        h->put_RawPosition(c.raw);
        auto recorder = boost::make_shared<RecordingContext>();
        h->DrawAnnotation(recorder, RectF(0, 0, 1000, 1000), c.emphasis, c.scale);
        ASSERT_EQ(1u, recorder->calls.size());
        EXPECT_FLOAT_EQ(c.width, recorder->calls[0].width);
        EXPECT_EQ(c.alpha, recorder->calls[0].argb >> 24);
        EXPECT_EQ(c.highlighter, recorder->calls[0].highlighter);
    }
}

TEST(InkDrawing, HighlighterRefusesAlphaMarkersAndDashes)
{
    InkRef<CoAnnotationHilighter> h;
    for (tag_PROPERTYID id : {3u, 19u, 20u, 21u}) {
        CLongProp p(id, 200);
        EXPECT_EQ(E_NOTIMPL, h->PutProperty(p)) << id;
        EXPECT_EQ(E_NOTIMPL, h->GetProperty(&p)) << id;
    }
    EXPECT_EQ(128, h->GetAlpha());
    Points(h.s, {{3, 3}});
    auto recorder = boost::make_shared<RecordingContext>();
    h->DrawAnnotation(recorder, RectF(0, 0, 100, 100), false, 1);
    ASSERT_EQ(1u, recorder->calls.size());
    EXPECT_EQ('h', recorder->calls[0].kind);
}

TEST(InkDocument, ElementsAndWidthAttributes)
{
    const struct {
        const char* name;
        bool hilighter;
        std::initializer_list<PointF> points;
        RectF raw;  // zero width: unchanged
        XSAVE mode;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } cases[] = {
        {"pen points", false, {{1.26f, 2}, {3, 4.74f}}, RectF(), XSAVE_NORMAL,
         {"<polyline", "points=\"1.3,2.0 3.0,4.7 \"", "stroke-linecap=\"round\""}, {"OrigWidth", "hilighter"}},
        {"pen shrunk", false, {{0, 0}, {100, 100}}, RectF(0, 0, 50, 50), XSAVE_NORMAL,
         {"OrigWidth=\"4\"", "thicknessMultiplier=\"0.50\"", "stroke-width=\"2\""}, {}},
        {"pen dot in export", false, {{10, 10}}, RectF(), XSAVE_EXPORT, {"<ellipse", "rx=", "ry="}, {"points"}},
        {"highlighter", true, {{0, 0}, {10, 10}}, RectF(), XSAVE_NORMAL,
         {"hilighter=\"1\"", "stroke-linecap=\"round\"", "stroke-linejoin=\"round\""}, {"marker"}},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> a = CreateAnnotationObject(c.hilighter ? ANNOTATION_HILIGHTER : ANNOTATION_PEN, nullptr);
        auto* ink = static_cast<CAnnotationInkbased*>(a.p);
        ink->PutProperty(CLongProp(2, 4));
        Points(ink, c.points);
        if (c.raw.Width > 0)
            ink->put_RawPosition(c.raw);
        std::string text = SaveToText(ink, c.mode).GetString();
        for (const char* s : c.present)
            EXPECT_NE(std::string::npos, text.find(s)) << c.name << ": " << s << " in " << text;
        for (const char* s : c.absent)
            EXPECT_EQ(std::string::npos, text.find(s)) << c.name << ": " << s << " in " << text;
    }
}

TEST(InkDocument, OriginalWidthGivesTheMultiplier)
{
    InkRef<CoAnnotationPen> pen;
    ASSERT_EQ(S_OK, LoadText(pen.s, "<polyline points=\"0,0 10,10 \" stroke-width=\"2\" OrigWidth=\"4\"/>"));
    CLongProp width(2, 0);
    pen->GetProperty(&width);
    CFloatProp multiplier(22, 0);
    pen->GetProperty(&multiplier);
    EXPECT_EQ(4, width.m_value);
    EXPECT_FLOAT_EQ(0.5f, multiplier.m_value);
    EXPECT_FLOAT_EQ(2, pen->GetAdjustedPenWidth());
}

// The text without its identity attributes, which a new annotation writes anew.
std::string WithoutIdentity(std::string text)
{
    static const std::regex identities(" (xml:id|st_id)=\"[^\"]*\"");
    return std::regex_replace(text, identities, "");
}

// The multiplier is written as its two decimals read it back: one that reads as 1, or as 0 or
// less (which the reader takes as 1), is not written, and the drawn width is that of the written
// multiplier, so that the file draws as it says and writes the same again.
TEST(InkDocument, MultiplierAsWrittenDecidesTheWidthAttributes)
{
    const struct {
        float multiplier;
        const char* strokeWidth;
        const char* written;  // "thicknessMultiplier" as written, none when null
    } cases[] = {
        {1.004f, "stroke-width=\"200\"", nullptr},
        {0.004f, "stroke-width=\"200\"", nullptr},
        {-0.5f, "stroke-width=\"200\"", nullptr},
        {1.2549f, "stroke-width=\"250\"", "thicknessMultiplier=\"1.25\""},  // 250.98 drawn unrounded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        InkRef<CoAnnotationPen> pen;
        Points(pen.s, {{0, 0}, {100, 100}});
        pen->PutProperty(CLongProp(2, 200));
        pen->PutProperty(CFloatProp(22, c.multiplier));
        const std::string first = SaveToText(pen.s, XSAVE_NORMAL).GetString();
        EXPECT_NE(std::string::npos, first.find(c.strokeWidth)) << first;
        EXPECT_EQ(c.written != nullptr, first.find("OrigWidth") != std::string::npos) << first;
        if (c.written)
            EXPECT_NE(std::string::npos, first.find(c.written)) << first;
        InkRef<CoAnnotationPen> again;
        ASSERT_EQ(S_OK, LoadText(again.s, first.c_str()));
        EXPECT_EQ(WithoutIdentity(first), WithoutIdentity(SaveToText(again.s, XSAVE_NORMAL).GetString()));
    }
}

// Files that wrote a multiplier of 1.00 or 0.00 read as they always did: the original width and
// a multiplier of 1; written again, they carry that width alone.
TEST(InkDocument, WrittenMultipliersOfOneOrZeroReadAsTheOriginalWidth)
{
    for (const char* text :
         {"<polyline points=\"0,0 10,10 \" stroke-width=\"4\" OrigWidth=\"4\" thicknessMultiplier=\"1.00\"/>",
          "<polyline points=\"0,0 10,10 \" stroke-width=\"1\" OrigWidth=\"4\" thicknessMultiplier=\"0.00\"/>"}) {
        SCOPED_TRACE(text);
        InkRef<CoAnnotationPen> pen;
        ASSERT_EQ(S_OK, LoadText(pen.s, text));
        CLongProp width(2, 0);
        pen->GetProperty(&width);
        EXPECT_EQ(4, width.m_value);
        EXPECT_FLOAT_EQ(4, pen->GetAdjustedPenWidth());
        const std::string written = SaveToText(pen.s, XSAVE_NORMAL).GetString();
        EXPECT_NE(std::string::npos, written.find("stroke-width=\"4\"")) << written;
        EXPECT_EQ(std::string::npos, written.find("OrigWidth")) << written;
    }
}

TEST(InkDocument, EveryKindWritesTheSameBytesTwice)
{
    for (ANNOTATION_TYPE type : {ANNOTATION_PEN, ANNOTATION_HILIGHTER}) {
        CComPtr<IAnnotation4Base> a = CreateAnnotationObject(type, nullptr);
        auto* ink = static_cast<CAnnotationInkbased*>(a.p);
        Points(ink, {{1, 2}, {30.25f, 40}, {60, 5}});
        ink->put_RawPosition(RectF(1, 2, 118, 38));
        ink->put_Rotation(30);
        CAtlStringA first = SaveToText(ink, XSAVE_NORMAL);
        IAnnotation4Base* read = nullptr;
        ASSERT_EQ(S_OK, CXMLAnnotationHelper::CreateAnnotationFromXMLText(first, nullptr, &read)) << first;
        ASSERT_EQ(type, read->GetAnnotationType());
        CAtlStringA second = SaveToText(read, XSAVE_NORMAL);
        read->Release();
        EXPECT_STREQ(first, second);
    }
}

TEST(InkHitTest, SegmentsWithinTheirWidth)
{
    InkRef<CoAnnotationPen> pen;
    Points(pen.s, {{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(HT_BODY, pen->HitTestBody(PointF(50, 5), 1, 0));
    EXPECT_EQ(HT_NOTHING, pen->HitTestBody(PointF(50, 50), 1, 0));
}

TEST(InkErasing, CutsAndPieces)
{
    InkRef<CoAnnotationPen> pen;
    Points(pen.s, {{0, 0}, {100, 0}, {100, 100}});
    CRect rect;
    // The box meets the stroke's rectangle but no segment's.
    pen->EraseCircle(tagPOINT{10, 90}, 5, &rect);
    EXPECT_TRUE(rect.IsRectEmpty());
    EXPECT_EQ(3, pen->GetNumberOfPoints());
    bool restored = true;
    CAnnotationArray pieces;
    EXPECT_EQ(E_FAIL, pen->RestoreFromErasing(&restored, pieces));
    EXPECT_FALSE(restored);
    EXPECT_EQ(0u, pieces.GetCount());
}

TEST(InkErasing, HoleInASegmentGivesTwoPiecesWithTheirMarkers)
{
    for (bool polygon : {false, true}) {
        InkRef<CoAnnotationPen> pen;
        pen->PutProperty(CLineCapProp(19, eSDLineCapArrowAnchor));
        pen->PutProperty(CLineCapProp(20, eSDLineCapRoundAnchor));
        Points(pen.s, {{0, 50}, {200, 50}});
        CRect rect;
        if (polygon) {
            const PointF corners[4] = {{90, 40}, {110, 40}, {110, 60}, {90, 60}};
            pen->ErasePolygon(corners, &rect);
        } else {
            pen->EraseCircle(tagPOINT{100, 50}, 10, &rect);
        }
        EXPECT_FALSE(rect.IsRectEmpty());
        ExpectPoints({{0, 50}, {90, 50}, {110, 50}, {200, 50}}, pen.s, polygon ? "polygon" : "circle");
        EXPECT_FALSE(pen->IsConnected(1));
        bool restored = false;
        CAnnotationArray pieces;
        ASSERT_EQ(S_OK, pen->RestoreFromErasing(&restored, pieces));
        EXPECT_TRUE(restored);
        ASSERT_EQ(2u, pieces.GetCount());
        EXPECT_EQ(eSDLineCapArrowAnchor, Cap(pieces[0], 19));
        EXPECT_EQ(NO_CAP, Cap(pieces[0], 20));
        EXPECT_EQ(NO_CAP, Cap(pieces[1], 19));
        EXPECT_EQ(eSDLineCapRoundAnchor, Cap(pieces[1], 20));
        ExpectPoints({{110, 50}, {200, 50}}, static_cast<CAnnotationInkbased*>(pieces[1].p));
        ExpectPoints({{0, 50}, {200, 50}}, pen.s);
    }
}

TEST(InkErasing, CutEndWithACapGrowsTheRedrawAndLosesTheEndMarker)
{
    InkRef<CoAnnotationPen> pen;
    pen->PutProperty(CLineCapProp(19, eSDLineCapSquareAnchor));
    pen->PutProperty(CLineCapProp(20, eSDLineCapArrowAnchor));
    Points(pen.s, {{0, 0}, {50, 0}, {100, 0}});
    CRect rect;
    pen->EraseCircle(tagPOINT{100, 0}, 10, &rect);
    // The last point's box, grown 7 times (3 / 2 + 6) for the end cap.
    EXPECT_LE(rect.left, 100 - 49);
    EXPECT_GE(rect.right, 100 + 49);
    ExpectPoints({{0, 0}, {50, 0}, {90, 0}, {100, 0}}, pen.s);
    EXPECT_FALSE(pen->IsConnected(2));
    EXPECT_TRUE(pen->IsConnected(3));
    bool restored = false;
    CAnnotationArray pieces;
    ASSERT_EQ(S_OK, pen->RestoreFromErasing(&restored, pieces));
    ASSERT_EQ(1u, pieces.GetCount());
    EXPECT_EQ(eSDLineCapSquareAnchor, Cap(pieces[0], 19));
    EXPECT_EQ(NO_CAP, Cap(pieces[0], 20));
    ExpectPoints({{0, 0}, {50, 0}, {90, 0}}, static_cast<CAnnotationInkbased*>(pieces[0].p));
}

// Once the start is erased, each segment the circle swallows dirties seven times the width's room.
TEST(InkErasing, SwallowedSegmentsAfterAnErasedStartGrowTheRedrawSevenfold)
{
    InkRef<CoAnnotationPen> pen;
    Points(pen.s, {{0, 0}, {4, 0}, {8, 0}, {200, 0}});
    CRect rect;
    pen->EraseCircle(tagPOINT{4, 0}, 10, &rect);
    // (4, 0) grown by 10 + (3 / 2 + 2) with the start still there; then, the start erased,
    // (8, 0) grown by 10 + 7 x (3 / 2 + 2).
    EXPECT_EQ(8 - 31, rect.left);
    EXPECT_EQ(-31, rect.top);
    EXPECT_EQ(31, rect.bottom);
}

TEST(InkStroke, LoadedPointsAndTheirDirections)
{
    long coordinates[] = {0, 5, 10, 6};
    InkRef<CoAnnotationPen> pen;
    EXPECT_EQ(E_FAIL, pen->LoadFromISF(coordinates, 0, 0xFF, 90, 0));
    ASSERT_EQ(S_OK, pen->LoadFromISF(coordinates, 2, 0xFF, 90, 55));
    EXPECT_EQ(200, pen->GetAlpha());
    EXPECT_TRUE(pen->IsHorizontal());
    EXPECT_TRUE(pen->IsVertical());
    InkRef<CoAnnotationPen> flat;
    Points(flat.s, {{0, 5.2f}, {10, 5.9f}});
    EXPECT_FALSE(flat->IsHorizontal());
    // Segments are tested with half a width over 29, else with 15.
    const struct {
        long width;
        float y;
        HITTEST hit;
    } cases[] = {{40, 9, HT_BODY}, {40, 11, HT_NOTHING}, {29, 7, HT_BODY}, {29, 8.5f, HT_NOTHING}};
    for (const auto& c : cases) {
        InkRef<CoAnnotationPen> wide;
        wide->PutProperty(CLongProp(2, c.width));
        Points(wide.s, {{0, 0}, {100, 0}});
        EXPECT_EQ(c.hit, wide->HitTestBody(PointF(50, c.y), 1, 0)) << c.width << " " << c.y;
    }
}

TEST(InkErasing, RegionRemovesSegmentEndsAndPurges)
{
    InkRef<CoAnnotationPen> pen;
    Points(pen.s, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    SDRegion region(RectF(5, -5, 10, 10));
    CRect rect;
    pen->EraseRegion(region, &rect);
    EXPECT_FALSE(rect.IsRectEmpty());
    // The point before the one inside goes; the one inside stays.
    ExpectPoints({{10, 0}, {20, 0}, {30, 0}}, pen.s);
    EXPECT_TRUE(pen->IsStartErased());
}

// Cuts the segments ending at the given points: the point before each loses its connection.
void Cut(CAnnotationInkbased* a, std::initializer_list<unsigned> ends)
{
    a->SaveOriginalStateBeforeErase();
    for (unsigned i : ends)
        a->ReplaceSegmentStart(i, a->GetPoint(i, false, true));
}

TEST(InkErasing, PurgeKeepsWhatCanStillBeDrawn)
{
    const struct {
        std::initializer_list<unsigned> cuts;
        int left;
    } cases[] = {
        {{1, 3}, 3},     // false, true, false, true: only the leading point goes
        {{1, 2, 3}, 0},  // every point isolated but the last: one left, removed
        {{2}, 4},        // a cut inside keeps both runs
        {{1}, 3},
    };
    for (const auto& c : cases) {
        InkRef<CoAnnotationPen> pen;
        Points(pen.s, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
        Cut(pen.s, c.cuts);
        pen->PurgeEraserStrokes();
        EXPECT_EQ(c.left, pen->GetNumberOfPoints()) << c.cuts.size() << " cuts from " << *c.cuts.begin();
    }
    InkRef<CoAnnotationPen> pen;
    Points(pen.s, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    Cut(pen.s, {1, 3});
    pen->PurgeEraserStrokes();
    ExpectPoints({{10, 0}, {20, 0}, {30, 0}}, pen.s);
    EXPECT_TRUE(pen->IsConnected(0));
    EXPECT_FALSE(pen->IsConnected(1));
    EXPECT_TRUE(pen->IsConnected(2));
}

TEST(InkErasing, RestoreMakesOnePiecePerRunIncludingALoneMiddlePoint)
{
    InkRef<CoAnnotationPen> pen;
    Points(pen.s, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}});
    // Runs of 3, 1 and 2 points.
    Cut(pen.s, {3, 4});
    bool restored = false;
    CAnnotationArray pieces;
    ASSERT_EQ(S_OK, pen->RestoreFromErasing(&restored, pieces));
    ASSERT_EQ(3u, pieces.GetCount());
    ExpectPoints({{0, 0}, {10, 0}, {20, 0}}, static_cast<CAnnotationInkbased*>(pieces[0].p));
    ExpectPoints({{30, 0}}, static_cast<CAnnotationInkbased*>(pieces[1].p));
    ExpectPoints({{40, 0}, {50, 0}}, static_cast<CAnnotationInkbased*>(pieces[2].p));
    EXPECT_EQ(6, pen->GetNumberOfPoints());
}

TEST(InkStroke, InflationMarginsAndErasedMarkers)
{
    InkRef<CoAnnotationPen> pen;
    pen->PutProperty(CLongProp(2, 4));
    Points(pen.s, {{0, 0}, {100, 0}, {100, 100}});
    CFloatProp inflation(18, 0);
    pen->GetProperty(&inflation);
    EXPECT_FLOAT_EQ(2, inflation.m_value);
    EXPECT_EQ(E_NOTIMPL, pen->PutProperty(CFloatProp(18, 9)));
    // Half the width plus the selection margin of a stroke of several points.
    RectF r(0, 0, 100, 100);
    pen->AdjustBoundingRectToSelectionRect(r, 1);
    EXPECT_FLOAT_EQ(-7, r.X);
    EXPECT_FLOAT_EQ(114, r.Width);
    // With a marker the inflation is twice the width.
    pen->PutProperty(CLineCapProp(19, eSDLineCapArrowAnchor));
    pen->GetProperty(&inflation);
    EXPECT_FLOAT_EQ(8, inflation.m_value);
    // An erased start reports no marker, the stored one is kept for the undo.
    pen->SaveOriginalStateBeforeErase();
    pen->ReplaceSegmentStart(0, PointF(10, 0));
    EXPECT_EQ(NO_CAP, Cap(pen.s, 19));
    bool restored = false;
    CAnnotationArray pieces;
    pen->RestoreFromErasing(&restored, pieces);
    EXPECT_EQ(eSDLineCapArrowAnchor, Cap(pen.s, 19));
    // The redraw rectangle grows by the stored width, whatever the scale.
    pen->put_RawPosition(RectF(0, 0, 200, 200));
    RectF redraw = pen->get_RedrawRectF();
    EXPECT_FLOAT_EQ(-2, redraw.X);
    EXPECT_FLOAT_EQ(204, redraw.Width);
}

TEST(InkErasing, PiecesOfAScaledStrokeDrawAsWide)
{
    InkRef<CoAnnotationPen> pen;
    pen->PutProperty(CLongProp(2, 4));
    pen->PutProperty(CBoolProp(17, true));
    Points(pen.s, {{0, 50}, {200, 50}});
    pen->put_RawPosition(RectF(0, 50, 400, 2));
    CAnnotationArray pieces;
    ASSERT_EQ(S_OK, EraseAndRestore(pen.s, tagPOINT{200, 50}, 10, pieces));
    ASSERT_EQ(2u, pieces.GetCount());
    CFloatProp multiplier(22, 0);
    pieces[0]->GetProperty(&multiplier);
    EXPECT_FLOAT_EQ(2, multiplier.m_value);
    CBoolProp fixed(17, false);
    pieces[1]->GetProperty(&fixed);
    EXPECT_TRUE(fixed.m_value);
    // A fixed width ignores the ratio: no rim, the stored width.
    auto recorder = boost::make_shared<RecordingContext>();
    pen->DrawAnnotation(recorder, RectF(0, 0, 500, 500), false, 1);
    ASSERT_EQ(1u, recorder->calls.size());
    EXPECT_FLOAT_EQ(4, recorder->calls[0].width);
}

// A vertical segment beside a circle of radius 10 about (50, 50).
TEST(InkErasing, VerticalSegmentsBesideTheCircle)
{
    const struct {
        float x;
        float cut;  // half the hole, 0 when the segment stays whole
    } cases[] = {
        {40.1f, std::sqrt(100 - 9.9f * 9.9f)},  // inside the radius
        {39.8f, 0.1f},                          // left, within the half-unit margin
        {60.2f, 0},                             // right, at the same offset
    };
    for (const auto& c : cases) {
        InkRef<CoAnnotationPen> pen;
        Points(pen.s, {{c.x, 0}, {c.x, 100}});
        CRect rect;
        pen->EraseCircle(tagPOINT{50, 50}, 10, &rect);
        if (c.cut == 0) {
            EXPECT_EQ(2, pen->GetNumberOfPoints()) << c.x;
            EXPECT_TRUE(rect.IsRectEmpty()) << c.x;
            continue;
        }
        ASSERT_EQ(4, pen->GetNumberOfPoints()) << c.x;
        EXPECT_NEAR(50 - c.cut, pen->GetPoint(1, false, true).Y, 1e-4) << c.x;
        EXPECT_NEAR(50 + c.cut, pen->GetPoint(2, false, true).Y, 1e-4) << c.x;
        EXPECT_FALSE(pen->IsConnected(1)) << c.x;
    }
}

TEST(InkStroke, LongStrokeIsCapturedReducedErasedAndSaved)
{
    InkRef<CoAnnotationPen> pen;
    SDGraphicsContextPtr none;
    tagRECT dirty{};
    pen->OnCreateButtonDown(none, 0, 0, 0, 1);
    for (int i = 1; i < 20000; ++i)
        pen->OnCreateMouseMove(none, float(i % 2000), float(i / 2000 * 40 + (i % 7)), 0, 1, &dirty);
    pen->OnCreateButtonUp(none, 0, 400, 1);
    ASSERT_GT(pen->GetNumberOfPoints(), 100);
    CRect rect;
    for (int x = 0; x < 2000; x += 50)
        pen->EraseCircle(tagPOINT{x, 200}, 20, &rect);
    CAtlStringA text = SaveToText(pen.s, XSAVE_NORMAL);
    EXPECT_NE(-1, text.Find("<polyline"));
    bool restored = false;
    CAnnotationArray pieces;
    EXPECT_EQ(S_OK, pen->RestoreFromErasing(&restored, pieces));
    EXPECT_GT(pieces.GetCount(), 1u);
}

}  // namespace
