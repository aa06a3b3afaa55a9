#include "CAnnotationBase.h"

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CRect.h"
#include "GenUUID.h"
#include "ITempFileManager.h"
#include "SDMatrix.h"

namespace {
// Data4 of a GUID text A-B-C-D0D1-D2..D7.
constexpr _GUID MakeGuid(uint32_t a, uint16_t b, uint16_t c, uint16_t d, uint64_t e)
{
    return _GUID{a, b, c,
                 {uint8_t(d >> 8), uint8_t(d), uint8_t(e >> 40), uint8_t(e >> 32), uint8_t(e >> 24),
                  uint8_t(e >> 16), uint8_t(e >> 8), uint8_t(e)}};
}
const CAtlString ID_PREFIX(L"annotation.");
}  // namespace

const _GUID UUID_IAnnotation4Base = MakeGuid(0xF7AE129F, 0x7EFA, 0x030A, 0x1017, 0x10309388EFAA);
const _GUID UUID_IAnnotation4List = MakeGuid(0xF7AE129F, 0x7EFA, 0xDEAD, 0x1017, 0x3A309388EFAA);
const _GUID UUID_IFileBasedAnnotation = MakeGuid(0xF723129F, 0x7EFA, 0x030A, 0x1AE7, 0x10309388EFAA);
const _GUID UUID_IAnnotation4ActiveContent = MakeGuid(0xAA231E9F, 0x7EFA, 0x030A, 0x1AE7, 0x10309388EFAA);
const _GUID UUID_IFlashPanel = MakeGuid(0xAA231FAA, 0x7EFA, 0x03BA, 0x1AE7, 0x10439388EFAA);
const _GUID UUID_IFlashAnnotation = MakeGuid(0x75FF9A19, 0x5DC8, 0x4BEE, 0xA539, 0xF9CC3107DD43);
const _GUID UUID_IDropTargetAnnotation = MakeGuid(0xE60C7274, 0x63EB, 0x4DB7, 0xA6CA, 0x2EDEEC2C22AD);
const _GUID UUID_IAnnotation4Table = MakeGuid(0xE60C7EE4, 0xA1EB, 0x4DB7, 0xA6CA, 0x2EDEEC2C22AD);
const _GUID UUID_IAnnotationMatching = MakeGuid(0x780477EB, 0xB809, 0x46A3, 0x92AC, 0x766946F1F651);
const _GUID UUID_IAnnotationOrdering = MakeGuid(0x2903058D, 0xDD25, 0x4665, 0x87B3, 0x885238928C35);
const _GUID UUID_IAnnotationQuestionChoice = MakeGuid(0x57D741AB, 0xC482, 0x4AD0, 0xACED, 0xD76DFB81F268);

CAnnotationBase::CAnnotationBase(ITempFileManager* manager)
    : m_tempFileManager(manager), m_workMatrix(new SDMatrix)
{
}

CAnnotationBase::~CAnnotationBase() = default;

HRESULT CAnnotationBase::QueryInterface(const _GUID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == UUID_IAnnotation4Base) {
        *out = static_cast<IAnnotation4Base*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CAnnotationBase::AddRef()
{
    return ULONG(++m_refCount);
}

ULONG CAnnotationBase::Release()
{
    long count = --m_refCount;
    if (count == 0)
        delete this;
    return ULONG(count);
}

void CAnnotationBase::GenerateGUID()
{
    m_id = GenUUID::NewId(ID_PREFIX);
    m_idPending = false;
}

const CAtlString& CAnnotationBase::GetIdString() const
{
    if (m_idPending) {
        m_id = GenUUID::NewId(ID_PREFIX);
        m_idPending = false;
    }
    return m_id;
}

bool CAnnotationBase::NeedsLegacySave(XSAVE mode) const
{
    return (mode == XSAVE_LEGACY1 || mode == XSAVE_LEGACY2) && (m_mirrorX || m_mirrorY);
}

HRESULT CAnnotationBase::EraseCircle(tagPOINT, int, CRect* changed)
{
    if (changed)
        changed->SetRectEmpty();
    return E_NOTIMPL;
}

HRESULT CAnnotationBase::EraseRegion(SDRegion&, CRect* changed)
{
    return EraseCircle(tagPOINT{0, 0}, 0, changed);
}

HRESULT CAnnotationBase::ErasePolygon(const PointF*, CRect* changed)
{
    return EraseCircle(tagPOINT{0, 0}, 0, changed);
}

HRESULT CAnnotationBase::RestoreFromErasing(bool* changed, CAnnotationArray&)
{
    if (changed)
        *changed = false;
    return E_NOTIMPL;
}

void CAnnotationBase::SetShortcutValue(const CAtlString& link)
{
    if (link.IsEmpty() || FindQLLinkType(link, m_linkType) != S_OK)
        m_shortcut.Empty();
    else
        m_shortcut = link;
}

void CAnnotationBase::SetLinkLaunchTypeValue(long value)
{
    m_linkLaunch = (value == 1 && GetAnnotationType() != ANNOTATION_VIDEO) ? 1 : 0;
}

void CAnnotationBase::SetSoundLaunchTypeValue(const CAnnProp& property)
{
    ANNOTATION_TYPE type = GetAnnotationType();
    m_soundLaunch = (static_cast<const CLongProp&>(property).m_value == 1 && type != ANNOTATION_FLASH &&
                     type != ANNOTATION_VIDEO) ? 1 : 0;
}

CZentaFilePath CAnnotationBase::GetPathToSoundFile()
{
    if (m_tempFileManager)
        return m_tempFileManager->GetFilePath(m_soundToken);
    return CZentaFilePath(m_soundToken);
}
