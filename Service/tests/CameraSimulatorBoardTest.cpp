// Real camera boards on serial lines to the controller simulator: a 25-point calibration from the
// cameras' readings to the delta angles written back; contacts a tracker finds in the cameras'
// observations reaching the board; wall boards sharing the router's group and its angle-report
// cycles until the last one leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../libBellagonMultiTouch/tests/ScriptedBellagonTracker.h"
#include "../libBellagonMultiTouch/tests/SyntheticScene.h"
#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CDunlowBoard.h"
#include "CZENTABoard.h"
#include "CameraCommandCodes.h"
#include "CameraReadings.h"
#include "CameraTestSupport.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "LegacyTestSupport.h"

namespace {

using zbtest::CControllerSimulator;
using zbtest::LoggedFrame;
using cameratest::kAngleReportCommand;
using cameratest::kCoefficientsCommand;
using cameratest::kDeltaAngleCommand;
using cameratest::kEnableDeltaAngleCommand;

const int kSimulatorWaitMs = 20000;

// A controller of this device type that answers the host's start-up queries quickly.
zbtest::Protocol2Profile QuickController(uint8_t deviceType)
{
    return zbtest::QuickStandardProtocol2Profile(deviceType);
}

class CameraSimulatorBoardTest : public boardtest::BoardRecordsTest {
protected:
    // A board record on the simulator's line; `configure` sets its settings before it comes on
    // line. Waits until the board is open.
    int Connect(CControllerSimulator& simulator, const std::function<void(int)>& configure = {})
    {
        const int board = boardtest::AddSerialProtocol2Board(simulator.LinkPath());
        if (configure)
            configure(board);
        boardtest::Router().BringBoardOnline(board);
        EXPECT_TRUE(zbtest::Eventually(
            [&] { return boardtest::Settings().GetBoardStatus(board) == BOARD_STATUS_OPEN; }, kSimulatorWaitMs))
            << simulator.Log().Text();
        return board;
    }
    static CZENTABoard* Board(int board) { return boardtest::Settings().GetBoardCZENTABoardPtr(board); }
    // Connects a board of model 144 and starts its multi-touch engine, as the board's
    // multi-pointer setting does.
    void StartMultiTouch(CControllerSimulator& simulator)
    {
        const int board = Connect(simulator);
        ASSERT_NE(nullptr, Board(board));
        ASSERT_TRUE(
            zbtest::Eventually([&] { return Board(board)->GetProtocol2ModelNumber() == 144; }, kSimulatorWaitMs));
        boardtest::Settings().SetMultiPointerModeSetting(static_cast<unsigned short>(board), true);
        Board(board)->SendDeviceControlMultiPointer(true);
        ASSERT_TRUE(Board(board)->GetBellagonMultiTouch().IsInitialized());
    }
    // A simulator that outlives the boards (they go off line in TearDown).
    CControllerSimulator& Simulator(const zbtest::Protocol2Profile& profile)
    {
        m_simulator = std::make_unique<CControllerSimulator>(profile, std::getenv("TMPDIR"));
        return *m_simulator;
    }

    legacytest::LogLines m_log{ZBLOG_CONTACTS};
    std::unique_ptr<bellagontest::ScriptedBellagonTracker> m_tracker;
    std::unique_ptr<CControllerSimulator> m_simulator;
};

// --- 25-point calibration ---

// The camera at the null point of its 2 × 3 projection, row by row.
std::pair<double, double> CameraOf(const std::vector<double>& m)
{
    const double det = m[0] * m[4] - m[1] * m[3];
    return {-(m[4] * m[2] - m[1] * m[5]) / det, -(m[0] * m[5] - m[3] * m[2]) / det};
}

TEST_F(CameraSimulatorBoardTest, TwentyFivePointCalibrationWritesTheBoardItsCamerasSaw)
{
    zbtest::Protocol2Profile profile = QuickController(0x63);  // model 157, a 70-inch board
    profile.capabilities[1] = {0x00, 0x02};                // 25-point calibration
    CControllerSimulator& simulator = Simulator(profile);
    const int board = Connect(simulator);
    ASSERT_NE(nullptr, Board(board));
    ASSERT_TRUE(zbtest::Eventually([&] { return Board(board)->GetCapability25PtCalibration(); }, kSimulatorWaitMs))
        << simulator.Log().Text();

    Board(board)->StartCalibrate();
    // Cameras at (0, 1), (0, 0), (w1, h1) and (w2, 1 + h2), each turned a little.
    const zbtest::PellionCameraBoard wall = {{{0, 1}, {0, 0}, {1.77, -0.01}, {1.76, 1.015}},
                                             {0.005, 0.01, -0.01, 0.02}};
    for (const zbtest::SimulatorReply& report :
         zbtest::PellionCalibrationReports(wall, wall.GridTargets(5, 5), 120))
        simulator.SendFrame(report.command, report.payload);

    const auto isResult = [](const LoggedFrame& f) { return f.IsFrom(kDeltaAngleCommand) && f.payload.size() == 134; };
    ASSERT_TRUE(simulator.Log().WaitForCount(isResult, 1, kSimulatorWaitMs)) << simulator.Log().Text();
    const std::vector<uint8_t> enabled{0x63, 0, 1, 1};
    const auto isEnable = [&](const LoggedFrame& f) {
        return f.IsFrom(kEnableDeltaAngleCommand) && f.payload == enabled;
    };
    EXPECT_TRUE(simulator.Log().WaitForCount(isEnable, 1, kSimulatorWaitMs));
    std::vector<uint8_t> result;
    for (const LoggedFrame& f : simulator.Log().Entries())
        if (isResult(f))
            result = f.payload;
    EXPECT_EQ(1u, simulator.Log().Count(isResult));

    using cameratest::FloatAt;
    EXPECT_EQ(0x63, result[0]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0.0f, FloatAt(result, 2 + 4 * i));
    // The fit knows the board only as far as its readings fix it: near the truth.
    const double tolerance = 1e-2;
    EXPECT_NEAR(1.77, FloatAt(result, 18), tolerance);  // aspect: the wider of w1, w2
    EXPECT_NEAR(-0.01, FloatAt(result, 22), tolerance);
    EXPECT_NEAR(1.77, FloatAt(result, 26), tolerance);
    EXPECT_NEAR(0.015, FloatAt(result, 30), tolerance);
    EXPECT_NEAR(1.76, FloatAt(result, 34), tolerance);
    // Each camera's matrix puts it where the board has it.
    for (int camera = 0; camera < 4; ++camera) {
        std::vector<double> m;
        for (int e = 0; e < 6; ++e)
            m.push_back(FloatAt(result, 38 + 4 * (6 * camera + e)));
        const std::pair<double, double> at = CameraOf(m);
        EXPECT_NEAR(wall.positions[camera][0], at.first, tolerance) << camera;
        EXPECT_NEAR(wall.positions[camera][1], at.second, tolerance) << camera;
    }
}

// --- contacts from the cameras' observations ---

TEST_F(CameraSimulatorBoardTest, ContactATrackerFindsInTheObservationsReachesTheBoard)
{
    m_tracker = std::make_unique<bellagontest::ScriptedBellagonTracker>();
    bellagontest::ScriptedBellagonTracker& tracker = *m_tracker;
    // Contact 0 seen twice, then gone: a contact that ends before a pen tip switch claimed it is
    // a finger, and its touches come out after the board's head rejection (one touch by default)
    // dropped the first.
    tracker.Add({bellagontest::TouchAt(1000, 500), std::nullopt});
    tracker.Add({bellagontest::TouchAt(1010, 510), std::nullopt});
    tracker.Add({std::nullopt, std::nullopt});
    tracker.Add({std::nullopt, std::nullopt});

    CControllerSimulator& simulator = Simulator(QuickController(0x03));  // model 144
    ASSERT_NO_FATAL_FAILURE(StartMultiTouch(simulator));
    ASSERT_EQ(1, tracker.Builds());

    const zbtest::SimulatorReply seen = zbtest::SensorFractionReport({{{100.0, 110.0}}, {{200.0, 210.0}}});
    for (int frame = 0; frame < 4; ++frame)
        simulator.SendFrame(seen.command, seen.payload);

    std::vector<std::string> lists;
    size_t contactAt = std::string::npos;
    const bool ended = zbtest::Eventually(
        [&] {
            lists.clear();
            for (const std::string& line : m_log.Lines()) {
                const size_t text = line.find("XY LIST IN - ");
                if (text != std::string::npos)
                    lists.push_back(line.substr(text));
            }
            for (size_t i = 0; i < lists.size(); ++i) {
                if (contactAt == std::string::npos && lists[i] != "XY LIST IN - 0 contact(s):")
                    contactAt = i;
                if (contactAt != std::string::npos && i > contactAt && lists[i] == "XY LIST IN - 0 contact(s):")
                    return true;
            }
            return false;
        },
        kSimulatorWaitMs);
    ASSERT_TRUE(ended) << ::testing::PrintToString(lists);
    EXPECT_EQ("XY LIST IN - 1 contact(s): 1 (1010, 510)", lists[contactAt]) << ::testing::PrintToString(lists);
    for (const std::string& list : lists) {
        EXPECT_EQ(std::string::npos, list.find(" 2 (")) << "contact 1 never had a touch";
        EXPECT_EQ(std::string::npos, list.find("(1000, 500)")) << "the head-rejected touch";
    }
}

TEST_F(CameraSimulatorBoardTest, EngineOutputsPastTheGridEdgeBecomeContactsOnTheEdge)
{
    m_tracker = std::make_unique<bellagontest::ScriptedBellagonTracker>();
    bellagontest::ScriptedBellagonTracker& tracker = *m_tracker;
    // The engine's outputs span 0..4097 on each axis.
    tracker.Add({bellagontest::TouchAt(4097, 4096.5), std::nullopt});
    tracker.Add({bellagontest::TouchAt(4097, 4096.5), std::nullopt});
    tracker.Add({std::nullopt, std::nullopt});
    tracker.Add({std::nullopt, std::nullopt});

    CControllerSimulator& simulator = Simulator(QuickController(0x03));  // model 144
    ASSERT_NO_FATAL_FAILURE(StartMultiTouch(simulator));
    const zbtest::SimulatorReply seen = zbtest::SensorFractionReport({{{100.0, 110.0}}, {{200.0, 210.0}}});
    for (int frame = 0; frame < 4; ++frame)
        simulator.SendFrame(seen.command, seen.payload);
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            for (const std::string& line : m_log.Lines())
                if (line.find("XY LIST IN - 1 contact(s): 1 (4095, 4095)") != std::string::npos)
                    return true;
            return false;
        },
        kSimulatorWaitMs));
}

// The contacts of one logged list: id and position.
struct LoggedContact {
    int id;
    double x;
    double y;
};
std::vector<LoggedContact> ParseContactList(const std::string& list)
{
    std::vector<LoggedContact> contacts;
    size_t at = list.find("contact(s):");
    while (at != std::string::npos) {
        LoggedContact contact{};
        const size_t open = list.find(" (", at);
        if (open == std::string::npos ||
            std::sscanf(list.c_str() + list.rfind(' ', open - 1), " %d (%lf, %lf)", &contact.id, &contact.x,
                        &contact.y) != 3)
            break;
        contacts.push_back(contact);
        at = list.find(')', open);
    }
    return contacts;
}

TEST_F(CameraSimulatorBoardTest, TheEngineTracksTwoFingersFromTheCamerasObservations)
{
    CControllerSimulator& simulator = Simulator(QuickController(0x03));  // model 144
    ASSERT_NO_FATAL_FAILURE(StartMultiTouch(simulator));

    const scenetest::SceneCameras cameras;
    const mt::cartesian resting(2000.0, 1500.0);
    const scenetest::Fingers sweep = scenetest::Path({1200.0, 2600.0}, {2800.0, 2600.0}, 30);
    auto send = [&](const scenetest::Fingers& fingers) {
        const zbtest::SimulatorReply seen = zbtest::SensorFractionReport(cameras.See(fingers));
        simulator.SendFrame(seen.command, seen.payload);
    };
    // Whether the board has received a contact of this id.
    auto boardHas = [&](int id) {
        for (const std::string& line : m_log.Lines())
            if (line.find("XY LIST IN - ") != std::string::npos)
                for (const LoggedContact& contact : ParseContactList(line))
                    if (contact.id == id)
                        return true;
        return false;
    };
    // A new contact waits for a pen to claim it; the fingers rest, one frame per camera period,
    // until the board has each one.
    auto restUntilReported = [&](const scenetest::Fingers& fingers, int id) {
        for (int frame = 0; frame < 200; ++frame) {
            send(fingers);
            if (frame >= 2 && zbtest::Eventually([&] { return boardHas(id); }, 10))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(restUntilReported({resting}, 1));
    ASSERT_TRUE(restUntilReported({resting, sweep.front()}, 2));
    for (const mt::cartesian& p : sweep)
        send({resting, p});
    for (int frame = 0; frame < 4; ++frame)
        send({});

    // Each list of contacts the board received, and each engine touch the analyser logged.
    std::vector<std::vector<LoggedContact>> lists;
    std::vector<LoggedContact> touches;
    const bool ended = zbtest::Eventually(
        [&] {
            lists.clear();
            touches.clear();
            for (const std::string& line : m_log.Lines()) {
                LoggedContact touch{};
                const size_t at = line.find("touches, contact ");
                if (line.find("XY LIST IN - ") != std::string::npos)
                    lists.push_back(ParseContactList(line));
                else if (at != std::string::npos &&
                         std::sscanf(line.c_str() + at, "touches, contact %d, xy %lf, %lf", &touch.id, &touch.x,
                                     &touch.y) == 3)
                    touches.push_back({touch.id + 1, touch.x, touch.y});
            }
            bool seenTwo = false;
            for (const auto& list : lists) {
                seenTwo = seenTwo || list.size() == 2;
                if (seenTwo && list.empty())
                    return true;
            }
            return false;
        },
        kSimulatorWaitMs);
    ASSERT_TRUE(ended) << lists.size() << " lists";
    // Contact 1 rests, contact 2 follows the sweep, within about 8 mm across and 5 mm down.
    const double tolerance = 30.0;
    auto onPath = [&](const LoggedContact& contact) {
        const mt::cartesian at(contact.x, contact.y);
        return contact.id == 1 ? std::hypot(at.x - resting.x, at.y - resting.y) < tolerance
                               : contact.id == 2 && scenetest::DistanceToPath(at, sweep) < tolerance;
    };
    size_t seconds = 0;
    for (const LoggedContact& touch : touches) {
        EXPECT_TRUE(onPath(touch)) << touch.id << " (" << touch.x << ", " << touch.y << ")";
        seconds += touch.id == 2;
    }
    EXPECT_GE(seconds, 10u);
    size_t pairs = 0;
    double furthest = 0.0;
    for (const auto& list : lists) {
        pairs += list.size() == 2;
        for (const LoggedContact& contact : list) {
            EXPECT_TRUE(onPath(contact)) << contact.id << " (" << contact.x << ", " << contact.y << ")";
            if (contact.id == 2)
                furthest = std::max(furthest, contact.x);
        }
    }
    // The board follows both fingers through the sweep, to its far end.
    EXPECT_GE(pairs, 20u);
    EXPECT_GT(furthest, sweep.back().x - 100.0);
}

// --- wall boards ---

class CameraWallTest : public CameraSimulatorBoardTest {
protected:
    // Angle-report queries the controller has heard.
    static size_t Queries(const CControllerSimulator& simulator)
    {
        return simulator.Log().Count([](const LoggedFrame& f) { return f.IsFrom(kAngleReportCommand); });
    }
    // Waits until the controller has sent `more` further status reports.
    static bool StatusReportsPass(const CControllerSimulator& simulator, size_t more)
    {
        const auto status = [](const LoggedFrame& f) { return f.IsTo(0x00); };
        return simulator.Log().WaitForCount(status, simulator.Log().Count(status) + more, kSimulatorWaitMs);
    }

    // Model 149 controllers with serial numbers of their own.
    static zbtest::Protocol2Profile WallController(const std::string& serial)
    {
        zbtest::Protocol2Profile profile = QuickController(0x08);
        profile.deviceInfo[{0x08, 0, 2}] = std::vector<uint8_t>(serial.begin(), serial.end());
        return profile;
    }

    CControllerSimulator m_left{WallController("WALL-LEFT"), std::getenv("TMPDIR"), "left"};
    CControllerSimulator m_right{WallController("WALL-RIGHT"), std::getenv("TMPDIR"), "right"};
};

TEST_F(CameraWallTest, WallBoardsShareOneGroupAndItsCyclesUntilTheLastLeaves)
{
    const auto panel = [](int index) {
        return [index](int number) { boardtest::Settings().SetBoardPanelIndex(number, index); };
    };
    const int left = Connect(m_left, panel(0));
    const int right = Connect(m_right, panel(1));
    ASSERT_TRUE(zbtest::Eventually(
        [] {
            const std::shared_ptr<CDunlowBoard> group = boardtest::Router().GetDunlowBoard();
            return group && group->GetNumberOfBoards() == 2;
        },
        kSimulatorWaitMs));
    const std::shared_ptr<CDunlowBoard> group = boardtest::Router().GetDunlowBoard();
    EXPECT_EQ(Board(left), group->GetBoard(0));
    EXPECT_EQ(Board(right), group->GetBoard(1));
    EXPECT_EQ(&Board(right)->GetCameras()[0], group->GetMemberCamera(2));
    EXPECT_EQ(2, Board(right)->GetCameras()[0].cameraIndex);
    for (CControllerSimulator* controller : {&m_left, &m_right}) {
        EXPECT_TRUE(controller->Log().WaitForCount(
            [](const LoggedFrame& f) { return f.IsFrom(kCoefficientsCommand); }, 1, kSimulatorWaitMs));
        EXPECT_TRUE(controller->Log().WaitForCount(
            [](const LoggedFrame& f) { return f.IsFrom(kAngleReportCommand); }, 1, kSimulatorWaitMs));
    }

    // Both members report: one new cycle asks both again, and only once, whatever status
    // reports come meanwhile.
    const size_t left0 = Queries(m_left), right0 = Queries(m_right);
    m_left.SendFrame(kAngleReportCommand, {0x02, 1, 0, 0x40, 0x10});
    m_right.SendFrame(kAngleReportCommand, {0x02, 0, 1, 0x40, 0x20});
    const auto asked = [](const CControllerSimulator& c, size_t count) {
        return c.Log().WaitForCount([](const LoggedFrame& f) { return f.IsFrom(kAngleReportCommand); }, count,
                                    kSimulatorWaitMs);
    };
    ASSERT_TRUE(asked(m_left, left0 + 1)) << m_left.Log().Text();
    ASSERT_TRUE(asked(m_right, right0 + 1)) << m_right.Log().Text();
    ASSERT_TRUE(StatusReportsPass(m_left, 3));
    ASSERT_TRUE(StatusReportsPass(m_right, 3));
    EXPECT_EQ(left0 + 1, Queries(m_left));
    EXPECT_EQ(right0 + 1, Queries(m_right));

    boardtest::Router().TakeBoardOffline(left, BOARD_STATUS_CLOSED);
    ASSERT_EQ(group, boardtest::Router().GetDunlowBoard());
    EXPECT_EQ(1, group->GetNumberOfBoards());
    EXPECT_EQ(nullptr, group->GetBoard(0));
    boardtest::Router().TakeBoardOffline(right, BOARD_STATUS_CLOSED);
    EXPECT_EQ(nullptr, boardtest::Router().GetDunlowBoard());
    EXPECT_EQ(0, group->GetNumberOfBoards());
}

TEST_F(CameraWallTest, WallBoardWithoutAPanelJoinsNoGroup)
{
    const int board = Connect(m_left, [](int number) { boardtest::Settings().SetBoardPanelIndex(number, 3); });
    ASSERT_TRUE(zbtest::Eventually([&] { return Board(board)->GetProtocol2ModelNumber() == 149; }, kSimulatorWaitMs));
    ASSERT_TRUE(StatusReportsPass(m_left, 3));
    EXPECT_EQ(nullptr, boardtest::Router().GetDunlowBoard());
    EXPECT_EQ(nullptr, Board(board)->GetDunlowBoard());
    EXPECT_EQ(0u, Queries(m_left));
}

}  // namespace
