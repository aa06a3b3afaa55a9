// The single-pointer road through the real ZENTABoardService: a protocol-2 controller on the
// simulator's pty (single-pointer positions, contact format 0) is Board1 of the service, which
// runs on the test's own X server inside its own network namespace. An X observer of the test
// sees where the pointer goes and which buttons are pressed; the last-mouse-event record is read
// from outside the service, under the key of the test's settings sandbox. A right-button position
// comes from a legacy controller on the same line (protocol 2 has none).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ControllerSimulator.h"
#include "Eventually.h"
#include "LastMouseEventInfo.h"
#include "NetNamespace.h"
#include "SettingsStore.h"
#include "ShellTestSupport.h"
#include "SharedMemoryOf.h"
#include "XlibMacrosOn.h"
#include "XPointerObserver.h"

using namespace shelltest;

namespace {

constexpr int kPointerNamespaceTimeMs = 110000;
constexpr int kPointerServiceWaitMs = 30000;

// A single-pointer protocol-2 controller that answers at whatever rate the host sets.
zbtest::Protocol2Profile SinglePointerController()
{
    zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile();
    profile.contactFormat = 0;
    return profile;
}

// A legacy controller that starts in frame mode 3 (the board asks for mode 1) and answers at
// whatever rate the host sets.
zbtest::LegacyProfile LegacyPointerController()
{
    zbtest::LegacyProfile profile;
    profile.frameMode = 3;
    profile.baud = 0;
    profile.statusIntervalMs = 100;
    return profile;
}

// The key of the service's record while the settings store lives in the test's sandbox.
key_t RecordKey()
{
    const std::string name = LastMouseEventInfoSharedMem::ServiceName();
    const size_t hash = name.rfind('#');
    return ftok(name.substr(0, hash).c_str(), SharedMemoryOf<LastMouseEventInfo>::KeyId(name.substr(hash + 1)));
}

// The segment under `key` and its state; -1 when there is none.
int SegmentOf(key_t key, struct shmid_ds* state)
{
    const int id = shmget(key, 0, 0);
    if (id < 0 || shmctl(id, IPC_STAT, state) != 0)
        return -1;
    return id;
}

// Removes a segment the test made, however the test ends.
struct SegmentRemoval {
    int id;
    ~SegmentRemoval() { shmctl(id, IPC_RMID, nullptr); }
};

class PointerServiceEndToEndTest : public ServiceProgramTest {
protected:
    // Board 1 on the simulator's line: projected on the whole screen, double-click assist off.
    void EnterBoard(const std::string& link, bool protocol2)
    {
        EnterSimulatorBoard(link, protocol2);
        // A legacy board without sum checks asks for frame mode 1.
        if (!protocol2)
            WriteServiceInt("Board1", "IsDoChecksum", 0);
        WriteServiceInt("Board1", "IsProjected", 1);
        WriteServiceInt("Board1", "BDOUBLECLICKASSISTON", 0);
        WriteServiceInt("Board1", "BMOUSEASSISTON", 0);
    }

    // Starts the service (once Prepare ran) on the simulator's board and waits until the board
    // is open.
    void StartWithBoard()
    {
        ASSERT_NO_FATAL_FAILURE(StartWith(
            std::make_unique<zbtest::CControllerSimulator>(SinglePointerController(), std::getenv("TMPDIR")), true));
    }

    // The same with a legacy controller, once it speaks the frame mode the board asked for.
    void StartWithLegacyBoard()
    {
        ASSERT_NO_FATAL_FAILURE(StartWith(
            std::make_unique<zbtest::CControllerSimulator>(LegacyPointerController(), std::getenv("TMPDIR")), false));
        ASSERT_TRUE(m_simulator->Log().WaitForCount([](const zbtest::LoggedFrame& f) { return f.IsTo(0x20); }, 1,
                                                    kPointerServiceWaitMs))
            << m_simulator->Log().Text();
    }

    void StartWith(std::unique_ptr<zbtest::CControllerSimulator> simulator, bool protocol2)
    {
        m_simulator = std::move(simulator);
        EnterBoard(m_simulator->LinkPath(), protocol2);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kPointerServiceWaitMs))
            << Log();
        // The observer opens the display of DISPLAY: the service's.
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        m_observer = std::make_unique<zbtest::XPointerObserver>();
    }

    void TearDown() override
    {
        m_observer.reset();
        m_service.reset();
        m_simulator.reset();
    }

    // The pixel of a raw position on an unoriented board: the default correction maps raw
    // 100..3996 onto 0..4096 (kept within 0..4095), then the display share of 4096 of the
    // screen's rectangle, which the service takes for the board's display.
    // A legacy analyser first scales its 12-bit values by 4096 / 4095.
    std::pair<int, int> Pixel(int x, int y, bool legacy = false) const
    {
        return DefaultCorrectionPixel(x, y, m_observer->Width(), m_observer->Height(), legacy);
    }

    zbtest::ButtonEvents Buttons(size_t count)
    {
        return m_observer->TakeButtons(count, [] {}, kPointerServiceWaitMs);
    }

    // Waits until the observer sees the pointer at `pixel`; false after kPointerServiceWaitMs.
    bool PointerAt(std::pair<int, int> pixel)
    {
        return zbtest::Eventually([&] { return m_observer->Pointer() == pixel; }, kPointerServiceWaitMs);
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<zbtest::XPointerObserver> m_observer;
};

TEST_F(PointerServiceEndToEndTest, TapsAndDoubleClicksOfTheControllerMoveAndClickTheXPointer)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kPointerNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartWithBoard());
    {
        SCOPED_TRACE("a tap");
        m_simulator->Touch(0, 1000, 3000);
        EXPECT_EQ(Buttons(2), zbtest::kLeftClick) << Log();
        EXPECT_TRUE(PointerAt(Pixel(1000, 3000))) << m_observer->Pointer().first << "," << m_observer->Pointer().second;
    }
    {
        SCOPED_TRACE("a double click with assist off lands on the first point");
        m_simulator->Touch(0, 2000, 2000);
        m_simulator->Touch(0, 2010, 2010);
        zbtest::ButtonEvents expected = zbtest::kLeftClick;
        expected.insert(expected.end(), zbtest::kLeftClick.begin(), zbtest::kLeftClick.end());
        EXPECT_EQ(Buttons(4), expected) << Log();
        EXPECT_TRUE(PointerAt(Pixel(2000, 2000)));
    }
    m_service->Signal(SIGTERM);
    EXPECT_EQ(0, m_service->Wait(kPointerServiceWaitMs)) << m_service->Output();
}

TEST_F(PointerServiceEndToEndTest, TapsFarApartPressAndReleaseEachAtItsOwnPointInTheirOrder)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kPointerNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartWithBoard());
    const std::vector<std::pair<int, int>> taps{{500, 500}, {3500, 600}, {600, 3500}, {3400, 3400}, {2000, 2000}};
    zbtest::ButtonEvents expected;
    std::vector<std::pair<int, int>> positions;
    for (const auto& tap : taps) {
        m_simulator->Touch(0, tap.first, tap.second);
        expected.insert(expected.end(), zbtest::kLeftClick.begin(), zbtest::kLeftClick.end());
        positions.insert(positions.end(), 2, Pixel(tap.first, tap.second));
    }
    // The pointer reaches each point before its press, and stays there until its release.
    EXPECT_EQ(Buttons(expected.size()), expected) << Log();
    EXPECT_EQ(m_observer->TakeButtonPositions(), positions);
    m_service->Signal(SIGTERM);
    EXPECT_EQ(0, m_service->Wait(kPointerServiceWaitMs)) << m_service->Output();
}

// The names of a process's threads, the main thread's first.
std::vector<std::string> ThreadNames(pid_t pid)
{
    std::vector<std::string> names;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    auto nameOf = [&](const std::string& task) {
        std::ifstream comm(tasks + task + "/comm");
        std::string name;
        std::getline(comm, name);
        return name;
    };
    names.push_back(nameOf(std::to_string(pid)));
    if (DIR* folder = opendir(tasks.c_str())) {
        while (dirent* entry = readdir(folder)) {
            if (entry->d_name[0] != '.' && std::to_string(pid) != entry->d_name)
                names.push_back(nameOf(entry->d_name));
        }
        closedir(folder);
    }
    return names;
}

TEST_F(PointerServiceEndToEndTest, EveryThreadOfTheServiceWithABoardSaysWhatItDoes)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kPointerNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartWithBoard());
    const std::vector<std::string> names = ThreadNames(m_service->Pid());
    ASSERT_GT(names.size(), 1u);
    std::string all;
    for (const std::string& name : names)
        all += name + " ";
    // No thread keeps the program's name it was started under.
    EXPECT_EQ(std::count(names.begin(), names.end(), names[0]), 1) << all;
    for (const char* expected : {"board-data", "port-io", "msg-incoming", "msg-listen", "bt-removal"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected << " in " << all;
    m_service->Signal(SIGTERM);
    EXPECT_EQ(0, m_service->Wait(kPointerServiceWaitMs)) << m_service->Output();
}

TEST_F(PointerServiceEndToEndTest, ARightButtonPositionClicksButtonThreeAndTheNextTapButtonOne)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kPointerNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartWithLegacyBoard());
    // Right-button positions while no status report can end the contact; the next report does.
    const int x = 3000, y = 1000;
    m_simulator->PauseHeartbeat(true);
    const uint8_t position[] = {static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(y & 0xFF),
                                static_cast<uint8_t>((((y >> 8) & 0x0F) << 4) | ((x >> 8) & 0x0F))};
    for (int i = 0; i < 3; ++i)
        m_simulator->SendFrame(0x23, {position[0], position[1], position[2]});
    m_simulator->PauseHeartbeat(false);
    EXPECT_EQ(Buttons(2), zbtest::kRightClick) << Log();
    EXPECT_TRUE(PointerAt(Pixel(x, y, true)));

    m_simulator->Touch(0, 1000, 3000);
    EXPECT_EQ(Buttons(2), zbtest::kLeftClick) << Log();
    EXPECT_TRUE(PointerAt(Pixel(1000, 3000, true)));
    m_service->Signal(SIGTERM);
    EXPECT_EQ(0, m_service->Wait(kPointerServiceWaitMs)) << m_service->Output();
}

TEST_F(PointerServiceEndToEndTest, TheLastMouseEventRecordIsKeyedOnTheSandboxLaidOutAndRemovedAtTheEnd)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kPointerNamespaceTimeMs);
    ASSERT_NE(LastMouseEventInfoSharedMem::ServiceName(), LastMouseEventInfoSharedMem::kName);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartWithBoard());
    const key_t key = RecordKey();
    struct shmid_ds state;
    const int id = SegmentOf(key, &state);
    ASSERT_GE(id, 0) << "no record under the sandbox's key";
    EXPECT_EQ(state.shm_segsz, sizeof(LastMouseEventInfo));
    EXPECT_EQ(state.shm_perm.mode & 0777, 0600u) << "other users do not read it";
    EXPECT_EQ(state.shm_cpid, m_service->Pid());

    m_simulator->Touch(0, 1000, 1000);
    ASSERT_EQ(Buttons(2), zbtest::kLeftClick) << Log();
    SharedMemoryOf<LastMouseEventInfo> reader(LastMouseEventInfoSharedMem::ServiceName(), 0, {});
    ASSERT_TRUE(reader) << (reader.GetError() ? reader.GetError()->what() : "");
    EXPECT_EQ(reader->size, 16u);
    // Pointer id of contact 0 of board 1.
    EXPECT_TRUE(
        zbtest::Eventually([&] { return reader->pointerId == 1 && reader->timeStamp != 0; }, kPointerServiceWaitMs))
        << reader->pointerId << " " << reader->timeStamp;

    m_service->Signal(SIGTERM);
    EXPECT_EQ(0, m_service->Wait(kPointerServiceWaitMs)) << m_service->Output();
    struct shmid_ds after;
    // Marked for removal while this reader still holds it, gone once it lets go.
    const int still = SegmentOf(key, &after);
    EXPECT_TRUE(still < 0 || (after.shm_perm.mode & SHM_DEST) != 0);
}

TEST_F(PointerServiceEndToEndTest, AnotherUsersSegmentUnderTheRecordsKeyIsNeitherWrittenNorRemoved)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kPointerNamespaceTimeMs);
    if (getuid() != 0)
        GTEST_SKIP() << "handing a segment to another user needs root";
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const int id = shmget(RecordKey(), sizeof(LastMouseEventInfo), IPC_CREAT | IPC_EXCL | 0666);
    ASSERT_GE(id, 0) << std::strerror(errno);
    const SegmentRemoval removal{id};
    struct shmid_ds state;
    ASSERT_EQ(shmctl(id, IPC_STAT, &state), 0);
    state.shm_perm.uid = 65534;
    ASSERT_EQ(shmctl(id, IPC_SET, &state), 0);
    unsigned char* bytes = static_cast<unsigned char*>(shmat(id, nullptr, 0));
    ASSERT_NE(bytes, reinterpret_cast<unsigned char*>(-1));
    std::memset(bytes, 0x5A, sizeof(LastMouseEventInfo));
    const std::vector<unsigned char> before(16, 0x5A);

    ASSERT_NO_FATAL_FAILURE(StartWithBoard());
    m_simulator->Touch(0, 1000, 1000);
    EXPECT_EQ(Buttons(2), zbtest::kLeftClick) << Log();
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 16), before);
    m_service->Signal(SIGTERM);
    EXPECT_EQ(0, m_service->Wait(kPointerServiceWaitMs)) << m_service->Output();
    struct shmid_ds after;
    EXPECT_EQ(shmctl(id, IPC_STAT, &after), 0) << "the segment was removed";
    EXPECT_EQ(after.shm_perm.mode & SHM_DEST, 0);
    shmdt(bytes);
}

}  // namespace

#include "XlibMacrosOff.h"
