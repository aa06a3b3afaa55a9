// The fit of the first pointer's heights onto the second's, the slider's slope steps and the
// calibration command's bytes.

#include <gtest/gtest.h>

#include <vector>

#include "CalibrationFit.h"

namespace calibrationfittests {

using Bytes = std::vector<unsigned char>;

TEST(CalibrationFit, TheCentrePointIsTheOneNearestTheMiddleTheFirstOfEquals)
{
    const struct {
        CalibrationStroke stroke;
        QPoint centre;
    } cases[] = {
        {{QPoint(100, 5), QPoint(2000, 6), QPoint(2040, 7), QPoint(3000, 8)}, QPoint(2040, 7)},
        {{QPoint(2046, 1), QPoint(2048, 2)}, QPoint(2046, 1)},
        {{QPoint(4095, 9)}, QPoint(4095, 9)},
        {{}, QPoint(0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentrePoint(c.stroke), c.centre) << c.stroke.size();
}

TEST(CalibrationFit, TopAndBottomAreTheExtremesOfTheCentrePoints)
{
    const CalibrationStrokes strokes = {{QPoint(2047, 2000), QPoint(100, 50)},
                                        {QPoint(0, 4000), QPoint(2050, 1000)},
                                        {QPoint(2047, 3000)}};
    int top = 0, bottom = 0;
    ASSERT_TRUE(TopAndBottom(strokes, top, bottom));
    EXPECT_EQ(top, 1000);
    EXPECT_EQ(bottom, 3000);
    EXPECT_FALSE(TopAndBottom({}, top, bottom));
}

TEST(CalibrationFit, TheExampleFitsSlopeAndOffsetAndTheSliderStepsFineTuneThem)
{
    float m = 0, b = 0;
    ASSERT_TRUE(FitSlopeAndOffset(1000, 3000, 1010, 3050, m, b));
    EXPECT_EQ(m, 1.02f);
    EXPECT_EQ(b, -10.0f);
    EXPECT_EQ(SliderFromSlope(m), 199) << "199.9998 truncated";
    EXPECT_EQ(SlopeFromSlider(199), 1.0199f);
    const float tuned = SlopeFromSlider(199);
    const float offset = static_cast<float>(1010 - static_cast<double>(tuned) * 1000);
    EXPECT_NEAR(offset, -9.9f, 1e-4);
    EXPECT_EQ(CalibrationCommand(tuned, offset), (Bytes{0xA4, 0x61, 0x00, 0x00, 0x00, 0xC6, 0xFF, 0x9E}));
}

TEST(CalibrationFit, EqualTopAndBottomGiveNoFitAndLeaveTheValues)
{
    float m = 1.5f, b = 2.5f;
    EXPECT_FALSE(FitSlopeAndOffset(2000, 2000, 1000, 3000, m, b));
    EXPECT_EQ(m, 1.5f);
    EXPECT_EQ(b, 2.5f);
}

TEST(CalibrationFit, TheCommandTruncatesTowardZeroAndKeepsWithinSixteenBits)
{
    const struct {
        float m;
        float b;
        Bytes values;  // bytes 4 to 7
    } cases[] = {
        {1.0f, 0.0f, {0x00, 0x00, 0x00, 0x00}},
        {0.99995f, -0.05f, {0x00, 0x00, 0x00, 0x00}},
        {0.9f, -1.0f, {0xFC, 0x18, 0xFF, 0xF6}},
        {1.0f, 5000.0f, {0x00, 0x00, 0x7F, 0xFF}},
        {1.0f, -5000.0f, {0x00, 0x00, 0x80, 0x00}},
        {1.0f, 3276.8f, {0x00, 0x00, 0x7F, 0xFF}},
        {5.0f, 0.0f, {0x7F, 0xFF, 0x00, 0x00}},
        {-3.0f, 0.0f, {0x80, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        Bytes expected = {0xA4, 0x61, 0x00, 0x00};
        expected.insert(expected.end(), c.values.begin(), c.values.end());
        EXPECT_EQ(CalibrationCommand(c.m, c.b), expected) << c.m << " " << c.b;
    }
}

TEST(CalibrationFit, TheSliderOfASlopeIsTruncatedTowardZero)
{
    const struct {
        float m;
        int slider;
    } cases[] = {{1.0f, 0}, {1.00015f, 1}, {0.99985f, -1}, {1.20475f, 2047}, {0.5f, -5000}};
    for (const auto& c : cases)
        EXPECT_EQ(SliderFromSlope(c.m), c.slider) << c.m;
}

}  // namespace calibrationfittests
