#pragma once
// The Qt application of a drawing case (offscreen: pixmaps and fonts without a display) and
// small helpers to read rendered pictures.

#include "CAtlString.h"
#include "QtTestApplication.h"
#include "TestSandbox.h"

#include <QImage>
#include <QPointF>

#include <vector>

#include <gtest/gtest.h>

// The application lives as long as the case's process (each case has one of its own): the
// offscreen platform leaves its screens behind when an application ends.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static QtTestApplication* application = new QtTestApplication("offscreen", "drawing_tests");
        (void)application;
    }
};

// A white ARGB picture of the size.
inline QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Pixels in the rectangle whose colour is not white.
inline int InkedPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return count;
}

// A path in the case's sandbox.
inline CAtlString Sandboxed(const std::string& name)
{
    return CAtlString(QString::fromStdString(zbtest::SandboxPath(name)));
}

// The first bytes of a file: its format's magic.
inline std::string Magic(const CAtlString& path, size_t count)
{
    return zbtest::ReadFile(QString(path).toStdString()).substr(0, count);
}

// A comb of `teeth` teeth 5 wide from y = top down to y = bottom, closed by a bar below: every
// tooth crosses a box lying between, so that clipping adds points.
inline std::vector<QPointF> Comb(int teeth, double top, double bottom)
{
    std::vector<QPointF> comb;
    for (int i = 0; i < teeth; ++i) {
        comb.emplace_back(i * 5, top);
        comb.emplace_back(i * 5 + 2.5, bottom);
    }
    comb.emplace_back(teeth * 5, bottom + 10);
    comb.emplace_back(0, bottom + 10);
    return comb;
}
