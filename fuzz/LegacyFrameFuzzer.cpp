// Feeds arbitrary byte streams to the legacy analyser as a controller's port would, in pieces whose
// sizes the input chooses, with the clock moving between passes so that time-outs and status checks
// run too, and starts the camera bar's procedures (orientation, image transfer, tracker mode,
// enumeration, EPROM reads) when the input says so. Framing and decoding must stay inside the
// queued bytes and the analyser's tables whatever the stream holds.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "CZENTABoardStreamAnalyzer.h"
#include "IDeviceClock.h"

namespace {

class StepClock : public IDeviceClock {
public:
    uint64_t NowMs() override { return m_now; }
    void SleepMs(uint64_t ms) override { m_now += ms; }
    void Advance(uint64_t ms) { m_now += ms; }

private:
    uint64_t m_now = 0;
};

// One of the camera bar's procedures, chosen by `which`.
void Start(CZENTABoardStreamAnalyzer& analyzer, unsigned char which)
{
    switch (which % 9) {
    case 0: analyzer.SetLegacyModelNumber(CZENTABoardStreamAnalyzer::kCameraControllerModel); break;
    case 1: analyzer.SendQueryArbxRawDataRequest(); break;
    case 2: analyzer.SendQueryArbxView(which >> 4); break;
    case 3: analyzer.StartTrackerMode(); break;
    case 4: analyzer.BeginCameraEnumeration(which >> 4); break;
    case 5: analyzer.SendQueryArbxCalibData(which >> 4); break;
    case 6: analyzer.SetSystemTypeID(which >> 4); break;
    case 7: analyzer.SendSetArbxViewDone(); break;
    default: analyzer.SendQueryArbxStopOrientationProcess(); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StepClock clock;
    DeviceClockSeam::CScopedOverride useClock(clock);
    CZENTABoardStreamAnalyzer analyzer;
    size_t at = 0;
    while (at < size) {
        // Each piece: one byte of control (size and time step), then the piece's bytes.
        const uint8_t control = data[at++];
        const size_t piece = std::min<size_t>(control & 0x0F, size - at);
        std::vector<unsigned char> bytes(data + at, data + at + piece);
        at += piece;
        if ((control & 0x30) == 0x30 && piece >= 4)
            analyzer.GiveRawInput(bytes[0], bytes[1], bytes[2], bytes[3], control & 0x40);
        else if ((control & 0xF0) == 0x20 && piece >= 1)
            Start(analyzer, bytes[0]);
        else
            analyzer.DataIn(bytes.data(), static_cast<unsigned>(bytes.size()));
        clock.Advance(uint64_t(control >> 4) * 700);
        analyzer.ProcessData();
    }
    return 0;
}
