#include "SDImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CFileManipulator.h"
#include "CZentaFilePath.h"
#include "SDEncoderIds.h"
#include "SDImageDecoding.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QTransform>

#include <utility>

const char* SDFormatOfId(const CLSID& id)
{
    if (IsEqualGUID(id, CLSID_ImageBMP))
        return "BMP";
    if (IsEqualGUID(id, CLSID_ImageJPG))
        return "JPG";
    if (IsEqualGUID(id, CLSID_ImageGIF))
        return "GIF";
    return "PNG";
}

bool SDPictureFileStamp::operator==(const SDPictureFileStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

bool SDStampPictureFile(const QString& path, SDPictureFileStamp* stamp)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    const bool taken = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kSDMaxPictureFileBytes;
    close(fd);
    if (taken && stamp)
        *stamp = {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
    return taken;
}

bool SDOpenCappedReader(QImageReader& reader, const QString& path)
{
    if (!SDStampPictureFile(path, nullptr))
        return false;
    reader.setFileName(path);
    const QSize size = reader.size();
    return size.isValid() && !size.isEmpty() &&
           static_cast<long long>(size.width()) * size.height() <= SDImage::kMaxPicturePixels;
}

QImage SDRotateFlipped(const QImage& image, eSDRotateFlipType type)
{
    if (type < eSDRotate90FlipNone || type > eSDRotate270FlipX)
        return image;
    QTransform turn;
    turn.rotate(90 * (type % 4));
    const QImage mirrored = type >= eSDRotateNoneFlipX ? image.mirrored(true, false) : image;
    return mirrored.transformed(turn, Qt::FastTransformation);
}

SDImage::SDImage() : m_picture(std::make_unique<QPixmap>()) {}

SDImage::SDImage(const QPixmap& pixmap) : m_picture(std::make_unique<QPixmap>(pixmap)), m_frameCount(1) {}

SDImage::SDImage(const CAtlString& path, bool deleteFile) : m_picture(std::make_unique<QPixmap>())
{
    const QString file = path;
    if (deleteFile)
        m_fileToDelete = path;
    if (file.isEmpty())
        return;
    const QString suffix = QFileInfo(file).suffix();
    const bool animation = suffix == QLatin1String("gif") || suffix == QLatin1String("GIF");
    if (animation && !CountAnimationFrames(file))
        return;  // unreadable or refused: nothing is decoded
    m_reader = std::make_unique<QImageReader>();
    const QImage first = SDOpenCappedReader(*m_reader, file) ? m_reader->read() : QImage();
    if (!animation) {
        // A still picture is counted by the decode it is shown from.
        m_frameCount = first.isNull() ? 0 : 1;
        if (m_frameCount == 0)
            m_reader.reset();
    }
    if (!first.isNull())
        *m_picture = QPixmap::fromImage(first);
}

bool SDImage::CountAnimationFrames(const QString& path)
{
    m_frameCount = 0;
    m_delays.clear();
    QImageReader reader;
    if (!SDOpenCappedReader(reader, path) || reader.imageCount() > kMaxPictureFrames)
        return false;
    std::vector<int> delays;
    int frames = 0;
    while (!reader.read().isNull()) {
        if (++frames > kMaxPictureFrames)
            return false;
        delays.push_back(reader.nextImageDelay());
    }
    m_frameCount = frames;
    if (frames > 1)
        m_delays = std::move(delays);
    return frames > 0;
}

SDImagePtr SDImage::FromFile(const CAtlString& path)
{
    return SDImagePtr(new SDImage(path, false));
}

SDImage::~SDImage()
{
    m_reader.reset();
    m_picture.reset();
    if (!m_fileToDelete.IsEmpty())
        CFileManipulator::DeleteFile(CZentaFilePath(m_fileToDelete));
}

HRESULT SDImage::Save(const CAtlString& path, const CLSID* encoder)
{
    const QString file = path;
    const int dot = file.lastIndexOf('.');
    if (dot < 0)
        return E_FAIL;
    const QByteArray format = encoder ? QByteArray(SDFormatOfId(*encoder)) : file.mid(dot + 1).toUpper().toLatin1();
    return m_picture->save(file, format.constData()) ? S_OK : E_FAIL;
}

HRESULT SDImage::Save(IStream*, const CLSID*)
{
    return E_NOTIMPL;
}

HRESULT SDImage::Save(IStream*, const CLSID*, const SDEncoderParameters*)
{
    return E_NOTIMPL;
}

HRESULT SDImage::SaveAdd(const SDImagePtr& image, const SDEncoderParameters*)
{
    return image ? E_NOTIMPL : E_INVALIDARG;
}

HRESULT SDImage::SaveAdd(const SDEncoderParameters*)
{
    return E_NOTIMPL;
}

UINT SDImage::GetWidth()
{
    return UINT(m_picture->width());
}

UINT SDImage::GetHeight()
{
    return UINT(m_picture->height());
}

HRESULT SDImage::GetBounds(RectF* bounds, eSDUnit* unit)
{
    if (!bounds || !unit)
        return E_INVALIDARG;
    const QRect r = m_picture->rect();
    *bounds = RectF(r.x(), r.y(), r.width(), r.height());
    return S_OK;
}

HRESULT SDImage::GetFrameDimensionsList(GUID*, UINT)
{
    return S_FALSE;
}

UINT SDImage::GetFrameCount(const GUID*)
{
    return UINT(m_frameCount);
}

HRESULT SDImage::SelectActiveFrame(const GUID*, UINT index)
{
    if (index > UINT(m_frameCount))
        return E_INVALIDARG;
    if (!m_reader)
        return E_FAIL;
    const QString file = m_reader->fileName();
    const auto reopen = [&]() {
        m_reader = std::make_unique<QImageReader>();
        return SDOpenCappedReader(*m_reader, file);
    };
    if (index == 0 && !reopen())
        return S_OK;
    if (index == UINT(m_frameCount))
        return S_OK;  // past the last frame: nothing to read
    const int target = int(index);
    if (!m_reader->jumpToImage(target)) {
        // Readers that cannot jump (GIF) step there from where they are, or from the start.
        if (m_reader->currentImageNumber() >= target && !reopen())
            return S_OK;
        while (m_reader->currentImageNumber() + 1 < target && !m_reader->read().isNull()) {
        }
    }
    const QPixmap frame = QPixmap::fromImage(m_reader->read());
    if (!frame.isNull())
        *m_picture = frame;
    return S_OK;
}

UINT SDImage::GetPropertyItemSize(PROPID id)
{
    return id == kSDPropertyTagFrameDelay ? 16 : 0;
}

HRESULT SDImage::GetPropertyItem(PROPID id, UINT, SDPropertyItem* item)
{
    if (!item)
        return E_INVALIDARG;
    if (id != kSDPropertyTagFrameDelay || m_delays.empty() || m_frameCount <= 1)
        return E_NOTIMPL;
    m_delayProperty.assign(size_t(m_frameCount), 0);
    for (size_t i = 0; i < m_delays.size() && i < m_delayProperty.size(); ++i)
        m_delayProperty[i] = uint32_t(m_delays[i] / 10);
    item->value = m_delayProperty.data();
    return S_OK;
}

HRESULT SDImage::RotateFlip(eSDRotateFlipType type)
{
    if (type >= eSDRotate90FlipNone && type <= eSDRotate270FlipX)
        *m_picture = QPixmap::fromImage(SDRotateFlipped(m_picture->toImage(), type));
    return S_OK;
}

HRESULT SDImage::GetRawFormat(GUID* format)
{
    return format ? E_NOTIMPL : E_INVALIDARG;
}

HRESULT SDImage::GetPalette(SDColorPalette* palette, int)
{
    return palette ? E_NOTIMPL : E_INVALIDARG;
}

SDImagePtr SDImage::Clone()
{
    return SDImagePtr(new SDImage(m_picture->copy()));
}

QPixmap* SDImage::GetRawImage()
{
    return m_picture.get();
}

QPaintDevice* SDImage::GetRawDevice()
{
    return m_picture.get();
}
