// The tracker frame on a private X server, fed through its SDK handler entry points: the decoding
// of tracker data, the line tables, the families' events, and what the window's pixels show.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <memory>
#include <tuple>
#include <vector>

#include "CTrackerEvent.h"
#include "CTrackerFrame.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "TestOutput.h"
#include "TrackerFamilies.h"
#include "XvfbFixture.h"

namespace trackerframetest {

using Call = std::tuple<int, int, int, int, int, int>;  // camera, sequence, kind, index, state, angle

// A frame that writes down what the decoders hand to the family.
class RecordingFrame : public CTrackerFrame {
public:
    RecordingFrame() : CTrackerFrame(nullptr, 0, 4, nullptr) {}
    void KavioTrackerData(int, int camera, int sequence, int kind, int index, int state, short angle) override
    {
        m_calls.emplace_back(camera, sequence, kind, index, state, angle);
    }
    std::vector<Call> m_calls;
};

// A line that counts its deletions.
class CountedLine : public CTrackerLine {
public:
    CountedLine(int& deleted) : CTrackerLine(nullptr, 0), m_deleted(deleted) {}
    ~CountedLine() override { ++m_deleted; }
    int& m_deleted;
};

// A Bellagon frame that counts its paints.
class CountingPaintsFrame : public CTrackerFrameBellagon {
public:
    CountingPaintsFrame() : CTrackerFrameBellagon(nullptr, 0, nullptr) {}
    int m_paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++m_paints;
        CTrackerFrameBellagon::paintEvent(e);
    }
};

class TrackerFrameTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        m_application = std::make_unique<QtTestApplication>("xcb", "kaviotracker_tests");
    }
    void TearDown() override { m_application.reset(); }

    // Shows the frame at 410 x 410 and waits until its first paint is done.
    static void Show(CTrackerFrame& frame)
    {
        frame.m_touchPeriodMs = 60000;
        frame.resize(410, 410);
        frame.show();
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return frame.isVisible() && frame.windowHandle() &&
                                                                  frame.windowHandle()->isExposed(); },
                                                     10000));
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    static QImage Pixels(CTrackerFrame& frame)
    {
        QCoreApplication::processEvents();
        return QGuiApplication::primaryScreen()->grabWindow(frame.winId()).toImage();
    }
    // Whether a pixel of that colour lies within 2 pixels of the point.
    static bool ColourNear(const QImage& image, QPoint point, QColor colour)
    {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const QPoint at = point + QPoint(dx, dy);
                if (image.rect().contains(at) && image.pixelColor(at) == colour)
                    return true;
            }
        return false;
    }
    static bool AllWhite(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    return false;
        return true;
    }

    static void SaveScreenshot(const QImage& image, const char* name)
    {
        EXPECT_TRUE(image.save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png")));
    }

    std::unique_ptr<QtTestApplication> m_application;
};

TEST_F(TrackerFrameTest, RawTrackerDataIsSplitIntoItsBitFields)
{
    RecordingFrame frame;
    struct Case {
        unsigned char b, hi, lo;
        Call expected;
    } cases[] = {
        {0x00, 0x00, 0x00, Call{0, 0, 0, 0, 0, 0}},
        {0x03, 0x40, 0x00, Call{3, 0, 0, 0, 0, 16384}},
        {0x0C, 0x80, 0x00, Call{0, 3, 0, 0, 0, -32768}},
        {0x10, 0x7F, 0xFF, Call{0, 0, 1, 0, 0, 32767}},
        {0x20, 0xFF, 0xFF, Call{0, 0, 0, 1, 0, -1}},
        {0xC0, 0x01, 0x02, Call{0, 0, 0, 0, 3, 258}},
        {0x76, 0x12, 0x34, Call{2, 1, 1, 1, 1, 0x1234}},
    };
    for (const Case& c : cases)
        frame.OnKavioTrackerData(1, c.b, c.hi, c.lo);
    ASSERT_EQ(frame.m_calls.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(frame.m_calls[i], cases[i].expected) << "case " << i;
}

TEST_F(TrackerFrameTest, TargetListsGiveTwoLinesPerTargetAndDropTargetsOutOfPlace)
{
    RecordingFrame frame;
    CZBSDKCameraTargetList lists[2];
    auto target = [](int number, float first, float second, int state) {
        CZBSDKCameraTarget t;
        t.m_index = number;
        t.m_firstPosition = first;
        t.m_secondPosition = second;
        t.m_value = state;
        return t;
    };
    lists[0].Add(target(0, 10.4f, 20.6f, 2));
    lists[0].Add(target(2, 30, 40, 2));  // out of place: dropped
    lists[1].Add(target(0, -5.6f, 7, 1));
    lists[1].Add(target(1, 100, 200, 3));
    frame.OnKavioTrackerDataEx(1, 2, lists);
    const std::vector<Call> expected = {
        Call{0, 3, 0, 0, 2, 10}, Call{0, 3, 1, 0, 2, 21}, Call{1, 3, 0, 0, 1, -6},
        Call{1, 3, 1, 0, 1, 7},  Call{1, 3, 0, 1, 3, 100}, Call{1, 0, 1, 1, 3, 200},
    };
    EXPECT_EQ(frame.m_calls, expected);
}

TEST_F(TrackerFrameTest, SlotsReplacePaintedAndUnpaintedLines)
{
    int deleted = 0;  // outlives the frame, which deletes the lines it keeps
    CTrackerFrame frame(nullptr, 0, 2, nullptr);
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);

    auto* painted = new CountedLine(deleted);
    painted->paint(painter);
    CTrackerEvent first(painted, 1, 3, 1, 1);
    frame.trackerEvent(&first);
    EXPECT_EQ(frame.CurrentLine(1, 259), painted);

    auto* unpainted = new CountedLine(deleted);
    CTrackerEvent second(unpainted, 1, 3, 1, 1);
    frame.trackerEvent(&second);
    EXPECT_EQ(frame.CurrentLine(1, 259), unpainted);
    EXPECT_EQ(frame.PreviousLine(1, 259), painted);  // kept to be erased
    EXPECT_EQ(deleted, 0);

    CTrackerEvent third(new CountedLine(deleted), 1, 3, 1, 1);
    frame.trackerEvent(&third);
    EXPECT_EQ(deleted, 1);  // never painted, nothing to erase
    EXPECT_EQ(frame.PreviousLine(1, 259), painted);

    // A roll-over retires the whole table; an event of no kind places nothing.
    frame.CurrentLine(1, 259)->paint(painter);
    CTrackerEvent roll(new CountedLine(deleted), -1, 0, 0, 0);
    roll.SetRollOver(true);
    frame.trackerEvent(&roll);
    EXPECT_EQ(frame.CurrentLine(1, 259), nullptr);
    EXPECT_NE(frame.PreviousLine(1, 259), nullptr);
    EXPECT_EQ(deleted, 2);  // the painted line that was previous gave way
    EXPECT_EQ(frame.CurrentLine(0, 0), nullptr);
}

TEST_F(TrackerFrameTest, KavioHoldsEachLineBackUntilTheNextArrives)
{
    CTrackerFrameKavio frame(nullptr, 0, nullptr);
    Show(frame);
    frame.KavioTrackerData(1, 0, 1, 0, 0, 2, 0);
    Settle();
    EXPECT_EQ(frame.CurrentLine(0, 0), nullptr);
    frame.KavioTrackerData(1, 1, 1, 0, 0, 2, 0);
    Settle();
    ASSERT_NE(frame.CurrentLine(0, 0), nullptr);
    EXPECT_FALSE(frame.CurrentLine(0, 0)->Painted());  // same sequence: no repaint yet
    EXPECT_EQ(frame.CurrentLine(1, 0), nullptr);
    frame.KavioTrackerData(1, 2, 2, 0, 0, 2, 0);  // a new sequence repaints after the last old line
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return frame.CurrentLine(1, 0) && frame.CurrentLine(1, 0)->Painted(); }, 5000));
    EXPECT_TRUE(frame.CurrentLine(0, 0)->Painted());
    EXPECT_EQ(frame.CurrentLine(2, 0), nullptr);
    // No-data angle.
    frame.KavioTrackerData(1, 3, 2, 0, 0, 2, 32767);
    frame.KavioTrackerData(1, 0, 3, 0, 0, 2, 0);
    Settle();
    EXPECT_NE(frame.CurrentLine(2, 0), nullptr);
    EXPECT_EQ(frame.CurrentLine(3, 0), nullptr);
}

TEST_F(TrackerFrameTest, PellionRepaintsEveryThirdEndOfFrame)
{
    CTrackerFramePellion frame(nullptr, 0, nullptr);
    Show(frame);
    std::vector<bool> painted;
    for (int report = 0; report < 7; ++report) {
        frame.KavioTrackerData(1, 0, 0, 0, 0, 1, 0);
        Settle();
        painted.push_back(frame.CurrentLine(0, 0)->Painted());
    }
    EXPECT_EQ(painted, (std::vector<bool>{true, false, false, true, false, false, true}));
}

TEST_F(TrackerFrameTest, NewLinesAreDrawnReplacedOnesErasedAndAllFadeAfterTheData)
{
    CTrackerFrameBellagon frame(nullptr, 0, nullptr);
    Show(frame);
    ASSERT_TRUE(AllWhite(Pixels(frame)));

    frame.KavioTrackerData(1, 1, 0, 0, 0, 1, 0);  // camera 1: red, the diagonal
    const bool drawn = zbtest::EventuallyHandlingEvents([&] { return ColourNear(Pixels(frame), {205, 205}, Qt::red); }, 5000);
    SaveScreenshot(Pixels(frame), "tracker-line");
    ASSERT_TRUE(drawn);

    frame.KavioTrackerData(1, 1, 0, 0, 0, 1, -16384 / 3);  // the same slot: to (2047.5, 0)
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return ColourNear(Pixels(frame), {102, 205}, Qt::red); }, 5000));
    EXPECT_FALSE(ColourNear(Pixels(frame), {205, 205}, Qt::red));
    EXPECT_FALSE(ColourNear(Pixels(frame), {300, 110}, Qt::red));

    // Another camera's line, crossing.
    frame.KavioTrackerData(1, 0, 0, 0, 0, 1, 0);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return ColourNear(Pixels(frame), {205, 205}, Qt::blue); }, 5000));
    SaveScreenshot(Pixels(frame), "tracker-crossing-lines");

    frame.m_touchPeriodMs = 300;
    frame.update();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return AllWhite(Pixels(frame)); }, 5000));
}

TEST_F(TrackerFrameTest, IdleViewStopsRepaintingOnceTheLinesHaveFaded)
{
    CountingPaintsFrame frame;
    Show(frame);
    frame.m_touchPeriodMs = 100;
    frame.KavioTrackerData(1, 1, 0, 0, 0, 1, 0);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return ColourNear(Pixels(frame), {205, 205}, Qt::red); }, 5000));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return AllWhite(Pixels(frame)); }, 5000));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !frame.CurrentLine(1, 0) && !frame.PreviousLine(1, 0); }, 5000));
    Settle();
    const int paints = frame.m_paints;
    // Several touch periods with nothing to erase: no further paint.
    EXPECT_FALSE(zbtest::EventuallyHandlingEvents([&] { return frame.m_paints > paints; }, 700));

    frame.KavioTrackerData(1, 1, 0, 0, 0, 1, 0);  // data again: drawn and faded as before
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return ColourNear(Pixels(frame), {205, 205}, Qt::red); }, 5000));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return AllWhite(Pixels(frame)); }, 5000));
}

TEST_F(TrackerFrameTest, BackgroundIsFilledOnlyAfterAResize)
{
    CTrackerFrameBellagon frame(nullptr, 0, nullptr);
    Show(frame);
    frame.KavioTrackerData(1, 1, 0, 0, 0, 1, 0);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return ColourNear(Pixels(frame), {205, 205}, Qt::red); }, 5000));
    frame.update();
    Settle();
    EXPECT_TRUE(ColourNear(Pixels(frame), {205, 205}, Qt::red));  // kept, not drawn again
    frame.resize(400, 400);
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return AllWhite(Pixels(frame)); }, 5000));
}

TEST_F(TrackerFrameTest, BellagonCameraLocationFollowsTheRawReport)
{
    CTrackerFrameBellagon frame(nullptr, 0, nullptr);
    EXPECT_TRUE(frame.BottomCameras());
    unsigned char top[] = {0x01, 0x02, 0x00};
    unsigned char bottom[] = {0x01, 0x02, 0x10};
    frame.OnRawDataFromController(1, 0xAD, top, 3);  // another id: ignored
    EXPECT_TRUE(frame.BottomCameras());
    frame.OnRawDataFromController(1, 174, top, 3);
    EXPECT_FALSE(frame.BottomCameras());
    frame.KavioTrackerData(1, 0, 3, 0, 0, 1, 0);
    frame.OnRawDataFromController(1, 174, bottom, 3);
    EXPECT_TRUE(frame.BottomCameras());
    frame.KavioTrackerData(1, 0, 3, 0, 1, 1, 0);
    Settle();
    ASSERT_NE(frame.CurrentLine(0, 0), nullptr);
    ASSERT_NE(frame.CurrentLine(0, 1), nullptr);
    EXPECT_EQ(frame.CurrentLine(0, 0)->Segments().at(0).p1(), QPointF(0, 0));       // top camera 0
    EXPECT_EQ(frame.CurrentLine(0, 1)->Segments().at(0).p1(), QPointF(4095, 4095));  // bottom camera 0
}

TEST_F(TrackerFrameTest, CalibrationAnswersStopTheRequests)
{
    struct Case {
        bool pellion;
        int answersToStop;
    } cases[] = {{false, 5}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pellion);
        std::unique_ptr<CTrackerFrame> frame;
        if (c.pellion)
            frame = std::make_unique<CTrackerFramePellion>(nullptr, 0, nullptr);
        else
            frame = std::make_unique<CTrackerFrameKavio>(nullptr, 0, nullptr);
        Show(*frame);
        ASSERT_TRUE(frame->CalibrationRunning());
        for (int answer = 1; answer <= c.answersToStop; ++answer) {
            EXPECT_TRUE(frame->CalibrationRunning()) << answer;
            frame->OnKavioAspectRatioAndDeltaAngles(1.5 + answer, 0.75, 0, 0, 0);
            Settle();
        }
        EXPECT_FALSE(frame->CalibrationRunning());
        EXPECT_DOUBLE_EQ(frame->AspectRatio(), 1.5 + c.answersToStop);
        EXPECT_DOUBLE_EQ(frame->SecondCalibration(), 0.75);
    }
}

TEST_F(TrackerFrameTest, LineWithEndsNotFiniteIsNotDrawn)
{
    CTrackerFrameKavio frame(nullptr, 0, nullptr);
    Show(frame);
    frame.OnKavioAspectRatioAndDeltaAngles(0, 1, 0, 0, 0);
    frame.KavioTrackerData(1, 1, 0, 0, 0, 2, 16384);  // camera 1 takes the inverse: infinity x 0
    frame.KavioTrackerData(1, 0, 1, 0, 0, 2, 0);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return frame.CurrentLine(1, 0) && frame.CurrentLine(1, 0)->Painted(); }, 5000));
    EXPECT_TRUE(frame.CurrentLine(1, 0)->Segments().empty());
    EXPECT_TRUE(AllWhite(Pixels(frame)));
}

}  // namespace trackerframetest

namespace trackerframetest {

TEST_F(TrackerFrameTest, HalcyraLinesTakeTheEdgeRatioAspectAndBounceFromTheFrame)
{
    CTrackerFrameHalcyra frame(nullptr, 0, nullptr);
    frame.OnKavioAspectRatioAndDeltaAngles(2.0, 0.5, 0, 0, 0);
    frame.KavioTrackerData(1, 0, 1, 0, 1, 3, 100);
    frame.KavioTrackerData(1, 1, 1, 1, 0, 3, 200);
    frame.KavioTrackerData(1, 1, 1, 1, 1, 3, -32768);  // no data
    Settle();
    auto* even = dynamic_cast<CTrackerLineHalcyra*>(frame.CurrentLine(0, 1));
    auto* odd = dynamic_cast<CTrackerLineHalcyra*>(frame.CurrentLine(1, 256));
    ASSERT_NE(even, nullptr);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(frame.CurrentLine(1, 257), nullptr);
    EXPECT_DOUBLE_EQ(even->m_k, 0.5);
    EXPECT_DOUBLE_EQ(even->AspectRatio(), 0.5);
    EXPECT_TRUE(even->m_bounce);
    EXPECT_TRUE(even->m_farEdgeBounce);
    EXPECT_EQ(even->Pen().color(), QColor(0, 180, 0));
    EXPECT_EQ(even->Segments().size(), 2u);
    EXPECT_DOUBLE_EQ(odd->m_k, 1.0);
    EXPECT_DOUBLE_EQ(odd->AspectRatio(), 2.0);
    EXPECT_FALSE(odd->m_bounce);
    EXPECT_EQ(odd->Pen().color(), QColor(Qt::black));
    EXPECT_EQ(odd->Segments().size(), 1u);

    // Above 1 the odd camera takes the inverse.
    frame.OnKavioAspectRatioAndDeltaAngles(2.0, 4.0, 0, 0, 0);
    frame.KavioTrackerData(1, 1, 1, 0, 0, 3, 0);
    frame.KavioTrackerData(1, 0, 1, 0, 0, 3, 0);
    Settle();
    EXPECT_DOUBLE_EQ(dynamic_cast<CTrackerLineHalcyra*>(frame.CurrentLine(1, 0))->m_k, 0.25);
    EXPECT_DOUBLE_EQ(dynamic_cast<CTrackerLineHalcyra*>(frame.CurrentLine(0, 0))->m_k, 1.0);
}

TEST_F(TrackerFrameTest, EachFamilyColoursItsLinesByStateAndCamera)
{
    const QColor green(0, 180, 0);
    struct Case {
        const char* family;
        int camera;
        int state;
        bool bounce;
        QColor colour;
    } cases[] = {
        {"halcyra", 0, 0, false, Qt::black}, {"halcyra", 1, 1, false, Qt::magenta},
        {"halcyra", 0, 3, false, Qt::red},   {"halcyra", 0, 3, true, green},
        {"halcyra", 1, 3, false, Qt::black}, {"halcyra", 1, 3, true, Qt::blue},
        {"kavio", 2, 0, false, Qt::yellow},  {"kavio", 3, 1, false, Qt::magenta},
        {"kavio", 0, 2, false, Qt::red},     {"kavio", 1, 2, false, green},
        {"kavio", 2, 2, false, Qt::black},   {"kavio", 3, 2, false, Qt::blue},
        {"kavio", 0, 3, false, Qt::black},   {"bellagon", 0, 0, false, Qt::yellow},
        {"bellagon", 1, 2, false, Qt::red},  {"bellagon", 0, 1, false, Qt::blue},
        {"pellion", 1, 0, false, Qt::yellow}, {"pellion", 1, 1, false, green},
        {"pellion", 3, 1, false, Qt::blue},  {"pellion", 0, 2, false, Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " camera " + std::to_string(c.camera) + " state " +
                     std::to_string(c.state));
        std::unique_ptr<CTrackerLine> line;
        const std::string family = c.family;
        if (family == "halcyra") {
            auto* halcyra = new CTrackerLineHalcyra(nullptr, c.camera);
            halcyra->m_bounce = c.bounce;
            line.reset(halcyra);
        } else if (family == "kavio") {
            line = std::make_unique<CTrackerLineKavio>(nullptr, c.camera);
        } else if (family == "bellagon") {
            line = std::make_unique<CTrackerLineBellagon>(nullptr, c.camera);
        } else {
            line = std::make_unique<CTrackerLinePellion>(nullptr, c.camera);
        }
        line->SetContactState(c.state);
        EXPECT_EQ(line->Pen().color(), c.colour);
        EXPECT_EQ(line->ContactState(), c.state);
    }
}

}  // namespace trackerframetest

namespace trackerframetest {

TEST_F(TrackerFrameTest, ChangedAspectRatioReachesOnlyLaterLines)
{
    CTrackerFramePellion frame(nullptr, 0, nullptr);
    Show(frame);
    frame.KavioTrackerData(1, 0, 1, 0, 0, 1, 0);
    frame.KavioTrackerData(1, 1, 1, 0, 0, 1, 0);
    frame.KavioTrackerData(1, 2, 1, 0, 0, 1, 32767);  // no data
    Settle();
    CTrackerLine* earlier = frame.CurrentLine(0, 0);
    ASSERT_NE(earlier, nullptr);
    EXPECT_DOUBLE_EQ(earlier->AspectRatio(), 1.35);
    EXPECT_DOUBLE_EQ(frame.CurrentLine(1, 0)->AspectRatio(), 1 / 1.35);
    EXPECT_EQ(frame.CurrentLine(2, 0), nullptr);
    frame.OnKavioAspectRatioAndDeltaAngles(1.6, 1.0, 0, 0, 0);
    frame.KavioTrackerData(1, 0, 1, 0, 1, 1, 0);
    Settle();
    EXPECT_DOUBLE_EQ(earlier->AspectRatio(), 1.35);
    EXPECT_DOUBLE_EQ(frame.CurrentLine(0, 1)->AspectRatio(), 1.6);
}

}  // namespace trackerframetest
