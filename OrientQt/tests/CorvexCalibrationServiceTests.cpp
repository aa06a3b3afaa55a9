// The two-camera board's calibrations against the real service with a simulated two-camera
// controller: the standard dialog's spot-light windows, bezel rows and undistorted solve, the
// advanced dialog's pen tracking from the reports of both cameras with decoys, going back, a point
// left without measurement, and the choice of the dialog by the board's setting.

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "BezelCalibration/BezelIRPen.h"
#include "BigEndianBytes.h"
#include "CalibrationTestSupport.h"
#include "CorvexAdvancedCalibrationDlg.h"
#include "CorvexCalibration.h"
#include "CorvexNormalCalibrationDlg.h"
#include "NetNamespace.h"
#include "ServiceProcess.h"
#include "TestOutput.h"
#include "Triangulation/DDUtility.h"
#include "TwoCameraAnswers.h"
#include "TwoCameraBoardSupport.h"

namespace {

using calibrationtest::BoxAnswerer;
using calibrationtest::Bytes;
using zbtest::LoggedFrame;
using orienttest::Within;
using two_camera_board::Blob;
using two_camera_board::Camera;

constexpr int kNamespaceMs = 110000;
constexpr int kModel = 150;
const char kNoMeasurement[] =
    "Calibration|One of the Veraze Points doesn't have valid measurement. Start the orientation procedure again.";

template <class Dlg>
class CorvexView : public calibrationtest::CalibrationView<Dlg> {
public:
    static CorvexView* Of(CCODlgBase* dialog) { return static_cast<CorvexView*>(dialog); }
    int Cross() const { return this->m_nCrossImage; }
    QString FirstLine() const { return this->m_messageParts[0]; }
    // Ends the first target's flashing, as its timer would.
    void EndFlash()
    {
        for (int step = 0; step < 10 && this->m_bFlashTarget; ++step)
            this->flashTwiceTimerTimeout();
    }
};
using StandardView = CorvexView<CCorvexNormalCalibrationDlg>;
using AdvancedView = CorvexView<CCorvexAdvancedCalibrationDlg>;

class OpenCorvexRun : public CCorvexCalibration {
public:
    using CCorvexCalibration::CCorvexCalibration;
    CCODlgBase* Dialog() const { return m_dialogs.value(0, nullptr); }
    CO_PRECISION Precision() const { return m_precision; }
};

zbtest::SimulatedCamera Simulated(const Camera& camera)
{
    zbtest::SimulatedCamera simulated = calibrationtest::Simulated(camera.pinhole);
    for (int k = 0; k < 3; ++k)
        simulated.radial[k] = camera.lens.k[k];
    simulated.centre = camera.lens.centre;
    simulated.focal = camera.lens.focal;
    return simulated;
}

class CorvexWithService : public calibrationtest::CalibrationServiceTest {
protected:
    void SetUp() override
    {
        CalibrationServiceTest::SetUp();
        CBezelIRPen::CleanTargetsAndMeasurements(0, CBezelIRPen::kPoints);
    }

    // The service with the two-camera board, its calibration kind and cropping set.
    void StartBoard(unsigned int kind, unsigned int cropping)
    {
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(std::nullopt));
        auto simulator = Simulator(zbtest::TwoCameraControllerProfile());
        zbtest::CCameraControllerAnswers::Install(*simulator, m_board);
        EnterBoard(std::move(simulator));
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(calibrationtest::kServiceWaitMs));
        OpenClient();
        ASSERT_NO_FATAL_FAILURE(WaitForModel(kModel));
        CZBSDK2BoardSettings settings(m_core.get());
        settings.ZBSDKSetBoardIntSetting(ZBSDK_BIS_CORVEX_CALIBRATION_TYPE, 1, kind);
        settings.ZBSDKSetBoardIntSetting(ZBSDK_BIS_CORVEX_CROPPING, 1, cropping);
    }

    // Shown and sampling its first target; false when the run gave no dialog.
    template <class View>
    View* ShowRun(CO_PRECISION precision)
    {
        m_run = std::make_unique<OpenCorvexRun>(1, kModel, CALIBRATION_TYPE_CORVEX, precision);
        m_run->show();
        View* dialog = View::Of(m_run->Dialog());
        m_dialog = dialog;
        if (!dialog)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_TRUE(Within([&] { return dialog->State() == 5; })) << Board().Log().Text();
        return dialog;
    }

    void Send(const zbtest::SimulatorReply& reply) { Board().SendFrame(reply.command, reply.payload); }

    std::vector<Bytes> Payloads(int command) const
    {
        std::vector<Bytes> payloads;
        for (const LoggedFrame& frame : Board().Log().Entries())
            if (frame.IsFrom(command))
                payloads.push_back(frame.payload);
        return payloads;
    }

    void SaveShot(const char* name)
    {
        const QImage shot = m_dialog->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        ASSERT_TRUE(shot.save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name)));
    }

    void TearDown() override
    {
        m_run.reset();
        CBezelIRPen::CleanTargetsAndMeasurements(0, CBezelIRPen::kPoints);
        CalibrationServiceTest::TearDown();
    }

    two_camera_board::Board m_synthetic;
    std::shared_ptr<zbtest::CCameraControllerAnswers> m_board = std::make_shared<zbtest::CCameraControllerAnswers>(
        Simulated(m_synthetic.cameras[0]), Simulated(m_synthetic.cameras[1]));
    std::unique_ptr<OpenCorvexRun> m_run;
    QPointer<CCODlgBase> m_dialog;
};

// --- the standard dialog ---

struct Reading {
    float c0, r0, c1, r1;
};

class StandardWithService : public CorvexWithService {
protected:
    // Five resting reports of the reading, the last two with one camera's row 0.0 and the other's
    // moved (they store neither row), then the lift; waits for the next target unless it was the last.
    void Touch(StandardView* dialog, int target, const Reading& r)
    {
        for (int k = 0; k < 3; ++k)
            Send(zbtest::LongColumnReport(r.c0, r.r0, r.c1, r.r1));
        Send(zbtest::LongColumnReport(r.c0, 0.0f, r.c1, r.r1 + 7));
        Send(zbtest::LongColumnReport(r.c0, r.r0 + 7, r.c1, 0.0f));
        Send(zbtest::LongColumnReport(r.c0, r.r0, r.c1, r.r1, 0));
        if (target + 1 < dialog->Count())
            ASSERT_TRUE(Within([&] { return dialog->Current() == target + 1 && dialog->State() == 5; }))
                << target << "\n" << Board().Log().Text();
    }

    static Reading Arbitrary(int i) { return {100.0f + 20 * i, 90.0f + i, 520.0f - 20 * i, 95.0f + i}; }
};

Bytes Window(int camera, int x, int y, int w, int h)
{
    auto hi = [](int v) { return static_cast<uint8_t>(v >> 8); };
    auto lo = [](int v) { return static_cast<uint8_t>(v); };
    return {0x35, static_cast<uint8_t>(camera), hi(x), lo(x), hi(y), lo(y), hi(w), lo(w), hi(h), lo(h)};
}

// Cropping on, six targets: the windows of the first target when sampling starts, of each next
// target from the earlier targets' readings, cut to the image; the bezel row data of the corner
// targets after the last.
TEST_F(StandardWithService, SixTargetsGetTheirSpotLightWindowsAndTheCornersBezelRows)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(0, 1));
    StandardView* dialog = ShowRun<StandardView>(CO_PRECISION_6_POINTS);
    ASSERT_TRUE(dialog);
    ASSERT_EQ(6, dialog->Count());
    EXPECT_EQ(dialog->FirstLine(), "Press center of target and hold until the target moves.");
    // 502 + 139 passes the image's 640 columns: the width becomes 138.
    ASSERT_TRUE(Within([&] {
        return Payloads(0xB5) == std::vector<Bytes>{Window(0, 340, 40, 201, 169), Window(1, 502, 35, 138, 159)};
    })) << Board().Log().Text();
    ASSERT_NO_FATAL_FAILURE(SaveShot("corvex-standard.png"));

    std::vector<Reading> readings;
    for (int i = 0; i < 6; ++i)
        readings.push_back(Arbitrary(i));
    readings[0].c1 = 200.9f;  // 200 - 217 is below 0
    readings[4].c0 = 500.0f;  // 669 is past the last column
    BoxAnswerer boxes;
    for (int i = 0; i < 6; ++i)
        ASSERT_NO_FATAL_FAILURE(Touch(dialog, i, readings[i]));
    ASSERT_TRUE(Within([&] { return !Payloads(0xAF).empty(); })) << Board().Log().Text();
    // A failed solve switches the raw columns on again: the first target's windows may follow.
    const std::vector<Bytes> windows = Payloads(0xB5);
    ASSERT_GE(windows.size(), 12u);
    // Target 1: camera 0 cut to 160 columns; camera 1 at x 0, y = 95 - 17.
    EXPECT_EQ(windows[2], Window(0, 480, 40, 160, 169));
    EXPECT_EQ(windows[3], Window(1, 0, 78, 48, 38));
    // Target 2 from target 1's readings (camera 0: 120 - 510 below 0).
    EXPECT_EQ(windows[4], Window(0, 0, 71, 101, 41));
    EXPECT_EQ(windows[5], Window(1, 130, 75, 71, 41));
    // Target 5: camera 0 at the last column, one column wide; camera 1 from target 1.
    EXPECT_EQ(windows[10], Window(0, 639, 94 - 21, 1, 37));
    EXPECT_EQ(windows[11], Window(1, 500 - 324, 96 - 20, 69, 41));

    // AF 09 00 03, then bottom left, top right, bottom right, top left, bottom left, bottom right,
    // each as camera 0's column and row, camera 1's column and row: the row 0.0 stored nothing.
    const Bytes data = Payloads(0xAF).at(0);
    ASSERT_EQ(195u, data.size());
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 3), (Bytes{9, 0, 3}));
    const int order[] = {1, 4, 5, 0, 1, 5};
    for (int g = 0; g < 6; ++g) {
        const Reading& r = readings[order[g]];
        const double expected[] = {r.c0, r.r0, r.c1, r.r1};
        for (int v = 0; v < 4; ++v)
            EXPECT_NEAR(expected[v], zbtest::ReadBigEndianDouble(data.data() + 3 + 32 * g + 8 * v), 1e-4) << g << "/" << v;
    }
}

// Cropping on: going back sends the windows of the target gone back to again.
TEST_F(StandardWithService, GoingBackSendsTheWindowsOfTheTargetAgain)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(0, 1));
    StandardView* dialog = ShowRun<StandardView>(CO_PRECISION_6_POINTS);
    ASSERT_TRUE(dialog);
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(Touch(dialog, i, Arbitrary(i)));
    ASSERT_TRUE(Within([&] { return Payloads(0xB5).size() == 8u; })) << Board().Log().Text();
    const std::vector<Bytes> before = Payloads(0xB5);
    QTest::keyClick(dialog, Qt::Key_Backspace);
    EXPECT_EQ(2, dialog->Current());
    ASSERT_TRUE(Within([&] { return Payloads(0xB5).size() == 10u; })) << Payloads(0xB5).size();
    const std::vector<Bytes> after = Payloads(0xB5);
    EXPECT_EQ(before[4], after[8]);
    EXPECT_EQ(before[5], after[9]);
}

// The order of the bezel row data follows the grid; nine targets have no windows.
TEST_F(StandardWithService, BezelRowsFollowTheGridAndNineTargetsHaveNoWindows)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(0, 1));
    const struct {
        CO_PRECISION precision;
        std::vector<int> order;
        size_t windows;
    } cases[] = {
        {CO_PRECISION_15_POINTS, {2, 12, 14, 0, 2, 14}, 30},
        {CO_PRECISION_9_POINTS, {2, 6, 8, 0, 2, 8}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order[1]);
        const size_t data = Payloads(0xAF).size();
        const size_t windows = Payloads(0xB5).size();
        StandardView* dialog = ShowRun<StandardView>(c.precision);
        ASSERT_TRUE(dialog);
        BoxAnswerer boxes;
        for (int i = 0; i < dialog->Count(); ++i)
            ASSERT_NO_FATAL_FAILURE(Touch(dialog, i, Arbitrary(i % 8)));
        ASSERT_TRUE(Within([&] { return Payloads(0xAF).size() == data + 1; })) << Board().Log().Text();
        if (c.windows == 0)
            EXPECT_EQ(windows, Payloads(0xB5).size());
        else
            EXPECT_GE(Payloads(0xB5).size(), windows + c.windows);
        const Bytes rows = Payloads(0xAF).back();
        ASSERT_EQ(195u, rows.size());
        for (size_t g = 0; g < 6; ++g) {
            const Reading r = Arbitrary(c.order[g] % 8);
            EXPECT_NEAR(r.c0, zbtest::ReadBigEndianDouble(rows.data() + 3 + 32 * g), 1e-4) << g;
            EXPECT_NEAR(r.r1, zbtest::ReadBigEndianDouble(rows.data() + 3 + 32 * g + 24), 1e-4) << g;
        }
        ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); }));
        // Destroyed short of its target count, the dialog cancels with the controller.
        const Bytes cancel = {4, 1, static_cast<uint8_t>(dialog->Count())};
        const size_t cancels = CountFrom(0x0F, cancel);
        m_run.reset();
        EXPECT_TRUE(Within([&] { return CountFrom(0x0F, cancel) == cancels + 1; }));
    }
}

// The controller reports the lenses' distorted columns; the upload maps the targets to the
// undistorted ones. Short reports are ignored.
TEST_F(StandardWithService, ColumnsAreUndistortedBeforeTheSolve)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(0, 0));
    StandardView* dialog = ShowRun<StandardView>(CO_PRECISION_6_POINTS);
    ASSERT_TRUE(dialog);
    const std::vector<tagZBSDK_ORIENT_PTS> targets = dialog->BoardPoints();
    // The service hands on whole reports only; handed one of 19 bytes, the dialog reads none of it
    // (its first 12 bytes would be a column report of the camera calibration).
    Bytes shortReport = zbtest::LongColumnReport(300, 120, 300, 130).payload;
    shortReport.resize(19);
    for (int k = 0; k < 8; ++k)
        dialog->OnRawDataFromController(1, 0xB2, shortReport.data(), static_cast<int>(shortReport.size()));
    EXPECT_EQ(0, dialog->Current());
    BoxAnswerer boxes;
    for (int i = 0; i < 6; ++i) {
        const double x = targets[i].X, y = targets[i].Y;
        const Camera* c = m_synthetic.cameras;
        ASSERT_NO_FATAL_FAILURE(Touch(dialog, i,
                                      {static_cast<float>(c[0].lens.distort(c[0].idealColumn(x, y))), 120.0f,
                                       static_cast<float>(c[1].lens.distort(c[1].idealColumn(x, y))), 130.0f}));
        if (i == 0)
            EXPECT_TRUE(Payloads(0xB5).empty());
    }
    ASSERT_TRUE(Within([&] { return m_board->Uploads().size() == 1; })) << Board().Log().Text();
    EXPECT_TRUE(boxes.Seen().isEmpty()) << boxes.Seen().join("\n").toStdString();
    const std::vector<double> upload = m_board->Uploads().at(0);
    for (int camera = 0; camera < 2; ++camera)
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(camera_model::projectColumn(upload.data() + 6 * camera, targets[i].X, targets[i].Y),
                        m_synthetic.cameras[camera].idealColumn(targets[i].X, targets[i].Y), 0.05)
                << camera << "/" << i;
}

// --- the advanced dialog ---

class AdvancedWithService : public CorvexWithService {
protected:
    static const int kReports = 15;
    static const long long kStep = 20000;
    static const long long kCameraOffset = 7000;

    AdvancedView* ShowAdvanced(CO_PRECISION precision = CO_PRECISION_9_POINTS)
    {
        AdvancedView* dialog = ShowRun<AdvancedView>(precision);
        if (dialog) {
            dialog->EndFlash();
            m_targets = dialog->BoardPoints();
        }
        return dialog;
    }

    // Where the other hand rests while the pen is at target k.
    static two_camera_board::Point HandAt(int k)
    {
        const two_camera_board::Point places[6] = {{2900, 2100}, {1300, 900}, {3300, 3000},
                                                   {700, 2200},  {1800, 3500}, {2500, 1200}};
        return places[k];
    }

    // The reports of the pen held on target k for kReports reports, the last one lifting it; beside it
    // a fixed reflection in camera 1, a blob above the band at two targets, a second blob both
    // cameras see at target 1 and one camera 0 saw seconds before the pen at target 2. `penRowShift` moves camera 1's pen off its band. Checks the cross after each one.
    void Touch(AdvancedView* dialog, int k, int penRowShift = 0)
    {
        // The cross glides to target k and ends red there; reports handled before that end would
        // have their green painted over until the next one, so the glide is played out first.
        ASSERT_TRUE(Within([&] { return dialog->Current() == k; })) << k;
        dialog->EndMove();
        ASSERT_EQ(CCODlgBase::kRedCross, dialog->Cross()) << k;
        const long long base = 20000000LL * (k + 1) + m_timeBase;
        if (k == 2) {
            // Seen by camera 0 alone, seconds before the pen.
            for (int i = 0; i < 12; ++i)
                Send(zbtest::OrientDataReport(two_camera_board::orientReport(
                    base - 3000000 + i * kStep,
                    {Camera::spot(520, m_synthetic.cameras[0].bezelRow + 20, 3, 6, 7000 + m_idBase, 180,
                                  i == 11 ? 0 : 1)},
                    0, {})));
        }
        for (int i = 0; i < kReports; ++i) {
            const int state = i == kReports - 1 ? 0 : 1;
            std::vector<Blob> blobs[2];
            for (int camera = 0; camera < 2; ++camera) {
                const Camera& c = m_synthetic.cameras[camera];
                Blob pen = c.blobAt(m_targets[k].X, m_targets[k].Y, 1000 * (camera + 1) + k + m_idBase, 200);
                if (camera == 1 && penRowShift != 0) {
                    pen.rowStart = static_cast<uint16_t>(pen.rowStart + penRowShift);
                    pen.rowEnd = static_cast<uint16_t>(std::min(255, pen.rowEnd + penRowShift));
                }
                pen.state = static_cast<uint8_t>(state);
                blobs[camera].push_back(pen);
                if (k != 1)
                    continue;
                Blob hand = c.blobAt(HandAt(k).x, HandAt(k).y, 3000 + 1000 * camera + k + m_idBase, 120);
                hand.state = static_cast<uint8_t>(state);
                blobs[camera].push_back(hand);
            }
            if (k == 1 || k == 3)
                blobs[0].push_back(Camera::spot(450 + 30 * k, 70, 4, 5, 5000 + k + m_idBase, 150, state));
            blobs[1].push_back(
                Camera::spot(150, m_synthetic.cameras[1].bezelRow + 20, 3, 6, 6000 + k + m_idBase, 140, state));
            const long long time = base + i * kStep;
            Send(zbtest::OrientDataReport(two_camera_board::orientReport(time, blobs[0], time + kCameraOffset,
                                                                         blobs[1])));
            if (i < 9)
                continue;
            // Green from the tenth report on, at the same target while the pen is held.
            if (i < kReports - 1)
                ASSERT_TRUE(Within([&] {
                    return dialog->Cross() == CCODlgBase::kGreenCross && dialog->Current() == k;
                })) << k << "/" << i << " tracks " << CBezelIRPen::m_arrTargets[0][k].GetCount() << "/"
                    << CBezelIRPen::m_arrTargets[1][k].GetCount() << " cross " << dialog->Cross() << " at "
                    << dialog->Current() << "\n" << Board().Log().Text();
        }
    }

    void TouchAndMove(AdvancedView* dialog, int k)
    {
        ASSERT_NO_FATAL_FAILURE(Touch(dialog, k));
        ASSERT_TRUE(Within([&] { return dialog->Current() == k + 1 && dialog->Cross() == CCODlgBase::kRedCross; }))
            << k;
    }

    std::vector<tagZBSDK_ORIENT_PTS> m_targets;
    long long m_timeBase = 0;
    int m_idBase = 0;
};

// Setting 58 = 1 gives six targets whatever the run was built with; the pen's reports turn each
// target green while held and move on at the lift; the upload maps the targets to the pen's
// undistorted columns although decoys were seen.
TEST_F(AdvancedWithService, TracksThePenThroughTheReportsAndUploadsItsCalibration)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(1, 1));
    AdvancedView* dialog = ShowAdvanced(CO_PRECISION_15_POINTS);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(6, dialog->Count());
    EXPECT_EQ(CO_PRECISION_6_POINTS, m_run->Precision());
    EXPECT_EQ(dialog->FirstLine(), "Press center of target until it turns green.");
    ASSERT_NO_FATAL_FAILURE(SaveShot("corvex-advanced.png"));
    // A report of another status, and one whose counts announce more than the frame holds, count
    // for nothing.
    const Blob pen = m_synthetic.cameras[0].blobAt(m_targets[0].X, m_targets[0].Y, 77, 200);
    const Blob pen1 = m_synthetic.cameras[1].blobAt(m_targets[0].X, m_targets[0].Y, 78, 200);
    const Bytes report = two_camera_board::orientReport(1, {pen}, 1, {pen1});
    const Bytes overlong = two_camera_board::orientReport(1, {pen}, 1, std::vector<Blob>(16, pen1));
    ASSERT_GT(overlong.size(), 251u);
    for (int k = 0; k < 12; ++k) {
        Send(zbtest::OrientDataReport(report, 2));
        Send(zbtest::OrientDataReport(overlong));
    }
    // Then one good report: a track per camera, and no more.
    Blob marker0 = pen, marker1 = pen1;
    marker0.id = marker1.id = 79;
    Send(zbtest::OrientDataReport(two_camera_board::orientReport(2, {marker0}, 2, {marker1})));
    ASSERT_TRUE(Within([] {
        return CBezelIRPen::m_arrTargets[0][0].GetCount() == 1 && CBezelIRPen::m_arrTargets[1][0].GetCount() == 1;
    }));
    EXPECT_EQ(1u, CBezelIRPen::m_arrTargets[0][0][0].GetCount());
    BoxAnswerer boxes;
    for (int k = 0; k < 5; ++k)
        ASSERT_NO_FATAL_FAILURE(TouchAndMove(dialog, k));
    ASSERT_NO_FATAL_FAILURE(Touch(dialog, 5));
    ASSERT_TRUE(Within([&] { return m_board->Uploads().size() == 1; })) << Board().Log().Text();
    EXPECT_TRUE(boxes.Seen().isEmpty()) << boxes.Seen().join("\n").toStdString();
    EXPECT_EQ(1u, Payloads(0xAF).size());
    EXPECT_TRUE(Payloads(0xB5).empty());
    // Solved: the alignment control starts the upload of six points.
    const std::vector<Bytes> controls = Payloads(0x0F);
    EXPECT_NE(std::find(controls.begin(), controls.end(), Bytes{1, 1, 6}), controls.end());
    const std::vector<double> upload = m_board->Uploads().at(0);
    for (int camera = 0; camera < 2; ++camera) {
        const Camera& c = m_synthetic.cameras[camera];
        for (int k = 0; k < 6; ++k) {
            float lens[3] = {c.lens.k[0], c.lens.k[1], c.lens.k[2]};
            double undistorted = 0;
            const double x = m_targets[k].X, y = m_targets[k].Y;
            ASSERT_TRUE(DDUtility::undistortion(static_cast<float>(c.sensorColumn(x, y)), c.lens.centre, c.lens.focal,
                                                lens, undistorted));
            EXPECT_NEAR(undistorted, camera_model::projectColumn(upload.data() + 6 * camera, x, y), 0.5)
                << camera << "/" << k << " chosen " << dialog->Column(camera, k) << " pen " << c.sensorColumn(x, y)
                << " hand " << c.sensorColumn(HandAt(k).x, HandAt(k).y);
        }
    }
}

// Back at the first target forgets it; back from target 4 to 3 forgets the tracks and measurements
// of targets 3 to 5; touched again, the run completes.
TEST_F(AdvancedWithService, GoingBackForgetsTheTargetsFromTheNewOneOn)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(1, 0));
    AdvancedView* dialog = ShowAdvanced();
    ASSERT_TRUE(dialog);
    // Back at the first target: it stays there and forgets what it saw.
    const Blob first = m_synthetic.cameras[0].blobAt(m_targets[0].X, m_targets[0].Y, 4000, 200);
    Send(zbtest::OrientDataReport(two_camera_board::orientReport(1, {first}, 1, {first})));
    ASSERT_TRUE(Within([&] { return !CBezelIRPen::m_arrTargets[1][0].IsEmpty(); }));
    QTest::keyClick(dialog, Qt::Key_Backspace);
    EXPECT_EQ(0, dialog->Current());
    EXPECT_TRUE(CBezelIRPen::m_arrTargets[0][0].IsEmpty() && CBezelIRPen::m_arrTargets[1][0].IsEmpty());
    for (int k = 0; k < 4; ++k)
        ASSERT_NO_FATAL_FAILURE(TouchAndMove(dialog, k));
    // Held on target 4, then back.
    for (int i = 0; i < 3; ++i) {
        const Blob pen = m_synthetic.cameras[0].blobAt(m_targets[4].X, m_targets[4].Y, 4444, 200);
        Send(zbtest::OrientDataReport(two_camera_board::orientReport(1000 + i, {pen}, 1000 + i, {pen})));
    }
    ASSERT_TRUE(Within([&] { return CBezelIRPen::m_arrTargets[0][4].GetCount() == 1; }));
    QTest::keyClick(dialog, Qt::Key_Backspace);
    EXPECT_EQ(3, dialog->Current());
    EXPECT_EQ(CCODlgBase::kRedCross, dialog->Cross());
    for (int camera = 0; camera < 2; ++camera)
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(k < 3, !CBezelIRPen::m_arrMeasurements[camera][k].IsEmpty()) << camera << "/" << k;
            EXPECT_EQ(k < 3, !CBezelIRPen::m_arrTargets[camera][k].IsEmpty()) << camera << "/" << k;
        }
    BoxAnswerer boxes;
    m_timeBase = 500000000LL;
    m_idBase = 100;
    for (int k = 3; k < 5; ++k)
        ASSERT_NO_FATAL_FAILURE(TouchAndMove(dialog, k));
    ASSERT_NO_FATAL_FAILURE(Touch(dialog, 5));
    ASSERT_TRUE(Within([&] { return m_board->Uploads().size() == 1; })) << Board().Log().Text();
    EXPECT_TRUE(boxes.Seen().isEmpty()) << boxes.Seen().join("\n").toStdString();
}

// Camera 1 sees the pen of one target off the band: that point has no measurement left, its box
// shows, and nothing is solved or uploaded.
TEST_F(AdvancedWithService, APointWithoutMeasurementShowsItsBox)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(1, 0));
    AdvancedView* dialog = ShowAdvanced();
    ASSERT_TRUE(dialog);
    BoxAnswerer boxes;
    for (int k = 0; k < 5; ++k)
        ASSERT_NO_FATAL_FAILURE(k == 2 ? Touch(dialog, k, 90) : TouchAndMove(dialog, k));
    ASSERT_NO_FATAL_FAILURE(Touch(dialog, 5));
    ASSERT_TRUE(Within([&] { return !boxes.Seen().isEmpty() && !dialog->isVisible(); })) << Board().Log().Text();
    EXPECT_EQ(boxes.Seen(), QStringList{kNoMeasurement});
    EXPECT_TRUE(boxes.DefaultIsYes());
    EXPECT_EQ(1, dialog->State());
    EXPECT_TRUE(m_board->Uploads().empty());
    EXPECT_TRUE(Payloads(0xAF).empty());
}

// --- the choice ---

// A kind other than 0 or 1 gives no dialog: the run returns at once.
TEST_F(CorvexWithService, AnUnknownKindGivesNoDialogAndTheRunEnds)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    for (unsigned int kind : {2u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(kind);
        if (kind == 2u)
            ASSERT_NO_FATAL_FAILURE(StartBoard(kind, 1));
        CZBSDK2BoardSettings(m_core.get()).ZBSDKSetBoardIntSetting(ZBSDK_BIS_CORVEX_CALIBRATION_TYPE, 1, kind);
        OpenCorvexRun run(1, kModel, CALIBRATION_TYPE_CORVEX, CO_PRECISION_6_POINTS);
        EXPECT_EQ(0, run.process());
        EXPECT_EQ(nullptr, run.Dialog());
        EXPECT_FALSE(run.proceedWithOrient());
    }
    EXPECT_EQ(0u, Board().Log().Count([](const LoggedFrame& f) { return f.IsFrom(0xAC) || f.IsFrom(0xB1); }));
}

}  // namespace
