#pragma once
// The targets that one camera of a camera-based board sees, in order.

#include <cstddef>
#include <cstdint>
#include <vector>

// One target: its position in its camera's list (from 0), the camera's two positions of it and
// a measure carried unchanged (0 to 255 as the service fills it).
class CZBSDKCameraTarget {
public:
    CZBSDKCameraTarget() = default;
    virtual ~CZBSDKCameraTarget() = default;
    CZBSDKCameraTarget(const CZBSDKCameraTarget&) = default;
    CZBSDKCameraTarget& operator=(const CZBSDKCameraTarget&) = default;

    int32_t m_index = 0;
    float m_firstPosition = 0;
    float m_secondPosition = 0;
    int32_t m_value = 0;
};

class CZBSDKCameraTargetList {
public:
    CZBSDKCameraTargetList() = default;
    CZBSDKCameraTargetList(const CZBSDKCameraTargetList&) = default;
    CZBSDKCameraTargetList& operator=(const CZBSDKCameraTargetList&) = default;
    virtual ~CZBSDKCameraTargetList() = default;

    int GetCount() const;
    void Add(const CZBSDKCameraTarget& target);
    // False, the output untouched, for an index outside 0 to count - 1.
    bool GetAt(int index, CZBSDKCameraTarget& target) const;

private:
    std::vector<CZBSDKCameraTarget> m_targets;
};
