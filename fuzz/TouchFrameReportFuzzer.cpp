// Feeds arbitrary reports to the touch-frame analyser, one report per length-prefixed piece of the
// input. Every answer, event and multi-touch report must be read within its own bytes; calibration
// points never exceed four and contact lists two.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "CContactPoint.h"
#include "CFarpaneStreamProtocolAnalyzer.h"

namespace {

class FuzzedFrame : public CFarpaneStreamProtocolAnalyzer {
public:
    void OnFPCalibrationPoints(int count, float (*)[2]) override
    {
        if (count < 0 || count > kMaxCalibrationPoints)
            std::abort();
    }
    void OnXYMessageList(std::vector<CContactPoint>& contacts,
                         std::vector<std::vector<std::pair<double, double>>>*) override
    {
        if (contacts.size() > 2)
            std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedFrame frame;
    size_t offset = 0;
    while (offset < size) {
        const size_t length = std::min<size_t>(data[offset] % 80, size - offset - 1);
        // A copy of exactly the report's bytes, so that a read past them is caught.
        std::vector<unsigned char> report(data + offset + 1, data + offset + 1 + length);
        frame.DataIn(report.data(), static_cast<unsigned int>(report.size()));
        offset += 1 + length;
    }
    return 0;
}
