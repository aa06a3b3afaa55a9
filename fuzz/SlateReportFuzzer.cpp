// Feeds arbitrary byte streams to the wireless slate analyser in pieces whose sizes the input
// chooses; the first byte picks the single-report or the multi-sample slate. Reports must be
// grabbed and their samples decoded within the report buffer, and contacts must pair up.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "CWirelessSlateStreamAnalyzer.h"

namespace {

class FuzzedSlate : public CWirelessSlateStreamAnalyzer {
public:
    explicit FuzzedSlate(unsigned char model) : m_model(model) {}
    unsigned char GetModelNumber() override { return m_model; }
    void OnContactDown() override
    {
        if (m_down)
            std::abort();
        m_down = true;
    }
    void OnContactUp() override
    {
        if (!m_down)
            std::abort();
        m_down = false;
    }

private:
    const unsigned char m_model;
    bool m_down = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    FuzzedSlate slate(data[0] & 1 ? CWirelessSlateStreamAnalyzer::kSingleReportModel : 70);
    size_t offset = 1;
    while (offset < size) {
        const size_t piece = std::min<size_t>(1 + data[offset] % 32, size - offset);
        slate.DataIn(data + offset, static_cast<unsigned int>(piece));
        slate.ProcessDataWS();
        offset += piece;
    }
    return 0;
}
