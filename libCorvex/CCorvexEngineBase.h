#pragma once
// The image-processing engine behind a started camera board. This base processes nothing: it
// keeps the board's result callback and answers every frame with no result. Frames arrive on
// the board's capture thread; the other calls come from the board's caller.

#include <cstdint>

#include "CCorvexCameraParameters.h"
#include "ICorvexDataCallBack.h"
#include "WinDefs.h"

class CCorvexEngineBase {
public:
    CCorvexEngineBase() = default;
    virtual ~CCorvexEngineBase() = default;
    CCorvexEngineBase(const CCorvexEngineBase&) = delete;
    CCorvexEngineBase& operator=(const CCorvexEngineBase&) = delete;

    // The results' receiver (not owned); set by the board right after it made the engine.
    void SetCallbackInterface(ICorvexDataCallBack* callback) { m_pCallBack = callback; }
    ICorvexDataCallBack* GetCallBackInterface() const { return m_pCallBack; }

    // One matched pair of full frames, camera 0 first (8-bit grey, time stamp in the first
    // eight bytes).
    virtual void EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights)
    {
        (void)images, (void)widths, (void)heights;
    }
    // One strip frame of one camera; `frameNumber` runs over both cameras.
    virtual void SOFEngineProcessing(unsigned long frameNumber, unsigned char camera, int64_t timeStamp,
                                     unsigned char* pixels, unsigned short width, unsigned short height)
    {
        (void)frameNumber, (void)camera, (void)timeStamp, (void)pixels, (void)width, (void)height;
    }

    // The full-image state of a camera for frames of this size in `mode`.
    virtual void ResetImageProcessingState(unsigned char camera, unsigned short width, unsigned short height,
                                           int mode)
    {
        (void)camera, (void)width, (void)height, (void)mode;
    }
    // The strip state of a camera: strip width and height, and the camera's parameters.
    virtual void ResetImageProcessingState(unsigned char camera, unsigned short width, unsigned short height,
                                           const CCorvexCameraParameters& parameters)
    {
        (void)camera, (void)width, (void)height, (void)parameters;
    }

    // One image of the camera from the next processed frame; E_NOTIMPL when the engine serves
    // no captures.
    virtual HRESULT CaptureImage(unsigned char camera, unsigned short& width, unsigned short& height,
                                 unsigned char* image)
    {
        (void)camera, (void)width, (void)height, (void)image;
        return E_NOTIMPL;
    }
    // Both cameras' cropping windows (index = camera); E_NOTIMPL when the engine has none.
    virtual HRESULT SetCroppingWindow(unsigned short* left, unsigned short* top, unsigned short* width,
                                      unsigned short* height)
    {
        (void)left, (void)top, (void)width, (void)height;
        return E_NOTIMPL;
    }

protected:
    ICorvexDataCallBack* m_pCallBack = nullptr;
};
