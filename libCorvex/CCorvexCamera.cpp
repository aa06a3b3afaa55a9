#include "CCorvexCamera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "CCorvexCameraParameterCodec.h"
#include "CCorvexManager.h"
#include "CUtility.h"
#include "IBaseFilter.h"
#include "IDeviceIO.h"

namespace {

// Sensor controls of a camera without an extension unit.
constexpr HRESULT kNoExtensionUnit = -1;
constexpr unsigned int kBuffersWanted = 2;
const wchar_t kCameraSource[] = L"libCorvex/release/Linux/CorvexCamera";
// The parameter record's flash range (sector 1) and the format it is written in.
constexpr uint16_t kParameterStart = 2048;
constexpr uint16_t kParameterEnd = 6143;
constexpr uint8_t kLatestFormat = 255;

int OpenNode(const CAtlStringA& path)
{
    return DeviceIOSeam::Current().Open(path, O_RDWR | O_NONBLOCK);
}

// The unit's errno as a failure code; 0 and -1 unchanged.
HRESULT ControlResult(int result)
{
    return result > 0 ? HRESULT_FROM_WIN32(result) : result;
}

int64_t Microseconds(const timeval& stamp)
{
    return static_cast<int64_t>(static_cast<int32_t>(stamp.tv_sec)) * 1000000 +
           static_cast<int32_t>(stamp.tv_usec);
}

}  // namespace

CCorvexCamera::CCorvexCamera(const char* devicePath, const char* parentDevicePath, const char* hubPath)
    : m_devicePath(devicePath ? devicePath : ""),
      m_parentDevicePath(parentDevicePath ? parentDevicePath : ""),
      m_hubPath(hubPath ? hubPath : ""),
      m_pParameters(std::make_unique<CCorvexCameraParameters>())
{
    OpenXUDevice();
}

CCorvexCamera::~CCorvexCamera()
{
    CCriticalSectionProtectScope scope(&m_lock);
    m_pParameters.reset();
    CloseXUDevice();
    CloseDevice();
    m_buffers.clear();
}

void CCorvexCamera::CloseDevice()
{
    CCriticalSectionProtectScope scope(&m_lock);
    if (m_videoFd >= 0)
        DeviceIOSeam::Current().Close(m_videoFd);
    m_videoFd = -1;
}

void CCorvexCamera::OpenDevice()
{
    CCriticalSectionProtectScope scope(&m_lock);
    CloseDevice();  // a descriptor left open would leak
    m_videoFd = OpenNode(m_devicePath);
}

void CCorvexCamera::OpenXUDevice()
{
    CCriticalSectionProtectScope scope(&m_lock);
    CloseXUDevice();
    m_xuFd = OpenNode(m_devicePath);
    if (m_xuFd >= 0)
        m_pExtensionUnit = std::make_unique<CCorvexCameraExtensionUnit>(m_xuFd);
}

void CCorvexCamera::CloseXUDevice()
{
    CCriticalSectionProtectScope scope(&m_lock);
    m_pExtensionUnit.reset();
    if (m_xuFd >= 0)
        DeviceIOSeam::Current().Close(m_xuFd);
    m_xuFd = -1;
}

bool CCorvexCamera::StartStreaming()
{
    CCriticalSectionProtectScope scope(&m_lock);
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    return CUtility::xioctl(m_videoFd, VIDIOC_STREAMON, &type) == 0;
}

bool CCorvexCamera::StopStreaming()
{
    CCriticalSectionProtectScope scope(&m_lock);
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    return CUtility::xioctl(m_videoFd, VIDIOC_STREAMOFF, &type) == 0;
}

HRESULT CCorvexCamera::GetDevicePath(CAtlStringA& path)
{
    CCriticalSectionProtectScope scope(&m_lock);
    path = m_devicePath;
    return S_OK;
}

HRESULT CCorvexCamera::GetUniqueIdentifier(CAtlStringA& identifier)
{
    CCriticalSectionProtectScope scope(&m_lock);
    CAtlStringA text = m_parentDevicePath;
    text.MakeUpper();
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            text.SetAt(i, '_');
    }
    identifier = text;
    return S_OK;
}

HRESULT CCorvexCamera::GetParentDevicePath(CAtlStringA& path)
{
    CCriticalSectionProtectScope scope(&m_lock);
    path = m_parentDevicePath;
    return S_OK;
}

HRESULT CCorvexCamera::GetGrandparentHubInstanceID(CAtlStringA& path)
{
    CCriticalSectionProtectScope scope(&m_lock);
    path = m_hubPath;
    return S_OK;
}

CCorvexCameraParameters& CCorvexCamera::GetCameraParameters()
{
    CCriticalSectionProtectScope scope(&m_lock);
    return *m_pParameters;
}

HRESULT CCorvexCamera::LoadParameters()
{
    CCriticalSectionProtectScope scope(&m_lock);
    CCameraInputStream flash(m_pExtensionUnit.get(), kParameterStart, kParameterEnd);
    const HRESULT decoded = CCorvexCameraParameterCodec::Decode(&flash, m_pParameters.get());
    if (FAILED(decoded))
        return decoded;
    CAtlStringA identifier;
    GetUniqueIdentifier(identifier);
    const CAtlString backupName(identifier);
    try {
        CRegistryInputStream backup(backupName);
        return S_OK;
    } catch (HRESULT) {
        // No backup yet: write one.
    }
    CRegistryOutputStream backup(backupName);
    const HRESULT encoded = CCorvexCameraParameterCodec::Encode(&backup, m_pParameters.get(), kLatestFormat);
    if (FAILED(encoded))
        return CCorvexManager::SendErrorLog(kCameraSource, __LINE__, 1, encoded, L"Registration backup failed.");
    return backup.Close();
}

HRESULT CCorvexCamera::SaveParameters()
{
    CCriticalSectionProtectScope scope(&m_lock);
    CCameraOutputStream flash(m_pExtensionUnit.get(), kParameterStart, kParameterEnd);
    const HRESULT encoded = CCorvexCameraParameterCodec::Encode(&flash, m_pParameters.get(), kLatestFormat);
    if (FAILED(encoded))
        return encoded;
    return flash.Close();
}

CFilterGraphData* CCorvexCamera::GetFilterGraphData()
{
    CCriticalSectionProtectScope scope(&m_lock);
    return &m_graphData;
}

HRESULT CCorvexCamera::SetStartRow(unsigned short row)
{
    CCriticalSectionProtectScope scope(&m_lock);
    return m_pExtensionUnit ? ControlResult(m_pExtensionUnit->SetStartRow(row)) : kNoExtensionUnit;
}

HRESULT CCorvexCamera::GetStartRow(unsigned short& row)
{
    CCriticalSectionProtectScope scope(&m_lock);
    return m_pExtensionUnit ? ControlResult(m_pExtensionUnit->GetStartRow(row)) : kNoExtensionUnit;
}

HRESULT CCorvexCamera::SetExposure(unsigned short exposure)
{
    CCriticalSectionProtectScope scope(&m_lock);
    return m_pExtensionUnit ? ControlResult(m_pExtensionUnit->SetExposure(exposure)) : kNoExtensionUnit;
}

HRESULT CCorvexCamera::GetExposure(unsigned short& exposure)
{
    CCriticalSectionProtectScope scope(&m_lock);
    return m_pExtensionUnit ? ControlResult(m_pExtensionUnit->GetExposure(exposure)) : kNoExtensionUnit;
}

HRESULT CCorvexCamera::SetGain(unsigned short gain)
{
    CCriticalSectionProtectScope scope(&m_lock);
    return m_pExtensionUnit ? ControlResult(m_pExtensionUnit->SetGain(gain)) : kNoExtensionUnit;
}

HRESULT CCorvexCamera::GetGain(unsigned short& gain)
{
    CCriticalSectionProtectScope scope(&m_lock);
    return m_pExtensionUnit ? ControlResult(m_pExtensionUnit->GetGain(gain)) : kNoExtensionUnit;
}

HRESULT CCorvexCamera::SetFrameRate(unsigned short rate)
{
    CCriticalSectionProtectScope scope(&m_lock);
    return m_pExtensionUnit ? ControlResult(m_pExtensionUnit->SetFrameRate(rate)) : kNoExtensionUnit;
}

HRESULT CCorvexCamera::GetFrameRate(unsigned short& rate)
{
    CCriticalSectionProtectScope scope(&m_lock);
    return m_pExtensionUnit ? ControlResult(m_pExtensionUnit->GetFrameRate(rate)) : kNoExtensionUnit;
}

HRESULT CCorvexCamera::GetFirmwareVersion(unsigned int& version)
{
    CCriticalSectionProtectScope scope(&m_lock);
    if (!m_pExtensionUnit)
        return kNoExtensionUnit;
    uint32_t read = 0;
    const HRESULT result = ControlResult(m_pExtensionUnit->GetFirmwareVersion(read));
    version = SUCCEEDED(result) ? read : 0;
    return result;
}

HRESULT CCorvexCamera::SetResolution(unsigned int width, unsigned int height)
{
    CCriticalSectionProtectScope scope(&m_lock);
    v4l2_cropcap capabilities{};
    capabilities.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (CUtility::xioctl(m_videoFd, VIDIOC_CROPCAP, &capabilities) != 0)
        return E_FAIL;
    v4l2_crop crop{};
    crop.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    crop.c = capabilities.defrect;
    if (CUtility::xioctl(m_videoFd, VIDIOC_S_CROP, &crop) != 0 && errno != EINVAL)
        return E_FAIL;
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = width;
    format.fmt.pix.height = height;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    format.fmt.pix.field = V4L2_FIELD_INTERLACED;
    if (CUtility::xioctl(m_videoFd, VIDIOC_S_FMT, &format) != 0)
        return E_FAIL;
    m_width = width;
    m_height = height;
    return S_OK;
}

bool CCorvexCamera::InitMMap()
{
    CCriticalSectionProtectScope scope(&m_lock);
    v4l2_requestbuffers request{};
    request.count = kBuffersWanted;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (CUtility::xioctl(m_videoFd, VIDIOC_REQBUFS, &request) != 0 || request.count < kBuffersWanted)
        return false;
    IDeviceIO& io = DeviceIOSeam::Current();
    for (unsigned int i = 0; i < request.count; ++i) {
        v4l2_buffer buffer{};
        buffer.index = i;
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        if (CUtility::xioctl(m_videoFd, VIDIOC_QUERYBUF, &buffer) != 0)
            return false;
        void* mapped = io.Mmap(buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_videoFd, buffer.m.offset);
        if (mapped == MAP_FAILED)
            return false;
        m_buffers.push_back(mapped);
        m_bufferLength = buffer.length;
        if (CUtility::xioctl(m_videoFd, VIDIOC_QBUF, &buffer) != 0)
            return false;
    }
    return true;
}

bool CCorvexCamera::UninitMMap()
{
    CCriticalSectionProtectScope scope(&m_lock);
    IDeviceIO& io = DeviceIOSeam::Current();
    for (void* buffer : m_buffers) {
        if (io.Munmap(buffer, m_bufferLength) != 0)
            return false;
    }
    m_buffers.clear();
    return true;
}

bool CCorvexCamera::AttachFilter(IBaseFilter* filter)
{
    CCriticalSectionProtectScope scope(&m_lock);
    if (!filter)
        return false;
    RemoveFilter(m_pFilter);
    m_pFilter = filter;
    return true;
}

bool CCorvexCamera::RemoveFilter(IBaseFilter*)
{
    CCriticalSectionProtectScope scope(&m_lock);
    m_pFilter = nullptr;
    return true;
}

bool CCorvexCamera::OnReceiveFrame()
{
    CCriticalSectionProtectScope scope(&m_lock);
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (CUtility::xioctl(m_videoFd, VIDIOC_DQBUF, &buffer) != 0)
        return false;
    if (buffer.index >= m_buffers.size()) {
        // A buffer this camera never mapped: nothing to read, give it back.
        return CUtility::xioctl(m_videoFd, VIDIOC_QBUF, &buffer) == 0;
    }
    VideoFrame frame;
    frame.format = VideoFrame::FORMAT_YUY2;
    frame.width = m_width;
    frame.height = m_height;
    // A driver's counts never reach past what this camera mapped.
    frame.bufferLength = std::min<uint32_t>(buffer.length, static_cast<uint32_t>(m_bufferLength));
    frame.bytesUsed = std::min(buffer.bytesused, frame.bufferLength);
    frame.data = static_cast<unsigned char*>(m_buffers[buffer.index]);
    if (frame.bufferLength >= sizeof(int64_t))
        SetFrameTimeStamp(frame.data, Microseconds(buffer.timestamp));
    if (m_pFilter)
        m_pFilter->OnFrame(&frame);
    const bool requeued = CUtility::xioctl(m_videoFd, VIDIOC_QBUF, &buffer) == 0;
    std::free(frame.extraBuffer);
    return requeued;
}
