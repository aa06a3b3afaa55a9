// The screen-saver calls run the xscreensaver command and fall back to the GNOME one; the toggle
// closes what was started, and its posted form runs on the application's thread loop.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QCoreApplication>

#include "ScreenSaver.h"
#include "TestSandbox.h"

namespace {

class ScreenSaverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bin = zbtest::SandboxPath("screensaver-bin");
        m_log = zbtest::SandboxPath("screensaver.log");
        std::filesystem::create_directories(m_bin);
        std::filesystem::remove(m_log);
        const char* path = std::getenv("PATH");
        m_savedPath = path ? path : "";
        setenv("PATH", (m_bin + ":/usr/bin:/bin").c_str(), 1);
    }
    void TearDown() override { setenv("PATH", m_savedPath.c_str(), 1); }

    // A command that logs its name and arguments and exits with the status.
    void Stub(const std::string& name, int status)
    {
        const std::string file = m_bin + "/" + name;
        std::ofstream(file) << "#!/bin/sh\necho \"" << name << " $*\" >> '" << m_log << "'\nexit " << status << "\n";
        chmod(file.c_str(), 0755);
    }

    std::string Log()
    {
        std::ifstream in(m_log);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string m_bin;
    std::string m_log;
    std::string m_savedPath;
};

TEST_F(ScreenSaverTest, XscreensaverAloneWhenItSucceeds)
{
    Stub("xscreensaver-command", 0);
    Stub("gnome-screensaver-command", 0);
    EXPECT_TRUE(StartScreenSaver());
    EXPECT_TRUE(CloseScreenSaver());
    EXPECT_EQ(SignalMouseActivity(), 0);
    EXPECT_EQ(Log(), "xscreensaver-command -activate\nxscreensaver-command -deactivate\n"
                     "xscreensaver-command -deactivate\n");
}

TEST_F(ScreenSaverTest, GnomeCommandWhenXscreensaverFails)
{
    Stub("xscreensaver-command", 1);
    Stub("gnome-screensaver-command", 3);
    EXPECT_FALSE(StartScreenSaver());
    EXPECT_NE(SignalMouseActivity(), 0);
    Stub("gnome-screensaver-command", 0);
    EXPECT_TRUE(CloseScreenSaver());
    EXPECT_EQ(Log(), "xscreensaver-command -activate\ngnome-screensaver-command --activate\n"
                     "xscreensaver-command -deactivate\ngnome-screensaver-command --poke\n"
                     "xscreensaver-command -deactivate\ngnome-screensaver-command --deactivate\n");
}

TEST_F(ScreenSaverTest, ToggleClosesOnlyWhatStarted)
{
    Stub("xscreensaver-command", 1);
    Stub("gnome-screensaver-command", 1);
    ToggleScreenSaver();
    EXPECT_FALSE(IsScreenSaverRunning()) << "a start that failed";
    Stub("xscreensaver-command", 0);
    ToggleScreenSaver();
    EXPECT_TRUE(IsScreenSaverRunning());
    ToggleScreenSaver();
    EXPECT_FALSE(IsScreenSaverRunning());
    EXPECT_EQ(Log(), "xscreensaver-command -activate\ngnome-screensaver-command --activate\n"
                     "xscreensaver-command -activate\nxscreensaver-command -deactivate\n");
}

TEST_F(ScreenSaverTest, PostedToggleRunsOnTheApplicationLoopNotTheCaller)
{
    Stub("xscreensaver-command", 0);
    PostScreenSaverToggle();  // without an application: nothing
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    PostScreenSaverToggle();
    EXPECT_EQ(Log(), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(Log(), "xscreensaver-command -activate\n");
    EXPECT_TRUE(CloseScreenSaver());
}

}  // namespace
