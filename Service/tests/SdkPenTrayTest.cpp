// The pen tray over the wire: each slot's tool XML, each button's action in the SDK's numbering,
// and the lifted slot.
#include <gtest/gtest.h>

#include "C2i1StringMessage.h"
#include "CVariableIntMessage.h"
#include "SdkSettingsTestSupport.h"

namespace sdksettingstest {
namespace {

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

}  // namespace
}  // namespace sdksettingstest
