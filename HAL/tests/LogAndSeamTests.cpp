#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCorvexManager.h"
#include "CDeviceRoots.h"
#include "HalLogProducer.h"
#include "IZBConnection.h"

namespace {

struct Line {
    std::wstring file;
    unsigned long line;
    unsigned char level;
    std::wstring text;
};

class RecordingConsumer : public ILogConsumer {
public:
    void OnReceiveLog(const wchar_t* file, unsigned long line, unsigned char level, const wchar_t* text) override
    {
        lines.push_back({file, line, level, text});
    }
    std::vector<Line> lines;
};

// Keeps only the levels of its mask, and counts the questions it is asked.
class MaskedConsumer : public RecordingConsumer {
public:
    explicit MaskedConsumer(unsigned char mask) : m_mask(mask) {}
    bool WantsLevel(unsigned char level) const override
    {
        ++asked;
        return (level & m_mask) != 0;
    }
    mutable int asked = 0;

private:
    unsigned char m_mask;
};

}  // namespace

TEST(LogProducer, ForwardsFormattedLinesOnlyWhileAConsumerIsAttached)
{
    ILogProducer producer;
    RecordingConsumer consumer;
    producer.SendLog(L"HAL/Unix/X.cpp", 1, 1, L"dropped %d", 1);

    producer.SetLogConsumer(&consumer);
    producer.SendLog(L"HAL/Unix/X.cpp", 42, 16, L"Return %d from %s.", 64, L"GetUSBHIDInputReportByteLength");
    producer.SetLogConsumer(nullptr);
    producer.SendLog(L"HAL/Unix/X.cpp", 3, 1, L"dropped too");

    ASSERT_EQ(consumer.lines.size(), 1u);
    EXPECT_EQ(consumer.lines[0].file, L"HAL/Unix/X.cpp");
    EXPECT_EQ(consumer.lines[0].line, 42u);
    EXPECT_EQ(consumer.lines[0].level, 16);
    EXPECT_EQ(consumer.lines[0].text, L"Return 64 from GetUSBHIDInputReportByteLength.");
}

TEST(LogProducer, LevelsTheConsumerDropsAreNeitherFormattedNorDelivered)
{
    ILogProducer producer;
    MaskedConsumer consumer(0x01);
    producer.SetLogConsumer(&consumer);
    EXPECT_TRUE(producer.WantsLevel(1));
    EXPECT_FALSE(producer.WantsLevel(8));
    producer.SendLog(L"HAL/Unix/X.cpp", 1, 8, L"raw %d", 1);
    producer.SendLog(L"HAL/Unix/X.cpp", 2, 1, L"kept %d", 2);
    ASSERT_EQ(consumer.lines.size(), 1u);
    EXPECT_EQ(consumer.lines[0].text, L"kept 2");
    producer.SetLogConsumer(nullptr);
    EXPECT_FALSE(producer.WantsLevel(1));
}

TEST(LogProducer, GlobalProducersStartDetached)
{
    EXPECT_EQ(halLogProducer_G.GetLogConsumer(), nullptr);
    EXPECT_EQ(corvexLogProducer_G.GetLogConsumer(), nullptr);
}

TEST(DeviceSeams, OverridesNestAndRestoreTheSystemObject)
{
    EXPECT_EQ(&DeviceRootsSeam::Current(), &SystemDeviceRoots());
    EXPECT_EQ(DeviceRootsSeam::Current().Resolve("/dev/usb/"), "/dev/usb/");
    CDeviceRoots outer("/tmp/a");
    {
        DeviceRootsSeam::CScopedOverride useOuter(outer);
        EXPECT_EQ(DeviceRootsSeam::Current().Resolve("/sys/class/tty"), "/tmp/a/sys/class/tty");
        CDeviceRoots inner("/tmp/b");
        {
            DeviceRootsSeam::CScopedOverride useInner(inner);
            EXPECT_EQ(DeviceRootsSeam::Current().Resolve("/dev"), "/tmp/b/dev");
        }
        EXPECT_EQ(&DeviceRootsSeam::Current(), &outer);
    }
    EXPECT_EQ(&DeviceRootsSeam::Current(), &SystemDeviceRoots());
}

TEST(ConnectionRecord, StartsEmptyAndCopiesEveryField)
{
    tagZBCONNECTIONINFO empty;
    EXPECT_EQ(empty.m_eProductFamily, ZB_FAMILY_LEGACY);
    EXPECT_EQ(empty.m_nPortType, 0);
    EXPECT_TRUE(empty.m_strDevicePath.IsEmpty());
    EXPECT_TRUE(empty.m_strFriendlyPortName.IsEmpty());
    EXPECT_TRUE(empty.m_strModelName.IsEmpty());
    EXPECT_FALSE(empty.m_bIsAutoDetected || empty.m_bIsHID || empty.m_bIsUSB || empty.m_bIsConnectedToPoweredHub ||
                 empty.m_bReserved1 || empty.m_bReserved2);
    EXPECT_EQ(empty.m_nUSBVersion + empty.m_nUSBProductID + empty.m_nHIDUsagePage + empty.m_nHIDUsage +
                  empty.m_nModelTypeID + empty.m_nDeviceTypeID,
              0);

    tagZBCONNECTIONINFO info;
    info.m_eProductFamily = ZB_FAMILY_CAMERA;
    info.m_nPortType = ZB_PORT_CAMERA;
    info.m_strDevicePath = L"001:004:0";
    info.m_strFriendlyPortName = L"ZENTA Board (0x7d) - on USB";
    info.m_strUSBSerialNumber = L"SN1";
    info.m_bIsAutoDetected = info.m_bIsHID = info.m_bIsUSB = true;
    info.m_nUSBVersion = 0x0102;
    info.m_nUSBProductID = 0x007D;
    info.m_nHIDUsagePage = 0xFF00;
    info.m_nHIDUsage = 1;
    info.m_strAssociatedDevicePath = L"001:005:0";
    info.m_strModelName = L"ZB350 (Kavio)";
    info.m_nModelTypeID = 171;
    info.m_nDeviceTypeID = 125;

    tagZBCONNECTIONINFO copy = info;
    info.m_strDevicePath = L"changed";
    EXPECT_EQ(copy.m_eProductFamily, ZB_FAMILY_CAMERA);
    EXPECT_EQ(copy.m_nPortType, ZB_PORT_CAMERA);
    EXPECT_EQ(copy.m_strDevicePath, CAtlString(L"001:004:0"));
    EXPECT_EQ(copy.m_strUSBSerialNumber, CAtlString(L"SN1"));
    EXPECT_TRUE(copy.m_bIsAutoDetected && copy.m_bIsHID && copy.m_bIsUSB);
    EXPECT_EQ(copy.m_nUSBVersion, 0x0102);
    EXPECT_EQ(copy.m_nHIDUsagePage, 0xFF00);
    EXPECT_EQ(copy.m_strAssociatedDevicePath, CAtlString(L"001:005:0"));
    EXPECT_EQ(copy.m_strModelName, CAtlString(L"ZB350 (Kavio)"));
    EXPECT_EQ(copy.m_nModelTypeID, 171);
    EXPECT_EQ(copy.m_nDeviceTypeID, 125);
}
