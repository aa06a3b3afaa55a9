#pragma once
// A private folder per test process. HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR, TMPDIR and the
// settings-store root point inside it, so no test touches /etc/xdg or the real home. DISPLAY is
// cleared and Qt runs offscreen: a test that wants an X server starts its own (XvfbFixture.h).
//
// Folders are named after the process that made them ("zbtest.<pid>.XXXXXX"); a new sandbox
// first removes those of processes that are gone (killed by a time-out, say). A test process
// started by another (a death test's child) makes its sandbox inside its parent's, which takes
// it away at the end.

#include <sys/types.h>

#include <string>

namespace zbtest {

// Name of the environment variable through which the settings store finds both scopes.
constexpr const char* kSettingsRootVariable = "ZENTA_SETTINGS_ROOT";

class TestSandbox {
public:
    // Creates the folder and points the environment at it. Throws std::runtime_error when the
    // folder cannot be made. The base folder is ZB_TEST_TMP, else /tmp.
    TestSandbox();
    // Removes the folder and all it holds (unless ZB_KEEP_SANDBOX is set), and the shared-memory
    // segments this process created (attached ones go with their last user).
    ~TestSandbox();
    TestSandbox(const TestSandbox&) = delete;
    TestSandbox& operator=(const TestSandbox&) = delete;

    const std::string& Root() const { return m_root; }

    // The sandbox of the running test process (null outside a test program).
    static const TestSandbox* Current();

private:
    std::string m_root;
};

// Marks for removal this user's System V shared-memory segments that `pid` created (they go
// when their last user detaches). Their keys come from sandbox files, which are reused once the
// sandbox is gone; a case's process ends without the destructors that would remove them.
void RemoveSharedMemoryOf(pid_t pid);

// Path of a file or folder inside the current sandbox.
std::string SandboxPath(const std::string& relative);
// The whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
inline std::string ReadText(const std::string& path) { return ReadFile(path); }
// Writes `text` as the whole file, making missing parent folders; false when it cannot.
bool WriteText(const std::string& path, const std::string& text);
// True when the entry exists, a dangling symbolic link included.
bool Exists(const std::string& path);

// Removes the sandboxes and short folders of this user whose process is gone.
void SweepOrphanedSandboxes();
// The same until no folder of the process `owner` (just killed) is left or the time is up: a
// process of its group that is still dying holds its folders a moment longer.
void SweepSandboxesOf(pid_t owner, int timeoutMs);

// Removes a folder tree without following symbolic links; true when nothing is left.
bool RemoveTree(const std::string& path);

// A new empty folder on a short path of its own, "/tmp/zbs.<pid>.XXXXXX", for code that keeps
// paths in fixed-size buffers; the caller removes it (sandboxes sweep it once the process is
// gone). Throws std::runtime_error when it cannot be made.
std::string MakeShortFolder();

}  // namespace zbtest
