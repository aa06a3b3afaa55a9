// Random sequences of structural table edits, each made only when its test allows it: the grid
// stays whole after every edit, and a written table reads back as the same cells.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "CComPtr.h"
#include "CTableData.h"
#include "CTableSnapshot.h"
#include "IZENTAXMLWriter.h"
#include "SDBrushHelper.h"
#include "TableEditTestSupport.h"
#include "TableTestSupport.h"

namespace table_random_edit_test {
using namespace table_edit_support;

// Split pieces stay this large, so that joining nearby separators never closes a cell.
const float kRandomSmallestPiece = 20;
const int kRandomMostCells = 40;

// No two cells share more than an edge.
::testing::AssertionResult RandomCellsDisjoint(const CTableData& table)
{
    const std::vector<RectF> rects = CellRects(table);
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const RectF& a = rects[i];
            const RectF& b = rects[j];
            const float across = std::min(a.GetRight(), b.GetRight()) - std::max(a.X, b.X);
            const float down = std::min(a.GetBottom(), b.GetBottom()) - std::max(a.Y, b.Y);
            if (across > 0.01f && down > 0.01f)
                return ::testing::AssertionFailure() << "cells " << i << " and " << j << " overlap";
        }
    return ::testing::AssertionSuccess();
}

// Values written with two decimals: each edge of a cell reads back within 0.01 (the right edge is
// x plus width, both rounded), with room for single-precision sums.
bool RandomNear(float a, float b) { return std::fabs(a - b) <= 0.0101f; }

// Every cell of the one table has a cell of the other with its four edges near, and the counts agree.
::testing::AssertionResult RandomSameCells(const CTableData& written, const CTableData& read)
{
    if (written.GetCellCount() != read.GetCellCount())
        return ::testing::AssertionFailure() << written.GetCellCount() << " cells written, " << read.GetCellCount()
                                             << " read";
    const std::vector<RectF> theirs = CellRects(read);
    for (int i = 0; i < written.GetCellCount(); ++i) {
        const RectF r = written.GetCellRect(i);
        bool found = false;
        for (const RectF& q : theirs)
            found = found || (RandomNear(r.X, q.X) && RandomNear(r.Y, q.Y) && RandomNear(r.GetRight(), q.GetRight()) &&
                              RandomNear(r.GetBottom(), q.GetBottom()));
        if (!found)
            return ::testing::AssertionFailure() << "cell " << i << " (" << r.X << ", " << r.Y << ", " << r.Width
                                                 << ", " << r.Height << ") was not read back";
    }
    return ::testing::AssertionSuccess();
}

int RandomContentCount(const CTableData& table)
{
    int count = 0;
    for (int i = 0; i < table.GetCellCount(); ++i)
        count += table.GetCell(i)->GetContent() ? 1 : 0;
    return count;
}

// Applies random edits to one table, each only when the matching test allows it.
class RandomEditor {
public:
    RandomEditor(CTableData& table, unsigned seed) : m_table(table), m_random(seed) {}

    // One edit of a random kind on a random cell; the kind's name when it was made, else empty.
    std::string EditOnce()
    {
        const int cell = Pick(m_table.GetCellCount());
        switch (Pick(7)) {
        case 0: return Merge(cell) ? "merge" : "";
        case 1: return Split(cell) ? "split" : "";
        case 2: return Remove(cell) ? "remove" : "";
        case 3: return InsertLine(cell, true) ? "insert row" : "";
        case 4: return InsertLine(cell, false) ? "insert column" : "";
        case 5: return DeleteLine(cell, true) ? "delete row" : "";
        default: return DeleteLine(cell, false) ? "delete column" : "";
        }
    }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    bool Merge(int cell)
    {
        CAtlArray<int> neighbours;
        if (Pick(2))
            m_table.QueryRightNeighbors(cell, neighbours);
        else
            m_table.QueryLowerNeighbors(cell, neighbours);
        if (neighbours.IsEmpty())
            return false;
        const int other = neighbours[unsigned(Pick(int(neighbours.GetCount())))];
        SelectList(m_table, m_list, {std::min(cell, other), std::max(cell, other)});
        if (!m_table.CanMergeCells(m_list))
            return false;
        m_table.MergeCells(m_list);
        return true;
    }

    bool Split(int cell)
    {
        const RectF r = m_table.GetCellRect(cell);
        const int rows = 1 + Pick(3), columns = 1 + Pick(3);
        if (m_table.GetCellCount() > kRandomMostCells || r.Width / float(columns) < kRandomSmallestPiece ||
            r.Height / float(rows) < kRandomSmallestPiece)
            return false;
        SelectList(m_table, m_list, {cell});
        if (!m_table.CanSplit())
            return false;
        m_table.SplitCell(cell, rows, columns);
        return true;
    }

    bool Remove(int cell)
    {
        Fill(m_list, {cell});
        if (!m_table.CanRemoveCells(m_list))
            return false;
        m_table.RemoveCells(m_list);
        return true;
    }

    bool InsertLine(int cell, bool row)
    {
        const RectF r = m_table.GetCellRect(cell);
        if (m_table.GetCellCount() > kRandomMostCells || (row ? r.Height : r.Width) < 2 * kRandomSmallestPiece)
            return false;
        SelectList(m_table, m_list, {cell});
        if (row ? !m_table.CanInsertRow(m_list) : !m_table.CanInsertColumn(m_list))
            return false;
        if (row)
            m_table.InsertRow(m_list);
        else
            m_table.InsertColumn(m_list);
        return true;
    }

    // The cells sharing the cell's two sides across the line, selected.
    bool DeleteLine(int cell, bool row)
    {
        const CTableCellPtr c = m_table.GetCell(cell);
        m_list.RemoveAll();
        for (int i = 0; i < m_table.GetCellCount(); ++i) {
            const CTableCellPtr other = m_table.GetCell(i);
            if (row ? (other->GetTop() == c->GetTop() && other->GetBottom() == c->GetBottom())
                    : (other->GetLeft() == c->GetLeft() && other->GetRight() == c->GetRight()))
                m_list.Add(i);
        }
        m_table.SelectCells(m_list);
        if (row ? !m_table.CanDeleteRow(m_list) : !m_table.CanDeleteColumn(m_list))
            return false;
        if (row)
            m_table.DeleteRow(m_list);
        else
            m_table.DeleteColumn(m_list);
        return true;
    }

    CTableData& m_table;
    std::mt19937 m_random;
    CAtlArray<int> m_list;
};

TEST(TableRandomEdit, EditedTablesStayWholeAndReadBackAsTheSameCells)
{
    std::map<std::string, int> made;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        CTableData table(nullptr, 600, 300, 3, 3);
        for (int i : {0, 4, 8})
            table.GetCell(i)->SetContent(table_test_support::MakeText(L"cell", 12));
        RandomEditor editor(table, seed);
        std::string history;
        for (int step = 0; step < 30; ++step) {
            const std::string edit = editor.EditOnce();
            if (edit.empty())
                continue;
            ++made[edit];
            history += edit + "; ";
            SCOPED_TRACE("seed " + std::to_string(seed) + ": " + history);
            ASSERT_TRUE(GridConsistent(table));
            ASSERT_TRUE(RandomCellsDisjoint(table));
            ASSERT_TRUE(table.IsCellUnited());

            const std::string text = WriteTableElement(table, XSAVE_NORMAL);
            TiXmlDocument document;
            document.Parse(text.c_str());
            ASSERT_TRUE(document.RootElement()) << text;
            CTableData read(nullptr, 0, 0, 0, 0);
            ASSERT_EQ(0, read.LoadFromXML(document.RootElement(), nullptr)) << text;
            ASSERT_TRUE(RandomSameCells(table, read)) << text;
            EXPECT_EQ(RandomContentCount(table), RandomContentCount(read)) << text;
            ASSERT_TRUE(GridConsistent(read)) << text;
        }
    }
    // The sequences make edits of every kind, not only refusals.
    for (const char* kind : {"merge", "split", "remove", "insert row", "insert column", "delete row", "delete column"})
        EXPECT_GE(made[kind], 10) << kind;
}

// The contents of the cells, in cell order.
std::vector<IAnnotation4Base*> RandomContents(const CTableData& table)
{
    std::vector<IAnnotation4Base*> contents;
    for (int i = 0; i < table.GetCellCount(); ++i)
        contents.push_back(table.GetCell(i)->GetContent());
    return contents;
}

// A snapshot taken before an edit undoes it on every grid the edits make: every other edit is
// undone and checked, the others are kept, so that the grids grow varied.
TEST(TableRandomEdit, ASnapshotTakenBeforeAnEditUndoesIt)
{
    int undone = 0;
    for (unsigned seed = 1; seed <= 15; ++seed) {
        CTableData table(nullptr, 600, 300, 3, 3);
        for (int i : {0, 4, 8})
            table.GetCell(i)->SetContent(table_test_support::MakeText(L"cell", 12));
        RandomEditor editor(table, seed);
        int made = 0;
        for (int step = 0; step < 30; ++step) {
            const std::vector<RectF> before = CellRects(table);
            const std::vector<IAnnotation4Base*> contents = RandomContents(table);
            CTableSnapshot* snapshot = table.GetTableSnapshot();
            const std::string edit = editor.EditOnce();
            if (!edit.empty() && ++made % 2 == 1) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " + edit);
                table.RestoreTableSnapshot(snapshot);
                EXPECT_TRUE(SameRects(before, CellRects(table)));
                EXPECT_EQ(contents, RandomContents(table));
                EXPECT_TRUE(GridConsistent(table));
                EXPECT_TRUE(table.IsCellUnited());
                ++undone;
            }
            snapshot->Release();
        }
    }
    EXPECT_GE(undone, 50);
}

}  // namespace table_random_edit_test
