// The real ZENTABoardService program ends through its exit routine however it is told to end
// (SIGTERM, SIGINT, SIGHUP, the loss of its X server, a stop during its start-up), and settings
// values that would size absurd arrays or loops do not keep it from starting.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CAppPathUtils.h"
#include "CZBSDKServerObject.h"
#include "SettingsStore.h"
#include "Eventually.h"
#include "MonotonicClock.h"
#include "NetNamespace.h"
#include "SdkTestSupport.h"
#include "ShellTestSupport.h"
#include "XvfbFixture.h"

namespace shelltest {
namespace {

constexpr int kEndNamespaceTimeMs = 150000;
constexpr int kEndExitTimeMs = 30000;
const char kStopLine[] = "Stopping the ZENTA Board software service";

// Whether the process's main thread sits in poll() on one descriptor with a time-out between 10 s
// and 60 s: the configured wait of the start-up (other waits of the start have none, -1).
bool InLongWait(pid_t pid)
{
    std::istringstream call(ReadFile("/proc/" + std::to_string(pid) + "/syscall"));
    long number = -1;
    std::string descriptors, count, timeout;
    call >> number >> descriptors >> count >> timeout;
    const long long milliseconds = std::strtoll(timeout.c_str(), nullptr, 16);
    return number == SYS_poll && count == "0x1" && milliseconds > 10000 && milliseconds <= 60000;
}

// The resident memory of a process, in KiB (0 when it cannot be read).
long ResidentKiB(pid_t pid)
{
    std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Sends framed version requests on `descriptor` without reading, until `stop`, until `limit`
// bytes went, or until the service cut the connection (then *cut is set).
void FloodWithVersionRequests(int descriptor, size_t limit, const std::atomic<bool>& stop, std::atomic<bool>* cut)
{
    const timeval patience{0, 200000};
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    const std::string request = EmptyRequestBytes(CZBSDKServerObject::GET_VERSION_REQUEST_ID, 1);
    const std::string frame = std::string{0, 0, 0, static_cast<char>(request.size())} + request;
    std::string chunk;
    for (int i = 0; i < 4096; ++i)
        chunk += frame;
    for (size_t sent = 0; sent < limit && !stop && !*cut;) {
        const ssize_t written = send(descriptor, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (written > 0)
            sent += static_cast<size_t>(written);
        else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            *cut = true;
    }
}

class ShellEnd : public ServiceProgramTest {
protected:
    // The service-wide values a whole run stores, which its exit routine writes.
    static std::vector<std::string> MachineNames()
    {
        std::vector<std::string> names = SectionNames("Machine");
        std::sort(names.begin(), names.end());
        return names;
    }

    static void ForgetMachineValues()
    {
        // The stored version stays, so that the start does not clean the stored boards.
        for (const std::string& name : SectionNames("Machine"))
            if (name != "VersionNumber")
                DeletePreference(0, CAtlString(SectionPath("Machine").c_str()), CAtlString(name.c_str()),
                                 CAtlString());
        ASSERT_EQ(SectionNames("Machine"), std::vector<std::string>{"VersionNumber"});
    }
};

TEST_F(ShellEnd, EverySignalThatEndsTheServiceSavesTheSettingsAndLogsTheStop)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kEndNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    WriteServiceString("Machine", "VersionNumber", ProgramVersion());

    // SIGTERM's run gives the values every ending must store.
    const int stopSignals[] = {SIGTERM, SIGINT, SIGHUP};
    std::vector<std::string> expected;
    size_t runs = 0;
    for (int signalNumber : stopSignals) {
        SCOPED_TRACE(strsignal(signalNumber));
        ForgetMachineValues();
        auto service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service, ++runs));
        service->Signal(signalNumber);
        EXPECT_EQ(service->Wait(kEndExitTimeMs), 0) << service->Output();
        EXPECT_EQ(Count(Log(), kStopLine), runs) << Log();
        if (expected.empty())
            expected = MachineNames();
        EXPECT_EQ(MachineNames(), expected);
    }
    EXPECT_GE(expected.size(), 14u);
}

TEST_F(ShellEnd, LosingTheXServerRunsTheExitRoutine)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kEndNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    WriteServiceString("Machine", "VersionNumber", ProgramVersion());
    auto service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service, 1));
    service->Signal(SIGTERM);
    ASSERT_EQ(service->Wait(kEndExitTimeMs), 0) << service->Output();
    const std::vector<std::string> expected = MachineNames();

    ForgetMachineValues();
    service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service, 2));
    m_x.reset();
    // Qt ends the process with code 1 when its X server goes.
    EXPECT_EQ(service->Wait(kEndExitTimeMs), 1) << service->Output();
    EXPECT_EQ(Count(Log(), kStopLine), 2u) << Log();
    EXPECT_NE(Log().find("The connection to the X server is lost."), std::string::npos) << Log();
    EXPECT_EQ(MachineNames(), expected);
}

TEST_F(ShellEnd, AStopDuringTheStartEndsItAfterTheStepUnderWay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kEndNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    WriteServiceString("Machine", "VersionNumber", ProgramVersion());
    // The longest wait the settings allow before the SDK server is made.
    WriteServiceInt("Machine", "ServiceZBSDKWait", 59999);
    auto service = Start();
    ASSERT_TRUE(zbtest::Eventually([&] { return InLongWait(service->Pid()) || !service->Running(); }, kStartTimeMs))
        << service->Output();
    service->Signal(SIGTERM);
    // Well before the wait would have ended.
    EXPECT_EQ(service->Wait(kEndExitTimeMs), 0) << service->Output();
    const std::string log = Log();
    EXPECT_EQ(Count(log, kStopLine), 1u) << log;
    EXPECT_EQ(Count(log, "ZBSDK: Port number"), 0u) << log;
}

TEST_F(ShellEnd, AbsurdStoredCountsAreLoggedAndTheServiceStartsWithTheirDefaults)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kEndNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    WriteServiceString("Machine", "VersionNumber", ProgramVersion());
    WriteServiceString("Board1", "DevicePath", "/dev/ttyS97");
    WriteServiceInt("Board1", "BoardStatus", 1);
    WriteServiceInt("Board1", "IsEnabled", 0);
    struct Value {
        const char* section;
        const char* name;
        int stored;
        const char* logged;  // the name in the log line
        const char* saved;   // what the exit routine stores back (null: not looked at)
    } const values[] = {
        {"Board1", "IsTiledModeOn", 1, nullptr, nullptr},
        {"Board1", "TiledModeDisplaysCount", 1000000000, "TiledModeDisplaysCount", nullptr},
        {"Board1/PenTrayStrip", "ButtonCount", 2000000000, "PenTrayStrip/ButtonCount", nullptr},
        {"Board1/CustomStrip", "ButtonCount", -7, "CustomStrip/ButtonCount", nullptr},
        {"Board1", "OrientPointsWidth", 100000, nullptr, nullptr},
        {"Board1", "OrientPointsHeight", 100000, nullptr, nullptr},
        {"Machine", "DisplayRows", -1000000, "DisplayRows", "1"},
        {"Machine", "DisplayColumns", 1 << 30, "DisplayColumns", "1"},
    };
    for (const Value& value : values)
        WriteServiceInt(value.section, value.name, value.stored);

    auto service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service, 1));
    service->Signal(SIGTERM);
    EXPECT_EQ(service->Wait(kEndExitTimeMs), 0) << service->Output();

    const std::string log = Log();
    for (const Value& value : values) {
        SCOPED_TRACE(std::string(value.section) + "/" + value.name);
        if (value.logged)
            EXPECT_EQ(Count(log, "The stored value " + std::to_string(value.stored) + " of \"" + value.logged +
                                     "\" is outside"),
                      1u)
                << log;
        std::string saved;
        if (value.saved) {
            EXPECT_TRUE(ReadServiceValue(value.section, value.name, &saved));
            EXPECT_EQ(saved, value.saved);
        }
    }
    EXPECT_EQ(Count(log, kStopLine), 1u) << log;
}

// A client that floods the real service with requests and reads nothing: the service's memory
// stays bounded, another client is answered within a second each time, and SIGTERM during a
// flood ends the service within a second.
TEST_F(ShellEnd, AFloodOfUnreadRequestsStaysBoundedAndNeitherDelaysOthersNorTheStop)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kEndNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    WriteServiceString("Machine", "VersionNumber", ProgramVersion());
    // The sanitizer's quarantine keeps freed memory resident; without it the resident size is
    // what the service holds.
    const char* options = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", ((options ? std::string(options) + ":" : "") + "quarantine_size_mb=0").c_str(), 1);
    auto service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service));
    const unsigned short port = DiscoverServicePort(3000);
    ASSERT_NE(port, 0);

    SdkWireClient flooder(port), polite(port);
    ASSERT_TRUE(flooder.Register(2));
    ASSERT_TRUE(polite.Register(2));
    ASSERT_TRUE(polite.Ask(CZBSDKServerObject::GET_VERSION_REQUEST_ID, 1, 3000));
    const long idleKiB = ResidentKiB(service->Pid());
    // Three seconds of flood (at most 8 MiB: about 600,000 requests, many times what a connection
    // may hold; the cut-off itself is the SDK server tests' concern).
    std::atomic<bool> stop{false}, cut{false}, done{false};
    std::thread flood([&] {
        FloodWithVersionRequests(flooder.GetDescriptor(), 8u << 20, stop, &cut);
        done = true;
    });
    const uint64_t floodEnd = MonotonicClock::Milliseconds() + 3000;
    long peakKiB = idleKiB;
    for (uint32_t round = 2; (!done && MonotonicClock::Milliseconds() < floodEnd) || round <= 4; ++round) {
        EXPECT_TRUE(polite.Ask(CZBSDKServerObject::GET_VERSION_REQUEST_ID, round, 1000)) << "round " << round;
        peakKiB = std::max(peakKiB, ResidentKiB(service->Pid()));
    }
    stop = true;
    flood.join();
    constexpr long kBoundKiB = 64 * 1024;
    EXPECT_LE(peakKiB - idleKiB, kBoundKiB) << "idle " << idleKiB << " KiB, peak " << peakKiB << " KiB";

    // A new flood, and SIGTERM while its requests wait.
    SdkWireClient second(port);
    ASSERT_TRUE(second.Register(2));
    std::atomic<bool> stopAgain{false}, secondCut{false};
    std::thread again([&] { FloodWithVersionRequests(second.GetDescriptor(), 16u << 20, stopAgain, &secondCut); });
    EXPECT_TRUE(zbtest::Eventually([&] { return ResidentKiB(service->Pid()) > idleKiB + 1024 || secondCut; }, 10000));
    service->Signal(SIGTERM);
    const int code = service->Wait(1000);
    stopAgain = true;
    again.join();
    EXPECT_EQ(code, 0) << service->Output();
    EXPECT_EQ(Count(Log(), kStopLine), 1u) << Log();
}

}  // namespace
}  // namespace shelltest
