#pragma once
// What a running camera board reports, frame by frame, on the engine's processing thread, and
// the result records it reports with.

#include <cstdint>

// Image region of a target, bounds inclusive.
struct CRegion {
    uint16_t left = 0;
    uint16_t top = 0;
    uint16_t right = 0;
    uint16_t bottom = 0;
};

// One tracked target.
struct CIPTarget {
    uint32_t id = 0;            // from a running counter of new targets
    uint8_t alive = 0;          // 0: the target is dead and leaves the list
    uint16_t motionEnergy = 0;
    CRegion region;
};

// One camera's result of a frame: its targets (not owned) and the frame's time stamp.
struct CImP_CFG {
    CIPTarget** targets = nullptr;
    int targetCount = 0;
    int64_t timeStamp = 0;  // from the head of the camera frame
};

// One frame's processed result of both cameras; every field 0 when built.
class CCallBackData {
public:
    virtual ~CCallBackData() = default;

    float m_fCam0Row = 0;     // pen rows and columns, in calibration mode
    float m_fCam1Row = 0;
    float m_fCam0Column = 0;
    float m_fCam1Column = 0;
    float m_fBoardX = 0;      // board point 0 to 4095, in normal mode; both below 1e-6 in magnitude
    float m_fBoardY = 0;      // when nothing touches
};

class ICorvexDataCallBack {
public:
    virtual ~ICorvexDataCallBack() = default;

    virtual void OnData(CCallBackData* result) = 0;
    // An array of two results, camera 0 first.
    virtual void OnData(CImP_CFG** results) = 0;
    virtual void OnFullRawData(unsigned char** images, unsigned short* widths, unsigned short* heights) = 0;
    virtual void OnFullModeDiagnosticData(CImP_CFG** results) = 0;
};
