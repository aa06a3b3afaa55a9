#include "CAnnotationManipulator.h"

#include <algorithm>
#include <cmath>

#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CFakeAnnotation4List.h"
#include "CInkServices.h"
#include "CXMLAnnotationHelper.h"
#include "CoAnnotationTable.h"
#include "IAnnotation4Base.h"
#include "IAnnotation4List.h"
#include "IZENTAXMLWriter.h"
#include "NumberText.h"
#include "SDBackingStore.h"
#include "SDBitmap.h"
#include "SDGraphicsContext.h"
#include "SDImage.h"
#include "SDMatrix.h"

HRESULT CAnnotationManipulator::DoTextRecognitionOnAnnotation(IAnnotation4Base* a,
                                                              IZENTAInkRecognizer* recognizer,
                                                              CAtlArray<CAtlString>& answers)
{
    if (!a || !recognizer)
        return E_INVALIDARG;
    HRESULT hr = recognizer->OpenSession(false, false);
    if (FAILED(hr))
        return hr;
    CAtlArray<tagPenPointF> points;
    hr = a->GetAnnotationAsVectorList(false, points, true);
    if (FAILED(hr))
        return hr;
    CAtlArray<PointF> stroke;
    for (unsigned i = 0; i < points.GetCount(); ++i) {
        stroke.Add(PointF(points[i].x, points[i].y));
        if (points[i].connected && i + 1 < points.GetCount())
            continue;
        hr = recognizer->AddStroke(stroke);
        if (FAILED(hr))
            return hr;
        stroke.RemoveAll();
    }
    hr = recognizer->GetAnswers(answers);
    if (FAILED(hr))
        return hr;
    hr = recognizer->CloseSession();
    return FAILED(hr) ? hr : S_OK;
}

namespace {
ANNOTATION_TYPE TypeOf(IAnnotation4Base* a)
{
    return a ? a->GetAnnotationType() : ANNOTATION_TYPE_NONE;
}

template <class P>
P Asked(IAnnotation4Base* a, P p)
{
    a->GetProperty(&p);
    return p;
}

// Whether a group's members (or theirs, recursively) include one that passes the test.
bool CollectionHas(IAnnotation4Base* a, bool (*test)(IAnnotation4Base*))
{
    CComPtr<IAnnotation4List> list = QueryAnnotationList(a);
    if (!CAnnotationManipulator::IsCollectionAnnotation(a) || !list)
        return false;
    for (unsigned i = 0; i < list->GetCount(); ++i) {
        CComPtr<IAnnotation4Base> member = list->GetSubAnnotationByIndex(i);
        if (test(member) || CollectionHas(member, test))
            return true;
    }
    return false;
}

// Appends the text of a path property the annotation answers with a non-empty value.
void AddPath(IAnnotation4Base* a, tag_PROPERTYID id, CZentaFilePathArray& into)
{
    CStringProp path(id);
    if (a->GetProperty(&path) == S_OK && !path.m_value.IsEmpty())
        into.Add(CZentaFilePath(path.m_value));
}
}  // namespace

bool CAnnotationManipulator::IsTextAnnotation(IAnnotation4Base* a) { return TypeOf(a) == ANNOTATION_TEXT; }
bool CAnnotationManipulator::IsShapeAnnotation(IAnnotation4Base* a) { return TypeOf(a) == ANNOTATION_SHAPE; }
bool CAnnotationManipulator::IsCollectionAnnotation(IAnnotation4Base* a) { return TypeOf(a) == ANNOTATION_COLLECTION; }
bool CAnnotationManipulator::IsRasterImageAnnotation(IAnnotation4Base* a) { return TypeOf(a) == ANNOTATION_RASTERIMAGE; }
bool CAnnotationManipulator::IsTableAnnotation(IAnnotation4Base* a) { return TypeOf(a) == ANNOTATION_TABLE; }

bool CAnnotationManipulator::IsFlashOrVideoAnnotation(IAnnotation4Base* a)
{
    return TypeOf(a) == ANNOTATION_FLASH || TypeOf(a) == ANNOTATION_VIDEO;
}

bool CAnnotationManipulator::IsLearningObjectAnnotation(IAnnotation4Base* a)
{
    return TypeOf(a) == ANNOTATION_LEARNINGOBJECT;
}

bool CAnnotationManipulator::IsQuestionChoiceAnnotation(ANNOTATION_TYPE type) { return type == ANNOTATION_QUESTIONCHOICE; }
bool CAnnotationManipulator::IsQuestionChoiceAnnotation(IAnnotation4Base* a) { return a && IsQuestionChoiceAnnotation(TypeOf(a)); }
bool CAnnotationManipulator::IsQuestionAnnotation(ANNOTATION_TYPE type) { return type == ANNOTATION_QUESTION; }
bool CAnnotationManipulator::IsQuestionAnnotation(IAnnotation4Base* a) { return a && IsQuestionAnnotation(TypeOf(a)); }

bool CAnnotationManipulator::IsDecoratedQuestionChoiceAnnotation(ANNOTATION_TYPE type)
{
    return type == 21 || type == 22 || type == 24 || type == 25 || type == 26;
}

bool CAnnotationManipulator::IsDecoratedQuestionChoiceAnnotation(IAnnotation4Base* a)
{
    return a && IsDecoratedQuestionChoiceAnnotation(TypeOf(a));
}

bool CAnnotationManipulator::CanGroupAnnotation(IAnnotation4Base* a)
{
    return a && Asked(a, CBoolProp(24, false)).m_value;
}

bool CAnnotationManipulator::IsLockedAnnotation(IAnnotation4Base* a, int mask)
{
    return a && int(Asked(a, CLongProp(4, 0)).m_value & mask) > 0;
}

bool CAnnotationManipulator::IsClonerAnnotation(IAnnotation4Base* a)
{
    return a && Asked(a, CBoolProp(5, false)).m_value;
}

bool CAnnotationManipulator::IsStudentMoveableAnnotation(IAnnotation4Base* a)
{
    const int type = a->GetAnnotationType();
    if (type == 21 || type == 22 || type == 26)
        return false;
    if (type != 25)
        return true;
    return Asked(a, CPositionProp()).m_value != 1;
}

bool CAnnotationManipulator::IsSelectionRestrictedAnnotation(IAnnotation4Base* a, bool x, bool y)
{
    if (!x || !y)
        return false;
    if (IsQuestionAnnotation(a) || IsQuestionChoiceAnnotation(a))
        return true;
    return !IsStudentMoveableAnnotation(a);
}

bool CAnnotationManipulator::CanSnapTogether(CComPtr<IAnnotation4Base> a, CComPtr<IAnnotation4Base> b)
{
    const int ta = a->GetAnnotationType(), tb = b->GetAnnotationType();
    if (ta != tb || (ta != 24 && ta != 25))
        return false;
    const uint32_t pa = Asked<CPositionProp>(a, CPositionProp()).m_value;
    const uint32_t pb = Asked<CPositionProp>(b, CPositionProp()).m_value;
    return (pa == 1 && pb == 2) || (pa == 2 && pb == 1);
}

bool CAnnotationManipulator::IsTextInShapeAnnotation(IAnnotation4Base* a)
{
    if (!IsTextAnnotation(a))
        return false;
    CTextShape shape(27);
    a->GetProperty(&shape);
    return shape.m_shape != nullptr;
}

bool CAnnotationManipulator::CollectionHasTextAnnotations(IAnnotation4Base* a)
{
    return CollectionHas(a, &IsTextAnnotation);
}

bool CAnnotationManipulator::CollectionHasFlashOrVideoAnnotations(IAnnotation4Base* a)
{
    return CollectionHas(a, &IsFlashOrVideoAnnotation);
}

bool CAnnotationManipulator::HasFlashOrVideoAnnotation(IAnnotation4Base* a)
{
    return IsFlashOrVideoAnnotation(a) || CollectionHasFlashOrVideoAnnotations(a);
}

PointF CAnnotationManipulator::GetAnnotationCenter(IAnnotation4Base* a)
{
    if (!a)
        return PointF(0, 0);
    float l = 0, t = 0, r = 0, b = 0;
    a->get_RawPosition(&l, &t, &r, &b);
    return PointF((l + r) / 2, (t + b) / 2);
}

void CAnnotationManipulator::RotateAnnotationAroundPoint(IAnnotation4Base* a, PointF p, float angle)
{
    if (!a || angle == 0)
        return;
    const PointF c = GetAnnotationCenter(a);
    PointF turned = c;
    SDMatrix m;
    m.RotateAt(angle, p);
    m.TransformPoints(&turned, 1);
    a->OffsetBoundingRect(turned.X - c.X, turned.Y - c.Y);
    a->put_Rotation(a->get_Rotation() + angle);
}

void ApplyParentMirroring(IAnnotation4Base* parent, IAnnotation4Base* child)
{
    const PointF pc = CAnnotationManipulator::GetAnnotationCenter(parent);
    if (Asked(parent, CBoolProp(50)).m_value) {
        const PointF cc = CAnnotationManipulator::GetAnnotationCenter(child);
        child->OffsetBoundingRect(2 * (pc.X - cc.X), 0);
        child->PutProperty(CBoolProp(50, !Asked(child, CBoolProp(50)).m_value));
    }
    if (Asked(parent, CBoolProp(51)).m_value) {
        const PointF cc = CAnnotationManipulator::GetAnnotationCenter(child);
        child->OffsetBoundingRect(0, 2 * (pc.Y - cc.Y));
        child->PutProperty(CBoolProp(51, !Asked(child, CBoolProp(51)).m_value));
    }
}

void CAnnotationManipulator::PositionRelativeToParent(IAnnotation4Base* parent, IAnnotation4Base* child)
{
    if (!parent || !child)
        return;
    ApplyParentMirroring(parent, child);
    RotateAnnotationAroundPoint(child, GetAnnotationCenter(parent), parent->get_Rotation());
}

void CAnnotationManipulator::UnpositionRelativeToParent(IAnnotation4Base* parent, IAnnotation4Base* child)
{
    if (!parent || !child)
        return;
    RotateAnnotationAroundPoint(child, GetAnnotationCenter(parent), -parent->get_Rotation());
    ApplyParentMirroring(parent, child);
}

void CAnnotationManipulator::ScaleAnnotation(IAnnotation4Base* a, float s)
{
    if (!a)
        return;
    float l = 0, t = 0, r = 0, b = 0;
    a->get_RawPosition(&l, &t, &r, &b);
    a->put_RawPosition(l * s, t * s, r * s, b * s);
}

CComPtr<IAnnotation4Base> CAnnotationManipulator::CloneAnnotation(IAnnotation4Base* a, ITempFileManager* m)
{
    CComPtr<IAnnotation4Base> clone;
    CAtlStringA text;
    if (!a || FAILED(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(a, text, XSAVE_NORMAL)))
        return clone;
    IAnnotation4Base* made = nullptr;
    if (FAILED(CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.GetString(), m, &made)) || !made)
        return clone;
    clone.Attach(made);
    clone->GenerateGUID();
    return clone;
}

HRESULT CAnnotationManipulator::CopyAnnotationProperties(CComPtr<IAnnotation4Base> src, CComPtr<IAnnotation4Base> dst,
                                                         bool position, bool lock, bool links)
{
    auto copyIfAnswered = [&](CAnnProp&& p) {
        HRESULT hr = src->GetProperty(&p);
        return hr == S_OK ? dst->PutProperty(p) : hr;
    };
    if (links) {
        copyIfAnswered(CStringProp(8));
        CStringProp token(11);
        src->GetProperty(&token);
        dst->PutProperty(token);
        CLongProp launch(12, 0);
        src->GetProperty(&launch);
        dst->PutProperty(launch);
    }
    copyIfAnswered(CBoolProp(88));
    CLongProp alpha(3, 255);
    if (src->GetProperty(&alpha) == S_OK)
        dst->PutProperty(alpha);
    dst->put_Rotation(src->get_Rotation());
    copyIfAnswered(CBoolProp(50));
    HRESULT hr = copyIfAnswered(CBoolProp(51));
    if (position) {
        float l = 0, t = 0, r = 0, b = 0;
        src->get_RawPosition(&l, &t, &r, &b);
        hr = dst->put_RawPosition(l, t, r, b);
    }
    if (lock) {
        copyIfAnswered(CBoolProp(5));
        copyIfAnswered(CLongProp(4));
        hr = copyIfAnswered(CLongProp(10));
    }
    return hr;
}

void CAnnotationManipulator::QueryAllSubAnnotations(IAnnotation4Base* a, CComPtr<IAnnotation4List>& out, bool skip)
{
    if (!a || !out)
        return;
    if (CComPtr<IAnnotation4List> list = QueryAnnotationList(a)) {
        for (unsigned i = 0; i < list->GetCount(); ++i)
            QueryAllSubAnnotations(list->GetSubAnnotationByIndex(i), out, false);
        return;
    }
    if (!skip)
        out->InsertAnnotation(a, -1);
}

void CAnnotationManipulator::GetSubAnnotationInTable(IAnnotation4Base* a, CComPtr<IAnnotation4List>& out)
{
    void* face = nullptr;
    if (!a || a->QueryInterface(UUID_IAnnotation4Table, &face) != S_OK)
        return;
    IAnnotation4Table* table = static_cast<IAnnotation4Table*>(face);
    IAnnotation4List* list = new CFakeAnnotation4List;
    table->QuerySubAnnotations(&list);
    a->Release();
    out.Attach(list);
}

HRESULT CAnnotationManipulator::TurnErasedAnnotationIntoFragments(IAnnotation4Base* a, CAnnotationArray& fragments,
                                                                  bool* changed)
{
    if (!a)
        return S_FALSE;
    bool local = false;
    const HRESULT hr = a->RestoreFromErasing(&local, fragments);
    if (FAILED(hr))
        return hr;
    if (changed)
        *changed = local;
    return S_OK;
}

SDImagePtr CAnnotationManipulator::CreateImageForAnnotation(IAnnotation4Base* a, int width, int height, bool keep)
{
    if (!a)
        return SDImagePtr();
    const tagRECT r = a->get_RedrawRect(false, 1);
    const long long rw = (long long)r.right - r.left, rh = (long long)r.bottom - r.top;
    double ratio = rh > 0 ? double(rw) / double(rh) : 1;
    if (!(ratio > 0))
        ratio = 1;
    long long w = width, h = height;
    auto keepRatio = [&]() {
        const long long w1 = (long long)(h * ratio);
        if (w < w1) {
            const long long h1 = (long long)(w / ratio);
            if (h1 < h)
                h = h1;
        } else {
            w = w1;
        }
    };
    if (w > 0 && h > 0) {
        if (keep)
            keepRatio();
    } else if (w > 0) {
        if (rw > 0)
            h = w * rh / rw;
        else
            keepRatio();
    } else if (h > 0) {
        w = rh > 0 ? h * rw / rh : 1;
    } else {
        w = rw;
        h = rh;
    }
    w = std::max(w, 1ll);
    h = std::max(h, 1ll);
    if (w > SDImage::kMaxPicturePixels || h > SDImage::kMaxPicturePixels ||
        w * h > SDImage::kMaxPicturePixels)
        return SDImagePtr();
    SDBackingStore store(int(w), int(h), true);
    if (a->GetAnnotationType() == ANNOTATION_TEXT)
        store.Clear(Color(0xFFFFFFFFu));
    SDGraphicsContextPtr ctx = store.GetGraphics();
    ctx->SetSmoothingMode(eSDSmoothingMode(2));
    const float s = float(std::max(double(w) / double(std::max(rw, 1ll)), double(h) / double(std::max(rh, 1ll))));
    ctx->ScaleTransform(s, s);
    ctx->TranslateTransform(float(-r.left), float(-r.top));
    a->DrawAnnotation(ctx, RectF(0, 0, 10000, 10000), false, 1);
    return store.Detach();
}

HRESULT CAnnotationManipulator::SaveAnnotationToSVGFile(IAnnotation4Base* a, const CZentaFilePath& path, XSAVE mode)
{
    if (!a)
        return S_FALSE;
    CComPtr<IZENTAXMLWriter> writer;
    HRESULT hr = IZENTAXMLWriter::CreateZENTAXMLWriter(&writer, path);
    if (FAILED(hr))
        return hr;
    hr = writer->OutputXMLHeader();
    if (FAILED(hr))
        return hr;
    float l = 0, t = 0, r = 0, b = 0;
    a->get_RawPosition(&l, &t, &r, &b);
    writer->startElement("svg");
    writer->WriteFloatAttribute("width", r - l);
    writer->WriteFloatAttribute("height", b - t);
    a->put_RawPosition(0, 0, r - l, b - t);
    hr = a->SaveToXML(mode, writer, 0);
    a->put_RawPosition(l, t, r, b);
    if (FAILED(hr))
        return hr;
    writer->endElement("svg");
    return S_OK;
}

std::string EscapedAttributeText(const char* text)
{
    std::string out;
    for (; *text; ++text) {
        switch (*text) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += *text; break;
        }
    }
    return out;
}

CComPtr<IAnnotation4Base> CAnnotationManipulator::CreateLearningObjectAnnotation(ITempFileManager* m, CAtlString title,
                                                                                 CAtlString link, float x, float y,
                                                                                 float width, float height)
{
    CAtlStringA text("<learningobject title=\"");
    text += EscapedAttributeText(CAtlStringA(title).GetString()).c_str();
    text += '"';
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

void CAnnotationManipulator::GetDependenciesForAnnotation(IAnnotation4Base* a, CZentaFilePathArray& files,
                                                          CZentaFilePathArray& sounds,
                                                          CZentaFilePathArray& attachments)
{
    if (!a)
        return;
    AddPath(a, 13, sounds);
    AddPath(a, 38, files);
    CStringProp link(8);
    if (a->GetProperty(&link) == S_OK && link.m_value.Left(18).CompareNoCase(L"file://attachments") == 0) {
        CStringProp file(9);
        if (a->GetProperty(&file) == S_OK)
            attachments.Add(CZentaFilePath(file.m_value));
    }
    AddPath(a, 80, files);
    if (IsCollectionAnnotation(a)) {
        if (CComPtr<IAnnotation4List> list = QueryAnnotationList(a))
            for (unsigned i = 0; i < list->GetCount(); ++i)
                GetDependenciesForAnnotation(list->GetSubAnnotationByIndex(i), files, sounds, attachments);
    } else if (IsTableAnnotation(a)) {
        CAtlArray<CAtlString> names;
        CStringArrayProp list(84, &names);
        if (a->GetProperty(&list) == S_OK)
            for (unsigned i = 0; i < names.GetCount(); ++i)
                files.Add(CZentaFilePath(names[i]));
        CComPtr<IAnnotation4List> cells;
        GetSubAnnotationInTable(a, cells);
        if (cells)
            for (unsigned i = 0; i < cells->GetCount(); ++i)
                GetDependenciesForAnnotation(cells->GetSubAnnotationByIndex(i), files, sounds, attachments);
    }
}
