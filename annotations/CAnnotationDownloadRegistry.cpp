// The download registry of CAnnotationManipulator.
#include <string>
#include <vector>

#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "CXMLAnnotationHelper.h"
#include "CoAnnotationDownloadImage.h"
#include "IAnnotation4Base.h"
#include "IAnnotationDownloadHelper.h"
#include "NumberText.h"
#include "WinUi.h"

namespace {
struct RegisteredDownload {
    long tag;
    IAnnotationDownloadHelper* helper;
    CAnnotationDownloadRefCounter counter;
};
std::vector<RegisteredDownload> s_aDownloads;

const unsigned long NOT_FOUND = 0xFFFFFFFF;

long TagOf(IAnnotation4Base* a, long initial)
{
    CLongProp tag(87, initial);
    a->GetProperty(&tag);
    return tag.m_value;
}

// The registry index of the annotation's tag, NOT_FOUND for null or an unregistered tag.
unsigned long IndexOf(IAnnotation4Base* a)
{
    return a ? FindDownloadIndexForTag(TagOf(a, -1)) : NOT_FOUND;
}

CComPtr<IAnnotation4Base> Hold(IAnnotation4Base* a)
{
    return CComPtr<IAnnotation4Base>(a);
}
}  // namespace

unsigned long FindDownloadIndexForTag(long tag)
{
    for (size_t i = 0; i < s_aDownloads.size(); ++i)
        if (s_aDownloads[i].tag == tag)
            return static_cast<unsigned long>(i);
    return NOT_FOUND;
}

long CAnnotationManipulator::GetDownloadTag(IAnnotation4Base* a)
{
    return a ? TagOf(a, -1) : -1;
}

bool CAnnotationManipulator::IsDownloadAnnotation(IAnnotation4Base* a)
{
    return a && TagOf(a, 0) != -1;
}

void CAnnotationManipulator::CopyDownloadProperties(IAnnotation4Base* source, IAnnotation4Base* target)
{
    if (source && target)
        target->PutProperty(CLongProp(87, TagOf(source, 0)));
}

void CAnnotationManipulator::InitializeDownloadProperties(IAnnotation4Base* a, long tag,
                                                          IAnnotationDownloadHelper* helper, bool count)
{
    if (!a)
        return;
    a->PutProperty(CLongProp(87, tag));
    if (FindDownloadIndexForTag(tag) == NOT_FOUND)
        s_aDownloads.push_back(RegisteredDownload{tag, helper, {}});
    if (count)
        IncrementDownloadRefCount(a);
}

bool CAnnotationManipulator::IncrementDownloadRefCount(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    if (i == NOT_FOUND)
        return false;
    ++s_aDownloads[i].counter.count;
    return true;
}

bool CAnnotationManipulator::DecrementDownloadRefCount(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    if (i == NOT_FOUND)
        return false;
    if (s_aDownloads[i].counter.count > 0)
        --s_aDownloads[i].counter.count;
    return true;
}

int CAnnotationManipulator::GetDownloadRefCount(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    return i == NOT_FOUND ? 0 : s_aDownloads[i].counter.count;
}

HRESULT CAnnotationManipulator::ClearDownloadProperties(IAnnotation4Base* a)
{
    if (!a)
        return E_INVALIDARG;
    const unsigned long i = IndexOf(a);
    if (i != NOT_FOUND && s_aDownloads[i].counter.count == 0)
        s_aDownloads.erase(s_aDownloads.begin() + long(i));
    return a->PutProperty(CLongProp(87, -1));
}

HRESULT CAnnotationManipulator::ConfirmDownloadAnnotationDelete(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    if (i == NOT_FOUND)
        return S_FALSE;
    CLongProp id(6, -1);
    a->GetProperty(&id);
    s_aDownloads[i].helper->ConfirmAnnotationDelete(id.m_value);
    return S_OK;
}

HRESULT CAnnotationManipulator::PerformDownloadAnnotationDelete(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    if (i == NOT_FOUND)
        return S_FALSE;
    s_aDownloads[i].helper->PerformAnnotationDelete(Hold(a));
    return S_OK;
}

HRESULT CAnnotationManipulator::ConfirmDownloadCancellation(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    return i == NOT_FOUND ? S_FALSE : s_aDownloads[i].helper->ConfirmCancellation(Hold(a));
}

HRESULT CAnnotationManipulator::ConfirmDownloadCancellationForPage(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    return i == NOT_FOUND ? S_FALSE : s_aDownloads[i].helper->ConfirmCancellationForPage(Hold(a));
}

HRESULT CAnnotationManipulator::HandleRedoDownload(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    return i == NOT_FOUND ? S_OK : s_aDownloads[i].helper->HandleRedo(Hold(a));
}

void CAnnotationManipulator::SetDownloadProgress(IAnnotation4Base* a, long progress)
{
    if (!IsDownloadAnnotation(a) || IndexOf(a) == NOT_FOUND)
        return;
    if (auto* image = dynamic_cast<CoAnnotationDownloadImage*>(a))
        image->SetDownloadProgress(progress);
    else
        ATLTRACE("Warning: Progress update occurred with no annotation to update.\n");
}

CComPtr<IAnnotation4Base> CAnnotationManipulator::CreateDownloadAnnotation(ITempFileManager* m, float x, float y,
                                                                           float width, float height,
                                                                           const CAtlString& link)
{
    CAtlStringA text("<downloadimage");
    AppendNumberAttributes(text, {{"x", x}, {"y", y}, {"width", width}, {"height", height}}, 6);
    text += " xlink:href=\"";
    text += EscapedAttributeText(CAtlStringA(link).GetString()).c_str();
    text += "\" />";
    CComPtr<IAnnotation4Base> made;
    IAnnotation4Base* read = nullptr;
    if (SUCCEEDED(CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.GetString(), m, &read, XmlOrigin::InProcess)))
        made.Attach(read);
    return made;
}
