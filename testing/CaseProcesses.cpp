#include "CaseProcesses.h"
#include "SanitizerBuild.h"

#include <gmock/gmock.h>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#if ZB_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#else
#include <execinfo.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NetNamespace.h"
#include "ProcStat.h"
#include "RunProgram.h"
#include "TestSandbox.h"

namespace zbtest {
namespace {

// Exit code of a child whose case was skipped.
constexpr int kSkippedExit = 77;
// How long the sandbox of a killed case may stay held by its group's processes still dying.
constexpr int kKilledSweepMs = 5000;
// The address the loopback of a case in a network of its own has besides 127.0.0.1, as for
// RUN_INSIDE_NET_NAMESPACE.
const char* const kOwnNetworkAddress = "10.9.9.9/32";

// The suites whose cases run only as the one case of their process.
std::set<std::string>& SuitesInOwnProcesses()
{
    static std::set<std::string> suites;
    return suites;
}

std::string SuiteOf(const std::string& caseName)
{
    return caseName.substr(0, caseName.find('.'));
}

// Process group of the running child, for the signal handler (0: none).
volatile sig_atomic_t g_runningGroup = 0;

// A signal that ends the parent ends the running case's processes first.
void KillCaseAndDie(int signal)
{
    if (g_runningGroup > 0)
        kill(-g_runningGroup, SIGKILL);
    ::signal(signal, SIG_DFL);
    raise(signal);
}

const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void SetEndingSignals(void (*handler)(int))
{
    for (int signal : kEndingSignals)
        ::signal(signal, handler);
}

// --- where a case that ran out of time stands -----------------------------------------------------

// The signal that makes a thread of a case print its own stack; the end of a pipe the handler
// writes one byte to when it is done (-1 in the parent).
int StackSignal()
{
    return SIGRTMAX - 2;
}
int g_stackPrinted = -1;

void PrintOwnStack(int)
{
    const int saved = errno;
#if ZB_ADDRESS_SANITIZER
    __sanitizer_print_stack_trace();
#else
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
#endif
    const char done = 1;
    if (write(g_stackPrinted, &done, 1) < 0) {
    }
    errno = saved;
}

// In the child: answer StackSignal on any thread.
void AnswerStackRequests(int printedEnd)
{
    g_stackPrinted = printedEnd;
    struct sigaction action {};
    action.sa_handler = PrintOwnStack;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(StackSignal(), &action, nullptr);
}

// A thread's name, state letter and the kernel function it sleeps in.
std::string ThreadLine(pid_t process, const std::string& thread)
{
    const std::string folder = "/proc/" + std::to_string(process) + "/task/" + thread;
    const std::optional<ProcStat> stat = ReadProcStat(folder + "/stat");
    if (!stat)
        return thread + " (gone)";
    const std::string wchan = ReadFile(folder + "/wchan");
    return thread + " (" + stat->name + ") state " + stat->state +
           (wchan.empty() || wchan == "0" ? std::string() : " in " + wchan);
}

// In the parent, before the case is killed: each thread of the child, then its stack, one after
// another; a thread that does not print within the time is passed over.
void ShowWhereTheCaseStands(pid_t child, int printedEnd)
{
    constexpr size_t kMostThreads = 32;
    constexpr int kFirstStackMs = 10000;  // the first one loads the symbols
    constexpr int kStackMs = 2000;
    std::vector<std::string> threads;
    if (DIR* tasks = opendir(("/proc/" + std::to_string(child) + "/task").c_str())) {
        while (const dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.')
                threads.push_back(entry->d_name);
        closedir(tasks);
    }
    std::cerr << "[ CASE STACKS ] " << threads.size() << " threads" << std::endl;
    for (size_t i = 0; i < threads.size() && i < kMostThreads; ++i) {
        std::cerr << "[ THREAD ] " << ThreadLine(child, threads[i]) << std::endl;
        if (syscall(SYS_tgkill, child, std::atoi(threads[i].c_str()), StackSignal()) != 0)
            continue;
        pollfd printed{printedEnd, POLLIN, 0};
        char done;
        if (poll(&printed, 1, i == 0 ? kFirstStackMs : kStackMs) > 0 && read(printedEnd, &done, 1) == 1)
            continue;
        std::cerr << "[ THREAD ] no stack in time" << std::endl;
    }
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t end; (end = text.find(separator, begin)) != std::string::npos; begin = end + 1)
        parts.push_back(text.substr(begin, end - begin));
    parts.push_back(text.substr(begin));
    return parts;
}

bool MatchesAny(const std::vector<std::string>& patterns, const std::string& name)
{
    for (const std::string& pattern : patterns)
        if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
            return true;
    return false;
}

// The full names of the cases GoogleTest would run under its filter ("positive[-negative]").
std::vector<std::string> SelectedCases()
{
    const std::string filter = GTEST_FLAG_GET(filter);
    const size_t dash = filter.find('-');
    std::vector<std::string> positive = Split(filter.substr(0, dash), ':');
    const std::vector<std::string> negative =
        dash == std::string::npos ? std::vector<std::string>{} : Split(filter.substr(dash + 1), ':');
    if (dash == 0)
        positive = {"*"};
    const bool runDisabled = GTEST_FLAG_GET(also_run_disabled_tests);

    std::vector<std::string> cases;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string suiteName = suite.name();
            const std::string caseName = suite.GetTestInfo(t)->name();
            const std::string name = suiteName + "." + caseName;
            const bool disabled = suiteName.rfind("DISABLED_", 0) == 0 || caseName.rfind("DISABLED_", 0) == 0;
            if ((!disabled || runDisabled) && MatchesAny(positive, name) && !MatchesAny(negative, name))
                cases.push_back(name);
        }
    }
    return cases;
}

// The leak check a sanitizer build does at exit; ends the process with the sanitizer's exit code
// when something leaked.
void LeakCheck()
{
#if ZB_ADDRESS_SANITIZER
    __lsan_do_leak_check();
#endif
}

// A leak check in the parent maps every page the checks of the children will read, so that each
// child inherits those mappings instead of faulting them in again (a tenth of a child's cost);
// it pays off from this many children on.
constexpr size_t kCasesWorthMappingFor = 8;

void MapScannedPagesOnce()
{
#if ZB_ADDRESS_SANITIZER
    __lsan_do_recoverable_leak_check();
#endif
}

// The first line of the message the case gave when it skipped itself.
std::string SkipReason(const testing::UnitTest& tests)
{
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestResult& outcome = *suite.GetTestInfo(t)->result();
            for (int p = 0; p < outcome.total_part_count(); ++p) {
                const testing::TestPartResult& part = outcome.GetTestPartResult(p);
                if (part.skipped()) {
                    const std::string message = part.message();
                    return message.empty() ? "no reason given" : message.substr(0, message.find('\n'));
                }
            }
        }
    }
    return "no reason given";
}

// In the child: the one case, in a sandbox of its own. Never returns.
[[noreturn]] void RunCase(const std::string& name, pid_t parent, int printedEnd)
{
    SetEndingSignals(SIG_DFL);
    AnswerStackRequests(printedEnd);
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    if (NetNamespace::InOwnNetwork(SuiteOf(name))) {
        std::string refusal;
        const int entered = NetNamespace::EnterOwnNetwork(kOwnNetworkAddress, refusal);
        if (entered == NetNamespace::kNotPermitted) {
            std::cout << kCaseSkippedLine << " " << name << ": " << refusal << std::endl;
            _exit(kSkippedExit);
        }
        if (entered != 0) {
            std::cerr << name << ": cannot set up the network of its own " << refusal << std::endl;
            _exit(1);
        }
    }
    GTEST_FLAG_SET(filter, name);
    GTEST_FLAG_SET(repeat, 1);
    int result;
    {
        TestSandbox sandbox;
        result = RUN_ALL_TESTS();
    }
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    if (result == 0 && tests.skipped_test_count() > 0) {
        result = kSkippedExit;
        std::cout << kCaseSkippedLine << " " << name << ": " << SkipReason(tests) << "\n";
    }
    std::cout.flush();
    std::fflush(nullptr);
    LeakCheck();
    // The program's own exit would tear down every static object and unregister the sanitizer's
    // globals, copying from the parent most pages it touches; the case is over, so end at once.
    _exit(result);
}

enum class Outcome { Passed, Skipped, Failed };

// Why a child's wait status means failure.
std::string Failure(int status)
{
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit code " + std::to_string(WEXITSTATUS(status));
}

Outcome RunInChild(const std::string& name, int timeLimitMs)
{
    std::cout.flush();
    std::fflush(nullptr);
    int printed[2];
    if (pipe2(printed, O_CLOEXEC) != 0) {
        std::cerr << "[ CASE FAILED ] " << name << " (cannot make a pipe for it)" << std::endl;
        return Outcome::Failed;
    }
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(printed[0]);
        RunCase(name, parent, printed[1]);
    }
    close(printed[1]);
    if (child < 0) {
        close(printed[0]);
        std::cerr << "[ CASE FAILED ] " << name << " (cannot start a process for it)" << std::endl;
        return Outcome::Failed;
    }
    setpgid(child, child);
    g_runningGroup = child;
    int status = 0;
    const bool ended = WaitForChild(child, timeLimitMs, status);
    if (!ended) {
        ShowWhereTheCaseStands(child, printed[0]);
        kill(-child, SIGKILL);
        WaitForChild(child, -1, status);
    } else if (kill(-child, SIGKILL) == 0) {
        std::cerr << "[ CASE LEFT PROCESSES ] " << name << ": killed what it left running" << std::endl;
    }
    g_runningGroup = 0;
    close(printed[0]);
    if (!ended) {
        // Its sandbox could not remove what the case made: the folder and its shared memory.
        SweepSandboxesOf(child, kKilledSweepMs);
        RemoveSharedMemoryOf(child);
        std::cerr << "[ CASE FAILED ] " << name << " (did not end within " << timeLimitMs / 1000
                  << " s: killed)" << std::endl;
        return Outcome::Failed;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return Outcome::Passed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kSkippedExit)
        return Outcome::Skipped;
    std::cerr << "[ CASE FAILED ] " << name << " (" << Failure(status) << ")" << std::endl;
    return Outcome::Failed;
}

void PrintList(const char* title, const std::vector<std::string>& names)
{
    std::cout << title << "\n";
    for (const std::string& name : names)
        std::cout << "  " << name << "\n";
}

// Takes `flag` out of argv; whether it was there.
bool TakeFlag(int& argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0) {
            for (int j = i; j < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            return true;
        }
    }
    return false;
}

// Runs the cases that --gtest_filter selects, as often as --gtest_repeat says (each time in a
// new process); 0 when none failed, else 1.
int RunCasesInChildProcesses(int caseTimeLimitMs)
{
    const std::vector<std::string> cases = SelectedCases();
    const int repeat = GTEST_FLAG_GET(repeat);
    std::vector<std::string> failed;
    std::vector<std::string> skipped;
    size_t run = 0;
    SetEndingSignals(KillCaseAndDie);
    if (cases.size() >= kCasesWorthMappingFor)
        MapScannedPagesOnce();
    for (int round = 0; repeat < 0 || round < repeat; ++round) {
        for (const std::string& name : cases) {
            ++run;
            switch (RunInChild(name, caseTimeLimitMs)) {
            case Outcome::Passed: break;
            case Outcome::Skipped: skipped.push_back(name); break;
            case Outcome::Failed: failed.push_back(name); break;
            }
        }
    }
    SetEndingSignals(SIG_DFL);

    std::cout << "[ CASES ] " << run << " run, each in a process of its own: "
              << run - failed.size() - skipped.size() << " passed, " << skipped.size()
              << " skipped, " << failed.size() << " failed\n";
    if (!skipped.empty())
        PrintList("[ SKIPPED CASES ]", skipped);
    if (!failed.empty())
        PrintList("[ FAILED CASES ]", failed);
    if (run > 0 && skipped.size() == run)
        std::cout << kAllSkippedLine << "\n";
    std::cout.flush();
    return failed.empty() ? 0 : 1;
}

// A plain run: the whole process goes into a network of its own when every selected case wants
// one; otherwise such cases run in the machine's network, and say so.
void EnterOwnNetworkForAPlainRun()
{
    if (!GTEST_FLAG_GET(internal_run_death_test).empty() || GTEST_FLAG_GET(list_tests))
        return;
    size_t wanting = 0;
    const std::vector<std::string> cases = SelectedCases();
    for (const std::string& name : cases)
        wanting += NetNamespace::InOwnNetwork(SuiteOf(name));
    if (wanting == 0)
        return;
    std::string refusal;
    if (wanting < cases.size()) {
        refusal = "other cases are selected with them (run them alone or with " + std::string(kCaseProcessesFlag) + ")";
    } else {
        const int entered = NetNamespace::EnterOwnNetwork(kOwnNetworkAddress, refusal);
        if (entered == 0)
            return;
        if (entered != NetNamespace::kNotPermitted) {
            // A failure, not a refusal: as a case in its own process, the run fails.
            std::cerr << "cannot set up the network of its own " << refusal << std::endl;
            std::exit(1);
        }
    }
    std::cout << "[ OWN NETWORK ] " << wanting << " cases that want a network of their own run in the machine's network: "
              << refusal << std::endl;
}

// Whether a plain run has to run its cases in processes of their own: it selects a case of a
// suite that wants a process of its own together with another case, or repeats.
bool PlainRunNeedsCaseProcesses()
{
    const std::vector<std::string> cases = SelectedCases();
    if (cases.size() < 2 && GTEST_FLAG_GET(repeat) == 1)
        return false;
    for (const std::string& name : cases)
        if (SuitesInOwnProcesses().count(SuiteOf(name)))
            return true;
    return false;
}

// A suite named for a network or a process of its own that the program does not have (a typo or
// a rename would let its cases run among others unseen). True when every name is a suite.
bool EveryNamedSuiteExists()
{
    std::set<std::string> suites;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i)
        suites.insert(tests.GetTestSuite(i)->name());
    const struct {
        const char* what;
        std::vector<std::string> names;
    } asked[] = {
        {"a network", NetNamespace::SuitesNamedForOwnNetwork()},
        {"a process", {SuitesInOwnProcesses().begin(), SuitesInOwnProcesses().end()}},
    };
    bool all = true;
    for (const auto& each : asked) {
        for (const std::string& name : each.names) {
            if (suites.count(name))
                continue;
            std::cerr << each.what << " of its own is asked for test suite " << name
                      << ", which this program does not have" << std::endl;
            all = false;
        }
    }
    return all;
}

}  // namespace

int RunTestProgram(int argc, char** argv, int caseTimeLimitMs)
{
    const bool caseProcesses = TakeFlag(argc, argv, kCaseProcessesFlag);
    testing::InitGoogleMock(&argc, argv);
    if (!EveryNamedSuiteExists())
        return 1;
    const bool runsCases = GTEST_FLAG_GET(internal_run_death_test).empty() && !GTEST_FLAG_GET(list_tests);
    if (runsCases && (caseProcesses || PlainRunNeedsCaseProcesses())) {
        const int result = RunCasesInChildProcesses(caseTimeLimitMs);
        // The parent ran no test: nothing to check or tear down at its exit (a leak scan and the
        // teardown of every static object would cost as much as a case).
        std::cout.flush();
        std::fflush(nullptr);
        _exit(result);
    }
    EnterOwnNetworkForAPlainRun();
    TestSandbox sandbox;
    const int result = RUN_ALL_TESTS();
    // The test of a process started inside namespaces: the one outside tells a skip from a pass.
    if (result == 0 && NetNamespace::Inside() && testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return NetNamespace::kSkippedInside;
    return result;
}

std::vector<std::string> SuiteNamesIn(const char* suites)
{
    std::vector<std::string> names;
    std::istringstream list{std::string(suites)};
    for (std::string name; std::getline(list, name, ',');) {
        const size_t begin = name.find_first_not_of(' ');
        if (begin != std::string::npos)
            names.push_back(name.substr(begin, name.find_last_not_of(' ') + 1 - begin));
    }
    return names;
}

bool RunSuitesInOwnProcesses(const char* suites)
{
    for (const std::string& name : SuiteNamesIn(suites))
        SuitesInOwnProcesses().insert(name);
    return true;
}

}  // namespace zbtest
