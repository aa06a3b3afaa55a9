#pragma once
// Who is at the other end of a loopback TCP connection: the user of the peer's socket, from the
// kernel's socket tables ("tcp" and "tcp6" in a tables folder, normally /proc/net). The entry
// whose local address is the peer's address and port, and whose remote address is ours, gives
// the peer's uid. A server serves only peers of its own user or root.

#include <netinet/in.h>

#include <string>

class CPeerUserLookup {
public:
    static const char* const SYSTEM_TABLES_FOLDER;  // "/proc/net"

    // `tablesFolder` holds the tables read (tests give a folder of their own).
    explicit CPeerUserLookup(std::string tablesFolder = SYSTEM_TABLES_FOLDER);

    // The uid of the peer of the connected IPv4 socket `descriptor`; -1 when it cannot be found.
    long FindPeerUser(int descriptor) const;
    // Whether the peer runs as this process's effective user or as root; its uid (or -1) in
    // *peerUser when asked for.
    bool IsPeerAllowed(int descriptor, long* peerUser = nullptr) const;

private:
    // The uid of the entry of `table` that joins `local` to `remote` (both as the peer sees
    // them), or -1. `mapped`: the table holds IPv6 entries, IPv4 ones written as ::ffff:a.b.c.d.
    long FindInTable(const char* table, const sockaddr_in& local, const sockaddr_in& remote, bool mapped) const;

    std::string m_tablesFolder;
};
