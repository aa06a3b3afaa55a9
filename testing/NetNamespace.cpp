#include "NetNamespace.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "CaseProcesses.h"
#include "RunProgram.h"

extern char** environ;

namespace NetNamespace {
namespace {

const char* const kInsideVariable = "ZB_IN_NET_NAMESPACE";
constexpr int kProbeTimeMs = 30000;
const char* const kXSocketFolder = "/tmp/.X11-unix";
// Where the X server writes the keymaps it compiles (fixed when the server is built).
const char* const kXKeymapFolder = "/var/lib/xkb";

// X servers of parallel tests may take the same display number in their namespaces: their socket
// files go to a folder of the mount namespace's own (clients find their server's abstract socket
// first, which the network namespace keeps apart), and so do the keymaps they compile, named by the
// display number ("server-0.xkm"), where the server's keymap folder exists; where it does not the
// server writes them to the shared /tmp, so the fixture gives such servers numbers of their own.
bool MountOwnFolder(const char* folder, mode_t mode)
{
    return (mkdir(folder, mode) == 0 || errno == EEXIST) &&
           mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") == 0;
}

bool MountOwnXFolders()
{
    struct stat keymaps;
    return MountOwnFolder(kXSocketFolder, 01777) &&
           (stat(kXKeymapFolder, &keymaps) != 0 || MountOwnFolder(kXKeymapFolder, 0755));
}

// Brings the loopback device up with `extraAddress` on it as well, after giving X servers folders
// of the mount namespace's own.
bool SetUpLoopback(const char* extraAddress)
{
    if (!MountOwnXFolders())
        return false;
    return zbtest::RunProgram({"ip", "link", "set", "lo", "up"}, environ, 5000) == 0 &&
           zbtest::RunProgram({"ip", "addr", "add", extraAddress, "dev", "lo"}, environ, 5000) == 0;
}

std::set<std::string>& SuitesInOwnNetwork()
{
    static std::set<std::string> suites;
    return suites;
}

}  // namespace

bool Inside()
{
    return std::getenv(kInsideVariable) != nullptr;
}

bool InsideProgramNamespace()
{
    return Inside() && getpid() == 1;
}

bool PrepareLoopback(const char* extraAddress)
{
    // The process outside kills this one at its timeout; what this one started goes with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    return SetUpLoopback(extraAddress);
}

std::vector<std::string> SuitesNamedForOwnNetwork()
{
    return {SuitesInOwnNetwork().begin(), SuitesInOwnNetwork().end()};
}

bool RunSuitesInOwnNetwork(const char* suites)
{
    for (const std::string& name : zbtest::SuiteNamesIn(suites))
        SuitesInOwnNetwork().insert(name);
    return true;
}

bool InOwnNetwork(const std::string& suite)
{
    return SuitesInOwnNetwork().count(suite) > 0;
}

int EnterOwnNetwork(const char* extraAddress, std::string& refusal)
{
    if (unshare(CLONE_NEWNET | CLONE_NEWNS) != 0) {
        const int error = errno;
        // Only a refusal (no right, or no such namespaces in this kernel) is a reason to skip;
        // running out of namespaces or memory under load is a failure.
        const bool refused = error == EPERM || error == EINVAL;
        refusal = std::string("unshare of the network and mounts ") + (refused ? "is not permitted here" : "failed") +
                  " (" + std::strerror(error) + ")";
        return refused ? kNotPermitted : -1;
    }
    // The X folders mounted next stay in this namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        refusal = std::string("making the mounts private failed (") + std::strerror(errno) + ")";
        return -1;
    }
    if (SetUpLoopback(extraAddress))
        return 0;
    refusal = "the loopback set-up failed";
    return -1;
}

int RunInside(const std::vector<std::string>& command, int timeoutMs, Scope scope)
{
    // --kill-child: the process inside dies with unshare (a timeout kills unshare), and every
    // process of the namespace with it; --pdeathsig: unshare dies with this process (a case
    // killed at its time limit).
    // -m: X servers started inside get socket and keymap folders of their own (PrepareLoopback).
    std::vector<std::string> unshare{"setpriv", "--pdeathsig", "KILL", "unshare", "-n", "-m"};
    if (scope == Scope::Programs)
        unshare.insert(unshare.end(), {"-p", "-i", "--mount-proc", "--kill-child"});
    std::vector<std::string> probe = unshare;
    probe.push_back("true");
    // unshare exits with 1 when the system refuses; a probe that could not run or ran out of time
    // is a failure, never a reason to skip.
    const int probed = zbtest::RunProgram(probe, environ, kProbeTimeMs);
    if (probed == 1)
        return kNotPermitted;
    if (probed != 0) {
        std::fprintf(stderr, "the namespace probe (%s ... true) gave %d\n", probe[0].c_str(), probed);
        return -1;
    }
    std::vector<std::string> variables{std::string(kInsideVariable) + "=1"};
    for (char** entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    unshare.push_back("--");
    unshare.insert(unshare.end(), command.begin(), command.end());
    return zbtest::RunProgram(unshare, environment.data(), timeoutMs);
}

std::string SelfPath()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return std::string();
    self[length] = '\0';
    return self;
}

int RunCurrentTestInside(int timeoutMs, Scope scope)
{
    const std::string self = SelfPath();
    if (self.empty())
        return -1;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    return RunInside({self, filter}, timeoutMs, scope);
}

const char* NotPermittedReason(Scope scope)
{
    return scope == Scope::Programs ? "unshare -n -p -i --mount-proc is not permitted here: the service program is not tested"
                                    : "unshare -n is not permitted here: multicast is not tested";
}

}  // namespace NetNamespace
