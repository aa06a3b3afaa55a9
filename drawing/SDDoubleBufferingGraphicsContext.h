#pragma once
// A graphics context that draws into its own bitmap; the owner keeps the bitmap and lets the
// context go, which completes the picture. The painter ends before the pixels can go, whoever
// lets go of the bitmap first.

#include "SDGraphicsContext.h"

class SDDoubleBufferingGraphicsContext : public SDGraphicsContext {
public:
    SDDoubleBufferingGraphicsContext(int width, int height, bool flag);
    ~SDDoubleBufferingGraphicsContext() override;

    // There is no platform bitmap: 0.
    void* GetHBITMAP() const { return nullptr; }
    const SDBitmapPtr& GetBufferBitmap() const { return m_buffer; }

private:
    SDDoubleBufferingGraphicsContext(const SDBitmapPtr& buffer, bool flag);

    SDBitmapPtr m_buffer;
    [[maybe_unused]] bool m_flag;
};
