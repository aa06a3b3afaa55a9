// Tools over the wire: a tool record or tool XML set by a client reaches the floating tools and
// the right board; the tools a client asks for arrive as records or XML by its choice.
#include <gtest/gtest.h>

#include "C1i1StringMessage.h"
#include "C3IntMessage.h"
#include "CEmptyMessage.h"
#include "CIntMessage.h"
#include "CToolMessage.h"
#include "NetNamespace.h"
#include "SdkSettingsTestSupport.h"

namespace sdksettingstest {
namespace {

const wchar_t kRedPen[] = L"<polyline fill=\"none\" stroke-width=\"3\" stroke=\"#ff0000\" opacity=\"1.0\" />";

class SdkToolRequestsTest : public SdkSettingsFixture {
protected:
    void SendXML(int board, const CAtlString& xml)
    {
        Send(new C1i1StringMessage(Ids::TOOL_XML_ID, board, xml.GetString()));
    }
    bool ContactTool(int board, int contact, unsigned int* tool)
    {
        CCriticalSectionProtectScope boards(&Router().GetBoardObjectCS());
        CZENTABoard* object = Settings().GetBoardCZENTABoardPtr(board);
        return object && object->GetToolForContact(contact, *tool);
    }
    // The ids of the tool events (11 or 25) before the next flush answer.
    std::vector<int> ToolEvents()
    {
        std::vector<int> ids;
        for (const std::string& message : Drain(client).value_or(std::vector<std::string>{})) {
            const int id = MessageId(message);
            if (id == Ids::TOOL_ID || id == Ids::TOOL_XML_ID)
                ids.push_back(id);
        }
        return ids;
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkToolRequestsTest);

TEST_F(SdkToolRequestsTest, ToolXMLGoesToTheNamedBoardTheCurrentOneOrNone)
{
    const int first = OnlineBoard(L"/dev/sdk-tool-1");
    OnlineBoard(L"/dev/sdk-tool-2");
    const int third = OnlineBoard(L"/dev/sdk-tool-3");
    ASSERT_TRUE(Drain(client));
    const CAtlString withPointer =
        CAtlString(kRedPen) + L" <tool_meta_data source=\"pen tray\" mode=\"pen\" pointer_id=\"515\" />";
    const struct {
        const char* name;
        int board;
        int toolBoard;  // the board that takes the tool; 0: none
        int contact;
    } cases[] = {
        {"no board", -1, 0, 0},
        {"beyond the count", 9, 0, 0},
        {"the named board: the pointer's contact", third, third, 2},
        {"another board: contact 0", first, first, 0},
        {"the current board", 0, first, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int board = 1; board <= 3; ++board)
            for (int contact : {0, 2}) {
                CCriticalSectionProtectScope boards(&Router().GetBoardObjectCS());
                Settings().GetBoardCZENTABoardPtr(board)->SetToolForContact(contact, 0, 0, TM_UNKNOWN);
            }
        Settings().SetFTToolXML(L"<no_tool />");
        SendXML(c.board, withPointer);
        EXPECT_EQ(Settings().GetFTToolXML(), CAtlString(kRedPen));
        for (int board = 1; board <= 3; ++board) {
            unsigned int tool = 99;
            const bool has = ContactTool(board, c.contact, &tool);
            EXPECT_EQ(has && tool == 10, board == c.toolBoard) << board;
        }
    }
}

TEST_F(SdkToolRequestsTest, AToolRecordIsAppliedToTheCurrentBoard)
{
    const int current = OnlineBoard(L"/dev/sdk-record-1");
    OnlineBoard(L"/dev/sdk-record-2");
    // Board 2 named, rectangle, half opacity (transparent), fill opacity one half (not filled).
    Send(new CToolMessage(Ids::TOOL_ID, 2, 3, 0x00FF00, 0.5f, 0x00FF00, 0.5f, 7));
    EXPECT_EQ(Settings().GetFTCurrentTool(), 12u);
    EXPECT_TRUE(Settings().GetFTToolTransparent());
    EXPECT_FALSE(Settings().GetFTToolFilled());
    {
        CCriticalSectionProtectScope boards(&Router().GetBoardObjectCS());
        EXPECT_EQ(Settings().GetBoardCZENTABoardPtr(current)->GetCurrentTool(), 12);
        EXPECT_EQ(Settings().GetBoardCZENTABoardPtr(2)->GetCurrentTool(), 0);
    }
    EXPECT_EQ(Settings().GetBoardToolColor(current, 12), 0x00FF00ul);
    EXPECT_EQ(Settings().GetBoardToolWidth(current, 12), 7);
}

TEST_F(SdkToolRequestsTest, AskedToolsArriveAsRecordsOrXMLAndTheFloatingToolFirst)
{
    // No board object: nothing is sent.
    Send(new CEmptyMessage(Ids::SEND_CURRENT_TOOL_ID));
    EXPECT_TRUE(ToolEvents().empty());
    // A board object without a thread: its status stays open.
    const int board = boardtest::AddBoard(L"/dev/sdk-asked");
    Settings().SetBoardCZENTABoardPtr(board, new CZENTABoard(board));
    Settings().SetBoardStatus(board, BOARD_STATUS_OPEN);
    ASSERT_TRUE(Drain(client));
    for (const auto& choice : {std::make_pair(0, Ids::TOOL_ID), std::make_pair(1, Ids::TOOL_XML_ID)}) {
        SCOPED_TRACE(choice.first);
        Send(new CIntMessage(Ids::SEND_TOOL_CHANGE_ID, choice.first));
        client.Send(Bytes(new CEmptyMessage(Ids::SEND_CURRENT_TOOL_ID)));
        EXPECT_EQ(ToolEvents(), std::vector<int>{choice.second});
        // Detail 0 and 1: the floating tool, then the board's current tool; 2: the floating tool.
        for (const auto& detail : {std::make_pair(0, 2u), std::make_pair(1, 2u), std::make_pair(2, 1u)}) {
            client.Send(Bytes(new CIntMessage(Ids::TOOLS_FOR_ALL_BOARDS_ID, detail.first)));
            EXPECT_EQ(ToolEvents().size(), detail.second) << detail.first;
        }
    }
}

TEST_F(SdkToolRequestsTest, ModeSwitchThresholdsGoOnlyToAProtocol2Controller)
{
    for (bool protocol2 : {false, true}) {
        SCOPED_TRACE(protocol2);
        const std::wstring path = protocol2 ? L"/dev/sdk-threshold-2" : L"/dev/sdk-threshold-1";
        auto* connection = new boardtest::FakeConnection(boardtest::ConnectionInfo(path.c_str()));
        const int board = boardtest::AddBoard(connection);
        Settings().SetBoardIsSerialProtocol2(board, protocol2);
        Settings().SetBoardCZENTABoardPtr(board, new CZENTABoard(board));
        Send(new C3IntMessage(Ids::TOOL_MODE_THRESHOLD_ID, board, 100, 200));
        EXPECT_EQ(!connection->Written().empty(), protocol2);
    }
}

}  // namespace
}  // namespace sdksettingstest
