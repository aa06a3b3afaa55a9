// Protocol-2 model identification, device families and capabilities.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "BoardTestsSdkClient.h"
#include "CGlobals.h"
#include "LegacyTestSupport.h"
#include "Sp2TestSupport.h"

namespace sp2test {
namespace {

class Sp2ModelsTest : public Sp2ClockTest {};
typedef CSerialProtocol2StreamAnalyzer A;

TEST_F(Sp2ModelsTest, StatusReportsIdentifyTheModel)
{
    RecordingAnalyzer analyzer;
    for (int report = 0; report < 3; ++report)
        analyzer.Feed(StatusReport(0x61));
    ASSERT_EQ(3u, analyzer.models.size());
    EXPECT_EQ(154, analyzer.models[0].model);
    EXPECT_TRUE(analyzer.models[0].changed);
    EXPECT_FALSE(analyzer.models[1].changed);
    EXPECT_FALSE(analyzer.models[2].changed);
    EXPECT_TRUE(analyzer.models[0].text.IsEmpty());
    EXPECT_EQ(0x61, analyzer.GetDeviceType());

    RecordingAnalyzer camera;
    camera.Feed(StatusReport(0x09));
    EXPECT_EQ(150, camera.GetProtocol2ModelNumber());
    EXPECT_EQ(0x09, camera.GetDeviceType());

    RecordingAnalyzer unknown;
    unknown.Feed(StatusReport(0x99));
    EXPECT_EQ(0, unknown.GetProtocol2ModelNumber());
    EXPECT_EQ(0xFF, unknown.GetDeviceType());
    ASSERT_EQ(1u, unknown.models.size());
    EXPECT_FALSE(unknown.models[0].changed);
    EXPECT_EQ(CAtlString(L"0xff"), unknown.models[0].text);

    // A different device behind the port restarts the identification.
    analyzer.Feed(StatusReport(0x01));
    EXPECT_EQ(143, analyzer.GetProtocol2ModelNumber());
    EXPECT_TRUE(analyzer.models.back().changed);
}

// A model given to the analyser from outside (a client's set-model request) lasts until the
// controller next names a device type the device table knows; one it does not know keeps it.
TEST_F(Sp2ModelsTest, AGivenModelLastsUntilTheControllerNamesAKnownDevice)
{
    const struct {
        const char* report;
        Bytes frame;
        unsigned char model;
        bool changed;
    } cases[] = {
        {"status of a known device", StatusReport(0x01), 143, true},
        {"system query reply of a known device", Frame(0x01, {0x01, 0x01}), 143, true},
        {"status of an unknown device", StatusReport(0x30), 170, false},
        {"system query reply of an unknown device", Frame(0x01, {0x30, 0x01}), 170, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        RecordingAnalyzer analyzer;
        analyzer.SetProtocol2ModelNumber(170);
        analyzer.Feed(c.frame);
        EXPECT_EQ(c.model, analyzer.GetProtocol2ModelNumber());
        ASSERT_FALSE(analyzer.models.empty());
        EXPECT_EQ(c.model, analyzer.models.back().model);
        EXPECT_EQ(c.changed, analyzer.models.back().changed);
    }
}

// A device table without a row for the device type, read just as a client gives the analyser a
// model: the data thread's look-up runs while the client's set-model request is taken.
class ModelGivenDuringLookUp : public boardevents::TableEnumerator {
public:
    explicit ModelGivenDuringLookUp(std::function<void()> give) : m_give(std::move(give)) {}
    void GetDeviceList(CDeviceList& table) override
    {
        if (m_give)
            std::exchange(m_give, nullptr)();
        TableEnumerator::GetDeviceList(table);
    }

private:
    std::function<void()> m_give;
};

TEST_F(Sp2ModelsTest, AModelGivenWhileAnUnknownDeviceIsLookedUpStays)
{
    RecordingAnalyzer analyzer;
    ModelGivenDuringLookUp table([&] { analyzer.SetProtocol2ModelNumber(170); });
    IZBEnumerator* const saved = theApp_G.m_hal.m_pEnumerator;
    theApp_G.m_hal.m_pEnumerator = &table;
    analyzer.Feed(StatusReport(0x30));
    theApp_G.m_hal.m_pEnumerator = saved;
    EXPECT_EQ(170, analyzer.GetProtocol2ModelNumber());
    ASSERT_EQ(1u, analyzer.models.size());
    EXPECT_FALSE(analyzer.models[0].changed);
}

TEST_F(Sp2ModelsTest, DualTouchFollowsTheModel)
{
    RecordingAnalyzer analyzer;
    analyzer.Feed(StatusReport(0x0B));
    EXPECT_TRUE(analyzer.GetCapabilityDualTouch());
    analyzer.Feed(StatusReport(0x01));
    EXPECT_FALSE(analyzer.GetCapabilityDualTouch());
}

TEST_F(Sp2ModelsTest, FamilyTables)
{
    unsigned char out = 0x77;
    EXPECT_FALSE(A::GetPellionFamilyTunewellTypeBasedOnDeviceModelNumber(168, out));
    EXPECT_EQ(0x77, out);
    EXPECT_TRUE(A::GetPellionFamilyTunewellTypeBasedOnDeviceModelNumber(165, out));
    EXPECT_EQ(0x5C, out);
    EXPECT_TRUE(A::GetPellionFamilyCameraTypeBasedOnDeviceType(0x6B, out));
    EXPECT_EQ(0x3B, out);
    EXPECT_TRUE(A::GetPellionFamilyDeviceTypeBasedOnCameraType(0x3B, out));
    EXPECT_EQ(0x64, out);
    EXPECT_TRUE(A::GetPellionFamilyPentrayTypeBasedOnDeviceModelNumber(153, out));
    EXPECT_EQ(22, out);
    EXPECT_FALSE(A::GetBellagonFamilyDeviceTypeBasedOnDeviceModelNumber(153, out));
    EXPECT_TRUE(A::GetBellagonFamilyDeviceTypeBasedOnDeviceModelNumber(155, out));
    EXPECT_EQ(0x62, out);
    EXPECT_TRUE(A::IsPellionFamilyBasedOnDeviceAndCameraType(0x64, 0x3B));
    EXPECT_FALSE(A::IsPellionFamilyBasedOnDeviceAndCameraType(0x60, 0x3B));
    EXPECT_TRUE(A::IsFPPodiumPhase1FamilyBasedOnDeviceType(0x70));
    EXPECT_FALSE(A::IsFPPodiumPhase1FamilyBasedOnModelNumber(163));

    const struct {
        unsigned char command;
        unsigned char model;
        bool targeted;
    } cases[] = {{5, 153, true}, {6, 153, false}, {6, 160, true}, {0xD7, 164, true}, {0xD5, 143, false},
                 {0x80, 160, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.targeted, A::ShouldModelNumberUseTargetedCommand(c.command, c.model))
            << int(c.command) << " " << int(c.model);
}

TEST_F(Sp2ModelsTest, CapabilityReplies)
{
    legacytest::LogLines log(ZBLOG_SERVICE);
    RecordingAnalyzer analyzer;
    analyzer.Feed(StatusReport(0x61));  // model 154, board size unknown
    analyzer.TakeSent();
    analyzer.Feed(Frame(0x88, {0x61, 0x00, 0x01, 0x83, 0x06}));
    EXPECT_TRUE(analyzer.GetCapabilityDualTouch());
    EXPECT_TRUE(analyzer.GetCapabilityAsicCameraImplementation());
    EXPECT_FALSE(analyzer.GetCapability25PtCalibration());
    EXPECT_EQ((std::vector<bool>{true, false, true}), analyzer.capabilities);
    EXPECT_EQ(1, log.Count(":  Device capabilities - 25 pt calibration check failed, don't know the board size, "
                           "reverting to false"));
    const unsigned char fourTouch = theApp_G.m_serviceSettings.GetBoardEnable4TouchMode(0) ? 2 : 0;
    EXPECT_EQ((std::vector<Bytes>{Frame(0xA0, {0x61, 0, 2, fourTouch})}), analyzer.TakeSent())
        << "the four-touch setting";

    analyzer.Feed(Frame(0x88, {0x61, 0x00, 0x01}));
    EXPECT_FALSE(analyzer.GetCapabilityDualTouch()) << "missing bytes count as 0";
    EXPECT_FALSE(analyzer.GetCapabilityAsicCameraImplementation());

    analyzer.Feed(Frame(0x88, {0x5C, 0x00, 0x02, 0x04}));
    EXPECT_TRUE(analyzer.GetCapabilityProximityImplementation());
    analyzer.Feed(LongFrame(0x88, {0x5C, 0x00, 0x02}));
    EXPECT_FALSE(analyzer.GetCapabilityProximityImplementation());
}

TEST_F(Sp2ModelsTest, BoardSizeAndVolumeByModel)
{
    RecordingAnalyzer analyzer;
    const struct {
        unsigned char model;
        int inches;
        bool volume;
    } cases[] = {{157, 70, false}, {150, 0, false}, {153, 0, false}, {170, 0, true}};
    for (const auto& c : cases) {
        analyzer.SetProtocol2ModelNumber(c.model);
        EXPECT_EQ(c.inches, analyzer.GetBoardSizeInInches()) << int(c.model);
        EXPECT_EQ(c.volume, analyzer.DoesSupportVolume()) << int(c.model);
    }
}

}  // namespace
}  // namespace sp2test
