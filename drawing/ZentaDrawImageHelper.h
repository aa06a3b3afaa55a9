#pragma once
// Picture operations over SDImage: saving by MIME type or extension, loading, frames and their
// delays, file sizes, PNG conversion, scaling and shrinking to a file.

#include "CAtlArray.h"
#include "SDHandles.h"
#include "SDTypes.h"
#include "Unknwn.h"

class CAtlString;
class CSize;
class CZentaFilePath;
class IStream;

class ZentaDrawImageHelper {
public:
    // "image/jpeg", "image/gif", "image/bmp", "image/tiff", "image/png": the id, 1; else -1.
    static int GetEncoderClsid(const wchar_t* mimeType, CLSID* id);
    // Without a MIME type one is chosen from the path's extension (PNG for anything unknown).
    static HRESULT ZentaDrawImageSave(const SDImagePtr& image, const CAtlString& path,
                                      const wchar_t* mimeType = nullptr);
    static HRESULT ZentaDrawImageSave(const SDImagePtr& image, IStream* stream, const wchar_t* mimeType);
    // E_FAIL for a missing file.
    static HRESULT ZentaDrawImageLoadfromFile(SDImagePtr& image, const CZentaFilePath& path);
    static UINT GetNumberOfFrames(const SDImagePtr& image, GUID* dimension);
    // Each frame's delay in milliseconds, at least 100; E_FAIL for a still picture.
    static HRESULT GetFrameDelays(const SDImagePtr& image, CAtlArray<long>& delays);
    // Metafiles (.wmf, .emf) at 1 % of their pixel size; (0, 0) when the file cannot be read.
    static CSize GetImageFileSize(const CZentaFilePath& path);
    static bool CreatePNGFromImageFile(const CZentaFilePath& source, const CZentaFilePath& target);
    // A width or height below 1: the empty handle.
    static SDBitmapPtr ScaleImage(int width, int height, const SDImagePtr& image);
    // Scaled to fit the largest width and height (stretched when one side would not), then saved;
    // false for a picture without size.
    static bool ShrinkToFile(const SDImagePtr& image, const CAtlString& path, int largestWidth,
                             int largestHeight);
};

// Draws the picture into the rectangle with its alpha times (255 - transparency) / 255, leaving
// the context's smoothing mode at 4.
void DrawTransparentImage(const SDGraphicsContextPtr& context, const SDImagePtr& image, int transparency,
                          const RectF& destination);
