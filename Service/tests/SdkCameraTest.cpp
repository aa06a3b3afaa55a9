// Camera board requests over the wire: the checks every camera request makes (board object,
// running flash wizard, slow USB adapter, board count), tracker mode per client, the system type
// question, and the two camera-settings queries that must not hold up other clients.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "C2IntMessage.h"
#include "CIntMessage.h"
#include "CLongMessage.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableDataResponseMessage.h"
#include "CSdkDelayedWork.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "NewTCPHeedraApp.h"
#include "SdkCameraModels.h"
#include "SdkDeviceTestSupport.h"

namespace sdkdevicetest {
namespace {

class SdkCameraTest : public SdkDeviceTest {
protected:
    // A board on a USB adapter cable of `version` (USB and HID).
    int AdapterBoard(unsigned char model, bool protocol2, unsigned short version)
    {
        const int board = AddBoard(model, protocol2);
        boardtest::Settings().SetBoardIsUSB(board, true);
        boardtest::Settings().SetBoardIsHID(board, true);
        boardtest::Settings().SetBoardUSBDongleVer(board, version);
        return board;
    }
    int SystemType(int board)
    {
        const CVariableData data(1, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board));
        CSmartPointer<CVariableDataRequestMessage> request(
            new CVariableDataRequestMessage(Object::SYSTEM_TYPE_ID, Object::SYSTEM_TYPE_ID + 1, &data));
        request->SetBlockingID(++blockingId);
        std::optional<std::string> reply = client.AskWith(zbtest::MessageBytes(*request), blockingId);
        CSmartPointer<CVariableDataResponseMessage> answer(
            new CVariableDataResponseMessage(Object::SYSTEM_TYPE_ID + 1, 0));
        uint32_t type = 0;
        if (!reply || !answer->Deserialize(zbtest::BufferOfBytes(*reply)) ||
            !answer->GetVariableData()->GetData(1, CVariableData::DATA_TYPE_INT32, &type))
            return -1;
        return static_cast<int>(type);
    }
    static bool TrackerFlag(int clientId)
    {
        ZBrdSDKLockAppData lock;
        auto* app = dynamic_cast<NewTCPHeedraApp*>(theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(clientId));
        return app && app->GetTrackerModeData();
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkCameraTest, SdkDelayedWork);

TEST_F(SdkCameraTest, TheCommonChecksDecideWhichRequestsReachTheBoard)
{
    boardtest::LogCapture log(1);
    const int slow = AdapterBoard(kCameraBarModel, false, 3);
    const int fast = AdapterBoard(kCameraBarModel, false, 4);
    const int penDisplay = AdapterBoard(kPenDisplayCameraModel, true, 3);
    const int idle = AddBoard(kCameraBarModel, false);
    const int flashing = AddBoard(kCameraBarModel, false);
    Board(flashing).SetFlashWizardRunning(true);
    const struct {
        const char* name;
        int board;
        MessageIntf* message;
        bool sent;
        size_t adapterLines;
    } cases[] = {
        {"tracker on a slow adapter", slow, new CIntMessage(Object::START_TRACKER_ID, slow), false, 1},
        {"view on a slow adapter", slow, new C2IntMessage(Object::CAMERA_VIEW_ID, slow, 0), false, 1},
        {"stop tracker on a slow adapter", slow, new CIntMessage(Object::STOP_TRACKER_ID, slow), true, 0},
        {"tracker on a fast adapter", fast, new CIntMessage(Object::START_TRACKER_ID, fast), true, 0},
        {"view of model 142 on a slow adapter", penDisplay, new C2IntMessage(Object::CAMERA_VIEW_ID, penDisplay, 0),
         true, 0},
        {"tracker of model 142 on a slow adapter", penDisplay, new CIntMessage(Object::START_TRACKER_ID, penDisplay),
         true, 0},
        {"settings while flashing", flashing, new CIntMessage(Object::CAMERA_SETTINGS_ID, flashing), false, 0},
        {"three cameras while flashing", flashing, new C2IntMessage(Object::SET_3_CAMERA_MODE_ID, flashing, 1), false,
         0},
        {"system type while flashing", flashing, new C2IntMessage(Object::SET_SYSTEM_TYPE_ID, flashing, 3), false, 0},
        {"system type", idle, new C2IntMessage(Object::SET_SYSTEM_TYPE_ID, idle, 3), true, 0},
        {"system type beyond the count", idle, new C2IntMessage(Object::SET_SYSTEM_TYPE_ID, idle + 5, 3), false, 0},
        {"settings of a legacy bar", idle, new CIntMessage(Object::CAMERA_SETTINGS_ID, idle), true, 0},
    };
    for (const auto& c : cases) {
        const size_t before = log.Count("requires new firmware for the USB Adapter");
        Request(c.message);
        EXPECT_EQ(!TakeWritten(c.board).empty(), c.sent) << c.name;
        EXPECT_EQ(log.Count("requires new firmware for the USB Adapter") - before, c.adapterLines) << c.name;
    }
    TestBoard& wizard = Board(flashing);
    wizard.CZENTABoardStreamAnalyzer::SetBoardSize(5);
    Request(new CIntMessage(Object::DIP_SWITCHES_ID, flashing));
    EXPECT_EQ(wizard.CZENTABoardStreamAnalyzer::GetBoardSize(), 0) << "the DIP switches are asked even while flashing";
}

TEST_F(SdkCameraTest, ProximityDataIsSwitchedOnlyThroughABoardWhoseFlashWizardIsIdle)
{
    const int idle = AddBoard(kCameraBarModel, false);
    const int flashing = AddBoard(kCameraBarModel, false);
    Board(flashing).SetFlashWizardRunning(true);
    const auto proximity = [] {
        ZBrdSDKLockAppData lock;
        auto* app = dynamic_cast<NewTCPHeedraApp*>(theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(1));
        return app && app->GetProximityData();
    };
    Request(new CLongMessage(Object::START_PROXIMITY_ID, flashing));
    EXPECT_FALSE(proximity());
    Request(new CLongMessage(Object::START_PROXIMITY_ID, idle + 5));
    EXPECT_FALSE(proximity()) << "beyond the records";
    Request(new CLongMessage(Object::START_PROXIMITY_ID, idle));
    EXPECT_TRUE(proximity());
    Request(new CLongMessage(Object::STOP_PROXIMITY_ID, flashing));
    EXPECT_TRUE(proximity());
    Request(new CLongMessage(Object::STOP_PROXIMITY_ID, idle));
    EXPECT_FALSE(proximity());
}

TEST_F(SdkCameraTest, TheSystemTypeIsFourWithoutABoardAndTheBarsOtherwise)
{
    const int bar = AddBoard(kCameraBarModel, false);
    const int record = boardtest::AddBoard(L"/dev/sdk-camera-no-object");
    Request(new C2IntMessage(Object::SET_SYSTEM_TYPE_ID, bar, 3));
    EXPECT_EQ(SystemType(bar), 3);
    EXPECT_EQ(SystemType(0), 4);
    EXPECT_EQ(SystemType(record), 4) << "a record without a board object";
    EXPECT_EQ(SystemType(record + 1), 4) << "beyond the records";
}

TEST_F(SdkCameraTest, TrackerModeIsKeptPerClient)
{
    ServiceServerScope service(server);
    SdkWireClient second(server.GetServerPort());
    ASSERT_TRUE(second.Register(2));
    WaitForApplications(2);
    const int bar = AddBoard(kCameraBarModel, false);
    Request(new CIntMessage(Object::START_TRACKER_ID, bar));
    second.Send(WireBytes(new CIntMessage(Object::START_TRACKER_ID, bar)));
    ASSERT_TRUE(second.Ask(Object::FLUSH_REQUEST_ID, 1));
    EXPECT_TRUE(TrackerFlag(1));
    EXPECT_TRUE(TrackerFlag(2));
    TakeLegacy(bar);
    Request(new CIntMessage(Object::STOP_TRACKER_ID, bar));
    EXPECT_FALSE(TrackerFlag(1));
    EXPECT_TRUE(TrackerFlag(2)) << "the other client keeps its flag";
    EXPECT_FALSE(TakeLegacy(bar).empty()) << "the board leaves tracker mode";
}

// The second camera's query comes 300 ms after the first, off the request thread: while it
// waits (here: held back by the board-object lock, which a test thread takes as soon as the
// request lets go of it) another client is answered.
TEST_F(SdkCameraTest, CameraSettingsOfModel142AskTwoCamerasWhileOthersAreServed)
{
    const int board = AddBoard(kPenDisplayCameraModel, true);
    SdkWireClient other(server.GetServerPort());
    ASSERT_TRUE(other.Register(2));
    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
    bool release = false;
    std::thread holder;
    std::atomic<bool> started{false};
    const auto letGo = [&] {
        {
            std::lock_guard<std::mutex> hold(lock);
            release = true;
        }
        changed.notify_all();
        if (holder.joinable())
            holder.join();
    };
    // Whatever happens, the holder ends and the connection forgets this test's locals.
    const std::shared_ptr<void> cleanUp(nullptr, [&](void*) {
        letGo();
        Connection(board).m_onWrite = nullptr;
    });
    Connection(board).m_onWrite = [&] {
        if (started.exchange(true))
            return;
        holder = std::thread([&] {
            CCriticalSectionProtectScope boards(&boardtest::Router().GetBoardObjectCS());
            std::unique_lock<std::mutex> hold(lock);
            held = true;
            changed.notify_all();
            changed.wait(hold, [&] { return release; });
        });
    };
    const auto asked = std::chrono::steady_clock::now();
    Request(new CIntMessage(Object::CAMERA_SETTINGS_ID, board));
    {
        std::unique_lock<std::mutex> hold(lock);
        ASSERT_TRUE(changed.wait_for(hold, std::chrono::seconds(5), [&] { return held; }));
    }
    EXPECT_TRUE(other.Ask(Object::GET_VERSION_REQUEST_ID, 7)) << "another client is answered meanwhile";
    EXPECT_EQ(TakeSp2(board), (std::vector<Bytes>{{0xAC, 49, 0}}));
    letGo();
    std::vector<Bytes> second;
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            for (const Bytes& frame : TakeSp2(board))
                second.push_back(frame);
            return !second.empty();
        },
        10000));
    EXPECT_EQ(second, (std::vector<Bytes>{{0xAC, 49, 1}}));
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(300)) << "the gap between them";
}

TEST_F(SdkCameraTest, CameraSettingsOfALegacyBarAskAllCamerasOnce)
{
    const int bar = AddBoard(kCameraBarModel, false);
    Request(new CIntMessage(Object::CAMERA_SETTINGS_ID, bar));
    EXPECT_EQ(TakeLegacy(bar), (std::vector<zbtest::LegacyPayload>{{0xB0, 4, 0x05, 0}}));
}

// The thread the second camera query waits on: earliest due first, pending work dropped at the end.
TEST(SdkDelayedWork, RunsWorkEarliestFirstAndDropsWhatIsPendingAtTheEnd)
{
    std::mutex lock;
    std::vector<int> order;
    bool late = false;
    {
        CSdkDelayedWork work;
        const auto note = [&](int value) {
            return [&, value] {
                std::lock_guard<std::mutex> hold(lock);
                order.push_back(value);
            };
        };
        work.Post(400, note(3));
        work.Post(0, note(1));
        work.Post(200, note(2));
        work.Post(600000, [&] { late = true; });
        EXPECT_TRUE(zbtest::Eventually(
            [&] {
                std::lock_guard<std::mutex> hold(lock);
                return order.size() == 3;
            },
            10000));
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(late);
}

}  // namespace
}  // namespace sdkdevicetest
