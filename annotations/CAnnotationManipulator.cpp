#include "CAnnotationManipulator.h"

#include "CInkServices.h"
#include "IAnnotation4Base.h"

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
