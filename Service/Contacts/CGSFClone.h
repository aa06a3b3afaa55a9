#pragma once
// The clone: one contact held still for a while, then a second contact; from then on the gesture
// reports how the two spread apart or close in, as a relative change per frame blended into its
// data. Contact times decide the hold. Runs on the thread that drives its recogniser.

#include "CPathTracker.h"

class IGSFClone : public virtual IGesture {
public:
    virtual bool IsCloneDetected() const = 0;
    virtual bool IsCloneDragEnd() const = 0;
    virtual bool IsCloneDragBegin() const = 0;
    virtual bool IsCloneDragMove() const = 0;
    virtual void SetTapHoldThreshold(int ms) = 0;
    virtual int GetPointerId() const = 0;
    virtual GSPoint2 GetPoint1() const = 0;
    virtual GSPoint2 GetPoint2() const = 0;
};

class CGSFClone : public virtual IGSFClone {
public:
    bool IsCloneDetected() const override { return m_secondContact && m_recognized; }
    bool IsCloneDragEnd() const override { return false; }
    bool IsCloneDragBegin() const override { return false; }
    bool IsCloneDragMove() const override { return false; }
    void SetTapHoldThreshold(int ms) override { m_tapHoldThreshold = ms; }
    int GetPointerId() const override { return m_pointerId.pointerId; }
    GSPoint2 GetPoint1() const override { return m_point1; }
    GSPoint2 GetPoint2() const override { return m_point2; }

    // Answers "IGSFClone" only.
    void* queryInterface(const char* name) override;
    void OnBegin(IStateInfo& info) override;
    void OnMove(IStateInfo& info, GSPoint2& move) override;
    void OnEnd(IStateInfo& info) override;

private:
    void RegisterSecondContact(IStateInfo& info);
    void Spread(IStateInfo& info, GSPoint2& move);

    uint32_t m_beginTime = 0;
    bool m_secondContact = false;
    bool m_recognized = false;
    bool m_held = false;
    IGSContact::ID m_pointerId;
    GSPoint2 m_point1;
    GSPoint2 m_point2;
    CPathTracker m_firstTracker;
    CPathTracker m_secondTracker;
    float m_frameRadius = 0;
    CFrameAvgFilter m_scaleAverage{4};
    int32_t m_tapHoldThreshold = 500;
};
