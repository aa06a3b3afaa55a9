#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "CClientSockets.h"
#include "CDatagramSocket.h"
#include "CMessagingSocket.h"
#include "CServerSocket.h"
#include "CSocketException.h"
#include "Eventually.h"
#include "MessagingTestDoubles.h"
#include "MonotonicClock.h"
#include "NetNamespace.h"

namespace {

// A listening socket on 127.0.0.1 made with plain POSIX calls (its port in *port).
int ListenRaw(unsigned short wanted, unsigned short* port)
{
    int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(wanted);
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || listen(descriptor, 4) != 0) {
        close(descriptor);
        return -1;
    }
    socklen_t length = sizeof where;
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&where), &length);
    *port = ntohs(where.sin_port);
    return descriptor;
}

// A messaging socket connected to a raw peer (its descriptor in *peer).
CSmartPointer<MessagingSocketIntf> ConnectedPair(int* peer)
{
    unsigned short port = 0;
    int listener = ListenRaw(0, &port);
    CSmartPointer<MessagingSocketIntf> ours;
    CMessagingSocket::CreateClient(&ours, CSocketBase::LOCALHOST_ADDRESS, port, AF_INET, SOCK_STREAM, IPPROTO_TCP, true);
    *peer = accept(listener, nullptr, nullptr);
    close(listener);
    return ours;
}

}  // namespace

TEST(CServerSocket, ListensOnLoopbackAndMovesOnFromATakenPort)
{
    unsigned short taken = 0;
    int holder = ListenRaw(0, &taken);
    ASSERT_NE(holder, -1);

    CServerSocket moving(AF_INET, SOCK_STREAM, IPPROTO_TCP, true);
    moving.ListenForIncomingConnectionsOnPort(taken, nullptr, false);
    EXPECT_GT(moving.GetBoundPort(), taken);
    sockaddr_in where{};
    socklen_t length = sizeof where;
    getsockname(moving.GetDescriptor(), reinterpret_cast<sockaddr*>(&where), &length);
    EXPECT_EQ(where.sin_addr.s_addr, htonl(INADDR_LOOPBACK));

    CServerSocket exact(AF_INET, SOCK_STREAM, IPPROTO_TCP, true);
    EXPECT_THROW(exact.ListenForIncomingConnectionsOnPort(taken, CSocketBase::LOCALHOST_ADDRESS, true), CSocketException);
    close(holder);
}

TEST(CServerSocket, SearchEndsAtTheLastPort)
{
    // Port 65535 is only sure to be ours in a network of our own.
    RUN_INSIDE_NET_NAMESPACE();
    unsigned short last = 0;
    const int holder = ListenRaw(65535, &last);
    ASSERT_NE(holder, -1);
    CServerSocket server(AF_INET, SOCK_STREAM, IPPROTO_TCP, true);
    EXPECT_THROW(server.ListenForIncomingConnectionsOnPort(65535, nullptr, false), CSocketException);
    close(holder);
}

TEST(CServerSocket, RefusesAddressesOtherThanLoopback)
{
    for (const char* address : {"0.0.0.0", "10.0.0.1", "127.0.0.2"}) {
        CServerSocket refused(AF_INET, SOCK_STREAM, IPPROTO_TCP, true);
        try {
            refused.ListenForIncomingConnectionsOnPort(0, address, true);
            ADD_FAILURE() << address << " accepted";
        } catch (CSocketException& error) {
            EXPECT_EQ(error.GetErrorCode(), EADDRNOTAVAIL) << address;
        }
    }
}

TEST(CClientSockets, ConnectsOnlyToLoopback)
{
    CapturingLogger logger;
    for (const char* host : {"10.1.2.3", "192.0.2.1", "0.0.0.0"}) {
        CClientSockets client(AF_INET, SOCK_STREAM, IPPROTO_TCP, true);
        EXPECT_EQ(client.Connect(host, 80), -1) << host;
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        EXPECT_NE(getpeername(client.GetDescriptor(), reinterpret_cast<sockaddr*>(&peer), &length), 0) << host;
    }
    EXPECT_TRUE(logger.Contains("10.1.2.3 is not the loopback address"));
}

TEST(CMessagingSocket, CreateGivesNullRatherThanASocketWithoutDescriptor)
{
    CapturingLogger logger;
    unsigned short port = 0;
    close(ListenRaw(0, &port));  // a port where nobody listens
    CSmartPointer<MessagingSocketIntf> socket(new CMessagingSocket(nullptr));
    CMessagingSocket::CreateClient(&socket, "127.0.0.1", port, AF_INET, SOCK_STREAM, IPPROTO_TCP, true);
    EXPECT_FALSE(socket);
    ASSERT_EQ(logger.Lines().size(), 1u);
    EXPECT_EQ(logger.Lines()[0], "Exception (Error code = " + std::to_string(ECONNREFUSED) + ") : " +
                                     strerror(ECONNREFUSED) + "\n");
    CMessagingSocket::CreateWrapper(&socket, -1);
    EXPECT_FALSE(socket);
}

TEST(CSocketEvent, ReportedEventsBecomeFlagsOnce)
{
    struct Case {
        uint16_t reported;
        unsigned char flags;
    };
    const Case cases[] = {
        {POLLERR | POLLIN, CSocketEvent::ERROR_EVENT},
        {POLLHUP, CSocketEvent::CLOSE_EVENT},
        {POLLOUT, CSocketEvent::WRITE_EVENT},
        {POLLPRI, CSocketEvent::READ_EVENT | CSocketEvent::ACCEPT_EVENT},
        {POLLIN | POLLOUT | POLLHUP,
         CSocketEvent::READ_EVENT | CSocketEvent::ACCEPT_EVENT | CSocketEvent::WRITE_EVENT | CSocketEvent::CLOSE_EVENT},
    };
    CClientSockets socket(AF_INET, SOCK_STREAM, IPPROTO_TCP, false);
    ASSERT_TRUE(socket.SetNonBlockingMode());
    CSocketEvent* event = socket.GetSocketEvent();
    for (const Case& c : cases) {
        event->GetNativeEvent()->reportedEvents = c.reported;
        EXPECT_EQ(event->GetEventMask(), c.flags) << c.reported;
        EXPECT_EQ(event->GetEventMask(), 0) << c.reported;
    }
}

TEST(CSocketBase, AsksForWritabilityOnlyWhileAWriteWouldBlock)
{
    int peer = -1;
    CSmartPointer<MessagingSocketIntf> ours = ConnectedPair(&peer);
    ASSERT_TRUE(ours);
    CSocketBase wrapper(dup(ours->GetNativeSocket()));
    wrapper.SetNonBlockingMode();
    tagLINUX_EVENT_HANDLE* handle = wrapper.GetSocketEvent()->GetNativeEvent();
    std::string chunk(65536, 'x');
    int written = 0;
    while ((written = wrapper.Write(chunk.data(), static_cast<int>(chunk.size()))) > 0) {
    }
    EXPECT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK);
    EXPECT_TRUE(handle->eventMask & POLLOUT);
    char sink[65536];
    while (recv(peer, sink, sizeof sink, MSG_DONTWAIT) > 0) {
    }
    EXPECT_EQ(wrapper.Write("y", 1), 1);
    EXPECT_FALSE(handle->eventMask & POLLOUT);
    close(peer);
}

TEST(CSocketBase, APeerCutOffWhileItSendsFindsItsSendsFailAtOnce)
{
    unsigned short port = 0;
    const int listener = ListenRaw(0, &port);
    ASSERT_NE(listener, -1);
    const int sender = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(sender, reinterpret_cast<sockaddr*>(&where), sizeof where);
    const int served = accept(listener, nullptr, nullptr);
    close(listener);
    ASSERT_NE(served, -1);

    // The sender fills every buffer on the way, so that the receiving side's window is shut.
    const std::string chunk(65536, 'x');
    ASSERT_TRUE(zbtest::Eventually([&] { return send(sender, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0; }, 10000));
    ASSERT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK);
    // Cut off, what had come is read (as an I/O thread does until it sees the end), then closed.
    CSocketBase::CutOff(served);
    char sink[65536];
    while (recv(served, sink, sizeof sink, MSG_DONTWAIT) > 0) {
    }
    close(served);

    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            const ssize_t sent = send(sender, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            return sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
        },
        10000));
    close(sender);
    CSocketBase::CutOff(-1);  // nothing
}

TEST(CMessagingSocket, ReadFullyEndsEarlyWhenThePeerCloses)
{
    int peer = -1;
    CSmartPointer<MessagingSocketIntf> ours = ConnectedPair(&peer);
    ASSERT_TRUE(ours);
    std::thread writer([peer] {
        send(peer, "0123456789", 10, 0);
        // A pause in the middle: the wait for the rest must not spin on writability.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        send(peer, "abcdef", 6, 0);
    });
    char data[16];
    const double before = ProcessCpuMilliseconds();
    EXPECT_TRUE(ours->ReadFully(data, 16, 5000));
    EXPECT_LT(ProcessCpuMilliseconds() - before, 20.0);
    writer.join();
    EXPECT_EQ(std::string(data, 16), "0123456789abcdef");

    send(peer, "abc", 3, 0);
    close(peer);
    uint64_t start = MonotonicClock::Milliseconds();
    EXPECT_FALSE(ours->ReadFully(data, 16, 5000));
    EXPECT_LT(MonotonicClock::Milliseconds() - start, 2500u);
}

TEST(CMessagingSocket, WriteFullyWaitsWhileThePeerIsSlow)
{
    int peer = -1;
    CSmartPointer<MessagingSocketIntf> ours = ConnectedPair(&peer);
    ASSERT_TRUE(ours);
    EXPECT_TRUE(ours->WriteFully(nullptr, 0, 0));
    const std::string big = Pattern(4 << 20, 3);
    std::string received;
    std::thread reader([&] {
        char chunk[65536];
        ssize_t got;
        while (received.size() < big.size() && (got = recv(peer, chunk, sizeof chunk, 0)) > 0)
            received.append(chunk, static_cast<size_t>(got));
    });
    EXPECT_TRUE(ours->WriteFully(big.data(), big.size(), 5000));
    reader.join();
    EXPECT_TRUE(received == big);
    close(peer);
    EXPECT_FALSE(ours->WriteFully(big.data(), big.size(), 1000));
}

TEST(CDatagramSocket, SendsNowhereButTheHost)
{
    CDatagramSocket socket(AF_INET, SOCK_DGRAM, 0);
    // Unicast elsewhere, and multicast from a socket whose multicast may leave the host.
    for (const char* host : {"192.0.2.1", "225.1.2.34", "255.255.255.255"}) {
        errno = 0;
        EXPECT_EQ(socket.SendTo(host, 35000, "x", 1), -1) << host;
    }
}
