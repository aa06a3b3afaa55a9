// The common attributes of every annotation's element and the link forms around it.
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

#include "AnnotationFileReference.h"
#include "CAnnotationBase.h"
#include "CAnnotationManipulator.h"
#include "CXMLAnnotationHelper.h"
#include "DocumentNumbers.h"
#include "ExclusiveTempFile.h"
#include "IAnnotationResource.h"
#include "IZENTAXMLWriter.h"
#include "NumberText.h"
#include "SDImage.h"
#include "ZentaDrawImageHelper.h"

namespace {
// The names an element's attributes may have, as bits of a hash of each: a name whose bit is
// clear is not among them, so the element's list of attributes need not be searched for it.
class AttributeNames {
public:
    explicit AttributeNames(const TiXmlElement* e)
    {
        for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
            m_bits |= Bit(a->Name());
    }
    // The attribute's text when present.
    const char* Find(TiXmlElement* e, const char* name) const
    {
        return (m_bits & Bit(name)) ? e->Attribute(name) : nullptr;
    }
    // The attribute's text when present with a value.
    const char* Value(TiXmlElement* e, const char* name) const
    {
        const char* v = Find(e, name);
        return (v && *v) ? v : nullptr;
    }

private:
    static uint64_t Bit(const char* name)
    {
        const size_t n = std::strlen(name);
        const unsigned first = static_cast<unsigned char>(name[0]);
        const unsigned last = static_cast<unsigned char>(name[n ? n - 1 : 0]);
        return uint64_t(1) << ((n * 7 + first + last) & 63);
    }
    uint64_t m_bits = 0;
};

bool ReadText(TiXmlElement* e, const AttributeNames& names, const char* name, CAtlString& into)
{
    const char* v = names.Value(e, name);
    if (v)
        into = CAtlString(v);
    return v != nullptr;
}

bool ReadLong(TiXmlElement* e, const AttributeNames& names, const char* name, long& into)
{
    const char* v = names.Value(e, name);
    if (v)
        into = std::strtol(v, nullptr, 10);
    return v != nullptr;
}

void WriteText(IZENTAXMLWriter* w, const char* name, const CAtlString& text)
{
    if (!text.IsEmpty())
        w->WriteTextAttribute(name, CAtlStringA(text));
}

// opacity (or stroke-opacity) x 255; false for a value that is no finite alpha.
bool ReadOpacity(TiXmlElement* e, const AttributeNames& names, long& alpha)
{
    const char* v = names.Value(e, "opacity");
    if (!v)
        v = names.Value(e, "stroke-opacity");
    if (!v)
        return true;
    double a;
    if (!ClampToPage(ParseNumber(v), a))
        return false;
    alpha = long(a * 255);
    return true;
}
}  // namespace

HRESULT CAnnotationBase::LoadFromXML(TiXmlElement* e)
{
    if (!e || !e->Value())
        return E_INVALIDARG;
    const AttributeNames names(e);
    long alpha = m_alpha;
    if (!ReadOpacity(e, names, alpha))
        return E_INVALIDARG;
    float rotation = 0;
    bool mirrorX = false, mirrorY = false;
    if (CAtlStringA(e->Value()).CompareNoCase("text") != 0 &&
        RefusesElement(CXMLAnnotationHelper::GetTransformAttributeFromNode(e, "transform", &rotation, &mirrorX, &mirrorY)))
        return E_INVALIDARG;
    if (const char* hint = names.Find(e, "snaptohint"))
        m_snapToHint = hint;
    ReadText(e, names, "comment", m_comment);
    ReadText(e, names, "metadatatoken", m_metadataToken);
    CAtlString link;
    ReadText(e, names, "shortcut", link);
    SetShortcutValue(link);
    long value = 0;
    if (ReadLong(e, names, "shortcutArea", value))
        SetLinkLaunchTypeValue(value);
    if (ReadLong(e, names, "dualLaunch", value))
        m_dualLaunch = value != 0;
    if (CAtlStringA(e->Value()).CompareNoCase("text") != 0) {
        put_Rotation(rotation);
        m_mirrorX = mirrorX;
        m_mirrorY = mirrorY;
    }
    m_alpha = alpha;
    m_lockFlags = 0;
    if (ReadLong(e, names, "locked", m_lockFlags) && m_lockFlags == 1)
        m_lockFlags = 30;
    m_cloner = ReadLong(e, names, "cloner", value) && value != 0;
    ReadText(e, names, "PrometheanData", m_prometheanData);
    ReadText(e, names, "soundtoken", m_soundToken);
    // A foreign document's sound is one of its own stored files.
    if (CXMLAnnotationHelper::GetOrigin(e) != XmlOrigin::InProcess && !IsNameBeneathFolder(m_soundToken))
        m_soundToken.Empty();
    ReadLong(e, names, "soundlaunch", m_soundLaunch);
    ReadText(e, names, "onclick", m_onClick);
    ReadText(e, names, "onmouseup", m_onMouseUp);
    ReadText(e, names, "onmousemove", m_onMouseMove);
    ReadText(e, names, "onmousedown", m_onMouseDown);
    ReadText(e, names, "animationType", m_animationType);
    ReadText(e, names, "animationPath", m_animationPath);
    ReadLong(e, names, "animationSpeed", m_animationSpeed);
    ReadLong(e, names, "animationOptions", m_animationOptions);
    ReadLong(e, names, "animationOccurs", m_animationOccurs);
    ReadLong(e, names, "animationRepeats", m_animationRepeats);
    if (ReadText(e, names, "xml:id", m_loadedXmlId) && !m_newGuidNeeded) {
        m_id = m_loadedXmlId;
        m_idPending = false;
    }
    ReadLong(e, names, "downloadtag", m_downloadTag);
    return S_OK;
}

CAtlStringA CAnnotationBase::FormatTransform() const
{
    const RectF written = GetWrittenRawRect();
    const PointF c(written.X + written.Width / 2, written.Y + written.Height / 2);
    CAtlStringA t("rotate(");
    AppendNumberList(t, {m_rotation, c.X, c.Y}, 2);
    t += ')';
    if (m_mirrorX || m_mirrorY)
        t.AppendFormat("scale(%i,%i)translate(%i,%i)", m_mirrorX ? -1 : 1, m_mirrorY ? -1 : 1,
                       m_mirrorX ? -2 * int(c.X) : 0, m_mirrorY ? -2 * int(c.Y) : 0);
    return t;
}

void CAnnotationBase::AddAttributes(XSAVE mode, IZENTAXMLWriter* w)
{
    if (!m_snapToHint.IsEmpty())
        w->WriteTextAttribute("snaptohint", m_snapToHint);
    WriteText(w, "comment", m_comment);
    if (mode != XSAVE_GALLERY)
        WriteText(w, "metadatatoken", m_metadataToken);
    if (mode != XSAVE_EXPORT && !m_shortcut.IsEmpty()) {
        WriteText(w, "shortcut", m_shortcut);
        w->WriteLongAttribute("shortcutArea", m_linkLaunch);
        w->WriteBOOLAttribute("dualLaunch", m_dualLaunch);
    }
    const ANNOTATION_TYPE type = GetAnnotationType();
    if ((type != ANNOTATION_TEXT && type != ANNOTATION_METAFILE) ||
        (type == ANNOTATION_METAFILE && mode == XSAVE_EXPORT))
        w->WriteTextAttribute("transform", FormatTransform());
    else if (type == ANNOTATION_METAFILE)
        w->WriteTextAttribute("xqk_transform", FormatTransform());
    if (m_alpha != 255)
        w->WriteFloatAttribute("opacity", float(m_alpha) / 255);
    if (m_lockFlags != 0)
        w->WriteLongAttribute("locked", m_lockFlags);
    if (m_cloner)
        w->WriteLongAttribute("cloner", 1);
    WriteText(w, "PrometheanData", m_prometheanData);
    if (!m_soundToken.IsEmpty() && mode != XSAVE_LEGACY1 && mode != XSAVE_LEGACY2) {
        WriteText(w, "soundtoken", m_soundToken);
        w->WriteLongAttribute("soundlaunch", m_soundLaunch);
    }
    WriteText(w, "onclick", m_onClick);
    WriteText(w, "onmouseup", m_onMouseUp);
    WriteText(w, "onmousemove", m_onMouseMove);
    WriteText(w, "onmousedown", m_onMouseDown);
    WriteText(w, "animationType", m_animationType);
    WriteText(w, "animationPath", m_animationPath);
    if (m_animationSpeed >= 0)
        w->WriteLongAttribute("animationSpeed", m_animationSpeed);
    if (m_animationOptions >= 0)
        w->WriteLongAttribute("animationOptions", m_animationOptions);
    if (m_animationOccurs >= 0)
        w->WriteLongAttribute("animationOccurs", m_animationOccurs);
    if (m_animationRepeats >= -98)
        w->WriteLongAttribute("animationRepeats", m_animationRepeats);
    WriteText(w, "xml:id", GetIdString());
    if (m_downloadTag != -1)
        w->WriteLongAttribute("downloadtag", m_downloadTag);
}

HRESULT CAnnotationBase::WriteLinkTagIfNeeded(XSAVE mode, IZENTAXMLWriter* w, long page, bool start)
{
    if (mode != XSAVE_EXPORT || m_shortcut.IsEmpty())
        return S_OK;
    RectF s = m_rawRect;
    AdjustBoundingRectToSelectionRect(s, 1.0f);
    auto write = start ? &CXMLAnnotationHelper::CreateAnnotationLinkTagStart
                       : &CXMLAnnotationHelper::CreateAnnotationLinkTagEnd;
    return write(w, m_shortcut, s.X, s.GetBottom() - 15, 14.5f, 14.5f, m_linkLaunch != 1, pAnnotationResource_G,
                 page);
}

HRESULT CAnnotationBase::WriteStartLinkTagIfNeeded(XSAVE mode, IZENTAXMLWriter* w, long page)
{
    return WriteLinkTagIfNeeded(mode, w, page, true);
}

HRESULT CAnnotationBase::WriteEndLinkTagIfNeeded(XSAVE mode, IZENTAXMLWriter* w, long page)
{
    return WriteLinkTagIfNeeded(mode, w, page, false);
}

HRESULT CAnnotationBase::SaveLegacyAnnotation(IZENTAXMLWriter* w)
{
    SDImagePtr image = CAnnotationManipulator::CreateImageForAnnotation(this, 0, 0, true);
    if (!image)
        return E_FAIL;
    CZentaFilePath file;
    HRESULT hr = SavePictureToNewTempFile(image, file);
    if (FAILED(hr))
        return hr;
    const tagRECT r = get_RedrawRect(false, 1.0f);
    w->startElement("image");
    w->WriteTextAttribute("xmlns:xlink", "http://www.w3.org/1999/xlink");
    w->WriteFloatAttribute("x", float(r.left));
    w->WriteFloatAttribute("y", float(r.top));
    w->WriteFloatAttribute("width", float(r.right - r.left));
    w->WriteFloatAttribute("height", float(r.bottom - r.top));
    hr = AddBase64hrefToElement(file.GetFilePathString(), "xlink:href", w);
    w->endElement("image");
    std::remove(file.GetFilePathStringA().GetString());
    return FAILED(hr) ? hr : S_OK;
}
