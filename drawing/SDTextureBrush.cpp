#include "SDTextureBrush.h"

#include "SDImage.h"

#include <QBrush>
#include <QPixmap>
#include <QTransform>

namespace {

QBrush Texture(const SDImagePtr& image, eSDWrapMode wrap)
{
    const QPixmap* raw = image ? image->GetRawImage() : nullptr;
    if (!raw || raw->isNull())
        return QBrush();
    QImage tile = raw->toImage();
    if (wrap == eSDWrapModeTileFlipX)
        tile = tile.mirrored(true, false);
    else if (wrap == eSDWrapModeTileFlipY)
        tile = tile.mirrored(false, true);
    else if (wrap == eSDWrapModeTileFlipXY)
        tile = tile.transformed(QTransform().rotate(180), Qt::FastTransformation);
    return QBrush(QPixmap::fromImage(tile));
}

}  // namespace

SDTextureBrush::SDTextureBrush(const SDImagePtr& image, eSDWrapMode wrap) : SDBrush(Texture(image, wrap)) {}

SDTextureBrush::SDTextureBrush(const QBrush& brush) : SDBrush(brush) {}
