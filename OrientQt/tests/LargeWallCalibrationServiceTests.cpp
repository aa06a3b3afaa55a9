// The large wall's calibration against the real service with a simulated camera controller: the
// three-panel wall's targets from the data file of the drivers folder and its residual settings,
// a file too short or missing, the single-panel walls that use the screen's targets, the
// resizable window, and the orientation program calibrating a wall from its command line.

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CalibrationTestSupport.h"
#include "LargeWallCalibration.h"
#include "LargeWallCalibrationDlg.h"
#include "NetNamespace.h"
#include "ServiceProcess.h"
#include "Triangulation/DDUtility.h"

namespace {

using calibrationtest::BoxAnswerer;
using orienttest::Within;

constexpr int kNamespaceMs = 110000;
constexpr int kTargets = 15;
const char kIncomplete[] =
    "Large wall Calibration|The calibration data file has incomplete or corrupt data. Fix the file.";

using WallView = calibrationtest::CalibrationView<CLargeWallCalibrationDlg>;

class OpenWallRun : public CLargeWallCalibration {
public:
    using CLargeWallCalibration::CLargeWallCalibration;
    CCODlgBase* Dialog() const { return m_dialogs.value(0, nullptr); }
};

// Target i of the three-panel wall where the pen rests, on panel 2 (5 columns of 3 rows).
QPoint PanelTwoTarget(int i)
{
    return QPoint(400 + 800 * (i / 3), 600 + 1400 * (i % 3));
}

// A line of the data file: panels 0, 1 and 2 with separators of every kind.
std::string DataLine(QPoint p0, QPoint p1, QPoint p2)
{
    return std::to_string(p0.x()) + ", " + std::to_string(p0.y()) + ";" + std::to_string(p1.x()) + "\t" +
           std::to_string(p1.y()) + " ;; " + std::to_string(p2.x()) + "," + std::to_string(p2.y()) + "\n";
}

class LargeWallWithService : public calibrationtest::CalibrationServiceTest {
protected:
    void StartWall(int model)
    {
        m_model = model;
        ASSERT_NO_FATAL_FAILURE(StartService(model));
        std::remove(DataFile().c_str());
    }

    static std::string DataFile() { return CLargeWallCalibrationDlg::dataFilePath().toStdString(); }

    void WriteDataFile(const std::string& text) { std::ofstream(DataFile()) << text; }

    // Shown and sampling its first target.
    void ShowRun(int panel, bool resizable = false)
    {
        m_run = std::make_unique<OpenWallRun>(1, m_model, CALIBRATION_TYPE_LARGE_WALL, CO_PRECISION_15_POINTS, panel,
                                              resizable);
        m_run->show();
        m_dialog = WallView::Of(m_run->Dialog());
        ASSERT_TRUE(m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
        ASSERT_TRUE(Within([&] { return m_dialog->State() == 5; })) << Board().Log().Text();
    }

    // Every target sampled with the pen where `at` says; the run goes on by itself afterwards.
    void SampleAll(const std::function<QPoint(int)>& at)
    {
        for (int i = 0; i < kTargets; ++i) {
            const QPoint p = at(i);
            ASSERT_NO_FATAL_FAILURE(Hold(p.x(), p.y(), 5));
            if (i + 1 < kTargets)
                ASSERT_TRUE(Within([&] { return m_dialog->Current() == i + 1 && m_dialog->State() == 5; })) << i;
        }
    }

    unsigned int Setting(_ZBSDK_BOARD_INT_SETTING setting)
    {
        CZBSDK2BoardSettings settings(m_core.get());
        return settings.ZBSDKGetBoardIntSetting(setting, 1);
    }

    void TearDown() override
    {
        m_run.reset();
        CalibrationServiceTest::TearDown();
    }

    int m_model = 0;
    std::unique_ptr<OpenWallRun> m_run;
    QPointer<WallView> m_dialog;
};

TEST_F(LargeWallWithService, TheThreePanelWallSolvesItsPanelsTargetsFromTheFileAndStoresTheResiduals)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWall(149));
    EXPECT_EQ(DataFile().substr(DataFile().size() - 30), "/bin/DunlowCalibrationData.txt");
    // The file puts target 7 of panel 2 40 units right of where the pen rests.
    std::vector<QPoint> file;
    std::string text;
    for (int i = 0; i < kTargets; ++i) {
        file.push_back(PanelTwoTarget(i) + QPoint(i == 7 ? 40 : 0, 0));
        text += DataLine(QPoint(10 + i, 20 + i), QPoint(4100 + 3 * i, 900 - i), file.back());
    }
    WriteDataFile(text);
    ASSERT_NO_FATAL_FAILURE(ShowRun(2));
    ASSERT_NO_FATAL_FAILURE(SampleAll(PanelTwoTarget));
    BoxAnswerer boxes;
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible() && m_answers.Uploads().size() == 1; }))
        << Board().Log().Text();
    EXPECT_TRUE(boxes.Seen().isEmpty()) << boxes.Seen().join("\n").toStdString();
    std::vector<double> upload = m_answers.Uploads().at(0);
    // The solve fitted the file's positions: it predicts the columns there but for target 7.
    for (int camera = 0; camera < 2; ++camera)
        for (int i = 0; i < kTargets; ++i)
            if (i != 7)
                EXPECT_NEAR(camera_model::projectColumn(upload.data() + 6 * camera, file[i].x(), file[i].y()),
                            m_answers.Camera(camera).Column(PanelTwoTarget(i).x(), PanelTwoTarget(i).y()), 2.0)
                    << camera << " " << i;
    // The largest distances between the file's positions and where the upload places the columns.
    double largest[2] = {0, 0};
    for (int i = 0; i < kTargets; ++i) {
        double x = 0, y = 0;
        if (!DDUtility::triangulate(upload.data(), upload.data() + 6, m_dialog->Column(0, i), m_dialog->Column(1, i),
                                    x, y))
            continue;
        largest[0] = std::max(largest[0], std::fabs(x - file[i].x()));
        largest[1] = std::max(largest[1], std::fabs(y - file[i].y()));
    }
    ASSERT_GE(largest[0], 1.0);
    EXPECT_TRUE(Within([&] {
        return Setting(ZBSDK_BIS_TRIANGULATION_RESIDUAL_X) == static_cast<unsigned int>(largest[0]) &&
               Setting(ZBSDK_BIS_TRIANGULATION_RESIDUAL_Y) == static_cast<unsigned int>(largest[1]);
    })) << largest[0] << " " << largest[1] << " " << Setting(ZBSDK_BIS_TRIANGULATION_RESIDUAL_X);
}

// Without a whole panel of targets nothing is solved or uploaded: the box, then the run stops.
TEST_F(LargeWallWithService, AFileWithoutEveryTargetStopsBeforeTheSolve)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWall(149));
    std::string oneShort;
    for (int i = 0; i < kTargets; ++i)
        oneShort += i == 9 ? "120, 340\n" : DataLine(QPoint(1, 2), PanelTwoTarget(i), QPoint(5, 6));
    const struct {
        const char* name;
        bool file;
        std::string text;
        int panel;
    } cases[] = {
        {"the tenth line holds one pair", true, oneShort, 1},
        {"no file", false, "", 0},
        {"nine lines", true, oneShort.substr(0, oneShort.find("120, 340")), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(DataFile().c_str());
        if (c.file)
            WriteDataFile(c.text);
        const size_t offs = CountFrom(0xB1, {8, 0, 0, 3, 0});
        ASSERT_NO_FATAL_FAILURE(ShowRun(c.panel));
        ASSERT_NO_FATAL_FAILURE(SampleAll(PanelTwoTarget));
        BoxAnswerer boxes;
        ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << Board().Log().Text();
        EXPECT_EQ(boxes.Seen(), QStringList{kIncomplete});
        EXPECT_TRUE(boxes.DefaultIsYes());
        EXPECT_EQ(m_dialog->State(), 1);
        EXPECT_TRUE(m_answers.Uploads().empty());
        EXPECT_EQ(CountFrom(0x0F, {1, 1, kTargets}), 0u);
        // Off after the last target and again on stopping.
        EXPECT_TRUE(Within([&] { return CountFrom(0xB1, {8, 0, 0, 3, 0}) == offs + 2; }));
        m_run.reset();
    }
}

// The single-panel walls solve the screen's targets: no file is read, no residual written.
TEST_F(LargeWallWithService, TheSinglePanelWallUsesTheScreensTargetsAndWritesNoResiduals)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWall(147));
    WriteDataFile("1, 2\n");  // read, it would stop the run
    CZBSDK2BoardSettings settings(m_core.get());
    settings.ZBSDKSetBoardIntSetting(ZBSDK_BIS_TRIANGULATION_RESIDUAL_X, 1, 77);
    settings.ZBSDKSetBoardIntSetting(ZBSDK_BIS_TRIANGULATION_RESIDUAL_Y, 1, 78);
    ASSERT_TRUE(Within([&] { return Setting(ZBSDK_BIS_TRIANGULATION_RESIDUAL_Y) == 78; }));
    ASSERT_NO_FATAL_FAILURE(ShowRun(0));
    const std::vector<tagZBSDK_ORIENT_PTS> points = m_dialog->BoardPoints();
    ASSERT_NO_FATAL_FAILURE(SampleAll([&](int i) { return QPoint(points[i].X, points[i].Y); }));
    BoxAnswerer boxes;
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible() && m_answers.Uploads().size() == 1; }))
        << Board().Log().Text();
    EXPECT_TRUE(boxes.Seen().isEmpty());
    EXPECT_EQ(CountFrom(0xB1, {6, 0, 0, 3, 3}), 1u);
    EXPECT_EQ(CountFrom(0xAC, {0x32, 0}), 1u);
    const std::vector<double> upload = m_answers.Uploads().at(0);
    for (int i = 0; i < kTargets; ++i)
        EXPECT_NEAR(camera_model::projectColumn(upload.data(), points[i].X, points[i].Y),
                    m_answers.Camera(0).Column(points[i].X, points[i].Y), 0.05)
            << i;
    EXPECT_EQ(Setting(ZBSDK_BIS_TRIANGULATION_RESIDUAL_X), 77u);
    EXPECT_EQ(Setting(ZBSDK_BIS_TRIANGULATION_RESIDUAL_Y), 78u);
}

// In a window, the targets follow its size.
TEST_F(LargeWallWithService, ResizingTheWindowMovesTheTargets)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWall(148));
    ASSERT_NO_FATAL_FAILURE(ShowRun(0, true));
    EXPECT_EQ(m_dialog->geometry(), QRect(3, 3, 1274, 1018));
    EXPECT_TRUE(m_dialog->windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(m_dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    m_dialog->resize(800, 600);
    ASSERT_TRUE(Within([&] { return m_dialog->frameGeometry().size() == QSize(800, 600); }));
    COrientPoints expected;
    expected.InitializePoints(CO_PRECISION_15_POINTS, 800, 600);
    ASSERT_TRUE(Within([&] {
        int x = 0, y = 0;
        expected.GetPointToDraw(14, x, y);
        return m_dialog->Target(14) == QPoint(x, y);
    })) << m_dialog->Target(14).x() << " " << m_dialog->Target(14).y();
    for (int i = 0; i < kTargets; ++i) {
        int x = 0, y = 0;
        expected.GetPointToDraw(i, x, y);
        EXPECT_EQ(m_dialog->Target(i), QPoint(x, y)) << i;
    }
}

// The arrows along the edges show at the first target only.
TEST_F(LargeWallWithService, TheWindowsArrowsShowAtTheFirstTargetOnly)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWall(148));
    ASSERT_NO_FATAL_FAILURE(ShowRun(0, true));
    const int w = m_dialog->width();
    const int h = m_dialog->height();
    // Where the first up arrow and the first left arrow are drawn.
    const QRect up(w / 4 - 10, 0, 20, 20);
    const QRect left(0, h / 4, 20, 20);
    const QImage first = m_dialog->grab().toImage();
    const std::vector<tagZBSDK_ORIENT_PTS> points = m_dialog->BoardPoints();
    ASSERT_NO_FATAL_FAILURE(Hold(points[0].X, points[0].Y, 5));
    ASSERT_TRUE(Within([&] { return m_dialog->Current() == 1; }));
    const QImage second = m_dialog->grab().toImage();
    EXPECT_NE(first.copy(up), second.copy(up));
    EXPECT_NE(first.copy(left), second.copy(left));
    // Back at the first target, they are drawn again.
    m_dialog->Enter(5, 0);
    const QImage again = m_dialog->grab().toImage();
    EXPECT_EQ(again.copy(up), first.copy(up));
    EXPECT_EQ(again.copy(left), first.copy(left));
}

}  // namespace

namespace {

class LargeWallProgram : public LargeWallWithService {
protected:
    void SetUp() override { orienttest::QuietProgramLeaks("wall-lsan.supp"); }
};

// The orientation program run for a wall as a user starts it: every target sampled in turn (the
// reports of the next target follow the lift, in order), the solve uploaded and the program ends.
TEST_F(LargeWallProgram, TheProgramCalibratesTheWallFromItsCommandLine)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWall(148));
    zbtest::ServiceProcess program(ZB_VERAZE_PROGRAM, {"13", "1"}, m_x->Display());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(zbtest::Eventually([&] { return m_answers.RawColumnsOn(); }, calibrationtest::kServiceWaitMs))
        << Board().Log().Text() << program.Output();
    const std::vector<tagZBSDK_ORIENT_PTS> points = calibrationtest::ScreenTargets(1280, 1024);
    for (const tagZBSDK_ORIENT_PTS& point : points)
        ASSERT_NO_FATAL_FAILURE(Hold(point.X, point.Y, 5));
    EXPECT_EQ(0, program.Wait(calibrationtest::kServiceWaitMs)) << program.Output();
    ASSERT_EQ(m_answers.Uploads().size(), 1u) << Board().Log().Text();
    const std::vector<double> upload = m_answers.Uploads().at(0);
    for (int camera = 0; camera < 2; ++camera)
        for (const tagZBSDK_ORIENT_PTS& point : points)
            EXPECT_NEAR(camera_model::projectColumn(upload.data() + 6 * camera, point.X, point.Y),
                        m_answers.Camera(camera).Column(point.X, point.Y), 0.05);
    EXPECT_EQ(CountFrom(0x0F, {3, 1, kTargets}), 1u);
    EXPECT_EQ(CountFrom(0xB1, {7, 0, 0, 3, 3}), 1u);
    EXPECT_EQ("", program.Output());
}

}  // namespace
