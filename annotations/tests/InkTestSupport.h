#pragma once
// Ink strokes for the tests: a context that records what is drawn, and stroke builders.
#include <QImage>
#include <boost/make_shared.hpp>
#include <vector>

#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CRect.h"
#include "CoAnnotationHilighter.h"
#include "CoAnnotationPen.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"

// One drawing call: its kind, and the pen's width, colour and highlighter mode.
struct DrawnCall {
    char kind;  // 'l' lines, 'L' one line, 'e' filled ellipse, 'h' highlighter dot
    float width;
    uint32_t argb;
    bool highlighter;
    int count;
};

struct RecordingSurface {
    QImage image{8, 8, QImage::Format_ARGB32_Premultiplied};
};

// A context on a small picture that records each stroke call instead of drawing it.
class RecordingContext : private RecordingSurface, public SDGraphicsContext {
public:
    RecordingContext() : SDGraphicsContext(&image) {}
    HRESULT DrawLines(const SDPen* pen, const PointF*, int count) override
    {
        return Record('l', pen, count);
    }
    HRESULT DrawLine(const SDPen* pen, const PointF&, const PointF&) override { return Record('L', pen, 2); }
    HRESULT FillEllipse(const SDBrush*, const RectF& r) override
    {
        calls.push_back(DrawnCall{'e', r.Width, 0, false, 1});
        return S_OK;
    }
    HRESULT DrawHighlighterForSinglePoint(const SDPen* pen, const RectF&) override { return Record('h', pen, 1); }

    std::vector<DrawnCall> calls;

private:
    HRESULT Record(char kind, const SDPen* pen, int count)
    {
        calls.push_back(DrawnCall{kind, pen->GetWidth(), pen->GetColor().GetValue(), pen->IsHighlighter(),
                                  count});
        return S_OK;
    }
};

// Holds one reference to a new ink annotation of the class.
template <class T>
struct InkRef {
    InkRef() : s(new T(nullptr)) {}
    ~InkRef() { s->Release(); }
    T* operator->() const { return s; }
    T* s;
};

inline void Points(CAnnotationInkbased* a, std::initializer_list<PointF> points)
{
    CAtlArray<PointF> list;
    for (PointF p : points)
        list.Add(p);
    a->InitializeAnnotationFromVectorList(list);
}

// One circle of the eraser, then the pieces of the cut stroke; the restore's result.
inline HRESULT EraseAndRestore(CAnnotationInkbased* a, tagPOINT centre, int radius, CAnnotationArray& pieces)
{
    CRect rect;
    a->EraseCircle(centre, radius, &rect);
    bool restored = false;
    return a->RestoreFromErasing(&restored, pieces);
}
