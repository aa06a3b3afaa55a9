// The recogniser: claims and hit tests, ends, single-gesture selection, blocking gestures,
// gesture lists and lifetime.

#include "GestureTestSupport.h"

#include "CGSFDrag.h"
#include "CGSFTap.h"

namespace gesturetest {
namespace {

class GestureRecognizerTest : public GestureFixture {};

TEST_F(GestureRecognizerTest, AFingerOutsideTheBoundsIsRejectedAndNotRemembered)
{
    object.left = 100;
    Recognizer().SetContactLock(IGestureRecognizer::CONTACT_LOCK_PERSISTENT);
    Add<IGSFDrag>(GS_DRAG, "IGSFDrag");
    Frame(0, {{1, 50, 50, 1}});
    Frame(10, {{1, 60, 50}});
    EXPECT_EQ(Recognizer().GetState(), kIdle);
    EXPECT_EQ(model.Frames().back().lockOwners, std::vector<int>{-1});
    EXPECT_EQ(object.contentTests, 0);
}

struct HitTestCase {
    IGestureRecognizer::HitTest mode;
    int contentTests;
};

class GestureHitTestModes : public GestureFixture, public ::testing::WithParamInterface<HitTestCase> {};

// Two fingers land together, move, and a third lands while the recogniser is in GSID_MOVE.
TEST_P(GestureHitTestModes, ContentIsTestedAsTheModeSays)
{
    Recognizer().SetContactHitTest(GetParam().mode);
    Add<IGSFDrag>(GS_DRAG, "IGSFDrag");
    Frame(0, {{1, 10, 10, 1}, {2, 20, 10, 1}});
    Frame(10, {{1, 11, 10}, {2, 21, 10}});
    ASSERT_EQ(Recognizer().GetState(), kMove);
    Frame(20, {{1, 12, 10}, {2, 22, 10}, {3, 30, 30, 1}});
    EXPECT_EQ(object.boundsTests, 3);
    EXPECT_EQ(object.contentTests, GetParam().contentTests);
}

INSTANTIATE_TEST_SUITE_P(Modes, GestureHitTestModes,
                         ::testing::Values(HitTestCase{IGestureRecognizer::HIT_TEST_CONTENT_ON_START, 1},
                                           HitTestCase{IGestureRecognizer::HIT_TEST_CONTENT_ALWAYS, 3},
                                           HitTestCase{IGestureRecognizer::HIT_TEST_BOUNDS_ONLY, 0}));

TEST_F(GestureRecognizerTest, ContentRefusalRejectsTheFinger)
{
    object.content = false;
    Add<IGSFDrag>(GS_DRAG, "IGSFDrag");
    Frame(0, {{1, 10, 10, 1}});
    EXPECT_EQ(Recognizer().GetState(), kIdle);
    EXPECT_TRUE(object.Events().empty());
}

TEST_F(GestureRecognizerTest, AnUpContactIsClaimedButEndsTheGestureOnTheLastFrameWithContacts)
{
    IGesture* drag = Recognizer().AddBaseGesture(GS_DRAG);
    Frame(0, {{1, 10, 10, 1}});
    Frame(10, {{1, 20, 10}});
    Lift(20, {1});
    EXPECT_EQ(State(drag), kEnd);
    const std::vector<Event> events = object.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].state, kBegin);
    EXPECT_EQ(events[1].state, kMove);
    EXPECT_EQ(events[2].state, kEnd);
    EXPECT_EQ(events[2].caller, IGestureOutputStream::CALLER_RECOGNIZER);
    EXPECT_FLOAT_EQ(events[2].centre.x, 20);
    // Cleaned up by the controller after the frame; further empty frames change nothing.
    EXPECT_EQ(Recognizer().GetState(), kIdle);
    Lift(30, {1});
    EXPECT_EQ(object.Events().size(), 3u);
}

TEST_F(GestureRecognizerTest, TheFirstRecogniserClaimsAContactUnlessTheSecondAcceptsAll)
{
    for (bool acceptAll : {false, true}) {
        TestObject other;
        model.objects = {&object, &other};
        Recognizer().AddBaseGesture(GS_DRAG);
        other.Recognizer().AddBaseGesture(GS_DRAG);
        other.Recognizer().AcceptAllContacts(acceptAll);
        Frame(0, {{1, 10, 10, 1}});
        EXPECT_EQ(Recognizer().GetState(), kBegin);
        EXPECT_EQ(other.Recognizer().GetState(), acceptAll ? kBegin : kIdle) << acceptAll;
        Frame(10, {{1, 12, 10}});
        EXPECT_EQ(other.Recognizer().GetState(), acceptAll ? kMove : kIdle) << acceptAll;
        controller->EndAllExistingGesture();
        Recognizer().RemoveAllGestures();
        model.objects = {&object};
    }
}

TEST_F(GestureRecognizerTest, SingleModeReportsNothingUntilSelectionButATapAtItsLift)
{
    Recognizer().SetSingleGestureMode(true);
    Recognizer().ResetNonSelectedGesturesInSingleMode(true);
    IGesture* tap = Recognizer().AddBaseGesture(GS_TAP);
    Recognizer().AddBaseGesture(GS_DRAG);
    Frame(1000, {{1, 10, 10, 1}});
    Frame(1030, {{1, 12, 10}});
    EXPECT_TRUE(object.Events().empty());
    Lift(1060, {1});
    const std::vector<Event> events = object.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].state, kEnd);
    EXPECT_EQ(State(tap), kEnd);
}

TEST_F(GestureRecognizerTest, SingleModeSelectsTheGestureWhoseEvidencePassesFirst)
{
    Recognizer().SetSingleGestureMode(true);
    Recognizer().ResetNonSelectedGesturesInSingleMode(true);
    IGesture* drag = Recognizer().AddBaseGesture(GS_DRAG);
    IGesture* zoom = Recognizer().AddBaseGesture(GS_ZOOM_OR_SCALE);
    Frame(0, {{1, 100, 100, 1}, {2, 200, 100, 1}});
    // Both fingers move 6 units right per frame: 6 of evidence per frame.
    Frame(10, {{1, 106, 100}, {2, 206, 100}});
    EXPECT_EQ(Recognizer().GetSelectedGesture(), nullptr);
    EXPECT_TRUE(object.Events().empty());
    Frame(20, {{1, 112, 100}, {2, 212, 100}});
    EXPECT_EQ(Recognizer().GetSelectedGesture(), drag);
    ASSERT_EQ(object.Events().size(), 1u);
    EXPECT_EQ(object.Events()[0].state, IGestureRecognizer::GSID_SELECTED);
    EXPECT_EQ(State(zoom), kIdle);
    Frame(30, {{1, 118, 100}, {2, 218, 100}});
    EXPECT_EQ(object.Events().back().state, kMove);
    EXPECT_FLOAT_EQ(object.Events().back().centre.x, 162);  // the selection centre stays
}

TEST_F(GestureRecognizerTest, ABlockingTwoTapBecomesTheOnlyGesture)
{
    IGesture* twoTap = Recognizer().AddBaseGesture(GS_TWO_TAP);
    IGesture* drag = Recognizer().AddBaseGesture(GS_DRAG);
    Frame(0, {{1, 100, 100, 1}});
    Frame(50, {{1, 100, 100}, {2, 130, 100, 1}});
    Frame(100, {{1, 100, 100}});
    EXPECT_EQ(State(twoTap), kEnd);
    EXPECT_EQ(Recognizer().GetSelectedGesture(), twoTap);
    Frame(110, {{1, 100, 100}});
    Frame(120, {{1, 150, 100}});
    EXPECT_EQ(State(drag), kIdle);
    EXPECT_EQ(Recognizer().GetSelectedGesture(), twoTap);
}

TEST_F(GestureRecognizerTest, GestureListRefusesUnknownAndDuplicateTypes)
{
    EXPECT_EQ(Recognizer().AddBaseGesture(static_cast<BaseGestureType>(10)), nullptr);
    EXPECT_EQ(Recognizer().AddBaseGesture(static_cast<BaseGestureType>(-1)), nullptr);
    EXPECT_EQ(Recognizer().AddBaseGesture(static_cast<BaseGestureType>(12)), nullptr);
    EXPECT_NE(Recognizer().AddBaseGesture(GS_TAP), nullptr);
    EXPECT_EQ(Recognizer().AddBaseGesture(GS_TAP), nullptr);
    EXPECT_EQ(Recognizer().GetStream().GetGestureList().size(), 1u);
    EXPECT_NE(Recognizer().GetSelector().GetThreshold(GS_TAP), nullptr);
    EXPECT_NE(Recognizer().RemoveGesture(GS_TAP), nullptr);
    EXPECT_EQ(Recognizer().GetSelector().GetThreshold(GS_TAP), nullptr);
    EXPECT_EQ(Recognizer().RemoveGesture(GS_TAP), nullptr);
}

TEST_F(GestureRecognizerTest, RemovingTheSelectedGestureClearsTheSelection)
{
    Recognizer().AddBaseGesture(GS_TWO_TAP);
    Frame(0, {{1, 100, 100, 1}});
    Frame(50, {{1, 100, 100}, {2, 130, 100, 1}});
    Frame(100, {{1, 100, 100}});
    ASSERT_NE(Recognizer().GetSelectedGesture(), nullptr);
    Recognizer().RemoveGesture(GS_TWO_TAP);
    EXPECT_EQ(Recognizer().GetSelectedGesture(), nullptr);
    Frame(110, {{1, 101, 100}});
}

class CountingGesture : public IGesture {
public:
    CountingGesture() { IGestureRecognizer::CreateGestureProperties(this); }
    void* queryInterface(const char*) override { return nullptr; }
    void OnBegin(IStateInfo&) override { ++begins; }
    void OnMove(IStateInfo&, GSPoint2&) override { ++moves; }
    void OnEnd(IStateInfo&) override { ++ends; }
    int begins = 0, moves = 0, ends = 0;
};

TEST_F(GestureRecognizerTest, CustomGesturesComeAfterTheBaseGesturesAndStayTheCallers)
{
    CountingGesture custom;
    Recognizer().AddBaseGesture(GS_DRAG);
    EXPECT_EQ(Recognizer().AddCustomGesture(&custom), &custom);
    EXPECT_GE(custom.GetProperties()->GetID(), 13);
    EXPECT_EQ(Recognizer().GetStream().GetGestureList().back().gesture, &custom);
    object.disabledTypes.insert(custom.GetProperties()->GetID());
    Frame(0, {{1, 10, 10, 1}});
    EXPECT_EQ(custom.begins, 0);
    object.disabledTypes.clear();
    Frame(10, {{1, 11, 10}});
    Lift(20, {1});
    EXPECT_EQ(custom.moves, 1);
    EXPECT_EQ(custom.ends, 1);
    Recognizer().RemoveAllGestures();
}

TEST(GestureRecognizerLifetime, TheLastReleaseDestroysTheRecogniser)
{
    std::unique_ptr<IGestureController> controller(IGestureController::Create());
    auto* object = new TestObject();
    IGestureRecognizer* recognizer = IGestureRecognizer::Get(object);
    EXPECT_EQ(IGestureRecognizer::Get(object), recognizer);
    EXPECT_TRUE(recognizer->IsEqualToObjectRecognizer(object));
    EXPECT_FALSE(recognizer->IsEqualToObjectRecognizer(nullptr));
    recognizer->AddBaseGesture(GS_DRAG);
    recognizer->Retain();
    delete object;  // releases the object's reference
    EXPECT_NE(recognizer->GetID(), -1);
    recognizer->Release();  // the last one: LeakSanitizer sees nothing left
    EXPECT_EQ(IGestureRecognizer::Get(nullptr), nullptr);
}

}  // namespace
}  // namespace gesturetest
