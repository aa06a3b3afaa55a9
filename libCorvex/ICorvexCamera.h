#pragma once
// One video camera of a camera board. Results are codes (negative on failure) unless stated.

#include "CAtlStringA.h"
#include "CCorvexCameraParameters.h"
#include "CFilterGraphData.h"
#include "WinDefs.h"

class IBaseFilter;

class ICorvexCamera {
public:
    virtual ~ICorvexCamera() = default;

    // The video descriptor, opened read-write and non-blocking; -1 when it cannot be opened.
    virtual void CloseDevice() = 0;
    virtual void OpenDevice() = 0;
    // VIDIOC_STREAMON / VIDIOC_STREAMOFF; whether the request succeeded.
    virtual bool StartStreaming() = 0;
    virtual bool StopStreaming() = 0;

    // The video node, e.g. /dev/video0.
    virtual HRESULT GetDevicePath(CAtlStringA& path) = 0;
    // The parent device path upper-cased, every character but A-Z and 0-9 made "_".
    virtual HRESULT GetUniqueIdentifier(CAtlStringA& identifier) = 0;
    // "idVendor_idProduct_serial" of the camera's USB device.
    virtual HRESULT GetParentDevicePath(CAtlStringA& path) = 0;
    // The hub the camera's USB device hangs off; a board's two cameras share it.
    virtual HRESULT GetGrandparentHubInstanceID(CAtlStringA& path) = 0;

    // The camera's own parameters, to read or to change before SaveParameters.
    virtual CCorvexCameraParameters& GetCameraParameters() = 0;
    // Reads the parameters from the camera, and writes them into the camera.
    virtual HRESULT LoadParameters() = 0;
    virtual HRESULT SaveParameters() = 0;
    // The camera's own description of its capture (format wanted); owned by the camera.
    virtual CFilterGraphData* GetFilterGraphData() = 0;

    // The sensor's settings.
    virtual HRESULT SetStartRow(unsigned short row) = 0;
    virtual HRESULT GetStartRow(unsigned short& row) = 0;
    virtual HRESULT SetExposure(unsigned short exposure) = 0;
    virtual HRESULT GetExposure(unsigned short& exposure) = 0;
    virtual HRESULT SetGain(unsigned short gain) = 0;
    virtual HRESULT GetGain(unsigned short& gain) = 0;
    virtual HRESULT SetFrameRate(unsigned short rate) = 0;
    virtual HRESULT GetFrameRate(unsigned short& rate) = 0;
    virtual HRESULT GetFirmwareVersion(unsigned int& version) = 0;

    // The video and the extension-unit descriptors (-1 when closed); no lock taken.
    virtual int GetCameraHandle() = 0;
    virtual int GetCameraXUHandle() = 0;

    // Cropping to the default window and a YUYV format of this size.
    virtual HRESULT SetResolution(unsigned int width, unsigned int height) = 0;
    // Maps and queues the driver's capture buffers, and unmaps them; whether all went well.
    virtual bool InitMMap() = 0;
    virtual bool UninitMMap() = 0;

    // The one filter that receives the camera's frames (not owned). Attach answers false for a
    // null filter and keeps the attached one; Remove detaches whatever is attached.
    virtual bool AttachFilter(IBaseFilter* filter) = 0;
    virtual bool RemoveFilter(IBaseFilter* filter) = 0;
    // Dequeues one frame, stamps it, hands it to the filter and requeues the buffer; whether the
    // buffer was requeued. On the capture thread.
    virtual bool OnReceiveFrame() = 0;
};
