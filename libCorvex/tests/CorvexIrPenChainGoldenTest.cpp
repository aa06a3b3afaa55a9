// The infrared-pen chain's outputs pinned by checksum: motion blobs (boxes, masks, differences,
// thresholds, counts), the label image and its numbering, and the advanced engine's reported
// targets over a run of frame pairs. The checksums were recorded from the reference code; any
// change of result in the chain shows here, whatever its cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CBandScene.h"
#include "CCalMotionBlobs.h"
#include "CCameraScene.h"
#include "CCorvexBoard.h"
#include "CIPUtility.h"
#include "CImP_CFG.h"
#include "CKVBCFullImPEngine.h"
#include "CRegion.h"
#include "CSoftPenTips.h"
#include "CTargetTracking.h"

namespace {

typedef std::vector<unsigned char> Bytes;
const int kWidth = 640;
const int kHeight = 256;
const size_t kBytes = static_cast<size_t>(kWidth) * kHeight;

class CDigest {
public:
    void Add(const void* data, size_t bytes)
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) {
            m_hash ^= p[i];
            m_hash *= 1099511628211ull;
        }
    }
    template <typename T>
    void Value(T v)
    {
        Add(&v, sizeof v);
    }
    uint64_t Hash() const { return m_hash; }

private:
    uint64_t m_hash = 14695981039346656037ull;
};

void AddRegion(CDigest& digest, const CRegion& r)
{
    digest.Value(r.m_sLeft);
    digest.Value(r.m_sTop);
    digest.Value(r.m_sRight);
    digest.Value(r.m_sBottom);
    digest.Value(r.m_sCenX);
    digest.Value(r.m_sCenY);
    digest.Value(r.m_ucDiffThresh);
    digest.Value(r.m_ucIntThresh);
    digest.Value(r.m_nSize);
    digest.Value(r.m_bMerged);
    if (r.m_pucMask)
        digest.Add(r.m_pucMask, r.m_nSize);
    if (r.m_pcDiff)
        digest.Add(r.m_pcDiff, r.m_nSize);
}

// Deterministic pseudo-random bytes.
uint32_t Mix(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

// The camera scene with hard tips (bright and shadow) and noise.
Bytes TipScene(int camera, int pens, int step, int noise, bool shadow)
{
    CCameraScene scene;
    scene.SetNoise(noise);
    std::vector<CScenePenTip> tips;
    for (int p = 0; p < pens; ++p) {
        CScenePenTip tip;
        tip.row = 60.0f + 23.0f * p + step;
        tip.column = 70.0f + 110.0f * p + 5.0f * step + 7.0f * camera;
        tip.width = 8.0f + p;
        tip.height = 12.0f + 2.0f * p;
        tip.kind = shadow && p % 2 ? CScenePenTip::KIND_SHADOW : CScenePenTip::KIND_BRIGHT;
        tips.push_back(tip);
    }
    Bytes frame(kBytes);
    scene.FullFrame(static_cast<unsigned char>(camera), tips, kWidth, kHeight, frame.data(), step);
    return frame;
}

// Soft glowing tips over the scene's background.
Bytes SoftScene(int camera, int pens, int step)
{
    CCameraScene scene;
    Bytes frame(kBytes);
    scene.FullFrame(static_cast<unsigned char>(camera), {}, kWidth, kHeight, frame.data(), step);
    std::vector<CSoftPenTip> tips;
    for (int p = 0; p < pens; ++p)
        tips.push_back({80.0f + 30.0f * p + 2.0f * step, 100.0f + 90.0f * p + 3.0f * step + 5.0f * camera});
    AddSoftPenTips(frame, kWidth, kHeight, tips);
    return frame;
}

// Random speckles: isolated pixels and short runs of any brightness over a dim field.
Bytes SpeckleScene(int camera, int density, int step)
{
    Bytes frame(kBytes, 25);
    for (size_t i = 0; i < kBytes; ++i) {
        const uint32_t h = Mix(static_cast<uint32_t>(i * 3 + camera * 7919 + step * 104729));
        if (static_cast<int>(h % 1000) < density)
            frame[i] = static_cast<unsigned char>(h >> 24);
    }
    return frame;
}

struct CPairCase {
    const char* name;
    Bytes current, previous;
};

std::vector<CPairCase> PairCases()
{
    std::vector<CPairCase> cases;
    for (int pens : {0, 1, 5})
        for (int camera : {0, 1})
            cases.push_back({"band", BandScene(camera, pens, 1), BandScene(camera, pens, 0)});
    for (int pens : {1, 3, 6})
        cases.push_back({"tips", TipScene(0, pens, 2, 0, false), TipScene(0, pens, 0, 0, false)});
    for (int noise : {3, 12})
        cases.push_back({"noisy tips", TipScene(1, 4, 3, noise, true), TipScene(1, 4, 1, noise, true)});
    for (int pens : {1, 2, 5})
        cases.push_back({"soft", SoftScene(0, pens, 4), SoftScene(0, pens, 0)});
    for (int density : {5, 60, 400})
        cases.push_back({"speckles", SpeckleScene(0, density, 1), SpeckleScene(0, density, 0)});
    cases.push_back({"still", BandScene(0, 2, 0), BandScene(0, 2, 0)});
    cases.push_back({"bright field", Bytes(kBytes, 250), Bytes(kBytes, 10)});
    return cases;
}

struct CWindow {
    int16_t y0, y1, x0, x1;
};

uint64_t MotionDigest(const CPairCase& pair, const CWindow& w)
{
    CDigest digest;
    CRegion positive[CCalMotionBlobs::kMaxBlobs], negative[CCalMotionBlobs::kMaxBlobs];
    int16_t positiveCount = 0, negativeCount = 0;
    const bool fine = CCalMotionBlobs::MotionDetection(positive, positiveCount, negative, negativeCount,
                                                       pair.current.data(), pair.previous.data(), w.y0, w.y1, w.x0,
                                                       w.x1, kHeight, kWidth);
    digest.Value(fine);
    digest.Value(positiveCount);
    digest.Value(negativeCount);
    for (int i = 0; i < positiveCount; ++i)
        AddRegion(digest, positive[i]);
    for (int i = 0; i < negativeCount; ++i)
        AddRegion(digest, negative[i]);
    for (int i = 0; i < CCalMotionBlobs::kMaxBlobs; ++i) {
        positive[i].Deallocate();
        negative[i].Deallocate();
    }
    // The last label image (the darkening map) and both maps.
    digest.Add(CCalMotionBlobs::pnRegion, kBytes * sizeof(uint16_t));
    digest.Add(CCalMotionBlobs::pucPosDiffImg, kBytes);
    digest.Add(CCalMotionBlobs::pucNegDiffImg, kBytes);
    return digest.Hash();
}

uint64_t LabelDigest(const Bytes& binary, const CWindow& w)
{
    static uint16_t labels[kBytes];
    std::fill(labels, labels + kBytes, 0x5a5a);
    int32_t count = -1;
    CDigest digest;
    digest.Value(CIPUtility::LabelRegions(labels, count, binary.data(), w.y0, w.y1, w.x0, w.x1, kHeight, kWidth));
    digest.Value(count);
    digest.Add(labels, sizeof labels);
    return digest.Hash();
}

const CWindow kWindows[] = {{0, 256, 0, 640}, {17, 201, 33, 577}, {-5, 300, 3, 700}};

// Records everything the engine reports.
class CDigestRecorder : public ICorvexDataCallBack {
public:
    void OnData(CCallBackData* data) override
    {
        digest.Value(1);
        digest.Value(data->m_fCam0Row);
        digest.Value(data->m_fCam1Row);
        digest.Value(data->m_fCam0Column);
        digest.Value(data->m_fCam1Column);
        digest.Value(data->m_fBoardX);
        digest.Value(data->m_fBoardY);
    }
    void OnData(CImP_CFG** results) override { Keep(2, results); }
    void OnFullRawData(unsigned char**, unsigned short*, unsigned short*) override {}
    void OnFullModeDiagnosticData(CImP_CFG** results) override { Keep(3, results); }

    void Keep(int kind, CImP_CFG** results)
    {
        digest.Value(kind);
        for (int c = 0; c < 2; ++c) {
            const CImP_CFG& r = *results[c];
            digest.Value(r.m_PositiveBlobs.m_sCount);
            for (int i = 0; i < r.m_PositiveBlobs.m_sCount; ++i)
                AddRegion(digest, r.m_PositiveBlobs.m_aRegions[i]);
            digest.Value(r.m_NegativeBlobs.m_sCount);
            for (int i = 0; i < r.m_NegativeBlobs.m_sCount; ++i)
                AddRegion(digest, r.m_NegativeBlobs.m_aRegions[i]);
            digest.Value(r.m_Candidates.m_sCount);
            for (int i = 0; i < r.m_Candidates.m_sCount; ++i)
                AddRegion(digest, r.m_Candidates.m_aRegions[i]);
            for (unsigned t = 0; t < r.m_TrackedTargets.GetCount(); ++t) {
                const CIPTarget& target = *r.m_TrackedTargets[t];
                digest.Value(target.m_nID);
                digest.Value(target.m_bActive);
                digest.Value(target.m_bTracked);
                digest.Value(target.m_sEnergy);
                AddRegion(digest, target.m_Region);
            }
        }
    }
    CDigest digest;
};

typedef Bytes (*Scene)(int camera, int step);

uint64_t EngineDigest(Scene scene, int pairs)
{
    CDigestRecorder recorder;
    CKVBCFullImPEngine engine;
    engine.SetCallbackInterface(&recorder);
    for (unsigned char c = 0; c < 2; ++c)
        engine.ResetImageProcessingState(c, kWidth, kHeight, CCorvexBoard::OPERATING_MODE_CALIBRATION);
    unsigned short widths[2] = {kWidth, kWidth}, heights[2] = {kHeight, kHeight};
    uint64_t stamp = 1;
    for (int k = 0; k < pairs; ++k) {
        Bytes frames[2] = {scene(0, k), scene(1, k)};
        unsigned char* pointers[2];
        for (int c = 0; c < 2; ++c) {
            const uint64_t stamped = stamp + c;
            std::memcpy(frames[c].data(), &stamped, sizeof stamped);
            pointers[c] = frames[c].data();
        }
        stamp += 33333;
        recorder.digest.Value(static_cast<long>(engine.EngineProcessing(pointers, widths, heights)));
    }
    return recorder.digest.Hash();
}

Bytes BandOnePen(int camera, int step) { return BandScene(camera, 1, step % 2); }
Bytes BandFivePens(int camera, int step) { return BandScene(camera, 5, step % 2); }
Bytes SoftMoving(int camera, int step) { return SoftScene(camera, 2, step); }
Bytes TipsMoving(int camera, int step) { return TipScene(camera, 3, step, 4, true); }
Bytes Speckled(int camera, int step) { return SpeckleScene(camera, 30, step); }

// Recorded from the reference code; the tables are printed when they do not match.
const uint64_t kMotion[] = {
    0xab4d0d2634bc7eecull, 0xab4d0d2634bc7eecull, 0xab4d0d2634bc7eecull, 0xab4d0d2634bc7eecull,
    0xab4d0d2634bc7eecull, 0xab4d0d2634bc7eecull, 0xc8c48578770ad611ull, 0xe3417444c12173edull,
    0xc8c48578770ad611ull, 0x6ac0979ec40f4e6dull, 0x9fabedce2ffaa7ddull, 0x6ac0979ec40f4e6dull,
    0xdccdcedb647d0e06ull, 0x91ad8bf725568db6ull, 0xdccdcedb647d0e06ull, 0x4f24c710d0fa6a2dull,
    0xb96f73b3b1f217b5ull, 0x4f24c710d0fa6a2dull, 0x455ae96a200f6933ull, 0x455ae96a200f6933ull,
    0x455ae96a200f6933ull, 0x4b7d1eee12f3b332ull, 0x2dfe0b62e6b617f4ull, 0x4b7d1eee12f3b332ull,
    0x504dcd55f4b9eb29ull, 0x58e69a604e793ae6ull, 0x504dcd55f4b9eb29ull, 0xb387411135ab3c07ull,
    0xb387411135ab3c07ull, 0xb387411135ab3c07ull, 0xdbe00308c8dbea32ull, 0xdbe00308c8dbea32ull,
    0xdbe00308c8dbea32ull, 0xc0adea16583abc55ull, 0xc0adea16583abc55ull, 0xc0adea16583abc55ull,
    0x16bd09b3c940e96bull, 0x16bd09b3c940e96bull, 0x16bd09b3c940e96bull, 0xd91280a66566c42bull,
    0x9892676488046cadull, 0xd91280a66566c42bull, 0x17efbb34e1a717b2ull, 0x021c68071ff3a090ull,
    0x444653f04658c458ull, 0x699de2c92af0ecebull, 0x9d09c81427ccbb27ull, 0xeec5b05d699b8e8eull,
    0xe37757d18ef8c395ull, 0x8b3b4b39f2ab3bbdull, 0x48d89259bd70f425ull, 0xab4d0d2634bc7eecull,
    0xab4d0d2634bc7eecull, 0xab4d0d2634bc7eecull, 0x62561ba5d741feecull, 0x085596071a033cf9ull,
    0x014296a472b77eecull,
};
const uint64_t kLabels[] = {
    0x155cf8fc7a41a79cull, 0x7bfee48a6e4c7eecull, 0x263174dabedc01d4ull, 0x7bfee48a6e4c7eecull,
    0xba78d8a19f3ed1ccull, 0x7bfee48a6e4c7eecull, 0x155cf8fc7a41a79cull, 0x7bfee48a6e4c7eecull,
    0x263174dabedc01d4ull, 0x7bfee48a6e4c7eecull, 0xba78d8a19f3ed1ccull, 0x7bfee48a6e4c7eecull,
    0x18f18c787ba1ea2dull, 0x969787ec3c978cf2ull, 0x4511af8b18e2e19dull, 0x969787ec3c978cf2ull,
    0x0086e7af377fbad2ull, 0x969787ec3c978cf2ull, 0x2cc39ecc23fe56bdull, 0xa0887bf0406e8230ull,
    0x3048f37a21f3570dull, 0xa0887bf0406e8230ull, 0x345b70fa0409b362ull, 0xa0887bf0406e8230ull,
    0x9854cd09e901a70full, 0x905fbbaf9970182eull, 0xd370d0a94ae6b541ull, 0x905fbbaf9970182eull,
    0x9e6a6dccd3062810ull, 0x905fbbaf9970182eull, 0xdfbd68578227622dull, 0xc70804dff0c3e85bull,
    0xd96515295f458a5dull, 0xc70804dff0c3e85bull, 0xd8f24c8e37f7f1d2ull, 0xc70804dff0c3e85bull,
    0xe62b80ab2cf673afull, 0x294d0673e05d49ddull, 0x7390fd6b5494874dull, 0x294d0673e05d49ddull,
    0x7df11d2ee30b90bdull, 0x294d0673e05d49ddull, 0xab5c1a00a5623e8full, 0xf548661d93393ccdull,
    0x0ed518337122cf1cull, 0xf548661d93393ccdull, 0x2e3d22821e773224ull, 0xf548661d93393ccdull,
    0xe48553134323ca3dull, 0xd76235a66bff26ebull, 0x135c73c21257a83bull, 0x5e172a49916824f1ull,
    0xb64841a5dcd24d06ull, 0xd76235a66bff26ebull, 0x313e7f4097d141cdull, 0xc55bfe5eaa78e51eull,
    0xfdfedb2ab00e87efull, 0x32a8767fa6df6809ull, 0x5d36a9a1c5a9303full, 0x87dc04604bed7e1cull,
    0x841604ebb0efc4b5ull, 0xe1317e9d57316609ull, 0x3966f6e64daccde5ull, 0x14628bb2cf757926ull,
    0x2e46bbbcaffab8f7ull, 0x2d8e1642f2c73630ull, 0x28f78b645fcdbeddull, 0xfcc63854433450b7ull,
    0xa68839dbf28295bfull, 0xfcc63854433450b7ull, 0x7e2c8ad11b918b4full, 0xfcc63854433450b7ull,
    0xc267035b752ff9cfull, 0xa9d3bb558ce8d7ffull, 0x0d18c1e4dd205acdull, 0xa9d3bb558ce8d7ffull,
    0xe4bd12da062f505dull, 0xa9d3bb558ce8d7ffull, 0x6ba6a96cf442211aull, 0x782aa84c679e8352ull,
    0x416049724ce83f0cull, 0xb1dc9f33b65e0b5dull, 0xab9b081893552108ull, 0x782aa84c679e8352ull,
    0x5f7d4f49f98abcf7ull, 0x7a878583e1406440ull, 0x7184c31572291b6dull, 0x43f32b92966cd0bfull,
    0x44a92ff1c55ba6e1ull, 0xd5b91e59bece5e6aull, 0x22fd4c85de7404abull, 0x3df87eb5aaafe370ull,
    0xb43ad26ca94547e0ull, 0x27cd75c14b5f8431ull, 0x234a0848271042b4ull, 0xcca5f8f0c73017d9ull,
    0xcfa15b474f8a5a30ull, 0x5f5bbb4f895fe953ull, 0x8daf7c017876a664ull, 0xf21ffddcd15ba795ull,
    0xda9d81e757ac270bull, 0xdb1efbfefab3d12bull, 0x4b890a10e4b1c69dull, 0x7bfee48a6e4c7eecull,
    0xe6d8be74b34a064dull, 0x7bfee48a6e4c7eecull, 0xcda4754e58a5b302ull, 0x7bfee48a6e4c7eecull,
    0xbc138fce31a43b7dull, 0x7bfee48a6e4c7eecull, 0x86296021a9968f7dull, 0x7bfee48a6e4c7eecull,
    0xdc757ce10cdc3b7dull, 0x7bfee48a6e4c7eecull,
};
const uint64_t kEngine[] = {
    0x06f927a6b1c4f20full, 0x5ff0165844e5f8c1ull, 0x3d3cb389da0fac15ull, 0x78ab2afe9e619b8dull,
    0x9d9943eac2788a91ull,
};

std::string Table(const std::vector<uint64_t>& values)
{
    std::string text;
    char buffer[32];
    for (uint64_t v : values) {
        std::snprintf(buffer, sizeof buffer, "0x%016llxull, ", static_cast<unsigned long long>(v));
        text += buffer;
    }
    return text;
}

}  // namespace

TEST(CorvexIrPenChainGoldenTest, MotionBlobsAndMapsMatchTheRecordedOutputs)
{
    std::vector<uint64_t> got;
    for (const CPairCase& pair : PairCases())
        for (const CWindow& w : kWindows)
            got.push_back(MotionDigest(pair, w));
    const std::vector<uint64_t> want(std::begin(kMotion), std::end(kMotion));
    EXPECT_EQ(want, got) << Table(got);
}

TEST(CorvexIrPenChainGoldenTest, LabelImagesAndNumberingMatchTheRecordedOutputs)
{
    std::vector<uint64_t> got;
    for (const CPairCase& pair : PairCases()) {
        // The current frame's bright pixels and its speckle-like low bits: many small components.
        Bytes bright(kBytes), bits(kBytes);
        for (size_t i = 0; i < kBytes; ++i) {
            bright[i] = pair.current[i] > 100 ? 1 : 0;
            bits[i] = (pair.current[i] ^ pair.previous[i]) & 1;
        }
        for (const CWindow& w : kWindows) {
            got.push_back(LabelDigest(bright, w));
            got.push_back(LabelDigest(bits, w));
        }
    }
    const std::vector<uint64_t> want(std::begin(kLabels), std::end(kLabels));
    EXPECT_EQ(want, got) << Table(got);
}

TEST(CorvexIrPenChainGoldenTest, EngineReportsMatchTheRecordedOutputs)
{
    // Identities count on from whatever ran before in this process; the outputs were recorded
    // from a fresh one.
    CTargetTracking::m_usTargetID = 0;
    std::vector<uint64_t> got;
    for (Scene scene : {BandOnePen, BandFivePens, SoftMoving, TipsMoving, Speckled})
        got.push_back(EngineDigest(scene, 12));
    const std::vector<uint64_t> want(std::begin(kEngine), std::end(kEngine));
    EXPECT_EQ(want, got) << Table(got);
}
