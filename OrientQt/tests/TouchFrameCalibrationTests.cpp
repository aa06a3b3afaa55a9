// The touch frame's calibration under Xvfb, on one screen and on a Xinerama desktop of two
// different screens, against a stand-in service that answers the fixed-point query with points a
// case chooses and passes on the reports the case makes (the real service with the simulated frame
// is TouchFrameServiceTests.cpp): the targets on those points, the prompts by model, the start on
// show, the status poll and rule, the end on finish and on cancel with and without the error box,
// the swallowed keys, the moves, the logo and lines, and a run whose points never come.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QImage>
#include <QPixmap>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CalvenneCalibration.h"
#include "CalvenneCalibrationDlg.h"
#include "IpcPortTable.h"
#include "NetNamespace.h"
#include "OrientDelay.h"
#include "RecordingIpcServer.h"
#include "RecordingSdkServer.h"
#include "TargetDialogTestSupport.h"
#include "TestOutput.h"
#include "TouchFrameTestSupport.h"
#include "ZBSDKMessageIds.h"

// Last: X11's macros clash with Qt's headers.
#include <X11/XKBlib.h>

namespace touch_frame_test {

// The controller's points (x, y), full scale 32767, in the order the controller numbers them.
using FramePoints = std::vector<std::pair<float, float>>;
const FramePoints kFramePoints = {{3276.7f, 4000.f}, {3276.7f, 28000.f}, {29490.3f, 4000.f}, {29490.3f, 28000.f}};

// Answers every fixed-point query of the stand-in with the points, as the service passes on the
// controller's answer: one event per point, index from 1.
class PointAnswers {
public:
    explicit PointAnswers(RecordingSdkServer& server) : m_server(server), m_thread([this] { Run(); }) {}
    ~PointAnswers()
    {
        m_stop = true;
        m_thread.join();
    }

    // Before the run asks.
    void Set(FramePoints points, std::vector<int> extraIndexes = {})
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_points = std::move(points);
        m_extra = std::move(extraIndexes);
    }
    int Queries() const { return m_queries; }

private:
    void Run()
    {
        size_t seen = 0;
        while (!m_stop) {
            size_t queries = 0;
            for (const std::string& bytes : m_server.RawRequests())
                queries += RequestIdOf(bytes) == ZBSDKMsg::QUERY_FP_CALIBRATION_POINTS;
            for (; seen < queries; ++seen) {
                ++m_queries;
                Answer();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void Answer()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const int count = static_cast<int>(m_points.size());
        for (int index : m_extra)
            Send(count, index, 1.f, 1.f);
        for (int i = 0; i < count; ++i)
            Send(count, i + 1, m_points[i].first, m_points[i].second);
    }
    void Send(int count, int index, float x, float y)
    {
        const CVariableData list(5, CVariableData::DATA_TYPE_INT32, 1u, CVariableData::DATA_TYPE_INT32,
                                 static_cast<unsigned int>(count), CVariableData::DATA_TYPE_INT32,
                                 static_cast<unsigned int>(index), CVariableData::DATA_TYPE_FLOAT,
                                 static_cast<double>(x), CVariableData::DATA_TYPE_FLOAT, static_cast<double>(y));
        CSmartPointer<MessageIntf> event;
        CVariableDataAsyncMessage::Create(&event, ZBSDKMsg::FP_CALIBRATION_POINT, &list);
        m_server.SendToClients(event);
    }

    RecordingSdkServer& m_server;
    std::mutex m_lock;
    FramePoints m_points = kFramePoints;
    std::vector<int> m_extra;
    std::atomic<int> m_queries{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Board 1 is a frame of model 162, board 2 one of model 159; one display cell.
template <bool Xinerama, const char*... Sizes>
class FrameOn : public orienttest::OrientXTest {
public:
    static void SetUpTestSuite() { zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{Sizes...}, Xinerama}); }

protected:
    void SetUp() override
    {
        zbtest::ClearPortTable();
        std::list<tagZBSDK_BOARD_SETTINGS> boards;
        for (int model : {162, 159}) {
            tagZBSDK_BOARD_SETTINGS board;
            board.boardNumber = static_cast<int>(boards.size()) + 1;
            board.modelNumber = static_cast<unsigned char>(model);
            boards.push_back(board);
        }
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList(boards);
        m_server->SetReply(ZBSDKMsg::GET_ORIENT_DISPLAY_ROWS_COLUMNS,
                           [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                               CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_ORIENT_DISPLAY_ROWS_COLUMNS + 1,
                                                                   blocking, 2, 1, 1);
                           });
        // The calibration dialog base reads the sampling settings as it is built.
        m_server->SetReply(ZBSDKMsg::GET_BOARD_INT_SETTING, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_BOARD_INT_SETTING + 1, blocking, 1, 20);
        });
        m_server->Start();
        m_answers = std::make_unique<PointAnswers>(*m_server);
        orienttest::OrientXTest::SetUp();
        ASSERT_TRUE(orienttest::Within([&] { return m_core->ZBSDKGetBoardCount() == 2; }));
    }
    void TearDown() override
    {
        orienttest::OrientXTest::TearDown();
        m_answers.reset();
        m_server.reset();
    }

    // The requests of that id so far, each as its arguments.
    std::vector<std::vector<int>> Sent(int id, size_t arguments = 1)
    {
        std::vector<std::vector<int>> found;
        for (const std::string& bytes : m_server->RawRequests()) {
            if (RequestIdOf(bytes) != id)
                continue;
            std::vector<int> values;
            for (size_t place = arguments; place > 0; --place)
                values.push_back(ArgumentFromEnd(bytes, place));
            found.push_back(values);
        }
        return found;
    }
    bool SentWithin(int id, size_t count)
    {
        return orienttest::Within([&] { return Sent(id).size() >= count; });
    }

    // The service's report of the frame to the run's client.
    void Report(int id, std::vector<int> values)
    {
        CSmartPointer<MessageIntf> event;
        if (values.size() == 1)
            CVariableIntMessage::Create(&event, id, 1, values[0]);
        else
            CVariableIntMessage::Create(&event, id, 3, values[0], values[1], values[2]);
        m_server->SendToClients(event);
    }

    // A run of the board, its dialogs shown; its dialog in front.
    std::unique_ptr<CCalvenneCalibration> ShownRun(int board, int model)
    {
        auto run = std::make_unique<CCalvenneCalibration>(board, model, ORIENT_TYPE_STANDARD, CO_PRECISION_4_POINTS);
        run->show();
        return run;
    }

    // Such a run whose calibration the service reported started (the status poll running).
    std::unique_ptr<CCalvenneCalibration> StartedRun(int board, int model)
    {
        auto run = ShownRun(board, model);
        if (!run->getCurrentView())
            return nullptr;
        Report(ZBSDKMsg::FP_CALIBRATION_STARTED, {board});
        if (!orienttest::Within([&] { return run->statusTimer().isActive(); }))
            return nullptr;
        return run;
    }

    // A run whose points never come: one query and its ten waits (a later screen asks no more),
    // no dialog and no calibration; the toolbar steps aside and comes back.
    void ExpectARunWithoutPoints()
    {
        m_answers->Set({});
        RecordingIpcServer toolbar(L"ZENTA_FTOOL_6");
        OrientDelay::RecordedWaits waits;
        CCalvenneCalibration run(1, 162, ORIENT_TYPE_STANDARD, CO_PRECISION_4_POINTS);
        // No loop runs: the run ends without a dialog.
        EXPECT_EQ(run.process(), 1);
        EXPECT_TRUE((run.*RunPeek::dialogs).isEmpty());
        EXPECT_EQ(waits.Waits(), std::vector<unsigned long>(10, 200));
        EXPECT_EQ(toolbar.WaitForIds(2), (std::vector<UINT>{0, 5}));
        EXPECT_TRUE(orienttest::Within([&] { return m_answers->Queries() >= 1; }));
        EXPECT_EQ(Sent(ZBSDKMsg::QUERY_FP_CALIBRATION_POINTS).size(), 1u);
        EXPECT_TRUE(Sent(ZBSDKMsg::START_FP_CALIBRATION).empty());
    }

    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<PointAnswers> m_answers;
};

constexpr char kLarge[] = "1280x1024";
constexpr char kSmall[] = "1024x768";
using TouchFrameOneScreen = FrameOn<false, kLarge>;
using TouchFrameTwoScreens = FrameOn<true, kLarge, kSmall>;

RUN_CASES_INSIDE_NET_NAMESPACE(TouchFrameOneScreen, TouchFrameTwoScreens);

// Counts the bells rung on the X server, as another client hears them.
class BellCounter {
public:
    BellCounter() : m_display(XOpenDisplay(nullptr))
    {
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        m_ready = m_display && XkbQueryExtension(m_display, &opcode, &m_eventBase, &error, &major, &minor) &&
                  XkbSelectEvents(m_display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
        if (m_display)
            XSync(m_display, False);
    }
    ~BellCounter()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool Ready() const { return m_ready; }
    int Count()
    {
        XSync(m_display, False);
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == m_eventBase && reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
                ++m_bells;
        }
        return m_bells;
    }

private:
    Display* m_display;
    int m_eventBase = 0;
    bool m_ready = false;
    int m_bells = 0;
};

}  // namespace touch_frame_test

using namespace touch_frame_test;

TEST_F(TouchFrameOneScreen, TargetsSitOnTheControllersPointsAndThePromptFollowsTheModel)
{
    FramePoints six = kFramePoints;
    six.insert(six.end(), {{16000.f, 16000.f}, {100.f, 100.f}});
    const struct {
        int board;
        int model;
        const char* prompt;
        FramePoints answered;
    } cases[] = {
        {1, 162, "Press center of target until you hear a long beep.", kFramePoints},
        // A controller that names more points than four: the targets are its first four.
        {2, 159, "Press center of target and hold until the target moves.", six},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Answers of indexes outside 1 to 4 come first and are ignored.
        m_answers->Set(c.answered, {0, 5, -1});
        const size_t starts = Sent(ZBSDKMsg::START_FP_CALIBRATION).size();
        auto run = ShownRun(c.board, c.model);
        CCalvenneCalibrationDlg* dialog = run->getCurrentView();
        ASSERT_NE(nullptr, dialog);
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ((dialog->*DialogPeek::points).GetTotalPoints(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Target(dialog, i), OnScreen(kFramePoints[i], QSize(1280, 1024))) << i;
        EXPECT_EQ((dialog->*DialogPeek::parts)[0].toStdString(), c.prompt);
        for (int part = 1; part < 5; ++part)
            EXPECT_TRUE((dialog->*DialogPeek::parts)[part].isEmpty());
        EXPECT_TRUE((dialog->*DialogPeek::backHint).isEmpty()) << "no going back";
        EXPECT_EQ(dialog->cursor().shape(), Qt::BlankCursor);
        // Shown: the calibration of the run's board starts; polling waits for the start.
        EXPECT_TRUE(SentWithin(ZBSDKMsg::START_FP_CALIBRATION, starts + 1));
        EXPECT_EQ(Sent(ZBSDKMsg::START_FP_CALIBRATION).back(), std::vector<int>{c.board});
        EXPECT_FALSE(run->statusTimer().isActive());
        EXPECT_TRUE(Sent(ZBSDKMsg::RAW_DATA).empty()) << "the camera calibration's sequence started";
        if (c.model == 162)
            ASSERT_TRUE(dialog->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/touch-frame.png")));
    }
    EXPECT_EQ(Sent(ZBSDKMsg::QUERY_FP_CALIBRATION_POINTS), (std::vector<std::vector<int>>{{1}, {2}}));
}

// The part of the dialog that its background drawing changes beyond the scaled background.
QRect DrawnOverBackground(CCODlgBase* dialog)
{
    QImage plain(dialog->size(), QImage::Format_RGB32);
    QImage drawn(dialog->size(), QImage::Format_RGB32);
    {
        QPainter painter(&plain);
        painter.drawPixmap(dialog->rect(), (dialog->*DialogPeek::images)[CCODlgBase::kBackground]);
    }
    {
        QPainter painter(&drawn);
        dialog->drawBackground(painter);
    }
    QRect changed;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != drawn.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

TEST_F(TouchFrameOneScreen, TheLogoAndTheLinesArePlacedByTheTargets)
{
    // The right-hand targets lower than the left-hand ones, so that each pair of targets gives
    // another middle.
    m_answers->Set({{3276.7f, 4000.f}, {3276.7f, 28000.f}, {29490.3f, 9000.f}, {29490.3f, 30000.f}});
    auto run = ShownRun(1, 162);
    CCalvenneCalibrationDlg* dialog = run->getCurrentView();
    ASSERT_NE(nullptr, dialog);
    const QSize logo = (dialog->*DialogPeek::size)(CCODlgBase::kLogo);
    const QSize red = (dialog->*DialogPeek::size)(CCODlgBase::kRedCross);
    const QSize done = (dialog->*DialogPeek::size)(CCODlgBase::kDoneCross);
    ASSERT_FALSE(logo.isEmpty());
    // Left of and above the third target (the top-right one), not by the bottom-right corner.
    const QPoint third = Target(dialog, 2);
    const QRect expected(third.x() - red.width() / 2 - logo.width(), third.y() - logo.height() - done.height() / 2,
                         logo.width(), logo.height());
    const QRect changed = DrawnOverBackground(dialog);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_TRUE(expected.contains(changed)) << "logo drawn over " << changed.x() << "," << changed.y() << " "
                                            << changed.width() << "x" << changed.height();

    // Two rows: the prompt midway between targets 1 and 2, the line under it between 0 and 1.
    int prompt = 0;
    int second = 0;
    QPoint row;
    (dialog->*DialogPeek::lines)(20, prompt, second, row);
    ASSERT_NE(Target(dialog, 0).y(), Target(dialog, 2).y());
    EXPECT_EQ(prompt, (Target(dialog, 1).y() + Target(dialog, 2).y()) / 2);
    EXPECT_EQ(second, (Target(dialog, 0).y() + Target(dialog, 1).y()) / 2);
    EXPECT_EQ(row, Target(dialog, 1));
}

TEST_F(TouchFrameOneScreen, TheStartPollsTheStatusAndTheStatusRuleMovesTheTarget)
{
    auto run = StartedRun(1, 162);
    ASSERT_NE(nullptr, run);
    CCalvenneCalibrationDlg* dialog = run->getCurrentView();
    EXPECT_EQ(run->statusTimer().interval(), 100);
    Tick(run->statusTimer());
    Tick(run->statusTimer());
    EXPECT_TRUE(SentWithin(ZBSDKMsg::QUERY_FP_CALIBRATION_STATUS, 2));
    EXPECT_EQ(Sent(ZBSDKMsg::QUERY_FP_CALIBRATION_STATUS).front(), std::vector<int>{1});

    BellCounter bells;
    ASSERT_TRUE(bells.Ready());
    // The reports as the dialog's processing hands them on, and the target after each.
    const struct {
        int status;
        int point;
        int target;
    } reports[] = {
        {0, 1, 0},  // status 0: ignored
        {2, 1, 0},  // the first point index is only kept
        {1, 1, 0},  {0, 2, 0}, {1, 2, 1}, {1, 2, 1}, {1, 3, 2}, {0, 4, 2}, {1, 3, 2},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(testing::Message() << "status " << r.status << " point " << r.point);
        dialog->OnFPCalibrationStatus(1, r.status, r.point);
        EXPECT_EQ(dialog->*DialogPeek::current, r.target);
        EXPECT_EQ(dialog->*DialogPeek::next, r.target == 0 ? QPoint() : Target(dialog, r.target));
        // Each move beeps once.
        EXPECT_TRUE(orienttest::Within([&] { return bells.Count() >= r.target; }));
        EXPECT_EQ(bells.Count(), r.target);
    }
    // Through the service: the last move, to the fourth target.
    Report(ZBSDKMsg::FP_CALIBRATION_STATUS, {1, 1, 4});
    ASSERT_TRUE(orienttest::Within([&] { return dialog->*DialogPeek::current == 3; }));
    EXPECT_EQ((dialog->*DialogPeek::path).last(), Target(dialog, 3));
    EXPECT_TRUE(orienttest::Within([&] { return bells.Count() == 3; }));
    EXPECT_TRUE((dialog->*DialogPeek::animation)->isActive());
    EXPECT_EQ((dialog->*DialogPeek::animation)->interval(), 30);
}

TEST_F(TouchFrameOneScreen, TheFinishEndsTheDialogWithZero)
{
    auto run = StartedRun(1, 162);
    ASSERT_NE(nullptr, run);
    CCalvenneCalibrationDlg* dialog = run->getCurrentView();
    dialog->setResult(5);
    Report(ZBSDKMsg::FP_CALIBRATION_FINISHED, {1});
    ASSERT_TRUE(orienttest::Within([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_FALSE(run->statusTimer().isActive());
}

TEST_F(TouchFrameOneScreen, TheControllersCancelShowsTheErrorBoxAndEscapesCancelDoesNot)
{
    const struct {
        const char* name;
        bool escape;
        size_t boxes;
    } cases[] = {{"the controller gave up", false, 1}, {"the user pressed Escape", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = StartedRun(1, 162);
        ASSERT_NE(nullptr, run);
        CCalvenneCalibrationDlg* dialog = run->getCurrentView();
        const size_t cancels = Sent(ZBSDKMsg::CANCEL_FP_CALIBRATION).size();
        if (c.escape) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            EXPECT_TRUE(SentWithin(ZBSDKMsg::CANCEL_FP_CALIBRATION, cancels + 1));
            EXPECT_EQ(Sent(ZBSDKMsg::CANCEL_FP_CALIBRATION).back(), std::vector<int>{1});
            EXPECT_TRUE(dialog->isVisible()) << "the dialog waits for the service's word";
            EXPECT_TRUE(run->cancelledByUser());
        }
        BoxCloser closer;
        Report(ZBSDKMsg::FP_CALIBRATION_CANCELED, {1});
        ASSERT_TRUE(orienttest::Within([&] { return !dialog->isVisible(); }));
        EXPECT_EQ(dialog->result(), -1);
        EXPECT_FALSE(run->statusTimer().isActive());
        EXPECT_EQ(run->cancelledByUser(), c.escape);
        ASSERT_EQ(closer.seen.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(closer.seen[0].title.toStdString(), "Veraze Error");
            EXPECT_EQ(closer.seen[0].text.toStdString(),
                      "The orientation procedure has been canceled because no touch was registered in time. "
                      "Please restart the orientation.");
            EXPECT_EQ(closer.seen[0].icon, QMessageBox::Critical);
            EXPECT_TRUE(closer.seen[0].onTop) << "over the full-screen dialog";
        }
    }
}

// The camera calibration's replies that the service passes to every client: the frame's run
// neither answers them nor ends on them.
TEST_F(TouchFrameOneScreen, CameraRepliesOfAnyBoardLeaveTheRunAlone)
{
    auto run = StartedRun(1, 159);
    ASSERT_NE(nullptr, run);
    CCalvenneCalibrationDlg* dialog = run->getCurrentView();
    dialog->OnFPCalibrationStatus(1, 1, 1);
    dialog->OnFPCalibrationStatus(1, 1, 2);
    ASSERT_EQ(dialog->*DialogPeek::current, 1);
    std::vector<unsigned char> lens(42, 0);
    std::vector<unsigned char> secondLens = lens;
    secondLens[1] = 1;
    std::vector<unsigned char> column(12, 0);
    column[3] = 3;
    const struct {
        int id;
        std::vector<unsigned char> payload;
    } replies[] = {
        {0xAC, lens},           {0xAC, secondLens}, {0xB1, {0, 0, 0, 3}}, {0xB2, column},
        {0x12, {0, 0}},         {0x0F, {2}},        {0x0F, {1}},          {0x0F, {0}},
    };
    BoxCloser closer;
    for (int board : {1, 7})
        for (auto r : replies) {
            SCOPED_TRACE(testing::Message() << "board " << board << " reply " << r.id);
            dialog->OnRawDataFromController(board, r.id, r.payload.data(), static_cast<int>(r.payload.size()));
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->*DialogPeek::current, 1);
        }
    // A poll behind them: whatever they made the run send has reached the service by then.
    const size_t polls = Sent(ZBSDKMsg::QUERY_FP_CALIBRATION_STATUS).size();
    Tick(run->statusTimer());
    ASSERT_TRUE(SentWithin(ZBSDKMsg::QUERY_FP_CALIBRATION_STATUS, polls + 1));
    EXPECT_TRUE(Sent(ZBSDKMsg::RAW_DATA).empty());
    EXPECT_TRUE(closer.seen.empty());
    EXPECT_TRUE(run->statusTimer().isActive());
}

TEST_F(TouchFrameOneScreen, KeysThatGoBackOrSwitchDisplaysDoNothing)
{
    auto run = ShownRun(1, 162);
    CCalvenneCalibrationDlg* dialog = run->getCurrentView();
    ASSERT_NE(nullptr, dialog);
    dialog->OnFPCalibrationStatus(1, 1, 1);
    dialog->OnFPCalibrationStatus(1, 1, 2);
    ASSERT_EQ(dialog->*DialogPeek::current, 1);
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Home, Qt::Key_Delete, Qt::Key_PageUp, Qt::Key_Up,
                        Qt::Key_Space}) {
        SCOPED_TRACE(key);
        QTest::keyClick(dialog, key);
        EXPECT_EQ(dialog->*DialogPeek::current, 1);
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_TRUE(Sent(ZBSDKMsg::CANCEL_FP_CALIBRATION).empty());
}

TEST_F(TouchFrameOneScreen, AMoveWalksAlongTheRowOrDownTheColumnAndJumpsUp)
{
    // The second point against the first (1280 x 1024 pixels); the other two stay apart.
    const QPixmap greyCross(QStringLiteral(":/Images/greycross.png"));
    const int crossHeight = static_cast<int>(greyCross.height() / greyCross.devicePixelRatio());
    ASSERT_GT(crossHeight, 0);
    // The first target's row (4000 of 32767) lies at 125 pixels; five crosses below it, exactly.
    const float fiveCrossesDown = (125 + 5 * crossHeight + 0.5f) * 32767.f / 1024;
    const struct {
        const char* name;
        std::pair<float, float> second;
    } cases[] = {
        {"right, less than a cross", {3276.7f + 100.f, 4000.f}},
        {"right, several crosses", {20000.f, 4000.f}},
        {"left, several crosses", {1000.f, 4000.f}},
        {"down", {3276.7f, 28000.f}},
        {"down, whole crosses", {3276.7f, fiveCrossesDown}},
        {"up", {3276.7f, 1000.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_answers->Set({kFramePoints[0], c.second, kFramePoints[2], kFramePoints[3]});
        auto run = ShownRun(1, 162);
        CCalvenneCalibrationDlg* dialog = run->getCurrentView();
        ASSERT_NE(nullptr, dialog);
        const QPoint from = Target(dialog, 0);
        const QPoint to = Target(dialog, 1);
        ASSERT_EQ(to, OnScreen(c.second, QSize(1280, 1024)));
        const QSize cross = (dialog->*DialogPeek::size)(CCODlgBase::kGreyCross);
        ASSERT_GT(cross.width(), 0);
        QList<QPoint> expected;
        if (from.y() == to.y()) {
            const int step = to.x() > from.x() ? cross.width() : -cross.width();
            for (int x = from.x(); step > 0 ? x < to.x() : x > to.x(); x += step)
                expected.append(QPoint(x, from.y()));
        } else {
            for (int y = from.y(); y < to.y(); y += cross.height())
                expected.append(QPoint(from.x(), y));
        }
        expected.append(to);
        if (std::string(c.name) == "right, less than a cross")
            EXPECT_EQ(expected, (QList<QPoint>{from, to}));
        if (std::string(c.name) == "up")
            EXPECT_EQ(expected, QList<QPoint>{to});
        if (std::string(c.name) == "down, whole crosses") {
            ASSERT_EQ(to.y() - from.y(), 5 * crossHeight);
            EXPECT_EQ(expected.size(), 6) << "five steps short of the target, then the target";
        }
        dialog->OnFPCalibrationStatus(1, 1, 1);
        dialog->OnFPCalibrationStatus(1, 1, 2);
        EXPECT_EQ(dialog->*DialogPeek::path, expected);
    }
}

TEST_F(TouchFrameOneScreen, PointsThatDoNotComeEndTheRunAndTheToolbarComesBack)
{
    ExpectARunWithoutPoints();
}

TEST_F(TouchFrameTwoScreens, BothDialogsAreBuiltFromTheSamePointsWithoutTheDisplayHint)
{
    ASSERT_TRUE(QApplication::desktop()->isVirtualDesktop());
    auto run = ShownRun(2, 159);
    const QMap<int, CCODlgBase*>& dialogs = run.get()->*RunPeek::dialogs;
    ASSERT_EQ(dialogs.size(), 2);
    const QSize sizes[] = {{1280, 1024}, {1024, 768}};
    for (int screen = 0; screen < 2; ++screen) {
        SCOPED_TRACE(screen);
        CCODlgBase* dialog = dialogs.value(screen);
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(dialog->getScreenGeometry().size(), sizes[screen]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Target(dialog, i), OnScreen(kFramePoints[i], sizes[screen])) << i;
        EXPECT_FALSE(dialog->*DialogPeek::multiple);
        EXPECT_TRUE((dialog->*DialogPeek::displayHint).isEmpty());
    }
    EXPECT_EQ(Sent(ZBSDKMsg::QUERY_FP_CALIBRATION_POINTS), (std::vector<std::vector<int>>{{2}, {2}}));
}

TEST_F(TouchFrameTwoScreens, PointsThatDoNotComeForTheFirstScreenEndTheRunAtOnce)
{
    ExpectARunWithoutPoints();
}
