// Multicast stays on the host: run inside a network namespace of its own, against the
// independent peer (frame_peer.py).
#include <gtest/gtest.h>

#include <cerrno>

#include "CMulticastSocket.h"
#include "CSocketException.h"
#include "CThreadBase.h"
#include "MessagingTestDoubles.h"
#include "NetNamespace.h"
#include "PeerProcess.h"

namespace {

const char* const kGroup = "225.1.2.34";
const unsigned short kPort = 35000;
const char* const kOtherAddress = "10.9.9.9";

// The next datagram, waiting for it up to 5 s; empty when none came.
std::string NextDatagram(CMulticastSocket& socket)
{
    tagLINUX_EVENT_HANDLE* handle = socket.GetSocketEvent()->GetNativeEvent();
    if (CThreadBase::WaitForEvents(&handle, 1, 5000) != 0)
        return std::string();
    char data[1024];
    int got = socket.Read(data, sizeof data);
    return got > 0 ? std::string(data, static_cast<size_t>(got)) : std::string();
}

}  // namespace

TEST(CMulticastSocket, SendsThroughLoopbackWithTimeToLiveZero)
{
    RUN_INSIDE_NET_NAMESPACE();
    PeerProcess receiver({"multicast-receive", kGroup, std::to_string(kPort)});
    ASSERT_EQ(receiver.ReadLine(), "READY");
    CMulticastSocket socket(kGroup, kPort, CSocketBase::LOCALHOST_ADDRESS, 0);
    EXPECT_EQ(socket.SendTo(kGroup, kPort, "query", 5), 5);
    EXPECT_EQ(receiver.ReadLine(), "DATAGRAM " + ToHex("query") + " FROM 127.0.0.1 TTL 0");
}

TEST(CMulticastSocket, TakesDatagramsOnlyFromLoopbackAddress)
{
    RUN_INSIDE_NET_NAMESPACE();
    CMulticastSocket socket(kGroup, kPort, nullptr, 0);
    ASSERT_TRUE(socket.SetNonBlockingModeNoWriteEvent());
    {
        PeerProcess stranger({"multicast-send", kGroup, std::to_string(kPort), kOtherAddress, ToHex("stranger")});
        ASSERT_EQ(stranger.ReadLine(), "SENT");
        PeerProcess local({"multicast-send", kGroup, std::to_string(kPort), "127.0.0.1", ToHex("local")});
        ASSERT_EQ(local.ReadLine(), "SENT");
    }
    EXPECT_EQ(NextDatagram(socket), "local");
    char data[64];
    EXPECT_EQ(socket.Read(data, sizeof data), -1);  // the stranger's datagram is gone as well
    EXPECT_EQ(errno, EAGAIN);
}

TEST(CMulticastSocket, RefusesInterfacesOtherThanLoopback)
{
    // Refused before the socket binds or joins anything: safe outside a namespace.
    try {
        CMulticastSocket socket(kGroup, kPort, kOtherAddress, 0);
        ADD_FAILURE() << "a socket on " << kOtherAddress;
    } catch (CSocketException& refused) {
        EXPECT_EQ(refused.GetErrorCode(), EADDRNOTAVAIL);
    }
}
