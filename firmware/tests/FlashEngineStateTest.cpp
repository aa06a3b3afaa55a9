// The engine's decisions on replies during a flash, driven through its reply slots with a device
// in boot mode on USB that answers nothing itself: the repeat of the older units' device-type
// query, the device type check, and the power override's repeats.
#include <gtest/gtest.h>

#include <QMetaObject>

#include <functional>

#include "FlashEngineTestSupport.h"
#include "QtEventually.h"
#include "StubConnection.h"

namespace flash_engine_state {

using fwtest::Lines;

// A device on USB in boot mode (product id 0xFF) that takes every write and never answers.
class SilentBootDevice : public zbtest::StubConnection {
public:
    SilentBootDevice() : StubConnection(Record()) {}
    static tagZBCONNECTIONINFO Record()
    {
        tagZBCONNECTIONINFO info;
        info.m_eProductFamily = ZB_FAMILY_PROTOCOL2;
        info.m_nPortType = ZB_PORT_USB;
        info.m_nUSBProductID = 0xFF;
        info.m_strDevicePath = "001:009:0";
        return info;
    }
    int Open() override { return 0; }
};

class FlashEngineStateTest : public fwtest::FlashEngineFixture {
protected:
    // A flash of the silent device, held where its type is asked after the reboot.
    void FlashUntilTheTypeQuery(unsigned char deviceType, bool asic)
    {
        m_main = fwtest::HexImageFile("60-1.0.0.2-APP.hex", {{0, 0x100}});
        m_engine->setFirmwareObject(m_main.get());
        CDeviceInformation device;
        device.m_pZBConnection = new SilentBootDevice;
        device.m_ucDeviceType = deviceType;
        device.m_nAppID = 7;
        device.m_bPellionASIC = asic;
        testing::internal::CaptureStderr();
        m_engine->setZBConnection(device);
        testing::internal::GetCapturedStderr();
        m_engine->flashDevice();
        m_engine->queryDeviceType();
        m_recorder->Clear();
    }
    void Reply(unsigned char type, unsigned char cameraType, int cameras)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(m_engine.get(), "onQueryDeviceTypeDone", Q_ARG(unsigned char, type),
                                              Q_ARG(unsigned char, cameraType), Q_ARG(int, cameras)));
    }

    std::unique_ptr<CFirmwareObject> m_main;
};

TEST_F(FlashEngineStateTest, AnOlderUnitInBootModeIsAskedAgainUntilItListsItsCamerasThenTheFlashFails)
{
    FlashUntilTheTypeQuery(0x60, false);
    for (int repeat = 0; repeat < 3; ++repeat) {
        Reply(0x60, 0x37, 2);  // the cameras differ from the ones known (none)
        EXPECT_EQ(Lines({"queryDeviceTypeBegin"}), m_recorder->All()) << "repeat " << repeat;
        m_recorder->Clear();
    }
    Reply(0x60, 0x37, 2);
    EXPECT_EQ("flashDeviceDone false 0", m_recorder->Starting("flashDeviceDone").at(0));
    EXPECT_FALSE(m_engine->isFlashing());
}

struct TypeCase {
    unsigned char known;
    bool asic;
    unsigned char reported;
    bool goesOn;
    unsigned char typeAfter;
};

TEST_F(FlashEngineStateTest, TheReportedTypeMustStayTheSameUnlessTheUnitHasTheNewerChip)
{
    const TypeCase cases[] = {
        {0x63, false, 0x63, true, 0x63},
        {0x53, false, 0x0C, true, 0x53},  // two names of one board
        {0x63, false, 0x64, false, 0x63},
        {0x63, true, 0x64, true, 0x64},
    };
    // The queries that follow go unanswered: their repeats end the flash soon.
    FlashEngineTimings timings = m_engine->timings();
    timings.queryMs = 100;
    m_engine->setTimings(timings);
    for (const TypeCase& type : cases) {
        FlashUntilTheTypeQuery(type.known, type.asic);
        Reply(type.reported, 0, 0);
        const Lines lines = m_recorder->All();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(type.goesOn, m_recorder->Has("queryAppIDBegin")) << int(type.known) << " " << int(type.reported);
        EXPECT_EQ(!type.goesOn, m_recorder->Has("flashDeviceDone false 0"));
        EXPECT_EQ(type.typeAfter, m_engine->currentDevice().m_ucDeviceType);
        // During a flash an unanswered query is repeated three times, then the flash fails.
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !m_engine->isFlashing(); }, kWaitMs));
        if (type.goesOn) {
            EXPECT_EQ(4u, m_recorder->Starting("queryAppIDBegin").size());
            EXPECT_EQ(Lines({"flashDeviceDone false 0"}), m_recorder->Starting("flashDeviceDone"));
        }
        m_engine->clearZBConnection(true);
    }
}

TEST_F(FlashEngineStateTest, AnUnansweredPowerOverrideIsRepeatedThreeTimesThenReportsAFailedEnd)
{
    FlashEngineTimings timings = m_engine->timings();
    timings.powerOverrideMs = 100;
    m_engine->setTimings(timings);
    CDeviceInformation device;
    device.m_pZBConnection = new SilentBootDevice;
    device.m_ucDeviceType = 0x63;
    testing::internal::CaptureStderr();
    m_engine->setZBConnection(device);
    testing::internal::GetCapturedStderr();
    m_recorder->Clear();

    m_engine->sendPowerOverride();
    ASSERT_TRUE(Recorded("flashDeviceDone false 0")) << Log();
    EXPECT_EQ(4u, m_recorder->Starting("sendPowerOverrideTimeout").size());
    EXPECT_EQ(0u, m_engine->step());
}

struct RefusalCase {
    std::function<void(CDeviceFlashEngine&)> start;
    unsigned char refused;
    Lines lines;  // after the Begin signal
};

TEST_F(FlashEngineStateTest, ARefusedCommandStopsTheTimerAndIsUnsupportedOrATimeOutOfItsStep)
{
    FlashEngineTimings timings = m_engine->timings();
    timings.queryMs = 100;
    timings.powerOverrideMs = 100;
    m_engine->setTimings(timings);
    CDeviceInformation device;
    device.m_pZBConnection = new SilentBootDevice;
    device.m_ucDeviceType = 0x60;
    testing::internal::CaptureStderr();
    m_engine->setZBConnection(device);
    testing::internal::GetCapturedStderr();
    const RefusalCase cases[] = {
        {[](CDeviceFlashEngine& e) { e.queryAppID(); }, 0x80, {"queryAppIDBegin", "queryAppIDUnsupported"}},
        {[](CDeviceFlashEngine& e) { e.queryFileSystemVersion(); }, 0x80,
         {"queryFileSystemVersionBegin", "queryFileSystemVersionUnsupported"}},
        // A step without an Unsupported signal for the information query: nothing.
        {[](CDeviceFlashEngine& e) { e.queryDeviceCapability(); }, 0x80, {"queryDeviceCapabilityBegin"}},
        {[](CDeviceFlashEngine& e) { e.sendPowerOverride(); }, 0x90, {"sendPowerOverrideUnsupported"}},
        // Any other refusal is the step's time-out.
        {[](CDeviceFlashEngine& e) { e.queryDeviceType(); }, 0x01, {"queryDeviceTypeBegin", "queryDeviceTypeTimeout"}},
    };
    for (const RefusalCase& refusal : cases) {
        m_recorder->Clear();
        refusal.start(*m_engine);
        ASSERT_TRUE(QMetaObject::invokeMethod(m_engine.get(), "onCommandUnsupported",
                                              Q_ARG(unsigned char, refusal.refused)));
        // The step's timer was stopped: no time-out follows.
        zbtest::EventuallyHandlingEvents([] { return false; }, 3 * timings.queryMs);
        EXPECT_EQ(refusal.lines, m_recorder->All()) << "refused 0x" << std::hex << int(refusal.refused);
    }
}

TEST(FlashEngineTimingsTest, ScalingReachesEveryPeriodAndKeepsEachAtLeastOneMillisecond)
{
    // The table is a run of int periods: a period left out of the scaling would stay at its value.
    static_assert(sizeof(FlashEngineTimings) % sizeof(int) == 0, "the table holds periods alone");
    constexpr size_t kPeriods = sizeof(FlashEngineTimings) / sizeof(int);
    const FlashEngineTimings device;
    const struct {
        double factor;
        int (*expected)(int);
    } cases[] = {
        {0.5, [](int ms) { return ms / 2; }},
        {0.0, [](int) { return 1; }},
    };
    for (const auto& scaling : cases) {
        const FlashEngineTimings scaled = device.Scaled(scaling.factor);
        const int* before = reinterpret_cast<const int*>(&device);
        const int* after = reinterpret_cast<const int*>(&scaled);
        for (size_t i = 0; i < kPeriods; ++i)
            EXPECT_EQ(scaling.expected(before[i]), after[i]) << "period " << i << " times " << scaling.factor;
    }
}

}  // namespace flash_engine_state
