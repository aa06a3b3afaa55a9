#pragma once
// An ink page as an ink layer window builds it: a layered display over a page model and
// controller with the border, foreground, eraser and annotation creation layers, a real tool
// manager on a board whose tool changes take effect at once, a screen picture the strokes draw
// into, and helpers to press, move and release pointers.
#include <QImage>
#include <algorithm>
#include <boost/make_shared.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "CAnnotationCreationLayer.h"
#include "CBorderLayer.h"
#include "CEraserLayer.h"
#include "CToolManager.h"
#include "PageTestSupport.h"
#include "SteppedInkClock.h"
#include "ToolChangeFixtures.h"

namespace creation_test {

const int kBoard = 2;
const short kPen = 0x0102;  // pointer ids carry their board in the low 8 bits
const short kOtherPen = 0x0202;
const int kWidth = 640;
const int kHeight = 480;
const unsigned char kImmediateModel = 153;  // a family whose tool changes are made current as they come

inline CAtlStringA PenXml(const std::string& extra = "", const std::string& opacity = "1")
{
    return CAtlStringA(("<polyline fill=\"none\" hilighter=\"0\" stroke=\"#ff0000\" stroke-width=\"6\" opacity=\"" +
                        opacity + "\" " + extra + " />")
                           .c_str());
}

// Points on a circle, closed.
inline std::vector<tagPOINT> CirclePoints(int cx, int cy, int radius, int count = 48)
{
    std::vector<tagPOINT> points;
    for (int i = 0; i <= count; ++i) {
        const double angle = 2 * M_PI * i / count;
        points.push_back(tagPOINT{cx + LONG(std::lround(radius * std::cos(angle))),
                                  cy + LONG(std::lround(radius * std::sin(angle)))});
    }
    return points;
}

// The corners of an axis-aligned square walked in steps of 10, closed.
inline std::vector<tagPOINT> SquarePoints(int left, int top, int side)
{
    std::vector<tagPOINT> points;
    const tagPOINT corners[] = {{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side},
                                {left, top}};
    for (int edge = 0; edge < 4; ++edge) {
        for (int step = 0; step < side; step += 10) {
            const tagPOINT a = corners[edge], b = corners[edge + 1];
            points.push_back(tagPOINT{a.x + (b.x - a.x) * step / side, a.y + (b.y - a.y) * step / side});
        }
    }
    points.push_back(corners[0]);
    return points;
}

// Points along a line with a little wobble.
inline std::vector<tagPOINT> LinePoints(tagPOINT from, tagPOINT to, int count = 30)
{
    std::vector<tagPOINT> points;
    for (int i = 0; i <= count; ++i)
        points.push_back(tagPOINT{from.x + (to.x - from.x) * i / count + (i % 3 == 1 ? 1 : 0),
                                  from.y + (to.y - from.y) * i / count});
    return points;
}

// The stroke's last point in whole pixels, as a tool change cuts it.
inline tagPOINT LastPoint(IAnnotation4Base* a)
{
    CAtlArray<tagPenPointF> points;
    if (!a || FAILED(a->GetAnnotationAsVectorList(false, points, true)) || points.GetCount() == 0)
        return tagPOINT{-1, -1};
    const tagPenPointF& last = points[points.GetCount() - 1];
    return tagPOINT{LONG(last.x), LONG(last.y)};
}

class InkPage {
public:
    InkPage()
    {
        page_test::EnsureApplication();
        models.Set(kBoard, kImmediateModel);
        screen.fill(Qt::white);
        context = boost::make_shared<SDGraphicsContext>(&screen);
        display.Initialize(&controller, &model, &parent);
        display.AddLayer(new CBorderLayer(CRect(0, 0, kWidth, kHeight)));
        display.AddLayer(new CForegroundLayer);
        display.AddLayer(new CEraserLayer(&tools));
        creation = new CAnnotationCreationLayer(&tools);
        display.AddLayer(creation);
    }

    HRESULT Tool(short pointer, const CAtlStringA& xml)
    {
        return display.SetCurrentToolXML(kBoard, xml, pointer, false);
    }
    HRESULT Press(short pointer, tagPOINT at, CURSORACTION* action = nullptr)
    {
        CURSORACTION given = CURSORACTION_NONE;
        const HRESULT hr = display.OnLButtonDown(pointer, context, 0, at, given, SPECIAL_STATE_NONE);
        if (action)
            *action = given;
        return hr;
    }
    HRESULT Move(short pointer, tagPOINT at) { return display.OnMouseMove(pointer, context, 0, at, 0); }
    HRESULT Release(short pointer, tagPOINT at) { return display.OnLButtonUp(pointer, context, 0, at); }
    // Press at the first point, moves through the others, release at the last.
    void Stroke(short pointer, const std::vector<tagPOINT>& points)
    {
        Press(pointer, points.front());
        for (size_t i = 1; i < points.size(); ++i)
            Move(pointer, points[i]);
        Release(pointer, points.back());
    }
    void Moves(short pointer, const std::vector<tagPOINT>& points)
    {
        for (const tagPOINT& point : points)
            Move(pointer, point);
    }

    unsigned Count() { return model.GetForegroundAnnotationCount(); }
    CComPtr<IAnnotation4Base> At(unsigned index) { return model.GetForegroundAnnotationByIndex(index); }
    int TypeAt(unsigned index)
    {
        CComPtr<IAnnotation4Base> a = At(index);
        return a ? a->GetAnnotationType() : -1;
    }
    // The stroke's points as the page holds them.
    std::vector<tagPenPointF> PointsAt(unsigned index)
    {
        CAtlArray<tagPenPointF> points;
        std::vector<tagPenPointF> copied;
        if (CComPtr<IAnnotation4Base> a = At(index)) {
            a->GetAnnotationAsVectorList(false, points, false);
            for (unsigned i = 0; i < points.GetCount(); ++i)
                copied.push_back(points[i]);
        }
        return copied;
    }
    QImage Picture() { return page_test::Render(display, kWidth, kHeight); }

    // The screen picture as the ink layer window shows the page: rendered whole, then live ink
    // drawn into it, and each repaint asked for that is not fast rendered again over its
    // rectangle grown by 2 and the display's redraw rectangle (PaintRepaints).
    void ShowWholePage()
    {
        CopyIntoScreen(Picture(), CRect(0, 0, kWidth, kHeight));
        parent.refreshes.clear();
    }
    void PaintRepaints()
    {
        CRect area(0, 0, 0, 0);
        for (const page_test::RefreshCall& call : parent.refreshes) {
            if (call.fast)
                continue;
            CRect r = call.whole ? CRect(0, 0, kWidth, kHeight) : call.rect;
            r.InflateRect(2, 2);
            area.UnionRect(&area, &r);
        }
        parent.refreshes.clear();
        if (area.IsRectEmpty())
            return;
        CRect* changed = display.GetRedrawRect();
        area.UnionRect(&area, changed);
        changed->SetRectEmpty();
        CopyIntoScreen(Picture(), area);
    }

    // Pixels are copied, not painted: the strokes' context keeps its painter on the screen.
    void CopyIntoScreen(const QImage& from, CRect area)
    {
        const QImage source = from.convertToFormat(screen.format());
        const CRect whole(0, 0, kWidth, kHeight);
        area.IntersectRect(&area, &whole);
        for (int row = area.top; row < area.bottom; ++row)
            std::copy(reinterpret_cast<const QRgb*>(source.constScanLine(row)) + area.left,
                      reinterpret_cast<const QRgb*>(source.constScanLine(row)) + area.right,
                      reinterpret_cast<QRgb*>(screen.scanLine(row)) + area.left);
    }

    CSteppedInkClock clock;
    tool_change_fixtures::CFakeBoardModels models;
    page_test::RecordingPageParent parent;
    CPageModel model;
    CPageController controller{&model, &parent};
    CToolManager tools;
    CLayeredDisplay display;
    QImage screen{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    SDGraphicsContextPtr context;
    CAnnotationCreationLayer* creation = nullptr;
};

}  // namespace creation_test
