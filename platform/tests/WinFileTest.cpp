#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "FileFixtures.h"
#include "TestSandbox.h"
#include "WinEvent.h"
#include "WinFile.h"

using namespace winfixture;

namespace {

constexpr DWORD kReadWrite = 0;
constexpr DWORD kRead = 19;
constexpr DWORD kWrite = 20;

HANDLE Open(const std::string& path, DWORD access, DWORD disposition)
{
    return CreateFile(Wide(path).c_str(), access, 0, nullptr, disposition, 0, nullptr);
}

std::string RandomBytes(size_t n)
{
    std::mt19937 random(42);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

TEST(WinFile, CreateDispositionsFollowTheirWin32Meaning)
{
    struct Case
    {
        DWORD disposition;
        bool existed;
        bool opens;
        const char* contentAfter;  // null: no file afterwards
    };
    const Case cases[] = {
        {CREATE_NEW, false, true, ""},         {CREATE_NEW, true, false, "old"},
        {CREATE_ALWAYS, false, true, ""},      {CREATE_ALWAYS, true, true, ""},
        {OPEN_EXISTING, false, false, nullptr}, {OPEN_EXISTING, true, true, "old"},
        {OPEN_ALWAYS, false, true, ""},        {OPEN_ALWAYS, true, true, "old"},
        {TRUNCATE_EXISTING, false, false, nullptr}, {TRUNCATE_EXISTING, true, true, ""},
        {0, false, true, ""},                  {0, true, true, "old"},
    };
    const std::string folder = Folder("dispositions");
    int i = 0;
    for (const Case& c : cases) {
        const std::string path = folder + "/f" + std::to_string(i++);
        if (c.existed)
            WriteText(path, "old");
        HANDLE file = Open(path, kReadWrite, c.disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << "disposition " << c.disposition << " existed " << c.existed;
        if (file != INVALID_HANDLE_VALUE)
            EXPECT_EQ(CloseHandle(file), TRUE);
        EXPECT_EQ(Exists(path), c.contentAfter != nullptr) << "disposition " << c.disposition;
        if (c.contentAfter)
            EXPECT_EQ(ReadText(path), c.contentAfter) << "disposition " << c.disposition << " existed " << c.existed;
    }
}

TEST(WinFile, NewFilesGetMode0666LessTheUmaskAndExistingModesStay)
{
    ScopedUmask mask(027);
    const std::string folder = Folder("modes");
    for (DWORD access : {kRead, kWrite, kReadWrite}) {
        const std::string path = folder + "/new" + std::to_string(access);
        HANDLE file = Open(path, access, CREATE_ALWAYS);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
        EXPECT_EQ(ModeOf(path), 0640) << "access " << access;
    }
    const std::string existing = folder + "/existing";
    WriteText(existing, "x");
    chmod(existing.c_str(), 0604);
    for (DWORD disposition : {CREATE_ALWAYS, OPEN_ALWAYS, TRUNCATE_EXISTING, DWORD(0)}) {
        HANDLE file = Open(existing, kReadWrite, disposition);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
        EXPECT_EQ(ModeOf(existing), 0604) << "disposition " << disposition;
    }
}

TEST(WinFile, ReadAndWriteReportTheBytesReallyMoved)
{
    const std::string path = Folder("rw") + "/data";
    HANDLE file = Open(path, kReadWrite, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD done = 99;
    EXPECT_EQ(WriteFile(file, "0123456789", 10, &done, nullptr), TRUE);
    EXPECT_EQ(done, 10u);
    EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    char buf[100] = {};
    EXPECT_EQ(ReadFile(file, buf, sizeof buf, &done, nullptr), TRUE);
    EXPECT_EQ(done, 6u);  // the file ends first
    EXPECT_STREQ(buf, "456789");
    EXPECT_EQ(ReadFile(file, buf, sizeof buf, &done, nullptr), TRUE);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(CloseHandle(file), TRUE);

    HANDLE readOnly = Open(path, kRead, OPEN_EXISTING);
    done = 99;
    EXPECT_EQ(WriteFile(readOnly, "x", 1, &done, nullptr), FALSE);
    EXPECT_EQ(done, 0u);
    CloseHandle(readOnly);
    HANDLE writeOnly = Open(path, kWrite, OPEN_EXISTING);
    done = 99;
    EXPECT_EQ(ReadFile(writeOnly, buf, 1, &done, nullptr), FALSE);
    EXPECT_EQ(done, 0u);
    CloseHandle(writeOnly);
    EXPECT_EQ(ReadText(path), "0123456789");

    for (HANDLE invalid : {HANDLE(nullptr), INVALID_HANDLE_VALUE}) {
        EXPECT_EQ(ReadFile(invalid, buf, 1, &done, nullptr), FALSE);
        EXPECT_EQ(WriteFile(invalid, "x", 1, &done, nullptr), FALSE);
    }
}

TEST(WinFile, WriteFailsWhenTheDeviceIsFull)
{
    HANDLE full = Open("/dev/full", kWrite, OPEN_EXISTING);
    ASSERT_NE(full, INVALID_HANDLE_VALUE);
    DWORD done = 99;
    EXPECT_EQ(WriteFile(full, "abc", 3, &done, nullptr), FALSE);
    EXPECT_EQ(done, 0u);
    CloseHandle(full);
}

TEST(WinFile, FilePointerMovesByMethodAndSizeFollowsTheFile)
{
    const std::string path = Folder("seek") + "/data";
    WriteText(path, std::string(1000, 'z'));
    HANDLE file = Open(path, kReadWrite, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file, nullptr), 1000u);
    struct Case
    {
        LONG offset;
        DWORD method;
        DWORD position;
    };
    const Case cases[] = {
        {100, FILE_BEGIN, 100}, {50, FILE_CURRENT, 150}, {-10, FILE_END, 990}, {5, 7, 0}, {0, FILE_CURRENT, 990},
        {-1, FILE_BEGIN, INVALID_SET_FILE_POINTER},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetFilePointer(file, c.offset, nullptr, c.method), c.position) << c.offset << " " << c.method;
    EXPECT_EQ(SetFilePointer(file, 2000, nullptr, FILE_BEGIN), 2000u);
    DWORD done = 0;
    EXPECT_EQ(WriteFile(file, "!", 1, &done, nullptr), TRUE);
    EXPECT_EQ(GetFileSize(file, nullptr), 2001u);
    CloseHandle(file);

    const int fd = open(path.c_str(), O_RDONLY);
    EXPECT_EQ(filelength(fd), 2001);
    close(fd);
    EXPECT_EQ(filelength(-1), -1);
    EXPECT_EQ(GetFileSize(nullptr, nullptr), 0u);
    EXPECT_EQ(GetFileSize(INVALID_HANDLE_VALUE, nullptr), 0u);
    EXPECT_EQ(SetFilePointer(nullptr, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
}

TEST(WinFile, CopyTransfersContentAndPermissionBits)
{
    const std::string folder = Folder("copy");
    const std::string source = folder + "/s\xC3\xBC" "d";
    const std::string bytes = RandomBytes(300000);
    WriteText(source, bytes);
    chmod(source.c_str(), 0640);
    const std::string target = folder + "/copy";
    EXPECT_EQ(CopyFile(Wide(source).c_str(), Wide(target).c_str(), TRUE), TRUE);
    EXPECT_EQ(ReadText(target), bytes);
    EXPECT_EQ(ModeOf(target), 0640);

    // An existing destination is replaced without its mode changing.
    const std::string existing = folder + "/existing";
    WriteText(existing, std::string(500000, 'e'));
    chmod(existing.c_str(), 0600);
    EXPECT_EQ(CopyFile(Wide(source).c_str(), Wide(existing).c_str(), FALSE), TRUE);
    EXPECT_EQ(ReadText(existing), bytes);
    EXPECT_EQ(ModeOf(existing), 0600);

    const std::string empty = folder + "/empty";
    WriteText(empty, "");
    EXPECT_EQ(CopyFile(Wide(empty).c_str(), Wide(folder + "/empty2").c_str(), FALSE), TRUE);
    EXPECT_EQ(ReadText(folder + "/empty2"), "");
}

TEST(WinFile, CopyRefusesWithoutTouchingAnything)
{
    const std::string folder = Folder("refuse");
    const std::string source = folder + "/a";
    WriteText(source, "source");
    const std::string other = folder + "/b";
    WriteText(other, "other");
    const std::string hardLink = folder + "/hard";
    ASSERT_EQ(link(source.c_str(), hardLink.c_str()), 0);

    struct Case
    {
        std::string from;
        std::string to;
        BOOL failIfExists;
    };
    const Case cases[] = {
        {source, source, FALSE},                // the same name
        {source, folder + "/./a", FALSE},       // another name of the same file
        {source, hardLink, FALSE},              // a hard link to it
        {source, other, TRUE},                  // exists and must not be overwritten
        {folder + "/missing", other, FALSE},    // no source
        {folder, other, FALSE},                 // a folder is no file to copy
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CopyFile(Wide(c.from).c_str(), Wide(c.to).c_str(), c.failIfExists), FALSE) << c.from << " -> " << c.to;
        EXPECT_EQ(ReadText(source), "source");
        EXPECT_EQ(ReadText(other), "other");
    }
    EXPECT_EQ(CopyFile(Wide(folder + "/missing").c_str(), Wide(folder + "/new").c_str(), FALSE), FALSE);
    EXPECT_FALSE(Exists(folder + "/new"));
}

// A private folder on tmpfs, on another file system than the sandbox; removed at the end.
class TmpfsFolder
{
public:
    TmpfsFolder()
    {
        char pattern[] = "/dev/shm/zbwin32.XXXXXX";
        if (mkdtemp(pattern))
            m_path = pattern;
    }
    ~TmpfsFolder()
    {
        if (!m_path.empty())
            zbtest::RemoveTree(m_path);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

bool SameFileSystem(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

TEST(WinFile, MoveRenamesAndCopiesAcrossFileSystems)
{
    const std::string folder = Folder("move");
    const std::string source = folder + "/s";
    WriteText(source, "payload");
    EXPECT_EQ(MoveFile(Wide(source).c_str(), Wide(source).c_str()), TRUE);
    EXPECT_EQ(ReadText(source), "payload");

    const std::string renamed = folder + "/r\xC3\xA9";
    EXPECT_EQ(MoveFile(Wide(source).c_str(), Wide(renamed).c_str()), TRUE);
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ(ReadText(renamed), "payload");
    EXPECT_EQ(MoveFile(Wide(source).c_str(), Wide(folder + "/x").c_str()), FALSE);

    TmpfsFolder tmpfs;
    if (tmpfs.Path().empty() || SameFileSystem(tmpfs.Path(), folder))
        GTEST_SKIP() << "no tmpfs at /dev/shm on another file system than " << folder;
    const std::string bytes = RandomBytes(100000);
    WriteText(renamed, bytes);
    chmod(renamed.c_str(), 0640);
    const std::string across = tmpfs.Path() + "/moved";
    EXPECT_EQ(MoveFile(Wide(renamed).c_str(), Wide(across).c_str()), TRUE);
    EXPECT_FALSE(Exists(renamed));
    EXPECT_EQ(ReadText(across), bytes);
    EXPECT_EQ(ModeOf(across), 0640);
    EXPECT_EQ(MoveFile(Wide(across).c_str(), Wide(renamed).c_str()), TRUE);
    EXPECT_EQ(ReadText(renamed), bytes);
    EXPECT_FALSE(Exists(across));
}

TEST(WinFile, FoldersAndFilesAreMadeAndRemovedByUtf8Name)
{
    ScopedUmask mask(022);
    const std::string folder = Folder("dirs") + "/\xE2\x82\xAC";
    EXPECT_EQ(CreateDirectory(Wide(folder).c_str(), nullptr), TRUE);
    EXPECT_EQ(ModeOf(folder), 0755);
    EXPECT_EQ(CreateDirectory(Wide(folder).c_str(), nullptr), FALSE);
    const std::string file = folder + "/f";
    WriteText(file, "x");
    EXPECT_EQ(RemoveDirectory(Wide(folder).c_str()), FALSE);
    EXPECT_EQ(DeleteFile(Wide(file).c_str()), TRUE);
    EXPECT_EQ(DeleteFile(Wide(file).c_str()), FALSE);
    EXPECT_EQ(RemoveDirectory(Wide(folder).c_str()), TRUE);
    EXPECT_FALSE(Exists(folder));
}

TEST(WinFile, AttributesFollowTheWriteBits)
{
    const std::string folder = Folder("attrs");
    struct Case
    {
        const char* name;
        bool isFolder;
        int mode;
        DWORD attributes;
    };
    const Case cases[] = {
        {"ro", false, 0444, FILE_ATTRIBUTE_READONLY},
        {"rw", false, 0644, FILE_ATTRIBUTE_NORMAL},
        {"gw", false, 0424, FILE_ATTRIBUTE_NORMAL},
        {"d", true, 0755, FILE_ATTRIBUTE_DIRECTORY},
        {"rod", true, 0555, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "/" + c.name;
        if (c.isFolder)
            mkdir(path.c_str(), 0700);
        else
            WriteText(path, "");
        chmod(path.c_str(), c.mode);
        EXPECT_EQ(GetFileAttributes(Wide(path).c_str()), c.attributes) << c.name;
    }
    EXPECT_EQ(GetFileAttributes(Wide(folder + "/missing").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(WinFile, SetAttributesTogglesTheWriteBitsOnly)
{
    const std::string folder = Folder("setattrs");
    struct Case
    {
        int mode;
        DWORD attributes;
        int modeAfter;
    };
    const Case cases[] = {
        {0444, FILE_ATTRIBUTE_NORMAL, 0664},  {0644, FILE_ATTRIBUTE_READONLY, 0444},
        {0666, FILE_ATTRIBUTE_READONLY | 0x20, 0444}, {0644, FILE_ATTRIBUTE_NORMAL, 0644},
        {0444, FILE_ATTRIBUTE_READONLY, 0444}, {0644, 0x20, 0644}, {0444, 0x20, 0444},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string path = folder + "/f" + std::to_string(i++);
        WriteText(path, "");
        chmod(path.c_str(), c.mode);
        EXPECT_EQ(SetFileAttributes(Wide(path).c_str(), c.attributes), TRUE);
        EXPECT_EQ(ModeOf(path), c.modeAfter) << std::oct << c.mode << " with " << c.attributes;
    }
    EXPECT_EQ(SetFileAttributes(Wide(folder + "/missing").c_str(), FILE_ATTRIBUTE_NORMAL), FALSE);
}

// Points XDG_RUNTIME_DIR elsewhere for the lifetime of the object.
class ScopedRuntimeDir
{
public:
    explicit ScopedRuntimeDir(const std::string& path) : m_previous(getenv("XDG_RUNTIME_DIR"))
    {
        setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    }
    ~ScopedRuntimeDir() { setenv("XDG_RUNTIME_DIR", m_previous.c_str(), 1); }

private:
    std::string m_previous;
};

TEST(WinFile, TempPathIsThePrivateRuntimeFolder)
{
    const std::string runtime = getenv("XDG_RUNTIME_DIR");
    chmod(runtime.c_str(), 0700);
    const std::wstring expected = Wide(runtime) + L"/";
    wchar_t buf[MAX_PATH];
    EXPECT_EQ(GetTempPath(MAX_PATH, buf), expected.size());
    EXPECT_EQ(std::wstring(buf), expected);

    wmemset(buf, L'#', MAX_PATH);
    EXPECT_EQ(GetTempPath(static_cast<DWORD>(expected.size()), buf), expected.size());
    EXPECT_EQ(buf[0], L'#');
    EXPECT_EQ(GetTempPath(0, nullptr), expected.size());
}

TEST(WinFile, TempPathRefusesAFolderOthersCouldReach)
{
    const std::string base = Folder("unsafe");
    const std::string open = base + "/open";
    mkdir(open.c_str(), 0700);
    chmod(open.c_str(), 0755);
    const std::string target = base + "/target";
    mkdir(target.c_str(), 0700);
    const std::string symlinked = base + "/link";
    ASSERT_EQ(symlink(target.c_str(), symlinked.c_str()), 0);
    const std::string foreign = base + "/foreign";
    mkdir(foreign.c_str(), 0700);
    const bool canChown = chown(foreign.c_str(), 65534, 65534) == 0;

    std::vector<std::string> unsafe = {open, symlinked, base + "/missing", "relative"};
    if (canChown)
        unsafe.push_back(foreign);
    for (const std::string& folder : unsafe) {
        ScopedRuntimeDir runtime(folder);
        wchar_t buf[MAX_PATH] = L"#";
        EXPECT_EQ(GetTempPath(MAX_PATH, buf), 0u) << folder;
        EXPECT_EQ(buf[0], L'#') << folder;
    }
}

// Without a runtime folder the temp folder is named after the user: each real user id of the
// process gets its own, and a user the database did not know is looked up again. Runs in a child
// of its own mount namespace, with a user database and /tmp of its own.
TEST(WinFile, TempPathFollowsTheUserOfTheMoment)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        const auto say = [&](const std::string& line) {
            const std::string text = line + "\n";
            (void)!write(report[1], text.data(), text.size());
        };
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0) {
            say("skip");
            _exit(0);
        }
        const char* const users = "/tmp/passwd";
        WriteText(users, "root:x:0:0::/root:/bin/sh\nzbfirst:x:61001:61001::/:/bin/false\n");
        if (mount(users, "/etc/passwd", nullptr, MS_BIND, nullptr) != 0) {
            say("skip");
            _exit(0);
        }
        unsetenv("XDG_RUNTIME_DIR");
        const auto folderOf = [](uid_t uid) {
            wchar_t buf[MAX_PATH] = L"";
            if (setresuid(uid, uid, 0) != 0)
                return std::string("setresuid failed");
            GetTempPath(MAX_PATH, buf);
            (void)!setresuid(0, 0, 0);
            return std::string(CAtlStringA(buf).GetString());
        };
        say(folderOf(61001));
        say(folderOf(61002));
        std::FILE* file = std::fopen(users, "a");  // in place: the bind mount keeps the inode
        std::fputs("zbsecond:x:61002:61002::/:/bin/false\n", file);
        std::fclose(file);
        say(folderOf(61002));
        say(folderOf(61001));
        _exit(0);
    }
    close(report[1]);
    std::string text;
    char block[256];
    for (ssize_t got; (got = read(report[0], block, sizeof block)) > 0;)
        text.append(block, size_t(got));
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    if (text == "skip\n")
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(text, "/tmp/zbfirst/\n/tmp/61002/\n/tmp/zbsecond/\n/tmp/zbfirst/\n");
}

TEST(WinFile, TempFileNameTakesTheFirstFreeNumber)
{
    const std::string folder = Folder("tempname");
    WriteText(folder + "/abc7", "");
    WriteText(folder + "/abc9", "");
    wchar_t out[MAX_PATH];
    EXPECT_EQ(GetTempFileName(Wide(folder).c_str(), L"abcdef", 7, out), 8u);
    EXPECT_EQ(std::wstring(out), Wide(folder + "/abc8"));
    EXPECT_FALSE(Exists(folder + "/abc8"));
    EXPECT_EQ(GetTempFileName(Wide(folder + "/").c_str(), L"ab", 0, out), 0u);
    EXPECT_EQ(std::wstring(out), Wide(folder + "/ab0"));
    EXPECT_EQ(GetTempFileName(Wide(folder).c_str(), nullptr, 12, out), 12u);
    EXPECT_EQ(std::wstring(out), Wide(folder + "/12"));
}

TEST(WinFile, CrtCallsUseUtf8Names)
{
    const std::string path = Folder("crt") + "/\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(_waccess(Wide(path).c_str(), F_OK), -1);
    FILE* file = _tfopen(Wide(path).c_str(), L"w");
    ASSERT_NE(file, nullptr);
    fputs("text", file);
    fclose(file);
    EXPECT_EQ(ReadText(path), "text");
    EXPECT_EQ(_waccess(Wide(path).c_str(), F_OK), 0);
    EXPECT_EQ(_waccess(Wide(path).c_str(), R_OK | W_OK), 0);
    EXPECT_EQ(_tfopen(Wide(path + "-missing").c_str(), L"r"), nullptr);
}

TEST(WinFile, StubsGiveTheirFixedResults)
{
    EXPECT_EQ(FindFirstFile(L"*", nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindNextFile(INVALID_HANDLE_VALUE, nullptr), -1);
    EXPECT_EQ(FindClose(INVALID_HANDLE_VALUE), TRUE);
    EXPECT_EQ(StgCreateDocfile(L"x", 0, 0, nullptr), E_NOTIMPL);
    EXPECT_EQ(StgOpenStorage(L"x", nullptr, 0, nullptr, 0, nullptr), E_NOTIMPL);
    EXPECT_EQ(StgIsStorageFile(L"x"), E_NOTIMPL);
    EXPECT_EQ(GlobalAlloc(0, 10), nullptr);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_EQ(GlobalUnlock(nullptr), FALSE);
    EXPECT_EQ(GlobalSize(nullptr), 0u);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    EXPECT_EQ(GlobalFlags(nullptr), 0u);

    auto* p = static_cast<char*>(CoTaskMemAlloc(4));
    ASSERT_NE(p, nullptr);
    memcpy(p, "abc", 4);
    p = static_cast<char*>(CoTaskMemRealloc(p, 4000));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, "abc");
    CoTaskMemFree(p);
}

}  // namespace
