// Tables from ink lines: collecting strokes, the outline test, trimming, straightening, both
// cell finders and the table that comes out.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "AnnotationTypes.h"
#include "CAnnotationManipulator.h"
#include "CTableRecognizer.h"
#include "CoAnnotationTable.h"
#include "PictureTestSupport.h"

namespace {

typedef std::vector<float> Box;  // x, y, width, height

struct Recognizer {
    Recognizer() : r(new CTableRecognizer(nullptr)) {}
    Recognizer& Stroke(std::initializer_list<PointF> points)
    {
        CAtlArray<tagPenPointF> stroke;
        for (const PointF& p : points)
            stroke.Add(tagPenPointF{p.X, p.Y, true});
        r->AddLine(stroke);
        return *this;
    }
    Recognizer& Line(float x1, float y1, float x2, float y2) { return Stroke({PointF(x1, y1), PointF(x2, y2)}); }
    // Horizontal lines at the ys from x0 to x1 and vertical ones at the xs from y0 to y1.
    Recognizer& Grid(std::initializer_list<float> xs, std::initializer_list<float> ys)
    {
        for (float y : ys)
            Line(*xs.begin(), y, *(xs.end() - 1), y);
        for (float x : xs)
            Line(x, *ys.begin(), x, *(ys.end() - 1));
        return *this;
    }
    std::vector<Box> V() const
    {
        std::vector<Box> out;
        for (unsigned i = 0; i < r->GetVerticalLines().GetCount(); ++i)
            out.push_back({r->GetVerticalLines()[i]->x, r->GetVerticalLines()[i]->top, r->GetVerticalLines()[i]->bottom});
        return out;
    }
    std::vector<Box> H() const
    {
        std::vector<Box> out;
        for (unsigned i = 0; i < r->GetHorizontalLines().GetCount(); ++i)
            out.push_back({r->GetHorizontalLines()[i]->y, r->GetHorizontalLines()[i]->left,
                           r->GetHorizontalLines()[i]->right});
        return out;
    }
    std::unique_ptr<CTableRecognizer> r;
};

// The cells of a table text, in document order.
std::vector<Box> Cells(const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    std::vector<Box> cells;
    TiXmlElement* g = document.FirstChildElement("g");
    EXPECT_NE(g, nullptr) << xml;
    if (!g)
        return cells;
    EXPECT_STREQ(g->Attribute("class"), "table");
    for (TiXmlElement* c = g->FirstChildElement("svg"); c; c = c->NextSiblingElement("svg")) {
        EXPECT_STREQ(c->Attribute("class"), "cell");
        EXPECT_STREQ(c->Attribute("st_cellshow"), "1");
        double x = 0, y = 0, w = 0, h = 0;
        c->Attribute("x", &x);
        c->Attribute("y", &y);
        c->Attribute("width", &w);
        c->Attribute("height", &h);
        cells.push_back({float(x), float(y), float(w), float(h)});
    }
    return cells;
}

std::vector<Box> FoundCells(CTableRecognizer& r, bool alternative = false)
{
    CAtlStringA xml;
    const bool any = alternative ? r.CreateXML(xml) : r.CreateXML2(xml);
    const std::vector<Box> cells = Cells(xml.GetString());
    EXPECT_EQ(any, !cells.empty());
    return cells;
}

}  // namespace

TEST(TableRecognizerStrokeTest, StrokesBecomeLinesByTheirLongerSide)
{
    struct Case {
        const char* name;
        std::vector<PointF> points;
        std::vector<Box> v, h;
    };
    const Case cases[] = {
        {"single point", {PointF(5, 5)}, {}, {}},
        {"dot", {PointF(5, 5), PointF(5.005f, 5.005f)}, {}, {}},
        {"short", {PointF(5, 5), PointF(5.02f, 5)}, {}, {{5, 5, 5.02f}}},
        {"square is horizontal", {PointF(0, 0), PointF(40, 40)}, {}, {{20, 0, 40}}},
        {"tall", {PointF(10, 0), PointF(12, 7), PointF(14, 50)}, {{12, 0, 50}}, {}},
    };
    for (const Case& c : cases) {
        Recognizer rec;
        CAtlArray<tagPenPointF> stroke;
        for (const PointF& p : c.points)
            stroke.Add(tagPenPointF{p.X, p.Y, true});
        rec.r->AddLine(stroke);
        EXPECT_EQ(rec.V(), c.v) << c.name;
        EXPECT_EQ(rec.H(), c.h) << c.name;
    }
}

TEST(TableRecognizerStrokeTest, TouchingStrokesWithNearEndsJoin)
{
    Recognizer joined;
    joined.Line(50, 100, 50, 200).Line(55, 195, 55, 300);
    EXPECT_EQ(joined.V(), (std::vector<Box>{{50, 100, 300}}));

    Recognizer gap;
    gap.Line(50, 100, 50, 200).Line(55, 205, 55, 300);
    EXPECT_EQ(gap.V(), (std::vector<Box>{{50, 100, 200}, {55, 205, 300}}));

    Recognizer apart;  // overlapping spans, but too far sideways
    apart.Line(0, 50, 100, 50).Line(90, 61, 200, 61);
    EXPECT_EQ(apart.H(), (std::vector<Box>{{50, 0, 100}, {61, 90, 200}}));

    Recognizer farEnds;  // one inside the other, no end within 10
    farEnds.Line(0, 50, 300, 50).Line(100, 52, 200, 52);
    EXPECT_EQ(farEnds.H().size(), 2u);
}

TEST(TableRecognizerCellTest, GridLinesGiveCellsRowByRow)
{
    Recognizer one;
    one.Grid({0, 100}, {0, 50});
    EXPECT_EQ(FoundCells(*one.r), (std::vector<Box>{{0, 0, 100, 50}}));

    Recognizer four;
    four.Grid({0, 100, 200}, {0, 50, 100});
    const std::vector<Box> expected{{0, 0, 100, 50}, {100, 0, 100, 50}, {0, 50, 100, 50}, {100, 50, 100, 50}};
    EXPECT_EQ(FoundCells(*four.r), expected);
    EXPECT_EQ(FoundCells(*four.r, true), expected);
}

TEST(TableRecognizerCellTest, LinesThatStopShortStillCrossWithinOne)
{
    for (const auto& c : {std::make_pair(0.9f, size_t(1)), std::make_pair(1.0f, size_t(0))}) {
        Recognizer rec;
        rec.Line(0, 0, 100, 0).Line(0, 100, 100, 100).Line(0, c.first, 0, 100).Line(100, 0, 100, 100);
        EXPECT_EQ(FoundCells(*rec.r).size(), c.second) << c.first;
        EXPECT_EQ(CTableRecognizer::IsIntersected(0, c.first, 100), c.second == 1);
    }
    EXPECT_TRUE(CTableRecognizer::IsIntersected(50, 0, 100));
    EXPECT_TRUE(CTableRecognizer::IsIntersected(100.9f, 0, 100));
    EXPECT_FALSE(CTableRecognizer::IsIntersected(101, 0, 100));
    EXPECT_EQ(CTableRecognizer::GetSmallOne(-2, 3), -2);
    EXPECT_EQ(CTableRecognizer::GetSmallOne(-3, 3), 3);
}

TEST(TableRecognizerCellTest, AlternativeFinderSkipsCellsWithShortSidesBothWays)
{
    Recognizer rec;
    // Top line covers a quarter of the cell's width, left line a quarter of its height.
    rec.Line(0, 0, 30, 0).Line(0, 100, 100, 100).Line(0, 70, 0, 100).Line(100, 0, 100, 100);
    EXPECT_TRUE(FoundCells(*rec.r, true).empty());

    Recognizer onlyTop;  // a short top side alone still makes the cell
    onlyTop.Line(0, 0, 30, 0).Line(0, 100, 100, 100).Line(0, 0, 0, 100).Line(100, 0, 100, 100);
    EXPECT_EQ(FoundCells(*onlyTop.r, true), (std::vector<Box>{{0, 0, 100, 100}}));
}

TEST(TableRecognizerAdjustTest, EndsSnapToTheNearestLinePositions)
{
    Recognizer rec;
    rec.Line(3, 50, 97, 50).Line(0, 10, 0, 90).Line(100, 10, 100, 90).Line(3, 8, 97, 8).Line(2, 93, 98, 93);
    ASSERT_TRUE(rec.r->AdjustPoints());
    EXPECT_EQ(rec.H(), (std::vector<Box>{{8, 0, 100}, {50, 0, 100}, {93, 0, 100}}));
    EXPECT_EQ(rec.V(), (std::vector<Box>{{0, 8, 93}, {100, 8, 93}}));
}

TEST(TableRecognizerAdjustTest, EndsOnLinesThatDoNotReachArePulledToOnesThatCross)
{
    Recognizer rec;
    rec.Line(0, 0, 100, 0).Line(0, 50, 100, 50).Line(0, 100, 100, 100);
    rec.Line(0, 0, 0, 20).Line(50, 0, 50, 100).Line(100, 0, 100, 100);
    ASSERT_TRUE(rec.r->AdjustPoints());
    EXPECT_EQ(rec.V()[0], (Box{0, 0, 0}));
    EXPECT_EQ(rec.H(), (std::vector<Box>{{0, 0, 100}, {50, 50, 100}, {100, 50, 100}}));
}

TEST(TableRecognizerAdjustTest, AnEndSnappedToAnUnevenPositionIsStillPulled)
{
    // 3.1 moved by the distance to 0.3 lands a rounding beside 0.3 in float.
    Recognizer rec;
    rec.Line(0.3f, 0, 100, 0).Line(3.1f, 50, 100, 50).Line(0.3f, 100, 100, 100);
    rec.Line(0.3f, 0, 0.3f, 20).Line(50, 0, 50, 100).Line(100, 0, 100, 100);
    ASSERT_TRUE(rec.r->AdjustPoints());
    EXPECT_EQ(rec.H(), (std::vector<Box>{{0, 0.3f, 100}, {50, 50, 100}, {100, 50, 100}}));
}

TEST(TableRecognizerAdjustTest, FarEndsOnLinesThatDoNotReachArePulledBack)
{
    struct Case {
        const char* name;
        Box shortLine;  // x1, y1, x2, y2 of the line that reaches nothing
        std::vector<Box> v, h;
    };
    const Case cases[] = {
        {"right end", {100, 0, 100, 20},
         {{0, 0, 100}, {50, 0, 100}, {100, 0, 0}}, {{0, 0, 100}, {50, 0, 50}, {100, 0, 50}}},
        {"bottom end", {0, 100, 20, 100},
         {{0, 0, 100}, {50, 0, 50}, {100, 0, 50}}, {{0, 0, 100}, {50, 0, 100}, {100, 0, 0}}},
    };
    for (const Case& c : cases) {
        Recognizer rec;
        rec.Line(0, 0, 100, 0).Line(0, 50, 100, 50).Line(0, 0, 0, 100).Line(50, 0, 50, 100);
        if (c.shortLine[0] == c.shortLine[2])
            rec.Line(0, 100, 100, 100);
        else
            rec.Line(100, 0, 100, 100);
        rec.Line(c.shortLine[0], c.shortLine[1], c.shortLine[2], c.shortLine[3]);
        ASSERT_TRUE(rec.r->AdjustPoints()) << c.name;
        EXPECT_EQ(rec.V(), c.v) << c.name;
        EXPECT_EQ(rec.H(), c.h) << c.name;
    }
}

TEST(TableRecognizerAdjustTest, LinesBesideTheBoxAreRemoved)
{
    Recognizer rec;
    rec.Grid({0, 100}, {0, 100}).Line(150, 50, 250, 50).Line(20, 150, 20, 250);
    float l = -1, t = -1, r = -1, b = -1;
    ASSERT_TRUE(rec.r->GetBoundingBox(l, t, r, b));
    EXPECT_EQ((Box{l, t, r, b}), (Box{0, 0, 100, 100}));
    ASSERT_TRUE(rec.r->RemoveOutBoundaryLines());
    EXPECT_EQ(rec.H(), (std::vector<Box>{{0, 0, 100}, {100, 0, 100}}));
    EXPECT_EQ(rec.V(), (std::vector<Box>{{0, 0, 100}, {100, 0, 100}}));

    Recognizer few;
    few.Line(0, 0, 100, 0).Line(0, 0, 0, 100).Line(100, 0, 100, 100);
    RectF box(1, 2, 3, 4);
    EXPECT_FALSE(few.r->GetBoundingBox(box));
    EXPECT_EQ(box.X, 1);
    EXPECT_FALSE(few.r->RemoveOutBoundaryLines());
    EXPECT_FALSE(few.r->AdjustPoints());
}

TEST(TableRecognizerOutlineTest, BoxesAlongACellSide)
{
    Recognizer rec;
    rec.Grid({0, 100}, {100, 200});
    struct Case {
        float l, t, r, b;
        bool on;
    };
    const Case cases[] = {
        {20, 101, 80, 101, true},      // 1.0 below the top
        {20, 101.2f, 80, 101.2f, false},
        {150, 200, 250, 200, false},   // on the bottom line's height, beside the cell
        {90, 199.5f, 250, 200.5f, true},  // overlaps the cell sideways
        {99.5f, 120, 100.5f, 180, true},  // vertical, on the right side
        {99.5f, 210, 100.5f, 300, false},
        {50, 120, 50, 180, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rec.r->IsIntersectWithOutline(c.l, c.t, c.r, c.b), c.on) << c.l << "," << c.t;
    Recognizer empty;
    empty.Line(0, 100, 100, 100);
    EXPECT_FALSE(empty.r->IsIntersectWithOutline(20, 100, 80, 100));
}

TEST(TableRecognizerTableTest, TooFewLinesGiveNothingAndStayUnsorted)
{
    Recognizer rec;
    rec.Line(100, 0, 100, 100).Line(0, 0, 0, 100).Line(0, 50, 100, 50);
    EXPECT_FALSE(rec.r->Recognize());
    EXPECT_EQ(rec.V(), (std::vector<Box>{{100, 0, 100}, {0, 0, 100}}));
}

TEST(TableRecognizerTableTest, PenStrokesOfAGridGiveATableThatSavesLoadsAndDraws)
{
    picture_test_support::EnsureApplication();
    Recognizer rec;
    // Hand-drawn: a little wobble, ends short of or past the outline.
    rec.Stroke({PointF(12, 20), PointF(100, 21), PointF(208, 19)});
    rec.Stroke({PointF(8, 80), PointF(110, 81), PointF(205, 80)});
    rec.Stroke({PointF(10, 139), PointF(120, 140), PointF(212, 141)});
    rec.Stroke({PointF(10, 15), PointF(11, 80), PointF(10, 144)});
    rec.Stroke({PointF(110, 22), PointF(109, 90), PointF(110, 138)});
    rec.Stroke({PointF(210, 18), PointF(210, 70), PointF(211, 142)});
    CComPtr<IAnnotation4Base> table = rec.r->Recognize();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetAnnotationType(), ANNOTATION_TABLE);
    const std::string saved = picture_test_support::Save(table);
    size_t cells = 0;
    for (size_t at = saved.find("class=\"cell\""); at != std::string::npos; at = saved.find("class=\"cell\"", at + 1))
        ++cells;
    EXPECT_EQ(cells, 4u) << saved;

    CComPtr<IAnnotation4Base> loaded = picture_test_support::Read(saved);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(picture_test_support::Save(loaded), saved);
    float l = 0, t = 0, r = 0, b = 0;
    loaded->get_RawPosition(&l, &t, &r, &b);
    EXPECT_NEAR(l, 10.5f, 1);
    EXPECT_NEAR(r, 210.5f, 1);
    const QImage drawn = picture_test_support::Draw(loaded, 240, 180, true);
    int dark = 0;
    for (int x = 0; x < 240; ++x)
        dark += qGray(drawn.pixel(x, 80)) < 128;
    EXPECT_GT(dark, 150);
}

TEST(TableRecognizerTableTest, SeparateGridsGiveNoTable)
{
    Recognizer rec;
    rec.Grid({0, 100}, {0, 100});
    rec.Line(300, 300, 400, 300).Line(300, 400, 400, 400).Line(300, 300, 300, 400).Line(400, 300, 400, 400);
    EXPECT_FALSE(rec.r->Recognize());
}

TEST(TableRecognizerTableTest, MadeThroughTheManipulator)
{
    std::unique_ptr<ITableRecognizer> made(CAnnotationManipulator::CreateTableRecognizer(nullptr));
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->Recognize());
}
