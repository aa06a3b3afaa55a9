// The contact trace window on a 1024 x 768 screen, against a stand-in service whose contact events
// reach it through the workbench's event sink: the scales and marker sizes of the board's area,
// strokes drawn as markers and segments at their computed pixels in the tool's colour, pointers
// kept apart, strokes that begin without a down, the rectangles repainted, resizes, the keys, and
// what the window registers with the service in capture and monitor mode.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QShortcut>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "CBoardSettingsMessage.h"
#include "CZBSDK2.h"
#include "CStringResponseMessage.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "CToolMessage.h"
#include "CZBSDK2.h"
#include "CVariableIntMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBDiagTrace.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2AllHandlerImp.h"
#include "DiagWidgetTest.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "TestOutput.h"
#include "XvfbFixture.h"
#include "ZBSDKMessageIds.h"

namespace trace_window_test {

constexpr int kWaitMs = 20000;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The tool the stand-in names for board 1: blue (red is the lowest byte), 16 board units wide.
// Points below lie on pixel centres (x = 2 mod 4, y = 8 mod 16), so lines and marker edges
// cover whole pixels.
constexpr unsigned long kBlueValue = 0xFF0000;
constexpr int kToolWidth = 16;

// A board of the stand-in's list: at the screen's origin, with that full-scale area
// (y origin, x origin, y extent, x extent).
tagZBSDK_BOARD_SETTINGS TraceBoard(int number, std::vector<int> fullScale = {0, 0, 4096, 4096})
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = number;
    record.modelNumber = 157;
    record.status = ZB_BOARD_OPEN;
    record.displayRect[2] = kScreenHeight;
    record.displayRect[3] = kScreenWidth;
    for (int i = 0; i < 4; ++i)
        record.fullScaleCalData[i] = fullScale[i];
    return record;
}

RecordingSdkServer::Reply TraceIntAnswer(int request, int value)
{
    return [request, value](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        CVariableIntResponseMessage::Create(out, request + 1, blocking, 1, value);
    };
}

bool Blue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

bool Reddish(QRgb pixel)
{
    return qRed(pixel) > 200 && qRed(pixel) - qGreen(pixel) > 60 && qRed(pixel) - qBlue(pixel) > 60;
}

bool Green(QRgb pixel)
{
    return qGreen(pixel) > 200 && qRed(pixel) < 60 && qBlue(pixel) < 60;
}

bool White(QRgb pixel)
{
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

// One contact event of the service: non-projected (event 13) or raw (event 93).
struct Contact {
    int state;  // 1 down, 2 move, 3 up
    int x, y, pointer;
    bool raw = false;
};

class TraceWindowTest : public zbtest::XvfbTest {
public:
    static void SetUpTestSuite() { zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{"1024x768"}, false}); }

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(zbtest::XvfbTest::SetUp());
        m_application = DiagApplication();
    }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<CZBDiagTrace*>(widget))
                delete widget;
        m_workbench.reset();
        m_window.reset();
        m_server.reset();
        m_application.reset();
    }

    // The stand-in with those boards, a workbench connected to it with board 1 active, and the
    // tool of board 1 known to the workbench's SDK.
    void Start(const std::list<tagZBSDK_BOARD_SETTINGS>& boards = {TraceBoard(1)})
    {
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList(boards);
        m_server->SetReply(ZBSDKMsg::GET_TRACE_FLAGS, TraceIntAnswer(ZBSDKMsg::GET_TRACE_FLAGS, 1));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_IS_USB, TraceIntAnswer(ZBSDKMsg::GET_BOARD_IS_USB, 1));
        m_server->SetReply(ZBSDKMsg::GET_PEN_TRAY_TOOL_TYPE, TraceIntAnswer(ZBSDKMsg::GET_PEN_TRAY_TOOL_TYPE, 4));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME,
                           [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                               CStringResponseMessage::CreateW(out, ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME + 1, blocking,
                                                               L"ttyS7");
                           });
        m_server->Start();
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return m_workbench->isServiceConnected() && m_workbench->boardCount() == int(boards.size()); },
            kWaitMs));
        m_workbench->setActiveBoardNumber(1);
        auto* sink = qobject_cast<CZBSDK2AllHandlerImp*>(m_workbench->ZBSDK2HandlerImp());
        ASSERT_TRUE(sink);
        const auto count = [this](int, int, int, int) { ++m_delivered; };
        for (auto signal : {&CZBSDK2AllHandlerImp::XYNonProjectedDownReceived,
                            &CZBSDK2AllHandlerImp::XYNonProjectedMoveReceived,
                            &CZBSDK2AllHandlerImp::XYNonProjectedUpReceived, &CZBSDK2AllHandlerImp::XYDownRawReceived,
                            &CZBSDK2AllHandlerImp::XYMoveRawReceived, &CZBSDK2AllHandlerImp::XYUpRawReceived})
            QObject::connect(sink, signal, count);

        ASSERT_NO_FATAL_FAILURE(Tool(kBlueValue, kToolWidth));
    }

    // The service names board 1's tool, once the workbench's SDK holds it.
    void Tool(unsigned long colour, int width)
    {
        CSmartPointer<MessageIntf> tool;
        CToolMessage::Create(&tool, ZBSDKMsg::ON_TOOL, 1, ZBSDK_TT_PEN, colour, 1.0f, 0, 0, width);
        m_server->SendToClients(tool);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] {
                return m_workbench->ZBSDK2()->ZBSDKGetToolWidth(1) == width &&
                       m_workbench->ZBSDK2()->ZBSDKGetToolColor(1) == colour;
            },
            kWaitMs));
    }

    // The service's new list, once the workbench's SDK holds board 1's area of it.
    void Push(const std::list<tagZBSDK_BOARD_SETTINGS>& boards)
    {
        m_server->SetBoardList(boards);
        CSmartPointer<MessageIntf> pushed;
        CBoardSettingsMessage::Create(&pushed, ZBSDKMsg::BOARD_SETTINGS_CHANGE, &boards);
        m_server->SendToClients(pushed);
        const int* wanted = boards.front().fullScaleCalData;
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] {
                int area[4] = {};
                m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardFullScaleCalData(1, area[0], area[1], area[2],
                                                                                   area[3]);
                return std::equal(area, area + 4, wanted);
            },
            kWaitMs));
    }

    // The window as the workbench opens it, on screen.
    CZBDiagTrace* Open()
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        m_workbench->launchTrace();
        CZBDiagTrace* trace = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<CZBDiagTrace*>(widget))
                if (!before.contains(t))
                    trace = t;
        if (!trace || !QTest::qWaitForWindowExposed(trace))
            return nullptr;
        zbtest::EventuallyHandlingEvents([&] { return trace->size() == QSize(kScreenWidth, kScreenHeight); }, kWaitMs);
        return trace;
    }

    // The service sends the contacts; returns once the sink has passed every one on.
    void Send(const std::vector<Contact>& contacts)
    {
        const int before = m_delivered;
        for (const Contact& c : contacts) {
            CSmartPointer<MessageIntf> event;
            CVariableIntMessage::Create(&event, c.raw ? ZBSDKMsg::ON_XY_RAW : ZBSDKMsg::ON_XY_NON_PROJECTED, 5, c.x,
                                        c.y, 0, c.pointer, c.state);
            m_server->SendToClients(event);
        }
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return m_delivered == before + static_cast<int>(contacts.size()); }, kWaitMs));
    }

    // The picture's pixel of a point in board units.
    static QRgb At(const CZBDiagTrace& trace, double x, double y)
    {
        const QRect area = trace.fullScaleArea();
        return trace.picture()->pixel(static_cast<int>((x - area.x()) * trace.xScale()),
                                      static_cast<int>((y - area.y()) * trace.yScale()));
    }

    // Whether a red marker outline surrounds the point: red on its left and top edges.
    static bool MarkerAt(const CZBDiagTrace& trace, int x, int y)
    {
        return Reddish(At(trace, x - trace.markerHalfWidth(), y)) && Reddish(At(trace, x, y - trace.markerHalfHeight()));
    }

    // The captures ("board flag priority") and monitor settings ("setting value") asked since the
    // last call, in order, once `count` came.
    std::vector<std::string> Registrations(size_t count)
    {
        std::vector<std::string> lines;
        const auto take = [&] {
            lines.clear();
            for (const std::string& bytes : m_server->RawRequests()) {
                const int id = RequestIdOf(bytes);
                if (id == ZBSDKMsg::CAPTURE_CONTACTS)
                    lines.push_back(std::to_string(ArgumentFromEnd(bytes, 3)) + " " +
                                    std::to_string(ArgumentFromEnd(bytes, 2)) + " " +
                                    std::to_string(ArgumentFromEnd(bytes, 1)));
                else if (id == ZBSDKMsg::SET_APPLICATION_SETTING)
                    lines.push_back(std::to_string(ArgumentFromEnd(bytes, 2)) + " " +
                                    std::to_string(ArgumentFromEnd(bytes, 1)));
            }
            return lines.size() >= count;
        };
        zbtest::EventuallyHandlingEvents(take, kWaitMs);
        // Nothing more comes.
        zbtest::EventuallyHandlingEvents([] { return false; }, 100);
        take();
        m_server->ClearRequests();
        return lines;
    }

    // Keys reach the window's shortcuts only while it is the active window.
    static void Key(CZBDiagTrace& trace, Qt::Key key)
    {
        trace.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&trace));
        QTest::keyClick(&trace, key);
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    int m_delivered = 0;
};

RUN_CASES_INSIDE_NET_NAMESPACE(TraceWindowTest);

TEST_F(TraceWindowTest, TheBoardsAreaGivesTheScalesMarkerSizesAndPenWidth)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZBDiagTrace* trace = Open();
    ASSERT_TRUE(trace);
    EXPECT_EQ(trace->windowTitle(), "Trace - ZENTA Diagnostics");
    EXPECT_EQ(trace->boardNumber(), 1);
    ASSERT_TRUE(trace->picture());
    EXPECT_EQ(trace->picture()->size(), QSize(kScreenWidth, kScreenHeight));
    EXPECT_EQ(trace->picture()->format(), QImage::Format_RGB32);
    EXPECT_DOUBLE_EQ(trace->xScale(), 0.25);
    EXPECT_DOUBLE_EQ(trace->yScale(), 0.1875);
    EXPECT_EQ(trace->markerHalfWidth(), 12);
    EXPECT_EQ(trace->markerHalfHeight(), 16);
    EXPECT_EQ(trace->markerPenWidth(), 6);
    EXPECT_EQ(trace->fullScaleArea(), QRect(0, 0, 4096, 4096));
    EXPECT_TRUE(trace->lastPoints().isEmpty());
}

// An extent of 0 or less would divide by nothing: such an axis keeps 4096; the origins count.
TEST_F(TraceWindowTest, AnAreaWithOriginsMovesThePointsAndAnExtentOfNoneKeeps4096)
{
    const struct {
        std::vector<int> reported;  // y origin, x origin, y extent, x extent
        QRect area;                 // x origin, y origin, x extent, y extent
        double xScale, yScale;
        QPoint pixel;  // of the point 1000 units into the area on each axis
    } cases[] = {
        {{100, 200, 2048, 1024}, QRect(200, 100, 1024, 2048), 1.0, 0.375, QPoint(1000, 375)},
        {{0, 0, 0, 0}, QRect(0, 0, 4096, 4096), 0.25, 0.1875, QPoint(250, 187)},
        {{50, 60, -8, 2048}, QRect(60, 50, 2048, 4096), 0.5, 0.1875, QPoint(500, 187)},
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported[2]);
        ASSERT_NO_FATAL_FAILURE(Push({TraceBoard(1, c.reported)}));
        CZBDiagTrace* trace = Open();
        ASSERT_TRUE(trace);
        EXPECT_EQ(trace->fullScaleArea(), c.area);
        EXPECT_DOUBLE_EQ(trace->xScale(), c.xScale);
        EXPECT_DOUBLE_EQ(trace->yScale(), c.yScale);
        Send({{1, c.area.x() + 1000, c.area.y() + 1000, 1}});
        const int edge = c.pixel.x() - static_cast<int>(trace->markerHalfWidth() * c.xScale);
        EXPECT_TRUE(Reddish(trace->picture()->pixel(edge, c.pixel.y()))) << "the marker's left edge";
        EXPECT_TRUE(White(trace->picture()->pixel(c.pixel)));
        trace->close();
    }
}

TEST_F(TraceWindowTest, AStrokeDrawsThreeSegmentsInTheToolsColourWithMarkersAndLeavesNoPoint)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZBDiagTrace* trace = Open();
    ASSERT_TRUE(trace);
    Send({{1, 802, 808, 1}});
    EXPECT_EQ(trace->lastPoints().value(1), QPoint(802, 808));
    EXPECT_TRUE(MarkerAt(*trace, 802, 808));
    Send({{2, 2402, 808, 1}, {2, 2402, 2408, 1}});
    EXPECT_EQ(trace->lastPoints().value(1), QPoint(2402, 2408));
    Send({{3, 802, 2408, 1}});
    EXPECT_TRUE(trace->lastPoints().isEmpty());

    // The three segments, at their middles, in the tool's colour.
    EXPECT_TRUE(Blue(At(*trace, 1602, 808)));
    EXPECT_TRUE(Blue(At(*trace, 2402, 1608)));
    EXPECT_TRUE(Blue(At(*trace, 1602, 2408)));
    // No fourth one back to the start.
    EXPECT_TRUE(White(At(*trace, 802, 1608)));
    for (const QPoint& p : {QPoint(802, 808), QPoint(2402, 808), QPoint(2402, 2408), QPoint(802, 2408)})
        EXPECT_TRUE(MarkerAt(*trace, p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_TRUE(White(At(*trace, 3602, 3608)));
    ASSERT_TRUE(trace->picture()->save(QString::fromStdString(zbtest::TestOutputFolder() + "/trace-stroke.png")));
    trace->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/trace-window.png"));
}

TEST_F(TraceWindowTest, RawContactsDrawAsTheOthersDo)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZBDiagTrace* trace = Open();
    ASSERT_TRUE(trace);
    Send({{1, 802, 808, 3, true}, {2, 2402, 808, 3, true}});
    EXPECT_EQ(trace->lastPoints().value(3), QPoint(2402, 808));
    Send({{3, 2402, 2408, 3, true}});
    EXPECT_TRUE(trace->lastPoints().isEmpty());
    EXPECT_TRUE(Blue(At(*trace, 1602, 808)));
    EXPECT_TRUE(Blue(At(*trace, 2402, 1608)));
    EXPECT_TRUE(MarkerAt(*trace, 2402, 2408));
}

TEST_F(TraceWindowTest, TwoPointersAtOnceKeepTheirOwnPointsAndLines)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZBDiagTrace* trace = Open();
    ASSERT_TRUE(trace);
    Send({{1, 802, 808, 1}, {1, 3202, 808, 2}, {2, 802, 2408, 1}, {2, 3202, 2408, 2}});
    const QMap<int, QPoint> points = trace->lastPoints();
    EXPECT_EQ(points.value(1), QPoint(802, 2408));
    EXPECT_EQ(points.value(2), QPoint(3202, 2408));
    EXPECT_EQ(points.size(), 2);
    EXPECT_TRUE(Blue(At(*trace, 802, 1608)));
    EXPECT_TRUE(Blue(At(*trace, 3202, 1608)));
    // Nothing joins one pointer's points to the other's.
    for (const QPoint& between : {QPoint(2002, 808), QPoint(2002, 2408), QPoint(2002, 1608)})
        EXPECT_TRUE(White(At(*trace, between.x(), between.y()))) << between.x() << "," << between.y();
    Send({{3, 802, 3208, 1}});
    EXPECT_EQ(trace->lastPoints().keys(), QList<int>{2});
}

// A window opened in the middle of a stroke: its move starts a new stroke there, with no line
// from the board's origin; a lift alone leaves a marker and no point.
TEST_F(TraceWindowTest, AMoveOrLiftWithoutADownStartsANewStrokeWhereItIs)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZBDiagTrace* trace = Open();
    ASSERT_TRUE(trace);
    Send({{2, 2002, 2008, 5}});
    EXPECT_EQ(trace->lastPoints().value(5), QPoint(2002, 2008));
    EXPECT_TRUE(MarkerAt(*trace, 2002, 2008));
    for (const QPoint& onTheWay : {QPoint(1002, 1008), QPoint(402, 408), QPoint(1702, 1708)})
        EXPECT_TRUE(White(At(*trace, onTheWay.x(), onTheWay.y()))) << onTheWay.x();
    Send({{2, 3002, 2008, 5}});
    EXPECT_TRUE(Blue(At(*trace, 2502, 2008))) << "the stroke goes on from there";

    Send({{3, 1002, 3016, 6}});
    EXPECT_FALSE(trace->lastPoints().contains(6));
    EXPECT_TRUE(MarkerAt(*trace, 1002, 3016));
    EXPECT_TRUE(White(At(*trace, 502, 1512)));
}

TEST_F(TraceWindowTest, AContactBeforeThePictureIsDroppedAndLaterOnesDraw)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* trace = new CZBDiagTrace(m_workbench.get(), nullptr);
    EXPECT_FALSE(trace->picture());
    Send({{1, 802, 808, 1}, {2, 1602, 808, 1}});
    EXPECT_TRUE(trace->lastPoints().isEmpty());
    trace->showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(trace));
    ASSERT_TRUE(trace->picture());
    Send({{1, 802, 808, 1}});
    EXPECT_TRUE(MarkerAt(*trace, 802, 808));
}

// Each contact repaints only the window rectangle it changed: the markers' rectangles grown by
// twice the marker pen, scaled to pixels with every product truncated.
TEST_F(TraceWindowTest, AContactRepaintsOnlyTheRectangleOfItsMarkers)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZBDiagTrace* trace = Open();
    ASSERT_TRUE(trace);
    zbtest::EventuallyHandlingEvents([] { return false; }, 200);
    struct PaintRects : QObject {
        std::vector<QRect> rects;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                rects.push_back(static_cast<QPaintEvent*>(event)->rect());
            return false;
        }
    } painted;
    trace->installEventFilter(&painted);
    // A marker at (802, 808): (790, 792) to (813, 823), grown by 12: 48 x 56 at (778, 780).
    Send({{1, 802, 808, 1}});
    ASSERT_FALSE(painted.rects.empty());
    EXPECT_EQ(painted.rects.front(), QRect(194, 146, 12, 10));
    painted.rects.clear();
    // The segment to (2402, 808): both markers' union, (778, 780) to (2425, 835).
    Send({{2, 2402, 808, 1}});
    ASSERT_FALSE(painted.rects.empty());
    EXPECT_EQ(painted.rects.front(), QRect(194, 146, 412, 10));
    trace->removeEventFilter(&painted);
}

TEST_F(TraceWindowTest, ASameSizeResizeKeepsTheDrawingAnotherSizeStartsWhite)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZBDiagTrace* trace = Open();
    ASSERT_TRUE(trace);
    Send({{1, 802, 808, 1}, {3, 2402, 808, 1}});
    const QImage drawn = *trace->picture();
    const QImage* picture = trace->picture();
    QResizeEvent same(trace->size(), trace->size());
    QApplication::sendEvent(trace, &same);
    EXPECT_EQ(trace->picture(), picture);
    EXPECT_EQ(*trace->picture(), drawn);

    trace->showNormal();
    trace->resize(512, 384);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return trace->picture()->size() == QSize(512, 384); }, kWaitMs));
    EXPECT_DOUBLE_EQ(trace->xScale(), 0.125);
    EXPECT_DOUBLE_EQ(trace->yScale(), 0.09375);
    EXPECT_EQ(trace->markerHalfWidth(), 24);
    EXPECT_EQ(trace->markerHalfHeight(), 32);
    QImage white(512, 384, QImage::Format_RGB32);
    white.fill(0xFFFFFFFF);
    EXPECT_EQ(*trace->picture(), white);
}

TEST_F(TraceWindowTest, DeleteAndCClearRTurnsMarkersOffAndOn)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZBDiagTrace* trace = Open();
    ASSERT_TRUE(trace);
    QImage white(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    white.fill(0xFFFFFFFF);
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_C}) {
        SCOPED_TRACE(key);
        Send({{1, 802, 808, 1}, {2, 2402, 808, 1}});
        ASSERT_NE(*trace->picture(), white);
        ASSERT_NO_FATAL_FAILURE(Key(*trace, key));
        EXPECT_EQ(*trace->picture(), white);
        EXPECT_EQ(trace->lastPoints().value(1), QPoint(2402, 808)) << "the points stay";
        Send({{3, 2402, 808, 1}});
        ASSERT_NO_FATAL_FAILURE(Key(*trace, key));
    }

    // Markers off: a down draws nothing visible but is stored; the line still comes.
    ASSERT_NO_FATAL_FAILURE(Key(*trace, Qt::Key_R));
    EXPECT_FALSE(trace->isDrawingMarkers());
    Send({{1, 802, 808, 1}});
    EXPECT_EQ(*trace->picture(), white);
    EXPECT_EQ(trace->lastPoints().value(1), QPoint(802, 808));
    Send({{3, 2402, 808, 1}});
    EXPECT_TRUE(Blue(At(*trace, 1602, 808)));
    EXPECT_FALSE(MarkerAt(*trace, 2402, 808));
    ASSERT_NO_FATAL_FAILURE(Key(*trace, Qt::Key_R));
    Send({{1, 2402, 2408, 1}});
    EXPECT_TRUE(MarkerAt(*trace, 2402, 2408));
}

// Every board is captured while the window shows; M switches to monitoring and back; each of
// the closing keys gives up what is held and the window goes.
TEST_F(TraceWindowTest, CaptureEveryBoardMonitorOnMAndReleaseOnEachClosingKey)
{
    ASSERT_NO_FATAL_FAILURE(Start({TraceBoard(1), TraceBoard(2)}));
    const std::string capture = " 3 2147483647", release = " 0 2147483647";
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        m_server->ClearRequests();
        QPointer<CZBDiagTrace> trace = Open();
        ASSERT_TRUE(trace);
        EXPECT_EQ(Registrations(2), (std::vector<std::string>{"1" + capture, "2" + capture}));
        EXPECT_TRUE(trace->isCapturing());
        ASSERT_NO_FATAL_FAILURE(Key(*trace, Qt::Key_M));
        EXPECT_EQ(Registrations(3), (std::vector<std::string>{"1" + release, "2" + release, "2 1"}));
        EXPECT_FALSE(trace->isCapturing());
        EXPECT_TRUE(trace->isMonitoring());
        ASSERT_NO_FATAL_FAILURE(Key(*trace, Qt::Key_M));
        EXPECT_EQ(Registrations(3), (std::vector<std::string>{"2 0", "1" + capture, "2" + capture}));
        ASSERT_NO_FATAL_FAILURE(Key(*trace, Qt::Key_M));
        EXPECT_EQ(Registrations(3), (std::vector<std::string>{"1" + release, "2" + release, "2 1"}));
        ASSERT_NO_FATAL_FAILURE(Key(*trace, key));
        EXPECT_EQ(Registrations(1), (std::vector<std::string>{"2 0"}));
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return trace.isNull(); }, kWaitMs)) << "deleted on close";
    }
    // Closed while capturing.
    QPointer<CZBDiagTrace> trace = Open();
    ASSERT_TRUE(trace);
    ASSERT_EQ(Registrations(2).size(), 2u);
    trace->close();
    EXPECT_EQ(Registrations(2), (std::vector<std::string>{"1" + release, "2" + release}));
    // Closed outside any event loop: the deletion waits for one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(trace.isNull());
}

// The window stands where the board's display begins, takes focus by tab, and the workbench
// spreads it over the screen it stands on.
TEST_F(TraceWindowTest, TheWindowStandsAtTheBoardsDisplayAndTheWorkbenchSpreadsItOverTheScreen)
{
    tagZBSDK_BOARD_SETTINGS board = TraceBoard(1);
    const int display[4] = {50, 100, 700, 900};  // top, left, bottom, right
    std::copy(display, display + 4, board.displayRect);
    ASSERT_NO_FATAL_FAILURE(Start({board}));
    auto* trace = new CZBDiagTrace(m_workbench.get(), nullptr);
    EXPECT_EQ(trace->pos(), QPoint(100, 50));
    EXPECT_EQ(trace->focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(trace->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(trace->findChildren<QShortcut*>().size(), 7);
    delete trace;

    trace = Open();
    ASSERT_TRUE(trace);
    EXPECT_EQ(trace->geometry(), QRect(0, 0, kScreenWidth, kScreenHeight));
    EXPECT_TRUE(trace->isFullScreen());
}

// Each down reads the board's tool again: a stroke after the tool changed has the new colour
// and width.
TEST_F(TraceWindowTest, EachDownReadsTheBoardsToolAgain)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZBDiagTrace* trace = Open();
    ASSERT_TRUE(trace);
    // 16 board units are 3 pixels across a line at y 808 (pixel row 151.5): row 153 stays white.
    Send({{1, 802, 808, 1}, {3, 2402, 808, 1}});
    EXPECT_TRUE(Blue(At(*trace, 1602, 808)));
    EXPECT_TRUE(White(At(*trace, 1602, 819)));

    ASSERT_NO_FATAL_FAILURE(Tool(0x00FF00, 2 * kToolWidth));
    // 32 board units are 6 pixels across a line at y 1608 (pixel row 301.5): row 303 is covered.
    Send({{1, 802, 1608, 1}, {3, 2402, 1608, 1}});
    EXPECT_TRUE(Green(At(*trace, 1602, 1608)));
    EXPECT_TRUE(Green(At(*trace, 1602, 1619)));
    EXPECT_TRUE(Blue(At(*trace, 1602, 808))) << "the earlier stroke keeps its colour";
}

// A window deleted without being closed gives up what it holds all the same.
TEST_F(TraceWindowTest, AWindowDeletedWhileHoldingTheBoardGivesItUp)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string capture = "1 3 2147483647", release = "1 0 2147483647";
    m_server->ClearRequests();
    CZBDiagTrace* trace = Open();
    ASSERT_TRUE(trace);
    EXPECT_EQ(Registrations(1), std::vector<std::string>{capture});
    delete trace;
    EXPECT_EQ(Registrations(1), std::vector<std::string>{release});

    trace = Open();
    ASSERT_TRUE(trace);
    EXPECT_EQ(Registrations(1), std::vector<std::string>{capture});
    ASSERT_NO_FATAL_FAILURE(Key(*trace, Qt::Key_M));
    EXPECT_EQ(Registrations(2), (std::vector<std::string>{release, "2 1"}));
    delete trace;
    EXPECT_EQ(Registrations(1), std::vector<std::string>{"2 0"});
}

// Each opening makes a window of its own; every open window draws the contacts.
TEST_F(TraceWindowTest, TwoOpeningsGiveTwoWindowsThatBothDraw)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    QPointer<CZBDiagTrace> first = Open();
    QPointer<CZBDiagTrace> second = Open();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.data(), second.data());
    Send({{1, 802, 808, 1}, {3, 2402, 808, 1}});
    for (CZBDiagTrace* trace : {first.data(), second.data()})
        EXPECT_TRUE(Blue(At(*trace, 1602, 808)));
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(first) << "the other window stays";
}

// The program's main window may go while a trace window stays open: closing it afterwards
// touches none of the SDK objects that went with the workbench.
TEST_F(TraceWindowTest, AWindowClosedAfterItsWorkbenchWentAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    QPointer<CZBDiagTrace> trace = Open();
    ASSERT_TRUE(trace);
    ASSERT_TRUE(trace->isCapturing());
    ASSERT_NO_FATAL_FAILURE(Key(*trace, Qt::Key_M));
    ASSERT_TRUE(trace->isMonitoring());
    m_workbench.reset();
    m_window.reset();
    trace->clear();
    trace->toggleContactCapture();
    EXPECT_FALSE(trace->isCapturing());
    trace->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(trace.isNull());
}

// A window without the workbench's SDK objects: no title, no keys, nothing registered, no contacts.
TEST_F(TraceWindowTest, AWindowWithoutTheSdkObjectsStaysBare)
{
    auto* trace = new CZBDiagTrace(nullptr, nullptr);
    EXPECT_TRUE(trace->windowTitle().isEmpty());
    EXPECT_TRUE(trace->findChildren<QShortcut*>().isEmpty());
    EXPECT_FALSE(trace->testAttribute(Qt::WA_DeleteOnClose));
    trace->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(trace));
    EXPECT_FALSE(trace->isCapturing());
    EXPECT_FALSE(trace->isMonitoring());
    trace->toggleContactCapture();
    EXPECT_FALSE(trace->isMonitoring());
    trace->clear();
    delete trace;
}

}  // namespace trace_window_test
