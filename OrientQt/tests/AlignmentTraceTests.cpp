// Tracing the alignment patterns: the boxes of a line, the nine patterns, ticking boxes off point
// by point, the depth check of the full pattern and the helpers beside them.

#include "AlignmentTestSupport.h"
#include "TessalyAlignmentStages.h"
#include "TessalyAlignmentSteps.h"
#include "TessalyAlignmentUtilities.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

const QRect kScreen(0, 0, 1024, 768);

class TracePatterns : public AlignmentModelTest {};
class TraceStep : public AlignmentModelTest {};

TEST(AlignmentUtilities, RoundToIntRoundsHalvesAwayFromZero)
{
    const std::pair<double, int> cases[] = {{2.5, 3},  {-2.5, -3}, {2.49, 2}, {-2.49, -2}, {0.0, 0},
                                            {0.5, 1},  {-0.5, -1}, {15.5, 16}, {-0.4, 0}, {7.0, 7}};
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(expected, CAlignmentUtilities::RoundToInt(x)) << x;
}

TEST(AlignmentUtilities, AspectRatioStringsByWidthOverHeight)
{
    const std::pair<QSize, const char*> cases[] = {
        {{1366, 768}, "16_9"},  {{1920, 1080}, "16_9"}, {{1701, 1000}, "16_9"},
        {{1700, 1000}, "16_10"}, {{1280, 800}, "16_10"}, {{1501, 1000}, "16_10"},
        {{1500, 1000}, "4_3"},  {{1280, 1024}, "4_3"},  {{1024, 768}, "4_3"},
    };
    for (const auto& [size, expected] : cases)
        EXPECT_EQ(QString(expected), CAlignmentUtilities::GetAspectRatioString(QRect(QPoint(7, 9), size)))
            << size.width() << " x " << size.height();
}

TEST(AlignmentUtilities, AdequateDepthNeedsAScaledPointInEveryBoxEdgesIncluded)
{
    const QList<QRect> boxes = {QRect(10, 10, 10, 10), QRect(40, 10, 10, 10)};
    // Scale 0.5: device (20, 20) is pixel (10, 10), the top left corner; (99, 39) is (49, 19).
    EXPECT_TRUE(CAlignmentUtilities::HasAdequateDepthPoints(
        boxes, {QVector3D(20, 20, 1), QVector3D(99, 39, 1)}, 0.5f, 0.5f));
    // (101, 39) truncates to (50, 19): outside the second box.
    EXPECT_FALSE(CAlignmentUtilities::HasAdequateDepthPoints(
        boxes, {QVector3D(20, 20, 1), QVector3D(101, 39, 1)}, 0.5f, 0.5f));
    EXPECT_FALSE(CAlignmentUtilities::HasAdequateDepthPoints(boxes, {}, 0.5f, 0.5f));
    EXPECT_TRUE(CAlignmentUtilities::HasAdequateDepthPoints({}, {}, 0.5f, 0.5f));
}

TEST(AlignmentUtilities, RotationsAreTurnsPlusSixteenthsAndBoxesAreAppended)
{
    CKnobInfo knobs;
    knobs.leftTurns = -1, knobs.leftTicks = 4, knobs.tiltTicks = -8, knobs.rightTurns = 2;
    double left = 0, tilt = 0, right = 0;
    CAlignmentUtilities::TicksAndTurnsToRotations(knobs, left, tilt, right);
    EXPECT_DOUBLE_EQ(-0.75, left);
    EXPECT_DOUBLE_EQ(-0.5, tilt);
    EXPECT_DOUBLE_EQ(2.0, right);

    QList<QRect> to = {QRect(1, 1, 1, 1)};
    CAlignmentUtilities::CopyBoundingBoxes({QRect(2, 2, 2, 2), QRect(3, 3, 3, 3)}, to);
    EXPECT_EQ((QList<QRect>{QRect(1, 1, 1, 1), QRect(2, 2, 2, 2), QRect(3, 3, 3, 3)}), to);
}

TEST(BoundingBoxes, HorizontalVerticalAndSlantedLinesOnTheSmallScreen)
{
    // The top middle: step (614 - 409) / 3 = 68, boxes a tenth of 768 high.
    EXPECT_EQ((QList<QRect>{QRect(409, 77, 68, 76), QRect(477, 77, 68, 76), QRect(545, 77, 51, 76),
                            QRect(596, 77, 17, 76)}),
              TracePatternBoxes(2, kScreen));
    EXPECT_EQ(TracePatternBoxes(2, kScreen),
              CAlignmentUtilities::CreateBoundingBoxes(409, 614, 115, 115, 3, kScreen));
    // The centre line: step (652 - 115) / 10 = 53, boxes a fifteenth of 1024 wide.
    const QList<QRect> vertical = TracePatternBoxes(4, kScreen);
    ASSERT_EQ(11, vertical.size());
    EXPECT_EQ(QRect(478, 115, 68, 53), vertical.at(0));
    EXPECT_EQ(QRect(478, 592, 68, 39), vertical.at(9));
    EXPECT_EQ(QRect(478, 631, 68, 13), vertical.at(10));
    // Down to the right: sx = 358 / 6 = 59, sy = 345 / 6 = 57.
    const QList<QRect> right = TracePatternBoxes(8, kScreen);
    ASSERT_EQ(7, right.size());
    EXPECT_EQ(QRect(483, 307, 118, 57), right.at(0));
    EXPECT_EQ(QRect(778, 634, 118, 14), right.at(6));
    // Down to the left: sx = -359 / 6 = -59 moves the box a further two steps left.
    const QList<QRect> left = TracePatternBoxes(7, kScreen);
    ASSERT_EQ(7, left.size());
    EXPECT_EQ(QRect(423, 307, 118, 57), left.at(0));
    EXPECT_EQ(QRect(128, 634, 118, 14), left.at(6));
    // A point line counts as horizontal.
    EXPECT_EQ(QRect(100, 62, 0, 76), CAlignmentUtilities::CreateBoundingBoxes(100, 100, 100, 100, 2, kScreen).at(0));
}

TEST(BoundingBoxes, EveryPatternHasItsBoxCountAndNoLineOverlapsItself)
{
    const int counts[] = {5, 4, 5, 11, 10, 10, 7, 7, 11};
    for (const QRect& screen : {kScreen, QRect(0, 0, 1366, 768), QRect(0, 0, 1280, 800),
                                QRect(0, 0, 1920, 1080), QRect(0, 0, 1280, 1024)}) {
        for (int pattern = 1; pattern <= 9; ++pattern) {
            SCOPED_TRACE(::testing::Message() << "pattern " << pattern << " on " << screen.width()
                                              << " x " << screen.height());
            const QList<QRect> boxes = TracePatternBoxes(pattern, screen);
            ASSERT_EQ(counts[pattern - 1], boxes.size());
            // Patterns 5 and 6 are two lines of five boxes; each line is checked on its own.
            const int line = pattern == 5 || pattern == 6 ? 5 : boxes.size();
            for (int i = 0; i < boxes.size(); ++i) {
                EXPECT_TRUE(screen.contains(boxes.at(i))) << i;
                EXPECT_GT(boxes.at(i).width() * boxes.at(i).height(), 0) << i;
                for (int j = i + 1; j < boxes.size() && j / line == i / line; ++j)
                    EXPECT_FALSE(boxes.at(i).intersects(boxes.at(j))) << i << " and " << j;
            }
        }
    }
    EXPECT_TRUE(TracePatternBoxes(0, kScreen).isEmpty());
    EXPECT_TRUE(TracePatternBoxes(10, kScreen).isEmpty());
}

TEST_F(TraceStep, PointsTickBoxesOffAndThePointAfterTheLastCompletesTheStep)
{
    const QList<QRect> boxes = {QRect(0, 0, 10, 10), QRect(20, 0, 10, 10), QRect(40, 0, 10, 10)};
    CTracePatternStep step(boxes, QString());
    EXPECT_EQ(QRect(0, 0, 0, 0), step.AddPoint(15, 5, 1, 1));  // between the boxes
    EXPECT_EQ(boxes, step.GetBoundingBoxes());
    EXPECT_EQ(boxes.at(1), step.AddPoint(29, 9, 1, 1));  // bottom right corner is inside
    EXPECT_EQ(QRect(0, 0, 0, 0), step.AddPoint(25, 5, 1, 1));  // already filled
    EXPECT_EQ(boxes.at(2), step.AddPoint(40, 0, 1, 1));
    EXPECT_EQ(boxes.at(0), step.AddPoint(5, 5, 1, 1));
    EXPECT_TRUE(step.GetBoundingBoxes().isEmpty());
    EXPECT_EQ((QList<QRect>{boxes.at(1), boxes.at(2), boxes.at(0)}), step.GetFilledBoundingBoxes());
    EXPECT_FALSE(step.IsStepComplete());
    EXPECT_EQ(QRect(0, 0, 0, 0), step.AddPoint(500, 500, 1, 1));
    EXPECT_TRUE(step.IsStepComplete());
    EXPECT_FALSE(step.IsStageComplete());
}

TEST_F(TraceStep, AnUnfinishedStepKeepsItsBoxesAndAFinishedOneTracesThemAnewKeepingDepthPoints)
{
    CTracePatternStep step({QRect(0, 0, 10, 10), QRect(20, 0, 10, 10)}, QString());
    step.AddDepthPoint(5, 6, 2.5);
    step.AddPoint(5, 5, 1, 1);
    step.Execute();
    EXPECT_EQ(1, step.GetBoundingBoxes().size());
    step.AddPoint(25, 5, 1, 1);
    step.AddPoint(25, 5, 1, 1);
    ASSERT_TRUE(step.IsStepComplete());
    step.Execute();
    EXPECT_FALSE(step.IsStepComplete());
    EXPECT_EQ(2, step.GetBoundingBoxes().size());
    EXPECT_TRUE(step.GetFilledBoundingBoxes().isEmpty());
    EXPECT_EQ((QList<QVector3D>{QVector3D(5, 6, 2.5f)}), step.GetDepthPoints());
}

TEST_F(TraceStep, ACornerPointFillsOnlyTheBoxThatComesFirst)
{
    struct Case {
        int pattern;
        int first, second;  // indices of the two boxes the point lies in
        QRect firstBox, secondBox;
    };
    const Case cases[] = {
        {5, 0, 5, QRect(119, 115, 68, 48), QRect(153, 77, 64, 76)},  // the vertical line first
        {6, 4, 5, QRect(854, 77, 16, 76), QRect(836, 115, 68, 48)},  // the top line first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        CTracePatternStep step(TracePatternBoxes(c.pattern, kScreen), QString());
        ASSERT_EQ(c.firstBox, step.GetBoundingBoxes().at(c.first));
        ASSERT_EQ(c.secondBox, step.GetBoundingBoxes().at(c.second));
        const QPoint corner = c.firstBox.intersected(c.secondBox).center();
        EXPECT_EQ(c.firstBox, step.AddPoint(corner.x(), corner.y(), 1, 1));
        EXPECT_TRUE(step.GetBoundingBoxes().contains(c.secondBox));
        EXPECT_EQ(c.secondBox, step.AddPoint(corner.x(), corner.y(), 1, 1));
    }
}

// Every box of the step filled by a point at its centre, a depth point there first when `depth`.
void TraceAllBoxes(CStep& step, bool depth, float scale)
{
    for (const QRect& box : step.GetBoundingBoxes()) {
        const QPoint c = box.center();
        if (depth)
            step.AddDepthPoint(int(c.x() / scale + 0.5f), int(c.y() / scale + 0.5f), 3.0);
        step.AddPoint(c.x(), c.y(), scale, scale);
    }
    step.AddPoint(0, 0, scale, scale);
}

TEST_F(TraceStep, AFullCoverageBoxWithoutDepthClearsAdequateDepthForTheRestOfTheStage)
{
    CTraceC stage(kScreen);
    const QList<CStep*> steps = stage.GetListSteps();
    ASSERT_EQ(7, steps.size());
    CKnobInfo knobs;
    knobs.adequateDepth = true;
    stage.Initialize({}, knobs, 0);
    TraceAllBoxes(*steps.at(0), true, 0.25f);
    EXPECT_TRUE(steps.at(0)->IsStepComplete());
    EXPECT_TRUE(steps.at(0)->GetKnobInfo().adequateDepth);
    ASSERT_TRUE(stage.NextStep());
    // The second trace gets tool points in its last box but no depth there.
    CStep* second = steps.at(1);
    const QRect bare = second->GetBoundingBoxes().last();
    for (const QRect& box : second->GetBoundingBoxes()) {
        const QPoint c = box.center();
        if (box != bare)
            second->AddDepthPoint(int(c.x() / 0.25f + 0.5f), int(c.y() / 0.25f + 0.5f), 3.0);
        second->AddPoint(c.x(), c.y(), 0.25f, 0.25f);
    }
    second->AddPoint(0, 0, 0.25f, 0.25f);
    EXPECT_FALSE(second->GetKnobInfo().adequateDepth);
    for (int i = 2; i < 6; ++i) {
        ASSERT_TRUE(stage.NextStep());
        TraceAllBoxes(*steps.at(i), true, 0.25f);
        EXPECT_FALSE(steps.at(i)->GetKnobInfo().adequateDepth) << i;
    }
    ASSERT_TRUE(stage.NextStep());
    EXPECT_FALSE(steps.at(6)->GetKnobInfo().adequateDepth);
    EXPECT_EQ(7, steps.at(6)->GetNextStage());  // some depth points: the depth correction
}

TEST_F(TraceStep, APartialCoverageStepNeverTouchesAdequateDepth)
{
    CTracePatternStep step({QRect(0, 0, 10, 10)}, QString());
    CKnobInfo knobs;
    knobs.adequateDepth = true;
    step.SetKnobInfo(knobs);
    TraceAllBoxes(step, false, 1.0f);
    EXPECT_TRUE(step.IsStepComplete());
    EXPECT_TRUE(step.GetKnobInfo().adequateDepth);
}

TEST_F(TraceStep, AReenteredStageRestoresItsBoxesAndKeepsTheDepthPoints)
{
    CTraceB stage(kScreen);
    const QList<CStep*> steps = stage.GetListSteps();
    ASSERT_EQ(6, steps.size());
    stage.Initialize({QVector3D(1, 1, 1)}, CKnobInfo(), 2);
    for (int i = 0; i < 4; ++i) {
        TraceAllBoxes(*steps.at(i), true, 0.25f);
        ASSERT_TRUE(stage.NextStep());
    }
    const int gathered = steps.at(4)->GetDepthPoints().size();
    EXPECT_EQ(1 + 5 + 4 + 5 + 11, gathered);
    CStep* first = stage.FirstStep();
    first->SetDepthPoints(steps.at(4)->GetDepthPoints());
    first->Execute();
    EXPECT_EQ(TracePatternBoxes(1, kScreen).size(), first->GetBoundingBoxes().size());
    EXPECT_FALSE(first->IsStepComplete());
    EXPECT_EQ(gathered, first->GetDepthPoints().size());
}

TEST_F(TracePatterns, StagesBuildTheirPatternsInOrderWithTheBackgroundOfTheAspectRatio)
{
    const QRect screen(0, 0, 1280, 800);
    CTracePartialCoverage partial(screen);
    CTraceFullCoverage full(screen);
    const std::pair<CStage*, std::vector<int>> stages[] = {{&partial, {1, 2, 3, 4}},
                                                           {&full, {5, 2, 6, 8, 7, 9}}};
    for (const auto& [stage, patterns] : stages) {
        const QList<CStep*> steps = stage->GetListSteps();
        ASSERT_EQ(int(patterns.size()), steps.size());
        for (int i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(patterns[i]);
            const bool withDepth = dynamic_cast<CTracePatternWithDepthStep*>(steps.at(i)) != nullptr;
            EXPECT_EQ(stage == &full, withDepth);
            EXPECT_EQ(TracePatternBoxes(patterns[i], screen), steps.at(i)->GetBoundingBoxes());
            const QPixmap expected = artwork::Pixmap(TracePatternPicture(patterns[i], "16_10"));
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(expected.toImage(), steps.at(i)->GetBackground().toImage());
        }
    }
    EXPECT_EQ(QString(":Images/TessalyAlignment/tessaly_pattern_4_16_10.png"),
              TracePatternPicture(4, "16_10"));
}

TEST_F(TracePatterns, EveryPatternPictureResolvesWithAndWithoutTheSlash)
{
    QList<QByteArray> seen;
    for (const char* aspect : {"4_3", "16_9", "16_10"}) {
        for (int pattern = 1; pattern <= 9; ++pattern) {
            const QString name = TracePatternPicture(pattern, aspect);
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(QFile::exists(name));
            const QImage plain(name);  // Qt's own lookup
            ASSERT_FALSE(plain.isNull());
            const QImage drawn = artwork::Pixmap(name).toImage();
            ASSERT_FALSE(drawn.isNull());
            EXPECT_EQ(drawn, artwork::Pixmap(QString(name).insert(1, '/')).toImage());
            const QByteArray pixels(reinterpret_cast<const char*>(drawn.constBits()), int(drawn.sizeInBytes()));
            EXPECT_FALSE(seen.contains(pixels));
            seen << pixels;
        }
    }
}

}  // namespace
