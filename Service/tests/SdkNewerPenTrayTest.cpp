// A board with the newer pen tray, live on the controller simulator's line, seen by a client: the
// lifted slot follows the tray's pen and eraser bytes, and the tools replayed with detail 1 come
// newest last, whether the tray or a pen button was used last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "CIntMessage.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "CToolMapperTool.h"
#include "CToolMessage.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "IDeviceClock.h"
#include "NetNamespace.h"
#include "SdkSettingsTestSupport.h"
#include "Sp2StartUpSchedule.h"

namespace sdksettingstest {
namespace {

using zbtest::NewerPenTray;

constexpr int kNewerTrayWaitMs = 20000;
constexpr unsigned char kNewerPenTrayModel = 157;

// A tool event as the client decodes it.
struct SentTool {
    int board = -1;
    int type = -1;
    unsigned long colour = 0;
    bool operator==(const SentTool& o) const { return board == o.board && type == o.type && colour == o.colour; }
};

std::ostream& operator<<(std::ostream& out, const SentTool& t)
{
    return out << "{board " << t.board << ", type " << t.type << ", colour 0x" << std::hex << t.colour << std::dec
               << "}";
}

// Where the tool first stands in the list; its size when it is not there.
size_t Position(const std::vector<SentTool>& tools, const SentTool& tool)
{
    return static_cast<size_t>(std::find(tools.begin(), tools.end(), tool) - tools.begin());
}

class SdkNewerPenTrayTest : public SdkSettingsFixture {
protected:
    void SetUp() override
    {
        SdkSettingsFixture::SetUp();
        m_board = boardtest::AddBoard(new boardtest::SimulatedSerialLine(m_simulator.LinkPath()));
        Settings().SetBoardIsSerialProtocol2(m_board, true);
        Settings().SetBoardIsAutoDetectCommState(m_board, false);  // no line probing: it stays protocol 2
        Router().BringBoardOnline(m_board);
        ASSERT_TRUE(zbtest::Eventually([&] { return Settings().GetBoardStatus(m_board) == BOARD_STATUS_OPEN; },
                                       kNewerTrayWaitMs))
            << m_simulator.Log().Text();
        int model = -1;
        ASSERT_TRUE(BoardShows([&](CZENTABoard& b) { return (model = b.GetModelNumber()) == kNewerPenTrayModel; }))
            << model << " p2 " << Settings().GetBoardIsSerialProtocol2(m_board) << " status "
            << Settings().GetBoardStatus(m_board);
        // The schedule asks the tray for its tools: an answer read during a test would make the
        // tray's tool the newest.
        ASSERT_TRUE(boardtest::WaitForStartUpSchedule(m_simulator.Log(), kNewerTrayWaitMs));
    }

    // Whether the running board comes to satisfy `check` (asked under the router's board lock).
    template <typename Check>
    bool BoardShows(Check check)
    {
        return zbtest::Eventually(
            [&] {
                CCriticalSectionProtectScope boards(&Router().GetBoardObjectCS());
                CZENTABoard* object = Settings().GetBoardCZENTABoardPtr(m_board);
                return object && check(*object);
            },
            kNewerTrayWaitMs);
    }
    // The tray's bytes as the board holds them.
    bool TrayHeld(uint8_t mask)
    {
        return BoardShows([mask](CZENTABoard& b) {
            unsigned char left = 0, eraser = 0, right = 0;
            b.GetPellionPenTrayState(left, eraser, right);
            return left == ((mask & NewerPenTray::kLeftPen) != 0) && eraser == ((mask & NewerPenTray::kEraser) != 0) &&
                   right == ((mask & NewerPenTray::kRightPen) != 0);
        });
    }
    static unsigned long PenModeTime(CZENTABoard& b)
    {
        CToolMapperTool key;
        key.m_eToolMode = TM_PEN;
        CToolMapperTool value;
        return b.MapTool(key, value) ? value.m_dwTime : 0;
    }
    // Waits until the board's clock has passed `time`, so the next step is strictly newer.
    static bool ClockPast(unsigned long time)
    {
        return zbtest::Eventually([time] { return static_cast<unsigned long>(TickCountMS()) > time; },
                                  kNewerTrayWaitMs);
    }
    // Lifts the tray's tools given by `mask`; waits until the board has it and its clock moved on.
    void Tray(uint8_t mask)
    {
        m_simulator.SetTray(mask);
        ASSERT_TRUE(TrayHeld(mask));
        unsigned long time = 0;
        BoardShows([&](CZENTABoard& b) { return (time = b.GetLastPenTrayToolTime()), true; });
        ASSERT_TRUE(ClockPast(time));
    }
    // Presses and releases the pen button of `bit`; waits until the board took the pen.
    void PenButton(uint8_t bit)
    {
        unsigned long before = 0;
        BoardShows([&](CZENTABoard& b) { return (before = PenModeTime(b)), true; });
        m_simulator.SetButtons(bit);
        m_simulator.SetButtons(0);
        unsigned long time = 0;
        ASSERT_TRUE(BoardShows([&](CZENTABoard& b) { return (time = PenModeTime(b)) > before; }));
        ASSERT_TRUE(ClockPast(time));
    }
    // The tools a request for all boards' tools with `detail` sends: those after the floating
    // tool, which comes first (tool changes the board announced meanwhile come before it).
    std::vector<SentTool> ReplayedTools(int detail)
    {
        client.Send(Bytes(new CIntMessage(Ids::TOOLS_FOR_ALL_BOARDS_ID, detail)));
        std::vector<SentTool> tools;
        for (const std::string& message : Drain(client).value_or(std::vector<std::string>{})) {
            if (MessageId(message) != Ids::TOOL_ID)
                continue;
            CSmartPointer<CToolMessage> tool(new CToolMessage(Ids::TOOL_ID));
            if (!tool->Deserialize(zbtest::BufferOfBytes(message)))
                continue;
            SentTool sent;
            float opacity = 0, fillOpacity = 0;
            unsigned long fill = 0;
            int width = 0;
            tool->GetToolData(&sent.board, &sent.type, &sent.colour, &opacity, &fill, &fillOpacity, &width);
            if (sent.board == 0)
                tools.clear();
            tools.push_back(sent);
        }
        return tools;
    }

    zbtest::CControllerSimulator m_simulator{zbtest::QuickNewerPenTrayProfile(), std::getenv("TMPDIR")};
    int m_board = -1;
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkNewerPenTrayTest);

TEST_F(SdkNewerPenTrayTest, TheLiftedSlotFollowsTheTraysPenAndEraserBytes)
{
    const struct {
        const char* lifted;
        uint8_t mask;
        int slot;
    } cases[] = {
        {"nothing", 0, 0},
        {"the eraser", NewerPenTray::kEraser, 1},
        {"the left pen (black, the board's first pen)", NewerPenTray::kLeftPen, 2},
        {"the left pen and the eraser: the eraser byte wins", NewerPenTray::kLeftPen | NewerPenTray::kEraser, 1},
        {"the right pen", NewerPenTray::kRightPen, 2},
        {"all put back", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lifted);
        m_simulator.SetTray(c.mask);
        ASSERT_TRUE(TrayHeld(c.mask)) << m_simulator.Log().Text();
        EXPECT_EQ(AskForInts(Ids::GET_PEN_TRAY_TOOL_ID, {m_board}), std::vector<int32_t>{c.slot});
    }
}

TEST_F(SdkNewerPenTrayTest, ReplayedToolsComeNewestLast)
{
    constexpr int kPenType = 1;
    constexpr int kEraserType = 2;
    constexpr uint8_t kBlueButton = 0x02;
    constexpr uint8_t kRedButton = 0x08;
    const SentTool bluePen{m_board, kPenType, 0xFF0000};
    const SentTool redPen{m_board, kPenType, 0x0000FF};
    const SentTool eraser{m_board, kEraserType, 0};

    // A pen button, then the eraser lifted: the tray's tool is the newest.
    ASSERT_NO_FATAL_FAILURE(PenButton(kBlueButton));
    ASSERT_NO_FATAL_FAILURE(Tray(NewerPenTray::kEraser));
    std::vector<SentTool> tools = ReplayedTools(1);
    ASSERT_GE(tools.size(), 3u);
    EXPECT_EQ(tools.front().board, 0) << "the floating tool comes first";
    EXPECT_EQ(tools.back(), eraser) << ::testing::PrintToString(tools);
    EXPECT_LT(Position(tools, bluePen), tools.size() - 1) << ::testing::PrintToString(tools);

    // Then another pen button: the pen is the newest.
    ASSERT_NO_FATAL_FAILURE(PenButton(kRedButton));
    tools = ReplayedTools(1);
    ASSERT_GE(tools.size(), 3u);
    EXPECT_EQ(tools.back(), redPen) << ::testing::PrintToString(tools);
    EXPECT_LT(Position(tools, eraser), tools.size() - 1) << ::testing::PrintToString(tools);
}

}  // namespace
}  // namespace sdksettingstest
