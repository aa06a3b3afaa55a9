#pragma once
// The tap-and-hold: contacts put down and held still. After 100 ms of settling it tracks each
// contact; moving beyond 8 units or a changed contact count before the hold time cancels it; once
// held for the hold time it reports the mean position and spread until release. Contact times
// decide, so it needs no timer. Runs on the thread that drives its recogniser.

#include <vector>

#include "CPathTracker.h"

class IGSFTapHold : public virtual IGesture {
public:
    virtual int GetActiveContacts() const = 0;
    virtual GSPoint2 GetPos() const = 0;
    virtual float GetRadius() const = 0;
    virtual void SetHoldTime(int ms) = 0;
    virtual int GetPointerId() const = 0;
};

class CGSFTapHold : public IGSFTapHold {
public:
    int GetActiveContacts() const override { return m_activeContacts; }
    GSPoint2 GetPos() const override { return m_pos; }
    float GetRadius() const override { return m_radius; }
    void SetHoldTime(int ms) override { m_holdTime = ms; }
    int GetPointerId() const override { return m_pointerId.pointerId; }

    void* queryInterface(const char* name) override;
    void OnBegin(IStateInfo& info) override;
    void OnMove(IStateInfo& info, GSPoint2& move) override;
    void OnEnd(IStateInfo& info) override;

private:
    void Settle(IStateInfo& info);
    void Track(IStateInfo& info);

    std::vector<CPathTracker> m_trackers;  // as many as the contact range's maximum (at most 64)
    int32_t m_holdTime = 1500;
    uint32_t m_beginTime = 0;
    int32_t m_activeContacts = 0;
    bool m_tracking = false;
    bool m_settled = false;
    bool m_recognized = false;
    GSPoint2 m_pos;
    float m_radius = 0;
    IGSContact::ID m_pointerId;
};
