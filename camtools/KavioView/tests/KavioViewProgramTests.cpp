// The program KavioView as a process on the test's X server against the real service: its
// usage, the warning for a board it does not serve, the automatic snapshot written as a PNG in
// the working folder with exit code 1, and no box in automatic mode when no board fits.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BoardOneServiceTest.h"
#include "CameraControllerAnswers.h"
#include "Eventually.h"
#include "LargeCameraBoardAnswers.h"
#include "NetNamespace.h"
#include "ProgramLeakAllowances.h"
#include "PictureChecks.h"
#include "ProgramWindows.h"
#include "QtTestApplication.h"
#include "RunProgram.h"
#include "ShellTestSupport.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

extern char** environ;

namespace kavioview_program_tests {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 120000;

class KavioViewProgram : public zbtest::BoardOneServiceTest {
protected:
    void StartBoard(const zbtest::Protocol2Profile& profile)
    {
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(profile));
        zbtest::AllowProgramQtLeaks("kavioview");
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_NE(m_display, nullptr);
    }
    // Started in the working folder when one was entered; the test itself stays where it was.
    std::unique_ptr<zbtest::ServiceProcess> StartProgram(const std::vector<std::string>& arguments,
                                                         bool onDisplay = true)
    {
        char* here = ::getcwd(nullptr, 0);
        if (!m_workFolder.empty())
            EXPECT_EQ(0, ::chdir(m_workFolder.c_str()));
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_KAVIOVIEW_PROGRAM, arguments,
                                                                onDisplay ? m_x->Display() : std::string());
        EXPECT_EQ(0, ::chdir(here));
        std::free(here);
        EXPECT_TRUE(program->Started());
        return program;
    }
    std::vector<unsigned long> Windows(const char* title) { return zbtest::WindowsTitled(m_display, title); }
    // A working folder of the case's own.
    std::string EnterWorkFolder()
    {
        const std::string folder = std::string(std::getenv("TMPDIR")) + "/work";
        ::mkdir(folder.c_str(), 0700);
        m_workFolder = folder;
        return folder;
    }
    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
        StopBoardOne();
    }

    Display* m_display = nullptr;
    std::string m_workFolder;
};

TEST(KavioViewDesktopEntry, TheInstallPutsAValidEntryAndTheProgramsIcon)
{
    QtTestApplication application("minimal", "KavioView");
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_EQ(0, zbtest::RunProgram({ZB_CMAKE_COMMAND, "--install", ZB_BUILD_DIR, "--prefix",
                                     prefix.path().toStdString(), "--component", "DesktopEntry"},
                                    environ, 60000));
    const QString entry = prefix.path() + "/share/applications/kavioview.desktop";
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_EQ(0, zbtest::RunProgram({"desktop-file-validate", entry.toStdString()}, environ, 30000));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\nExec=KavioView\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nIcon=kavioview\n")) << text.constData();
    const QImage installed =
        QIcon(prefix.path() + "/share/icons/hicolor/scalable/apps/kavioview.svg").pixmap(128).toImage();
    EXPECT_EQ(QSize(128, 128), installed.size());
    EXPECT_FALSE(zbtest::OneColour(installed));
}

TEST_F(KavioViewProgram, HelpPrintsTheUsageAndEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_KAVIOVIEW_PROGRAM, std::vector<std::string>{option},
                                                                std::string());
        EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
        EXPECT_EQ(program->Output().find("Usage: KavioView [board [file [-autosave]]]\n"), 0u) << program->Output();
    }
}

TEST_F(KavioViewProgram, BoardOfAnUnservedModelIsWarnedAboutInteractivelyOnly)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(zbtest::CameraControllerProfile(144)));
    const std::string folder = EnterWorkFolder();

    // Automatic mode: no box, exit 1, no file.
    auto automatic = StartProgram({"1", "out.png", "-autosave"});
    EXPECT_EQ(automatic->Wait(kWaitMs), 1) << automatic->Output();
    EXPECT_TRUE(Windows("Warning").empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder + "/out.png")));
    EXPECT_EQ(automatic->Output(), "") << "no Qt warning";

    // Interactive: the warning box, then exit 1.
    auto program = StartProgram({"1", "0"});
    std::vector<unsigned long> boxes;
    ASSERT_TRUE(zbtest::Eventually([&] { return !(boxes = Windows("Warning")).empty(); }, kWaitMs))
        << program->Output();
    EXPECT_TRUE(zbtest::SaveScreenshot(m_display, boxes.front(), "kavioview-no-board", kWaitMs));
    const long cpuMs = zbtest::CpuMsOver(program->Pid(), 1500);
    EXPECT_GE(cpuMs, 0);
    EXPECT_LT(cpuMs, 300) << "the box waits without spinning";
    zbtest::SendEscape(m_display, boxes.front());
    EXPECT_EQ(program->Wait(kWaitMs), 1) << program->Output();
    EXPECT_EQ(program->Output(), "") << "no Qt warning";
}

TEST_F(KavioViewProgram, AutomaticSnapshotOfTheFirstSupportedBoardWritesAPngAndEndsWithOne)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(zbtest::QuickStandardProtocol2Profile(0x60)));
    kavioview_test::LargeCameraBoardAnswers answers;
    answers.Install(*m_simulator);
    const std::string folder = EnterWorkFolder();
    // Board 0: the program chooses the first board it serves.
    auto program = StartProgram({"0", "out.png", "-autosave"});
    std::vector<unsigned long> progress;
    ASSERT_TRUE(zbtest::Eventually([&] { return !(progress = Windows("KavioView - ZENTA Diagnostics")).empty(); },
                                   kWaitMs))
        << program->Output();
    EXPECT_EQ(progress.size(), 1u) << "the window itself stays hidden";
    EXPECT_FALSE(zbtest::WindowIcon(m_display, progress.front()).isNull()) << "the progress shows the program's icon";
    zbtest::SaveScreenshot(m_display, progress.front(), "kavioview-autosave-progress", 3000);
    EXPECT_EQ(program->Wait(kWaitMs), 1) << program->Output();
    const QString path = QString::fromStdString(folder + "/out.png");
    ASSERT_TRUE(QFile::exists(path));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), QSize(752, 131));
    EXPECT_EQ(qGray(image.pixel(5, 0)), kavioview_test::LargeCameraBoardAnswers::Pixel(0, 5));
    EXPECT_EQ(qGray(image.pixel(5, 33)), kavioview_test::LargeCameraBoardAnswers::Pixel(1, 5));
    EXPECT_EQ(program->Output(), "") << "no Qt warning";
}

TEST_F(KavioViewProgram, WindowCarriesItsIconIdlesQuietlyAndEscapeEndsIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(zbtest::QuickStandardProtocol2Profile(0x60)));
    kavioview_test::LargeCameraBoardAnswers answers;
    answers.Install(*m_simulator);
    auto program = StartProgram({"1", "0"});
    std::vector<unsigned long> windows;
    ASSERT_TRUE(zbtest::Eventually([&] { return !(windows = Windows("KavioView - ZENTA Diagnostics")).empty(); },
                                   kWaitMs))
        << program->Output();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_FALSE(zbtest::WindowIcon(m_display, windows.front()).isNull());
    EXPECT_TRUE(zbtest::FixedSize(m_display, windows.front())) << "the window follows its contents";
    EXPECT_TRUE(zbtest::SaveScreenshot(m_display, windows.front(), "kavioview-window", kWaitMs));
    const long cpuMs = zbtest::CpuMsOver(program->Pid(), 1500);
    EXPECT_GE(cpuMs, 0);
    EXPECT_LT(cpuMs, 300) << "the window waits without spinning";
    zbtest::SendEscape(m_display, windows.front());
    EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
    EXPECT_EQ(program->Output(), "") << "no Qt warning";
}

}  // namespace kavioview_program_tests
