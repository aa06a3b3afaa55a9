#pragma once
// Widgets of the diagnostics program under the suite's own X server, one application per suite,
// with the suite's pictures registered.

#include <QMainWindow>
#include <QSize>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

#include "Artwork.h"
#include "CZBDiagWorkbench.h"
#include "DiagnosticsPictures.h"
#include "QtTestApplication.h"
#include "TestOutput.h"
#include "XvfbFixture.h"

// The diagnostics program's application on the X display (the current one when empty), with the
// suite's pictures registered; widgets are painted without OpenGL, whose integration leaves
// blocks of an unloaded library.
inline std::unique_ptr<QtTestApplication> DiagApplication(const std::string& display = {})
{
    if (!display.empty())
        setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    auto application = std::make_unique<QtTestApplication>("xcb", "zbdiagnostics_tests");
    artwork::InitArtwork();
    InitDiagnosticsPictures();
    return application;
}

// Leaves the widget as it paints itself in the case's output folder.
inline void SaveWidgetScreenshot(QWidget& widget, const std::string& name)
{
    widget.grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"));
}

// The workbench's menu bar, tool bar, status bar and central widget in the window as the main
// window lays them out, the window shown at `size`; whether it came on screen.
inline bool ShowWorkbench(QMainWindow& window, CZBDiagWorkbench& workbench, const QSize& size)
{
    window.setMenuBar(workbench.diagMenuBar());
    window.addToolBar(workbench.diagToolBar());
    window.setStatusBar(workbench.diagStatusBar());
    window.setCentralWidget(workbench.centralWidget());
    window.resize(size);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

class DiagWidgetTest : public zbtest::XvfbTest {
public:
    static void SetUpTestSuite()
    {
        zbtest::XvfbTest::SetUpTestSuite();
        if (ServerRunning())
            Application() = DiagApplication();
    }
    static void TearDownTestSuite()
    {
        Application().reset();
        zbtest::XvfbTest::TearDownTestSuite();
    }

protected:
    static void SaveScreenshot(QWidget& widget, const std::string& name) { SaveWidgetScreenshot(widget, name); }

private:
    static std::unique_ptr<QtTestApplication>& Application()
    {
        static std::unique_ptr<QtTestApplication> application;
        return application;
    }
};
