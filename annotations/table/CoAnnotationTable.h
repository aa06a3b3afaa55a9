#pragma once
// The table annotation (type 15): a compound annotation whose members live in the cells of a
// grid held by one owned CTableData. Table editing goes through IAnnotation4Table; points given
// in document coordinates are turned into table coordinates before they reach the grid. Redraw
// requests of cell contents are relayed to the host as requests for the whole table.
// GUI thread only, no locks.
#include <cstdint>

#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CAtlArray.h"
#include "CAtlString.h"
#include "CAtlStringA.h"
#include "CComPtr.h"
#include "CCompoundAnnotation.h"
#include "IAnnotation4ActiveContent.h"
#include "IAnnotation4Base.h"
#include "IFlashAnnotation.h"
#include "SDTypes.h"
#include "Unknwn.h"

class CTableData;
struct CTableDropUndo;
class IAnnotation4List;
class IAppWindowInformation;

// What is shown: 0 nothing to report, 1 every cell looked at shown, 2 every one hidden (also a
// table without cells), 3 mixed.
struct tagTABLE_SHOW_STATE {
    int32_t state = 0;
};

// Property 83: a table's clipboard HTML as UTF-8 text.
class CHtmlTextProp : public CValueProp<CHtmlTextProp, CAtlStringA> {
public:
    explicit CHtmlTextProp(tag_PROPERTYID id = 83) : CValueProp(id, CAtlStringA()) {}
    bool IsEqual(const CAnnProp& other) const override
    {
        return m_value.Compare(static_cast<const CHtmlTextProp&>(other).m_value) == 0;
    }
    void SetInvalidValue() override { m_value = CAtlStringA(); }
};

// The table editing face. Points are document points unless an operation says otherwise; cell
// index lists name cells of the grid in cell order.
class IAnnotation4Table : public IUnknown {
public:
    ~IAnnotation4Table() override = default;

    // 1-2: separator dragging. 0, or E_INVALIDARG (outputs untouched) when no separator is there.
    virtual int GetSeperatorLimits(PointF point, PointF& first, PointF& second, PointF& low, PointF& high) = 0;
    virtual void MoveSeperator(PointF from, PointF to) = 0;
    // 3-4: merge and split leave the annotation rectangle as it was.
    virtual void MergeCells(const CAtlArray<int>& cells) = 0;
    virtual void SplitCell(int cell, int rows, int columns) = 0;
    // 5-11: selection.
    virtual int SelectCells(const CAtlArray<int>& cells) = 0;
    // Equal points append the cell at the point (-1 for none); else the cells the rectangle
    // spanned by the two points overlaps. True (1) when that set differs from the selection.
    virtual int GetCells(PointF first, PointF second, CAtlArray<int>& cells) = 0;
    virtual bool GetCellFromPoint(PointF point, int& cell) = 0;
    virtual void UnselectAll() = 0;
    virtual bool IsAllCellSelected() = 0;
    // Appends the selected indexes; answers how many were appended.
    virtual int GetAllSelectCellsIndex(CAtlArray<int>& cells) = 0;
    virtual int GetSelCount() = 0;
    // 12-18: rows and columns.
    virtual bool IsRectangular(const CAtlArray<int>& cells) = 0;
    virtual bool IsRow(const CAtlArray<int>& cells) = 0;
    virtual bool IsColumn(const CAtlArray<int>& cells) = 0;
    virtual void DeleteRow(const CAtlArray<int>& cells) = 0;
    virtual void DeleteColumn(const CAtlArray<int>& cells) = 0;
    virtual void InsertRow(const CAtlArray<int>& cells) = 0;
    virtual void InsertColumn(const CAtlArray<int>& cells) = 0;
    // 19-20: FindCell takes a table point as it is.
    virtual bool IsPointOnSelection(PointF point) = 0;
    virtual int FindCell(PointF tablePoint) = 0;
    // 21-27: contents. SetCellContent answers the previous content's identifier.
    virtual tagANNOTATION_ID SetCellContent(int cell, IAnnotation4Base* content) = 0;
    // Changes nothing; answers 0x00FFFFFF.
    virtual unsigned long SetCellFillColor(int cell, unsigned long rgb) = 0;
    virtual int CloneSelectedAsTable(IAnnotation4Base** out) = 0;
    virtual void DropAnnotations(PointF point, CAnnotationArray& annotations, CAtlArray<CTableDropUndo>& undo,
                                 CAtlArray<int>& changedCells) = 0;
    virtual void DropAnnotationsAt(int cell, CAnnotationArray& annotations, CAtlArray<CTableDropUndo>& undo,
                                   CAtlArray<int>& changedCells) = 0;
    // The rectangle's origin comes back in document coordinates, its size in table units.
    virtual CComPtr<IAnnotation4Base> StartEditingText(RectF& rect, int& cell) = 0;
    virtual int ReplaceAnnotation(CComPtr<IAnnotation4Base> oldContent, CComPtr<IAnnotation4Base> newContent) = 0;
    // 28-31
    virtual HRESULT GetSelectedItemsProperty(CAnnProp* property) = 0;
    virtual void GetSelectedAnnotationIDs(CAtlArray<tagANNOTATION_ID>& ids) = 0;
    virtual bool ShowDropFeedback(PointF point) = 0;
    virtual void HideDropFeedback() = 0;
    // 32-33: a new snapshot with one reference, the caller's; restoring takes only a table's
    // snapshot and ignores anything else.
    virtual IUnknown* GetTableSnapshot() = 0;
    virtual void RestoreTableSnapshot(IUnknown* snapshot) = 0;
    // 34: appends every cell's content, in cell order, to *list; nothing for a null list.
    virtual void QuerySubAnnotations(IAnnotation4List** list) = 0;
    // 35-37
    virtual bool IsTextContent(int cell) = 0;
    virtual bool IsTextInShapeContent(int cell) = 0;
    virtual int GetCellContentType(int cell) = 0;
    // 38-43: show states; the two point operations take table points as they are.
    virtual void SetShow(bool show) = 0;
    virtual void SetSelCellsShow(bool show) = 0;
    virtual void QueryShowState(tagTABLE_SHOW_STATE& state) = 0;
    virtual bool QuerySelCellsShowState(tagTABLE_SHOW_STATE& state) = 0;
    virtual bool QueryShowStateAtPoint(PointF tablePoint, tagTABLE_SHOW_STATE& state) = 0;
    virtual void SetShowAtPoint(PointF tablePoint) = 0;
    // 44-50
    virtual bool CanRemoveCells(const CAtlArray<int>& cells) = 0;
    virtual void RemoveCells(const CAtlArray<int>& cells) = 0;
    virtual bool CanMergeCells(const CAtlArray<int>& cells) = 0;
    virtual bool CanInsertRow(const CAtlArray<int>& cells) = 0;
    virtual bool CanInsertColumn(const CAtlArray<int>& cells) = 0;
    virtual bool CanDeleteRow(const CAtlArray<int>& cells) = 0;
    virtual bool CanDeleteColumn(const CAtlArray<int>& cells) = 0;
    // 51-57
    virtual bool QueryCellLink(int cell, CAtlString& link, CAtlString& sound, tagANNOTATION_ID& id) = 0;
    virtual int GetCellCount() = 0;
    virtual int GetRawRows() = 0;
    virtual int GetRawColumns() = 0;
    virtual bool GetCellBoundingBox(int cell, float& x, float& y, float& width, float& height) = 0;
    virtual bool GetGridBoundingBox(int row, int column, float& x, float& y, float& width, float& height) = 0;
    // The content without an added reference.
    virtual bool GetCellContent(int cell, IAnnotation4Base** content) = 0;
    // 58-63: the window information is not owned; null unhooks.
    virtual void HookUpControls(IAppWindowInformation* information) = 0;
    virtual void UnhookControls() = 0;
    virtual bool QuerySelectedCellsFlashContentState(bool& hasFlash, bool& playing, bool& looping) = 0;
    // Answers 0.
    virtual int IssueFlashCommand(eFlashCmd command) = 0;
    virtual bool IsCellUnited() = 0;
    virtual void SelfAdjust() = 0;
    // 64-67: the one-cell cursor.
    virtual int MoveNext() = 0;
    virtual int MovePrev() = 0;
    virtual int MoveUp() = 0;
    virtual int MoveDown() = 0;
};

class CoAnnotationTable : public CCompoundAnnotation,
                          public IAnnotation4Table,
                          public IAnnotation4ActiveContent,
                          public IRedrawAdvise {
public:
    // A rows x columns table at 0, 0, 560 wide (less when the columns do not divide it in
    // whole units) and rows x 40 high; not groupable.
    CoAnnotationTable(ITempFileManager* manager, int rows, int columns);
    ~CoAnnotationTable() override;

    // IUnknown: IUnknown and IAnnotation4Base give the object, IAnnotation4Table and
    // IAnnotation4ActiveContent those faces; anything else null and E_NOINTERFACE.
    HRESULT QueryInterface(const _GUID& iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // IAnnotation4Base, overridden
    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    // Reads the common attributes too; E_INVALIDARG for a null element or a class other
    // than "table" (any case), which leaves an empty table.
    HRESULT LoadFromXML(TiXmlElement* element) override;
    // E_INVALIDARG for a null writer.
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    // The common answers with the rotate handle bit cleared.
    HITTEST HitTestAnnotationAgainstPoint(tagPOINT p, float scale, unsigned long flags, CAtlString& out) override;
    HITTEST HitTestAnnotationAgainstBoundingRect(const tagRECT& r) override;
    HITTEST HitTestAnnotationAgainstRedrawRect(const tagRECT& r) override;
    // E_INVALIDARG for a null context.
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale) override;
    using CCompoundAnnotation::DrawAnnotation;
    HRESULT put_RawPosition(float left, float top, float right, float bottom) override;
    using CCompoundAnnotation::put_RawPosition;
    HRESULT OffsetBoundingRect(float dx, float dy) override;
    float get_Rotation() override { return 0; }
    HRESULT put_Rotation(float) override { return S_OK; }
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_TABLE; }
    void GoingOutOfScope() override;
    HITTEST HitTestBody(PointF q, float scale, unsigned long flags) override;
    bool AllowResize() override { return true; }
    bool HasMoveHandle() override { return GetLockFlags() == 0; }

    // IAnnotation4Table
    int GetSeperatorLimits(PointF point, PointF& first, PointF& second, PointF& low, PointF& high) override;
    void MoveSeperator(PointF from, PointF to) override;
    void MergeCells(const CAtlArray<int>& cells) override;
    void SplitCell(int cell, int rows, int columns) override;
    int SelectCells(const CAtlArray<int>& cells) override;
    int GetCells(PointF first, PointF second, CAtlArray<int>& cells) override;
    bool GetCellFromPoint(PointF point, int& cell) override;
    void UnselectAll() override;
    bool IsAllCellSelected() override;
    int GetAllSelectCellsIndex(CAtlArray<int>& cells) override;
    int GetSelCount() override;
    bool IsRectangular(const CAtlArray<int>& cells) override;
    bool IsRow(const CAtlArray<int>& cells) override;
    bool IsColumn(const CAtlArray<int>& cells) override;
    void DeleteRow(const CAtlArray<int>& cells) override;
    void DeleteColumn(const CAtlArray<int>& cells) override;
    void InsertRow(const CAtlArray<int>& cells) override;
    void InsertColumn(const CAtlArray<int>& cells) override;
    bool IsPointOnSelection(PointF point) override;
    int FindCell(PointF tablePoint) override;
    tagANNOTATION_ID SetCellContent(int cell, IAnnotation4Base* content) override;
    unsigned long SetCellFillColor(int, unsigned long) override { return 0x00FFFFFF; }
    int CloneSelectedAsTable(IAnnotation4Base** out) override;
    void DropAnnotations(PointF point, CAnnotationArray& annotations, CAtlArray<CTableDropUndo>& undo,
                         CAtlArray<int>& changedCells) override;
    void DropAnnotationsAt(int cell, CAnnotationArray& annotations, CAtlArray<CTableDropUndo>& undo,
                           CAtlArray<int>& changedCells) override;
    CComPtr<IAnnotation4Base> StartEditingText(RectF& rect, int& cell) override;
    int ReplaceAnnotation(CComPtr<IAnnotation4Base> oldContent, CComPtr<IAnnotation4Base> newContent) override;
    HRESULT GetSelectedItemsProperty(CAnnProp* property) override;
    void GetSelectedAnnotationIDs(CAtlArray<tagANNOTATION_ID>& ids) override;
    bool ShowDropFeedback(PointF point) override;
    void HideDropFeedback() override;
    IUnknown* GetTableSnapshot() override;
    void RestoreTableSnapshot(IUnknown* snapshot) override;
    void QuerySubAnnotations(IAnnotation4List** list) override;
    bool IsTextContent(int cell) override;
    bool IsTextInShapeContent(int cell) override;
    int GetCellContentType(int cell) override;
    void SetShow(bool show) override;
    void SetSelCellsShow(bool show) override;
    void QueryShowState(tagTABLE_SHOW_STATE& state) override;
    bool QuerySelCellsShowState(tagTABLE_SHOW_STATE& state) override;
    bool QueryShowStateAtPoint(PointF tablePoint, tagTABLE_SHOW_STATE& state) override;
    void SetShowAtPoint(PointF tablePoint) override;
    bool CanRemoveCells(const CAtlArray<int>& cells) override;
    void RemoveCells(const CAtlArray<int>& cells) override;
    bool CanMergeCells(const CAtlArray<int>& cells) override;
    bool CanInsertRow(const CAtlArray<int>& cells) override;
    bool CanInsertColumn(const CAtlArray<int>& cells) override;
    bool CanDeleteRow(const CAtlArray<int>& cells) override;
    bool CanDeleteColumn(const CAtlArray<int>& cells) override;
    bool QueryCellLink(int cell, CAtlString& link, CAtlString& sound, tagANNOTATION_ID& id) override;
    int GetCellCount() override;
    int GetRawRows() override;
    int GetRawColumns() override;
    bool GetCellBoundingBox(int cell, float& x, float& y, float& width, float& height) override;
    bool GetGridBoundingBox(int row, int column, float& x, float& y, float& width, float& height) override;
    bool GetCellContent(int cell, IAnnotation4Base** content) override;
    void HookUpControls(IAppWindowInformation* information) override;
    void UnhookControls() override;
    bool QuerySelectedCellsFlashContentState(bool& hasFlash, bool& playing, bool& looping) override;
    int IssueFlashCommand(eFlashCmd command) override;
    bool IsCellUnited() override;
    void SelfAdjust() override;
    int MoveNext() override;
    int MovePrev() override;
    int MoveUp() override;
    int MoveDown() override;

    // IAnnotation4ActiveContent: the host's callback, not owned; null forgets it.
    HRESULT RegisterRedrawAdvise(IRedrawAdvise* host) override;
    // IRedrawAdvise: a cell content asks; the host is asked with the table's own identifier.
    void RequestRedraw(unsigned long cookie) override;

    // Document point to table point and back (transform, then mirroring).
    PointF MakeTableCoordinate(PointF point) const;
    PointF MakeDocumentCoordinate(PointF point) const;

    CTableData* GetTableData() const { return m_pTableData; }

private:
    // The annotation rectangle becomes the table's bounding rectangle.
    void RefreshBoundingRect();

    CTableData* m_pTableData = nullptr;
    IRedrawAdvise* m_pRedrawAdvise = nullptr;
    IAppWindowInformation* m_pWindowInformation = nullptr;
};
