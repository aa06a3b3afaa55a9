#pragma once
// X images made by hand, over pixel rows the test owns: exactly `height` rows of `bytesPerLine`
// bytes, so that a read past the last row's stride is caught.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

class HandMadeXImage {
public:
    HandMadeXImage(int width, int height, int bitsPerPixel, int bytesPerLine, int byteOrder = LSBFirst)
        : m_bytes(static_cast<size_t>(height) * bytesPerLine, 0xA5)
    {
        m_image.width = width;
        m_image.height = height;
        m_image.xoffset = 0;
        m_image.format = ZPixmap;
        m_image.data = reinterpret_cast<char*>(m_bytes.data());
        m_image.byte_order = byteOrder;
        m_image.bitmap_unit = 8;
        m_image.bitmap_bit_order = MSBFirst;
        m_image.bitmap_pad = 8;
        m_image.depth = bitsPerPixel == 32 ? 24 : bitsPerPixel;
        m_image.bytes_per_line = bytesPerLine;
        m_image.bits_per_pixel = bitsPerPixel;
        m_image.red_mask = bitsPerPixel == 16 ? 0xF800 : 0xFF0000;
        m_image.green_mask = bitsPerPixel == 16 ? 0x07E0 : 0x00FF00;
        m_image.blue_mask = bitsPerPixel == 16 ? 0x001F : 0x0000FF;
        m_ok = XInitImage(&m_image) != 0;
    }

    bool Ok() const { return m_ok; }
    XImage* Image() { return &m_image; }
    uint8_t* Row(int y) { return m_bytes.data() + static_cast<size_t>(y) * m_image.bytes_per_line; }

private:
    std::vector<uint8_t> m_bytes;
    XImage m_image = {};
    bool m_ok = false;
};
