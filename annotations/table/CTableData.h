#pragma once
// The grid behind a table annotation: vertical separators ascending by x, horizontal
// separators ascending by y, and cells ascending by top then left. Every cell is bounded by
// four separators and may hold one annotation. Separators are segments; merged cells have
// separators spanning several grid steps. The raw grid is made of the distinct positions.
//
// Ownership: the three arrays hold cells and separators (shared); cells hold their separators;
// separators hold their end links weakly (see CSeperator.h), so no cycle survives the arrays.
// Snapshots hold their own copies in their own arrays. GUI thread only, no locks.
#include <boost/shared_ptr.hpp>

#include "AnnotationTypes.h"
#include "CAtlArray.h"
#include "CComPtr.h"
#include "CSeperator.h"
#include "CTableCell.h"
#include "CTableDropUndo.h"
#include "CTableProperties.h"
#include "IFlashAnnotation.h"
#include "SDTypes.h"

class CAnnotationArray;
class IAnnotation4Base;
class IAppWindowInformation;
class IRedrawAdvise;
class ITempFileManager;
class IZENTAXMLWriter;
class TiXmlElement;
class CTableSnapshot;
class CAtlStringA;
class SDGraphicsContext;
struct tagTABLE_SHOW_STATE;

// A vertical cell edge read from a document: x, and the y range.
struct SEPCOORDV {
    float fPos;
    float fStart;
    float fEnd;
};

// A horizontal cell edge read from a document: y, and the x range.
struct SEPCOORDH {
    float fPos;
    float fStart;
    float fEnd;
};

// Lexicographic by position, start, end.
struct SEPCOORDVLESS {
    bool operator()(const SEPCOORDV& a, const SEPCOORDV& b) const;
};
struct SEPCOORDHLESS {
    bool operator()(const SEPCOORDH& a, const SEPCOORDH& b) const;
};
// Adds the rectangle's left and right edges to the vertical records, its top and bottom edges
// to the horizontal ones.
void AppendRectEdges(const RectF& rect, CAtlArray<SEPCOORDV>& verticals, CAtlArray<SEPCOORDH>& horizontals);

// ---- Cell-index property objects ----
// A property that names one cell by its index beside its value.
template <tag_PROPERTYID Id, class T>
class CTableCellIndexProp : public CAnnProp {
public:
    explicit CTableCellIndexProp(int cell = -1, T value = T()) : CAnnProp(Id), m_nCell(cell), m_value(value) {}
    CAnnProp* Clone() const override { return new CTableCellIndexProp(*this); }
    bool IsEqual(const CAnnProp& other) const override
    {
        if (other.GetID() != Id)
            return false;
        const auto& o = static_cast<const CTableCellIndexProp&>(other);
        return o.m_nCell == m_nCell && o.m_value == m_value;
    }
    void SetInvalidValue() override { m_value = T(); }
    // Nothing unless the other object has the same id.
    void CopyFrom(const CAnnProp& other) override
    {
        if (other.GetID() != Id)
            return;
        const auto& o = static_cast<const CTableCellIndexProp&>(other);
        m_nCell = o.m_nCell;
        m_value = o.m_value;
    }

    int m_nCell;
    T m_value;
};

// Property 82: GetProperty points the value at the cell's own record; PutProperty gives the cell
// the record the value points at. Not owned.
typedef CTableCellIndexProp<82, CBasicCellProperty*> CTableCellRecordProp;
// Property 85: whether the cell holds a plain text (not text inside a shape).
typedef CTableCellIndexProp<85, bool> CTableCellTextProp;
// ---- end of cell-index property objects ----

typedef boost::shared_ptr<CVerticalSeperator> CVerticalSeperatorPtr;
typedef boost::shared_ptr<CHorizontalSeperator> CHorizontalSeperatorPtr;
typedef boost::shared_ptr<CTableCell> CTableCellPtr;

class CTableData {
public:
    // A rows x columns grid in width x height with integer steps; 0 rows or columns: empty.
    CTableData(ITempFileManager* pManager, int width, int height, int rows, int columns);
    virtual ~CTableData();
    CTableData(const CTableData&) = delete;
    CTableData& operator=(const CTableData&) = delete;

    // Distinct separator positions minus one; -1 without separators of that kind.
    virtual int GetRawRows() const;
    virtual int GetRawColumns() const;
    // The cell's rectangle; false for a bad index.
    virtual bool GetCellBoundingBox(int index, float& x, float& y, float& width, float& height) const;
    // The rectangle of raw grid slot (row, column); false (outputs untouched) outside the grid.
    virtual bool GetGridBoundingBox(int row, int column, float& x, float& y, float& width,
                                    float& height) const;
    // The content without an added reference; false (output untouched) without one.
    virtual bool GetCellContent(int index, IAnnotation4Base** ppContent) const;

    // Empties the cells, then the vertical, then the horizontal separators.
    void DeleteEverything();

    // Lookup
    int GetCellCount() const { return static_cast<int>(m_Cells.GetCount()); }
    CTableCellPtr GetCell(int index) const;
    // The index must be valid.
    RectF GetCellRect(int index) const;
    // First cell containing the point (half-open on the right and bottom), -1 for none.
    int FindCell(PointF point) const;
    // FindCell into *pIndex; false when exactly one cell is selected and it is that one.
    bool GetCellFromPoint(PointF point, int* pIndex);
    // The first vertical, then horizontal separator under the point; empty for none.
    boost::shared_ptr<CSeperator> HitTest(PointF point) const;
    // Append neighbour indexes on that side; false (nothing appended) for a bad index or none.
    bool QueryRightNeighbors(int index, CAtlArray<int>& found) const;
    bool QueryLeftNeighbors(int index, CAtlArray<int>& found) const;
    bool QueryLowerNeighbors(int index, CAtlArray<int>& found) const;
    bool QueryUpperNeighbors(int index, CAtlArray<int>& found) const;
    // Array indexes of the cell's left/top (right/bottom) separators.
    bool GetCellLeftTopSeparatorIndex(unsigned int cell, unsigned int& column, unsigned int& row) const;
    bool GetCellRightBottomSeparatorIndex(unsigned int cell, unsigned int& column, unsigned int& row) const;
    // First cell whose left-top separator indexes are (column, row); -1 for none.
    int FindCellBySeparatorIndex(unsigned int column, unsigned int row) const;
    // First cell covering the separator-index slot (column, row); -1 for none.
    int CheckLeftTopPointInCell(unsigned int column, unsigned int row) const;

    // Geometry
    RectF GetBoundingRect() const;
    // Scales the grid into the corners; nothing when the table has no width or height.
    void SetBoundingRect(float left, float top, float right, float bottom);
    void OffsetAllParts(float dx, float dy);
    // Moves the separator and every horizontal separator after it in the array.
    void ShiftDown(const CHorizontalSeperatorPtr& separator, float dy);

    // Structure
    void Sort();
    void AdjustCells();
    // Every cell re-places its content.
    void AdjustCellContent();
    // Every cell with content re-places it.
    void MoveCellContents();
    void InsertNewCell(const CTableCellPtr& cell);
    void InsertNewSeperator(const CVerticalSeperatorPtr& separator);
    void InsertNewSeperator(const CHorizontalSeperatorPtr& separator);
    // Every link to old (separator ends and cell edges) goes to replacement instead.
    void ReplaceHorizontalLine(const CHorizontalSeperatorPtr& old, const CHorizontalSeperatorPtr& replacement);
    void ReplaceVerticalLine(const CVerticalSeperatorPtr& old, const CVerticalSeperatorPtr& replacement);
    // Joins collinear pieces that meet end to start.
    void CombineRelatedSeperators();

    // Records
    CBasicTableProperty& GetTableProperty() { return m_Property; }
    const CBasicTableProperty& GetTableProperty() const { return m_Property; }
    ITempFileManager* GetTempFileManager() const { return m_pTempFileManager; }
    int GetDropFeedbackCell() const { return m_nDropFeedbackCell; }
    void SetDropFeedbackCell(int index) { m_nDropFeedbackCell = index; }
    const CAtlArray<CVerticalSeperatorPtr>& GetVerticalSeperators() const { return m_VerticalSeperators; }
    const CAtlArray<CHorizontalSeperatorPtr>& GetHorizontalSeperators() const { return m_HorizontalSeperators; }
    const CAtlArray<CTableCellPtr>& GetCellArray() const { return m_Cells; }

    // Selection (CTableDataSelection.cpp)
    int GetSelCount() const;
    // The n-th selected cell (from 0) in cell order; empty when there are fewer.
    CTableCellPtr GetSelItem(int n) const;
    int GetSelItemIndex(int n) const;
    // The index must name a cell.
    bool IsSelectedCell(int index) const;
    bool IsAllCellSelected() const;
    void UnselectAll();
    // Clears the selection, then selects each listed valid index; false when one was invalid.
    bool SelectCells(const CAtlArray<int>& indexes);
    // Appends the selected indexes, ascending.
    void GetAllSelectCellsIndex(CAtlArray<int>& indexes) const;
    // Appends the cells the rectangle overlaps; true when that set differs from the selection.
    bool GetCells(float x, float y, float width, float height, CAtlArray<int>& indexes) const;
    bool MovePrev();
    bool MoveNext();
    bool MoveUp();
    bool MoveDown();
    int GetMoveUpCell(int index) const;
    int GetMoveDownCell(int index) const;

    // Document (CTableDataXML.cpp)
    int SaveToXML(XSAVE mode, IZENTAXMLWriter* writer);
    int SavePropertyToXML(IZENTAXMLWriter* writer);
    int SaveBrushToXML(IZENTAXMLWriter* writer);
    void LoadPropertyFromXML(TiXmlElement* element);
    // 0, or E_INVALIDARG for a table element without cell elements or whose cells make no grid
    // (edges that do not meet, overlapping cells); a null element reads nothing. Expects an
    // empty table; after a failure the table holds what was read so far.
    int LoadFromXML(TiXmlElement* table, ITempFileManager* manager);
    // Separators rebuilt from cell edges: collinear edges that touch or overlap become one
    // separator, both arrays are sorted, and the ends are linked where they meet. The separator
    // arrays are expected empty.
    void RebuildSeperatorsFromEdges(const CAtlArray<SEPCOORDV>& verticals, const CAtlArray<SEPCOORDH>& horizontals);

    // Snapshots (CTableSnapshot.cpp)
    // A new snapshot of the grid with one reference, the caller's (Release it).
    CTableSnapshot* GetTableSnapshot();
    // Replaces the cells and separators with fresh copies of the snapshot's and re-places the
    // contents; the snapshot stays as it was taken. A null snapshot changes nothing.
    void RestoreTableSnapshot(CTableSnapshot* snapshot);

    // Merge, split, remove (CTableDataMerge.cpp)
    // Index lists name cells in ascending order; the edits that act on the selection change
    // nothing, and the tests answer false, for a list that is not exactly the selection, and
    // every list test is false for an index outside the cells.
    // The bounds of the selected cells and their count; 0, outputs untouched, with none selected.
    int FindSelectionBounds(CVerticalSeperatorPtr& left, CHorizontalSeperatorPtr& top,
                            CVerticalSeperatorPtr& right, CHorizontalSeperatorPtr& bottom) const;
    // The same over the listed cells; false for an empty list.
    bool FindCellBounds(const CAtlArray<int>& indexes, CVerticalSeperatorPtr& left, CHorizontalSeperatorPtr& top,
                        CVerticalSeperatorPtr& right, CHorizontalSeperatorPtr& bottom) const;
    // Two or more selected cells filling a block whose every side is one separator.
    bool IsRectangularArea(const CAtlArray<int>& indexes) const;
    // The listed cells are connected through shared separators; false for an empty list.
    bool IsSingleBlock(const CAtlArray<int>& indexes) const;
    // The whole table is one block; false for a table without cells.
    bool IsCellUnited() const;
    bool CanMergeCells(const CAtlArray<int>& indexes) const;
    // The first selected cell grows over the block, the others go with their contents.
    void MergeCells(const CAtlArray<int>& indexes);
    // Exactly one cell is selected.
    bool CanSplit() const;
    // The cell becomes rows x columns cells, all selected; nothing for a bad index or a count
    // below 1.
    void SplitCell(int index, int rows, int columns);
    // What remains is one block of at least one cell; false for lists that are not strictly
    // ascending.
    bool CanRemoveCells(const CAtlArray<int>& indexes) const;
    // The cells go with their contents and the separators are rebuilt from the remaining cells'
    // edges; nothing for a list that is not strictly ascending or names an index outside the cells.
    void RemoveCells(const CAtlArray<int>& indexes);

private:
    // Every listed index names a cell.
    bool ListIndexesValid(const CAtlArray<int>& indexes) const;
    // The list names exactly the selected cells, ascending.
    bool ListIsSelection(const CAtlArray<int>& indexes) const;
    // Appends, ascending, the indexes of the cells the list does not name.
    void CellsNotListed(const CAtlArray<int>& indexes, CAtlArray<int>& rest) const;
    // Every cell takes the separators that fit its sides: each vertical one as its left side,
    // else its right, then each horizontal one as its top, else its bottom; a later fitting
    // separator replaces an earlier one.
    void AttachCellsToSeperators();

public:
    // Rows and columns (CTableDataRows.cpp)
    // A row is a run of cells sharing one top and one bottom separator, a column one sharing
    // one left and one right separator. Tables of a single row (column) allow no row (column)
    // test or edit.
    // The selected cells tile one whole row from the table's left to its right edge (on any
    // piece of an edge that blank areas cut).
    bool IsRow(const CAtlArray<int>& indexes) const;
    // The listed cells tile one whole column from the table's top to its bottom edge.
    bool IsColumn(const CAtlArray<int>& indexes) const;
    // The listed cells are a gapless run of one row (column), anywhere along it.
    bool CanInsertRow(const CAtlArray<int>& indexes) const;
    bool CanInsertColumn(const CAtlArray<int>& indexes) const;
    // Each listed cell is halved, the new halves below (right of) it; no cell stays selected.
    void InsertRow(const CAtlArray<int>& indexes);
    void InsertColumn(const CAtlArray<int>& indexes);
    // A whole selected row (column) whose neighbours on each side cover both its ends; the first
    // or last one must also leave one block.
    bool CanDeleteRow(const CAtlArray<int>& indexes) const;
    bool CanDeleteColumn(const CAtlArray<int>& indexes) const;
    // The selected row goes, the cells above take its height; the table keeps its height.
    void DeleteRow(const CAtlArray<int>& indexes);
    // The selected column goes, the cells left of it take its width.
    void DeleteColumn(const CAtlArray<int>& indexes);

    // Drawing and show states (CTableDataDraw.cpp)
    // Cells in order (fill or hidden face, content clipped to the cell, selection overlay,
    // drop-feedback frame), then every line with the table outline's pen. `flag` goes to the
    // contents and drops the cap shapes; `scale` sizes the hidden-cell knob only.
    void Draw(const boost::shared_ptr<SDGraphicsContext>& ctx, bool flag, float scale);
    void SetShow(bool show);
    void SetSelCellsShow(bool show);
    // Shows the cell under the point; never hides one.
    void SetShowAtPoint(PointF point);
    void QueryShowState(tagTABLE_SHOW_STATE& state) const;
    // State 0 without a selected cell; always true.
    bool QuerySelCellsShowState(tagTABLE_SHOW_STATE& state) const;
    // False with state 0 when no cell lies at the point.
    bool QueryShowStateAtPoint(PointF point, tagTABLE_SHOW_STATE& state) const;

    // Separator dragging (CTableDataDrag.cpp)
    // The hit separator's end points and how far it may go; E_INVALIDARG (outputs untouched)
    // when no separator is under the point.
    int GetSeperatorLimits(PointF point, PointF& first, PointF& second, PointF& low, PointF& high) const;
    // Moves the separator under `from` to `to` (unclamped); a horizontal one takes the lines
    // after it along. Nothing when no separator is under `from`.
    void MoveSeperator(PointF from, PointF to);
    // Rewraps the contents of the cells on either side of the separator.
    void RecalculateCellHeightsAfterSeperatorMove(const CVerticalSeperatorPtr& separator);

    // Clipboard export (CTableDataHtml.cpp)
    // Each export first removes the pictures the previous one wrote in this process.
    // The clipboard HTML (header of byte offsets, then the document) after AdjustCells.
    CAtlStringA GetHTMLString();
    CAtlStringA CreateHTMLClipboardString();
    // The HTML table; empty for a table without cells. Non-text contents become PNG pictures in
    // owner-only temporary files, referred to by their file URL.
    CAtlStringA CreateHTMLBody();
    // The "style" of the blank slot: its borders towards blank slots and the outside hidden.
    void WriteBlankAreaAttribute(unsigned column, unsigned row, IZENTAXMLWriter* writer);
    // Brush definitions, then a table element holding the table record and the selected cells.
    // Returns 0.
    int SaveSelectedCellsToXMLAsTable(XSAVE mode, IZENTAXMLWriter* writer);
    // None selected: 0, out untouched. One: its content itself with a new reference (an empty
    // cell leaves out untouched). Several: a new table of exactly those cells.
    int CloneSelectedAsTable(IAnnotation4Base** out, ITempFileManager* manager);

    // ---- Cell contents (CTableCellContent*.cpp) ----
    // Only the first annotation is dropped, into the cell under the point (table coordinates);
    // the cell is appended to changed (also for a table, which is not dropped) and an undo
    // record to undo. Nothing without annotations or a cell there.
    void DropAnnotations(PointF point, CAnnotationArray& annotations, CAtlArray<CTableDropUndo>& undo,
                         CAtlArray<int>& changed, IRedrawAdvise* advise, IAppWindowInformation* information);
    // The same into the cell; nothing for an index outside the cell list.
    void DropAnnotationsAt(int cell, CAnnotationArray& annotations, CAtlArray<CTableDropUndo>& undo,
                           CAtlArray<int>& changed, IRedrawAdvise* advise, IAppWindowInformation* information);
    // Detaches the previous content and attaches, places and restyles the new one (null
    // empties the cell). The previous content's id, -1 when it was empty or the index is bad.
    tagANNOTATION_ID SetCellContent(int cell, IAnnotation4Base* content, IRedrawAdvise* advise,
                                    IAppWindowInformation* information);
    // The first cell holding old holds replacement, placed; its index, or -1 (0xFFFFFFFF).
    unsigned int ReplaceAnnotation(IAnnotation4Base* old, IAnnotation4Base* replacement);
    // Rewraps a text content to the cell width; grows the table downwards when it no longer
    // fits. Never shrinks.
    void RewrapCellContent(int cell);
    // The first selected cell's content (a new reference, empty for an empty cell), its index
    // and its text rectangle. Without a selection: index -1, rect untouched, empty pointer.
    CComPtr<IAnnotation4Base> StartEditingText(RectF& rect, int& index);
    // The ids of the contents of the selected cells, in cell order.
    void GetSelectedAnnotationIDs(CAtlArray<tagANNOTATION_ID>& ids) const;
    // -1 outside the cell list or for an empty cell.
    int GetCellContentType(int cell) const;
    bool IsTextContent(int cell) const;
    bool IsTextInShapeContent(int cell) const;
    bool QueryCellLink(int cell, CAtlString& link, CAtlString& sound, tagANNOTATION_ID& id) const;
    // The cell under the point becomes the feedback cell; true when it changed.
    bool ShowDropFeedback(PointF point);
    void HideDropFeedback() { m_nDropFeedbackCell = -1; }
    // Flash contents and group members get the sink (null unregisters). Returns 0.
    HRESULT RegisterRedrawAdvise(IRedrawAdvise* advise);
    // Flash and video contents, direct or in groups, of every cell, shown or not.
    void HookUpControls(IAppWindowInformation* information);
    void UnhookControls();
    // The first (selected when there is a selection) shown cell holding Flash: true, and its
    // playing and looping state; false (outputs untouched) without one.
    bool QuerySelectedCellsFlashContentState(bool& hasFlash, bool& playing, bool& looping) const;
    // The selected (or, without a selection, every) shown Flash content gets the command. S_OK.
    HRESULT IssueFlashCommand(eFlashCmd command);
    void GoingOutOfScope();

    // ---- Properties (CTableDataProperties.cpp) ----
    // The table's own records (ids 0-3, 19-21, 29, 79-82, 84-86); E_NOTIMPL for others.
    HRESULT GetProperty(CAnnProp* property);
    HRESULT PutProperty(const CAnnProp& property);
    // Without a selection GetProperty; else the agreed answer of the selected cells' contents:
    // 0, 1 (S_FALSE, object set mixed) on a difference, E_NOTIMPL when none answered.
    HRESULT GetSelectedItemsProperty(CAnnProp* property);
    void FillBasicPropertyInformation(CTableBasicProperties** properties) const;
    // Default record and the first cells' records (hidden cells included); null: nothing.
    void SetBasicPropertyInformation(const CTableBasicProperties* properties);
    // Every cell gets a copy of the table's line record.
    void ApplyDefaultLineProperty();

private:
    // ---- Cell contents and properties: helpers ----
    // Attach (sink and window) or detach a content: a live content itself, else each member of
    // a compound content. True when the content itself is live.
    static bool WireCellContent(IAnnotation4Base* content, IRedrawAdvise* advise, IAppWindowInformation* information,
                                bool attach);
    // Placing and restyling a dropped content, with its undo record.
    void DropIntoCell(int cell, IAnnotation4Base* content, CAtlArray<CTableDropUndo>& undo,
                      IRedrawAdvise* advise, IAppWindowInformation* information);
    // A copy of the first selected cell's record, else of the default record; false when a
    // cell is selected but cannot be found.
    bool RecordForQuery(CBasicCellProperty& record) const;
    // Every selected shown cell, or without a selection every shown cell, takes the record
    // that change makes of its own; handOver then passes the change on to the cell's content
    // (by default the cell hands its font and opacity to it).
    template <class Change>
    void ChangeShownCells(Change change);
    template <class Change, class HandOver>
    void ChangeShownCells(Change change, HandOver handOver);
    // Property 80 and property 84.
    HRESULT GetTexturePath(CStringProp& path) const;
    HRESULT GetTextureFiles(CStringArrayProp& files) const;

    // Some cell covers the separator-index slot; a slot outside the grid is never covered.
    bool IsGridSlotCovered(long column, long row) const;
    // The TD of the cell anchored at the slot.
    void WriteHTMLCell(unsigned index, unsigned column, unsigned row, unsigned long outlineColor,
                       IZENTAXMLWriter* writer);

    // Index of the separator object in its array, -1 when absent.
    int IndexOfSeperator(const CSeperator* separator, bool vertical) const;
    bool ValidIndex(int index) const { return index >= 0 && index < GetCellCount(); }
    // Moves the one-cell cursor to the next (or previous) cell, wrapping around.
    bool MoveStep(bool forward);
    // The cell a move down (or up) from the cell reaches, -1 for none.
    int GetMoveCell(int index, bool down) const;
    // Array indexes of the two separators; false when either is not found (column may be set).
    bool SeperatorIndexes(const CSeperator* vertical, const CSeperator* horizontal, unsigned int& column,
                          unsigned int& row) const;

    CBasicTableProperty m_Property;
    CAtlArray<CVerticalSeperatorPtr> m_VerticalSeperators;
    CAtlArray<CHorizontalSeperatorPtr> m_HorizontalSeperators;
    CAtlArray<CTableCellPtr> m_Cells;
    ITempFileManager* m_pTempFileManager = nullptr;
    int m_nDropFeedbackCell = -1;
};
