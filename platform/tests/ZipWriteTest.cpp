#include <gtest/gtest.h>

#include <string>

#include "CZipHelper.h"
#include "ZipTestSupport.h"

namespace {

using namespace ziptest;

TEST(ZipWrite, AFolderBecomesAnArchiveThatPythonReads)
{
    const std::string folder = TestDir() + "/package";
    MakeFolder(folder);
    WriteText(folder + "/top.txt", "top");
    WriteText(folder + "/.hidden", "hidden");
    MakeFolder(folder + "/a");
    WriteText(folder + "/a/x.txt", "x");
    MakeFolder(folder + "/a/.git");
    WriteText(folder + "/a/.git/config", "git");
    MakeFolder(folder + "/b");  // empty: no entry
    MakeFolder(folder + "/c");
    WriteText(folder + "/c/Cafe\xCC\x81.txt", "decomposed");  // stored in normal form C
    MakeFolder(folder + "/Ünïcode");
    WriteText(folder + "/Ünïcode/名前.txt", "utf");
    const std::string archive = TestDir() + "/package.zip";

    EXPECT_TRUE(CZipHelper::ZipFolderToFile(W(folder), W(archive)));

    EXPECT_EQ(ListArchive(archive),
              "top.txt=top\n"
              "a/x.txt=x\n"
              "c/Café.txt=decomposed\n"
              "Ünïcode/名前.txt=utf\n");
}

TEST(ZipWrite, AnEmptyFolderGivesAnEmptyArchive)
{
    const std::string folder = TestDir() + "/empty";
    MakeFolder(folder);
    MakeFolder(folder + "/sub");
    const std::string archive = TestDir() + "/empty.zip";
    WriteText(archive, "an older file of that name");

    EXPECT_TRUE(CZipHelper::ZipFolderToFile(W(folder), W(archive)));
    EXPECT_EQ(ListArchive(archive), "");
}

TEST(ZipWrite, OneFileIsStoredUnderItsFileName)
{
    const std::string file = TestDir() + "/deep/er/notes.txt";
    MakeFolder(TestDir() + "/deep");
    MakeFolder(TestDir() + "/deep/er");
    WriteText(file, "notes");
    const std::string archive = TestDir() + "/one.zip";

    EXPECT_TRUE(CZipHelper::ZipFileToFile(W(file), W(archive)));
    EXPECT_EQ(ListArchive(archive), "notes.txt=notes\n");
}

TEST(ZipWrite, FailuresAreReported)
{
    const std::string dir = TestDir();
    WriteText(dir + "/file.txt", "x");
    EXPECT_FALSE(CZipHelper::ZipFileToFile(W(dir + "/missing.txt"), W(dir + "/a.zip")));
    EXPECT_FALSE(CZipHelper::ZipFileToFile(W(dir), W(dir + "/b.zip")));  // a folder
    EXPECT_FALSE(CZipHelper::ZipFileToFile(W(dir + "/file.txt"), W(dir + "/no/such/c.zip")));
    EXPECT_FALSE(CZipHelper::ZipFolderToFile(W(dir), W(dir + "/no/such/d.zip")));
    EXPECT_FALSE(CZipHelper::ReplaceFileInArchive(W(dir + "/missing.zip"), W("file.txt"),
                                                  W(dir + "/file.txt")));
}

TEST(ZipWrite, ReplacingKeepsTheOrderAndAnUnknownNameIsAppended)
{
    const std::string dir = TestDir();
    const std::string archive = dir + "/package.zip";
    BuildArchive(archive, {{Entry::kName, "a.txt", "old"}, {Entry::kName, "b.txt", "b"}});
    WriteText(dir + "/new.txt", "new");

    EXPECT_TRUE(CZipHelper::ReplaceFileInArchive(W(archive), W("a.txt"), W(dir + "/new.txt")));
    EXPECT_EQ(ListArchive(archive), "a.txt=new\nb.txt=b\n");

    // Names are compared case-sensitively: this one is added.
    EXPECT_TRUE(CZipHelper::ReplaceFileInArchive(W(archive), W("B.TXT"), W(dir + "/new.txt")));
    EXPECT_EQ(ListArchive(archive), "a.txt=new\nb.txt=b\nB.TXT=new\n");

    EXPECT_FALSE(CZipHelper::ReplaceFileInArchive(W(archive), W("a.txt"), W(dir + "/gone.txt")));
    EXPECT_EQ(ListArchive(archive), "a.txt=new\nb.txt=b\nB.TXT=new\n");
}

}  // namespace
