#pragma once
// A picture: loaded from a file (every frame of an animated GIF counted, their delays read) or
// made from a pixmap. Decoding is capped: a file whose header claims more than kMaxPicturePixels
// pixels, or an animation of more than kMaxPictureFrames frames, is refused before anything is
// decoded and gives an empty picture with frame count 0.

#include "CAtlString.h"
#include "SDHandles.h"
#include "SDTypes.h"
#include "Unknwn.h"

#include <memory>
#include <vector>

class IStream;
class QImageReader;
class QPaintDevice;
class QPixmap;

struct SDEncoderParameters;
struct SDColorPalette;

typedef ULONG PROPID;

// The frame delay list: one 32-bit delay per frame, in hundredths of a second.
constexpr PROPID kSDPropertyTagFrameDelay = 0x5100;

struct SDPropertyItem {
    PROPID id = 0;
    ULONG length = 0;
    WORD type = 0;
    void* value = nullptr;
};

class SDImage {
public:
    static constexpr long long kMaxPicturePixels = 1LL << 25;
    static constexpr int kMaxPictureFrames = 1000;

    SDImage();
    explicit SDImage(const QPixmap& pixmap);
    // Loads the file; with deleteFile set the file is removed when the image goes.
    SDImage(const CAtlString& path, bool deleteFile);
    SDImage(const SDImage&) = delete;
    SDImage& operator=(const SDImage&) = delete;
    // Never empty, even for a file that cannot be read.
    static SDImagePtr FromFile(const CAtlString& path);

    virtual ~SDImage();
    // Without an id the format is the path's extension; a path without '.' is E_FAIL.
    virtual HRESULT Save(const CAtlString& path, const CLSID* encoder);
    virtual HRESULT Save(IStream* stream, const CLSID* encoder);
    virtual HRESULT Save(IStream* stream, const CLSID* encoder, const SDEncoderParameters* parameters);
    virtual HRESULT SaveAdd(const SDImagePtr& image, const SDEncoderParameters* parameters);
    virtual HRESULT SaveAdd(const SDEncoderParameters* parameters);
    virtual UINT GetWidth();
    virtual UINT GetHeight();
    virtual float GetHorizontalResolution() { return 0; }
    virtual HRESULT GetBounds(RectF* bounds, eSDUnit* unit);
    virtual int GetPixelFormat() { return 0; }
    virtual UINT GetFrameDimensionsCount() { return 1; }
    virtual HRESULT GetFrameDimensionsList(GUID* ids, UINT count);
    virtual UINT GetFrameCount(const GUID* dimension);
    // Index 0 starts again from the first frame; an index above the frame count is E_INVALIDARG.
    virtual HRESULT SelectActiveFrame(const GUID* dimension, UINT index);
    virtual UINT GetPropertyItemSize(PROPID id);
    // The frame delays (kSDPropertyTagFrameDelay) of an animation; item->value points at an array
    // the image keeps until the next call or its end.
    virtual HRESULT GetPropertyItem(PROPID id, UINT size, SDPropertyItem* item);
    virtual HRESULT RotateFlip(eSDRotateFlipType type);
    virtual HRESULT GetRawFormat(GUID* format);
    virtual int GetPaletteSize() { return 0; }
    virtual HRESULT GetPalette(SDColorPalette* palette, int size);
    virtual SDImagePtr Clone();
    virtual QPixmap* GetRawImage();
    virtual QPaintDevice* GetRawDevice();

    // The delays in milliseconds of an animation's frames (empty otherwise).
    const std::vector<int>& FrameDelays() const { return m_delays; }

private:
    // Reads every frame of an animation for its count and delays; false when there is none or
    // it is refused.
    bool CountAnimationFrames(const QString& path);

    std::unique_ptr<QPixmap> m_picture;
    int m_frameCount = 0;
    std::vector<int> m_delays;
    std::unique_ptr<QImageReader> m_reader;
    CAtlString m_fileToDelete;
    std::vector<uint32_t> m_delayProperty;
};
