#pragma once
// Small helpers for the path, file-operation and helper tests: real files in the test sandbox
// and string conversions for readable expectations.

#include "CAtlString.h"
#include "TestSandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace pathtest {

inline CAtlString W(const std::string& utf8)
{
    return CAtlString(utf8.c_str());
}

inline std::string U8(const CAtlString& text)
{
    const CAtlStringA narrow(text);
    return std::string(narrow.GetString(), static_cast<size_t>(narrow.GetLength()));
}

inline std::string U8(const CAtlStringA& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// A path inside this test's sandbox.
inline std::string Box(const std::string& relative)
{
    return zbtest::SandboxPath(relative);
}

inline void MakeFolder(const std::string& path)
{
    ::mkdir(path.c_str(), 0777);
}

// Plain file helpers shared by every test.
using zbtest::Exists;
using zbtest::ReadText;
using zbtest::WriteText;

inline bool IsFolder(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Removes every entry of a folder (not following links), keeping the folder.
inline void RemoveTreeContents(const std::string& folder)
{
    zbtest::RemoveTree(folder);
    MakeFolder(folder);
}

// A fresh folder for the running test inside the sandbox, so tests of one process never meet.
inline std::string TestDir()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = Box(std::string(info->test_suite_name()) + "." + info->name());
    MakeFolder(folder);
    return folder;
}

}  // namespace pathtest
