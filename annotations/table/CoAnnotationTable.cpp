#include "CoAnnotationTable.h"

#include <algorithm>

#include "CMatrixRestore.h"
#include "CTableData.h"
#include "CTableSnapshot.h"
#include "IAnnotation4List.h"
#include "IZENTAXMLWriter.h"
#include "tinyxml.h"

namespace {

// Row height of a new table: twice the default cell font's size.
const float kNewTableRowHeight = 40.0f;
const float kNewTableWidth = 560.0f;

// Property ids the table's own records answer.
bool IsTablePutId(tag_PROPERTYID id)
{
    return (id >= 0 && id <= 3) || (id >= 19 && id <= 21) || id == 29 || (id >= 79 && id <= 82) || id == 86;
}

bool IsTableGetId(tag_PROPERTYID id)
{
    return id == 0 || id == 2 || id == 3 || (id >= 19 && id <= 21) || id == 29 || (id >= 79 && id <= 82) ||
           (id >= 84 && id <= 86);
}

// Common ids that the selection query answers from the annotation itself.
bool IsCommonSelectionId(tag_PROPERTYID id)
{
    return id == 4 || id == 5 || id == 6 || id == 7 || id == 71 || id == 87 || id == 107;
}

HITTEST WithoutRotateHandle(HITTEST code) { return static_cast<HITTEST>(code & ~HT_ROTATE); }

} // namespace

CoAnnotationTable::CoAnnotationTable(ITempFileManager* manager, int rows, int columns)
    : CCompoundAnnotation(manager)
{
    m_groupable = false;
    const float height = std::max(rows, 0) * kNewTableRowHeight;
    m_rawRect = RectF(0, 0, kNewTableWidth, height);
    m_pTableData = new CTableData(manager, int(kNewTableWidth), int(height), rows, columns);
    // The grid's steps are whole units, so its width may fall short of the one asked for.
    if (m_pTableData->GetCellCount() > 0)
        RefreshBoundingRect();
}

CoAnnotationTable::~CoAnnotationTable() { delete m_pTableData; }

HRESULT CoAnnotationTable::QueryInterface(const _GUID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == UUID_IAnnotation4Base)
        *out = static_cast<IAnnotation4Base*>(this);
    else if (iid == UUID_IAnnotation4Table)
        *out = static_cast<IAnnotation4Table*>(this);
    else if (iid == UUID_IAnnotation4ActiveContent)
        *out = static_cast<IAnnotation4ActiveContent*>(this);
    else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CoAnnotationTable::AddRef() { return CCompoundAnnotation::AddRef(); }

ULONG CoAnnotationTable::Release() { return CCompoundAnnotation::Release(); }

void CoAnnotationTable::RefreshBoundingRect() { m_rawRect = m_pTableData->GetBoundingRect(); }

PointF CoAnnotationTable::MakeTableCoordinate(PointF point) const
{
    Untransform2DCoordinate(point);
    MirrorPointIfNeeded(point);
    return point;
}

PointF CoAnnotationTable::MakeDocumentCoordinate(PointF point) const
{
    Transform2DCoordinate(point);
    MirrorPointIfNeeded(point);
    return point;
}

// Properties

HRESULT CoAnnotationTable::PutProperty(const CAnnProp& property)
{
    if (IsTablePutId(property.m_id))
        return m_pTableData ? m_pTableData->PutProperty(property) : E_NOTIMPL;
    return CAnnotationBase::PutProperty(property);
}

HRESULT CoAnnotationTable::GetProperty(CAnnProp* property)
{
    if (!property)
        return S_OK;
    if (IsTableGetId(property->m_id))
        return m_pTableData ? m_pTableData->GetProperty(property) : E_NOTIMPL;
    if (property->m_id == 83) {
        if (m_pTableData)
            static_cast<CHtmlTextProp*>(property)->m_value = m_pTableData->GetHTMLString();
        return S_OK;
    }
    return CCompoundAnnotation::GetProperty(property);
}

HRESULT CoAnnotationTable::GetSelectedItemsProperty(CAnnProp* property)
{
    if (!property)
        return E_FAIL;
    if (IsCommonSelectionId(property->m_id))
        return CAnnotationBase::GetProperty(property);
    return m_pTableData->GetSelectedItemsProperty(property);
}

// Document

HRESULT CoAnnotationTable::LoadFromXML(TiXmlElement* element)
{
    if (!element)
        return E_INVALIDARG;
    ITempFileManager* manager = m_tempFileManager;
    delete m_pTableData;
    m_pTableData = new CTableData(manager, 0, 0, 0, 0);
    m_pTableData->HideDropFeedback();
    const char* kind = element->Attribute("class");
    if (!kind)
        return E_FAIL;
    if (CAtlStringA(kind).CompareNoCase("table") != 0)
        return E_INVALIDARG;
    // The common attributes this table writes (lock, link, comment, ...) are read back.
    const HRESULT common = CAnnotationBase::LoadFromXML(element);
    if (FAILED(common))
        return common;
    if (TiXmlElement* set = element->FirstChildElement("st_tableset"))
        m_pTableData->LoadPropertyFromXML(set);
    const int loaded = m_pTableData->LoadFromXML(element, manager);
    if (loaded < 0)
        return loaded;
    RefreshBoundingRect();
    return S_OK;
}

HRESULT CoAnnotationTable::SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page)
{
    if (!writer)
        return E_INVALIDARG;
    if (NeedsLegacySave(mode))
        return SaveLegacyAnnotation(writer);
    WriteStartLinkTagIfNeeded(mode, writer, page);
    m_pTableData->SaveBrushToXML(writer);
    writer->startElement("g");
    writer->WriteTextAttribute("class", "table");
    AddAttributes(mode, writer);
    if (mode != XSAVE_EXPORT) {
        writer->startElement("st_tableset");
        m_pTableData->SavePropertyToXML(writer);
        writer->endElement("st_tableset");
    }
    const int saved = m_pTableData->SaveToXML(mode, writer);
    if (saved < 0)
        return saved;
    writer->endElement("g");
    WriteEndLinkTagIfNeeded(mode, writer, page);
    return S_OK;
}

// Hit tests and drawing

HITTEST CoAnnotationTable::HitTestAnnotationAgainstPoint(tagPOINT p, float scale, unsigned long flags,
                                                         CAtlString& out)
{
    return WithoutRotateHandle(CCompoundAnnotation::HitTestAnnotationAgainstPoint(p, scale, flags, out));
}

HITTEST CoAnnotationTable::HitTestAnnotationAgainstBoundingRect(const tagRECT& r)
{
    return WithoutRotateHandle(CCompoundAnnotation::HitTestAnnotationAgainstBoundingRect(r));
}

HITTEST CoAnnotationTable::HitTestAnnotationAgainstRedrawRect(const tagRECT& r)
{
    return WithoutRotateHandle(CCompoundAnnotation::HitTestAnnotationAgainstRedrawRect(r));
}

HITTEST CoAnnotationTable::HitTestBody(PointF q, float, unsigned long flags)
{
    const RectF& r = m_rawRect;
    if (q.X < r.X || q.X >= r.X + r.Width || q.Y < r.Y || q.Y >= r.Y + r.Height)
        return HT_NOTHING;
    const PointF t = MakeTableCoordinate(q);
    if (flags & 0x1000) {
        if (boost::shared_ptr<CSeperator> line = m_pTableData->HitTest(t))
            return static_cast<HITTEST>(line->IsVertical() ? 0x1000 : 0x800);
    }
    const int cell = m_pTableData->FindCell(t);
    if (cell < 0)
        return HT_NOTHING;
    return static_cast<HITTEST>(m_pTableData->IsSelectedCell(cell) ? 0x4000 : 0x2000);
}

HRESULT CoAnnotationTable::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale)
{
    if (!ctx)
        return E_INVALIDARG;
    CMatrixRestore restore(ctx);
    ApplyInteriorDrawingMatrix(ctx, &clip);
    m_pTableData->Draw(ctx, emphasis, scale);
    return S_OK;
}

// Geometry

HRESULT CoAnnotationTable::put_RawPosition(float left, float top, float right, float bottom)
{
    m_pTableData->SetBoundingRect(left, top, right, bottom);
    RefreshBoundingRect();
    return S_OK;
}

HRESULT CoAnnotationTable::OffsetBoundingRect(float dx, float dy)
{
    m_pTableData->OffsetAllParts(dx, dy);
    RefreshBoundingRect();
    return S_OK;
}

void CoAnnotationTable::GoingOutOfScope()
{
    m_pTableData->GoingOutOfScope();
    m_pRedrawAdvise = nullptr;
}

// Separators

int CoAnnotationTable::GetSeperatorLimits(PointF point, PointF& first, PointF& second, PointF& low, PointF& high)
{
    const int result = m_pTableData->GetSeperatorLimits(MakeTableCoordinate(point), first, second, low, high);
    if (result == S_OK) {
        for (PointF* p : {&first, &second, &low, &high})
            Transform2DCoordinate(*p);
    }
    return result;
}

void CoAnnotationTable::MoveSeperator(PointF from, PointF to)
{
    m_pTableData->MoveSeperator(MakeTableCoordinate(from), MakeTableCoordinate(to));
    RefreshBoundingRect();
}

// Merge, split, selection

void CoAnnotationTable::MergeCells(const CAtlArray<int>& cells) { m_pTableData->MergeCells(cells); }

void CoAnnotationTable::SplitCell(int cell, int rows, int columns) { m_pTableData->SplitCell(cell, rows, columns); }

int CoAnnotationTable::SelectCells(const CAtlArray<int>& cells) { return m_pTableData->SelectCells(cells); }

int CoAnnotationTable::GetCells(PointF first, PointF second, CAtlArray<int>& cells)
{
    if (first.X == second.X && first.Y == second.Y) {
        int cell = -1;
        const bool result = GetCellFromPoint(first, cell);
        cells.Add(cell);
        return result;
    }
    const PointF a = MakeTableCoordinate(first), b = MakeTableCoordinate(second);
    const float left = std::min(a.X, b.X), top = std::min(a.Y, b.Y);
    return m_pTableData->GetCells(left, top, std::max(a.X, b.X) - left, std::max(a.Y, b.Y) - top, cells);
}

bool CoAnnotationTable::GetCellFromPoint(PointF point, int& cell)
{
    return m_pTableData->GetCellFromPoint(MakeTableCoordinate(point), &cell);
}

void CoAnnotationTable::UnselectAll() { m_pTableData->UnselectAll(); }

bool CoAnnotationTable::IsAllCellSelected() { return m_pTableData->IsAllCellSelected(); }

int CoAnnotationTable::GetAllSelectCellsIndex(CAtlArray<int>& cells)
{
    const unsigned before = cells.GetCount();
    m_pTableData->GetAllSelectCellsIndex(cells);
    return int(cells.GetCount() - before);
}

int CoAnnotationTable::GetSelCount() { return m_pTableData->GetSelCount(); }

bool CoAnnotationTable::IsRectangular(const CAtlArray<int>& cells) { return m_pTableData->IsRectangularArea(cells); }

// Rows and columns

bool CoAnnotationTable::IsRow(const CAtlArray<int>& cells) { return m_pTableData->IsRow(cells); }

bool CoAnnotationTable::IsColumn(const CAtlArray<int>& cells) { return m_pTableData->IsColumn(cells); }

void CoAnnotationTable::DeleteRow(const CAtlArray<int>& cells)
{
    m_pTableData->DeleteRow(cells);
    RefreshBoundingRect();
}

void CoAnnotationTable::DeleteColumn(const CAtlArray<int>& cells)
{
    m_pTableData->DeleteColumn(cells);
    RefreshBoundingRect();
}

void CoAnnotationTable::InsertRow(const CAtlArray<int>& cells)
{
    m_pTableData->InsertRow(cells);
    RefreshBoundingRect();
}

void CoAnnotationTable::InsertColumn(const CAtlArray<int>& cells)
{
    m_pTableData->InsertColumn(cells);
    RefreshBoundingRect();
}

bool CoAnnotationTable::IsPointOnSelection(PointF point)
{
    const int cell = m_pTableData->FindCell(MakeTableCoordinate(point));
    return cell >= 0 && m_pTableData->IsSelectedCell(cell);
}

int CoAnnotationTable::FindCell(PointF tablePoint) { return m_pTableData->FindCell(tablePoint); }

// Contents

tagANNOTATION_ID CoAnnotationTable::SetCellContent(int cell, IAnnotation4Base* content)
{
    const tagANNOTATION_ID previous = m_pTableData->SetCellContent(cell, content, this, m_pWindowInformation);
    RefreshBoundingRect();
    return previous;
}

int CoAnnotationTable::CloneSelectedAsTable(IAnnotation4Base** out)
{
    return m_pTableData->CloneSelectedAsTable(out, m_tempFileManager);
}

void CoAnnotationTable::DropAnnotations(PointF point, CAnnotationArray& annotations, CAtlArray<CTableDropUndo>& undo,
                                        CAtlArray<int>& changedCells)
{
    m_pTableData->DropAnnotations(MakeTableCoordinate(point), annotations, undo, changedCells, this,
                                  m_pWindowInformation);
    m_pTableData->HideDropFeedback();
    RefreshBoundingRect();
}

void CoAnnotationTable::DropAnnotationsAt(int cell, CAnnotationArray& annotations, CAtlArray<CTableDropUndo>& undo,
                                          CAtlArray<int>& changedCells)
{
    m_pTableData->DropAnnotationsAt(cell, annotations, undo, changedCells, this, m_pWindowInformation);
    m_pTableData->HideDropFeedback();
    RefreshBoundingRect();
}

CComPtr<IAnnotation4Base> CoAnnotationTable::StartEditingText(RectF& rect, int& cell)
{
    CComPtr<IAnnotation4Base> content = m_pTableData->StartEditingText(rect, cell);
    const PointF origin = MakeDocumentCoordinate(PointF(rect.X, rect.Y));
    rect.X = origin.X;
    rect.Y = origin.Y;
    return content;
}

int CoAnnotationTable::ReplaceAnnotation(CComPtr<IAnnotation4Base> oldContent, CComPtr<IAnnotation4Base> newContent)
{
    return int(m_pTableData->ReplaceAnnotation(oldContent, newContent));
}

void CoAnnotationTable::GetSelectedAnnotationIDs(CAtlArray<tagANNOTATION_ID>& ids)
{
    m_pTableData->GetSelectedAnnotationIDs(ids);
}

bool CoAnnotationTable::ShowDropFeedback(PointF point)
{
    return m_pTableData->ShowDropFeedback(MakeTableCoordinate(point));
}

void CoAnnotationTable::HideDropFeedback() { m_pTableData->HideDropFeedback(); }

// Snapshots

IUnknown* CoAnnotationTable::GetTableSnapshot() { return m_pTableData->GetTableSnapshot(); }

void CoAnnotationTable::RestoreTableSnapshot(IUnknown* snapshot)
{
    CTableSnapshot* taken = dynamic_cast<CTableSnapshot*>(snapshot);
    if (!taken)
        return;
    m_pTableData->RestoreTableSnapshot(taken);
    RefreshBoundingRect();
}

void CoAnnotationTable::QuerySubAnnotations(IAnnotation4List** list)
{
    if (!list || !*list || !m_pTableData)
        return;
    for (int i = 0; i < m_pTableData->GetCellCount(); ++i) {
        if (IAnnotation4Base* content = m_pTableData->GetCell(i)->GetContent())
            (*list)->InsertAnnotation(content, -1);
    }
}

bool CoAnnotationTable::IsTextContent(int cell) { return m_pTableData && m_pTableData->IsTextContent(cell); }

bool CoAnnotationTable::IsTextInShapeContent(int cell)
{
    return m_pTableData && m_pTableData->IsTextInShapeContent(cell);
}

int CoAnnotationTable::GetCellContentType(int cell)
{
    return m_pTableData ? m_pTableData->GetCellContentType(cell) : -1;
}

// Show states

void CoAnnotationTable::SetShow(bool show) { m_pTableData->SetShow(show); }

void CoAnnotationTable::SetSelCellsShow(bool show) { m_pTableData->SetSelCellsShow(show); }

void CoAnnotationTable::QueryShowState(tagTABLE_SHOW_STATE& state) { m_pTableData->QueryShowState(state); }

bool CoAnnotationTable::QuerySelCellsShowState(tagTABLE_SHOW_STATE& state)
{
    return m_pTableData->QuerySelCellsShowState(state);
}

bool CoAnnotationTable::QueryShowStateAtPoint(PointF tablePoint, tagTABLE_SHOW_STATE& state)
{
    return m_pTableData->QueryShowStateAtPoint(tablePoint, state);
}

void CoAnnotationTable::SetShowAtPoint(PointF tablePoint) { m_pTableData->SetShowAtPoint(tablePoint); }

// Removing, merging, inserting

bool CoAnnotationTable::CanRemoveCells(const CAtlArray<int>& cells) { return m_pTableData->CanRemoveCells(cells); }

void CoAnnotationTable::RemoveCells(const CAtlArray<int>& cells)
{
    m_pTableData->RemoveCells(cells);
    RefreshBoundingRect();
}

bool CoAnnotationTable::CanMergeCells(const CAtlArray<int>& cells) { return m_pTableData->CanMergeCells(cells); }

bool CoAnnotationTable::CanInsertRow(const CAtlArray<int>& cells) { return m_pTableData->CanInsertRow(cells); }

bool CoAnnotationTable::CanInsertColumn(const CAtlArray<int>& cells) { return m_pTableData->CanInsertColumn(cells); }

bool CoAnnotationTable::CanDeleteRow(const CAtlArray<int>& cells) { return m_pTableData->CanDeleteRow(cells); }

bool CoAnnotationTable::CanDeleteColumn(const CAtlArray<int>& cells) { return m_pTableData->CanDeleteColumn(cells); }

// Cells

bool CoAnnotationTable::QueryCellLink(int cell, CAtlString& link, CAtlString& sound, tagANNOTATION_ID& id)
{
    return m_pTableData->QueryCellLink(cell, link, sound, id);
}

int CoAnnotationTable::GetCellCount() { return m_pTableData->GetCellCount(); }

int CoAnnotationTable::GetRawRows() { return m_pTableData->GetRawRows(); }

int CoAnnotationTable::GetRawColumns() { return m_pTableData->GetRawColumns(); }

bool CoAnnotationTable::GetCellBoundingBox(int cell, float& x, float& y, float& width, float& height)
{
    return m_pTableData->GetCellBoundingBox(cell, x, y, width, height);
}

bool CoAnnotationTable::GetGridBoundingBox(int row, int column, float& x, float& y, float& width, float& height)
{
    return m_pTableData->GetGridBoundingBox(row, column, x, y, width, height);
}

bool CoAnnotationTable::GetCellContent(int cell, IAnnotation4Base** content)
{
    return m_pTableData->GetCellContent(cell, content);
}

// Live contents

void CoAnnotationTable::HookUpControls(IAppWindowInformation* information)
{
    m_pWindowInformation = information;
    m_pTableData->UnhookControls();
    if (information)
        m_pTableData->HookUpControls(information);
}

void CoAnnotationTable::UnhookControls() { m_pTableData->UnhookControls(); }

bool CoAnnotationTable::QuerySelectedCellsFlashContentState(bool& hasFlash, bool& playing, bool& looping)
{
    return m_pTableData->QuerySelectedCellsFlashContentState(hasFlash, playing, looping);
}

int CoAnnotationTable::IssueFlashCommand(eFlashCmd command)
{
    m_pTableData->IssueFlashCommand(command);
    return 0;
}

bool CoAnnotationTable::IsCellUnited() { return m_pTableData->IsCellUnited(); }

void CoAnnotationTable::SelfAdjust() { m_pTableData->CombineRelatedSeperators(); }

int CoAnnotationTable::MoveNext() { return m_pTableData->MoveNext(); }

int CoAnnotationTable::MovePrev() { return m_pTableData->MovePrev(); }

int CoAnnotationTable::MoveUp() { return m_pTableData->MoveUp(); }

int CoAnnotationTable::MoveDown() { return m_pTableData->MoveDown(); }

// Redraw relay

HRESULT CoAnnotationTable::RegisterRedrawAdvise(IRedrawAdvise* host)
{
    m_pRedrawAdvise = host;
    m_pTableData->RegisterRedrawAdvise(nullptr);
    if (host)
        m_pTableData->RegisterRedrawAdvise(this);
    return S_OK;
}

void CoAnnotationTable::RequestRedraw(unsigned long)
{
    if (m_pRedrawAdvise)
        m_pRedrawAdvise->RequestRedraw(static_cast<unsigned long>(m_annotationId));
}
