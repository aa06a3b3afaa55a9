// Clients registering processes, windows, the marker, the orientation window and monitors with
// the service's SDK server over the wire, and what the other clients hear of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "NetNamespace.h"
#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "CIntArrayResponseMessage.h"
#include "CIntMessage.h"
#include "CEmptyMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServerObject.h"
#include "DesktopWindows.h"
#include "Eventually.h"
#include "LegacyTestSupport.h"
#include "MessageBytes.h"
#include "NewTCPHeedraApp.h"
#include "SdkTestSupport.h"
#include "SdkWireBytes.h"
#include "ZBSDKCatalogue.h"

namespace {

using Object = CZBSDKServerObject;

// A window (or process) id and a flag, as requests 14, 114, 115 and 283 carry them.
std::string IdAndFlag(int id, unsigned long value, bool flag)
{
    const CVariableData data(2, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(value),
                             CVariableData::DATA_TYPE_BOOLEAN, flag ? 1 : 0);
    return SdkWireBytes(new CVariableDataAsyncMessage(id, &data));
}

std::string IntRequest(int id, int value)
{
    return SdkWireBytes(new CIntMessage(id, value));
}

// Event 332 as the service writes it.
std::string WindowState(int state, unsigned long window, int flags, int app)
{
    return SdkWireBytes(
        new CVariableIntMessage(ZBSDKCatalogue::Id(327), 4, state, static_cast<int>(window), flags, app));
}

class SdkRegistrationTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        clients.clear();
        EXPECT_TRUE(zbtest::Eventually([] { return Registered().empty(); }, 10000));
        theApp_G.m_oldWndSDK.SetScreenCapture(false);
    }

    // Client n (from 1) connected and registered as an application.
    SdkWireClient& Connect()
    {
        clients.push_back(std::make_unique<SdkWireClient>(server.GetServerPort()));
        EXPECT_TRUE(clients.back()->Register(2));
        const size_t count = clients.size();
        EXPECT_TRUE(zbtest::Eventually([count] { return Registered().size() == count; }, 10000));
        return *clients.back();
    }
    // Sends the request and waits until the server has handled it.
    static void Request(SdkWireClient& client, const std::string& request)
    {
        client.Send(request);
        ASSERT_TRUE(client.Ask(Object::FLUSH_REQUEST_ID, 99));
    }
    // "id pid windows..." of every application, by id.
    static std::vector<std::string> Registered()
    {
        std::vector<std::string> apps;
        ZBrdSDKLockAppData lock;
        for (ZBHeedraApp* app = theApp_G.m_oldWndSDK.HeedraAppList().First(); app; app = app->Next()) {
            std::string text = std::to_string(app->GetID()) + " pid " + std::to_string(app->GetProcessID());
            for (ZBHeedraWindow* w = app->GetHeedraWindowList().First(); w; w = w->Next())
                text += " " + std::to_string(w->GetRegWindow().GetWindow());
            apps.push_back(text);
        }
        std::sort(apps.begin(), apps.end());
        return apps;
    }
    static void SetWindowEvents(int client)
    {
        ZBrdSDKLockAppData lock;
        theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(client)->SetSendWindowEvents(true);
    }
    static NewTCPHeedraApp* App(int client)
    {
        return dynamic_cast<NewTCPHeedraApp*>(theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(client));
    }

    CBoardZBSDKServer server;
    ServiceServerScope service{server};
    std::vector<std::unique_ptr<SdkWireClient>> clients;
};

// A process registration gives the client's own application the process id; it never makes a
// second application, and only the client itself can take its process away.
TEST_F(SdkRegistrationTest, AProcessJoinsTheClientsOwnApplicationAndOnlyThatClientRemovesIt)
{
    SdkWireClient& first = Connect();
    SdkWireClient& second = Connect();
    Request(first, IdAndFlag(Object::REGISTER_APPLICATION_ID, 4242, true));
    EXPECT_EQ(Registered(), (std::vector<std::string>{"1 pid 4242", "2 pid 0"}));

    Request(second, IntRequest(Object::DEREGISTER_APPLICATION_ID, 4242));
    EXPECT_EQ(Registered(), (std::vector<std::string>{"1 pid 4242", "2 pid 0"}));
    Request(first, IntRequest(Object::DEREGISTER_APPLICATION_ID, 4242));
    EXPECT_EQ(Registered(), std::vector<std::string>{"2 pid 0"});
    clients.erase(clients.begin());
}

// Window events: attached with the XML flag, refused without override, moved with it (detached
// from the old owner first), detached on deregistration, and never for another client's window.
TEST_F(SdkRegistrationTest, WindowRegistrationsAreAnnouncedToWindowEventListeners)
{
    SdkWireClient& listener = Connect();
    SdkWireClient& owner = Connect();
    SdkWireClient& other = Connect();
    SetWindowEvents(1);
    const unsigned long window = 0x2200001;

    Request(owner, IdAndFlag(Object::REGISTER_WINDOW_ID, window, true));
    EXPECT_EQ(listener.Receive(), WindowState(0, window, 1, 2));
    Request(other, IdAndFlag(Object::REGISTER_WINDOW_ID, window, false));
    Request(other, IntRequest(Object::DEREGISTER_WINDOW_ID, static_cast<int>(window)));
    EXPECT_EQ(Registered(), (std::vector<std::string>{"1 pid 0", "2 pid 0 " + std::to_string(window), "3 pid 0"}));

    {
        ZBrdSDKLockAppData lock;
        App(2)->SetWindowRegAllowOverride(true);
    }
    Request(other, IdAndFlag(Object::REGISTER_WINDOW_ID, window, false));
    EXPECT_EQ(listener.Receive(), WindowState(1, window, 0, 2));
    EXPECT_EQ(listener.Receive(), WindowState(0, window, 0, 3));

    Request(other, IntRequest(Object::DEREGISTER_WINDOW_ID, static_cast<int>(window)));
    EXPECT_EQ(listener.Receive(), WindowState(1, window, 0, 3));
    EXPECT_EQ(Registered(), (std::vector<std::string>{"1 pid 0", "2 pid 0", "3 pid 0"}));
    EXPECT_FALSE(listener.Receive(100));
}

// The registration's log line names the window's title and class as the desktop gives them.
TEST_F(SdkRegistrationTest, AWindowRegistrationLogsTheWindowsTitleAndClass)
{
    legacytest::LogLines log;
    SdkWireClient& owner = Connect();
    const unsigned long window = 0x2200002;
    Request(owner, IdAndFlag(Object::REGISTER_WINDOW_ID, window, true));
    CAtlString title;
    GetWindowText_ZBSDKWnd(CZBSDKWnd(static_cast<uint32_t>(window)), title);
    const std::string line = std::string("ZBSDK OnRegisterProjectedWindow(WND ID:0x2200002 (T:") + CAtlStringToAscii(title) +
                             ", C:) ID:1, XML:1)";
    EXPECT_EQ(log.Count(line), 1);
}

// 114 makes the client the marker application without a window; its next plain window counts as
// a marker window, which ends a screen capture.
TEST_F(SdkRegistrationTest, MarkerThenPlainWindowRegistersAMarkerWindow)
{
    SdkWireClient& marker = Connect();
    theApp_G.m_oldWndSDK.SetScreenCapture(true);
    Request(marker, IdAndFlag(Object::REGISTER_MARKER_ID, 0x2300001, false));
    {
        ZBrdSDKLockAppData lock;
        ASSERT_TRUE(App(1));
        EXPECT_TRUE(App(1)->GetIsMarker());
    }
    EXPECT_EQ(Registered(), std::vector<std::string>{"1 pid 0"});
    EXPECT_TRUE(theApp_G.m_oldWndSDK.IsCapturingScreen());

    Request(marker, IdAndFlag(Object::REGISTER_WINDOW_ID, 0x2300002, true));
    EXPECT_EQ(Registered(), std::vector<std::string>{"1 pid 0 " + std::to_string(0x2300002)});
    EXPECT_FALSE(theApp_G.m_oldWndSDK.IsCapturingScreen());
}

// The three window lists over every client's windows, and empty ones.
TEST_F(SdkRegistrationTest, WindowListsCarryEveryRegisteredWindow)
{
    SdkWireClient& first = Connect();
    SdkWireClient& second = Connect();
    const auto ex = [&](int id) {
        std::optional<std::string> reply = first.AskWith(EmptyRequestBytes(id, 7), 7);
        CSmartPointer<CIntArrayResponseMessage> message(new CIntArrayResponseMessage(id + 1));
        std::vector<int> values;
        if (!reply || !message->Deserialize(zbtest::BufferOfBytes(*reply)))
            return std::vector<int>{-1};
        values.resize(static_cast<size_t>(std::max(0, message->GetSize())));
        message->GetIntArray(values.data(), static_cast<int>(values.size()));
        return values;
    };
    const auto plain = [&]() {
        std::optional<std::string> reply = first.AskWith(EmptyRequestBytes(Object::GET_ATTACHED_WINDOWS_ID, 8), 8);
        CSmartPointer<CVariableDataResponseMessage> message(
            new CVariableDataResponseMessage(Object::GET_ATTACHED_WINDOWS_ID + 1, 0));
        char* bytes = nullptr;
        long length = -1;
        if (!reply || !message->Deserialize(zbtest::BufferOfBytes(*reply)) ||
            !message->GetVariableData()->GetData(1, CVariableData::DATA_TYPE_MEMORYBUFFER, &bytes, &length))
            return std::vector<uint32_t>{0xFFFFFFFF};
        std::vector<uint32_t> ids(static_cast<size_t>(length) / 4);
        if (length > 0)
            std::memcpy(ids.data(), bytes, ids.size() * 4);
        delete[] bytes;
        return ids;
    };
    EXPECT_EQ(ex(Object::GET_ATTACHED_WINDOWS_EX_ID), std::vector<int>{});
    EXPECT_EQ(plain(), std::vector<uint32_t>{});

    Request(first, IdAndFlag(Object::REGISTER_WINDOW_ID, 0x2400001, true));
    Request(second, IdAndFlag(Object::REGISTER_WINDOW_ID, 0x2400002, false));
    Request(second, IdAndFlag(Object::REGISTER_WINDOW_ID, 0x2400003, false));
    // The last registered application first, each one's windows newest first.
    EXPECT_EQ(plain(), (std::vector<uint32_t>{0x2400003, 0x2400002, 0x2400001}));
    EXPECT_EQ(ex(Object::GET_ATTACHED_WINDOWS_EX_ID), (std::vector<int>{0x2400003, 0, 0x2400002, 0, 0x2400001, 1}));
    EXPECT_EQ(ex(Object::GET_ATTACHED_WINDOWS_EX2_ID),
              (std::vector<int>{0x2400003, 0, 2, 0x2400002, 0, 2, 0x2400001, 1, 1}));
}

// The orientation window: registered and announced, its application the registry's orientation
// application; 99 announces and removes its windows, and without one announces nothing.
TEST_F(SdkRegistrationTest, OrientationWindowComesAndGoes)
{
    SdkWireClient& listener = Connect();
    SdkWireClient& orient = Connect();
    SetWindowEvents(1);
    Request(orient, SdkWireBytes(new CVariableIntMessage(Object::REGISTER_ORIENT_ID, 1, 0x2500001)));
    EXPECT_EQ(listener.Receive(), WindowState(0, 0x2500001, 0, 2));
    {
        ZBrdSDKLockAppData lock;
        ASSERT_TRUE(theApp_G.m_oldWndSDK.OrientApp());
        EXPECT_EQ(theApp_G.m_oldWndSDK.OrientApp()->GetID(), 2);
        ASSERT_TRUE(theApp_G.m_oldWndSDK.SetMacWindowWithFocus(CZBSDKWnd(0x2500001), 2, true));
    }
    Request(orient, SdkWireBytes(new CEmptyMessage(Object::DEREGISTER_ORIENT_ID)));
    EXPECT_EQ(listener.Receive(), WindowState(1, 0x2500001, 0, 2));
    EXPECT_FALSE(theApp_G.m_oldWndSDK.OrientApp());
    EXPECT_FALSE(theApp_G.m_oldWndSDK.GetMacWindowWithFocus());  // never a removed window
    EXPECT_EQ(Registered(), (std::vector<std::string>{"1 pid 0", "2 pid 0"}));
    Request(orient, SdkWireBytes(new CEmptyMessage(Object::DEREGISTER_ORIENT_ID)));
    EXPECT_FALSE(listener.Receive(100));
}

TEST_F(SdkRegistrationTest, MonitorRequestMakesTheClientAMonitorOfBothKinds)
{
    SdkWireClient& monitor = Connect();
    {
        ZBrdSDKLockAppData lock;
        App(1)->SetProjHeedra(false);
    }
    Request(monitor, SdkWireBytes(new CEmptyMessage(Object::SET_AS_MONITOR_ID)));
    ZBrdSDKLockAppData lock;
    EXPECT_TRUE(App(1)->IsMonitor());
    EXPECT_TRUE(App(1)->ProjectedHeedra());
    EXPECT_TRUE(App(1)->NonProjHeedra());
}

}  // namespace

TEST_F(SdkRegistrationTest, AMonitoredContactReachesEveryMonitorClientRawFirstAndNobodyElse)
{
    for (int i = 0; i < 4; ++i)
        Connect();
    for (int client : {1, 2, 4})
        Request(*clients[static_cast<size_t>(client - 1)], SdkWireBytes(new CEmptyMessage(Object::SET_AS_MONITOR_ID)));
    {
        ZBrdSDKLockAppData lock;
        theApp_G.m_oldWndSDK.HeedraAppList().MonitorXY(7, ZBSDK_CONTACT_MOVE, tagPOINT{300, 400},
                                                       tagPOINT{1000, 2000}, true);
        theApp_G.m_oldWndSDK.HeedraAppList().MonitorXY(7, ZBSDK_CONTACT_UP, tagPOINT{301, 401},
                                                       tagPOINT{1001, 2001}, false);
    }
    auto contact = [](int event, int x, int y, ZBSDK_CONTACT_STATE state) {
        return SdkWireBytes(new CVariableIntMessage(ZBSDKCatalogue::Id(event), 5, x, y, 0, 7, static_cast<int>(state)));
    };
    // The raw point (catalogue entry 88), then the projected one (5).
    const std::vector<std::string> expected{contact(88, 1000, 2000, ZBSDK_CONTACT_MOVE),
                                            contact(5, 300, 400, ZBSDK_CONTACT_MOVE),
                                            contact(88, 1001, 2001, ZBSDK_CONTACT_UP)};
    for (int client : {1, 2, 4}) {
        SCOPED_TRACE(client);
        std::vector<std::string> got;
        for (size_t i = 0; i < expected.size(); ++i)
            got.push_back(clients[static_cast<size_t>(client - 1)]->Receive().value_or("nothing"));
        EXPECT_EQ(got, expected);
    }
    EXPECT_FALSE(clients[2]->Receive(200));
}

RUN_CASES_INSIDE_NET_NAMESPACE(SdkRegistrationTest);
