#include "CAppLauncher.h"
#include "Eventually.h"
#include "PathTestSupport.h"
#include "ProcStat.h"
#include "RunningScripts.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using pathtest::Box;
using pathtest::W;

// Records "$0" and every argument, NUL-separated, then marks the record complete.
const char kRecorder[] =
    "#!/bin/sh\n"
    "out=\"$STUB_LOG/${0##*/}.$$\"\n"
    "printf '%s\\0' \"$0\" \"$@\" > \"$out\"\n"
    ": > \"$out.done\"\n";

// Records its own process id and session id ("pid sid") in one write, with shell built-ins only.
const char kSessionRecorder[] =
    "#!/bin/sh\n"
    "read -r line < /proc/$$/stat\n"
    "set -- $line\n"
    "echo \"$$ $6\" > \"$STUB_LOG/session\"\n";

// This process's children that ended and were never waited for.
int ZombieChildren()
{
    int zombies = 0;
    if (DIR* dir = opendir("/proc")) {
        while (const dirent* entry = readdir(dir)) {
            const std::optional<zbtest::ProcStat> stat =
                zbtest::ReadProcStat(std::string("/proc/") + entry->d_name + "/stat");
            if (stat && stat->state == 'Z' && stat->parent == getpid())
                ++zombies;
        }
        closedir(dir);
    }
    return zombies;
}

typedef std::vector<std::string> Call;  // program path, then its arguments

// Stub programs in sandbox folders on PATH; each start leaves a record in the log folder.
class AppHelpersLauncher : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION"})
            unsetenv(name);
        m_savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        m_root = Box(::testing::UnitTest::GetInstance()->current_test_info()->name());
        pathtest::MakeFolder(m_root);
        m_log = Dir("stub-log");
        pathtest::MakeFolder(m_log);
        setenv("STUB_LOG", m_log.c_str(), 1);
        pathtest::MakeFolder(Dir("a"));
        pathtest::MakeFolder(Dir("b"));
        setenv("PATH", (":" + Dir("a") + "::" + Dir("b") + ":").c_str(), 1);
    }
    void TearDown() override { setenv("PATH", m_savedPath.c_str(), 1); }

    // A path inside this test's own folder.
    std::string Dir(const std::string& relative) const { return m_root + "/" + relative; }

    void Stub(const std::string& folder, const std::string& name)
    {
        const std::string path = Dir(folder) + "/" + name;
        pathtest::WriteText(path, kRecorder);
        chmod(path.c_str(), 0755);
    }

    std::vector<std::string> DoneRecords() const
    {
        std::vector<std::string> done;
        if (DIR* dir = opendir(m_log.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name.size() > 5 && name.compare(name.size() - 5, 5, ".done") == 0)
                    done.push_back(m_log + "/" + name.substr(0, name.size() - 5));
            }
            closedir(dir);
        }
        return done;
    }

    // Whether every stub that was started has written its record. The launcher returns once
    // its program runs, so a stub started by then is a process or has left its record.
    bool StubsSettled() const
    {
        const std::vector<std::string> records = DoneRecords();
        for (pid_t pid : zbtest::ScriptsRunningBelow(m_root)) {
            const std::string suffix = "." + std::to_string(pid);
            if (std::none_of(records.begin(), records.end(), [&](const std::string& record) {
                    return record.size() > suffix.size() &&
                           record.compare(record.size() - suffix.size(), suffix.size(), suffix) == 0;
                }))
                return false;
        }
        return true;
    }

    // Waits for exactly one start and returns it.
    Call SingleCall() const
    {
        EXPECT_TRUE(zbtest::Eventually([this] { return !DoneRecords().empty() && StubsSettled(); }, 10000));
        const std::vector<std::string> records = DoneRecords();
        EXPECT_EQ(1u, records.size());
        if (records.empty())
            return Call();
        Call call;
        const std::string bytes = pathtest::ReadText(records.front());
        for (size_t start = 0; start < bytes.size();) {
            const size_t end = bytes.find('\0', start);
            call.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        return call;
    }

    void ExpectNothingStarted() const
    {
        EXPECT_TRUE(zbtest::Eventually([this] { return StubsSettled(); }, 10000));
        EXPECT_TRUE(DoneRecords().empty());
    }

    std::string m_savedPath;
    std::string m_root;
    std::string m_log;
};

TEST_F(AppHelpersLauncher, PathFolderOrderWinsOverProgramOrder)
{
    Stub("a", "opera");
    Stub("b", "firefox");
    EXPECT_TRUE(CAppLauncher::OpenOtherBrowser(W("http://zenta.com/")));
    EXPECT_EQ((Call{Dir("a") + "/opera", "http://zenta.com/"}), SingleCall());
}

TEST_F(AppHelpersLauncher, UrlIsOneArgumentAndNeverReachesAShell)
{
    Stub("b", "firefox");
    const std::string url = "http://x/a b?q=\"1\"&r=$(touch " + Dir("pwned") + ");'s`id`";
    EXPECT_TRUE(CAppLauncher::OpenOtherBrowser(W(url)));
    EXPECT_EQ((Call{Dir("b") + "/firefox", url}), SingleCall());
    EXPECT_FALSE(pathtest::Exists(Dir("pwned")));
}

TEST_F(AppHelpersLauncher, CalculatorsByDesktop)
{
    const struct {
        const char* session;
        const char* expected;
    } cases[] = {
        {"kde", "xcalc"},  // kcalc is missing: the next name of the list
        {"gnome", "gnome-calculator"},
        {"xfce", "xcalc"},
    };
    Stub("b", "xcalc");
    Stub("a", "gnome-calculator");
    for (const auto& c : cases) {
        pathtest::RemoveTreeContents(m_log);
        setenv("DESKTOP_SESSION", c.session, 1);
        EXPECT_TRUE(CAppLauncher::OpenCalculator()) << c.session;
        const Call call = SingleCall();
        ASSERT_EQ(1u, call.size()) << c.session;  // no arguments
        EXPECT_EQ(c.expected, call[0].substr(call[0].rfind('/') + 1)) << c.session;
    }
}

TEST_F(AppHelpersLauncher, DesktopBrowserIsXdgOpenWithTheUrl)
{
    Stub("a", "xdg-open");
    Stub("b", "firefox");
    setenv("DESKTOP_SESSION", "gnome", 1);
    EXPECT_TRUE(CAppLauncher::OpenDefaultBrowser(W("http://zenta.com/help")));
    EXPECT_EQ((Call{Dir("a") + "/xdg-open", "http://zenta.com/help"}), SingleCall());
}

TEST_F(AppHelpersLauncher, MissingDesktopOpenerFallsBackToBrowsers)
{
    Stub("b", "konqueror");
    setenv("DESKTOP_SESSION", "kde", 1);
    EXPECT_TRUE(CAppLauncher::OpenDefaultBrowser(W("http://zenta.com/")));
    EXPECT_EQ((Call{Dir("b") + "/konqueror", "http://zenta.com/"}), SingleCall());
}

TEST_F(AppHelpersLauncher, HelpOnKdeTriesBrowsersBeforeTheDesktopOpener)
{
    Stub("a", "xdg-open");
    Stub("b", "mozilla");
    setenv("DESKTOP_SESSION", "kde", 1);
    EXPECT_TRUE(CAppLauncher::OpenDefaultBrowserForHelp(W("http://zenta.com/")));
    EXPECT_EQ((Call{Dir("b") + "/mozilla", "http://zenta.com/"}), SingleCall());
}

TEST_F(AppHelpersLauncher, PdfViewerGetsThePathAsOneArgument)
{
    Stub("b", "evince");
    const std::string file = Dir("my manual.pdf");
    pathtest::WriteText(file, "%PDF");
    setenv("DESKTOP_SESSION", "xfce", 1);
    EXPECT_TRUE(CAppLauncher::OpenPDFViewer(W(file)));
    EXPECT_EQ((Call{Dir("b") + "/evince", file}), SingleCall());
}

TEST_F(AppHelpersLauncher, PdfViewerOnKdeUsesXdgOpen)
{
    Stub("a", "xdg-open");
    Stub("a", "xpdf");
    const std::string file = Dir("manual.pdf");
    pathtest::WriteText(file, "%PDF");
    setenv("DESKTOP_SESSION", "kde", 1);
    EXPECT_TRUE(CAppLauncher::OpenPDFViewer(W(file)));
    EXPECT_EQ((Call{Dir("a") + "/xdg-open", file}), SingleCall());
}

TEST_F(AppHelpersLauncher, RefusesWithoutStartingAnything)
{
    Stub("a", "xdg-open");
    Stub("a", "firefox");
    Stub("a", "xpdf");
    setenv("DESKTOP_SESSION", "gnome", 1);
    EXPECT_FALSE(CAppLauncher::OpenPDFViewer(W(Dir("missing.pdf"))));
    EXPECT_FALSE(CAppLauncher::OpenDefaultBrowser(W("--new-instance")));
    ExpectNothingStarted();

    unsetenv("PATH");
    EXPECT_FALSE(CAppLauncher::OpenOtherBrowser(W("http://zenta.com/")));
    setenv("PATH", Dir("b").c_str(), 1);
    EXPECT_FALSE(CAppLauncher::OpenOtherCalculator());
    ExpectNothingStarted();
}

TEST_F(AppHelpersLauncher, StartedProgramLeadsASessionOfItsOwnAndIsReaped)
{
    const std::string program = Dir("a") + "/session-stub";
    pathtest::WriteText(program, kSessionRecorder);
    chmod(program.c_str(), 0755);
    ASSERT_TRUE(CAppLauncher::StartProgram(W(program), QStringList()));

    const std::string record = m_log + "/session";
    ASSERT_TRUE(zbtest::Eventually([&] { return !pathtest::ReadText(record).empty(); }, 10000));
    std::istringstream ids(pathtest::ReadText(record));
    pid_t pid = 0, session = 0;
    ASSERT_TRUE(ids >> pid >> session);
    EXPECT_EQ(pid, session);
    EXPECT_NE(getsid(0), session);
    EXPECT_TRUE(zbtest::Eventually([] { return ZombieChildren() == 0; }, 10000));
}

TEST_F(AppHelpersLauncher, StartProgramFailsForWhatCannotRun)
{
    const std::string plain = Dir("a") + "/not-executable";
    pathtest::WriteText(plain, kRecorder);
    chmod(plain.c_str(), 0644);
    for (const std::string& path : {std::string(), Dir("a") + "/missing", plain, Dir("a")})
        EXPECT_FALSE(CAppLauncher::StartProgram(W(path), QStringList())) << path;
    ExpectNothingStarted();
}

}  // namespace
