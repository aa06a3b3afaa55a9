// Table snapshots: a grid taken, edited and restored, and the snapshot's own interface.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <vector>

#include "CAnnProp.h"
#include "CAtlArray.h"
#include "CTableData.h"
#include "CTableSnapshot.h"
#include "CXMLAnnotationHelper.h"
#include "CoAnnotationTable.h"
#include "IAnnotation4Base.h"
#include "TableEditTestSupport.h"
#include "TextTestSupport.h"

namespace table_snapshot_test {

// A grid as positions, rectangles and links given as array indexes.
struct GridShape {
    std::vector<float> verticals, horizontals;
    std::vector<int> verticalLinks, horizontalLinks;  // start, end of each
    std::vector<RectF> cells;
    std::vector<int> cellLinks;  // left, top, right, bottom of each
    std::vector<IAnnotation4Base*> contents;
};

template <typename Array>
int IndexIn(const Array& array, const CSeperator* s)
{
    for (unsigned i = 0; i < array.GetCount(); ++i)
        if (array[i].get() == s)
            return int(i);
    return -1;
}

GridShape ShapeOf(const CTableData& table)
{
    GridShape shape;
    const auto& v = table.GetVerticalSeperators();
    const auto& h = table.GetHorizontalSeperators();
    for (unsigned i = 0; i < v.GetCount(); ++i) {
        shape.verticals.push_back(v[i]->GetPosition());
        shape.verticalLinks.push_back(IndexIn(h, v[i]->GetStart().get()));
        shape.verticalLinks.push_back(IndexIn(h, v[i]->GetEnd().get()));
    }
    for (unsigned i = 0; i < h.GetCount(); ++i) {
        shape.horizontals.push_back(h[i]->GetPosition());
        shape.horizontalLinks.push_back(IndexIn(v, h[i]->GetStart().get()));
        shape.horizontalLinks.push_back(IndexIn(v, h[i]->GetEnd().get()));
    }
    for (int i = 0; i < table.GetCellCount(); ++i) {
        const CTableCellPtr cell = table.GetCell(i);
        shape.cells.push_back(cell->GetRect());
        shape.cellLinks.push_back(IndexIn(v, cell->GetLeft().get()));
        shape.cellLinks.push_back(IndexIn(h, cell->GetTop().get()));
        shape.cellLinks.push_back(IndexIn(v, cell->GetRight().get()));
        shape.cellLinks.push_back(IndexIn(h, cell->GetBottom().get()));
        shape.contents.push_back(cell->GetContent());
    }
    return shape;
}

bool SameRect(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// The grid an edit left differs from the one taken in positions, links or cells.
bool GridShapeDiffers(const GridShape& a, const GridShape& b)
{
    if (a.verticals != b.verticals || a.horizontals != b.horizontals || a.verticalLinks != b.verticalLinks ||
        a.horizontalLinks != b.horizontalLinks || a.cellLinks != b.cellLinks || a.contents != b.contents ||
        a.cells.size() != b.cells.size())
        return true;
    for (size_t i = 0; i < a.cells.size(); ++i)
        if (!SameRect(a.cells[i], b.cells[i]))
            return true;
    return false;
}

void ExpectSameShape(const GridShape& expected, const GridShape& actual)
{
    EXPECT_EQ(expected.verticals, actual.verticals);
    EXPECT_EQ(expected.horizontals, actual.horizontals);
    EXPECT_EQ(expected.verticalLinks, actual.verticalLinks);
    EXPECT_EQ(expected.horizontalLinks, actual.horizontalLinks);
    ASSERT_EQ(expected.cells.size(), actual.cells.size());
    for (size_t i = 0; i < expected.cells.size(); ++i)
        EXPECT_TRUE(SameRect(expected.cells[i], actual.cells[i])) << "cell " << i;
    EXPECT_EQ(expected.cellLinks, actual.cellLinks);
    EXPECT_EQ(expected.contents, actual.contents);
    for (int link : actual.verticalLinks)
        EXPECT_NE(-1, link);
    for (int link : actual.horizontalLinks)
        EXPECT_NE(-1, link);
    for (int link : actual.cellLinks)
        EXPECT_NE(-1, link);
}

CComPtr<IAnnotation4Base> Stroke()
{
    IAnnotation4Base* made = nullptr;
    EXPECT_EQ(S_OK, CXMLAnnotationHelper::CreateAnnotationFromXMLText(
                        "<polyline points=\"0,0 20,10 40,20 \" stroke=\"#ff0000\" stroke-width=\"3\"/>", nullptr, &made));
    CComPtr<IAnnotation4Base> stroke;
    stroke.Attach(made);
    return stroke;
}

// The snapshot's one reference, released at the end of the test.
struct Snapshot {
    explicit Snapshot(CTableData& table) : s(table.GetTableSnapshot()) {}
    ~Snapshot() { s->Release(); }
    CTableSnapshot* s;
};

bool Inside(const RectF& inner, const RectF& outer)
{
    return inner.X >= outer.X - 0.01f && inner.Y >= outer.Y - 0.01f &&
           inner.X + inner.Width <= outer.X + outer.Width + 0.01f &&
           inner.Y + inner.Height <= outer.Y + outer.Height + 0.01f;
}

class TableSnapshot : public ::testing::Test {
protected:
    void SetUp() override { text_test_support::EnsureApplication(); }
};

TEST_F(TableSnapshot, AHiddenSelectedCellComesBackShownAndUnselectedWithItsContent)
{
    CTableData table(nullptr, 200, 80, 2, 2);
    CComPtr<IAnnotation4Base> stroke = Stroke();
    CTableCellPtr cell = table.GetCell(0);
    cell->SetContent(stroke);
    cell->SetShow(false);
    cell->SetSelected(true);
    Snapshot snapshot(table);
    table.RestoreTableSnapshot(snapshot.s);
    ASSERT_EQ(4, table.GetCellCount());
    const CTableCellPtr restored = table.GetCell(0);
    EXPECT_NE(cell, restored);
    EXPECT_TRUE(restored->GetShow());
    EXPECT_FALSE(restored->IsSelected());
    EXPECT_EQ(stroke.p, restored->GetContent());
}

TEST_F(TableSnapshot, AMovedSeparatorGoesBackWithTheContent)
{
    CTableData table(nullptr, 200, 80, 2, 2);
    CComPtr<IAnnotation4Base> stroke = Stroke();
    table.GetCell(1)->SetContent(stroke);
    table.AdjustCellContent();
    const GridShape taken = ShapeOf(table);
    Snapshot snapshot(table);

    table.GetVerticalSeperators()[1]->SetPosition(150);
    table.ShiftDown(table.GetHorizontalSeperators()[1], 20);
    table.AdjustCellContent();
    RectF moved;
    stroke->get_RawPosition(&moved);
    EXPECT_FALSE(Inside(moved, taken.cells[1]));

    table.RestoreTableSnapshot(snapshot.s);
    ExpectSameShape(taken, ShapeOf(table));
    RectF back;
    stroke->get_RawPosition(&back);
    EXPECT_TRUE(Inside(back, table.GetCellRect(1)));
}

// Moving, adding and removing the table's separators and cells leaves the snapshot's grid alone.
TEST_F(TableSnapshot, TheCopiesDoNotFollowTheTablesEdits)
{
    CTableData table(nullptr, 560, 80, 2, 3);
    CComPtr<IAnnotation4Base> stroke = Stroke();
    table.GetCell(4)->SetContent(stroke);
    const GridShape taken = ShapeOf(table);
    Snapshot snapshot(table);

    const struct {
        const char* name;
        void (*edit)(CTableData&);
    } edits[] = {
        {"scaled", [](CTableData& t) { t.SetBoundingRect(10, 10, 400, 300); }},
        {"moved", [](CTableData& t) { t.OffsetAllParts(-35, 12); }},
        {"separator moved", [](CTableData& t) { t.GetVerticalSeperators()[2]->SetPosition(500); }},
        {"separator added",
         [](CTableData& t) {
             auto v = boost::make_shared<CVerticalSeperator>(100.0f);
             v->SetStart(t.GetHorizontalSeperators()[0]);
             v->SetEnd(t.GetHorizontalSeperators()[1]);
             t.InsertNewSeperator(v);
         }},
        {"separator relinked", [](CTableData& t) { t.GetVerticalSeperators()[1]->SetEnd(t.GetHorizontalSeperators()[1]); }},
        // Cell edits cut, shorten and relink the table's separators in place.
        {"cells merged",
         [](CTableData& t) {
             CAtlArray<int> list;
             table_edit_support::SelectList(t, list, {0, 1, 3, 4});
             t.MergeCells(list);
         }},
        {"cell split", [](CTableData& t) { t.SplitCell(4, 2, 2); }},
        {"cell removed",
         [](CTableData& t) {
             CAtlArray<int> list;
             table_edit_support::Fill(list, {2});
             t.RemoveCells(list);
         }},
        {"row inserted",
         [](CTableData& t) {
             CAtlArray<int> list;
             table_edit_support::SelectList(t, list, {0, 1, 2});
             t.InsertRow(list);
         }},
        {"column deleted",
         [](CTableData& t) {
             CAtlArray<int> list;
             table_edit_support::SelectList(t, list, {0, 3});
             t.DeleteColumn(list);
         }},
        {"emptied", [](CTableData& t) { t.DeleteEverything(); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        e.edit(table);
        EXPECT_TRUE(GridShapeDiffers(taken, ShapeOf(table)));
        table.RestoreTableSnapshot(snapshot.s);
        ExpectSameShape(taken, ShapeOf(table));
    }
}

// Contents are shared, not copied: what is done to a content after the snapshot stays after a restore.
TEST_F(TableSnapshot, AContentEditedAfterTheSnapshotKeepsTheEdit)
{
    CTableData table(nullptr, 200, 80, 2, 2);
    CComPtr<IAnnotation4Base> stroke = Stroke();
    table.GetCell(2)->SetContent(stroke);
    Snapshot snapshot(table);
    ASSERT_EQ(S_OK, stroke->PutProperty(CColorProp(0, 0x0000FF00)));
    table.GetVerticalSeperators()[1]->SetPosition(150);

    table.RestoreTableSnapshot(snapshot.s);
    EXPECT_FLOAT_EQ(100, table.GetVerticalSeperators()[1]->GetPosition());
    IAnnotation4Base* held = table.GetCell(2)->GetContent();
    ASSERT_EQ(stroke.p, held);
    CColorProp colour(0);
    ASSERT_EQ(S_OK, held->GetProperty(&colour));
    EXPECT_EQ(0x0000FF00u, colour.m_value);
}

TEST_F(TableSnapshot, RestoringTwiceGivesTheStateTakenBothTimes)
{
    CTableData table(nullptr, 200, 80, 2, 2);
    const GridShape taken = ShapeOf(table);
    Snapshot snapshot(table);
    table.RestoreTableSnapshot(snapshot.s);
    // Edits of the restored table's own objects.
    table.GetVerticalSeperators()[1]->SetPosition(60);
    table.GetHorizontalSeperators()[1]->SetPosition(70);
    table.GetCell(3)->SetShow(false);
    table.RestoreTableSnapshot(snapshot.s);
    ExpectSameShape(taken, ShapeOf(table));
    EXPECT_TRUE(table.GetCell(3)->GetShow());
}

TEST_F(TableSnapshot, AnEmptyTablesSnapshotEmptiesATable)
{
    CTableData empty(nullptr, 0, 0, 0, 0);
    Snapshot snapshot(empty);
    CTableData table(nullptr, 200, 80, 2, 2);
    table.RestoreTableSnapshot(snapshot.s);
    EXPECT_EQ(0, table.GetCellCount());
    EXPECT_EQ(0u, table.GetVerticalSeperators().GetCount());
    EXPECT_EQ(0u, table.GetHorizontalSeperators().GetCount());
    EXPECT_TRUE(SameRect(RectF(0, 0, 0, 0), table.GetBoundingRect()));
}

// The snapshot holds its own grid: it outlives the table it was taken of and restores into another.
TEST_F(TableSnapshot, ASnapshotOutlivesItsTable)
{
    CComPtr<IAnnotation4Base> stroke = Stroke();
    GridShape taken;
    CTableSnapshot* kept = nullptr;
    {
        CTableData source(nullptr, 560, 80, 2, 3);
        CAtlArray<int> list;
        table_edit_support::SelectList(source, list, {1, 2});
        source.MergeCells(list);
        source.GetCell(3)->SetContent(stroke);
        taken = ShapeOf(source);
        kept = source.GetTableSnapshot();
    }
    CTableData table(nullptr, 200, 80, 1, 1);
    table.RestoreTableSnapshot(kept);
    kept->Release();
    ExpectSameShape(taken, ShapeOf(table));
    EXPECT_TRUE(table_edit_support::GridConsistent(table));
}

TEST_F(TableSnapshot, RestoringNoSnapshotChangesNothing)
{
    CTableData table(nullptr, 200, 80, 2, 2);
    const GridShape before = ShapeOf(table);
    table.RestoreTableSnapshot(nullptr);
    ExpectSameShape(before, ShapeOf(table));
}

TEST_F(TableSnapshot, OnlyIUnknownIsAnswered)
{
    CTableData table(nullptr, 200, 80, 1, 1);
    Snapshot snapshot(table);
    void* face = nullptr;
    ASSERT_EQ(S_OK, snapshot.s->QueryInterface(IID_IUnknown, &face));
    EXPECT_EQ(static_cast<IUnknown*>(snapshot.s), face);
    EXPECT_EQ(1u, static_cast<IUnknown*>(face)->Release());
    face = &table;
    EXPECT_EQ(HRESULT(0x80004002), snapshot.s->QueryInterface(UUID_IAnnotation4Table, &face));
    EXPECT_EQ(nullptr, face);
    EXPECT_EQ(2u, snapshot.s->AddRef());
    EXPECT_EQ(1u, snapshot.s->Release());
}

}  // namespace table_snapshot_test
