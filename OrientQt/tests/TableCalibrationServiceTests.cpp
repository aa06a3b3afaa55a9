// The table calibration: the filing of touches into the grid's sub-cells, and the dialog against
// the real service with the simulated table: calibration mode, strokes and pen state, the
// single-finger picture, the ink width, the fading message, the complete grid's busy bar and
// close, a half-filled grid's picture, and settings and files left as they were.

#include <gtest/gtest.h>

#include <QImage>
#include <QProgressBar>
#include <QTest>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AskedPictureChecks.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "NetNamespace.h"
#include "TableCalibration.h"
#include "TableCalibration/TableTriangulation.h"
#include "TableCalibrationDlg.h"
#include "TableModelSupport.h"
#include "TableOrientation.h"
#include "TableOrientationDlg.h"
#include "TableServiceFixture.h"
#include "TestOutput.h"
#include "TestSandbox.h"

namespace {

using namespace tablecalgrid;
using orienttest::Within;

constexpr int kNamespaceMs = 110000;

// The centre of sub-cell s of cell (i, j).
Point_t SubCellCentre(int i, int j, int s)
{
    return Point_t{GRID_X[i] + CELL_CENTER_X[s % 4], GRID_Y[j] + CELL_CENTER_Y[s / 4]};
}

class GridFiling : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(completedSubAqr, 0, sizeof completedSubAqr);
        std::memset(m_cells, 0, sizeof m_cells);
        std::memset(m_done, 0, sizeof m_done);
        for (RawEdge_t& e : m_edges)
            e = RawEdge_t{1, 1, 100.0, 110.0};
        m_edges[5] = RawEdge_t{1, 0, 50.0, 60.0};  // not single: not usable
    }
    void File(double x, double y) { FileCalibrationPoint(Point_t{x, y}, m_edges, m_cells, m_done); }

    RawEdge_t m_edges[20];
    OrientOrCalibPoint_t m_cells[5][5][8];
    bool m_done[5][5];
};

TEST_F(GridFiling, TheClosestTouchToTheSubCellsCentreIsKept)
{
    const struct {
        double x, y;
        double keptX;  // x of sub-cell 0's record of cell (0, 0) afterwards
    } steps[] = {{0.05, 0.05, 0.05}, {0.045, 0.05, 0.045}, {0.08, 0.09, 0.045}, {0.044, 0.05, 0.044}};
    for (const auto& step : steps) {
        File(step.x, step.y);
        EXPECT_EQ(m_cells[0][0][0].x, step.keptX) << step.x << "," << step.y;
    }
    EXPECT_TRUE(completedSubAqr[0][0][0]);
    const OrientOrCalibPoint_t& kept = m_cells[0][0][0];
    EXPECT_EQ(kept.visible[0], 1);
    EXPECT_EQ(kept.edge1[0], 100.0);
    EXPECT_EQ(kept.visible[5], 0) << "a report that is not single is not kept";
    EXPECT_EQ(kept.edge1[5], 0.0);
    EXPECT_FALSE(m_done[0][0]);
}

TEST_F(GridFiling, ATouchAsFarFromTheCentreAsTheKeptOneDoesNotReplaceIt)
{
    File(0.045, 0.05);
    for (RawEdge_t& e : m_edges)
        e = RawEdge_t{1, 1, 200.0, 210.0};
    File(0.045, 0.05);
    EXPECT_EQ(m_cells[0][0][0].edge1[0], 100.0) << "only a strictly closer touch replaces the record";
}

TEST_F(GridFiling, EdgesBelongToTheLastColumnRowAndSubCell)
{
    const struct {
        double x, y;
        int i, j, s;  // -1: filed nowhere
    } cases[] = {
        {1.7777777777777777, 0.05, 4, 0, 3},
        {1.7777777777777777, 1.0, 4, 4, 7},
        {0.0, 1.0, 0, 4, 4},
        {0.36, 0.25, 1, 1, 0},
        {0.7, 0.39, 1, 1, 7},
        {1.78, 0.5, -1, -1, -1},
        {0.5, -0.01, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SetUp();
        File(c.x, c.y);
        int filed = 0;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                for (int s = 0; s < 8; ++s)
                    if (completedSubAqr[i][j][s]) {
                        ++filed;
                        EXPECT_EQ(i * 100 + j * 10 + s, c.i * 100 + c.j * 10 + c.s) << c.x << "," << c.y;
                    }
        EXPECT_EQ(filed, c.i < 0 ? 0 : 1) << c.x << "," << c.y;
    }
}

TEST_F(GridFiling, ACellIsDoneOnlyOnceAllEightSubCellsWereTouched)
{
    for (int s = 0; s < 8; ++s) {
        EXPECT_FALSE(m_done[2][3]) << s;
        const Point_t p = SubCellCentre(2, 3, s);
        File(p.x, p.y);
        File(p.x, p.y);
    }
    EXPECT_TRUE(m_done[2][3]);
    int done = 0;
    for (auto& column : m_done)
        for (bool d : column)
            done += d;
    EXPECT_EQ(done, 1);
}

TEST(TableCalibrationPointTest, ATriangulatedTouchIsFiledAndANotSingleOneIsNot)
{
    std::memset(completedSubAqr, 0, sizeof completedSubAqr);
    tablecal::fInitializeIdealUndistortionLUT();
    ProjMatrix_t ideal[20];
    tablecal::fInitIdealProjectionMatrices(ideal);
    char map[4] = {0, 1, 2, 3};
    static OrientOrCalibPoint_t cells[5][5][8];
    bool done[5][5] = {};
    RawEdge_t edges[20];
    tablemodel::contactReports(ideal, 0.9, 0.55, edges);
    Point_t point{};
    bool valid = false;
    bool notSingle = true;
    ASSERT_TRUE(TableCalibrationPoint(edges, ideal, map, point, valid, cells, done, notSingle));
    EXPECT_TRUE(valid);
    EXPECT_FALSE(notSingle);
    EXPECT_NEAR(point.x, 0.9, 1e-6);
    // Cell (2, 2): x 0.9 - 0.711 = 0.189 is sub-column 2, y 0.55 - 0.4 = 0.15 sub-row 1.
    EXPECT_TRUE(completedSubAqr[2][2][6]);

    for (RawEdge_t& e : edges)
        e.single = 0;
    EXPECT_FALSE(TableCalibrationPoint(edges, ideal, map, point, valid, cells, done, notSingle));
    EXPECT_FALSE(valid);
    EXPECT_TRUE(notSingle);
}

// --- the dialog ---

class OpenDlg : public tabletest::CountingDlg<CTableCalibrationDlg> {
public:
    static OpenDlg* Of(CTableCalibrationDlg* d) { return static_cast<OpenDlg*>(d); }
    const QList<CStroke>& Strokes() const { return m_strokes; }
    int StrokeWidth() const { return m_strokeWidth; }
    int BoardNumber() const { return m_nBoardNumber; }
    bool PenDown() const { return m_penDown; }
    bool ShowsExample() const { return m_message == &m_examplePicture; }
    bool ShowsSingleFinger() const { return m_message == &m_singleFingerPicture; }
    bool ShowsNothing() const { return m_message == &m_noPicture; }
    float Opacity() const { return m_messageOpacity; }
    int GreenCells() const
    {
        int n = 0;
        for (int state : m_cellState)
            n += state > 7;
        return n;
    }
    QTimer* MessageTimer() const { return m_messageTimer; }
    QTimer* FadeTimer() const { return m_fadeTimer; }
    QTimer* CloseTimer() const { return m_closeTimer; }
};

using OpenMode = tabletest::OpenTableMode<CTableCalibration, tabletest::CountingDlg<CTableCalibrationDlg>>;

// Every file under the folder with its content, but the store's passing lock files.
std::map<std::string, std::string> FilesUnder(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && it->path().extension() != ".lock")
            files[it->path().string()] = zbtest::ReadFile(it->path().string());
    return files;
}

class TableCalibrationWithService : public tabletest::TableServiceTest {
protected:
    // The records as a finished orientation leaves them: ideal cameras, six seen targets; on the
    // table, shown once it reports.
    void ShowMode(bool onTable = true)
    {
        tablecal::fInitializeIdealUndistortionLUT();
        tablecal::fInitIdealProjectionMatrices(m_records.matrices);
        const std::vector<Point_t> targets = tablemodel::orientationTargets();
        for (int i = 0; i < 6; ++i)
            m_records.points[i] = tablemodel::observationOf(m_records.matrices, targets[i].x, targets[i].y);
        m_mode = std::make_unique<OpenMode>(1, tabletest::kTableModel, m_records.matrices, m_records.order,
                                            m_records.points, QVector<unsigned char>(tablecal::kProfileBytes, 0));
        m_mode->show();
        ASSERT_TRUE(m_mode->Dialog0());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_mode->Dialog0()));
        if (onTable)
            ASSERT_NO_FATAL_FAILURE(AwaitReporting(Dlg()));
    }

    OpenDlg* Dlg() const { return OpenDlg::Of(m_mode->Dialog0()); }
    void Contact(Point_t p, bool single = true) { TableServiceTest::Contact(m_mode->Dialog0(), p.x, p.y, single); }
    void Lift() { NoContact(m_mode->Dialog0()); }

    // The colour of the dialog's picture at a table point.
    static QRgb PixelAt(const QImage& image, Point_t p)
    {
        return image.pixel(static_cast<int>(p.x * 1080), static_cast<int>(p.y * 1080)) & 0xFFFFFF;
    }
    static constexpr QRgb kGreen = 0x009300;

    // The device position of a table point on the 1920 x 1080 dialog.
    static QPoint Device(Point_t p)
    {
        return QPoint(static_cast<int>(p.x * 1080) * 4096 / 1920, static_cast<int>(p.y * 1080) * 4096 / 1080);
    }

    // One touch and lift on every sub-cell of the cells from `first` up to `end` (excluded;
    // cell k is column k mod 5, row k div 5).
    void TouchCells(int first, int end)
    {
        for (int k = first; k < end; ++k)
            for (int s = 0; s < 8; ++s) {
                ASSERT_NO_FATAL_FAILURE(Contact(SubCellCentre(k % 5, k / 5, s)));
                ASSERT_NO_FATAL_FAILURE(Lift());
            }
    }

    void TearDown() override
    {
        m_mode.reset();
        TableServiceTest::TearDown();
    }

    std::unique_ptr<OpenMode> m_mode;
};

TEST_F(TableCalibrationWithService, ShownItSwitchesCalibrationModeOnAndTheExampleFades)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    EXPECT_TRUE(HeardReportMode(true));
    EXPECT_TRUE(Dlg()->ShowsExample());
    // The fade runs on a real 50 ms timer from the show on: while the window was being shown it
    // may have ticked a few times.
    const float shown = Dlg()->Opacity();
    EXPECT_LE(shown, 1.0f);
    EXPECT_GT(shown, 0.0f);
    EXPECT_EQ(Dlg()->MessageTimer()->interval(), 5000);
    EXPECT_TRUE(Dlg()->MessageTimer()->isSingleShot());
    EXPECT_EQ(Dlg()->FadeTimer()->interval(), 50);
    EXPECT_TRUE(Dlg()->FadeTimer()->isActive());
    ASSERT_NO_FATAL_FAILURE(tabletest::FireTimer(Dlg()->FadeTimer()));
    EXPECT_FLOAT_EQ(Dlg()->Opacity(), shown - 0.01f);
    ASSERT_NO_FATAL_FAILURE(tabletest::FireTimer(Dlg()->MessageTimer()));
    EXPECT_TRUE(Dlg()->ShowsNothing());
    EXPECT_FALSE(Dlg()->FadeTimer()->isActive());
    QCoreApplication::processEvents();
    EXPECT_EQ(zbtest::UndrawnAskedPictures(), QStringList());

    m_mode->Dialog0()->hide();
    EXPECT_TRUE(HeardReportMode(false));
}

TEST_F(TableCalibrationWithService, ContactsMakeStrokesThatEndWithTheirLastPointTwice)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    const Point_t a{0.5, 0.5}, b{0.52, 0.51}, c{1.2, 0.7};
    ASSERT_NO_FATAL_FAILURE(Contact(a));
    EXPECT_TRUE(Dlg()->PenDown());
    EXPECT_TRUE(Dlg()->ShowsNothing()) << "a contact ends the example";
    ASSERT_NO_FATAL_FAILURE(Contact(b));
    // A report that is not single shows the single-finger picture and keeps the contact.
    ASSERT_NO_FATAL_FAILURE(Contact(b, false));
    EXPECT_TRUE(Dlg()->ShowsSingleFinger());
    EXPECT_TRUE(Dlg()->PenDown());
    ASSERT_NO_FATAL_FAILURE(Lift());
    EXPECT_FALSE(Dlg()->PenDown());
    ASSERT_NO_FATAL_FAILURE(Contact(c));
    ASSERT_NO_FATAL_FAILURE(Lift());
    ASSERT_EQ(Dlg()->Strokes().size(), 2);
    auto near = [](QPoint got, QPoint want) { return (got - want).manhattanLength() <= 4; };
    const QVector<QPoint>& first = Dlg()->Strokes()[0].Points();
    ASSERT_EQ(first.size(), 3) << "the packet that is not single adds no point";
    EXPECT_TRUE(near(first[0], Device(a))) << first[0].x() << "," << first[0].y();
    EXPECT_TRUE(near(first[1], Device(b)));
    EXPECT_EQ(first[2], first[1]) << "the last point twice";
    const QVector<QPoint>& second = Dlg()->Strokes()[1].Points();
    ASSERT_EQ(second.size(), 2);
    EXPECT_TRUE(near(second[0], Device(c)));
    EXPECT_EQ(second[1], second[0]);
}

TEST_F(TableCalibrationWithService, ABoardThatIsNotTheTableIsNeverListenedTo)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    CZBSDK2Diag(m_core.get()).ZBSDKSetBoardModelNumber(1, 143);
    ASSERT_NO_FATAL_FAILURE(WaitForModel(143));
    ASSERT_NO_FATAL_FAILURE(ShowMode(false));
    EXPECT_EQ(Dlg()->BoardNumber(), 0);
    EXPECT_TRUE(Dlg()->ShowsExample()) << "the grid and its messages are shown all the same";
    // A raw command of this client after the showing has reached the table: no report mode
    // command went before it.
    unsigned char request[1] = {0xA2};
    CZBSDK2Test(m_core.get()).ZBSDKSendRawDataToController(1, 0, request, 1);
    ASSERT_TRUE(Within([&] { return m_table.ProfileRequests() == 1; })) << Log();
    const auto reportMode = [](const zbtest::LoggedFrame& f) {
        return f.IsFrom(0x02) && !f.payload.empty() && f.payload[0] == 0x08;
    };
    EXPECT_EQ(Board().Log().Count(reportMode), 0u);
    m_table.SendContact(Board(), 0.5, 0.5);
    m_table.SendNoContact(Board());
    QTest::keyClick(m_mode->Dialog0(), Qt::Key_Escape);
    EXPECT_FALSE(Dlg()->isVisible());
    EXPECT_EQ(Dlg()->m_packets, 0);
    EXPECT_TRUE(Dlg()->Strokes().isEmpty());
}

TEST_F(TableCalibrationWithService, TheInkKeyCyclesTheWidthAndTheStepBackKeysAreSwallowed)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    for (int width : {30, 0, 40}) {
        QTest::keyClick(m_mode->Dialog0(), Qt::Key_I);
        EXPECT_EQ(Dlg()->StrokeWidth(), width);
    }
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Home, Qt::Key_Delete, Qt::Key_PageUp, Qt::Key_Up})
        QTest::keyClick(m_mode->Dialog0(), key);
    EXPECT_TRUE(Dlg()->isVisible());
    QTest::keyClick(m_mode->Dialog0(), Qt::Key_Escape);
    EXPECT_FALSE(Dlg()->isVisible());
}

TEST_F(TableCalibrationWithService, TheCompleteGridShowsTheBusyBarAndClosesFiveSecondsAfterTheLastEvent)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    const std::string settingsRoot = std::getenv(zbtest::kSettingsRootVariable);
    ASSERT_NO_FATAL_FAILURE(StartService());
    // The start-up schedule that the model restarted stores the board's precision; then the
    // service's settings rest.
    ASSERT_TRUE(Within([&] {
        return zbtest::ReadFile(settingsRoot + "/xdg/ZENTA Technologies.conf").find("OrientPrecision=7") !=
               std::string::npos;
    })) << Log();
    const auto settingsBefore = FilesUnder(settingsRoot);
    ASSERT_NO_FATAL_FAILURE(ShowMode());

    ASSERT_NO_FATAL_FAILURE(TouchCells(0, 12));
    EXPECT_EQ(Dlg()->GreenCells(), 12);
    // The twelfth cell turns green only with its eighth sub-cell.
    ASSERT_NO_FATAL_FAILURE(TouchCells(12, 13));
    EXPECT_EQ(Dlg()->GreenCells(), 13);
    // A stroke over the empty half, in ink.
    for (double x = 0.2; x < 1.6; x += 0.1)
        ASSERT_NO_FATAL_FAILURE(Contact(Point_t{x, 0.7 + 0.1 * std::sin(x * 6)}));
    ASSERT_NO_FATAL_FAILURE(Lift());
    EXPECT_EQ(Dlg()->GreenCells(), 13);
    QCoreApplication::processEvents();
    const QImage half = m_mode->Dialog0()->grab().toImage();
    ASSERT_TRUE(half.save(QString::fromStdString(zbtest::TestOutputFolder() + "/table_calibration_half_filled.png")));
    // Green cells where all eight sub-cells were touched, ink along the stroke, neither elsewhere.
    // Three pixels below a point of the stroke: inside ink of width 40, off a hairline.
    const Point_t inked{1.2, 0.7 + 0.1 * std::sin(1.2 * 6) + 3.0 / 1080};
    EXPECT_EQ(PixelAt(half, Point_t{0.18, 0.1}), kGreen) << "cell (0, 0)";
    EXPECT_EQ(PixelAt(half, Point_t{1.6, 0.1}), kGreen) << "cell (4, 0)";
    EXPECT_EQ(PixelAt(half, Point_t{0.9, 0.5}), kGreen) << "cell (2, 2), the thirteenth";
    EXPECT_NE(PixelAt(half, Point_t{1.25, 0.5}), kGreen) << "cell (3, 2)";
    EXPECT_NE(PixelAt(half, Point_t{0.18, 0.9}), kGreen) << "cell (0, 4)";
    EXPECT_EQ(PixelAt(half, inked), kGreen) << "the stroke";
    // Ink hidden: the cells stay, the stroke goes.
    QTest::keyClick(m_mode->Dialog0(), Qt::Key_I);
    QTest::keyClick(m_mode->Dialog0(), Qt::Key_I);
    ASSERT_EQ(Dlg()->StrokeWidth(), 0);
    const QImage hidden = m_mode->Dialog0()->grab().toImage();
    EXPECT_EQ(PixelAt(hidden, Point_t{0.18, 0.1}), kGreen);
    EXPECT_NE(PixelAt(hidden, inked), kGreen);
    QTest::keyClick(m_mode->Dialog0(), Qt::Key_I);
    EXPECT_FALSE(Dlg()->CloseTimer()->isActive());
    EXPECT_FALSE(m_mode->Dialog0()->findChild<QProgressBar*>());

    ASSERT_NO_FATAL_FAILURE(TouchCells(13, 24));
    EXPECT_EQ(Dlg()->GreenCells(), 24);
    EXPECT_FALSE(Dlg()->CloseTimer()->isActive()) << "one cell is left";
    EXPECT_FALSE(m_mode->Dialog0()->findChild<QProgressBar*>());
    ASSERT_NO_FATAL_FAILURE(TouchCells(24, 25));
    EXPECT_EQ(Dlg()->GreenCells(), 25);
    const QList<QProgressBar*> bars = m_mode->Dialog0()->findChildren<QProgressBar*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars[0]->minimum(), 0);
    EXPECT_EQ(bars[0]->maximum(), 0);
    EXPECT_EQ(bars[0]->width(), 500);
    EXPECT_EQ(bars[0]->height(), 50);
    ASSERT_TRUE(Dlg()->CloseTimer()->isActive());
    EXPECT_EQ(Dlg()->CloseTimer()->interval(), 5000);

    // A further contact restarts the close; then it closes.
    ASSERT_NO_FATAL_FAILURE(Contact(Point_t{0.5, 0.5}));
    ASSERT_NO_FATAL_FAILURE(Contact(Point_t{0.51, 0.5}));
    EXPECT_TRUE(Dlg()->CloseTimer()->isActive());
    EXPECT_EQ(m_mode->Dialog0()->findChildren<QProgressBar*>().size(), 1);
    ASSERT_NO_FATAL_FAILURE(tabletest::FireTimer(Dlg()->CloseTimer()));
    EXPECT_FALSE(Dlg()->isVisible());
    EXPECT_TRUE(HeardReportMode(false));
    EXPECT_EQ(FilesUnder(settingsRoot), settingsBefore) << "nothing is stored";
}

// The table run as the engine makes it: the orientation, then the calibration over the same
// records, on a table whose corner cameras sit 0.02 off their corners and turned by 1 degree.
class OpenOrientationDlg : public tabletest::CountingDlg<CTableOrientationDlg> {
public:
    static OpenOrientationDlg* Of(CCODlgBase* d) { return static_cast<OpenOrientationDlg*>(d); }
    bool TargetsShown() const { return m_targetsShown; }
    int Current() const { return m_nCurrentPoint; }
    Point_t Target(int index) const
    {
        int x = 0, y = 0;
        m_points.GetPointToDraw(index, x, y);
        return Point_t{x / 1080.0, y / 1080.0};
    }
    QTimer* InitTimer() const { return m_initTimer; }
};

using OrientationMode =
    tabletest::OpenTableMode<CTableOrientation, tabletest::CountingDlg<CTableOrientationDlg>>;

TEST_F(TableCalibrationWithService, TheOrientationsPointsRefineTheCornerCamerasOfTheCalibration)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const double degree = M_PI / 180;
    const double turns[4] = {degree, degree, -degree, degree};
    const double corners[4][2] = {{0.02, 0.98}, {-0.02, 0.02}, {1.81, -0.02}, {1.77, 1.02}};
    ProjMatrix_t truth[20];
    tablecal::fInitIdealProjectionMatrices(truth);
    for (int c = 0; c < 4; ++c)
        truth[c] = tablemodel::cameraLookingAlong(corners[c][0], corners[c][1], tablemodel::kCornerDiagonals[c] + turns[c]);
    m_table.SetCameras(truth);

    {
        OrientationMode orientation(1, tabletest::kTableModel, m_records.matrices, m_records.order, m_records.points,
                                    QVector<unsigned char>(tablecal::kProfileBytes, 0));
        orientation.show();
        OpenOrientationDlg* dlg = OpenOrientationDlg::Of(orientation.Dialog0());
        ASSERT_TRUE(dlg);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
        ASSERT_NO_FATAL_FAILURE(tabletest::FireTimer(dlg->InitTimer()));
        ASSERT_TRUE(Within([&] { return dlg->TargetsShown(); })) << Log();
        for (int i = 0; i < 6; ++i) {
            const Point_t t = dlg->Target(i);
            ASSERT_NO_FATAL_FAILURE(TableServiceTest::Contact(dlg, t.x, t.y));
            m_clock.Advance(1000);
            ASSERT_NO_FATAL_FAILURE(TableServiceTest::Contact(dlg, t.x, t.y));
            ASSERT_TRUE(Within([&] { return dlg->Current() == i + 1; })) << i << Log();
        }
        ASSERT_NO_FATAL_FAILURE(NoContact(dlg));
        EXPECT_FALSE(dlg->isVisible());
        ASSERT_TRUE(orientation.proceedWithOrient());
    }
    ProjMatrix_t ideal[20];
    tablecal::fInitIdealProjectionMatrices(ideal);
    EXPECT_EQ(std::memcmp(m_records.matrices, ideal, sizeof ideal), 0) << "the orientation leaves the ideal ones";

    m_mode = std::make_unique<OpenMode>(1, tabletest::kTableModel, m_records.matrices, m_records.order,
                                        m_records.points, QVector<unsigned char>(tablecal::kProfileBytes, 0));
    m_mode->show();
    ASSERT_TRUE(m_mode->Dialog0());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_mode->Dialog0()));
    ASSERT_NO_FATAL_FAILURE(AwaitReporting(Dlg()));
    EXPECT_EQ(std::memcmp(m_records.matrices + 4, ideal + 4, 16 * sizeof(ProjMatrix_t)), 0);

    // A touch near camera 1, far from camera 3, lands where it is with the refined cameras, not
    // with the ideal ones (about 100 device units off).
    const Point_t touch = SubCellCentre(1, 1, 0);
    RawEdge_t edges[20];
    tablemodel::contactReports(truth, touch.x, touch.y, edges);
    Point_t withIdeal{};
    bool notSingle = false;
    ASSERT_TRUE(tablecal::get4CamTriangPoint(edges, ideal, m_records.order, withIdeal, &notSingle));
    ASSERT_GT(std::hypot(withIdeal.x - touch.x, withIdeal.y - touch.y), 0.005);
    ASSERT_NO_FATAL_FAILURE(Contact(touch));
    ASSERT_NO_FATAL_FAILURE(Lift());
    ASSERT_EQ(Dlg()->Strokes().size(), 1);
    const QPoint drawn = Dlg()->Strokes()[0].Points()[0];
    EXPECT_LE((drawn - Device(touch)).manhattanLength(), 6)
        << drawn.x() << "," << drawn.y() << " for " << Device(touch).x() << "," << Device(touch).y();
    EXPECT_TRUE(completedSubAqr[1][1][0]);
}

}  // namespace
