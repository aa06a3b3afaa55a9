#include "DrawingIconEngine.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <future>
#include <list>
#include <map>
#include <memory>
#include <vector>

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

// An invalid size in `sizes` stands for the natural size times `ratio`.
DrawnAhead DrawAll(const QString& path, const QList<QSize>& sizes, qreal ratio)
{
    QSvgRenderer renderer(path);
    DrawnAhead drawn{renderer.defaultSize(), {}};
    for (const QSize& size : sizes) {
        const QSize fitted = Fitted(drawn.natural, size.isValid() ? size : drawn.natural * ratio);
        if (!fitted.isEmpty())
            drawn.images.insert(Key(fitted, QIcon::Normal), Drawn(renderer, fitted));
    }
    return drawn;
}

// One path's pictures, written by the drawing thread until `ready`.
struct Drawing {
    DrawnAhead drawn;
    std::promise<void> done;
    std::future<void> ready = done.get_future();
};

// What DrawAhead started; used on the GUI thread.
struct Drawings {
    std::map<QString, Drawing> byPath;  // a map's entries stay where they are while threads write them
    std::list<BesideThread> threads;    // after byPath: joined before it goes
    bool waitRegistered = false;  // WaitForDrawings is among the application's end routines since the last wait
};

Drawings& Ahead()
{
    static Drawings ahead;
    return ahead;
}

// The pictures drawn ahead for the path, once drawn; null when none were asked for.
const DrawnAhead* AheadOf(const QString& path)
{
    const auto found = Ahead().byPath.find(path);
    if (found == Ahead().byPath.end())
        return nullptr;
    found->second.ready.wait();
    return &found->second.drawn;
}

}  // namespace

void DrawingIconEngine::DrawAhead(const QList<QPair<QString, QList<QSize>>>& paths, qreal ratio)
{
    struct Job {
        QString path;
        QList<QSize> sizes;
        Drawing* drawing;
    };
    std::vector<Job> mine;
    for (const auto& [path, sizes] : paths) {
        const auto [entry, added] = Ahead().byPath.try_emplace(path);
        if (added)
            mine.push_back({path, sizes, &entry->second});
    }
    if (mine.empty())
        return;
    if (QCoreApplication::instance() && !Ahead().waitRegistered) {
        qAddPostRoutine(WaitForDrawings);
        Ahead().waitRegistered = true;
    }
    Ahead().threads.emplace_back([mine, ratio] {
        for (const Job& job : mine) {
            job.drawing->drawn = DrawAll(job.path, job.sizes, ratio);
            job.drawing->done.set_value();
        }
    });
}

void DrawingIconEngine::WaitForDrawings()
{
    Ahead().threads.clear();  // each joined as it goes
    Ahead().waitRegistered = false;
}

QSize DrawingIconEngine::NaturalSizeAhead(const QString& path)
{
    const DrawnAhead* ahead = AheadOf(path);
    return ahead ? ahead->natural : QSize();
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
