#pragma once
// Checks of a picture a user sees: not flat, and told apart from another by its pixels.

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdlib>

namespace zbtest {

// True when every pixel of the picture is the same colour (a placeholder square, an empty picture).
inline bool OneColour(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

// The picture's size and pixels, equal for two pictures exactly when they look the same.
inline QByteArray Pixels(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    return QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()) + ':' +
           QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
}

// The picture drawn into `rect` of a `size` image filled with `background`, as a painter draws a
// picture into a rectangle (scaled to it).
inline QImage PictureOver(const QImage& picture, QColor background, QSize size, QRect rect)
{
    QImage out(size, QImage::Format_ARGB32);
    out.fill(background);
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, picture);
    painter.end();
    return out;
}

// True when the colours differ by at most `tolerance` in each channel (a picture scaled on another
// surface rounds apart).
inline bool Near(QColor a, QColor b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The picture over `background` at its own size.
inline QImage PictureOver(const QImage& picture, QColor background)
{
    return PictureOver(picture, background, picture.size(), picture.rect());
}

}  // namespace zbtest
