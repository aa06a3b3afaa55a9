// Contacts, frames, streams, properties, the path tracker, the frame filter and the base gesture
// factory.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <memory>

#include "CGSFClone.h"
#include "CGSFDrag.h"
#include "CGSFShake.h"
#include "CGestureRecognizer.h"

namespace {

IGSContact::Data ContactData(int state, int pointer, int device, float x = 0, float y = 0)
{
    IGSContact::Data data;
    data.state = state;
    data.pointerId = pointer;
    data.deviceId = device;
    data.x = x;
    data.y = y;
    return data;
}

CGSContact ContactAt(int pointer, float x, float y, int device = 1)
{
    CGSContact c;
    c.contactId = IGSContact::ID(pointer, device);
    c.x = x;
    c.y = y;
    return c;
}

CGSContactState FrameOf(const std::vector<CGSContact>& contacts)
{
    CGSContactState frame;
    for (const CGSContact& c : contacts)
        frame.AddContact(c);
    frame.SetupBounds();
    return frame;
}

TEST(GestureInputStream, OnlyDownMoveAndUpRecordsBecomeContactsButEveryValidRecordTakesTheDevice)
{
    struct Case {
        int state;
        size_t contacts;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{4, 0}}) {
        CGestureInputStream stream;
        stream.AddContact(ContactData(c.state, 7, 2));
        EXPECT_EQ(stream.GetDeviceID(), 2) << c.state;
        EXPECT_EQ(stream.contacts.size(), c.contacts) << c.state;
    }
}

TEST(GestureInputStream, DropsUnsetIdsAndOtherDevicesUntilReset)
{
    CGestureInputStream stream;
    stream.AddContact(ContactData(2, -1, 1));
    stream.AddContact(ContactData(2, 1, -1));
    EXPECT_EQ(stream.GetDeviceID(), -1);
    stream.AddContact(ContactData(2, 1, 1));
    stream.AddContact(ContactData(2, 2, 5));
    ASSERT_EQ(stream.contacts.size(), 1u);
    EXPECT_EQ(stream.contacts[0].lockOwner, -1);
    EXPECT_EQ(stream.contacts[0].prevIndex, -1);
    stream.Reset(4);
    stream.AddContact(ContactData(2, 2, 5));
    EXPECT_EQ(stream.GetDeviceID(), 5);
    EXPECT_EQ(stream.contacts.size(), 1u);
}

TEST(GestureFrame, BoundsTimeAndRadius)
{
    CGSContactState frame = FrameOf({ContactAt(1, 10, 20), ContactAt(2, 30, 60)});
    const IGSConvexPolygon::Bounds* b = frame.GetBounds();
    EXPECT_FLOAT_EQ(b->minimum.x, 10);
    EXPECT_FLOAT_EQ(b->maximum.y, 60);
    EXPECT_FLOAT_EQ(b->average.x, 20);
    EXPECT_FLOAT_EQ(b->centre.y, 40);
    EXPECT_FLOAT_EQ(b->halfExtent.x, 10);
    EXPECT_FLOAT_EQ(frame.CalculateRadius(), std::sqrt(500.0f));
    EXPECT_EQ(CGSContactState().GetTime(), 4294967295u);
    EXPECT_EQ(frame.GetContact(2), nullptr);
    EXPECT_EQ(frame.FindIndex(IGSContact::ID(2, 1)), 1);
    EXPECT_EQ(frame.FindIndex(IGSContact::ID(2, -1)), -1);
}

TEST(GestureFrame, AxisOfTwoContactsRunsFromTheSecondToTheFirst)
{
    CGSContactState frame = FrameOf({ContactAt(1, 0, 0), ContactAt(2, 3, 4)});
    const IGSContact* first = nullptr;
    const IGSContact* second = nullptr;
    const GSPoint2 axis = frame.CalculateAxis(&first, &second);
    EXPECT_FLOAT_EQ(axis.x, -3);
    EXPECT_FLOAT_EQ(axis.y, -4);
    EXPECT_EQ(first->id().pointerId, 1);
    EXPECT_EQ(second->id().pointerId, 2);
}

TEST(GestureFrame, AxisOfThreeContactsSpansTheFarthestPair)
{
    CGSContactState frame = FrameOf({ContactAt(1, 0, 0), ContactAt(2, 1, 0), ContactAt(3, 10, 0)});
    const IGSContact* first = nullptr;
    const IGSContact* second = nullptr;
    const GSPoint2 axis = frame.CalculateAxis(&first, &second);
    EXPECT_EQ(first->id().pointerId, 3);
    EXPECT_EQ(second->id().pointerId, 1);
    EXPECT_FLOAT_EQ(axis.x, 10);
}

TEST(GestureFrame, AxisOfContactsAllOnTheAverageTakesTheFirstTwo)
{
    CGSContactState frame = FrameOf({ContactAt(1, 5, 5), ContactAt(2, 5, 5), ContactAt(3, 5, 5)});
    const IGSContact* first = nullptr;
    const IGSContact* second = nullptr;
    const GSPoint2 axis = frame.CalculateAxis(&first, &second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->id().pointerId, 1);
    EXPECT_EQ(second->id().pointerId, 2);
    EXPECT_FLOAT_EQ(axis.x, 0);
    EXPECT_EQ(CGSContactState().CalculateAxis(&first, &second).x, 0);
    EXPECT_EQ(first, nullptr);
}

TEST(GestureFrame, IsEqualLinksContactsInAnyOrder)
{
    CGSContactState previous = FrameOf({ContactAt(1, 0, 0), ContactAt(2, 5, 5)});
    CGSContactState current = FrameOf({ContactAt(2, 6, 6), ContactAt(1, 1, 1)});
    EXPECT_TRUE(current.IsEqual(&previous));
    EXPECT_EQ(current.GetContact(0)->prev_index(), 1);
    EXPECT_EQ(current.GetContact(1)->prev_index(), 0);
    EXPECT_EQ(previous.GetContact(1)->next_index(), 0);

    CGSContactState other = FrameOf({ContactAt(2, 6, 6), ContactAt(3, 1, 1)});
    EXPECT_FALSE(other.IsEqual(&previous));
    EXPECT_EQ(other.GetContact(0)->prev_index(), 1);
    EXPECT_EQ(other.GetContact(1)->prev_index(), -1);
    CGSContactState empty;
    EXPECT_FALSE(empty.IsEqual(&previous));
}

class OrderedGesture : public IGesture {
public:
    explicit OrderedGesture(int id, int order)
    {
        IGestureRecognizer::CreateGestureProperties(this);
        GetProperties()->SetID(id);
        GetProperties()->SetOrder(order);
    }
    void* queryInterface(const char*) override { return nullptr; }
    void OnBegin(IStateInfo&) override {}
    void OnMove(IStateInfo&, GSPoint2&) override {}
    void OnEnd(IStateInfo&) override {}
};

TEST(GestureOutputStream, SameIdKeepsTheFirstInTheMapAndBothInTheSortedList)
{
    CGestureOutputStream stream;
    auto* first = new OrderedGesture(4, 8);
    auto* second = new OrderedGesture(4, 8);
    auto* early = new OrderedGesture(8, 0);
    stream.Add(first, true);
    stream.Add(second, true);
    stream.Add(early, true);
    EXPECT_EQ(stream.Find(4), first);
    ASSERT_EQ(stream.GetGestureList().size(), 3u);
    EXPECT_EQ(stream.GetGestureList()[0].gesture, early);
    EXPECT_FALSE(stream.CanAddBaseType(4));
    EXPECT_EQ(stream.Remove(99), nullptr);
}

TEST(GestureOutputStream, IndexFindsOnlyRecognisedGesturesOfAnEnabledStream)
{
    CGestureOutputStream stream;
    OrderedGesture kept(1, 1);
    OrderedGesture inertia(2, 2);
    stream.Add(&kept, false);
    stream.Add(&inertia, false);
    EXPECT_EQ(stream[1], nullptr);
    kept.GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_MOVE);
    inertia.GetProperties()->SetRecognizedState(IGestureRecognizer::GSID_POST_PROCESS);
    EXPECT_EQ(stream[1], &kept);
    stream.SetEnabled(false);
    EXPECT_EQ(stream[1], nullptr);
    stream.ResetAllGesturesToIdle(false);
    EXPECT_EQ(stream[1], nullptr);
    EXPECT_EQ(stream[2], &inertia);
    stream.ResetAllGesturesToIdle(true);
    EXPECT_EQ(stream[2], nullptr);
}

TEST(GestureProperties, NewRecordAndPostProcessReset)
{
    std::unique_ptr<IGestureProperties, void (*)(IGestureProperties*)> p(
        IGestureRecognizer::CreateGestureProperties(nullptr), [](IGestureProperties* q) { q->Release(); });
    auto* properties = static_cast<CGestureProperties*>(p.get());
    EXPECT_EQ(properties->GetID(), -1);
    EXPECT_EQ(properties->GetContactsRange().maximum, 2147483647);
    EXPECT_FLOAT_EQ(properties->GetBlendCoef(), 1.0f);
    EXPECT_FLOAT_EQ(properties->GetPostProcessFriction(), 5.0f);
    properties->SetRecognizedState(IGestureRecognizer::GSID_MOVE);
    EXPECT_TRUE(properties->IsMoved());
    properties->SetPostProcessVelocityDir(GSPoint2(3, 4));
    EXPECT_FLOAT_EQ(properties->GetPostProcessVelocityDir().x, 0.6f);
    properties->SetPostProcessVelocityDir(GSPoint2(0.00005f, 0));
    EXPECT_FLOAT_EQ(properties->GetPostProcessVelocityDir().x, 0.00005f);
    properties->SetRecognizedState(IGestureRecognizer::GSID_POST_PROCESS);
    properties->SetPostProcessFriction(2);
    properties->ResetPostProcess();
    EXPECT_EQ(properties->GetRecognizedState(), IGestureRecognizer::GSID_IDLE);
    EXPECT_FALSE(properties->IsMoved());
    EXPECT_FLOAT_EQ(properties->GetPostProcessFriction(), 5.0f);
}

struct FactoryCase {
    int type;
    const char* name;
    int minimum;
    int maximum;
    bool blocking;
};

TEST(GestureFactory, BaseGesturesHaveTheirRangeBlockingAndInterface)
{
    const FactoryCase cases[] = {
        {GS_SHAKE, "IGSShake", 1, 2147483647, false},    {GS_DRAG, "IGSFDrag", 1, 2147483647, false},
        {GS_CLONE, "IGSFClone", 1, 2, false},             {GS_ZOOM_OR_SCALE, "IGSFZoomOrScale", 2, 2147483647, false},
        {GS_ROTATE, "IGSFRotate", 1, 2147483647, false},  {GS_TAP, "IGSFTap", 1, 1, true},
        {GS_TAP_HOLD, "IGSFTapHold", 1, 1, true},         {GS_TWO_TAP, "IGSTwoTap", 1, 2, true},
        {GS_SWIPE, "IGSFSwipe", 1, 1, false},             {GS_MARQUEE_SELECT, "IGSMarqueeSelect", 1, 2147483647, false},
    };
    for (const FactoryCase& c : cases) {
        std::unique_ptr<IGesture> gesture(IGestureRecognizer::CreateBaseGesture(c.type));
        ASSERT_NE(gesture, nullptr) << c.name;
        const IGestureProperties::ContactRange range = gesture->GetProperties()->GetContactsRange();
        EXPECT_EQ(range.minimum, c.minimum) << c.name;
        EXPECT_EQ(range.maximum, c.maximum) << c.name;
        EXPECT_EQ(gesture->GetProperties()->IsBlockingState(), c.blocking) << c.name;
        EXPECT_NE(gesture->queryInterface(c.name), nullptr) << c.name;
        // Whole names only.
        const std::string longer = std::string(c.name) + "X";
        const std::string prefix = std::string(c.name).substr(0, std::strlen(c.name) - 1);
        EXPECT_EQ(gesture->queryInterface(longer.c_str()), nullptr) << c.name;
        EXPECT_EQ(gesture->queryInterface(prefix.c_str()), nullptr) << c.name;
        EXPECT_EQ(gesture->queryInterface(nullptr), nullptr) << c.name;
        // "IGesture" gives the gesture itself, except on the clone.
        if (c.type == GS_CLONE)
            EXPECT_EQ(gesture->queryInterface("IGesture"), nullptr);
        else
            EXPECT_EQ(gesture->queryInterface("IGesture"), static_cast<void*>(gesture.get())) << c.name;
    }
    EXPECT_EQ(IGestureRecognizer::CreateBaseGesture(10), nullptr);
    EXPECT_EQ(IGestureRecognizer::CreateBaseGesture(-1), nullptr);
}

TEST(GestureFactory, ShakeAnswersAsADragAndTheDragPartWorks)
{
    std::unique_ptr<IGesture> shake(IGestureRecognizer::CreateBaseGesture(GS_SHAKE));
    auto* drag = static_cast<IGSFDrag*>(shake->queryInterface("IGSFDrag"));
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->GetNumContactForInitialPt(), 0);
    auto* asShake = static_cast<IGSShake*>(shake->queryInterface("IGSShake"));
    EXPECT_FALSE(asShake->IsShakeDetected());
    EXPECT_EQ(static_cast<IGSFDrag*>(asShake), drag);
}

// A state info over two frames, for the helpers.
struct Frames {
    CGSContactState previous;
    CGSContactState current;
    std::deque<IGSContactState*> history;
    CGestureOutputStream stream;
    std::unique_ptr<CStateInfo> info;

    Frames(const std::vector<CGSContact>& before, const std::vector<CGSContact>& now)
        : previous(FrameOf(before)), current(FrameOf(now))
    {
        const bool equal = current.IsEqual(&previous);
        info.reset(new CStateInfo(nullptr, &current, &previous, history, 10, equal, &stream));
    }
};

TEST(GesturePathTracker, FollowsTheAverage)
{
    Frames f({ContactAt(1, 0, 0), ContactAt(2, 10, 0)}, {ContactAt(1, 3, 4), ContactAt(2, 13, 4)});
    CGSContactState& start = f.previous;
    std::deque<IGSContactState*> none;
    CStateInfo begin(nullptr, &start, &start, none, 0, false, &f.stream);
    CPathTracker tracker;
    tracker.OnBegin(begin, 10.0f, -1);
    EXPECT_FLOAT_EQ(begin.GetMovingContactPos().x, 5);
    GSPoint2 d;
    EXPECT_FLOAT_EQ(tracker.OnMove(*f.info, &d), 5);
    EXPECT_FLOAT_EQ(d.x, 3);
    EXPECT_FLOAT_EQ(d.y, 4);
    EXPECT_FLOAT_EQ(tracker.GetPathLength(), 5);
    EXPECT_FLOAT_EQ(tracker.GetMaxDistance(), 5);
    EXPECT_FLOAT_EQ(f.info->GetMovingContactPos().x, 5);
    EXPECT_FLOAT_EQ(f.info->GetMovingContactPos().y, 0);
}

TEST(GesturePathTracker, ALiftedContactStopsTheCount)
{
    Frames f({ContactAt(1, 0, 0), ContactAt(2, 10, 0)}, {ContactAt(2, 20, 0)});
    std::deque<IGSContactState*> none;
    CStateInfo begin(nullptr, &f.previous, &f.previous, none, 0, false, &f.stream);
    CPathTracker tracker;
    tracker.OnBegin(begin, 10.0f, 0);
    EXPECT_EQ(tracker.GetTrackedContact().pointerId, 1);
    EXPECT_FLOAT_EQ(tracker.OnMove(*f.info, nullptr), -1);
    EXPECT_FLOAT_EQ(tracker.GetPathLength(), 0);
}

TEST(GestureFrameFilter, FramesWithoutSampleCountAsZero)
{
    CFrameAvgFilter filter(4);
    filter.OnBegin();
    filter.AddFrame() = 0.2f;
    filter.AddFrame() = 0.4f;
    filter.AddFrame();
    filter.AddFrame();
    EXPECT_FLOAT_EQ(filter.Average(), 0.15f);
    filter.AddFrame() = 0.4f;  // wraps onto the first slot
    EXPECT_FLOAT_EQ(filter.Average(), 0.2f);
}

}  // namespace
