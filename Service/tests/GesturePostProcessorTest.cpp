// The post-processor: release velocity, decay, inertia through the recogniser's output stream,
// and its end by new contacts, a slow release or the recogniser's destruction.

#include "GestureTestSupport.h"

#include <deque>

#include "CGSFDrag.h"
#include "CGSPostProcessor.h"
#include "Eventually.h"

namespace gesturetest {
namespace {

const int kInertiaWaitMs = 10000;

std::unique_ptr<CGSContactState> FrameAt(uint32_t time, float x)
{
    std::unique_ptr<CGSContactState> frame(new CGSContactState());
    CGSContact contact;
    contact.contactId = IGSContact::ID(1, 1);
    contact.time = time;
    contact.x = x;
    frame->AddContact(contact);
    frame->SetupBounds();
    return frame;
}

struct VelocityCase {
    std::vector<std::pair<uint32_t, float>> frames;  // time, x
    float length;
};

class GesturePostProcessorTest : public GestureFixture {
protected:
    CGSPostProcessor& PostProcessor() { return *CGSPostProcessor::Get(); }
};

TEST_F(GesturePostProcessorTest, ReleaseVelocityIsMeasuredOverTheInterval)
{
    const VelocityCase cases[] = {
        {{{0, 0}, {20, 10}, {40, 40}}, 3.0f},           // 30 units in the last 20 ms: 1.5, doubled
        {{{0, 0}, {10, 0}, {20, 10}, {40, 40}}, 3.0f},  // the frame 20 ms back decides
        {{{0, 0}, {10, 10}}, 2.0f},                     // none that old: the oldest
        {{{0, 0}, {40, 10}}, 0},                        // 0.25 units/ms is no inertia
        {{{0, 0}}, 0},                                  // one frame
        {{{5, 0}, {5, 10}}, 0},                         // no time passed
    };
    for (const VelocityCase& c : cases) {
        std::vector<std::unique_ptr<CGSContactState>> owned;
        std::deque<IGSContactState*> history;
        for (const auto& f : c.frames) {
            owned.push_back(FrameAt(f.first, f.second));
            history.push_back(owned.back().get());
        }
        std::unique_ptr<IGesture> drag(IGestureRecognizer::CreateBaseGesture(GS_DRAG));
        drag->GetProperties()->SetData(GSPoint2(6, 8));
        PostProcessor().CalculateVelocity(drag.get(), history);
        CGestureProperties* p = drag->GetProperties();
        EXPECT_FLOAT_EQ(p->GetPostProcessVelocityLength(), c.length) << c.frames.size();
        EXPECT_FLOAT_EQ(p->GetPostProcessMinLength(), c.length * 0.01f);
        EXPECT_FLOAT_EQ(p->GetPostProcessVelocityDir().x, 0.6f);
        EXPECT_FLOAT_EQ(p->GetPostProcessVelocityDir().y, 0.8f);
    }
}

// Ticks of `dt` ms until the gesture stops; the steps' total.
int TicksUntilStill(CGSPostProcessor& postProcessor, IGesture* gesture, float dt, GSPoint2& travelled)
{
    int ticks = 0;
    while (postProcessor.UpdateGesture(gesture, dt) && ticks < 100000) {
        travelled.x += gesture->GetProperties()->GetData().x;
        travelled.y += gesture->GetProperties()->GetData().y;
        ++ticks;
    }
    return ticks;
}

TEST_F(GesturePostProcessorTest, SpeedDecaysAtTheFrictionRateUntilAHundredthIsLeft)
{
    std::unique_ptr<IGesture> drag(IGestureRecognizer::CreateBaseGesture(GS_DRAG));
    CGestureProperties* p = drag->GetProperties();
    p->SetPostProcessVelocityLength(3.0f);
    p->SetPostProcessMinLength(0.03f);
    p->SetPostProcessVelocityDir(GSPoint2(1, 0));
    ASSERT_TRUE(PostProcessor().UpdateGesture(drag.get(), 1));
    EXPECT_FLOAT_EQ(p->GetData().x, 3.0f);  // the step uses the speed before the decay
    EXPECT_FLOAT_EQ(p->GetPostProcessVelocityLength(), 3.0f * 0.995f);
    GSPoint2 travelled;
    const int ticks = 1 + TicksUntilStill(PostProcessor(), drag.get(), 1, travelled);
    EXPECT_NEAR(ticks, 919, 1);
    EXPECT_NEAR(travelled.x + 3.0f, 3.0f / 0.005f * 0.99f, 2.0f);
    EXPECT_FLOAT_EQ(travelled.y, 0);
}

TEST_F(GesturePostProcessorTest, AStallOfMoreThanAHundredMillisecondsEndsAfterOneStep)
{
    std::unique_ptr<IGesture> drag(IGestureRecognizer::CreateBaseGesture(GS_DRAG));
    CGestureProperties* p = drag->GetProperties();
    p->SetPostProcessVelocityLength(3.0f);
    p->SetPostProcessVelocityDir(GSPoint2(0, 1));
    EXPECT_TRUE(PostProcessor().UpdateGesture(drag.get(), 101));
    EXPECT_FLOAT_EQ(p->GetData().y, 303.0f);
    EXPECT_FALSE(PostProcessor().UpdateGesture(drag.get(), 1));
}

class GestureInertiaTest : public GesturePostProcessorTest {
protected:
    GestureInertiaTest()
    {
        drag = Add<IGSFDrag>(GS_DRAG, "IGSFDrag");
        dragGesture = Recognizer().GetStream().Find(GS_DRAG);
        dragGesture->GetProperties()->SetPostProcessEnable(true);
    }
    // One finger moving right by `step` units every 10 ms, then lifted.
    void Stroke(uint32_t start, float step)
    {
        for (int i = 0; i < 5; ++i)
            Frame(start + 10 * i, {{1, 100 + step * i, 100, i == 0 ? 1 : 2}});
        Lift(start + 50, {1});
    }
    static bool Has(const std::vector<Event>& events, int state)
    {
        for (const Event& e : events) {
            if (e.state == state)
                return true;
        }
        return false;
    }

    IGSFDrag* drag = nullptr;
    IGesture* dragGesture = nullptr;
};

TEST_F(GestureInertiaTest, AFastReleaseMovesTheDragOn)
{
    dragGesture->GetProperties()->SetPostProcessFriction(5);  // inertia for about a second
    Stroke(0, 15);
    // 3.0 at the release, less whatever the post-processor's thread has decayed since.
    const float velocity = dragGesture->GetProperties()->GetPostProcessVelocityLength();
    EXPECT_GT(velocity, 0.0f);
    EXPECT_LE(velocity, 3.0f);
    EXPECT_EQ(Recognizer().GetState(), IGestureRecognizer::GSID_POST_PROCESS);
    const float released = drag->GetDragPoint().x;
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return Has(model.Events(), IGestureRecognizer::GSID_POST_PROCESS_END); }, kInertiaWaitMs));
    EXPECT_FALSE(PostProcessor().IsListed(&Recognizer()));
    EXPECT_GT(drag->GetDragPoint().x, released);
    const std::vector<Event> events = model.Events();
    EXPECT_EQ(events.front().caller, IGestureOutputStream::CALLER_POST_PROCESSOR);
    EXPECT_EQ(events.back().state, IGestureRecognizer::GSID_POST_PROCESS_END);
    EXPECT_EQ(Recognizer().GetState(), IGestureRecognizer::GSID_IDLE);
}

TEST_F(GestureInertiaTest, ASlowReleaseEndsAtTheNextTick)
{
    // 1 unit per 10 ms: too slow, and the last offset is below 4.
    Stroke(0, 1);
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return Has(model.Events(), IGestureRecognizer::GSID_POST_PROCESS_END); }, kInertiaWaitMs));
    const std::vector<Event> events = model.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].caller, IGestureOutputStream::CALLER_POST_PROCESSOR);
    EXPECT_EQ(State(dragGesture), IGestureRecognizer::GSID_IDLE);
}

TEST_F(GestureInertiaTest, NewContactsStopInertiaBeforeTheNewGestureBegins)
{
    dragGesture->GetProperties()->SetPostProcessFriction(0.1f);  // inertia for many seconds
    Stroke(0, 15);
    ASSERT_TRUE(PostProcessor().IsListed(&Recognizer()));
    object.ClearEvents();
    Frame(1000, {{2, 300, 300, 1}});
    EXPECT_FALSE(PostProcessor().IsListed(&Recognizer()));
    std::vector<Event> events = object.Events();
    // Inertia steps may come first; the end comes right before the new begin.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].state, IGestureRecognizer::GSID_POST_PROCESS_END);
    EXPECT_EQ(events.back().state, IGestureRecognizer::GSID_BEGIN);
    EXPECT_EQ(events.back().caller, IGestureOutputStream::CALLER_RECOGNIZER);
}

TEST_F(GestureInertiaTest, ADestroyedRecogniserIsNeverAdvancedAgain)
{
    TestObject* other = new TestObject();
    model.objects = {other};
    IGesture* otherDrag = other->Recognizer().AddBaseGesture(GS_DRAG);
    otherDrag->GetProperties()->SetPostProcessEnable(true);
    otherDrag->GetProperties()->SetPostProcessFriction(0.1f);
    Stroke(0, 15);
    CGestureRecognizer* recognizer = &other->Recognizer();
    ASSERT_TRUE(PostProcessor().IsListed(recognizer));
    const uint64_t ticks = PostProcessor().EventCount();
    model.objects.clear();
    delete other;
    EXPECT_FALSE(PostProcessor().IsListed(recognizer));
    // The thread keeps running without it (AddressSanitizer watches the freed recogniser).
    EXPECT_TRUE(zbtest::Eventually([&] { return PostProcessor().EventCount() > ticks; }, kInertiaWaitMs));
}

TEST_F(GestureInertiaTest, ResetStopsInertiaWithItsEnd)
{
    dragGesture->GetProperties()->SetPostProcessFriction(0.1f);
    Stroke(0, 15);
    ASSERT_TRUE(PostProcessor().IsListed(&Recognizer()));
    Recognizer().Reset();
    EXPECT_FALSE(PostProcessor().IsListed(&Recognizer()));
    EXPECT_EQ(model.Events().back().state, IGestureRecognizer::GSID_POST_PROCESS_END);
    EXPECT_EQ(Recognizer().GetState(), IGestureRecognizer::GSID_IDLE);
}

}  // namespace
}  // namespace gesturetest
