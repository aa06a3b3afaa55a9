#pragma once
// Helpers of the device-layer tests: a folder tree standing in for /dev and /sys, a recorder of
// the device layer's log lines, and a wait for packets from a threaded port.

#include <memory>
#include <vector>

#include "CThreadBase.h"
#include "CZBIOPacket.h"
#include "DeviceTree.h"
#include "HalLogProducer.h"
#include "LogRecorder.h"
#include "MonotonicClock.h"

namespace devtest {

using zbtest::CDeviceTree;

// Records the lines of the device layer's log while the object lives.
class CLogRecorder : public zbtest::CLogRecorder {
public:
    CLogRecorder() : zbtest::CLogRecorder(halLogProducer_G) {}
};

// The bytes of a packet, report id first.
std::vector<unsigned char> Bytes(const CZBIOPacket& packet);
// A new packet of these bytes, report id first.
CZBIOPacket* NewPacket(std::vector<unsigned char> bytes, bool feature = false);

// Collects packets from a port's read side until `count` came or `timeoutMs` passed.
template <class Port>
std::vector<std::vector<unsigned char>> WaitForPackets(Port& port, size_t count, int timeoutMs)
{
    std::vector<std::vector<unsigned char>> packets;
    const uint64_t deadline = MonotonicClock::Milliseconds() + static_cast<uint64_t>(timeoutMs);
    while (packets.size() < count) {
        while (CZBIOPacket* raw = port.Read()) {
            std::unique_ptr<CZBIOPacket> packet(raw);
            packets.push_back(Bytes(*packet));
        }
        const uint64_t now = MonotonicClock::Milliseconds();
        if (packets.size() >= count || now >= deadline)
            break;
        tagLINUX_EVENT_HANDLE* readEvent = port.GetReadEvent();
        CThreadBase::WaitForEvents(&readEvent, 1, static_cast<unsigned long>(deadline - now));
    }
    return packets;
}

}  // namespace devtest
