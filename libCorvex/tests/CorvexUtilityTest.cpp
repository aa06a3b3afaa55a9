#include <gtest/gtest.h>

#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "CCorvexManager.h"
#include "CFakeCameraNodes.h"
#include "CUtility.h"
#include "LogRecorder.h"

namespace {

TEST(CorvexUtilityTest, SixtyFourBitFieldsAreBigEndian)
{
    unsigned char buffer[12] = {0xEE, 0xEE, 0, 0, 0, 0, 0, 0, 0, 0, 0xEE, 0xEE};
    CUtility::Set64BitInt(2, buffer, 0x0102030405060708ULL);
    const unsigned char expected[12] = {0xEE, 0xEE, 1, 2, 3, 4, 5, 6, 7, 8, 0xEE, 0xEE};
    EXPECT_EQ(0, std::memcmp(expected, buffer, sizeof buffer));
    EXPECT_EQ(0x0102030405060708ULL, CUtility::Get64BitInt(2, buffer));
    CUtility::Set64BitInt(0, buffer, 0xFFFFFFFFFFFFFFFFULL);
    EXPECT_EQ(0xFFFFFFFFFFFFFFFFULL, CUtility::Get64BitInt(0, buffer));
}

TEST(CorvexUtilityTest, MakerCamerasAreRecognisedInAnyCase)
{
    const struct {
        const char* path;
        bool expected;
    } cases[] = {
        {"0b8c_b000_1234", true},   {"0B8C_B000_", true},      {"x0b8c_b000", true},
        {"0b8c_b001_1234", false},  {"046d_b000_1234", false}, {"0b8cb000", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CUtility::IsUSBDeviceACorvex(c.path)) << c.path;
}

TEST(CorvexUtilityTest, CaptureDevicesCanCaptureAndStream)
{
    const unsigned int capture = 0x00000001, streaming = 0x04000000;
    const struct {
        const char* name;
        bool addNode;
        bool failQueryCap;
        unsigned int capabilities;
        bool expected;
    } cases[] = {
        {"capture and streaming", true, false, capture | streaming, true},
        {"capture only", true, false, capture, false},
        {"streaming only", true, false, streaming, false},
        {"capabilities unreadable", true, true, capture | streaming, false},
        {"no node", false, false, 0, false},
    };
    for (const auto& c : cases) {
        CFakeV4L2Device device;
        CFakeV4L2NodeSetup setup;
        setup.failQueryCap = c.failQueryCap;
        setup.capabilities = c.capabilities;
        if (c.addNode)
            device.AddNode("/dev/video0", setup);
        EXPECT_EQ(c.expected, CUtility::IsCaptureDevice("/dev/video0")) << c.name;
        const CFakeV4L2NodeRecord record = device.Record("/dev/video0");
        EXPECT_EQ(record.opens, record.closes) << c.name;
    }
    EXPECT_TRUE(CUtility::IsCaptureDevice(nullptr));
}

TEST(CorvexUtilityTest, IoctlResultAndErrnoPassUnchanged)
{
    CFakeV4L2Device device;
    device.AddNode("/dev/video0");
    const int fd = device.Open("/dev/video0", 0);
    int type = 0;
    errno = 0;
    EXPECT_EQ(-1, CUtility::xioctl(fd, VIDIOC_DQBUF, &type));  // nothing captured
    EXPECT_EQ(EAGAIN, errno);
    EXPECT_EQ(0, CUtility::xioctl(fd, VIDIOC_STREAMON, &type));
    device.Close(fd);
}

TEST(CorvexErrorLogTest, LogsThePrefixAndTheMessageAsTextAndReturnsTheCode)
{
    const struct {
        const char* name;
        HRESULT code;
        const wchar_t* format;
        const wchar_t* argument;
        const wchar_t* expected;
    } cases[] = {
        {"no message", static_cast<HRESULT>(0x8000FFFF), nullptr, nullptr, L"Error: (0x8000ffff). "},
        {"message", E_FAIL, L"camera %s", L"left", L"Error: (0x80004005). camera left"},
        {"percent in the argument", E_INVALIDARG, L"%s", L"100% %d %s", L"Error: (0x80070057). 100% %d %s"},
        {"success code", 0, L"done", nullptr, L"Error: (0x00000000). done"},
    };
    for (const auto& c : cases) {
        zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
        EXPECT_EQ(c.code, CCorvexManager::SendErrorLog(L"libCorvex/release/Linux/CorvexCamera", 42, 1, c.code,
                                                       c.format, c.argument))
            << c.name;
        const std::vector<zbtest::CLogRecorder::Line> lines = log.Lines();
        ASSERT_EQ(1u, lines.size()) << c.name;
        EXPECT_EQ(c.expected, lines[0].text) << c.name;
        EXPECT_EQ(L"libCorvex/release/Linux/CorvexCamera", lines[0].file);
        EXPECT_EQ(42u, lines[0].line);
    }
}

TEST(CorvexErrorLogTest, WithoutConsumerNothingIsLoggedAndTheCodeReturned)
{
    ASSERT_EQ(nullptr, CCorvexManager::GetLogProducer()->GetLogConsumer());
    EXPECT_EQ(E_FAIL, CCorvexManager::SendErrorLog(L"f", 1, 1, E_FAIL, L"%s", L"x"));
    EXPECT_EQ(&corvexLogProducer_G, CCorvexManager::GetLogProducer());
}

}  // namespace
