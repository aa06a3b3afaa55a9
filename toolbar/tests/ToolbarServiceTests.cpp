// The toolbar built in the test process against the real service with a simulated board, the
// tool strings and mouse states as the service logs them; and the ZB270 flag from a board list
// that a stand-in of the service gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "BoardOneServiceTest.h"
#include "CFloatingToolWnd.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "ControllerProfiles.h"
#include "Eventually.h"
#include "FtWndController.h"
#include "CBoardSettingsMessage.h"
#include "MessageIntf.h"
#include "NetNamespace.h"
#include "PathHelpers.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "SubBar.h"
#include "TabWnd.h"
#include "ToolbarViewClicks.h"
#include "ZBSDKMessageIds.h"
#include "ZmlAnnotationModel.h"
#include "ZmlButtonModel.h"
#include "ZmlDocumentModel.h"
#include "ZmlPanelModel.h"
#include "ZmlPanelView.h"
#include "ZmlStateGroupView.h"
#include "ZmlStateView.h"
#include "ZmlToggleButtonView.h"
#include "ZmlToolbarView.h"
#include "ZmlWindowView.h"

namespace toolbar_service_test {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 120000;
// The service's trace: SDK requests, debug lines (the mouse's next click) and the default.
constexpr int kTrace = 0x20 | 0x10 | 0x1;
const char kSourceMark[] = "<meta source=\"Hoverdeck\" />";

std::string Utf8(const CAtlString& text)
{
    return MakeUTF8StringFromUnicodeString(text).GetString();
}

using toolbar_test::ClickView;

class ToolbarWithService : public zbtest::BoardOneServiceTest {
protected:
    void TearDown() override
    {
        m_controller.reset();
        m_application.reset();
        StopBoardOne();
    }

    // The toolbar on the service's X server, shown, once it knows the board is on line.
    void StartToolbar()
    {
        ASSERT_NO_FATAL_FAILURE(toolbar_test::ShowToolbarOn(m_x->Display(), m_application, m_controller, kWaitMs));
        CZBSDK2 sdk(false);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return sdk.ZBSDKIsABoardConnected(); }, kWaitMs)) << Log();
    }

    CFloatingToolWnd* Tool() const { return m_controller->GetFtWndPtr(); }
    SubBar& Bar() const { return *m_controller->GetSubBarPtr(); }

    // The tool strings the service got, in order.
    std::vector<std::string> Tools() const
    {
        std::vector<std::string> tools;
        const std::string log = Log();
        const std::string request = "ZBSDK OnToolXML - ";
        for (size_t at = log.find(request); at != std::string::npos; at = log.find(request, at + 1)) {
            const size_t xml = log.find(", XML ", at) + 6;
            tools.push_back(log.substr(xml, log.find_first_of("\r\n", xml) - xml));
        }
        return tools;
    }
    // The strings once there are `count`, and what came within the time.
    std::vector<std::string> ToolsOnceThereAre(size_t count) const
    {
        std::vector<std::string> tools;
        zbtest::EventuallyHandlingEvents(
            [&] {
                tools = Tools();
                return tools.size() >= count;
            },
            kWaitMs);
        return tools;
    }

    // The sample the ink of that id in the user's bars holds, marked as the toolbar marks it.
    std::string SampleOf(const wchar_t* barId, const wchar_t* inkId) const
    {
        const auto bar = boost::dynamic_pointer_cast<ZmlPanelModel>(Bar().GetUserDocument()->GetWidgetWithId(barId));
        const auto ink = bar ? boost::dynamic_pointer_cast<ZmlPanelModel>(bar->GetWidgetWithId(inkId)) : nullptr;
        const auto sample = ink ? boost::dynamic_pointer_cast<ZmlAnnotationModel>(ink->GetWidgetWithId(L"annotstroke"))
                                : nullptr;
        return sample ? std::string(sample->GetAnnotationXml().GetString()) + kSourceMark : "no sample";
    }

    // The ids of the toolbar's checked toggle buttons.
    std::vector<std::string> CheckedTools() const
    {
        std::vector<std::string> ids;
        for (const auto& view : *m_controller->GetToolbarView()->WidgetViews())
            if (auto* toggle = dynamic_cast<ZmlToggleButtonView*>(view.get()))
                if (toggle->IsChecked())
                    ids.push_back(Utf8(toggle->GetId()));
        return ids;
    }

    // Requests of mouse events the service got for the window.
    size_t MouseEventRequestsFor(const QWidget& window) const
    {
        char request[64];
        std::snprintf(request, sizeof request, "wnd id = 0x%lx,", static_cast<unsigned long>(window.winId()));
        return zbtest::Count(Log(), request);
    }
    // The service's log line of the window's first request of mouse events; "" when none.
    std::string MouseEventRequestLine(const QWidget& window) const
    {
        char request[64];
        std::snprintf(request, sizeof request, "wnd id = 0x%lx,", static_cast<unsigned long>(window.winId()));
        const std::string log = Log();
        const size_t at = log.find(request);
        return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<FtWndController> m_controller;
};

TEST_F(ToolbarWithService, ToolsAndMouseStatesReachTheServiceAsTheToolbarMarksThem)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile(), kTrace));
    ASSERT_NO_FATAL_FAILURE(StartToolbar());
    EXPECT_TRUE(Tools().empty()) << "nothing is sent before a tool is picked";

    // The first tool finds the board on line: the three windows register then, the hidden
    // sub-bar for the first time; a second report does not register them again.
    ASSERT_TRUE(ClickView(*Tool(), L"Button.mouse"));
    EXPECT_EQ(ToolsOnceThereAre(1), std::vector<std::string>{"<no_tool /><meta source=\"Hoverdeck\" />"});
    EXPECT_EQ(CheckedTools(), std::vector<std::string>{"Button.mouse"});
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return MouseEventRequestsFor(Bar()) == 1; }, kWaitMs)) << Log();
    EXPECT_NE(MouseEventRequestLine(Bar()).find("(1), pointer id = -1"), std::string::npos)
        << "as mouse input, from all boards: " << MouseEventRequestLine(Bar());
    const size_t toolWindowRequests = MouseEventRequestsFor(*Tool());
    EXPECT_EQ(toolWindowRequests, 2u) << "on show, then on the report";
    m_controller->OnZBSDKBoardStatusChange();
    ASSERT_TRUE(ClickView(*Tool(), L"Button.mouse"));
    EXPECT_EQ(ToolsOnceThereAre(2).size(), 2u);
    EXPECT_EQ(MouseEventRequestsFor(Bar()), 1u);
    EXPECT_EQ(MouseEventRequestsFor(*Tool()), toolWindowRequests);
    EXPECT_EQ(CheckedTools(), std::vector<std::string>{"Button.mouse"});

    // The erasers: the bar checks and sends its first ink; the large and the medium one are sent
    // and the bar stays.
    ASSERT_TRUE(ClickView(*Tool(), L"Button.eraser"));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Bar().isVisible(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar(), kWaitMs));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return MouseEventRequestsFor(Bar()) == 2; }, kWaitMs))
        << "the bar shown asks for the mouse events over it again";
    ASSERT_TRUE(ClickView(Bar(), L"Button.EraserLarge"));
    std::vector<std::string> tools = ToolsOnceThereAre(4);
    ASSERT_EQ(tools.size(), 4u);
    EXPECT_EQ(tools[2], std::string("<eraser_tool stroke-width=\"20\" auto-size=\"0\"/>") + kSourceMark);
    EXPECT_EQ(tools[3], std::string("<eraser_tool stroke-width=\"100\" auto-size=\"0\"/>") + kSourceMark);
    EXPECT_TRUE(Bar().isVisible());
    ASSERT_TRUE(ClickView(Bar(), L"Button.EraserMedium"));
    tools = ToolsOnceThereAre(5);
    ASSERT_EQ(tools.size(), 5u);
    EXPECT_EQ(tools[4], std::string("<eraser_tool stroke-width=\"50\" auto-size=\"0\"/>") + kSourceMark);
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_EQ(CheckedTools(), std::vector<std::string>{"Button.eraser"});

    // A pen ink sends its sample and closes the bar; shown again, the bar sends its checked ink.
    ASSERT_TRUE(ClickView(*Tool(), L"Button.pen"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar(), kWaitMs));
    ASSERT_TRUE(ClickView(Bar(), L"Button.RedPen"));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !Bar().isVisible(); }, kWaitMs));
    tools = ToolsOnceThereAre(7);
    ASSERT_EQ(tools.size(), 7u);
    EXPECT_EQ(tools[5], SampleOf(L"pens", L"Button.BlackPen")) << "the first ink, checked";
    EXPECT_EQ(tools[6], SampleOf(L"pens", L"Button.RedPen"));
    ASSERT_TRUE(ClickView(*Tool(), L"Button.pen"));
    tools = ToolsOnceThereAre(8);
    ASSERT_EQ(tools.size(), 8u);
    EXPECT_EQ(tools[7], SampleOf(L"pens", L"Button.RedPen"));
    EXPECT_EQ(CheckedTools(), std::vector<std::string>{"Button.pen"});

    // Right click: 2, then 7; the service's normal state, set by another client, resets the button.
    const auto group = boost::dynamic_pointer_cast<ZmlStateGroupView>(
        m_controller->GetToolbarView()->GetSubViewWithId(L"RightMouseClick"));
    ASSERT_TRUE(group);
    const auto armed = [&] { return group->GetCurrentState()->GetId() == L"state.2"; };
    ASSERT_TRUE(ClickView(*Tool(), L"Button.rightclick.on"));
    EXPECT_TRUE(LoggedWithin("SetNextMouseClick(RIGHT)", kWaitMs)) << Log();
    EXPECT_FALSE(Bar().isVisible());
    ASSERT_TRUE(ClickView(*Tool(), L"Button.rightclick.off"));
    EXPECT_TRUE(LoggedWithin("SetNextMouseClick(UNKNOWN)", kWaitMs)) << Log();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !armed(); }, kWaitMs));

    ASSERT_TRUE(ClickView(*Tool(), L"Button.rightclick.on"));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return zbtest::Count(Log(), "SetNextMouseClick(RIGHT)") == 2; },
                                                 kWaitMs));
    EXPECT_TRUE(armed());
    {
        CZBSDK2 other(true);
        CZBSDK2Advanced advanced(&other);
        ASSERT_TRUE(zbtest::Eventually([&] { return advanced.ZBSDKIsConnected(); }, kWaitMs));
        advanced.ZBSDKSetMouseState(ZBSDK_MOUSE_STATE(7));
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !armed(); }, kWaitMs))
            << "the normal mouse reported by the service";
    }
    EXPECT_EQ(Tools().size(), 8u) << "mouse states send no tool";
}

TEST_F(ToolbarWithService, TheFirstToolBeforeAnyReportRefreshesTheStatusAndIsSent)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile(), kTrace));
    ASSERT_NO_FATAL_FAILURE(toolbar_test::ShowToolbarOn(m_x->Display(), m_application, m_controller, kWaitMs));
    // Connected to a service whose board was on line before: no report has come.
    CZBSDK2 sdk(false);
    CZBSDK2Advanced advanced(&sdk);
    ASSERT_TRUE(zbtest::Eventually([&] { return advanced.ZBSDKIsConnected(); }, kWaitMs));
    ASSERT_FALSE(m_controller->IsConnected());

    ASSERT_TRUE(ClickView(*Tool(), L"Button.mouse"));
    EXPECT_EQ(ToolsOnceThereAre(1), std::vector<std::string>{"<no_tool /><meta source=\"Hoverdeck\" />"});
    EXPECT_TRUE(m_controller->IsConnected());
    EXPECT_EQ(MouseEventRequestsFor(Bar()), 1u) << "registered by the refresh";
}

TEST_F(ToolbarWithService, ABoardComingOnLineWhileTheServiceWasReachableRegistersNothingAgain)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    // Board1 is entered where its controller appears only once the toolbar runs and knows the
    // service reachable.
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string link = std::string(std::getenv("TMPDIR")) + "/controller";
    shelltest::EnterSimulatorBoard(link, true, kTrace);
    shelltest::WriteServiceInt("Board1", "IsProjected", 0);
    m_service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
    ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << Log();
    ASSERT_NO_FATAL_FAILURE(toolbar_test::ShowToolbarOn(m_x->Display(), m_application, m_controller, kWaitMs));
    // A report while the service is reachable without boards.
    CZBSDK2 sdk(false);
    CZBSDK2Advanced advanced(&sdk);
    ASSERT_TRUE(zbtest::Eventually([&] { return advanced.ZBSDKIsConnected(); }, kWaitMs));
    m_controller->OnZBSDKBoardStatusChange();
    EXPECT_TRUE(m_controller->IsConnected());
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return MouseEventRequestsFor(*Tool()) == 1 && MouseEventRequestsFor(*m_controller->GetTabWndPtr()) == 1; },
        kWaitMs))
        << "on show";
    const size_t toolWindowRequests = MouseEventRequestsFor(*Tool());
    const size_t tabRequests = MouseEventRequestsFor(*m_controller->GetTabWndPtr());

    m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(),
                                                                 std::getenv("TMPDIR"));
    ASSERT_EQ(m_simulator->LinkPath(), link);
    ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kWaitMs)) << Log();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return sdk.ZBSDKIsABoardConnected(); }, kWaitMs)) << Log();
    m_controller->OnZBSDKBoardStatusChange();
    ASSERT_TRUE(ClickView(*Tool(), L"Button.mouse"));
    // Logged after whatever the toolbar asked before it.
    EXPECT_EQ(ToolsOnceThereAre(1), std::vector<std::string>{"<no_tool /><meta source=\"Hoverdeck\" />"});
    EXPECT_EQ(MouseEventRequestsFor(*Tool()), toolWindowRequests);
    EXPECT_EQ(MouseEventRequestsFor(*m_controller->GetTabWndPtr()), tabRequests);
    EXPECT_EQ(MouseEventRequestsFor(Bar()), 0u) << "the hidden sub-bar registers when it shows";
}

// A stand-in of the service giving a board list.
class ToolbarBoardList : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_application = std::make_unique<QtTestApplication>("minimal", "Hoverdeck");
    }
    void TearDown() override
    {
        m_controller.reset();
        m_server.reset();
        m_application.reset();
    }

    static tagZBSDK_BOARD_SETTINGS Board(int number, int model, ZB_BOARD_STATUS status = ZB_BOARD_OPEN)
    {
        tagZBSDK_BOARD_SETTINGS record;
        record.boardNumber = number;
        record.modelNumber = static_cast<uint8_t>(model);
        record.status = status;
        return record;
    }

    // The stand-in serving the boards, and the controller once it is connected.
    void Start(const std::list<tagZBSDK_BOARD_SETTINGS>& boards)
    {
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList(boards);
        m_server->Start();
        m_controller = std::make_unique<FtWndController>(nullptr);
        CZBSDK2 sdk(false);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return sdk.ZBSDKGetBoardCount() == int(boards.size()) && m_controller->IsConnected(); }, kWaitMs));
    }

    // A new list pushed by the service, once the controller has taken it.
    void Push(const std::list<tagZBSDK_BOARD_SETTINGS>& boards)
    {
        CSmartPointer<MessageIntf> pushed;
        CBoardSettingsMessage::Create(&pushed, ZBSDKMsg::BOARD_SETTINGS_CHANGE, &boards);
        m_server->SendToClients(pushed);
        CZBSDK2 sdk(false);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return sdk.ZBSDKGetBoardCount() == int(boards.size()); },
                                                     kWaitMs));
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<FtWndController> m_controller;
};

TEST_F(ToolbarBoardList, AZB270BoardSetsTheFlagForGood)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 143), Board(2, 159)}));
    EXPECT_TRUE(m_controller->IsZB270Connected());
    ASSERT_NO_FATAL_FAILURE(Push({Board(1, 143)}));
    EXPECT_TRUE(m_controller->IsZB270Connected()) << "once seen, for good";
    EXPECT_TRUE(m_controller->IsConnected());
}

TEST_F(ToolbarBoardList, OtherBoardsAndAZB270OffLineAreNoZB270)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 143), Board(2, 162), Board(3, 159, ZB_BOARD_USB_UNPLUGGED)}));
    EXPECT_FALSE(m_controller->IsZB270Connected());
}

}  // namespace toolbar_service_test
