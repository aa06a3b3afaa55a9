#include "DrawingIconEngine.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <map>
#include <memory>

#include "StartBeside.h"

namespace {

QSize Fitted(QSize natural, const QSize& size)
{
    if (!natural.isNull())
        natural.scale(size, Qt::KeepAspectRatio);
    return natural;
}

QString Key(const QSize& fitted, QIcon::Mode mode)
{
    return QStringLiteral("%1x%2/%3").arg(fitted.width()).arg(fitted.height()).arg(int(mode));
}

// The drawing filling an image of `fitted`; on any thread.
QImage Drawn(QSvgRenderer& renderer, const QSize& fitted)
{
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(0x00000000);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

struct DrawnAhead {
    QSize natural;
    QHash<QString, QImage> images;  // by Key(fitted, QIcon::Normal)
};

DrawnAhead DrawAll(const QString& path, const QList<QSize>& sizes)
{
    QSvgRenderer renderer(path);
    DrawnAhead drawn{renderer.defaultSize(), {}};
    for (const QSize& size : sizes) {
        const QSize fitted = Fitted(drawn.natural, size);
        if (!fitted.isEmpty())
            drawn.images.insert(Key(fitted, QIcon::Normal), Drawn(renderer, fitted));
    }
    return drawn;
}

// One path's pictures and the thread drawing them, joined before they are read (and at the end).
struct Drawing {
    DrawnAhead drawn;  // written by `thread` until it is joined
    BesideThread thread;  // after `drawn`: joined before it goes
};

// What DrawAhead started, by path; used on the GUI thread.
std::map<QString, Drawing>& Ahead()
{
    static std::map<QString, Drawing> ahead;
    return ahead;
}

// The pictures drawn ahead for the path, once drawn; null when none were asked for.
const DrawnAhead* AheadOf(const QString& path)
{
    const auto found = Ahead().find(path);
    if (found == Ahead().end())
        return nullptr;
    Drawing& drawing = found->second;
    drawing.thread.Join();
    return &drawing.drawn;
}

}  // namespace

void DrawingIconEngine::DrawAhead(const QString& path, const QList<QSize>& sizes)
{
    const auto [entry, added] = Ahead().try_emplace(path);
    if (!added)
        return;
    // A map's entries stay where they are: the thread writes into its entry until it is joined.
    DrawnAhead* drawn = &entry->second.drawn;
    entry->second.thread = BesideThread([drawn, path, sizes] { *drawn = DrawAll(path, sizes); });
}

DrawingIconEngine::DrawingIconEngine(const QString& path) : m_path(path)
{
}

DrawingIconEngine::DrawingIconEngine(const DrawingIconEngine& other) : QIconEngine(other), m_path(other.m_path)
{
}

DrawingIconEngine::~DrawingIconEngine() = default;

QSvgRenderer& DrawingIconEngine::Renderer()
{
    if (!m_renderer)
        m_renderer = std::make_unique<QSvgRenderer>(m_path);
    return *m_renderer;
}

QSize DrawingIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const DrawnAhead* ahead = AheadOf(m_path);
    return Fitted(ahead ? ahead->natural : Renderer().defaultSize(), size);
}

QPixmap DrawingIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    const QSize fitted = actualSize(size, mode, state);
    if (fitted.isEmpty())
        return QPixmap();
    const QString key = Key(fitted, mode);
    const auto known = m_drawn.constFind(key);
    if (known != m_drawn.constEnd())
        return *known;
    QPixmap drawn;
    if (mode == QIcon::Normal) {
        const DrawnAhead* ahead = AheadOf(m_path);
        const QImage early = ahead ? ahead->images.value(key) : QImage();
        drawn = QPixmap::fromImage(early.isNull() ? Drawn(Renderer(), fitted) : early);
    } else {
        // The style's disabled, active or selected version, as for any pixmap icon.
        drawn = QIcon(pixmap(size, QIcon::Normal, state)).pixmap(fitted, mode, state);
    }
    m_drawn.insert(key, drawn);
    return drawn;
}

void DrawingIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, drawn);
}

QIconEngine* DrawingIconEngine::clone() const
{
    return new DrawingIconEngine(*this);
}

QString DrawingIconEngine::key() const
{
    return QStringLiteral("DrawingIconEngine");
}
