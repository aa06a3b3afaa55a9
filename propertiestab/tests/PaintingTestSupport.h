#pragma once
// The Qt application of a painting case, a right-to-left GUI language to install, and small
// readers of rendered items.

#include "CBasicLayoutManager.h"
#include "CGenericGUILang.h"
#include "QtTestApplication.h"
#include "SDBitmap.h"
#include "SDDoubleBufferingGraphicsContext.h"

#include <QImage>

#include <boost/make_shared.hpp>
#include <functional>

#include <gtest/gtest.h>

namespace painting_test_support {

class RightToLeftLanguage : public CGenericGUILang {
public:
    bool IsUIRightToLeft() const override { return true; }
};

// Offscreen Qt for the case's process; the GUI language goes back to the default after each case.
class PaintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static QtTestApplication* application = new QtTestApplication("offscreen", "propertiestab_tests");
        (void)application;
    }
    void TearDown() override { CBasicLayoutManager::m_pGUILang = nullptr; }
    void UseRightToLeft() { CBasicLayoutManager::m_pGUILang = &m_rightToLeft; }

private:
    RightToLeftLanguage m_rightToLeft;
};

inline QImage Pixels(const SDBitmapPtr& bitmap)
{
    return bitmap ? bitmap->Pixels().convertToFormat(QImage::Format_ARGB32) : QImage();
}

// A transparent picture of the size with what `paint` draws on its context.
inline QImage Paint(int width, int height, const std::function<void(const SDGraphicsContextPtr&)>& paint)
{
    SDBitmapPtr bitmap;
    {
        auto buffered = boost::make_shared<SDDoubleBufferingGraphicsContext>(width, height, false);
        bitmap = buffered->GetBufferBitmap();
        paint(buffered);
    }
    return Pixels(bitmap);
}

inline bool Inked(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 64;
}

// Pixels in the rectangle with some ink.
inline int InkIn(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// The inked span [first, last] of a row; first > last when the row is empty.
inline std::pair<int, int> InkedSpan(const QImage& image, int y)
{
    int first = image.width(), last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (Inked(image, x, y)) {
            first = std::min(first, x);
            last = x;
        }
    }
    return {first, last};
}

}  // namespace painting_test_support
