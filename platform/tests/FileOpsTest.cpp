// Single-file operations against real files: whole reads and writes, copy, move (also across
// file systems), delete, and shortcut files.
#include "CFileManipulator.h"
#include "PathTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using pathtest::Exists;
using pathtest::MakeFolder;
using pathtest::ReadText;
using pathtest::TestDir;
using pathtest::U8;
using pathtest::W;
using pathtest::WriteText;

CZentaFilePath P(const std::string& path)
{
    return CZentaFilePath(W(path));
}

mode_t ModeOf(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

TEST(FileRead, WholeFileIntoBuffer)
{
    const std::string dir = TestDir();
    const std::string content("a\0b\xFF\ncd", 7);
    WriteText(dir + "/data.bin", content);
    WriteText(dir + "/empty", "");

    unsigned char* buffer = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(7, CFileManipulator::ReadFileIntoBuffer(P(dir + "/data.bin"), &buffer));
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(content, std::string(reinterpret_cast<char*>(buffer), 7));
    delete[] buffer;

    for (const std::string& path : {dir + "/empty", dir + "/missing", dir}) {
        buffer = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(0, CFileManipulator::ReadFileIntoBuffer(P(path), &buffer)) << path;
        EXPECT_EQ(nullptr, buffer) << path;
    }
}

TEST(FileRead, TextWithPrefixAndNulCut)
{
    const std::string dir = TestDir();
    WriteText(dir + "/def", "def");
    WriteText(dir + "/nul", std::string("ab\0cd", 5));
    WriteText(dir + "/empty", "");

    const struct {
        std::string path;
        const char* prefix;
        HRESULT result;
        const char* text;
    } cases[] = {
        {dir + "/def", "abc", S_OK, "abcdef"},
        {dir + "/def", nullptr, S_OK, "def"},
        {dir + "/nul", nullptr, S_OK, "ab"},
        {dir + "/empty", "abc", S_OK, "abc"},
        {dir + "/missing", nullptr, E_INVALIDARG, "old"},
        {"", nullptr, E_INVALIDARG, "old"},
    };
    for (const auto& c : cases) {
        CAtlStringA text("old");
        EXPECT_EQ(c.result, CFileManipulator::ReadAsciiFileIntoAsciiString(P(c.path), text, c.prefix))
            << c.path;
        EXPECT_EQ(c.text, U8(text)) << c.path;
    }
}

TEST(FileWrite, CreatesOrTruncatesWithNewFileMode)
{
    const std::string dir = TestDir();
    const std::string file = dir + "/out.txt";
    const mode_t oldMask = umask(022);
    EXPECT_EQ(S_OK, CFileManipulator::WriteAsciiStringToFile(P(file), "hello\0x", 7));
    umask(oldMask);
    EXPECT_EQ(std::string("hello\0x", 7), ReadText(file));
    EXPECT_EQ(0644u, ModeOf(file));

    chmod(file.c_str(), 0600);
    EXPECT_EQ(S_OK, CFileManipulator::WriteAsciiStringToFile(P(file), "ab", 2));
    EXPECT_EQ("ab", ReadText(file));
    EXPECT_EQ(0600u, ModeOf(file));  // an existing file keeps its mode
}

TEST(FileWrite, RefusalsLeaveFilesAlone)
{
    const std::string dir = TestDir();
    const std::string file = dir + "/keep.txt";
    WriteText(file, "keep");
    EXPECT_EQ(E_INVALIDARG, CFileManipulator::WriteAsciiStringToFile(P(file), "x", 0));
    EXPECT_EQ(E_INVALIDARG, CFileManipulator::WriteAsciiStringToFile(P(file), nullptr, 3));
    EXPECT_EQ(E_INVALIDARG, CFileManipulator::WriteAsciiStringToFile(P(""), "x", 1));
    EXPECT_EQ(E_INVALIDARG,
              CFileManipulator::WriteAsciiStringToFile(P(dir + "/no/such/dir/f"), "x", 1));
    EXPECT_EQ("keep", ReadText(file));
    EXPECT_FALSE(Exists(dir + "/no"));
}

TEST(FileCopy, ToFileAndIntoFolder)
{
    const std::string dir = TestDir();
    WriteText(dir + "/src.txt", "source");
    chmod((dir + "/src.txt").c_str(), 0640);
    MakeFolder(dir + "/into");

    EXPECT_TRUE(CFileManipulator::CopyFileTo(P(dir + "/src.txt"), P(dir + "/copy.txt"), true));
    EXPECT_EQ("source", ReadText(dir + "/copy.txt"));
    EXPECT_TRUE(CFileManipulator::CopyFileTo(P(dir + "/src.txt"),
                                             CZentaDirectoryPath(W(dir + "/into")), false));
    EXPECT_EQ("source", ReadText(dir + "/into/src.txt"));
    EXPECT_EQ(0640u, ModeOf(dir + "/into/src.txt"));
}

TEST(FileCopy, RefusesSelfAndExistingTargetWhenAsked)
{
    const std::string dir = TestDir();
    WriteText(dir + "/src.txt", "source");
    WriteText(dir + "/old.txt", "old contents");

    EXPECT_FALSE(CFileManipulator::CopyFileTo(P(dir + "/src.txt"), P(dir + "/src.txt"), false));
    EXPECT_EQ("source", ReadText(dir + "/src.txt"));
    EXPECT_FALSE(CFileManipulator::CopyFileTo(P(dir + "/src.txt"), P(dir + "/old.txt"), true));
    EXPECT_EQ("old contents", ReadText(dir + "/old.txt"));
    EXPECT_TRUE(CFileManipulator::CopyFileTo(P(dir + "/src.txt"), P(dir + "/old.txt"), false));
    EXPECT_EQ("source", ReadText(dir + "/old.txt"));
    EXPECT_FALSE(CFileManipulator::CopyFileTo(P(dir + "/missing"), P(dir + "/x"), false));
}

TEST(FileMove, RenamesWithinAFileSystem)
{
    const std::string dir = TestDir();
    WriteText(dir + "/a.txt", "moved");
    EXPECT_TRUE(CFileManipulator::MoveFileTo(P(dir + "/a.txt"), P(dir + "/b.txt")));
    EXPECT_FALSE(Exists(dir + "/a.txt"));
    EXPECT_EQ("moved", ReadText(dir + "/b.txt"));
    EXPECT_TRUE(CFileManipulator::MoveFileTo(P(dir + "/b.txt"), P(dir + "/b.txt")));
    EXPECT_EQ("moved", ReadText(dir + "/b.txt"));
    EXPECT_FALSE(CFileManipulator::MoveFileTo(P(dir + "/missing"), P(dir + "/c.txt")));
}

TEST(FileMove, CopiesAndRemovesAcrossFileSystems)
{
    struct stat here;
    struct stat shm;
    const std::string dir = TestDir();
    if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.c_str(), &here) != 0 ||
        here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no tmpfs on another file system at /dev/shm";
    char pattern[] = "/dev/shm/zbpaths.XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string other = pattern;

    WriteText(dir + "/big.bin", std::string(300000, 'z'));
    EXPECT_TRUE(CFileManipulator::MoveFileTo(P(dir + "/big.bin"), P(other + "/big.bin")));
    EXPECT_FALSE(Exists(dir + "/big.bin"));
    EXPECT_EQ(std::string(300000, 'z'), ReadText(other + "/big.bin"));

    EXPECT_TRUE(CFileManipulator::MoveFileTo(P(other + "/big.bin"), P(dir + "/back.bin")));
    EXPECT_EQ(300000, P(dir + "/back.bin").GetFileSize());
    zbtest::RemoveTree(other);
}

TEST(FileDelete, MissingReadOnlyAndLinks)
{
    const std::string dir = TestDir();
    EXPECT_TRUE(CFileManipulator::DeleteFile(P(dir + "/missing")));

    WriteText(dir + "/ro.txt", "x");
    chmod((dir + "/ro.txt").c_str(), 0444);
    EXPECT_TRUE(CFileManipulator::DeleteFile(P(dir + "/ro.txt")));
    EXPECT_FALSE(Exists(dir + "/ro.txt"));

    // A link goes, its read-only target stays as it was.
    MakeFolder(dir + "/outside");
    WriteText(dir + "/outside/target.txt", "target");
    chmod((dir + "/outside/target.txt").c_str(), 0444);
    ASSERT_EQ(0, symlink((dir + "/outside/target.txt").c_str(), (dir + "/link").c_str()));
    ASSERT_EQ(0, symlink((dir + "/nowhere").c_str(), (dir + "/dangling").c_str()));
    EXPECT_TRUE(CFileManipulator::DeleteFile(P(dir + "/link")));
    EXPECT_TRUE(CFileManipulator::DeleteFile(P(dir + "/dangling")));
    EXPECT_FALSE(Exists(dir + "/link"));
    EXPECT_FALSE(Exists(dir + "/dangling"));
    EXPECT_EQ("target", ReadText(dir + "/outside/target.txt"));
    EXPECT_EQ(0444u, ModeOf(dir + "/outside/target.txt"));

    MakeFolder(dir + "/folder");
    EXPECT_FALSE(CFileManipulator::DeleteFile(P(dir + "/folder")));
    EXPECT_TRUE(pathtest::IsFolder(dir + "/folder"));
}

TEST(FileShortcut, RoundTripAndTrailingLineFeed)
{
    const std::string dir = TestDir();
    const std::string target = "/home/u/Caf\xC3\xA9 pictures/a b.png";
    const CZentaFilePath link = P(dir + "/a.lnk");
    EXPECT_EQ(S_OK, CFileManipulator::CreateShortcut(link, P(target)));
    EXPECT_EQ(target, ReadText(dir + "/a.lnk"));  // the path alone, no line feed
    EXPECT_EQ(target, U8(CFileManipulator::ResolveShortcut(link).GetFilePathString()));

    const struct {
        const char* content;
        const char* path;
    } cases[] = {
        {"/x/y.png\n", "/x/y.png"},
        {"/x/y.png\r\n", "/x/y.png"},
        {"C:\\x\\y.png", "C:/x/y.png"},
        {" /x/y.png ", " /x/y.png "},
    };
    for (const auto& c : cases) {
        WriteText(dir + "/b.lnk", c.content);
        EXPECT_EQ(c.path, U8(CFileManipulator::ResolveShortcut(P(dir + "/b.lnk")).GetFilePathString()))
            << c.content;
    }
    EXPECT_TRUE(CFileManipulator::ResolveShortcut(P(dir + "/missing.lnk")).IsEmptyPath());
    EXPECT_EQ(E_INVALIDARG, CFileManipulator::CreateShortcut(P(dir + "/c.lnk"), CZentaFilePath()));
}

TEST(FileShortcut, UrlShortcutsWriteOnceAndResolve)
{
    const std::string dir = TestDir();
    const CZentaFilePath file = P(dir + "/site.url");
    EXPECT_EQ(S_OK, CFileManipulator::CreateURLShortcut(W(" www.zenta.com/help "), file));
    EXPECT_EQ("[InternetShortcut]\nURL=http://www.zenta.com/help\n", ReadText(dir + "/site.url"));
    EXPECT_EQ("http://www.zenta.com/help", U8(CFileManipulator::ResolveURLShortcut(file)));

    // An existing shortcut is never overwritten.
    EXPECT_EQ(S_OK, CFileManipulator::CreateURLShortcut(W("http://other/"), file));
    EXPECT_EQ("http://www.zenta.com/help", U8(CFileManipulator::ResolveURLShortcut(file)));

    EXPECT_EQ(E_INVALIDARG, CFileManipulator::CreateURLShortcut(W("http://a/"), P(dir)));
    EXPECT_EQ(E_INVALIDARG, CFileManipulator::CreateURLShortcut(W("http://a/"), CZentaFilePath()));
    EXPECT_EQ(E_FAIL, CFileManipulator::CreateURLShortcut(W("http://a/"), P(dir + "/no/x.url")));
}

TEST(FileShortcut, MalformedUrlShortcutsResolveEmpty)
{
    const std::string dir = TestDir();
    const struct {
        const char* content;
        const char* url;
    } cases[] = {
        {"[InternetShortcut]\nURL=http://a/\n", "http://a/"},
        {"junk\n[InternetShortcut]\nURL=http://a/\nIconIndex=0\n", "http://a/"},
        {"[InternetShortcut]\nURL=http://a/", ""},        // no line feed after the URL
        {"[InternetShortcut]\r\nURL=http://a/\r\n", ""},  // carriage returns do not match
        {"[internetshortcut]\nURL=http://a/\n", ""},
    };
    for (const auto& c : cases) {
        WriteText(dir + "/s.url", c.content);
        EXPECT_EQ(c.url, U8(CFileManipulator::ResolveURLShortcut(P(dir + "/s.url")))) << c.content;
    }
    EXPECT_EQ("", U8(CFileManipulator::ResolveURLShortcut(P(dir + "/missing.url"))));
}

TEST(FileOpen, Utf8PathAndMode)
{
    const std::string dir = TestDir();
    const std::string name = dir + "/\xE2\x82\xAC.txt";
    FILE* file = CFileManipulator::OpenFile(P(name), "w");
    ASSERT_NE(nullptr, file);
    std::fputs("euro", file);
    std::fclose(file);
    EXPECT_EQ("euro", ReadText(name));
    EXPECT_EQ(nullptr, CFileManipulator::OpenFile(P(dir + "/missing"), "r"));
}

}  // namespace
