#pragma once
// A private folder per test process. HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR, TMPDIR and the
// settings-store root point inside it, so no test touches /etc/xdg or the real home.

#include <string>

namespace zbtest {

// Name of the environment variable through which the settings store finds both scopes.
constexpr const char* kSettingsRootVariable = "ZENTA_SETTINGS_ROOT";

class TestSandbox {
public:
    // Creates the folder and points the environment at it.
    TestSandbox();
    // Removes the folder and all it holds (unless ZB_KEEP_SANDBOX is set).
    ~TestSandbox();
    TestSandbox(const TestSandbox&) = delete;
    TestSandbox& operator=(const TestSandbox&) = delete;

    const std::string& Root() const { return m_root; }

    // The sandbox of the running test process (null outside a test program).
    static const TestSandbox* Current();

private:
    std::string m_root;
};

// Path of a file or folder inside the current sandbox.
std::string SandboxPath(const std::string& relative);
// The whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// Removes a folder tree without following symbolic links; true when nothing is left.
bool RemoveTree(const std::string& path);

}  // namespace zbtest
