// Feeds arbitrary position and button reports to the pen display analyser, bound to a board of
// its own, in pieces whose sizes and queues the input chooses; the first byte picks the model.
// Reports must be decoded within their bytes and positions must stay in the 16-bit range.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "CZENTABoard.h"

namespace {

class FuzzedBoard : public CZENTABoard {
public:
    explicit FuzzedBoard(unsigned char model) : CZENTABoard(0), m_model(model) { SetPBoard(this); }
    unsigned char GetModelNumber() override { return m_model; }
    void OnXYMessage(unsigned int, long x, long y, long z) override
    {
        if (x < 0 || y < 0 || x > 65535 || y > 65535 || z < 0 || z > 1023)
            std::abort();
    }
    void OnXYHover(long x, long y, short, bool) override
    {
        if (x <= 0 || y <= 0 || x > 65535 || y > 65535)
            std::abort();
    }
    void OnContactDown() override {}
    void OnContactUp() override {}
    void OnNewTool(unsigned long, int, bool, int, bool, _TOOL_MODE, bool) override {}
    void OnButtonUp(int) override {}
    void OnTwoButtonPressAndHold() override {}

private:
    const unsigned char m_model;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    FuzzedBoard board(data[0] & 1 ? 'E' : 'A');
    size_t offset = 1;
    while (offset < size) {
        const bool buttons = data[offset] & 0x80;
        const size_t piece = std::min<size_t>(1 + data[offset] % 16, size - offset);
        if (buttons) {
            board.ButtonDataIn(data + offset, static_cast<unsigned int>(piece));
            board.ButtonProcessData();
        } else {
            board.XYDataIn(data + offset, static_cast<unsigned int>(piece));
            board.XYProcessData();
        }
        offset += piece;
    }
    return 0;
}
