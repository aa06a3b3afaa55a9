#include "DeviceTestSupport.h"

namespace devtest {

std::vector<unsigned char> Bytes(const CZBIOPacket& packet)
{
    const unsigned char* data = packet.GetDataWithReportID();
    return data ? std::vector<unsigned char>(data, data + packet.GetDataSizeWithReportID())
                : std::vector<unsigned char>();
}

CZBIOPacket* NewPacket(std::vector<unsigned char> bytes, bool feature)
{
    auto* packet = new CZBIOPacket;
    packet->FillData(bytes.data(), static_cast<int>(bytes.size()), true, feature);
    return packet;
}

}  // namespace devtest
