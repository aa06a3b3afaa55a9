#pragma once
// What a running camera board reports, frame by frame, on the engine's processing thread, and
// the result record of the strip engines.

#include <cstdint>

#include "CImP_CFG.h"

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
    // An array of two infrared-pen states, camera 0 first; the tracked targets are read.
    virtual void OnData(CImP_CFG** results) = 0;
    virtual void OnFullRawData(unsigned char** images, unsigned short* widths, unsigned short* heights) = 0;
    virtual void OnFullModeDiagnosticData(CImP_CFG** results) = 0;
};
