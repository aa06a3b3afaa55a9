#include "NetNamespace.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace NetNamespace {
namespace {

const char* const kInsideVariable = "ZB_IN_NET_NAMESPACE";

// Runs a program with `arguments` and `environment`; its exit status, or -1 when it could not be
// started or did not end within `timeoutMs` (it is killed then).
int Run(std::vector<std::string> arguments, char** environment, int timeoutMs)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environment) != 0)
        return -1;
    int process = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (process >= 0) {
        pollfd entry{process, POLLIN, 0};
        if (poll(&entry, 1, timeoutMs) == 0)
            kill(child, SIGKILL);
        close(process);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace

bool Inside()
{
    return std::getenv(kInsideVariable) != nullptr;
}

bool PrepareLoopback(const char* extraAddress)
{
    return Run({"ip", "link", "set", "lo", "up"}, environ, 5000) == 0 &&
           Run({"ip", "addr", "add", extraAddress, "dev", "lo"}, environ, 5000) == 0;
}

int RunCurrentTestInside(int timeoutMs)
{
    if (Run({"unshare", "-n", "true"}, environ, 5000) != 0)
        return kNotPermitted;
    char self[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return -1;
    self[length] = '\0';
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();

    std::vector<std::string> variables{std::string(kInsideVariable) + "=1"};
    for (char** entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    return Run({"unshare", "-n", "--", self, filter}, environment.data(), timeoutMs);
}

}  // namespace NetNamespace
