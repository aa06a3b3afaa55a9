// Feeds arbitrary text to the firmware image reader. An image it accepts must keep its promises:
// every record has data, lies inside the 32-bit address range, and shares no byte with another;
// one it refuses leaves no records.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "HexImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HexImage image;
    const HexImage::Result result = image.Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (result != HexImage::Result::kOk) {
        if (!image.Records().empty() || image.Problem().empty())
            std::abort();
        return 0;
    }
    std::vector<std::pair<uint64_t, uint64_t>> spans;
    for (const HexImage::Record& record : image.Records()) {
        const uint64_t end = uint64_t{record.address} + record.data.size();
        if (record.data.empty() || record.data.size() > 255 || end > (uint64_t{1} << 32))
            std::abort();
        spans.emplace_back(record.address, end);
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second)
            std::abort();
    return 0;
}
