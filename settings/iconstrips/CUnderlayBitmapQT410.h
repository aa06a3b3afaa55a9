#pragma once
// The underlay sheet of the slates other than model 64: the writing area is the whole sheet, and
// a right-hand strip is always the band at the sheet's right edge.

#include "CUnderlayBitmap.h"

class CUnderlayBitmapQT410 : public CUnderlayBitmap {
public:
    CUnderlayBitmapQT410();
    explicit CUnderlayBitmapQT410(boost::shared_ptr<CBoardIconStrip> strip);

    using CUnderlayBitmap::TranslateStripRect;
    QRect TranslateStripRect(QRect strip) override;

protected:
    void InitializeConstant() override;
    void DrawUnderlay() override;
};
