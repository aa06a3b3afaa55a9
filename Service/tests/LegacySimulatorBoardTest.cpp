// A real board object on a serial line to the legacy controller simulator, its status checker on
// a clock the test moves: the frame mode is negotiated to the board's preferred one, the start-up
// queries (with the tuning settings, clamped) run through to the periodic polling with
// well-formed frames only, a stroke gives one down and one up around its positions, and status
// reports give buttons and tools.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "LauncherTestSupport.h"
#include "IDeviceClock.h"
#include "ManualClock.h"

namespace {

using zbtest::CControllerSimulator;
using zbtest::LoggedFrame;

const int kLegacyBoardWaitMs = 20000;
const int kStatusReport = 0x14;

// The board as the router makes it, with its contact, button and tool reports recorded before
// its own handling runs.
class ObservedBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    // The data thread calls the overrides below: end it while they still exist.
    ~ObservedBoard() override
    {
        Stop();
        Join();
    }

    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_events;
    }

    void OnContactDown() override
    {
        Record("down");
        CZENTABoard::OnContactDown();
    }
    void OnContactUp() override
    {
        Record("up");
        CZENTABoard::OnContactUp();
    }
    void OnXYMessage(unsigned int pointer, long x, long y, long z) override
    {
        Record("xy " + std::to_string(pointer) + " " + std::to_string(x) + " " + std::to_string(y));
        CZENTABoard::OnXYMessage(pointer, x, y, z);
    }
    void OnButtonDown(int n) override
    {
        Record("button+ " + std::to_string(n));
        CZENTABoardStreamAnalyzer::OnButtonDown(n);
    }
    void OnButtonUp(int n) override
    {
        Record("button- " + std::to_string(n));
        CZENTABoard::OnButtonUp(n);
    }
    void OnNewTool(unsigned long tool, int source, bool midStream, int contactIndex, bool forceSend, _TOOL_MODE mode,
                   bool useBoardTool) override
    {
        Record("tool " + std::to_string(tool));
        CZENTABoard::OnNewTool(tool, source, midStream, contactIndex, forceSend, mode, useBoardTool);
    }

private:
    void Record(std::string event)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.push_back(std::move(event));
    }

    std::mutex m_lock;  // guards m_events
    std::vector<std::string> m_events;
};

// Which mode the board prefers and which the controller starts in.
struct Modes {
    int preferred;
    int controllerStart;
};

zbtest::LegacyProfile ControllerStartingIn(int startMode)
{
    zbtest::LegacyProfile profile;  // a QC4 controller of version 7.1
    profile.frameMode = startMode;
    profile.baud = 0;  // whatever rate the port opens at
    profile.statusIntervalMs = 50;
    return profile;
}

bool IsModelQuery(const LoggedFrame& f)
{
    return f.IsFrom(0x16) && !f.payload.empty() && f.payload[0] == 0x02;
}

class LegacySimulatorBoardTest : public boardtest::BoardRecordsTest, public ::testing::WithParamInterface<Modes> {
protected:
    void SetUp() override
    {
        // A controller button may start a board tool: from an empty folder, never the build's programs.
        const std::string noPrograms = zbtest::SandboxPath("no-programs");
        launchertest::MakeFolders(noPrograms + "/bin");
        WritePreferenceString(0, launchertest::kInstallInformation, L"Drivers Directory", launchertest::W(noPrograms),
                              CAtlString());
        m_simulator = std::make_unique<CControllerSimulator>(ControllerStartingIn(GetParam().controllerStart),
                                                             std::getenv("TMPDIR"));
        // The port keeps a clock of its own: the manual clock installed below drives the board only.
        m_board = boardtest::AddBoard(new boardtest::SimulatedSerialLine(m_simulator->LinkPath()));
        CServiceSettings& s = boardtest::Settings();
        s.SetBoardIsSerialProtocol2(m_board, false);
        s.SetBoardIsDoChecksum(m_board, GetParam().preferred == 3);
        // The line keeps the stored rate: no speed probes, no baud command.
        s.SetBoardIsDoAutoDetectCommStateNextOpen(m_board, false);
        s.SetBoardIsAutoDetectCommState(m_board, false);
        // Out of range: the controller is to get them clamped.
        s.SetBoardQC7PointsPerSecond(m_board, 12);
        s.SetBoardQC7SampleDelay(m_board, 30);
        m_clockOverride = std::make_unique<DeviceClockSeam::CScopedOverride>(m_clock);
        boardtest::Router().SetBoardFactory([this](int board) {
            m_object = new ObservedBoard(board);
            return m_object;
        });
        boardtest::Router().BringBoardOnline(m_board);
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return boardtest::Settings().GetBoardStatus(m_board) == BOARD_STATUS_OPEN; }, kLegacyBoardWaitMs))
            << m_simulator->Log().Text();
    }
    void TearDown() override
    {
        boardtest::BoardRecordsTest::TearDown();
        boardtest::Router().SetBoardFactory(nullptr);
        m_clockOverride.reset();
        m_simulator.reset();
    }

    const zbtest::CFrameLog& Log() const { return m_simulator->Log(); }

    // Returns once the board has decoded everything the controller sent before the call: a later
    // status report of the controller has been acknowledged.
    void Settle()
    {
        const size_t from = Log().Entries().size();
        ASSERT_TRUE(Log().WaitFor(
            [from](const std::vector<LoggedFrame>& entries) {
                bool reported = false;
                for (size_t i = from; i < entries.size(); ++i) {
                    if (entries[i].IsTo(kStatusReport))
                        reported = true;
                    else if (reported && entries[i].IsFrom(kStatusReport))
                        return true;
                }
                return false;
            },
            kLegacyBoardWaitMs))
            << Log().Text();
    }

    // Moves the clock past the status checker's longest period and waits for the model query
    // that follows and for the board to have decoded its answer. The host's frames of the cycle
    // other than acknowledgements and model queries.
    std::vector<LoggedFrame> NextPollingCycle()
    {
        const size_t from = Log().Entries().size();
        const size_t queries = Log().Count(IsModelQuery);
        m_clock.Advance(5000);
        EXPECT_TRUE(Log().WaitForCount(IsModelQuery, queries + 1, kLegacyBoardWaitMs)) << Log().Text();
        Settle();
        return Queries(from);
    }

    // The host's frames from entry `from` on, but for acknowledgements and model queries.
    std::vector<LoggedFrame> Queries(size_t from) const
    {
        const std::vector<LoggedFrame> entries = Log().Entries();
        std::vector<LoggedFrame> queries;
        for (size_t i = from; i < entries.size(); ++i) {
            const LoggedFrame& f = entries[i];
            if (f.direction == LoggedFrame::Direction::kFromHost && !f.IsFrom(kStatusReport) && !IsModelQuery(f))
                queries.push_back(f);
        }
        return queries;
    }

    // Waits until the board has recorded `count` events.
    std::vector<std::string> EventsWhenThereAre(size_t count)
    {
        EXPECT_TRUE(zbtest::Eventually([&] { return m_object->Events().size() >= count; }, kLegacyBoardWaitMs))
            << ::testing::PrintToString(m_object->Events());
        return m_object->Events();
    }

    CManualClock m_clock;
    std::unique_ptr<DeviceClockSeam::CScopedOverride> m_clockOverride;
    std::unique_ptr<CControllerSimulator> m_simulator;
    int m_board = -1;
    ObservedBoard* m_object = nullptr;  // owned by the router
};

std::string PayloadText(const LoggedFrame& f)
{
    std::string text = std::to_string(f.command);
    for (const uint8_t byte : f.payload)
        text += " " + std::to_string(byte);
    return text;
}

TEST_P(LegacySimulatorBoardTest, NegotiatesItsModeAndRunsTheStartUpQueriesThroughToPolling)
{
    // The first model query follows the software version's answer without the clock.
    ASSERT_TRUE(Log().WaitForCount(IsModelQuery, 1, kLegacyBoardWaitMs)) << Log().Text();
    Settle();
    int quietCycles = 0;
    for (int cycle = 0; cycle < 40 && quietCycles < 2; ++cycle)
        quietCycles = NextPollingCycle().empty() ? quietCycles + 1 : 0;
    ASSERT_EQ(2, quietCycles) << "the start-up never ended: " << Log().Text();

    const std::vector<LoggedFrame> entries = Log().Entries();
    std::vector<std::string> startUp;
    for (const LoggedFrame& f : Queries(0)) {
        if (!f.IsFrom(0x20) && !(f.IsFrom(0x16) && f.payload[0] == 0x01))
            startUp.push_back(PayloadText(f));
    }
    const std::string qcxMode = GetParam().preferred == 3 ? "6" : "4";
    const std::vector<std::string> expected = {
        "22 16 1 1",          // hover on: the board's answer to model 135
        "25 0 0 " + qcxMode,  // QCX mode
        "22 0 0 0",           // checksum
        "22 13 0 0",          // hardware version
        "22 11 0 0",          // PND card
        "128 0 0 0",          // display tool bar presence, and again when there is none
        "128 0 0 0",
        "33 0 0 9",           // points per second (QC7), 12 clamped
        "23 5 1 25",          // sample delay (QC7), 30 clamped
    };
    EXPECT_EQ(expected, startUp) << Log().Text();

    // The host asked once for the preferred mode and then spoke it throughout; no bad frame.
    EXPECT_EQ(1u, Log().Count([](const LoggedFrame& f) { return f.IsFrom(0x20); })) << Log().Text();
    bool asked = false;
    for (const LoggedFrame& f : entries) {
        if (f.direction != LoggedFrame::Direction::kFromHost)
            continue;
        EXPECT_EQ(LoggedFrame::Verdict::kGood, f.verdict) << f.Text();
        if (asked) {
            EXPECT_EQ(GetParam().preferred, f.frameMode) << f.Text();
        }
        if (f.IsFrom(0x20)) {
            EXPECT_EQ(std::vector<uint8_t>({0, 0, static_cast<uint8_t>(GetParam().preferred)}), f.payload);
            asked = true;
        }
    }
    EXPECT_EQ(GetParam().preferred, m_object->GetCurrentFrameMode());
}

TEST_P(LegacySimulatorBoardTest, StrokeGivesOneDownAndOneUpAroundItsScaledPositions)
{
    m_simulator->Stroke(0, {{100, 200}, {2048, 1024}, {4095, 4095}});
    // Positions: the 12-bit value x 4096 / 4095.
    const std::vector<std::string> expected = {"down", "xy 0 100 200", "xy 0 2048 1024", "xy 0 4096 4096", "up"};
    EXPECT_EQ(expected, EventsWhenThereAre(expected.size()));
    Settle();
    EXPECT_EQ(expected, m_object->Events()) << "nothing after the stroke";
}

TEST_P(LegacySimulatorBoardTest, StatusReportsGiveButtonsAndTools)
{
    m_simulator->SetButtons(0x01);
    m_simulator->SetButtons(0x00);
    m_simulator->SetButtons(0x02);
    m_simulator->SetButtons(0x00);
    m_simulator->SetTray(0x02);
    m_simulator->SetTray(0x10);
    m_simulator->SetTray(0x00);
    const std::vector<std::string> expected = {"button+ 1", "button- 1", "button+ 2", "button- 2",
                                               "tool 2",    "tool 16",   "tool 0"};
    EXPECT_EQ(expected, EventsWhenThereAre(expected.size()));
    Settle();
    EXPECT_EQ(expected, m_object->Events()) << "the heartbeats repeat nothing";
}

INSTANTIATE_TEST_SUITE_P(Modes, LegacySimulatorBoardTest, ::testing::Values(Modes{1, 3}, Modes{3, 1}),
                         [](const ::testing::TestParamInfo<Modes>& info) {
                             return "prefers_mode_" + std::to_string(info.param.preferred);
                         });

}  // namespace
