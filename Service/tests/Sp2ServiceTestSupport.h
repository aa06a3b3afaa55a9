#pragma once
// Fixtures of the protocol-2 service command tests: the built data files installed into the
// sandbox's drivers folder, the service log's lines, and readers of the frames sent.

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "LegacyTestSupport.h"
#include "ServiceProcess.h"
#include "Sp2TestSupport.h"
#include "Sp2ToolsTestSupport.h"

namespace sp2service {

using sp2test::Bytes;
using sp2test::Frame;
using sp2test::LongFrame;
using sp2tools::PayloadsOf;

// The folder of the build's programs, where the data files are scrambled.
inline std::string ProgramsFolder()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string self(path, length > 0 ? static_cast<size_t>(length) : 0);
    return self.substr(0, self.rfind('/'));
}

inline void CopyFile(const std::string& from, const std::string& to)
{
    std::ifstream source(from, std::ios::binary);
    std::ofstream target(to, std::ios::binary | std::ios::trunc);
    target << source.rdbuf();
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The sandbox's drivers folder "<drivers>/bin/"; the built data files are copied there unless
// a test writes its own.
inline std::string InstallDataFiles(bool copyBuilt = true)
{
    const std::string log = zbtest::PrepareDriversFolder();
    const std::string folder = log.substr(0, log.rfind('/') + 1);
    if (copyBuilt)
        for (const char* name : {"Errors.zqe", "Statistics.zqe"})
            CopyFile(ProgramsFolder() + "/" + name, folder + name);
    return folder;
}

// Every line holding `part`.
inline std::vector<std::string> LinesWith(legacytest::LogLines& log, const std::string& part)
{
    std::vector<std::string> found;
    for (const std::string& line : log.Lines())
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    return found;
}

// The command and payload of every frame of the commands given, in order.
inline std::vector<Bytes> CommandsAndPayloads(const std::vector<Bytes>& frames, std::vector<unsigned char> commands)
{
    std::vector<Bytes> found;
    for (const Bytes& frame : frames) {
        protocol2::FrameLayout layout;
        if (!protocol2::ReadFrameLayout(frame.data(), static_cast<int>(frame.size()), layout))
            continue;
        for (unsigned char command : commands)
            if (layout.command == command) {
                Bytes entry{command};
                entry.insert(entry.end(), frame.begin() + layout.payloadOffset,
                             frame.begin() + layout.payloadOffset + layout.payloadLength);
                found.push_back(entry);
            }
    }
    return found;
}

}  // namespace sp2service
