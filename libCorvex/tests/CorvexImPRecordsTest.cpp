#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>
#include <vector>

#include "CIPTarget.h"
#include "CImPData.h"
#include "CImPRecordSupport.h"
#include "CImP_CFG.h"
#include "CRegion.h"
#include "CTarget.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Every byte of the buffer is readable and holds `value`; ASan catches a buffer shorter than size.
template <typename T>
bool AllEqual(const T* buffer, size_t size, T value)
{
    for (size_t i = 0; i < size; ++i)
        if (buffer[i] != value)
            return false;
    return true;
}

bool AllImagesZero(const CImPData& data, size_t pixels)
{
    return AllEqual<unsigned char>(data.m_pucImage, pixels, 0) && AllEqual<unsigned char>(data.m_pucPrevImage, pixels, 0) &&
           AllEqual<unsigned char>(data.m_pucBackground, pixels, 0) &&
           AllEqual<uint32_t>(data.m_punBackgroundAcc, pixels, 0) &&
           AllEqual<int16_t>(data.m_psDiffBackground, pixels, 0) && AllEqual<int16_t>(data.m_psDiffPrevious, pixels, 0);
}

// --- CImPData: construction and Initialize ---

TEST(CorvexImPDataTest, NewRecordHasNoImagesAndTheDefaultBezel)
{
    CImPData data;
    unsigned short width = 1, height = 1, start = 1, end = 1, rows = 0;
    data.GetBufferSize(width, height);
    data.GetBezelColumn(start, end);
    EXPECT_EQ(0, width);
    EXPECT_EQ(0, height);
    EXPECT_EQ(0, start);
    EXPECT_EQ(640, end);
    data.GetBezelBufferSize(width, rows);
    EXPECT_EQ(20, rows);
    EXPECT_EQ(nullptr, data.m_pucImage);
    EXPECT_EQ(nullptr, data.m_pucPrevImage);
    EXPECT_EQ(nullptr, data.m_pucBackground);
    EXPECT_EQ(nullptr, data.m_punBackgroundAcc);
    EXPECT_EQ(nullptr, data.m_psDiffBackground);
    EXPECT_EQ(nullptr, data.m_psDiffPrevious);
    EXPECT_EQ(9676u, data.GetDiagnosticsDataSize());
    EXPECT_FALSE(data.m_stTarget.m_bValid);
    EXPECT_TRUE(AllEqual<unsigned char>(data.m_ucColumnMap, 640, 0));
    EXPECT_TRUE(AllEqual<int16_t>(data.m_sStripMidLine, 640, 0));
    EXPECT_TRUE(AllEqual<unsigned char>(data.m_ucBezelStrip, 12800, 0));
    EXPECT_TRUE(AllEqual<unsigned short>(data.m_usDownsampleRows, 7, 0));
}

TEST(CorvexImPDataTest, InitializeAcceptsSizesWithinTheLimitsOnly)
{
    struct Case {
        unsigned short width, height;
        bool accepted;
    };
    const Case cases[] = {
        {640, 256, true}, {1, 1, true},    {640, 480, true}, {641, 7, false},
        {0, 7, false},    {640, 0, false}, {640, 481, false}, {65535, 65535, false},
    };
    for (const Case& c : cases) {
        CImPData data;
        EXPECT_EQ(c.accepted, data.Initialize(c.width, c.height)) << c.width << " x " << c.height;
        unsigned short width = 9, height = 9;
        data.GetBufferSize(width, height);
        EXPECT_EQ(c.accepted ? c.width : 0, width) << c.width << " x " << c.height;
        EXPECT_EQ(c.accepted ? c.height : 0, height) << c.width << " x " << c.height;
        EXPECT_EQ(c.accepted, data.m_pucImage != nullptr) << c.width << " x " << c.height;
        if (c.accepted)
            EXPECT_TRUE(AllImagesZero(data, static_cast<size_t>(c.width) * c.height));
    }
}

TEST(CorvexImPDataTest, InitializeWithTheSameHeightKeepsSizeAndBuffers)
{
    CImPData data;
    ASSERT_TRUE(data.Initialize(640, 256));
    data.m_pucImage[163839] = 7;
    data.m_psDiffPrevious[163839] = -7;
    unsigned char* image = data.m_pucImage;

    EXPECT_TRUE(data.Initialize(320, 256));
    unsigned short width = 0, height = 0;
    data.GetBufferSize(width, height);
    EXPECT_EQ(640, width);
    EXPECT_EQ(256, height);
    EXPECT_EQ(image, data.m_pucImage);
    EXPECT_EQ(7, data.m_pucImage[163839]);

    // A refused size changes nothing either.
    EXPECT_FALSE(data.Initialize(640, 0));
    EXPECT_EQ(image, data.m_pucImage);
    EXPECT_EQ(-7, data.m_psDiffPrevious[163839]);
}

TEST(CorvexImPDataTest, InitializeWithANewHeightAllocatesZeroedBuffers)
{
    CImPData data;
    ASSERT_TRUE(data.Initialize(640, 256));
    std::memset(data.m_pucBackground, 9, 163840);
    ASSERT_TRUE(data.Initialize(640, 7));
    EXPECT_TRUE(AllImagesZero(data, 640 * 7));
    EXPECT_EQ((std::vector<unsigned short>{6, 7, 8, 9, 10, 11, 12}),
              std::vector<unsigned short>(data.m_usDownsampleRows, data.m_usDownsampleRows + 7));
}

TEST(CorvexImPDataTest, RowTableIsFilledForSevenRowsOnly)
{
    CImPData data;
    ASSERT_TRUE(data.Initialize(640, 8));
    EXPECT_TRUE(AllEqual<unsigned short>(data.m_usDownsampleRows, 7, 0));
}

TEST(CorvexImPDataTest, DeallocateNullsTheBuffersAndAllocateRestoresThem)
{
    CImPData data;
    ASSERT_TRUE(data.Initialize(100, 7));
    data.Deallocate();
    EXPECT_EQ(nullptr, data.m_pucImage);
    EXPECT_EQ(nullptr, data.m_psDiffBackground);
    data.Deallocate();  // twice is harmless
    data.Allocate();
    ASSERT_NE(nullptr, data.m_pucImage);
    EXPECT_TRUE(AllImagesZero(data, 700));
    data.Allocate();  // again: the former buffers are freed, not leaked
    EXPECT_TRUE(AllImagesZero(data, 700));
}

TEST(CorvexImPDataTest, BezelColumnsAreKeptAsSet)
{
    CImPData data;
    data.SetBezelColumn(50, 550);
    unsigned short start = 0, end = 0;
    data.GetBezelColumn(start, end);
    EXPECT_EQ(50, start);
    EXPECT_EQ(550, end);
}

// --- CImPData: diagnostics bytes ---

TEST(CorvexImPDataTest, DiagnosticsSizesFollowTheImageSize)
{
    struct Case {
        unsigned short width, height;
        unsigned long size, written;
    };
    const Case cases[] = {
        {0, 0, 9676, 6796},
        {640, 7, 53836, 50956},
        {640, 256, 12800 + 7 * 163840 + 9676, 12800 + 7 * 163840 + 6796},
        {1, 1, 20 + 7 + 9676, 20 + 7 + 6796},
    };
    for (const Case& c : cases) {
        CImPData data;
        if (c.width)
            ASSERT_TRUE(data.Initialize(c.width, c.height));
        EXPECT_EQ(c.size, data.GetDiagnosticsDataSize()) << c.width << " x " << c.height;
        data.m_stTarget.m_fBoardY = 1.0f;  // the last byte written is its top byte, 0x3F
        Bytes buffer(c.size, 0xAA);
        data.SerializeDiagnostics(buffer.data());
        EXPECT_EQ(0x3F, buffer[c.written - 1]) << c.width << " x " << c.height;
        EXPECT_TRUE(AllEqual<unsigned char>(buffer.data() + c.written, c.size - c.written, 0xAA))
            << c.width << " x " << c.height;
    }
}

// A 640 x 7 record whose every part holds a recognisable value.
void FillDiagnostics(CImPData& data)
{
    ASSERT_TRUE(data.Initialize(640, 7));
    for (int i = 0; i < 12800; ++i)
        data.m_ucBezelStrip[i] = static_cast<unsigned char>(i * 7);
    for (int i = 0; i < 640 * 7; ++i) {
        data.m_pucImage[i] = static_cast<unsigned char>(i);
        data.m_pucPrevImage[i] = static_cast<unsigned char>(i + 1);
        data.m_pucBackground[i] = static_cast<unsigned char>(i + 2);
        data.m_psDiffBackground[i] = static_cast<int16_t>(-i);
        data.m_psDiffPrevious[i] = static_cast<int16_t>(i * 3);
    }
    for (int i = 0; i < 640; ++i) {
        data.m_ucColumnMap[i] = static_cast<unsigned char>(i & 1);
        data.m_ucColumnMapDilated[i] = static_cast<unsigned char>(i % 3);
        data.m_nColumnGradient[i] = -100000 * i;
    }
    for (int i = 0; i < 480; ++i) {
        data.m_ucRowMap[i] = static_cast<unsigned char>(i % 5);
        data.m_ucRowMapDilated[i] = static_cast<unsigned char>(i % 7);
        data.m_nRowGradient[i] = 70000 * i;
    }
    CTarget& t = data.m_stTarget;
    t.m_bValid = 1;
    t.m_lLeftStrength = 0x01020304;
    t.m_lRightStrength = -2;
    t.m_lTopStrength = 3;
    t.m_lBottomStrength = 4;
    t.m_fLeft = 1.5f;
    t.m_fRight = 2.5f;
    t.m_fTop = 3.5f;
    t.m_fBottom = 4.5f;
    t.m_lHalfMean = 55;
    t.m_ulUnused1 = 6;
    t.m_ulUnused2 = 7;
    t.m_fPredictedSize = 8.25f;
    t.m_fDistance = 0.75f;
    t.m_ullTimeStamp = 0x1122334455667788ULL;
    t.m_ulUnused3 = 9;
    t.m_fBoardX = 100.0f;
    t.m_fBoardY = 4095.0f;
}

TEST(CorvexImPDataTest, DiagnosticsPartsLieInOrderLittleEndian)
{
    CImPData data;
    FillDiagnostics(data);
    Bytes buffer(data.GetDiagnosticsDataSize());
    data.SerializeDiagnostics(buffer.data());

    const size_t pixels = 640 * 7;
    const size_t image = 12800;
    const size_t diffBackground = image + 3 * pixels;
    const size_t diffPrevious = diffBackground + 2 * pixels;
    const size_t maps = diffPrevious + 2 * pixels;
    const size_t columnGradient = maps + 640 + 640 + 480 + 480;
    const size_t rowGradient = columnGradient + 2560;
    const size_t target = rowGradient + 1920;
    EXPECT_EQ(50956u - 76u, target);

    EXPECT_EQ(7, buffer[1]);                                  // strip
    EXPECT_EQ(5, buffer[image + 5]);                          // current image
    EXPECT_EQ(6, buffer[image + pixels + 5]);                 // previous image
    EXPECT_EQ(7, buffer[image + 2 * pixels + 5]);             // background
    EXPECT_EQ((Bytes{0xFF, 0xFF}), Bytes(buffer.begin() + diffBackground + 2, buffer.begin() + diffBackground + 4));
    EXPECT_EQ((Bytes{0x03, 0x00}), Bytes(buffer.begin() + diffPrevious + 2, buffer.begin() + diffPrevious + 4));
    EXPECT_EQ(1, buffer[maps + 1]);                           // column map
    EXPECT_EQ(2, buffer[maps + 640 + 2]);                     // dilated column map
    EXPECT_EQ(4, buffer[maps + 1280 + 4]);                    // row map
    EXPECT_EQ(6, buffer[maps + 1280 + 480 + 6]);              // dilated row map
    // -100000 = 0xFFFE7960
    EXPECT_EQ((Bytes{0x60, 0x79, 0xFE, 0xFF}), Bytes(buffer.begin() + columnGradient + 4, buffer.begin() + columnGradient + 8));
    // 70000 = 0x00011170
    EXPECT_EQ((Bytes{0x70, 0x11, 0x01, 0x00}), Bytes(buffer.begin() + rowGradient + 4, buffer.begin() + rowGradient + 8));

    const Bytes head(buffer.begin() + target, buffer.begin() + target + 12);
    EXPECT_EQ((Bytes{0x01, 0, 0, 0, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF}), head);
    EXPECT_EQ((Bytes{0x00, 0x00, 0xC0, 0x3F}), Bytes(buffer.begin() + target + 20, buffer.begin() + target + 24));  // 1.5f
    EXPECT_EQ(55, buffer[target + 36]);
    EXPECT_EQ((Bytes{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}),
              Bytes(buffer.begin() + target + 56, buffer.begin() + target + 64));
    EXPECT_EQ(9, buffer[target + 64]);
    EXPECT_EQ((Bytes{0x00, 0xF0, 0x7F, 0x45}), Bytes(buffer.begin() + target + 72, buffer.begin() + target + 76));  // 4095.0f
}

TEST(CorvexImPDataTest, DiagnosticsReadBackIntoARecordOfTheSameSize)
{
    CImPData source;
    FillDiagnostics(source);
    Bytes written(source.GetDiagnosticsDataSize());
    source.SerializeDiagnostics(written.data());

    CImPData copy;
    ASSERT_TRUE(copy.Initialize(640, 7));
    copy.DeserializeDiagnostics(written.data());
    EXPECT_EQ(0, std::memcmp(source.m_pucBackground, copy.m_pucBackground, 640 * 7));
    EXPECT_EQ(0, std::memcmp(source.m_psDiffBackground, copy.m_psDiffBackground, 2 * 640 * 7));
    EXPECT_EQ(0, std::memcmp(source.m_nRowGradient, copy.m_nRowGradient, sizeof copy.m_nRowGradient));
    EXPECT_EQ(0x1122334455667788ULL, copy.m_stTarget.m_ullTimeStamp);
    EXPECT_EQ(-2, copy.m_stTarget.m_lRightStrength);
    EXPECT_EQ(8.25f, copy.m_stTarget.m_fPredictedSize);
    EXPECT_EQ(4095.0f, copy.m_stTarget.m_fBoardY);

    Bytes again(copy.GetDiagnosticsDataSize());
    copy.SerializeDiagnostics(again.data());
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 50956), Bytes(again.begin(), again.begin() + 50956));
}

// --- CRegion ---

struct RegionBuffers {
    bool edge, mask, diff;
};

// A 3 x 2 box whose present buffers count up from `seed`.
CRegion BoxRegion(const RegionBuffers& present, unsigned char seed)
{
    CRegion region;
    region.m_sLeft = 10;
    region.m_sTop = 20;
    region.m_sRight = 12;
    region.m_sBottom = 21;
    region.m_sCenX = 11;
    region.m_sCenY = 20;
    region.m_ucDiffThresh = 30;
    region.m_ucIntThresh = 40;
    region.m_nSize = 6;
    region.m_bMerged = 1;
    auto fill = [seed](auto* buffer) {
        for (int i = 0; i < 6; ++i)
            buffer[i] = static_cast<std::remove_pointer_t<decltype(buffer)>>(seed + i);
        return buffer;
    };
    if (present.edge)
        region.m_pucEdge = fill(new uint8_t[6]);
    if (present.mask)
        region.m_pucMask = fill(new uint8_t[6]);
    if (present.diff)
        region.m_pcDiff = fill(new int8_t[6]);
    return region;
}

template <typename T>
void ExpectOwnCopy(const T* original, const T* copy, const char* what)
{
    if (!original) {
        EXPECT_EQ(nullptr, copy) << what;
        return;
    }
    ASSERT_NE(nullptr, copy) << what;
    EXPECT_NE(original, copy) << what;
    EXPECT_EQ(0, std::memcmp(original, copy, 6)) << what;
}

void ExpectDeepCopy(const CRegion& original, const CRegion& copy)
{
    EXPECT_EQ(original.m_sLeft, copy.m_sLeft);
    EXPECT_EQ(original.m_sBottom, copy.m_sBottom);
    EXPECT_EQ(original.m_sCenX, copy.m_sCenX);
    EXPECT_EQ(original.m_sCenY, copy.m_sCenY);
    EXPECT_EQ(original.m_ucDiffThresh, copy.m_ucDiffThresh);
    EXPECT_EQ(original.m_ucIntThresh, copy.m_ucIntThresh);
    EXPECT_EQ(original.m_nSize, copy.m_nSize);
    EXPECT_EQ(original.m_bMerged, copy.m_bMerged);
    ExpectOwnCopy(original.m_pucEdge, copy.m_pucEdge, "edge");
    ExpectOwnCopy(original.m_pucMask, copy.m_pucMask, "mask");
    ExpectOwnCopy(original.m_pcDiff, copy.m_pcDiff, "difference");
}

const RegionBuffers kBufferCases[] = {
    {false, false, false}, {true, true, true}, {false, false, true}, {true, false, false}, {false, true, false},
};

TEST(CorvexRegionTest, EveryCopyIsDeepAndKeepsAbsentBuffersNull)
{
    for (const RegionBuffers& present : kBufferCases) {
        SCOPED_TRACE(testing::Message() << present.edge << present.mask << present.diff);
        const CRegion original = BoxRegion(present, 1);

        const CRegion constructed(original);
        ExpectDeepCopy(original, constructed);

        CRegion assigned = BoxRegion({true, true, true}, 50);  // its own buffers are freed first
        assigned = original;
        ExpectDeepCopy(original, assigned);

        CRegion allocated = BoxRegion({true, false, true}, 90);
        allocated.Allocate(original);
        ExpectDeepCopy(original, allocated);
    }
}

TEST(CorvexRegionTest, CopySizesItsBuffersFromTheBounds)
{
    // The bounds give 4 x 3 = 12 bytes; a copy holds all twelve (ASan checks the reads).
    CRegion original;
    original.m_sLeft = 0;
    original.m_sRight = 3;
    original.m_sTop = 5;
    original.m_sBottom = 7;
    original.m_nSize = 12;
    original.m_pcDiff = new int8_t[12];
    for (int i = 0; i < 12; ++i)
        original.m_pcDiff[i] = static_cast<int8_t>(-i);
    const CRegion copy(original);
    ASSERT_NE(nullptr, copy.m_pcDiff);
    EXPECT_EQ(-11, copy.m_pcDiff[11]);
    EXPECT_EQ(nullptr, copy.m_pucMask);
}

TEST(CorvexRegionTest, ACopyLivesOnWhenTheOriginalChangesOrGoes)
{
    CRegion copy;
    {
        CRegion original = BoxRegion({true, true, true}, 1);
        copy = original;
        original.m_pucMask[0] = 99;
    }
    EXPECT_EQ(1, copy.m_pucMask[0]);
    EXPECT_EQ(6, copy.m_pcDiff[5]);
}

TEST(CorvexRegionTest, SelfAssignmentKeepsTheBuffers)
{
    CRegion region = BoxRegion({true, true, true}, 3);
    const CRegion& same = region;
    region = same;
    ASSERT_NE(nullptr, region.m_pucEdge);
    EXPECT_EQ(3, region.m_pucEdge[0]);
}

TEST(CorvexRegionTest, RegionsAreEqualByTheirBoundsOnly)
{
    const CRegion base = BoxRegion({false, false, false}, 0);
    struct Case {
        const char* what;
        void (*change)(CRegion&);
        bool equal;
    };
    const Case cases[] = {
        {"centre", [](CRegion& r) { r.m_sCenX = 500, r.m_sCenY = -4; }, true},
        {"thresholds and size", [](CRegion& r) { r.m_ucDiffThresh = 1, r.m_nSize = 0, r.m_bMerged = 0; }, true},
        {"left", [](CRegion& r) { ++r.m_sLeft; }, false},
        {"top", [](CRegion& r) { ++r.m_sTop; }, false},
        {"right", [](CRegion& r) { ++r.m_sRight; }, false},
        {"bottom", [](CRegion& r) { ++r.m_sBottom; }, false},
    };
    for (const Case& c : cases) {
        CRegion other = base;
        c.change(other);
        EXPECT_EQ(c.equal, base == other) << c.what;
    }
}

TEST(CorvexRegionTest, NewRegionIsEmptyAndDeallocateNullsTheBuffers)
{
    CRegion region;
    EXPECT_EQ(0, region.m_sLeft);
    EXPECT_EQ(0, region.m_nSize);
    EXPECT_EQ(nullptr, region.m_pucEdge);
    EXPECT_EQ(nullptr, region.m_pucMask);
    EXPECT_EQ(nullptr, region.m_pcDiff);
    region = BoxRegion({true, true, true}, 0);
    region.Deallocate();
    EXPECT_EQ(nullptr, region.m_pucEdge);
    EXPECT_EQ(nullptr, region.m_pucMask);
    EXPECT_EQ(nullptr, region.m_pcDiff);
    EXPECT_EQ(6, region.m_nSize);
}

TEST(CorvexRegionTest, ListDeallocateFreesTheEntriesInUse)
{
    CRegionList list;
    EXPECT_EQ(0, list.m_sCount);
    for (int i = 0; i < 3; ++i)
        list.m_aRegions[i] = BoxRegion({true, true, true}, static_cast<unsigned char>(i));
    list.m_aRegions[7] = BoxRegion({true, false, false}, 7);  // not in use: freed by the destructor
    list.m_sCount = 3;
    list.Deallocate();
    EXPECT_EQ(0, list.m_sCount);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nullptr, list.m_aRegions[i].m_pucEdge) << i;
    EXPECT_NE(nullptr, list.m_aRegions[7].m_pucEdge);
}

// --- CIPTarget and CTargetList ---

TEST(CorvexIPTargetTest, NewTargetIsActiveAndTracked)
{
    const CIPTarget target;
    EXPECT_EQ(0u, target.m_nID);
    EXPECT_EQ(1, target.m_bActive);
    EXPECT_EQ(1, target.m_bTracked);
    EXPECT_EQ(0, target.m_sEnergy);
    EXPECT_EQ(nullptr, target.m_Region.m_pucMask);
}

TEST(CorvexIPTargetTest, CopiesCarryTheScalarsAndTheirOwnRegion)
{
    CIPTarget original = zbtest::TargetOf(42, 0, -300, 10, 20, 12, 21);
    original.m_bTracked = 0;
    original.m_Region = BoxRegion({false, true, false}, 5);

    const CIPTarget constructed(original);
    CIPTarget assigned;
    assigned.m_Region = BoxRegion({true, true, true}, 9);
    assigned = original;
    for (const CIPTarget* copy : {&constructed, static_cast<const CIPTarget*>(&assigned)}) {
        EXPECT_EQ(42u, copy->m_nID);
        EXPECT_EQ(0, copy->m_bActive);
        EXPECT_EQ(0, copy->m_bTracked);
        EXPECT_EQ(-300, copy->m_sEnergy);
        ExpectDeepCopy(original.m_Region, copy->m_Region);
    }
    original.Deallocate();
    EXPECT_EQ(nullptr, original.m_Region.m_pucMask);
    EXPECT_EQ(5, assigned.m_Region.m_pucMask[0]);
}

TEST(CorvexIPTargetTest, ListDeallocateFreesTheTargetsInUse)
{
    CTargetList list;
    EXPECT_EQ(0, list.m_sCount);
    list.m_aTargets[0].m_Region = BoxRegion({true, true, false}, 1);
    list.m_aTargets[1].m_Region = BoxRegion({false, false, true}, 1);
    list.m_sCount = 2;
    list.Deallocate();
    EXPECT_EQ(0, list.m_sCount);
    EXPECT_EQ(nullptr, list.m_aTargets[0].m_Region.m_pucEdge);
    EXPECT_EQ(nullptr, list.m_aTargets[1].m_Region.m_pcDiff);
}

// --- CImP_CFG ---

TEST(CorvexImPConfigTest, NewRecordHoldsTwoZeroedImagesAndNothingElse)
{
    const CImP_CFG config;
    EXPECT_EQ(256, config.m_usHeight);
    EXPECT_EQ(640, config.m_usWidth);
    ASSERT_NE(nullptr, config.m_pucImage);
    ASSERT_NE(nullptr, config.m_pucPrevImage);
    EXPECT_TRUE(AllEqual<unsigned char>(config.m_pucImage, 640 * 256, 0));
    EXPECT_TRUE(AllEqual<unsigned char>(config.m_pucPrevImage, 640 * 256, 0));
    EXPECT_EQ(0, config.m_PositiveBlobs.m_sCount);
    EXPECT_EQ(0, config.m_NegativeBlobs.m_sCount);
    EXPECT_EQ(0, config.m_Candidates.m_sCount);
    EXPECT_EQ(0, config.m_TargetList.m_sCount);
    EXPECT_EQ(0u, config.m_TrackedTargets.GetCount());
    EXPECT_EQ(0u, config.m_ullTimeStamp);
}

TEST(CorvexImPConfigTest, InitializeAfterAFrameEmptiesTheRegionListsOnly)
{
    CImP_CFG config;
    config.m_pucImage[100] = 5;
    config.m_ullTimeStamp = 77;
    config.m_PositiveBlobs.m_aRegions[0] = BoxRegion({true, true, true}, 1);
    config.m_PositiveBlobs.m_sCount = 1;
    config.m_NegativeBlobs.m_aRegions[4] = BoxRegion({false, true, false}, 1);  // beyond the count
    config.m_NegativeBlobs.m_sCount = 2;
    config.m_Candidates.m_aRegions[9] = BoxRegion({true, false, false}, 1);
    config.m_Candidates.m_sCount = 10;
    config.m_TargetList.m_aTargets[0].m_nID = 3;
    config.m_TargetList.m_sCount = 1;
    zbtest::TrackCopyOf(config, zbtest::TargetOf(8, 1, 4));

    EXPECT_EQ(0, config.Initialize());

    for (const CRegionList* list : {&config.m_PositiveBlobs, &config.m_NegativeBlobs, &config.m_Candidates}) {
        EXPECT_EQ(0, list->m_sCount);
        for (const CRegion& region : list->m_aRegions) {
            EXPECT_EQ(0, region.m_sRight);
            EXPECT_EQ(0, region.m_nSize);
            EXPECT_EQ(nullptr, region.m_pucEdge);
            EXPECT_EQ(nullptr, region.m_pucMask);
        }
    }
    ASSERT_EQ(1u, config.m_TrackedTargets.GetCount());
    EXPECT_EQ(8u, config.m_TrackedTargets[0]->m_nID);
    EXPECT_EQ(1, config.m_TargetList.m_sCount);
    EXPECT_EQ(3u, config.m_TargetList.m_aTargets[0].m_nID);
    EXPECT_EQ(77u, config.m_ullTimeStamp);
    EXPECT_EQ(5, config.m_pucImage[100]);
}

TEST(CorvexImPConfigTest, DeallocateFreesTheRegionListsInUse)
{
    CImP_CFG config;
    config.m_Candidates.m_aRegions[0] = BoxRegion({true, true, true}, 1);
    config.m_Candidates.m_sCount = 1;
    config.Deallocate();
    EXPECT_EQ(0, config.m_Candidates.m_sCount);
    EXPECT_EQ(nullptr, config.m_Candidates.m_aRegions[0].m_pucEdge);
}

TEST(CorvexImPConfigTest, DestructionDeletesTheTrackedTargets)
{
    // LeakSanitizer tells when a tracked target or a region buffer outlives the record.
    auto* config = new CImP_CFG;
    CIPTarget* tracked = zbtest::TrackCopyOf(*config, zbtest::TargetOf(1, 1, 0));
    tracked->m_Region = BoxRegion({true, true, true}, 2);
    zbtest::TrackCopyOf(*config, zbtest::TargetOf(2, 0, 0));
    config->m_TargetList.m_aTargets[3].m_Region = BoxRegion({true, false, false}, 2);
    config->m_PositiveBlobs.m_aRegions[0] = BoxRegion({false, false, true}, 2);
    config->m_PositiveBlobs.m_sCount = 1;
    delete config;
    SUCCEED();
}

}  // namespace
