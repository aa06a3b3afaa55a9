// Live contents of the cells: redraw sinks and host window information handed to Flash, video
// and animated contents (one level into compound contents), and Flash state and commands.
#include <boost/shared_ptr.hpp>

#include "CAnnotationManipulator.h"
#include "CAnnProp.h"
#include "CComPtr.h"
#include "CTableData.h"
#include "IAnnotation4ActiveContent.h"
#include "IAnnotation4Base.h"
#include "IAnnotation4List.h"
#include "IFlashAnnotation.h"

namespace {
// The content's live face is given the sink; false when it has no such face.
bool AdviseLiveContent(IAnnotation4Base* content, IRedrawAdvise* advise)
{
    void* face = nullptr;
    if (!content || content->QueryInterface(UUID_IAnnotation4ActiveContent, &face) != S_OK || !face)
        return false;
    static_cast<IAnnotation4ActiveContent*>(face)->RegisterRedrawAdvise(advise);
    content->Release();
    return true;
}

// Flash and video contents are hooked up to (or unhooked from) the host window.
void WireFlashControls(IAnnotation4Base* content, IAppWindowInformation* information, bool attach)
{
    if (!CAnnotationManipulator::IsFlashOrVideoAnnotation(content))
        return;
    const boost::shared_ptr<IFlashAnnotation> flash = CAnnotationManipulator::MakeFlash(content);
    if (!flash)
        return;
    if (attach)
        flash->HookUpControls(information);
    else
        flash->UnhookControls();
}

// One live content attached (sink and window) or detached; false when it is not live.
bool WireLiveContent(IAnnotation4Base* content, IRedrawAdvise* advise, IAppWindowInformation* information,
                     bool attach)
{
    if (!AdviseLiveContent(content, attach ? advise : nullptr))
        return false;
    WireFlashControls(content, information, attach);
    return true;
}

// Sub-annotations of a group content, each handed to visit; nothing for other contents.
template <class Visit>
void ForEachGroupMember(IAnnotation4Base* content, Visit visit)
{
    if (!content || content->GetAnnotationType() != ANNOTATION_COLLECTION)
        return;
    CComPtr<IAnnotation4List> list = CAnnotationManipulator::MakeList(content);
    if (!list)
        return;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (CComPtr<IAnnotation4Base> member = list->GetSubAnnotationByIndex(i))
            visit(static_cast<IAnnotation4Base*>(member));
}
}  // namespace

bool CTableData::WireCellContent(IAnnotation4Base* content, IRedrawAdvise* advise, IAppWindowInformation* information,
                     bool attach)
{
    if (!content)
        return false;
    if (WireLiveContent(content, advise, information, attach))
        return true;
    CComPtr<IAnnotation4List> list = CAnnotationManipulator::MakeList(content);
    if (!list)
        return false;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (CComPtr<IAnnotation4Base> member = list->GetSubAnnotationByIndex(i))
            WireLiveContent(member, advise, information, attach);
    return false;
}

boost::shared_ptr<IFlashAnnotation> CAnnotationManipulator::MakeFlash(IUnknown* object)
{
    void* face = nullptr;
    if (!object || object->QueryInterface(UUID_IFlashAnnotation, &face) != S_OK || !face)
        return boost::shared_ptr<IFlashAnnotation>();
    // The interface's IUnknown is a virtual base, which the COM pointer cannot hold.
    return boost::shared_ptr<IFlashAnnotation>(static_cast<IFlashAnnotation*>(face),
                                               [](IFlashAnnotation* flash) { flash->Release(); });
}

CComPtr<IAnnotation4List> CAnnotationManipulator::MakeList(IUnknown* object)
{
    return QueryAnnotationList(object);
}

HRESULT CTableData::RegisterRedrawAdvise(IRedrawAdvise* advise)
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        IAnnotation4Base* content = m_Cells[i]->GetContent();
        if (content && content->GetAnnotationType() == ANNOTATION_FLASH)
            AdviseLiveContent(content, advise);
        ForEachGroupMember(content, [advise](IAnnotation4Base* member) { AdviseLiveContent(member, advise); });
    }
    return S_OK;
}

void CTableData::HookUpControls(IAppWindowInformation* information)
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        IAnnotation4Base* content = m_Cells[i]->GetContent();
        WireFlashControls(content, information, true);
        ForEachGroupMember(content, [information](IAnnotation4Base* m) { WireFlashControls(m, information, true); });
    }
}

void CTableData::UnhookControls()
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        IAnnotation4Base* content = m_Cells[i]->GetContent();
        WireFlashControls(content, nullptr, false);
        ForEachGroupMember(content, [](IAnnotation4Base* m) { WireFlashControls(m, nullptr, false); });
    }
}

namespace {
bool HoldsShownFlash(const CTableCell& cell)
{
    return cell.GetShow() && cell.GetCellContentType() == ANNOTATION_FLASH;
}
}  // namespace

bool CTableData::QuerySelectedCellsFlashContentState(bool& hasFlash, bool& playing, bool& looping) const
{
    const bool selection = GetSelCount() > 0;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        const CTableCell& cell = *m_Cells[i];
        if ((selection && !cell.IsSelected()) || !HoldsShownFlash(cell))
            continue;
        hasFlash = true;
        CBoolProp playingProp(43, playing), loopingProp(44, looping);
        if (SUCCEEDED(cell.GetContent()->GetProperty(&playingProp)))
            playing = playingProp.m_value;
        if (SUCCEEDED(cell.GetContent()->GetProperty(&loopingProp)))
            looping = loopingProp.m_value;
        return true;
    }
    return false;
}

HRESULT CTableData::IssueFlashCommand(eFlashCmd command)
{
    const bool selection = GetSelCount() > 0;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        const CTableCell& cell = *m_Cells[i];
        if ((selection && !cell.IsSelected()) || !HoldsShownFlash(cell))
            continue;
        if (const boost::shared_ptr<IFlashAnnotation> flash = CAnnotationManipulator::MakeFlash(cell.GetContent()))
            flash->IssueFlashCommand(command);
    }
    return S_OK;
}

void CTableData::GoingOutOfScope()
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        if (IAnnotation4Base* content = m_Cells[i]->GetContent())
            content->GoingOutOfScope();
}
