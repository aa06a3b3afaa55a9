#pragma once
// A camera whose sensor values, failures and saved parameters the test sets and inspects. The
// test changes it only while no command that reads it is being carried out.

#include "ICorvexCamera.h"

class CFakeCorvexCamera : public ICorvexCamera {
public:
    explicit CFakeCorvexCamera(const char* parentPath) : m_parentPath(parentPath) {}

    // Capture is not faked here: the descriptors stay -1 and no frame ever comes.
    void CloseDevice() override {}
    void OpenDevice() override {}
    bool StartStreaming() override { return true; }
    bool StopStreaming() override { return true; }
    HRESULT GetDevicePath(CAtlStringA& path) override;
    HRESULT GetUniqueIdentifier(CAtlStringA& identifier) override;
    HRESULT GetParentDevicePath(CAtlStringA& path) override;
    // The hub is hubPath: cameras left at the default one pair up.
    HRESULT GetGrandparentHubInstanceID(CAtlStringA& path) override;
    CCorvexCameraParameters& GetCameraParameters() override { return parameters; }
    HRESULT LoadParameters() override { return S_OK; }
    CFilterGraphData* GetFilterGraphData() override { return &graphData; }
    // Copies the parameters into `saved` (unless saveResult is a failure) and counts the call.
    HRESULT SaveParameters() override;
    HRESULT SetStartRow(unsigned short row) override { return Keep(row, startRow); }
    HRESULT GetStartRow(unsigned short& row) override { return Report(startRow, row); }
    HRESULT SetExposure(unsigned short value) override { return Keep(value, exposure); }
    HRESULT GetExposure(unsigned short& value) override { return Report(exposure, value); }
    HRESULT SetGain(unsigned short value) override { return Keep(value, gain); }
    HRESULT GetGain(unsigned short& value) override { return Report(gain, value); }
    HRESULT SetFrameRate(unsigned short value) override { return Keep(value, frameRate); }
    HRESULT GetFrameRate(unsigned short& value) override { return Report(frameRate, value); }
    HRESULT GetFirmwareVersion(unsigned int& version) override { return Report(firmwareVersion, version); }
    int GetCameraHandle() override { return -1; }
    int GetCameraXUHandle() override { return -1; }
    HRESULT SetResolution(unsigned int, unsigned int) override { return S_OK; }
    bool InitMMap() override { return true; }
    bool UninitMMap() override { return true; }
    bool AttachFilter(IBaseFilter* filter) override { return filter != nullptr; }
    bool RemoveFilter(IBaseFilter*) override { return true; }
    bool OnReceiveFrame() override { return false; }

    CCorvexCameraParameters parameters;
    CFilterGraphData graphData;
    unsigned short startRow = 0;
    unsigned short exposure = 0;
    unsigned short gain = 0;
    unsigned short frameRate = 0;
    unsigned int firmwareVersion = 0;
    CAtlStringA hubPath = "hub";
    bool failSensorReads = false;  // the five sensor reads answer E_FAIL
    HRESULT saveResult = S_OK;

    CCorvexCameraParameters saved;  // what the last successful SaveParameters wrote
    int saveCount = 0;

private:
    template <class T>
    static HRESULT Keep(T value, T& member)
    {
        member = value;
        return S_OK;
    }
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
