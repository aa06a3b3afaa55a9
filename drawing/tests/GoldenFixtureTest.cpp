#include "DrawingTestSupport.h"
#include "GoldenImage.h"
#include "TestSourceDir.h"

#include <QDir>

#include <cstdlib>

class GoldenFixture : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        unsetenv("ZB_UPDATE_GOLDENS");
        // Mismatches are written under the working folder: the sandbox here.
        QDir::setCurrent(QString::fromStdString(zbtest::SandboxPath("")));
        stored = QImage(QString::fromUtf8(ZB_TEST_SOURCE_DIR) + "/data/highlighter.png");
        ASSERT_FALSE(stored.isNull());
    }
    QImage stored;
};

TEST_F(GoldenFixture, ToleranceCountsChannelsAndPixels)
{
    EXPECT_TRUE(zbtest::MatchesGolden(stored, "highlighter"));
    QImage shifted = stored.convertToFormat(QImage::Format_ARGB32);
    const QRgb p = shifted.pixel(0, 0);
    shifted.setPixel(0, 0, qRgba(qRed(p) ^ 3, qGreen(p), qBlue(p), qAlpha(p)));
    EXPECT_FALSE(zbtest::MatchesGolden(shifted, "highlighter"));
    EXPECT_TRUE(zbtest::MatchesGolden(shifted, "highlighter", {3, 0}));
    EXPECT_TRUE(zbtest::MatchesGolden(shifted, "highlighter", {0, 1.0 / (60 * 40)}));
}

TEST_F(GoldenFixture, MismatchWritesActualAndDifference)
{
    QImage changed = stored.copy();
    changed.fill(Qt::black);
    const ::testing::AssertionResult result = zbtest::MatchesGolden(changed, "highlighter", {8, 0.5});
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("highlighter.diff.png"), std::string::npos);
    EXPECT_FALSE(QImage("golden-failures/highlighter.actual.png").isNull());
    EXPECT_FALSE(QImage("golden-failures/highlighter.diff.png").isNull());
    EXPECT_FALSE(zbtest::MatchesGolden(stored.copy(0, 0, 10, 10), "highlighter"));  // the size differs
    EXPECT_FALSE(zbtest::MatchesGolden(stored, "no-such-picture"));
}
