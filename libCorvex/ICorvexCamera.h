#pragma once
// One video camera of a camera board. Every call returns a negative status on failure.

#include "CAtlStringA.h"
#include "CCorvexCameraParameters.h"
#include "WinDefs.h"

class ICorvexCamera {
public:
    virtual ~ICorvexCamera() = default;

    // The device path of the camera's parent device; the cameras of one board share it.
    virtual HRESULT GetParentDevicePath(CAtlStringA& path) = 0;
    // The camera's own parameters, to read or to change before SaveParameters.
    virtual CCorvexCameraParameters& GetCameraParameters() = 0;
    // Writes the parameters into the camera.
    virtual HRESULT SaveParameters() = 0;
    // The sensor's present settings.
    virtual HRESULT GetStartRow(unsigned short& row) = 0;
    virtual HRESULT GetExposure(unsigned short& exposure) = 0;
    virtual HRESULT GetGain(unsigned short& gain) = 0;
    virtual HRESULT GetFrameRate(unsigned short& rate) = 0;
    virtual HRESULT GetFirmwareVersion(unsigned int& version) = 0;
};
