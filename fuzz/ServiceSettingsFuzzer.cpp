// Feeds arbitrary text to the service's settings loader as its INI settings file: the service-wide
// values, the board list and every board's settings (display, tiled mode, orientation points,
// strips, tools) are read from it. Whatever the file holds, loading must neither crash nor
// allocate without bound; saving the loaded list back must work too.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "CServiceSettings.h"
#include "ServiceLog.h"
#include "SettingsStore.h"

#include "FuzzFiles.h"

namespace {

// A private settings root, made once; the machine file of the service's names lives in it.
std::string SettingsFile()
{
    static const std::string file = [] {
        const std::string& root = fuzzfiles::PrivateFolder("zb-settings-fuzz");
        setenv(kSettingsRootEnvironment, root.c_str(), 1);
        const std::string folder = root + "/xdg";
        mkdir(folder.c_str(), 0700);
        ConstructServiceLog();
        return folder + "/ZENTA Technologies.conf";
    }();
    return file;
}

// The input as the file's new contents, with a newer time than any before, so the store reads it
// again even when the size did not change.
void ReplaceFile(const std::string& file, const uint8_t* data, size_t size)
{
    static time_t stamp = 1;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    const timespec times[2] = {{++stamp, 0}, {stamp, 0}};
    utimensat(AT_FDCWD, file.c_str(), times, 0);
}

void DrainLog()
{
    unsigned int remaining = 0;
    while (tagZBLOGMESSAGE* message = GetNextLogMessageFromQueue(&remaining))
        delete message;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = SettingsFile();
    ReplaceFile(file, data, size);
    {
        CServiceSettings settings;
        // One write of the file for all that is saved.
        SettingsBatch batch;
        settings.LoadHardwareSettings();
        settings.LoadUserSettings();
        settings.SaveHardwareSettings();
    }
    DrainLog();
    return 0;
}
