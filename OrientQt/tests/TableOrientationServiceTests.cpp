// The table orientation against the real service with the simulated table: the six targets, the
// quiet second, the profile request and its retries, the 79 transfer blocks and a wrong block,
// a touch during the reading, six still touches with every camera's edges, the last target, the
// packet without a point that closes, Escape.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <memory>
#include <vector>

#include "CZBSDK2Test.h"
#include "NetNamespace.h"
#include "TableAnswers.h"
#include "TableServiceFixture.h"
#include "TableModelSupport.h"
#include "TableOrientation.h"
#include "TableOrientationDlg.h"
#include "friendly.h"

namespace {

using orienttest::Within;
using zbtest::CTableAnswers;

constexpr int kNamespaceMs = 110000;
using tabletest::kTableModel;

class OpenDlg : public tabletest::CountingDlg<CTableOrientationDlg> {
public:
    static OpenDlg* Of(CTableOrientationDlg* d) { return static_cast<OpenDlg*>(d); }
    int State() const { return m_initState; }
    bool TargetsShown() const { return m_targetsShown; }
    int Current() const { return m_nCurrentPoint; }
    QPoint Pixel(int index) const
    {
        int x = 0, y = 0;
        m_points.GetPointToDraw(index, x, y);
        return QPoint(x, y);
    }
    QTimer* InitTimer() const { return m_initTimer; }
    int TransferRetries() const { return m_transferRetries; }
    bool Animating() const { return m_animationTimer && m_animationTimer->isActive(); }
};

using OpenMode = tabletest::OpenTableMode<CTableOrientation, tabletest::CountingDlg<CTableOrientationDlg>>;

class TableOrientationWithService : public tabletest::TableServiceTest {
protected:
    void ShowMode()
    {
        m_mode = std::make_unique<OpenMode>(1, kTableModel, m_records.matrices, m_records.order, m_records.points,
                                            QVector<unsigned char>(tablecal::kProfileBytes, 0));
        m_mode->show();
        ASSERT_TRUE(m_mode->Dialog0());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_mode->Dialog0()));
    }

    OpenDlg* Dlg() const { return OpenDlg::Of(m_mode->Dialog0()); }

    void FireQuietTimer() { tabletest::FireTimer(Dlg()->InitTimer()); }

    // Shown, the profiles read and the targets up.
    void ShowAndRead()
    {
        ASSERT_NO_FATAL_FAILURE(ShowMode());
        ASSERT_NO_FATAL_FAILURE(FireQuietTimer());
        ASSERT_TRUE(Within([&] { return Dlg()->TargetsShown(); })) << Log();
    }

    // The table point (display heights) of target `index`.
    Point_t TargetPoint(int index) const
    {
        const QPoint p = Dlg()->Pixel(index);
        return Point_t{p.x() / 1080.0, p.y() / 1080.0};
    }

    void Contact(Point_t p) { TableServiceTest::Contact(m_mode->Dialog0(), p.x, p.y); }

    // A still touch on target `index`: one packet, a second tick, a second packet.
    void StillTouch(int index, int expectedCurrent)
    {
        const Point_t p = TargetPoint(index);
        ASSERT_NO_FATAL_FAILURE(Contact(p));
        m_clock.Advance(1000);
        ASSERT_NO_FATAL_FAILURE(Contact(p));
        ASSERT_TRUE(Within([&] { return Dlg()->Current() == expectedCurrent; })) << index << Log();
    }

    // Every block request from now on is counted and answered with `replies`.
    void AnswerBlocksWith(std::vector<zbtest::SimulatorReply> replies)
    {
        Board().SetHandler(0xA0, [this, replies](const zbtest::LoggedFrame&) {
            ++m_blocksAsked;
            return replies;
        });
    }

    void TearDown() override
    {
        m_mode.reset();
        TableServiceTest::TearDown();
    }

    std::unique_ptr<OpenMode> m_mode;
    std::atomic<int> m_blocksAsked{0};
};

TEST_F(TableOrientationWithService, SixTargetsWaitForAQuietSecondThenTheProfilesLand)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    const std::vector<QPoint> targets = {{120, 60}, {960, 60}, {1800, 60}, {120, 1020}, {960, 1020}, {1800, 1020}};
    std::vector<QPoint> placed;
    for (int i = 0; i < 6; ++i)
        placed.push_back(Dlg()->Pixel(i));
    std::sort(placed.begin(), placed.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    EXPECT_EQ(placed, targets);
    EXPECT_EQ(Dlg()->State(), CTableOrientationDlg::kWaitingForQuiet);
    EXPECT_EQ(m_table.ProfileRequests(), 0) << "nothing is asked before the quiet second";
    ASSERT_TRUE(Dlg()->InitTimer()->isActive());
    EXPECT_EQ(Dlg()->InitTimer()->interval(), 1000);

    ASSERT_NO_FATAL_FAILURE(FireQuietTimer());
    ASSERT_TRUE(Within([&] { return Dlg()->TargetsShown(); })) << Log();
    EXPECT_EQ(Dlg()->State(), CTableOrientationDlg::kOrienting);
    EXPECT_EQ(m_table.ProfileRequests(), 1);
    std::vector<int> blocks(CTableAnswers::kBlocks);
    std::iota(blocks.begin(), blocks.end(), 0);
    EXPECT_EQ(m_table.BlockRequests(), blocks);
    const QVector<unsigned char>& profiles = Dlg()->profiles();
    ASSERT_EQ(profiles.size(), tablecal::kProfileBytes);
    int wrong = 0;
    for (int i = 0; i < tablecal::kProfileBytes; ++i)
        wrong += profiles[i] != CTableAnswers::TransferByte(i);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(HeardReportMode(true));

    m_mode->Dialog0()->hide();
    EXPECT_TRUE(HeardReportMode(false));
}

TEST_F(TableOrientationWithService, AWrongBlockIsDroppedAndAskedAgain)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    m_table.AnswerBlockWith(6, 5);
    ASSERT_NO_FATAL_FAILURE(ShowAndRead());
    const std::vector<int> asked = m_table.BlockRequests();
    ASSERT_EQ(asked.size(), CTableAnswers::kBlocks + 1u);
    EXPECT_EQ(std::vector<int>(asked.begin() + 5, asked.begin() + 9), (std::vector<int>{5, 6, 6, 7}));
    int wrong = 0;
    for (int i = 0; i < tablecal::kProfileBytes; ++i)
        wrong += Dlg()->profiles()[i] != CTableAnswers::TransferByte(i);
    EXPECT_EQ(wrong, 0) << "block 5's second copy was not stored";
}

TEST_F(TableOrientationWithService, FailedProfileRequestsStopAfterThreeAndATouchRestartsTheQuietSecond)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    m_table.FailProfileRequests(5);
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    ASSERT_NO_FATAL_FAILURE(FireQuietTimer());
    ASSERT_TRUE(Within([&] { return m_table.ProfileRequests() == 3; })) << Log();
    EXPECT_EQ(Dlg()->State(), CTableOrientationDlg::kReadingProfiles);
    EXPECT_FALSE(Dlg()->InitTimer()->isActive()) << "it stopped asking";

    // Replies shorter than what is read are ignored: an empty 162 and 2, a 160 of one byte.
    unsigned char one[1] = {0};
    Dlg()->OnRawDataFromController(1, 162, nullptr, 0);
    Dlg()->OnRawDataFromController(1, 160, one, 1);
    Dlg()->OnRawDataFromController(1, 2, nullptr, 0);
    EXPECT_EQ(Dlg()->State(), CTableOrientationDlg::kReadingProfiles);

    // Touching the table during the reading starts the quiet second again.
    ASSERT_NO_FATAL_FAILURE(Contact(Point_t{0.9, 0.5}));
    ASSERT_TRUE(Within([&] { return Dlg()->State() == CTableOrientationDlg::kWaitingForQuiet; })) << Log();
    EXPECT_TRUE(Dlg()->InitTimer()->isActive());
    EXPECT_FALSE(Dlg()->TargetsShown());
    EXPECT_EQ(m_table.ProfileRequests(), 3);

    m_table.FailProfileRequests(0);
    ASSERT_NO_FATAL_FAILURE(FireQuietTimer());
    ASSERT_TRUE(Within([&] { return Dlg()->TargetsShown(); })) << Log();
    EXPECT_EQ(m_table.ProfileRequests(), 4);
}

TEST_F(TableOrientationWithService, ATouchDuringTheReadingRestartsTheWaitAndLateRepliesAreIgnored)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    // Block 0 goes unanswered.
    AnswerBlocksWith({});
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    ASSERT_NO_FATAL_FAILURE(FireQuietTimer());
    ASSERT_TRUE(Within([&] { return m_blocksAsked == 1; })) << Log();
    ASSERT_EQ(Dlg()->State(), CTableOrientationDlg::kReadingProfiles);

    const std::vector<uint8_t> touch = m_table.ContactPacket(0.9, 0.5);
    Dlg()->OnRawDataFromController(1, 4, const_cast<uint8_t*>(touch.data()), static_cast<int>(touch.size()));
    EXPECT_EQ(Dlg()->State(), CTableOrientationDlg::kWaitingForQuiet);
    EXPECT_TRUE(Dlg()->InitTimer()->isActive());

    // The block asked before the touch, and a profile reply, come late: neither is taken.
    unsigned char block0[4] = {0, 0, 0xEE, 0xEE};
    unsigned char ready[1] = {0};
    Dlg()->OnRawDataFromController(1, 160, block0, 4);
    Dlg()->OnRawDataFromController(1, 162, ready, 1);
    EXPECT_EQ(Dlg()->State(), CTableOrientationDlg::kWaitingForQuiet);
    EXPECT_EQ(Dlg()->profiles()[0], 0);

    // After the quiet second the reading starts again from the profile request.
    m_table.Install(Board());
    ASSERT_NO_FATAL_FAILURE(FireQuietTimer());
    ASSERT_TRUE(Within([&] { return Dlg()->TargetsShown(); })) << Log();
    EXPECT_EQ(m_table.ProfileRequests(), 2);
    std::vector<int> blocks(CTableAnswers::kBlocks);
    std::iota(blocks.begin(), blocks.end(), 0);
    EXPECT_EQ(m_table.BlockRequests(), blocks) << "after the unanswered block 0, blocks 0 to 78 once each";
    EXPECT_EQ(Dlg()->profiles()[0], CTableAnswers::TransferByte(0));
}

TEST_F(TableOrientationWithService, ABlockThatComesWrongThreeTimesIsAskedNoMore)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    zbtest::SimulatorReply block7{0xA0, {0x00, 0x07}};
    block7.payload.resize(2 + CTableAnswers::kBlockBytes, 0x55);
    AnswerBlocksWith({block7});
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    ASSERT_NO_FATAL_FAILURE(FireQuietTimer());
    ASSERT_TRUE(Within([&] { return Dlg()->TransferRetries() == 3; })) << m_blocksAsked << Log();
    // A profile request of this client after the third wrong block: no fourth block request
    // went before it.
    unsigned char request[1] = {0xA2};
    CZBSDK2Test(m_core.get()).ZBSDKSendRawDataToController(1, 0, request, 1);
    ASSERT_TRUE(Within([&] { return m_table.ProfileRequests() == 2; })) << Log();
    // Block requests are counted in the order heard: the dialog takes the reply to that request
    // and reads block 0 again, maybe before this line; the service's own 0xA0 commands are longer.
    int blocksBefore = 0;
    int profiles = 0;
    for (const zbtest::LoggedFrame& frame : Board().Log().Entries()) {
        if (frame.IsFrom(0xA2) && ++profiles == 2)
            break;
        blocksBefore += frame.IsFrom(0xA0) && frame.payload.size() == 2 ? 1 : 0;
    }
    EXPECT_EQ(blocksBefore, 3) << Log();
    EXPECT_EQ(Dlg()->State(), CTableOrientationDlg::kReadingProfiles);
    EXPECT_FALSE(Dlg()->TargetsShown());
}

TEST_F(TableOrientationWithService, SixStillTouchesFillTheSixPointsThenAPacketWithoutAPointCloses)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndRead());

    // Within a whole second a touch is not still.
    const Point_t first = TargetPoint(0);
    ASSERT_NO_FATAL_FAILURE(Contact(first));
    ASSERT_NO_FATAL_FAILURE(Contact(first));
    EXPECT_EQ(Dlg()->Current(), 0);

    for (int i = 0; i < 6; ++i)
        ASSERT_NO_FATAL_FAILURE(StillTouch(i, i + 1));
    EXPECT_FALSE(Dlg()->Animating()) << "the last target does not move on";
    ProjMatrix_t ideal[20];
    tablecal::fInitIdealProjectionMatrices(ideal);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Point_t t = TargetPoint(i);
        const OrientOrCalibPoint_t& p = m_records.points[i];
        EXPECT_DOUBLE_EQ(p.x, t.x);
        EXPECT_DOUBLE_EQ(p.y, t.y);
        RawEdge_t edges[20];
        tablemodel::contactReports(ideal, t.x, t.y, edges);
        int seen = 0;
        for (int c = 0; c < 20; ++c) {
            EXPECT_EQ(p.visible[c], edges[c].seen) << c;
            EXPECT_NEAR(p.edge1[c], edges[c].edge1, 1.0 / 64) << c;
            EXPECT_NEAR(p.edge2[c], edges[c].edge2, 1.0 / 64) << c;
            seen += p.visible[c];
        }
        EXPECT_GE(seen, 4);
    }

    // A further still touch is ignored; a packet without a point closes.
    ASSERT_NO_FATAL_FAILURE(Contact(TargetPoint(2)));
    EXPECT_TRUE(Dlg()->isVisible());
    ASSERT_NO_FATAL_FAILURE(NoContact(m_mode->Dialog0()));
    EXPECT_FALSE(Dlg()->isVisible());
    EXPECT_TRUE(Dlg()->proceedWithOrient());
}

TEST_F(TableOrientationWithService, EscapeLeavesWithoutTheCalibration)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndRead());
    QTest::keyClick(m_mode->Dialog0(), Qt::Key_Escape);
    EXPECT_FALSE(Dlg()->isVisible());
    EXPECT_FALSE(m_mode->proceedWithOrient());
}

}  // namespace

namespace {

// The stillness test over packets of the ideal table, on a manual device clock.
class TableStillness : public ::testing::Test {
protected:
    void SetUp() override
    {
        tablecal::fInitializeIdealUndistortionLUT();
        tablecal::fInitIdealProjectionMatrices(m_matrices);
    }
    // Whether a finger at (x, y) makes a point, and whether it is still.
    std::pair<bool, bool> Touch(double x, double y)
    {
        RawEdge_t edges[20];
        tablemodel::contactReports(m_matrices, x, y, edges);
        Point_t point{};
        bool stable = false;
        bool notSingle = true;
        const bool made = TableOrientPoint(edges, m_matrices, m_map, point, stable, notSingle);
        EXPECT_FALSE(notSingle);
        return {made, stable};
    }

    CManualClock m_clock;
    DeviceClockSeam::CScopedOverride m_useClock{m_clock};
    ProjMatrix_t m_matrices[20];
    char m_map[4] = {0, 1, 2, 3};
};

TEST_F(TableStillness, AStillTouchWaitsForAWholeSecondTickAndKeepsItsStampAcrossALift)
{
    const struct {
        uint64_t nowMs;
        double x, y;
        bool stable;
    } steps[] = {
        {10999, 0.3, 0.3, false},     // a new place: a new stamp, second 10
        {10999, 0.3005, 0.3, false},  // near it, still second 10
        {11000, 0.301, 0.3, true},    // the tick: still at once
        {11000, 0.6, 0.6, false},     // moved away: a new stamp, second 11
        {11500, 0.6, 0.6, false},
        {12000, 0.6, 0.6, true},
    };
    for (const auto& step : steps) {
        m_clock.Set(step.nowMs);
        const auto result = Touch(step.x, step.y);
        EXPECT_TRUE(result.first) << step.nowMs;
        EXPECT_EQ(result.second, step.stable) << step.nowMs << " " << step.x;
    }
    // A lift makes no point and keeps the stable point: back within 0.002, still at once.
    RawEdge_t none[20] = {};
    Point_t point{};
    bool stable = true;
    bool notSingle = true;
    m_clock.Set(30000);
    EXPECT_FALSE(TableOrientPoint(none, m_matrices, m_map, point, stable, notSingle));
    EXPECT_FALSE(notSingle);
    EXPECT_EQ(Touch(0.601, 0.6), std::make_pair(true, true));
}

}  // namespace

namespace {

FriendlyError* ShownErrorBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<FriendlyError*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

TEST_F(TableOrientationWithService, AnInaccuratePositionShowsTheErrorBoxAndOkStepsBack)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndRead());
    ASSERT_NO_FATAL_FAILURE(StillTouch(0, 1));
    // The second target lies below the first in its column; touched beside the first instead.
    const Point_t wrong{TargetPoint(0).x + 0.4, TargetPoint(0).y};
    ASSERT_NO_FATAL_FAILURE(Contact(wrong));
    m_clock.Advance(1000);
    ASSERT_NO_FATAL_FAILURE(Contact(wrong));
    FriendlyError* box = ShownErrorBox();
    ASSERT_TRUE(box) << "current " << Dlg()->Current();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Bad Orientation Point"));
    QStringList texts;
    for (QLabel* label : box->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("The ZENTA Board has detected an inaccurate position."))) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("To re-enter the required orientation points, press OK.  To cancel this "
                                              "orientation procedure, press OK and then press the ESC key.")));
    EXPECT_EQ(m_mode->Dialog0()->cursor().shape(), Qt::ArrowCursor);
    // A second inaccurate touch shows no second box.
    ASSERT_NO_FATAL_FAILURE(Contact(wrong));
    int boxes = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        boxes += qobject_cast<FriendlyError*>(widget) != nullptr;
    EXPECT_EQ(boxes, 1);

    box->accept();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ShownErrorBox());
    EXPECT_EQ(Dlg()->Current(), 0) << "OK steps back";
    EXPECT_EQ(m_mode->Dialog0()->cursor().shape(), Qt::BlankCursor);
}

}  // namespace
