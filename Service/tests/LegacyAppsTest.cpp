// Applications of the legacy window-message and socket SDKs: contacts on their windows (button
// byte, coordinates, clipping, proxy window), client messages for buttons and tools, mouse-event
// decisions, the socket carrier, and the orientation application.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CIPCServer.h"
#include "CBoardClient.h"
#include "CSocketHandler.h"
#include "CZENTABoard.h"
#include "IIPCEventInterface.h"
#include "LegacyAppsTestSupport.h"
#include "LegacyTestSupport.h"
#include "OldSocketHeedraWnd.h"
#include "WindowMessages.h"

// Xlib after the rest.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

using legacytest::PumpUntil;

namespace {

const HWND kAppWindow = reinterpret_cast<HWND>(uintptr_t{0x44});
const HWND kRegistered = reinterpret_cast<HWND>(uintptr_t{0x70});
const HWND kMarkerProxy = FindWindowClassID(L"MarkerUniqueClass");
const tagPOINT kPoint = {100, 50};

struct Posted {
    UINT message;
    int wParam;
    int lParam;
    bool operator==(const Posted& other) const
    {
        return message == other.message && wParam == other.wParam && lParam == other.lParam;
    }
};

// The proxy window's program: records what is posted to it (on the messaging thread).
class ProxySink : public IIPCEventInterface {
public:
    void OnIPCMessageReceived(UINT message) override { Add({message, 0, 0}); }
    void OnIPCMessageReceived(UINT message, int* arguments, int count) override
    {
        Add({message, count > 0 ? arguments[0] : 0, count > 1 ? arguments[1] : 0});
    }
    std::vector<Posted> Take(size_t count)
    {
        PumpUntil([&] { return Size() >= count; });
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<Posted> taken;
        taken.swap(m_posted);
        return taken;
    }

private:
    void Add(const Posted& posted)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_posted.push_back(posted);
    }
    size_t Size()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_posted.size();
    }
    std::mutex m_lock;
    std::vector<Posted> m_posted;  // guarded by m_lock
};

// A window-message application that keeps its client messages.
class RecordingApp : public Brd50HeedraApp {
public:
    struct Message {
        bool projected;
        unsigned int wParam;
        long lParam;
        bool operator==(const Message& other) const
        {
            return projected == other.projected && wParam == other.wParam && lParam == other.lParam;
        }
    };
    RecordingApp() : Brd50HeedraApp(kAppWindow) {}
    long PostClientMessage(bool projected, unsigned int wParam, long lParam) override
    {
        messages.push_back({projected, wParam, lParam});
        return 1;
    }
    std::vector<Message> messages;
};

class LegacyAppsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        legacyapps::RemoveAll();
        boardtest::ResetBoards();
    }

    legacytest::QtApplication m_application;
    legacytest::LogLines m_log;
};

TEST_F(LegacyAppsTest, ContactsCarryTheButtonByteOfTheDownMessage)
{
    ProxySink sink;
    CIPCServer proxy(kMarkerProxy, &sink);
    Brd50HeedraApp app(kAppWindow);
    struct Case {
        unsigned int down;
        int wParam;
    };
    const Case cases[] = {
        {513, 3 << 8 | 0x81}, {515, 3 << 8 | 0x81}, {516, 3 << 8 | 0x82}, {518, 3 << 8 | 0x82},
        {519, 3 << 8 | 0x90}, {521, 3 << 8 | 0x90}, {514, 3},           {1040, 3},
    };
    const int point = kPoint.x | kPoint.y << 16;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.down);
        Brd50HeedraWnd window(&app, kRegistered, entry.down, 512, 514, false, false);
        window.SetProxyWindow(kMarkerProxy, 0);
        window.SendProjXY(3, ZBSDK_CONTACT_DOWN, 0, kPoint, 0);
        EXPECT_EQ(sink.Take(1), (std::vector<Posted>{{entry.down, entry.wParam, point}}));
    }

    // A proxy message goes first, naming the registered window; up uses the up message.
    Brd50HeedraWnd window(&app, kRegistered, 516, 512, 517, false, false);
    window.SetProxyWindow(kMarkerProxy, 0x700);
    window.SendProjXY(3, ZBSDK_CONTACT_UP, 0, kPoint, 0);
    EXPECT_EQ(sink.Take(2), (std::vector<Posted>{{0x700, 0x70, 0}, {517, 3 << 8 | 0x82, point}}));
    EXPECT_EQ(m_log.Count("Brd50HeedraWnd_ProjXY(0x00000070, 517, 898, (100, 50))"), 1);

    // Without a proxy window nothing is posted.
    Brd50HeedraWnd alone(&app, kRegistered, 516, 512, 517, false, false);
    EXPECT_EQ(alone.PostXYMessage(516, 1, 2), 0);
}

TEST_F(LegacyAppsTest, ClippingLeavesThePointWhenTheClientAreaCannotBeRead)
{
    // No X window of that id: no rectangle to clip to.
    Brd50HeedraApp app(kAppWindow);
    Brd50HeedraWnd window(&app, kRegistered, 513, 512, 514, true, false);
    tagPOINT point = kPoint;
    window.ClipToClient(point);
    EXPECT_EQ(point.x, kPoint.x);
    EXPECT_EQ(point.y, kPoint.y);
}

TEST_F(LegacyAppsTest, ButtonsAreOneMessageOrTwoProjectedFirst)
{
    RecordingApp same;
    same.SetProjClientMsg(0x600);
    same.SetNonprojClientMsg(0x600);
    same.SendButton(2, false, 3, 5);
    EXPECT_EQ(same.messages, (std::vector<RecordingApp::Message>{{false, 3, 2}}));

    RecordingApp different;
    different.SetProjClientMsg(0x600);
    different.SetNonprojClientMsg(0x601);
    different.SendButton(2, false, 3, 5);
    EXPECT_EQ(different.messages, (std::vector<RecordingApp::Message>{{true, 3, 2}, {false, 3, 2}}));
}

TEST_F(LegacyAppsTest, EraserFifteenIsToldAsOne)
{
    RecordingApp app;
    app.SetProjClientMsg(0x600);
    app.SendTool(nullptr, 15, 1, false, 0, false, TM_UNKNOWN, false);
    app.SendTool(nullptr, 3, 1, false, 0, false, TM_UNKNOWN, false);
    EXPECT_EQ(app.messages, (std::vector<RecordingApp::Message>{{true, 0, 1}, {true, 0, 3}}));
    EXPECT_EQ(m_log.Count("SendTool to window app - window 0x44, board projected 1, app projected 1, tool type 1, "
                          "tool source 1"),
              1);
}

TEST_F(LegacyAppsTest, SocketWindowsWantMouseEventsForNoToolAndErasersOnly)
{
    OldSocketHeedraApp app(kAppWindow, 0);
    OldSocketHeedraWnd wanting(&app, kRegistered, 513, 512, 514, false, true);
    OldSocketHeedraWnd refusing(&app, kRegistered, 513, 512, 514, false, false);
    for (unsigned int tool = 0; tool <= 16; ++tool) {
        SCOPED_TRACE(tool);
        EXPECT_EQ(wanting.AppWantsMouseEvents(tool), tool == 0 || tool == 1 || tool == 15);
        EXPECT_FALSE(refusing.AppWantsMouseEvents(tool));
    }
    EXPECT_TRUE(wanting.SendXMLAnnot(L"<a/>", 1));
}

TEST_F(LegacyAppsTest, SocketApplicationsCarryTheirMessagesToTheirClient)
{
    CSocketHandler handler(0);
    ASSERT_TRUE(handler.CreateSocket());
    legacytest::Client client(handler.GetPort());
    ASSERT_TRUE(PumpUntil([&] { return handler.GetClientCount() == 1; }));
    ASSERT_EQ(client.Read(92).size(), 92u);
    const uint64_t id = handler.GetClients().front()->GetId();

    OldSocketHeedraApp app(kAppWindow, id);
    app.SetNonprojClientMsg(0x601);
    // Not interested in projected boards: nothing is carried.
    EXPECT_EQ(app.PostClientMessage(true, 3, 2), 0);
    EXPECT_EQ(app.GetSocketMsg()->GetWParam(), 0u);
    app.SendButton(2, false, 4, 5);
    EXPECT_EQ(app.GetSocketMsg()->GetWParam(), 4u);
    EXPECT_EQ(app.GetSocketMsg()->GetLParam(), 2);

    // The window's end of the carrier writes a client message to the client.
    ASSERT_TRUE(app.GetSocketMsg()->SendFromMainTread(OldSocketMsg::MSG_CLIENT, 0x601));
    const std::vector<uint8_t> record = client.Read(33);
    ASSERT_EQ(record.size(), 33u);
    EXPECT_EQ(record[11], 0x01);   // id 0x601
    EXPECT_EQ(record[10], 0x06);
    EXPECT_EQ(record[17], 2);      // board number 2
    EXPECT_EQ(record[28], 4);      // word: button 4
    handler.CloseSocket();
    EXPECT_FALSE(app.GetSocketMsg()->SendFromMainTread(OldSocketMsg::MSG_CLIENT, 0x601));
}

TEST_F(LegacyAppsTest, OnlyOneOrientationApplicationAndItAloneHearsButtons)
{
    OldWndSDK& registry = legacyapps::Registry();
    const HWND first = reinterpret_cast<HWND>(uintptr_t{0x91});
    const HWND second = reinterpret_cast<HWND>(uintptr_t{0x92});
    EXPECT_TRUE(registry.RegBrd50OrientApp(nullptr, 0, 0, 0, 0));
    EXPECT_TRUE(registry.RegBrd50OrientApp(first, 513, 512, 514, 0x650));
    EXPECT_FALSE(registry.RegBrd50OrientApp(second, 513, 512, 514, 0x651));
    EXPECT_EQ(m_log.Count("RegBrd50OrientWindow REGISTERED"), 1);
    EXPECT_EQ(m_log.Count("RegBrd50OrientWindow FAILED TO REGISTERED"), 1);
    {
        ZBrdSDKLockAppData lock(registry);
        auto* orient = dynamic_cast<Brd50HeedraApp*>(registry.OrientApp());
        ASSERT_NE(orient, nullptr);
        EXPECT_EQ(orient->GetAppWindow(), first);
        EXPECT_EQ(orient->GetProjClientMsg(), 0x650u);
        EXPECT_EQ(orient->GetNonprojClientMsg(), 0x650u);
    }

    auto* listed = new RecordingApp;
    listed->SetProjClientMsg(0x660);
    listed->SetNonprojClientMsg(0x660);
    {
        ZBrdSDKLockAppData lock(registry);
        registry.HeedraAppList().AddHeedraApp(listed);
    }
    const int number = boardtest::AddBoard(L"/dev/legacy-orient-buttons");
    boardtest::Settings().SetBoardIsProjected(number, false);
    boardtest::Settings().SetBoardButtonAction(number, 1, ZENTABoardPrivate::BUTTONACTION_NONE, false);
    CZENTABoard board(number);
    registry.HandleButtonPressed(&board, 2);
    EXPECT_TRUE(listed->messages.empty()) << "the orientation application alone hears buttons";

    EXPECT_TRUE(registry.RegBrd50OrientApp(nullptr, 0, 0, 0, 0));
    EXPECT_EQ(registry.OrientApp(), nullptr);
    // The unregistration sent the current tool again.
    listed->messages.clear();
    registry.HandleButtonPressed(&board, 2);
    EXPECT_EQ(listed->messages, (std::vector<RecordingApp::Message>{{false, 2, number}}));
}

// Windows without client coordinates take positions relative to the window rectangle of the
// contact's down.
class LegacySocketWindowTest : public desktoptest::XWindowsTest {};

TEST_F(LegacySocketWindowTest, ContactIsRelativeToTheWindowRectangle)
{
    legacytest::QtApplication application;
    const Window placed = windows.Make(40, 20, 300, 200);
    OldSocketHeedraApp app(kAppWindow, 0);
    OldSocketHeedraWnd window(&app, reinterpret_cast<HWND>(static_cast<uintptr_t>(placed)), 513, 512, 514, false,
                              false);
    window.SendProjXY(2, ZBSDK_CONTACT_DOWN, 0, kPoint, 0);
    EXPECT_EQ(app.GetSocketMsg()->GetLParam(), 60 + (30 << 16));
    EXPECT_EQ(app.GetSocketMsg()->GetWParam(), 2u << 8 | 0x81);
    window.SendProjXY(2, ZBSDK_CONTACT_MOVE, 0, tagPOINT{41, 21}, 0);
    EXPECT_EQ(app.GetSocketMsg()->GetLParam(), 1 + (1 << 16));
}

TEST_F(LegacySocketWindowTest, ClippingKeepsThePointOnePixelInsideTheWindow)
{
    legacytest::QtApplication application;
    // The window covers x 40..339 and y 20..219 on the screen.
    const Window placed = windows.Make(40, 20, 300, 200);
    Brd50HeedraApp app(kAppWindow);
    Brd50HeedraWnd window(&app, reinterpret_cast<HWND>(static_cast<uintptr_t>(placed)), 513, 512, 514, true, false);
    struct Case {
        tagPOINT point;
        tagPOINT clipped;
    };
    const Case cases[] = {
        {{100, 50}, {100, 50}}, {{0, 0}, {41, 21}},       {{40, 20}, {41, 21}},
        {{500, 400}, {339, 219}}, {{340, 220}, {339, 219}}, {{10, 100}, {41, 100}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.point.x << "," << entry.point.y);
        tagPOINT point = entry.point;
        window.ClipToClient(point);
        EXPECT_EQ(point.x, entry.clipped.x);
        EXPECT_EQ(point.y, entry.clipped.y);
    }
}

}  // namespace

#include "XlibMacrosOff.h"
