#include "ZentaDrawImageHelper.h"

#include "CSize.h"
#include "CZentaFilePath.h"
#include "SDBitmap.h"
#include "SDEncoderIds.h"
#include "SDGraphicsContext.h"

#include <algorithm>
#include <cwchar>

#include <QPainter>
#include <QPixmap>

namespace {

struct MimeFormat {
    const wchar_t* mime;
    const CLSID* id;
};

const MimeFormat kMimeFormats[] = {
    {L"image/jpeg", &CLSID_ImageJPG}, {L"image/gif", &CLSID_ImageGIF}, {L"image/bmp", &CLSID_ImageBMP},
    {L"image/tiff", &CLSID_ImageTIF}, {L"image/png", &CLSID_ImagePNG},
};

QString LowerExtension(const CAtlString& path)
{
    return QString(CZentaFilePath(path).GetFileExtension()).toLower();
}

const wchar_t* MimeOfExtension(const QString& ext)
{
    if (ext == ".jpeg" || ext == ".jpg")
        return L"image/jpeg";
    if (ext == ".gif")
        return L"image/gif";
    if (ext == ".bmp")
        return L"image/bmp";
    if (ext == ".tiff" || ext == ".tif")
        return L"image/tiff";
    return L"image/png";
}

}  // namespace

int ZentaDrawImageHelper::GetEncoderClsid(const wchar_t* mimeType, CLSID* id)
{
    if (!mimeType)
        return -1;
    for (const MimeFormat& format : kMimeFormats) {
        if (std::wcscmp(format.mime, mimeType) == 0) {
            if (id)
                *id = *format.id;
            return 1;
        }
    }
    return -1;
}

HRESULT ZentaDrawImageHelper::ZentaDrawImageSave(const SDImagePtr& image, const CAtlString& path,
                                                 const wchar_t* mimeType)
{
    if (!image)
        return E_INVALIDARG;
    if (!mimeType)
        mimeType = MimeOfExtension(LowerExtension(path));
    CLSID id{};
    GetEncoderClsid(mimeType, &id);
    return image->Save(path, &id);
}

HRESULT ZentaDrawImageHelper::ZentaDrawImageSave(const SDImagePtr&, IStream*, const wchar_t*)
{
    return E_NOTIMPL;
}

HRESULT ZentaDrawImageHelper::ZentaDrawImageLoadfromFile(SDImagePtr& image, const CZentaFilePath& path)
{
    if (!path.FileExists())
        return E_FAIL;
    image = SDImage::FromFile(path.GetFilePathString());
    return S_OK;
}

UINT ZentaDrawImageHelper::GetNumberOfFrames(const SDImagePtr& image, GUID* dimension)
{
    if (!image || !dimension)
        return 0;
    const UINT dimensions = image->GetFrameDimensionsCount();
    *dimension = GUID{};
    if (dimensions == 0)
        return 1;
    GUID list[1] = {};
    image->GetFrameDimensionsList(list, 1);
    *dimension = list[0];
    const UINT frames = image->GetFrameCount(dimension);
    return frames == 0 ? 1 : frames;
}

HRESULT ZentaDrawImageHelper::GetFrameDelays(const SDImagePtr& image, CAtlArray<long>& delays)
{
    if (!image)
        return E_FAIL;
    delays.RemoveAll();
    const UINT frames = image->GetFrameCount(nullptr);
    if (frames <= 1)
        return E_FAIL;
    SDPropertyItem item;
    const UINT size = image->GetPropertyItemSize(kSDPropertyTagFrameDelay);
    if (FAILED(image->GetPropertyItem(kSDPropertyTagFrameDelay, size, &item)) || !item.value)
        return E_FAIL;
    const auto* hundredths = static_cast<const uint32_t*>(item.value);
    for (UINT i = 0; i < frames; ++i)
        delays.Add(std::max(100L, 10L * long(hundredths[i])));
    return S_OK;
}

CSize ZentaDrawImageHelper::GetImageFileSize(const CZentaFilePath& path)
{
    const SDImagePtr image = SDImage::FromFile(path.GetFilePathString());
    const int width = int(image->GetWidth()), height = int(image->GetHeight());
    const QString ext = LowerExtension(path.GetFilePathString());
    if (ext != ".wmf" && ext != ".emf")
        return CSize(width, height);
    const float resolution = image->GetHorizontalResolution();
    const float scale = resolution > 0.05f ? 96 / resolution : 0.01f;
    return CSize(int(width * scale), int(height * scale));
}

bool ZentaDrawImageHelper::CreatePNGFromImageFile(const CZentaFilePath& source, const CZentaFilePath& target)
{
    if (!source.FileExists() || target.IsEmptyPath())
        return false;
    SDImage::FromFile(source.GetFilePathString())->Save(target.GetFilePathString(), &CLSID_ImagePNG);
    return true;
}

SDBitmapPtr ZentaDrawImageHelper::ScaleImage(int width, int height, const SDImagePtr& image)
{
    if (width < 1 || height < 1)
        return NULL_SDBitmapPtr;
    SDBitmapPtr bitmap(new SDBitmap(width, height));
    HRESULT result;
    {
        SDGraphicsContext context(bitmap->GetRawDevice());
        context.SetInterpolationMode(eSDInterpolationModeHighQuality);
        result = context.DrawImage(image, 0, 0, width, height);
    }
    return FAILED(result) ? NULL_SDBitmapPtr : bitmap;
}

bool ZentaDrawImageHelper::ShrinkToFile(const SDImagePtr& image, const CAtlString& path, int largestWidth,
                                        int largestHeight)
{
    if (!image)
        return false;
    const int w = int(image->GetWidth()), h = int(image->GetHeight());
    if (w < 1 || h < 1)
        return false;
    const double ratio = double(w) / h;
    int newWidth, newHeight;
    if (ratio >= 1) {
        newWidth = largestWidth;
        newHeight = std::min(int(largestWidth / ratio), largestHeight);
    } else {
        newHeight = largestHeight;
        newWidth = std::min(int(ratio * largestHeight), largestWidth);
    }
    newWidth = std::max(newWidth, 1);
    newHeight = std::max(newHeight, 1);
    const SDBitmapPtr scaled = ScaleImage(newWidth, newHeight, image);
    if (!scaled)
        return false;
    const QString ext = LowerExtension(path);
    const CLSID& id = ext == ".jpg" || ext == ".jpeg" ? CLSID_ImageJPG : CLSID_ImagePNG;
    return SUCCEEDED(scaled->Save(path, &id));
}

void DrawTransparentImage(const SDGraphicsContextPtr& context, const SDImagePtr& image, int transparency,
                          const RectF& destination)
{
    if (!context || !image || !image->GetRawImage())
        return;
    const QPixmap& picture = *image->GetRawImage();
    QImage faded(picture.size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(QColor(0, 0, 0, 255 - std::min(std::max(transparency, 0), 255)));
    {
        QPainter painter(&faded);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.drawPixmap(0, 0, picture);
    }
    const SDImagePtr result(new SDImage(QPixmap::fromImage(faded)));
    context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
    context->DrawImage(result, destination);
}
