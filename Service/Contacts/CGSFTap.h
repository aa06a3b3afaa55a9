#pragma once
// The tap (one finger touching and lifting quickly without moving, optionally noting a second tap
// close in time and place) and the two-tap (one finger held while a second taps near it). Both are
// blocking and report themselves only at the moment that decides them (GSID_END). They run on the
// thread that drives their recogniser.

#include "CPathTracker.h"

class IGSFTap : public virtual IGesture {
public:
    virtual void SetTapTime(int ms) = 0;
    virtual void SetWTapEnable(bool enable, int ms) = 0;
    virtual bool IsWTapDetected() const = 0;
    virtual void SetWTapArea(int area) = 0;
    virtual int GetPointerId() const = 0;
};

class CGSFTap : public IGSFTap {
public:
    void SetTapTime(int ms) override { m_tapTime = ms; }
    void SetWTapEnable(bool enable, int ms) override;
    bool IsWTapDetected() const override { return m_wtapDetected; }
    void SetWTapArea(int area) override { m_wtapArea = area; }
    int GetWTapArea() const { return m_wtapArea; }
    int GetPointerId() const override { return m_pointerId.pointerId; }

    void* queryInterface(const char* name) override;
    void OnBegin(IStateInfo& info) override;
    void OnMove(IStateInfo& info, GSPoint2& move) override;
    void OnEnd(IStateInfo& info) override;

private:
    CPathTracker m_tracker;
    uint32_t m_startTime = 0;
    int32_t m_tapTime = 100;
    int32_t m_secondTapTime = 250;
    uint32_t m_tapTimes[2] = {};
    GSPoint2 m_tapPoints[2];
    int32_t m_slot = 0;
    bool m_candidate = false;
    bool m_wtapEnabled = false;
    bool m_wtapDetected = false;
    IGSContact::ID m_pointerId;
    int32_t m_wtapArea = 40;  // the board's default double-click zone
};

class IGSTwoTap : public virtual IGesture {
public:
    virtual void SetTapTime(int ms) = 0;
    virtual void SetTouchTime(int ms) = 0;
    virtual void SetTouchDistance(int distance) = 0;
    virtual int GetPointerId() const = 0;
};

class CGSTwoTap : public IGSTwoTap {
public:
    void SetTapTime(int ms) override { m_tapTime = ms; }
    void SetTouchTime(int ms) override { m_touchTime = ms; }
    // Below 1: no limit.
    void SetTouchDistance(int distance) override { m_touchDistance = distance; }
    int GetPointerId() const override { return m_firstContact.pointerId; }

    void* queryInterface(const char* name) override;
    void OnBegin(IStateInfo& info) override;
    void OnMove(IStateInfo& info, GSPoint2& move) override;
    void OnEnd(IStateInfo& info) override;

private:
    CPathTracker m_tracker;
    int32_t m_tapTime = 100;
    int32_t m_touchTime = 1000;
    int32_t m_touchDistance = -1;
    uint32_t m_startTime = 0;
    uint32_t m_secondTouchTime = 0;
    GSPoint2 m_firstPoint;
    bool m_candidate = false;
    bool m_secondTouchSeen = false;
    IGSContact::ID m_firstContact;
};
