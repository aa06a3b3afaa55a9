#include "TestSandbox.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// A pid that named a process a moment ago and names none now.
pid_t EndedPid()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A short folder as a process of another pid namespace makes it: its pid names nobody here.
std::string ForeignFolder(pid_t pid)
{
    std::string pattern = "/tmp/zbs." + std::to_string(pid) + ".XXXXXX";
    EXPECT_NE(nullptr, mkdtemp(pattern.data()));
    return pattern;
}

// A folder whose pid names nobody here is kept while it is held locked (its process lives in
// another pid namespace), and goes once nobody holds it.
TEST(SandboxSweep, AFolderIsTakenOnlyOnceNobodyHoldsIt)
{
    const std::string folder = ForeignFolder(EndedPid());
    const int held = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(0, flock(held, LOCK_SH));
    zbtest::SweepOrphanedSandboxes();
    EXPECT_TRUE(zbtest::Exists(folder)) << "a live folder was swept";
    close(held);
    zbtest::SweepOrphanedSandboxes();
    EXPECT_FALSE(zbtest::Exists(folder));
    zbtest::RemoveTree(folder);
}

TEST(SandboxSweep, AnUnheldFolderGoesWhenItsPidNamesNobody)
{
    const std::string folder = ForeignFolder(EndedPid());
    zbtest::SweepOrphanedSandboxes();
    EXPECT_FALSE(zbtest::Exists(folder));
    zbtest::RemoveTree(folder);
}

TEST(SandboxSweep, ThisProcesssOwnFoldersStay)
{
    const std::string folder = zbtest::MakeShortFolder();
    zbtest::SweepOrphanedSandboxes();
    EXPECT_TRUE(zbtest::Exists(folder));
    EXPECT_TRUE(zbtest::RemoveTree(folder));
}

}  // namespace
