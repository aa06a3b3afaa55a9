#include "TestSandbox.h"

#include "Eventually.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>

namespace zbtest {
namespace {

const TestSandbox* g_current = nullptr;

// Set by a sandbox for the test processes it starts (death tests, namespace runs).
constexpr const char* kParentVariable = "ZB_PARENT_SANDBOX";
constexpr const char* kSandboxPrefix = "zbtest";
constexpr const char* kShortBase = "/tmp";
constexpr const char* kShortPrefix = "zbs";

std::string MakeFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0700) != 0)
        throw std::runtime_error("cannot create sandbox folder " + path);
    return path;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

// A process keeps its folders locked (shared) while they are in use: the lock ends with the
// process, whatever pid namespace it runs in, so a sweep in another namespace, where the
// folder's pid names nobody or somebody else, never takes a live folder.
std::mutex g_aliveLock;
std::map<std::string, int> g_aliveFolders;  // folder -> its locked descriptor; g_aliveLock

void HoldAlive(const std::string& folder)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw std::runtime_error("cannot open the folder " + folder);
    if (flock(descriptor, LOCK_SH) != 0) {
        close(descriptor);
        throw std::runtime_error("cannot lock the folder " + folder);
    }
    std::lock_guard<std::mutex> lock(g_aliveLock);
    g_aliveFolders[folder] = descriptor;
}

void ReleaseAlive(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_aliveLock);
    const auto held = g_aliveFolders.find(folder);
    if (held == g_aliveFolders.end())
        return;
    close(held->second);
    g_aliveFolders.erase(held);
}

// Whether the folder's process is gone: nobody holds the folder locked and its pid names no
// process here (a folder just made is not locked yet, but its pid lives).
bool Orphaned(const std::string& folder, pid_t owner)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool unheld = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    close(descriptor);
    return unheld && kill(owner, 0) != 0 && errno == ESRCH;
}

// "<base>/<prefix>.<pid>.XXXXXX", made afresh and held alive.
std::string MakeProcessFolder(const std::string& base, const std::string& prefix)
{
    std::string pattern = base + "/" + prefix + "." + std::to_string(getpid()) + ".XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a folder " + pattern);
    HoldAlive(pattern);
    return pattern;
}

// The pid in "<prefix>.<pid>.XXXXXX"; 0 when the name is not of that form.
pid_t OwnerOf(const std::string& name, const std::string& prefix)
{
    const std::string head = prefix + ".";
    if (name.compare(0, head.size(), head) != 0)
        return 0;
    const size_t dot = name.find('.', head.size());
    if (dot == std::string::npos || dot == head.size())
        return 0;
    const std::string digits = name.substr(head.size(), dot - head.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(digits));
}

// Removes the folders of `prefix` in `base` that belong to this user and whose process is gone.
void SweepProcessFolders(const std::string& base, const std::string& prefix)
{
    DIR* dir = opendir(base.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const pid_t owner = OwnerOf(entry->d_name, prefix);
        if (owner <= 0)
            continue;
        const std::string path = base + "/" + entry->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && Orphaned(path, owner))
            RemoveTree(path);
    }
    closedir(dir);
}

// Where sandboxes of top-level test processes go: ZB_TEST_TMP, else /tmp.
std::string TopBase()
{
    const char* base = std::getenv("ZB_TEST_TMP");
    return base && *base ? base : "/tmp";
}

// Where this process's sandbox goes: inside the sandbox of the test process that started it,
// else in ZB_TEST_TMP or /tmp, after a sweep of the sandboxes that outlived their process.
std::string SandboxBase()
{
    const char* parent = std::getenv(kParentVariable);
    struct stat st;
    if (parent && *parent && stat(parent, &st) == 0 && S_ISDIR(st.st_mode)) {
        const std::string nested = std::string(parent) + "/nested";
        if (mkdir(nested.c_str(), 0700) == 0 || errno == EEXIST)
            return nested;
    }
    SweepOrphanedSandboxes();
    return TopBase();
}

}  // namespace

TestSandbox::TestSandbox() : m_root(MakeProcessFolder(SandboxBase(), kSandboxPrefix))
{
    setenv("HOME", MakeFolder(m_root + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", MakeFolder(m_root + "/home/.config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", MakeFolder(m_root + "/run").c_str(), 1);
    setenv("TMPDIR", MakeFolder(m_root + "/tmp").c_str(), 1);
    setenv(kSettingsRootVariable, MakeFolder(m_root + "/settings").c_str(), 1);
    setenv(kParentVariable, m_root.c_str(), 1);
    // No test reaches the machine's X server; the ones that need a server start their own.
    unsetenv("DISPLAY");
    unsetenv("XAUTHORITY");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Nothing under test draws with OpenGL: on a test's Xvfb Qt would load the machine's GL driver,
    // which Mesa unloads again before the leak check can name what it kept.
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    // A session bus that is not running, as where the desktop's bus is down: without an address
    // libdbus would launch a bus for the display, forking the program (with threads of its own by
    // then) and reading the child's answer; in a sanitizer build the child can stop for good in the
    // allocator before its exec, and with it the program's first window. A test that wants a bus
    // names its own.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + m_root + "/run/no-session-bus").c_str(), 1);
    g_current = this;
}

TestSandbox::~TestSandbox()
{
    g_current = nullptr;
    RemoveSharedMemoryOf(getpid());
    if (!std::getenv("ZB_KEEP_SANDBOX"))
        RemoveTree(m_root);
}

const TestSandbox* TestSandbox::Current()
{
    return g_current;
}

std::string SandboxPath(const std::string& relative)
{
    if (!g_current)
        throw std::logic_error("no test sandbox");
    return g_current->Root() + "/" + relative;
}

void SweepOrphanedSandboxes()
{
    SweepProcessFolders(TopBase(), kSandboxPrefix);
    SweepProcessFolders(kShortBase, kShortPrefix);
}

namespace {

// Whether a folder "<prefix>.<owner>.*" stands in `base`.
bool AnyFolderOf(const std::string& base, const std::string& prefix, pid_t owner)
{
    DIR* dir = opendir(base.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir))
        if (OwnerOf(entry->d_name, prefix) == owner) {
            found = true;
            break;
        }
    closedir(dir);
    return found;
}

}  // namespace

void SweepSandboxesOf(pid_t owner, int timeoutMs)
{
    Eventually(
        [&] {
            SweepOrphanedSandboxes();
            return !AnyFolderOf(TopBase(), kSandboxPrefix, owner) && !AnyFolderOf(kShortBase, kShortPrefix, owner);
        },
        timeoutMs);
}

bool RemoveTree(const std::string& path)
{
    ReleaseAlive(path);
    nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    struct stat st;
    return lstat(path.c_str(), &st) != 0;
}

std::string MakeShortFolder()
{
    return MakeProcessFolder(kShortBase, kShortPrefix);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

bool Exists(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

void RemoveSharedMemoryOf(pid_t pid)
{
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        long key, id, perms, size, creator, lastUser, attached, uid;
        if (!(fields >> key >> id >> perms >> size >> creator >> lastUser >> attached >> uid))
            continue;
        if (creator == pid && static_cast<uid_t>(uid) == geteuid())
            shmctl(static_cast<int>(id), IPC_RMID, nullptr);
    }
}

}  // namespace zbtest
