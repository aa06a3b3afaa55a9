#include "CPenInk.h"

#include <algorithm>
#include <tinyxml.h>

#include "CAnnProp.h"
#include "CAnnotationInkbased.h"
#include "CAtlStringA.h"
#include "CComPtr.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "IZENTAXMLWriter.h"
#include "DocumentNumbers.h"
#include "NumberText.h"
#include "SDBitmap.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDSolidBrush.h"
#include "SDTextureBrush.h"

namespace {
// A copy of the annotation, made through its document form.
CComPtr<IAnnotation4Base> Clone(IAnnotation4Base* a)
{
    CComPtr<IAnnotation4Base> copy;
    CAtlStringA text;
    IAnnotation4Base* made = nullptr;
    if (SUCCEEDED(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(a, text, XSAVE_NORMAL)) &&
        SUCCEEDED(CXMLAnnotationHelper::CreateAnnotationFromXMLText(text, nullptr, &made)))
        copy.Attach(made);
    return copy;
}

template <class Prop, class T>
T Ask(IAnnotation4Base* a, tag_PROPERTYID id, T fallback)
{
    Prop p(id, fallback);
    return SUCCEEDED(a->GetProperty(&p)) ? p.m_value : fallback;
}

void RoundPen(SDPen& pen)
{
    pen.SetStartCap(eSDLineCapRound);
    pen.SetEndCap(eSDLineCapRound);
    pen.SetLineJoin(eSDLineJoinRound);
}
}  // namespace

CPenInk::CPenInk() = default;

CPenInk::~CPenInk()
{
    delete m_pen;
    delete m_brush;
}

void CPenInk::Release()
{
    if (--m_refCount == 0)
        delete this;
}

HRESULT CPenInk::LoadFromXML(TiXmlElement* e)
{
    if (!e)
        return E_INVALIDARG;
    const char* style = e->Attribute("inkstyle");
    if (!style)
        return E_INVALIDARG;
    if (!*style)
        return E_FAIL;
    m_inkStyle = atoi(style);
    m_tileSize = 0;
    ReadPageIntegerAttribute(e, "tiled_size", m_tileSize);
    m_tileSize = std::clamp(m_tileSize, 0, kMaxTileSide);
    if (m_inkStyle == 1 || m_inkStyle == 2)
        return CXMLAnnotationHelper::LoadSubAnnotationsFromNode(m_templates, e, nullptr);
    for (TiXmlElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
        HRESULT hr = CXMLAnnotationHelper::LoadSubAnnotationsFromNode(m_templates, child, nullptr);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT CPenInk::SaveToXML(XSAVE mode, IZENTAXMLWriter* w, int order, const CAtlArray<PointF>* points,
                           int penWidth)
{
    if (mode == XSAVE_EXPORT)
        return points ? SaveExport(w, order, *points, penWidth) : S_OK;
    w->startElement("g");
    w->WriteTextAttribute("class", "penink");
    w->WriteLongAttribute("inkstyle", m_inkStyle);
    w->WriteLongAttribute("order", order);
    if (m_tileSize)
        w->WriteLongAttribute("tiled_size", m_tileSize);
    HRESULT hr = S_OK;
    const bool wrapped = m_inkStyle != 1 && m_inkStyle != 2;
    for (unsigned i = 0; i < m_templates.GetCount() && SUCCEEDED(hr); ++i) {
        if (wrapped) {
            w->startElement("g");
            w->WriteTextAttribute("class", "imageink");
            w->WriteLongAttribute("anno_num", long(i));
        }
        hr = m_templates[i]->SaveToXML(mode, w, 0);
        // A template that fails still leaves the nesting balanced.
        if (wrapped)
            w->endElement("g");
    }
    w->endElement("g");
    return hr;
}

HRESULT CPenInk::SaveExport(IZENTAXMLWriter* w, int order, const CAtlArray<PointF>& points, int b)
{
    for (unsigned i = 0; i < m_templates.GetCount(); ++i) {
        if (m_inkStyle == 1) {
            if (points.GetCount() < 2)
                return S_OK;
            CComPtr<IAnnotation4Base> copy = Clone(m_templates[i]);
            if (!copy)
                continue;
            CAtlArray<PointF> list;
            list.Copy(points);
            copy->InitializeAnnotationFromVectorList(list);
            copy->PutProperty(CLongProp(2, b + Ask<CLongProp>(m_templates[i].p, 2, 3L)));
            copy->SaveToXML(XSAVE_EXPORT, w, 0);
        } else if (m_inkStyle == 2 || m_inkStyle == 3) {
            const float side = m_inkStyle == 2 ? float(m_tileSize) : float(b);
            CComPtr<IAnnotation4Base> copy = Clone(m_templates[i]);
            if (!copy)
                continue;
            copy->put_RawPosition(RectF(0, 0, side, side));
            CAtlStringA id;
            id.Format("SDImage%d_%d", order, m_definitions++);
            w->startElement("defs");
            w->startElement(m_inkStyle == 2 ? "pattern" : "g");
            if (m_inkStyle == 2) {
                w->WriteTextAttribute("id", id);
                w->WriteTextAttribute("patternUnits", "userSpaceOnUse");
                w->WriteLongAttribute("x", 0);
                w->WriteLongAttribute("y", 0);
                w->WriteLongAttribute("width", m_tileSize);
                w->WriteLongAttribute("height", m_tileSize);
            } else {
                w->WriteTextAttribute("class", "group");
                w->WriteTextAttribute("id", id);
            }
            copy->SaveToXML(XSAVE_EXPORT, w, 0);
            w->endElement(m_inkStyle == 2 ? "pattern" : "g");
            w->endElement("defs");
            if (m_inkStyle == 2) {
                CAtlStringA list, url;
                for (unsigned k = 0; k < points.GetCount(); ++k)
                    AppendStrokePoint(list, points[k].X, points[k].Y);
                url.Format("url(#%s)", id.GetString());
                w->startElement("polyline");
                w->WriteTextAttribute("points", list);
                w->WriteTextAttribute("stroke-linecap", "round");
                w->WriteTextAttribute("stroke-linejoin", "round");
                w->WriteTextAttribute("stroke", url);
                w->WriteTextAttribute("fill", "none");
                w->WriteLongAttribute("stroke-width", b < 5 ? 1 : b - 3);
                w->endElement("polyline");
            } else {
                CAtlStringA href("#"), transform;
                href += id;
                for (unsigned k = 0; k < points.GetCount(); ++k) {
                    transform = "translate(";
                    AppendNumberList(transform, {points[k].X - b / 2.0f, points[k].Y - b / 2.0f}, 2);
                    transform += ')';
                    w->startElement("use");
                    w->WriteTextAttribute("xlink:href", href);
                    w->WriteTextAttribute("transform", transform);
                    w->endElement("use");
                }
            }
        }
    }
    return S_OK;
}

SDPen* CPenInk::GetPen(float width)
{
    if (m_inkStyle != 1 && m_inkStyle != 2)
        return nullptr;
    if (!m_pen)
        UpdatePen(width);
    return m_pen;
}

void CPenInk::UpdatePen(float w)
{
    delete m_pen;
    m_pen = nullptr;
    IAnnotation4Base* first = m_templates.GetCount() ? m_templates[0].p : nullptr;
    if (m_inkStyle == 1) {
        const unsigned long colour = first ? Ask<CColorProp>(first, 0, 0xFFFFFFFEul) : 0xFFFFFFFEul;
        const long width = first ? Ask<CLongProp>(first, 2, 3L) : 3;
        const long alpha = first ? Ask<CLongProp>(first, 3, 255L) : 255;
        m_pen = new SDPen(Color(uint8_t(alpha), uint8_t(colour & 0xFF), uint8_t(colour >> 8 & 0xFF),
                                uint8_t(colour >> 16 & 0xFF)),
                          float(width) + w);
        RoundPen(*m_pen);
    } else if (m_inkStyle == 2) {
        if (!m_tile) {
            if (!first)
                return;
            const int side = m_tileSize ? m_tileSize : 20;
            SDImagePtr tile(new SDBitmap(side, side));
            SDGraphicsContextPtr ctx = SDGraphicsContext::FromImage(tile);
            ctx->SetSmoothingMode(eSDSmoothingMode(2));
            SDSolidBrush white(Color(0xFFFFFFFFu));
            ctx->FillRectangle(&white, RectF(-1, -1, 100, 100));
            CComPtr<IAnnotation4Base> copy = Clone(first);
            if (copy) {
                copy->put_RawPosition(RectF(0, 0, float(side), float(side)));
                copy->DrawAnnotation(ctx, RectF(0, 0, 10000, 1000), false, 1.0f);
            }
            m_tile = tile;
        }
        delete m_brush;
        m_brush = new SDTextureBrush(m_tile, eSDWrapModeTile);
        m_pen = new SDPen(m_brush, w - 3);
        RoundPen(*m_pen);
    }
}

void CPenInk::ResetTransform()
{
    if (m_brush && m_pen) {
        m_brush->ResetTransform();
        m_pen->SetBrush(m_brush);
    }
}

void CPenInk::SizeInk(unsigned index, float size)
{
    if (index < m_templates.GetCount())
        m_templates[index]->put_RawPosition(RectF(0, 0, size, size));
    m_stampSize = size;
}

void CPenInk::DrawAnnoAt(unsigned index, float x, float y, float, const SDGraphicsContextPtr& ctx, bool emphasis)
{
    RectF clip;
    ctx->GetVisibleClipBounds(&clip);
    const float s = m_stampSize;
    if (x < clip.X - s || x >= clip.X + clip.Width + s || y < clip.Y - s || y >= clip.Y + clip.Height + s)
        return;
    if (index >= m_templates.GetCount())
        return;
    ctx->TranslateTransform(x - s / 2, y - s / 2);
    m_templates[index]->DrawAnnotation(ctx, RectF(0, 0, 10000, 10000), emphasis, 1.0f);
    ctx->TranslateTransform(-(x - s / 2), -(y - s / 2));
}
