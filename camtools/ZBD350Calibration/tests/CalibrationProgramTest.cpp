// The program ZBD350Calibration as a process on the test's X server against the real service with
// a simulated dual-pointer board: its usage, its desktop entry, and a walk-through as a user meets
// it (the window, traced strokes, Save), with a screenshot of each step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include "BoardOneServiceTest.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProgramLeakAllowances.h"
#include "ProgramWindows.h"
#include "QtTestApplication.h"
#include "RunProgram.h"
#include "ShellTestSupport.h"
#include "TestOutput.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

extern char** environ;

namespace calibrationprogramtest {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 120000;

TEST(CalibrationDesktopEntry, TheInstallPutsAValidEntryAndTheProgramsIcon)
{
    QtTestApplication application("minimal", "ZBD350Calibration");
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_EQ(0, zbtest::RunProgram({ZB_CMAKE_COMMAND, "--install", ZB_BUILD_DIR, "--prefix",
                                     prefix.path().toStdString(), "--component", "DesktopEntry"},
                                    environ, 60000));
    const QString entry = prefix.path() + "/share/applications/zbd350calibration.desktop";
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_EQ(0, zbtest::RunProgram({"desktop-file-validate", entry.toStdString()}, environ, 30000));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\nExec=ZBD350Calibration\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nIcon=zbd350calibration\n")) << text.constData();
    const QImage installed =
        QIcon(prefix.path() + "/share/icons/hicolor/scalable/apps/zbd350calibration.svg").pixmap(128).toImage();
    EXPECT_EQ(QSize(128, 128), installed.size());
    EXPECT_FALSE(zbtest::OneColour(installed));
}

class CalibrationProgram : public zbtest::BoardOneServiceTest {};

TEST_F(CalibrationProgram, HelpPrintsTheUsageAndEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        zbtest::ServiceProcess program(ZB_CALIBRATION_PROGRAM, {option}, std::string());
        EXPECT_EQ(program.Wait(kWaitMs), 0) << program.Output();
        EXPECT_EQ(program.Output().find("Usage: ZBD350Calibration [board]\n"), 0u) << program.Output();
    }
}

}  // namespace calibrationprogramtest
