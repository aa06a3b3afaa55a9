// Shape services of the manipulator: ink into shapes, table outline tests, text boxes in shapes.
#include <algorithm>
#include <cmath>
#include <tinyxml.h>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "CInkServices.h"
#include "CShapeRecognizer.h"
#include "CTableRecognizer.h"
#include "CWhittlePointFilter.h"
#include "CXMLAnnotationHelper.h"
#include "CXMLElementReader.h"
#include "IAnnotation4Base.h"
#include "IAnnotation4List.h"
#include "NumberText.h"
#include "TiXmlHelper.h"

namespace {
// Appends " x,y" for each point (no space before the first).
void AppendPoint(CAtlStringA& text, const PointF& p, bool first)
{
    if (!first)
        text += ' ';
    AppendNumberList(text, {p.X, p.Y}, 2);
}

void AppendPoints(CAtlStringA& text, std::initializer_list<PointF> points)
{
    bool first = true;
    for (const PointF& p : points) {
        AppendPoint(text, p, first);
        first = false;
    }
}

const char STROKE[] = " stroke=\"#000000\" stroke-width=\"3\"";

// The element text of the recognised shape and the type that reads it; 0 for none.
ANNOTATION_TYPE ShapeElement(int code, const RectF& r, IAnnotation4Base* source,
                             const CAtlArray<tagPenPointF>& points, CAtlStringA& text)
{
    const float x = r.X, y = r.Y, w = r.Width, h = r.Height;
    switch (code) {
    case CShapeRecognizer::Circle:
        text = "<ellipse";
        AppendNumberAttributes(text, {{"cx", x + w / 2}, {"cy", y + h / 2}, {"rx", w / 2}, {"ry", h / 2}}, 2);
        text.AppendFormat(" fill=\"none\"%s/>", STROKE);
        return ANNOTATION_SHAPE;
    case CShapeRecognizer::Square:
    case CShapeRecognizer::Triangle:
    case CShapeRecognizer::TriangleInverse:
    case CShapeRecognizer::OtherClosed: {
        text = "<polygon fill=\"none\" points=\"";
        if (code == CShapeRecognizer::Square)
            AppendPoints(text, {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}, {x, y + h}});
        else if (code == CShapeRecognizer::Triangle)
            AppendPoints(text, {{x, y + h}, {x + w / 2, y}, {x + w, y + h}});
        else if (code == CShapeRecognizer::TriangleInverse)
            AppendPoints(text, {{x, y}, {x + w / 2, y + h}, {x + w, y}});
        else {
            const tagRECT b = source->get_RedrawRect(false, 1);
            CAtlArray<PointF> kept;
            CWhittlePointFilter().FilterPenPoints(points, kept, SizeF(float(b.right - b.left), float(b.bottom - b.top)),
                                                  -0.4f, 0.5f);
            for (unsigned i = 0; i < kept.GetCount(); ++i)
                AppendPoint(text, kept[i], i == 0);
        }
        text.AppendFormat("\"%s/>", STROKE);
        return ANNOTATION_SHAPE;
    }
    case CShapeRecognizer::Line: {
        const tagPenPointF& a = points[0];
        const tagPenPointF& b = points[points.GetCount() - 1];
        if (source->GetAnnotationType() == ANNOTATION_HILIGHTER) {
            text = "<polyline fill=\"none\" points=\"";
            AppendPoints(text, {{a.x, a.y}, {b.x, b.y}});
            text.AppendFormat("\" stroke-linecap=\"round\"%s/>", STROKE);
            return ANNOTATION_HILIGHTER;
        }
        text = "<line";
        AppendNumberAttributes(text, {{"x1", a.x}, {"y1", a.y}, {"x2", b.x}, {"y2", b.y}}, 2);
        text.AppendFormat(" stroke-linecap=\"round\"%s/>", STROKE);
        return ANNOTATION_STRAIGHTLINE;
    }
    case CShapeRecognizer::ArcConvex:
    case CShapeRecognizer::ArcConcave:
    case CShapeRecognizer::ArcRight:
    case CShapeRecognizer::ArcLeft: {
        static const int starts[] = {180, 0, 270, 90};
        text = "<arc fill=\"none\"";
        AppendNumberAttributes(text, {{"pointx", x}, {"pointy", y}, {"width", w}, {"height", 2 * h}}, 2);
        text.AppendFormat(" start-angle=\"%d\" sweep-angle=\"180\" stroke-linecap=\"round\" stroke-linejoin=\"round\"%s "
                          "transform=\"rotate(0.00,106.50,39.00)\"/>",
                          starts[code - CShapeRecognizer::ArcConvex], STROKE);
        return ANNOTATION_SHAPE;
    }
    default: return ANNOTATION_TYPE_NONE;
    }
}

// The document of the text, or null when it does not parse to an element.
boost::shared_ptr<TiXmlDocument> Parse(const char* text)
{
    boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument);
    if (FAILED(TiXmlHelper::InitializeTiXmlDocumentFromText(document, text)) || !document->FirstChildElement())
        document.reset();
    return document;
}
}  // namespace

CComPtr<IAnnotation4Base> CAnnotationManipulator::DoRecognizeShape(IAnnotation4Base* source,
                                                                    CAtlArray<tagPenPointF>& points)
{
    CComPtr<IAnnotation4Base> made;
    if (!source)
        return made;
    CShapeRecognizer recognizer(points);
    const int code = recognizer.Recognize();
    CAtlStringA text;
    const ANNOTATION_TYPE type = ShapeElement(code, recognizer.GetRawSize(), source, points, text);
    if (type == ANNOTATION_TYPE_NONE)
        return made;
    boost::shared_ptr<TiXmlDocument> document = Parse(text);
    made = CreateAnnotationObject(type, nullptr);
    if (!made || !document)
        return made;
    made->LoadFromXML(document->FirstChildElement());
    CColorProp colour(0, 0xFFFFFFFE);
    source->GetProperty(&colour);
    made->PutProperty(colour);
    CLongProp width(2, 0);
    source->GetProperty(&width);
    made->PutProperty(width);
    CDashStyleProp dash(21, static_cast<eSDDashStyle>(5));
    source->GetProperty(&dash);
    made->PutProperty(dash);
    return made;
}

CComPtr<IAnnotation4Base> CAnnotationManipulator::ConvertInkToShape(IAnnotation4Base* ink, unsigned long colour,
                                                                     const boost::shared_ptr<ITempFileManager>& manager)
{
    CComPtr<IAnnotation4Base> made;
    CAtlStringA text;
    if (!ink || FAILED(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(ink, text, XSAVE_NORMAL)))
        return made;
    boost::shared_ptr<TiXmlDocument> document = Parse(text);
    if (!document)
        return made;
    TiXmlElement* e = document->FirstChildElement();
    e->SetValue("polygon");
    CAtlStringA fill("none");
    if (uint32_t(colour) != 0xFFFFFFFEu && uint32_t(colour) != 0xFFFFFFFFu)
        fill.Format("#%02x%02x%02x", unsigned(colour & 0xFF), unsigned(colour >> 8 & 0xFF),
                    unsigned(colour >> 16 & 0xFF));
    e->SetAttribute("fill", fill.GetString());
    e->SetAttribute("fill-rule", "evenodd");
    CAtlStringA xml;
    CXMLElementReader::GetNodeXML(e, xml);
    IAnnotation4Base* shape = nullptr;
    if (SUCCEEDED(CXMLAnnotationHelper::CreateAnnotationFromXMLText(xml, manager.get(), &shape)))
        made.Attach(shape);
    return made;
}

bool CAnnotationManipulator::HasOnlyPenAnnotations(IAnnotation4Base* a)
{
    if (!a)
        return false;
    CComPtr<IAnnotation4List> list = QueryAnnotationList(a);
    if (!list)
        return a->GetAnnotationType() == ANNOTATION_PEN;
    // A member that is no group answers whether it is a pen stroke.
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (!HasOnlyPenAnnotations(list->GetSubAnnotationByIndex(i)))
            return false;
    return true;
}

bool CanBeTableOutLine(const CAtlArray<tagPenPointF>& points)
{
    if (points.GetCount() < 2 || CShapeRecognizer(points).Recognize() != CShapeRecognizer::Line)
        return false;
    float left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (unsigned i = 1; i < points.GetCount(); ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    const float dx = right - left, dy = bottom - top;
    if (dx == 0 || dy == 0)
        return dx != 0 || dy != 0;
    return std::fabs(dx / dy) >= 2 || std::fabs(dy / dx) >= 2;
}

bool CAnnotationManipulator::CanRecognizedAsTableOutLine(IAnnotation4Base* a)
{
    if (!a || !(HasOnlyPenAnnotations(a) || a->GetAnnotationType() == ANNOTATION_STRAIGHTLINE))
        return false;
    if (CComPtr<IAnnotation4List> list = QueryAnnotationList(a)) {
        for (unsigned i = 0; i < list->GetCount(); ++i)
            if (CanRecognizedAsTableOutLine(list->GetSubAnnotationByIndex(i)))
                return true;
        return false;
    }
    CAtlArray<tagPenPointF> points;
    a->GetAnnotationAsVectorList(false, points, false);
    return CanBeTableOutLine(points);
}

bool CAnnotationManipulator::CanBeTextNotLikeOutLine(IAnnotation4Base* a, IZENTAInkRecognizer* recognizer)
{
    CAtlArray<CAtlString> answers;
    if (FAILED(DoTextRecognitionOnAnnotation(a, recognizer, answers)) || answers.IsEmpty())
        return false;
    for (unsigned i = 0; i < answers.GetCount(); ++i)
        if (!answers[i].IsEmpty() && answers[i].FindOneOf(CAtlString(L"1!_-+=TtHhIiLl|FE")) >= 0)
            return false;
    return true;
}

CTableRecognizer* CAnnotationManipulator::CreateTableRecognizer(ITempFileManager* manager)
{
    return new CTableRecognizer(manager);
}

PointF CAnnotationManipulator::findMiddle(CAtlArray<PointF>& out, PointF a, PointF b)
{
    const PointF m((a.X + b.X) / 2, (a.Y + b.Y) / 2);
    if (int(std::fabs(a.X - b.X)) < 75)
        return m;
    const PointF m1 = findMiddle(out, a, m);
    out.Add(m1);
    const PointF m2 = findMiddle(out, m, b);
    out.Add(m2);
    return m;
}

// Text boxes.

bool CAnnotationManipulator::FitsInside(IAnnotation4Base* shape, RectF r)
{
    const float xs[] = {r.X, r.X + r.Width / 2, r.GetRight()};
    const float ys[] = {r.Y, r.Y + r.Height / 2, r.GetBottom()};
    CAtlString text;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1)
                continue;
            const tagPOINT p{LONG(xs[i]), LONG(ys[j])};
            if (shape->HitTestAnnotationAgainstPoint(p, 1.0f, 11, text) != HT_INTERIOR)
                return false;
        }
    return true;
}

RectF CAnnotationManipulator::FindBestTextEditRect(IAnnotation4Base* shape)
{
    const RectF whole(0, 0, 1, 1);
    CComPtr<IAnnotation4Base> clone = CloneAnnotation(shape, nullptr);
    if (!clone)
        return whole;
    clone->put_RawPosition(0, 0, 100, 100);
    clone->PutProperty(CColorProp(1, 0xFFFFFFFF));
    float x = 49, y = 49, w = 2, h = 2;
    if (!FitsInside(clone, RectF(x, y, w, h)))
        return whole;
    bool left = true, right = true, top = true, bottom = true;
    for (int pass = 0; pass < 45 && (left || right || top || bottom); ++pass) {
        if (left && (left = FitsInside(clone, RectF(x - 1, y, w, h))))
            --x, ++w;
        if (right && (right = FitsInside(clone, RectF(x, y, w + 1, h))))
            ++w;
        if (top && (top = FitsInside(clone, RectF(x, y - 1, w, h))))
            --y, ++h;
        if (bottom && (bottom = FitsInside(clone, RectF(x, y, w, h + 1))))
            ++h;
    }
    if (w / 100 < 0.3f || h / 100 < 0.3f)
        return whole;
    return RectF(x / 100, y / 100, w / 100, h / 100);
}
