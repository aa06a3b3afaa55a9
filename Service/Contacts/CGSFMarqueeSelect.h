#pragma once
// The marquee select: follows every contact separately and turns each into a selection point with
// a state of its own (begun, moving, ended) once it has left a small lock circle. The first point
// must come from a single-contact frame later than 100 ms after touch-down (unless bit 0 of the
// contact's additional flags is set). Consumers read the points in the notification and remove
// ended ones. Runs on the thread that drives its recogniser.

#include <list>
#include <map>
#include <set>

#include "CPathTracker.h"

class IGSMarqueeSelect : public virtual IGesture {
public:
    struct PointWithID {
        GSPoint2 point;
        int32_t id = 0;
    };

    virtual void GetOnMovePoints(std::list<PointWithID>& out) = 0;
    virtual void GetOnBeginPoints(std::list<PointWithID>& out) = 0;
    virtual void GetOnEndPoints(std::list<PointWithID>& out) = 0;
    virtual void RemovePointFromOnEndMap(int id) = 0;
    virtual void SetLockRadius(float radius) = 0;
};

class CGSFMarqueeSelect : public IGSMarqueeSelect {
public:
    enum PointState { PS_BEGIN = 0, PS_MOVE = 1, PS_END = 2 };

    void GetOnMovePoints(std::list<PointWithID>& out) override { Append(m_onMoveMap, out); }
    void GetOnBeginPoints(std::list<PointWithID>& out) override { Append(m_onBeginMap, out); }
    void GetOnEndPoints(std::list<PointWithID>& out) override { Append(m_onEndMap, out); }
    void RemovePointFromOnEndMap(int id) override;
    void SetLockRadius(float radius) override { m_lockRadius = radius; }
    void PointStateChange(int id, int state);

    void* queryInterface(const char* name) override;
    void OnBegin(IStateInfo& info) override;
    void OnMove(IStateInfo& info, GSPoint2& move) override;
    void OnEnd(IStateInfo& info) override;

private:
    void Append(const std::set<int32_t>& keys, std::list<PointWithID>& out);
    void StartContact(IStateInfo& info, int index);
    bool EndLostPoints(const IGSContactState* frame);

    std::map<int32_t, GSPoint2> m_points;
    std::map<int32_t, int32_t> m_beginTimes;
    std::map<int32_t, bool> m_awaitingBegin;
    std::set<int32_t> m_onMoveMap;
    std::set<int32_t> m_onBeginMap;
    std::set<int32_t> m_onEndMap;
    int32_t m_beginCount = 0;
    std::map<int32_t, CPathTracker> m_pathTrackers;
    float m_lockRadius = 10.0f;
};
