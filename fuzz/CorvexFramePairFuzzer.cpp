// Feeds arbitrary camera frame pairs to the full-image engines in calibration mode. The first
// byte picks the engine (standard, advanced, diagnostic) and the frames' background level comes
// from the second; the rest is a list of 7-byte boxes (camera and phase bits, left column as two
// bytes, top row, width, height, level) painted into 640 x 256 grey frames. The engine sees a
// reset pair, then a pair with the boxes of phase 0, one with those of phase 1, one with all of
// them and one of phase 0 again, so that targets are born, followed and lost. Whatever the frames hold, the engines must
// stay inside their tables; the results are checked for plain sense.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "CCorvexBoard.h"
#include "CIPTarget.h"
#include "CImP_CFG.h"
#include "CKVBCFullImPEngine.h"
#include "CRTDiagFullImPEngine.h"
#include "CUMBCFullImPEngine.h"

namespace {

const unsigned short kWidth = 640;
const unsigned short kHeight = 256;

class FuzzedResults : public ICorvexDataCallBack {
public:
    void OnData(CCallBackData* result) override
    {
        const float values[] = {result->m_fCam0Row, result->m_fCam0Column, result->m_fCam1Row, result->m_fCam1Column};
        for (float value : values)
            if (!std::isfinite(value) || value < 0.0f || value > 640.0f)
                std::abort();
    }
    void OnData(CImP_CFG** results) override { Check(results); }
    void OnFullRawData(unsigned char**, unsigned short*, unsigned short*) override {}
    void OnFullModeDiagnosticData(CImP_CFG** results) override { Check(results); }

private:
    static void Check(CImP_CFG** results)
    {
        for (int i = 0; i < 2; ++i) {
            if (results[i]->m_TrackedTargets.GetCount() > 7)
                std::abort();
            for (unsigned t = 0; t < results[i]->m_TrackedTargets.GetCount(); ++t) {
                const CRegion& region = results[i]->m_TrackedTargets[t]->m_Region;
                if (region.m_sLeft < 0 || region.m_sRight >= kWidth || region.m_sTop < 0 || region.m_sBottom >= kHeight)
                    std::abort();
            }
        }
    }
};

struct Box {
    unsigned char flags;
    int left, top, width, height;
    unsigned char level;
};

void Paint(std::vector<unsigned char>& frame, const Box& box)
{
    const int right = std::min<int>(kWidth, box.left + box.width);
    const int bottom = std::min<int>(kHeight, box.top + box.height);
    for (int r = box.top; r < bottom; ++r)
        for (int c = box.left; c < right; ++c)
            frame[r * kWidth + c] = box.level;
}

// Phase 0 and 1 paint the boxes with that phase bit; phase 2 paints them all.
void MakePair(std::vector<unsigned char> (&frames)[2], unsigned char background, const std::vector<Box>& boxes,
              int phase, uint64_t stamp)
{
    for (int camera = 0; camera < 2; ++camera) {
        frames[camera].assign(static_cast<size_t>(kWidth) * kHeight, background);
        for (const Box& box : boxes)
            if ((box.flags & 1) == camera && (phase == 2 || ((box.flags >> 1) & 1) == phase))
                Paint(frames[camera], box);
        const uint64_t stamped = stamp + camera;
        std::memcpy(frames[camera].data(), &stamped, sizeof stamped);
    }
}

std::unique_ptr<CFullImPEngineBase> MakeEngine(unsigned char choice)
{
    switch (choice % 3) {
    case 0:
        return std::unique_ptr<CFullImPEngineBase>(new CUMBCFullImPEngine());
    case 1:
        return std::unique_ptr<CFullImPEngineBase>(new CKVBCFullImPEngine());
    default:
        return std::unique_ptr<CFullImPEngineBase>(new CRTDiagFullImPEngine());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    std::vector<Box> boxes;
    for (size_t at = 2; at + 7 <= size; at += 7) {
        const uint8_t* b = data + at;
        boxes.push_back({b[0], (b[1] | (b[2] << 8)) % kWidth, b[3], b[4] + 1, b[5] + 1, b[6]});
    }
    FuzzedResults results;
    std::unique_ptr<CFullImPEngineBase> engine = MakeEngine(data[0]);
    engine->SetCallbackInterface(&results);
    for (unsigned char camera = 0; camera < 2; ++camera)
        engine->ResetImageProcessingState(camera, kWidth, kHeight, CCorvexBoard::OPERATING_MODE_CALIBRATION);
    std::vector<unsigned char> frames[2];
    unsigned short widths[2] = {kWidth, kWidth}, heights[2] = {kHeight, kHeight};
    const int phases[] = {0, 0, 1, 2, 0};
    uint64_t stamp = 1000;
    for (int phase : phases) {
        MakePair(frames, data[1], boxes, phase, stamp);
        stamp += 33333;
        unsigned char* images[2] = {frames[0].data(), frames[1].data()};
        engine->EngineProcessing(images, widths, heights);
    }
    return 0;
}
