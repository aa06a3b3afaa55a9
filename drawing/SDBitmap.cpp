#include "SDBitmap.h"

#include "SDEncoderIds.h"
#include "SDImageDecoding.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace {

QImage* Blank(int width, int height)
{
    auto* image = new QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    image->fill(0);
    return image;
}

}  // namespace

SDBitmap::SDBitmap(int width, int height) : m_pixels(Blank(width, height)) {}

SDBitmap::SDBitmap(int width, int height, int) : m_pixels(Blank(width, height)) {}

SDBitmap::SDBitmap(int width, int height, const SDGraphicsContextPtr&) : m_pixels(Blank(width, height)) {}

SDBitmap::SDBitmap(const QPixmap& pixmap) : m_pixels(std::make_unique<QImage>(pixmap.toImage())) {}

SDBitmap::SDBitmap(const QIcon* icon)
    : m_pixels(std::make_unique<QImage>(icon ? icon->pixmap(32, 32, QIcon::Normal, QIcon::Off).toImage() : QImage()))
{
}

SDBitmap::SDBitmap(const CAtlString& path) : m_pixels(std::make_unique<QImage>())
{
    QImageReader reader;
    if (SDOpenCappedReader(reader, path))
        *m_pixels = reader.read();
}

SDBitmap::SDBitmap(IStream*) : m_pixels(std::make_unique<QImage>()) {}

SDBitmap::SDBitmap(void*, const wchar_t*) : m_pixels(std::make_unique<QImage>()) {}

SDBitmapPtr SDBitmap::FromPixmap(const QPixmap& pixmap)
{
    return SDBitmapPtr(new SDBitmap(pixmap));
}

SDBitmap::~SDBitmap() = default;

HRESULT SDBitmap::Save(const CAtlString& path, const CLSID* encoder)
{
    const QString file = path;
    if (!file.contains('.'))
        return E_FAIL;
    // The file name's extension; a name without one (the dot lies in a folder's name) takes the
    // id's format.
    const QString name = file.mid(file.lastIndexOf('/') + 1);
    const int dot = name.lastIndexOf('.');
    const QByteArray format =
        dot >= 0 ? name.mid(dot + 1).toUpper().toLatin1() : QByteArray(SDFormatOfId(encoder ? *encoder : CLSID_ImagePNG));
    return m_pixels->save(file, format.constData()) ? S_OK : E_FAIL;
}

HRESULT SDBitmap::Save(IStream* stream, const CLSID*)
{
    return stream ? E_FAIL : E_INVALIDARG;
}

HRESULT SDBitmap::Save(IStream*, const CLSID*, const SDEncoderParameters*)
{
    return E_NOTIMPL;
}

HRESULT SDBitmap::SaveAdd(const SDImagePtr& image, const SDEncoderParameters*)
{
    return image ? E_FAIL : E_INVALIDARG;
}

HRESULT SDBitmap::SaveAdd(const SDEncoderParameters*)
{
    return E_FAIL;
}

UINT SDBitmap::GetWidth()
{
    return UINT(m_pixels->width());
}

UINT SDBitmap::GetHeight()
{
    return UINT(m_pixels->height());
}

HRESULT SDBitmap::GetBounds(RectF* bounds, eSDUnit* unit)
{
    if (!bounds || !unit)
        return E_INVALIDARG;
    *bounds = RectF(0, 0, m_pixels->width(), m_pixels->height());
    return S_OK;
}

HRESULT SDBitmap::GetFrameDimensionsList(GUID*, UINT)
{
    return E_FAIL;
}

HRESULT SDBitmap::SelectActiveFrame(const GUID*, UINT)
{
    return E_FAIL;
}

HRESULT SDBitmap::GetPropertyItem(PROPID, UINT, SDPropertyItem*)
{
    return E_FAIL;
}

HRESULT SDBitmap::RotateFlip(eSDRotateFlipType type)
{
    *m_pixels = SDRotateFlipped(*m_pixels, type);
    return S_OK;
}

HRESULT SDBitmap::GetRawFormat(GUID* format)
{
    return format ? E_FAIL : E_INVALIDARG;
}

HRESULT SDBitmap::GetPalette(SDColorPalette* palette, int)
{
    return palette ? E_FAIL : E_INVALIDARG;
}

SDImagePtr SDBitmap::Clone()
{
    return NULL_SDImagePtr;
}

QPixmap* SDBitmap::GetRawImage()
{
    m_pixmapCopy = std::make_unique<QPixmap>(QPixmap::fromImage(*m_pixels));
    return m_pixmapCopy.get();
}

QPaintDevice* SDBitmap::GetRawDevice()
{
    return m_pixels.get();
}

HRESULT SDBitmap::GetPixel(int x, int y, Color* color)
{
    if (!color)
        return E_INVALIDARG;
    color->SetValue(m_pixels->valid(x, y) ? m_pixels->pixel(x, y) : 0);
    return S_OK;
}

HRESULT SDBitmap::SetPixel(int x, int y, const Color& color)
{
    if (m_pixels->valid(x, y))
        m_pixels->setPixel(x, y, color.GetValue());
    return S_OK;
}

HRESULT SDBitmap::GetHBITMAP(const Color&, void**)
{
    return E_FAIL;
}

HRESULT SDBitmap::GetHICON(void**)
{
    return E_FAIL;
}

HRESULT SDBitmap::LockBits(const RectF* rect, UINT, int, SDBitmapData* data)
{
    if (!rect || !data)
        return E_INVALIDARG;
    if (rect->Width != float(m_pixels->width()) || rect->Height != float(m_pixels->height()))
        return E_NOTIMPL;
    data->Width = UINT(m_pixels->width());
    data->Height = UINT(m_pixels->height());
    data->Stride = m_pixels->bytesPerLine();
    data->Scan0 = m_pixels->bits();
    return S_OK;
}

HRESULT SDBitmap::UnlockBits(SDBitmapData* data)
{
    return data ? S_OK : E_INVALIDARG;
}

HRESULT SDBitmap::SetPalette(const SDColorPalette* palette)
{
    return palette ? E_FAIL : E_INVALIDARG;
}
