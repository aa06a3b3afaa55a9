#include "FuzzFiles.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fuzzfiles {

namespace {
std::string g_folder;

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}
}  // namespace

const std::string& PrivateFolder(const char* prefix)
{
    if (g_folder.empty()) {
        std::string name = std::string("/tmp/") + prefix + ".XXXXXX";
        if (!mkdtemp(name.data()))
            abort();
        g_folder = name;
        atexit(RemoveFolder);
    }
    return g_folder;
}

void WriteWhole(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file.flush())
        abort();
}

}  // namespace fuzzfiles
