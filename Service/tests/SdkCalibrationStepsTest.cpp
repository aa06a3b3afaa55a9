// The orientation steps of a board's camera calibration, raised by what its controller reports
// and heard only by the client registered as the orientation program: a large camera board's
// calibration against the simulated controller (target colour, next point, and the failure when
// the targets cannot be told apart), and a legacy camera bar's enumeration from its scripted
// answers (enumeration states and the next point).

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "C2IntMessage.h"
#include "CIntMessage.h"
#include "CVariableIntMessage.h"
#include "CZBIOPacket.h"
#include "CameraReadings.h"
#include "LegacyFrame.h"
#include "NetNamespace.h"
#include "SdkCameraModels.h"
#include "SdkDeviceTestSupport.h"
#include "ZBSDKCatalogue.h"

namespace sdkdevicetest {
namespace calibrationsteps {
namespace {

using ZBSDKCatalogue::Id;
using zbtest::CControllerSimulator;
using zbtest::LoggedFrame;

constexpr int kStepsWaitMs = 20000;
constexpr int kNextPoint = Id(99);
constexpr int kTargetColour = Id(309);
constexpr int kCalibrationError = Id(312);
constexpr int kEnumerationState = Id(102);
constexpr int kOrientationWindow = 0x2500001;
// A large camera board calibrating six targets, and how long each target is held: as many
// reports as the board wants stable readings.
constexpr uint8_t kLargeCameraDevice = 0x63;
constexpr unsigned char kLargeCameraBoardModel = 157;
constexpr int kSixTargets = 6;
constexpr int kStableReports = 120;

class SdkCalibrationStepsTest : public SdkDeviceTest {
protected:
    void SetUp() override
    {
        SdkDeviceTest::SetUp();
        ASSERT_TRUE(orient.Register(2));
        WaitForApplications(2);
        orient.Send(WireBytes(new CVariableIntMessage(Object::REGISTER_ORIENT_ID, 1, kOrientationWindow)));
        ASSERT_TRUE(orient.Ask(Object::FLUSH_REQUEST_ID, ++blockingId));
    }
    void TearDown() override
    {
        EXPECT_TRUE(CloseAndWaitForApplicationGone(orient, 2));
        SdkDeviceTest::TearDown();
    }

    // A board on a serial line to the simulated large camera board.
    void Connect()
    {
        simulator = std::make_unique<CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(kLargeCameraDevice),
                                                           std::getenv("TMPDIR"));
        board = AddSimulatedBoard(*simulator, kLargeCameraBoardModel);
    }

    // The orientation steps `reader` receives, stopping after `count`.
    static std::vector<std::string> Steps(SdkWireClient& reader, size_t count)
    {
        std::vector<std::string> steps;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepsWaitMs);
        while (steps.size() < count && std::chrono::steady_clock::now() < deadline) {
            const std::optional<std::string> message = reader.Receive(1000);
            if (!message)
                continue;
            const std::optional<Event> event = ParseEvent(*message);
            if (event && IsStep(event->id))
                steps.push_back(*message);
        }
        return steps;
    }
    static bool IsStep(int id)
    {
        return id == kNextPoint || id == kTargetColour || id == kCalibrationError || id == kEnumerationState;
    }

    // A legacy bar's answer as the board reads it from its port (a mode-3 frame).
    void Answer(int target, const zbtest::LegacyPayload& payload)
    {
        LegacyFrame::Frame frame;
        ASSERT_TRUE(LegacyFrame::Build(3, payload[0], payload[1], payload[2], payload[3], frame));
        std::vector<unsigned char> bytes{0};
        bytes.insert(bytes.end(), frame.begin(), frame.end());
        CZBIOPacket packet;
        packet.FillData(bytes.data(), static_cast<int>(bytes.size()), true, false);
        Board(target).OnReadEvent(&packet);
    }
    // Whether the board wrote `payload` since the last look.
    bool Wrote(int target, const zbtest::LegacyPayload& payload)
    {
        const std::vector<zbtest::LegacyPayload> written = TakeLegacy(target);
        return std::find(written.begin(), written.end(), payload) != written.end();
    }

    ServiceServerScope service{server};
    SdkWireClient orient{server.GetServerPort()};
    // Outlives the board, which goes off line in TearDown.
    std::unique_ptr<CControllerSimulator> simulator;
    int board = 0;
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkCalibrationStepsTest);

TEST_F(SdkCalibrationStepsTest, TheCamerasReadingsRaiseTheStepsForTheOrientationProgramOnly)
{
    Connect();
    ASSERT_FALSE(HasFailure());
    // Raw reporting turned on: device control with the raw-data bit set.
    const auto rawOn = [](const LoggedFrame& f) {
        return f.IsFrom(0x02) && f.payload.size() >= 2 && f.payload[0] == 0x08 && f.payload[1] == 0x08;
    };
    const size_t rawOnBefore = simulator->Log().Count(rawOn);
    Request(new CIntMessage(Object::CAMERA_RAW_DATA_ID, board));
    // The cameras report once the request's second half has turned raw reporting on.
    ASSERT_TRUE(simulator->Log().WaitForCount(rawOn, rawOnBefore + 1, kStepsWaitMs)) << simulator->Log().Text();

    // Six targets read alike: each is seen, held until stable and let go; the last leaves the fit
    // nothing to tell the targets apart by, and the calibration fails.
    const zbtest::PellionCameraBoard wall = {{{0, 1}, {0, 0}, {1.77, -0.01}, {1.76, 1.015}},
                                             {0.005, 0.01, -0.01, 0.02}};
    const std::vector<std::pair<double, double>> sameTarget(kSixTargets, {0.9, 0.5});
    for (const zbtest::SimulatorReply& report : zbtest::PellionCalibrationReports(wall, sameTarget, kStableReports))
        simulator->SendFrame(report.command, report.payload);

    std::vector<std::string> expected;
    for (int target = 0; target < kSixTargets; ++target) {
        for (int colour : {0, 1, 0})
            expected.push_back(WireBytes(new C2IntMessage(kTargetColour, board, colour)));
        expected.push_back(target + 1 < kSixTargets ? WireBytes(new CIntMessage(kNextPoint, board))
                                                    : WireBytes(new C2IntMessage(kCalibrationError, board, 1)));
    }
    EXPECT_EQ(Steps(orient, expected.size()), expected);
    for (int id : IdsBeforeFlush(client))
        EXPECT_FALSE(IsStep(id)) << "the other client hears event " << id;
}

// A legacy camera bar's enumeration: the request starts it, the bar's answers and status reports
// move it on, and its states and the next-point step reach the orientation program only.
TEST_F(SdkCalibrationStepsTest, TheEnumerationOfALegacyBarRaisesItsStatesForTheOrientationProgramOnly)
{
    const int bar = AddBoard(kCameraBarModel, false);
    Request(new C2IntMessage(Object::SET_SYSTEM_TYPE_ID, bar, 4));
    Request(new C2IntMessage(Object::CAMERA_ENUMERATION_ID, bar, 3));
    ASSERT_TRUE(Wrote(bar, {0xB0, 0x08, 0x1A, 0x00})) << "the controller is asked first";
    Answer(bar, {0xB0, 0x08, 0x1A, 0x00});
    ASSERT_TRUE(Wrote(bar, {0xB0, 0x04, 0x08, 0x82})) << "then cameras 0 and 2";
    Answer(bar, {0xB0, 0x00, 0x08, 0x00});
    Answer(bar, {0xB0, 0x02, 0x08, 0x00});
    // Four status reports after the answers.
    for (int report = 0; report < 4; ++report)
        Answer(bar, {0xA4, 0x00, 0x00, 0x00});
    EXPECT_TRUE(Wrote(bar, {0xB0, 0x04, 0x08, 0x83})) << "then cameras 1 and 3";

    const std::vector<std::string> expected = {
        WireBytes(new CIntMessage(kEnumerationState, 1)),
        WireBytes(new CIntMessage(kNextPoint, bar)),
        WireBytes(new CIntMessage(kEnumerationState, 2)),
    };
    EXPECT_EQ(Steps(orient, expected.size()), expected);
    for (int id : IdsBeforeFlush(client))
        EXPECT_FALSE(IsStep(id)) << "the other client hears event " << id;
}

}  // namespace
}  // namespace calibrationsteps
}  // namespace sdkdevicetest
