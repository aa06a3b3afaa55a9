#pragma once
// The filter that both cameras' converters feed: it decides which grey frames the board's engine
// sees. Runs on the capture thread, inside the delivering camera's lock. The operating mode is
// read without a lock: the board changes it only while capture is stopped. A camera's
// description is read only while that camera delivers (its lock is then held already); the
// other camera's view requests are those its description held at its last frame. So a frame
// never takes the other camera's lock, and the only lock order is camera before filter.

#include <QImage>
#include <atomic>
#include <cstdint>
#include <vector>

#include "CSCriticalSection.h"
#include "IBaseFilter.h"
#include "WinDefs.h"

class CCorvexBoard;
class CCorvexEngineBase;

class CSyncFilterBase : public IBaseFilter {
public:
    // The board (not owned) gives the engine, the operating mode and the cameras.
    explicit CSyncFilterBase(CCorvexBoard* board) : m_pBoard(board) {}

    void OnFrame(VideoFrame*) override {}
    // Records the camera's frame size; 0.
    virtual HRESULT OnSetInputFrameDimensions(unsigned char camera, unsigned short width, unsigned short height);

    // A viewer's copy of a grey frame: 8-bit indexed with the grey colour table.
    static QImage PreviewImage(const unsigned char* frame, unsigned short width, unsigned short height);
    // A viewer's 640 x 40 image of two annotated stripes (20 rows of 640 blue-green-red pixels
    // each): rows 0-19 from the first, 20-39 from the second.
    static QImage StripeImage(const unsigned char* first, const unsigned char* second);
    static const int kStripeWidth = 640;
    static const int kStripeRows = 20;

protected:
    // The board's engine; null before the board started one.
    virtual CCorvexEngineBase* GetEngine();
    enum ViewRequest : uint8_t { VIEW_PREVIEW = 1, VIEW_STRIPE = 2 };
    // Notes what the delivering camera's own description asks for (preview or stripe, each
    // with render); nothing when the camera cannot be had. Call before taking m_lock.
    void NoteViewRequests(unsigned char camera);
    // Whether the frame holds width x height grey bytes and its time stamp; a frame that does not
    // is refused, the first one logged.
    bool WholeFrame(const VideoFrame& frame);
    // Whether the camera asked for that view at its last frame; false before its first.
    bool CameraAsks(unsigned char camera, ViewRequest view) const;

    CCorvexBoard* const m_pBoard;
    unsigned short m_widths[2] = {};
    unsigned short m_heights[2] = {};
    CSCriticalSection m_lock;
    long m_frameNumber = 1;

private:
    std::atomic<uint8_t> m_viewRequests[2] = {};  // ViewRequest bits, per camera
    std::atomic<bool> m_shortFrameLogged{false};
};

// Pairs the cameras' frames by arrival: a frame of one camera waits until the other camera's
// next frame, and the pair goes to the engine in camera order. Of a run of one camera's frames
// only the newest waits; it is copied, so the driver may refill its buffer meanwhile.
class CFullImpSyncFilter : public CSyncFilterBase {
public:
    using CSyncFilterBase::CSyncFilterBase;
    using CSyncFilterBase::OnFrame;

    void OnFrame(unsigned char camera, VideoFrame* frame) override;
    // One pair, frames[0] of camera 0: the engine's processing in the default, calibration and
    // full-view modes, nothing in others. In full view the first camera whose description asks
    // for preview and render gets its frame shown. Negative on failure.
    virtual HRESULT OnProcessMatchedFrames(unsigned char** frames);

private:
    static const unsigned char kNoCamera = 0xFF;
    unsigned char m_waitingCamera = kNoCamera;  // guarded by m_lock, as is the frame
    std::vector<unsigned char> m_waitingFrame;  // the waiting camera's newest frame, copied
};

// Hands every frame alone, numbered over both cameras and time-stamped, to the engine, after the
// first 30 frames of both cameras together.
class CNormalImPSyncFilter : public CSyncFilterBase {
public:
    static const int kWarmUpFrames = 30;

    using CSyncFilterBase::CSyncFilterBase;
    using CSyncFilterBase::OnFrame;

    void OnFrame(unsigned char camera, VideoFrame* frame) override;
    // The engine's processing of one strip frame; negative on failure. After success, when
    // camera 0's description asks for stripe and render and the engine has annotated stripes,
    // they go to the viewer.
    virtual HRESULT OnProcessFrames(long frameNumber, unsigned char camera, unsigned char* data,
                                    unsigned long long timeStamp);

private:
    int m_warmUp = 0;
};
