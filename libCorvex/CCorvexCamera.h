#pragma once
// One V4L2 camera of a camera board: a video descriptor for capture into memory-mapped buffers
// and a second descriptor for the camera's extension unit. Every operation but the two handle
// reads runs under the camera's recursive lock, so a control call waits for the frame being
// processed and the other way round.

#include <atomic>
#include <memory>
#include <vector>

#include <QObject>

#include "CCorvexCameraExtensionUnit.h"
#include "CSCriticalSection.h"
#include "ICorvexCamera.h"

class CCorvexCamera : public QObject, public ICorvexCamera {
public:
    // The video node, "idVendor_idProduct_serial" of its USB device and the hub's sysfs path.
    // Opens the extension-unit descriptor; the video descriptor is opened by OpenDevice.
    CCorvexCamera(const char* devicePath, const char* parentDevicePath, const char* hubPath);
    // The buffers must have been unmapped (UninitMMap) before.
    ~CCorvexCamera() override;

    void CloseDevice() override;
    // Closes a video descriptor still open first.
    void OpenDevice() override;
    bool StartStreaming() override;
    bool StopStreaming() override;

    HRESULT GetDevicePath(CAtlStringA& path) override;
    HRESULT GetUniqueIdentifier(CAtlStringA& identifier) override;
    HRESULT GetParentDevicePath(CAtlStringA& path) override;
    HRESULT GetGrandparentHubInstanceID(CAtlStringA& path) override;

    CCorvexCameraParameters& GetCameraParameters() override;
    // Decodes the record in the camera's flash; the first successful load of a camera also keeps
    // a copy in the settings store, named by the unique identifier.
    HRESULT LoadParameters() override;
    // Encodes the parameters into the flash (its sector erased and written once).
    HRESULT SaveParameters() override;
    CFilterGraphData* GetFilterGraphData() override;

    // Sensor controls go through the extension unit; without one they answer -1. A failed
    // request's errno comes back as HRESULT_FROM_WIN32(errno), a failure to every caller.
    HRESULT SetStartRow(unsigned short row) override;
    HRESULT GetStartRow(unsigned short& row) override;
    HRESULT SetExposure(unsigned short exposure) override;
    HRESULT GetExposure(unsigned short& exposure) override;
    HRESULT SetGain(unsigned short gain) override;
    HRESULT GetGain(unsigned short& gain) override;
    HRESULT SetFrameRate(unsigned short rate) override;
    HRESULT GetFrameRate(unsigned short& rate) override;
    HRESULT GetFirmwareVersion(unsigned int& version) override;

    int GetCameraHandle() override { return m_videoFd; }
    int GetCameraXUHandle() override { return m_xuFd; }

    // E_FAIL when the cropping capabilities cannot be read, cropping fails otherwise than with
    // EINVAL (not supported) or the format is refused. Stores the size asked for.
    HRESULT SetResolution(unsigned int width, unsigned int height) override;
    // Asks for two buffers; false when fewer are granted or one cannot be mapped or queued (those
    // mapped stay listed for UninitMMap).
    bool InitMMap() override;
    // False at the first buffer that cannot be unmapped, the list then kept.
    bool UninitMMap() override;

    bool AttachFilter(IBaseFilter* filter) override;
    bool RemoveFilter(IBaseFilter* filter) override;
    // A frame that comes while no filter is attached is given back unread.
    bool OnReceiveFrame() override;

    // Replaces the extension unit and its descriptor by new ones.
    void OpenXUDevice();
    void CloseXUDevice();

private:
    // Written under m_lock; the handle reads take no lock.
    std::atomic<int> m_videoFd{-1};
    std::atomic<int> m_xuFd{-1};
    const CAtlStringA m_devicePath;
    const CAtlStringA m_parentDevicePath;
    const CAtlStringA m_hubPath;
    std::unique_ptr<CCorvexCameraExtensionUnit> m_pExtensionUnit;  // null without its descriptor
    std::unique_ptr<CCorvexCameraParameters> m_pParameters;
    CFilterGraphData m_graphData;
    std::vector<void*> m_buffers;
    size_t m_bufferLength = 0;
    unsigned int m_width = 0;
    unsigned int m_height = 0;
    IBaseFilter* m_pFilter = nullptr;  // not owned
    CSCriticalSection m_lock;          // guards the members above but the descriptors' reads
};
