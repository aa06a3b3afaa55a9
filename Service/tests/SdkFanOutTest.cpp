// Tools and buttons fanned out to socket clients: tool events as XML with their metadata tail or
// as records, the per-client memory that keeps a change from arriving twice, the eraser size,
// and the actions a button press performs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "C1i1StringMessage.h"
#include "C2IntMessage.h"
#include "CBoardZBSDKServer.h"
#include "CToolMessage.h"
#include "CVariableIntMessage.h"
#include "CMouseHandler.h"
#include "CZBSDKServerObject.h"
#include "Eventually.h"
#include "MessageBytes.h"
#include "NetNamespace.h"
#include "NewTCPHeedraApp.h"
#include "PointerRoadFixture.h"
#include "SdkTestSupport.h"
#include "ZBSDKCatalogue.h"

namespace {

using Object = CZBSDKServerObject;
constexpr int kFanOutPen = 2;
constexpr int kEraser = 1;

class SdkFanOutTest : public pointertest::PointerRoadFixture {
protected:
    void SetUp() override
    {
        first = MakeBoard(L"COM51", {0, 0, 1900, 1000});
        second = MakeBoard(L"COM52", {0, 0, 1900, 1000});
        client = std::make_unique<SdkWireClient>(server.GetServerPort());
        ASSERT_TRUE(client->Register(2));
        ASSERT_TRUE(zbtest::Eventually([] { return App(1) != nullptr; }, 10000));
    }
    void TearDown() override
    {
        client.reset();
        EXPECT_TRUE(zbtest::Eventually([] { return App(1) == nullptr; }, 10000));
        PointerRoadFixture::TearDown();
    }
    static NewTCPHeedraApp* App(int id)
    {
        ZBrdSDKLockAppData lock;
        return dynamic_cast<NewTCPHeedraApp*>(theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(id));
    }
    static void SetToolChangeType(int type)
    {
        ZBrdSDKLockAppData lock;
        App(1)->SetSendToolChange(ZBSDK_TOOL_CHANGE_TYPE(type));
    }
    // The board and text of the next event 25; "none" when another or nothing came.
    std::string NextToolXml()
    {
        std::optional<std::string> bytes = client->Receive(10000);
        CSmartPointer<C1i1StringMessage> message(new C1i1StringMessage(ZBSDKCatalogue::Id(20)));
        if (!bytes || !message->Deserialize(zbtest::BufferOfBytes(*bytes)))
            return "none";
        const char* text = message->GetStringA();
        return std::to_string(message->GetInt1()) + " " + (text ? text : "");
    }
    // Board, tool type and width of the next tool record; empty when none came.
    std::vector<int> NextToolRecord(int timeoutMs = 10000)
    {
        std::optional<std::string> bytes = client->Receive(timeoutMs);
        if (!bytes)
            return {};
        CSmartPointer<CToolMessage> message(new CToolMessage(ZBSDKCatalogue::Id(6)));
        if (!message->Deserialize(zbtest::BufferOfBytes(*bytes)))
            return {-1};
        int board = 0, type = 0, width = 0;
        unsigned long colour = 0, fill = 0;
        float opacity = 0, fillOpacity = 0;
        message->GetToolData(&board, &type, &colour, &opacity, &fill, &fillOpacity, &width);
        return {board, type, width};
    }
    // The SDK action of the next button event; -1 for none.
    int NextButton()
    {
        std::optional<std::string> bytes = client->Receive(10000);
        CSmartPointer<C2IntMessage> message(new C2IntMessage(ZBSDKCatalogue::Id(7)));
        if (!bytes || !message->Deserialize(zbtest::BufferOfBytes(*bytes)))
            return -1;
        int board = 0, action = 0;
        message->Get2IntData(&board, &action);
        return action;
    }

    CBoardZBSDKServer server;
    ServiceServerScope service{server};
    std::unique_ptr<CZENTABoard> first;
    std::unique_ptr<CZENTABoard> second;
    std::unique_ptr<SdkWireClient> client;
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkFanOutTest);

// The metadata tail of XML tool events, from what the change carries.
TEST_F(SdkFanOutTest, XmlToolEventsCarryTheirMetadata)
{
    SetToolChangeType(1);
    const std::string tool = std::string(CAtlStringToAscii(boardtest::Settings().GetToolXML(2, kFanOutPen)));
    const struct {
        int source;
        bool midStream;
        int contact;
        _TOOL_MODE mode;
        bool automatic;
        const char* tail;
    } cases[] = {
        {2, false, 3, _TOOL_MODE(2), false, " <tool_meta_data source=\"pen tray\" mode=\"pen\" pointer_id=\"770\" />"},
        {0, false, 0, _TOOL_MODE(0), false, ""},
        {3, false, 0, _TOOL_MODE(0), false, " <tool_meta_data source=\"software\" />"},
        {1, true, 1, _TOOL_MODE(1), true,
         " <tool_meta_data source=\"tool contact\" mode=\"finger\" mid_stream=\"yes\" pointer_id=\"258\" auto=\"yes\" />"},
        {4, false, 0, _TOOL_MODE(3), false, " <tool_meta_data source=\"software\" mode=\"eraser\" />"},
    };
    for (const auto& c : cases) {
        theApp_G.m_oldWndSDK.SendTool(second.get(), kFanOutPen, c.source, c.midStream, c.contact, true, c.mode,
                                      c.automatic);
        EXPECT_EQ(NextToolXml(), "2 " + tool + c.tail) << c.source;
    }
}

// A change arrives once; forced, again. After a software change a tool contact reporting its
// old tool is held back, unless the client asked for every change.
TEST_F(SdkFanOutTest, RepeatedAndSuppressedToolChangesAreFiltered)
{
    ZBrdSDK& registry = theApp_G.m_oldWndSDK;
    const _TOOL_MODE none = _TOOL_MODE(0);
    registry.SendTool(first.get(), kFanOutPen, 1, false, 0, false, none, false);
    EXPECT_EQ(NextToolRecord(), (std::vector<int>{1, 1, boardtest::Settings().GetBoardToolWidth(1, kFanOutPen)}));
    registry.SendTool(first.get(), kFanOutPen, 1, false, 0, false, none, false);
    EXPECT_EQ(NextToolRecord(100), std::vector<int>{});
    registry.SendTool(first.get(), kFanOutPen, 1, false, 0, true, none, false);
    EXPECT_EQ(NextToolRecord().size(), 3u);

    registry.SendTool(first.get(), 3, 3, false, 0, false, none, false);
    EXPECT_EQ(NextToolRecord().size(), 3u);
    registry.SendTool(first.get(), kFanOutPen, 1, false, 0, false, none, false);
    EXPECT_EQ(NextToolRecord(100), std::vector<int>{}) << "suppressed after the software change";

    SetToolChangeType(3);  // every change counts
    registry.SendTool(first.get(), kFanOutPen, 1, false, 0, false, none, false);
    EXPECT_NE(NextToolXml(), "none");
}

// The eraser's width: automatic sizing on a board of size class 3 on a 1900-pixel display.
TEST_F(SdkFanOutTest, EraserEventsCarryTheAutomaticEraserSize)
{
    // Listed and current: the router takes the board off line, and destroys it, in TearDown.
    CZENTABoard* board = first.release();
    boardtest::Settings().SetBoardCZENTABoardPtr(1, board);
    theApp_G.m_boardRouter.MakeBoardCurrent(board);
    boardtest::Settings().SetBoardEraserAutoSize(1, true);
    board->SetBoardSize(3);
    EXPECT_EQ(ZBrdSDK::GetEraserSize(board), 100);
    theApp_G.m_oldWndSDK.SendTool(board, kEraser, 2, false, 0, true, _TOOL_MODE(0), false);
    EXPECT_EQ(NextToolRecord(), (std::vector<int>{1, 2, 100}));
}

// Mouse actions arm the next click before the clients hear of the press (in the SDK's
// numbering); with an orientation program registered only it hears, and nothing is armed.
TEST_F(SdkFanOutTest, ButtonActionsArmTheMouseAndOrientationHearsAlone)
{
    const struct {
        int action;
        ZENTABoardPrivate::NEXTMOUSECLICK armed;
        int sdk;
    } cases[] = {
        {5, ZENTABoardPrivate::RIGHT_MOUSE_CLICK, 5},
        {7, ZENTABoardPrivate::FLOAT_MOUSE_CLICK, 7},
        {9, ZENTABoardPrivate::MIDDLE_MOUSE_CLICK, 6},
        {1, ZENTABoardPrivate::NEXT_CLICK_NOT_SET, 1},
    };
    for (const auto& c : cases) {
        theApp_G.m_mouseHandler->SetNextMouseClick(ZENTABoardPrivate::NEXT_CLICK_NOT_SET);
        while (client->Receive(50)) {
        }
        boardtest::Settings().SetBoardButtonAction(1, 0, ZENTABoardPrivate::BUTTONACTION(c.action), true);
        theApp_G.m_oldWndSDK.HandleButtonPressed(first.get(), 1);
        EXPECT_EQ(theApp_G.m_mouseHandler->GetNextMouseClick(), c.armed) << c.action;
        // The mouse state change comes first when one was armed, and a right or middle click's
        // notice bubble after it.
        const int before = c.armed == ZENTABoardPrivate::NEXT_CLICK_NOT_SET ? 0
                           : c.armed == ZENTABoardPrivate::FLOAT_MOUSE_CLICK ? 1
                                                                             : 2;
        int button = NextButton();
        for (int i = 0; i < before && button == -1; ++i)
            button = NextButton();
        EXPECT_EQ(button, c.sdk) << c.action;
    }

    auto orient = std::make_unique<SdkWireClient>(server.GetServerPort());
    ASSERT_TRUE(orient->Register(2));
    ASSERT_TRUE(zbtest::Eventually([] { return App(2) != nullptr; }, 10000));
    {
        ZBrdSDKLockAppData lock;
        theApp_G.m_oldWndSDK.SetOrientApp(App(2));
    }
    theApp_G.m_mouseHandler->SetNextMouseClick(ZENTABoardPrivate::NEXT_CLICK_NOT_SET);
    while (client->Receive(50)) {
    }
    boardtest::Settings().SetBoardButtonAction(1, 0, ZENTABoardPrivate::BUTTONACTION(5), true);
    theApp_G.m_oldWndSDK.HandleButtonPressed(first.get(), 1);
    EXPECT_EQ(theApp_G.m_mouseHandler->GetNextMouseClick(), ZENTABoardPrivate::NEXT_CLICK_NOT_SET);
    EXPECT_FALSE(client->Receive(100));
    std::optional<std::string> heard = orient->Receive();
    ASSERT_TRUE(heard);
    orient.reset();
    EXPECT_TRUE(zbtest::Eventually([] { return App(2) == nullptr; }, 10000));
}

// A right or middle next click shows the clients a bubble, which the next down takes back,
// also on a handler that has no injector to press the button with.
TEST_F(SdkFanOutTest, TheNextClicksBubbleIsTakenBackAtTheNextDown)
{
    const auto bubble = [](int kind) {
        CSmartPointer<CVariableIntMessage> message(new CVariableIntMessage(ZBSDKCatalogue::Id(178), 2, 0, kind));
        return zbtest::MessageBytes(*message);
    };
    // Whether the client hears `bytes`, the other messages passed over.
    const auto hears = [this](const std::string& bytes, int waitMs = 10000) {
        while (std::optional<std::string> message = client->Receive(waitMs))
            if (*message == bytes)
                return true;
        return false;
    };
    const struct {
        const char* name;
        ZENTABoardPrivate::NEXTMOUSECLICK click;
        int shown;
        bool injector;
    } cases[] = {
        {"right, with an injector", ZENTABoardPrivate::RIGHT_MOUSE_CLICK, 0, true},
        {"middle, with an injector", ZENTABoardPrivate::MIDDLE_MOUSE_CLICK, 2, true},
        {"right, without an injector", ZENTABoardPrivate::RIGHT_MOUSE_CLICK, 0, false},
    };
    IMouse* const serviceMouse = theApp_G.m_hal.m_pMouse;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        theApp_G.m_hal.m_pMouse = c.injector ? serviceMouse : nullptr;
        CMouseHandler handler;
        if (c.injector)
            handler.SetIMouse(&mouse);
        handler.SetNextMouseClick(c.click);
        EXPECT_TRUE(hears(bubble(c.shown)));
        handler.MouseButtonDown(1, {100, 100}, 0, false, 0);
        EXPECT_TRUE(hears(bubble(1)));
        handler.MouseButtonDown(1, {100, 100}, 0, false, 0);
        EXPECT_FALSE(hears(bubble(1), 200)) << "taken back once";
        handler.MouseButtonUp(1, {100, 100});
    }
    theApp_G.m_hal.m_pMouse = serviceMouse;
}

}  // namespace
