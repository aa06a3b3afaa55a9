// Finding the user of a loopback peer in the kernel's socket tables: the real tables for
// sockets of this process, and tables of the test's own for other users and odd entries.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "CPeerUserLookup.h"
#include "ForeignUserPeer.h"
#include "MessagingTestDoubles.h"

namespace {

// A connected loopback pair: the accepted end and the connecting end.
struct ConnectedPair {
    explicit ConnectedPair(int family = AF_INET)
    {
        unsigned short port = 0;
        int listening = ListenOnLoopback(&port);
        if (family == AF_INET6) {
            connecting = socket(AF_INET6, SOCK_STREAM, 0);
            sockaddr_in6 mapped{};
            mapped.sin6_family = AF_INET6;
            mapped.sin6_port = htons(port);
            inet_pton(AF_INET6, "::ffff:127.0.0.1", &mapped.sin6_addr);
            connected = connect(connecting, reinterpret_cast<sockaddr*>(&mapped), sizeof mapped) == 0;
        } else {
            connecting = ConnectRaw(port);
            connected = connecting != -1;
        }
        accepted = connected ? accept(listening, nullptr, nullptr) : -1;
        close(listening);
    }
    ~ConnectedPair()
    {
        close(accepted);
        close(connecting);
    }
    // Local and remote ports of the accepted end.
    unsigned short Port(bool local) const
    {
        sockaddr_in where{};
        socklen_t length = sizeof where;
        if (local)
            getsockname(accepted, reinterpret_cast<sockaddr*>(&where), &length);
        else
            getpeername(accepted, reinterpret_cast<sockaddr*>(&where), &length);
        return ntohs(where.sin_port);
    }

    bool connected = false;
    int connecting = -1;
    int accepted = -1;
};

const char* const kTitles =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

// One table line for a socket from local port to remote port on 127.0.0.1, as the kernel writes it
// on this (little-endian) machine.
std::string Entry(bool v6, unsigned short localPort, unsigned short remotePort, const char* state, const char* uid,
                  const char* inode = "77")
{
    const char* address = v6 ? "0000000000000000FFFF00000100007F" : "0100007F";
    char line[256];
    snprintf(line, sizeof line, "   0: %s:%04X %s:%04X %s 00000000:00000000 00:00000000 00000000 %5s        0 %s 1\n",
             address, localPort, address, remotePort, state, uid, inode);
    return line;
}

}  // namespace

TEST(CPeerUserLookup, FindsThisProcessesUserInTheRealTables)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.connected);
    CPeerUserLookup lookup;
    EXPECT_EQ(lookup.FindPeerUser(pair.accepted), static_cast<long>(geteuid()));
    EXPECT_EQ(lookup.FindPeerUser(pair.connecting), static_cast<long>(geteuid()));
    long user = -2;
    EXPECT_TRUE(lookup.IsPeerAllowed(pair.accepted, &user));
    EXPECT_EQ(user, static_cast<long>(geteuid()));
}

TEST(CPeerUserLookup, FindsAnIPv6PeerOnAMappedAddress)
{
    ConnectedPair pair(AF_INET6);
    if (!pair.connected)
        GTEST_SKIP() << "no IPv6 socket could reach ::ffff:127.0.0.1 here";
    EXPECT_EQ(CPeerUserLookup().FindPeerUser(pair.accepted), static_cast<long>(geteuid()));
}

TEST(CPeerUserLookup, ReadsOnlyTheEntryOfThePeersLiveSocket)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.connected);
    const unsigned short ours = pair.Port(true), peer = pair.Port(false);
    struct Case {
        const char* name;
        std::string tcp, tcp6;  // lines after the titles; "-": no file
        long user;
    } cases[] = {
        {"entry in tcp", Entry(false, ours, peer, "01", "0") + Entry(false, peer, ours, "01", "1234"), "", 1234},
        {"entry in tcp6", "", Entry(true, peer, ours, "01", "4321"), 4321},
        {"only our own end", Entry(false, ours, peer, "01", "1234"), "", -1},
        {"another connection", Entry(false, peer, ours + 1, "01", "1234"), "", -1},
        {"time-wait", Entry(false, peer, ours, "06", "0"), "", -1},
        {"closed by its process (uid 0, inode 0)", Entry(false, peer, ours, "04", "0", "0"), "", -1},
        {"malformed uid", Entry(false, peer, ours, "01", "12ab"), "", -1},
        {"no tables", "-", "-", -1},
    };
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tables = std::string(getenv("TMPDIR")) + "/tables" + std::to_string(folder++);
        mkdir(tables.c_str(), 0700);
        if (c.tcp != "-")
            std::ofstream(tables + "/tcp") << kTitles << c.tcp;
        if (c.tcp6 != "-")
            std::ofstream(tables + "/tcp6") << kTitles << c.tcp6;
        const CPeerUserLookup lookup(tables);
        EXPECT_EQ(lookup.FindPeerUser(pair.accepted), c.user);
        EXPECT_EQ(lookup.IsPeerAllowed(pair.accepted), c.user == 0 || c.user == static_cast<long>(geteuid()));
    }
}

// The two ways of finding the peer: the kernel's answer for the one connection, and the system
// tables read where the kernel refuses.
namespace {

const CPeerUserLookup kKernelFirst;
const CPeerUserLookup kSystemTablesOnly(CPeerUserLookup::SYSTEM_TABLES_FOLDER);

// A listening loopback socket and the connection accepted on it.
struct Listener {
    Listener() { listening = ListenOnLoopback(&port); }
    ~Listener()
    {
        close(accepted);
        close(listening);
    }
    int Accept() { return accepted = accept(listening, nullptr, nullptr); }
    unsigned short port = 0;
    int listening = -1;
    int accepted = -1;
};

}  // namespace

TEST(CPeerUserLookup, TheKernelNamesThisProcessesUserForTheOneConnection)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.connected);
    const long user = CPeerUserLookup::FindPeerUserByKernelQuery(pair.accepted);
    if (user == CPeerUserLookup::QUERY_REFUSED)
        GTEST_SKIP() << "the kernel refuses socket-diagnostics queries here; the tables answer instead";
    EXPECT_EQ(user, static_cast<long>(geteuid()));
    EXPECT_EQ(CPeerUserLookup::FindPeerUserByKernelQuery(pair.connecting), static_cast<long>(geteuid()));
    EXPECT_EQ(kKernelFirst.FindPeerUser(pair.accepted), static_cast<long>(geteuid()));
}

TEST(CPeerUserLookup, APeerThatClosedItsSocketHasNoUser)
{
    // A closed socket that lingers in the kernel reads uid 0, the user of no process.
    Listener listener;
    const int connecting = ConnectRaw(listener.port);
    ASSERT_NE(connecting, -1);
    ASSERT_NE(listener.Accept(), -1);
    close(connecting);
    const long kernel = CPeerUserLookup::FindPeerUserByKernelQuery(listener.accepted);
    EXPECT_TRUE(kernel == -1 || kernel == CPeerUserLookup::QUERY_REFUSED) << kernel;
    EXPECT_EQ(kKernelFirst.FindPeerUser(listener.accepted), -1);
    EXPECT_EQ(kSystemTablesOnly.FindPeerUser(listener.accepted), -1);
    EXPECT_FALSE(kKernelFirst.IsPeerAllowed(listener.accepted));
    EXPECT_FALSE(kSystemTablesOnly.IsPeerAllowed(listener.accepted));
}

TEST(CPeerUserLookup, APeerOfAnotherUserIsFoundAndRefusedEitherWay)
{
    if (!zbtest::ForeignUserPeer::CanSwitchUser())
        GTEST_SKIP() << "only root can start a peer of another user";
    Listener listener;
    zbtest::ForeignUserPeer peer(listener.port, zbtest::ForeignUserPeer::kReadUntilClosed);
    ASSERT_NE(listener.Accept(), -1);
    const long foreign = static_cast<long>(zbtest::ForeignUserPeer::kUnusedId);
    const long kernel = CPeerUserLookup::FindPeerUserByKernelQuery(listener.accepted);
    if (kernel != CPeerUserLookup::QUERY_REFUSED)
        EXPECT_EQ(kernel, foreign);
    for (const CPeerUserLookup* lookup : {&kKernelFirst, &kSystemTablesOnly}) {
        long user = -2;
        EXPECT_FALSE(lookup->IsPeerAllowed(listener.accepted, &user));
        EXPECT_EQ(user, foreign);
    }
    close(listener.accepted);
    listener.accepted = -1;
    const zbtest::ForeignUserPeer::Report report = peer.Wait();
    EXPECT_TRUE(report.switched);
    EXPECT_TRUE(report.connected);
    EXPECT_TRUE(report.closedByServer);
}
