// Cell contents of a table: drops and their undo records, setting and replacing contents,
// rewrapping texts that grow the table, starting a text edit, content queries, drop feedback.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CFontInfoProp.h"
#include "CTableData.h"
#include "CTextProperties.h"
#include "CTextHelper.h"
#include "CTextPropertiesPtr.h"
#include "TableTestSupport.h"

namespace table_content_test {
using namespace table_test_support;

typedef std::vector<float> Floats;

// A 2 x 2 table of 100 x 40 cells at (10, 20).
struct TwoByTwo {
    TwoByTwo() : table(nullptr, 200, 80, 2, 2) { table.OffsetAllParts(10, 20); }
    CTableData table;
    CAtlArray<CTableDropUndo> undo;
    CAtlArray<int> changed;

    void Drop(PointF at, std::initializer_list<IAnnotation4Base*> annotations)
    {
        CAnnotationArray list;
        for (IAnnotation4Base* a : annotations)
            list.Add(CComPtr<IAnnotation4Base>(a));
        table.DropAnnotations(at, list, undo, changed, nullptr, nullptr);
    }
    IAnnotation4Base* Content(int cell) const { return table.GetCell(cell)->GetContent(); }
};

CComPtr<IAnnotation4Base> Numbered(CComPtr<IAnnotation4Base> a, long id)
{
    if (a)
        a->PutProperty(CLongProp(6, id));
    return a;
}

float RewrappedHeight(IAnnotation4Base* text)
{
    CTextPropertiesPtr model(25);
    if (FAILED(text->GetProperty(&model)) || !model.m_model)
        return -1;
    std::unique_ptr<CTextProperties> own(model.m_model);
    return own->GetControlHeight();
}

const wchar_t* const LONG_TEXT =
    L"A cell of a table wraps this sentence at its own width, line after line, until it needs more room.";

TEST(TableContent, DroppingThreeAnnotationsDropsOnlyTheFirst)
{
    TwoByTwo t;
    CComPtr<IAnnotation4Base> first = Numbered(MakeShape(0, 0, 50, 20), 41);
    CComPtr<IAnnotation4Base> second = Numbered(MakeShape(0, 0, 10, 10), 42);
    CComPtr<IAnnotation4Base> third = Numbered(MakeText(L"third", 12), 43);
    t.Drop(PointF(150, 70), {first, second, third});
    EXPECT_EQ(static_cast<IAnnotation4Base*>(first), t.Content(3));
    for (int cell : {0, 1, 2})
        EXPECT_EQ(nullptr, t.Content(cell)) << cell;
    EXPECT_EQ((std::vector<int>{3}), ToVector(t.changed));
    ASSERT_EQ(1u, t.undo.GetCount());
    EXPECT_EQ(3, t.undo[0].nCell);
    EXPECT_EQ(-1, t.undo[0].previousID);
    EXPECT_EQ(41, t.undo[0].droppedID);
    EXPECT_FALSE(t.undo[0].bTextDrop);
    EXPECT_EQ((Floats{110, 60, 100, 40}), RawBox(first)) << "placed in its cell";
}

TEST(TableContent, DroppingOntoAFullCellRecordsThePreviousContent)
{
    TwoByTwo t;
    CComPtr<IAnnotation4Base> picture = Numbered(MakePicture(200, 100, 0, 0, 20, 10), 7);
    CComPtr<IAnnotation4Base> text = Numbered(MakeText(L"over", 12), 8);
    t.Drop(PointF(10, 20), {picture});
    t.Drop(PointF(109.9f, 59.9f), {text});
    EXPECT_EQ(static_cast<IAnnotation4Base*>(text), t.Content(0));
    ASSERT_EQ(2u, t.undo.GetCount());
    EXPECT_EQ(7, t.undo[1].previousID);
    EXPECT_EQ(8, t.undo[1].droppedID);
    EXPECT_TRUE(t.undo[1].bTextDrop);
    EXPECT_EQ((std::vector<int>{0, 0}), ToVector(t.changed));
}

TEST(TableContent, DroppingATableReportsTheCellButChangesNothing)
{
    TwoByTwo t;
    CComPtr<IAnnotation4Base> held = MakeShape(0, 0, 10, 10);
    t.table.GetCell(1)->SetContent(held);
    CComPtr<IAnnotation4Base> table = CreateAnnotationObject(ANNOTATION_TABLE, nullptr);
    ASSERT_TRUE(table);
    const Floats rows = HorizontalPositions(t.table);
    t.Drop(PointF(150, 30), {table});
    EXPECT_EQ(static_cast<IAnnotation4Base*>(held), t.Content(1));
    EXPECT_EQ((std::vector<int>{1}), ToVector(t.changed));
    EXPECT_EQ(0u, t.undo.GetCount());
    EXPECT_EQ(rows, HorizontalPositions(t.table));
}

TEST(TableContent, DropsThatFindNoCellOrNoAnnotationDoNothing)
{
    TwoByTwo t;
    CComPtr<IAnnotation4Base> shape = MakeShape(0, 0, 10, 10);
    t.Drop(PointF(210, 50), {shape});  // right edge: outside
    t.Drop(PointF(9.9f, 50), {shape});
    t.Drop(PointF(50, 50), {});
    CAnnotationArray one, none;
    one.Add(shape);
    for (int cell : {-1, 4, 99})
        t.table.DropAnnotationsAt(cell, one, t.undo, t.changed, nullptr, nullptr);
    t.table.DropAnnotationsAt(2, none, t.undo, t.changed, nullptr, nullptr);
    EXPECT_EQ(0u, t.changed.GetCount());
    EXPECT_EQ(0u, t.undo.GetCount());
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_EQ(nullptr, t.Content(cell)) << cell;

    t.table.DropAnnotationsAt(2, one, t.undo, t.changed, nullptr, nullptr);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(shape), t.Content(2));
    EXPECT_EQ((std::vector<int>{2}), ToVector(t.changed));
}

TEST(TableContent, ATextThatNoLongerFitsGrowsTheTableByExactlyTheExcess)
{
    TwoByTwo t;
    CComPtr<IAnnotation4Base> below = MakeShape(0, 0, 50, 20);
    t.table.GetCell(2)->SetContent(below);
    t.table.GetCell(2)->AdjustContentPosition();
    CComPtr<IAnnotation4Base> text = MakeText(LONG_TEXT, 20);
    // The text laid out at the cell width less its margins, plus half its 20-point font.
    CTextPropertiesPtr model(25);
    ASSERT_EQ(S_OK, text->GetProperty(&model));
    std::unique_ptr<CTextProperties> own(model.m_model);
    const std::unique_ptr<CTextProperties> wrapped(CTextHelper::Rewrap(own.get(), 94));
    const float needed = wrapped->GetControlHeight() + 10;
    t.Drop(PointF(20, 30), {text});

    ASSERT_GT(needed, 40);
    const Floats rows = HorizontalPositions(t.table);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(20, rows[0]);
    EXPECT_FLOAT_EQ(20 + needed, rows[1]);
    EXPECT_FLOAT_EQ(60 + needed, rows[2]) << "every separator after the cell's bottom moves the same";
    EXPECT_FLOAT_EQ(needed, CellBox(t.table, 1)[3]) << "the neighbour grows with it";
    const Floats shape = RawBox(below);
    EXPECT_FLOAT_EQ(20 + needed, shape[1]) << "contents of later cells are re-placed";
    EXPECT_EQ((Floats{10, 110, 210}), VerticalPositions(t.table));
    const Floats placed = RawBox(text);
    EXPECT_FLOAT_EQ(13, placed[0]);
    EXPECT_FLOAT_EQ(30, placed[1]);

    const Floats grown = HorizontalPositions(t.table);
    t.table.RewrapCellContent(0);
    EXPECT_EQ(grown, HorizontalPositions(t.table)) << "rewrapping again needs no more room";
}

TEST(TableContent, ATextThatFitsKeepsTheGridAndGivesTheCellItsFont)
{
    TwoByTwo t;
    const Floats rows = HorizontalPositions(t.table);
    CComPtr<IAnnotation4Base> text = MakeText(L"Fits", 12);
    t.Drop(PointF(120, 30), {text});
    EXPECT_EQ(rows, HorizontalPositions(t.table));
    const CFontInfo font = t.table.GetCell(1)->GetProperty()->GetFont();
    EXPECT_EQ(CAtlString(L"Liberation Sans"), font.faceName);
    EXPECT_FLOAT_EQ(12, font.size);
    EXPECT_LE(RewrappedHeight(text) + 6, 40);
}

TEST(TableContent, RewrappingLeavesPicturesTextsInShapesAndBadIndexesAlone)
{
    TwoByTwo t;
    CComPtr<IAnnotation4Base> boxed = MakeText(LONG_TEXT, 20);
    CTextShape inShape;
    inShape.m_shape = MakeShape(0, 0, 60, 30);
    inShape.m_x = inShape.m_y = 0.1f;
    inShape.m_width = inShape.m_height = 0.8f;
    ASSERT_EQ(S_OK, boxed->PutProperty(inShape));
    t.table.GetCell(0)->SetContent(boxed);
    t.table.GetCell(1)->SetContent(MakePicture(20, 200, 0, 0, 20, 200));
    const Floats rows = HorizontalPositions(t.table);
    for (int cell : {0, 1, 2, -1, 4})
        t.table.RewrapCellContent(cell);
    EXPECT_EQ(rows, HorizontalPositions(t.table));
}

TEST(TableContent, ATextDroppedIntoACellNarrowerThanItsMarginsStillGrowsIt)
{
    CTableData narrow(nullptr, 4, 40, 1, 1);
    CAtlArray<CTableDropUndo> undo;
    CAtlArray<int> changed;
    CAnnotationArray list;
    list.Add(MakeText(L"Squeezed", 12));
    narrow.DropAnnotations(PointF(1, 1), list, undo, changed, nullptr, nullptr);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(list[0]), narrow.GetCell(0)->GetContent());
    EXPECT_GE(CellBox(narrow, 0)[3], 40);
    EXPECT_EQ(4, CellBox(narrow, 0)[2]);
}

TEST(TableContent, SetCellContentAnswersThePreviousIdentifier)
{
    TwoByTwo t;
    CComPtr<IAnnotation4Base> shape = Numbered(MakeShape(0, 0, 50, 20), 5);
    CComPtr<IAnnotation4Base> text = Numbered(MakeText(L"Set", 14), 6);
    EXPECT_EQ(-1, t.table.SetCellContent(1, shape, nullptr, nullptr));
    EXPECT_EQ((Floats{110, 20, 100, 40}), RawBox(shape));
    EXPECT_EQ(5, t.table.SetCellContent(1, text, nullptr, nullptr));
    EXPECT_EQ(static_cast<IAnnotation4Base*>(text), t.Content(1));
    EXPECT_FLOAT_EQ(14, t.table.GetCell(1)->GetProperty()->GetFont().size) << "the cell takes the text's font";
    EXPECT_FLOAT_EQ(113, RawBox(text)[0]);

    EXPECT_EQ(6, t.table.SetCellContent(1, nullptr, nullptr, nullptr)) << "null content empties the cell";
    EXPECT_EQ(nullptr, t.Content(1));
    EXPECT_EQ(-1, t.table.SetCellContent(1, nullptr, nullptr, nullptr));
    for (int cell : {-1, 4})
        EXPECT_EQ(-1, t.table.SetCellContent(cell, shape, nullptr, nullptr)) << cell;
}

TEST(TableContent, SettingTheHeldContentAgainKeepsIt)
{
    TwoByTwo t;
    IAnnotation4Base* shape = Numbered(MakeShape(0, 0, 50, 20), 9).Detach();
    t.table.SetCellContent(0, shape, nullptr, nullptr);
    shape->Release();  // the cell holds the only reference now
    EXPECT_EQ(9, t.table.SetCellContent(0, t.Content(0), nullptr, nullptr));
    ASSERT_NE(nullptr, t.Content(0));
    EXPECT_EQ(ANNOTATION_SHAPE, t.Content(0)->GetAnnotationType());
}

TEST(TableContent, ReplaceAnnotationFindsTheFirstCellHoldingIt)
{
    TwoByTwo t;
    CComPtr<IAnnotation4Base> held = MakeShape(0, 0, 50, 20);
    CComPtr<IAnnotation4Base> other = MakeShape(0, 0, 10, 10);
    CComPtr<IAnnotation4Base> replacement = MakeShape(0, 0, 20, 20);
    t.table.GetCell(2)->SetContent(held);
    EXPECT_EQ(0xFFFFFFFFu, t.table.ReplaceAnnotation(other, replacement));
    EXPECT_EQ(0xFFFFFFFFu, t.table.ReplaceAnnotation(nullptr, replacement)) << "an empty cell holds nothing";
    for (int cell : {0, 1, 3})
        EXPECT_EQ(nullptr, t.Content(cell)) << cell;
    EXPECT_EQ(static_cast<IAnnotation4Base*>(held), t.Content(2));

    EXPECT_EQ(2u, t.table.ReplaceAnnotation(held, replacement));
    EXPECT_EQ(static_cast<IAnnotation4Base*>(replacement), t.Content(2));
    EXPECT_EQ((Floats{40, 60, 40, 40}), RawBox(replacement));
}

TEST(TableContent, EditingStartsInTheFirstSelectedCellInsideItsMargins)
{
    TwoByTwo t;
    CComPtr<IAnnotation4Base> text = MakeText(L"Edit me", 12);
    t.table.GetCell(2)->SetContent(text);
    Select(t.table, {2, 3});
    RectF rect;
    int index = -5;
    CComPtr<IAnnotation4Base> editing = t.table.StartEditingText(rect, index);
    EXPECT_EQ(2, index);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(text), static_cast<IAnnotation4Base*>(editing));
    EXPECT_EQ((Floats{13, 60, 94, 40}), (Floats{rect.X, rect.Y, rect.Width, rect.Height}));

    Select(t.table, {3});
    EXPECT_FALSE(t.table.StartEditingText(rect, index)) << "an empty cell gives no content";
    EXPECT_EQ(3, index);
}

TEST(TableContent, EditingWithoutASelectionChangesNothing)
{
    TwoByTwo t;
    t.table.GetCell(0)->SetContent(MakeText(L"Idle", 12));
    RectF rect(1, 2, 3, 4);
    int index = 7;
    EXPECT_FALSE(t.table.StartEditingText(rect, index));
    EXPECT_EQ(-1, index);
    EXPECT_EQ((Floats{1, 2, 3, 4}), (Floats{rect.X, rect.Y, rect.Width, rect.Height}));
    EXPECT_EQ(0, t.table.GetSelCount());
}

TEST(TableContent, ContentQueriesAnswerPerCell)
{
    TwoByTwo t;
    CComPtr<IAnnotation4Base> text = Numbered(MakeText(L"Words", 12), 11);
    CComPtr<IAnnotation4Base> picture = Numbered(MakePicture(10, 10, 0, 0, 10, 10), 12);
    CComPtr<IAnnotation4Base> shape = Numbered(MakeShape(0, 0, 10, 10), 13);
    t.table.GetCell(0)->SetContent(text);
    t.table.GetCell(1)->SetContent(picture);
    t.table.GetCell(3)->SetContent(shape);
    const struct {
        int cell;
        int type;
        bool text;
    } cases[] = {{0, ANNOTATION_TEXT, true}, {1, ANNOTATION_RASTERIMAGE, false}, {2, -1, false},
                 {3, ANNOTATION_SHAPE, false}, {-1, -1, false},                  {4, -1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.type, t.table.GetCellContentType(c.cell)) << c.cell;
        EXPECT_EQ(c.text, t.table.IsTextContent(c.cell)) << c.cell;
        EXPECT_FALSE(t.table.IsTextInShapeContent(c.cell)) << c.cell;
    }
    Select(t.table, {0, 2, 3});
    CAtlArray<tagANNOTATION_ID> ids;
    t.table.GetSelectedAnnotationIDs(ids);
    ASSERT_EQ(2u, ids.GetCount());
    EXPECT_EQ(11, ids[0]);
    EXPECT_EQ(13, ids[1]);

    text->PutProperty(CStringProp(8, L"http://example.org/"));
    CAtlString link, sound;
    tagANNOTATION_ID id = 0;
    EXPECT_TRUE(t.table.QueryCellLink(0, link, sound, id));
    EXPECT_EQ(CAtlString(L"http://example.org/"), link);
    EXPECT_FALSE(t.table.QueryCellLink(4, link, sound, id));
    EXPECT_FALSE(t.table.QueryCellLink(-1, link, sound, id));
}

TEST(TableContent, DropFeedbackReportsOnlyChanges)
{
    TwoByTwo t;
    EXPECT_EQ(-1, t.table.GetDropFeedbackCell());
    EXPECT_TRUE(t.table.ShowDropFeedback(PointF(50, 70)));
    EXPECT_EQ(2, t.table.GetDropFeedbackCell());
    EXPECT_FALSE(t.table.ShowDropFeedback(PointF(60, 75))) << "same cell";
    t.table.HideDropFeedback();
    EXPECT_EQ(-1, t.table.GetDropFeedbackCell());
    EXPECT_TRUE(t.table.ShowDropFeedback(PointF(50, 70)));
    EXPECT_TRUE(t.table.ShowDropFeedback(PointF(500, 70))) << "leaving the table";
    EXPECT_EQ(-1, t.table.GetDropFeedbackCell());
    EXPECT_FALSE(t.table.ShowDropFeedback(PointF(0, 0)));
}

TEST(TableContent, AnnotationIdentifierIsPropertySix)
{
    EXPECT_EQ(-1, GetAnnotationIDForAnn(nullptr));
    CComPtr<IAnnotation4Base> shape = Numbered(MakeShape(0, 0, 5, 5), 1234);
    EXPECT_EQ(1234, GetAnnotationIDForAnn(shape));
}

}  // namespace table_content_test
