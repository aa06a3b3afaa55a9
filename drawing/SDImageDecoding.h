#pragma once
// What the picture classes share: the capped opening of a file and rotation with mirroring.

#include "SDTypes.h"
#include "Unknwn.h"

#include <sys/types.h>

#include <ctime>

class QImage;
class QImageReader;
class QString;

// The largest picture file that is read.
constexpr long long kSDMaxPictureFileBytes = 1LL << 28;

// Which file a path names and what it held when it was looked at: the same stamp later means the
// same file with the same bytes (it was not written, replaced or resized since).
struct SDPictureFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const SDPictureFileStamp& other) const;
    bool operator!=(const SDPictureFileStamp& other) const { return !(*this == other); }
};

// Looks at the file without blocking (a FIFO or device never blocks the look): true with its
// stamp when it is a regular file of at most kSDMaxPictureFileBytes bytes.
bool SDStampPictureFile(const QString& path, SDPictureFileStamp* stamp);
// Opens the reader on the file and checks the size its header claims against
// SDImage::kMaxPicturePixels; false, with nothing decoded, when the file is no picture file that
// SDStampPictureFile takes, or its size is unknown or too large.
bool SDOpenCappedReader(QImageReader& reader, const QString& path);
// 1-3 turn by 90, 180, 270 degrees; 4 mirrors left to right; 5-7 mirror, then turn. Others: as is.
QImage SDRotateFlipped(const QImage& image, eSDRotateFlipType type);
// The format name of an id: BMP, PNG, JPG, GIF; any other id PNG.
const char* SDFormatOfId(const CLSID& id);
