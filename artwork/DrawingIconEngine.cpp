#include "DrawingIconEngine.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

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
    QSize fitted = Renderer().defaultSize();
    if (!fitted.isNull())
        fitted.scale(size, Qt::KeepAspectRatio);
    return fitted;
}

QPixmap DrawingIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    const QSize fitted = actualSize(size, mode, state);
    if (fitted.isEmpty())
        return QPixmap();
    const QString key = QStringLiteral("%1x%2/%3").arg(fitted.width()).arg(fitted.height()).arg(int(mode));
    const auto known = m_drawn.constFind(key);
    if (known != m_drawn.constEnd())
        return *known;
    QPixmap drawn;
    if (mode == QIcon::Normal) {
        QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
        image.fill(0x00000000);
        QPainter painter(&image);
        Renderer().render(&painter);
        painter.end();
        drawn = QPixmap::fromImage(image);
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
