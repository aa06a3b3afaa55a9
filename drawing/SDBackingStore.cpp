#include "SDBackingStore.h"

#include "CAtlString.h"
#include "SDBitmap.h"
#include "SDGraphicsContext.h"
#include "SDSolidBrush.h"
#include "ZentaDrawImageHelper.h"

#include <QPainter>

SDBackingStore::SDBackingStore(int width, int height, bool alpha)
    : m_bitmap(new SDBitmap(width, height, eSDPixelFormatStore)), m_width(width), m_height(height), m_alpha(alpha)
{
    m_graphics.reset(new SDGraphicsContext(SDImagePtr(m_bitmap)));
    if (!m_graphics->GetPainter()->isActive())
        return;
    m_graphics->SetClip(RectF(0, 0, float(width + 1), float(height + 1)));
    if (!alpha) {
        const SDSolidBrush fill(Color(0xFFFF1493u));
        m_graphics->FillRectangle(&fill, 0, 0, width, height);
    }
}

SDBackingStore::~SDBackingStore()
{
    m_graphics.reset();
    m_bitmap.reset();
}

bool SDBackingStore::CanPaint(int, int, int width, int height) const
{
    return m_width >= width && m_height >= height;
}

bool SDBackingStore::CanPaint(float x, float y, float width, float height) const
{
    return m_width >= x + width && m_height >= y + height;
}

void SDBackingStore::Clear(const Color& color)
{
    if (!m_graphics->GetPainter()->isActive())
        return;
    const SDSolidBrush brush(color);
    if (color.GetValue() != 0) {
        m_graphics->FillRectangle(&brush, 0, 0, m_width, m_height);
        return;
    }
    QPainter& painter = *m_graphics->GetPainter();
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    m_graphics->FillRectangle(&brush, 0, 0, m_width, m_height);
    painter.setCompositionMode(mode);
}

HRESULT SDBackingStore::Render(const SDGraphicsContextPtr& target, float x, float y, float width, float height,
                               float sx, float sy, bool whole)
{
    if (!target)
        return E_INVALIDARG;
    const int w = whole ? m_width : int(width), h = whole ? m_height : int(height);
    return target->DrawImage(m_bitmap, int(x), int(y), int(sx), int(sy), w, h, eSDUnitPixel);
}

void SDBackingStore::Save(const CAtlString& path, const wchar_t* mimeType)
{
    if (mimeType && ZentaDrawImageHelper::GetEncoderClsid(mimeType, nullptr) < 0)
        return;
    ZentaDrawImageHelper::ZentaDrawImageSave(m_bitmap, path, mimeType);
}
