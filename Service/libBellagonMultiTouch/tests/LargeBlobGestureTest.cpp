#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RecognizerTestSupport.h"

namespace LargeBlobGestureTestNs {

using namespace recognizertest;

std::vector<std::string> KindsAndTypes(const std::vector<SeenEvent>& events)
{
    std::vector<std::string> seen;
    for (const SeenEvent& e : events)
        seen.push_back(std::string(1, e.kind) + " " + GestureTypeName(e.type));
    return seen;
}

using Names = std::vector<std::string>;

// ---- One large blob

TEST(BlobSwipeTest, BeginsOnlyOnceDown100MsAndMoreThan2FromWhereItCameDown)
{
    const struct {
        uint64_t after;  // since the blob came down
        double travel;   // from where it came down, along x
        bool begins;
    } rows[] = {
        {99, 3.0, false}, {100, 2.0, false}, {100, 2.01, true}, {100, -3.0, true}, {400, 10.0, true},
    };
    for (const auto& row : rows) {
        RecognizerRun run;
        EXPECT_TRUE(run.Feed(RecognizerRun::Blob(50, 30)));
        EXPECT_TRUE(run.Feed(RecognizerRun::Blob(50, 30), row.after / 2));  // lying still
        EXPECT_TRUE(run.sink.Take().empty()) << row.after;
        run.clock.Advance(row.after - row.after / 2);
        const bool result = run.Feed(RecognizerRun::Blob(50 + row.travel, 30), 0);
        const std::vector<SeenEvent> seen = run.sink.Take();
        EXPECT_EQ(row.begins ? Names{"B GEST_BLOBSWIPE"} : Names{}, KindsAndTypes(seen))
            << row.after << " ms, " << row.travel;
        EXPECT_EQ(!row.begins, result);
        if (row.begins) {
            EXPECT_FLOAT_EQ(float(50 + row.travel), seen[0].x);
            EXPECT_FLOAT_EQ(float(row.travel), run.recognizer.m_fSwipeDisplacement);
        }
    }
}

TEST(BlobSwipeTest, MovesOnceItLeavesTheBeginPositionThenEveryFrameAndEndsAtTheLast)
{
    RecognizerRun run;
    run.Feed(RecognizerRun::Blob(50, 30));
    run.Feed(RecognizerRun::Blob(55, 30), 100);
    ASSERT_EQ(Names{"B GEST_BLOBSWIPE"}, KindsAndTypes(run.sink.Take()));

    run.Feed(RecognizerRun::Blob(56.5, 31));  // within 2.0 of the Begin: no Move yet
    EXPECT_TRUE(run.sink.Take().empty());
    run.Feed(RecognizerRun::Blob(58, 31));
    run.Feed(RecognizerRun::Blob(58.1, 31));  // after the first Move, every frame moves
    std::vector<SeenEvent> moves = run.sink.Take();
    ASSERT_EQ((Names{"M GEST_BLOBSWIPE", "M GEST_BLOBSWIPE"}), KindsAndTypes(moves));
    EXPECT_FLOAT_EQ(3.0f, moves[0].dx);
    EXPECT_FLOAT_EQ(1.0f, moves[0].dy);
    EXPECT_NEAR(0.1f, moves[1].dx, 1e-4);

    run.Feed(RecognizerRun::NoTouch());
    std::vector<SeenEvent> end = run.sink.Take();
    ASSERT_EQ(Names{"E GEST_BLOBSWIPE"}, KindsAndTypes(end));
    EXPECT_NEAR(58.1f, end[0].x, 1e-4);
    EXPECT_EQ(0.0f, end[0].dx) << "a blob swipe ends with its last position only";
    ExpectSoundEvents(run.sink.all);
}

// ---- Several fingers

TEST(MultiFingerSwipeTest, BeginsAsSoonAsTheCentroidIsMoreThan8ToTheSide)
{
    const struct {
        double dx, dy;
        bool begins;
    } rows[] = {{8.0, 0.0, false}, {8.01, 0.0, true}, {-8.01, 0.0, true}, {0.0, 40.0, false}, {5.0, -40.0, false}};
    for (const auto& row : rows) {
        RecognizerRun run;
        run.Feed(RecognizerRun::Several(50, 30));
        // No minimum time: the same millisecond will do.
        run.Feed(RecognizerRun::Several(50 + row.dx, 30 + row.dy), 0);
        EXPECT_EQ(row.begins ? Names{"B GEST_MULTIFINGERSWIPE"} : Names{}, KindsAndTypes(run.sink.Take()))
            << row.dx << ", " << row.dy;
    }
}

TEST(MultiFingerSwipeTest, MovesCarryTheTravelAndTheEndItsTotal)
{
    RecognizerRun run;
    run.Feed(RecognizerRun::Several(80, 30, 4));
    run.Feed(RecognizerRun::Several(70, 30, 4));
    ASSERT_EQ(Names{"B GEST_MULTIFINGERSWIPE"}, KindsAndTypes(run.sink.Take()));
    run.Feed(RecognizerRun::Several(70.05, 33, 4));  // under 0.1 sideways: no Move
    EXPECT_TRUE(run.sink.Take().empty());
    run.Feed(RecognizerRun::Several(60, 31, 4));
    run.Feed(RecognizerRun::Several(50, 29, 4));
    std::vector<SeenEvent> moves = run.sink.Take();
    ASSERT_EQ((Names{"M GEST_MULTIFINGERSWIPE", "M GEST_MULTIFINGERSWIPE"}), KindsAndTypes(moves));
    EXPECT_FLOAT_EQ(-20.0f, moves[0].dx);
    EXPECT_EQ(0.0f, moves[0].dy);
    EXPECT_FLOAT_EQ(-30.0f, moves[1].dx);

    run.Feed(RecognizerRun::NoTouch());
    std::vector<SeenEvent> end = run.sink.Take();
    ASSERT_EQ(Names{"E GEST_MULTIFINGERSWIPE"}, KindsAndTypes(end));
    EXPECT_FLOAT_EQ(-30.0f, end[0].dx);
    EXPECT_EQ(0.0f, end[0].dy);
    EXPECT_FLOAT_EQ(50.0f, end[0].x);
    ExpectSoundEvents(run.sink.all);
}

TEST(MultiFingerSwipeTest, TwoTouchesFlaggedLargeSwipeByTheirCentroid)
{
    RecognizerRun run;
    run.Feed(RecognizerRun::LargePair(40, 30));
    run.Feed(RecognizerRun::LargePair(49, 30));
    std::vector<SeenEvent> seen = run.sink.Take();
    ASSERT_EQ(Names{"B GEST_MULTIFINGERSWIPE"}, KindsAndTypes(seen));
    EXPECT_FLOAT_EQ(49.0f, seen[0].x);
}

TEST(MultiFingerSwipeTest, ManyTouchesBeyondTheRecordsEntriesSwipeByTheirCentroid)
{
    RecognizerRun run;
    for (int count : {100, 250}) {
        _GESTTOUCH frame = RecognizerRun::Several(40, 30, count);
        run.Feed(frame);
        frame.ptCentroid.x = 60;
        run.Feed(frame);
    }
    EXPECT_EQ((Names{"B GEST_MULTIFINGERSWIPE", "M GEST_MULTIFINGERSWIPE", "M GEST_MULTIFINGERSWIPE"}),
              KindsAndTypes(run.sink.Take()));
}

// ---- Changing kinds

TEST(LargeBlobChangeTest, ASwipeEndsWhenTheFramesChangeKind)
{
    {
        RecognizerRun run;
        run.Feed(RecognizerRun::Blob(50, 30));
        run.Feed(RecognizerRun::Blob(55, 30), 100);
        run.Feed(RecognizerRun::Several(55, 30));
        EXPECT_EQ((Names{"B GEST_BLOBSWIPE", "E GEST_BLOBSWIPE"}), KindsAndTypes(run.sink.Take()));
        EXPECT_NE(0u, run.recognizer.m_dwMultiDownTime) << "the several touches came down";
    }
    {
        RecognizerRun run;
        run.Feed(RecognizerRun::Several(50, 30));
        run.Feed(RecognizerRun::Several(40, 30));
        run.Feed(RecognizerRun::Blob(40, 30));
        std::vector<SeenEvent> seen = run.sink.Take();
        ASSERT_EQ((Names{"B GEST_MULTIFINGERSWIPE", "E GEST_MULTIFINGERSWIPE"}), KindsAndTypes(seen));
        EXPECT_FLOAT_EQ(-10.0f, seen[1].dx);
        EXPECT_NE(0u, run.recognizer.m_dwBlobDownTime) << "the blob came down";
    }
    {
        RecognizerRun run;
        run.Feed(RecognizerRun::OneTouch(50, 30));
        run.Feed(RecognizerRun::OneTouch(50, 30));
        run.Feed(RecognizerRun::Blob(50, 30));
        EXPECT_EQ((Names{"B GEST_POINT", "E GEST_POINT"}), KindsAndTypes(run.sink.Take()));
    }
}

TEST(LargeBlobChangeTest, TwoFingerGesturesHoldBlobsBackFor200Ms)
{
    for (_GESTURE_TYPE type : {GEST_TWOFINGERSCALE, GEST_TWOFINGERROTATE, GEST_TWOFINGERTAP}) {
        for (bool several : {false, true}) {
            RecognizerRun run;
            run.recognizer.ActiveTwoFingerGesture(type, {40, 40}, run.Now());
            const auto frame = [&] { return several ? RecognizerRun::Several(60, 40) : RecognizerRun::Blob(60, 40); };
            EXPECT_FALSE(run.Feed(frame(), 199));
            EXPECT_TRUE(run.sink.Take().empty()) << GestureTypeName(type) << several;
            EXPECT_EQ(type, run.recognizer.GetGestureType());
            run.Feed(frame(), 1);
            EXPECT_EQ(Names{std::string("E ") + GestureTypeName(type)}, KindsAndTypes(run.sink.Take()))
                << several;
            EXPECT_EQ(GEST_NONE, run.recognizer.GetGestureType());
        }
    }
}

TEST(LargeBlobChangeTest, APanContinuesOnABlobAndBrieflyOnSeveralTouchesWhenClose)
{
    const struct {
        const char* name;
        bool several;
        uint64_t after;  // since the last two-finger frame
        double dx;
        const char* expected;  // "move", "nothing" or "end"
    } rows[] = {
        {"blob close", false, 10, 2.0, "move"},
        {"blob close, late", false, 5000, 1.0, "move"},
        {"blob too far", false, 10, 2.1, "nothing"},
        {"several close", true, 10, 2.0, "move"},
        {"several too far", true, 10, 2.1, "nothing"},
        {"several close after 100 ms", true, 100, 1.0, "end"},
    };
    for (const auto& row : rows) {
        RecognizerRun run;
        run.recognizer.ActiveTwoFingerGesture(GEST_TWOFINGERPAN, {40, 40}, run.Now());
        run.recognizer.m_bPivotMode = true;
        run.recognizer.m_ptPivot = {41, 41};
        const _GESTTOUCH frame =
            row.several ? RecognizerRun::Several(40 + row.dx, 40) : RecognizerRun::Blob(40 + row.dx, 40);
        run.Feed(frame, row.after);
        const Names seen = KindsAndTypes(run.sink.Take());
        const std::string expected = row.expected;
        if (expected == "move")
            EXPECT_EQ(Names{"M GEST_TWOFINGERPAN"}, seen) << row.name;
        else if (expected == "nothing")
            EXPECT_EQ(Names{}, seen) << row.name;
        else {
            EXPECT_EQ(Names{"E GEST_TWOFINGERPAN"}, seen) << row.name;
            EXPECT_TRUE(run.recognizer.m_bPivotMode) << "the pivot survives the end: " << row.name;
            EXPECT_FLOAT_EQ(41.0f, float(run.recognizer.m_ptPivot.x)) << row.name;
        }
    }
}

TEST(LargeBlobChangeTest, UndecidedFingersThatMovedHoldBlobsBackFor200Ms)
{
    for (bool several : {false, true}) {
        RecognizerRun run;
        run.recognizer.m_bClassifying = true;
        run.recognizer.m_bSignificantMotion = true;
        run.recognizer.m_dwLastTwoTouchTime = run.Now();
        const auto frame = [&](double x) { return several ? RecognizerRun::Several(x, 40) : RecognizerRun::Blob(x, 40); };
        EXPECT_FALSE(run.Feed(frame(60), 199));
        EXPECT_TRUE(run.recognizer.m_bClassifying);
        EXPECT_EQ(0u, several ? run.recognizer.m_dwMultiDownTime : run.recognizer.m_dwBlobDownTime);
        EXPECT_TRUE(run.Feed(frame(60), 1));
        EXPECT_FALSE(run.recognizer.m_bClassifying);
        EXPECT_NE(0u, several ? run.recognizer.m_dwMultiDownTime : run.recognizer.m_dwBlobDownTime);
        EXPECT_TRUE(run.sink.Take().empty());
    }
}

}  // namespace LargeBlobGestureTestNs
