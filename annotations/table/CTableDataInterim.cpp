// Interim bodies of the content, property and export operations of the grid, replaced by
// their real ones when those land.
#include "CTableData.h"

#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CAtlStringA.h"
#include "IAnnotation4Base.h"
#include "IFlashAnnotation.h"

void CTableData::DropAnnotations(PointF, CAnnotationArray&, CAtlArray<CTableDropUndo>&, CAtlArray<int>&,
                                 IRedrawAdvise*, IAppWindowInformation*)
{
}

void CTableData::DropAnnotationsAt(int, CAnnotationArray&, CAtlArray<CTableDropUndo>&, CAtlArray<int>&,
                                   IRedrawAdvise*, IAppWindowInformation*)
{
}

tagANNOTATION_ID CTableData::SetCellContent(int index, IAnnotation4Base* content, IRedrawAdvise*,
                                            IAppWindowInformation*)
{
    if (!ValidIndex(index))
        return -1;
    m_Cells[index]->SetContent(content);
    if (content)
        m_Cells[index]->AdjustContentPosition();
    return -1;
}

int CTableData::ReplaceAnnotation(CComPtr<IAnnotation4Base>, CComPtr<IAnnotation4Base>) { return -1; }

void CTableData::RewrapCellContent(int) {}

CComPtr<IAnnotation4Base> CTableData::StartEditingText(RectF&, int& index)
{
    index = -1;
    return CComPtr<IAnnotation4Base>();
}

void CTableData::GetSelectedAnnotationIDs(CAtlArray<tagANNOTATION_ID>&) const {}

int CTableData::GetCellContentType(int index) const { return ValidIndex(index) ? m_Cells[index]->GetCellContentType() : -1; }

bool CTableData::IsTextContent(int index) const { return ValidIndex(index) && m_Cells[index]->IsTextContent(); }

bool CTableData::IsTextInShapeContent(int index) const
{
    return ValidIndex(index) && m_Cells[index]->IsTextInShapeContent();
}

bool CTableData::QueryCellLink(int index, CAtlString& link, CAtlString& sound, tagANNOTATION_ID& id) const
{
    return ValidIndex(index) && m_Cells[index]->QueryCellLink(link, sound, id);
}

bool CTableData::ShowDropFeedback(PointF) { return false; }

void CTableData::HideDropFeedback() { m_nDropFeedbackCell = -1; }

int CTableData::RegisterRedrawAdvise(IRedrawAdvise*) { return 0; }

void CTableData::HookUpControls(IAppWindowInformation*) {}

void CTableData::UnhookControls() {}

bool CTableData::QuerySelectedCellsFlashContentState(bool& hasFlash, bool& playing, bool& looping)
{
    hasFlash = playing = looping = false;
    return false;
}

int CTableData::IssueFlashCommand(eFlashCmd) { return 0; }

void CTableData::GoingOutOfScope() {}

HRESULT CTableData::GetProperty(CAnnProp*) { return E_NOTIMPL; }

HRESULT CTableData::PutProperty(const CAnnProp&) { return E_NOTIMPL; }

HRESULT CTableData::GetSelectedItemsProperty(CAnnProp*) { return E_NOTIMPL; }

CAtlStringA CTableData::GetHTMLString() { return CAtlStringA(); }

int CTableData::CloneSelectedAsTable(IAnnotation4Base** out, ITempFileManager*)
{
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}
