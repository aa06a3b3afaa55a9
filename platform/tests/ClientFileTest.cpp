// Files named by a client: which paths are taken, and what is appended to them.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "ClientFile.h"
#include "CAppLauncher.h"
#include "CReportWriter.h"
#include "Eventually.h"
#include "FileFixtures.h"
#include "TestSandbox.h"

using winfixture::Exists;
using winfixture::ReadText;
using winfixture::WriteText;

namespace {

// A user id other than this process's, for files of another user (needs root to hand out).
const uid_t kOtherUser = 65534;

bool AppendThrough(const std::string& path, const std::string& text, CAtlString* reason = nullptr)
{
    const int fd = OpenClientFileForAppend(CAtlString(path.c_str()), reason);
    if (fd < 0)
        return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

// The program file that was checked is the one that runs, even when another file has taken its
// path between the check and the start.
TEST(ClientFile, TheProgramFileCheckedIsTheFileRun)
{
    const std::string path = zbtest::SandboxPath("room control");
    const std::string out = zbtest::SandboxPath("ran");
    const auto script = [&](const std::string& file, const char* word) {
        WriteText(file, "#!/bin/sh\necho " + std::string(word) + " > '" + out + "'\n");
        ASSERT_EQ(0, chmod(file.c_str(), 0755));
    };
    script(path, "checked");
    CAtlString reason;
    const int program = OpenTrustedProgramFile(CAtlString(path.c_str()), &reason);
    ASSERT_GE(program, 0) << CAtlStringToAscii(reason);
    const std::string other = zbtest::SandboxPath("other");
    script(other, "swapped");
    ASSERT_EQ(0, std::rename(other.c_str(), path.c_str()));
    ASSERT_TRUE(CAppLauncher::StartProgramFile(program, CAtlString(path.c_str()), QStringList()));
    close(program);
    EXPECT_TRUE(zbtest::Eventually([&] { return ReadText(out) == "checked\n"; }, 20000)) << ReadText(out);

    ASSERT_EQ(0, chmod(path.c_str(), 0775));
    EXPECT_LT(OpenTrustedProgramFile(CAtlString(path.c_str()), &reason), 0);
    EXPECT_STREQ(CAtlStringToAscii(reason), "other users may change the file");
    ASSERT_EQ(0, chmod(path.c_str(), 0644));
    EXPECT_LT(OpenTrustedProgramFile(CAtlString(path.c_str()), &reason), 0);
    EXPECT_STREQ(CAtlStringToAscii(reason), "the file may not be executed");
}

TEST(ClientFile, AppendsToAnExistingFileOfTheUser)
{
    const std::string path = zbtest::SandboxPath("existing.html");
    WriteText(path, "head");
    ASSERT_TRUE(AppendThrough(path, "+tail"));
    EXPECT_EQ(ReadText(path), "head+tail");
}

TEST(ClientFile, ReadsAnExistingFileOfTheUserAndNoMissingOne)
{
    const std::string path = zbtest::SandboxPath("image.hex");
    WriteText(path, "data");
    const int fd = OpenClientFileForRead(CAtlString(path.c_str()), nullptr);
    ASSERT_GE(fd, 0);
    char text[8] = {};
    EXPECT_EQ(read(fd, text, sizeof(text)), 4);
    close(fd);
    EXPECT_STREQ(text, "data");
    EXPECT_LT(OpenClientFileForRead(CAtlString(zbtest::SandboxPath("missing.hex").c_str()), nullptr), 0);
    EXPECT_FALSE(Exists(zbtest::SandboxPath("missing.hex")));
}

TEST(ClientFile, CreatesANewFileInAFolderOfTheUserWithTheUmasksMode)
{
    const std::string path = zbtest::SandboxPath("new.html");
    const mode_t old = umask(027);
    const bool appended = AppendThrough(path, "body");
    umask(old);
    ASSERT_TRUE(appended);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadText(path), "body");
}

struct RefusedCase {
    const char* name;
    // Makes what the case needs and returns the path to hand in; an empty string skips the case.
    std::function<std::string()> prepare;
};

class ClientFileRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ClientFileRefused, OpensNothingAndSaysWhy)
{
    const std::string path = GetParam().prepare();
    if (path.empty())
        GTEST_SKIP() << "needs root to make files of another user";
    CAtlString reason;
    EXPECT_LT(OpenClientFileForAppend(CAtlString(path.c_str()), &reason), 0);
    EXPECT_FALSE(reason.IsEmpty());
    CAtlString readReason;
    EXPECT_LT(OpenClientFileForRead(CAtlString(path.c_str()), &readReason), 0) << "read";
    EXPECT_FALSE(readReason.IsEmpty());
}

std::string Linked(const char* name, const std::string& target)
{
    const std::string link = zbtest::SandboxPath(name);
    EXPECT_EQ(symlink(target.c_str(), link.c_str()), 0);
    return link;
}

std::string OwnedByOtherUser(const std::string& path, bool folder)
{
    if (geteuid() != 0)
        return "";
    if (folder)
        mkdir(path.c_str(), 0777);
    else
        WriteText(path, "theirs");
    EXPECT_EQ(chown(path.c_str(), kOtherUser, kOtherUser), 0);
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ClientFileRefused,
    ::testing::Values(
        RefusedCase{"Relative", [] { return std::string("report.html"); }},
        RefusedCase{"Root", [] { return std::string("/"); }},
        RefusedCase{"Folder", [] { return zbtest::SandboxPath("."); }},
        RefusedCase{"DotDot", [] { return zbtest::SandboxPath(".."); }},
        RefusedCase{"ExistingFolder",
                    [] {
                        const std::string path = zbtest::SandboxPath("folder");
                        mkdir(path.c_str(), 0700);
                        return path;
                    }},
        RefusedCase{"LinkToAFile",
                    [] {
                        const std::string target = zbtest::SandboxPath("target.html");
                        WriteText(target, "x");
                        return Linked("file-link.html", target);
                    }},
        RefusedCase{"DanglingLink", [] { return Linked("dangling.html", zbtest::SandboxPath("missing.html")); }},
        RefusedCase{"Fifo",
                    [] {
                        const std::string path = zbtest::SandboxPath("fifo");
                        mkfifo(path.c_str(), 0600);
                        return path;
                    }},
        RefusedCase{"MissingFolder", [] { return zbtest::SandboxPath("no-folder/report.html"); }},
        RefusedCase{"FileOfAnotherUser",
                    [] { return OwnedByOtherUser(zbtest::SandboxPath("theirs.html"), false); }},
        RefusedCase{"NewFileInAFolderOfAnotherUser",
                    [] { return OwnedByOtherUser(zbtest::SandboxPath("their-folder"), true) + "/new.html"; }},
        // The kernel's files of this very process, which belong to its user.
        RefusedCase{"ProcessMemory", [] { return std::string("/proc/self/mem"); }},
        RefusedCase{"ProcessName", [] { return std::string("/proc/self/comm"); }},
        RefusedCase{"OomScore", [] { return std::string("/proc/self/oom_score_adj"); }},
        RefusedCase{"TimerSlack", [] { return std::string("/proc/self/timerslack_ns"); }},
        RefusedCase{"NewFileInProc", [] { return std::string("/proc/self/report.html"); }},
        RefusedCase{"SysFile", [] { return std::string("/sys/kernel/report.html"); }},
        // The path's text names an ordinary folder; its file system is the kernel's.
        RefusedCase{"ProcThroughALinkedFolder", [] { return Linked("kernel", "/proc/self") + "/comm"; }}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(ClientFile, RefusedPathsLeaveTheirTargetsAlone)
{
    const std::string target = zbtest::SandboxPath("kept.html");
    WriteText(target, "kept");
    const std::string link = Linked("kept-link.html", target);
    EXPECT_FALSE(AppendThrough(link, "more"));
    EXPECT_EQ(ReadText(target), "kept");
    EXPECT_FALSE(AppendThrough(zbtest::SandboxPath("no-folder/x.html"), "x"));
    EXPECT_FALSE(Exists(zbtest::SandboxPath("no-folder")));
}

TEST(ClientFile, TheProcessNameStaysWhenItsFileIsNamed)
{
    const std::string name = ReadText("/proc/self/comm");
    EXPECT_FALSE(AppendThrough("/proc/self/comm", "renamed"));
    EXPECT_EQ(ReadText("/proc/self/comm"), name);
}

TEST(ClientFile, TheWriterAppendsOnlyToAcceptedPaths)
{
    const std::string accepted = zbtest::SandboxPath("accepted.html");
    WriteText(accepted, "head");
    CReportWriter writer(CZentaFilePath(CAtlString(accepted.c_str())));
    CAtlString reason;
    ASSERT_TRUE(writer.OpenClientFile(&reason));
    EXPECT_TRUE(writer.WriteFooter());
    writer.Close();
    EXPECT_EQ(ReadText(accepted), "head</body></html>");

    writer.SetFilePath(CZentaFilePath(CAtlString("relative.html")));
    EXPECT_FALSE(writer.OpenClientFile(&reason));
    EXPECT_FALSE(writer.IsFileOpen());
}

}  // namespace
