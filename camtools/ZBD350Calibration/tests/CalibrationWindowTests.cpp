// The calibration window in this process on the test's X server, against the real service with a
// simulated dual-pointer board (model 154) as Board1: raw mode, dual-pointer mode and capture
// follow the window; the two pointers' contacts build strokes; the fit, the slider, Reset and
// Save; a contact of another board; the space bar between two screens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QStringList>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BoardOneServiceTest.h"
#include "CMainWindow.h"
#include "CZBSDK3.h"
#include "CZBSDK3Advanced.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "TestOutput.h"
#include "WidgetChecks.h"

namespace calibrationwindowtests {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 150000;
constexpr uint8_t kDualPointerDeviceType = 0x61;
constexpr int kBoard = 1;
const char kNotCalibrated[] = "You have touched an interactive whiteboard that is not being calibrated.";
const char kInstruction[] = "Trace the three gray lines with a pen, and then click Automatically Calibrate with the mouse.";

// The dual-pointer board's controller: its mode-switch thresholds travel as A1.
zbtest::Protocol2Profile DualPointerBoard()
{
    zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(kDualPointerDeviceType);
    profile.thresholdsOnA1 = true;
    return profile;
}

class CalibrationWindowTest : public zbtest::BoardOneServiceTest {
protected:
    // The service with the board open (and, when asked, a board 2 of another model beside it),
    // this process's application on the service's X server, and the window made (not shown) once
    // the service reports the boards.
    void StartWindow(const QStringList& arguments = {}, bool otherBoard = false)
    {
        if (otherBoard)
            ASSERT_NO_FATAL_FAILURE(StartBoardOneAndTwo());
        else
            ASSERT_NO_FATAL_FAILURE(StartBoardOne(DualPointerBoard()));
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbd350calibration_tests");
        {
            CZBSDK3 probe;
            CZBSDK3Advanced advanced(probe);
            unsigned char model = 0;
            ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] {
                advanced.ZBSDKGetBoardModelNumber(kBoard, model);
                return model == CMainWindow::kCalibratedModel && advanced.ZBSDKGetBoardStatus(kBoard) == 0 &&
                       (!otherBoard || advanced.ZBSDKGetBoardStatus(2) == 0);
            }, kWaitMs)) << "model " << int(model) << "\n" << Log();
        }
        m_window = std::make_unique<CMainWindow>(arguments);
    }
    // As StartBoardOne, with a board of the standard model as Board2 on a line of its own.
    void StartBoardOneAndTwo()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(DualPointerBoard(), std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        m_other = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(),
                                                                 std::getenv("TMPDIR"), "other");
        shelltest::EnterSimulatorBoard(m_other->LinkPath(), true, 0x1, 2);
        shelltest::WriteServiceInt("Board2", "IsProjected", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kWaitMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << Log();
    }
    void ShowWindow()
    {
        m_window->show();
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->isVisible(); }, kWaitMs));
    }
    // Shows the window and waits until the board heard raw mode on and then dual-pointer mode,
    // which the window asks for last, after the capture: the board's contacts then reach it.
    void ShowWindowToTheBoard()
    {
        const size_t dualBefore = Heard(0x02, {0x01, 0x01});
        ASSERT_NO_FATAL_FAILURE(ShowWindow());
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Heard(0x02, {0x08, 0x08}) == 1; }, kWaitMs))
            << m_simulator->Log().Text();
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Heard(0x02, {0x01, 0x01}) > dualBefore; }, kWaitMs))
            << m_simulator->Log().Text();
    }
    void TearDown() override
    {
        m_window.reset();
        m_application.reset();
        StopBoardOne();
        m_other.reset();
    }
    // Frames of `command` the controller heard with exactly this payload.
    size_t Heard(uint8_t command, const std::vector<uint8_t>& payload)
    {
        return m_simulator->Log().Count([&](const zbtest::LoggedFrame& frame) {
            return frame.IsFrom(command) && frame.payload == payload;
        });
    }
    template <class T>
    T* Child(const char* name)
    {
        return m_window->findChild<T*>(name);
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CMainWindow> m_window;
    std::unique_ptr<zbtest::CControllerSimulator> m_other;  // board 2, when started
};

// The pointer id of the board's first (1) or second (2) pointer.
int PointerId(int pointer, int board = kBoard)
{
    return pointer << 8 | board;
}

// A traced line at height y, left to right through the middle, as the handlers receive it.
void Trace(CMainWindow& window, int pointer, int y, int board = kBoard)
{
    const int id = PointerId(pointer, board);
    window.OnXYNonProjectedDown(1000, y, 0, id);
    window.OnXYNonProjectedMove(2047, y, 0, id);
    window.OnXYNonProjectedUp(3000, y, 0, id);
}

// Three lines for each pointer: the first at those heights, the second at these.
void TraceThreeEach(CMainWindow& window, const int (&first)[3], const int (&second)[3])
{
    for (int i = 0; i < 3; ++i) {
        Trace(window, 1, first[i]);
        Trace(window, 2, second[i]);
    }
}

// The message labels that lie across one of the three gray lines the window paints (pen 3 wide):
// the user traces those lines, so no text may sit on them.
QStringList LabelsOnTheGrayLines(CMainWindow& window)
{
    const int h = window.height();
    QStringList crossed;
    for (const char* name : {"labelMsg1", "labelMsg2"}) {
        const QLabel* label = window.findChild<QLabel*>(name);
        // Where the centred, wrapped text is drawn, in window pixels.
        const QRect text = label->fontMetrics().boundingRect(label->contentsRect(), Qt::AlignCenter | Qt::TextWordWrap,
                                                             label->text());
        const QRect area = text.translated(label->mapTo(&window, QPoint(0, 0)));
        for (const int y : {5 + 50, 5 + (h - 10) / 2, h - 6 - 50})
            if (area.top() <= y + 2 && area.bottom() >= y - 2)
                crossed << QString("%1 (%2 to %3) on the line at %4").arg(name).arg(area.top()).arg(area.bottom()).arg(y);
    }
    return crossed;
}

TEST_F(CalibrationWindowTest, ShowingSwitchesTheBoardsModesOnAndCancelSwitchesThemOffWithoutSaving)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    EXPECT_EQ(m_window->Board(), kBoard) << "the one open board of the model";
    EXPECT_EQ(m_window->windowTitle(), QString("ZBD350 Calibration"));
    ASSERT_FALSE(m_window->windowIcon().isNull());
    EXPECT_FALSE(zbtest::OneColour(m_window->windowIcon().pixmap(64).toImage())) << "the window's icon is a drawing";
    EXPECT_FALSE(Child<QPushButton>("pushButtonAuto")->isEnabled());
    EXPECT_FALSE(Child<QSlider>("verticalSliderFineTuneM")->isEnabled());
    EXPECT_EQ(Child<QSlider>("verticalSliderFineTuneM")->minimum(), -2047);
    EXPECT_EQ(Child<QSlider>("verticalSliderFineTuneM")->maximum(), 2047);
    EXPECT_EQ(Child<QLabel>("labelMsg1")->text(), QString(kInstruction));
    EXPECT_EQ(Child<QLabel>("labelMsg2")->text(), QString("To select another display, press the space bar."));
    const size_t offBefore = Heard(0x02, {0x08, 0x00});
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    EXPECT_TRUE(m_window->isFullScreen());
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Heard(0x02, {0x08, 0x08}) == 1; }, kWaitMs))
        << m_simulator->Log().Text();
    EXPECT_TRUE(zbtest::CutOffTexts(*m_window).isEmpty()) << zbtest::CutOffTexts(*m_window).join(", ").toStdString();
    EXPECT_TRUE(LabelsOnTheGrayLines(*m_window).isEmpty()) << LabelsOnTheGrayLines(*m_window).join(", ").toStdString();
    EXPECT_TRUE(m_window->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/zbd350calibration-shown.png")));

    QTest::mouseClick(Child<QPushButton>("pushButtonCancel"), Qt::LeftButton);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Heard(0x02, {0x08, 0x00}) > offBefore; }, kWaitMs))
        << m_simulator->Log().Text();
    EXPECT_EQ(m_simulator->Log().Count([](const zbtest::LoggedFrame& frame) { return frame.IsFrom(0xA4); }), 0u)
        << "Cancel saves nothing";
}

TEST_F(CalibrationWindowTest, TheTwoPointersTraceStrokesAndTheFitIsSavedToTheController)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    ASSERT_NO_FATAL_FAILURE(ShowWindowToTheBoard());
    // The board's first pointer (0 on the line) at 1000, 2000, 3000; its second 10 lower and
    // spread by 2 %.
    const int first[3] = {1000, 2000, 3000};
    const int second[3] = {1010, 2030, 3050};
    auto strokes = [&] { return m_window->FirstPointerStrokes().size() + m_window->SecondPointerStrokes().size(); };
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Child<QPushButton>("pushButtonAuto")->isEnabled()) << i;
        m_simulator->Stroke(0, {{1000, first[i]}, {2047, first[i]}, {3000, first[i]}});
        m_simulator->Stroke(1, {{1000, second[i]}, {2047, second[i]}, {3000, second[i]}});
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return strokes() == 2 * (i + 1); }, kWaitMs))
            << strokes();
    }
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Child<QPushButton>("pushButtonAuto")->isEnabled(); },
                                                 kWaitMs));
    EXPECT_TRUE(Child<QSlider>("verticalSliderFineTuneM")->isEnabled());
    const CalibrationStroke& top = m_window->FirstPointerStrokes().first();
    ASSERT_GE(top.size(), 3);
    EXPECT_EQ(top.first(), QPoint(1000, 1000));
    EXPECT_EQ(top.at(1), QPoint(2047, 1000));
    EXPECT_EQ(m_window->SecondPointerStrokes().last().at(1), QPoint(2047, 3050));
    EXPECT_EQ(m_window->Beeps(), 0);
    EXPECT_TRUE(m_window->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/zbd350calibration-traced.png")));

    QTest::mouseClick(Child<QPushButton>("pushButtonAuto"), Qt::LeftButton);
    EXPECT_EQ(Child<QSlider>("verticalSliderFineTuneM")->value(), 199);
    EXPECT_EQ(m_window->Slope(), 1.0199f);
    EXPECT_NEAR(m_window->Offset(), -9.9f, 1e-4);
    EXPECT_EQ(Child<QLabel>("labelMsg2")->text(), QString("To fine tune the calibration, move the slider with the mouse."));
    EXPECT_TRUE(m_window->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/zbd350calibration-fitted.png")));

    QTest::mouseClick(Child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    EXPECT_FALSE(m_window->isVisible()) << "Save closes the window";
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Heard(0xA4, {0x61, 0x00, 0x00, 0x00, 0xC6, 0xFF, 0x9E}) == 1; },
                                                 kWaitMs))
        << m_simulator->Log().Text();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Heard(0x02, {0x08, 0x00}) >= 1; }, kWaitMs));
}

TEST_F(CalibrationWindowTest, AutoResetAndSaveFollowTheStrokesAndMendTheEdges)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    QPushButton* autoButton = Child<QPushButton>("pushButtonAuto");

    // Two strokes each: Auto beeps (the button is disabled, its slot still refuses).
    for (int i = 0; i < 2; ++i) {
        Trace(*m_window, 1, 1000 + i * 1000);
        Trace(*m_window, 2, 1000 + i * 1000);
    }
    EXPECT_FALSE(autoButton->isEnabled());
    QMetaObject::invokeMethod(m_window.get(), "on_pushButtonAuto_clicked");
    EXPECT_EQ(m_window->Beeps(), 1);
    EXPECT_EQ(m_window->Slope(), 1.0f);
    EXPECT_EQ(m_window->Offset(), 0.0f);

    // A third each, the first pointer's all at one height: no slope, a beep, nothing changed.
    Trace(*m_window, 1, 1000);
    Trace(*m_window, 1, 1000);
    Trace(*m_window, 2, 3000);
    ASSERT_TRUE(autoButton->isEnabled());
    CMainWindow flat(QStringList{});
    for (int i = 0; i < 3; ++i) {
        Trace(flat, 1, 2000);
        Trace(flat, 2, 1000 + i * 1000);
    }
    QMetaObject::invokeMethod(&flat, "on_pushButtonAuto_clicked");
    EXPECT_EQ(flat.Beeps(), 1);
    EXPECT_EQ(flat.Slope(), 1.0f);
    EXPECT_EQ(flat.Offset(), 0.0f);
    EXPECT_EQ(flat.findChild<QSlider*>("verticalSliderFineTuneM")->value(), 0);

    // The example: Auto, then Reset gives back the start.
    CMainWindow example(QStringList{});
    TraceThreeEach(example, {1000, 2000, 3000}, {1010, 2030, 3050});
    QMetaObject::invokeMethod(&example, "on_pushButtonAuto_clicked");
    EXPECT_EQ(example.Slope(), 1.0199f);
    QMetaObject::invokeMethod(&example, "on_pushButtonReset_clicked");
    EXPECT_EQ(example.Slope(), 1.0f);
    EXPECT_EQ(example.Offset(), 0.0f);
    EXPECT_EQ(example.findChild<QSlider*>("verticalSliderFineTuneM")->value(), 0);
    // The slider alone: the slope of its steps, the offset through the first pointer's top.
    example.findChild<QSlider*>("verticalSliderFineTuneM")->setValue(-100);
    EXPECT_EQ(example.Slope(), SlopeFromSlider(-100));
    EXPECT_NEAR(example.Offset(), 1010 - 0.99 * 1000, 1e-3);

    // An offset of 5000 does not fit 16 bits: saved as the largest value.
    m_window.reset(new CMainWindow(QStringList{}));
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    TraceThreeEach(*m_window, {0, 1000, 2000}, {5000, 6000, 7000});
    QTest::mouseClick(Child<QPushButton>("pushButtonAuto"), Qt::LeftButton);
    EXPECT_EQ(m_window->Slope(), 1.0f);
    EXPECT_EQ(m_window->Offset(), 5000.0f);
    QTest::mouseClick(Child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Heard(0xA4, {0x61, 0x00, 0x00, 0x00, 0x00, 0x7F, 0xFF}) == 1; },
                                                 kWaitMs))
        << m_simulator->Log().Text();
}

TEST_F(CalibrationWindowTest, ATouchOnAnotherBoardBeepsWithItsMessage)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow({}, true));
    ASSERT_EQ(m_window->Board(), kBoard) << "the other board is of another model";
    ASSERT_NO_FATAL_FAILURE(ShowWindowToTheBoard());
    m_other->Stroke(0, {{1000, 1000}, {2047, 1000}, {3000, 1000}});
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->Beeps() >= 1; }, kWaitMs)) << Log();
    EXPECT_EQ(Child<QLabel>("labelMsg1")->text(), QString(kNotCalibrated));
    EXPECT_TRUE(m_window->FirstPointerStrokes().isEmpty());
    EXPECT_TRUE(m_window->SecondPointerStrokes().isEmpty());
    // The calibrated board's touch brings the instruction back.
    m_simulator->Stroke(0, {{1000, 2000}, {2047, 2000}, {3000, 2000}});
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->FirstPointerStrokes().size() == 1; }, kWaitMs));
    EXPECT_EQ(Child<QLabel>("labelMsg1")->text(), QString(kInstruction));
}

TEST_F(CalibrationWindowTest, AContactOfAnotherBoardBeepsWithItsMessageAndIsNotTraced)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    QLabel* message = Child<QLabel>("labelMsg1");
    m_window->OnXYNonProjectedDown(500, 500, 0, PointerId(1, 2));
    m_window->OnXYNonProjectedMove(600, 500, 0, PointerId(1, 2));
    m_window->OnXYNonProjectedUp(700, 500, 0, PointerId(1, 2));
    EXPECT_EQ(m_window->Beeps(), 1) << "the down beeps, the rest is ignored";
    EXPECT_EQ(message->text(), QString(kNotCalibrated));
    EXPECT_TRUE(m_window->FirstPointerStrokes().isEmpty());
    EXPECT_TRUE(zbtest::CutOffTexts(*m_window).isEmpty()) << zbtest::CutOffTexts(*m_window).join(", ").toStdString();
    EXPECT_TRUE(m_window->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/zbd350calibration-other-board.png")));

    // The calibrated board's next touch brings the instruction back; a pointer id whose high
    // byte is not 1 goes to the second list.
    m_window->OnXYNonProjectedDown(500, 500, 0, PointerId(3));
    EXPECT_EQ(message->text(), QString(kInstruction));
    EXPECT_EQ(m_window->SecondPointerStrokes().size(), 1);
    m_window->OnXYNonProjectedDown(500, 500, 0, PointerId(0));
    EXPECT_EQ(m_window->SecondPointerStrokes().size(), 2);
    EXPECT_TRUE(m_window->FirstPointerStrokes().isEmpty());
    // A move without a stroke of that pointer adds nothing.
    m_window->OnXYNonProjectedMove(600, 600, 0, PointerId(1));
    EXPECT_TRUE(m_window->FirstPointerStrokes().isEmpty());
}

TEST_F(CalibrationWindowTest, WithoutAQualifyingBoardEveryTouchAndSaveBeep)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    const struct {
        QStringList arguments;
        int board;
    } cases[] = {{{"1"}, 1}, {{"2"}, 0}, {{"0"}, 0}, {{"one"}, 0}, {{"1", "1"}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        CMainWindow window(c.arguments);
        EXPECT_EQ(window.Board(), c.board);
    }
    m_window.reset(new CMainWindow(QStringList{"2"}));
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    Trace(*m_window, 1, 1000);
    EXPECT_EQ(m_window->Beeps(), 1);
    EXPECT_EQ(Child<QLabel>("labelMsg1")->text(), QString(kNotCalibrated));
    QTest::mouseClick(Child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    EXPECT_EQ(m_window->Beeps(), 2);
    EXPECT_TRUE(m_window->isVisible()) << "Save without a board keeps the window";
}

TEST_F(CalibrationWindowTest, AtTwiceTheScaleNoTextIsCutOff)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    setenv("QT_SCALE_FACTOR", "2", 1);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    Trace(*m_window, 1, 1000, 2);
    EXPECT_EQ(Child<QLabel>("labelMsg1")->text(), QString(kNotCalibrated));
    EXPECT_TRUE(zbtest::CutOffTexts(*m_window).isEmpty()) << zbtest::CutOffTexts(*m_window).join(", ").toStdString();
    EXPECT_TRUE(LabelsOnTheGrayLines(*m_window).isEmpty()) << LabelsOnTheGrayLines(*m_window).join(", ").toStdString();
    EXPECT_TRUE(m_window->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/zbd350calibration-scale2.png")));
}

class TwoScreenCalibrationWindowTest : public CalibrationWindowTest {
protected:
    TwoScreenCalibrationWindowTest() { m_xScreens = zbtest::XvfbScreens{{"1280x1024", "1024x768"}, true}; }
};

TEST_F(TwoScreenCalibrationWindowTest, TheSpaceBarMovesTheFullScreenWindowToTheOtherScreenAndBack)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    const QRect large(0, 0, 1280, 1024);
    const QRect small(0, 0, 1024, 768);
    ASSERT_EQ(m_window->Screens(), (QList<QRect>{large, small}));
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->geometry() == large; }, kWaitMs))
        << m_window->geometry().width() << "x" << m_window->geometry().height();
    for (const QRect& next : {small, large}) {
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->geometry() == next; }, kWaitMs))
            << m_window->geometry().width() << "x" << m_window->geometry().height();
        EXPECT_TRUE(m_window->isFullScreen());
        EXPECT_TRUE(m_window->isVisible());
    }
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_window->isVisible()) << "Escape closes the window";
}

}  // namespace calibrationwindowtests
