#pragma once
// The base of every image-processing engine behind a started camera board: per camera one
// working record and one copy of the camera's parameters, the pen finders' difference threshold,
// the board's result callback, the hand-over of image captures, and the geometry that turns the
// two cameras' pen columns into a board point.
//
// Threads: the board's capture thread calls the per-frame entries and the reset; CaptureImage
// runs on another thread (never the capture thread) and meets the processing only through
// m_pCaptureRequest under m_csEngine. This base processes nothing: as the board's null engine
// it answers every frame with no result and serves no capture.

#include <QImage>
#include <QObject>
#include <cstddef>
#include <mutex>

#include "CCorvexBoard.h"
#include "CCorvexCameraParameters.h"
#include "CSCriticalSection.h"
#include "CTarget.h"
#include "ICorvexDataCallBack.h"
#include "ICorvexSettingsReader.h"
#include "WinDefs.h"

class CImPData;

// One pending image capture; lives on the stack of the thread in CaptureImage.
struct tagCAPTURE_IMAGE_DATA {
    unsigned char ucCamera = 0;       // the camera asked for
    unsigned char* pucImage = nullptr;  // new[] by the serving engine, then the caller's; null until served
    unsigned short usWidth = 0;
    unsigned short usHeight = 0;
    HANDLE hEvent = nullptr;          // manual-reset, signalled when served
};

class CCorvexEngineBase : public QObject {
    Q_OBJECT

public:
    // The difference threshold: the board setting 59 from `settings` (not kept; null reads 0),
    // kept when within 20..60, else 40; logged as "Threshold: %d". Subclasses pass the board's
    // reader on.
    explicit CCorvexEngineBase(ICorvexSettingsReader* settings = nullptr);
    ~CCorvexEngineBase() override;
    CCorvexEngineBase(const CCorvexEngineBase&) = delete;
    CCorvexEngineBase& operator=(const CCorvexEngineBase&) = delete;

    // The results' receiver (not owned); set by the board right after it made the engine.
    void SetCallbackInterface(ICorvexDataCallBack* callback) { m_pCallBack = callback; }
    ICorvexDataCallBack* GetCallBackInterface() const { return m_pCallBack; }

    // One matched pair of full frames, camera 0 first (8-bit grey, time stamp in the first eight
    // bytes). Negative on failure; this base does nothing and returns 0.
    virtual HRESULT EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights);
    // One strip frame of one camera: `frameNumber` runs over both cameras, the time stamp is in
    // microseconds. Tracking only (the strip engines' first step); this base returns 0.
    virtual HRESULT EngineProcessing(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                                     unsigned char* pixels, unsigned short width, unsigned short height);
    // The normal synchronising filter's entry for one strip frame; this base returns 0.
    virtual HRESULT SOFEngineProcessing(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                                        unsigned char* pixels, unsigned short width, unsigned short height);

    // The full-image state of a camera for frames of this size in `mode` (the board's whole mode
    // word for a full-image mode).
    virtual void ResetImageProcessingState(unsigned char camera, unsigned short width, unsigned short height,
                                           CCorvexBoard::OPERATING_MODE mode);
    // The strip state of a camera: strip width and height, and the camera's parameters, copied.
    // False when the strip cannot be set up from them; this base returns true.
    virtual bool ResetImageProcessingState(unsigned char camera, unsigned short width, unsigned short height,
                                           const CCorvexCameraParameters& parameters);

    // Both cameras' cropping windows (index = camera); E_NOTIMPL when the engine has none.
    virtual HRESULT SetCroppingWindow(unsigned short* left, unsigned short* top, unsigned short* width,
                                      unsigned short* height);

    // One image of `camera` from the next processed frame that serves it: on success *image is a
    // new[] buffer the caller deletes, with its size. Waits at most kCaptureTimeOutMs, then
    // E_FAIL (also when no event can be made); *image is null on failure. Concurrent callers
    // take turns. Never on the capture thread.
    HRESULT CaptureImage(unsigned char camera, unsigned short& width, unsigned short& height, unsigned char** image);
    static const unsigned long kCaptureTimeOutMs = 2000;

    // Emits sendImage with the image; the synchronising filters call it when a viewer asked.
    void receiveImage(QImage image);

    // Both cameras' predicted pen width (columns) and normalised distance from the camera's
    // corner for board point (x, y); camera 0 sits at (0, 0), camera 1 at (4095, 0).
    void GetPredictedTargetSize(float x, float y, float* sizes, float* distances) const;
    // Writes each target's predicted size and distance, clears a target wider than twice its
    // predicted size, and stores each camera's search window (the target's centre ± half the
    // size, within 0..639) in its record. True when both targets are still valid.
    bool TargetValidation(CTarget** targets, float x, float y);
    // The board point of the two cameras' pen columns through their lenses and matrices;
    // undistorted[i] keeps the caller's value for a camera without focal length. True when a
    // finite point inside 0..4095 results (then x, y are written); false as well when a lens
    // gives a column no finite undistorted column (values not numbers, or far off the image).
    bool GetDevicePoints(const float* columns, float* undistorted, float& x, float& y) const;

    int GetThreshold() const { return m_nThreshold; }
    CImPData* GetImPData(unsigned char camera) const { return camera < 2 ? m_pImPData[camera] : nullptr; }
    CCorvexCameraParameters* GetCameraParameters(unsigned char camera) const
    {
        return camera < 2 ? m_pCameraParameters[camera] : nullptr;
    }

Q_SIGNALS:
    void sendImage(QImage image);

protected:
    // Processing thread: the camera a pending capture asks for, -1 when none is pending.
    int PendingCaptureCamera();
    // Processing thread, after a frame: when a capture is pending (and asks for `camera`, unless
    // that is -1), hands it a new buffer of `firstBytes` from `first` then `secondBytes` from
    // `second` (either may be null) with the size, and signals it. True when served.
    bool ServeCaptureRequest(const unsigned char* first, size_t firstBytes, const unsigned char* second,
                             size_t secondBytes, unsigned short width, unsigned short height, int camera = -1);

    ICorvexDataCallBack* m_pCallBack = nullptr;
    CImPData* m_pImPData[2] = {};                          // owned
    CCorvexCameraParameters* m_pCameraParameters[2] = {};  // owned copies
    unsigned char m_bResetState[2] = {1, 1};  // the camera's next frame seeds previous image and background
    int m_nThreshold = 40;
    CSCriticalSection m_csEngine;                         // guards m_pCaptureRequest
    tagCAPTURE_IMAGE_DATA* m_pCaptureRequest = nullptr;  // the caller's, while it waits

private:
    std::mutex m_captureCallers;  // one CaptureImage at a time
};
