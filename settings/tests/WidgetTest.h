#pragma once
// Widgets of the settings program under the suite's own X server, one application per suite.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

#include "QtTestApplication.h"
#include "XvfbFixture.h"

class WidgetTest : public zbtest::XvfbTest {
public:
    static void SetUpTestSuite() { SetUpTestSuite(1); }
    static void SetUpTestSuite(int screens)
    {
        zbtest::XvfbTest::SetUpTestSuite(screens);
        // Widgets are painted without OpenGL; its integration leaves blocks of an unloaded library.
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        if (ServerRunning())
            Application().reset(new QtTestApplication("xcb", "zbsettings_tests"));
    }
    static void TearDownTestSuite()
    {
        Application().reset();
        zbtest::XvfbTest::TearDownTestSuite();
    }

protected:
    // A picture that every task and item can show.
    static constexpr const char* kPicture = ":/Video/SmallOrient";

    // The widget as it paints itself.
    static QImage Picture(QWidget& widget) { return widget.grab().toImage(); }
    static QColor Pixel(QWidget& widget, int x, int y) { return Picture(widget).pixelColor(x, y); }

public:
    // Test names of the layout directions.
    static std::string DirectionName(const ::testing::TestParamInfo<Qt::LayoutDirection>& info)
    {
        return info.param == Qt::LeftToRight ? "LeftToRight" : "RightToLeft";
    }

private:
    static std::unique_ptr<QtTestApplication>& Application()
    {
        static std::unique_ptr<QtTestApplication> application;
        return application;
    }
};
