// Pen-tray tool maps of protocol-2 boards: the Pellion tray's tool as pens and the eraser leave
// and return, which SDK tools count as tray pens, the ZB6 map by pen, and tools that clients set
// as XML.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CZENTABoard.h"
#include "PointerRoadFixture.h"
#include "SdkRegistryTestSupport.h"

namespace {

using boardtest::Router;
using boardtest::Settings;

constexpr unsigned char kPellionModel = 157;
constexpr unsigned long kBlueVirtual = 4;   // SDK tool 3
constexpr unsigned long kGreenVirtual = 16; // SDK tool 5

// An application that records each tool change: "<sdk tool> source <s> mode <m>".
class PenTrayApp : public sdktest::TestApp {
public:
    explicit PenTrayApp(int id) : TestApp(id) { sdktest::HearEveryBoard(*this); }
    void SendTool(CZENTABoard*, int tool, int source, bool, int, bool, _TOOL_MODE mode, bool) override
    {
        tools.push_back(std::to_string(tool) + " source " + std::to_string(source) + " mode " + std::to_string(mode));
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(tools);
        return taken;
    }
    std::vector<std::string> tools;
};

std::string ToolChangeText(int tool, int source = 0, int mode = 0)
{
    return std::to_string(tool) + " source " + std::to_string(source) + " mode " + std::to_string(mode);
}

class ToolMapPenTrayTest : public pointertest::PointerRoadFixture {
protected:
    ToolMapPenTrayTest()
    {
        m_app = new PenTrayApp(31);
        ZBrdSDKLockAppData lock(theApp_G.m_oldWndSDK);
        theApp_G.m_oldWndSDK.HeedraAppList().AddHeedraApp(m_app);
    }
    ~ToolMapPenTrayTest() override { theApp_G.m_oldWndSDK.UnregisterHeedraApp(m_app); }

    // A protocol-2 board of the model, on line for the router (its thread never starts), with the
    // tool map its model chooses.
    CZENTABoard* ListBoard(const wchar_t* path, unsigned char model)
    {
        CZENTABoard* board = MakeBoard(path, kDisplay, [](CServiceSettings& s, int number) {
                                 s.SetBoardIsSerialProtocol2(number, true);
                             }).release();
        Settings().SetBoardCZENTABoardPtr(board->GetBoardNumber(), board);
        board->SetProtocol2ModelNumber(model);
        board->OnModelNumber(CAtlString(), 0, model, true);
        return board;
    }

    // The SDK tool the map gives for the key; -1 when none.
    static long Mapped(CZENTABoard& board, _TOOL_MODE mode, unsigned long tool, int contact = 0)
    {
        CToolMapperTool key;
        key.m_eToolMode = mode;
        key.m_dwTool = tool;
        key.m_nContact = contact;
        CToolMapperTool value;
        return board.MapTool(key, value) ? static_cast<long>(value.m_dwTool) : -1;
    }

    PenTrayApp* m_app = nullptr;
};

TEST_F(ToolMapPenTrayTest, ThePellionTrayToolIsTheOneLiftedLast)
{
    CZENTABoard* board = ListBoard(L"/dev/tray-pellion", kPellionModel);
    m_app->Take();
    // The blue pen's button with no pen lifted: the map follows it, no tool is told.
    board->OnPenTrayToolButtonFromPellion(kBlueVirtual);
    EXPECT_EQ(board->GetLastValidPellionPenTool(), kBlueVirtual);
    EXPECT_EQ(Mapped(*board, TM_PEN, CToolMapperTool::kAnyTool), 3);
    for (unsigned long slot = 2; slot <= 5; ++slot)
        EXPECT_EQ(Mapped(*board, TM_UNKNOWN, slot), 3) << "pen slot " << slot;
    EXPECT_TRUE(m_app->Take().empty());

    const struct {
        const char* name;
        unsigned char right, left, eraser;
        std::string sent;
    } steps[] = {
        {"left pen lifted", 0, 1, 0, ToolChangeText(3)},
        {"eraser lifted after it", 0, 1, 1, ToolChangeText(1)},
        {"eraser back: the left pen again", 0, 1, 0, ToolChangeText(3)},
        {"right pen lifted too", 1, 1, 0, ToolChangeText(3)},
        {"all back", 0, 0, 0, ToolChangeText(0)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        clock.Advance(100);
        board->OnPenEvent(step.right, step.left, step.eraser);
        EXPECT_EQ(m_app->Take(), std::vector<std::string>{step.sent});
    }
    // The return of both pens restored the map's pen without emptying the map.
    EXPECT_EQ(Mapped(*board, TM_PEN, CToolMapperTool::kAnyTool), 3);

    // A pen button while a pen is out is the tool at once.
    board->OnPenEvent(1, 0, 0);
    m_app->Take();
    board->OnPenTrayToolButtonFromPellion(kGreenVirtual);
    EXPECT_EQ(m_app->Take(), std::vector<std::string>{ToolChangeText(5)});

    // Lifted in one report, the eraser and a pen tie: the first in tray order wins.
    board->OnPenEvent(0, 0, 0);
    clock.Advance(100);
    board->OnPenEvent(0, 1, 1);
    EXPECT_EQ(m_app->Take(), (std::vector<std::string>{ToolChangeText(0), ToolChangeText(5)}));
}

TEST_F(ToolMapPenTrayTest, TheTrayOfAnotherModelIsIgnored)
{
    CZENTABoard* board = ListBoard(L"/dev/tray-other", 152);
    m_app->Take();
    board->OnPenEvent(0, 1, 0);
    EXPECT_TRUE(m_app->Take().empty());
}

TEST_F(ToolMapPenTrayTest, SdkToolTenIsATrayPenOnlyAsAPlainPen)
{
    CZENTABoard* board = ListBoard(L"/dev/tray-tool-ten", kPellionModel);
    const int number = board->GetBoardNumber();
    CServiceSettings& s = Settings();
    // Tool 10 draws in (almost) the colour of tool 4, the red pen.
    s.SetBoardToolColor(number, 3, 0xFF0000);
    s.SetBoardToolColor(number, 4, 0x0000FF);
    s.SetBoardToolColor(number, 10, 0x0000FE);
    board->OnPenTrayToolButtonFromPellion(kBlueVirtual);
    const struct {
        const char* name;
        const wchar_t* xml;
        bool valid;
    } cases[] = {
        {"flourish pen", L"<g stroke=\"#FE0000\"/>", false},
        {"glint pen", L"<polyline glintpen=\"1\" stroke=\"#FE0000\"/>", false},
        {"shape pen", L"<polyline shaperecognition=\"1\" stroke=\"#FE0000\"/>", false},
        {"plain pen", L"<polyline glintpen=\"0\" stroke=\"#FE0000\"/>", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        s.SetToolXML(number, 10, test.xml);
        EXPECT_EQ(board->IsValidPellionPenTool(10), test.valid);
        board->OnUpdateToolMapForPellionSDKTool(10, TM_PEN, test.xml);
        // The map takes the tool whatever it is; only a plain pen becomes the tray's pen.
        EXPECT_EQ(Mapped(*board, TM_PEN, CToolMapperTool::kAnyTool), 10);
        EXPECT_EQ(board->GetLastValidPellionPenTool(), test.valid ? 8ul : kBlueVirtual);
    }
    // A colour like none of the pens' is no pen.
    s.SetBoardToolColor(number, 10, 0x123456);
    EXPECT_FALSE(board->IsValidPellionPenTool(10));
    for (unsigned long tool : {0ul, 1ul, 6ul, 11ul})
        EXPECT_FALSE(board->IsValidPellionPenTool(tool)) << tool;
}

TEST_F(ToolMapPenTrayTest, AClientsToolIsAppliedWithTheSourceAndModeOfItsKind)
{
    CZENTABoard* pellion = ListBoard(L"/dev/tray-client-pellion", kPellionModel);
    CZENTABoard* plain = ListBoard(L"/dev/tray-client-plain", 152);
    const struct {
        const char* name;
        CZENTABoard* board;
        const wchar_t* clientXml;
        _TOOL_MODE mode;
        int tool;
        std::string sent;
        int lastFloatingBoard;
    } cases[] = {
        {"marker's no-tool on a Pellion board", pellion, L"<client source=\"Marker\"/>", TM_UNKNOWN, 0,
         ToolChangeText(0, 4, TM_FINGER), 0},
        {"marker's no-tool elsewhere", plain, L"<client source=\"Marker\"/>", TM_UNKNOWN, 0, ToolChangeText(0, 4, TM_UNKNOWN), 0},
        {"another client's no-tool", plain, L"<client source=\"Toolbar\"/>", TM_UNKNOWN, 0, ToolChangeText(0, 3, TM_UNKNOWN),
         0},
        {"a pen", plain, L"<client/>", TM_UNKNOWN, 4, ToolChangeText(4, 3, TM_UNKNOWN), plain->GetBoardNumber()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        m_app->Take();
        Router().SetLastFTToolChangeOnBoard(99);
        test.board->ProcessXMLToolChange(test.clientXml, L"<polyline stroke=\"#00FF00\"/>", 0, test.mode, test.tool);
        EXPECT_EQ(m_app->Take(), std::vector<std::string>{test.sent});
        EXPECT_EQ(Router().GetLastFTToolChangeOnBoard(), test.lastFloatingBoard);
        EXPECT_GE(Settings().GetToolXML(test.board->GetBoardNumber(), test.tool).Find(L"#00FF00"), 0);
    }

    // A Pellion board with a mode updates its map.
    pellion->ProcessXMLToolChange(L"<client/>", L"<polyline/>", 0, TM_PEN, 2);
    EXPECT_EQ(Mapped(*pellion, TM_PEN, CToolMapperTool::kAnyTool), 2);
    EXPECT_EQ(pellion->GetCurrentToolMode(), TM_PEN);
    EXPECT_EQ(pellion->GetCurrentToolSource(), 3);
}

TEST_F(ToolMapPenTrayTest, TheZb6MapIsKeptPerPen)
{
    CZENTABoard* board = ListBoard(L"/dev/tray-zb6", 154);
    board->OnPenTrayToolFromZB6(kBlueVirtual, 1);
    board->OnPenTrayToolFromZB6(kGreenVirtual, 2);
    EXPECT_EQ(Mapped(*board, TM_PEN, 0, 1), 3);
    EXPECT_EQ(Mapped(*board, TM_PEN, 0, 2), 5);

    // A client's tool while the board is in pen mode replaces the map of its pen; contact 0 is
    // pen 1 on this model.
    board->SetToolForContact(0, 3, 0, TM_PEN);
    board->ProcessXMLToolChange(L"<client/>", L"<polyline/>", 0, TM_PEN, 4);
    EXPECT_EQ(Mapped(*board, TM_PEN, 0, 1), 4);
    EXPECT_EQ(Mapped(*board, TM_PEN, 0, 2), 5);
}

// A software tool change in pen mode to a tray pen makes it the Pellion tray's pen; other modes,
// sources and tools leave the tray's pen as it was.
TEST_F(ToolMapPenTrayTest, ASoftwarePenBecomesTheTraysPen)
{
    CZENTABoard* board = ListBoard(L"/dev/tray-software", kPellionModel);
    const struct {
        const char* name;
        unsigned int tool;
        int source;
        _TOOL_MODE mode;
        unsigned long pen;
    } steps[] = {
        {"a software blue pen", 3, 3, TM_PEN, kBlueVirtual},
        {"a tray green pen", 5, 0, TM_PEN, kBlueVirtual},
        {"a software green tool outside pen mode", 5, 3, TM_UNKNOWN, kBlueVirtual},
        {"the software eraser", 1, 3, TM_PEN, kBlueVirtual},
        {"a software green pen", 5, 3, TM_PEN, kGreenVirtual},
    };
    for (const auto& step : steps) {
        board->SetToolForContact(0, step.tool, step.source, step.mode);
        EXPECT_EQ(board->GetLastValidPellionPenTool(), step.pen) << step.name;
    }
}

}  // namespace
