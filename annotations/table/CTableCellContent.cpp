// Cell contents: drops with their undo records, setting and replacing contents, rewrapping a
// text to its cell (growing the table downwards), starting a text edit, content queries and the
// drop-feedback cell.
#include <memory>

#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CFontInfoProp.h"
#include "CTableData.h"
#include "CTextHelper.h"
#include "CTextProperties.h"
#include "CTextPropertiesPtr.h"
#include "IAnnotation4Base.h"

namespace {
// Gap between a cell's sides and the text inside it.
const float CELL_TEXT_MARGIN = 3.0f;

// The cell takes its own record with the text's font, which restyles the content.
void TakeTextFont(CTableCell& cell, IAnnotation4Base* text)
{
    CBasicCellProperty record(*cell.GetProperty());
    CFontInfoProp font;
    if (SUCCEEDED(text->GetProperty(&font)))
        record.SetFont(font.m_font);
    cell.PutProperty(&record);
}
}  // namespace

void CTableData::DropAnnotations(PointF point, CAnnotationArray& annotations, CAtlArray<CTableDropUndo>& undo,
                                 CAtlArray<int>& changed, IRedrawAdvise* advise, IAppWindowInformation* information)
{
    if (annotations.GetCount() == 0)
        return;
    const int cell = FindCell(point);
    if (cell < 0)
        return;
    changed.Add(cell);
    DropIntoCell(cell, annotations[0], undo, advise, information);
}

void CTableData::DropAnnotationsAt(int cell, CAnnotationArray& annotations, CAtlArray<CTableDropUndo>& undo,
                                   CAtlArray<int>& changed, IRedrawAdvise* advise, IAppWindowInformation* information)
{
    if (annotations.GetCount() == 0 || !ValidIndex(cell))
        return;
    changed.Add(cell);
    DropIntoCell(cell, annotations[0], undo, advise, information);
}

void CTableData::DropIntoCell(int cell, IAnnotation4Base* content, CAtlArray<CTableDropUndo>& undo,
                              IRedrawAdvise* advise, IAppWindowInformation* information)
{
    if (!content)
        return;
    const ANNOTATION_TYPE type = content->GetAnnotationType();
    if (type == ANNOTATION_TABLE)
        return;
    CTableCell& target = *m_Cells[cell];
    CTableDropUndo record;
    record.nCell = cell;
    record.previousID = GetAnnotationIDForAnn(target.GetContent());
    record.droppedID = GetAnnotationIDForAnn(content);
    record.bTextDrop = type == ANNOTATION_TEXT;
    undo.Add(record);
    target.SetContent(content);
    target.AdjustContentPosition();
    if (record.bTextDrop) {
        RewrapCellContent(cell);
        TakeTextFont(target, content);
    } else {
        WireCellContent(content, advise, information, true);
    }
}

tagANNOTATION_ID CTableData::SetCellContent(int cell, IAnnotation4Base* content, IRedrawAdvise* advise,
                                            IAppWindowInformation* information)
{
    if (!ValidIndex(cell))
        return -1;
    // Held across emptying the cell, which may hold the same annotation.
    CComPtr<IAnnotation4Base> incoming(content);
    CTableCell& target = *m_Cells[cell];
    tagANNOTATION_ID previous = -1;
    if (IAnnotation4Base* old = target.GetContent()) {
        previous = GetAnnotationIDForAnn(old);
        WireCellContent(old, nullptr, nullptr, false);
    }
    target.SetContent(nullptr);
    target.SetContent(content);
    if (!content)
        return previous;
    const bool live = WireCellContent(content, advise, information, true);
    if (!live && target.IsTextContent())
        TakeTextFont(target, content);
    target.AdjustContentPosition();
    target.SetContentProperty();
    RewrapCellContent(cell);
    return previous;
}

unsigned int CTableData::ReplaceAnnotation(IAnnotation4Base* old, IAnnotation4Base* replacement)
{
    if (!old)
        return 0xFFFFFFFFu;
    CComPtr<IAnnotation4Base> incoming(replacement);
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        CTableCell& cell = *m_Cells[i];
        if (cell.GetContent() != old)
            continue;
        cell.SetContent(nullptr);
        cell.SetContent(replacement);
        cell.AdjustContentPosition();
        return i;
    }
    return 0xFFFFFFFFu;
}

void CTableData::RewrapCellContent(int cell)
{
    if (!ValidIndex(cell))
        return;
    CTableCell& target = *m_Cells[cell];
    if (!target.IsTextContent() || target.IsTextInShapeContent())
        return;
    IAnnotation4Base* text = target.GetContent();
    const RectF box = GetCellRect(cell);
    CTextPropertiesPtr current(25);
    if (FAILED(text->GetProperty(&current)) || !current.m_model)
        return;
    const std::unique_ptr<CTextProperties> model(current.m_model);
    const std::unique_ptr<CTextProperties> wrapped(CTextHelper::Rewrap(model.get(), box.Width - 2 * CELL_TEXT_MARGIN));
    if (!wrapped)
        return;
    text->PutProperty(CTextPropertiesPtr(25, wrapped.get()));
    CFontInfoProp font;
    const float halfFont = SUCCEEDED(text->GetProperty(&font)) ? font.m_font.size * 0.5f : 0.0f;
    const float needed = wrapped->GetControlHeight() + halfFont;
    if (!(needed > box.Height))
        return;
    ShiftDown(target.GetBottom(), needed - box.Height);
    for (unsigned i = static_cast<unsigned>(cell); i < m_Cells.GetCount(); ++i)
        if (m_Cells[i]->GetContent())
            m_Cells[i]->AdjustContentPosition();
}

CComPtr<IAnnotation4Base> CTableData::StartEditingText(RectF& rect, int& index)
{
    index = GetSelItemIndex(0);
    if (index < 0)
        return CComPtr<IAnnotation4Base>();
    const RectF box = GetCellRect(index);
    rect = RectF(box.X + CELL_TEXT_MARGIN, box.Y, box.Width - 2 * CELL_TEXT_MARGIN, box.Height);
    return CComPtr<IAnnotation4Base>(m_Cells[index]->GetContent());
}

void CTableData::GetSelectedAnnotationIDs(CAtlArray<tagANNOTATION_ID>& ids) const
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        if (m_Cells[i]->IsSelected() && m_Cells[i]->GetContent())
            ids.Add(GetAnnotationIDForAnn(m_Cells[i]->GetContent()));
}

int CTableData::GetCellContentType(int cell) const
{
    return ValidIndex(cell) ? m_Cells[cell]->GetCellContentType() : -1;
}

bool CTableData::IsTextContent(int cell) const
{
    return ValidIndex(cell) && m_Cells[cell]->IsTextContent();
}

bool CTableData::IsTextInShapeContent(int cell) const
{
    return ValidIndex(cell) && m_Cells[cell]->IsTextInShapeContent();
}

bool CTableData::QueryCellLink(int cell, CAtlString& link, CAtlString& sound, tagANNOTATION_ID& id) const
{
    return ValidIndex(cell) && m_Cells[cell]->QueryCellLink(link, sound, id);
}

bool CTableData::ShowDropFeedback(PointF point)
{
    const int cell = FindCell(point);
    const bool changed = cell != m_nDropFeedbackCell;
    m_nDropFeedbackCell = cell;
    return changed;
}
