#pragma once
// The swipe: a short, fast, mainly horizontal stroke, decided at release from the share of frames
// with the right number of contacts, the speed, the distance and the slope; the time limit runs on
// the gesture's own timer. Runs on the thread that drives its recogniser.

#include <vector>

#include "CGestureThread.h"
#include "GestureInterfaces.h"

class IGSFSwipe : public virtual IGesture {
public:
    virtual void SetTimeLimit(float seconds) = 0;
    virtual void SetVelocityLimit(float unitsPerMs) = 0;
    virtual void SetFrameCoef(float share) = 0;
    virtual void SetDistanceLimit(int units) = 0;
    // 0 no swipe, 1 towards smaller x, 2 towards larger x.
    virtual int GetState() const = 0;
    // 0 means the default 1.0.
    virtual void SetMaxSlope(float slope) = 0;
    virtual int GetPointerId() const = 0;
    virtual GSPoint2 GetStartPoint() const = 0;
    virtual GSPoint2 GetEndPoint() const = 0;
};

class CGSFSwipe : public IGSFSwipe {
public:
    struct Path {
        IGSContact::ID id;
        int32_t count = 0;
        float distance = 0;
        float speed = 0;
    };

    void SetTimeLimit(float seconds) override { m_timeLimit = seconds; }
    void SetVelocityLimit(float unitsPerMs) override { m_velocityLimit = unitsPerMs; }
    void SetFrameCoef(float share) override { m_frameCoef = share; }
    void SetDistanceLimit(int units) override { m_distanceLimit = units; }
    int GetState() const override { return m_state; }
    void SetMaxSlope(float slope) override { m_maxSlope = slope == 0 ? 1.0f : slope; }
    int GetPointerId() const override { return m_pointerId.pointerId; }
    GSPoint2 GetStartPoint() const override { return m_startPoint; }
    GSPoint2 GetEndPoint() const override { return m_endPoint; }
    const std::vector<Path>& GetPaths() const { return m_paths; }

    void* queryInterface(const char* name) override;
    void OnBegin(IStateInfo& info) override;
    void OnMove(IStateInfo& info, GSPoint2& move) override;
    void OnEnd(IStateInfo& info) override;

private:
    void RecordStep(const IGSContact& contact, float distance, float speed);

    bool m_active = false;
    int32_t m_frameCount = 0;
    int32_t m_inRangeCount = 0;
    GSPoint2 m_startPoint;
    GSPoint2 m_endPoint;
    CGSTimer m_timer;
    float m_timeLimit = 0.5f;
    float m_velocityLimit = 0.1f;
    float m_frameCoef = 0.7f;
    int32_t m_state = 0;
    int32_t m_distanceLimit = 80;
    float m_maxSlope = 1.0f;
    IGSContact::ID m_pointerId;
    std::vector<Path> m_paths;
};
