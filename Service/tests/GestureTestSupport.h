#pragma once
// A test gesture object and model, and a fixture that feeds frames through a real controller
// (multi-input mode off unless a test turns it on), so that recognition runs on the test's thread.

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "CGestureController.h"
#include "CGestureRecognizer.h"

namespace gesturetest {

const int kIdle = IGestureRecognizer::GSID_IDLE;
const int kBegin = IGestureRecognizer::GSID_BEGIN;
const int kMove = IGestureRecognizer::GSID_MOVE;
const int kEnd = IGestureRecognizer::GSID_END;

struct Event {
    int state;
    int caller;
    GSPoint2 centre;
};

// A rectangle (bounds) with a content answer; records what it is told.
class TestObject : public IGestureObject {
public:
    float left = 0, top = 0, right = 1000, bottom = 1000;
    bool content = true;
    std::set<int> disabledTypes;
    GSPoint2 cornerA, cornerB, pivot;
    int boundsTests = 0;
    int contentTests = 0;

    void OnGestureRecognizerEvent(const IGestureOutputStream& stream) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_events.push_back({stream.GetStateID(), stream.GetCallerID(), stream.GetAvgCenter()});
    }
    void OnGestureGetBounds(GSPoint2& a, GSPoint2& b, GSPoint2& c) override
    {
        a = cornerA;
        b = cornerB;
        c = pivot;
    }
    void OnGestureTransformPointToLocalSpace(const GSPoint2& in, GSPoint2& out) override { out = in; }
    bool OnGestureHitTestObjectBounds(const GSPoint2& p) override
    {
        ++boundsTests;
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    bool OnGestureHitTestObjectContent(const GSPoint2&) override
    {
        ++contentTests;
        return content;
    }
    bool OnGestureTypeEnabled(BaseGestureType type) override { return disabledTypes.count(type) == 0; }
    ~TestObject() override { ReleaseRecognizer(); }

    CGestureRecognizer& Recognizer() { return *static_cast<CGestureRecognizer*>(IGestureRecognizer::Get(this)); }
    std::vector<Event> Events()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_events;
    }
    void ClearEvents()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_events.clear();
    }

private:
    std::mutex m_lock;  // guards m_events (the post-processor notifies from its thread)
    std::vector<Event> m_events;
};

// What the model saw of one stream.
struct SeenFrame {
    int device;
    std::vector<int> pointers;
    std::vector<int> lockOwners;  // as handed in, before recognition
    std::vector<uint32_t> times;
};

class TestModel : public IGestureModel {
public:
    std::vector<IGestureObject*> objects;

    void OnGestureUpdateRecognizers(IGestureInputStream& input) override
    {
        auto& stream = static_cast<CGestureInputStream&>(input);
        SeenFrame seen{stream.deviceId, {}, {}, {}};
        for (const CGSContact& c : stream.contacts) {
            seen.pointers.push_back(c.contactId.pointerId);
            seen.lockOwners.push_back(c.lockOwner);
            seen.times.push_back(c.time);
        }
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_frames.push_back(seen);
            m_gateChanged.wait(lock, [this] { return !m_gateClosed; });
        }
        for (IGestureObject* object : objects)
            IGestureRecognizer::Get(object)->UpdateState(stream);
    }
    void OnGestureRecognizerEvent(const IGestureOutputStream& stream) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_events.push_back({stream.GetStateID(), stream.GetCallerID(), stream.GetAvgCenter()});
    }

    // While closed, the next frame waits in the model (to let frames queue up behind it).
    void SetGate(bool closed)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_gateClosed = closed;
        }
        m_gateChanged.notify_all();
    }
    std::vector<SeenFrame> Frames()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_frames;
    }
    std::vector<Event> Events()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_events;
    }

private:
    std::mutex m_lock;  // guards every member below
    std::condition_variable m_gateChanged;
    bool m_gateClosed = false;
    std::vector<SeenFrame> m_frames;
    std::vector<Event> m_events;
};

struct Touch {
    int id;
    float x;
    float y;
    int state = 2;
    int flags = 0;
};

class GestureFixture : public ::testing::Test {
protected:
    GestureFixture()
    {
        controller->SetGestureModel(&model);
        model.objects.push_back(&object);
    }
    // The gesture thread stops before the model and the object go.
    ~GestureFixture() override { controller.reset(); }

    CGestureRecognizer& Recognizer() { return object.Recognizer(); }

    template <typename T>
    T* Add(BaseGestureType type, const char* name)
    {
        return QueryGesture<T>(Recognizer().AddBaseGesture(type), name);
    }

    // One frame of device `device` at `time`.
    void Frame(uint32_t time, const std::vector<Touch>& touches, int device = 1)
    {
        IGestureInputStream& stream = controller->GetCurrentInputStream();
        for (const Touch& t : touches) {
            IGSContact::Data data;
            data.state = t.state;
            data.pointerId = t.id;
            data.deviceId = device;
            data.additionalFlags = t.flags;
            data.time = time;
            data.x = t.x;
            data.y = t.y;
            stream.AddContact(data);
        }
        controller->OnZBMultiPointContact(stream);
    }
    // Every listed contact reported up: the recogniser's frame becomes empty.
    void Lift(uint32_t time, const std::vector<int>& ids, int device = 1)
    {
        std::vector<Touch> touches;
        for (int id : ids)
            touches.push_back({id, 0, 0, 3});
        Frame(time, touches, device);
    }
    int State(IGesture* gesture) { return gesture->GetProperties()->GetRecognizedState(); }

    // Declared first: destroyed last, after the object has released its recogniser.
    std::unique_ptr<CGestureController> controller{static_cast<CGestureController*>(IGestureController::Create())};
    TestModel model;
    TestObject object;
};

}  // namespace gesturetest
