// The controller: the frame queue of multi-input mode with redundant-frame removal and combined
// devices, claims across frames, the mouse and single-contact entries, board gesture events and
// the SDK list conversion.

#include "GestureTestSupport.h"

#include "CGSFDrag.h"
#include "CZBSDKContactList.h"
#include "Eventually.h"
#include "WinTime.h"

namespace gesturetest {
namespace {

const int kControllerWaitMs = 10000;

class GestureControllerTest : public GestureFixture {
protected:
    // A frame of its own device that marks the end of what the test queued before it.
    void QueueMarkerAndWait()
    {
        Frame(900, {{77, 1, 1, 1}}, 9);
        ASSERT_TRUE(zbtest::Eventually([this] { return !model.Frames().empty() && model.Frames().back().device == 9; },
                                       kControllerWaitMs));
    }
    std::vector<SeenFrame> FramesOf(int device)
    {
        std::vector<SeenFrame> frames;
        for (const SeenFrame& f : model.Frames()) {
            if (f.device == device)
                frames.push_back(f);
        }
        return frames;
    }
};

struct RedundantCase {
    bool removeRedundant;
    int lastState;  // state of contact 2 in the third frame
    size_t processed;
};

class GestureRedundantFrames : public GestureControllerTest, public ::testing::WithParamInterface<RedundantCase> {};

// The first frame waits in the model while two more queue up behind it.
TEST_P(GestureRedundantFrames, RepeatedMoveOnlyFramesAreProcessedOnce)
{
    controller->RemoveRedundantFrames(GetParam().removeRedundant);
    controller->SetMultiInputMode(true);
    model.SetGate(true);
    Frame(0, {{1, 10, 10, 1}, {2, 20, 20, 1}});
    ASSERT_TRUE(zbtest::Eventually([this] { return model.Frames().size() == 1; }, kControllerWaitMs));
    Frame(10, {{1, 11, 10}, {2, 21, 20}});
    Frame(20, {{1, 12, 10}, {2, 22, 20, GetParam().lastState}});
    model.SetGate(false);
    QueueMarkerAndWait();
    EXPECT_EQ(FramesOf(1).size(), GetParam().processed);
}

INSTANTIATE_TEST_SUITE_P(Cases, GestureRedundantFrames,
                         ::testing::Values(RedundantCase{true, 2, 2}, RedundantCase{false, 2, 3},
                                           RedundantCase{true, 3, 3}));

TEST_F(GestureControllerTest, CombinedDevicesAppendTheLatestContactsOfTheOtherBoards)
{
    controller->CombineInputFromMultipleDevices(true);
    controller->SetMultiInputMode(true);
    Frame(0, {{9, 50, 50, 1}}, 2);
    ASSERT_TRUE(zbtest::Eventually([this] { return FramesOf(2).size() == 1; }, kControllerWaitMs));
    Frame(10, {{1, 10, 10, 1}}, 1);
    ASSERT_TRUE(zbtest::Eventually([this] { return FramesOf(1).size() == 1; }, kControllerWaitMs));
    EXPECT_EQ(FramesOf(1)[0].pointers, (std::vector<int>{1, 9}));
}

TEST_F(GestureControllerTest, WithoutCombiningEachDeviceStaysAlone)
{
    controller->SetMultiInputMode(true);
    Frame(0, {{9, 50, 50, 1}}, 2);
    Frame(10, {{1, 10, 10, 1}}, 1);
    QueueMarkerAndWait();
    ASSERT_EQ(FramesOf(1).size(), 1u);
    EXPECT_EQ(FramesOf(1)[0].pointers, std::vector<int>{1});
}

TEST_F(GestureControllerTest, FramesOfNoDeviceAreDroppedInMultiInputMode)
{
    controller->SetMultiInputMode(true);
    controller->OnZBMultiPointContact(controller->GetCurrentInputStream());
    QueueMarkerAndWait();
    EXPECT_EQ(model.Frames().size(), 1u);
}

TEST_F(GestureControllerTest, AClaimLastsWhileTheContactContinuesAndEndsWithANewDown)
{
    Recognizer().AddBaseGesture(GS_DRAG);
    const int id = Recognizer().GetID();
    Frame(0, {{1, 10, 10, 1}});
    Frame(10, {{1, 11, 10}});
    Frame(20, {{1, 12, 10}, {2, 40, 10, 1}});
    const std::vector<SeenFrame> frames = model.Frames();
    EXPECT_EQ(frames[0].lockOwners, std::vector<int>{-1});
    EXPECT_EQ(frames[1].lockOwners, std::vector<int>{id});
    EXPECT_EQ(frames[2].lockOwners, (std::vector<int>{id, -1}));
    Lift(30, {1, 2});
    Frame(40, {{1, 10, 10, 1}});
    EXPECT_EQ(model.Frames().back().lockOwners, std::vector<int>{-1});
}

TEST_F(GestureControllerTest, ClaimsAreKeptPerDevice)
{
    Recognizer().AddBaseGesture(GS_DRAG);
    Frame(0, {{1, 10, 10, 1}}, 1);
    Frame(10, {{1, 10, 10}}, 2);
    EXPECT_EQ(model.Frames().back().lockOwners, std::vector<int>{-1});
}

TEST_F(GestureControllerTest, PersistentClaimsOfARecogniserWithoutGesturesAreFreed)
{
    Recognizer().SetContactLock(IGestureRecognizer::CONTACT_LOCK_PERSISTENT);
    Frame(0, {{1, 10, 10, 1}});
    Frame(10, {{1, 11, 10}});
    EXPECT_EQ(model.Frames().back().lockOwners, std::vector<int>{-1});
}

TEST_F(GestureControllerTest, MouseMakesOneContactWhilePressed)
{
    controller->SetMultiInputMode(true);
    controller->OnMouseMove(1, 1);
    controller->OnMouseDown(5, 5);
    controller->OnMouseDown(6, 6);
    controller->OnMouseMove(7, 7);
    controller->OnMouseUp(8, 8);
    controller->OnMouseUp(9, 9);
    QueueMarkerAndWait();
    const std::vector<SeenFrame> frames = FramesOf(CGestureController::kMouseDevice);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].pointers, std::vector<int>{0});
    EXPECT_EQ(frames[1].pointers, std::vector<int>{0});
    EXPECT_TRUE(frames[2].pointers.empty());
}

TEST_F(GestureControllerTest, SingleContactsNeedMultiInputMode)
{
    controller->OnZBXYDown(5, 5, 3);
    controller->OnMouseDown(5, 5);
    EXPECT_TRUE(model.Frames().empty());
    controller->SetMultiInputMode(true);
    controller->OnZBXYDown(5, 5, 3);
    controller->OnZBXYUp(5, 5, 3);
    QueueMarkerAndWait();
    EXPECT_EQ(FramesOf(3).size(), 2u);
}

TEST_F(GestureControllerTest, ContactsMadeByTheControllerCarryTheTickCount)
{
    controller->SetMultiInputMode(true);
    const uint32_t before = GetTickCount();
    controller->OnZBXYDown(5, 5, 3);
    controller->OnZBGestureDown(0, 10, 10, 0, 1);
    QueueMarkerAndWait();
    const uint32_t after = GetTickCount();
    const std::vector<SeenFrame> frames = FramesOf(3);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_LE(frames[0].times[0] - before, after - before);
    const std::vector<SeenFrame> events = FramesOf(CGestureController::kBoardGestureDevice);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_LE(events[0].times[0] - before, after - before);
}

TEST_F(GestureControllerTest, NothingIsProcessedWithoutAModel)
{
    controller->SetGestureModel(nullptr);
    Frame(0, {{1, 10, 10, 1}});
    controller->OnZBGestureDown(0, 10, 10, 0, 1);
    EXPECT_TRUE(model.Frames().empty());
}

struct BoardGestureCase {
    int eventType;
    BaseGestureType gesture;
    float angle;
    float scale;
    float data;
};

class GestureBoardEvents : public GestureControllerTest, public ::testing::WithParamInterface<BoardGestureCase> {};

TEST_P(GestureBoardEvents, AClaimedEventIsPassedThroughToItsEnd)
{
    const BoardGestureCase& c = GetParam();
    IGesture* gesture = Recognizer().AddBaseGesture(c.gesture);
    controller->OnZBGestureDown(c.eventType, 50, 60, c.angle, c.scale);
    EXPECT_EQ(controller->GetClaimingObject(), &object);
    EXPECT_EQ(State(gesture), IGestureRecognizer::GSID_BEGIN);
    EXPECT_FLOAT_EQ(gesture->GetProperties()->GetData().x, c.data);
    EXPECT_FALSE(gesture->GetProperties()->UseStreamAvgCenter());
    controller->OnZBGestureMove(c.eventType, 55, 60, c.angle, c.scale);
    controller->OnZBGestureUp(c.eventType, 55, 60, c.angle, c.scale);
    const std::vector<Event> events = object.Events();
    ASSERT_EQ(events.size(), 3u);
    for (const Event& e : events)
        EXPECT_EQ(e.caller, IGestureOutputStream::CALLER_REDIRECT);
    EXPECT_EQ(events[0].state, IGestureRecognizer::GSID_BEGIN);
    EXPECT_FLOAT_EQ(events[0].centre.y, 60);
    EXPECT_EQ(events[1].state, IGestureRecognizer::GSID_MOVE);
    EXPECT_EQ(events[2].state, IGestureRecognizer::GSID_END);
    EXPECT_EQ(model.Events().size(), 3u);
    // Frames are recognised again after the event's end.
    EXPECT_EQ(Recognizer().GetState(), IGestureRecognizer::GSID_IDLE);
}

INSTANTIATE_TEST_SUITE_P(Types, GestureBoardEvents,
                         ::testing::Values(BoardGestureCase{0, GS_DRAG, 10, 2, 0},
                                           BoardGestureCase{1, GS_ZOOM_OR_SCALE, 10, 1.5f, 1.5f},
                                           BoardGestureCase{2, GS_ROTATE, 90, 1, -1.5707964f},
                                           BoardGestureCase{3, GS_SWIPE, 0, 1, 0}));

TEST_F(GestureControllerTest, UnclaimedBoardEventsAreIgnored)
{
    Recognizer().AddBaseGesture(GS_DRAG);
    controller->OnZBGestureDown(5, 50, 60, 0, 1);  // no board gesture type
    EXPECT_EQ(controller->GetClaimingObject(), nullptr);
    controller->OnZBGestureDown(1, 50, 60, 0, 1);  // zoom: the object has none
    EXPECT_EQ(controller->GetClaimingObject(), nullptr);
    object.left = 100;
    controller->OnZBGestureDown(0, 50, 60, 0, 1);  // outside the object
    EXPECT_EQ(controller->GetClaimingObject(), nullptr);
    controller->OnZBGestureMove(0, 50, 60, 0, 1);
    controller->OnZBGestureUp(0, 50, 60, 0, 1);
    EXPECT_TRUE(object.Events().empty());
}

TEST_F(GestureControllerTest, EndingAllGesturesEndsTheTouchInProgress)
{
    IGesture* drag = Recognizer().AddBaseGesture(GS_DRAG);
    Frame(0, {{1, 10, 10, 1}});
    Frame(10, {{1, 20, 10}});
    controller->EndAllExistingGesture();
    EXPECT_EQ(State(drag), IGestureRecognizer::GSID_END);
    EXPECT_EQ(Recognizer().GetState(), IGestureRecognizer::GSID_IDLE);
}

TEST(GestureSdkContacts, AnSdkListBecomesAStreamOfItsBoard)
{
    CZBSDKContactList list;
    CGestureInputStream stream;
    IGestureController::ConvertZBSDKContactListToInputStream(list, stream);
    EXPECT_EQ(stream.GetDeviceID(), -1);
    list.Add(CZBSDKContact(CZBSDKWnd(), ZBSDK_CONTACT_DOWN, 1234, 0x0302, 10, 20, 1, 2, 3, 4, 5, 6, 7, 8));
    list.Add(CZBSDKContact(CZBSDKWnd(), ZBSDK_CONTACT_HOVER, 1234, 0x0402, 10, 20, 1, 2, 3, 4, 5, 6, 7, 8));
    list.Add(CZBSDKContact(CZBSDKWnd(), ZBSDK_CONTACT_MOVE, 1234, 0x0503, 10, 20, 1, 2, 3, 4, 5, 6, 7, 8));
    IGestureController::ConvertZBSDKContactListToInputStream(list, stream);
    EXPECT_EQ(stream.GetDeviceID(), 2);
    ASSERT_EQ(stream.contacts.size(), 1u);
    EXPECT_EQ(stream.contacts[0].contactId.pointerId, 0x0302);
    EXPECT_EQ(stream.contacts[0].state, 1);
    EXPECT_EQ(stream.contacts[0].time, 1234u);
    EXPECT_FLOAT_EQ(stream.contacts[0].y, 20);
}

}  // namespace
}  // namespace gesturetest
