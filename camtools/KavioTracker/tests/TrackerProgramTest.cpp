// The program KavioTracker as a process on the test's X server against the real service with a
// simulated board: its usage, the warning when no board qualifies, and the full-screen window
// that switches the board's tracker mode on, and off again when Escape closes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardOneServiceTest.h"
#include "CameraControllerAnswers.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ProgramLeakAllowances.h"
#include "ProgramWindows.h"
#include "PictureChecks.h"
#include "QtTestApplication.h"
#include "RunProgram.h"
#include "ShellTestSupport.h"

#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include "TestOutput.h"

#include <QColor>
#include <QImage>

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

extern char** environ;

namespace trackerprogramtest {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 120000;
constexpr int kDeviceControl = 0x02;
constexpr uint8_t kRawReporting = 0x08;
const char kTitle[] = "Tracker - ZENTA Diagnostics";

class TrackerProgram : public zbtest::BoardOneServiceTest {
protected:
    void StartBoard(const zbtest::Protocol2Profile& profile)
    {
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(profile));
        zbtest::AllowProgramQtLeaks("kaviotracker");
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_NE(m_display, nullptr);
    }
    std::unique_ptr<zbtest::ServiceProcess> StartProgram(const std::vector<std::string>& arguments)
    {
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_KAVIOTRACKER_PROGRAM, arguments, m_x->Display());
        EXPECT_TRUE(program->Started());
        return program;
    }
    std::vector<unsigned long> Windows(const char* title) { return zbtest::WindowsTitled(m_display, title); }
    // The raw-reporting switches the controller heard, on (true) or off.
    size_t RawReportingSwitches(bool on)
    {
        return m_simulator->Log().Count([on](const zbtest::LoggedFrame& frame) {
            return frame.IsFrom(kDeviceControl) && frame.payload.size() >= 2 && frame.payload[0] == kRawReporting &&
                   frame.payload[1] == (on ? kRawReporting : 0);
        });
    }
    // Waits for the warning box, saves it, closes it and expects exit code 1.
    void ExpectWarningAndExitOne(zbtest::ServiceProcess& program, const char* screenshot)
    {
        std::vector<unsigned long> boxes;
        ASSERT_TRUE(zbtest::Eventually([&] { return !(boxes = Windows("Warning")).empty(); }, kWaitMs))
            << program.Output();
        EXPECT_TRUE(zbtest::SaveScreenshot(m_display, boxes.front(), screenshot, kWaitMs));
        zbtest::SendEscape(m_display, boxes.front());
        EXPECT_EQ(program.Wait(kWaitMs), 1) << program.Output();
        EXPECT_EQ(program.Output(), "") << "no Qt warning";
    }
    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
        StopBoardOne();
    }

    Display* m_display = nullptr;
};

TEST(TrackerDesktopEntry, TheInstallPutsAValidEntryAndTheProgramsIcon)
{
    QtTestApplication application("minimal", "KavioTracker");
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_EQ(0, zbtest::RunProgram({ZB_CMAKE_COMMAND, "--install", ZB_BUILD_DIR, "--prefix",
                                     prefix.path().toStdString(), "--component", "DesktopEntry"},
                                    environ, 60000));
    const QString entry = prefix.path() + "/share/applications/kaviotracker.desktop";
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_EQ(0, zbtest::RunProgram({"desktop-file-validate", entry.toStdString()}, environ, 30000));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\nExec=KavioTracker\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nIcon=kaviotracker\n")) << text.constData();
    const QImage installed =
        QIcon(prefix.path() + "/share/icons/hicolor/scalable/apps/kaviotracker.svg").pixmap(128).toImage();
    EXPECT_EQ(QSize(128, 128), installed.size());
    EXPECT_FALSE(zbtest::OneColour(installed));
}

TEST_F(TrackerProgram, HelpPrintsTheUsageAndEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_KAVIOTRACKER_PROGRAM,
                                                                std::vector<std::string>{option}, std::string());
        EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
        EXPECT_EQ(program->Output().find("Usage: KavioTracker [board]\n"), 0u) << program->Output();
    }
}

TEST_F(TrackerProgram, NoQualifyingBoardWarnsAndEndsWithOne)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(zbtest::QuickStandardProtocol2Profile()));
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"1"}}) {
        SCOPED_TRACE(arguments.size());
        auto program = StartProgram(arguments);
        ASSERT_NO_FATAL_FAILURE(ExpectWarningAndExitOne(*program, "kaviotracker-no-board"));
    }
}

TEST_F(TrackerProgram, BoardNumberThatDoesNotQualifyWarnsEvenWithACameraBoard)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(zbtest::CameraControllerProfile(144)));
    auto program = StartProgram({"2"});
    ASSERT_NO_FATAL_FAILURE(ExpectWarningAndExitOne(*program, "kaviotracker-unknown-board"));
}

TEST_F(TrackerProgram, WindowSwitchesTrackerModeOnAndEscapeSwitchesItOff)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(zbtest::CameraControllerProfile(144)));
    const size_t offBefore = RawReportingSwitches(false);
    auto program = StartProgram({});
    std::vector<unsigned long> windows;
    ASSERT_TRUE(zbtest::Eventually([&] { return !(windows = Windows(kTitle)).empty(); }, kWaitMs))
        << program->Output();
    EXPECT_TRUE(zbtest::Eventually([&] { return RawReportingSwitches(true) > 0; }, kWaitMs))
        << m_simulator->Log().Text();
    // An empty tracker is all white: saved as grabbed, not as a painted page.
    QImage picture;
    EXPECT_TRUE(zbtest::Eventually([&] {
        picture = zbtest::Grab(m_display, windows.front());
        return !picture.isNull() && picture.width() > 0 && picture.pixelColor(picture.width() / 2, picture.height() / 2) == QColor(Qt::white);
    }, kWaitMs));
    EXPECT_TRUE(picture.save(QString::fromStdString(zbtest::TestOutputFolder() + "/kaviotracker-window.png")));
    EXPECT_FALSE(zbtest::WindowIcon(m_display, windows.front()).isNull()) << "the window's icon";
    const long cpuMs = zbtest::CpuMsOver(program->Pid(), 1500);
    EXPECT_GE(cpuMs, 0);
    EXPECT_LT(cpuMs, 300) << "the window waits without spinning";
    zbtest::SendEscape(m_display, windows.front());
    EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
    EXPECT_TRUE(zbtest::Eventually([&] { return RawReportingSwitches(false) > offBefore; }, kWaitMs));
    EXPECT_EQ(program->Output(), "") << "no Qt warning";
}

}  // namespace trackerprogramtest
