#include "SDGraphicsContext.h"

#include "CAtlString.h"
#include "SDAnchorCaps.h"
#include "SDBrush.h"
#include "SDClipping.h"
#include "SDFont.h"
#include "SDGraphicsPath.h"
#include "SDImage.h"
#include "SDMatrix.h"
#include "SDPen.h"
#include "SDQtConvert.h"
#include "SDStringFormat.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextOption>

#include <cmath>
#include <vector>

namespace {

// The clip region's bounding box (width = right - left + 1), as a float rectangle.
RectF ClipBox(QPainter& painter)
{
    const QRect box = painter.clipRegion().boundingRect();
    return RectF(box.x(), box.y(), box.width(), box.height());
}

RectF Grown(const RectF& r, float by)
{
    return RectF(r.X - by, r.Y - by, r.Width + 2 * by, r.Height + 2 * by);
}

bool Intersect(const RectF& a, const RectF& b)
{
    return a.Width > 0 && a.Height > 0 && b.Width > 0 && b.Height > 0 && a.X < b.X + b.Width &&
           b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

QRectF ToQt(const RectF& r)
{
    return QRectF(r.X, r.Y, r.Width, r.Height);
}

QPointF ToQt(const PointF& p)
{
    return QPointF(p.X, p.Y);
}

bool IsEmpty(const SDImagePtr& image)
{
    return !image || !image->GetRawImage() || image->GetRawImage()->isNull();
}

// The dash pattern's period for the pen's dash style, or 0 for a pen that is not dashed (or
// has no width to measure the period by).
float DashPeriod(const QPen& pen)
{
    const float w = float(pen.widthF());
    const float c = pen.capStyle() == Qt::FlatCap ? 0 : w / 2;
    switch (pen.style()) {
    case Qt::DashLine:
        return 5 * w + 2 * c;
    case Qt::DotLine:
        return 2 * w + 2 * c;
    case Qt::DashDotLine:
        return 7 * w + 4 * c;
    case Qt::DashDotDotLine:
        return 9 * w + 6 * c;
    default:
        return 0;
    }
}

// Fills the polygon cut to the box; a polygon whose cut needs more room than three points per
// point is filled whole and left to Qt's clip.
void FillClipped(QPainter& painter, const QPointF* points, int count, const RectF& box, Qt::FillRule rule,
                 std::vector<QPointF>& room)
{
    room.resize(size_t(3 * count));
    int produced = 0;
    if (SDPolygonClip(points, room.data(), count, &produced, 3 * count, box) != S_OK) {
        painter.drawPolygon(points, count, rule);
        return;
    }
    if (produced > 2)
        painter.drawPolygon(room.data(), produced, rule);
}

Qt::Alignment AnchoredAlignment(const SDStringFormat& format)
{
    Qt::Alignment alignment;
    switch (format.GetAlignment()) {
    case eSDStringAlignmentNear:
        alignment |= Qt::AlignRight;
        break;
    case eSDStringAlignmentCenter:
        alignment |= Qt::AlignHCenter;
        break;
    case eSDStringAlignmentFar:
        alignment |= Qt::AlignLeft;
        break;
    default:
        break;
    }
    switch (format.GetLineAlignment()) {
    case eSDStringAlignmentCenter:
        alignment |= Qt::AlignVCenter;
        break;
    case eSDStringAlignmentFar:
        alignment |= Qt::AlignTop;
        break;
    default:
        alignment |= Qt::AlignBottom;
        break;
    }
    return alignment;
}

// Head and tail shortened alike until they fit the width with "..." between them.
QString PathEllipsis(const QString& text, const QFontMetrics& metrics, float width)
{
    const int ellipsis = metrics.horizontalAdvance(QStringLiteral("..."));
    for (int keep = std::max(text.length() / 2 - 1, 0); keep >= 0; --keep) {
        const QString head = text.left(keep), tail = text.right(keep);
        if (metrics.horizontalAdvance(head) + metrics.horizontalAdvance(tail) + ellipsis <= width)
            return head + "..." + tail;
    }
    return QStringLiteral("...");
}

// The text cut into the lines that fit the layout and ended with "..." when it does not all fit.
QString Trimmed(const QString& text, const QFontMetrics& metrics, const RectF& layout, int trimming,
                QTextOption::WrapMode wrap)
{
    const float width = layout.Width;
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    float height = layout.Height, used = 0;
    QString rest = text, lastFitted;
    bool shorter = true;
    while (height > 0 && shorter) {
        const int n = rest.length();
        int k = n;
        if (wrap != QTextOption::NoWrap && n > 0) {
            if (n == 1) {
                k = 1;
            } else {
                for (int candidate = 1; candidate < n; ++candidate) {
                    if (metrics.horizontalAdvance(rest.left(candidate + 1)) >= width) {
                        k = candidate;
                        break;
                    }
                }
            }
            if (k < n && k > 1 && wrap != QTextOption::WrapAnywhere) {
                for (int j = k; j >= 1; --j) {
                    if (rest[j] == QLatin1Char(' ')) {
                        k = j;
                        break;
                    }
                }
            }
        }
        const QString line = rest.left(k);
        const QRect box = metrics.boundingRect(line);
        height -= box.height();
        if (height >= 0) {
            used += box.width();
            height -= metrics.leading();
            lastFitted = rest;
        }
        shorter = k < n;
        rest = rest.mid(k);
    }
    if (rest.isEmpty() && height >= 0)
        return text;
    if (metrics.horizontalAdvance(text) <= used)
        return text;
    if (trimming == eSDStringTrimmingEllipsisPath) {
        const QString before = text.left(text.length() - lastFitted.length());
        return before + PathEllipsis(lastFitted.isEmpty() ? text : lastFitted, metrics, width);
    }
    const int ellipsis = metrics.horizontalAdvance(QStringLiteral("..."));
    int keep = 1;
    while (keep < text.length() && metrics.horizontalAdvance(text.left(keep + 1)) + ellipsis <= used)
        ++keep;
    return text.left(keep) + "...";
}

}  // namespace

SDGraphicsContext::SDGraphicsContext(const QPainterPtr& painter) : m_painter(painter) {}

SDGraphicsContext::SDGraphicsContext(QPaintDevice* device) : m_painter(new QPainter(device)) {}

SDGraphicsContext::SDGraphicsContext(const SDImagePtr& image) : m_target(image), m_painter(new QPainter)
{
    // An empty picture has nothing to paint on: its painter stays inactive.
    QPaintDevice* device = image->GetRawDevice();
    if (device && device->width() > 0 && device->height() > 0)
        m_painter->begin(device);
}

SDGraphicsContext::SDGraphicsContext(HWND) {}

SDGraphicsContext::SDGraphicsContext(SDMetaFile*) {}

SDGraphicsContext::~SDGraphicsContext() = default;

SDGraphicsContextPtr SDGraphicsContext::FromHDC(QPaintDevice* device)
{
    return SDGraphicsContextPtr(new SDGraphicsContext(device));
}

SDGraphicsContextPtr SDGraphicsContext::FromImage(const SDImagePtr& image)
{
    const QPaintDevice* device = image ? image->GetRawDevice() : nullptr;
    if (!device || device->width() < 1 || device->height() < 1)
        return NULL_SDGraphicsContextPtr;
    return SDGraphicsContextPtr(new SDGraphicsContext(image));
}

float SDFont::GetHeight(const SDGraphicsContextPtr& context) const
{
    if (!context || !context->GetPainter())
        return 0;
    return float(context->GetPainter()->fontMetrics().height());
}

HRESULT SDGraphicsContext::DrawPolygon(const SDPen* pen, const PointF* points, int count)
{
    if (count < 1 || !points || !pen)
        return E_INVALIDARG;
    m_painter->setPen(*pen->GetRawPen());
    std::vector<QPointF> qt(static_cast<size_t>(count));
    ConvertPointFtoQPointF(points, count, qt.data());
    m_painter->drawPolygon(qt.data(), count, Qt::OddEvenFill);
    return S_OK;
}

HRESULT SDGraphicsContext::DrawEllipse(const SDPen* pen, int x, int y, int width, int height)
{
    if (!pen)
        return E_INVALIDARG;
    m_painter->setPen(*pen->GetRawPen());
    m_painter->drawEllipse(QRect(x, y, width, height));
    return S_OK;
}

HRESULT SDGraphicsContext::DrawEllipse(const SDPen* pen, float x, float y, float width, float height)
{
    return DrawEllipse(pen, RectF(x, y, width, height));
}

HRESULT SDGraphicsContext::DrawEllipse(const SDPen* pen, const RectF& rect)
{
    if (!pen)
        return E_INVALIDARG;
    m_painter->setPen(*pen->GetRawPen());
    m_painter->drawEllipse(ToQt(rect));
    return S_OK;
}

HRESULT SDGraphicsContext::DrawLine(const SDPen* pen, float x1, float y1, float x2, float y2)
{
    const PointF points[] = {PointF(x1, y1), PointF(x2, y2)};
    return DrawLines(pen, points, 2);
}

HRESULT SDGraphicsContext::DrawLine(const SDPen* pen, int x1, int y1, int x2, int y2)
{
    const PointF points[] = {PointF(float(x1), float(y1)), PointF(float(x2), float(y2))};
    return DrawLines(pen, points, 2);
}

HRESULT SDGraphicsContext::DrawLine(const SDPen* pen, const PointF& from, const PointF& to)
{
    const PointF points[] = {from, to};
    return DrawLines(pen, points, 2);
}

HRESULT SDGraphicsContext::DrawLines(const SDPen* pen, const PointF* points, int count)
{
    if (count < 0 || !pen)
        return E_INVALIDARG;
    if (count < 2)
        return E_FAIL;
    if (!points)
        return E_INVALIDARG;
    QPainter& painter = *m_painter;
    painter.setPen(*pen->GetRawPen());
    const eSDLineCap startCap = pen->GetStartCap(), endCap = pen->GetEndCap();
    const PointF& first = points[0];
    const PointF& last = points[count - 1];
    if (!painter.hasClipping()) {
        std::vector<QPointF> all(static_cast<size_t>(count));
        ConvertPointFtoQPointF(points, count, all.data());
        painter.drawPolyline(all.data(), count);
        DrawCapType(startCap, m_painter, pen, points[1], first);
        DrawCapType(endCap, m_painter, pen, points[count - 2], last);
        return S_OK;
    }

    const QPen copy = *pen->GetRawPen();
    const float w = float(copy.widthF());
    const float ext = std::max(w / 2, float(copy.miterLimit()) * w);
    const float period = DashPeriod(copy);
    const bool dashed = period > 0;
    const RectF clip = ClipBox(painter);
    if (clip.Width <= 0 || clip.Height <= 0)
        return S_OK;
    const RectF test = Grown(clip, ext + 3);
    const float xMax = test.X + test.Width, yMax = test.Y + test.Height;

    std::vector<QPointF> run;
    run.reserve(size_t(count));
    const auto flush = [&]() {
        if (!run.empty())
            painter.drawPolyline(run.data(), int(run.size()));
        run.clear();
    };
    const size_t room = size_t(count);
    float length = 0;
    long long periods = 0;
    int periodStart = 0;
    bool startVisible = false, endVisible = false;
    // Each point's outcode serves both its segments: segments wholly to one side of the box are
    // passed over without clipping, as the clipper itself would.
    int previousCode = SDComputeOutcode(test.X, test.Y, xMax, yMax, first.X, first.Y);
    for (int i = 1; i < count; ++i) {
        const PointF& p = points[i - 1];
        const PointF& q = points[i];
        const int code = SDComputeOutcode(test.X, test.Y, xMax, yMax, q.X, q.Y);
        const bool beside = (previousCode & code) != 0;
        previousCode = code;
        PointF a, b;
        if (beside || !SDClipLine(test.X, test.Y, xMax, yMax, &p, &q, &a, &b)) {
            flush();
        } else {
            if (i == 1 && a.Equals(first))
                startVisible = true;
            if (i == count - 1 && b.Equals(last))
                endVisible = true;
            if (run.empty()) {
                if (dashed && periodStart < i) {
                    for (int j = periodStart; j < i; ++j)
                        run.push_back(ToQt(points[j]));
                } else {
                    run.push_back(ToQt(a));
                }
                run.push_back(ToQt(b));
            } else {
                const QPointF qa = ToQt(a);
                if (!(qa.x() == run.back().x() && qa.y() == run.back().y()) && run.size() < room)
                    run.push_back(qa);
                if (run.size() < room)
                    run.push_back(ToQt(b));
                else
                    run.back() = ToQt(b);
            }
        }
        if (dashed) {
            const float dx = q.X - p.X, dy = q.Y - p.Y;
            length += std::sqrt(dx * dx + dy * dy);
            const long long k = static_cast<long long>(length / period);
            if (k > periods)
                periodStart = i;
            periods = k;
        }
    }
    flush();
    if (startVisible || Intersect(DetermineCapRect(startCap, pen, points[1], first), clip))
        DrawCapType(startCap, m_painter, pen, points[1], first);
    if (endVisible || Intersect(DetermineCapRect(endCap, pen, points[count - 2], last), clip))
        DrawCapType(endCap, m_painter, pen, points[count - 2], last);
    return S_OK;
}

HRESULT SDGraphicsContext::DrawRectangle(const SDPen* pen, const RectF& r)
{
    if (!pen)
        return E_INVALIDARG;
    if (m_painter->hasClipping()) {
        const PointF corners[] = {PointF(r.X, r.Y), PointF(r.X + r.Width, r.Y), PointF(r.X + r.Width, r.Y + r.Height),
                                  PointF(r.X, r.Y + r.Height), PointF(r.X, r.Y)};
        return DrawLines(pen, corners, 5);
    }
    m_painter->setPen(*pen->GetRawPen());
    m_painter->drawRect(ToQt(r));
    return S_OK;
}

HRESULT SDGraphicsContext::DrawRectangle(const SDPen* pen, float x, float y, float width, float height)
{
    return DrawRectangle(pen, RectF(x, y, width, height));
}

HRESULT SDGraphicsContext::DrawRectangle(const SDPen* pen, int x, int y, int width, int height)
{
    return DrawRectangle(pen, RectF(float(x), float(y), float(width), float(height)));
}

HRESULT SDGraphicsContext::DrawPath(const SDPen* pen, SDGraphicsPath* path)
{
    if (!pen || !path)
        return E_INVALIDARG;
    path->CloseFigure();
    std::vector<PointF> figure;
    for (const QPolygonF& polygon : path->GetRawPath()->toSubpathPolygons(QTransform())) {
        figure.resize(size_t(polygon.size()));
        ConvertQPointFtoPointF(polygon.constData(), polygon.size(), figure.data());
        DrawLines(pen, figure.data(), int(figure.size()));
    }
    return S_OK;
}

HRESULT SDGraphicsContext::DrawArc(const SDPen* pen, float x, float y, float width, float height, float start,
                                   float sweep)
{
    if (!pen)
        return E_INVALIDARG;
    m_painter->setPen(*pen->GetRawPen());
    m_painter->drawArc(QRectF(x, y, width, height), int((360 - start) * 16), int(sweep * -16));
    return S_OK;
}

HRESULT SDGraphicsContext::FillEllipse(const SDBrush* brush, int x, int y, int width, int height)
{
    if (!brush)
        return E_INVALIDARG;
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(*brush->GetRawBrush());
    m_painter->drawEllipse(QRect(x, y, width, height));
    m_painter->setBrush(Qt::NoBrush);
    return S_OK;
}

HRESULT SDGraphicsContext::FillEllipse(const SDBrush* brush, float x, float y, float width, float height)
{
    return FillEllipse(brush, RectF(x, y, width, height));
}

HRESULT SDGraphicsContext::FillEllipse(const SDBrush* brush, const RectF& rect)
{
    if (!brush)
        return E_INVALIDARG;
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(*brush->GetRawBrush());
    m_painter->drawEllipse(ToQt(rect).normalized());
    m_painter->setBrush(Qt::NoBrush);
    return S_OK;
}

HRESULT SDGraphicsContext::FillRectangle(const SDBrush* brush, const RectF& rect)
{
    if (!brush)
        return E_INVALIDARG;
    QRectF target = ToQt(rect);
    if (m_painter->hasClipping()) {
        const RectF clip = ClipBox(*m_painter);
        if (clip.Width <= 0 || clip.Height <= 0)
            return S_OK;
        target = target.intersected(ToQt(Grown(clip, 3)));
        if (target.isEmpty())
            return S_OK;
    }
    const QBrush& raw = *brush->GetRawBrush();
    if (brush->GetBrushType() == eSDBrushTypeTexture) {
        const QPixmap tile = raw.texture();
        if (tile.width() < 1 || tile.height() < 1)
            return S_OK;  // a tile of no size paints nothing
        const QPointF offset(std::fmod(target.x(), qreal(tile.width())), std::fmod(target.y(), qreal(tile.height())));
        m_painter->drawTiledPixmap(target, tile,
                                   QPointF(offset.x() < 0 ? offset.x() + tile.width() : offset.x(),
                                           offset.y() < 0 ? offset.y() + tile.height() : offset.y()));
    } else {
        m_painter->fillRect(target, raw);
    }
    return S_OK;
}

HRESULT SDGraphicsContext::FillRectangle(const SDBrush* brush, float x, float y, float width, float height)
{
    return FillRectangle(brush, RectF(x, y, width, height));
}

HRESULT SDGraphicsContext::FillRectangle(const SDBrush* brush, int x, int y, int width, int height)
{
    return FillRectangle(brush, RectF(float(x), float(y), float(width), float(height)));
}

HRESULT SDGraphicsContext::FillPolygon(const SDBrush* brush, const PointF* points, int count, eSDFillMode mode)
{
    if (count < 1 || !brush || !points)
        return E_INVALIDARG;
    const Qt::FillRule rule = mode == eSDFillModeWinding ? Qt::WindingFill : Qt::OddEvenFill;
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(*brush->GetRawBrush());
    std::vector<QPointF> qt(static_cast<size_t>(count));
    ConvertPointFtoQPointF(points, count, qt.data());
    if (m_painter->hasClipping()) {
        const RectF clip = ClipBox(*m_painter);
        if (clip.Width <= 0 || clip.Height <= 0) {
            m_painter->setBrush(Qt::NoBrush);
            return S_OK;
        }
        std::vector<QPointF> room;
        FillClipped(*m_painter, qt.data(), count, Grown(clip, 3), rule, room);
    } else {
        m_painter->drawPolygon(qt.data(), count, rule);
    }
    m_painter->setBrush(Qt::NoBrush);
    return S_OK;
}

HRESULT SDGraphicsContext::FillPath(const SDBrush* brush, SDGraphicsPath* path)
{
    if (!brush || !path)
        return E_INVALIDARG;
    path->CloseFigure();
    m_painter->setPen(Qt::NoPen);
    const QPainterPath& raw = *path->GetRawPath();
    if (!m_painter->hasClipping()) {
        m_painter->fillPath(raw, *brush->GetRawBrush());
        return S_OK;
    }
    const RectF clip = ClipBox(*m_painter);
    if (clip.Width <= 0 || clip.Height <= 0)
        return S_OK;
    m_painter->setBrush(*brush->GetRawBrush());
    const RectF box = Grown(clip, 3);
    std::vector<QPointF> room;
    for (const QPolygonF& polygon : raw.toFillPolygons(QTransform()))
        FillClipped(*m_painter, polygon.constData(), polygon.size(), box, Qt::OddEvenFill, room);
    m_painter->setBrush(Qt::NoBrush);
    return S_OK;
}

HRESULT SDGraphicsContext::FillPie(const SDBrush* brush, const RectF& rect, float start, float sweep)
{
    if (!brush)
        return E_INVALIDARG;
    m_painter->setBrush(*brush->GetRawBrush());
    m_painter->setPen(Qt::NoPen);
    m_painter->drawPie(ToQt(rect), int(start * 16), int(sweep * 16));
    m_painter->setBrush(Qt::NoBrush);
    return S_OK;
}

namespace {

class SmoothPixmaps {
public:
    explicit SmoothPixmaps(QPainter& painter) : m_painter(painter)
    {
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    ~SmoothPixmaps() { m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false); }

private:
    QPainter& m_painter;
};

}  // namespace

HRESULT SDGraphicsContext::DrawImage(const SDImagePtr& image, const RectF& destination, float sx, float sy,
                                     float sw, float sh, eSDUnit, const SDImageAttributes*)
{
    if (IsEmpty(image))
        return E_INVALIDARG;
    m_painter->drawPixmap(ToQt(destination), *image->GetRawImage(), QRectF(sx, sy, sw, sh));
    return S_OK;
}

HRESULT SDGraphicsContext::DrawImage(const SDImagePtr& image, const RectF& destination, int sx, int sy, int sw,
                                     int sh, eSDUnit, const SDImageAttributes*)
{
    if (IsEmpty(image))
        return E_FAIL;
    SmoothPixmaps smooth(*m_painter);
    m_painter->drawPixmap(ToQt(destination), *image->GetRawImage(), QRectF(sx, sy, sw, sh));
    return S_OK;
}

HRESULT SDGraphicsContext::DrawImage(const SDImagePtr& image, const RectF& destination)
{
    if (IsEmpty(image))
        return E_FAIL;
    SmoothPixmaps smooth(*m_painter);
    const QPixmap& pixmap = *image->GetRawImage();
    m_painter->drawPixmap(ToQt(destination), pixmap, QRectF(0, 0, pixmap.width(), pixmap.height()));
    return S_OK;
}

HRESULT SDGraphicsContext::DrawImage(const SDImagePtr& image, int x, int y, int width, int height)
{
    if (IsEmpty(image))
        return E_FAIL;
    m_painter->drawPixmap(QRect(x, y, width, height), *image->GetRawImage());
    return S_OK;
}

HRESULT SDGraphicsContext::DrawImage(const SDImagePtr& image, float x, float y, float width, float height)
{
    return DrawImage(image, RectF(x, y, width, height));
}

HRESULT SDGraphicsContext::DrawImage(const SDImagePtr& image, const PointF& point)
{
    if (IsEmpty(image))
        return E_INVALIDARG;
    const QPixmap& pixmap = *image->GetRawImage();
    if (!m_painter->hasClipping()) {
        m_painter->drawPixmap(ToQt(point), pixmap);
        return S_OK;
    }
    const RectF clip = ClipBox(*m_painter);
    if (clip.Width <= 0 || clip.Height <= 0)
        return S_OK;
    const QRectF r = ToQt(Grown(clip, 3));
    const QPixmap part = pixmap.copy(r.toRect());
    m_painter->drawPixmap(r.contains(ToQt(point)) ? ToQt(point) : r.topLeft(), part);
    return S_OK;
}

HRESULT SDGraphicsContext::DrawImage(const SDImagePtr& image, int x, int y)
{
    return DrawImage(image, PointF(float(x), float(y)));
}

HRESULT SDGraphicsContext::DrawImage(const SDImagePtr& image, int x, int y, int sx, int sy, int sw, int sh, eSDUnit)
{
    if (IsEmpty(image))
        return E_FAIL;
    SmoothPixmaps smooth(*m_painter);
    m_painter->drawPixmap(QPointF(x, y), *image->GetRawImage(), QRectF(sx, sy, sw, sh));
    return S_OK;
}

HRESULT SDGraphicsContext::GetTransform(const SDMatrixPtr& matrix) const
{
    if (!matrix)
        return E_INVALIDARG;
    matrix->setMatrix(m_painter->worldTransform());
    return S_OK;
}

HRESULT SDGraphicsContext::MultiplyTransform(const SDMatrixPtr& matrix)
{
    if (!matrix)
        return E_INVALIDARG;
    m_painter->setWorldTransform(matrix->GetRawMatrix(), true);
    return S_OK;
}

HRESULT SDGraphicsContext::SetTransform(const SDMatrixPtr& matrix)
{
    if (!matrix)
        return E_INVALIDARG;
    m_painter->setWorldTransform(matrix->GetRawMatrix());
    return S_OK;
}

HRESULT SDGraphicsContext::TranslateTransform(float dx, float dy)
{
    m_painter->translate(dx, dy);
    return S_OK;
}

HRESULT SDGraphicsContext::ScaleTransform(float sx, float sy)
{
    m_painter->scale(sx, sy);
    return S_OK;
}

HRESULT SDGraphicsContext::ResetTransform()
{
    m_painter->resetTransform();
    return S_OK;
}

HRESULT SDGraphicsContext::SetSmoothingMode(eSDSmoothingMode mode)
{
    m_smoothingMode = mode;
    switch (mode) {
    case 0:
    case 2:
    case 4:
        m_painter->setRenderHint(QPainter::Antialiasing, true);
        return S_OK;
    case -1:
    case 1:
    case 3:
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        return S_OK;
    default:
        return E_INVALIDARG;
    }
}

HRESULT SDGraphicsContext::SetTextRenderingHint(eSDTextRenderingHint hint)
{
    m_textHint = hint;
    if (hint > 5)
        return E_INVALIDARG;
    if (hint == 0 || hint >= 3)
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    else if (hint >= 1)
        m_painter->setRenderHint(QPainter::TextAntialiasing, false);
    return S_OK;
}

HRESULT SDGraphicsContext::MeasureCharacterRanges(const CAtlString&, int, const SDFont* font, const RectF&,
                                                  const SDStringFormat*, int, SDRegion*)
{
    return font ? S_OK : E_INVALIDARG;
}

HRESULT SDGraphicsContext::MeasureString(const CAtlString& text, int, const SDFont* font, const RectF& layout,
                                         const SDStringFormat* format, RectF* box)
{
    if (!font || !format || !box)
        return E_INVALIDARG;
    m_painter->setFont(*font->GetRawFont());
    const QRectF r = m_painter->boundingRect(ToQt(layout), QString(text), *format->GetRawSF());
    *box = RectF(float(r.x()), float(r.y()), float(r.width()), float(r.height()));
    return S_OK;
}

HRESULT SDGraphicsContext::MeasureString(const CAtlString& text, int, const SDFont* font, const PointF& origin,
                                         const SDStringFormat* format, RectF* box)
{
    if (!font || !format || !box)
        return E_INVALIDARG;
    m_painter->setFont(*font->GetRawFont());
    const QPaintDevice* device = m_painter->device();
    const QRectF r = m_painter->boundingRect(QRectF(0, 0, device->width(), device->height()), QString(text),
                                             *format->GetRawSF());
    *box = RectF(origin.X, origin.Y, float(r.width()), float(r.height()));
    return S_OK;
}

HRESULT SDGraphicsContext::MeasureString(const CAtlString& text, int, const SDFont* font, const PointF& origin,
                                         RectF* box)
{
    if (!font || !box)
        return E_INVALIDARG;
    m_painter->setFont(*font->GetRawFont());
    const QPaintDevice* device = m_painter->device();
    const QRectF r = m_painter->boundingRect(QRectF(0, 0, device->width(), device->height()), 0, QString(text));
    *box = RectF(origin.X, origin.Y, float(r.width()), float(r.height()));
    return S_OK;
}

namespace {

// The painter's pen made solid and given the brush, and the font.
void PrepareText(QPainter& painter, const SDFont& font, const SDBrush& brush)
{
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    pen.setBrush(*brush.GetRawBrush());
    painter.setPen(pen);
    painter.setFont(*font.GetRawFont());
}

void EndText(QPainter& painter)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::NoPen);
}

}  // namespace

HRESULT SDGraphicsContext::DrawString(const CAtlString& text, int, const SDFont* font, const PointF& origin,
                                      const SDStringFormat* format, const SDBrush* brush)
{
    if (!format || !font || !brush)
        return E_INVALIDARG;
    const QString qtext = text;
    const QFontMetrics metrics(*font->GetRawFont());
    const int w = metrics.horizontalAdvance(qtext), h = metrics.height();
    QTextOption option = *format->GetRawSF();
    option.setAlignment(AnchoredAlignment(*format));
    PrepareText(*m_painter, *font, *brush);
    m_painter->drawText(QRectF(origin.X - w, origin.Y, 2 * w, 2 * h), qtext, option);
    EndText(*m_painter);
    return S_OK;
}

HRESULT SDGraphicsContext::DrawString(const CAtlString& text, int, const SDFont* font, const PointF& origin,
                                      const SDBrush* brush)
{
    if (!font || !brush)
        return E_INVALIDARG;
    PrepareText(*m_painter, *font, *brush);
    const QFontMetricsF metrics(*font->GetRawFont());
    m_painter->drawText(QPointF(origin.X, origin.Y + metrics.ascent()), QString(text));
    EndText(*m_painter);
    return S_OK;
}

HRESULT SDGraphicsContext::DrawString(const CAtlString& text, int, const SDFont* font, const RectF& layout,
                                      const SDStringFormat* format, const SDBrush* brush)
{
    if (!format || !font || !brush)
        return E_INVALIDARG;
    QString qtext = text;
    const int trimming = format->GetTrimming();
    if (layout.Width > 0 && trimming >= eSDStringTrimmingEllipsisCharacter && trimming <= eSDStringTrimmingEllipsisPath)
        qtext = Trimmed(qtext, QFontMetrics(*font->GetRawFont()), layout, trimming, format->GetRawSF()->wrapMode());
    PrepareText(*m_painter, *font, *brush);
    m_painter->drawText(ToQt(layout), qtext, *format->GetRawSF());
    EndText(*m_painter);
    return S_OK;
}

QPaintDevice* SDGraphicsContext::GetHDC() const
{
    return m_painter ? m_painter->device() : nullptr;
}

HRESULT SDGraphicsContext::GetVisibleClipBounds(RectF* bounds)
{
    if (!bounds)
        return E_INVALIDARG;
    if (m_painter->clipRegion().isEmpty()) {
        const QTransform world = m_painter->worldTransform();
        m_painter->resetTransform();
        m_painter->setClipRect(m_painter->viewport(), Qt::ReplaceClip);
        m_painter->setWorldTransform(world);
    }
    *bounds = ClipBox(*m_painter);
    return S_OK;
}

HRESULT SDGraphicsContext::SetClip(const RectF& rect)
{
    m_painter->setClipRect(ToQt(rect), Qt::ReplaceClip);
    return S_OK;
}

HRESULT SDGraphicsContext::SetClip(const RectF& rect, SDCombineMode)
{
    return SetClip(rect);
}

HRESULT SDGraphicsContext::SetClip(const SDGraphicsPathPtr& path)
{
    if (!path)
        return E_INVALIDARG;
    m_painter->setClipPath(*path->GetRawPath(), Qt::ReplaceClip);
    return S_OK;
}

HRESULT SDGraphicsContext::SetClip(const SDGraphicsPathPtr&, SDCombineMode)
{
    return E_NOTIMPL;
}

HRESULT SDGraphicsContext::ResetClip()
{
    m_painter->setClipping(false);
    return S_OK;
}

HRESULT SDGraphicsContext::SaveContext()
{
    m_painter->save();
    return S_OK;
}

HRESULT SDGraphicsContext::RestoreContext()
{
    m_painter->restore();
    return S_OK;
}
