// The board gesture chain's stages: the coordinate converter.

#include <gtest/gtest.h>

#include "CZentaGestureCoordConverter.h"
#include "MultiPointTestSupport.h"

namespace {

using multipointtest::EventAt;
using multipointtest::RecordingStage;

// Maps a raw point to display (x / 2, y + 1000); fails for negative x.
class HalvingCorrection : public IZentaGesturePointCorrection {
public:
    bool CorrectRawPt(CFPoint& raw, CFPoint& calibrated, CFPoint& display, CFPoint& displaySecond) override
    {
        ++calls;
        calibrated = raw;
        displaySecond = raw;
        display = CFPoint(raw.x / 2, raw.y + 1000);
        return raw.x >= 0;
    }
    int calls = 0;
};

TEST(CoordConverterTest, ScalesFromSourceToDestinationWithoutACorrection)
{
    const struct {
        float srcW, srcH, dstW, dstH;
        float x, y, outX, outY;
    } cases[] = {
        {1, 1, 1, 1, 123.25f, -7.5f, 123.25f, -7.5f},
        {4096, 4096, 1920, 1080, 2048, 4096, 960, 1080},
        {4096, 4096, 1920, 1080, 1, 1, 0.46875f, 0.263671875f},
    };
    for (const auto& c : cases) {
        RecordingStage next;
        CZentaGestureCoordConverter converter;
        converter.Initialize(&next, c.srcW, c.srcH, c.dstW, c.dstH);
        _GESTURE_EVENT e = EventAt(c.x, c.y, 513);
        EXPECT_EQ(7, converter.GestureMove(e));
        EXPECT_FLOAT_EQ(c.outX, e.ptContact.X()) << c.x;
        EXPECT_FLOAT_EQ(c.outY, e.ptContact.Y()) << c.y;
        ASSERT_EQ(1u, next.calls.size());
        EXPECT_EQ(513, next.calls[0].id);
    }
}

TEST(CoordConverterTest, TakesTheDisplayPointOfItsCorrectionForEveryOperation)
{
    RecordingStage next;
    HalvingCorrection correction;
    CZentaGestureCoordConverter converter;
    converter.Initialize(&next, &correction);
    converter.Initialize(&next, 2, 2, 1, 1);  // sizes do not matter with a correction
    _GESTURE_EVENT e = EventAt(200, 10);
    converter.GestureBegin(e);
    e = EventAt(300, 20);
    converter.GestureMove(e);
    e = EventAt(-4, 30);
    converter.GestureEnd(e);  // the display point even when the correction fails
    ASSERT_EQ(3u, next.calls.size());
    EXPECT_EQ("begin", next.calls[0].what);
    EXPECT_EQ(100.0f, next.calls[0].x);
    EXPECT_EQ(1010.0f, next.calls[0].y);
    EXPECT_EQ("move", next.calls[1].what);
    EXPECT_EQ(150.0f, next.calls[1].x);
    EXPECT_EQ("end", next.calls[2].what);
    EXPECT_EQ(-2.0f, next.calls[2].x);
    EXPECT_EQ(3, correction.calls);
}

TEST(CoordConverterTest, ExtendedEventsStopHereAndThresholdsGoOn)
{
    RecordingStage next;
    CZentaGestureCoordConverter converter;
    converter.Initialize(&next, 1, 1, 1, 1);
    _GESTURE_EVENT_EX ex;
    EXPECT_EQ(0, converter.GestureBeginEx(ex));
    EXPECT_EQ(0, converter.GestureMoveEx(ex));
    EXPECT_EQ(0, converter.GestureEndEx(ex));
    EXPECT_TRUE(next.calls.empty());
    converter.SetThresholds(2.5f);
    EXPECT_EQ(std::vector<float>({2.5f}), next.thresholds);
}

TEST(CoordConverterTest, WithoutANextStageEventsAreLeftAloneAndYield1)
{
    HalvingCorrection correction;
    CZentaGestureCoordConverter converter;
    converter.Initialize(nullptr, &correction);
    _GESTURE_EVENT e = EventAt(80, 80);
    EXPECT_EQ(1, converter.GestureBegin(e));
    EXPECT_EQ(1, converter.GestureMove(e));
    EXPECT_EQ(1, converter.GestureEnd(e));
    EXPECT_EQ(80.0f, e.ptContact.X());
    EXPECT_EQ(0, correction.calls);
    converter.SetThresholds(1.0f);
}

}  // namespace
