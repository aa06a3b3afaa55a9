#pragma once
// Where the system's device trees (/dev, /sys, /tmp, /usr/sbin, /proc) are found: at the root of
// the file system, or below a test folder.

#include <string>

#include "CHalSeam.h"

class CDeviceRoots {
public:
    // The system's trees (empty prefix).
    CDeviceRoots() = default;
    // Every tree below `prefix` (a folder without its trailing "/").
    explicit CDeviceRoots(std::string prefix) : m_prefix(std::move(prefix)) {}

    // The path to open for an absolute system path, e.g. Resolve("/dev/usb/").
    std::string Resolve(const std::string& systemPath) const { return m_prefix + systemPath; }

private:
    std::string m_prefix;
};

// The file system's own roots.
CDeviceRoots& SystemDeviceRoots();

typedef CHalSeam<CDeviceRoots, &SystemDeviceRoots> DeviceRootsSeam;
