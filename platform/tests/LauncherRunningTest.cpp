#include "AppHelpers.h"
#include "Eventually.h"
#include "PathTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include <string>
#include <vector>

extern char** environ;

namespace {

using pathtest::W;

std::string Basename(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// Runs processes from files of this test's folder and ends them afterwards.
class ExecutableRunningTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = pathtest::TestDir(); }

    void TearDown() override
    {
        for (pid_t pid : m_children) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    std::string Program(const std::string& name, const std::string& content)
    {
        const std::string path = m_dir + "/" + name;
        pathtest::WriteText(path, content);
        chmod(path.c_str(), 0755);
        return path;
    }

    // A copy of sleep, so the process's executable is the file itself.
    std::string Binary(const std::string& name) { return Program(name, pathtest::ReadText("/bin/sleep")); }

    std::string Script(const std::string& name) { return Program(name, "#!/bin/sh\nwhile :; do sleep 1; done\n"); }

    void Run(const std::vector<std::string>& words)
    {
        std::vector<char*> argv;
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(0, posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ));
        m_children.push_back(pid);
    }

    // The executable file of the n-th started process; empty when it cannot be read.
    std::string ExecutableOf(size_t n) const
    {
        char target[PATH_MAX];
        const std::string link = "/proc/" + std::to_string(m_children.at(n)) + "/exe";
        const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
        return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
    }

    std::string m_dir;
    std::vector<pid_t> m_children;
};

TEST_F(ExecutableRunningTest, ABinaryCountsWhileItRuns)
{
    const std::string marker = Binary("Marker");
    EXPECT_FALSE(IsExecutableRunning(marker.c_str()));
    Run({marker, "60"});
    EXPECT_TRUE(zbtest::Eventually([&] { return IsExecutableRunning(marker.c_str()); }, 10000));
    EXPECT_TRUE(IsExecutableRunning(W(marker)));
    // The same file named through a detour.
    EXPECT_TRUE(IsExecutableRunning((m_dir + "/./Marker").c_str()));
    TearDown();
    m_children.clear();
    EXPECT_FALSE(IsExecutableRunning(marker.c_str()));
}

TEST_F(ExecutableRunningTest, AScriptCountsByItsOwnFile)
{
    const std::string script = Script("ZENTA Board Tools");
    Run({script});
    EXPECT_TRUE(zbtest::Eventually([&] { return IsExecutableRunning(script.c_str()); }, 10000));
    // Another file of the same name is another program.
    pathtest::MakeFolder(m_dir + "/other");
    const std::string namesake = Script("other/ZENTA Board Tools");
    EXPECT_FALSE(IsExecutableRunning(namesake.c_str()));
}

TEST_F(ExecutableRunningTest, ProcessesThatOnlyNameTheFileDoNotCount)
{
    const std::string program = Script("Hoverdeck");
    // A viewer of the file, and a program that merely has the file's name.
    Run({"/usr/bin/tail", "-n", "0", "-f", program});
    Run({Binary("Hoverdeck.log"), "60"});
    Run({"/bin/bash", "-c", "exec -a '" + program + "' sleep 60"});
    // posix_spawn returns once tail and the copy run; the shell still has to exec sleep.
    ASSERT_TRUE(zbtest::Eventually([&] { return Basename(ExecutableOf(2)) == "sleep"; }, 10000));
    ASSERT_EQ(Basename(ExecutableOf(0)), "tail");
    EXPECT_FALSE(IsExecutableRunning(program.c_str()));
}

TEST_F(ExecutableRunningTest, NothingRunsAMissingFile)
{
    EXPECT_FALSE(IsExecutableRunning((m_dir + "/missing").c_str()));
    EXPECT_FALSE(IsExecutableRunning(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(IsExecutableRunning(""));
}

}  // namespace
