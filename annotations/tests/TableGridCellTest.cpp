#include <gtest/gtest.h>

#include <string>
#include <tinyxml.h>
#include <vector>

#include "CFontInfoProp.h"
#include "CTableData.h"
#include "TableTestSupport.h"

namespace table_grid_cell_test {
using namespace table_test_support;

typedef std::vector<float> Floats;

// One 100 x 40 cell at (50, 60).
struct OneCell {
    OneCell() : table(nullptr, 100, 40, 1, 1) { table.OffsetAllParts(50, 60); }
    CTableCellPtr cell() const { return table.GetCell(0); }
    CTableData table;
};

TEST(TableGridCell, SeparatorPointTestIsHalfOpenAroundTheSegment)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    const CVerticalSeperatorPtr v = table.GetVerticalSeperators()[1];  // x 186, y 0 to 80
    struct Case {
        float x, y;
        bool on;
    } cases[] = {{183, 40, true},   {188.99f, 40, true}, {189, 40, false}, {182.9f, 40, false},
                 {186, -3, true},   {186, -3.01f, false}, {186, 82.9f, true}, {186, 83, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.on, v->PointOnLine(PointF(c.x, c.y))) << c.x << "," << c.y;
    PointF first, second;
    ASSERT_TRUE(v->GetPoints(first, second));
    EXPECT_EQ((Floats{186, 0, 186, 80}), (Floats{first.X, first.Y, second.X, second.Y}));
    ASSERT_TRUE(table.GetHorizontalSeperators()[1]->GetPoints(first, second));
    EXPECT_EQ((Floats{0, 40, 558, 40}), (Floats{first.X, first.Y, second.X, second.Y}));
    EXPECT_TRUE(v->IsVertical());
    EXPECT_FALSE(table.GetHorizontalSeperators()[1]->IsVertical());

    CVerticalSeperator loose(186);
    EXPECT_FALSE(loose.GetPoints(first, second));
    EXPECT_FALSE(loose.PointOnLine(PointF(186, 0)));
}

TEST(TableGridCell, SeparatorCloneKeepsPositionAndLinksButNoSpans)
{
    CTableData table(nullptr, 372, 80, 2, 2);
    CVerticalSeperatorPtr v = table.GetVerticalSeperators()[1];
    v->SetSpan(5, 6);
    const CVerticalSeperatorPtr copy = v->Clone();
    EXPECT_NE(v, copy);
    EXPECT_EQ(186.0f, copy->GetPosition());
    EXPECT_EQ(v->GetStart(), copy->GetStart());
    EXPECT_EQ(v->GetEnd(), copy->GetEnd());
    EXPECT_EQ(0.0f, copy->GetSpanStart());
    EXPECT_EQ(0.0f, copy->GetSpanEnd());
    EXPECT_EQ(3.0f, copy->GetWidth());
    const CHorizontalSeperatorPtr h = table.GetHorizontalSeperators()[1]->Clone();
    EXPECT_EQ(table.GetVerticalSeperators()[0], h->GetStart());
    EXPECT_EQ(40.0f, h->GetPosition());
}

TEST(TableGridCell, UnlinkedCellSpansItsCornersInEitherOrder)
{
    CTableCell a(10, 20, 110, 60), b(110, 60, 10, 20);
    for (CTableCell* c : {&a, &b}) {
        const RectF r = c->GetRect();
        EXPECT_EQ((Floats{10, 20, 100, 40}), (Floats{r.X, r.Y, r.Width, r.Height}));
        EXPECT_FALSE(c->HasAllLinks());
        EXPECT_FALSE(c->IsSelected());
        EXPECT_TRUE(c->GetShow());
        const PointF m = c->GetBoundingBoxCenter();
        EXPECT_EQ((Floats{60, 40}), (Floats{m.X, m.Y}));
    }
}

// Attaching a cell whose rectangle is (x, y, 100, 40) to the separators of a 2 x 2 grid of 372 x 80.
TEST(TableGridCell, AttachingNeedsTheEdgeWithinTheTolerance)
{
    CTableData table(nullptr, 372, 80, 2, 2);
    const auto& v = table.GetVerticalSeperators();
    const auto& h = table.GetHorizontalSeperators();
    struct Case {
        float x, y, width, height;
        bool left, top, right, bottom;
    } cases[] = {
        {186.01f, 0, 100, 40, true, true, false, false},
        {186.012f, 0, 100, 40, false, true, false, false},
        {185.99f, 40, 186.0f, 40, true, true, true, true},
        {186, 10, 100, 20, true, false, false, false},      // part of a long separator
        {186, 0, 100, 80.02f, false, true, false, false},   // 0.02 past the bottom end
        {186, -0.01f, 100, 80.01f, true, true, false, true},
    };
    for (const Case& c : cases) {
        CTableCell cell(c.x, c.y, c.x + c.width, c.y + c.height);
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.width << "," << c.height);
        EXPECT_EQ(c.left, cell.AttachLeftSeparator(v[1]));
        EXPECT_EQ(c.top, cell.AttachTopSeparator(c.y < 20 ? h[0] : h[1]));
        EXPECT_EQ(c.right, cell.AttachRightSeparator(v[2]));
        EXPECT_EQ(c.bottom, cell.AttachBottomSeparator(h[2]));
        EXPECT_EQ(c.left ? v[1] : CVerticalSeperatorPtr(), cell.GetLeft());
    }
    CTableCell cell(0, 0, 186, 40);
    EXPECT_FALSE(cell.AttachLeftSeparator(CVerticalSeperatorPtr(new CVerticalSeperator(0))));  // no links
    EXPECT_FALSE(cell.AttachLeftSeparator(CVerticalSeperatorPtr()));
    EXPECT_TRUE(cell.AttachLeftSeparator(v[0]));
    EXPECT_TRUE(cell.AttachTopSeparator(h[0]));
    EXPECT_TRUE(cell.AttachRightSeparator(v[1]));
    EXPECT_TRUE(cell.AttachBottomSeparator(h[1]));
    EXPECT_TRUE(cell.HasAllLinks());
}

TEST(TableGridCell, NeighboursShareASeparatorAndTouch)
{
    CTableData table(nullptr, 372, 120, 3, 2);  // cells 0..5, rows of two
    struct Case {
        int a, b;
        bool neighbours;
    } cases[] = {{0, 1, true}, {0, 2, true}, {0, 3, true}, {0, 4, false}, {1, 2, true}, {2, 5, true},
                 {0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.neighbours, table.GetCell(c.a)->IsMyNeighbor(table.GetCell(c.b))) << c.a << "," << c.b;
    EXPECT_FALSE(table.GetCell(0)->IsMyNeighbor(CTableCellPtr()));
}

TEST(TableGridCell, PictureIsFittedFromThePixelSizeOfItsFile)
{
    OneCell t;
    CComPtr<IAnnotation4Base> picture = MakePicture(200, 100, 0, 0, 50, 50);
    ASSERT_TRUE(picture);
    t.cell()->SetContent(picture);
    t.cell()->AdjustContentPosition();
    EXPECT_EQ((Floats{60, 60, 80, 40}), RawBox(picture));
    EXPECT_EQ(ANNOTATION_RASTERIMAGE, t.cell()->GetCellContentType());
}

TEST(TableGridCell, TextIsPlacedByItsFontSizeAndKeepsItsSize)
{
    OneCell t;
    CComPtr<IAnnotation4Base> text = MakeText(L"Cell", 20);
    ASSERT_TRUE(text);
    const Floats before = RawBox(text);
    t.cell()->SetContent(text);
    t.cell()->AdjustContentPosition();
    const Floats after = RawBox(text);
    EXPECT_FLOAT_EQ(53, after[0]);
    EXPECT_FLOAT_EQ(70, after[1]);
    EXPECT_FLOAT_EQ(before[2], after[2]);
    EXPECT_FLOAT_EQ(before[3], after[3]);
    EXPECT_TRUE(t.cell()->IsTextContent());
    EXPECT_FALSE(t.cell()->IsTextInShapeContent());
}

TEST(TableGridCell, TextInAShapeIsCentredAndKeepsItsSize)
{
    OneCell t;
    CComPtr<IAnnotation4Base> text = MakeText(L"Boxed", 12);
    ASSERT_TRUE(text);
    CTextShape inShape;
    inShape.m_shape = MakeShape(0, 0, 60, 30);
    inShape.m_x = inShape.m_y = 0.1f;
    inShape.m_width = inShape.m_height = 0.8f;
    ASSERT_EQ(S_OK, text->PutProperty(inShape));
    t.cell()->SetContent(text);
    ASSERT_TRUE(t.cell()->IsTextInShapeContent());
    const Floats before = RawBox(text);
    t.cell()->AdjustContentPosition();
    const Floats after = RawBox(text);
    EXPECT_FLOAT_EQ(before[2], after[2]);
    EXPECT_FLOAT_EQ(before[3], after[3]);
    EXPECT_FLOAT_EQ(100 - before[2] / 2, after[0]);
    EXPECT_FLOAT_EQ(80 - before[3] / 2, after[1]);
}

TEST(TableGridCell, OtherContentIsFittedKeepingItsAspect)
{
    struct Case {
        Floats content;
        Floats placed;
    } cases[] = {
        {{0, 0, 0, 20}, {100, 70, 0, 20}},   // no width: scale 1 across, the smaller scale wins
        {{0, 0, 50, 10}, {50, 70, 100, 20}},  // enlarged to the width
        {{0, 0, 10, 80}, {97.5f, 60, 5, 40}},
    };
    for (const Case& c : cases) {
        OneCell t;
        CComPtr<IAnnotation4Base> shape = MakeShape(c.content[0], c.content[1], c.content[2], c.content[3]);
        ASSERT_TRUE(shape);
        ASSERT_EQ(c.content, RawBox(shape));
        t.cell()->SetContent(shape);
        t.cell()->AdjustContentPosition();
        EXPECT_EQ(c.placed, RawBox(shape));
    }
}

TEST(TableGridCell, ContentTakesTheCellFontAndOpacity)
{
    OneCell t;
    CComPtr<IAnnotation4Base> text = MakeText(L"Styled", 12);
    CComPtr<IAnnotation4Base> shape = MakeShape(0, 0, 10, 10);
    CBasicCellProperty record;
    record.SetFont(CFontInfo(L"Liberation Serif", 0, 28, true, false, false, 0x000000FF));
    record.SetTransparency(100);
    t.cell()->PutProperty(&record);
    for (IAnnotation4Base* content : {static_cast<IAnnotation4Base*>(text), static_cast<IAnnotation4Base*>(shape)}) {
        t.cell()->SetContent(content);
        t.cell()->SetContentProperty();
        CLongProp opacity(3);
        ASSERT_EQ(S_OK, content->GetProperty(&opacity));
        EXPECT_EQ(100, opacity.m_value);
    }
    CFontInfoProp font;
    ASSERT_EQ(S_OK, text->GetProperty(&font));
    EXPECT_FLOAT_EQ(28, font.m_font.size);
    EXPECT_TRUE(font.m_font.bold);
    EXPECT_EQ(100, t.cell()->GetFillBrush().alpha);
}

TEST(TableGridCell, ContentReadFromAnElementGivesTheCellItsFont)
{
    OneCell t;
    CComPtr<IAnnotation4Base> text = MakeText(L"Read", 16);
    const std::string saved = picture_test_support::Save(text);
    TiXmlDocument document;
    document.Parse(saved.c_str());
    ASSERT_TRUE(document.FirstChildElement()) << saved;
    EXPECT_EQ(0, t.cell()->LoadContentFromXML(document.FirstChildElement(), nullptr));
    ASSERT_TRUE(t.cell()->GetContent());
    EXPECT_TRUE(t.cell()->IsTextContent());
    EXPECT_FLOAT_EQ(16, t.cell()->GetProperty()->GetFont().size);
    EXPECT_FLOAT_EQ(53, RawBox(t.cell()->GetContent())[0]);

    IAnnotation4Base* kept = t.cell()->GetContent();
    TiXmlDocument junk;
    junk.Parse("<nonsense/>");
    EXPECT_EQ(0, t.cell()->LoadContentFromXML(junk.FirstChildElement(), nullptr));
    EXPECT_EQ(0, t.cell()->LoadContentFromXML(nullptr, nullptr));
    EXPECT_EQ(kept, t.cell()->GetContent());
}

TEST(TableGridCell, LinkIsAnsweredOnlyForASelectedShownCell)
{
    OneCell t;
    CAtlString link = L"untouched", sound = L"untouched";
    tagANNOTATION_ID id = 77;
    EXPECT_FALSE(t.cell()->QueryCellLink(link, sound, id));  // no content
    CComPtr<IAnnotation4Base> shape = MakeShape(0, 0, 10, 10);
    t.cell()->SetContent(shape);
    t.cell()->SetSelected(true);
    EXPECT_FALSE(t.cell()->QueryCellLink(link, sound, id));  // no link
    shape->PutProperty(CStringProp(8, L"http://example.org/page"));
    t.cell()->SetSelected(false);
    EXPECT_FALSE(t.cell()->QueryCellLink(link, sound, id));
    t.cell()->SetSelected(true);
    t.cell()->SetShow(false);
    EXPECT_FALSE(t.cell()->QueryCellLink(link, sound, id));
    EXPECT_EQ(L"untouched", std::wstring(link.GetString()));
    t.cell()->SetShow(true);
    ASSERT_TRUE(t.cell()->QueryCellLink(link, sound, id));
    EXPECT_EQ(L"http://example.org/page", std::wstring(link.GetString()));
    EXPECT_TRUE(sound.IsEmpty());
    EXPECT_EQ(77, id);  // no sound: the id is left
}

TEST(TableGridCell, SoundOfTheContentAnswersItsAnnotationId)
{
    OneCell t;
    CComPtr<IAnnotation4Base> shape = MakeShape(0, 0, 10, 10);
    ASSERT_EQ(S_OK, shape->PutProperty(CStringProp(11, L"/tmp/chime.wav")));
    ASSERT_EQ(S_OK, shape->PutProperty(CLongProp(6, 4242)));
    t.cell()->SetContent(shape);
    t.cell()->SetSelected(true);
    CAtlString link = L"untouched", sound;
    tagANNOTATION_ID id = 77;
    ASSERT_TRUE(t.cell()->QueryCellLink(link, sound, id));
    EXPECT_TRUE(link.IsEmpty());
    EXPECT_EQ(L"/tmp/chime.wav", std::wstring(sound.GetString()));
    EXPECT_EQ(4242, id);
}

TEST(TableGridCell, CloneOfASelectedHiddenCellIsUnselectedAndShown)
{
    OneCell t;
    CComPtr<IAnnotation4Base> shape = MakeShape(0, 0, 10, 10);
    const CTableCellPtr cell = t.cell();
    cell->SetContent(shape);
    cell->SetSelected(true);
    cell->SetShow(false);
    CBasicCellProperty record;
    record.SetSolidFillBackground(0x00FF0000);
    cell->PutProperty(&record);
    CBasicLineProperty outline;
    outline.SetLineThickness(9);
    cell->SetOutLineProperty(outline);

    const CTableCellPtr copy = cell->Clone();
    EXPECT_FALSE(copy->IsSelected());
    EXPECT_TRUE(copy->GetShow());
    EXPECT_EQ(cell->GetContent(), copy->GetContent());
    EXPECT_EQ(cell->GetLeft(), copy->GetLeft());
    EXPECT_EQ(cell->GetBottom(), copy->GetBottom());
    EXPECT_TRUE(*copy->GetProperty() == *cell->GetProperty());
    EXPECT_EQ(9, copy->GetOutLineProperty().GetLineThickness());
    EXPECT_EQ((Floats{50, 60, 100, 40}), CellBox(t.table, 0));
    EXPECT_TRUE(cell->IsSelected());
    EXPECT_FALSE(cell->GetShow());
}

TEST(TableGridCell, CellWithoutContentAnswersEmpty)
{
    OneCell t;
    EXPECT_EQ(-1, t.cell()->GetCellContentType());
    EXPECT_FALSE(t.cell()->IsTextContent());
    EXPECT_FALSE(t.cell()->IsTextInShapeContent());
    t.cell()->AdjustContentPosition();
    t.cell()->SetContentProperty();
    CBasicCellProperty out;
    out.SetSolidFillBackground(0x00123456);
    EXPECT_EQ(0, t.cell()->GetProperty(&out));
    EXPECT_TRUE(out == *t.cell()->GetProperty());
    EXPECT_EQ(0, t.cell()->PutProperty(nullptr));
}

}  // namespace table_grid_cell_test
