#pragma once
// Test helpers for the strip engines: a result recorder, targets, a straight two-camera geometry,
// and an engine whose tracker outcome the test sets frame by frame.

#include <vector>

#include "CCorvexCameraParameters.h"
#include "CImPData.h"
#include "ICorvexDataCallBack.h"

namespace stripenginetest {

// Records every result the engine reports; frames counts the frames a test marked.
class RecordingCallBack : public ICorvexDataCallBack {
public:
    void OnData(CCallBackData* result) override { results.push_back(*result); }
    void OnData(CImP_CFG**) override {}
    void OnFullRawData(unsigned char**, unsigned short*, unsigned short*) override {}
    void OnFullModeDiagnosticData(CImP_CFG**) override {}

    std::vector<CCallBackData> results;
};

inline bool IsEmptyResult(const CCallBackData& result)
{
    return result.m_fBoardX == 0 && result.m_fBoardY == 0 && result.m_fCam0Row == 0 && result.m_fCam1Row == 0 &&
           result.m_fCam0Column == 0 && result.m_fCam1Column == 0;
}

inline CTarget PenAt(float left, float right)
{
    CTarget target{};
    target.m_bValid = 1;
    target.m_fLeft = left;
    target.m_fRight = right;
    return target;
}

inline CTarget NoPen()
{
    return CTarget{};
}

// Parameters whose geometry maps camera 0's column straight to board X and camera 1's to board Y
// (no lens distortion), with a bezel across the image at row 40.
inline CCorvexCameraParameters StraightCamera(unsigned char camera)
{
    CCorvexCameraParameters parameters;
    parameters.SetLensParameters(1, 0, 0, 0, 0, 0, 0);
    const float toX[6] = {1, 0, 0, 0, 0, 1};
    const float toY[6] = {0, 1, 0, 0, 0, 1};
    parameters.SetCalibrationMatrix(camera == 0 ? toX : toY);
    const unsigned short columns[2] = {100, 500};
    const unsigned short rows[2] = {40, 40};
    parameters.SetBezelPoints(2, columns, rows);
    return parameters;
}

// An engine of type Engine whose tracker "finds" the target the test set for the camera's next
// frame; everything after tracking (queues, pairing, painting) is the engine's own.
template <class Engine>
class ScriptedStripEngine : public Engine {
public:
    HRESULT EngineProcessing(long, unsigned char camera, unsigned long long timeStamp, unsigned char*,
                             unsigned short, unsigned short) override
    {
        CImPData* data = this->m_pImPData[camera];
        data->m_stTarget = next[camera];
        data->m_stTarget.m_ullTimeStamp = timeStamp;
        data->m_stMotionTarget = nextMotion[camera];
        return 0;
    }

    // One SOF (DFSH) frame of `camera` at `time` in which the tracker found `target`.
    void Sof(unsigned char camera, unsigned long long time, const CTarget& target, unsigned char* pixels = nullptr,
             unsigned short width = 640, unsigned short height = 20)
    {
        next[camera] = target;
        this->SOFEngineProcessing(frameNumber++, camera, time, pixels, width, height);
    }
    void Dfsh(unsigned char camera, unsigned long long time, const CTarget& target, unsigned char* pixels = nullptr,
              unsigned short width = 640, unsigned short height = 20)
    {
        next[camera] = target;
        this->DFSHEngineProcessing(frameNumber++, camera, time, pixels, width, height);
    }
    // Appends a target straight to the camera's pairing queue.
    void Queue(unsigned char camera, CTarget target, unsigned long long time)
    {
        target.m_ullTimeStamp = time;
        this->m_Targets[camera].Add(target);
    }
    void UseStraightGeometry()
    {
        this->ResetImageProcessingState(0, 640, 7, StraightCamera(0));
        this->ResetImageProcessingState(1, 640, 7, StraightCamera(1));
    }

    unsigned char Reference() const { return this->m_ucReferenceCamera; }
    unsigned char Paired() const { return this->m_ucPairedCamera; }
    unsigned Queued(unsigned char camera) const { return this->m_Targets[camera].GetCount(); }
    unsigned long long QueuedTime(unsigned char camera, unsigned index) const
    {
        return this->m_Targets[camera][index].m_ullTimeStamp;
    }
    CImPData* ImPData(unsigned char camera) const { return this->m_pImPData[camera]; }
    unsigned SequenceLength() const { return this->m_FrameSequence.GetCount(); }
    bool CapturePending() { return this->PendingCaptureCamera() >= 0; }

    CTarget next[2]{};
    CTarget nextMotion[2]{};
    long frameNumber = 0;
};

}  // namespace stripenginetest
