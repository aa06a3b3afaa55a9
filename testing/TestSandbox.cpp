#include "TestSandbox.h"

#include <fstream>
#include <sstream>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace zbtest {
namespace {

const TestSandbox* g_current = nullptr;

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

}  // namespace

TestSandbox::TestSandbox()
{
    const char* base = std::getenv("ZB_TEST_TMP");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zbtest.XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create sandbox under " + pattern);
    m_root = pattern;

    setenv("HOME", MakeFolder(m_root + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", MakeFolder(m_root + "/home/.config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", MakeFolder(m_root + "/run").c_str(), 1);
    setenv("TMPDIR", MakeFolder(m_root + "/tmp").c_str(), 1);
    setenv(kSettingsRootVariable, MakeFolder(m_root + "/settings").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_current = this;
}

TestSandbox::~TestSandbox()
{
    g_current = nullptr;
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

bool RemoveTree(const std::string& path)
{
    nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    struct stat st;
    return lstat(path.c_str(), &st) != 0;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace zbtest
