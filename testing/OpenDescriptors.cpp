#include "OpenDescriptors.h"

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace zbtest {
namespace {

// "socket:[123]" and "pipe:[45]" are counted by kind; anything else by its whole name.
std::string KindOf(const std::string& target)
{
    for (const std::string kind : {"socket", "pipe"})
        if (target.rfind(kind + ":", 0) == 0)
            return kind;
    return target;
}

}  // namespace

std::map<int, std::string> OpenDescriptors()
{
    std::map<int, std::string> open;
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing)
        return open;
    const int own = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        char* end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || number == own)
            continue;
        char target[PATH_MAX] = {};
        // A descriptor closed meanwhile still counts: it was open while listed.
        const ssize_t length = ::readlinkat(own, entry->d_name, target, sizeof target - 1);
        open[static_cast<int>(number)] = length > 0 ? std::string(target, static_cast<size_t>(length)) : "?";
    }
    ::closedir(listing);
    return open;
}

std::string DescriptorsGained(const std::map<int, std::string>& before, const std::map<int, std::string>& after)
{
    std::map<std::string, long> gained;
    for (const auto& [number, target] : after)
        ++gained[KindOf(target)];
    for (const auto& [number, target] : before)
        --gained[KindOf(target)];
    std::string lines;
    for (const auto& [kind, count] : gained)
        if (count > 0)
            lines += std::to_string(count) + " " + kind + "\n";
    return lines;
}

}  // namespace zbtest
