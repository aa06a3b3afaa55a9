#pragma once
// An off-screen canvas of a fixed pixel size: drawn into, cleared, copied into another context,
// handed out as a bitmap or saved as a picture file.

#include "SDHandles.h"
#include "SDTypes.h"
#include "WinDefs.h"

class CAtlString;

class SDBackingStore {
public:
    // Without alpha the canvas starts opaque 0xFFFF1493; with it, transparent.
    SDBackingStore(int width, int height, bool alpha);
    SDBackingStore(const SDBackingStore&) = delete;
    SDBackingStore& operator=(const SDBackingStore&) = delete;
    virtual ~SDBackingStore();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    SDGraphicsContextPtr GetGraphics() const { return m_graphics; }
    // Both hand out the store's own bitmap, which it goes on drawing into.
    SDBitmapPtr GetOneTimeReadOnlyBitmap() const { return m_bitmap; }
    SDBitmapPtr Detach() const { return m_bitmap; }
    void ReleaseOneTimeReadOnlyBitmap() {}
    // The size alone is compared: x and y are not looked at.
    bool CanPaint(int x, int y, int width, int height) const;
    bool CanPaint(float x, float y, float width, float height) const;
    // Transparent black (0) clears; any other colour is blended over the canvas.
    void Clear(const Color& color);
    // Unscaled at (x, y) in the target: the whole canvas, or width x height from (sx, sy).
    HRESULT Render(const SDGraphicsContextPtr& target, float x, float y, float width, float height, float sx,
                   float sy, bool whole);
    // The format from the MIME type, else from the path's extension (PNG for anything unknown).
    void Save(const CAtlString& path, const wchar_t* mimeType = nullptr);

private:
    SDBitmapPtr m_bitmap;
    SDGraphicsContextPtr m_graphics;
    int m_width;
    int m_height;
    [[maybe_unused]] bool m_alpha;
};
