// The pen tray over the wire: each slot's tool XML, each button's action in the SDK's numbering,
// and the lifted slot.
#include <gtest/gtest.h>

#include "C2i1StringMessage.h"
#include "CVariableIntMessage.h"
#include "NetNamespace.h"
#include "SdkSettingsTestSupport.h"

namespace sdksettingstest {
namespace {

// A pen display that keeps the tools its lectern's buttons choose to itself.
class QuietPenDisplay : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    void OnNewTool(unsigned long, int, bool, int, bool, _TOOL_MODE, bool) override {}
};

class SdkPenTrayTest : public SdkSettingsFixture {
protected:
    std::string ToolXML(int board, int slot)
    {
        return ReplyText(AskInts(Ids::GET_PEN_TRAY_TOOL_XML_ID, {board, slot}));
    }
    int Action(int board, int button, int projected)
    {
        CSmartPointer<CVariableIntRequestMessage> request(new CVariableIntRequestMessage(
            Ids::GET_BUTTON_ACTION_ID, Ids::GET_BUTTON_ACTION_ID + 1, 3, board, button, projected));
        request->SetBlockingID(55);
        std::optional<SdkReply> reply = ParseReply(client.AskWith(zbtest::MessageBytes(*request), 55, kPatientMs).value_or(""));
        return reply && reply->values.size() == 1 ? reply->values[0] : -777;
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkPenTrayTest);

TEST_F(SdkPenTrayTest, ButtonActionsTravelInTheSdkNumbering)
{
    const int board = boardtest::AddBoard(L"/dev/sdk-buttons");
    const struct {
        int sdk;
        int service;
        int readBack;
    } cases[] = {
        {4, 6, 4}, {6, 9, 6}, {9, 11, 9}, {15, 16, 15}, {23, 24, 23}, {24, 0, 0}, {-3, 0, 0}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sdk);
        Send(new CVariableIntMessage(Ids::SET_BUTTON_ACTION_ID, 4, board, 2, 1, c.sdk));
        EXPECT_EQ(static_cast<int>(Settings().GetBoardButtonAction(board, 2, true)), c.service);
        EXPECT_EQ(Action(board, 2, 1), c.readBack);
    }
    // The non-projected action is its own; a stored service action 4 has no SDK value.
    Send(new CVariableIntMessage(Ids::SET_BUTTON_ACTION_ID, 4, board, 2, 0, 8));
    EXPECT_EQ(Action(board, 2, 0), 8);
    EXPECT_EQ(Action(board, 2, 1), 0);
    Settings().SetBoardButtonAction(board, 3, ZENTABoardPrivate::BUTTONACTION(4), true);
    EXPECT_EQ(Action(board, 3, 1), 0);
    // Buttons outside the store's range and boards beyond the count are ignored.
    for (int button : {-1, 11, 1000}) {
        Send(new CVariableIntMessage(Ids::SET_BUTTON_ACTION_ID, 4, board, button, 1, 2));
        EXPECT_EQ(Action(board, button, 1), 0) << button;
    }
    Send(new CVariableIntMessage(Ids::SET_BUTTON_ACTION_ID, 4, board + 1, 2, 1, 2));
    EXPECT_EQ(Action(board + 1, 2, 1), 0);
}

TEST_F(SdkPenTrayTest, SlotToolXMLIsStoredAndReadBack)
{
    const int board = boardtest::AddBoard(L"/dev/sdk-slots");
    const wchar_t kGreen[] = L"<polyline fill=\"none\" stroke-width=\"9\" stroke=\"#00ff00\" opacity=\"1.0\" />";
    Send(new C2i1StringMessage(Ids::SET_PEN_TRAY_TOOL_XML_ID, board, 4, kGreen));
    EXPECT_EQ(ToolXML(board, 4), CAtlStringToAscii(kGreen));
    Settings().LoadToolXML(board, 4);
    EXPECT_EQ(Settings().GetToolXML(board, 4), CAtlString(kGreen));
    EXPECT_EQ(Settings().GetBoardToolWidth(board, 4), 9);
    // The default of an untouched slot, no slot, and slots and boards outside the ranges.
    EXPECT_NE(ToolXML(board, 1).find("<eraser_tool"), std::string::npos);
    EXPECT_EQ(ToolXML(board, 0), "<no_tool />");
    Send(new C2i1StringMessage(Ids::SET_PEN_TRAY_TOOL_XML_ID, board, 9, kGreen));
    EXPECT_EQ(ToolXML(board, 9), "");
    EXPECT_EQ(ToolXML(board + 1, 4), "");
}

TEST_F(SdkPenTrayTest, TheLiftedSlotIsNoneWithoutARunningBoard)
{
    const int offline = boardtest::AddBoard(L"/dev/sdk-tray-off");
    const int online = OnlineBoard(L"/dev/sdk-tray-on");
    EXPECT_EQ(AskForInts(Ids::GET_PEN_TRAY_TOOL_ID, {offline}), std::vector<int32_t>{0});
    EXPECT_EQ(AskForInts(Ids::GET_PEN_TRAY_TOOL_ID, {online + 1}), std::vector<int32_t>{0});
    EXPECT_EQ(AskForInts(Ids::GET_PEN_TRAY_TOOL_ID, {online}), std::vector<int32_t>{0});
}

// A pen display's lifted slot is the tool its lectern's buttons chose: the lectern is the board of
// the device beside the display's port. Neither board runs a thread here.
TEST_F(SdkPenTrayTest, APenDisplayAnswersTheToolOfItsLectern)
{
    const wchar_t kLecternPath[] = L"/dev/sdk-lectern";
    tagZBCONNECTIONINFO info = boardtest::ConnectionInfo(L"/dev/sdk-pen-display");
    info.m_eProductFamily = ZB_FAMILY_PEN_DISPLAY;
    info.m_strAssociatedDevicePath = kLecternPath;
    const int display = boardtest::AddBoard(new boardtest::FakeConnection(info));
    Settings().SetBoardIsSerialProtocol2(display, false);
    Settings().SetBoardIsDraviumRK640(display, true);
    auto* displayObject = new QuietPenDisplay(display);
    Settings().SetBoardCZENTABoardPtr(display, displayObject);
    EXPECT_EQ(AskForInts(Ids::GET_PEN_TRAY_TOOL_ID, {display}), std::vector<int32_t>{0}) << "no lectern";

    const int lectern = boardtest::AddBoard(kLecternPath);
    auto* lecternObject = new CZENTABoard(lectern);
    lecternObject->SetPBoard(displayObject);
    Settings().SetBoardCZENTABoardPtr(lectern, lecternObject);
    // The lectern's tool buttons: bits of the report's third byte.
    const struct {
        const char* button;
        unsigned char bit;
        int slot;
    } cases[] = {
        {"blue pen", 2, 3}, {"eraser", 4, 1}, {"black pen", 1, 2}, {"red pen", 3, 4}, {"pointer", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const unsigned char report[] = {CDraviumRK640StreamAnalyzer::kButtonReportId, 0,
                                        static_cast<unsigned char>(1u << c.bit)};
        lecternObject->ButtonDataIn(report, sizeof(report));
        lecternObject->ButtonProcessData();
        EXPECT_EQ(AskForInts(Ids::GET_PEN_TRAY_TOOL_ID, {display}), std::vector<int32_t>{c.slot});
    }
    // The lectern's own number asks a board that is no pen display.
    EXPECT_EQ(AskForInts(Ids::GET_PEN_TRAY_TOOL_ID, {lectern}), std::vector<int32_t>{0});
}

}  // namespace
}  // namespace sdksettingstest
