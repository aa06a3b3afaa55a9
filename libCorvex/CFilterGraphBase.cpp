#include "CFilterGraphBase.h"

#include <linux/videodev2.h>

#include <cwchar>

#include "CUtility.h"

namespace {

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
