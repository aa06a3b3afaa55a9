#include <gtest/gtest.h>

#include "TouchInfoTestSupport.h"

namespace MergedTouchSplitTestNs {

using namespace touchinfotest;

// The plain builder after a held finger (one by one) and a second finger (two by two). Board
// units equal sensor units, so a pair (camera 0 mid, camera 1 mid) reads as the point (x, y).
class MergedTouchSplit : public ::testing::Test {
protected:
    void SetUp() override { MakePlain(info); }

    // Camera 1's remembered blobs X = (100, 110), Y = (115, 128), held finger at 104 (near X);
    // camera 0's blobs mids 20 and 37.5, held finger at 20: both far distances 17.5, so neither
    // camera is ambiguous.
    void HoldThenSecondFinger()
    {
        SeeFrame(info, {{19, 21}}, {{103, 105}});
        SeeFrame(info, {{19, 21}, {36.5, 38.5}}, {{100, 110}, {115, 128}});
    }

    TouchInfo info;
};

TEST_F(MergedTouchSplit, PredictionFindsTheHeldBlobAndTheAmbiguousCamera)
{
    struct Row {
        const char* name;
        double held0, held1;  // the held finger's mids
        int heldBlob0, heldBlob1;
        bool ambiguous0, ambiguous1;
        bool splitExpected;
    } rows[] = {
        // Remembered mids: camera 0 at 50 and 80, camera 1 at 20 and 85.
        {"40 from blob 0, 10 from blob 1; 5 and 60", 90, 25, 1, 0, true, false, true},
        {"on blob 0 in both, camera 0's other blob within 50", 50, 20, 0, 0, true, false, true},
        {"far from both in camera 0, camera 1's other blob within 50", 10, 52, 0, 0, false, true, false},
    };
    for (const auto& row : rows) {
        TouchInfo fresh;
        MakePlain(fresh);
        SeeFrame(fresh, {{row.held0 - 1, row.held0 + 1}}, {{row.held1 - 1, row.held1 + 1}});
        SeeFrame(fresh, {{49, 51}, {79, 81}}, {{19, 21}, {84, 86}});
        SeeFrame(fresh, {{49, 51}, {79, 81}}, {{19, 86}});
        EXPECT_EQ(fresh.SplitExpected(), row.splitExpected) << row.name;
        EXPECT_EQ(fresh.HeldBlob(0), row.heldBlob0) << row.name;
        EXPECT_EQ(fresh.HeldBlob(1), row.heldBlob1) << row.name;
        EXPECT_EQ(fresh.Ambiguous(0), row.ambiguous0) << row.name;
        EXPECT_EQ(fresh.Ambiguous(1), row.ambiguous1) << row.name;
    }
}

TEST_F(MergedTouchSplit, HeldFingerFarFromBothBlobsExpectsNoSplit)
{
    SeeFrame(info, {{199, 201}}, {{103, 105}});
    SeeFrame(info, {{19, 21}, {36.5, 38.5}}, {{100, 110}, {115, 128}});
    const _GESTTOUCH touch = SeeFrame(info, {{19, 21}, {36.5, 38.5}}, {{95, 130}});
    EXPECT_FALSE(info.SplitExpected());
    EXPECT_FALSE(touch.bAlternativePairs);
    EXPECT_TRUE(touch.bMergedTargets);
}

TEST_F(MergedTouchSplit, MergedBlobSplitsOnTheSideItGrew)
{
    struct Row {
        const char* name;
        double first, second;  // camera 1's merged blob
        double otherMid;       // mid of the part that is not the held finger's
        int side;
        bool swapped;  // after the frame before in this table
    } rows[] = {
        {"grew high: the other part at the high end", 95, 130, (117 + 130) / 2.0, 2, false},
        {"grew low: the other part at the low end, order swapped", 90, 112, (90 + 103) / 2.0, 1, true},
        {"low again: no swap", 90, 112, (90 + 103) / 2.0, 1, false},
    };
    HoldThenSecondFinger();
    for (const auto& row : rows) {
        const _GESTTOUCH touch = SeeFrame(info, {{19, 21}, {36.5, 38.5}}, {{row.first, row.second}});
        ASSERT_TRUE(touch.bAlternativePairs) << row.name;
        EXPECT_EQ(info.SplitSideA(), row.side) << row.name;
        EXPECT_EQ(touch.bTargetOrderSwapped, row.swapped) << row.name;
        // The held finger: camera 0's held blob with the part of X, which is (100, 110).
        EXPECT_NEAR(touch.ptTouch[2].x, 20.0, 1e-9) << row.name;
        EXPECT_NEAR(touch.ptTouch[2].y, 105.0, 1e-9) << row.name;
        EXPECT_NEAR(touch.ptTouch[3].x, 37.5, 1e-9) << row.name;
        EXPECT_NEAR(touch.ptTouch[3].y, row.otherMid, 1e-9) << row.name;
        EXPECT_EQ(touch.ptTouch[4].x, -1.0) << row.name;
        EXPECT_EQ(touch.ptTouch[5].y, -1.0) << row.name;
        // The plain candidates: each of camera 0's blobs with the whole merged blob.
        EXPECT_NEAR(touch.ptTouch[0].y, (row.first + row.second) / 2, 1e-9) << row.name;
        EXPECT_NEAR(touch.ptTouch[1].x, 37.5, 1e-9) << row.name;
    }
}

TEST_F(MergedTouchSplit, AmbiguousMergedCameraGivesTheSecondReading)
{
    // Camera 0 merges; its remembered mids 50 and 80 are both near the held finger at 75.
    SeeFrame(info, {{74, 76}}, {{19, 21}});
    SeeFrame(info, {{45, 55}, {75, 85}}, {{19, 21}, {89, 91}});
    const _GESTTOUCH touch = SeeFrame(info, {{45, 85}}, {{19, 21}, {89, 91}});
    ASSERT_TRUE(info.Ambiguous(0));
    EXPECT_EQ(info.HeldBlob(0), 1);
    EXPECT_EQ(info.HeldBlob(1), 0);
    ASSERT_TRUE(touch.bAlternativePairs);
    // Held reading: the held finger (camera 1's blob 0, at 20) on Y's part (75, 85).
    EXPECT_NEAR(touch.ptTouch[2].x, 80.0, 1e-9);
    EXPECT_NEAR(touch.ptTouch[2].y, 20.0, 1e-9);
    EXPECT_NEAR(touch.ptTouch[3].y, 90.0, 1e-9);
    // The other reading: camera 1's blob 0 on X's part (45, 55), blob 1 on Y's.
    EXPECT_NEAR(touch.ptTouch[4].x, 50.0, 1e-9);
    EXPECT_NEAR(touch.ptTouch[4].y, 20.0, 1e-9);
    EXPECT_NEAR(touch.ptTouch[5].x, 80.0, 1e-9);
    EXPECT_NEAR(touch.ptTouch[5].y, 90.0, 1e-9);
    EXPECT_EQ(info.SplitSideA(), 6);
    EXPECT_EQ(info.SplitSideB(), 7);
}

TEST_F(MergedTouchSplit, PlainFramesClearTheSplitState)
{
    HoldThenSecondFinger();
    SeeFrame(info, {{19, 21}, {36.5, 38.5}}, {{95, 130}});
    ASSERT_EQ(info.SplitSideA(), 2);
    struct Row {
        const char* name;
        Blobs camera0, camera1;
    } rows[] = {
        {"one by one", {{19, 21}}, {{103, 105}}},
        {"two by two", {{19, 21}, {36.5, 38.5}}, {{100, 110}, {115, 128}}},
        {"empty", {}, {{103, 105}}},
    };
    for (const auto& row : rows) {
        TouchInfo copy = info;
        SeeFrame(copy, row.camera0, row.camera1);
        EXPECT_FALSE(copy.SplitExpected()) << row.name;
        EXPECT_FALSE(copy.Ambiguous(0) || copy.Ambiguous(1)) << row.name;
        EXPECT_EQ(copy.SplitSideA(), 0) << row.name;
        EXPECT_EQ(copy.SplitSideB(), 0) << row.name;
    }
}

}  // namespace MergedTouchSplitTestNs
