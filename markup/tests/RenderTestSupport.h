#pragma once
// Offscreen painting for the painter tests: a transparent picture that a function paints through
// a drawing context, and readers of its pixels.

#include "QtTestApplication.h"
#include "SDGraphicsContext.h"
#include "ZmlController.h"
#include "ZmlWidgetModel.h"

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <functional>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace render_test_support {

// The offscreen application of the case's process, made once.
inline void StartOffscreenApplication()
{
    if (!QApplication::instance())
        new QtTestApplication("offscreen", "markup_tests");
}

// A transparent picture of the size with what `paint` drew; the context has ended when it returns.
inline QImage Paint(int width, int height, const std::function<void(const SDGraphicsContextPtr&)>& paint,
                    bool smooth = false)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    {
        SDGraphicsContextPtr context(new SDGraphicsContext(&image));
        context->SetSmoothingMode(smooth ? eSDSmoothingModeAntiAlias : eSDSmoothingModeNone);
        paint(context);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

typedef void (*FaceRenderer)(const SDGraphicsContextPtr&, const RectF*, const RectF*, bool, bool, bool);

// A face renderer's picture of a w x h face at the origin; the face is the clip too.
inline QImage PaintFace(FaceRenderer render, int w, int h, bool pressed, bool hot, bool enabled)
{
    const RectF face(0, 0, float(w), float(h));
    return Paint(w, h, [&](const SDGraphicsContextPtr& context) {
        render(context, &face, &face, pressed, hot, enabled);
    });
}

inline bool Blank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

inline int InkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0;
    return count;
}

// Each channel of the pixel within the tolerance of the ARGB colour.
inline ::testing::AssertionResult PixelNear(const QImage& image, int x, int y, unsigned argb, int tolerance = 0)
{
    const QRgb p = image.pixel(x, y);
    const int got[] = {qAlpha(p), qRed(p), qGreen(p), qBlue(p)};
    const int want[] = {int(argb >> 24), int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
    for (int i = 0; i < 4; ++i) {
        if (std::abs(got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << p
                                                 << ", expected " << argb;
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult PixelClear(const QImage& image, int x, int y)
{
    if (qAlpha(image.pixel(x, y)) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << image.pixel(x, y);
}

class RenderTestController : public ZmlController {
public:
    CAtlString GetStringForAlias(const CAtlString& alias) override { return alias; }
};

// A view of the class over a model of the class, of the size, at (0, 0), without a parent.
template <class View, class Model>
boost::shared_ptr<View> MakeSizedView(float width, float height)
{
    auto model = boost::make_shared<Model>();
    model->SetSize(width, height);
    auto view = boost::make_shared<View>();
    view->Initialize(model, boost::make_shared<RenderTestController>(), nullptr);
    return view;
}

}  // namespace render_test_support
