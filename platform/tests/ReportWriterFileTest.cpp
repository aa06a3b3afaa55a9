// The report writer's file handling: open modes, links, permissions, closed writers, write
// failures, the finished-file test and the UTF-8 form of the text.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "ReportWriterTestSupport.h"

using namespace reporttest;
using winfixture::ReadText;
using winfixture::WriteText;

namespace {

const std::vector<CReportEntry> kOneRow = {
    CReportEntry(CAtlString("label"), CAtlString("value"), CReportEntry::StatusNormal)};

TEST(ReportWriterClosed, EveryWriteFailsAndWritesNothing)
{
    const std::string path = zbtest::SandboxPath("closed.html");
    WriteText(path, "before");
    CReportWriter writer(PathOf(path));
    const std::function<bool()> writes[] = {
        [&] { return writer.WriteHeader(CAtlString("t"), CAtlString("c")); },
        [&] { return writer.WriteSection(kOneRow, CAtlString("s")); },
        [&] { return writer.WriteFooter(); },
        [&] { return writer.WriteLine(CAtlString("line")); },
    };
    for (const auto& write : writes)
        EXPECT_FALSE(write());
    EXPECT_FALSE(writer.IsFileOpen());
    EXPECT_FALSE(writer.IsFileFinished());
    EXPECT_EQ(ReadText(path), "before");
}

struct ModeCase {
    const char* name;
    int mode;
    bool existing;  // the file holds "old" before
    bool opens;
    const char* contentAfterWrite;  // after WriteLine("new"); null: nothing written
};

class ReportWriterOpen : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ReportWriterOpen, OpensTheFileAsTheModeSays)
{
    const ModeCase& c = GetParam();
    const std::string path = zbtest::SandboxPath(std::string("mode-") + c.name + ".html");
    if (c.existing)
        WriteText(path, "old");
    CReportWriter writer(PathOf(path));
    ASSERT_EQ(writer.Open(c.mode), c.opens);
    EXPECT_EQ(writer.IsFileOpen(), c.opens);
    if (c.contentAfterWrite) {
        EXPECT_TRUE(writer.WriteLine(CAtlString("new")));
        writer.Close();
        EXPECT_EQ(ReadText(path), c.contentAfterWrite);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ReportWriterOpen,
    ::testing::Values(ModeCase{"WriteCutsAnExistingFile", CReportWriter::FileModeWrite, true, true, "new"},
                      ModeCase{"WriteCreates", CReportWriter::FileModeWrite, false, true, "new"},
                      ModeCase{"AppendKeepsTheContent", CReportWriter::FileModeAppend, true, true, "oldnew"},
                      ModeCase{"AppendCreates", CReportWriter::FileModeAppend, false, true, "new"},
                      ModeCase{"ReadOpensAnExistingFile", CReportWriter::FileModeRead, true, true, nullptr},
                      ModeCase{"ReadOfAMissingFileFails", CReportWriter::FileModeRead, false, false, nullptr},
                      ModeCase{"UnknownModeFails", 3, true, false, nullptr},
                      ModeCase{"NegativeModeFails", -1, true, false, nullptr}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(ReportWriterOpen, AnUnknownModeClosesTheFileOpenBefore)
{
    CReportWriter writer(PathOf(zbtest::SandboxPath("reopen.html")));
    ASSERT_TRUE(writer.Open(CReportWriter::FileModeWrite));
    EXPECT_FALSE(writer.Open(3));
    EXPECT_FALSE(writer.IsFileOpen());
}

TEST(ReportWriterOpen, NeverFollowsASymbolicLink)
{
    const std::string target = zbtest::SandboxPath("target.html");
    const std::string link = zbtest::SandboxPath("link.html");
    WriteText(target, "kept");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    for (int mode : {CReportWriter::FileModeRead, CReportWriter::FileModeWrite, CReportWriter::FileModeAppend}) {
        CReportWriter writer(PathOf(link));
        EXPECT_FALSE(writer.Open(mode)) << "mode " << mode;
    }
    EXPECT_EQ(ReadText(target), "kept");
}

TEST(ReportWriterOpen, NewFilesGetEveryReadWriteBitTheUmaskLeaves)
{
    for (mode_t mask : {mode_t(022), mode_t(0), mode_t(077)}) {
        const std::string path = zbtest::SandboxPath("umask-" + std::to_string(mask) + ".html");
        const mode_t old = umask(mask);
        {
            CReportWriter writer(PathOf(path));
            EXPECT_TRUE(writer.Open(CReportWriter::FileModeAppend));
        }
        umask(old);
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << "umask " << mask;
    }
}

TEST(ReportWriterPath, SetFilePathClosesAndTheNextOpenUsesTheNewPath)
{
    const std::string first = zbtest::SandboxPath("first.html");
    const std::string second = zbtest::SandboxPath("second.html");
    CReportWriter writer(PathOf(first));
    ASSERT_TRUE(writer.Open(CReportWriter::FileModeWrite));
    writer.SetFilePath(PathOf(second));
    EXPECT_FALSE(writer.IsFileOpen());
    EXPECT_EQ(writer.FilePath().GetFilePathString(), CAtlString(second.c_str()));
    ASSERT_TRUE(writer.Open(CReportWriter::FileModeWrite));
    ASSERT_TRUE(writer.WriteFooter());
    writer.Close();
    EXPECT_EQ(ReadText(first), "");
    EXPECT_EQ(ReadText(second), kFooter);
}

// --- finished file ---

struct FinishedCase {
    const char* name;
    std::string content;
    bool finished;
};

class ReportFinished : public ::testing::TestWithParam<FinishedCase> {};

TEST_P(ReportFinished, LooksForTheClosingTagInTheLastHundredBytes)
{
    const FinishedCase& c = GetParam();
    const std::string path = zbtest::SandboxPath("finished.html");
    WriteText(path, c.content);
    CReportWriter writer(PathOf(path));
    ASSERT_TRUE(writer.Open(CReportWriter::FileModeRead));
    EXPECT_EQ(writer.IsFileFinished(), c.finished);
    // Asking again (the stream now at the end) gives the same answer.
    EXPECT_EQ(writer.IsFileFinished(), c.finished);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReportFinished,
    ::testing::Values(FinishedCase{"LowerCase", std::string(300, 'x') + "</body></html>", true},
                      FinishedCase{"UpperCase", std::string(300, 'x') + "</BODY></HTML>", true},
                      FinishedCase{"MixedCase", std::string(300, 'x') + "</HtMl>" + std::string(50, ' '), true},
                      FinishedCase{"BodyOnly", std::string(300, 'x') + "</body>", false},
                      FinishedCase{"TagBeforeTheTail", "</html>" + std::string(100, 'x'), false},
                      FinishedCase{"TagCutByTheTail", "</html>" + std::string(94, 'x'), false},
                      FinishedCase{"ShortFile", "<p></html>", true},
                      FinishedCase{"ShortUnfinished", "<html><body>", false},
                      FinishedCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<FinishedCase>& info) { return std::string(info.param.name); });

// --- text and failures ---

TEST(ReportWriterText, CellsBeyondSevenBitsAreWrittenAsUtf8)
{
    const std::string path = zbtest::SandboxPath("utf8.html");
    CReportWriter writer(PathOf(path));
    ASSERT_TRUE(writer.Open(CReportWriter::FileModeWrite));
    const std::string utf8 = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
    EXPECT_TRUE(writer.WriteLine(CAtlString(utf8.c_str())));
    EXPECT_TRUE(writer.WriteSection({CReportEntry(CAtlString(utf8.c_str()), CReportEntry::StatusPlain)},
                                    CAtlString("\xC3\x9C")));
    writer.Close();
    EXPECT_EQ(ReadText(path), utf8 + SectionOpening("\xC3\x9C") + "<tr>" +
                                  Cell("left", 100, "#FFFFFF", 1, utf8) + "</tr>" + kSectionEnd);
}

TEST(ReportWriterText, WritesThatDoNotReachTheFileFail)
{
    CReportWriter writer(PathOf("/dev/full"));
    ASSERT_TRUE(writer.Open(CReportWriter::FileModeAppend));
    EXPECT_FALSE(writer.WriteLine(CAtlString("\xC3\xA9")));
    EXPECT_FALSE(writer.WriteHeader(CAtlString("t"), CAtlString("c")));
    EXPECT_FALSE(writer.WriteSection(kOneRow, CAtlString("s")));
    EXPECT_FALSE(writer.WriteFooter());
    EXPECT_TRUE(writer.WriteLine(CAtlString("")));
}

}  // namespace
