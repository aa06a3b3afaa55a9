#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "CAtlArray.h"
#include "CIPTarget.h"
#include "CIPUtility.h"
#include "CRegion.h"
#include "CTargetCandidate.h"

namespace targetcandidatetest {

const int kRows = 256;
const int kColumns = 640;

struct Box {
    int top, left, bottom, right;
};

// A camera frame: a dark background with bright boxes.
struct Frame {
    std::vector<unsigned char> pixels = std::vector<unsigned char>(kRows * kColumns, 20);
    void Bright(const Box& b, unsigned char value = 200)
    {
        for (int r = b.top; r <= b.bottom; ++r)
            for (int c = b.left; c <= b.right; ++c)
                pixels[r * kColumns + c] = value;
    }
};

// Bytes of a buffer over the region's box.
int BoxArea(const CRegion& r)
{
    return (r.m_sRight - r.m_sLeft + 1) * (r.m_sBottom - r.m_sTop + 1);
}

// A motion region over a box: every pixel a member with the given difference.
CRegion MotionRegion(const Box& b, signed char difference)
{
    CRegion r;
    r.m_sLeft = static_cast<short>(b.left);
    r.m_sTop = static_cast<short>(b.top);
    r.m_sRight = static_cast<short>(b.right);
    r.m_sBottom = static_cast<short>(b.bottom);
    r.m_sCenX = static_cast<short>((b.left + b.right) / 2);
    r.m_sCenY = static_cast<short>((b.top + b.bottom) / 2);
    r.m_ucDiffThresh = 20;
    r.m_ucIntThresh = 60;
    r.m_nSize = BoxArea(r);
    r.m_pucMask = new uint8_t[r.m_nSize];
    std::memset(r.m_pucMask, 2, r.m_nSize);
    r.m_pcDiff = new int8_t[r.m_nSize];
    std::memset(r.m_pcDiff, difference, r.m_nSize);
    return r;
}

// Tracked targets of one camera, owned here.
struct Targets {
    std::vector<std::unique_ptr<CIPTarget>> owned;
    CAtlArray<CIPTarget*, CElementTraits<CIPTarget*> > array;
    CIPTarget& Add(const CRegion& region)
    {
        owned.push_back(std::make_unique<CIPTarget>());
        owned.back()->m_Region = region;
        array.Add(owned.back().get());
        return *owned.back();
    }
};

// One call of candidate finding with a list of exactly ten regions.
struct Finding {
    std::vector<CRegion> candidates = std::vector<CRegion>(CTargetCandidate::kMaxCandidates);
    short count = -1;
    void Run(Targets& targets, std::vector<CRegion>& positive, std::vector<CRegion>& negative, const Frame& frame)
    {
        CTargetCandidate::CandidateFinding(candidates.data(), count, targets.array, positive.data(),
                                           short(positive.size()), negative.data(), short(negative.size()),
                                           frame.pixels.data(), kRows, kColumns);
    }
};

// The candidate's box lies around the bright box, within a couple of pixels on each side.
::testing::AssertionResult Around(const CRegion& r, const Box& b)
{
    const int slack = 2;
    if (std::abs(r.m_sLeft - b.left) <= slack && std::abs(r.m_sRight - b.right) <= slack &&
        std::abs(r.m_sTop - b.top) <= slack && std::abs(r.m_sBottom - b.bottom) <= slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "box " << r.m_sLeft << ".." << r.m_sRight << " x " << r.m_sTop << ".."
                                         << r.m_sBottom << ", expected about " << b.left << ".." << b.right << " x "
                                         << b.top << ".." << b.bottom;
}

// Localisation --------------------------------------------------------------------------------

TEST(CorvexTargetCandidateTest, ABrightBoxIsLocalisedWithItsBuffers)
{
    const Box box{100, 200, 113, 209};
    Frame frame;
    frame.Bright(box);
    CRegion region = MotionRegion(box, 60);
    CTargetCandidate::CandidateLocalization(region, frame.pixels.data(), kRows, kColumns);
    ASSERT_NE(0, region.m_nSize);
    EXPECT_TRUE(Around(region, box));
    EXPECT_EQ(BoxArea(region), region.m_nSize);
    EXPECT_GE(region.m_sCenX, box.left);
    EXPECT_LE(region.m_sCenX, box.right);
    EXPECT_GE(region.m_sCenY, box.top);
    EXPECT_LE(region.m_sCenY, box.bottom);
    ASSERT_TRUE(region.m_pucMask && region.m_pcDiff && region.m_pucEdge);
    // The new buffers are cut from the window at the new box: the box's centre is a member.
    const int w = region.m_sRight - region.m_sLeft + 1;
    const int centre = (box.top + 6 - region.m_sTop) * w + (box.left + 4 - region.m_sLeft);
    EXPECT_EQ(2, region.m_pucMask[centre]);
    EXPECT_EQ(60, region.m_pcDiff[centre]);
    int edges = 0;
    for (int i = 0; i < region.m_nSize; ++i)
        edges += region.m_pucEdge[i];
    EXPECT_GT(edges, 3);
}

TEST(CorvexTargetCandidateTest, RegionsWithoutEdgesOrBuffersAreRejectedUnchanged)
{
    const struct {
        const char* name;
        bool brightImage;
        bool dropMask;
        Box box;
    } cases[] = {
        {"flat image", false, false, {100, 200, 113, 209}},
        {"no mask", true, false, {100, 200, 113, 209}},
        {"box past the image", true, false, {250, 630, 260, 650}},
        {"box upside down", true, false, {109, 200, 100, 213}},
    };
    for (const auto& c : cases) {
        Frame frame;
        if (c.brightImage)
            frame.Bright({100, 200, 113, 209});
        const Box b = c.box;
        CRegion region;
        if (b.bottom >= b.top && b.right >= b.left && b.bottom < kRows && b.right < kColumns)
            region = MotionRegion(b, 60);
        else {
            region.m_sLeft = short(b.left);
            region.m_sTop = short(b.top);
            region.m_sRight = short(b.right);
            region.m_sBottom = short(b.bottom);
            region.m_nSize = 100;
        }
        if (std::string(c.name) == "no mask") {
            delete[] region.m_pucMask;
            region.m_pucMask = nullptr;
        }
        CTargetCandidate::CandidateLocalization(region, frame.pixels.data(), kRows, kColumns);
        EXPECT_EQ(0, region.m_nSize) << c.name;
        EXPECT_EQ(b.left, region.m_sLeft) << c.name << ": the rest is left as it was";
        EXPECT_EQ(b.bottom, region.m_sBottom) << c.name;
    }
}

TEST(CorvexTargetCandidateTest, RegionsNearTheImageCornersStayInsideTheImage)
{
    // Windows clipped at the image's edges. Edges on the image's border rows and columns are not
    // found, so boxes touching them are rejected; two pixels in, they are found.
    const struct {
        const char* name;
        Box box;
        bool found;
    } cases[] = {
        {"top-left, two pixels in", {2, 2, 15, 11}, true},
        {"bottom-right, three pixels in", {kRows - 17, kColumns - 13, kRows - 4, kColumns - 4}, true},
        {"touching the top-left corner", {0, 0, 11, 9}, false},
        {"touching the bottom-right corner", {kRows - 12, kColumns - 10, kRows - 1, kColumns - 1}, false},
    };
    for (const auto& c : cases) {
        Frame frame;
        frame.Bright(c.box);
        CRegion region = MotionRegion(c.box, 60);
        CTargetCandidate::CandidateLocalization(region, frame.pixels.data(), kRows, kColumns);
        ASSERT_EQ(c.found, region.m_nSize != 0) << c.name;
        if (!c.found)
            continue;
        EXPECT_TRUE(Around(region, c.box)) << c.name;
        EXPECT_GE(region.m_sLeft, 0) << c.name;
        EXPECT_GE(region.m_sTop, 0) << c.name;
        EXPECT_LT(region.m_sRight, kColumns) << c.name;
        EXPECT_LT(region.m_sBottom, kRows) << c.name;
        EXPECT_EQ(BoxArea(region), region.m_nSize) << c.name;
    }
}

TEST(CorvexTargetCandidateTest, HostileImagesDoNotBreakLocalisation)
{
    std::mt19937 random(7);
    const struct {
        const char* name;
        int kind;  // 0 noise, 1 speckles, 2 white, 3 black
    } cases[] = {{"noise", 0}, {"speckles", 1}, {"all white", 2}, {"all black", 3}};
    for (const auto& c : cases) {
        Frame frame;
        for (auto& p : frame.pixels) {
            switch (c.kind) {
            case 0: p = static_cast<unsigned char>(random()); break;
            case 1: p = random() % 9 == 0 ? 255 : 0; break;
            case 2: p = 255; break;
            default: p = 0; break;
            }
        }
        CRegion region = MotionRegion({0, 0, kRows - 1, kColumns - 1}, 100);
        CTargetCandidate::CandidateLocalization(region, frame.pixels.data(), kRows, kColumns);
        if (region.m_nSize != 0) {
            EXPECT_EQ(BoxArea(region), region.m_nSize) << c.name;
            EXPECT_LT(region.m_sRight, kColumns) << c.name;
            EXPECT_LT(region.m_sBottom, kRows) << c.name;
        }
    }
}

// Candidate finding ---------------------------------------------------------------------------

TEST(CorvexTargetCandidateTest, NothingToFindLeavesTheListEmpty)
{
    Targets targets;
    std::vector<CRegion> positive, negative;
    Frame frame;
    Finding f;
    f.Run(targets, positive, negative, frame);
    EXPECT_EQ(0, f.count);
}

TEST(CorvexTargetCandidateTest, FreeBrighteningBlobsBecomeCandidatesUnlessTooThin)
{
    const struct {
        const char* name;
        Box box;
        int expected;
    } cases[] = {
        {"bright box", {100, 200, 113, 209}, 1},
        {"one pixel wide", {100, 200, 120, 200}, 0},
        {"one pixel tall", {100, 200, 100, 230}, 0},
    };
    for (const auto& c : cases) {
        Frame frame;
        frame.Bright(c.box);
        Targets targets;
        std::vector<CRegion> positive, negative;
        positive.push_back(MotionRegion(c.box, 60));
        Finding f;
        f.Run(targets, positive, negative, frame);
        ASSERT_EQ(c.expected, f.count) << c.name;
        if (c.expected)
            EXPECT_TRUE(Around(f.candidates[0], c.box)) << c.name;
    }
}

TEST(CorvexTargetCandidateTest, ATargetWipedByADarkeningBlobIsDroppedWhileABlobBesideItStays)
{
    const Box gone{100, 200, 113, 209};
    const Box beside{100, 230, 113, 239};
    Frame frame;  // the target's spot is dark again
    frame.Bright(beside);
    Targets targets;
    CIPTarget& target = targets.Add(MotionRegion(gone, 60));
    std::vector<CRegion> positive, negative;
    negative.push_back(MotionRegion(gone, -60));
    positive.push_back(MotionRegion(beside, 60));
    Finding f;
    f.Run(targets, positive, negative, frame);
    EXPECT_EQ(0, target.m_bActive);
    ASSERT_EQ(1, f.count);
    EXPECT_TRUE(Around(f.candidates[0], beside));
}

TEST(CorvexTargetCandidateTest, ATargetGrowsWithABrighteningBlobItMeets)
{
    const Box targetBox{100, 200, 113, 206};
    const Box blobBox{100, 203, 113, 211};
    Frame frame;
    frame.Bright({100, 200, 113, 211});
    Targets targets;
    CIPTarget& target = targets.Add(MotionRegion(targetBox, 60));
    std::vector<CRegion> positive, negative;
    positive.push_back(MotionRegion(blobBox, 60));
    Finding f;
    f.Run(targets, positive, negative, frame);
    EXPECT_EQ(1, target.m_bActive);
    EXPECT_EQ(1, target.m_bTracked);
    EXPECT_EQ(1, positive[0].m_bMerged) << "the blob went into the target";
    ASSERT_EQ(1, f.count) << "a merged blob is not a candidate of its own";
    EXPECT_TRUE(Around(f.candidates[0], {100, 200, 113, 211}));
}

TEST(CorvexTargetCandidateTest, InactiveTargetsAndTargetsOnTheSameBoxContributeOnce)
{
    const Box box{60, 300, 73, 309};
    const Box elsewhere{150, 100, 163, 109};
    Frame frame;
    frame.Bright(box);
    frame.Bright(elsewhere);
    Targets targets;
    targets.Add(MotionRegion(box, 60));
    targets.Add(MotionRegion(box, 60));
    targets.Add(MotionRegion(elsewhere, 60)).m_bActive = 0;
    std::vector<CRegion> positive, negative;
    Finding f;
    f.Run(targets, positive, negative, frame);
    ASSERT_EQ(1, f.count);
    EXPECT_TRUE(Around(f.candidates[0], box));
}

TEST(CorvexTargetCandidateTest, CandidatesPastTheListCapacityAreDropped)
{
    // Six targets and ten blobs on sixteen separate bright boxes: the ten-region list fills up.
    Frame frame;
    Targets targets;
    std::vector<CRegion> positive, negative;
    for (int i = 0; i < 16; ++i) {
        const Box box{20 + 60 * (i / 8), 20 + 75 * (i % 8), 33 + 60 * (i / 8), 29 + 75 * (i % 8)};
        frame.Bright(box);
        if (i < 6)
            targets.Add(MotionRegion(box, 60));
        else
            positive.push_back(MotionRegion(box, 60));
    }
    Finding f;
    f.Run(targets, positive, negative, frame);
    EXPECT_EQ(CTargetCandidate::kMaxCandidates, f.count);
    for (int i = 0; i < f.count; ++i)
        EXPECT_NE(0, f.candidates[i].m_nSize) << i;
}

TEST(CorvexTargetCandidateTest, TheListIsCutToCapacityBeforeEqualBoxesAreRemoved)
{
    // Eleven targets on ten bright boxes: the first two sit on one box, one region a column wider
    // than the other, so they enter the work list apart and are localised to the same box. The list takes the first
    // ten localised candidates, then the pair becomes one: nine stay, the eleventh target's box is
    // not among them.
    Frame frame;
    Targets targets;
    std::vector<Box> boxes;
    for (int i = 0; i < 10; ++i) {
        boxes.push_back({20 + 60 * (i / 5), 20 + 75 * (i % 5), 33 + 60 * (i / 5), 29 + 75 * (i % 5)});
        frame.Bright(boxes.back());
    }
    const Box wider{boxes[0].top, boxes[0].left, boxes[0].bottom, boxes[0].right + 1};
    CRegion exact = MotionRegion(boxes[0], 60);
    CRegion around = MotionRegion(wider, 60);
    CTargetCandidate::CandidateLocalization(exact, frame.pixels.data(), kRows, kColumns);
    CTargetCandidate::CandidateLocalization(around, frame.pixels.data(), kRows, kColumns);
    ASSERT_NE(0, exact.m_nSize);
    ASSERT_TRUE(exact == around) << "both regions of the first box localise to one box";

    targets.Add(MotionRegion(boxes[0], 60));
    targets.Add(MotionRegion(wider, 60));
    for (int i = 1; i < 10; ++i)
        targets.Add(MotionRegion(boxes[i], 60));
    std::vector<CRegion> positive, negative;
    Finding f;
    f.Run(targets, positive, negative, frame);
    ASSERT_EQ(9, f.count);
    for (int i = 0; i < f.count; ++i)
        EXPECT_FALSE(Around(f.candidates[i], boxes[9])) << i;
    EXPECT_EQ(0, f.candidates[9].m_nSize) << "the freed slot is an empty region";
}

TEST(CorvexTargetCandidateTest, ATargetWipedByADarkeningBlobGivesNoCandidateEvenWhereItIsStillBright)
{
    // The darkening cancels the target's difference, though the spot keeps edges enough to be
    // localised: the target is dropped all the same.
    const Box spot{100, 200, 113, 209};
    Frame frame;
    frame.Bright(spot, 140);
    CRegion still = MotionRegion(spot, 60);
    CTargetCandidate::CandidateLocalization(still, frame.pixels.data(), kRows, kColumns);
    ASSERT_NE(0, still.m_nSize) << "the spot alone would be a candidate";

    Targets targets;
    CIPTarget& target = targets.Add(MotionRegion(spot, 60));
    std::vector<CRegion> positive, negative;
    negative.push_back(MotionRegion(spot, -60));
    Finding f;
    f.Run(targets, positive, negative, frame);
    EXPECT_EQ(0, target.m_bActive);
    EXPECT_EQ(0, f.count);
}

TEST(CorvexTargetCandidateTest, BlobsAfterATargetEmptiedByAGrowthStayCandidatesOfTheirOwn)
{
    // The first blob's intensity threshold empties the grown region (the spot is below it): the
    // target is no longer followed and takes no further blob, so the second blob is a candidate.
    const Box spot{100, 200, 113, 209};
    Frame frame;
    frame.Bright(spot, 100);
    Targets targets;
    CIPTarget& target = targets.Add(MotionRegion(spot, 60));
    std::vector<CRegion> positive, negative;
    positive.push_back(MotionRegion({100, 205, 113, 205}, 60));  // one column: never a candidate
    positive.back().m_ucIntThresh = 255;
    positive.push_back(MotionRegion(spot, 60));
    Finding f;
    f.Run(targets, positive, negative, frame);
    EXPECT_EQ(1, target.m_bActive);
    EXPECT_EQ(0, target.m_bTracked);
    EXPECT_EQ(0, positive[1].m_bMerged);
    ASSERT_EQ(1, f.count);
    EXPECT_TRUE(Around(f.candidates[0], spot));
}

// Duplicates ----------------------------------------------------------------------------------

TEST(CorvexTargetCandidateTest, OfEqualBoxesTheMostEnergeticStaysAtTheLowestPosition)
{
    const Box a{10, 10, 19, 19};
    const Box b{40, 40, 49, 49};
    const struct {
        const char* name;
        std::vector<std::pair<Box, signed char>> candidates;  // box and difference (= energy)
        std::vector<std::pair<int, int>> expected;            // left and energy of the survivors
    } cases[] = {
        {"energies 50 and 60", {{a, 50}, {a, 60}}, {{10, 60}}},
        {"energies 60 and 50", {{a, 60}, {a, 50}}, {{10, 60}}},
        {"three of one box among others", {{a, 30}, {b, 10}, {a, 90}, {a, 40}}, {{10, 90}, {40, 10}}},
        {"all different", {{a, 30}, {b, 10}}, {{10, 30}, {40, 10}}},
    };
    for (const auto& c : cases) {
        std::vector<CRegion> list(CTargetCandidate::kMaxCandidates);
        for (size_t i = 0; i < c.candidates.size(); ++i)
            list[i] = MotionRegion(c.candidates[i].first, c.candidates[i].second);
        short count = short(c.candidates.size());
        CTargetCandidate::DuplicateElimination(list.data(), count);
        ASSERT_EQ(c.expected.size(), size_t(count)) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(c.expected[i].first, list[i].m_sLeft) << c.name << " " << i;
            EXPECT_EQ(c.expected[i].second, CIPUtility::CalMotionEnergy(list[i])) << c.name << " " << i;
        }
        for (size_t i = c.expected.size(); i < c.candidates.size(); ++i) {
            EXPECT_EQ(0, list[i].m_nSize) << c.name << ": freed slot " << i << " is an empty region";
            EXPECT_EQ(nullptr, list[i].m_pucMask) << c.name;
        }
    }
}

TEST(CorvexTargetCandidateTest, OfEqualBoxesWithEqualEnergyTheEarlierStays)
{
    const Box a{10, 10, 19, 19};
    std::vector<CRegion> list(3);
    list[0] = MotionRegion(a, 50);
    list[0].m_sCenX = 11;
    list[1] = MotionRegion(a, 50);
    list[1].m_sCenX = 17;
    short count = 2;
    CTargetCandidate::DuplicateElimination(list.data(), count);
    ASSERT_EQ(1, count);
    EXPECT_EQ(11, list[0].m_sCenX);
}

}  // namespace targetcandidatetest
