// The pen display analyser against a real board object: both models' positions, pressure and
// hover, the pen's side switches as tools or buttons, and the lectern's tool and function buttons
// with and without an orientation program.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "ZBHeedraApp.h"
#include "ZBrdSDK.h"

namespace {

using namespace boardtest;
using PenBytes = std::vector<unsigned char>;
using PenCalls = std::vector<std::string>;

// A board that records what the pen display analyser makes of the reports.
class PenDisplayBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    PenCalls calls;

    PenCalls Take()
    {
        PenCalls out;
        out.swap(calls);
        return out;
    }
    void OnContactDown() override { calls.push_back("down"); }
    void OnContactUp() override { calls.push_back("up"); }
    void OnXYMessage(unsigned int id, long x, long y, long z) override
    {
        calls.push_back("xy " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                        std::to_string(z));
    }
    void OnXYHover(long x, long y, short, bool) override
    {
        calls.push_back("hover " + std::to_string(x) + "," + std::to_string(y));
    }
    bool PreprocessXY(unsigned char, long, long) override { return false; }
    void OnNewTool(unsigned long tool, int, bool, int, bool, _TOOL_MODE, bool) override
    {
        calls.push_back("tool " + std::to_string(tool));
    }
    void OnButtonDown(int n) override { calls.push_back("button down " + std::to_string(n)); }
    void OnButtonUp(int n) override { calls.push_back("button up " + std::to_string(n)); }
    void OnTwoButtonPressAndHold() override { calls.push_back("press and hold"); }

    void XY(const PenBytes& report)
    {
        XYDataIn(report.data(), static_cast<unsigned int>(report.size()));
        XYProcessData();
    }
    void Buttons(const PenBytes& report)
    {
        ButtonDataIn(report.data(), static_cast<unsigned int>(report.size()));
        ButtonProcessData();
    }
};

// First model: 7-bit groups, pressure bits scattered over bytes 4 and 7.
PenBytes FirstModelXY(unsigned rawX, unsigned rawY, unsigned pressure, bool inRange = true, unsigned char flags = 0)
{
    return {2,
            static_cast<unsigned char>((inRange ? 0x40 : 0) | flags),
            static_cast<unsigned char>((rawX >> 7) & 0x7F),
            static_cast<unsigned char>(rawX & 0x7F),
            static_cast<unsigned char>(((pressure & 1) << 6) | (((pressure >> 1) & 1) << 2) | flags),
            static_cast<unsigned char>((rawY >> 7) & 0x7F),
            static_cast<unsigned char>(rawY & 0x7F),
            static_cast<unsigned char>((pressure >> 2) & 0x3F)};
}

// Second model: little-endian positions, the side switches in byte 1.
PenBytes SecondModelXY(unsigned rawX, unsigned rawY, unsigned pressure, bool inRange = true, bool s1 = false,
                       bool s2 = false, bool s3 = false)
{
    return {2,
            static_cast<unsigned char>((inRange ? 0x20 : 0) | (s1 << 1) | (s2 << 4) | (s3 << 3)),
            static_cast<unsigned char>(rawX),
            static_cast<unsigned char>(rawX >> 8),
            static_cast<unsigned char>(rawY),
            static_cast<unsigned char>(rawY >> 8),
            static_cast<unsigned char>((pressure & 0x7F) << 1),
            static_cast<unsigned char>((pressure >> 7) & 1)};
}

// One board record per model serves the suite (making a record is slow).
class PenDisplayTest : public ::testing::Test {
protected:
    void TearDown() override { ForgetToolBoard(); }
    static void TearDownTestSuite()
    {
        ResetBoards();
        s_records[0] = s_records[1] = 0;
    }

    // A pen display board of the first model, or of the second ('E', product 202), bound to itself.
    std::unique_ptr<PenDisplayBoard> MakeBoard(bool secondModel, int hover = 1, int tipPressure = 10)
    {
        int& board = s_records[secondModel ? 1 : 0];
        if (board == 0) {
            const wchar_t* path = secondModel ? L"001:040:1" : L"001:040:0";
            board = AddBoard(path);
            tagZBCONNECTIONINFO info = ConnectionInfo(path, ZB_PORT_NONE, secondModel ? 202 : 200);
            info.m_eProductFamily = ZB_FAMILY_PEN_DISPLAY;
            ReplaceConnection(board, new FakeConnection(info));
            Settings().SetBoardIsSerialProtocol2(board, false);
            Settings().SetBoardIsDraviumRK640(board, true);
        }
        Settings().SetBoardIsDoHover(board, hover);
        Settings().SetBoardTipPressure(board, tipPressure);
        for (int index : {2, 3, 4})
            SetAction(board, index, 0);
        auto object = std::make_unique<PenDisplayBoard>(board);
        object->SetPBoard(object.get());
        EXPECT_EQ(secondModel ? 'E' : 'A', object->GetModelNumber());
        return object;
    }
    void SetAction(int board, int index, int action)
    {
        for (bool projected : {false, true})
            Settings().SetBoardButtonAction(board, index, static_cast<ZENTABoardPrivate::BUTTONACTION>(action),
                                            projected);
    }

private:
    static int s_records[2];
};

int PenDisplayTest::s_records[2] = {0, 0};

TEST_F(PenDisplayTest, PositionsScaleToTheBoardRangeAndFollowThePen)
{
    const struct {
        const char* name;
        bool secondModel;
        int hover;
        int tipPressure;
        std::vector<PenBytes> reports;
        PenCalls calls;
    } cases[] = {
        {"first model full scale", false, 1, 10, {FirstModelXY(6282, 4762, 255)}, {"down", "xy 0 4095,4095 1023"}},
        {"first model half way", false, 1, 10, {FirstModelXY(3141, 2381, 128)}, {"down", "xy 0 2047,2047 513"}},
        {"first model flag bits stay out of the position", false, 1, 10, {FirstModelXY(3141, 2381, 3, true, 3)},
         {"down", "xy 0 2047,2047 12"}},
        {"lift then hover", false, 1, 10, {FirstModelXY(100, 100, 9), FirstModelXY(200, 300, 0)},
         {"down", "xy 0 65,85 36", "up", "hover 130,257"}},
        {"no hover without the setting", false, 0, 10, {FirstModelXY(200, 300, 0)}, {}},
        {"no hover on an edge", false, 1, 10, {FirstModelXY(0, 300, 0), FirstModelXY(300, 0, 0)}, {}},
        {"out of range ends the contact", false, 1, 10, {FirstModelXY(100, 100, 9), FirstModelXY(0, 0, 0, false)},
         {"down", "xy 0 65,85 36", "up"}},
        {"out of range without a contact", false, 1, 10, {FirstModelXY(0, 0, 0, false)}, {}},
        {"another report id", false, 1, 10, {{3, 0x40, 1, 1, 1, 1, 1, 1}}, {}},
        {"second model full scale", true, 1, 10, {SecondModelXY(47860, 26201, 255)}, {"down", "xy 0 4095,4095 1023"}},
        {"second model pressure 0 hovers", true, 1, 10, {SecondModelXY(23930, 13100, 0)}, {"hover 2047,2047"}},
        {"tip pressure 100: 171 is not pressed", true, 1, 100, {SecondModelXY(23930, 13100, 171)},
         {"hover 2047,2047"}},
        {"tip pressure 100: 172 is pressed", true, 1, 100, {SecondModelXY(23930, 13100, 172)},
         {"down", "xy 0 2047,2047 690"}},
        {"tip pressure 80: any pressure is pressed", true, 1, 80, {SecondModelXY(23930, 13100, 1)},
         {"down", "xy 0 2047,2047 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = MakeBoard(c.secondModel, c.hover, c.tipPressure);
        for (const PenBytes& report : c.reports)
            board->XY(report);
        EXPECT_EQ(c.calls, board->Take());
    }
}

TEST_F(PenDisplayTest, ReportsAreCutInFixedStepsAndWaitWithoutAPartner)
{
    auto board = MakeBoard(false);
    PenBytes twelve = FirstModelXY(6282, 4762, 255);
    const PenBytes next = FirstModelXY(3141, 2381, 128);
    twelve.insert(twelve.end(), next.begin(), next.begin() + 4);
    board->XY(twelve);
    EXPECT_EQ((PenCalls{"down", "xy 0 4095,4095 1023"}), board->Take());
    board->XY(PenBytes(next.begin() + 4, next.end()));
    EXPECT_EQ((PenCalls{"xy 0 2047,2047 513"}), board->Take());

    // Without a partner the reports are dropped, not kept for later.
    board->SetPBoard(nullptr);
    board->XY(FirstModelXY(100, 100, 0, false));
    board->Buttons({4, 0, 1});
    board->SetPBoard(board.get());
    board->XY({});
    board->Buttons({});
    EXPECT_TRUE(board->Take().empty());
}

TEST_F(PenDisplayTest, PenSwitchesChooseToolsOrPressButtonsByTheirActions)
{
    // Switch 1 takes the action of button index 3, switch 2 of index 4, switch 3 of index 2.
    auto board = MakeBoard(true);
    const int number = board->GetBoardNumber();
    SetAction(number, 3, 16);  // blue pen
    SetAction(number, 4, 1);
    SetAction(number, 2, 2);
    board->SetCurrentTool(8);
    const struct {
        bool s1, s2, s3;
        PenCalls calls;
    } steps[] = {
        {true, false, false, {"tool 4"}},
        {true, false, false, {}},
        {false, false, false, {}},  // the tool before the switch comes back
        {false, true, false, {"button down 5"}},
        {false, false, false, {"button up 5"}},
        {false, false, true, {"button down 3"}},
        {false, false, false, {"button up 3"}},
    };
    for (const auto& step : steps) {
        board->XY(SecondModelXY(100, 100, 0, false, step.s1, step.s2, step.s3));
        EXPECT_EQ(step.calls, board->Take()) << step.s1 << step.s2 << step.s3;
        if (!step.s1 && !step.s2 && !step.s3)
            EXPECT_EQ(8, board->GetCurrentTool());
    }
}

TEST_F(PenDisplayTest, APenSwitchWithTheEndActionLeavesTheSwitchesAfterItAlone)
{
    auto board = MakeBoard(true);
    const int number = board->GetBoardNumber();
    SetAction(number, 3, 1);
    SetAction(number, 4, 19);
    SetAction(number, 2, 2);
    // Switch 2 comes first: switch 1 is not looked at.
    board->XY(SecondModelXY(100, 100, 0, false, true, true));
    EXPECT_TRUE(board->Take().empty());
    board->XY(SecondModelXY(100, 100, 0, false, true, false));
    EXPECT_EQ((PenCalls{"button down 4"}), board->Take());
}

// Registers an orientation program for the scope.
class PenOrientProgram {
public:
    PenOrientProgram() { theApp_G.m_oldWndSDK.SetOrientApp(&m_app); }
    ~PenOrientProgram() { theApp_G.m_oldWndSDK.SetOrientApp(nullptr); }

private:
    ZBHeedraApp m_app{CZBSDKWnd()};
};

TEST_F(PenDisplayTest, LecternToolButtonsChooseToolsOrActOnReleaseForTheOrientationProgram)
{
    const struct {
        const char* name;
        bool secondModel;
        bool orient;
        std::vector<PenBytes> reports;
        PenCalls calls;
        unsigned long vtool;
    } cases[] = {
        {"first model blue pen, held", false, false, {{4, 0, 0x04}, {4, 0, 0x04}}, {"tool 4", "tool 4"}, 4},
        {"first model first pressed wins", false, false, {{4, 0, 0x12}}, {"tool 2"}, 2},
        {"first model pointer", false, false, {{4, 0, 0x01}}, {"tool 0"}, 0},
        {"second model eraser", true, false, {{4, 0x10, 0}}, {"tool 1"}, 1},
        {"second model red pen", true, false, {{4, 0x20, 0}}, {"tool 8"}, 8},
        {"orientation: blue pen acts on release", false, true, {{4, 0, 0x04}, {4, 0, 0x04}, {4, 0, 0}},
         {"button up 11"}, 0},
        {"orientation: second model black pen", true, true, {{4, 0x80, 0}, {4, 0, 0}}, {"button up 8"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = MakeBoard(c.secondModel);
        std::unique_ptr<PenOrientProgram> orient(c.orient ? new PenOrientProgram : nullptr);
        for (const PenBytes& report : c.reports)
            board->Buttons(report);
        EXPECT_EQ(c.calls, board->Take());
        EXPECT_EQ(c.vtool, board->GetCurrentVToolDravium());
    }
}

TEST_F(PenDisplayTest, FunctionButtonsActOnReleaseAndTheChordSuppressesThem)
{
    const struct {
        const char* name;
        bool secondModel;
        std::vector<PenBytes> reports;
        PenCalls calls;
    } cases[] = {
        {"first model quillon", false, {{4, 0x01, 0}, {4, 0x01, 0}, {4, 0, 0}}, {"button up 3"}},
        {"first model floating tools", false, {{4, 0x08, 0}, {4, 0, 0}}, {"button up 4"}},
        {"first model second programmable", false, {{4, 0x10, 0}, {4, 0, 0}}, {"button up 2"}},
        {"first model chord once, no single releases",
         false,
         {{4, 0x14, 0}, {4, 0x14, 0}, {4, 0x04, 0}, {4, 0, 0}, {4, 0x04, 0}, {4, 0, 0}},
         {"press and hold", "button up 1"}},
        {"second model quillon", true, {{4, 0x04, 0}, {4, 0, 0}}, {"button up 7"}},
        {"second model screen capture", true, {{4, 0x08, 0}, {4, 0, 0}}, {"button up 6"}},
        {"second model chord", true, {{4, 0x03, 0}, {4, 0x01, 0}, {4, 0, 0}}, {"press and hold"}},
        {"another report id", false, {{5, 0x01, 0}, {5, 0, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = MakeBoard(c.secondModel);
        for (const PenBytes& report : c.reports)
            board->Buttons(report);
        EXPECT_EQ(c.calls, board->Take());
    }
}

// An orientation program that records the button releases it hears of.
class ButtonApp : public ZBHeedraApp {
public:
    ButtonApp() : ZBHeedraApp(CZBSDKWnd()) { SetID(7); }
    void SendButton(unsigned short board, bool, unsigned short button, unsigned short action) override
    {
        heard.push_back(std::to_string(board) + " button " + std::to_string(button) + " action " +
                        std::to_string(action));
    }
    std::vector<std::string> heard;
};

TEST_F(PenDisplayTest, ALecternReleaseReachesTheApplicationsWithItsAction)
{
    auto* app = new ButtonApp;
    {
        ZBrdSDKLockAppData lock;
        theApp_G.m_oldWndSDK.HeedraAppList().AddHeedraApp(app);
        theApp_G.m_oldWndSDK.SetOrientApp(app);
    }
    auto board = MakeBoard(false);
    const int number = board->GetBoardNumber();
    const struct {
        int button;
        int action;
    } cases[] = {{3, 0}, {1, 5}, {7, 8}};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SetAction(number, c.button - 1, c.action);
        // The board's own release, past the recording override.
        board->CZENTABoard::OnButtonUp(c.button);
        expected.push_back(std::to_string(number) + " button " + std::to_string(c.button) + " action " +
                           std::to_string(c.action));
    }
    {
        ZBrdSDKLockAppData lock;
        theApp_G.m_oldWndSDK.SetOrientApp(nullptr);
        EXPECT_EQ(app->heard, expected);
    }
    theApp_G.m_oldWndSDK.UnregisterHeedraApp(app);
}

TEST_F(PenDisplayTest, RandomReportsAreReadWithinTheirBytes)
{
    std::mt19937 random(110);
    for (bool secondModel : {false, true}) {
        auto board = MakeBoard(secondModel);
        for (int i = 0; i < 2000; ++i) {
            PenBytes bytes(random() % 12);
            for (unsigned char& b : bytes)
                b = static_cast<unsigned char>(random());
            if (!bytes.empty())
                bytes[0] = random() % 2 ? 2 : 4;
            if (random() % 2)
                board->XY(bytes);
            else
                board->Buttons(bytes);
        }
        for (const std::string& call : board->Take()) {
            long x = 0;
            long y = 0;
            if (std::sscanf(call.c_str(), "xy 0 %ld,%ld", &x, &y) == 2 ||
                std::sscanf(call.c_str(), "hover %ld,%ld", &x, &y) == 2) {
                EXPECT_TRUE(x >= 0 && x <= 4095 * 4 && y >= 0 && y <= 4095 * 4) << call;
            }
        }
    }
}

}  // namespace
