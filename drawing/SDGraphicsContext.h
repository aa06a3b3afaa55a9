#pragma once
// The drawing surface of the library: pens, brushes, float coordinates, a world transform, a clip,
// smoothing and text hints and result codes (0, E_INVALIDARG, E_FAIL, E_NOTIMPL), all carried out
// with a QPainter. The context owns no pixels; it draws on whatever device its painter is open on
// and ends the painter only when it holds the last handle to it.
//
// Under a clip, strokes and fills are cut to the clip box grown by a few pixels before they reach
// the painter, so far off-screen ink costs only its visible part. A context made without a painter
// (window or metafile) has no surface and must not be drawn into.

#include "SDHandles.h"
#include "SDTypes.h"
#include "WinDefs.h"

class CAtlString;
class QPaintDevice;
class SDBrush;
class SDCharacterRange;
class SDFont;
class SDImageAttributes;
class SDPen;
class SDRegion;

class SDMetaFile;

class SDGraphicsContext {
public:
    explicit SDGraphicsContext(const QPainterPtr& painter);
    // A new painter on the device.
    explicit SDGraphicsContext(QPaintDevice* device);
    // A new painter on the picture's device; the context keeps the picture while it lives.
    explicit SDGraphicsContext(const SDImagePtr& image);
    // No painter.
    explicit SDGraphicsContext(HWND window);
    explicit SDGraphicsContext(SDMetaFile* metafile);
    SDGraphicsContext(const SDGraphicsContext&) = delete;
    SDGraphicsContext& operator=(const SDGraphicsContext&) = delete;

    static SDGraphicsContextPtr FromHDC(QPaintDevice* device);
    // The empty handle for a missing picture or one without pixels.
    static SDGraphicsContextPtr FromImage(const SDImagePtr& image);

    virtual bool IsPDF() const { return false; }
    virtual bool IsPrint() const { return false; }
    virtual void SetUseNonROP2Highlighter(bool use) { m_nonRop2Highlighter = use; }
    virtual bool GetUseNonROP2Highlighter() const { return m_nonRop2Highlighter; }
    virtual ~SDGraphicsContext();

    virtual HRESULT DrawPolygon(const SDPen* pen, const PointF* points, int count);
    virtual HRESULT DrawEllipse(const SDPen* pen, int x, int y, int width, int height);
    virtual HRESULT DrawEllipse(const SDPen* pen, float x, float y, float width, float height);
    virtual HRESULT DrawEllipse(const SDPen* pen, const RectF& rect);
    virtual HRESULT DrawLine(const SDPen* pen, float x1, float y1, float x2, float y2);
    virtual HRESULT DrawLine(const SDPen* pen, int x1, int y1, int x2, int y2);
    virtual HRESULT DrawLine(const SDPen* pen, const PointF& from, const PointF& to);
    // The polyline with the pen's anchor caps; under a clip only its visible runs reach the
    // painter, dashes keeping their phase. Fewer than 2 points: E_FAIL.
    virtual HRESULT DrawLines(const SDPen* pen, const PointF* points, int count);
    virtual HRESULT DrawRectangle(const SDPen* pen, const RectF& rect);
    virtual HRESULT DrawRectangle(const SDPen* pen, float x, float y, float width, float height);
    virtual HRESULT DrawRectangle(const SDPen* pen, int x, int y, int width, int height);
    // Each figure is closed (the caller's path changes) and drawn as a polyline of its own.
    virtual HRESULT DrawPath(const SDPen* pen, SDGraphicsPath* path);
    // Degrees clockwise on screen.
    virtual HRESULT DrawArc(const SDPen* pen, float x, float y, float width, float height, float start, float sweep);
    virtual HRESULT FillEllipse(const SDBrush* brush, int x, int y, int width, int height);
    virtual HRESULT FillEllipse(const SDBrush* brush, float x, float y, float width, float height);
    virtual HRESULT FillEllipse(const SDBrush* brush, const RectF& rect);
    virtual HRESULT FillRectangle(const SDBrush* brush, const RectF& rect);
    virtual HRESULT FillRectangle(const SDBrush* brush, float x, float y, float width, float height);
    virtual HRESULT FillRectangle(const SDBrush* brush, int x, int y, int width, int height);
    virtual HRESULT FillPolygon(const SDBrush* brush, const PointF* points, int count, eSDFillMode mode = eSDFillModeAlternate);
    virtual HRESULT FillPath(const SDBrush* brush, SDGraphicsPath* path);
    // Angles given to Qt as they are (counter-clockwise), unlike DrawArc.
    virtual HRESULT FillPie(const SDBrush* brush, const RectF& rect, float start, float sweep);
    virtual HRESULT DrawImage(const SDImagePtr& image, const RectF& destination, float sx, float sy, float sw,
                              float sh, eSDUnit unit, const SDImageAttributes* attributes = nullptr);
    virtual HRESULT DrawImage(const SDImagePtr& image, const RectF& destination, int sx, int sy, int sw, int sh,
                              eSDUnit unit, const SDImageAttributes* attributes = nullptr);
    virtual HRESULT DrawImage(const SDImagePtr& image, const RectF& destination);
    virtual HRESULT DrawImage(const SDImagePtr& image, int x, int y, int width, int height);
    virtual HRESULT DrawImage(const SDImagePtr& image, float x, float y, float width, float height);
    virtual HRESULT DrawImage(const SDImagePtr& image, const PointF& point);
    virtual HRESULT DrawImage(const SDImagePtr& image, int x, int y);
    virtual HRESULT DrawImage(const SDImagePtr& image, int x, int y, int sx, int sy, int sw, int sh, eSDUnit unit);
    virtual HRESULT GetTransform(const SDMatrixPtr& matrix) const;
    // The matrix applies to points before the current transform.
    virtual HRESULT MultiplyTransform(const SDMatrixPtr& matrix);
    virtual HRESULT SetTransform(const SDMatrixPtr& matrix);
    virtual HRESULT TranslateTransform(float dx, float dy);
    virtual HRESULT ScaleTransform(float sx, float sy);
    virtual HRESULT ResetTransform();
    // 0, 2, 4 anti-aliased; -1, 1, 3 aliased; others E_INVALIDARG (stored all the same).
    virtual HRESULT SetSmoothingMode(eSDSmoothingMode mode);
    virtual eSDSmoothingMode GetSmoothingMode() const { return m_smoothingMode; }
    virtual HRESULT SetInterpolationMode(eSDInterpolationMode) { return S_OK; }
    virtual eSDTextRenderingHint GetTextRenderingHint() const { return m_textHint; }
    // 0, 3, 4, 5 anti-aliased text; 1, 2 aliased; above 5 E_INVALIDARG (stored all the same).
    virtual HRESULT SetTextRenderingHint(eSDTextRenderingHint hint);
    // Fills no region.
    virtual HRESULT MeasureCharacterRanges(const CAtlString& text, int length, const SDFont* font,
                                           const RectF& layout, const SDStringFormat* format, int count,
                                           SDRegion* regions);
    virtual HRESULT MeasureString(const CAtlString& text, int length, const SDFont* font, const RectF& layout,
                                  const SDStringFormat* format, RectF* box);
    virtual HRESULT MeasureString(const CAtlString& text, int length, const SDFont* font, const PointF& origin,
                                  const SDStringFormat* format, RectF* box);
    virtual HRESULT MeasureString(const CAtlString& text, int length, const SDFont* font, const PointF& origin,
                                  RectF* box);
    // Anchored at the point: near, centre or far put the text's leading edge, centre or trailing
    // edge there.
    virtual HRESULT DrawString(const CAtlString& text, int length, const SDFont* font, const PointF& origin,
                               const SDStringFormat* format, const SDBrush* brush);
    // The point is the top-left of the line.
    virtual HRESULT DrawString(const CAtlString& text, int length, const SDFont* font, const PointF& origin,
                               const SDBrush* brush);
    // Shortened with "..." for the ellipsis trimmings when wider than the layout.
    virtual HRESULT DrawString(const CAtlString& text, int length, const SDFont* font, const RectF& layout,
                               const SDStringFormat* format, const SDBrush* brush);
    virtual QPaintDevice* GetHDC() const;
    virtual HRESULT ReleaseHDC(QPaintDevice*) { return S_OK; }
    virtual HRESULT GetVisibleClipBounds(RectF* bounds);
    // The rectangle replaces the clip whatever the combine mode.
    virtual HRESULT SetClip(const RectF& rect);
    virtual HRESULT SetClip(const RectF& rect, SDCombineMode mode);
    virtual HRESULT SetClip(const SDGraphicsPathPtr& path);
    virtual HRESULT SetClip(const SDGraphicsPathPtr& path, SDCombineMode mode);
    virtual HRESULT ResetClip();
    // Draws nothing: a highlighter stroke of one point leaves no mark.
    virtual HRESULT DrawHighlighterForSinglePoint(const SDPen*, const RectF&) { return S_OK; }
    virtual HRESULT SaveContext();
    virtual HRESULT RestoreContext();
    virtual bool NeedHandleFlip() const { return false; }

    const QPainterPtr& GetPainter() const { return m_painter; }

private:
    bool m_nonRop2Highlighter = false;
    eSDSmoothingMode m_smoothingMode = eSDSmoothingModeDefault;
    eSDTextRenderingHint m_textHint = eSDTextRenderingHintSystemDefault;
    SDImagePtr m_target;  // goes after the painter, which ends on it
    QPainterPtr m_painter;
};
