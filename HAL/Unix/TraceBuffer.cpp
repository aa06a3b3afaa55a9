#include "TraceBuffer.h"

#include <cstdint>

#include "HalLogProducer.h"
#include "ProductIds.h"

namespace {

const wchar_t kTraceBufferLog[] = L"HAL/Unix/TraceBuffer";
constexpr unsigned char kRawDataLevel = 8;
constexpr unsigned char kVerboseLevel = 2;

// The status and acknowledgement packets of protocol 2, logged as verbose rather than raw data.
bool IsRoutinePacket(const unsigned char* data, int length, bool incoming)
{
    if (incoming) {
        if (length > 2 && (data[1] == 0xC3 || data[1] == 0xD2) && data[2] == 0x00)
            return true;
        return length > 3 && data[2] == 0x04 && data[3] == 0xFB;
    }
    return length > 1 && (data[0] == 0xE1 || data[0] == 0xD2) && data[1] == 0x00;
}

}  // namespace

void TraceBuffer(const unsigned char* data, int length, bool incoming, int productId, const CAtlString& portName)
{
    if (length < 1 || !data)
        return;
    const bool verbose = IsProtocol2PID(static_cast<uint16_t>(productId)) && IsRoutinePacket(data, length, incoming);
    const unsigned char level = verbose ? kVerboseLevel : kRawDataLevel;
    // Every packet passes here: nothing is formatted unless the line would be kept.
    if (!halLogProducer_G.WantsLevel(level))
        return;
    CAtlString name = portName;
    if (name.IsEmpty()) {
        SetFriendlyPortName(name, static_cast<uint16_t>(productId));
        name += L" (?)";
    }
    CAtlString line;
    line.Format(L"%s: RAW DATA %s [", name.GetString(), incoming ? L"IN  <" : L"OUT\t\t>");
    for (int i = 0; i < length; ++i)
        line.AppendFormat(i == 0 ? L"0x%02x" : L",0x%02x", data[i]);
    line += L"] ";
    halLogProducer_G.SendLog(kTraceBufferLog, __LINE__, level, L"%s", line.GetString());
}
