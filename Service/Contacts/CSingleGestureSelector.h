#pragma once
// The process-wide gesture threshold map and the single-gesture selector, which accumulates
// evidence for each gesture of a recogniser while the contacts move and picks the first gesture
// whose evidence passes its threshold. The map is shared: it is filled before recognition starts
// and read by the recognising threads; a selector belongs to one recogniser.

#include <list>
#include <map>
#include <mutex>

#include "GestureInterfaces.h"
#include "GestureStreams.h"

class IGlobalThresholdMap {
public:
    // Threshold (first) and limit (second).
    struct Range {
        float threshold = 0;
        float limit = 0;
    };

    // The map, made empty on first use.
    static IGlobalThresholdMap* Get();

    virtual ~IGlobalThresholdMap() = default;
    virtual void SetGestureThreshold(int id, const Range& range) = 0;
    // (0, 0) for an id without a range.
    virtual Range GetGestureThreshold(int id) const = 0;
    virtual bool isEmpty() const = 0;
};

class CGlobalThresholdMap : public IGlobalThresholdMap {
public:
    // Destroys the map (when the last controller goes).
    static void Release();

    void SetGestureThreshold(int id, const Range& range) override;
    Range GetGestureThreshold(int id) const override;
    bool isEmpty() const override;

private:
    mutable std::mutex m_lock;  // guards m_ranges
    std::map<int32_t, Range> m_ranges;
};

class CSingleGestureSelector {
public:
    struct Threshold {
        float x = 0;
        float y = 0;
        float spare[3] = {};
    };

    // Installs the default ranges when the map is empty.
    CSingleGestureSelector();

    // One zero entry per gesture id of the stream's list.
    void InitializeThresholdMap(const CGestureOutputStream& stream);
    void ResetThresholdData();
    void OnBegin(IStateInfo& info);
    // Adds the gesture's movement of this frame to its evidence.
    void OnGestureMove(const IGestureProperties& properties, const GSPoint2& move, IStateInfo& info);
    // The id of the gesture to select, or -1.
    int OnMove(IStateInfo& info);
    // Mean angle between the contacts' directions; 4294967296 when their paths differ in length
    // by more than `maxRatio`.
    float CalculateDirections(float maxRatio) const;
    // Angle between the first contact's last point -> second contact's start and the second
    // contact's movement, or -1.
    float CloneRotateThreshold(const CGSVector2& v) const;

    const Threshold* GetThreshold(int id) const;

private:
    void AccumulateTrajectory(IStateInfo& info);

    std::map<int32_t, Threshold> m_thresholds;
    std::map<IGSContact::ID, std::list<CGSVector2>> m_trajectories;
    IGSContact::ID m_firstContact;
};
