#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "CBezelExtraction.h"
#include "CCorvexCameraParameters.h"
#include "CImPData.h"
#include "CUmbrel15.h"

namespace {

const unsigned short kWidth = 640;
const unsigned short kRows = 7;

std::unique_ptr<CImPData> StripData(unsigned short start = 0, unsigned short end = kWidth)
{
    auto data = std::make_unique<CImPData>();
    EXPECT_TRUE(data->Initialize(kWidth, kRows));
    data->SetBezelColumn(start, end);
    return data;
}

CCorvexCameraParameters BezelOf(std::vector<unsigned short> columns, std::vector<unsigned short> rows)
{
    CCorvexCameraParameters parameters;
    parameters.SetBezelPoints(static_cast<unsigned short>(columns.size()), columns.data(), rows.data());
    return parameters;
}

unsigned char StripAt(const CImPData& data, int row, int column)
{
    return data.m_ucBezelStrip[row * data.m_usWidth + column];
}

// --- Mid-line ---

TEST(CorvexStripMidLineTest, FollowsTheBezelPointsOverTheColumnRange)
{
    auto data = StripData(50, 550);
    CCorvexCameraParameters parameters = BezelOf({100, 300, 500}, {50, 70, 50});
    ASSERT_TRUE(CBezelExtraction::BuildStripMidLine(data.get(), &parameters));
    const struct {
        int column, row;
    } cases[] = {
        {50, 50}, {99, 50}, {100, 50}, {200, 60}, {299, 70}, {300, 70}, {400, 60}, {499, 50}, {500, 50}, {549, 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.row, data->m_sStripMidLine[c.column]) << "column " << c.column;
    EXPECT_EQ(0, data->m_sStripMidLine[49]);
    EXPECT_EQ(0, data->m_sStripMidLine[550]);
}

TEST(CorvexStripMidLineTest, FailsWithoutImageDataParametersOrPoints)
{
    auto data = StripData();
    CCorvexCameraParameters none;
    CCorvexCameraParameters some = BezelOf({10}, {30});
    EXPECT_FALSE(CBezelExtraction::BuildStripMidLine(nullptr, &some));
    EXPECT_FALSE(CBezelExtraction::BuildStripMidLine(data.get(), nullptr));
    EXPECT_FALSE(CBezelExtraction::BuildStripMidLine(data.get(), &none));
    EXPECT_EQ(0, data->m_sStripMidLine[10]);
    EXPECT_TRUE(CBezelExtraction::BuildStripMidLine(data.get(), &some));
    EXPECT_EQ(30, data->m_sStripMidLine[0]);
    EXPECT_EQ(30, data->m_sStripMidLine[639]);
}

TEST(CorvexStripMidLineTest, NeverWritesPastItsEntries)
{
    // Points reaching left of the range start write their entries from the range start on; the
    // six hundred and forty entries end the writing (ASan watches the record around them).
    auto data = StripData(100, 640);
    CCorvexCameraParameters parameters = BezelOf({0, 700}, {5, 5});
    ASSERT_TRUE(CBezelExtraction::BuildStripMidLine(data.get(), &parameters));
    EXPECT_EQ(0, data->m_sStripMidLine[99]);
    EXPECT_EQ(5, data->m_sStripMidLine[100]);
    EXPECT_EQ(5, data->m_sStripMidLine[639]);
    EXPECT_EQ(0, data->m_ucBezelStrip[0]);
}

TEST(CorvexStripMidLineTest, PointsOutOfOrderWriteNoSegment)
{
    auto data = StripData(0, 20);
    CCorvexCameraParameters parameters = BezelOf({10, 5}, {40, 80});
    ASSERT_TRUE(CBezelExtraction::BuildStripMidLine(data.get(), &parameters));
    // Ten entries of the first row, none for the backward segment, then the last row from column 5.
    EXPECT_EQ(40, data->m_sStripMidLine[9]);
    EXPECT_EQ(80, data->m_sStripMidLine[10]);
    EXPECT_EQ(80, data->m_sStripMidLine[24]);
    EXPECT_EQ(0, data->m_sStripMidLine[25]);
}

// --- Strip translation ---

// A frame of `rows` rows whose pixels hold their row number plus one.
std::vector<unsigned char> RowNumberFrame(unsigned short rows)
{
    std::vector<unsigned char> frame(static_cast<size_t>(rows) * kWidth);
    for (int r = 0; r < rows; ++r)
        std::memset(frame.data() + r * kWidth, r + 1, kWidth);
    return frame;
}

TEST(CorvexStripTranslationTest, EachColumnIsCutAroundItsMidLineRow)
{
    struct Case {
        int midLine;
        unsigned short frameRows;
        int firstStripRow, endStripRow, firstFrameRow;  // strip rows [first, end) hold frame rows from firstFrameRow
    };
    const Case cases[] = {
        {5, 60, 5, 20, 0},       // mid-line near the top: frame row 0 goes to strip row 5
        {10, 60, 0, 20, 0},      // at half the strip
        {11, 60, 0, 20, 0},
        {40, 60, 0, 20, 29},     // well inside: strip row r is frame row m - 11 + r
        {55, 60, 0, 15, 44},     // near the bottom: stops before 20 - 55 - 10 + 60 = 15
        {5, 3, 5, 8, 0},         // a frame shorter than the band
        {-50, 60, 0, 0, 0},      // mid-lines outside the frame copy nothing
        {32767, 60, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto data = StripData(100, 101);
        data->m_sStripMidLine[100] = static_cast<int16_t>(c.midLine);
        std::memset(data->m_ucBezelStrip, 0xEE, sizeof data->m_ucBezelStrip);
        const std::vector<unsigned char> frame = RowNumberFrame(c.frameRows);
        CBezelExtraction::StripTranslation(data.get(), frame.data(), c.frameRows);
        for (int r = 0; r < 20; ++r) {
            const bool copied = r >= c.firstStripRow && r < c.endStripRow;
            const int expected = copied ? c.firstFrameRow + (r - c.firstStripRow) + 1 : 0;
            EXPECT_EQ(expected, StripAt(*data, r, 100)) << "mid-line " << c.midLine << ", strip row " << r;
            EXPECT_EQ(0, StripAt(*data, r, 101)) << "outside the range the strip is cleared";
        }
    }
}

TEST(CorvexStripTranslationTest, NeighbouringColumnsArePlacedOnTheirOwn)
{
    auto data = StripData(200, 202);
    data->m_sStripMidLine[200] = 5;
    data->m_sStripMidLine[201] = 40;
    const std::vector<unsigned char> frame = RowNumberFrame(60);
    CBezelExtraction::StripTranslation(data.get(), frame.data(), 60);
    EXPECT_EQ(0, StripAt(*data, 0, 200));
    EXPECT_EQ(1, StripAt(*data, 5, 200));
    EXPECT_EQ(29 + 1, StripAt(*data, 0, 201));
    EXPECT_EQ(48 + 1, StripAt(*data, 19, 201));
}

TEST(CorvexStripTranslationTest, NullArgumentsLeaveTheStripAlone)
{
    auto data = StripData();
    data->m_ucBezelStrip[5] = 9;
    CBezelExtraction::StripTranslation(data.get(), nullptr, 60);
    EXPECT_EQ(9, data->m_ucBezelStrip[5]);
    const std::vector<unsigned char> frame = RowNumberFrame(60);
    CBezelExtraction::StripTranslation(nullptr, frame.data(), 60);
}

TEST(CorvexStripTranslationTest, ImageRowsAreTheCentreStripRows)
{
    // From frame to image: strip rows 6 to 12 are frame rows m - 5 to m + 1.
    auto data = StripData(50, 550);
    data->m_pucImage[0] = 0xEE;        // outside the bezel range: not written
    data->m_pucImage[6 * kWidth + 600] = 0xEE;
    CCorvexCameraParameters parameters = BezelOf({100, 300, 500}, {50, 70, 50});
    ASSERT_TRUE(CBezelExtraction::BuildStripMidLine(data.get(), &parameters));
    const std::vector<unsigned char> frame = RowNumberFrame(120);
    CBezelExtraction::StripTranslation(data.get(), frame.data(), 120);
    CBezelExtraction::DownsamplingImage(data.get());
    for (int column : {50, 200, 299, 549}) {
        const int m = data->m_sStripMidLine[column];
        for (int r = 0; r < kRows; ++r)
            EXPECT_EQ(m - 5 + r + 1, data->m_pucImage[r * kWidth + column]) << "column " << column << " row " << r;
    }
    EXPECT_EQ(0xEE, data->m_pucImage[0]);
    EXPECT_EQ(0xEE, data->m_pucImage[6 * kWidth + 600]);
}

// --- Pen tracking ---

const unsigned char kBackground = 30;
const unsigned char kPen = 120;
const int kThreshold = 40;

// A strip image of background with the pen over columns [left, right].
std::vector<unsigned char> PenImage(int left, int right)
{
    std::vector<unsigned char> image(kWidth * kRows, kBackground);
    for (int r = 0; r < kRows; ++r)
        for (int c = left; c <= right; ++c)
            image[r * kWidth + c] = kPen;
    return image;
}

std::vector<unsigned char> EmptyImage()
{
    return std::vector<unsigned char>(kWidth * kRows, kBackground);
}

class CorvexStripPenTest : public testing::Test {
protected:
    void Frame(const std::vector<unsigned char>& image, bool reset = false)
    {
        std::memcpy(data->m_pucImage, image.data(), image.size());
        CUmbrel15::FindPen(0, data.get(), ++stamp, kThreshold, reset);
    }
    const CTarget& Target() const { return data->m_stTarget; }

    std::unique_ptr<CImPData> data = StripData();
    int64_t stamp = 1000;
};

TEST_F(CorvexStripPenTest, ResetSeedsPreviousImageAndBackgroundFromTheFrame)
{
    std::vector<unsigned char> image = EmptyImage();
    image[3] = 200;
    Frame(image, true);
    EXPECT_EQ(200, data->m_pucPrevImage[3]);
    EXPECT_EQ(200, data->m_pucBackground[3]);
    EXPECT_EQ(200u << 16, data->m_punBackgroundAcc[3]);
    EXPECT_EQ(static_cast<uint32_t>(kBackground) << 16, data->m_punBackgroundAcc[4]);
    EXPECT_FALSE(Target().m_bValid);
    EXPECT_EQ(1001u, Target().m_ullTimeStamp);
}

TEST_F(CorvexStripPenTest, NoMotionAndNoPreviousTargetFindsNothing)
{
    Frame(EmptyImage(), true);
    Frame(EmptyImage());
    EXPECT_FALSE(Target().m_bValid);
    EXPECT_EQ(0.0f, Target().m_fLeft);
    EXPECT_EQ(0.0f, Target().m_fRight);
    EXPECT_EQ(0, Target().m_lLeftStrength);
    for (int c = 0; c < kWidth; ++c)
        ASSERT_EQ(0, data->m_nColumnGradient[c]) << c;
}

TEST_F(CorvexStripPenTest, AMovingPenIsFoundBetweenItsEdges)
{
    struct Case {
        int left, right;
    };
    for (const Case& c : {Case{300, 309}, Case{100, 109}, Case{20, 60}}) {
        Frame(EmptyImage(), true);
        Frame(PenImage(c.left, c.right));
        EXPECT_TRUE(Target().m_bValid) << c.left;
        EXPECT_FLOAT_EQ(c.left - 0.5f, Target().m_fLeft) << c.left;
        EXPECT_FLOAT_EQ(c.right + 0.5f, Target().m_fRight) << c.left;
        // Six gradient entries per edge, 90 per row over the seven rows and divided by three.
        EXPECT_EQ(2520, Target().m_lLeftStrength) << c.left;
        EXPECT_EQ(2520, Target().m_lRightStrength) << c.left;
        EXPECT_EQ(1002u, Target().m_ullTimeStamp);
        EXPECT_EQ(1, data->m_stPrevTarget.m_bValid);
        EXPECT_TRUE(data->m_stMotionTarget.m_bValid);
        EXPECT_EQ(0, std::memcmp(data->m_pucPrevImage, data->m_pucImage, kWidth * kRows));
        stamp = 1000;
    }
}

TEST_F(CorvexStripPenTest, HalfMeanIsTakenOverTheTargetsColumns)
{
    Frame(EmptyImage(), true);
    Frame(PenImage(300, 309));
    // Columns 299 to 309: one of background, ten of pen, over a span of 11 columns.
    const int sum = (kBackground + 10 * kPen) * kRows;
    EXPECT_EQ(sum / 11 / kRows / 2, Target().m_lHalfMean);
}

TEST_F(CorvexStripPenTest, HalfMeanDividesByTheTruncatedEdgeSpan)
{
    // A soft right edge pulls the falling centroid to a whole column while the rising one stays
    // at a half: the columns summed (299 to 310, twelve) outnumber the truncated span (eleven).
    std::vector<unsigned char> image = PenImage(300, 309);
    for (int r = 0; r < kRows; ++r)
        image[r * kWidth + 310] = 75;
    Frame(EmptyImage(), true);
    Frame(image);
    ASSERT_TRUE(Target().m_bValid);
    const int left = static_cast<int>(Target().m_fLeft);
    const int right = static_cast<int>(Target().m_fRight);
    const int span = static_cast<int>(Target().m_fRight - Target().m_fLeft + 1);
    ASSERT_EQ(299, left);
    ASSERT_EQ(310, right);
    ASSERT_EQ(11, span);
    int sum = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = left; c <= right; ++c)
            sum += image[r * kWidth + c];
    EXPECT_EQ(sum / span / kRows / 2, Target().m_lHalfMean);
}

TEST_F(CorvexStripPenTest, AStillPenIsKeptUnderWatchByItsPreviousTarget)
{
    Frame(EmptyImage(), true);
    Frame(PenImage(300, 309));
    ASSERT_TRUE(Target().m_bValid);
    Frame(PenImage(300, 309));
    EXPECT_TRUE(Target().m_bValid);
    EXPECT_FLOAT_EQ(299.5f, Target().m_fLeft);
    EXPECT_FLOAT_EQ(309.5f, Target().m_fRight);

    // Without the previous target the same still image shows no motion and no pen.
    data->m_stPrevTarget = CTarget();
    Frame(PenImage(300, 309));
    EXPECT_FALSE(Target().m_bValid);
}

TEST_F(CorvexStripPenTest, ARisingEdgeWithoutAFallingOneIsNoTarget)
{
    // The pen runs past the end of the bezel range: its falling edge lies outside.
    data->SetBezelColumn(0, 320);
    Frame(EmptyImage(), true);
    Frame(PenImage(310, 330));
    EXPECT_FALSE(Target().m_bValid);
    EXPECT_GT(Target().m_lLeftStrength, 100);
    EXPECT_EQ(0, Target().m_lRightStrength);
    EXPECT_EQ(0.0f, Target().m_fRight);
}

TEST_F(CorvexStripPenTest, ASpanOfNoWidthStoresHalfMeanZero)
{
    // A pen over columns 0 to 3 gives a rising run at columns 0 and 1 with its centroid below 1:
    // the edge does not count, there is no right edge, and the span truncates to 0 columns.
    Frame(EmptyImage(), true);
    Frame(PenImage(0, 3));
    EXPECT_FALSE(Target().m_bValid);
    EXPECT_GT(Target().m_fLeft, 0.0f);
    EXPECT_LT(Target().m_fLeft, 1.0f);
    EXPECT_EQ(0, Target().m_lHalfMean);
}

TEST_F(CorvexStripPenTest, PenOutsideTheBezelRangeIsNotSeen)
{
    data->SetBezelColumn(50, 550);
    Frame(EmptyImage(), true);
    Frame(PenImage(580, 600));
    EXPECT_FALSE(Target().m_bValid);
    for (int c = 0; c < kWidth; ++c)
        ASSERT_EQ(0, data->m_ucColumnMap[c]) << c;
}

TEST(CorvexStripPenGuardTest, RecordsWithoutImagesAreLeftAlone)
{
    CImPData empty;
    empty.m_stTarget.m_bValid = 1;
    CUmbrel15::FindPen(0, &empty, 5, kThreshold, true);
    CUmbrel15::FindPen(1, nullptr, 5, kThreshold, false);
    CUmbrel15::PenTracker(nullptr, kThreshold);
    EXPECT_EQ(1, empty.m_stTarget.m_bValid);
    CBezelExtraction::DownsamplingImage(&empty);
    CBezelExtraction::DownsamplingImage(nullptr);
}

}  // namespace
