#include "CoAnnotationText.h"

#include "AnnotationFloat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tinyxml.h>

#include "CAnnProp.h"
#include "CFontInfoProp.h"
#include "CMatrixRestore.h"
#include "CTextHelper.h"
#include "CTextProperties.h"
#include "CTextPropertiesPtr.h"
#include "CXMLAnnotationHelper.h"
#include "CXMLElementReader.h"
#include "DocumentNumbers.h"
#include "IZENTAXMLWriter.h"
#include "NumberText.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"

namespace {
bool IsInnerShapeProperty(tag_PROPERTYID id) { return id == 1 || id == 2 || id == 21 || id == 79 || id == 80; }

// An optional number: false only when it is refused.
bool ReadTextFloat(TiXmlElement* e, const char* name, float& into)
{
    return !RefusesElement(ReadPageNumberAttribute(e, name, into));
}

// The transform of a text element: the numbers it holds are each finite or refused.
bool ReadTextTransform(const char* transform, float (&into)[7])
{
    double read[7];
    for (int i = 0; i < 7; ++i)
        read[i] = into[i];
    if (transform)
        ScanNumbers(transform, "translate(%f,%f) rotate(%f,%f,%f) scale(%f,%f)",
                    {&read[0], &read[1], &read[2], &read[3], &read[4], &read[5], &read[6]});
    for (int i = 0; i < 7; ++i)
        if (!ClampToPage(read[i], into[i]))
            return false;
    return true;
}
}  // namespace

CoAnnotationText::CoAnnotationText(ITempFileManager* manager)
    : CAnnotationBase(manager), m_text(new CTextProperties)
{
    m_fixedRatio = true;
}

CoAnnotationText::~CoAnnotationText() = default;

float CoAnnotationText::GetScaling() const
{
    const float cw = m_text->controlWidth;
    if (std::fabs(cw) < 0.0001f)
        return 1;
    const float s = m_rawRect.Width * m_layoutWidth / cw;
    return std::fabs(s) < 0.0001f ? 0.1f : s;
}

void CoAnnotationText::CalculateAppropriateBoundingRect()
{
    m_rawRect.Width = m_text->controlWidth / m_layoutWidth;
    m_rawRect.Height = m_text->controlHeight / m_layoutHeight;
}

PointF CoAnnotationText::TextOrigin() const
{
    return PointF(m_rawRect.X + m_layoutX * m_rawRect.Width, m_rawRect.Y + m_layoutY * m_rawRect.Height);
}

void CoAnnotationText::ReplaceText(const CTextProperties* model)
{
    const float a = m_text->controlWidth > 0 ? GetScaling() : 0;
    m_text.reset(model->Clone());
    const float cw = m_text->controlWidth / m_layoutWidth, ch = m_text->controlHeight / m_layoutHeight;
    const float factor = m_text->scaleOnReplace ? a : 1;
    m_rawRect.Width = cw * factor;
    const float h = ch * factor;
    if (!m_innerShape || h > m_rawRect.Height)
        m_rawRect.Height = h;
}

void CoAnnotationText::Reformat(const CFontInfo* font)
{
    const float a = GetScaling();
    m_text.reset(CTextHelper::Reformat(m_text.get(), font ? font : &m_text->cachedFontInfo));
    if (!m_innerShape) {
        m_rawRect.Width = m_text->controlWidth / m_layoutWidth * a;
        m_rawRect.Height = m_text->controlHeight / m_layoutHeight * a;
    }
}

bool CoAnnotationText::ApplyFormatingToTextAnnotation(const CAnnProp& p)
{
    CFontInfo font;
    if (p.m_id == 0) {
        font.mask = CFontInfo::MASK_COLOR;
        font.color = static_cast<const CColorProp&>(p).m_value;
    } else if (p.m_id == 29) {
        font = static_cast<const CFontInfoProp&>(p).m_font;
    } else {
        return false;
    }
    Reformat(&font);
    return true;
}

void CoAnnotationText::CalculateAppropriateScaledBoundingRect(CFontInfo* font) { Reformat(font); }

HRESULT CoAnnotationText::PutProperty(const CAnnProp& p)
{
    const tag_PROPERTYID id = p.m_id;
    if (IsInnerShapeProperty(id))
        return m_innerShape ? m_innerShape->PutProperty(p) : E_NOTIMPL;
    switch (id) {
    case 0:
        if (m_innerShape)
            m_innerShape->PutProperty(p);
        ApplyFormatingToTextAnnotation(p);
        return S_OK;
    case 3:
        if (m_innerShape)
            m_innerShape->PutProperty(p);
        return CAnnotationBase::PutProperty(p);
    case 25:
    case 26: {
        const CTextProperties* model = static_cast<const CTextPropertiesPtr&>(p).m_model;
        if (!model)
            return E_INVALIDARG;
        if (id == 25)
            ReplaceText(model);
        else
            m_text.reset(model->Clone());
        return S_OK;
    }
    case 27: {
        const CTextShape& shape = static_cast<const CTextShape&>(p);
        m_innerShape = shape.m_shape;
        m_layoutX = shape.m_x;
        m_layoutY = shape.m_y;
        m_layoutWidth = shape.m_width;
        m_layoutHeight = shape.m_height;
        CalculateAppropriateBoundingRect();
        m_fixedRatio = !m_innerShape;
        return S_OK;
    }
    case 28: return S_OK;
    case 29: ApplyFormatingToTextAnnotation(p); return S_OK;
    case 50:
    case 51: {
        if (!m_innerShape)
            return CAnnotationBase::PutProperty(p);
        CBoolProp current(id);
        m_innerShape->GetProperty(&current);
        if (current.m_value != BoolOf(p)) {
            m_innerShape->PutProperty(p);
            bool& own = id == 50 ? m_mirrorX : m_mirrorY;
            own = !own;
        }
        return S_OK;
    }
    default: return CAnnotationBase::PutProperty(p);
    }
}

HRESULT CoAnnotationText::GetProperty(CAnnProp* p)
{
    if (!p)
        return E_POINTER;
    const tag_PROPERTYID id = p->m_id;
    if (IsInnerShapeProperty(id))
        return m_innerShape ? m_innerShape->GetProperty(p) : E_NOTIMPL;
    switch (id) {
    case 0:
        if (m_innerShape)
            return m_innerShape->GetProperty(p);
        static_cast<CColorProp*>(p)->m_value = m_text->cachedFontInfo.GetFontColor();
        return S_OK;
    case 25:
    case 26: static_cast<CTextPropertiesPtr*>(p)->m_model = m_text->Clone(); return S_OK;
    case 27: {
        CTextShape* shape = static_cast<CTextShape*>(p);
        shape->m_shape = m_innerShape;
        shape->m_x = m_layoutX;
        shape->m_y = m_layoutY;
        shape->m_width = m_layoutWidth;
        shape->m_height = m_layoutHeight;
        return S_OK;
    }
    case 28:
    case 92:
    case 93: static_cast<CStringProp*>(p)->m_value = m_text->GetPlainText(); return S_OK;
    case 29: static_cast<CFontInfoProp*>(p)->m_font = m_text->cachedFontInfo; return S_OK;
    case 32: static_cast<CFloatProp*>(p)->m_value = GetScaling(); return S_OK;
    case 50:
    case 51: return m_innerShape ? m_innerShape->GetProperty(p) : CAnnotationBase::GetProperty(p);
    default: return CAnnotationBase::GetProperty(p);
    }
}

// Geometry.

HRESULT CoAnnotationText::put_RawPosition(float left, float top, float right, float bottom)
{
    m_rawRect.X = left;
    m_rawRect.Y = top;
    m_rawRect.Width = right - left;
    const float cw = m_text->controlWidth;
    if (!m_innerShape) {
        if (m_creating)
            m_rawRect.Height = bottom - top;
        else
            m_rawRect.Height = std::fabs(cw) < 0.0001f ? 0 : m_text->controlHeight * m_rawRect.Width / cw;
        return S_OK;
    }
    if (m_rawRect.Width != cw)
        m_text.reset(CTextHelper::Rewrap(m_text.get(), m_layoutWidth * m_rawRect.Width));
    m_rawRect.Height = bottom - top;
    m_innerShape->put_RawPosition(left, top, right, bottom);
    return put_Rotation(m_innerShape->get_Rotation());
}

HRESULT CoAnnotationText::put_Rotation(float degrees)
{
    if (m_innerShape)
        m_innerShape->put_Rotation(degrees);
    return CAnnotationBase::put_Rotation(degrees);
}

tagRECT CoAnnotationText::get_RedrawRect(bool withHandles, float scale)
{
    tagRECT r = CAnnotationBase::get_RedrawRect(withHandles, scale);
    if (m_innerShape) {
        const tagRECT s = m_innerShape->get_RedrawRect(withHandles, scale);
        r = tagRECT{std::min(r.left, s.left), std::min(r.top, s.top), std::max(r.right, s.right),
                    std::max(r.bottom, s.bottom)};
    }
    return r;
}

HITTEST CoAnnotationText::HitTestBody(PointF q, float, unsigned long)
{
    const RectF& r = m_rawRect;
    return q.X >= r.X && q.X < r.GetRight() && q.Y >= r.Y && q.Y < r.GetBottom() ? HT_BODY : HT_NOTHING;
}

float CoAnnotationText::SelectionMargin()
{
    if (!m_innerShape)
        return 8;
    CLongProp width(2);
    m_innerShape->GetProperty(&width);
    return std::max(8.0f, float(width.m_value / 2));
}

void CoAnnotationText::AdjustSelectionRectToBoundingRect(RectF& r, float)
{
    r.Inflate(-SelectionMargin(), -SelectionMargin());
}

void CoAnnotationText::AdjustBoundingRectToSelectionRect(RectF& r, float)
{
    r.Inflate(SelectionMargin(), SelectionMargin());
}

// Creation.

HRESULT CoAnnotationText::OnCreateButtonDown(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                                             float pressure)
{
    m_createStart = PointF(x, y);
    m_creating = true;
    m_createLast = PointF(x + 1, y + 1);
    put_RawPosition(x, y, x + 1, y + 1);
    if (m_innerShape)
        m_innerShape->OnCreateButtonDown(ctx, x, y, keys, pressure);
    return S_OK;
}

HRESULT CoAnnotationText::OnCreateMouseMove(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                                            float pressure, tagRECT* invalid)
{
    return OnInternalCreateMouseMove(ctx, x, y, keys, pressure, invalid, true);
}

HRESULT CoAnnotationText::OnInternalCreateMouseMove(const SDGraphicsContextPtr& ctx, float x, float y,
                                                    unsigned int keys, float pressure, tagRECT* invalid,
                                                    bool notifyInner)
{
    if (x == m_createLast.X && y == m_createLast.Y)
        return S_OK;
    const PointF s = m_createStart;
    if (invalid)
        *invalid = tagRECT{LONG(std::min({s.X, m_createLast.X, x})), LONG(std::min({s.Y, m_createLast.Y, y})),
                           LONG(std::max({s.X, m_createLast.X, x})), LONG(std::max({s.Y, m_createLast.Y, y}))};
    m_createLast = PointF(x, y);
    const float l = std::min(x, s.X), t = std::min(y, s.Y), r = std::max(x, s.X), b = std::max(y, s.Y);
    m_text->SetControlWidthForNewEditObject(std::max(1.0f, r - l));
    put_RawPosition(l, t, r, b);
    if (m_innerShape && notifyInner)
        m_innerShape->OnCreateMouseMove(ctx, x, y, keys, pressure, invalid);
    return S_OK;
}

HRESULT CoAnnotationText::OnCreateButtonUp(const SDGraphicsContextPtr& ctx, float x, float y, float pressure)
{
    m_creating = false;
    const PointF s = m_createStart;
    if (std::fabs(x - s.X) < 60)
        x = x < s.X - 10 ? s.X - 60 : s.X + 400 < 800 ? s.X + 400 : 800;
    if (std::fabs(y - s.Y) < 60)
        y = y < s.Y - 10 ? s.Y - 60 : s.Y + 60;
    if (m_innerShape)
        m_innerShape->OnCreateButtonUp(ctx, x, y, pressure);
    // Released where the last move was: the box stands, but its height now follows the text.
    if (x == m_createLast.X && y == m_createLast.Y)
        return put_RawPosition(m_rawRect.X, m_rawRect.Y, m_rawRect.GetRight(), m_rawRect.GetBottom());
    return OnInternalCreateMouseMove(ctx, x, y, 0, pressure, nullptr, false);
}

// Drawing.

void CoAnnotationText::SetUpGraphics(const SDGraphicsContextPtr& ctx, RectF* clip)
{
    ApplyInteriorDrawingMatrix(ctx, clip);
    ctx->SetSmoothingMode(eSDSmoothingModeAntiAlias);
    ctx->SetTextRenderingHint(eSDTextRenderingHintAntiAlias);
    const PointF origin = TextOrigin();
    const float s = GetScaling();
    ctx->TranslateTransform(origin.X, origin.Y);
    ctx->ScaleTransform(s, s);
    if (clip) {
        clip->X -= origin.X;
        clip->Y -= origin.Y;
        if (s != 0)
            *clip = RectF(clip->X / s, clip->Y / s, clip->Width / s, clip->Height / s);
    }
}

HRESULT CoAnnotationText::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool flag, float scale)
{
    if (!flag) {
        const tagRECT r{LONG(clip.X), LONG(clip.Y), LONG(clip.GetRight()), LONG(clip.GetBottom())};
        if (HitTestAnnotationAgainstRedrawRect(r) == HT_NOTHING)
            return S_OK;
    }
    if (m_innerShape) {
        m_innerShape->put_RawPosition(m_rawRect.X, m_rawRect.Y, m_rawRect.GetRight(), m_rawRect.GetBottom());
        m_innerShape->DrawAnnotation(ctx, clip, flag, scale);
    }
    if (m_creating) {
        if (!m_innerShape) {
            SDPen outline(Color(0xFF000000u), 1);
            ctx->DrawRectangle(&outline, m_rawRect);
        }
        return S_OK;
    }
    CMatrixRestore restore(ctx);
    SetUpGraphics(ctx, &clip);
    const float s = GetScaling();
    const float w = m_innerShape ? m_rawRect.Width * m_layoutWidth : m_text->controlWidth;
    const float h = m_innerShape ? m_rawRect.Height * m_layoutHeight : m_text->controlHeight + 10;
    m_text->Render(ctx, clip, w, h, m_alpha, flag ? 45 / s : 0);
    return S_OK;
}

// Document.

bool CoAnnotationText::NeedsLegacySave(XSAVE mode) const
{
    return mode == XSAVE_LEGACY1 || mode == XSAVE_LEGACY2 || CAnnotationBase::NeedsLegacySave(mode);
}

HRESULT CoAnnotationText::SaveTextElement(XSAVE mode, IZENTAXMLWriter* w)
{
    const PointF origin = TextOrigin();
    const float width = m_rawRect.Width, height = m_rawRect.Height;
    const float s = GetScaling();
    // The centre follows the width as written.
    const float writtenWidth = WrittenFloat(width, 2);
    float tx = origin.X, ty = origin.Y, cx = writtenWidth / 2, cy = height / 2, sx = s, sy = s;
    // A reader restores the unmirrored origin by adding twice the centre as written, whole
    // numbers: the translation grows by that, so that an odd width or height keeps its place.
    if (m_mirrorX) {
        cx = -WrittenFloat(writtenWidth / 2, 0);
        tx -= 2 * cx;
        sx = -s;
    }
    if (m_mirrorY) {
        cy = -WrittenFloat(height / 2, 0);
        ty -= 2 * cy;
        sy = -s;
    }
    CAtlStringA transform("translate(");
    AppendNumberList(transform, {tx, ty}, 0);
    transform += ") rotate(";
    AppendNumberList(transform, {m_rotation, cx, cy}, 0);
    transform += ") scale(";
    AppendNumberList(transform, {sx, sy}, 3);
    transform += ')';
    w->startElement("text");
    w->WriteTextAttribute("transform", transform);
    if (m_text->verticalText)
        w->WriteTextAttribute("style", "writing-mode:tb");
    w->WriteBOOLAttribute("theme_anno_style", m_information);
    AddAttributes(mode, w);
    w->WriteFloatAttribute("width", width);
    m_text->GenerateSVG(w);
    w->endElement("text");
    return S_OK;
}

HRESULT CoAnnotationText::SaveToXML(XSAVE mode, IZENTAXMLWriter* w, long page)
{
    if (!w)
        return E_INVALIDARG;
    if (NeedsLegacySave(mode))
        return SaveLegacyAnnotation(w);
    WriteStartLinkTagIfNeeded(mode, w, page);
    HRESULT hr = S_OK;
    if (m_innerShape) {
        w->startElement("g");
        w->WriteTextAttribute("class", "textshape");
        w->WriteFloatAttribute("layoutx", m_layoutX);
        w->WriteFloatAttribute("layouty", m_layoutY);
        w->WriteFloatAttribute("layoutwidth", m_layoutWidth);
        w->WriteFloatAttribute("layoutheight", m_layoutHeight);
        m_innerShape->put_RawPosition(m_rawRect.X, m_rawRect.Y, m_rawRect.GetRight(), m_rawRect.GetBottom());
        hr = m_innerShape->SaveToXML(mode, w, page);
        if (SUCCEEDED(hr))
            hr = SaveTextElement(mode, w);
        w->endElement("g");
    } else {
        hr = SaveTextElement(mode, w);
    }
    WriteEndLinkTagIfNeeded(mode, w, page);
    return hr;
}

HRESULT CoAnnotationText::LoadTextElement(TiXmlElement* e)
{
    float transform[7] = {-1, -1, 0, 0, 0, 0, 0};
    if (!ReadTextTransform(e->Attribute("transform"), transform))
        return E_REFUSED_NUMBER;
    float tx = transform[0], ty = transform[1], angle = transform[2], cx = transform[3], cy = transform[4];
    const float sx = transform[5], sy = transform[6];
    m_mirrorX = sx < 0;
    m_mirrorY = sy < 0;
    if (m_mirrorX) {
        tx += 2 * cx;
        cx = -cx;
    }
    if (m_mirrorY) {
        ty += 2 * cy;
        cy = -cy;
    }
    m_rotation = angle;
    float width = 2 * cx;
    if (!ReadTextFloat(e, "width", width))
        return E_REFUSED_NUMBER;
    bool theme = false;
    CXMLElementReader::GetBOOLAttributeFromNode(e, "theme_anno_style", &theme);
    m_information = theme;
    if (e->Attribute("editwidth")) {
        std::unique_ptr<CTextProperties> model(new CTextProperties);
        HRESULT hr = model->LoadFromSVG(e);
        m_text = std::move(model);
        if (FAILED(hr))
            return hr;
    }
    if (!m_innerShape) {
        put_RawPosition(tx, ty, tx + width, ty);
    } else {
        m_innerShape->put_Rotation(angle);
        m_innerShape->get_RawPosition(&m_rawRect);
    }
    return CAnnotationBase::LoadFromXML(e);
}

HRESULT CoAnnotationText::LoadFromXML(TiXmlElement* e)
{
    if (!e)
        return E_INVALIDARG;
    if (!e->Attribute("class"))
        return LoadTextElement(e);
    float x = 0, y = 0, w = 1, h = 1;
    if (!ReadTextFloat(e, "layoutx", x) || !ReadTextFloat(e, "layouty", y) || !ReadTextFloat(e, "layoutwidth", w) ||
        !ReadTextFloat(e, "layoutheight", h))
        return E_REFUSED_NUMBER;
    if (w < 0.1f || w > 1 || h < 0.1f || h > 1)
        x = y = 0, w = h = 1;
    m_layoutX = x, m_layoutY = y, m_layoutWidth = w, m_layoutHeight = h;
    m_fixedRatio = false;
    TiXmlElement* first = e->FirstChildElement();
    if (!first || !first->NextSiblingElement())
        return E_INVALIDARG;
    CComPtr<IAnnotation4Base> shape;
    HRESULT hr = CXMLAnnotationHelper::CreateAnnotationFromXMLNode(first, m_tempFileManager, &shape, false);
    if (FAILED(hr))
        return hr;
    m_innerShape = shape;
    TiXmlElement* text = first->NextSiblingElement("text");
    return LoadTextElement(text ? text : e);
}

CAtlStringA CoAnnotationText::SaveToXMLString()
{
    CAtlStringA out;
    CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(this, out, XSAVE_NORMAL);
    return out;
}
