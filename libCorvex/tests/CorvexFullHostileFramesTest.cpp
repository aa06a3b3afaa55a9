// Frames no camera should send, through every full-image engine that searches: random noise,
// thousands of speckles, all white, all black, more pens than the tables hold. The engines must
// stay inside their tables (the sanitizers watch) and report results that make sense.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CCorvexBoard.h"
#include "CIPTarget.h"
#include "CImP_CFG.h"
#include "CKVBCFullImPEngine.h"
#include "CRTDiagFullImPEngine.h"
#include "CUMBCFullImPEngine.h"

namespace {

const unsigned short kHostileWidth = 640;
const unsigned short kHostileHeight = 256;
const size_t kHostileBytes = static_cast<size_t>(kHostileWidth) * kHostileHeight;

typedef std::vector<unsigned char> HostileFrame;

// Checks every result as it comes.
class CHostileResults : public ICorvexDataCallBack {
public:
    void OnData(CCallBackData* result) override
    {
        ++records;
        const float values[] = {result->m_fCam0Row, result->m_fCam0Column, result->m_fCam1Row, result->m_fCam1Column};
        for (float value : values)
            EXPECT_TRUE(std::isfinite(value) && value >= 0.0f && value <= kHostileWidth) << value;
        EXPECT_LE(result->m_fCam0Row, kHostileHeight);
        EXPECT_LE(result->m_fCam1Row, kHostileHeight);
    }
    void OnData(CImP_CFG** results) override { Check(results); }
    void OnFullRawData(unsigned char**, unsigned short*, unsigned short*) override {}
    void OnFullModeDiagnosticData(CImP_CFG** results) override { Check(results); }

    int records = 0;
    int configurations = 0;
    size_t mostTargets = 0;

private:
    void Check(CImP_CFG** results)
    {
        ++configurations;
        for (int i = 0; i < 2; ++i) {
            const unsigned count = results[i]->m_TrackedTargets.GetCount();
            EXPECT_LE(count, 7u) << "the engine keeps seven at most";
            mostTargets = std::max<size_t>(mostTargets, count);
            for (unsigned t = 0; t < count; ++t) {
                const CRegion& region = results[i]->m_TrackedTargets[t]->m_Region;
                EXPECT_TRUE(region.m_sLeft >= 0 && region.m_sLeft <= region.m_sRight && region.m_sRight < kHostileWidth);
                EXPECT_TRUE(region.m_sTop >= 0 && region.m_sTop <= region.m_sBottom && region.m_sBottom < kHostileHeight);
            }
        }
    }
};

HostileFrame Flat(unsigned char level)
{
    return HostileFrame(kHostileBytes, level);
}

HostileFrame Noise(std::mt19937& random)
{
    HostileFrame frame(kHostileBytes);
    for (unsigned char& pixel : frame)
        pixel = static_cast<unsigned char>(random());
    return frame;
}

HostileFrame Speckles(std::mt19937& random, int count)
{
    HostileFrame frame = Flat(10);
    for (int i = 0; i < count; ++i)
        frame[random() % kHostileBytes] = 255;
    return frame;
}

// `pens` bright 6 x 10 boxes in two rows across the bezel, shifted by `step` columns.
HostileFrame Pens(int pens, int step)
{
    HostileFrame frame = Flat(20);
    for (int p = 0; p < pens; ++p) {
        const int left = 40 + (p % 10) * 56 + step * 3;
        const int top = 70 + (p / 10) * 40;
        for (int r = top; r < top + 10; ++r)
            for (int c = left; c < left + 6 && c < kHostileWidth; ++c)
                frame[r * kHostileWidth + c] = 250;
    }
    return frame;
}

struct HostileCase {
    const char* name;
    int pairs;
    std::function<HostileFrame(std::mt19937&, int pair, int camera)> frame;
};

std::unique_ptr<CFullImPEngineBase> HostileEngine(int kind)
{
    if (kind == 0)
        return std::unique_ptr<CFullImPEngineBase>(new CUMBCFullImPEngine());
    if (kind == 1)
        return std::unique_ptr<CFullImPEngineBase>(new CKVBCFullImPEngine());
    return std::unique_ptr<CFullImPEngineBase>(new CRTDiagFullImPEngine());
}

TEST(CorvexFullHostileFramesTest, EverySearchingEngineSurvivesFramesNoCameraShouldSend)
{
    const HostileCase cases[] = {
        {"random noise", 5, [](std::mt19937& random, int, int) { return Noise(random); }},
        {"thousands of speckles", 5, [](std::mt19937& random, int, int) { return Speckles(random, 4000); }},
        {"all white", 4, [](std::mt19937&, int, int) { return Flat(255); }},
        {"all black", 4, [](std::mt19937&, int, int) { return Flat(0); }},
        {"black then white", 4, [](std::mt19937&, int pair, int) { return Flat(pair % 2 ? 255 : 0); }},
        {"fourteen moving pens", 20, [](std::mt19937&, int pair, int camera) { return Pens(14, pair + camera); }},
        {"pens appearing and leaving", 20,
         [](std::mt19937&, int pair, int) { return Pens(pair % 3 == 2 ? 0 : 12, pair / 3); }},
    };
    const char* engines[] = {"standard", "advanced", "diagnostic"};
    for (const HostileCase& c : cases) {
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(std::string(c.name) + ", " + engines[kind]);
            std::mt19937 random(1234);
            CHostileResults results;
            std::unique_ptr<CFullImPEngineBase> engine = HostileEngine(kind);
            engine->SetCallbackInterface(&results);
            for (unsigned char camera = 0; camera < 2; ++camera)
                engine->ResetImageProcessingState(camera, kHostileWidth, kHostileHeight,
                                                  CCorvexBoard::OPERATING_MODE_CALIBRATION);
            unsigned short widths[2] = {kHostileWidth, kHostileWidth}, heights[2] = {kHostileHeight, kHostileHeight};
            for (int pair = 0; pair <= c.pairs; ++pair) {
                HostileFrame frames[2] = {c.frame(random, pair, 0), c.frame(random, pair, 1)};
                for (int camera = 0; camera < 2; ++camera) {
                    const uint64_t stamp = 1000 + pair * 33333 + camera;
                    std::memcpy(frames[camera].data(), &stamp, sizeof stamp);
                }
                unsigned char* images[2] = {frames[0].data(), frames[1].data()};
                EXPECT_EQ(S_OK, engine->EngineProcessing(images, widths, heights));
            }
            EXPECT_EQ(c.pairs + 1, results.records + results.configurations) << "one report a pair";
        }
    }
}

}  // namespace
