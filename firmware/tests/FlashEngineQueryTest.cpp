// The engine's query steps against the flashable simulator over a pty: Begin and Done per step,
// a silent device's time-out, a refused query's Unsupported signal, and no repeat outside a flash.
#include <gtest/gtest.h>

#include "FlashEngineTestSupport.h"
#include "QtEventually.h"

namespace flash_engine_queries {

using fwtest::Lines;

zbtest::CFlashableDevice::Options CameraBoard()
{
    zbtest::CFlashableDevice::Options device;
    device.deviceType = 0x60;
    device.cameraType = 0x37;
    device.cameraCount = 2;
    device.cameraMask = 0x03;
    device.applicationId = 5;
    device.capability = {0x80};  // top bit: the unit has the newer chip
    device.cameraChannelMode = 0x05;
    device.serialNumber = "ZB12345678";
    device.versions = {{3, {1, 4, 2, 7}}, {5, {1, 0, 0, 26}}, {7, {2, 0, 0, 1}}, {22, {3, 1, 0, 0}}, {24, {4, 0, 1, 2}}};
    return device;
}

struct QueryCase {
    void (CDeviceFlashEngine::*query)();
    unsigned step;
    Lines lines;
};

class FlashEngineQueryTest : public fwtest::FlashEngineFixture {
protected:
    // Runs the query and waits for `count` lines.
    Lines Run(void (CDeviceFlashEngine::*query)(), size_t count)
    {
        m_recorder->Clear();
        (m_engine.get()->*query)();
        zbtest::EventuallyHandlingEvents([&] { return m_recorder->All().size() >= count; }, kWaitMs);
        return m_recorder->All();
    }
};

TEST_F(FlashEngineQueryTest, EachQueryAnnouncesItsBeginAndItsDoneWithTheReplysValues)
{
    StartDevice(CameraBoard());
    ConnectBoard1(0x60, 5);
    const QueryCase cases[] = {
        {&CDeviceFlashEngine::queryDeviceType, 2, {"queryDeviceTypeBegin", "queryDeviceTypeDone 0x60 0x37 2"}},
        {&CDeviceFlashEngine::queryDeviceCapability, 3,
         {"queryDeviceCapabilityBegin", "queryDeviceCapabilityDone 0x60 0x37 true"}},
        {&CDeviceFlashEngine::queryCameraChannelMode, 4,
         {"queryCameraChannelModeBegin", "queryCameraChannelModeDone 0x05"}},
        {&CDeviceFlashEngine::queryCameraAddress, 5, {"queryCameraAddressBegin", "queryCameraAddressDone 0x03"}},
        {&CDeviceFlashEngine::querySerialNumber, 6, {"querySerialNumberBegin", "querySerialNumberDone ZB12345678"}},
        {&CDeviceFlashEngine::queryAppID, 7, {"queryAppIDBegin", "queryAppIDDone 5"}},
        {&CDeviceFlashEngine::queryApplicationVersion, 8,
         {"queryApplicationVersionBegin", "queryApplicationVersionDone 1 4 2 7"}},
        {&CDeviceFlashEngine::queryBootloaderVersion, 9,
         {"queryBootloaderVersionBegin", "queryBootloaderVersionDone 1 0 0 26"}},
        {&CDeviceFlashEngine::queryManufacturingVersion, 10,
         {"queryManufacturingVersionBegin", "queryManufacturingVersionDone 2 0 0 1"}},
        {&CDeviceFlashEngine::queryKernelVersion, 18, {"queryKernelVersionBegin", "queryKernelVersionDone 3 1 0 0"}},
        {&CDeviceFlashEngine::queryFileSystemVersion, 19,
         {"queryFileSystemVersionBegin", "queryFileSystemVersionDone 4 0 1 2"}},
    };
    for (const QueryCase& query : cases) {
        EXPECT_EQ(query.lines, Run(query.query, query.lines.size())) << Log();
        EXPECT_EQ(query.step, m_engine->step());
    }
    EXPECT_TRUE(m_engine->currentDevice().m_bPellionASIC) << "the capability's chip flag is kept for the family";
    EXPECT_EQ(5, m_engine->currentDevice().m_nAppID);
}

TEST_F(FlashEngineQueryTest, ASilentDeviceTimesOutOnceAndARefusedQueryIsUnsupported)
{
    zbtest::CFlashableDevice::Options device = CameraBoard();
    device.unsupportedSelectors = {22};
    StartDevice(device);
    ConnectBoard1(0x60, 5);

    EXPECT_EQ(Lines({"queryKernelVersionBegin", "queryKernelVersionUnsupported"}),
              Run(&CDeviceFlashEngine::queryKernelVersion, 2))
        << Log();

    FlashEngineTimings timings = m_engine->timings();
    timings.queryMs = 300;
    m_engine->setTimings(timings);
    m_simulator->Silence(0x80);
    EXPECT_EQ(Lines({"queryAppIDBegin", "queryAppIDTimeout"}), Run(&CDeviceFlashEngine::queryAppID, 2)) << Log();
    // Outside a flash the time-out is the caller's: nothing is asked again.
    zbtest::EventuallyHandlingEvents([] { return false; }, 3 * m_engine->timings().queryMs);
    EXPECT_EQ(Lines({"queryAppIDBegin", "queryAppIDTimeout"}), m_recorder->All());
    const auto appIdQueries = m_simulator->Log().Count([](const zbtest::LoggedFrame& f) {
        return f.IsFrom(0x80) && f.payload.size() == 3 && f.payload[2] == 10;
    });
    EXPECT_EQ(1u, appIdQueries);
}

TEST_F(FlashEngineQueryTest, PowerOverrideCarriesTheUnitsValueAndOtherTypesAreUnsupported)
{
    StartDevice(CameraBoard());
    ConnectBoard1(0x60, 5);
    m_engine->sendPowerOverride();
    EXPECT_TRUE(Recorded("sendPowerOverrideDone")) << Log();
    ASSERT_EQ(1u, m_device->PowerOverrides().size());
    EXPECT_EQ(std::vector<uint8_t>({0x57, 0x00, 0x01}), m_device->PowerOverrides()[0]);

    CDeviceInformation other = m_engine->currentDevice();
    other.m_ucDeviceType = 0x6B;
    m_engine->setZBConnection(other);
    m_recorder->Clear();
    m_engine->sendPowerOverride();
    EXPECT_EQ(Lines({"sendPowerOverrideUnsupported"}), m_recorder->All());
}

}  // namespace flash_engine_queries
