#pragma once
// The discovery publisher: a multicast socket on the discovery group through which a process's
// listening thread announces the ports of its published servers and answers queries for them.
//
// Query (20 bytes): id 100 (32-bit big-endian), the 16-byte handshake sought.
// Answer and announcement (22 bytes): id 101, the handshake, the TCP port (16-bit big-endian).

#include "CMulticastSocket.h"
#include "CSCriticalSection.h"
#include "CServerPublisherCallbackIntf.h"

class CServerPublisherSocket : public CMulticastSocket {
public:
    static const char* const PUBLISHER_MCAST_GROUP;  // "225.1.2.34"
    static constexpr unsigned short PUBLISHER_PORT = 35000;
    // Bytes of a datagram read at most.
    static constexpr int MAX_DATAGRAM_SIZE = 1024;

    // Joins the group on `interfaceAddress` (the loopback address), waited on for close and read
    // only. Throws CSocketException when the socket cannot be made.
    CServerPublisherSocket(CServerPublisherCallbackIntf* callback, const char* interfaceAddress);

    // Sends the answer for `handshake` and `port` to the group 3 times in a row, stopping after
    // a send that does not take the whole packet. Nothing for a null handshake; errors are not
    // reported.
    void BroadcastServerPort(const unsigned char* handshake, unsigned short port);
    // Reads one datagram; a query for a server that the callback knows is answered. Throws
    // CSocketException when the read fails (other than for want of data).
    void ProcessQuery();

private:
    CServerPublisherCallbackIntf* m_callback;
    CSCriticalSection m_sendLock;  // keeps the datagrams of two answers apart
};
