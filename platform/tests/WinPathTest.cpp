#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cwchar>
#include <string>

#include "TestSandbox.h"
#include "WinPath.h"

namespace {

// A MAX_PATH buffer holding text, for the functions that work in place.
struct PathBuffer
{
    explicit PathBuffer(const wchar_t* text) { wcscpy(chars, text); }
    std::wstring Text() const { return chars; }
    wchar_t chars[MAX_PATH + 1] = {};
};

struct InPlaceCase
{
    const wchar_t* path;
    const wchar_t* expected;
    int result;  // BOOL, index or offset of the returned pointer
};

// Runs op over each case; op returns its result as an int.
template <typename Op>
void CheckInPlace(const char* name, Op op, std::initializer_list<InPlaceCase> cases)
{
    for (const InPlaceCase& c : cases) {
        PathBuffer path(c.path);
        const int result = op(path.chars);
        EXPECT_EQ(path.Text(), c.expected) << name << " of '" << std::wstring(c.path) << "'";
        EXPECT_EQ(result, c.result) << name << " of '" << std::wstring(c.path) << "'";
    }
}

TEST(WinPath, AppendJoinsWithOneSlashAndCutsAtTheLimit)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* more;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"a", L"b", L"a/b"},
        {L"a/", L"b", L"a/b"},
        {L"a", L"/b", L"a/b"},
        {L"a/", L"/b", L"a//b"},
        {L"a", L"", L"a/"},
        {L"", L"b", L"b"},
        {L"/", L"b", L"/b"},
    };
    for (const Case& c : cases) {
        PathBuffer path(c.path);
        EXPECT_EQ(PathAppend(path.chars, c.more), TRUE);
        EXPECT_EQ(path.Text(), c.expected) << std::wstring(c.path) << " + " << std::wstring(c.more);
    }

    PathBuffer longPath(std::wstring(250, L'x').c_str());
    EXPECT_EQ(PathAppend(longPath.chars, std::wstring(20, L'y').c_str()), TRUE);
    EXPECT_EQ(longPath.Text(), std::wstring(250, L'x') + L"/" + std::wstring(8, L'y'));

    PathBuffer tooLong(std::wstring(260, L'x').c_str());
    EXPECT_EQ(PathAppend(tooLong.chars, L"y"), FALSE);
    EXPECT_EQ(tooLong.Text(), std::wstring(260, L'x'));
}

TEST(WinPath, TrailingSlashesAreAddedAndRemoved)
{
    CheckInPlace("PathAddBackslash", [](wchar_t* p) { return int(PathAddBackslash(p) - p); },
                 {{L"a", L"a/", 0}, {L"a/", L"a/", 0}, {L"", L"", 0}});
    CheckInPlace("PathRemoveBackslash", [](wchar_t* p) { return int(PathRemoveBackslash(p) - p); },
                 {{L"a/b//", L"a/b", 3}, {L"a", L"a", 1}, {L"/", L"/", 1}, {L"///", L"/", 1}, {L"", L"", 0}});
}

TEST(WinPath, RemoveFileSpecLeavesTheFolder)
{
    CheckInPlace("PathRemoveFileSpec", [](wchar_t* p) { return PathRemoveFileSpec(p); },
                 {
                     {L"dir/file", L"dir", TRUE},
                     {L"/a/b/file", L"/a/b", TRUE},
                     {L"/file", L"", TRUE},
                     {L"file", L"", TRUE},
                     {L"a/bc/", L"a", TRUE},
                     {L"/", L"", TRUE},
                     {L"", L"", FALSE},
                 });
}

TEST(WinPath, FindFileNamePointsBehindTheLastSlash)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"a/bc/", L"bc/"}, {L"file.txt", L"file.txt"}, {L"/", L""}, {L"/x/y.z", L"y.z"}, {L"", L""},
    };
    for (const Case& c : cases) {
        const wchar_t* name = PathFindFileName(c.path);
        EXPECT_EQ(std::wstring(name), c.name) << std::wstring(c.path);
        EXPECT_TRUE(name >= c.path && name <= c.path + wcslen(c.path));
    }
    EXPECT_EQ(PathFindFileNameA("a/b"), nullptr);
}

TEST(WinPath, ExtensionIsTheLastDotAfterTheLastSlash)
{
    struct Case
    {
        const wchar_t* path;
        int index;
    };
    const Case cases[] = {
        {L"/x.y/z", -1}, {L"/a/.bashrc", 3}, {L"a.tar.gz", 5}, {L"noext", -1}, {L"", -1}, {L"dir.d/", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetExtensionIndex(c.path), c.index) << std::wstring(c.path);
        const std::string narrow(c.path, c.path + wcslen(c.path));
        EXPECT_EQ(GetExtensionIndexA(narrow.c_str()), c.index) << narrow;
        const wchar_t* dot = PathFindExtension(c.path);
        EXPECT_EQ(dot, c.index < 0 ? nullptr : c.path + c.index);
    }
    CheckInPlace("PathRemoveExtension", [](wchar_t* p) { return PathRemoveExtension(p); },
                 {{L"a/b.txt", L"a/b", 3}, {L"a.b/c", L"a.b/c", -1}});
    char narrow[] = "x/y.z";
    EXPECT_EQ(PathRemoveExtensionA(narrow), 3);
    EXPECT_STREQ(narrow, "x/y");
}

TEST(WinPath, RenameExtensionReplacesTheTextBehindTheDot)
{
    PathBuffer path(L"a.txt");
    EXPECT_EQ(PathRenameExtension(path.chars, L"doc"), TRUE);
    EXPECT_EQ(path.Text(), L"a.doc");

    PathBuffer none(L"dir.x/a");
    EXPECT_EQ(PathRenameExtension(none.chars, L"doc"), FALSE);
    EXPECT_EQ(none.Text(), L"dir.x/a");

    const std::wstring base = std::wstring(250, L'n') + L".t";  // dot at 250
    PathBuffer fits(base.c_str());
    EXPECT_EQ(PathRenameExtension(fits.chars, L"12345678"), TRUE);  // 250 + 8 + 1 = 259
    PathBuffer overflows(base.c_str());
    EXPECT_EQ(PathRenameExtension(overflows.chars, L"123456789"), FALSE);
    EXPECT_EQ(overflows.Text(), base);
}

TEST(WinPath, CanonicalizeResolvesDotsAgainstEarlierComponents)
{
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
    };
    const Case cases[] = {
        {L"/a/b/../c", L"/a/c"}, {L"a/./b", L"a/b"},     {L"../a", L"../a"},     {L"/a/b/c/../../d", L"/a/d"},
        {L"a//b", L"a//b"},      {L"a/b/", L"a/b/"},     {L"/a/./", L"/a/"},     {L"a/..", L""},
        {L"../../x/y", L"../../x/y"}, {L"a/../b", L"b"}, {L"a/../../b", L"../b"}, {L"/../a", L"/a"},
        {L"/..", L"/"},          {L"./a", L"./a"},       {L"//a", L"//a"},       {L"a//../b", L"a/b"},
    };
    for (const Case& c : cases) {
        wchar_t out[MAX_PATH];
        EXPECT_EQ(PathCanonicalize(out, c.in), TRUE) << std::wstring(c.in);
        EXPECT_EQ(std::wstring(out), c.out) << std::wstring(c.in);
    }
    wchar_t out[MAX_PATH];
    EXPECT_EQ(PathCanonicalize(out, L""), FALSE);
}

TEST(WinPath, FileSystemTestsSeeRealEntriesByTheirUtf8Names)
{
    const std::string folder = zbtest::SandboxPath("d\xC3\xA9j\xC3\xA0");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string plain = folder + "/plain";
    const std::string tool = folder + "/tool";
    close(open(plain.c_str(), O_CREAT | O_WRONLY, 0644));
    close(open(tool.c_str(), O_CREAT | O_WRONLY, 0744));
    const std::wstring wideFolder = std::wstring(folder.begin(), folder.end() - 6) + L"d\u00e9j\u00e0";

    EXPECT_EQ(PathFileExists(wideFolder.c_str()), TRUE);
    EXPECT_EQ(PathFileExists((wideFolder + L"/plain").c_str()), TRUE);
    EXPECT_EQ(PathFileExists((wideFolder + L"/missing").c_str()), FALSE);
    EXPECT_EQ(PathIsDirectory(wideFolder.c_str()), TRUE);
    EXPECT_EQ(PathIsDirectory((wideFolder + L"/plain").c_str()), FALSE);
    EXPECT_EQ(PathIsDirectory((wideFolder + L"/missing").c_str()), FALSE);
    EXPECT_EQ(PathIsExe((wideFolder + L"/tool").c_str()), TRUE);
    EXPECT_EQ(PathIsExe((wideFolder + L"/plain").c_str()), FALSE);
    EXPECT_EQ(PathIsExe((wideFolder + L"/missing").c_str()), FALSE);
}

}  // namespace
