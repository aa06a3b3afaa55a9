#pragma once
// A camera whose sensor values, failures and saved parameters the test sets and inspects. The
// test changes it only while no command that reads it is being carried out.

#include "ICorvexCamera.h"

class CFakeCorvexCamera : public ICorvexCamera {
public:
    explicit CFakeCorvexCamera(const char* parentPath) : m_parentPath(parentPath) {}

    HRESULT GetParentDevicePath(CAtlStringA& path) override;
    CCorvexCameraParameters& GetCameraParameters() override { return parameters; }
    // Copies the parameters into `saved` (unless saveResult is a failure) and counts the call.
    HRESULT SaveParameters() override;
    HRESULT GetStartRow(unsigned short& row) override { return Report(startRow, row); }
    HRESULT GetExposure(unsigned short& value) override { return Report(exposure, value); }
    HRESULT GetGain(unsigned short& value) override { return Report(gain, value); }
    HRESULT GetFrameRate(unsigned short& value) override { return Report(frameRate, value); }
    HRESULT GetFirmwareVersion(unsigned int& version) override { return Report(firmwareVersion, version); }

    CCorvexCameraParameters parameters;
    unsigned short startRow = 0;
    unsigned short exposure = 0;
    unsigned short gain = 0;
    unsigned short frameRate = 0;
    unsigned int firmwareVersion = 0;
    bool failSensorReads = false;  // the five sensor reads answer E_FAIL
    HRESULT saveResult = S_OK;

    CCorvexCameraParameters saved;  // what the last successful SaveParameters wrote
    int saveCount = 0;

private:
    template <class T>
    HRESULT Report(T value, T& out) const
    {
        if (failSensorReads)
            return E_FAIL;
        out = value;
        return S_OK;
    }

    CAtlStringA m_parentPath;
};
