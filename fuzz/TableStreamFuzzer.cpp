// Feeds arbitrary byte streams to the table analyser in pieces whose sizes the input chooses.
// Packets must be cut and decoded within the queued bytes, and no list may exceed the count a
// packet may announce.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "CContactPoint.h"
#include "CZENTATableStreamAnalyser.h"

namespace {

class FuzzedTable : public CZENTATableStreamAnalyser {
public:
    void OnXYMessageList(std::vector<CContactPoint>& contacts,
                         std::vector<std::vector<std::pair<double, double>>>*) override
    {
        if (contacts.size() > kMaxContacts)
            std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedTable table;
    size_t offset = 0;
    while (offset < size) {
        const size_t piece = std::min<size_t>(1 + data[offset] % 64, size - offset);
        table.DataIn(data + offset, static_cast<unsigned int>(piece));
        table.ProcessDataTable();
        offset += piece;
    }
    return 0;
}
