#include "CSysfsTree.h"

#include <dirent.h>
#include <sysfs/libsysfs.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct ClassDeviceCloser {
    void operator()(sysfs_class_device* device) const { sysfs_close_class_device(device); }
};
struct DeviceCloser {
    void operator()(sysfs_device* device) const { sysfs_close_device(device); }
};

std::string Trimmed(const char* text)
{
    const char* blanks = " \t\r\n";
    std::string value = text ? text : "";
    const size_t first = value.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return value.substr(first, value.find_last_not_of(blanks) - first + 1);
}

bool ParseNumber(const std::string& text, int base, long& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, base);
    if (errno != 0 || *end != '\0')
        return false;
    value = parsed;
    return true;
}

}  // namespace

bool CSysfsTree::ForEachClassDevice(const char* className, const ClassDeviceVisit& visit) const
{
    return ForEachClassDevice(className, NamedClassDeviceVisit([&](const std::string&, sysfs_device* device,
                                                                   sysfs_device* parent) {
                                  return visit(device, parent);
                              }));
}

int CSysfsTree::CountClassDevices(const char* className) const
{
    DIR* dir = opendir(m_roots.Resolve(std::string("/sys/class/") + className).c_str());
    if (!dir)
        return -1;
    int count = 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(dir);
    return count;
}

bool CSysfsTree::ForEachClassDevice(const char* className, const NamedClassDeviceVisit& visit) const
{
    const std::string folder = m_roots.Resolve(std::string("/sys/class/") + className);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = folder + "/" + entry->d_name;
        std::unique_ptr<sysfs_class_device, ClassDeviceCloser> classDevice(
            sysfs_open_class_device_path(path.c_str()));
        if (!classDevice)
            continue;
        sysfs_device* device = sysfs_get_classdev_device(classDevice.get());
        sysfs_device* parent = device ? Parent(device) : nullptr;
        if (!parent)
            continue;
        if (!visit(entry->d_name, device, parent))
            break;
    }
    closedir(dir);
    return true;
}

sysfs_device* CSysfsTree::Parent(sysfs_device* device) const
{
    if (!device)
        return nullptr;
    // libsysfs knows the top of the system's tree only; a tree below other roots ends at its
    // own devices folder.
    const std::string top = m_roots.Resolve("/sys/devices");
    const std::string path = device->path;
    if (path.compare(0, top.size(), top) != 0 || path.size() <= top.size() + 1)
        return nullptr;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash <= top.size())
        return nullptr;
    return sysfs_get_device_parent(device);
}

bool CSysfsTree::Attribute(sysfs_device* device, const char* name, std::string& value)
{
    sysfs_attribute* attribute = device ? sysfs_get_device_attr(device, name) : nullptr;
    if (!attribute || !attribute->value)
        return false;
    value = Trimmed(attribute->value);
    return true;
}

bool CSysfsTree::NumberAttribute(sysfs_device* device, const char* name, int base, long& value)
{
    std::string text;
    return Attribute(device, name, text) && ParseNumber(text, base, value);
}

bool CSysfsTree::NumberAttribute(const std::string& devicePath, const char* name, int base, long& value)
{
    std::unique_ptr<sysfs_device, DeviceCloser> device(sysfs_open_device_path(devicePath.c_str()));
    return device && NumberAttribute(device.get(), name, base, value);
}

std::string CSysfsTree::Name(sysfs_device* device)
{
    return device ? device->name : "";
}
