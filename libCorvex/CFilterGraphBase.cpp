#include "CFilterGraphBase.h"

#include <linux/videodev2.h>
#include <sys/select.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <new>

#include "CCorvexBoard.h"
#include "CCorvexManager.h"
#include "CSyncFilterBase.h"
#include "CUtility.h"
#include "CYUY2ToGrayscale.h"
#include "ICorvexCamera.h"

namespace {

const wchar_t kGraphSource[] = L"libCorvex/release/Linux/FilterGraphBase";
const wchar_t kImPGraphSource[] = L"libCorvex/release/Linux/CorvexFilterGraph";
const unsigned kSelectSeconds = 1;

const wchar_t* SubtypeName(uint32_t pixelFormat)
{
    switch (pixelFormat) {
    case V4L2_PIX_FMT_YUYV:
        return L"YUY2";
    case V4L2_PIX_FMT_MJPEG:
        return L"MJPEG";
    default:
        return L"";
    }
}

void AddIntervals(int descriptor, uint32_t pixelFormat, uint32_t width, uint32_t height, const wchar_t* name,
                  CAtlArray<CFilterGraphBase::CVideoFormat>& formats)
{
    v4l2_frmivalenum interval{};
    interval.pixel_format = pixelFormat;
    interval.width = width;
    interval.height = height;
    for (interval.index = 0; CUtility::xioctl(descriptor, VIDIOC_ENUM_FRAMEINTERVALS, &interval) == 0;
         ++interval.index) {
        if (interval.type != V4L2_FRMIVAL_TYPE_DISCRETE || interval.discrete.numerator == 0)
            continue;
        const uint32_t rate = interval.discrete.denominator / interval.discrete.numerator;
        formats.Add(CFilterGraphBase::CVideoFormat(static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                                                   static_cast<uint16_t>(rate), name));
    }
}

}  // namespace

HRESULT CFilterGraphBase::GetSupportedVideoFormats(unsigned char, int descriptor, const wchar_t* subtype,
                                                   CAtlArray<CVideoFormat>& formats)
{
    const wchar_t* wanted = subtype ? subtype : L"";
    v4l2_fmtdesc format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (format.index = 0; CUtility::xioctl(descriptor, VIDIOC_ENUM_FMT, &format) == 0; ++format.index) {
        const wchar_t* name = SubtypeName(format.pixelformat);
        if (std::wcscmp(name, wanted) != 0)
            continue;
        v4l2_frmsizeenum size{};
        size.pixel_format = format.pixelformat;
        for (size.index = 0; CUtility::xioctl(descriptor, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
            if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE)
                AddIntervals(descriptor, format.pixelformat, size.discrete.width, size.discrete.height, name, formats);
        }
    }
    return S_OK;
}

bool CFilterGraphBase::IsSupportedFormat(CAtlArray<CVideoFormat>& formats, CFilterGraphData* description)
{
    if (!description)
        return false;
    const CVideoFormat& wanted = *description->GetVideoFormat();
    for (unsigned i = 0; i < formats.GetCount(); ++i) {
        if (formats[i] == wanted)
            return true;
    }
    return false;
}

HRESULT CFilterGraphBase::ConfigureSrcFilter(ICorvexCamera* camera, CFilterGraphData* description)
{
    if (!camera || !description)
        return E_FAIL;
    const CVideoFormat* format = description->GetVideoFormat();
    if (camera->SetResolution(format->m_width, format->m_height) < 0)
        return E_FAIL;
    if (!camera->InitMMap())
        return E_FAIL;
    return S_OK;
}

CFilterGraphBase::CFilterGraphBase(CCorvexBoard* board) : m_pBoard(board) {}

CFilterGraphBase::~CFilterGraphBase()
{
    // A graph deleted while capturing would otherwise wait for ever.
    {
        CCriticalSectionProtectScope scope(&m_lock);
        m_bStopRequest = true;
    }
    wait();
    TearDownFilterGraphs();
}

HRESULT CFilterGraphBase::StartGraph()
{
    for (unsigned char i = 0; i < 2; ++i) {
        ICorvexCamera* camera = nullptr;
        if (FAILED(m_pBoard->GetCamera(i, &camera)) || !camera)
            return E_FAIL;
        camera->OpenDevice();
    }
    // A graph that cannot be built does not stream: the cameras opened above are closed again.
    const HRESULT built = BuildGraph();
    if (FAILED(built)) {
        for (unsigned char i = 0; i < 2; ++i) {
            ICorvexCamera* camera = nullptr;
            if (SUCCEEDED(m_pBoard->GetCamera(i, &camera)) && camera) {
                camera->UninitMMap();
                camera->CloseDevice();
            }
        }
        return built;
    }
    for (unsigned char i = 0; i < 2; ++i) {
        ICorvexCamera* camera = nullptr;
        if (FAILED(m_pBoard->GetCamera(i, &camera)) || !camera || !camera->StartStreaming())
            return E_FAIL;
    }
    start(QThread::InheritPriority);
    return S_OK;
}

HRESULT CFilterGraphBase::StopGraph()
{
    {
        CCriticalSectionProtectScope scope(&m_lock);
        m_bStopRequest = true;
    }
    if (!wait())
        return S_OK;
    CCriticalSectionProtectScope scope(&m_lock);
    for (unsigned char i = 0; i < 2; ++i) {
        ICorvexCamera* camera = nullptr;
        if (FAILED(m_pBoard->GetCamera(i, &camera)) || !camera)
            return E_FAIL;
        camera->StopStreaming();
        camera->UninitMMap();
        camera->CloseDevice();
    }
    return S_OK;
}

void CFilterGraphBase::run()
{
    while (OnReceiveFrame()) {
        CCriticalSectionProtectScope scope(&m_lock);
        if (m_bStopRequest) {
            m_bStopRequest = false;
            return;
        }
    }
}

bool CFilterGraphBase::OnReceiveFrame()
{
    ICorvexCamera* cameras[2] = {};
    fd_set readable;
    FD_ZERO(&readable);
    int highest = -1;
    for (unsigned char i = 0; i < 2; ++i) {
        if (FAILED(m_pBoard->GetCamera(i, &cameras[i])) || !cameras[i])
            return false;
        const int descriptor = cameras[i]->GetCameraHandle();
        if (descriptor < 0 || descriptor >= FD_SETSIZE)
            return false;
        FD_SET(descriptor, &readable);
        highest = std::max(highest, descriptor);
    }
    timeval timeout{kSelectSeconds, 0};
    const int ready = ::select(highest + 1, &readable, nullptr, nullptr, &timeout);
    if (ready < 0) {
        std::perror("select error");
        return false;
    }
    if (ready == 0) {
        std::printf("No frames in %u.%06u seconds\n", kSelectSeconds, 0u);
        std::fflush(stdout);
        return true;
    }
    for (unsigned char i = 0; i < 2; ++i) {
        if (FD_ISSET(cameras[i]->GetCameraHandle(), &readable) && !cameras[i]->OnReceiveFrame())
            return false;
    }
    return true;
}

HRESULT CFilterGraphBase::BuildCommonGraph(IBaseFilter* first, unsigned char index)
{
    ICorvexCamera* camera = nullptr;
    const HRESULT had = m_pBoard->GetCamera(index, &camera);
    if (FAILED(had) || !camera)
        return CCorvexManager::SendErrorLog(kGraphSource, __LINE__, 1, FAILED(had) ? had : E_FAIL, nullptr);
    CFilterGraphData* description = camera->GetFilterGraphData();
    CAtlArray<CVideoFormat> formats;
    const HRESULT listed =
        GetSupportedVideoFormats(index, camera->GetCameraXUHandle(), description->GetVideoFormat()->GetSubtype(), formats);
    if (FAILED(listed))
        return listed;
    if (!IsSupportedFormat(formats, description))
        return CCorvexManager::SendErrorLog(kGraphSource, __LINE__, 1, E_UNEXPECTED, L"Is not supported Video Format");
    const HRESULT configured = ConfigureSrcFilter(camera, description);
    if (FAILED(configured))
        return configured;
    camera->AttachFilter(first);
    return S_OK;
}

void CFilterGraphBase::TearDownFilterGraphs()
{
    CCriticalSectionProtectScope scope(&m_lock);
    // A camera outlives its graph: it must not keep a pointer to a deleted filter.
    for (unsigned char i = 0; m_pBoard && i < 2; ++i) {
        ICorvexCamera* camera = nullptr;
        if (!m_filters.empty() && SUCCEEDED(m_pBoard->GetCamera(i, &camera)) && camera)
            camera->RemoveFilter(m_filters.front());
    }
    for (IBaseFilter* filter : m_filters)
        delete filter;
    m_filters.clear();
}

HRESULT CImPFilterGraph::BuildGraph()
{
    CCriticalSectionProtectScope scope(&m_lock);
    IBaseFilter* sync = nullptr;
    CreateSyncFilter(&sync);  // its failure is logged; the converters are built all the same
    if (sync)
        AddFilter(sync);
    for (unsigned char i = 0; i < 2; ++i) {
        IBaseFilter* converter = new CYUY2ToGrayscale(i);
        AddFilter(converter);
        const HRESULT built = BuildCommonGraph(converter, i);
        if (FAILED(built))
            return built;
        converter->AttachFilter(sync);
    }
    return S_OK;
}

HRESULT CFullImPFilterGraph::CreateSyncFilter(IBaseFilter** filter)
{
    *filter = new (std::nothrow) CFullImpSyncFilter(m_pBoard);
    return *filter ? S_OK : CCorvexManager::SendErrorLog(kImPGraphSource, __LINE__, 1, E_OUTOFMEMORY, nullptr);
}

HRESULT CNormalImPFilterGraph::CreateSyncFilter(IBaseFilter** filter)
{
    *filter = new (std::nothrow) CNormalImPSyncFilter(m_pBoard);
    return *filter ? S_OK : CCorvexManager::SendErrorLog(kImPGraphSource, __LINE__, 1, E_OUTOFMEMORY, nullptr);
}
