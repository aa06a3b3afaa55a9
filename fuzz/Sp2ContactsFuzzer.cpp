// Feeds arbitrary tagged multi-contact reports to the protocol-2 analyser. The first byte picks
// the model (a model that tracks held contacts, a podium, a camera board...) and whether the
// report is command 4 or 212; the rest is the payload, cut into frames of at most 255 bytes. Each
// frame is decoded after a frame of 0x40 bytes has filled the analyser's frame buffer, so that a
// read past the payload would find data; what reaches the board must come from the payload.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "CContactPoint.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "Protocol2Frame.h"
#include "Sp2CompleteAnalyzer.h"

namespace {

const unsigned char kModels[] = {150, 152, 154, 144, 160, 161, 169, 171};

class FuzzedAnalyzer : public Sp2CompleteAnalyzer {
public:
    void OnXYMessageList(std::vector<CContactPoint>& points,
                         std::vector<std::vector<std::pair<double, double>>>*) override
    {
        for (const CContactPoint& point : points)
            if (point.X() < 0.0f || point.X() > 65535.0f || point.Y() < 0.0f || point.Y() > 65535.0f)
                std::abort();
    }
};

void Feed(FuzzedAnalyzer& analyzer, unsigned char command, const uint8_t* payload, size_t count)
{
    const std::vector<unsigned char> frame =
        protocol2::BuildFrame(command, payload, static_cast<int>(count), protocol2::FRAME_BY_LENGTH);
    analyzer.DataIn(const_cast<unsigned char*>(frame.data()), static_cast<unsigned int>(frame.size()));
    analyzer.ProcessDataSP2();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    FuzzedAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(kModels[data[0] % sizeof kModels]);
    const unsigned char command = (data[0] & 0x80) ? 0xD4 : 0x04;
    const std::vector<unsigned char> filler(protocol2::kMaxLongPayload, 0x40);
    for (size_t offset = 1; offset < size; offset += protocol2::kMaxLongPayload) {
        const size_t count = std::min<size_t>(protocol2::kMaxLongPayload, size - offset);
        Feed(analyzer, 0x7F, filler.data(), filler.size());
        std::vector<unsigned char> payload(data + offset, data + offset + count);
        payload[0] |= 0x18;  // the tagged layout
        Feed(analyzer, command, payload.data(), payload.size());
    }
    return 0;
}
