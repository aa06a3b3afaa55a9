// The shared mouse handler against a recording injector and keyboard: buttons per click mode,
// double clicks, drag off, modifier clicks, the injector's identity and the last-mouse-event
// record; and several threads on one handler.

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CGlobals.h"
#include "CMouseHandler.h"
#include "DesktopWindows.h"
#include "IDeviceClock.h"
#include "IKeyboard.h"
#include "IMouse.h"
#include "LastMouseEventInfo.h"
#include "ManualClock.h"
#include "QtTestApplication.h"
#include "RecordingMouse.h"
#include "SettingsStore.h"
#include "SharedMemoryOf.h"

using namespace ZENTABoardPrivate;
using pointertest::Events;
using pointertest::RecordingKeyboard;
using pointertest::RecordingMouse;

namespace {



// A key file of the test's own, so that no other process's segment is met.
std::string TestRecordName(const char* leaf)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/" + leaf + "#LastMouseEventInfo";
}

// The key of the record named `keyFile`, its folder made; -1 when there is none.
key_t RecordKey(const std::string& keyFile)
{
    const std::string file = keyFile.substr(0, keyFile.rfind('#'));
    std::filesystem::create_directories(file);
    return ftok(file.c_str(), SharedMemoryOf<LastMouseEventInfo>::KeyId("LastMouseEventInfo"));
}

class MouseHandlerTest : public ::testing::Test {
public:
    // The process's record lives under the test's own key file (the first set-up wins).
    static void SetUpTestSuite()
    {
        const std::string name = TestRecordName("handler-record");
        std::filesystem::create_directories(name.substr(0, name.rfind('#')));
        ASSERT_TRUE(std::filesystem::is_directory(name.substr(0, name.rfind('#'))));
        LastMouseEventInfoSharedMem::Init(name);
    }
    // The record is removed here: a case's process ends without static destructors.
    static void TearDownTestSuite()
    {
        LastMouseEventInfoSharedMem::Release();
    }

protected:
    MouseHandlerTest()
    {
        clock.Set(10000);
        handler.SetIMouse(&mouse);
        handler.SetIKeyboard(&keyboard);
        Settings().SetIsDragEnabled(true);
        Settings().SetMouseMoveDelay(0);
    }
    ~MouseHandlerTest() override
    {
        Settings().SetIsDragEnabled(true);
        Settings().SetMouseMoveDelay(0);
    }
    static CServiceSettings& Settings() { return theApp_G.m_serviceSettings; }

    // A tap: down, then up, then a pause of `pauseMs`.
    void Tap(tagPOINT p, int pauseMs = 1000, bool assist = false)
    {
        handler.MouseButtonDown(7, p, 10, assist, 0xFFFF);
        handler.MouseButtonUp(7, p);
        clock.Advance(pauseMs);
    }

    // The desktop's double-click time comes from the application.
    QtTestApplication application;
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    RecordingMouse mouse;
    RecordingKeyboard keyboard;
    CMouseHandler handler;
    const int doubleClickMs = static_cast<int>(::GetDoubleClickTime());
};

TEST_F(MouseHandlerTest, NextClickModesPressTheirButtonOnceThenTheBehaviourReturns)
{
    struct Case {
        NEXTMOUSECLICK mode;
        Events events;
    } cases[] = {
        {RIGHT_MOUSE_CLICK, {"down R 50,60", "up R", "down L 50,60", "up L"}},
        {MIDDLE_MOUSE_CLICK, {"down M 50,60", "up M", "down L 50,60", "up L"}},
        {FLOAT_MOUSE_CLICK, {"move 50,60", "move 50,60", "down L 50,60", "up L"}},
        {ERASER_MOUSE_CLICK, {"down L 50,60 eraser", "up L eraser", "down L 50,60", "up L"}},
        {PEN_MOUSE_CLICK, {"down L 50,60 pen", "up L pen", "down L 50,60", "up L"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mode);
        handler.SetNextMouseClick(test.mode);
        Tap({50, 60});
        EXPECT_EQ(handler.GetNextMouseClick(), NEXT_CLICK_NOT_SET);
        Tap({50, 60});
        EXPECT_EQ(mouse.Take(), test.events);
    }
}

TEST_F(MouseHandlerTest, ASecondDownNearTheFirstInTimeIsADoubleClickUnlessAssistIsOn)
{
    ASSERT_GT(doubleClickMs, 2);
    Tap({100, 100}, doubleClickMs / 2);
    handler.MouseButtonDown(7, {103, 100}, 10, false, 0);
    handler.MouseMoveTo(7, {104, 101}, 10, false, true, 0);
    handler.MouseButtonUp(7, {104, 101});
    EXPECT_EQ(mouse.Take(), Events({"down L 100,100", "up L", "down L 100,100", "up L"}));
    clock.Advance(1000);

    Tap({100, 100}, doubleClickMs / 2, true);
    handler.MouseButtonDown(7, {103, 100}, 10, true, 0);
    EXPECT_EQ(mouse.Take(), Events({"down L 100,100", "up L", "down L 103,100"}));
    handler.MouseButtonUp(7, {103, 100});
    clock.Advance(1000);
    mouse.Take();

    // Too late, too far, or after leaving the zone: an ordinary down.
    Tap({100, 100}, doubleClickMs);
    handler.MouseButtonDown(7, {101, 100}, 10, false, 0);
    handler.MouseButtonUp(7, {101, 100});
    clock.Advance(1000);
    Tap({100, 100}, doubleClickMs / 2);
    handler.MouseButtonDown(7, {120, 100}, 10, false, 0);
    handler.MouseButtonUp(7, {120, 100});
    clock.Advance(1000);
    handler.MouseButtonDown(7, {100, 100}, 10, false, 0);
    handler.MouseMoveTo(7, {130, 100}, 10, false, true, 0);
    handler.MouseButtonUp(7, {130, 100});
    clock.Advance(doubleClickMs / 2);
    handler.MouseButtonDown(7, {101, 100}, 10, false, 0);
    EXPECT_EQ(mouse.Take(), Events({"down L 100,100", "up L", "down L 101,100", "up L", "down L 100,100", "up L",
                                    "down L 120,100", "up L", "down L 100,100", "move 130,100", "up L",
                                    "down L 101,100"}));
}

TEST_F(MouseHandlerTest, MovesAreSentOnlyWhenDragIsOnAndChangeThePoint)
{
    handler.MouseButtonDown(7, {10, 10}, 10, false, 0);
    handler.MouseMoveTo(7, {10, 10}, 10, false, true, 0);
    handler.MouseMoveTo(7, {20, 10}, 10, false, true, 0);
    Settings().SetIsDragEnabled(false);
    handler.MouseMoveTo(7, {30, 10}, 10, false, true, 0);
    handler.MouseButtonUp(7, {30, 10});
    // Without a button down a pressing move is a down.
    handler.MouseMoveTo(7, {40, 10}, 10, false, true, 0);
    EXPECT_EQ(mouse.Take(), Events({"down L 10,10", "move 20,10", "up L", "down L 40,10"}));
}

TEST_F(MouseHandlerTest, ModifierClicksHoldTheKeyAroundTheButtonAndSendNoMoves)
{
    handler.SetNextMouseClick(SHIFT_MOUSE_CLICK);
    handler.MouseButtonDown(7, {10, 10}, 10, false, 0);
    handler.MouseMoveTo(7, {50, 50}, 10, false, true, 0);
    handler.MouseButtonUp(7, {50, 50});
    EXPECT_EQ(mouse.Take(), Events({"down L 10,10", "up L"}));
    EXPECT_EQ(keyboard.events, Events({"key down 32", "key up 32"}));
}

TEST_F(MouseHandlerTest, TheMoveDelayDelaysThePressNotTheCaller)
{
    Settings().SetMouseMoveDelay(250);
    handler.MouseButtonDown(7, {10, 10}, 10, false, 0);
    handler.MouseButtonUp(7, {10, 10});
    handler.SetContactBehaviour(FINGER_MOUSE_CLICK);
    clock.Advance(1000);
    handler.MouseButtonDown(7, {20, 20}, 10, false, 0);
    EXPECT_EQ(mouse.Take(), Events({"down L 10,10 after 1", "up L", "down L 20,20 finger"}));
    EXPECT_EQ(clock.Sleeps(), 0);
}

TEST_F(MouseHandlerTest, EveryEventCarriesTheCurrentBoardsIdentityAndPointerId)
{
    handler.SetInjectorIdentity({0x42, 1234, 2});
    handler.MouseButtonDown(0x0105, {1, 1}, 10, false, 0);
    EXPECT_EQ(mouse.m_nProductID.load(), 0x42);
    EXPECT_EQ(mouse.m_nSerialNumber.load(), 1234);
    EXPECT_EQ(mouse.m_nPointerID.load(), 0x0105);
}

TEST_F(MouseHandlerTest, DownsMovesAndUpsAreWrittenToTheRecord)
{
    ASSERT_TRUE(LastMouseEventInfoSharedMem::IsAttached());
    const std::string name = TestRecordName("handler-record");
    SharedMemoryOf<LastMouseEventInfo> reader(name, 0, {});
    ASSERT_TRUE(reader);
    handler.SetToolMode(TM_PEN);
    handler.MouseButtonDown(0x0203, {1, 1}, 10, false, 0);
    EXPECT_EQ(reader->size, 16u);
    EXPECT_EQ(reader->pointerId, 0x0203);
    EXPECT_EQ(reader->inputType, TM_PEN);
    EXPECT_EQ(reader->timeStamp, 10000u);
    clock.Advance(5);
    handler.MouseButtonUp(0x0203, {1, 1});
    EXPECT_EQ(reader->timeStamp, 10005u);
}

TEST_F(MouseHandlerTest, ClickAndWheelReleaseAHeldButtonFirst)
{
    handler.MouseButtonDown(7, {5, 5}, 10, false, 0);
    handler.MouseClick(7, RIGHT_MOUSE_CLICK);
    handler.MouseClick(7, FLOAT_MOUSE_CLICK);
    clock.Advance(1000);
    handler.MouseButtonDown(7, {6, 6}, 10, false, 0);
    handler.SetNextMouseClick(CTRL_MOUSE_CLICK);
    handler.MouseScrollWheel(7, -2);
    EXPECT_EQ(mouse.Take(), Events({"down L 5,5", "up L", "click R", "down L 6,6", "up L", "wheel -2"}));
    EXPECT_EQ(keyboard.events, Events({"key down 33", "key up 33"}));
    EXPECT_EQ(handler.GetNextMouseClick(), NEXT_CLICK_NOT_SET);
}

TEST_F(MouseHandlerTest, ThreadsSharingTheHandlerKeepDownsAndUpsPaired)
{
    auto taps = [this](int pointer) {
        for (int i = 0; i < 200; ++i) {
            handler.MouseButtonDown(pointer, {i, pointer}, 10, true, 0);
            handler.MouseMoveTo(pointer, {i + 1, pointer}, 10, true, true, 0);
            handler.MouseButtonUp(pointer, {i + 1, pointer});
        }
    };
    std::thread a(taps, 1), b(taps, 2), c(taps, 3);
    a.join();
    b.join();
    c.join();
    EXPECT_TRUE(pointertest::DownsAndUpsPaired(mouse.Take()));
}

// --- last-mouse-event record ---------------------------------------------------------------------

TEST(LastMouseEventRecord, KeyIdCountsFromZeroOverTheNameAfterTheHash)
{
    const int uid = static_cast<int>(getuid());
    int expected = uid;
    const std::string name = "ZENTABoardService.LastMouseEventInfo";
    for (size_t i = 0; i < name.size(); ++i)
        expected ^= name[i] << (i % 2);
    expected = ((expected % 256) + 256) % 256;
    EXPECT_EQ(SharedMemoryOf<LastMouseEventInfo>::KeyId(name), expected);
    EXPECT_EQ(SharedMemoryOf<LastMouseEventInfo>::KeyId("ab"), ((uid ^ 'a' ^ ('b' << 1)) % 256 + 256) % 256);
}

TEST(LastMouseEventRecord, AnOwnerCreatesSixteenBytesWritesAndRemovesOnlyItsOwnSegment)
{
    const std::string keyFile = TestRecordName("record-own");
    const std::string file = keyFile.substr(0, keyFile.rfind('#'));
    std::filesystem::create_directories(file);
    ASSERT_TRUE(std::filesystem::is_directory(file));
    int id = -1;
    {
        SharedMemoryOf<LastMouseEventInfo> owner(keyFile, 3, {16, 1, 2, 3});
        ASSERT_TRUE(owner) << (owner.GetError() ? owner.GetError()->what() : "");
        id = owner.GetShmId();
        struct shmid_ds state;
        ASSERT_EQ(shmctl(id, IPC_STAT, &state), 0);
        EXPECT_EQ(state.shm_segsz, 16u);
        EXPECT_EQ(state.shm_perm.mode & 0777, 0600u) << "other users do not read it";
        SharedMemoryOf<LastMouseEventInfo> reader(keyFile, 0, {});
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->pointerId, 1);
        owner->timeStamp = 99;
        EXPECT_EQ(reader->timeStamp, 99u);
        // A second owner reuses our segment and leaves it in place.
        { SharedMemoryOf<LastMouseEventInfo> again(keyFile, 3, {16, 5, 5, 5}); EXPECT_TRUE(again); EXPECT_FALSE(again.IsCreator()); }
        struct shmid_ds still;
        EXPECT_EQ(shmctl(id, IPC_STAT, &still), 0);
    }
    // Removed: gone, or only marked for removal while another process still has it attached (a
    // test running beside this one whose key file hashes to the same key).
    struct shmid_ds gone;
    const bool removed = shmctl(id, IPC_STAT, &gone) != 0 || (gone.shm_perm.mode & SHM_DEST) != 0;
    EXPECT_TRUE(removed);
}

TEST(LastMouseEventRecord, OurSegmentLeftOpenToOthersIsClosedToThemWhenReused)
{
    const std::string keyFile = TestRecordName("record-left");
    const key_t key = RecordKey(keyFile);
    ASSERT_NE(key, static_cast<key_t>(-1));
    // As a killed owner of an earlier version leaves it.
    const int id = shmget(key, sizeof(LastMouseEventInfo), IPC_CREAT | IPC_EXCL | 0644);
    ASSERT_GE(id, 0);
    {
        SharedMemoryOf<LastMouseEventInfo> owner(keyFile, 3, {16, 1, 2, 3});
        ASSERT_TRUE(owner) << (owner.GetError() ? owner.GetError()->what() : "");
        EXPECT_EQ(owner.GetShmId(), id);
        struct shmid_ds state;
        ASSERT_EQ(shmctl(id, IPC_STAT, &state), 0);
        EXPECT_EQ(state.shm_perm.mode & 0777, 0600u);
    }
    shmctl(id, IPC_RMID, nullptr);
}

TEST(LastMouseEventRecord, ASegmentOfAnotherUserOrSizeIsLeftAloneAndTheRecordStaysOff)
{
    const std::string keyFile = TestRecordName("record-foreign");
    const key_t key = RecordKey(keyFile);
    ASSERT_NE(key, static_cast<key_t>(-1));
    struct Case {
        const char* name;
        size_t size;
        bool foreignOwner;
    } cases[] = {{"wrong size", 32, false}, {"another user's", 16, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const int id = shmget(key, test.size, IPC_CREAT | IPC_EXCL | 0666);
        ASSERT_GE(id, 0);
        if (test.foreignOwner) {
            struct shmid_ds state;
            shmctl(id, IPC_STAT, &state);
            state.shm_perm.uid = 65534;
            if (getuid() != 0 || shmctl(id, IPC_SET, &state) != 0) {
                shmctl(id, IPC_RMID, nullptr);
                GTEST_SKIP() << "handing a segment to another user needs root";
            }
        }
        void* bytes = shmat(id, nullptr, 0);
        ASSERT_NE(bytes, reinterpret_cast<void*>(-1));
        std::memset(bytes, 0x5A, 16);
        {
            SharedMemoryOf<LastMouseEventInfo> owner(keyFile, 3, {16, 1, 2, 3});
            EXPECT_FALSE(owner);
            ASSERT_NE(owner.GetError(), nullptr);
            EXPECT_NE(std::string(owner.GetError()->what()).find("operation: shmget"), std::string::npos);
        }
        EXPECT_EQ(static_cast<unsigned char*>(bytes)[4], 0x5A);
        struct shmid_ds state;
        EXPECT_EQ(shmctl(id, IPC_STAT, &state), 0) << "the segment was removed";
        shmdt(bytes);
        shmctl(id, IPC_RMID, nullptr);
    }
}

TEST(LastMouseEventRecord, UnderARedirectedSettingsRootTheServiceRecordIsKeyedOnThatFolder)
{
    if (LastMouseEventInfoSharedMem::IsAttached())
        GTEST_SKIP() << "this process set up its record before";
    const char* root = std::getenv(kSettingsRootEnvironment);
    ASSERT_TRUE(root && *root) << "the sandbox redirects the settings root";
    LastMouseEventInfoSharedMem::Init();
    ASSERT_TRUE(LastMouseEventInfoSharedMem::IsAttached());
    {
        SharedMemoryOf<LastMouseEventInfo> reader(std::string(root) + "#ZENTABoardService.LastMouseEventInfo", 0, {});
        ASSERT_TRUE(reader) << (reader.GetError() ? reader.GetError()->what() : "");
        LastMouseEventInfoSharedMem::SetPointerId(0x0777);
        EXPECT_EQ(reader->pointerId, 0x0777);
    }
    LastMouseEventInfoSharedMem::Release();
}

TEST(LastMouseEventRecord, TheServiceRecordHasItsNameAndLayout)
{
    EXPECT_STREQ(LastMouseEventInfoSharedMem::kName, "/#ZENTABoardService.LastMouseEventInfo");
    EXPECT_EQ(offsetof(LastMouseEventInfo, size), 0u);
    EXPECT_EQ(offsetof(LastMouseEventInfo, pointerId), 4u);
    EXPECT_EQ(offsetof(LastMouseEventInfo, inputType), 8u);
    EXPECT_EQ(offsetof(LastMouseEventInfo, timeStamp), 12u);
}

}  // namespace
