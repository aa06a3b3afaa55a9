#pragma once
// The launcher's world in a test: install folders (from the settings store) full of stub
// programs, each of which records how it was started, and an xdg-open stub on PATH.
//
// Layout: <root>/drivers/bin holds the drivers and diagnostics programs (D and X), <root>/editor/bin
// the editor's programs (E), <root>/log the records: one file per start, the program's path and
// then its arguments, NUL-separated, and "starts", the stubs' process ids in the order they started. A stub keeps running while <root>/log/hold exists.
// Header only: for the tests of modules that link messaging.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "AppHelpers.h"
#include "CBoardToolsLauncher.h"
#include "Eventually.h"
#include "RunningScripts.h"
#include "IpcPortTable.h"
#include "SettingsStore.h"
#include "TestSandbox.h"

namespace launchertest {

typedef std::vector<std::string> Call;  // program path, then its arguments

const wchar_t kInstallInformation[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";

const char kStub[] =
    "#!/bin/sh\n"
    "record=\"$STUB_LOG/call.$$\"\n"
    "echo $$ >> \"$STUB_LOG/starts\"\n"
    "printf '%s\\0' \"$0\" \"$@\" > \"$record\"\n"
    ": > \"$record.done\"\n"
    "while [ -e \"$STUB_LOG/hold\" ]; do sleep 0.05; done\n";

inline void MakeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0777);
        if (slash == std::string::npos)
            break;
    }
}

// The records in the folder `log` whose stubs have finished writing them (each has its ".done"
// mark), as paths.
inline std::vector<std::string> DoneRecords(const std::string& log)
{
    std::vector<std::string> done;
    if (DIR* dir = opendir(log.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".done") == 0)
                done.push_back(log + "/" + name.substr(0, name.size() - 5));
        }
        closedir(dir);
    }
    return done;
}

inline CAtlString W(const std::string& utf8)
{
    return CAtlString(utf8.c_str());
}

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zbtest::ClearPortTable();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = zbtest::SandboxPath(std::string(info->test_suite_name()) + "." + info->name());
        for (const char* folder : {"/drivers/bin", "/editor/bin", "/log", "/path"})
            MakeFolders(m_root + folder);
        setenv("STUB_LOG", Log().c_str(), 1);
        m_savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (m_root + "/path:" + m_savedPath).c_str(), 1);
        Setting(kInstallInformation, L"Drivers Directory", m_root + "/drivers");
        Setting(kInstallInformation, L"QuillonExePath", m_root + "/editor/");
    }

    void TearDown() override
    {
        Release();
        setenv("PATH", m_savedPath.c_str(), 1);
    }

    // A value of the program's machine-scope settings.
    static void Setting(const wchar_t* keyPath, const wchar_t* name, const std::string& value)
    {
        WritePreferenceString(0, keyPath, name, W(value), CAtlString());
    }

    std::string Drivers() const { return m_root + "/drivers/bin"; }
    std::string Editor() const { return m_root + "/editor/bin"; }
    std::string Log() const { return m_root + "/log"; }

    // A stub program at the path (relative to the root); its full path.
    std::string Stub(const std::string& relative)
    {
        const std::string path = m_root + "/" + relative;
        MakeFolders(path.substr(0, path.rfind('/')));
        std::ofstream(path) << kStub;
        ::chmod(path.c_str(), 0755);
        return path;
    }

    // From now on stubs keep running until Release.
    void Hold() { std::ofstream(Log() + "/hold"); }
    void Release() { std::remove((Log() + "/hold").c_str()); }

    std::vector<std::string> Records() const { return DoneRecords(Log()); }
    // Records() in the order their stubs started (process ids wrap round, so they tell nothing).
    std::vector<std::string> RecordsInStartOrder() const
    {
        const std::vector<std::string> done = Records();
        std::vector<std::string> ordered;
        std::ifstream starts(Log() + "/starts");
        for (std::string pid; std::getline(starts, pid);) {
            const std::string record = Log() + "/call." + pid;
            if (std::find(done.begin(), done.end(), record) != done.end())
                ordered.push_back(record);
        }
        return ordered;
    }

    // Whether every stub that was started has written its record. A launch returns once its
    // program runs, so a stub started by then is a process or has left its record.
    bool StubsSettled() const
    {
        for (pid_t pid : zbtest::ScriptsRunningBelow(m_root)) {
            struct stat done;
            if (m_collected.count(pid) == 0 && ::stat(Record(pid).append(".done").c_str(), &done) != 0)
                return false;
        }
        return true;
    }

    std::string Record(pid_t pid) const { return Log() + "/call." + std::to_string(pid); }
    // The stub that wrote the record.
    static pid_t PidOf(const std::string& record)
    {
        return static_cast<pid_t>(std::atol(record.substr(record.rfind('.') + 1).c_str()));
    }
    // The start the record holds.
    static Call ReadCall(const std::string& record)
    {
        std::ifstream file(record, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Call call;
        for (size_t start = 0; start < bytes.size();) {
            const size_t end = bytes.find('\0', start);
            call.push_back(bytes.substr(start, end - start));
            start = end == std::string::npos ? end : end + 1;
        }
        return call;
    }

    // Waits for `count` starts and for every started stub to be recorded, then returns the
    // starts, each once, sorted. The caller checks the count.
    std::vector<Call> Calls(size_t count)
    {
        EXPECT_TRUE(zbtest::Eventually([&] { return Records().size() >= count && StubsSettled(); }, 5000))
            << Records().size() << " of " << count << " starts recorded";
        std::vector<Call> calls;
        for (const std::string& record : Records()) {
            calls.push_back(ReadCall(record));
            m_collected.insert(PidOf(record));
            std::remove(record.c_str());
            std::remove((record + ".done").c_str());
        }
        std::sort(calls.begin(), calls.end());
        return calls;
    }

    // Waits until no process runs the program any more.
    static bool Ended(const std::string& path)
    {
        return zbtest::Eventually([&] { return !IsExecutableRunning(path.c_str()); }, 5000);
    }

    CBoardToolsLauncher m_launcher;
    std::set<pid_t> m_collected;  // stubs whose records Calls took away (held ones still run)
    std::string m_root;
    std::string m_savedPath;
};

}  // namespace launchertest
