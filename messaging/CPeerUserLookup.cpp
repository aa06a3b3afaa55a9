#include "CPeerUserLookup.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Socket state of an entry that no process holds any more (its uid reads 0).
const char* const kTimeWaitState = "06";

// An address of a table as the kernel writes it: the 32-bit words of the address, each as the
// hex of its in-memory value, then ":" and the port in hex.
std::string TableAddress(const sockaddr_in& address, bool mapped)
{
    char text[64];
    const unsigned port = ntohs(address.sin_port);
    const uint32_t word = address.sin_addr.s_addr;
    if (mapped)
        snprintf(text, sizeof text, "%08X%08X%08X%08X:%04X", 0u, 0u, static_cast<unsigned>(htonl(0xFFFFu)),
                 static_cast<unsigned>(word), port);
    else
        snprintf(text, sizeof text, "%08X:%04X", static_cast<unsigned>(word), port);
    return text;
}

}  // namespace

const char* const CPeerUserLookup::SYSTEM_TABLES_FOLDER = "/proc/net";

CPeerUserLookup::CPeerUserLookup(std::string tablesFolder) : m_tablesFolder(std::move(tablesFolder)) {}

long CPeerUserLookup::FindPeerUser(int descriptor) const
{
    sockaddr_in ours{}, peer{};
    socklen_t oursLength = sizeof ours, peerLength = sizeof peer;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&ours), &oursLength) != 0 ||
        getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 || ours.sin_family != AF_INET ||
        peer.sin_family != AF_INET)
        return -1;
    const long user = FindInTable("tcp", peer, ours, false);
    return user != -1 ? user : FindInTable("tcp6", peer, ours, true);
}

bool CPeerUserLookup::IsPeerAllowed(int descriptor, long* peerUser) const
{
    const long user = FindPeerUser(descriptor);
    if (peerUser)
        *peerUser = user;
    return user == 0 || (user != -1 && static_cast<uid_t>(user) == geteuid());
}

long CPeerUserLookup::FindInTable(const char* table, const sockaddr_in& local, const sockaddr_in& remote,
                                  bool mapped) const
{
    std::ifstream entries(m_tablesFolder + "/" + table);
    const std::string wantedLocal = TableAddress(local, mapped);
    const std::string wantedRemote = TableAddress(remote, mapped);
    std::string line;
    std::getline(entries, line);  // the column titles
    while (std::getline(entries, line)) {
        std::istringstream fields(line);
        std::string slot, localAddress, remoteAddress, state, queues, timer, retransmits, uid;
        if (!(fields >> slot >> localAddress >> remoteAddress >> state >> queues >> timer >> retransmits >> uid))
            continue;
        if (localAddress != wantedLocal || remoteAddress != wantedRemote || state == kTimeWaitState)
            continue;
        char* end = nullptr;
        const long user = std::strtol(uid.c_str(), &end, 10);
        if (end && *end == '\0' && user >= 0)
            return user;
    }
    return -1;
}
