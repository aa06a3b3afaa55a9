// The legacy analyser against the controller simulator's display tool bar and camera bar, in
// process: the analyser's frames go to the simulated controller, its answers come back through
// DataIn, and a manual clock drives the status checker through the start-up sequence.

#include <gtest/gtest.h>

#include <deque>

#include "ControllerProfiles.h"
#include "FrameLog.h"
#include "LegacyDialect.h"
#include "Legacy6TestSupport.h"

namespace legacy6 {
namespace {

// The analyser wired to a simulated controller: what it writes is heard at once, what the
// controller sends waits in a queue until Pump.
class SimulatedAnalyzer : public DeviceAnalyzer, private zbtest::ISimulatorOutbox {
public:
    explicit SimulatedAnalyzer(const zbtest::LegacyProfile& profile) : m_dialect(profile, m_log, 0) {}

    // Hands everything the controller has sent to the analyser until both are quiet.
    void Pump()
    {
        for (int round = 0; round < 1000 && !m_toHost.empty(); ++round) {
            std::vector<unsigned char> bytes;
            while (!m_toHost.empty()) {
                bytes.insert(bytes.end(), m_toHost.front().begin(), m_toHost.front().end());
                m_toHost.pop_front();
            }
            DataIn(bytes.data(), static_cast<unsigned>(bytes.size()));
            ProcessData();
        }
    }
    size_t Junk() const
    {
        return m_log.Count([](const zbtest::LoggedFrame& f) { return f.verdict != zbtest::LoggedFrame::Verdict::kGood; });
    }
    std::string LogText() const { return m_log.Text(); }

    void OnDataOut(unsigned char* bytes, int count, bool useReportId, unsigned char reportId) override
    {
        DeviceAnalyzer::OnDataOut(bytes, count, useReportId, reportId);
        m_dialect.Heard(std::vector<uint8_t>(bytes, bytes + count), m_hostRate, 0, *this);
    }
    void OnBaudRateChange(unsigned char code) override
    {
        DeviceAnalyzer::OnBaudRateChange(code);
        m_hostRate = zbtest::LegacyBaudRate(code);
    }

private:
    void Send(zbtest::LoggedFrame frame, int) override { m_toHost.push_back(frame.bytes); }

    zbtest::CFrameLog m_log;
    zbtest::CLegacyDialect m_dialect;
    int m_hostRate = 9600;
    std::deque<std::vector<uint8_t>> m_toHost;
};

zbtest::LegacyProfile CameraBarProfile()
{
    zbtest::LegacyProfile profile;
    profile.frameMode = 3;
    profile.baud = 0;
    profile.statusCommand = 0xA4;
    profile.diagnostics[0x02] = 0x8B03; // model 139
    profile.displayBar = zbtest::LegacyDisplayBar();
    zbtest::LegacyCameraBar cameras;
    cameras.serials[8] = std::string("KB-1\0BAR", 8);
    cameras.calibration[1][11] = 0x3000;
    cameras.calibration[1][14] = 781;
    profile.cameraBar = cameras;
    return profile;
}

class Legacy6SimulatedBars : public ::testing::Test {
protected:
    // One model query a second, as the status checker makes them during start-up.
    void StartUp(SimulatedAnalyzer& analyzer)
    {
        for (int second = 5; second < 45; ++second) {
            clock.Set(uint64_t(second) * 1000 + 1);
            analyzer.ProcessData();
            analyzer.Pump();
        }
    }

    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
};

TEST_F(Legacy6SimulatedBars, StartUpLearnsBothBars)
{
    SimulatedAnalyzer analyzer(CameraBarProfile());
    analyzer.SetCurrentFrameMode(3);
    StartUp(analyzer);
    EXPECT_EQ(analyzer.GetLegacyModelNumber(), CZENTABoardStreamAnalyzer::kCameraControllerModel);
    EXPECT_GT(analyzer.GetTimerActivityStep(), 34) << "start-up done";
    EXPECT_TRUE(analyzer.GetBoardIsQuintrel());
    EXPECT_EQ(analyzer.GetQBarProjector(), 3);
    EXPECT_EQ(analyzer.GetQBarLampHours(), 300);
    EXPECT_TRUE(analyzer.GetQBarPowerState());
    int major = 0, minor = 0;
    analyzer.GetKavioCameraFirmwareVersion(major, minor);
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 5);
    EXPECT_EQ(analyzer.GetNumberOfAliveCameras(), 4);
    const auto& events = analyzer.events;
    EXPECT_NE(std::find(events.begin(), events.end(), "serial 8 KB-1 BAR"), events.end());
    EXPECT_EQ(analyzer.Junk(), 0u) << analyzer.LogText();
}

TEST_F(Legacy6SimulatedBars, ATwoCameraOrientationIsWrittenToTheBarAndReadBack)
{
    zbtest::LegacyProfile profile = CameraBarProfile();
    profile.cameraBar->cameras = 2;
    const double a = 0.02;
    const double b = -0.03;
    const Target slotTargets[8] = {{0.2, 0.15}, {0.2, 0.6},  {0.8, 0.6},  {0.8, 0.15},
                                   {0.2, 0.375}, {0.5, 0.6}, {0.8, 0.375}, {0.5, 0.15}};
    for (int slot : {1, 4, 0, 5, 7, 2, 6, 3}) {
        const std::map<int, short> raw = TwoCameraReading(slotTargets[slot], a, b);
        profile.cameraBar->touches.push_back({0, raw.at(1), raw.at(2), 0});
    }
    SimulatedAnalyzer analyzer(profile);
    analyzer.SetCurrentFrameMode(3);
    StartUp(analyzer);
    analyzer.SendQueryArbxSystemTypeID(8); // cameras of firmware 2 are not asked at start-up
    analyzer.Pump();
    ASSERT_EQ(analyzer.GetSystemTypeID(), 2);
    analyzer.SetArbxTrackerMode(true); // to hear the record read back
    ASSERT_EQ(analyzer.SendQueryArbxRawDataRequest(), 0);
    analyzer.Pump();
    EXPECT_TRUE(analyzer.IsArbxOrientationFinished());
    // The record is read back once the bar's EPROM has had its 500 ms.
    clock.Advance(500);
    analyzer.ProcessData();
    analyzer.Pump();
    EXPECT_EQ(std::count(analyzer.events.begin(), analyzer.events.end(), "nextpoint"), 8);
    EXPECT_NEAR(analyzer.GetArbxCalibrationValue(1, 9), a, 1.5 / 16384);
    EXPECT_NEAR(analyzer.GetArbxCalibrationValue(2, 9), -b, 1.5 / 16384);
    EXPECT_EQ(analyzer.Junk(), 0u) << analyzer.LogText();
}

} // namespace
} // namespace legacy6
