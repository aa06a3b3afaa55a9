#include "StreamTestFiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "CZentaDirectoryPath.h"
#include "TestPython.h"
#include "TestSandbox.h"

namespace streamtest {

std::string Sandboxed(const std::string& name)
{
    return zbtest::SandboxPath(name);
}

void WriteBytes(const std::string& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RunCommand(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    char block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof block, pipe)) > 0)
        output.append(block, got);
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

std::string PythonInflate(const std::string& file, bool& ok)
{
    int status = 0;
    const std::string out = RunCommand(
        std::string(zbtest::Python3()) + " -c 'import sys, zlib; sys.stdout.buffer.write(zlib.decompress("
        "open(sys.argv[1], \"rb\").read()))' '" + file + "' 2>/dev/null",
        status);
    ok = status == 0;
    return out;
}

void PythonDeflate(const std::string& bytes, const std::string& file)
{
    const std::string plain = file + ".plain";
    WriteBytes(plain, bytes);
    int status = 0;
    RunCommand(std::string(zbtest::Python3()) + " -c 'import sys, zlib; open(sys.argv[2], \"wb\").write(zlib.compress("
               "open(sys.argv[1], \"rb\").read()))' '" + plain + "' '" + file + "'",
               status);
    remove(plain.c_str());
}

std::string NoiseBytes(size_t count)
{
    std::string bytes(count, '\0');
    uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

int CountTempFiles(const std::string& suffix)
{
    const CAtlStringA folder = CZentaDirectoryPath::GetTempFileDirectoryPath()
                                   .GetDirectoryPathStringA();
    DIR* dir = opendir(folder);
    if (!dir)
        return 0;
    int count = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            ++count;
    }
    closedir(dir);
    return count;
}

}  // namespace streamtest
