#include "CAnnotationManipulator.h"

#include <algorithm>

#include "CInkServices.h"
#include "IAnnotation4Base.h"
#include "SDBackingStore.h"
#include "SDBitmap.h"
#include "SDGraphicsContext.h"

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

SDImagePtr CAnnotationManipulator::CreateImageForAnnotation(IAnnotation4Base* a, int w, int h, bool keep)
{
    if (!a)
        return SDImagePtr();
    const tagRECT r = a->get_RedrawRect(false, 1);
    const long long rw = (long long)r.right - r.left, rh = (long long)r.bottom - r.top;
    double ratio = rh > 0 ? double(rw) / double(rh) : 1;
    if (!(ratio > 0))
        ratio = 1;
    auto keepRatio = [&]() {
        int w1 = int(h * ratio);
        if (w < w1) {
            int h1 = int(w / ratio);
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
            h = int(w * rh / rw);
        else
            keepRatio();
    } else if (h > 0) {
        w = rh > 0 ? int(h * rw / rh) : 1;
    } else {
        if (rw * std::max(rh, 1ll) > MAX_IMAGE_PIXELS)
            return SDImagePtr();
        w = int(rw);
        h = int(rh);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    if ((long long)w * h > MAX_IMAGE_PIXELS)
        return SDImagePtr();
    SDBackingStore store(w, h, true);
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
