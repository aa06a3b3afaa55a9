#pragma once
// Test support for the gesture recogniser: a sink that records every event, a probe that sets
// the recogniser's state as earlier frames would have left it, and a run that feeds frames on
// the manual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "CBellagonGestureRecognizer.h"
#include "ManualClock.h"

namespace recognizertest {

// One event as the sink saw it.
struct SeenEvent {
    char kind = '?';  // 'B'egin, 'M'ove, 'E'nd
    int type = GEST_NONE;
    float x = 0.0f, y = 0.0f;    // ptSource
    float dx = 0.0f, dy = 0.0f;  // ptDelta
    float angle = 0.0f;
    float scale = 0.0f;
};

inline std::string Describe(const SeenEvent& e)
{
    std::ostringstream text;
    const char* name = GestureTypeName(e.type);
    text << e.kind << ' ' << (name ? name : "?") << " (" << e.x << ", " << e.y << ")";
    if (e.dx != 0.0f || e.dy != 0.0f)
        text << " d(" << e.dx << ", " << e.dy << ")";
    return text.str();
}

inline std::string Describe(const std::vector<SeenEvent>& events)
{
    std::string text;
    for (const SeenEvent& e : events)
        text += Describe(e) + "; ";
    return text;
}

// Records every event and threshold it is given; extended events are not expected.
class RecordingGestureSink : public IZentaGesture {
public:
    int GestureBegin(_GESTURE_EVENT& event) override { return Record('B', event); }
    int GestureMove(_GESTURE_EVENT& event) override { return Record('M', event); }
    int GestureEnd(_GESTURE_EVENT& event) override { return Record('E', event); }
    int GestureBeginEx(_GESTURE_EVENT_EX&) override { return ++extended; }
    int GestureMoveEx(_GESTURE_EVENT_EX&) override { return ++extended; }
    int GestureEndEx(_GESTURE_EVENT_EX&) override { return ++extended; }
    void SetThresholds(float threshold) override { thresholds.push_back(threshold); }

    // The events since the last call, and forgets them.
    std::vector<SeenEvent> Take()
    {
        std::vector<SeenEvent> taken;
        taken.swap(events);
        return taken;
    }

    std::vector<SeenEvent> events;
    std::vector<SeenEvent> all;  // never cleared
    std::vector<float> thresholds;
    int extended = 0;

private:
    int Record(char kind, const _GESTURE_EVENT& event)
    {
        SeenEvent e;
        e.kind = kind;
        e.type = event.eType;
        e.x = event.ptSource.X();
        e.y = event.ptSource.Y();
        e.dx = event.ptDelta.X();
        e.dy = event.ptDelta.Y();
        e.angle = event.fAngle;
        e.scale = event.fScale;
        events.push_back(e);
        all.push_back(e);
        return 1;
    }
};

// The recogniser with its state open to the tests, to stand for what two-finger frames leave.
class RecognizerProbe : public CBellagonGestureRecognizer {
public:
    using CBellagonGestureRecognizer::CBellagonGestureRecognizer;
    using CBellagonGestureRecognizer::m_bClassifying;
    using CBellagonGestureRecognizer::m_bDoubleTapWindowClosed;
    using CBellagonGestureRecognizer::m_bPivotMode;
    using CBellagonGestureRecognizer::m_bReferenceTaken;
    using CBellagonGestureRecognizer::m_bSignificantMotion;
    using CBellagonGestureRecognizer::m_bTapCandidate;
    using CBellagonGestureRecognizer::m_bTouchDown;
    using CBellagonGestureRecognizer::m_dwBlobDownTime;
    using CBellagonGestureRecognizer::m_dwLastTwoTouchTime;
    using CBellagonGestureRecognizer::m_dwMultiDownTime;
    using CBellagonGestureRecognizer::m_fSwipeDisplacement;
    using CBellagonGestureRecognizer::m_fTotalCentreMove;
    using CBellagonGestureRecognizer::m_fTotalDistanceChange;
    using CBellagonGestureRecognizer::m_nCountBeforeSingle;
    using CBellagonGestureRecognizer::m_nGestureType;
    using CBellagonGestureRecognizer::m_nPrevCount;
    using CBellagonGestureRecognizer::m_nTwoTouchFrames;
    using CBellagonGestureRecognizer::m_ptLast;
    using CBellagonGestureRecognizer::m_ptPivot;
    using CBellagonGestureRecognizer::m_ptTap;

    // As if a two-finger gesture of this type were active, its last two-finger frame now.
    void ActiveTwoFingerGesture(_GESTURE_TYPE type, _POINTD centre, uint32_t lastTwoTouchTime)
    {
        m_nGestureType = type;
        m_ptLast = centre;
        m_dwLastTwoTouchTime = lastTwoTouchTime;
        m_nPrevCount = 2;
    }
};

// Frames on a manual clock that starts far from 0 (a time of 0 means "none" to the recogniser).
class RecognizerRun {
public:
    static constexpr uint64_t kStart = 100000;

    RecognizerRun() : m_useClock(clock) { clock.Set(kStart); }

    // Frame builders.
    static _GESTTOUCH NoTouch() { return _GESTTOUCH{}; }
    static _GESTTOUCH OneTouch(double x, double y, double area = 4.0)
    {
        _GESTTOUCH t;
        t.nTouchCount = 1;
        t.dFirstTouchArea = area;
        t.ptTouch[0] = {x, y};
        t.ptCentroid = {x, y};
        return t;
    }
    static _GESTTOUCH Blob(double x, double y, double area = 80.0) { return OneTouch(x, y, area); }
    // `count` touches around the centroid (x, y).
    static _GESTTOUCH Several(double x, double y, int count = 3)
    {
        _GESTTOUCH t;
        t.nTouchCount = count;
        t.dFirstTouchArea = 6.0;
        for (int i = 0; i < count && i < _GESTTOUCH::kMaxTouches; ++i)
            t.ptTouch[i] = {x + 3.0 * (i - (count - 1) / 2.0), y};
        t.ptCentroid = {x, y};
        return t;
    }
    // Two touches flagged as large, around the centroid (x, y).
    static _GESTTOUCH LargePair(double x, double y)
    {
        _GESTTOUCH t = Several(x, y, 2);
        t.bLargeTargets = true;
        t.dFirstTouchArea = 30.0;
        return t;
    }

    // Advances the clock by `ms`, then feeds the frame; returns the recogniser's result.
    bool Feed(_GESTTOUCH frame, uint64_t ms = 10)
    {
        clock.Advance(ms);
        return recognizer.CheckForGestures(frame);
    }
    uint32_t Now() const { return static_cast<uint32_t>(const_cast<CManualClock&>(clock).NowMs()); }

    CManualClock clock;
    DeviceClockSeam::CScopedOverride m_useClock;
    RecordingGestureSink sink;
    RecognizerProbe recognizer{&sink};
};

// Every event position and displacement finite; every event without a computed value carries
// angle 0.0 and scale 1.0.
inline void ExpectSoundEvents(const std::vector<SeenEvent>& events)
{
    for (const SeenEvent& e : events) {
        EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.dx) && std::isfinite(e.dy))
            << Describe(e);
        if (e.type != GEST_TWOFINGERROTATE)
            EXPECT_EQ(0.0f, e.angle) << Describe(e);
        if (e.type != GEST_TWOFINGERSCALE)
            EXPECT_EQ(1.0f, e.scale) << Describe(e);
    }
}

}  // namespace recognizertest
