// Folder operations against real trees: creation with parents, emptying and removal (links are
// never followed, so nothing outside a tree is touched), and tree copies and moves.
#include "CDirectoryManipulator.h"
#include "PathTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

using pathtest::Exists;
using pathtest::IsFolder;
using pathtest::MakeFolder;
using pathtest::ReadText;
using pathtest::TestDir;
using pathtest::W;
using pathtest::WriteText;

CZentaDirectoryPath D(const std::string& path)
{
    return CZentaDirectoryPath(W(path));
}

TEST(FolderCreate, MakesMissingParents)
{
    const std::string dir = TestDir();
    EXPECT_TRUE(CDirectoryManipulator::CreateDirectory(D(dir + "/a/b/c")));
    EXPECT_TRUE(IsFolder(dir + "/a/b/c"));

    WriteText(dir + "/a/b/c/keep", "k");
    EXPECT_TRUE(CDirectoryManipulator::CreateDirectory(D(dir + "/a/b/c")));
    EXPECT_EQ("k", ReadText(dir + "/a/b/c/keep"));

    WriteText(dir + "/file", "f");
    EXPECT_FALSE(CDirectoryManipulator::CreateDirectory(D(dir + "/file/sub")));
    EXPECT_FALSE(CDirectoryManipulator::CreateDirectory(D("")));
}

TEST(FolderRemove, OnlyEmptyFolders)
{
    const std::string dir = TestDir();
    EXPECT_TRUE(CDirectoryManipulator::RemoveDirectory(D(dir + "/missing")));
    MakeFolder(dir + "/full");
    WriteText(dir + "/full/f", "f");
    EXPECT_FALSE(CDirectoryManipulator::RemoveDirectory(D(dir + "/full")));
    MakeFolder(dir + "/empty");
    EXPECT_TRUE(CDirectoryManipulator::RemoveDirectory(D(dir + "/empty")));
    EXPECT_FALSE(Exists(dir + "/empty"));
}

TEST(FolderRemove, FilesByPattern)
{
    const std::string dir = TestDir();
    for (const char* name : {"/a.tmp", "/b.tmp", "/c.txt", "/.d.tmp"})
        WriteText(dir + name, "x");
    MakeFolder(dir + "/e.tmp");
    EXPECT_TRUE(CDirectoryManipulator::RemoveFilesFromDirectory(D(dir), W("*.tmp")));
    EXPECT_FALSE(Exists(dir + "/a.tmp"));
    EXPECT_FALSE(Exists(dir + "/b.tmp"));
    EXPECT_TRUE(Exists(dir + "/c.txt"));
    EXPECT_TRUE(Exists(dir + "/.d.tmp"));
    EXPECT_TRUE(IsFolder(dir + "/e.tmp"));
}

TEST(FolderRemove, WholeTreeIncludingReadOnlyFiles)
{
    const std::string dir = TestDir();
    const std::string tree = dir + "/tree";
    for (const char* folder : {"", "/a", "/a/b", "/a/b/c", "/z"})
        MakeFolder(tree + folder);
    for (const char* file : {"/f", "/a/f", "/a/b/c/f", "/z/f"})
        WriteText(tree + file, "x");
    chmod((tree + "/a/b/c/f").c_str(), 0444);

    EXPECT_TRUE(CDirectoryManipulator::RemoveDirectoryAndContents(D(tree)));
    EXPECT_FALSE(Exists(tree));
    EXPECT_TRUE(CDirectoryManipulator::RemoveDirectoryAndContents(D(tree)));
}

TEST(FolderRemove, HiddenEntriesStayWithTheirFolders)
{
    const std::string dir = TestDir();
    const std::string tree = dir + "/tree";
    for (const char* folder : {"", "/a", "/b"})
        MakeFolder(tree + folder);
    WriteText(tree + "/.keep", "k");
    WriteText(tree + "/a/.keep", "k");
    WriteText(tree + "/b/f", "x");
    WriteText(tree + "/f", "x");

    EXPECT_FALSE(CDirectoryManipulator::RemoveDirectoryAndContents(D(tree)));
    EXPECT_TRUE(Exists(tree + "/.keep"));
    EXPECT_TRUE(Exists(tree + "/a/.keep"));
    EXPECT_FALSE(Exists(tree + "/b"));
    EXPECT_FALSE(Exists(tree + "/f"));
}

TEST(FolderRemove, LinksAreRemovedNeverFollowed)
{
    const std::string dir = TestDir();
    const std::string outside = dir + "/outside";
    MakeFolder(outside);
    MakeFolder(outside + "/sub");
    WriteText(outside + "/precious.txt", "precious");
    WriteText(outside + "/sub/also.txt", "also");
    chmod((outside + "/precious.txt").c_str(), 0444);

    const std::string tree = dir + "/tree";
    for (const char* folder : {"", "/a", "/a/b"})
        MakeFolder(tree + folder);
    WriteText(tree + "/a/b/f", "x");
    ASSERT_EQ(0, symlink("../..", (tree + "/a/b/loop").c_str()));         // a loop
    ASSERT_EQ(0, symlink(outside.c_str(), (tree + "/a/out").c_str()));    // a folder outside
    ASSERT_EQ(0, symlink((outside + "/precious.txt").c_str(), (tree + "/file-out").c_str()));

    EXPECT_TRUE(CDirectoryManipulator::RemoveDirectoryAndContents(D(tree)));
    EXPECT_FALSE(Exists(tree));
    EXPECT_EQ("precious", ReadText(outside + "/precious.txt"));
    EXPECT_EQ("also", ReadText(outside + "/sub/also.txt"));
    struct stat status;
    ASSERT_EQ(0, stat((outside + "/precious.txt").c_str(), &status));
    EXPECT_EQ(0444u, status.st_mode & 07777);
}

class TreeCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = TestDir();
        m_source = m_dir + "/src";
        for (const char* folder : {"", "/a", "/a/b", "/empty", "/.hidden"})
            MakeFolder(m_source + folder);
        WriteText(m_source + "/top.txt", "top");
        WriteText(m_source + "/a/mid.txt", "mid");
        WriteText(m_source + "/a/b/deep.txt", "deep");
        WriteText(m_source + "/.secret", "s");
    }

    std::string m_dir;
    std::string m_source;
};

TEST_F(TreeCopyTest, CopiesVisibleEntries)
{
    const std::string target = m_dir + "/new/copy";
    EXPECT_EQ(S_OK, CDirectoryManipulator::RecursivelyCopyDirectory(D(m_source), D(target), false));
    EXPECT_EQ("top", ReadText(target + "/top.txt"));
    EXPECT_EQ("mid", ReadText(target + "/a/mid.txt"));
    EXPECT_EQ("deep", ReadText(target + "/a/b/deep.txt"));
    EXPECT_TRUE(IsFolder(target + "/empty"));
    EXPECT_FALSE(Exists(target + "/.hidden"));
    EXPECT_FALSE(Exists(target + "/.secret"));
    EXPECT_EQ("deep", ReadText(m_source + "/a/b/deep.txt"));
}

TEST_F(TreeCopyTest, OverwritesSameNamesAndKeepsOthers)
{
    const std::string target = m_dir + "/dst";
    MakeFolder(target);
    MakeFolder(target + "/a");
    WriteText(target + "/top.txt", "old top");
    WriteText(target + "/a/other.txt", "other");
    EXPECT_EQ(S_OK, CDirectoryManipulator::RecursivelyCopyDirectory(D(m_source), D(target), false));
    EXPECT_EQ("top", ReadText(target + "/top.txt"));
    EXPECT_EQ("other", ReadText(target + "/a/other.txt"));
}

TEST_F(TreeCopyTest, MoveLeavesEmptySourceFolders)
{
    const std::string target = m_dir + "/moved";
    EXPECT_EQ(S_OK, CDirectoryManipulator::RecursivelyCopyDirectory(D(m_source), D(target), true));
    EXPECT_EQ("deep", ReadText(target + "/a/b/deep.txt"));
    EXPECT_FALSE(Exists(m_source + "/top.txt"));
    EXPECT_FALSE(Exists(m_source + "/a/b/deep.txt"));
    EXPECT_TRUE(IsFolder(m_source + "/a/b"));
    EXPECT_TRUE(Exists(m_source + "/.secret"));
}

TEST_F(TreeCopyTest, Refusals)
{
    EXPECT_EQ(E_FAIL, CDirectoryManipulator::RecursivelyCopyDirectory(D(m_dir + "/missing"),
                                                                      D(m_dir + "/t"), false));
    EXPECT_FALSE(Exists(m_dir + "/t"));
    // Into itself: would never end.
    EXPECT_EQ(E_FAIL, CDirectoryManipulator::RecursivelyCopyDirectory(D(m_source),
                                                                      D(m_source + "/a/in"), false));
    EXPECT_FALSE(Exists(m_source + "/a/in"));
}

TEST_F(TreeCopyTest, LinkLoopInTheSourceEnds)
{
    ASSERT_EQ(0, symlink("..", (m_source + "/a/b/up").c_str()));
    const std::string target = m_dir + "/copy";
    EXPECT_EQ(S_OK, CDirectoryManipulator::RecursivelyCopyDirectory(D(m_source), D(target), false));
    EXPECT_EQ("deep", ReadText(target + "/a/b/deep.txt"));
    EXPECT_FALSE(IsFolder(target + "/a/b/up"));
}

}  // namespace
