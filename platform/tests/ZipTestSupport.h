#pragma once
// Archives built and checked by Python's zipfile, run as a separate python3 process with an
// argument vector, and small file helpers in the test sandbox.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PathTestSupport.h"
#include "TestPython.h"

extern char** environ;

namespace ziptest {

using pathtest::Exists;
using pathtest::IsFolder;
using pathtest::MakeFolder;
using pathtest::ReadText;
using pathtest::TestDir;
using pathtest::U8;
using pathtest::W;
using pathtest::WriteText;

struct PythonRun
{
    int status = -1;  // exit status; -1 when python3 could not run
    std::string out;  // standard output
};

// Runs "python3 -c code args..." (TestPython.h) and collects its standard output.
inline PythonRun RunPython(const std::string& code, const std::vector<std::string>& args)
{
    setenv("PYTHONUTF8", "1", 1);
    std::vector<std::string> words = {zbtest::Python3(), "-c", code};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    PythonRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, zbtest::Python3(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    char block[4096];
    for (ssize_t n; spawned == 0 && (n = read(pipeFds[0], block, sizeof block)) > 0;)
        run.out.append(block, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

// One entry of an archive that Python builds.
struct Entry
{
    enum Kind { kName, kRawName, kFolder, kLink };
    Kind kind;
    std::string name;  // UTF-8 text; for kRawName the stored bytes, written without the UTF-8 flag
    std::string data;  // content (for a link: its target)
};

inline std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// Python writes the entries in order, deflated, names exactly as given (no clean-up).
inline void BuildArchive(const std::string& path, const std::vector<Entry>& entries)
{
    static const char* const code = R"PY(
import sys, zipfile
class Info(zipfile.ZipInfo):
    raw = None
    def _encodeFilenameFlags(self):
        if self.raw is not None:
            return self.raw, self.flag_bits & ~0x800
        return super()._encodeFilenameFlags()
args = sys.argv[1:]
with zipfile.ZipFile(args[0], 'w', zipfile.ZIP_DEFLATED) as z:
    for i in range(1, len(args), 3):
        kind, name, data = args[i], bytes.fromhex(args[i + 1]), bytes.fromhex(args[i + 2])
        info = Info(name.decode('latin-1' if kind == 'raw' else 'utf-8'))
        if kind == 'raw':
            info.raw = name
        info.compress_type = zipfile.ZIP_DEFLATED
        info.create_system = 3
        info.external_attr = 0o100644 << 16
        if kind == 'folder':
            info.external_attr = (0o40755 << 16) | 0x10
        if kind == 'link':
            info.external_attr = 0o120777 << 16
        z.writestr(info, data)
)PY";
    static const char* const kinds[] = {"name", "raw", "folder", "link"};
    std::vector<std::string> args = {path};
    for (const Entry& entry : entries) {
        args.push_back(kinds[entry.kind]);
        args.push_back(Hex(entry.name));
        args.push_back(Hex(entry.data));
    }
    const PythonRun run = RunPython(code, args);
    ASSERT_EQ(run.status, 0) << "python3 could not build " << path;
}

// What Python reads from an archive: one "name=content" line per entry, names decoded as
// zipfile decodes them; "BAD" when an entry's check sum fails.
inline std::string ListArchive(const std::string& path)
{
    static const char* const code = R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    if z.testzip() is not None:
        print('BAD')
    for info in z.infolist():
        print(info.filename + '=' + z.read(info).decode('utf-8'))
)PY";
    const PythonRun run = RunPython(code, {path});
    EXPECT_EQ(run.status, 0) << "python3 could not read " << path;
    return run.out;
}

}  // namespace ziptest
