#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "CAnnotationInkbased.h"
#include "CAtlStringA.h"

namespace stroke_point_text_test {

// The reference text, formatted in the C locale whatever the process's locale is.
class StrokePointText : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        m_saved = current ? current : "C";
        std::setlocale(LC_NUMERIC, "C");
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, m_saved.c_str()); }

    static std::string Expected(float x, float y)
    {
        char text[128];
        std::snprintf(text, sizeof text, "%.1f,%.1f ", x, y);
        return text;
    }
    static std::string Written(float x, float y)
    {
        CAtlStringA text("prefix ");
        AppendStrokePoint(text, x, y);
        return std::string(text.GetString()).substr(7);
    }

private:
    std::string m_saved;
};

TEST_F(StrokePointText, MatchesPrintfOnChosenValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Halves at the rounding digit (only some are exact in binary), negative zero, and extremes.
    const std::vector<float> values = {0.0f,      -0.0f,       0.05f,       0.15f,     0.25f,     0.35f,
                                       0.45f,     -0.05f,      -0.25f,      1.25f,     2.5f,      -2.75f,
                                       0.949999f, 0.95f,       9.95f,       99.95f,    -0.04f,    1e-30f,
                                       -1e-30f,   123456.75f,  8388607.5f,  16777215.f, 1e20f,    -3.4e38f,
                                       3.4e38f,   inf,         -inf,        std::numeric_limits<float>::denorm_min()};
    for (float x : values)
        for (float y : {0.5f, -12.35f, x})
            EXPECT_EQ(Expected(x, y), Written(x, y)) << x << ", " << y;
}

TEST_F(StrokePointText, MatchesPrintfOnManyValues)
{
    std::mt19937 random(60);
    std::uniform_real_distribution<float> board(-5000.0f, 5000.0f);
    std::uniform_int_distribution<int> twentieths(-200000, 200000);
    for (int i = 0; i < 200000; ++i) {
        const float x = board(random);
        const float y = float(twentieths(random)) / 20.0f;  // many near halves of a tenth
        ASSERT_EQ(Expected(x, y), Written(x, y)) << x << ", " << y;
    }
}

}  // namespace stroke_point_text_test
