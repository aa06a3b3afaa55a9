#include "CUnderlayBitmapQT410.h"

namespace {

// Slate x of a side strip is narrower on this sheet.
const double kSideStripScale = 0.65;
const int kRightBandLeft = 1877;

}  // namespace

CUnderlayBitmapQT410::CUnderlayBitmapQT410() : CUnderlayBitmapQT410(boost::shared_ptr<CBoardIconStrip>()) {}

CUnderlayBitmapQT410::CUnderlayBitmapQT410(boost::shared_ptr<CBoardIconStrip> strip) : CUnderlayBitmap(strip)
{
    InitializeConstant();
}

void CUnderlayBitmapQT410::InitializeConstant()
{
    // The writing area is the whole sheet.
    SetGeometry({2012, 1284, 60, 0, 0, 2012, 1284, 75, 26, 4096.0, 4413.9186});
    if (m_pixmap) {
        delete m_pixmap;
        m_pixmap = new QPixmap(m_sheetWidth, m_sheetHeight);
    }
}

void CUnderlayBitmapQT410::DrawUnderlay()
{
    DrawSteps(OpenPainter(), false);
}

QRect CUnderlayBitmapQT410::TranslateStripRect(QRect strip)
{
    const double k = m_orientation == ZB_STRIP_RIGHT || m_orientation == ZB_STRIP_BOTTOM ? 1.0 : kSideStripScale;
    QRect mapped = MapStrip(strip, m_stripXRange * k);
    if (m_orientation == ZB_STRIP_RIGHT) {
        mapped.setLeft(kRightBandLeft);
        mapped.setWidth(m_sheetWidth - kRightBandLeft);
    }
    return mapped;
}
