// Feeds arbitrary bytes to the protocol-2 analyser as its board's data thread does: in packets,
// each followed by the dispatch. The first byte picks the port kind and input report size, the
// second the packet size. Cutting and decoding must stay inside the queue and each frame whatever
// the bytes claim; what the analyser sends stays inside whole frames.
#include <cstdint>
#include <cstdlib>

#include "CSerialProtocol2StreamAnalyzer.h"
#include "Sp2CompleteAnalyzer.h"
#include "Protocol2Frame.h"

namespace {

class FuzzedAnalyzer : public Sp2CompleteAnalyzer {
public:
    void OnDataOut(unsigned char* bytes, int count, bool useReportId, unsigned char) override
    {
        if (count <= 0 || count > kMaxPacketSize + kMaxFrameLength)
            std::abort();
        if (!useReportId) {
            protocol2::FrameLayout layout;
            if (!protocol2::ReadFrameLayout(bytes, count, layout) || layout.frameLength != count ||
                protocol2::CheckByte(bytes, count) != 0)
                std::abort();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    FuzzedAnalyzer analyzer;
    analyzer.SetIsUsb(data[0] & 0x80);
    analyzer.SetInPacketSize(1 + (data[0] & 0x7F));
    analyzer.SetOutPacketSize(1 + (data[0] & 0x3F));
    const size_t packet = 1 + data[1] % 64;
    for (size_t offset = 2; offset < size; offset += packet) {
        const size_t count = size - offset < packet ? size - offset : packet;
        analyzer.DataIn(const_cast<unsigned char*>(data + offset), static_cast<unsigned int>(count));
        analyzer.ProcessDataSP2();
    }
    return 0;
}
