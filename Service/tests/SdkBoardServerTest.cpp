// The board service's SDK server: its log lines (its own, its clients', and the messaging
// layer's error texts it takes in while it exists), the version it answers, and a construction
// that fails when no port can be listened on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "NetNamespace.h"
#include "CAppPathUtils.h"
#include "CBoardZBSDKServer.h"
#include "CConnectionManager.h"
#include "CErrorLoggerIntf.h"
#include "CExceptionBase.h"
#include "CGlobals.h"
#include "CIntMessage.h"
#include "CVariableIntMessage.h"
#include "CServiceSettings.h"
#include "CZBSDKServerObject.h"
#include "NewTCPHeedraApp.h"
#include "Eventually.h"
#include "MessageBytes.h"
#include "PathHelpers.h"
#include "SdkTestSupport.h"
#include "ServiceLog.h"
#include "TestSandbox.h"
#include "ZBSDKCatalogue.h"

namespace {

// One queued service log line.
struct LogLine {
    std::string file;
    unsigned long line;
    int level;
    std::string text;
};

class SdkBoardServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.SetTraceFlags(ZBLOG_SERVICE | ZBLOG_SDK);
        ConstructServiceLog();
        AttachServiceLogSettings(&settings);
    }
    void TearDown() override
    {
        DeconstructServiceLog();
        AttachServiceLogSettings(nullptr);
    }

    // The lines queued since the last call.
    static std::vector<LogLine> TakeLines()
    {
        std::vector<LogLine> lines;
        unsigned int remaining = 0;
        while (tagZBLOGMESSAGE* message = GetNextLogMessageFromQueue(&remaining)) {
            lines.push_back({std::string(MakeUTF8StringFromUnicodeString(message->strFile)), message->ulLine,
                             message->ucLevel, std::string(MakeUTF8StringFromUnicodeString(message->strMessage))});
            delete message;
        }
        return lines;
    }
    static std::vector<std::string> Texts(const std::vector<LogLine>& lines)
    {
        std::vector<std::string> texts;
        for (const LogLine& line : lines)
            texts.push_back(line.text);
        return texts;
    }

    CServiceSettings settings;
};

TEST_F(SdkBoardServerTest, MessagingErrorsAreLoggedOnlyWhileTheServerExists)
{
    auto server = std::make_unique<CBoardZBSDKServer>();
    LogError("socket %d failed", 7);
    server.reset();
    LogError("after the server");

    const std::vector<LogLine> lines = TakeLines();
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"ZBSDK: Created CBoardZBSDKServer", "ZBSDK: socket 7 failed",
                                                      "ZBSDK: Destroying CBoardZBSDKServer"}));
    for (const LogLine& line : lines)
        EXPECT_EQ(line.level, ZBLOG_SDK) << line.text;
}

TEST_F(SdkBoardServerTest, ClientsComingAndGoingAreLoggedAtTheSdkLevel)
{
    CBoardZBSDKServer server;
    auto client = std::make_unique<SdkWireClient>(server.GetServerPort());
    ASSERT_TRUE(client->Register(2));
    ASSERT_TRUE(client->Ask(CZBSDKServerObject::FLUSH_REQUEST_ID, 1));
    client.reset();

    std::vector<LogLine> lines;
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            for (const LogLine& line : TakeLines())
                if (line.file == "Service/BoardZBSDKServer")
                    lines.push_back(line);
            return lines.size() >= 2;
        },
        10000));
    EXPECT_EQ(lines[0].text, "ZBSDK OnClientConnected, id = 1, client ver = 2");
    EXPECT_EQ(lines[0].line, 31u);
    EXPECT_EQ(lines[1].text, "ZBSDK OnClientDisonnected, id = 1");
    EXPECT_EQ(lines[1].line, 360u);
    for (const LogLine& line : lines)
        EXPECT_EQ(line.level, ZBLOG_SDK);
}

// What the registry knows of the socket clients: "id/version" per application, list order.
std::vector<std::string> RegisteredClients()
{
    std::vector<std::string> apps;
    ZBrdSDKLockAppData lock;
    for (ZBHeedraApp* app = theApp_G.m_oldWndSDK.HeedraAppList().First(); app; app = app->Next()) {
        auto* client = dynamic_cast<NewTCPHeedraApp*>(app);
        apps.push_back(client ? std::to_string(app->GetID()) + "/" + std::to_string(client->GetClientID()) +
                                    (app->ProjectedHeedra() && app->NonProjHeedra() ? " both" : " not both")
                              : "other");
    }
    std::sort(apps.begin(), apps.end());
    return apps;
}

TEST_F(SdkBoardServerTest, EachConnectedClientIsARegisteredApplicationUntilItLeaves)
{
    CBoardZBSDKServer server;
    auto first = std::make_unique<SdkWireClient>(server.GetServerPort());
    ASSERT_TRUE(first->Register(2));
    auto second = std::make_unique<SdkWireClient>(server.GetServerPort());
    ASSERT_TRUE(second->Register(3));
    ASSERT_TRUE(zbtest::Eventually([] { return RegisteredClients().size() == 2; }, 10000));
    EXPECT_EQ(RegisteredClients(), (std::vector<std::string>{"1/2 both", "2/3 both"}));

    first.reset();
    ASSERT_TRUE(zbtest::Eventually([] { return RegisteredClients().size() == 1; }, 10000));
    EXPECT_EQ(RegisteredClients(), std::vector<std::string>{"2/3 both"});
    second.reset();
    EXPECT_TRUE(zbtest::Eventually([] { return RegisteredClients().empty(); }, 10000));
}

// A client that leaves takes its windows along: each is announced as deregistered, the last
// registered first, to the clients that asked for window events, and to no other.
TEST_F(SdkBoardServerTest, ALeavingClientsWindowsAreAnnouncedGoneToWindowEventListeners)
{
    CBoardZBSDKServer server;
    ServiceServerScope service(server);
    std::vector<std::unique_ptr<SdkWireClient>> clients;
    for (size_t id = 1; id <= 3; ++id) {
        clients.push_back(std::make_unique<SdkWireClient>(server.GetServerPort()));
        ASSERT_TRUE(clients.back()->Register(2));
        ASSERT_TRUE(zbtest::Eventually([id] { return RegisteredClients().size() == id; }, 10000));
    }
    const CZBSDKWnd first(0x1200001), second(0x1200002);
    {
        ZBrdSDKLockAppData lock;
        ZBHeedraAppList& apps = theApp_G.m_oldWndSDK.HeedraAppList();
        ZBHeedraApp* leaving = apps.HeedraAppFromID(1);
        ASSERT_TRUE(leaving);
        leaving->AddHeedraWindow(new ZBHeedraWindow(leaving, first, false));
        leaving->AddHeedraWindow(new ZBHeedraWindow(leaving, second, false));
        apps.HeedraAppFromID(2)->SetSendWindowEvents(true);
    }

    clients[0].reset();
    const auto gone = [](CZBSDKWnd window) {
        CSmartPointer<MessageIntf> event(new CVariableIntMessage(ZBSDKCatalogue::Id(327), 4, 1,
                                                                 static_cast<int>(window.GetWindow()), 0, 1));
        return zbtest::MessageBytes(*event);
    };
    EXPECT_EQ(clients[1]->Receive(), gone(second));
    EXPECT_EQ(clients[1]->Receive(), gone(first));
    ASSERT_TRUE(zbtest::Eventually([] { return RegisteredClients().size() == 2; }, 10000));
    {
        ZBrdSDKLockAppData lock;
        EXPECT_FALSE(theApp_G.m_oldWndSDK.HeedraAppList().HeedraWindowFromHWND(first));
        EXPECT_FALSE(theApp_G.m_oldWndSDK.HeedraAppList().HeedraWindowFromHWND(second));
    }
    // The client that did not ask hears only what comes after.
    CSmartPointer<MessageIntf> marker(new CIntMessage(ZBSDKCatalogue::Id(74), 5));
    server.BroadCast(marker);
    EXPECT_EQ(clients[2]->Receive(), zbtest::MessageBytes(*marker));
    clients.clear();
    EXPECT_TRUE(zbtest::Eventually([] { return RegisteredClients().empty(); }, 10000));
}

TEST_F(SdkBoardServerTest, NothingIsLoggedWhenTheSdkLevelIsOff)
{
    settings.SetTraceFlags(ZBLOG_SERVICE);
    CBoardZBSDKServer server;
    SdkWireClient client(server.GetServerPort());
    ASSERT_TRUE(client.Register(2));
    ASSERT_TRUE(client.Ask(CZBSDKServerObject::FLUSH_REQUEST_ID, 1));
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(SdkBoardServerTest, VersionIsTheProgramsBuildVersion)
{
    CBoardZBSDKServer server;
    SdkWireClient client(server.GetServerPort());
    ASSERT_TRUE(client.Register(2));
    std::optional<SdkReply> reply = client.Ask(CZBSDKServerObject::GET_VERSION_REQUEST_ID, 3);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->values.size(), 4u);
    const std::string text = std::to_string(reply->values[0]) + "." + std::to_string(reply->values[1]) + "." +
                             std::to_string(reply->values[2]) + "." + std::to_string(reply->values[3]);
    EXPECT_EQ(text, std::string(MakeUTF8StringFromUnicodeString(CAppPathUtils::GetAppVersionString())));
}

TEST_F(SdkBoardServerTest, VersionHookLeavesOutputsAloneWhenOneIsMissing)
{
    CBoardZBSDKServer server;
    int major = -1, minor = -1, build = -1;
    server.OnGetVersion(&major, &minor, &build, nullptr);
    EXPECT_EQ(std::vector<int>({major, minor, build}), std::vector<int>({-1, -1, -1}));
}

TEST_F(SdkBoardServerTest, PrepareReportHasTheReportThreadFinishTheClientsFile)
{
    const std::string path = zbtest::SandboxPath("sdk-report.html");
    std::ofstream(path) << "<html><body><p>diagnostics</p>";

    CBoardZBSDKServer server;
    SdkWireClient client(server.GetServerPort());
    ASSERT_TRUE(client.Register(2));
    client.Send(StringMessageBytes(CZBSDKServerObject::PREPARE_REPORT_ID, CAtlString(path.c_str())));
    ASSERT_TRUE(client.Ask(CZBSDKServerObject::FLUSH_REQUEST_ID, 1));
    EXPECT_FALSE(client.Receive(100)) << "the request has no answer";

    EXPECT_TRUE(zbtest::Eventually([] { return !theApp_G.m_reportThread.IsRunning(); }, 10000));
    theApp_G.m_reportThread.Join();
    std::ifstream written(path);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("<html><body><p>diagnostics</p>", 0), 0u) << text;
    ASSERT_GE(text.size(), 7u);
    EXPECT_EQ(text.substr(text.size() - 7), "</html>");
}

// A server that accepts nobody, to fill the listening thread's table.
class Filler : public CServerBase {
public:
    Filler() : CServerBase(nullptr) {}
    void OnCreateClientStub(int, CSmartPointer<ConnectedObjectIntf>*) override {}
};

TEST_F(SdkBoardServerTest, ConstructionThrowsWhenNoPortCanBeListenedOnAndLeavesNoLogger)
{
    CConnectionManager* manager = JoinSharedConnectionManager();
    std::vector<std::unique_ptr<Filler>> fillers;
    for (int i = 0; i < 50; ++i) {
        fillers.push_back(std::make_unique<Filler>());
        manager->RegisterServer(fillers.back().get(), false, 0, nullptr, true, true);
    }

    EXPECT_THROW(CBoardZBSDKServer(), CExceptionBase);
    LogError("after the failed construction");
    EXPECT_EQ(Texts(TakeLines()), std::vector<std::string>{"ZBSDK: Created CBoardZBSDKServer"});

    for (std::unique_ptr<Filler>& filler : fillers)
        manager->UnregisterServer(filler.get());
    // With room again, a server comes up.
    CBoardZBSDKServer server;
    EXPECT_NE(server.GetServerPort(), 0);
    LeaveSharedConnectionManager();
}

}  // namespace

RUN_CASES_INSIDE_NET_NAMESPACE(SdkBoardServerTest);
