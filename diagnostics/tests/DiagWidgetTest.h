#pragma once
// Widgets of the diagnostics program under the suite's own X server, one application per suite,
// with the suite's pictures registered.

#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

#include "Artwork.h"
#include "DiagnosticsPictures.h"
#include "QtTestApplication.h"
#include "TestOutput.h"
#include "XvfbFixture.h"

// The program's application on the X server of $DISPLAY, with the program's pictures registered.
// Widgets are painted without OpenGL; its integration leaves blocks of an unloaded library.
inline std::unique_ptr<QtTestApplication> StartDiagnosticsApplication()
{
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    auto application = std::make_unique<QtTestApplication>("xcb", "zbdiagnostics_tests");
    artwork::InitArtwork();
    InitDiagnosticsPictures();
    return application;
}

class DiagWidgetTest : public zbtest::XvfbTest {
public:
    static void SetUpTestSuite()
    {
        zbtest::XvfbTest::SetUpTestSuite();
        if (ServerRunning())
            Application() = StartDiagnosticsApplication();
    }
    static void TearDownTestSuite()
    {
        Application().reset();
        zbtest::XvfbTest::TearDownTestSuite();
    }

protected:
    // Leaves the widget as it paints itself in the case's output folder.
    static void SaveScreenshot(QWidget& widget, const std::string& name)
    {
        widget.grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"));
    }

private:
    static std::unique_ptr<QtTestApplication>& Application()
    {
        static std::unique_ptr<QtTestApplication> application;
        return application;
    }
};
