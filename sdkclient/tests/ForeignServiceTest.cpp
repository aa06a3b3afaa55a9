// A server that answers with the SDK's handshake but runs as another user is not registered
// with: the handshake is public, so any local program could pose as the service.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "CConnectionManager.h"
#include "CErrorLoggerIntf.h"
#include "ClientTestSupport.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"

using namespace sdkclienttest;

namespace {

struct Lines : CErrorLoggerIntf {
    void LogErrorString(char* text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

std::string TablesFolder()
{
    return std::string(std::getenv("TMPDIR")) + "/tables";
}

// Socket tables in which every loopback connection to `serverPort` from an ephemeral port has
// the server's end owned by `serverUser` and the client's end by this process's user.
void WriteTables(unsigned short serverPort, long serverUser)
{
    int first = 32768, last = 60999;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> first >> last;
    mkdir(TablesFolder().c_str(), 0700);
    std::ofstream tcp(TablesFolder() + "/tcp");
    const char* titles =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
    tcp << titles;
    std::ofstream(TablesFolder() + "/tcp6") << titles;
    char entry[256];
    for (int port = first; port <= last; ++port) {
        snprintf(entry, sizeof entry,
                 "   0: 0100007F:%04X 0100007F:%04X 01 00000000:00000000 00:00000000 00000000 %5ld        0 4242 1\n"
                 "   1: 0100007F:%04X 0100007F:%04X 01 00000000:00000000 00:00000000 00000000 %5ld        0 4243 1\n",
                 serverPort, port, serverUser, port, serverPort, static_cast<long>(geteuid()));
        tcp << entry;
    }
}

TEST(ForeignService, AServiceOfAnotherUserIsNotRegisteredWith)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    Lines log;
    SetErrorLogger(&log);
    {
        CCriticalSectionProtectScope guard(&CSCM_G);
        CConnectionSettings settings;
        settings.socketTablesFolder = TablesFolder();
        pConnManager_G = new CConnectionManager(settings);
        iCMRefCount_G = 1;  // this test's use, left at the end
    }
    {
        RecordingSdkServer server;
        server.Start();
        const long foreign = static_cast<long>(geteuid()) + 4321;
        WriteTables(pConnManager_G->GetServerPort(server.GetHandshakeString()), foreign);

        CZBSDKInternal core(2);
        EXPECT_FALSE(core.IsConnected());
        EXPECT_EQ(server.Registrations(), 0);
        EXPECT_EQ(core.QueuedCount(), 0u);  // no re-registration either
        const std::string refusal = "CZBSDKClientObject::OnConnected: Service runs as another user (" +
                                    std::to_string(foreign) + "); not registering.";
        EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), refusal), log.lines.end());
    }
    LeaveSharedConnectionManager();
    SetErrorLogger(nullptr);
}

}  // namespace
