// Path text rules: validity, repairs, normal form and the path classes' text operations.
#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"
#include "PathHelpers.h"
#include "PathTestSupport.h"

#include <gtest/gtest.h>

namespace {

using pathtest::U8;
using pathtest::W;

struct ValidityCase {
    const char* text;
    bool valid;
};

TEST(PathRules, FileNameValidity)
{
    const ValidityCase cases[] = {
        {"plain.txt", true}, {"a/b", true},  {"a\\b", true},  {"a:b", false}, {"a|b", false},
        {"a>b", false},      {"a<b", false}, {"a?b", false},  {"a*b", false}, {"a\"b", false},
    };
    for (const ValidityCase& c : cases)
        EXPECT_EQ(c.valid, FileNameIsValidForAllPlatforms(W(c.text))) << c.text;
}

TEST(PathRules, FilePathValidity)
{
    const ValidityCase cases[] = {
        {"C:\\x", true},     {"C:\\x:y", false},  {"ab:c", false},     {"/home/u/x", true},
        {"C:/x", false},     {"x\\C:\\y", false}, {"C:\\a?b", false},  {"C:\\a\\b|c", false},
        {"", true},
    };
    for (const ValidityCase& c : cases)
        EXPECT_EQ(c.valid, FilePathIsValidForAllPlatforms(W(c.text))) << c.text;
}

struct RepairCase {
    const char* in;
    const char* out;
};

TEST(PathRules, FilePathRepair)
{
    const RepairCase cases[] = {
        {"C:\\a:b", "C:\\ab"},     {"a:b", "ab"},          {"C:\\a?*b<>|\"c", "C:\\abc"},
        {"/a:b/c:d", "/ab/cd"},    {"C:/x:y", "C/xy"},     {"D:\\x\\E:\\y", "D:\\x\\E\\y"},
    };
    for (const RepairCase& c : cases) {
        CAtlString path = W(c.in);
        FixFilePathInvalidCharacters(path);
        EXPECT_EQ(c.out, U8(path)) << c.in;
    }
}

TEST(PathRules, FileNameRepairAndLegalNames)
{
    CAtlString name = W("a:b?c*d|e<f>g\"h/i\\j");
    FixFileNameInvalidCharacters(name);
    EXPECT_EQ("abcdefgh/i\\j", U8(name));
    EXPECT_EQ("ab", U8(CZentaFilePath::MakeNameLegal(W("a/b"))));
    EXPECT_EQ("ab", U8(CZentaFilePath::MakeNameLegal(W("a<>:\"/\\|?*b"))));
}

TEST(PathRules, WindowsDriveCleanup)
{
    const RepairCase cases[] = {
        {"C:\\docs\\D:\\pic.png", "D:\\pic.png"},
        {"C:\\pic.png", "C:\\pic.png"},        // the colon stands at index 1
        {"abc:\\x", "abc:\\x"},                // index 3 is not beyond 3
        {"abcd:x\\y", "abcd:x\\y"},            // no backslash after the colon
        {"C:\\a\\D:\\b\\E:\\c.png", "E:\\c.png"},
        {"/home/u/a.png", "/home/u/a.png"},
    };
    for (const RepairCase& c : cases) {
        CAtlString path = W(c.in);
        CleanupPathNameBecauseWindowsHasBugs(path);
        EXPECT_EQ(c.out, U8(path)) << c.in;
    }
}

TEST(PathRules, NormalForm)
{
    const RepairCase cases[] = {
        {"C:\\dir\\a.txt", "C:/dir/a.txt"}, {"/a/b/", "/a/b"}, {"a//", "a/"},
        {"\\a\\b\\", "/a/b"},               {"/", ""},         {"", ""},
    };
    for (const RepairCase& c : cases) {
        EXPECT_EQ(c.out, U8(FixFolderPathForPlatform(W(c.in)))) << c.in;
        EXPECT_EQ(c.out, U8(FixFilePathForPlatform(W(c.in)))) << c.in;
        EXPECT_EQ(c.out, U8(CZentaFilePath(W(c.in)).GetFilePathString())) << c.in;
        EXPECT_EQ(c.out, U8(CZentaDirectoryPath(W(c.in)).GetDirectoryPathString())) << c.in;
    }
}

TEST(PathRules, NarrowFormsAreUtf8)
{
    const std::string utf8 = "/tmp/caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80.txt";
    const CAtlString wide = W(utf8);
    EXPECT_EQ(utf8, U8(MakeUTF8StringFromUnicodeString(wide)));
    EXPECT_EQ(utf8, U8(CZentaFilePath(wide).GetFilePathStringA()));
    EXPECT_EQ(utf8, U8(CZentaDirectoryPath(wide).GetDirectoryPathStringA()));
    EXPECT_EQ(0, MakeWideStringFromUTF8String(CAtlStringA(utf8.c_str())).Compare(wide));
    EXPECT_EQ(0, MakeWideStringFromASCIIString(CAtlStringA(utf8.c_str())).Compare(wide));
    EXPECT_EQ("caf\xC3\xA9.txt", U8(CZentaFilePath(W("/x/caf\xC3\xA9.txt")).GetFileNameA()));
}

TEST(FilePathText, NameParts)
{
    const struct {
        const char* path;
        const char* name;
        const char* base;
        const char* extension;
        const char* folder;
    } cases[] = {
        {"/a/c.tar.gz", "c.tar.gz", "c.tar", ".gz", "/a"},
        {"/a.b/c", "c", "c", "", "/a.b"},
        {"/a/.x", ".x", "", ".x", "/a"},
        {"c.txt", "c.txt", "c", ".txt", ""},
        {"/c", "c", "c", "", ""},
    };
    for (const auto& c : cases) {
        const CZentaFilePath path(W(c.path));
        EXPECT_EQ(c.name, U8(path.GetFileName())) << c.path;
        EXPECT_EQ(c.base, U8(path.GetBaseFileName())) << c.path;
        EXPECT_EQ(c.extension, U8(path.GetFileExtension())) << c.path;
        EXPECT_EQ(c.folder, U8(path.GetDirectoryPath().GetDirectoryPathString())) << c.path;
    }
}

TEST(FilePathText, RenameExtensionAndShortcutKinds)
{
    const struct {
        const char* path;
        const char* renamed;  // with ".doc"
    } cases[] = {
        {"/a/c.txt", "/a/c.doc"}, {"/a.b/c", "/a.b/c.doc"}, {"/a/c.tar.gz", "/a/c.tar.doc"},
    };
    for (const auto& c : cases) {
        CZentaFilePath path(W(c.path));
        path.RenameFileExtension(W(".doc"));
        EXPECT_EQ(c.renamed, U8(path.GetFilePathString())) << c.path;
    }
    EXPECT_TRUE(CZentaFilePath(W("/x/A.URL")).IsURLShortCut());
    EXPECT_TRUE(CZentaFilePath(W("/x/a.Lnk")).IsShortCut());
    EXPECT_FALSE(CZentaFilePath(W("/x/a.lnk.txt")).IsShortCut());
    EXPECT_FALSE(CZentaFilePath(W("/x.url/a")).IsURLShortCut());
}

TEST(FilePathText, EqualityIgnoresCase)
{
    EXPECT_TRUE(CZentaFilePath(W("/Home/A.txt")).IsEqualPath(CZentaFilePath(W("\\home\\a.TXT"))));
    EXPECT_FALSE(CZentaFilePath(W("/home/a.txt")).IsEqualPath(CZentaFilePath(W("/home/a.txt2"))));
    EXPECT_TRUE(CZentaDirectoryPath(W("/A/b/")).IsEqualPath(CZentaDirectoryPath(W("/a/B"))));
}

TEST(FilePathText, CrossPlatformRepair)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/tmp/?*", "/tmp/picture"},
        {"/tmp/.png", "/tmp/picture.png"},
        {"x.png", "x.png"},        // a bare name stays relative
        {"?.png", "picture.png"},  // what is left begins with '.'
        {"/tmp/a:b|c.png", "/tmp/abc.png"},
        {"/t:mp/a.png", "/t:mp/a.png"},  // only the name is repaired
        {"", "picture"},
    };
    for (const auto& c : cases) {
        CZentaFilePath path(W(c.in));
        path.MakeValidForCrossPlatform(W("picture"));
        EXPECT_EQ(c.out, U8(path.GetFilePathString())) << c.in;
    }
    EXPECT_TRUE(CZentaFilePath(W("/a:b/c.png")).IsValidForCrossPlatform());
    EXPECT_FALSE(CZentaFilePath(W("/a/b:c.png")).IsValidForCrossPlatform());
}

TEST(FilePathText, FromFileUrl)
{
    const struct {
        const char* url;
        bool taken;
        const char* path;
    } cases[] = {
        {"file:///home/u/a.png", true, "/home/u/a.png"},
        {"file:///home/u/my%20picture%C3%A9.png", true, "/home/u/my picture\xC3\xA9.png"},
        {"file:///C:\\docs\\a.png", true, "/C:/docs/a.png"},
        {"file:/home/u/a.png", true, "/home/u/a.png"},
        {"file:///home/u/100%", true, "/home/u/100%"},
        {"file:///home/u/%2e%2E/b", true, "/home/u/../b"},
        {"http://zenta.com/a.png", false, "/unchanged"},
        {"file:///a%00b", false, "/unchanged"},
    };
    for (const auto& c : cases) {
        CZentaFilePath path(W("/unchanged"));
        EXPECT_EQ(c.taken, path.createFromFileURL(W(c.url))) << c.url;
        EXPECT_EQ(c.path, U8(path.GetFilePathString())) << c.url;
    }
}

TEST(DirectoryPathText, SubdirectoryNeedsASeparatorAtTheBoundary)
{
    const struct {
        const char* path;
        const char* other;
        bool beneath;
    } cases[] = {
        {"/a/b", "/a/b", true},   {"/a/b/c", "/a/b", true},  {"/A/B/c", "/a/b", true},
        {"/a/bc", "/a/b", false}, {"/a", "/a/b", false},     {"", "/a", false},
        {"/a", "", false},        {"/a//b", "/a/", true},    {"/ab/c", "/a/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.beneath,
                  CZentaDirectoryPath(W(c.path)).IsSubdirectoryOf(CZentaDirectoryPath(W(c.other))))
            << c.path << " in " << c.other;
    }
}

TEST(DirectoryPathText, BuildingPaths)
{
    CZentaDirectoryPath folder(W("/a"));
    folder.AddDirectoryToPath(W(""));
    EXPECT_EQ("/a", U8(folder.GetDirectoryPathString()));
    folder.AddDirectoryToPath(W("b\\c\\"));
    EXPECT_EQ("/a/b/c", U8(folder.GetDirectoryPathString()));
    EXPECT_EQ("c", U8(folder.GetLastDirectoryName()));
    EXPECT_EQ("/a/b/c/x.txt", U8(folder.CreateFilePath(W("x.txt")).GetFilePathString()));

    EXPECT_TRUE(folder.RemoveLastSubdirectoryFromPath());
    EXPECT_EQ("/a/b", U8(folder.GetDirectoryPathString()));
    CZentaDirectoryPath top(W("/a"));
    EXPECT_TRUE(top.RemoveLastSubdirectoryFromPath());
    EXPECT_TRUE(top.IsEmptyPath());
    CZentaDirectoryPath bare(W("a"));
    EXPECT_FALSE(bare.RemoveLastSubdirectoryFromPath());
    EXPECT_EQ("a", U8(bare.GetDirectoryPathString()));

    EXPECT_EQ("/x/y", U8(CZentaDirectoryPath::CreateDirectoryPath(W("\\x\\y\\")).GetDirectoryPathString()));
}

TEST(DirectoryPathText, CrossPlatformRepairOfTheWholePath)
{
    CZentaDirectoryPath folder(W("/a?/b:c/d*"));
    EXPECT_FALSE(folder.IsValidForCrossPlatform());
    folder.MakeValidForCrossPlatform();
    EXPECT_EQ("/a/bc/d", U8(folder.GetDirectoryPathString()));
    EXPECT_TRUE(folder.IsValidForCrossPlatform());
}

}  // namespace
