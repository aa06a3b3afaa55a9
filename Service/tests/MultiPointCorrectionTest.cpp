// Correction of multi-point positions and scaling of contact shapes, over a board whose
// orientation answers the test chooses.

#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "CMultiPointCorrection.h"
#include "CZENTABoard.h"

namespace {

// A board whose correction either maps raw (x, y) to calibrated (x + 1, y + 2) or fails, with a
// chosen orientation; its display coordinates are those of a 1920 x 1080 rectangle at (100, 50).
class OrientationBoard : public CZENTABoard {
public:
    explicit OrientationBoard(int board) : CZENTABoard(board) {}
    bool CorrectRawPoint(tagPOINT raw, tagPOINT* calibrated, tagPOINT* display, int* displayIndex) override
    {
        if (!corrects)
            return false;
        *calibrated = {raw.x + 1, raw.y + 2};
        *display = *calibrated;
        *displayIndex = 0;
        return true;
    }
    bool IsOriented(int) override { return oriented; }
    void StabCoord2DisplayCoord(tagPOINT* p, int) override
    {
        p->x = (p->x * 1920 >> 12) + 100;
        p->y = (p->y * 1080 >> 12) + 50;
    }
    bool corrects = true;
    bool oriented = false;
};

class MultiPointCorrectionTest : public boardtest::BoardRecordsTest {
protected:
    void SetUp() override
    {
        number = boardtest::AddBoard(L"/dev/multipoint-correction");
        board = std::make_unique<OrientationBoard>(number);
    }
    void TearDown() override
    {
        board.reset();
        boardtest::BoardRecordsTest::TearDown();
    }
    int number = 0;
    std::unique_ptr<OrientationBoard> board;
};

TEST_F(MultiPointCorrectionTest, CorrectedUncorrectedAndRefusedPoints)
{
    const struct {
        const char* what;
        unsigned char model;
        bool corrects, oriented;
        CFPoint raw;
        bool ok;
        float calX, calY, secondX, secondY;
    } cases[] = {
        {"the board corrects (raw truncated)", 144, true, true, {2048.7f, 100.2f}, true, 2049, 102, 2049, 102},
        {"unoriented: raw, clamped", 144, false, false, {-5, 5000}, true, 0, 4095, -5, 5000},
        {"unoriented 152: default correction", 152, false, false, {100, 100}, true, 0, 0, 0, 0},
        {"unoriented 152: clamped after it", 152, false, false, {3996, 3996}, true, 4095, 4095, 4096, 4096},
        {"unoriented 143 and 154 too", 154, false, false, {3996, 100}, true, 4095, 0, 4096, 0},
        {"oriented and refused", 144, false, true, {10, 10}, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        board->corrects = c.corrects;
        board->oriented = c.oriented;
        CMultiPointCorrection correction(*board, number, c.model);
        CFPoint raw = c.raw, calibrated, display, second;
        ASSERT_EQ(c.ok, correction.CorrectRawPt(raw, calibrated, display, second)) << c.what;
        if (!c.ok)
            continue;
        EXPECT_EQ(c.calX, calibrated.x) << c.what;
        EXPECT_EQ(c.calY, calibrated.y) << c.what;
        EXPECT_EQ(float((long(c.calX) * 1920 >> 12) + 100), display.x) << c.what;
        EXPECT_EQ(float((long(c.calY) * 1080 >> 12) + 50), display.y) << c.what;
        EXPECT_EQ(float((long(c.secondX) * 1920 >> 12) + 100), second.x) << c.what;
        EXPECT_EQ(float((long(c.secondY) * 1080 >> 12) + 50), second.y) << c.what;
    }
}

TEST_F(MultiPointCorrectionTest, ShapesScaleWithTheDisplayAndLengthsWithTheAxisOfTheirAngle)
{
    boardtest::Settings().SetBoardDisplayRectangle(number, tagRECT{0, 0, 2048, 1024}, 0);
    CMultiPointCorrection correction(*board, number, 144);
    const struct {
        float angle;
        float lengthScale;
    } cases[] = {{0, 0.5f}, {90, 0.25f}, {30, 0.5f}, {-90, 0.25f}};
    for (const auto& c : cases) {
        float a = 100, b = 100, width = 40, height = 40, angle = c.angle, unscaled = 7, lengthA = 80, lengthB = 8;
        correction.ScalePointData(a, b, width, height, angle, unscaled, lengthA, lengthB);
        EXPECT_EQ(50.0f, a);
        EXPECT_EQ(25.0f, b);
        EXPECT_EQ(20.0f, width);
        EXPECT_EQ(10.0f, height);
        EXPECT_EQ(c.angle, angle);
        EXPECT_EQ(7.0f, unscaled);
        EXPECT_FLOAT_EQ(80 * c.lengthScale, lengthA) << c.angle;
        EXPECT_FLOAT_EQ(8 * c.lengthScale, lengthB) << c.angle;
    }
}

TEST_F(MultiPointCorrectionTest, TheDisplayRectangleIsReadAtSetUpNotPerPoint)
{
    boardtest::Settings().SetBoardDisplayRectangle(number, tagRECT{0, 0, 2048, 1024}, 0);
    CMultiPointCorrection correction(*board, number, 144);
    boardtest::Settings().SetBoardDisplayRectangle(number, tagRECT{0, 0, 4096, 4096}, 0);
    float a = 100, b = 100, width = 40, height = 40, angle = 0, unscaled = 7, lengthA = 80, lengthB = 8;
    correction.ScalePointData(a, b, width, height, angle, unscaled, lengthA, lengthB);
    EXPECT_EQ(50.0f, a) << "the rectangle of the set-up";
    EXPECT_EQ(25.0f, b);
    correction.SetUp(144);
    a = 100;
    b = 100;
    correction.ScalePointData(a, b, width, height, angle, unscaled, lengthA, lengthB);
    EXPECT_EQ(100.0f, a) << "a new set-up reads it again";
    EXPECT_EQ(100.0f, b);
}

}  // namespace
