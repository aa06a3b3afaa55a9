#pragma once
// Helpers for the tests of structural table edits: index lists, rectangle checks, the check
// that a table's cells and separators refer only to each other, and the table's element written.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "CAtlArray.h"
#include "CComPtr.h"
#include "CSeperator.h"
#include "CTableCell.h"
#include "CTableData.h"
#include "IZENTAXMLWriter.h"
#include "SDBrushHelper.h"
#include "SDTypes.h"
#include "TableTestSupport.h"

namespace table_edit_support {

using table_test_support::Fill;
using table_test_support::SelectedIndexes;

// The listed cells become the selection, and the list is returned for the edit.
inline void SelectList(CTableData& table, CAtlArray<int>& list, std::initializer_list<int> indexes)
{
    Fill(list, indexes);
    table.SelectCells(list);
}

inline ::testing::AssertionResult RectIs(const RectF& r, float x, float y, float width, float height)
{
    const float tolerance = 0.0001f;
    if (std::fabs(r.X - x) <= tolerance && std::fabs(r.Y - y) <= tolerance && std::fabs(r.Width - width) <= tolerance &&
        std::fabs(r.Height - height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect (" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height
                                         << "), expected (" << x << ", " << y << ", " << width << ", " << height
                                         << ")";
}

template <typename Seperator>
bool HoldsSeperator(const CAtlArray<boost::shared_ptr<Seperator>>& list, const CSeperator* s)
{
    for (unsigned i = 0; i < list.GetCount(); ++i)
        if (list[i].get() == s)
            return true;
    return false;
}

// The separator's end links reach from before `from` to beyond `to`.
inline bool SeperatorCovers(const CSeperator& s, float from, float to)
{
    const boost::shared_ptr<CSeperator> start = s.GetStartSeperator(), end = s.GetEndSeperator();
    return start && end && start->GetPosition() <= from + TABLE_EDGE_TOLERANCE &&
           end->GetPosition() >= to - TABLE_EDGE_TOLERANCE;
}

// The separator ends on the perpendicular separator `link`, which reaches across it.
inline bool EndsAcross(const CSeperator& s, const boost::shared_ptr<CSeperator>& link)
{
    return link && SeperatorCovers(*link, s.GetPosition(), s.GetPosition());
}

// Each separator of the list ends on two of the perpendicular ones, which reach across it.
template <typename Seperator, typename Perpendicular>
::testing::AssertionResult SeperatorsEndAcross(const CAtlArray<boost::shared_ptr<Seperator>>& list,
                                               const CAtlArray<boost::shared_ptr<Perpendicular>>& perpendiculars,
                                               const char* kind)
{
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        const Seperator& s = *list[i];
        if (!HoldsSeperator(perpendiculars, s.GetStartSeperator().get()) ||
            !HoldsSeperator(perpendiculars, s.GetEndSeperator().get()))
            return ::testing::AssertionFailure() << kind << " separator " << i << " ends outside the table";
        if (!EndsAcross(s, s.GetStartSeperator()) || !EndsAcross(s, s.GetEndSeperator()))
            return ::testing::AssertionFailure() << kind << " separator " << i << " ends on one not reaching it";
    }
    return ::testing::AssertionSuccess();
}

// Every cell lies on four separators of its table that cover its sides, with a positive size,
// and every separator ends on separators of the table that reach across it.
inline ::testing::AssertionResult GridConsistent(const CTableData& table)
{
    const CAtlArray<CVerticalSeperatorPtr>& verticals = table.GetVerticalSeperators();
    const CAtlArray<CHorizontalSeperatorPtr>& horizontals = table.GetHorizontalSeperators();
    for (int i = 0; i < table.GetCellCount(); ++i) {
        const CTableCellPtr cell = table.GetCell(i);
        if (!cell->HasAllLinks())
            return ::testing::AssertionFailure() << "cell " << i << " lacks a separator";
        if (!HoldsSeperator(verticals, cell->GetLeft().get()) || !HoldsSeperator(verticals, cell->GetRight().get()) ||
            !HoldsSeperator(horizontals, cell->GetTop().get()) || !HoldsSeperator(horizontals, cell->GetBottom().get()))
            return ::testing::AssertionFailure() << "cell " << i << " lies on a separator outside the table";
        const RectF r = table.GetCellRect(i);
        if (!(r.Width > 0 && r.Height > 0))
            return ::testing::AssertionFailure() << "cell " << i << " has no area";
        if (!SeperatorCovers(*cell->GetLeft(), r.Y, r.GetBottom()) ||
            !SeperatorCovers(*cell->GetRight(), r.Y, r.GetBottom()) ||
            !SeperatorCovers(*cell->GetTop(), r.X, r.GetRight()) ||
            !SeperatorCovers(*cell->GetBottom(), r.X, r.GetRight()))
            return ::testing::AssertionFailure() << "cell " << i << " reaches past a separator of its own";
    }
    const ::testing::AssertionResult ends = SeperatorsEndAcross(verticals, horizontals, "vertical");
    return ends ? SeperatorsEndAcross(horizontals, verticals, "horizontal") : ends;
}

// Every cell rectangle, in cell order.
inline std::vector<RectF> CellRects(const CTableData& table)
{
    std::vector<RectF> rects;
    for (int i = 0; i < table.GetCellCount(); ++i)
        rects.push_back(table.GetCellRect(i));
    return rects;
}

inline bool SameRects(const std::vector<RectF>& a, const std::vector<RectF>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const RectF& p, const RectF& q) {
               return p.X == q.X && p.Y == q.Y && p.Width == q.Width && p.Height == q.Height;
           });
}

// The separator of that kind at the position, the n-th such from the start of its array.
template <typename Seperator>
boost::shared_ptr<Seperator> SeperatorAt(const CAtlArray<boost::shared_ptr<Seperator>>& list, float position,
                                         int n = 0)
{
    for (unsigned i = 0; i < list.GetCount(); ++i)
        if (list[i]->GetPosition() == position && n-- == 0)
            return list[i];
    return boost::shared_ptr<Seperator>();
}

// The table element as the table annotation writes it, fill definitions before it.
inline std::string WriteTableElement(CTableData& table, XSAVE mode)
{
    CComPtr<IZENTAXMLWriter> writer;
    EXPECT_EQ(S_OK, IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer));
    SDBrushHelper::BeginSaveSVG();
    table.SaveBrushToXML(writer);
    writer->startElement("g");
    writer->WriteTextAttribute("class", "table");
    if (mode != XSAVE_EXPORT) {
        writer->startElement("st_tableset");
        EXPECT_EQ(0, table.SavePropertyToXML(writer));
        writer->endElement("st_tableset");
    }
    EXPECT_EQ(0, table.SaveToXML(mode, writer));
    writer->endElement("g");
    SDBrushHelper::EndSaveSVG();
    return writer->get_output().GetString();
}

}  // namespace table_edit_support
