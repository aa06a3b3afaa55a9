#pragma once
// An L2CAP backend for tests: each channel is a packet socket pair; the port gets one end, the
// test plays the slate on the other.

#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

#include "IBluetoothL2CAP.h"

class SocketPairL2CAP : public IBluetoothL2CAP {
public:
    ~SocketPairL2CAP() override
    {
        for (auto& channel : m_slateEnds)
            ::close(channel.second);
    }

    int Connect(const bdaddr_t&, const bdaddr_t& destination, unsigned short psm) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_destination = destination;
        m_psms.push_back(psm);
        if (m_refused.count(psm))
            return -1;
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
            return -1;
        if (m_slateEnds.count(psm))
            ::close(m_slateEnds[psm]);
        m_slateEnds[psm] = ends[1];
        return ends[0];
    }

    void Refuse(unsigned short psm) { m_refused[psm] = true; }
    int SlateEnd(unsigned short psm)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_slateEnds.count(psm) ? m_slateEnds[psm] : -1;
    }
    std::vector<unsigned short> Psms()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_psms;
    }
    bdaddr_t Destination()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_destination;
    }
    void HangUp()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto& channel : m_slateEnds)
            ::close(channel.second);
        m_slateEnds.clear();
    }

private:
    std::mutex m_lock;  // guards every member
    std::map<unsigned short, int> m_slateEnds;
    std::map<unsigned short, bool> m_refused;
    std::vector<unsigned short> m_psms;
    bdaddr_t m_destination{};
};

