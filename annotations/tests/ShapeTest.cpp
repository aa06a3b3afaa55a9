#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "CBrushProperties.h"
#include "CComPtr.h"
#include "CXMLAnnotationHelper.h"
#include "CoAnnotationShape.h"
#include "SDBrushHelper.h"
#include "StrokeTestSupport.h"
#include "WinTime.h"

namespace shape_test {

// A shape read from element text through the document reader.
struct ShapeRef {
    explicit ShapeRef(const std::string& text)
    {
        IAnnotation4Base* a = nullptr;
        hr = CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &a);
        holder.Attach(a);
        if (a && a->GetAnnotationType() == ANNOTATION_SHAPE)
            s = static_cast<CoAnnotationShape*>(a);
    }
    CoAnnotationShape* operator->() const { return s; }
    HRESULT hr = E_FAIL;
    CComPtr<IAnnotation4Base> holder;
    CoAnnotationShape* s = nullptr;
};

// The shape's own points of the polygon, "x,y " each.
std::string PolygonText(const CoAnnotationShape& s, unsigned k)
{
    std::string out;
    const CMyPolygon& p = s.GetPolygon(k);
    for (unsigned i = 0; i < p.points.GetCount(); ++i)
        out += std::to_string(int(p.points[i].X)) + "," + std::to_string(int(p.points[i].Y)) + " ";
    return out;
}

RectF Box(IAnnotation4Base* a)
{
    RectF r;
    a->get_RawPosition(&r);
    return r;
}

TEST(ShapeDocument, ElementsGiveTheirFigureAndBox)
{
    const struct {
        const char* text;
        int kind;
        RectF box;
        const char* polygon;  // null: no polygon
    } cases[] = {
        {"<rect x=\"4\" y=\"6\" width=\"0\" height=\"-5\" stroke-width=\"1\"/>", 1, {4, 6, 1, 1}, "4,6 5,6 5,7 4,7 "},
        {"<rect x=\"4\" y=\"6\" width=\"10\" height=\"20\" stroke-width=\"1\"/>", 1, {4, 6, 10, 20}, "4,6 14,6 14,26 4,26 "},
        {"<ellipse cx=\"50\" cy=\"40\" rx=\"20\" ry=\"10\" stroke-width=\"1\"/>", 0, {30, 30, 40, 20}, nullptr},
        {"<arc pointx=\"10\" pointy=\"20\" width=\"30\" height=\"40\" start-angle=\"180\" sweep-angle=\"180\" "
         "stroke-width=\"1\"/>", 2, {10, 20, 30, 20}, nullptr},
        // Counter-clockwise on screen: reversed; the repeated and closing points go.
        {"<polygon points=\"0,0 0,10 10,10 10,10 10,0 0,0\" stroke-width=\"1\"/>", 1, {0, 0, 10, 10},
         "0,0 10,0 10,10 0,10 "},
        {"<path d=\"M0.00 0.00 L8.00 0.00 L8.00 8.00 z\" stroke-width=\"1\"/>", 1, {0, 0, 8, 8}, "0,0 8,0 8,8 "},
        {"<unknownshape stroke-width=\"1\"/>", 1, {0, 0, 0, 0}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CComPtr<IAnnotation4Base> made = CreateAnnotationObject(ANNOTATION_SHAPE, nullptr);
        ASSERT_EQ(S_OK, LoadText(made, c.text));
        auto* s = static_cast<CoAnnotationShape*>(made.p);
        EXPECT_EQ(c.kind, s->GetKind());
        const RectF b = Box(s);
        EXPECT_FLOAT_EQ(c.box.X, b.X);
        EXPECT_FLOAT_EQ(c.box.Y, b.Y);
        EXPECT_FLOAT_EQ(c.box.Width, b.Width);
        EXPECT_FLOAT_EQ(c.box.Height, b.Height);
        ASSERT_EQ(c.polygon ? 1u : 0u, s->GetPolygonCount());
        if (c.polygon)
            EXPECT_EQ(c.polygon, PolygonText(*s, 0));
    }
}

TEST(ShapeDocument, ElementsWithoutTheirDataFail)
{
    const struct {
        const char* text;
        HRESULT hr;
    } cases[] = {
        {"<rect x=\"4\" y=\"6\" width=\"1\" stroke-width=\"1\"/>", E_INVALIDARG},
        {"<rect x=\"4\" y=\"\" width=\"1\" height=\"1\" stroke-width=\"1\"/>", E_FAIL},
        {"<ellipse cx=\"1\" cy=\"1\" rx=\"1\" stroke-width=\"1\"/>", E_INVALIDARG},
        {"<arc pointx=\"1\" pointy=\"1\" width=\"1\" height=\"1\" start-angle=\"0\" stroke-width=\"1\"/>", E_INVALIDARG},
        {"<polygon stroke-width=\"1\"/>", E_INVALIDARG},
        {"<path stroke-width=\"1\"/>", E_INVALIDARG},
        {"<path d=\"L0.00 0.00 M8.00 0.00 L8.00 8.00 z\" stroke-width=\"1\"/>", E_INVALIDARG},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> made = CreateAnnotationObject(ANNOTATION_SHAPE, nullptr);
        EXPECT_EQ(c.hr, LoadText(made, c.text)) << c.text;
    }
}

TEST(ShapeDocument, DuplicatePointsGoOnePerRun)
{
    CMyPolygon p;
    for (PointF q : {PointF(0, 0), PointF(0, 0), PointF(0, 0), PointF(5, 0), PointF(5, 5), PointF(0, 0)})
        p.points.Add(q);
    p.RemoveDuplicates();
    ASSERT_EQ(4u, p.points.GetCount());
    const PointF expected[] = {{0, 0}, {0, 0}, {5, 0}, {5, 5}};
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i].X, p.points[i].X) << i;
        EXPECT_EQ(expected[i].Y, p.points[i].Y) << i;
    }
}

TEST(ShapeDocument, FillRules)
{
    SDBrushHelper::BeginDocument();
    const struct {
        const char* attributes;
        int kind;
        uint32_t colour;
        long alpha;
    } cases[] = {
        {"fill=\"none\" opacity=\"0.50\"", eSDBrushTypeTransparent, 0xFFFFFFFFu, 255},
        {"", eSDBrushTypeTransparent, 0xFFFFFFFFu, 255},
        {"style=\"stroke:none\"", eSDBrushTypeSolid, 0xFFFFFFFFu, 255},
        {"style=\"fill:url(#9999)\"", eSDBrushTypeSolid, 0xFFFFFFFFu, 255},
        {"fill=\"#ff8000\"", eSDBrushTypeSolid, 0xFFFF8000u, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        ShapeRef s(std::string("<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke=\"#000000\" stroke-width=\"2\" ") +
                   c.attributes + "/>");
        ASSERT_TRUE(s.s);
        EXPECT_EQ(c.kind, s->GetFill().GetActiveBrushType());
        EXPECT_EQ(c.colour, s->GetFill().solid.colour.GetValue());
        EXPECT_EQ(c.alpha, s->GetAlpha());
    }
}

TEST(ShapeDocument, FillIdsAndResolvedDefinitions)
{
    SDBrushHelper::BeginDocument();
    ShapeRef numbered("<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke-width=\"2\" fill=\"none\" st_id=\"100000\"/>");
    EXPECT_EQ(100000, numbered->GetFill().GetID());
    EXPECT_GE(SDBrushHelper::m_IDCounter, 100000);
    ShapeRef next("<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke-width=\"2\" fill=\"none\"/>");
    EXPECT_EQ(100001, next->GetFill().GetID());
    const std::string saved = SaveToText(numbered.s, XSAVE_NORMAL).GetString();
    EXPECT_NE(std::string::npos, saved.find("fill=\"none\" st_id=\"100000\"")) << saved;

    SDBrushConfigure hatch(42, CAtlString());
    hatch.SetActiveBrushType(eSDBrushTypeHatch);
    hatch.hatch.fore = Color(0xFF00FF00u);
    TiXmlDocument definitions;
    definitions.Parse(hatch.GetSVGString().GetString(), nullptr, TIXML_ENCODING_UTF8);
    ASSERT_EQ(S_OK, SDBrushHelper::LoadFromXML(definitions.FirstChildElement()));
    ShapeRef resolved("<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke-width=\"2\" style=\"fill:url(#42)\"/>");
    EXPECT_EQ(eSDBrushTypeHatch, resolved->GetFill().GetActiveBrushType());
    EXPECT_EQ(42, resolved->GetFill().GetID());
    CColorProp legacy(1);
    EXPECT_EQ(E_NOTIMPL, resolved->GetProperty(&legacy));
}

TEST(ShapeDocument, WithoutStrokeTheOutlineTakesTheFill)
{
    ShapeRef filled("<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke-width=\"4\" fill=\"#0000ff\"/>");
    CLongProp width(2);
    CColorProp colour(0);
    filled->GetProperty(&width);
    filled->GetProperty(&colour);
    EXPECT_EQ(0, width.m_value);
    EXPECT_EQ(0x00FF0000u, colour.m_value);
    ShapeRef empty("<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke-width=\"4\" fill=\"none\"/>");
    empty->GetProperty(&colour);
    EXPECT_EQ(0xFFFFFFFFu, colour.m_value);
}

TEST(ShapeDocument, TwoPolygonPathWritesOneMovePerPolygonAndOneClose)
{
    ShapeRef s("<path d=\"M0.00 0.00 L10.00 0.00 L10.00 10.00 M20.00 0.00 L30.00 0.00 L30.00 10.00 z\" "
               "stroke=\"#000000\" stroke-width=\"1\"/>");
    ASSERT_EQ(2u, s->GetPolygonCount());
    const std::string saved = SaveToText(s.s, XSAVE_NORMAL).GetString();
    EXPECT_NE(std::string::npos,
              saved.find("d=\"M0.00 0.00 L10.00 0.00 L10.00 10.00 M20.00 0.00 L30.00 0.00 L30.00 10.00 z\""))
        << saved;
    ShapeRef again(saved);
    EXPECT_EQ(2u, again->GetPolygonCount());
    // The second polygon reaches x = 30, but the float redraw rectangle looks at the first only.
    const RectF r = again->get_RedrawRectF();
    EXPECT_FLOAT_EQ(-0.5f, r.X);
    EXPECT_FLOAT_EQ(11, r.Width);
}

TEST(ShapeDocument, ArcWritesTwiceItsHeight)
{
    ShapeRef s("<arc pointx=\"10\" pointy=\"20\" width=\"30\" height=\"40\" start-angle=\"0\" sweep-angle=\"180\" "
               "stroke=\"#000000\" stroke-width=\"1\"/>");
    const std::string saved = SaveToText(s.s, XSAVE_NORMAL).GetString();
    EXPECT_NE(std::string::npos, saved.find("height=\"40.00\"")) << saved;
    EXPECT_FLOAT_EQ(20, Box(ShapeRef(saved).s).Height);
}

TEST(ShapeDocument, ShapesRoundTripByteForByte)
{
    SDBrushHelper::BeginDocument();
    const char* const texts[] = {
        "<rect x=\"1\" y=\"2\" width=\"30\" height=\"40\" stroke=\"#102030\" stroke-width=\"3\" fill=\"#ff0000\"/>",
        "<ellipse cx=\"50\" cy=\"40\" rx=\"20\" ry=\"10\" stroke=\"#000000\" stroke-width=\"2\" fill=\"none\" "
        "stroke-dasharray=\"6,2\" opacity=\"0.50\"/>",
        "<polygon points=\"0,0 40,0 20,30\" stroke=\"#00ff00\" stroke-width=\"5\" fill=\"#0000ff\" PicFill=\"1\" "
        "transform=\"rotate(30.00,20.00,15.00)\"/>",
        "<arc pointx=\"10\" pointy=\"20\" width=\"30\" height=\"40\" start-angle=\"90\" sweep-angle=\"180\" "
        "stroke=\"#000000\" stroke-width=\"1\"/>",
        "<path d=\"M0.00 0.00 L10.00 0.00 L10.00 10.00 M20.00 0.00 L30.00 0.00 L30.00 10.00 z\" stroke=\"#000000\" "
        "stroke-width=\"1\"/>",
    };
    for (const char* text : texts) {
        ShapeRef first(text);
        ASSERT_TRUE(first.s) << text;
        const CAtlStringA saved = SaveToText(first.s, XSAVE_NORMAL);
        ShapeRef second(saved.GetString());
        ASSERT_TRUE(second.s) << saved.GetString();
        EXPECT_STREQ(saved.GetString(), SaveToText(second.s, XSAVE_NORMAL).GetString());
    }
}

TEST(ShapeDocument, PatternFillWritesItsDefinitionOncePerSave)
{
    SDBrushHelper::BeginDocument();
    ShapeRef s("<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke=\"#000000\" stroke-width=\"1\"/>");
    SDBrushConfigure gradient(SDBrushHelper::GetNextAvailableID(false), CAtlString());
    gradient.SetActiveBrushType(eSDBrushTypeLinearGradient);
    gradient.gradient.first = Color(0xFFFF0000u);
    s->PutProperty(CBrushProperties(gradient));
    const int id = s->GetFill().GetID();
    SDBrushHelper::BeginSaveSVG();
    const std::string first = SaveToText(s.s, XSAVE_NORMAL).GetString();
    const std::string second = SaveToText(s.s, XSAVE_NORMAL).GetString();
    SDBrushHelper::EndSaveSVG();
    EXPECT_LT(first.find("<linearGradient"), first.find("<path")) << first;
    EXPECT_NE(std::string::npos, first.find("style=\"fill:url(#" + std::to_string(id) + ")\"")) << first;
    EXPECT_EQ(std::string::npos, second.find("<linearGradient")) << second;
}

// Fills.

TEST(ShapeFill, LegacyColourAndIds)
{
    ShapeRef s("<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke=\"#000000\" stroke-width=\"1\" fill=\"#ffffff\"/>");
    CColorProp legacy(1);
    ASSERT_EQ(S_OK, s->GetProperty(&legacy));
    EXPECT_EQ(0x00FFFFFFu, legacy.m_value);
    s->PutProperty(CLongProp(3, 0));
    s->GetProperty(&legacy);
    EXPECT_EQ(0xFFFFFFFFu, legacy.m_value);

    const int id = s->GetFill().GetID();
    s->PutProperty(CColorProp(1, 0x00FFFFFF));
    EXPECT_EQ(id, s->GetFill().GetID());
    s->PutProperty(CColorProp(1, 0x000000FF));
    EXPECT_NE(id, s->GetFill().GetID());

    // The same id with other settings takes a new id; another id keeps the shape's own.
    SDBrushConfigure mine = s->GetFill();
    mine.solid.colour = Color(0xFF00FF00u);
    const int before = mine.GetID();
    s->PutProperty(CBrushProperties(mine));
    EXPECT_NE(before, s->GetFill().GetID());
    SDBrushConfigure other(s->GetFill().GetID() + 1000, CAtlString());
    other.SetActiveBrushType(eSDBrushTypeSolid);
    other.solid.colour = Color(0xFF123456u);
    const int kept = s->GetFill().GetID();
    s->PutProperty(CBrushProperties(other));
    EXPECT_EQ(kept, s->GetFill().GetID());
    EXPECT_EQ(0xFF123456u & 0xFFFFFF, s->GetFill().solid.colour.GetValue() & 0xFFFFFF);

    s->PutProperty(CColorProp(1, 0xFFFFFFFF));
    EXPECT_EQ(eSDBrushTypeTransparent, s->GetFill().GetActiveBrushType());

    // The opacity is the fill's.
    s->PutProperty(CLongProp(3, 100));
    EXPECT_EQ(100, s->GetFill().alpha);
    CLongProp alpha(3);
    ASSERT_EQ(S_OK, s->GetProperty(&alpha));
    EXPECT_EQ(100, alpha.m_value);
}

TEST(ShapeFill, PictureFillStateProperties)
{
    ShapeRef s("<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke=\"#000000\" stroke-width=\"1\" fill=\"#00ff00\"/>");
    CLongProp kind(49);
    ASSERT_EQ(S_OK, s->GetProperty(&kind));
    EXPECT_EQ(CoAnnotationShape::KIND_PATH, kind.m_value);
    CLineCapProp cap(19);
    EXPECT_EQ(E_NOTIMPL, s->GetProperty(&cap));
    CStringProp texture(80);
    EXPECT_EQ(E_NOTIMPL, s->GetProperty(&texture));
    // Each step puts a flag and reads the hatch state after it.
    const struct {
        tag_PROPERTYID id;
        bool value;
        bool hatched;
    } steps[] = {{53, false, true}, {54, false, false}, {52, true, false}, {56, false, true},
                 {52, false, true}, {56, false, false}, {35, true, false}, {54, false, true}};
    for (const auto& c : steps) {
        s->PutProperty(CBoolProp(c.id, c.value));
        EXPECT_EQ(c.hatched, s->IsHatched()) << c.id;
    }
    s->PutProperty(CColorProp(55, 0x0000FF00));
    EXPECT_TRUE(s->IsHatched());
    s->PutProperty(CColorProp(55, 0x000000FF));
    EXPECT_FALSE(s->IsHatched());
    // Saving with the flag set stores the hatch as the picture-fill region.
    s->PutProperty(CBoolProp(58, true));
    EXPECT_EQ(std::string::npos, std::string(SaveToText(s.s, XSAVE_NORMAL).GetString()).find("PicFill"));
    s->PutProperty(CBoolProp(53, true));
    EXPECT_NE(std::string::npos, std::string(SaveToText(s.s, XSAVE_NORMAL).GetString()).find("PicFill=\"1\""));
}

// Interaction and geometry.

TEST(ShapeGeometry, ShiftDragSquaresTheBox)
{
    const struct {
        float x, y;
        PointF end;
    } cases[] = {{30, 15, {30, 30}}, {30, 5, {30, -10}}};
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> made = CreateAnnotationObject(ANNOTATION_SHAPE, nullptr);
        auto* s = static_cast<CoAnnotationShape*>(made.p);
        SDGraphicsContextPtr none;
        s->OnCreateButtonDown(none, 10, 10, 0, 1);
        s->SetCreateTick(GetTickCount() - 1000);
        tagRECT invalid;
        EXPECT_EQ(E_INVALIDARG, s->OnCreateMouseMove(none, c.x, c.y, 4, 1, nullptr));
        ASSERT_EQ(S_OK, s->OnCreateMouseMove(none, c.x, c.y, 4, 1, &invalid));
        EXPECT_EQ(10 - 15, invalid.left);
        s->OnCreateButtonUp(none, c.x, c.y, 1);
        const RectF b = Box(s);
        EXPECT_FLOAT_EQ(std::min(10.0f, c.end.Y), b.Y);
        EXPECT_FLOAT_EQ(20, b.Width);
        EXPECT_FLOAT_EQ(20, b.Height);
    }
}

TEST(ShapeGeometry, CreationRepaintsAroundTheStroke)
{
    const struct {
        const char* text;
        long grow;
    } cases[] = {
        {"<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\" stroke=\"#000000\" stroke-width=\"3\"/>", 15},
        {"<ellipse cx=\"1\" cy=\"1\" rx=\"1\" ry=\"1\" stroke=\"#000000\" stroke-width=\"3\"/>", 7},
        {"<ellipse cx=\"1\" cy=\"1\" rx=\"1\" ry=\"1\" stroke=\"#000000\" stroke-width=\"3\" stroke-dasharray=\"6,2\"/>", 15},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> made = CreateAnnotationObject(ANNOTATION_SHAPE, nullptr);
        ASSERT_EQ(S_OK, LoadText(made, c.text));
        SDGraphicsContextPtr none;
        made->OnCreateButtonDown(none, 10, 10, 0, 1);
        tagRECT invalid;
        ASSERT_EQ(S_OK, made->OnCreateMouseMove(none, 30.7f, 20.2f, 0, 1, &invalid));
        EXPECT_EQ(10 - c.grow, invalid.left) << c.text;
        EXPECT_EQ(10 - c.grow, invalid.top) << c.text;
        EXPECT_EQ(30 + c.grow, invalid.right) << c.text;
        EXPECT_EQ(20 + c.grow, invalid.bottom) << c.text;
    }
}

TEST(ShapeGeometry, RedrawRectangles)
{
    // A path, or a dashed outline, repaints five stroke widths around the box, and two more right and below.
    for (const char* text :
         {"<rect x=\"0\" y=\"0\" width=\"100\" height=\"60\" stroke=\"#000000\" stroke-width=\"3\"/>",
          "<ellipse cx=\"50\" cy=\"30\" rx=\"50\" ry=\"30\" stroke=\"#000000\" stroke-width=\"3\" stroke-dasharray=\"6,2\"/>"}) {
        ShapeRef s(text);
        const tagRECT r = s->get_RedrawRect(false, 1);
        EXPECT_EQ(-15, r.left) << text;
        EXPECT_EQ(-15, r.top) << text;
        EXPECT_EQ(117, r.right) << text;
        EXPECT_EQ(77, r.bottom) << text;
    }
    // A turned ellipse: its half extents swap, and half the stroke width is a whole number.
    ShapeRef e("<ellipse cx=\"50\" cy=\"40\" rx=\"50\" ry=\"20\" stroke=\"#000000\" stroke-width=\"3\"/>");
    e->put_Rotation(90);
    const RectF f = e->get_RedrawRectF();
    EXPECT_NEAR(29, f.X, 1e-3);
    EXPECT_NEAR(-11, f.Y, 1e-3);
    EXPECT_NEAR(43, f.Width, 1e-3);
    EXPECT_NEAR(103, f.Height, 1e-3);
}

TEST(ShapeGeometry, QuickClickStampsAShape)
{
    const struct {
        const char* name;
        unsigned long held;
        std::vector<PointF> moves;
        PointF up;
        RectF box;
    } cases[] = {
        {"click", 200, {}, {12, 13}, {10, 10, 20, 20}},
        {"click keeps the aspect of the box", 150, {{13, 11}}, {13, 11}, {10, 10, 20, 20.0f / 3}},
        {"held too long", 201, {}, {12, 13}, {10, 10, 2, 3}},
        {"dragged too far", 10, {{14, 11}}, {14, 11}, {10, 10, 4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CComPtr<IAnnotation4Base> made = CreateAnnotationObject(ANNOTATION_SHAPE, nullptr);
        auto* s = static_cast<CoAnnotationShape*>(made.p);
        uint32_t now = 0xFFFFFFA0u;  // the press spans the wrap of the tick count
        s->SetTickSource([&now] { return now; });
        SDGraphicsContextPtr none;
        s->OnCreateButtonDown(none, 10, 10, 0, 1);
        tagRECT invalid;
        for (const PointF& m : c.moves)
            s->OnCreateMouseMove(none, m.X, m.Y, 0, 1, &invalid);
        now += c.held;
        s->OnCreateButtonUp(none, c.up.X, c.up.Y, 1);
        const RectF b = Box(s);
        EXPECT_FLOAT_EQ(c.box.X, b.X);
        EXPECT_FLOAT_EQ(c.box.Y, b.Y);
        EXPECT_FLOAT_EQ(c.box.Width, b.Width);
        EXPECT_FLOAT_EQ(c.box.Height, b.Height);
    }
}

const char TWO_SQUARES[] = "<path d=\"M0.00 0.00 L20.00 0.00 L20.00 20.00 L0.00 20.00 M100.00 0.00 L120.00 0.00 "
                           "L120.00 20.00 L100.00 20.00 z\" stroke=\"#000000\" stroke-width=\"1\" fill=\"#ff0000\"/>";

TEST(ShapeGeometry, HitTests)
{
    const char* const rect = "<rect x=\"0\" y=\"0\" width=\"100\" height=\"60\" stroke=\"#000000\" stroke-width=\"3\" ";
    const struct {
        std::string text;
        PointF point;
        unsigned long flags;
        HITTEST expected;
    } cases[] = {
        {std::string(rect) + "fill=\"none\"/>", {100, 30}, 2, HT_BODY},
        {std::string(rect) + "fill=\"none\"/>", {50, 30}, 10, HT_INTERIOR},
        {std::string(rect) + "fill=\"none\"/>", {50, 30}, 2, HT_BODY},
        {std::string(rect) + "fill=\"none\"/>", {50, 30}, 0, HT_NOTHING},
        {std::string(rect) + "fill=\"#ff0000\"/>", {50, 30}, 10, HT_BODY},
        {std::string(rect) + "fill=\"none\"/>", {50, 80}, 10, HT_NOTHING},
        {"<ellipse cx=\"10\" cy=\"10\" rx=\"10\" ry=\"10\" stroke=\"#000000\" stroke-width=\"5\" fill=\"none\"/>",
         {10, 10}, 10, HT_INTERIOR},
        {"<ellipse cx=\"10\" cy=\"10\" rx=\"10\" ry=\"10\" stroke=\"#000000\" stroke-width=\"5\" fill=\"none\"/>",
         {1, 10}, 10, HT_BODY},
        {"<ellipse cx=\"7.5\" cy=\"50\" rx=\"7.5\" ry=\"50\" stroke=\"#000000\" stroke-width=\"5\" fill=\"none\"/>",
         {7.5f, 50}, 10, HT_BODY},
        // Only the first polygon of a path is tested.
        {TWO_SQUARES, {10, 10}, 8, HT_BODY},
        {TWO_SQUARES, {110, 10}, 8, HT_NOTHING},
    };
    for (const auto& c : cases) {
        ShapeRef s(c.text);
        EXPECT_EQ(c.expected, s->HitTestBody(c.point, 1, c.flags)) << c.text << " at " << c.point.X << "," << c.point.Y;
    }
}

TEST(ShapeGeometry, PickingTogglesOnHits)
{
    ShapeRef s("<rect x=\"0\" y=\"0\" width=\"100\" height=\"60\" stroke=\"#000000\" stroke-width=\"3\" fill=\"#ff0000\"/>");
    EXPECT_EQ(HT_BODY, s->ATSelectAnnotationIfHit(PointF(50, 30)));
    EXPECT_TRUE(s->IsPicked());
    s->ATSelectAnnotationIfHit(PointF(50, 30));
    EXPECT_FALSE(s->IsPicked());
    EXPECT_EQ(HT_NOTHING, s->ATSelectAnnotationIfHit(PointF(500, 30)));
    EXPECT_FALSE(s->IsPicked());
}

TEST(ShapeGeometry, PolygonsStretchIntoTheBox)
{
    ShapeRef s("<polygon points=\"0,0 10,0 10,10\" stroke=\"#000000\" stroke-width=\"1\"/>");
    s->put_RawPosition(100, 100, 200, 150);
    const PointF p = s->GetUnrotatedPolygonPoint(0, 2);
    EXPECT_FLOAT_EQ(200, p.X);
    EXPECT_FLOAT_EQ(150, p.Y);
    CAtlArray<tagPenPointF> list;
    s->GetAnnotationAsVectorList(false, list, true);
    ASSERT_EQ(3u, list.GetCount());
    EXPECT_FLOAT_EQ(10, list[2].x);
    // An ellipse read over it has no points.
    ASSERT_EQ(S_OK, LoadText(s.s, "<ellipse cx=\"1\" cy=\"1\" rx=\"1\" ry=\"1\" stroke-width=\"1\"/>"));
    EXPECT_EQ(1u, s->GetPolygonCount());
    list.RemoveAll();
    s->GetAnnotationAsVectorList(false, list, true);
    EXPECT_EQ(0u, list.GetCount());
}

TEST(ShapeGeometry, InnerPolygonLiesHalfTheStrokeInside)
{
    ShapeRef s("<rect x=\"0\" y=\"0\" width=\"100\" height=\"60\" stroke=\"#000000\" stroke-width=\"20\"/>");
    CAtlArray<PointF> inner;
    s->CalculateInnerPolygon(0, inner);
    ASSERT_EQ(4u, inner.GetCount());
    EXPECT_FLOAT_EQ(10, inner[0].X);
    EXPECT_FLOAT_EQ(10, inner[0].Y);
    EXPECT_FLOAT_EQ(90, inner[2].X);
    EXPECT_FLOAT_EQ(50, inner[2].Y);
}

TEST(ShapeTextBox, BestTextBoxInsideTheFigure)
{
    ShapeRef rect("<rect x=\"0\" y=\"0\" width=\"300\" height=\"60\" stroke=\"#000000\" stroke-width=\"3\" fill=\"#ff0000\"/>");
    const RectF r = CAnnotationManipulator::FindBestTextEditRect(rect.s);
    EXPECT_GE(r.X, 0.04f);
    EXPECT_LE(r.X + r.Width, 0.96f);
    EXPECT_GE(r.Width, 0.8f);
    EXPECT_GE(r.Height, 0.8f);
    ShapeRef triangle("<polygon points=\"0,100 50,0 100,100\" stroke=\"#000000\" stroke-width=\"1\" fill=\"#ff0000\"/>");
    // Its widest box at the middle is narrower than 0.3.
    const RectF t = CAnnotationManipulator::FindBestTextEditRect(triangle.s);
    EXPECT_EQ(0, t.Y);
    EXPECT_EQ(1, t.Width);
    ShapeRef circle("<ellipse cx=\"50\" cy=\"50\" rx=\"50\" ry=\"50\" stroke=\"#000000\" stroke-width=\"1\"/>");
    const RectF c = CAnnotationManipulator::FindBestTextEditRect(circle.s);
    EXPECT_GT(c.X, 0.1f);
    EXPECT_GT(c.Width, 0.3f);
    EXPECT_LT(c.Width, r.Width);
    // The middle of an L is outside it.
    ShapeRef ell("<polygon points=\"0,0 100,0 100,10 10,10 10,100 0,100\" stroke=\"#000000\" stroke-width=\"1\"/>");
    const RectF l = CAnnotationManipulator::FindBestTextEditRect(ell.s);
    EXPECT_EQ(0, l.X);
    EXPECT_EQ(1, l.Width);
    EXPECT_EQ(1, l.Height);
}

}  // namespace shape_test
