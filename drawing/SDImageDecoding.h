#pragma once
// What the picture classes share: the capped opening of a file and rotation with mirroring.

#include "SDTypes.h"
#include "Unknwn.h"

class QImage;
class QImageReader;
class QString;

// Opens the reader on the file and checks the size its header claims against
// SDImage::kMaxPicturePixels; false, with nothing decoded, when the size is unknown or too large.
bool SDOpenCappedReader(QImageReader& reader, const QString& path);
// 1-3 turn by 90, 180, 270 degrees; 4 mirrors left to right; 5-7 mirror, then turn. Others: as is.
QImage SDRotateFlipped(const QImage& image, eSDRotateFlipType type);
// The format name of an id: BMP, PNG, JPG, GIF; any other id PNG.
const char* SDFormatOfId(const CLSID& id);
