// The program ZBD350Calibration as a process on the test's X server against the real service with
// a simulated dual-pointer board: its usage, its desktop entry, and a walk-through as a user meets
// it (the window, traced strokes, Save), with a screenshot of each step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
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

constexpr uint8_t kDualPointerDeviceType = 0x61;
const char kTitle[] = "ZBD350 Calibration";

class CalibrationProgram : public zbtest::BoardOneServiceTest {
protected:
    // The service with the dual-pointer board open, and a connection to its X server.
    void StartBoard()
    {
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(kDualPointerDeviceType);
        profile.thresholdsOnA1 = true;
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(profile));
        zbtest::AllowProgramQtLeaks("zbd350calibration");
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_NE(m_display, nullptr);
    }
    std::unique_ptr<zbtest::ServiceProcess> StartProgram(const std::vector<std::string>& arguments)
    {
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_CALIBRATION_PROGRAM, arguments, m_x->Display());
        EXPECT_TRUE(program->Started());
        return program;
    }
    std::vector<unsigned long> Windows() { return zbtest::WindowsTitled(m_display, kTitle); }
    size_t Heard(uint8_t command, const std::vector<uint8_t>& payload)
    {
        return m_simulator->Log().Count([&](const zbtest::LoggedFrame& frame) {
            return frame.IsFrom(command) && frame.payload == payload;
        });
    }
    // The window's picture once its middle band shows white and, in the column of board x 2700
    // (right of the labels' text), ink between each pair of board heights asked for; false when
    // it is not so in time.
    bool GrabWhenPainted(unsigned long window, QImage& picture, const std::vector<std::pair<int, int>>& inked = {})
    {
        return zbtest::Eventually([&] {
            picture = zbtest::Grab(m_display, window);
            if (picture.isNull() || picture.width() == 0 ||
                picture.pixelColor(picture.width() / 2, 6) != QColor(Qt::white))
                return false;
            const int x = 2700 * picture.width() / 4095;
            for (const auto& band : inked) {
                bool ink = false;
                for (int y = band.first * picture.height() / 4095; !ink && y <= band.second * picture.height() / 4095; ++y)
                    ink = picture.pixelColor(x, y).lightness() < 128;
                if (!ink)
                    return false;
            }
            return true;
        }, kWaitMs);
    }
    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
        StopBoardOne();
    }

    Display* m_display = nullptr;
};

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

TEST_F(CalibrationProgram, WalkThroughTheWindowTracedStrokesAndEscape)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard());
    const size_t offBefore = Heard(0x02, {0x08, 0x00});
    const size_t dualBefore = Heard(0x02, {0x01, 0x01});
    auto program = StartProgram({});
    std::vector<unsigned long> windows;
    ASSERT_TRUE(zbtest::Eventually([&] { return !(windows = Windows()).empty(); }, kWaitMs)) << program->Output();
    EXPECT_TRUE(zbtest::Eventually([&] { return Heard(0x02, {0x08, 0x08}) > 0; }, kWaitMs))
        << m_simulator->Log().Text();
    // Dual-pointer mode is the last the window asks for on showing, after the capture.
    EXPECT_TRUE(zbtest::Eventually([&] { return Heard(0x02, {0x01, 0x01}) > dualBefore; }, kWaitMs))
        << m_simulator->Log().Text();
    const QImage icon = zbtest::WindowIcon(m_display, windows.front());
    EXPECT_FALSE(icon.isNull()) << "the window's icon";
    EXPECT_FALSE(zbtest::OneColour(icon)) << "the window's icon is a drawing, not a flat square";
    QImage shown;
    EXPECT_TRUE(GrabWhenPainted(windows.front(), shown));
    EXPECT_EQ(shown.size(), QSize(1280, 1024)) << "full screen";
    EXPECT_TRUE(shown.save(QString::fromStdString(zbtest::TestOutputFolder() + "/zbd350calibration-window.png")));
    const long cpuMs = zbtest::CpuMsOver(program->Pid(), 1500);
    EXPECT_GE(cpuMs, 0);
    EXPECT_LT(cpuMs, 300) << "the window waits without spinning";

    // The user traces the three lines with each of the board's two pointers.
    for (const int y : {300, 2047, 3800}) {
        m_simulator->Stroke(0, {{1200, y}, {2047, y + 20}, {2900, y}});
        m_simulator->Stroke(1, {{1200, y + 40}, {2047, y + 60}, {2900, y + 40}});
    }
    // All three lines' strokes: they arrive one after the other.
    QImage traced;
    EXPECT_TRUE(GrabWhenPainted(windows.front(), traced, {{250, 400}, {2000, 2150}, {3750, 3900}}))
        << "the strokes of all three lines drawn";
    ASSERT_TRUE(program->Running()) << program->Output();
    EXPECT_TRUE(traced.save(QString::fromStdString(zbtest::TestOutputFolder() + "/zbd350calibration-strokes.png")));

    zbtest::SendEscape(m_display, windows.front());
    EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
    EXPECT_TRUE(zbtest::Eventually([&] { return Heard(0x02, {0x08, 0x00}) > offBefore; }, kWaitMs));
    EXPECT_EQ(m_simulator->Log().Count([](const zbtest::LoggedFrame& frame) { return frame.IsFrom(0xA4); }), 0u);
    EXPECT_EQ(program->Output(), "") << "no Qt warning";
}

TEST_F(CalibrationProgram, WithoutTheServiceTheWindowStillOpensAndEscapeEndsIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::AllowProgramQtLeaks("zbd350calibration");
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    m_display = XOpenDisplay(m_x->Display().c_str());
    ASSERT_NE(m_display, nullptr);
    auto program = StartProgram({});
    std::vector<unsigned long> windows;
    ASSERT_TRUE(zbtest::Eventually([&] { return !(windows = Windows()).empty(); }, kWaitMs)) << program->Output();
    QImage shown;
    EXPECT_TRUE(GrabWhenPainted(windows.front(), shown));
    EXPECT_TRUE(shown.save(QString::fromStdString(zbtest::TestOutputFolder() + "/zbd350calibration-no-service.png")));
    const long cpuMs = zbtest::CpuMsOver(program->Pid(), 1500);
    EXPECT_GE(cpuMs, 0);
    EXPECT_LT(cpuMs, 300) << "no spinning while the service is looked for";
    zbtest::SendEscape(m_display, windows.front());
    EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
    EXPECT_EQ(program->Output(), "") << "no Qt warning";
}

TEST_F(CalibrationProgram, AnUnknownOptionIsNamedAndTheWindowStillOpens)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard());
    auto program = StartProgram({"--bogus"});
    std::vector<unsigned long> windows;
    ASSERT_TRUE(zbtest::Eventually([&] { return !(windows = Windows()).empty(); }, kWaitMs)) << program->Output();
    zbtest::SendEscape(m_display, windows.front());
    EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
    EXPECT_NE(program->Output().find("--bogus"), std::string::npos) << program->Output();
}

}  // namespace calibrationprogramtest
