// The service bridge with families the controller simulator cannot make: a stand-in service
// serves their board records and answers every question the bridge asks with fixed values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CBoardList.h"
#include "CBoardSettingsHelper.h"
#include "CSettings.h"
#include "CStringResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDK2.h"
#include "CZentaBoard.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"

namespace service_bridge_stand_in_test {

constexpr int kStandInWaitMs = 20000;

// Request ids of the bridge's questions, by the form of their answer.
enum : int {
    kPenTrayToolXml = 149,
    kPenTrayButtonAction = 152,
    kBoardFirmware = 195,
    kStripDimensions = 213,
    kIntHardwareParameter = 315,
};
const int kIntQuestions[] = {152, 168, 172, 176, 181, 195, 197, 199, 201, 217, 224, 230, 326};
const int kTextQuestions[] = {149, 179, 203, 270};

std::string Narrow(const CAtlString& text)
{
    return CAtlStringA(text).GetString();
}

tagZBSDK_BOARD_SETTINGS Record(int board, int model, ZB_BOARD_STATUS status = ZB_BOARD_OPEN)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = board;
    record.modelNumber = static_cast<uint8_t>(model);
    record.status = status;
    return record;
}

class StandIn {
public:
    // Every int question answers `ints` unless given its own answer, every text question `text`.
    explicit StandIn(const std::list<tagZBSDK_BOARD_SETTINGS>& boards, std::map<int, int> answers = {},
                     const wchar_t* text = L"<no_tool />")
    {
        m_server.SetBoardList(boards);
        for (int id : kIntQuestions) {
            const int value = answers.count(id) ? answers[id] : 0;
            m_server.SetReply(id, [id, value](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                CVariableIntResponseMessage::Create(out, id + 1, blocking, 1, value);
            });
        }
        const std::wstring answer(text);
        for (int id : kTextQuestions)
            m_server.SetReply(id, [id, answer](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                CStringResponseMessage::CreateW(out, id + 1, blocking, answer.c_str());
            });
        m_server.SetReply(191, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, 192, blocking, 2, 1, 1);
        });
        m_server.SetReply(kStripDimensions, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, kStripDimensions + 1, blocking, 5, 0, 0, 0, 0, 0);
        });
        m_server.Start();
    }

    // A bridge on the shared client, once the stand-in's boards reached it.
    std::unique_ptr<CBoardSettingsHelper> Bridge(bool unknownIsOverlay, int boards)
    {
        std::unique_ptr<CBoardSettingsHelper> bridge(new CBoardSettingsHelper(unknownIsOverlay));
        bridge->setDelay([this](int ms) { m_waits.push_back(ms); });
        EXPECT_TRUE(zbtest::Eventually([&] { return bridge->getZBSDK()->ZBSDKGetBoardCount() == boards; }, kStandInWaitMs));
        return bridge;
    }

    // How many requests of that id arrived since the last count.
    int Count(int id)
    {
        int count = 0;
        for (const std::string& bytes : m_server.RawRequests())
            count += RequestIdOf(bytes) == id;
        return count;
    }

    RecordingSdkServer m_server;
    std::vector<int> m_waits;
};

boost::shared_ptr<CZentaBoard> Filled(CBoardSettingsHelper& bridge, int number)
{
    boost::shared_ptr<CZentaBoard> board(new CZentaBoard(number));
    bridge.SetBoard(board);
    board->setType(ZB_BOARD_TYPE(bridge.getBoardType()));
    bridge.fillBoardWithSettings();
    return board;
}

TEST(ServiceBridgeStandIn, SlatesTakeTheirDisplayFromTheServiceAndAskOnlyTheirButtons)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    tagZBSDK_BOARD_SETTINGS slate64 = Record(1, 64), slate70 = Record(2, 70);
    for (tagZBSDK_BOARD_SETTINGS* slate : {&slate64, &slate70}) {
        const int32_t rect[4] = {10, 20, 300, 400};  // top, left, bottom, right
        std::copy(rect, rect + 4, slate->displayRect);
        wcscpy(slate->displayName, L"Display 2");
    }
    StandIn standIn({slate64, slate70});
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 2);
    const struct {
        int board;
        int buttons;
    } cases[] = {{1, 4}, {2, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        standIn.m_server.ClearRequests();
        boost::shared_ptr<CZentaBoard> board = Filled(*bridge, c.board);
        EXPECT_EQ(board->getType(), ZB_BOARD_TYPE_SKYQUILL);
        const tag_ORIENT_SETTINGS orient = board->getSettings()->getOrientSettings();
        EXPECT_EQ(Narrow(orient.DisplayName), "Display 2");
        EXPECT_EQ((std::vector<int>{orient.DisplayRect.left, orient.DisplayRect.top, orient.DisplayRect.right,
                                    orient.DisplayRect.bottom}),
                  (std::vector<int>{20, 10, 400, 300}));
        EXPECT_EQ(standIn.Count(kPenTrayButtonAction), c.buttons);
        // A slate's firmware is its adapter's.
        EXPECT_EQ(standIn.Count(kBoardFirmware), 0);
    }
    EXPECT_TRUE(bridge->areAllConnectedBoardsSlate());
}

TEST(ServiceBridgeStandIn, FamiliesAskWhatTheirsHold)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    StandIn standIn({Record(1, 69), Record(2, 165), Record(3, 150)}, {{kPenTrayButtonAction, 16}});
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 3);

    // Model 69's seven buttons; its pen buttons choosing the third pen are kept as pen mode.
    boost::shared_ptr<CZentaBoard> pens = Filled(*bridge, 1);
    EXPECT_EQ(standIn.Count(kPenTrayButtonAction), 7);
    const tag_PEN_AND_BUTTON_SETTINGS buttons = pens->getSettings()->getPenAndButtonSettings();
    EXPECT_EQ((std::vector<int>{buttons.SlateTopPenButton, buttons.SlateBottomPenButton, buttons.SlateTailPenButton,
                                buttons.KeyboardIconAction}),
              (std::vector<int>{ZBSDK_BA_PEN_MODE, ZBSDK_BA_PEN_MODE, ZBSDK_BA_PEN_MODE, 16}));
    EXPECT_EQ(Narrow(pens->getSettings()->getHardwareSettings().FirmwareVersion), "0.0");
    EXPECT_TRUE(standIn.m_waits.empty());

    // Model 165 asks for its proximity values, a pause apart.
    standIn.m_server.ClearRequests();
    Filled(*bridge, 2);
    EXPECT_EQ(standIn.m_waits, std::vector<int>{2000});
    EXPECT_TRUE(zbtest::Eventually([&] { return standIn.Count(kIntHardwareParameter) == 2; }, kStandInWaitMs));

    // A camera board reads nothing of the pen group.
    standIn.m_server.ClearRequests();
    boost::shared_ptr<CZentaBoard> camera = Filled(*bridge, 3);
    EXPECT_EQ(camera->getType(), ZB_BOARD_TYPE_CORVEX);
    EXPECT_EQ(standIn.Count(kPenTrayButtonAction), 0);
    EXPECT_EQ(standIn.Count(kPenTrayToolXml), 0);
}

TEST(ServiceBridgeStandIn, UnknownModelsAreTouchBoardsOrOverlaysAndHoverFollowsTheFamily)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    tagZBSDK_BOARD_SETTINGS lectern = Record(2, 135), touch = Record(3, 151);
    lectern.isDoHover = -1;
    touch.isDoHover = -1;
    StandIn standIn({Record(1, 250), lectern, touch});
    for (bool overlay : {false, true}) {
        std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(overlay, 3);
        boost::shared_ptr<CZentaBoard> board(new CZentaBoard(1));
        bridge->SetBoard(board);
        EXPECT_EQ(bridge->getBoardType(), overlay ? ZB_BOARD_TYPE_PEDAGON : ZB_BOARD_TYPE_TOUCH);
        bridge->SetBoard(boost::shared_ptr<CZentaBoard>(new CZentaBoard(2)));
        EXPECT_TRUE(bridge->getMouseHoverIsOn());
        bridge->SetBoard(boost::shared_ptr<CZentaBoard>(new CZentaBoard(3)));
        EXPECT_FALSE(bridge->getMouseHoverIsOn());
    }
}

TEST(ServiceBridgeStandIn, QueriesWalkTheBoardsInOrder)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    StandIn standIn({Record(1, 64), Record(2, 70), Record(3, 151), Record(4, 150, ZB_BOARD_STATUS(11)),
                     Record(5, 151, ZB_BOARD_STATUS(8))});
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 5);
    boost::shared_ptr<CBoardList> boards = bridge->getListOfAllActiveBoards();
    ASSERT_TRUE(boards);
    ASSERT_EQ(boards->count(), 4);
    EXPECT_EQ(boards->objectAtIndex(3)->getBoardNumber(), 4);
    // The walk stops at the touch board and leaves it selected.
    EXPECT_FALSE(bridge->areAllConnectedBoardsSlate());
    EXPECT_EQ(bridge->getBoardModelNumber(), 151);
    EXPECT_TRUE(bridge->uncalibratedCorvexConnected());
}

}  // namespace service_bridge_stand_in_test
