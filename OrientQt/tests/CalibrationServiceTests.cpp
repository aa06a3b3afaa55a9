// The camera calibration's target dialog against the real service with a simulated camera
// controller (a large wall): the commands of a successful run in order and the upload of the
// solved projections, the sampling rule, Escape, the failure boxes, the coefficient reply that
// arrives early and replies too short to read.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BigEndianBytes.h"
#include "Calibration.h"
#include "CalibrationDlg.h"
#include "CalibrationTestSupport.h"
#include "NetNamespace.h"

namespace {

using calibrationtest::BoxAnswerer;
using calibrationtest::Bytes;
using calibrationtest::kServiceWaitMs;
using orienttest::Within;
using zbtest::LoggedFrame;

constexpr int kNamespaceMs = 110000;
constexpr int kModel = 149;
constexpr uint8_t kLensTarget = 0x32;
constexpr uint8_t kRawTarget = 8;
constexpr uint8_t kTargets = 15;

// The large wall's targets of the base sequence.
class WallDlg : public calibrationtest::CalibrationView<CCalibrationDlg> {
public:
    WallDlg(int board, int model, CO_PRECISION precision, QRect rect, QWidget* parent, int screen)
        : CalibrationView(board, model, precision, rect, parent, screen)
    {
        lensTarget = kLensTarget;
        rawColumnTarget = kRawTarget;
    }
};

class WallRun : public CCalibration {
public:
    explicit WallRun(int model = kModel)
        : CCalibration(1, model, CALIBRATION_TYPE_LARGE_WALL, CO_PRECISION_15_POINTS)
    {
    }
    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override
    {
        return new WallDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, index);
    }
    WallDlg* Dialog() const { return static_cast<WallDlg*>(m_dialogs.value(0, nullptr)); }
};

class CalibrationWithService : public calibrationtest::CalibrationServiceTest {
protected:
    void StartService() { CalibrationServiceTest::StartService(kModel); }

    // Shown; the dialog asks for the lenses at once.
    void ShowRun(int model = kModel)
    {
        m_run = std::make_unique<WallRun>(model);
        m_run->show();
        m_dialog = m_run->Dialog();
        ASSERT_TRUE(m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    }

    // Shown and sampling the first target.
    void ShowAndSample(int model = kModel)
    {
        ASSERT_NO_FATAL_FAILURE(ShowRun(model));
        ASSERT_TRUE(Within([&] { return m_dialog->State() == 5; })) << Log() << Board().Log().Text();
    }

    // The pen held on target i (as the cameras see it) for `samples` reports, then lifted.
    void Hold(int target, int samples)
    {
        const tagZBSDK_ORIENT_PTS point = m_dialog->BoardPoints().at(target);
        CalibrationServiceTest::Hold(point.X, point.Y, samples);
    }

    // Every target sampled with camera 0 seeing each at one column: nothing to solve.
    void SampleUnsolvable()
    {
        for (int i = 0; i < kTargets; ++i) {
            const tagZBSDK_ORIENT_PTS point = m_dialog->BoardPoints().at(i);
            const float other = static_cast<float>(m_answers.Camera(1).Column(point.X, point.Y));
            for (int k = 0; k < 5; ++k)
                Send(m_answers.ColumnReport(320.0f, other, 3));
            Send(m_answers.ColumnReport(320.0f, other, 0));
            if (i + 1 < kTargets)
                ASSERT_TRUE(Within([&] { return m_dialog->Current() == i + 1 && m_dialog->State() == 5; })) << i;
        }
    }

    void TearDown() override
    {
        m_run.reset();
        CalibrationServiceTest::TearDown();
    }

    std::unique_ptr<WallRun> m_run;
    QPointer<WallDlg> m_dialog;
};

const Bytes kRawOn = {kRawTarget, 0, 0, 3, 3};
const Bytes kRawOff = {kRawTarget, 0, 0, 3, 0};
const Bytes kCancel = {4, 1, kTargets};

// The alignment statuses that fail a run and the texts of their boxes.
const struct {
    uint8_t status;
    const char* text;
} kAlignmentFailures[] = {
    {0, "A communication error occurred when orienting the ZENTA Board W510 series cameras. Start the orientation "
        "procedure again."},
    {1, "The ZENTA Board W510 series is unable to restart. Disconnect all cables, and then reconnect them."},
};

// The board's sample settings are read (42: samples, 44: tolerance); camera bars and the
// two-camera board widen the grid's borders; every target has its slot, however many.
TEST_F(CalibrationWithService, ConstructionReadsTheSampleSettingsAndPlacesTheGrid)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    CZBSDK2BoardSettings settings(m_core.get());
    settings.ZBSDKSetBoardIntSetting(ZBSDK_BIS_STABLE_CALIBRATE_POINTS, 1, 7);
    settings.ZBSDKSetBoardIntSetting(ZBSDK_BIS_CHANGE_FOR_CALIBRATE_POINTS, 1, 13);
    ASSERT_TRUE(
        Within([&] { return settings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_CHANGE_FOR_CALIBRATE_POINTS, 1) == 13; }));
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        int model;
        bool widened;
    } cases[] = {{149, false}, {147, false}, {144, true}, {155, true}, {150, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        WallDlg dialog(1, c.model, CO_PRECISION_15_POINTS, screen, nullptr, 0);
        EXPECT_EQ(dialog.Required(), 7);
        EXPECT_EQ(dialog.Tolerance(), 13);
        EXPECT_EQ(dialog.State(), 1);
        ASSERT_EQ(dialog.Count(), kTargets);
        COrientPoints expected;
        if (c.widened)
            expected.SetBorderOverride(1280 / 41 - 9, 1024 / 41 - 9);
        expected.InitializePoints(CO_PRECISION_15_POINTS, 1280, 1024);
        for (int i = 0; i < kTargets; ++i) {
            int x = 0, y = 0;
            expected.GetPointToDraw(i, x, y);
            EXPECT_EQ(dialog.Target(i), QPoint(x, y)) << i;
        }
    }
    COrientPoints plain;
    plain.InitializePoints(CO_PRECISION_15_POINTS, 1280, 1024);
    int x = 0, y = 0;
    plain.GetPointToDraw(0, x, y);
    EXPECT_NE(WallDlg(1, 144, CO_PRECISION_15_POINTS, screen, nullptr, 0).Target(0), QPoint(x, y));

    // Twenty targets: the last one's run is kept in its own slot, and the alignment counts 20.
    WallDlg twenty(1, kModel, CO_PRECISION_20_POINTS, screen, nullptr, 0);
    ASSERT_EQ(twenty.Count(), 20);
    twenty.Enter(5, 19);
    for (int k = 0; k < 7; ++k)
        twenty.onRawColumn(3, 100.0f + k, 200.0f);
    EXPECT_EQ(twenty.State(), 7);
    EXPECT_EQ(twenty.Column(0, 19), 103.0);
    EXPECT_EQ(twenty.Column(1, 19), 200.0);
    twenty.triangulationControl(4, 1);
    EXPECT_TRUE(Within([&] { return CountFrom(0x0F, {4, 1, 20}) == 1; }));
}

TEST_F(CalibrationWithService, ASuccessfulRunSendsTheCommandsInOrderAndUploadsTheSolvedProjections)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndSample());
    ASSERT_EQ(m_dialog->Count(), kTargets);
    EXPECT_EQ(m_dialog->Focal(1), static_cast<float>(camera_model::rightCamera().focal));
    EXPECT_EQ(m_dialog->Centre(0), static_cast<float>(camera_model::leftCamera().centre));
    for (int i = 0; i < kTargets; ++i) {
        ASSERT_NO_FATAL_FAILURE(Hold(i, 5));
        if (i + 1 < kTargets)
            ASSERT_TRUE(Within([&] { return m_dialog->Current() == i + 1 && m_dialog->State() == 5; })) << i;
    }
    BoxAnswerer boxes;
    ASSERT_TRUE(Within([&] { return !m_dialog || !m_dialog->isVisible(); })) << Board().Log().Text() << Log();
    EXPECT_TRUE(boxes.Seen().isEmpty()) << boxes.Seen().join("\n").toStdString();

    std::vector<std::pair<int, Bytes>> expected = {
        {0xAC, {kLensTarget, 0}}, {0xAC, {kLensTarget, 1}}, {0x0F, {1, 0xFF, kTargets}}, {0xB1, kRawOn},
        {0xB1, kRawOff},          {0x0F, {1, 1, kTargets}}, {0x12, {}},                  {0x0F, {2, 1, kTargets}},
        {0x0F, {3, 1, kTargets}}, {0xB1, kRawOff}};
    ASSERT_TRUE(Within([&] { return Commands().size() >= expected.size(); })) << Board().Log().Text();
    const std::vector<LoggedFrame> commands = Commands();
    ASSERT_EQ(commands.size(), expected.size()) << Board().Log().Text();
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(commands[k].command, expected[k].first) << k;
        if (expected[k].first != 0x12)
            EXPECT_EQ(commands[k].payload, expected[k].second) << k;
    }
    // 12 00 60 and two cameras' six doubles.
    EXPECT_EQ(commands[6].bytes.size() >= 99u, true);
    EXPECT_EQ(commands[6].payload.size(), 98u);
    EXPECT_EQ(Bytes(commands[6].payload.begin(), commands[6].payload.begin() + 2), (Bytes{0x00, 0x60}));

    // The upload is the solve, and the solve predicts the columns the cameras saw.
    ASSERT_EQ(m_answers.Uploads().size(), 1u);
    const std::vector<double> upload = m_answers.Uploads().at(0);
    ASSERT_EQ(upload.size(), 12u);
    const std::vector<tagZBSDK_ORIENT_PTS> points = m_dialog->BoardPoints();
    for (int camera = 0; camera < 2; ++camera) {
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(upload[6 * camera + k], m_dialog->Coefficients(camera)[k]) << camera << " " << k;
        for (int i = 0; i < kTargets; ++i)
            EXPECT_NEAR(camera_model::projectColumn(upload.data() + 6 * camera, points[i].X, points[i].Y),
                        m_answers.Camera(camera).Column(points[i].X, points[i].Y), 0.05)
                << camera << " " << i;
    }
    EXPECT_EQ(m_dialog->State(), 1);
    EXPECT_EQ(m_dialog->BackHint(), "Wait until the calibration procedure is complete.");

    // The display rectangle was stored with the last target.
    int top = -1, left = -1, bottom = -1, right = -1;
    CZBSDK2BoardSettings settings(m_core.get());
    ASSERT_TRUE(Within([&] {
        settings.ZBSDKGetBoardDisplayRectangle(1, &top, &left, &bottom, &right);
        return bottom == 1024 && right == 1280;
    }));
    EXPECT_EQ(top, 0);
    EXPECT_EQ(left, 0);
}

// Solved, the run waits for the controller's acknowledgement with the last target painted as
// taken and the line that asks the user to wait.
TEST_F(CalibrationWithService, ASolvedRunShowsItsTargetTakenWhileTheControllerAcknowledges)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    m_answers.SetControlStatus(1, 7);  // no acknowledgement of the start
    ASSERT_NO_FATAL_FAILURE(ShowAndSample());
    for (int i = 0; i < kTargets; ++i) {
        // The cross has come to rest on the target.
        ASSERT_TRUE(Within([&] { return m_dialog->CrossAt() == m_dialog->Target(i); })) << i;
        ASSERT_NO_FATAL_FAILURE(Hold(i, 5));
        if (i + 1 < kTargets)
            ASSERT_TRUE(Within([&] { return m_dialog->Current() == i + 1 && m_dialog->State() == 5; })) << i;
    }
    ASSERT_TRUE(Within([&] { return m_dialog->State() == 8; })) << Board().Log().Text();
    EXPECT_EQ(m_dialog->Cross(), CCODlgBase::kGreenCross);
    EXPECT_EQ(m_dialog->BackHint(), "Wait until the calibration procedure is complete.");
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(m_answers.Uploads().empty());
}

// The end of sampling stores the dialog's rectangle as the board's (top, left, bottom, right) and
// switches the raw columns off.
TEST_F(CalibrationWithService, TheEndOfSamplingStoresTheDialogsRectangle)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    WallDlg dialog(1, kModel, CO_PRECISION_15_POINTS, QRect(100, 50, 800, 600), nullptr, 0);
    dialog.endCalibrate();
    int top = -1, left = -1, bottom = -1, right = -1;
    CZBSDK2BoardSettings settings(m_core.get());
    EXPECT_TRUE(Within([&] {
        settings.ZBSDKGetBoardDisplayRectangle(1, &top, &left, &bottom, &right);
        return top == 50 && left == 100 && bottom == 650 && right == 900;
    })) << top << " " << left << " " << bottom << " " << right;
    EXPECT_TRUE(Within([&] { return CountFrom(0xB1, kRawOff) == 1; }));
}

// Tolerance 20, five samples (the service's defaults for a large wall): each case samples one
// target and the stored column is the single-precision mean of the run that was accepted.
TEST_F(CalibrationWithService, ATargetIsTakenAfterFiveSteadySamplesOfOneRun)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndSample());
    ASSERT_EQ(m_dialog->Tolerance(), 20);
    ASSERT_EQ(m_dialog->Required(), 5);
    struct Sample {
        float a, b;
        uint8_t status;
    };
    const struct {
        const char* name;
        std::vector<Sample> samples;
        int accepted;  // the samples of the accepted run: the last ones
    } cases[] = {
        {"five steady samples",
         {{100.9f, 200.2f, 3}, {110.0f, 205.0f, 3}, {119.0f, 210.0f, 3}, {115.0f, 199.0f, 3}, {101.0f, 201.0f, 3}},
         5},
        {"a change of 20 restarts the run",
         {{100.9f, 200.2f, 3}, {110.0f, 205.0f, 3}, {120.5f, 205.0f, 3}, {121.0f, 204.0f, 3}, {139.0f, 210.0f, 3},
          {125.0f, 199.0f, 3}, {102.0f, 190.0f, 3}},
         5},
        {"a column of 0.0 drops the run",
         {{100.9f, 200.2f, 3}, {110.0f, 205.0f, 3}, {0.0f, 205.0f, 3}, {300.0f, 400.0f, 3}, {301.0f, 401.0f, 3},
          {302.0f, 402.0f, 3}, {303.0f, 403.0f, 3}, {304.0f, 404.0f, 3}},
         5},
        {"another status drops the run, a lift outside a run is ignored",
         {{100.0f, 200.0f, 3}, {101.0f, 201.0f, 3}, {101.0f, 201.0f, 1}, {101.0f, 201.0f, 0}, {50.0f, 60.0f, 3},
          {51.0f, 61.0f, 3}, {52.0f, 62.0f, 3}, {53.0f, 63.0f, 3}, {54.0f, 64.0f, 3}},
         5},
        {"a column of 0.0 starts a run when none is under way",
         {{0.0f, 200.0f, 3}, {1.0f, 201.0f, 3}, {2.0f, 202.0f, 3}, {3.0f, 203.0f, 3}, {4.0f, 204.0f, 3}},
         5},
    };
    int target = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Sample& s : c.samples)
            Send(m_answers.ColumnReport(s.a, s.b, s.status));
        ASSERT_TRUE(Within([&] { return m_dialog->State() == 6; })) << Board().Log().Text();
        EXPECT_EQ(m_dialog->Current(), target + 1);
        float sum[2] = {0, 0};
        for (size_t k = c.samples.size() - c.accepted; k < c.samples.size(); ++k) {
            sum[0] += c.samples[k].a;
            sum[1] += c.samples[k].b;
        }
        EXPECT_EQ(m_dialog->Column(0, target), static_cast<double>(sum[0] / c.accepted));
        EXPECT_EQ(m_dialog->Column(1, target), static_cast<double>(sum[1] / c.accepted));
        // Held on: ignored until the pen lifts.
        Send(m_answers.ColumnReport(1.0f, 2.0f, 3));
        Send(m_answers.ColumnReport(1.0f, 2.0f, 0));
        ASSERT_TRUE(Within([&] { return m_dialog->State() == 5; }));
        ++target;
    }
}

TEST_F(CalibrationWithService, EscapeSwitchesTheRawColumnsOffAndCancelsTheAlignment)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndSample());
    ASSERT_NO_FATAL_FAILURE(Hold(0, 5));
    ASSERT_TRUE(Within([&] { return m_dialog->Current() == 1; }));
    const size_t before = Commands().size();
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible());
    ASSERT_TRUE(Within([&] { return Commands().size() >= before + 2; })) << Board().Log().Text();
    const std::vector<LoggedFrame> commands = Commands();
    ASSERT_EQ(commands.size(), before + 2);
    EXPECT_TRUE(commands[before].IsFrom(0xB1));
    EXPECT_EQ(commands[before].payload, kRawOff);
    EXPECT_TRUE(commands[before + 1].IsFrom(0x0F));
    EXPECT_EQ(commands[before + 1].payload, kCancel);
}

// Other keys are the target dialog's: Left steps back to the previous target, and nothing is sent.
TEST_F(CalibrationWithService, KeysOtherThanEscapeStepBackAsInEveryTargetDialog)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndSample());
    ASSERT_NO_FATAL_FAILURE(Hold(0, 5));
    ASSERT_TRUE(Within([&] { return m_dialog->Current() == 1 && m_dialog->State() == 5; }));
    const size_t before = Commands().size();
    QTest::keyClick(m_dialog, Qt::Key_Left);
    EXPECT_EQ(m_dialog->Current(), 0);
    EXPECT_TRUE(m_dialog->isVisible());
    QTest::qWait(0);
    EXPECT_EQ(Commands().size(), before);
}

// A coefficient reply 0 is taken whatever the state: the controller is told the coefficients
// are in, and the next acknowledgement finishes.
TEST_F(CalibrationWithService, ACoefficientReplyWhileSamplingJumpsToTakenCoefficients)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    m_answers.SetControlStatus(2, 7);  // an answer that changes nothing
    ASSERT_NO_FATAL_FAILURE(ShowAndSample());
    Send({0x12, {0x00, 0x05}});  // not 0: nothing
    Send({0x12, {0x00, 0x00}});
    ASSERT_TRUE(Within([&] { return m_dialog->State() == 10; })) << Board().Log().Text();
    ASSERT_TRUE(Within([&] { return CountFrom(0x0F, {2, 1, kTargets}) == 1; }));
    EXPECT_EQ(m_dialog->State(), 10);
    EXPECT_TRUE(m_dialog->isVisible());
}

// The service ends the orientation on an alignment status 0 or 1 of this family and keeps it from
// its clients, so the replies are handed to the dialog as the client library would.
TEST_F(CalibrationWithService, AlignmentStatusesZeroAndOneShowTheirBoxesAndStop)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    for (const auto& c : kAlignmentFailures) {
        SCOPED_TRACE(c.status);
        ASSERT_NO_FATAL_FAILURE(ShowAndSample());
        const size_t offs = CountFrom(0xB1, kRawOff);
        BoxAnswerer boxes;
        unsigned char reply[] = {c.status};
        m_dialog->OnRawDataFromController(1, 0x0F, reply, 1);
        EXPECT_EQ(boxes.Seen(), QStringList{QString("Calibration|") + c.text});
        EXPECT_TRUE(boxes.DefaultIsYes());
        EXPECT_EQ(m_dialog->State(), 1);
        EXPECT_FALSE(m_dialog->isVisible());
        EXPECT_TRUE(Within([&] { return CountFrom(0xB1, kRawOff) == offs + 1; }));
        m_run.reset();
    }
}

// Over the wire, the service hands an alignment status 0 or 1 to the program from the two-camera
// board only (the boxes show and the run stops); from the other camera boards it ends the
// orientation instead and keeps the reply, so the dialog goes on waiting until Escape.
TEST_F(CalibrationWithService, AnAlignmentFailureFromTheControllerShowsItsBoxWhereTheServiceForwardsIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    constexpr int kTwoCameraBoard = 150;
    ASSERT_NO_FATAL_FAILURE(
        CalibrationServiceTest::StartService(zbtest::QuickStandardProtocol2Profile(0x09), kTwoCameraBoard));
    for (const auto& c : kAlignmentFailures) {
        SCOPED_TRACE(c.status);
        m_answers.SetControlStatus(1, c.status);
        const size_t offs = CountFrom(0xB1, kRawOff);
        BoxAnswerer boxes;
        ASSERT_NO_FATAL_FAILURE(ShowRun(kTwoCameraBoard));
        ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << Board().Log().Text();
        EXPECT_EQ(boxes.Seen(), QStringList{QString("Calibration|") + c.text});
        EXPECT_EQ(m_dialog->State(), 1);
        EXPECT_TRUE(Within([&] { return CountFrom(0xB1, kRawOff) == offs + 1; }));
        m_run.reset();
    }
}

TEST_F(CalibrationWithService, AnAlignmentFailureOfAWallEndsTheServicesOrientationAndTheDialogWaits)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    m_answers.SetControlStatus(1, 0);
    BoxAnswerer boxes;
    ASSERT_NO_FATAL_FAILURE(ShowAndSample());
    // The service's cancel: the correction setting given back (device control 02 [04 ..]) after
    // the failed start.
    const auto cancelled = [&] {
        bool started = false;
        for (const LoggedFrame& frame : Board().Log().Entries()) {
            started = started || (frame.IsTo(0x0F) && frame.payload == Bytes{0});
            if (started && frame.IsFrom(0x02) && !frame.payload.empty() && frame.payload[0] == 0x04)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(Within(cancelled)) << Board().Log().Text();
    QTest::qWait(0);
    EXPECT_TRUE(boxes.Seen().isEmpty()) << boxes.Seen().join("\n").toStdString();
    EXPECT_EQ(m_dialog->State(), 5);
    EXPECT_TRUE(m_dialog->isVisible());
    const size_t cancels = CountFrom(0x0F, kCancel);
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_TRUE(Within([&] { return CountFrom(0x0F, kCancel) == cancels + 1; })) << Board().Log().Text();
}

TEST_F(CalibrationWithService, ASolveThatFailsShowsTheTriangulationBoxAndStops)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndSample());
    ASSERT_NO_FATAL_FAILURE(SampleUnsolvable());
    BoxAnswerer boxes;
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << Board().Log().Text();
    EXPECT_EQ(boxes.Seen(), QStringList{"Calibration|A triangulation calculation error occurred. Start the "
                                        "orientation procedure again."});
    EXPECT_TRUE(m_answers.Uploads().empty());
    // Off after the last target, on again before the box, off when it closes.
    ASSERT_TRUE(Within([&] { return CountFrom(0xB1, kRawOff) == 2; }));
    EXPECT_EQ(CountFrom(0xB1, kRawOn), 2u);
    EXPECT_EQ(CountFrom(0x0F, {1, 1, kTargets}), 0u);
}

// A subclass may dismiss the triangulation box while it is open: it goes, and the run stops.
TEST_F(CalibrationWithService, TheTriangulationBoxCanBeDismissedWhileOpen)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndSample());
    ASSERT_NO_FATAL_FAILURE(SampleUnsolvable());
    QPointer<QMessageBox> seen;
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible() && !seen) {
                seen = box;
                m_dialog->dismissErrorMessage();
            }
    });
    dismiss.start(10);
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << Board().Log().Text();
    EXPECT_TRUE(seen.isNull()) << "the box was deleted";
    EXPECT_EQ(m_dialog->State(), 1);
    m_dialog->dismissErrorMessage();  // none left: nothing
    EXPECT_TRUE(Within([&] { return CountFrom(0xB1, kRawOff) == 2; }));
}

// A lens reply one byte short is not read: only the full one that follows asks for camera 1.
TEST_F(CalibrationWithService, ALensReplyTooShortToReadIsIgnored)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    m_answers.SetLensReplyLength(41);
    ASSERT_NO_FATAL_FAILURE(ShowRun());
    ASSERT_TRUE(Board().Log().WaitForCount([](const LoggedFrame& f) { return f.IsTo(0xAC); }, 1, kServiceWaitMs));
    m_answers.SetLensReplyLength(0);
    Send(m_answers.Answer(0xAC, {kLensTarget, 0}).at(0));
    ASSERT_TRUE(Within([&] { return m_dialog->State() == 5; })) << Board().Log().Text();
    EXPECT_EQ(CountFrom(0xAC, {kLensTarget, 1}), 1u);
    EXPECT_EQ(m_dialog->Focal(0), static_cast<float>(camera_model::leftCamera().focal));
}

// Replies shorter than what is read from them change nothing and send nothing.
TEST_F(CalibrationWithService, RepliesTooShortToReadChangeNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndSample());
    const size_t before = Commands().size();
    unsigned char bytes[41] = {0x32, 0, 0, 3};
    BoxAnswerer boxes;
    for (const auto& [id, length] : std::vector<std::pair<int, int>>{
             {0xAC, 41}, {0xB2, 11}, {0xB1, 3}, {0x12, 1}, {0x0F, 0}}) {
        SCOPED_TRACE(id);
        m_dialog->OnRawDataFromController(1, id, bytes, length);
        EXPECT_EQ(m_dialog->State(), 5);
    }
    // A full switch reply in state 5 and an unknown id do nothing either.
    m_dialog->OnRawDataFromController(1, 0xB1, bytes, 4);
    m_dialog->OnRawDataFromController(1, 0x55, bytes, 41);
    EXPECT_EQ(m_dialog->State(), 5);
    EXPECT_TRUE(boxes.Seen().isEmpty());
    QTest::qWait(0);
    EXPECT_EQ(Commands().size(), before);
    // A whole reply of another board is taken.
    unsigned char taken[] = {0, 0};
    m_dialog->OnRawDataFromController(7, 0x12, taken, 2);
    EXPECT_TRUE(Within([&] { return CountFrom(0x0F, {2, 1, kTargets}) == 1; }));
}

// A lens reply is stored only while the lenses are asked for (camera 1 as camera 1, any other as
// camera 0), and moves the sequence on by its camera byte in any state.
TEST_F(CalibrationWithService, ALensReplyIsStoredByStateAndFollowedByItsCameraByte)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndSample());
    const struct {
        int state;
        uint8_t camera;
        int stored;  // the camera whose focal length becomes 500; -1: none
        int next;
        int command;  // 0xAC: camera 1 asked for; 0xB1: the raw columns switched on
    } cases[] = {
        {2, 0, 0, 3, 0xAC}, {3, 1, 1, 4, 0xB1}, {3, 2, 0, 4, 0xB1}, {5, 0, -1, 3, 0xAC}, {9, 1, -1, 4, 0xB1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state * 10 + c.camera);
        const float focal[2] = {m_dialog->Focal(0), m_dialog->Focal(1)};
        const size_t asked = CountFrom(0xAC, {kLensTarget, 1});
        const size_t on = CountFrom(0xB1, kRawOn);
        Bytes reply = m_answers.Answer(0xAC, {kLensTarget, c.camera}).at(0).payload;
        const float value = 500.0f;
        zbtest::PutBigEndianFloat(reply, 38, value);
        m_dialog->Enter(c.state, 0);
        m_dialog->OnRawDataFromController(1, 0xAC, reply.data(), static_cast<int>(reply.size()));
        EXPECT_EQ(m_dialog->State(), c.next);
        for (int camera = 0; camera < 2; ++camera)
            EXPECT_EQ(m_dialog->Focal(camera), camera == c.stored ? value : focal[camera]) << camera;
        if (c.command == 0xAC)
            EXPECT_TRUE(Within([&] { return CountFrom(0xAC, {kLensTarget, 1}) == asked + 1; }));
        else
            EXPECT_TRUE(Within([&] { return CountFrom(0xB1, kRawOn) == on + 1; }));
        // Let the controller's answers settle before the next case.
        ASSERT_TRUE(Within([&] { return m_dialog->State() == 5; })) << Board().Log().Text();
    }
}

}  // namespace
