#pragma once
// Who is at the other end of a loopback TCP connection: the user of the peer's socket. A
// server serves only peers of its own user or root.
//
// The kernel is asked about that one connection through its socket diagnostics (a netlink
// query that gives the owner of the socket joining the peer's address and port to ours). Where
// the kernel refuses the query, the kernel's socket tables are read instead ("tcp" and "tcp6"
// in a tables folder, normally /proc/net): the entry whose local address is the peer's address
// and port, and whose remote address is ours, gives the peer's uid. Either way a socket that no
// process holds any more (inode 0: closed, or in time-wait) has no user.
//
// Every call may be made from any thread.

#include <netinet/in.h>

#include <string>

class CPeerUserLookup {
public:
    static const char* const SYSTEM_TABLES_FOLDER;  // "/proc/net"
    // FindPeerUserByKernelQuery: the kernel refused the query.
    static constexpr long QUERY_REFUSED = -2;

    // Asks the kernel, and reads the system's tables where it refuses.
    CPeerUserLookup();
    // Reads only the tables in `tablesFolder` (the system's folder, or a test's own).
    explicit CPeerUserLookup(std::string tablesFolder);

    // The uid of the peer of the connected IPv4 socket `descriptor`; -1 when it cannot be found.
    long FindPeerUser(int descriptor) const;
    // Whether the peer runs as this process's effective user or as root; its uid (or -1) in
    // *peerUser when asked for.
    bool IsPeerAllowed(int descriptor, long* peerUser = nullptr) const;

    // The kernel's answer alone: the peer's uid, -1 when the kernel holds no live socket of
    // that connection, QUERY_REFUSED when it refuses the query (or does not know the connection,
    // which is what a kernel without the diagnostics module answers).
    static long FindPeerUserByKernelQuery(int descriptor);

private:
    // The uid of the entry of `table` that joins `local` to `remote` (both as the peer sees
    // them), or -1. `mapped`: the table holds IPv6 entries, IPv4 ones written as ::ffff:a.b.c.d.
    long FindInTable(const char* table, const sockaddr_in& local, const sockaddr_in& remote, bool mapped) const;
    long FindInTables(const sockaddr_in& local, const sockaddr_in& remote) const;

    bool m_askKernel;
    std::string m_tablesFolder;
};
