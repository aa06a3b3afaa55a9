#include "TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace zbtest {

std::string TestOutputFolder()
{
    const char* set = std::getenv("ZB_TEST_OUTPUT");
    std::filesystem::path folder =
        set && *set ? std::filesystem::path(set) : std::filesystem::current_path() / "test-output";
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    folder /= test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("outside-a-test");
    std::error_code error;
    // What an earlier run of the case left goes when this run first asks.
    static std::filesystem::path s_emptied;
    if (folder != s_emptied) {
        std::filesystem::remove_all(folder, error);
        s_emptied = folder;
    }
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error("cannot make the test output folder " + folder.string() + ": " + error.message());
    return folder.string();
}

}  // namespace zbtest
