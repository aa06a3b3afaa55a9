#pragma once
// Packets in and out of a port or connection, for tests.

#include <memory>
#include <vector>

#include "CThreadBase.h"
#include "CZBIOPacket.h"

// The next packet of a port or connection, waiting up to `timeoutMs` on its read event.
template <class Source>
std::unique_ptr<CZBIOPacket> NextPacket(Source& source, int timeoutMs = 3000)
{
    tagLINUX_EVENT_HANDLE* readEvent = source.GetReadEvent();
    std::unique_ptr<CZBIOPacket> packet(source.Read());
    if (!packet && CThreadBase::WaitForEvents(&readEvent, 1, timeoutMs) == 0)
        packet.reset(source.Read());
    return packet;
}

// A new packet of `data`, which starts with its report id when `hasReportId`.
inline CZBIOPacket* MakePacket(const std::vector<unsigned char>& data, bool hasReportId = true,
                               bool featureReport = false)
{
    auto* packet = new CZBIOPacket();
    packet->FillData(const_cast<unsigned char*>(data.data()), static_cast<int>(data.size()), hasReportId,
                     featureReport);
    return packet;
}

// All bytes of a packet, report id first.
inline std::vector<unsigned char> BytesOf(const CZBIOPacket& packet)
{
    return std::vector<unsigned char>(packet.GetDataWithReportID(),
                                      packet.GetDataWithReportID() + packet.GetDataSizeWithReportID());
}
