// Path queries, temporary names and folder listings against real files in the sandbox.
#include "CQuillonEditionHelper.h"
#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"
#include "ExclusiveTempFile.h"
#include "PathTestSupport.h"
#include "WinFile.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using pathtest::MakeFolder;
using pathtest::TestDir;
using pathtest::U8;
using pathtest::W;
using pathtest::WriteText;

std::vector<std::string> Texts(const CAtlArray<CZentaDirectoryPath>& paths)
{
    std::vector<std::string> texts;
    for (unsigned i = 0; i < paths.GetCount(); ++i)
        texts.push_back(U8(paths[i].GetDirectoryPathString()));
    return texts;
}

std::vector<std::string> Texts(const CAtlArray<CZentaFilePath>& paths)
{
    std::vector<std::string> texts;
    for (unsigned i = 0; i < paths.GetCount(); ++i)
        texts.push_back(U8(paths[i].GetFilePathString()));
    return texts;
}

void SetAccessTime(const std::string& path, time_t when)
{
    const timespec times[2] = {{when, 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));
}

TEST(PathQueries, EntryKindsAndPermissions)
{
    const std::string dir = TestDir();
    WriteText(dir + "/rw.txt", "x");
    WriteText(dir + "/ro.txt", "x");
    chmod((dir + "/ro.txt").c_str(), 0444);
    WriteText(dir + "/tool", "#!/bin/sh\n");
    chmod((dir + "/tool").c_str(), 0744);

    const CZentaFilePath rw(W(dir + "/rw.txt"));
    const CZentaFilePath ro(W(dir + "/ro.txt"));
    const CZentaFilePath missing(W(dir + "/missing"));
    const CZentaFilePath folder(W(dir));
    const CZentaFilePath tool(W(dir + "/tool"));

    EXPECT_TRUE(rw.FileExists());
    EXPECT_FALSE(missing.FileExists());
    EXPECT_FALSE(CZentaFilePath().FileExists());
    EXPECT_TRUE(folder.FileExists());

    EXPECT_TRUE(rw.CanFileBeWrittenTo());
    EXPECT_FALSE(ro.CanFileBeWrittenTo());  // by its mode bits, also for root
    EXPECT_TRUE(missing.CanFileBeWrittenTo());

    EXPECT_TRUE(folder.IsDirectory());
    EXPECT_FALSE(rw.IsDirectory());
    EXPECT_TRUE(tool.IsExecutable());
    EXPECT_FALSE(rw.IsExecutable());
    EXPECT_FALSE(folder.IsExecutable());

    const CZentaDirectoryPath dirPath(W(dir));
    EXPECT_TRUE(dirPath.DirectoryExists());
    EXPECT_TRUE(CZentaDirectoryPath(W(dir + "/rw.txt")).DirectoryExists());  // any entry counts
    EXPECT_FALSE(CZentaDirectoryPath(W(dir + "/missing")).DirectoryExists());
    EXPECT_FALSE(CZentaDirectoryPath().DirectoryExists());
    EXPECT_TRUE(dirPath.CanDirectoryBeWrittenTo());
    EXPECT_FALSE(CZentaDirectoryPath(W(dir + "/missing")).CanDirectoryBeWrittenTo());
}

TEST(PathQueries, SizeAndChecksum)
{
    const std::string dir = TestDir();
    WriteText(dir + "/abc", "abc");
    WriteText(dir + "/empty", "");
    WriteText(dir + "/zeros", std::string(100000, '\0'));
    const std::string unicodeName = dir + "/caf\xC3\xA9 \xE2\x82\xAC.bin";
    WriteText(unicodeName, "123456789");

    const struct {
        std::string path;
        long long size;
        uint32_t crc;
    } cases[] = {
        {dir + "/abc", 3, 0x2C17398Cu},
        {dir + "/empty", 0, 0},
        {dir + "/zeros", 100000, 0},
        {unicodeName, 9, 0x89A1897Fu},
        {dir + "/missing", -1, 0},
        {dir, -1, 0},
    };
    for (const auto& c : cases) {
        const CZentaFilePath path(W(c.path));
        EXPECT_EQ(c.size, path.GetFileSize()) << c.path;
        EXPECT_EQ(c.crc, path.GetFileChecksum()) << c.path;
    }
}

TEST(PathQueries, DaysSinceLastAccess)
{
    const std::string dir = TestDir();
    WriteText(dir + "/old", "x");
    MakeFolder(dir + "/oldfolder");
    const time_t now = std::time(nullptr);
    SetAccessTime(dir + "/old", now - 3 * 86400 - 43200);  // three and a half days
    SetAccessTime(dir + "/oldfolder", now - 10 * 86400 - 60);

    EXPECT_EQ(3, CZentaFilePath(W(dir + "/old")).GetNumberOfDaysOld());
    EXPECT_EQ(10, CZentaDirectoryPath(W(dir + "/oldfolder")).GetNumberOfDaysOld());
    EXPECT_EQ(0, CZentaFilePath(W(dir + "/missing")).GetNumberOfDaysOld());
}

class TempNamesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CZentaDirectoryPath::SetTempFileDirectoryPath(CZentaDirectoryPath());
        CQuillonEditionHelper::SetQuillonStudentMode(false);
    }
};

TEST_F(TempNamesTest, FirstFreeNameThenRandomNumbers)
{
    const std::string dir = TestDir();
    CZentaDirectoryPath::SetTempFileDirectoryPath(CZentaDirectoryPath(W(dir)));

    const CZentaFilePath first = CZentaFilePath::CreateTempFileName(W(".rawstream"), W(""));
    EXPECT_EQ(dir + "/QLKTemp.rawstream", U8(first.GetFilePathString()));
    EXPECT_FALSE(pathtest::Exists(dir + "/QLKTemp.rawstream"));  // nothing is created

    WriteText(dir + "/QLKTemp.rawstream", "taken");
    const std::regex numbered(std::regex_replace(dir, std::regex(R"([.^$|()\[\]{}*+?\\])"),
                                                 R"(\$&)") +
                              R"(/QLKTemp\(\d+\)\.rawstream)");
    for (int i = 0; i < 20; ++i) {
        const std::string next =
            U8(CZentaFilePath::CreateTempFileName(W(".rawstream"), W("")).GetFilePathString());
        ASSERT_TRUE(std::regex_match(next, numbered)) << next;
        ASSERT_FALSE(pathtest::Exists(next));
        WriteText(next, "taken too");
    }

    const CZentaDirectoryPath folder(W(dir));
    EXPECT_EQ(dir + "/HoverdeckDefault.xml",
              U8(folder.CreateTempFileNameInDirectory(W("HoverdeckDefault"), W(".xml"))
                     .GetFilePathString()));
}

// A dangling link where the first name goes is not written through, and a file is still made.
TEST_F(TempNamesTest, ExclusiveFileGoesPastADanglingLink)
{
    const std::string dir = TestDir();
    CZentaDirectoryPath::SetTempFileDirectoryPath(CZentaDirectoryPath(W(dir)));
    ASSERT_EQ(0, symlink((dir + "/target").c_str(), (dir + "/QLKTemp.log").c_str()));

    CZentaFilePath made;
    FILE* file = CreateExclusiveTempFile(W(".log"), W(""), made);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_NE(dir + "/QLKTemp.log", U8(made.GetFilePathString()));
    EXPECT_TRUE(pathtest::Exists(U8(made.GetFilePathString())));
    EXPECT_FALSE(pathtest::Exists(dir + "/target"));
}

// Without a private temporary folder no file is made, least of all in the root folder.
TEST_F(TempNamesTest, ExclusiveFileNeedsThePrivateFolder)
{
    const std::string open = TestDir() + "/open";
    MakeFolder(open);
    ASSERT_EQ(0, chmod(open.c_str(), 0755));
    const std::string runtime = getenv("XDG_RUNTIME_DIR");
    setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
    const bool rootHadOne = pathtest::Exists("/QLKTempNoFolder.log");

    CZentaFilePath made;
    FILE* file = CreateExclusiveTempFile(W(".log"), W("QLKTempNoFolder"), made);
    const CZentaFilePath named = CZentaFilePath::CreateTempFileName(W(".log"), W("QLKTempNoFolder"));
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_TRUE(named.IsEmptyPath()) << "a temporary name without the private folder: " << U8(named.GetFilePathString());
    if (file) {
        std::fclose(file);
        if (!rootHadOne)
            std::remove(U8(made.GetFilePathString()).c_str());
    }
    EXPECT_EQ(nullptr, file) << U8(made.GetFilePathString());
    EXPECT_TRUE(made.IsEmptyPath());
}

TEST_F(TempNamesTest, UniqueSubFolderSkipsTakenNames)
{
    const std::string dir = TestDir();
    const CZentaDirectoryPath parent(W(dir));
    EXPECT_EQ(dir + "/Page",
              U8(CZentaDirectoryPath::CreateUniqueSubDirectoryPath(parent, W("Page"))
                     .GetDirectoryPathString()));
    MakeFolder(dir + "/Page");
    MakeFolder(dir + "/Page1");
    const CZentaDirectoryPath unique =
        CZentaDirectoryPath::CreateUniqueSubDirectoryPath(parent, W("Page"));
    EXPECT_EQ(dir + "/Page2", U8(unique.GetDirectoryPathString()));
    EXPECT_FALSE(pathtest::Exists(dir + "/Page2"));
}

TEST_F(TempNamesTest, ProductTemporaryFolders)
{
    wchar_t buffer[4096];
    const DWORD length = GetTempPath(4096, buffer);
    ASSERT_GT(length, 1u);
    std::string temp = U8(CAtlString(buffer, static_cast<int>(length)));
    temp.pop_back();  // the trailing slash
    const std::string zenta = temp + "/ZENTA Technologies";

    EXPECT_EQ(temp, U8(CZentaDirectoryPath::GetTempDirectoryPath().GetDirectoryPathString()));
    EXPECT_EQ(temp, U8(CZentaDirectoryPath::GetTempFileDirectoryPath().GetDirectoryPathString()));
    EXPECT_EQ(zenta, U8(CZentaDirectoryPath::GetZENTADirectoryPath().GetDirectoryPathString()));

    const struct {
        bool student;
        const char* application;
        std::string appFolder;
        std::string quillonFolder;
    } cases[] = {
        {false, "zenta quillon", zenta + "/zenta quillon/TempFiles", zenta + "/ZENTA Quillon"},
        {true, "zenta quillon", zenta + "/ZENTA Quillon SE/TempFiles", zenta + "/ZENTA Quillon SE"},
        {true, "Hoverdeck", zenta + "/Hoverdeck/TempFiles", zenta + "/ZENTA Quillon SE"},
    };
    for (const auto& c : cases) {
        CQuillonEditionHelper::SetQuillonStudentMode(c.student);
        EXPECT_EQ(c.appFolder,
                  U8(CZentaDirectoryPath::GetApplicationTempFileDirectoryPath(W(c.application))
                         .GetDirectoryPathString()));
        EXPECT_EQ(c.quillonFolder,
                  U8(CZentaDirectoryPath::GetQuillonTempDirectoryPath().GetDirectoryPathString()));
    }
    EXPECT_FALSE(pathtest::Exists(zenta));  // the getters create nothing

    CZentaDirectoryPath::SetTempFileDirectoryPath(CZentaDirectoryPath(W("/override/")));
    EXPECT_EQ("/override",
              U8(CZentaDirectoryPath::GetTempFileDirectoryPath().GetDirectoryPathString()));
}

// root/{a/{x, .h2}, b/{loop -> ..}, Z, .hidden, c.txt, linkdir -> a}
class ListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = TestDir();
        for (const char* folder : {"/a", "/a/x", "/a/.h2", "/b", "/Z", "/.hidden"})
            MakeFolder(m_root + folder);
        WriteText(m_root + "/c.txt", "c");
        ASSERT_EQ(0, symlink("..", (m_root + "/b/loop").c_str()));
        ASSERT_EQ(0, symlink(m_root.c_str(), (m_root + "/linkdir").c_str()));
    }

    std::string m_root;
};

TEST_F(ListingTest, SubFoldersSortedByLastNameWithoutHiddenOrLinks)
{
    CAtlArray<CZentaDirectoryPath> found;
    CZentaDirectoryPath(W(m_root)).ListSubDirectories(W("*"), found, true);
    EXPECT_EQ((std::vector<std::string>{m_root + "/Z", m_root + "/a", m_root + "/b",
                                        m_root + "/a/x"}),
              Texts(found));

    CAtlArray<CZentaDirectoryPath> direct;
    direct.Add(CZentaDirectoryPath(W("/already/zz")));
    direct.Add(CZentaDirectoryPath(W("/already/0")));
    CZentaDirectoryPath(W(m_root)).ListSubDirectories(W("[ab]"), direct, false);
    EXPECT_EQ((std::vector<std::string>{"/already/0", m_root + "/a", m_root + "/b",
                                        "/already/zz"}),
              Texts(direct));
}

TEST_F(ListingTest, RecursivePatternAppliesToEveryLevel)
{
    CAtlArray<CZentaDirectoryPath> found;
    CZentaDirectoryPath(W(m_root)).ListSubDirectories(W("x"), found, true);
    EXPECT_EQ((std::vector<std::string>{m_root + "/a/x"}), Texts(found));

    CAtlArray<CZentaDirectoryPath> none;
    CZentaDirectoryPath(W(m_root + "/missing")).ListSubDirectories(W("*"), none, true);
    CZentaDirectoryPath(W(m_root + "/c.txt")).ListSubDirectories(W("*"), none, true);
    EXPECT_EQ(0u, none.GetCount());
}

TEST_F(ListingTest, FilesInDirectoryOrderIncludingLinks)
{
    WriteText(m_root + "/f1.png", "1");
    WriteText(m_root + "/f2.txt", "2");
    WriteText(m_root + "/.hidden.png", "h");
    MakeFolder(m_root + "/sub.png");
    ASSERT_EQ(0, symlink("f1.png", (m_root + "/link.png").c_str()));

    std::vector<std::string> expected;  // the order the system returns them
    DIR* dir = opendir(m_root.c_str());
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "f1.png" || name == "link.png")
            expected.push_back(m_root + "/" + name);
    }
    closedir(dir);

    CZentaFilePathArray files;
    CZentaDirectoryPath(W(m_root)).FindFilesInDirectory(W("*.png"), files);
    EXPECT_EQ(expected, Texts(files));

    CZentaFilePathArray trailing;
    CZentaDirectoryPath(W(m_root + "//")).FindFilesInDirectory(W("c.*"), trailing);
    EXPECT_EQ((std::vector<std::string>{m_root + "//c.txt"}), Texts(trailing));
}

}  // namespace
