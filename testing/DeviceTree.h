#pragma once
// A folder tree standing in for /dev and /sys: made the device roots while the object lives.

#include <string>

#include "CDeviceRoots.h"

namespace zbtest {

// A fresh folder below the test's temporary folder, made the device roots while the object lives.
class CDeviceTree {
public:
    CDeviceTree();
    ~CDeviceTree();
    CDeviceTree(const CDeviceTree&) = delete;
    CDeviceTree& operator=(const CDeviceTree&) = delete;

    // Creates the file (and its folders) below the root, from a system path.
    void AddFile(const std::string& systemPath, const std::string& content = "");
    void AddFolder(const std::string& systemPath);
    // Creates a symbolic link at the system path with the target as given (relative or absolute).
    void AddLink(const std::string& systemPath, const std::string& target);
    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
    CDeviceRoots m_roots;
    DeviceRootsSeam::CScopedOverride m_override;
};

}  // namespace zbtest
