#pragma once
// sysfs below the device roots, read through libsysfs: class-device walks, parents that stay
// inside the devices tree, and attributes as trimmed texts or numbers.

#include <functional>
#include <string>

#include "CDeviceRoots.h"

struct sysfs_device;

class CSysfsTree {
public:
    // Called with a class device's device and that device's parent; false ends the walk.
    typedef std::function<bool(sysfs_device* device, sysfs_device* parent)> ClassDeviceVisit;
    // The same with the class device's name (e.g. "video0").
    typedef std::function<bool(const std::string& name, sysfs_device* device, sysfs_device* parent)>
        NamedClassDeviceVisit;

    explicit CSysfsTree(const CDeviceRoots& roots = DeviceRootsSeam::Current()) : m_roots(roots) {}

    // Walks /sys/class/<className> in listing order, skipping class devices without a device or
    // without a parent. The records live until `visit` returns. False when the class cannot be
    // opened.
    bool ForEachClassDevice(const char* className, const ClassDeviceVisit& visit) const;
    bool ForEachClassDevice(const char* className, const NamedClassDeviceVisit& visit) const;
    // The number of entries of /sys/class/<className>, those without a device too; -1 when the
    // class cannot be opened.
    int CountClassDevices(const char* className) const;

    // The parent of `device`, owned by it; null at the top of the devices tree.
    sysfs_device* Parent(sysfs_device* device) const;

    // The attribute's text with surrounding blanks (and the line end) cut; false when missing.
    static bool Attribute(sysfs_device* device, const char* name, std::string& value);
    // The attribute as a whole number in the base; false when missing or not a number.
    static bool NumberAttribute(sysfs_device* device, const char* name, int base, long& value);
    // The same for the device folder at an absolute path.
    static bool NumberAttribute(const std::string& devicePath, const char* name, int base, long& value);
    // The folder name of the device.
    static std::string Name(sysfs_device* device);

private:
    const CDeviceRoots& m_roots;
};
