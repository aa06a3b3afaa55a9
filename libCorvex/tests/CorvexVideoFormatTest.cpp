#include <gtest/gtest.h>

#include <linux/videodev2.h>

#include <string>
#include <vector>

#include "CFakeCameraNodes.h"
#include "CFilterGraphBase.h"

namespace {

typedef CFilterGraphData::CVideoFormat CVideoFormat;

std::vector<std::string> Listed(const std::vector<CFakeV4L2Format>& offered, const wchar_t* subtype)
{
    CFakeV4L2Device device;
    CFakeV4L2NodeSetup setup;
    setup.formats = offered;
    device.AddNode("/dev/video0", setup);
    const int fd = device.Open("/dev/video0", 0);
    CAtlArray<CVideoFormat> formats;
    EXPECT_EQ(S_OK, CFilterGraphBase::GetSupportedVideoFormats(1, fd, subtype, formats));
    device.Close(fd);
    std::vector<std::string> texts;
    for (unsigned i = 0; i < formats.GetCount(); ++i) {
        const CVideoFormat& f = formats[i];
        texts.push_back(std::string(CAtlStringA(f.GetSubtype())) + " " + std::to_string(f.m_width) + "x" +
                        std::to_string(f.m_height) + "@" + std::to_string(f.m_frameRate));
    }
    return texts;
}

TEST(CorvexVideoFormatTest, ListsDiscreteSizesAndIntervalsOfTheSubtypeInDriverOrder)
{
    const std::vector<CFakeV4L2Format> offered = {
        {V4L2_PIX_FMT_MJPEG, {{1280, 720, {{1, 30}}}}},
        {V4L2_PIX_FMT_YUYV,
         {{640, 256, {{1, 30}, {1, 60}, {1001, 30000}}},
          {320, 240, {{1, 15}, {1, 5, false}}},          // a stepwise interval adds nothing
          {800, 600, {{1, 30}}, false}}},                 // nor does a stepwise size
        {V4L2_PIX_FMT_GREY, {{640, 480, {{1, 30}}}}},
    };
    EXPECT_EQ((std::vector<std::string>{"YUY2 640x256@30", "YUY2 640x256@60", "YUY2 640x256@29",
                                        "YUY2 320x240@15"}),
              Listed(offered, L"YUY2"));
    EXPECT_EQ((std::vector<std::string>{"MJPEG 1280x720@30"}), Listed(offered, L"MJPEG"));
    EXPECT_EQ((std::vector<std::string>{" 640x480@30"}), Listed(offered, L"")) << "unknown formats have no name";
    EXPECT_TRUE(Listed({}, L"YUY2").empty());
}

TEST(CorvexVideoFormatTest, IntervalsWithNumeratorZeroAreSkipped)
{
    const std::vector<CFakeV4L2Format> offered = {{V4L2_PIX_FMT_YUYV, {{640, 80, {{0, 30}, {1, 30}, {0, 0}}}}}};
    EXPECT_EQ((std::vector<std::string>{"YUY2 640x80@30"}), Listed(offered, L"YUY2"));
}

TEST(CorvexVideoFormatTest, WantedFormatMustMatchExactly)
{
    CAtlArray<CVideoFormat> formats;
    formats.Add(CVideoFormat(640, 256, 60, L"YUY2"));
    formats.Add(CVideoFormat(640, 256, 30, L"YUY2"));
    const struct {
        CVideoFormat wanted;
        bool expected;
    } cases[] = {
        {CVideoFormat(640, 256, 30, L"YUY2"), true},
        {CVideoFormat(640, 256, 29, L"YUY2"), false},
        {CVideoFormat(640, 255, 30, L"YUY2"), false},
        {CVideoFormat(640, 256, 30, L"MJPEG"), false},
        {CVideoFormat(640, 256, 30, L"yuy2"), false},
    };
    for (const auto& c : cases) {
        CFilterGraphData description;
        description.SetVideoFormat(c.wanted);
        EXPECT_EQ(c.expected, CFilterGraphBase::IsSupportedFormat(formats, &description))
            << c.wanted.m_height << " " << c.wanted.m_frameRate;
    }
    EXPECT_FALSE(CFilterGraphBase::IsSupportedFormat(formats, nullptr));
}

TEST(CorvexVideoFormatTest, DescriptionsCompareEveryPart)
{
    CFilterGraphData a, b;
    EXPECT_TRUE(a == b);
    a.SetFilterMode(CFilterGraphData::FILTER_MODE_STRIPE | CFilterGraphData::FILTER_MODE_RENDER);
    EXPECT_TRUE(a.IsFilterMode(CFilterGraphData::FILTER_MODE_RENDER));
    EXPECT_FALSE(a.IsFilterMode(CFilterGraphData::FILTER_MODE_PREVIEW));
    EXPECT_FALSE(a == b);
    a.ClearFilterMode(CFilterGraphData::FILTER_MODE_STRIPE | CFilterGraphData::FILTER_MODE_RENDER);
    EXPECT_TRUE(a == b);
    a.SetStripeWindow({1, 2, 3, 4});
    EXPECT_FALSE(a == b);
    b = a;
    EXPECT_TRUE(a == b);
    std::wstring longName(300, L'x');
    a.GetVideoFormat()->SetSubtype(longName.c_str());
    EXPECT_EQ(255u, std::wcslen(a.GetVideoFormat()->GetSubtype()));
}

}  // namespace
