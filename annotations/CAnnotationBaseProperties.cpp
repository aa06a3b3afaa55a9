// The common properties of every annotation.
#include "CAnnProp.h"
#include "CAnnotationBase.h"
#include "ITempFileManager.h"

namespace {
long& LongOf(const CAnnProp& p) { return const_cast<CLongProp&>(static_cast<const CLongProp&>(p)).m_value; }
const CAtlString& TextOf(const CAnnProp& p) { return static_cast<const CStringProp&>(p).m_value; }

HRESULT AnswerText(CAnnProp* p, const CAtlString& text, bool emptyIsUnset)
{
    if (emptyIsUnset && text.IsEmpty())
        return E_NOTIMPL;
    static_cast<CStringProp*>(p)->m_value = text;
    return S_OK;
}

template <class P, class T>
HRESULT Answer(CAnnProp* p, T value)
{
    static_cast<P*>(p)->m_value = value;
    return S_OK;
}
}  // namespace

HRESULT CAnnotationBase::PutProperty(const CAnnProp& p)
{
    switch (p.m_id) {
    case 0: m_colour = static_cast<const CColorProp&>(p).m_value; break;
    case 3: {
        long v = LongOf(p);
        m_alpha = (v < 0 || v > 255) ? 255 : v;
        break;
    }
    case 4: m_lockFlags = LongOf(p); break;
    case 5: m_cloner = BoolOf(p); break;
    case 6: m_annotationId = LongOf(p); break;
    case 7: m_comment = TextOf(p); break;
    case 8: SetShortcutValue(TextOf(p)); break;
    case 10: SetLinkLaunchTypeValue(LongOf(p)); break;
    case 11: m_soundToken = TextOf(p); break;
    case 12: SetSoundLaunchTypeValue(p); break;
    case 15: m_dualLaunch = BoolOf(p); break;
    case 23: m_snapToHint = CAtlStringA(TextOf(p)); break;
    case 48: m_prometheanData = TextOf(p); break;
    case 50: m_mirrorX = BoolOf(p); break;
    case 51: m_mirrorY = BoolOf(p); break;
    case 65:
        m_animationType = TextOf(p);
        if (m_animationType.IsEmpty() || m_animationType.CompareNoCase(L"none") == 0) {
            m_animationType.Empty();
            m_animationSpeed = m_animationOptions = m_animationOccurs = -1;
            m_animationRepeats = -99;
        }
        break;
    case 66: m_animationPath = TextOf(p); break;
    case 67: m_animationSpeed = LongOf(p); break;
    case 68: m_animationOptions = LongOf(p); break;
    case 69: m_animationOccurs = LongOf(p); break;
    case 70: m_animationRepeats = LongOf(p); break;
    case 71:
        m_id = TextOf(p);
        m_idPending = false;
        break;
    case 72: m_metadataToken = TextOf(p); break;
    case 87: m_downloadTag = LongOf(p); break;
    case 88: m_information = BoolOf(p); break;
    default: return E_NOTIMPL;
    }
    return S_OK;
}

HRESULT CAnnotationBase::GetProperty(CAnnProp* p)
{
    if (!p)
        return E_POINTER;
    const bool animated = !m_animationType.IsEmpty();
    switch (p->m_id) {
    case 0: return Answer<CColorProp>(p, m_colour);
    case 3: return Answer<CLongProp>(p, m_alpha);
    case 4: return Answer<CLongProp>(p, m_lockFlags);
    case 5: return Answer<CBoolProp>(p, m_cloner);
    case 6: return Answer<CLongProp>(p, m_annotationId);
    case 10: return Answer<CLongProp>(p, m_linkLaunch);
    case 12: return Answer<CLongProp>(p, m_soundLaunch);
    case 14: return Answer<CBoolProp>(p, m_fixedRatio);
    case 15: return Answer<CBoolProp>(p, m_dualLaunch);
    case 24: return Answer<CBoolProp>(p, m_groupable);
    case 50: return Answer<CBoolProp>(p, m_mirrorX);
    case 51: return Answer<CBoolProp>(p, m_mirrorY);
    case 87: return Answer<CLongProp>(p, m_downloadTag);
    case 88: return Answer<CBoolProp>(p, m_information);
    case 48: return AnswerText(p, m_prometheanData, false);
    case 66: return AnswerText(p, m_animationPath, false);
    case 71: return AnswerText(p, GetIdString(), false);
    case 72: return AnswerText(p, m_metadataToken, false);
    case 107: return AnswerText(p, m_loadedXmlId, false);
    case 8: return AnswerText(p, m_shortcut, false);
    case 11: return AnswerText(p, m_soundToken, false);
    case 65: return AnswerText(p, m_animationType, false);
    case 7: return AnswerText(p, m_comment, true);
    case 61: return AnswerText(p, m_onClick, true);
    case 62: return AnswerText(p, m_onMouseDown, true);
    case 63: return AnswerText(p, m_onMouseMove, true);
    case 64: return AnswerText(p, m_onMouseUp, true);
    case 23: return AnswerText(p, CAtlString(m_snapToHint), true);
    case 9:
        if (m_shortcut.IsEmpty())
            return E_NOTIMPL;
        if (m_shortcut.Left(18).CompareNoCase(L"file://attachments") == 0) {
            if (!m_tempFileManager)
                return E_INVALIDARG;
            return AnswerText(p, m_tempFileManager->GetFilePath(m_shortcut).GetFilePathString(), false);
        }
        return AnswerText(p, m_shortcut, false);
    case 13:
        if (m_soundToken.IsEmpty())
            return E_NOTIMPL;
        return AnswerText(p, GetPathToSoundFile().GetFilePathString(), false);
    case 73:
        if (m_metadataToken.IsEmpty() || !m_tempFileManager)
            return E_NOTIMPL;
        return AnswerText(p, m_tempFileManager->GetFilePath(m_metadataToken).GetFilePathString(), false);
    case 67:
    case 68:
    case 69: {
        long v = p->m_id == 67 ? m_animationSpeed : p->m_id == 68 ? m_animationOptions : m_animationOccurs;
        Answer<CLongProp>(p, animated ? v : -1);
        return animated ? S_OK : E_NOTIMPL;
    }
    case 70:
        Answer<CLongProp>(p, animated ? m_animationRepeats : -99);
        return animated ? S_OK : E_NOTIMPL;
    default: return E_NOTIMPL;
    }
}
