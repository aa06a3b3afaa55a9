// A client told of a fixed port connects to that port alone when it is made, without discovery,
// and without a service there it starts unconnected.

#include <gtest/gtest.h>

#include <memory>

#include "CServerFinder.h"
#include "CWinServerFinder.h"
#include "CZBSDKInternal.h"
#include "ClientServicePort.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"
#include "ZBSDKGUID.h"

namespace fixed_client_port_test {

constexpr int kNamespaceMs = 60000;
constexpr unsigned long kDiscoveryCeilingMs = 20000;

TEST(FixedClientPort, TheVariableNamesItInDecimalAndAnythingElseNamesNone)
{
    const struct {
        const char* text;
        unsigned short port;
    } cases[] = {
        {nullptr, 0}, {"", 0},     {"35001", 35001}, {"1", 1},    {"65535", 65535}, {"65536", 0},
        {"-1", 0},    {"+5", 0},   {" 5", 0},        {"5 ", 0},   {"5x", 0},        {"0x10", 0},
        {"0", 0},     {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(unset)");
        EXPECT_EQ(CWinServerFinder::PortFromText(c.text), c.port);
    }
    EXPECT_STREQ(CWinServerFinder::FIXED_PORT_VARIABLE, "ZB_SDK_SERVICE_PORT");
}

TEST(FixedClientPort, AClientToldOfTheServicesPortIsConnectedWhenMade)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    RecordingSdkServer server;
    server.SetBoardList({});
    server.Start();
    const unsigned short port = CServerFinder::FindServerPort("127.0.0.1", ZBSDKGUID, kDiscoveryCeilingMs);
    ASSERT_NE(port, 0);
    const zbtest::ClientServicePort told(port);
    EXPECT_TRUE(CWinServerFinder::UseWinServerFinder());
    CZBSDKInternal core(2);
    EXPECT_TRUE(core.IsConnected());
}

TEST(FixedClientPort, AClientToldOfARefusingPortStartsUnconnectedThoughAServiceIsPublished)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceMs);
    RecordingSdkServer server;
    server.SetBoardList({});
    server.Start();
    {
        const zbtest::ClientServicePort refusing;
        ASSERT_NE(refusing.Port(), 0);
        CZBSDKInternal core(2);
        EXPECT_FALSE(core.IsConnected());
        int id = -1;
        EXPECT_EQ(core.GetMyAppId(id), CZBSDKInternal::RESULT_NOT_CONNECTED);
    }
    EXPECT_FALSE(CWinServerFinder::UseWinServerFinder()) << "the fixed port as before";
}

}  // namespace fixed_client_port_test
