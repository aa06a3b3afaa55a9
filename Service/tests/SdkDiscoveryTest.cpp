// A client finds the SDK server the way the client library does: by multicast discovery with
// the SDK identifier, then a connection checked against the same identifier. Runs in a network
// namespace of its own.
#include <gtest/gtest.h>

#include "CConnectedObjectBase.h"
#include "CConnectionManager.h"
#include "CRegistrationMessage.h"
#include "CServerFinder.h"
#include "CSocketBase.h"
#include "NetNamespace.h"
#include "SdkTestSupport.h"
#include "ZBSDKGUID.h"

namespace {

// A framework client that registers as SDK version 2 once connected.
class RegisteringClient : public CConnectedObjectBase {
public:
    void OnMessageReceived(MessageBufferIntf*) override {}
    void OnConnected() override
    {
        CSmartPointer<MessageIntf> registration;
        CRegistrationMessage::Create(&registration, 2);
        TransmitMessage(registration);
    }
};

TEST(SdkDiscoveryTest, AClientFindsTheServerAndConnectsWithTheIdentifier)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    ASSERT_NE(server.GetServerPort(), 0);

    const unsigned short found = CServerFinder::FindServerPort(CSocketBase::LOCALHOST_ADDRESS, ZBSDKGUID, 2000);
    ASSERT_EQ(found, server.GetServerPort());

    SdkWireClient wire(found);
    EXPECT_TRUE(wire.Register(2)) << "the 16 bytes on the discovered port are the SDK identifier";
    ASSERT_TRUE(server.WaitForEvents(1));

    CConnectionManager clientSide;
    CSmartPointer<RegisteringClient> client(new RegisteringClient);
    ASSERT_TRUE(clientSide.ConnectClientObject(client, CSocketBase::LOCALHOST_ADDRESS, found, ZBSDKGUID, true));
    ASSERT_TRUE(server.WaitForEvents(2));
    EXPECT_EQ(server.Events(), (std::vector<std::string>{"connected 1 2", "connected 2 2"}));
    clientSide.RemoveConnection(client);
}

}  // namespace
