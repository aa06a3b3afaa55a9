// The download registry of CAnnotationManipulator.
#include <string>
#include <vector>

#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "CXMLAnnotationHelper.h"
#include "CoAnnotationDownloadImage.h"
#include "IAnnotation4Base.h"
#include "IAnnotationDownloadHelper.h"
#include "WinUi.h"

namespace {
std::vector<long> s_aDownloadTags;
std::vector<IAnnotationDownloadHelper*> s_aDownloadHelpers;
std::vector<CAnnotationDownloadRefCounter*> s_aDownloadCounters;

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
    for (size_t i = 0; i < s_aDownloadTags.size(); ++i)
        if (s_aDownloadTags[i] == tag)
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
    if (FindDownloadIndexForTag(tag) == NOT_FOUND) {
        s_aDownloadTags.push_back(tag);
        s_aDownloadHelpers.push_back(helper);
        s_aDownloadCounters.push_back(new CAnnotationDownloadRefCounter);
    }
    if (count)
        IncrementDownloadRefCount(a);
}

bool CAnnotationManipulator::IncrementDownloadRefCount(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    if (i == NOT_FOUND)
        return false;
    ++s_aDownloadCounters[i]->count;
    return true;
}

bool CAnnotationManipulator::DecrementDownloadRefCount(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    if (i == NOT_FOUND)
        return false;
    if (s_aDownloadCounters[i]->count > 0)
        --s_aDownloadCounters[i]->count;
    return true;
}

int CAnnotationManipulator::GetDownloadRefCount(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    return i == NOT_FOUND ? 0 : s_aDownloadCounters[i]->count;
}

HRESULT CAnnotationManipulator::ClearDownloadProperties(IAnnotation4Base* a)
{
    if (!a)
        return E_INVALIDARG;
    const unsigned long i = IndexOf(a);
    if (i != NOT_FOUND && s_aDownloadCounters[i]->count == 0) {
        delete s_aDownloadCounters[i];
        s_aDownloadTags.erase(s_aDownloadTags.begin() + long(i));
        s_aDownloadHelpers.erase(s_aDownloadHelpers.begin() + long(i));
        s_aDownloadCounters.erase(s_aDownloadCounters.begin() + long(i));
    }
    return a->PutProperty(CLongProp(87, -1));
}

HRESULT CAnnotationManipulator::ConfirmDownloadAnnotationDelete(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    if (i == NOT_FOUND)
        return S_FALSE;
    CLongProp id(6, -1);
    a->GetProperty(&id);
    s_aDownloadHelpers[i]->ConfirmAnnotationDelete(id.m_value);
    return S_OK;
}

HRESULT CAnnotationManipulator::PerformDownloadAnnotationDelete(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    if (i == NOT_FOUND)
        return S_FALSE;
    s_aDownloadHelpers[i]->PerformAnnotationDelete(Hold(a));
    return S_OK;
}

HRESULT CAnnotationManipulator::ConfirmDownloadCancellation(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    return i == NOT_FOUND ? S_FALSE : s_aDownloadHelpers[i]->ConfirmCancellation(Hold(a));
}

HRESULT CAnnotationManipulator::ConfirmDownloadCancellationForPage(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    return i == NOT_FOUND ? S_FALSE : s_aDownloadHelpers[i]->ConfirmCancellationForPage(Hold(a));
}

HRESULT CAnnotationManipulator::HandleRedoDownload(IAnnotation4Base* a)
{
    const unsigned long i = IndexOf(a);
    return i == NOT_FOUND ? S_OK : s_aDownloadHelpers[i]->HandleRedo(Hold(a));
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
    CAtlStringA text;
    text.Format("<downloadimage x=\"%f\" y=\"%f\" width=\"%f\" height=\"%f\" xlink:href=\"", x, y, width, height);
    text += EscapedAttributeText(CAtlStringA(link).GetString()).c_str();
    text += "\" />";
    CComPtr<IAnnotation4Base> made;
    IAnnotation4Base* read = nullptr;
    if (SUCCEEDED(CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.GetString(), m, &read, XmlOrigin::InProcess)))
        made.Attach(read);
    return made;
}
