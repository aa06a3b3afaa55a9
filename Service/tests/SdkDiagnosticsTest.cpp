// Diagnostics requests over the wire: trace flags read back (and kept over a restart of the real
// program), the log path, log clearing announced per client only while the log is open, the usage
// monitor's file name under the path rule, and the usage metrics.
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "C2IntMessage.h"
#include "CEmptyMessage.h"
#include "CIntMessage.h"
#include "CStringMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntRequestMessage.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "SdkDeviceTestSupport.h"
#include "ServiceProcess.h"

namespace sdkdevicetest {
namespace {

const int kLogChanged = CMessageConstants::USER_MESSAGE_BASE_ID + 74;

class SdkDiagnosticsTest : public SdkDeviceTest {
protected:
    void TearDown() override
    {
        boardtest::Settings().SetTraceFlags(1);
        SdkDeviceTest::TearDown();
    }
    int AskInt(int id)
    {
        std::optional<SdkReply> reply = client.Ask(id, ++blockingId);
        return reply && reply->values.size() == 1 ? reply->values[0] : -1;
    }
    std::wstring AskText(int id)
    {
        const uint32_t asked = ++blockingId;
        std::optional<std::string> reply = client.AskWith(EmptyRequestBytes(id, asked), asked);
        CSmartPointer<CStringResponseMessage> answer(new CStringResponseMessage(id + 1, 0));
        if (!reply || !answer->Deserialize(zbtest::BufferOfBytes(*reply)))
            return L"<none>";
        const wchar_t* text = answer->GetStringW();
        return text ? text : L"";
    }
    double Metric(int metric)
    {
        CSmartPointer<CVariableIntRequestMessage> request(
            new CVariableIntRequestMessage(Object::USAGE_METRIC_ID, Object::USAGE_METRIC_ID + 1, 1, metric));
        request->SetBlockingID(++blockingId);
        std::optional<std::string> reply = client.AskWith(zbtest::MessageBytes(*request), blockingId);
        CSmartPointer<CVariableDataResponseMessage> answer(
            new CVariableDataResponseMessage(Object::USAGE_METRIC_ID + 1, 0));
        double value = -1.0;
        if (!reply || !answer->Deserialize(zbtest::BufferOfBytes(*reply)) ||
            !answer->GetVariableData()->GetData(1, CVariableData::DATA_TYPE_DOUBLE, &value))
            return -1.0;
        return value;
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkDiagnosticsTest);

TEST_F(SdkDiagnosticsTest, TraceFlagsAndTheUsageSwitchAreReadBack)
{
    for (int flags : {0, 0x21, 0x40000001}) {
        Request(new CIntMessage(Object::SET_TRACE_FLAGS_ID, flags));
        EXPECT_EQ(AskInt(Object::GET_TRACE_FLAGS_ID), flags);
    }
    for (int on : {1, 0, 7}) {
        Request(new CIntMessage(Object::ENABLE_USAGE_MONITOR_ID, on));
        EXPECT_EQ(AskInt(Object::GET_USAGE_MONITOR_ID), on != 0 ? 1 : 0);
    }
}

TEST_F(SdkDiagnosticsTest, MetricsAreTheMonitorsCountersAndZeroOtherwise)
{
    EXPECT_EQ(Metric(2), static_cast<double>(theApp_G.m_usageMonitor.GetSessionStart()));
    EXPECT_EQ(Metric(3), static_cast<double>(theApp_G.m_usageMonitor.GetUptime()));
    EXPECT_EQ(Metric(9), 0.0);
    EXPECT_EQ(Metric(-1), 0.0);
}

TEST_F(SdkDiagnosticsTest, TheLogPathIsTheServicesLogFile)
{
    boardtest::Settings().SetLogFile(CAtlString(L"/tmp/sdk-diagnostics.log"));
    EXPECT_EQ(AskText(Object::GET_LOG_FILE_PATH_ID), L"/tmp/sdk-diagnostics.log");
}

TEST_F(SdkDiagnosticsTest, ClearingTheLogIsAnnouncedToEachClientOnlyWhileItIsOpen)
{
    ServiceServerScope service(server);
    SdkWireClient other(server.GetServerPort());
    ASSERT_TRUE(other.Register(2));
    WaitForApplications(2);
    Send(new CEmptyMessage(Object::CLEAR_LOG_FILE_ID));
    EXPECT_TRUE(IdsBeforeFlush(client).empty()) << "no log open";
    EXPECT_TRUE(IdsBeforeFlush(other).empty());
    // As the service program does: a change of the log is told to the registry's applications.
    SetErrorLogChangeNotifier([] { theApp_G.m_oldWndSDK.SendErrorLogChange(); });
    const std::shared_ptr<void> unhook(nullptr, [](void*) { SetErrorLogChangeNotifier(nullptr); });
    Send(new CEmptyMessage(Object::CLEAR_LOG_FILE_ID));
    EXPECT_TRUE(IdsBeforeFlush(client).empty()) << "no log open";
    {
        boardtest::LogCapture log(1);
        Send(new CEmptyMessage(Object::CLEAR_LOG_FILE_ID));
        EXPECT_EQ(IdsBeforeFlush(client), std::vector<int>{kLogChanged});
        EXPECT_EQ(IdsBeforeFlush(other), std::vector<int>{kLogChanged});
    }
}

// The usage file name is kept only when the service would write a client's file there.
TEST_F(SdkDiagnosticsTest, TheUsageFileNameFollowsThePathRule)
{
    const std::string own = zbtest::SandboxPath("usage.txt");
    std::ofstream(own) << "usage";
    const std::string fresh = zbtest::SandboxPath("new-usage.txt");
    const std::string link = zbtest::SandboxPath("usage-link.txt");
    ASSERT_EQ(symlink(own.c_str(), link.c_str()), 0);
    const struct {
        std::string path;
        std::string kept;
    } cases[] = {
        {own, own},
        {fresh, fresh},
        {"relative.txt", fresh},
        {link, fresh},
        {"/proc/self/status", fresh},
        {zbtest::SandboxPath("no-folder/usage.txt"), fresh},
        {"", fresh},
    };
    for (const auto& c : cases) {
        const std::wstring path(c.path.begin(), c.path.end());
        Request(new CStringMessage(Object::USAGE_FILE_NAME_ID, path.c_str()));
        EXPECT_EQ(AskText(Object::GET_USAGE_FILE_NAME_ID), std::wstring(c.kept.begin(), c.kept.end())) << c.path;
    }
}

// The real program keeps the values a client set when it starts again, and ends cleanly each time.
class SdkDiagnosticsProgram : public zbtest::ServiceProgramTest {};

TEST_F(SdkDiagnosticsProgram, ValuesSetByAClientAreKeptOverARestart)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(100000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const struct {
        const char* name;
        std::function<MessageIntf*()> set;
        int askId;
        std::vector<int32_t> kept;
    } cases[] = {
        {"trace flags", [] { return new CIntMessage(Object::SET_TRACE_FLAGS_ID, 0x23); }, Object::GET_TRACE_FLAGS_ID,
         {0x23}},
        {"plexa settings", [] { return new C2IntMessage(Object::SET_PLEXA_SETTINGS_ID, 1, 0); },
         Object::GET_PLEXA_SETTINGS_ID, {1, 0}},
    };
    // Each case's reply from a running program, after the clients' settings when `set`.
    const auto valuesOfRunningService = [&](bool set) {
        std::vector<std::vector<int32_t>> values;
        auto service = Start();
        EXPECT_NO_FATAL_FAILURE(WaitUntilUp(*service));
        const unsigned short port = zbtest::DiscoverServicePort(10000);
        EXPECT_NE(port, 0);
        {
            SdkWireClient sdk(port);
            EXPECT_TRUE(sdk.Register(2));
            uint32_t blockingId = 0;
            for (const auto& c : cases) {
                if (set)
                    sdk.Send(WireBytes(c.set()));
                std::optional<SdkReply> reply = sdk.Ask(c.askId, ++blockingId);
                values.push_back(reply ? reply->values : std::vector<int32_t>{});
            }
        }
        service->Signal(SIGTERM);
        EXPECT_EQ(service->Wait(30000), 0) << service->Output();
        return values;
    };
    const std::vector<std::vector<int32_t>> whileSet = valuesOfRunningService(true);
    const std::vector<std::vector<int32_t>> afterRestart = valuesOfRunningService(false);
    ASSERT_EQ(whileSet.size(), std::size(cases));
    ASSERT_EQ(afterRestart.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(whileSet[i], cases[i].kept) << cases[i].name;
        EXPECT_EQ(afterRestart[i], cases[i].kept) << cases[i].name << " read again after the restart";
    }
}

}  // namespace
}  // namespace sdkdevicetest
