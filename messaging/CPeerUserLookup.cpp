#include "CPeerUserLookup.h"

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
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

// The local (peer's) and remote (our) ends of the connection on `descriptor`.
bool ConnectionEnds(int descriptor, sockaddr_in* peer, sockaddr_in* ours)
{
    socklen_t peerLength = sizeof *peer, oursLength = sizeof *ours;
    return getsockname(descriptor, reinterpret_cast<sockaddr*>(ours), &oursLength) == 0 &&
           getpeername(descriptor, reinterpret_cast<sockaddr*>(peer), &peerLength) == 0 &&
           ours->sin_family == AF_INET && peer->sin_family == AF_INET;
}

// Whether a diagnostics address is the IPv4 `address`, plain or mapped into IPv6.
bool SameAddress(uint8_t family, const uint32_t (&diag)[4], in_addr_t address)
{
    if (family == AF_INET)
        return diag[0] == address;
    return family == AF_INET6 && diag[0] == 0 && diag[1] == 0 && diag[2] == htonl(0xFFFFu) && diag[3] == address;
}

// One socket-diagnostics request for the TCP socket from `local` to `remote`.
struct DiagRequest {
    nlmsghdr header;
    inet_diag_req_v2 request;
};

DiagRequest ExactRequest(const sockaddr_in& local, const sockaddr_in& remote)
{
    DiagRequest message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST;
    message.request.sdiag_family = AF_INET;
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = ~0u;
    message.request.id.idiag_sport = local.sin_port;
    message.request.id.idiag_dport = remote.sin_port;
    message.request.id.idiag_src[0] = local.sin_addr.s_addr;
    message.request.id.idiag_dst[0] = remote.sin_addr.s_addr;
    message.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    return message;
}

// The owner of the answer's socket when it is the connection asked for and a process holds it.
long OwnerOf(const inet_diag_msg& answer, const sockaddr_in& local, const sockaddr_in& remote)
{
    const bool same = answer.id.idiag_sport == local.sin_port && answer.id.idiag_dport == remote.sin_port &&
                      SameAddress(answer.idiag_family, answer.id.idiag_src, local.sin_addr.s_addr) &&
                      SameAddress(answer.idiag_family, answer.id.idiag_dst, remote.sin_addr.s_addr);
    if (!same || answer.idiag_state == TCP_LISTEN || answer.idiag_inode == 0)
        return -1;
    return static_cast<long>(answer.idiag_uid);
}

// The kernel's answer for the socket from `local` to `remote`; QUERY_REFUSED when it has none.
long QueryKernel(const sockaddr_in& local, const sockaddr_in& remote)
{
    const int query = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (query == -1)
        return CPeerUserLookup::QUERY_REFUSED;
    DiagRequest message = ExactRequest(local, remote);
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    long user = CPeerUserLookup::QUERY_REFUSED;
    // The kernel answers within the send, so the answer is there when it returns.
    if (sendto(query, &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) ==
        static_cast<ssize_t>(sizeof message)) {
        alignas(nlmsghdr) char answer[1024];
        ssize_t got;
        do
            got = recv(query, answer, sizeof answer, MSG_DONTWAIT);
        while (got < 0 && errno == EINTR);
        const auto* header = reinterpret_cast<const nlmsghdr*>(answer);
        if (got > 0 && NLMSG_OK(header, static_cast<unsigned>(got)) && header->nlmsg_type == SOCK_DIAG_BY_FAMILY &&
            header->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg)))
            user = OwnerOf(*static_cast<const inet_diag_msg*>(NLMSG_DATA(header)), local, remote);
    }
    close(query);
    return user;
}

}  // namespace

const char* const CPeerUserLookup::SYSTEM_TABLES_FOLDER = "/proc/net";

CPeerUserLookup::CPeerUserLookup() : m_askKernel(true), m_tablesFolder(SYSTEM_TABLES_FOLDER) {}

CPeerUserLookup::CPeerUserLookup(std::string tablesFolder) : m_askKernel(false), m_tablesFolder(std::move(tablesFolder))
{
}

long CPeerUserLookup::FindPeerUser(int descriptor) const
{
    sockaddr_in peer{}, ours{};
    if (!ConnectionEnds(descriptor, &peer, &ours))
        return -1;
    if (m_askKernel) {
        const long user = QueryKernel(peer, ours);
        if (user != QUERY_REFUSED)
            return user;
    }
    return FindInTables(peer, ours);
}

long CPeerUserLookup::FindPeerUserByKernelQuery(int descriptor)
{
    sockaddr_in peer{}, ours{};
    return ConnectionEnds(descriptor, &peer, &ours) ? QueryKernel(peer, ours) : -1;
}

bool CPeerUserLookup::IsPeerAllowed(int descriptor, long* peerUser) const
{
    const long user = FindPeerUser(descriptor);
    if (peerUser)
        *peerUser = user;
    return user == 0 || (user != -1 && static_cast<uid_t>(user) == geteuid());
}

long CPeerUserLookup::FindInTables(const sockaddr_in& local, const sockaddr_in& remote) const
{
    const long user = FindInTable("tcp", local, remote, false);
    return user != -1 ? user : FindInTable("tcp6", local, remote, true);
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
        std::string slot, localAddress, remoteAddress, state, queues, timer, retransmits, uid, timeout, inode;
        if (!(fields >> slot >> localAddress >> remoteAddress >> state >> queues >> timer >> retransmits >> uid >>
              timeout >> inode))
            continue;
        if (localAddress != wantedLocal || remoteAddress != wantedRemote || state == kTimeWaitState || inode == "0")
            continue;
        char* end = nullptr;
        const long user = std::strtol(uid.c_str(), &end, 10);
        if (end && *end == '\0' && user >= 0)
            return user;
    }
    return -1;
}
