#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "CComPtr.h"
#include "CInkServices.h"
#include "CTableRecognizer.h"
#include "CXMLAnnotationHelper.h"
#include "CoAnnotationCollection.h"
#include "CoAnnotationShape.h"
#include "StrokeTestSupport.h"

namespace ink_to_shape_test {

// A stroke's points, with the element text of a polyline through them.
struct Ink {
    CAtlArray<tagPenPointF> points;
    std::string text;
    CComPtr<IAnnotation4Base> annotation;

    Ink& Add(float x, float y)
    {
        tagPenPointF p;
        p.x = x, p.y = y;
        points.Add(p);
        return *this;
    }
    // Points from a to b, one per unit of the longer side.
    Ink& Line(PointF a, PointF b)
    {
        const int n = int(std::max(std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)));
        for (int i = 0; i <= n; ++i)
            Add(a.X + (b.X - a.X) * i / n, a.Y + (b.Y - a.Y) * i / n);
        return *this;
    }
    Ink& Circle(float cx, float cy, float r) { return Arc(cx, cy, r, r, 0, 360); }
    // Of the ellipse about (cx, cy), from angle a to b in degrees, one point per degree.
    Ink& Arc(float cx, float cy, float rx, float ry, int a, int b)
    {
        for (int d = a; a <= b ? d <= b : d >= b; d += a <= b ? 1 : -1)
            Add(float(cx + rx * std::cos(d * M_PI / 180)), float(cy + ry * std::sin(d * M_PI / 180)));
        return *this;
    }
    Ink& Polygon(std::initializer_list<PointF> corners)
    {
        for (const PointF* c = corners.begin(); c + 1 < corners.end(); ++c)
            Line(c[0], c[1]);
        return *this;
    }
    // Reads the stroke as a polyline with the attributes.
    IAnnotation4Base* Read(const std::string& attributes)
    {
        text = "<polyline points=\"";
        for (unsigned i = 0; i < points.GetCount(); ++i)
            text += std::to_string(points[i].x) + "," + std::to_string(points[i].y) + " ";
        text += "\" " + attributes + "/>";
        IAnnotation4Base* a = nullptr;
        CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &a);
        annotation.Attach(a);
        return a;
    }
};

const char RED_DASHED[] = "stroke=\"#ff0000\" stroke-width=\"5\" stroke-dasharray=\"10,5\"";

TEST(InkToShape, RedDashedCircleBecomesAShapeInItsStyle)
{
    Ink ink;
    IAnnotation4Base* pen = ink.Circle(100, 100, 50).Read(RED_DASHED);
    ASSERT_TRUE(pen);
    CDashStyleProp penDash(21);
    pen->GetProperty(&penDash);
    ASSERT_NE(eSDDashStyleSolid, penDash.m_value);
    CComPtr<IAnnotation4Base> shape = CAnnotationManipulator::DoRecognizeShape(pen, ink.points);
    ASSERT_TRUE(shape);
    ASSERT_EQ(ANNOTATION_SHAPE, shape->GetAnnotationType());
    EXPECT_EQ(CoAnnotationShape::KIND_ELLIPSE, static_cast<CoAnnotationShape*>(shape.p)->GetKind());
    CColorProp colour(0);
    CLongProp width(2);
    CDashStyleProp dash(21);
    shape->GetProperty(&colour);
    shape->GetProperty(&width);
    shape->GetProperty(&dash);
    EXPECT_EQ(0x000000FFu, colour.m_value);
    EXPECT_EQ(5, width.m_value);
    EXPECT_EQ(penDash.m_value, dash.m_value);
    RectF box;
    shape->get_RawPosition(&box);
    EXPECT_NEAR(100, box.X + box.Width / 2, 3);
    EXPECT_NEAR(100, box.Width, 6);
}

TEST(InkToShape, GesturesBecomeTheirFigures)
{
    const struct {
        const char* name;
        std::function<void(Ink&)> draw;
        int kind;
        unsigned points;  // of the polygon; 0 for none
        float startAngle;
    } cases[] = {
        {"square", [](Ink& i) { i.Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}); }, 1, 4, 0},
        {"triangle", [](Ink& i) { i.Polygon({{50, 0}, {100, 100}, {0, 100}, {50, 0}}); }, 1, 3, 0},
        {"inverted triangle", [](Ink& i) { i.Polygon({{0, 0}, {100, 0}, {50, 100}, {0, 0}}); }, 1, 3, 0},
        {"inverted U", [](Ink& i) { i.Arc(50, 100, 50, 100, 180, 360); }, 2, 0, 180},
        {"U", [](Ink& i) { i.Arc(50, 0, 50, 100, 180, 0); }, 2, 0, 0},
        {"right arc", [](Ink& i) { i.Arc(0, 50, 100, 50, -90, 90); }, 2, 0, 270},
        {"left arc", [](Ink& i) { i.Arc(100, 50, 100, 50, 270, 90); }, 2, 0, 90},
    };
    for (const auto& c : cases) {
        Ink ink;
        c.draw(ink);
        IAnnotation4Base* pen = ink.Read("stroke=\"#00ff00\" stroke-width=\"2\"");
        CComPtr<IAnnotation4Base> made = CAnnotationManipulator::DoRecognizeShape(pen, ink.points);
        ASSERT_TRUE(made) << c.name;
        ASSERT_EQ(ANNOTATION_SHAPE, made->GetAnnotationType()) << c.name;
        const auto* shape = static_cast<CoAnnotationShape*>(made.p);
        EXPECT_EQ(c.kind, shape->GetKind()) << c.name;
        EXPECT_EQ(c.points ? 1u : 0u, shape->GetPolygonCount()) << c.name;
        if (c.points)
            EXPECT_EQ(c.points, shape->GetPolygon(0).points.GetCount()) << c.name;
        else
            EXPECT_EQ(c.startAngle, shape->GetStartAngle()) << c.name;
    }
}

TEST(InkToShape, OtherClosedFiguresKeepTheThinnedStroke)
{
    Ink ink;
    ink.Polygon({{0, 0}, {100, 50}, {0, 100}, {100, 100}, {40, 60}, {10, 10}});
    IAnnotation4Base* pen = ink.Read("stroke=\"#000000\" stroke-width=\"2\"");
    CComPtr<IAnnotation4Base> made = CAnnotationManipulator::DoRecognizeShape(pen, ink.points);
    ASSERT_TRUE(made);
    const auto* shape = static_cast<CoAnnotationShape*>(made.p);
    ASSERT_EQ(1u, shape->GetPolygonCount());
    const CAtlArray<PointF>& kept = shape->GetPolygon(0).points;
    EXPECT_GE(kept.GetCount(), 5u);
    EXPECT_LT(kept.GetCount(), ink.points.GetCount() / 4);
}

TEST(InkToShape, LinesKeepTheirKind)
{
    const struct {
        const char* attributes;
        ANNOTATION_TYPE made;
    } cases[] = {
        {"stroke=\"#000000\" stroke-width=\"3\"", ANNOTATION_STRAIGHTLINE},
        {"hilighter=\"1\" stroke=\"#e0c000\" stroke-width=\"16\"", ANNOTATION_HILIGHTER},
    };
    for (const auto& c : cases) {
        Ink ink;
        IAnnotation4Base* source = ink.Line(PointF(10, 50), PointF(200, 52)).Read(c.attributes);
        ASSERT_TRUE(source) << c.attributes;
        CComPtr<IAnnotation4Base> made = CAnnotationManipulator::DoRecognizeShape(source, ink.points);
        ASSERT_TRUE(made) << c.attributes;
        EXPECT_EQ(c.made, made->GetAnnotationType());
        CAtlArray<tagPenPointF> points;
        made->GetAnnotationAsVectorList(false, points, false);
        ASSERT_EQ(2u, points.GetCount());
        EXPECT_FLOAT_EQ(10, points[0].x);
        EXPECT_FLOAT_EQ(200, points[1].x);
    }
}

TEST(InkToShape, NothingRecognisedGivesNull)
{
    Ink ink;
    IAnnotation4Base* pen = ink.Add(5, 5).Read("stroke=\"#000000\" stroke-width=\"3\"");
    CAtlArray<tagPenPointF> none;
    EXPECT_FALSE(CAnnotationManipulator::DoRecognizeShape(pen, none));
    EXPECT_FALSE(CAnnotationManipulator::DoRecognizeShape(nullptr, ink.points));
}

TEST(InkToShape, ConvertedInkIsAFilledPolygon)
{
    const struct {
        unsigned long colour;
        const char* fill;
    } cases[] = {{0x000000FF, "fill=\"#ff0000\""}, {0x00FF0000, "fill=\"#0000ff\""}, {0xFFFFFFFF, "fill=\"none\""}};
    for (const auto& c : cases) {
        Ink ink;
        IAnnotation4Base* pen = ink.Line(PointF(0, 0), PointF(40, 0)).Line(PointF(40, 0), PointF(20, 30)).Read(
            "stroke=\"#000000\" stroke-width=\"3\"");
        CComPtr<IAnnotation4Base> shape =
            CAnnotationManipulator::ConvertInkToShape(pen, c.colour, boost::shared_ptr<ITempFileManager>());
        ASSERT_TRUE(shape);
        EXPECT_EQ(ANNOTATION_SHAPE, shape->GetAnnotationType());
        const std::string saved = SaveToText(shape, XSAVE_NORMAL).GetString();
        EXPECT_NE(std::string::npos, saved.find(c.fill)) << saved;
    }
    EXPECT_FALSE(CAnnotationManipulator::ConvertInkToShape(nullptr, 0, boost::shared_ptr<ITempFileManager>()));
}

TEST(TableOutline, StrokesThatMayRuleATable)
{
    const struct {
        const char* name;
        PointF a, b;
        bool outline;
    } cases[] = {
        {"horizontal", {10, 50}, {300, 52}, true},
        {"vertical", {50, 10}, {53, 300}, true},
        {"diagonal", {10, 10}, {200, 200}, false},
    };
    for (const auto& c : cases) {
        Ink ink;
        IAnnotation4Base* pen = ink.Line(c.a, c.b).Read("stroke=\"#000000\" stroke-width=\"3\"");
        EXPECT_EQ(c.outline, CanBeTableOutLine(ink.points)) << c.name;
        EXPECT_EQ(c.outline, CAnnotationManipulator::CanRecognizedAsTableOutLine(pen)) << c.name;
        // A grid whose top and left sides the two straight strokes lie along.
        std::unique_ptr<CTableRecognizer> recognizer(CAnnotationManipulator::CreateTableRecognizer(nullptr));
        for (const auto& side : {std::vector<float>{0, 51, 400, 51}, {0, 300, 400, 300}, {51.5f, 0, 51.5f, 400},
                                 {400, 0, 400, 400}}) {
            CAtlArray<tagPenPointF> stroke;
            stroke.Add(tagPenPointF{side[0], side[1], true});
            stroke.Add(tagPenPointF{side[2], side[3], true});
            recognizer->AddLine(stroke);
        }
        CComPtr<IAnnotation4Base> held(pen);
        EXPECT_EQ(c.outline, recognizer->CanBeRecognizeAsOutline(held)) << c.name;
    }
    CComPtr<IAnnotation4Base> line = CreateAnnotationObject(ANNOTATION_STRAIGHTLINE, nullptr);
    ASSERT_EQ(S_OK, LoadText(line, "<line x1=\"10\" y1=\"50\" x2=\"300\" y2=\"50\" stroke-width=\"1\"/>"));
    EXPECT_TRUE(CAnnotationManipulator::CanRecognizedAsTableOutLine(line));
    Ink point;
    point.Add(3, 3);
    EXPECT_FALSE(CanBeTableOutLine(point.points));
    EXPECT_FALSE(CAnnotationManipulator::CanRecognizedAsTableOutLine(nullptr));
    EXPECT_FALSE(CAnnotationManipulator::HasOnlyPenAnnotations(nullptr));
}

// A new group holding the members in order.
CComPtr<IAnnotation4Base> Group(std::initializer_list<IAnnotation4Base*> members)
{
    auto* g = new CoAnnotationCollection(nullptr);
    for (IAnnotation4Base* m : members)
        g->InsertAnnotation2(m, -1);
    CComPtr<IAnnotation4Base> held;
    held.Attach(static_cast<IAnnotation4Base*>(g));
    return held;
}

TEST(TableOutline, GroupsOfStrokes)
{
    const char* const black = "stroke=\"#000000\" stroke-width=\"3\"";
    Ink across, down, slanted, slanted2;
    IAnnotation4Base* h = across.Line(PointF(10, 50), PointF(300, 52)).Read(black);
    IAnnotation4Base* v = down.Line(PointF(50, 10), PointF(53, 300)).Read(black);
    IAnnotation4Base* d = slanted.Line(PointF(10, 10), PointF(200, 200)).Read(black);
    IAnnotation4Base* d2 = slanted2.Line(PointF(300, 10), PointF(100, 210)).Read(black);
    CComPtr<IAnnotation4Base> line = CreateAnnotationObject(ANNOTATION_STRAIGHTLINE, nullptr);
    ASSERT_EQ(S_OK, LoadText(line, "<line x1=\"10\" y1=\"50\" x2=\"300\" y2=\"50\" stroke-width=\"1\"/>"));
    CComPtr<IAnnotation4Base> shape = CreateAnnotationObject(ANNOTATION_SHAPE, nullptr);
    ASSERT_EQ(S_OK, LoadText(shape, "<rect x=\"0\" y=\"0\" width=\"100\" height=\"2\" stroke-width=\"1\"/>"));
    const struct {
        const char* name;
        CComPtr<IAnnotation4Base> a;
        bool onlyPens, outline;
    } cases[] = {
        {"two ruling strokes", Group({h, v}), true, true},
        {"a slanted stroke, then a ruling one", Group({d, h}), true, true},
        {"slanted strokes", Group({d, d2}), true, false},
        {"empty", Group({}), true, false},
        {"a group of ruling strokes inside", Group({d, Group({v})}), true, true},
        {"a straight line among strokes", Group({h, line}), false, false},
        {"a straight line deeper inside", Group({h, Group({v, line})}), false, false},
        {"a shape among strokes", Group({shape, h}), false, false},
        {"a straight line alone", line, false, true},
        {"a shape alone", shape, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.onlyPens, CAnnotationManipulator::HasOnlyPenAnnotations(c.a)) << c.name;
        EXPECT_EQ(c.outline, CAnnotationManipulator::CanRecognizedAsTableOutLine(c.a)) << c.name;
    }
}

TEST(TableOutline, MiddlesFillTheGap)
{
    CAtlArray<PointF> out;
    const PointF m = CAnnotationManipulator::findMiddle(out, PointF(0, 7), PointF(200, 7));
    EXPECT_EQ(100, m.X);
    const float expected[] = {25, 75, 50, 125, 175, 150};
    ASSERT_EQ(6u, out.GetCount());
    for (unsigned i = 0; i < 6; ++i) {
        EXPECT_EQ(expected[i], out[i].X) << i;
        EXPECT_EQ(7, out[i].Y);
    }
}

// Answers what it is given.
class CannedRecognizer : public CInkServices {
public:
    explicit CannedRecognizer(std::vector<const wchar_t*> answers, bool opens = true)
        : m_answers(std::move(answers)), m_opens(opens) {}
    HRESULT OpenSession(bool, bool) override { return m_opens ? S_OK : E_FAIL; }
    HRESULT AddStroke(const CAtlArray<PointF>&) override { return S_OK; }
    HRESULT GetAnswers(CAtlArray<CAtlString>& answers) override
    {
        for (const wchar_t* a : m_answers)
            answers.Add(CAtlString(a));
        return S_OK;
    }

private:
    std::vector<const wchar_t*> m_answers;
    bool m_opens;
};

TEST(TableOutline, TextThatLooksLikeRuling)
{
    Ink ink;
    IAnnotation4Base* pen = ink.Line(PointF(0, 0), PointF(30, 30)).Read("stroke=\"#000000\" stroke-width=\"3\"");
    const struct {
        std::vector<const wchar_t*> answers;
        bool opens;
        bool expected;
    } cases[] = {
        {{L"ab1"}, true, false}, {{L"wow", L"E"}, true, false}, {{L"abc", L"xyz"}, true, true},
        {{L"", L"mo"}, true, true}, {{}, true, false}, {{L"abc"}, false, false},
    };
    for (const auto& c : cases) {
        CannedRecognizer recognizer(c.answers, c.opens);
        EXPECT_EQ(c.expected, CAnnotationManipulator::CanBeTextNotLikeOutLine(pen, &recognizer))
            << c.answers.size() << " answers";
    }
}

}  // namespace ink_to_shape_test
