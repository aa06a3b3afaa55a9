#pragma once
// A writable picture of a fixed size with per-pixel access, into which a graphics context draws.
// Bitmaps made by size are ARGB32 premultiplied and start transparent black.

#include "SDImage.h"

class QIcon;
class QImage;

struct SDBitmapData {
    UINT Width = 0;
    UINT Height = 0;
    int Stride = 0;
    int PixelFormat = 0;
    void* Scan0 = nullptr;
    uintptr_t Reserved = 0;
};

class SDBitmap : public SDImage {
public:
    SDBitmap(int width, int height);
    SDBitmap(int width, int height, int pixelFormat);
    SDBitmap(int width, int height, const SDGraphicsContextPtr& context);
    explicit SDBitmap(const QPixmap& pixmap);
    // The icon's normal, off pixmap at 32 x 32.
    explicit SDBitmap(const QIcon* icon);
    // Loaded with the format guessed, under the decoding cap.
    explicit SDBitmap(const CAtlString& path);
    // Without pixels.
    explicit SDBitmap(IStream* stream);
    SDBitmap(void* module, const wchar_t* resource);
    static SDBitmapPtr FromPixmap(const QPixmap& pixmap);
    ~SDBitmap() override;

    // The file name's extension decides the format; the id only for a name without one.
    HRESULT Save(const CAtlString& path, const CLSID* encoder) override;
    HRESULT Save(IStream* stream, const CLSID* encoder) override;
    HRESULT Save(IStream* stream, const CLSID* encoder, const SDEncoderParameters* parameters) override;
    HRESULT SaveAdd(const SDImagePtr& image, const SDEncoderParameters* parameters) override;
    HRESULT SaveAdd(const SDEncoderParameters* parameters) override;
    UINT GetWidth() override;
    UINT GetHeight() override;
    float GetHorizontalResolution() override { return 0; }
    HRESULT GetBounds(RectF* bounds, eSDUnit* unit) override;
    int GetPixelFormat() override { return 0; }
    UINT GetFrameDimensionsCount() override { return 0; }
    HRESULT GetFrameDimensionsList(GUID* ids, UINT count) override;
    UINT GetFrameCount(const GUID*) override { return 0; }
    HRESULT SelectActiveFrame(const GUID* dimension, UINT index) override;
    UINT GetPropertyItemSize(PROPID) override { return 0; }
    HRESULT GetPropertyItem(PROPID id, UINT size, SDPropertyItem* item) override;
    HRESULT RotateFlip(eSDRotateFlipType type) override;
    HRESULT GetRawFormat(GUID* format) override;
    int GetPaletteSize() override { return 0; }
    HRESULT GetPalette(SDColorPalette* palette, int size) override;
    // Bitmaps are not cloned: the empty handle.
    SDImagePtr Clone() override;
    // A pixmap of the current pixels, valid until the next call or the bitmap's end.
    QPixmap* GetRawImage() override;
    // The pixels (a QImage).
    QPaintDevice* GetRawDevice() override;

    virtual HRESULT GetPixel(int x, int y, Color* color);
    virtual HRESULT SetPixel(int x, int y, const Color& color);
    virtual HRESULT GetHBITMAP(const Color& background, void** bitmap);
    virtual HRESULT GetHICON(void** icon);
    // Only the whole bitmap can be locked (E_NOTIMPL otherwise); pixels are written in place.
    virtual HRESULT LockBits(const RectF* rect, UINT flags, int format, SDBitmapData* data);
    virtual HRESULT UnlockBits(SDBitmapData* data);
    virtual HRESULT SetPalette(const SDColorPalette* palette);

    QImage& Pixels() { return *m_pixels; }

private:
    std::unique_ptr<QImage> m_pixels;
    std::unique_ptr<QPixmap> m_pixmapCopy;
};
