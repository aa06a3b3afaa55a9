#include "DeviceTree.h"

#include <sysfs/libsysfs.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TestSandbox.h"

namespace zbtest {

namespace {

// On a short path of its own: the sandbox may be deep.
std::string MakeRoot()
{
    return std::filesystem::canonical(MakeShortFolder()).string();
}

// A path below the root that libsysfs can hold (it keeps paths in SYSFS_PATH_MAX bytes); a test
// failure otherwise.
std::filesystem::path BelowRoot(const std::string& root, const std::string& systemPath)
{
    const std::string path = root + systemPath;
    if (path.size() >= static_cast<size_t>(SYSFS_PATH_MAX))
        ADD_FAILURE() << "device tree path of " << path.size() << " bytes, more than libsysfs holds ("
                      << SYSFS_PATH_MAX - 1 << "): " << path;
    return path;
}

}  // namespace

CDeviceTree::CDeviceTree() : m_root(MakeRoot()), m_roots(m_root), m_override(m_roots)
{
}

CDeviceTree::~CDeviceTree()
{
    std::error_code ignored;
    if (!m_root.empty())
        std::filesystem::remove_all(m_root, ignored);
}

void CDeviceTree::AddFile(const std::string& systemPath, const std::string& content)
{
    const std::filesystem::path path = BelowRoot(m_root, systemPath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

void CDeviceTree::AddFolder(const std::string& systemPath)
{
    std::filesystem::create_directories(BelowRoot(m_root, systemPath));
}

void CDeviceTree::AddLink(const std::string& systemPath, const std::string& target)
{
    const std::filesystem::path path = BelowRoot(m_root, systemPath);
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::create_symlink(target, path);
}

}  // namespace zbtest
