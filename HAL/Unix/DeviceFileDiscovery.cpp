#include "DeviceFileDiscovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "CDeviceRoots.h"
#include "IHiddevBackend.h"
#include "CSysfsTree.h"

namespace {

constexpr size_t kLinkLimit = 256;

typedef bool (*DeviceFileTest)(const char* path, const char* bus, const char* device);

// Whether `name` is `pattern` with its "%d" replaced by a number printed as "%d" prints it.
bool MatchesNumberPattern(const std::string& name, const std::string& pattern)
{
    const size_t mark = pattern.find("%d");
    if (mark == std::string::npos)
        return false;
    const std::string prefix = pattern.substr(0, mark);
    const std::string suffix = pattern.substr(mark + 2);
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(number.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return false;
    return std::to_string(value) == number;
}

// Calls `visit` with the system path of each matching entry until it returns false.
template <class Visit>
int ForEachNumberedEntry(const char* directory, const char* pattern, Visit visit)
{
    DIR* dir = opendir(DeviceRootsSeam::Current().Resolve(directory).c_str());
    if (!dir)
        return -1;
    while (dirent* entry = readdir(dir)) {
        if (!MatchesNumberPattern(entry->d_name, pattern))
            continue;
        if (!visit(std::string(directory) + entry->d_name))
            break;
    }
    return closedir(dir);
}

bool FindMatchingFile(const char* directory, const char* pattern, DeviceFileTest test, const char* bus,
                      const char* device, CAtlString& out)
{
    bool found = false;
    ForEachNumberedEntry(directory, pattern, [&](const std::string& path) {
        found = test(path.c_str(), bus, device);
        if (found)
            out = path.c_str();
        return !found;
    });
    return found;
}

}  // namespace

int EnumerateDirectory(ConnectionCallback callback, DeviceTextProc procedure, const char* directory,
                       const char* pattern, CDeviceList* table)
{
    if (!procedure || !directory || !pattern)
        return -1;
    return ForEachNumberedEntry(directory, pattern,
                                [&](const std::string& path) { return procedure(callback, path.c_str(), table); });
}

int EnumerateSerialPorts(ConnectionCallback callback, DeviceTextProc procedure)
{
    return EnumerateDirectory(callback, procedure, "/dev/", "ttyS%d", nullptr);
}

bool FindDevMappingFromBusAndDevNumber(const char* bus, const char* device, CAtlString& out)
{
    if (!bus || !device)
        return false;
    return FindMatchingFile("/dev/", "hiddev%d", &IsHIDBusAndDevMatch, bus, device, out) ||
           FindMatchingFile("/dev/usb/", "hiddev%d", &IsHIDBusAndDevMatch, bus, device, out) ||
           FindMatchingFile("/dev/", "ttyUSB%d", &IsTTYUSBBusAndDevMatch, bus, device, out);
}

bool GetHIDProperties(const char* path, hiddev_devinfo* info)
{
    if (!path || !info)
        return false;
    IHiddevBackend& hiddev = HiddevBackendSeam::Current();
    const int fd = hiddev.Open(path, O_RDONLY);
    if (fd < 0)
        return false;
    const bool read = hiddev.GetDeviceInfo(fd, info) >= 0;
    hiddev.Close(fd);
    return read;
}

bool IsHIDBusAndDevMatch(const char* path, const char* bus, const char* device)
{
    hiddev_devinfo info{};
    if (!bus || !device || !GetHIDProperties(path, &info))
        return false;
    return static_cast<long>(info.busnum) == std::atol(bus) && static_cast<long>(info.devnum) == std::atol(device);
}

bool IsTTYUSBBusAndDevMatch(const char* path, const char* bus, const char* device)
{
    if (!path || !bus || !device || std::strlen(path) <= 4)
        return false;
    const std::string ttyName = path + 4;  // "/dev/ttyUSB0" gives "/ttyUSB0"
    const std::string link = DeviceRootsSeam::Current().Resolve("/sys/class/tty" + ttyName + "/device");

    char target[kLinkLimit + 1] = {};
    if (readlink(link.c_str(), target, kLinkLimit) <= 0)
        return false;
    // The link names the serial interface's folder; its USB device is two levels up. The link
    // is followed physically, so that it also works where the class entry is itself a link.
    std::error_code error;
    const std::filesystem::path interface = std::filesystem::canonical(link, error);
    if (error || !interface.has_parent_path())
        return false;
    const std::filesystem::path usbDevice = interface.parent_path().parent_path();

    long devnum = 0;
    if (!CSysfsTree::NumberAttribute(usbDevice.string(), "devnum", 10, devnum) || devnum != std::atol(device))
        return false;
    const std::string name = usbDevice.filename().string();
    char* end = nullptr;
    const long busnum = std::strtol(name.c_str(), &end, 10);
    return end != name.c_str() && *end == '-' && busnum == std::atol(bus);
}
