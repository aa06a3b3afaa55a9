// The programs Launchdeck and ZENTAHelpButton as a user meets them: the installed menu entries
// and icons, the pictures, --help, the tray icon docked in a tray with its menu, the help dialog,
// second starts, a line for every program that cannot be started, no Qt warning and no busy loop;
// each window saved as a picture for review. Against the real service on a private X server.

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Artwork.h"
#include "BoardOneServiceTest.h"
#include "CIPCClient.h"
#include "ControllerProfiles.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProgramWindows.h"
#include "QtTestApplication.h"
#include "RunProgram.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestSandbox.h"
#include "TrayHost.h"
#include "TrayPictures.h"
#include "WindowMessages.h"

#include <X11/Xlib.h>

#include "XlibMacrosOff.h"

extern char** environ;

namespace {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 180000;
const char kHelpTitle[] = "Help and Support for Your ZENTA Board Interactive Whiteboard";

// Lines of a program's output that Qt prints as warnings.
std::vector<std::string> QtWarnings(const std::string& output)
{
    std::vector<std::string> found;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
        for (const char* mark : {"QObject::", "QLayout", "QPainter", "QWidget::", "QSystemTrayIcon", "qt.", "QXcb",
                                 "QMetaObject", "Warning:"})
            if (line.find(mark) != std::string::npos) {
                found.push_back(line);
                break;
            }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return found;
}

TEST(TrayDesktopEntries, TheInstallPutsAValidEntryAndIconForEachProgram)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_EQ(0, zbtest::RunProgram({ZB_CMAKE_COMMAND, "--install", ZB_BUILD_DIR, "--prefix",
                                     prefix.path().toStdString(), "--component", "DesktopEntry"},
                                    environ, 60000));
    QtTestApplication application("minimal", "Launchdeck");
    for (const char* name : {"launchdeck", "zentahelpbutton"}) {
        const QString entry = prefix.path() + "/share/applications/" + name + ".desktop";
        ASSERT_TRUE(QFile::exists(entry)) << name;
        EXPECT_EQ(0, zbtest::RunProgram({"desktop-file-validate", entry.toStdString()}, environ, 30000)) << name;
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains(QByteArray("\nIcon=") + name + "\n")) << name;
        const QImage icon =
            QIcon(prefix.path() + "/share/icons/hicolor/scalable/apps/" + name + ".svg").pixmap(64).toImage();
        EXPECT_EQ(icon.size(), QSize(64, 64)) << name;
        EXPECT_FALSE(zbtest::OneColour(icon)) << name;
    }
}

TEST(TrayPictures, EveryPictureTheProgramsShowIsDrawn)
{
    QtTestApplication application("minimal", "Launchdeck");
    InitTrayPictures();
    const char* const pictures[] = {
        ":1982", ":1983", ":1984", ":BoardLockLarge", ":BoardUnlock", ":SkyquillUnlock", ":/Launchdeck/AppIcon",
        ":/ZENTAHelpButton/resources/ZENTABoardToolsWithShading.ico", ":/ZENTAHelpButton/resources/Veraze.png",
        ":/ZENTAHelpButton/resources/Help.png", ":/ZENTAHelpButton/resources/Support.png",
        ":/ZENTAHelpButton/resources/ConnectionWizard.png",
        ":/ZENTAHelpButton/resources/TouchRecognitionSettings.png",
    };
    for (const char* picture : pictures) {
        const QImage image = artwork::Icon(QString::fromLatin1(picture)).pixmap(32).toImage();
        EXPECT_FALSE(image.isNull()) << picture;
        EXPECT_FALSE(zbtest::OneColour(image)) << picture;
    }
    // The three tray states differ.
    const QImage notReady = artwork::Icon(":1982").pixmap(16).toImage();
    EXPECT_NE(zbtest::Pixels(notReady), zbtest::Pixels(artwork::Icon(":1983").pixmap(16).toImage()));
    EXPECT_NE(zbtest::Pixels(notReady), zbtest::Pixels(artwork::Icon(":1984").pixmap(16).toImage()));
}

TEST(TrayPrograms, HelpPrintsTheCommandLineAndEnds)
{
    for (const char* program : {ZB_LAUNCHDECK_PROGRAM, ZB_HELPBUTTON_PROGRAM}) {
        const std::string output = zbtest::SandboxPath("help.txt");
        ASSERT_EQ(0, zbtest::RunProgram({program, "--help"}, environ, kWaitMs, output)) << program;
        std::ifstream file(output);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.rfind("Usage: ", 0), 0u) << text;
    }
}

class TrayWalkThrough : public zbtest::BoardOneServiceTest {
protected:
    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
        StopBoardOne();
    }

    void PrepareProgram()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        ASSERT_NO_FATAL_FAILURE(UseDisplay());
    }

    // The programs' environment and the test's own connection to the X server of Prepare.
    void UseDisplay()
    {
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        for (const char* name : {"DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "XDG_CURRENT_DESKTOP"})
            unsetenv(name);
        const std::string leaks = zbtest::SandboxPath("tray-lsan.supp");
        std::ofstream(leaks) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\n";
        setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + leaks).c_str(), 1);
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_NE(m_display, nullptr);
    }

    void StartService()
    {
        shelltest::WriteServiceString("Machine", "VersionNumber", shelltest::ProgramVersion());
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
    }

    std::unique_ptr<zbtest::ServiceProcess> StartProgram(const char* program, const std::vector<std::string>& arguments)
    {
        auto started = std::make_unique<zbtest::ServiceProcess>(program, arguments, m_x->Display());
        EXPECT_TRUE(started->Started());
        return started;
    }

    // xdotool with the test's display.
    bool XDoTool(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "xdotool");
        return zbtest::RunProgram(arguments, environ, kWaitMs) == 0;
    }

    void Screenshot(unsigned long window, const std::string& name)
    {
        EXPECT_TRUE(zbtest::SaveScreenshot(m_display, window, name, kWaitMs)) << name;
    }

    void ExpectQuiet(zbtest::ServiceProcess& program, const char* what)
    {
        const long cpu = zbtest::CpuMsOver(program.Pid(), 2000);
        EXPECT_GE(cpu, 0) << what;
        EXPECT_LT(cpu, 400) << what << " spins while idle";
    }

    Display* m_display = nullptr;
};

TEST_F(TrayWalkThrough, TheStartCenterDocksItsIconOpensItsMenuAndStartsOnce)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    ASSERT_NO_FATAL_FAILURE(StartService());
    zbtest::TrayHost tray(m_x->Display());
    ASSERT_TRUE(tray.Running());
    auto deck = StartProgram(ZB_LAUNCHDECK_PROGRAM, {});
    ASSERT_TRUE(zbtest::Eventually([&] { return tray.DockedIcons().size() == 1; }, kWaitMs)) << deck->Output();
    const unsigned long icon = tray.DockedIcons().front();
    Screenshot(tray.HostWindow(), "tray-icon");

    // A second start ends at once and docks nothing.
    auto second = StartProgram(ZB_LAUNCHDECK_PROGRAM, {});
    EXPECT_EQ(second->Wait(kWaitMs), 0) << second->Output();
    EXPECT_TRUE(deck->Running());

    // The right button opens the menu at once; the keys reach the sub-menu.
    ASSERT_TRUE(XDoTool({"mousemove", "--window", std::to_string(icon), "8", "8", "click", "3"}));
    const unsigned long root = DefaultRootWindow(m_display);
    Screenshot(root, "tray-menu");
    ASSERT_TRUE(XDoTool({"key", "--delay", "150", "Down", "Down", "Down", "Right"}));
    Screenshot(root, "tray-other-tools");
    ASSERT_TRUE(XDoTool({"key", "--delay", "150", "Escape", "Escape"}));
    ExpectQuiet(*deck, "Launchdeck");

    // No marker or toolbar is installed in the sandbox: each is named once.
    ASSERT_TRUE(zbtest::Eventually([&] { return deck->Output().find("/Hoverdeck") != std::string::npos; }, kWaitMs));
    EXPECT_EQ(zbtest::Count(deck->Output(), "Launchdeck: cannot start "), 2u) << deck->Output();
    EXPECT_NE(deck->Output().find("/Marker\n"), std::string::npos) << deck->Output();

    // "Exit", the last entry, ends the program.
    ASSERT_TRUE(XDoTool({"mousemove", "--window", std::to_string(icon), "8", "8", "click", "3"}));
    ASSERT_TRUE(XDoTool({"key", "--delay", "150", "Up", "Return"}));
    EXPECT_EQ(deck->Wait(kWaitMs), 0) << deck->Output();
    EXPECT_TRUE(QtWarnings(deck->Output()).empty()) << deck->Output();
}

TEST_F(TrayWalkThrough, WithoutTheServiceTheStartCenterShowsNoBoardAndStaysQuiet)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    zbtest::TrayHost tray(m_x->Display());
    ASSERT_TRUE(tray.Running());
    auto deck = StartProgram(ZB_LAUNCHDECK_PROGRAM, {});
    ASSERT_TRUE(zbtest::Eventually([&] { return tray.DockedIcons().size() == 1; }, kWaitMs)) << deck->Output();
    const unsigned long icon = tray.DockedIcons().front();
    Screenshot(tray.HostWindow(), "tray-icon-no-service");
    ExpectQuiet(*deck, "Launchdeck without the service");
    ASSERT_TRUE(XDoTool({"mousemove", "--window", std::to_string(icon), "8", "8", "click", "3"}));
    Screenshot(DefaultRootWindow(m_display), "tray-menu-no-service");
    ASSERT_TRUE(XDoTool({"key", "--delay", "150", "Up", "Return"}));
    EXPECT_EQ(deck->Wait(kWaitMs), 0) << deck->Output();
    EXPECT_TRUE(QtWarnings(deck->Output()).empty()) << deck->Output();
}

TEST_F(TrayWalkThrough, ALockFromAnotherProgramShowsTheLockedDialogAndBalloonAndItsButtonUnlocks)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    // The service traces its SDK messages, the mute balloon among them.
    ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile(), 0x21));
    ASSERT_NO_FATAL_FAILURE(UseDisplay());
    zbtest::TrayHost tray(m_x->Display());
    ASSERT_TRUE(tray.Running());
    auto deck = StartProgram(ZB_LAUNCHDECK_PROGRAM, {});
    ASSERT_TRUE(zbtest::Eventually([&] { return tray.DockedIcons().size() == 1; }, kWaitMs)) << deck->Output();

    // Another program locks every board; the service tells of the mute and the dialog comes up.
    int lockAll = 4;
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            return CIPCClient::PostMessage(FindWindow(L"ZENTABoardToolsUniqueClass"),
                                           RegisterIPCMessage(L"ZB_TOOLS_LOCK"), &lockAll, 1);
        },
        kWaitMs));
    std::vector<unsigned long> dialogs;
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return (dialogs = zbtest::WindowsTitled(m_display, "Boards Locked")).size() == 1; }, kWaitMs))
        << deck->Output() << Log();
    const unsigned long dialog = dialogs.front();
    EXPECT_TRUE(zbtest::FixedSize(m_display, dialog));
    Screenshot(dialog, "boards-locked-dialog");

    // A touch on the locked board raises the locked balloon beside the dialog.
    const unsigned long root = DefaultRootWindow(m_display);
    const QImage before = zbtest::Grab(m_display, root);
    m_simulator->Touch(0, 2000, 2000);
    ASSERT_TRUE(LoggedWithin("Send mute bubble notification", kWaitMs)) << Log();
    EXPECT_TRUE(zbtest::Eventually([&] { return zbtest::Grab(m_display, root) != before; }, kWaitMs));
    Screenshot(root, "boards-locked-balloon");

    // The dialog's button unlocks the boards and takes the dialog away.
    ASSERT_TRUE(XDoTool({"mousemove", "--window", std::to_string(dialog), "80", "38", "click", "1"}));
    EXPECT_TRUE(zbtest::Eventually([&] { return zbtest::WindowsTitled(m_display, "Boards Locked").empty(); }, kWaitMs))
        << deck->Output();
    EXPECT_TRUE(deck->Running());
    EXPECT_TRUE(QtWarnings(deck->Output()).empty()) << deck->Output();
}

TEST_F(TrayWalkThrough, TheHelpButtonShowsItsDialogOnceAndEndsWhenClosed)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    auto help = StartProgram(ZB_HELPBUTTON_PROGRAM, {"-board3"});
    std::vector<unsigned long> windows;
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return (windows = zbtest::WindowsTitled(m_display, kHelpTitle)).size() == 1; }, kWaitMs))
        << help->Output();
    const unsigned long dialog = windows.front();
    EXPECT_TRUE(zbtest::FixedSize(m_display, dialog));
    const QImage icon = zbtest::WindowIcon(m_display, dialog);
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(zbtest::OneColour(icon));
    Screenshot(dialog, "help-button");

    auto second = StartProgram(ZB_HELPBUTTON_PROGRAM, {});
    EXPECT_EQ(second->Wait(kWaitMs), 0) << second->Output();
    EXPECT_EQ(zbtest::WindowsTitled(m_display, kHelpTitle).size(), 1u);
    ExpectQuiet(*help, "ZENTAHelpButton");

    // The settings program is not installed: the touch settings name it and the dialog stays.
    ASSERT_TRUE(XDoTool({"mousemove", "--window", std::to_string(dialog), "265", "220", "click", "1"}));
    ASSERT_TRUE(zbtest::Eventually([&] { return help->Output().find("/Tunewell") != std::string::npos; }, kWaitMs))
        << help->Output();
    EXPECT_EQ(zbtest::Count(help->Output(), "ZENTAHelpButton: cannot start "), 1u) << help->Output();
    EXPECT_TRUE(help->Running());

    zbtest::RequestClose(m_display, dialog);
    EXPECT_EQ(help->Wait(kWaitMs), 0) << help->Output();
    EXPECT_TRUE(QtWarnings(help->Output()).empty()) << help->Output();
}

}  // namespace
