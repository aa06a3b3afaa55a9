// The light-curtain alignment wizard against the real service with the simulated projector playing
// the alignment tool: the start commands and the board size, the tool's device-data records, a
// scripted run from the first screen through the calculations to the proceed screen, the keys,
// the communication error and its dismissal, and the knob instructions on screen.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AlignmentToolAnswers.h"
#include "Artwork.h"
#include "AskedPictureChecks.h"
#include "ControllerSimulator.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProjectorAnswers.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "OrientDelay.h"
#include "OrientServiceFixture.h"
#include "TargetDialogTestSupport.h"
#include "TessalyAlignment.h"
#include "TessalyAlignmentDlg.h"
#include "TessalyAlignmentMode.h"
#include "TessalyAlignmentStages.h"
#include "TessalyAlignmentSteps.h"
#include "TestOutput.h"
#include "friendly.h"

namespace {

using orienttest::Within;
using zbtest::CAlignmentToolAnswers;

constexpr int kNamespaceMs = 110000;
constexpr int kServiceWaitMs = 30000;
constexpr uint8_t kControl = 0x0F;
constexpr uint8_t kDeviceControl = 0x02;

class OpenMode : public CTessalyAlignment {
public:
    using CTessalyAlignment::CTessalyAlignment;
    CTessalyAlignmentDlg* Dialog() const { return qobject_cast<CTessalyAlignmentDlg*>(m_dialogs.value(0, nullptr)); }
    CO_PRECISION Precision() const { return m_precision; }
};

class OpenDlg : public CTessalyAlignmentDlg {
public:
    static OpenDlg* Of(CTessalyAlignmentDlg* d) { return static_cast<OpenDlg*>(d); }
    int State() const { return m_commandState; }
    CO_PRECISION Precision() const { return m_precision; }
    FriendlyError* Error() const { return m_pFriendlyError; }
    void EnterStage(int stage) { m_currentStage = stage; }
    QPixmap& Knob(int knob)
    {
        return knob == 0 ? m_leftKnobPicture : knob == 1 ? m_tiltKnobPicture : m_rightKnobPicture;
    }
};

// A calculation step of the class of `like`, given that board size.
std::unique_ptr<CCalculateKnobTurns> CalculationLike(const CCalculateKnobTurns* like, double diagonal, double height,
                                                     double width)
{
    std::unique_ptr<CCalculateKnobTurns> step;
    if (dynamic_cast<const CCalculateKnobTurnsPatternC*>(like))
        step = std::make_unique<CCalculateKnobTurnsPatternC>();
    else if (dynamic_cast<const CCalculateKnobTurnsPatternB*>(like))
        step = std::make_unique<CCalculateKnobTurnsPatternB>();
    else
        step = std::make_unique<CCalculateKnobTurns>();
    step->SetBoardSizeDiag(diagonal);
    step->SetBoardHeight(height);
    step->SetBoardWidth(width);
    return step;
}

struct Outcome {
    std::vector<int> counts;  // turns and ticks of the left, tilt and right knob
    QVector<double> plane;    // the fitted curtain in the calculation's frame
};

// What a calculation step makes of these depth points from the start.
Outcome Calculate(CCalculateKnobTurns& step, const QList<QVector3D>& points)
{
    CKnobInfo start;
    start.targetDepth = 6.0;
    start.adequateDepth = true;
    step.SetKnobInfo(start);
    step.SetIterations(0);
    step.SetDepthPoints(points);
    step.Execute();
    const CKnobInfo k = step.GetKnobInfo();
    return {{k.leftTurns, k.leftTicks, k.tiltTurns, k.tiltTicks, k.rightTurns, k.rightTicks}, k.planeCoefficients};
}

// The largest difference of two planes w0 x + w1 y + w2 z + w3 = 0, each as z = f(x, y).
double PlaneDistance(const QVector<double>& a, const QVector<double>& b)
{
    if (a.size() != 4 || b.size() != 4)
        return 1e9;
    double largest = 0;
    for (int i : {0, 1, 3})
        largest = std::max(largest, std::abs(a[i] / a[2] - b[i] / b[2]));
    return largest;
}

FriendlyError* OpenError(QWidget* dialog)
{
    for (FriendlyError* error : dialog->findChildren<FriendlyError*>())
        if (error->isVisible())
            return error;
    return nullptr;
}

// The projector that the service takes for the interactive projector, its curtain aligned
// enough, its device-control flags clear.
zbtest::Protocol2Profile AlignmentProjector()
{
    zbtest::Protocol2Profile profile = zbtest::QuickProjectorProfile();
    profile.controlBytes[0] = 0x10;
    return profile;
}

class AlignmentWizardWithService : public orienttest::OrientClientTest {
protected:
    void StartService()
    {
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(std::nullopt));
        auto simulator = Simulator(AlignmentProjector());
        m_tool.Install(*simulator);
        EnterBoard(std::move(simulator));
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kServiceWaitMs));
        m_simulator = &Board();
        OpenClient();
        ASSERT_NO_FATAL_FAILURE(WaitForModel(167));
        // The service asks for the aspect ratio once in its start-up schedule, a status report at
        // a time: heard before the mode is shown, it falls among none of the wizard's commands.
        ASSERT_TRUE(Within([&] {
            return m_simulator->Log().Count([](const zbtest::LoggedFrame& f) { return f.IsFrom(0x0D); }) >= 1;
        })) << m_simulator->Log().Text();
    }

    // The mode shown, its dialog on screen; with the queries answered, the board size known.
    void ShowMode(bool awaitBoardSize = true)
    {
        m_heardBefore = m_simulator->Log().Entries().size();
        m_mode = std::make_unique<OpenMode>(1, 167);
        m_mode->show();
        m_dialog = m_mode->Dialog();
        ASSERT_TRUE(m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
        if (awaitBoardSize)
            ASSERT_TRUE(Within([&] { return m_dialog->boardDiagonal() > 0; })) << Log();
    }

    OpenDlg* Open() const { return OpenDlg::Of(m_dialog); }
    CStep* Step() const { return m_dialog->getCurrentStep(); }

    // The frames the host sent after the mode was shown, of the wizard's commands.
    std::vector<zbtest::LoggedFrame> WizardCommands() const
    {
        std::vector<zbtest::LoggedFrame> frames;
        const auto entries = m_simulator->Log().Entries();
        for (size_t i = m_heardBefore; i < entries.size(); ++i) {
            const auto& f = entries[i];
            if (f.direction == zbtest::LoggedFrame::Direction::kFromHost &&
                (f.command == kControl || f.command == kDeviceControl || f.command == 0x0C || f.command == 0x0D))
                frames.push_back(f);
        }
        return frames;
    }

    // One report of the tool, waited for until the dialog handled it.
    void Report(const std::vector<uint8_t>& record, const std::function<bool()>& handled)
    {
        m_simulator->SendFrame(CAlignmentToolAnswers::kDeviceData, record);
        ASSERT_TRUE(Within(handled)) << Log();
    }

    // Traces every tracing step of the current stage box by box, the tool reporting the curtain's
    // depth at each box, then the point that completes the step and the one that moves on.
    void TraceStage()
    {
        const float sx = float(m_dialog->width()) / 4095, sy = float(m_dialog->height()) / 4095;
        while (auto* step = dynamic_cast<CTracePatternStep*>(Step())) {
            for (const QRect& box : step->GetBoundingBoxes()) {
                const int xd = int(std::lround(box.center().x() / sx));
                const int yd = int(std::lround(box.center().y() / sy));
                m_simulator->SendFrame(CAlignmentToolAnswers::kDeviceData, m_tool.ToolReport(xd, yd, true));
            }
            m_simulator->SendFrame(CAlignmentToolAnswers::kDeviceData, m_tool.ToolReport(0, 0, false));
            ASSERT_NO_FATAL_FAILURE(Report(m_tool.ToolReport(0, 0, false), [&] { return Step() != step; }));
        }
    }

    void Key(Qt::Key key) { QTest::keyClick(m_dialog, key); }

    void FireReplyTimer()
    {
        QTimer* timer = m_dialog->findChild<QTimer*>(QStringLiteral("replyTimer"));
        ASSERT_TRUE(timer && timer->isActive());
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }

    void TearDown() override
    {
        m_mode.reset();
        OrientClientTest::TearDown();
    }

    CAlignmentToolAnswers m_tool;
    zbtest::CControllerSimulator* m_simulator = nullptr;
    std::unique_ptr<OpenMode> m_mode;
    CTessalyAlignmentDlg* m_dialog = nullptr;
    size_t m_heardBefore = 0;
};


std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> list)
{
    return std::vector<uint8_t>(list);
}

}  // namespace

TEST_F(AlignmentWizardWithService, StartCommandsAndTheBoardSizeOnEveryCalculationStep)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    m_tool.SetBoard(1, 87);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    EXPECT_STREQ("TESSALY", m_dialog->objectName().toLatin1().constData());
    EXPECT_EQ(CO_PRECISION_25_POINTS, m_mode->Precision());
    EXPECT_EQ(CO_PRECISION_25_POINTS, Open()->Precision());
    EXPECT_EQ(CTessalyAlignmentDlg::kStarted, Open()->State());
    // The service asks for the aspect ratio too; every reply asks for the board size.
    ASSERT_TRUE(Within([&] { return WizardCommands().size() >= 4; })) << m_simulator->Log().Text();
    const auto frames = WizardCommands();
    ASSERT_GE(frames.size(), 4u) << m_simulator->Log().Text();
    EXPECT_TRUE(frames[0].IsFrom(kControl));
    EXPECT_EQ(Bytes({0x01, 0x01, 0x03}), frames[0].payload);
    EXPECT_TRUE(frames[1].IsFrom(kDeviceControl));
    EXPECT_EQ(Bytes({0x04, 0x00, 0x00, 0x00}), frames[1].payload);
    EXPECT_TRUE(frames[2].IsFrom(0x0D));
    EXPECT_TRUE(frames[2].payload.empty());
    for (size_t i = 3; i < frames.size(); ++i)
        EXPECT_TRUE((frames[i].IsFrom(0x0C) || frames[i].IsFrom(0x0D)) && frames[i].payload.empty()) << i;
    EXPECT_EQ(1, std::count_if(frames.begin(), frames.end(), [](const zbtest::LoggedFrame& f) {
                  return f.IsFrom(kControl);
              }));
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const zbtest::LoggedFrame& f) { return f.IsFrom(0x0C); }));
    EXPECT_EQ(m_tool.Controls(), std::vector<int>{1});

    EXPECT_NEAR(16.0 / 9, m_dialog->aspectRatio(), 1e-12);
    EXPECT_NEAR(42.65, m_dialog->boardHeight(), 0.005);
    EXPECT_NEAR(75.83, m_dialog->boardWidth(), 0.005);
    // Each calculation step fits a tilted curtain's depths as a step given this board size does,
    // and not as one of another board.
    m_tool.SetCurtainHeight(10.24);
    QList<QVector3D> points;
    for (int x = 400; x < 4000; x += 400)
        for (int y = 400; y < 4000; y += 500)
            points << QVector3D(x, y, float(m_tool.CurtainDepth(x, y)));
    int calculations = 0;
    for (CStage* stage : m_dialog->stages())
        for (CStep* step : stage->GetListSteps())
            if (auto* c = dynamic_cast<CCalculateKnobTurns*>(step)) {
                SCOPED_TRACE(calculations);
                ++calculations;
                const double h = 87 * std::cos(std::atan(16.0 / 9)), w = 87 * std::sin(std::atan(16.0 / 9));
                const auto same = CalculationLike(c, 87, h, w);
                const auto other = CalculationLike(c, 60, 36, 48);
                const Outcome outcome = Calculate(*c, points);
                ASSERT_EQ(4, outcome.plane.size());
                const Outcome expected = Calculate(*same, points);
                EXPECT_EQ(expected.counts, outcome.counts);
                EXPECT_LT(PlaneDistance(expected.plane, outcome.plane), 1e-6);
                EXPECT_GT(PlaneDistance(Calculate(*other, points).plane, outcome.plane), 1e-3);
            }
    EXPECT_EQ(3, calculations);
    EXPECT_FALSE(OpenError(m_dialog));
    // Both replies came: no watchdog left running.
    EXPECT_FALSE(m_dialog->findChild<QTimer*>(QStringLiteral("replyTimer"))->isActive());
}

TEST_F(AlignmentWizardWithService, DeviceDataRecordsAreReadByTheirTags)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Return);
    auto* trace = dynamic_cast<CTracePatternStep*>(Step());
    ASSERT_TRUE(trace);

    // Through the service: the tool's record reaches the step as a depth point.
    ASSERT_NO_FATAL_FAILURE(Report(Bytes({0xFD, 0x01, 0x02, 0x01, 0x00, 0x0F, 0x00, 0x0B, 0x03, 0x80}),
                                   [&] { return trace->GetDepthPoints().size() == 1; }));
    EXPECT_EQ(QVector3D(256, 3840, 3.5f), trace->GetDepthPoints().at(0));

    const struct {
        const char* what;
        std::vector<uint8_t> data;
        bool added;
        QVector3D point;  // x, y, depth when added
    } cases[] = {
        {"header 0xFD skips the id byte", {0xFD, 0x0B, 0x02, 0x00, 0x10, 0x00, 0x20, 0x0B, 0x01, 0x00}, true,
         {16, 32, 1.0f}},
        {"another header starts at 1", {0x18, 0x02, 0x00, 0x10, 0x00, 0x20, 0x0B, 0x01, 0x00}, true, {16, 32, 1.0f}},
        {"depth without position at 0, 0", {0x18, 0x0B, 0xFF, 0x00, 0x00}, true, {0, 0, -1.0f}},
        {"0x8000 is +128", {0x18, 0x0B, 0x80, 0x00, 0x00}, true, {0, 0, 128.0f}},
        {"0x8001 is negative", {0x18, 0x0B, 0x80, 0x01, 0x00}, true, {0, 0, -32767 / 256.0f}},
        {"tags 0, 8 and others are skipped", {0x18, 0x00, 0x0B, 0x08, 0x02, 0x33, 0x0B, 0x02, 0x00, 0x00}, true,
         {0, 0, 2.0f}},
        {"a position cut by the end is not read", {0x18, 0x0B, 0x01, 0x00, 0x02, 0x00, 0x10, 0x00}, true,
         {0, 0, 1.0f}},
        {"nothing but a cut position", {0x18, 0x00, 0x00, 0x02, 0x00, 0x10, 0x00}, false, {}},
        {"the last two bytes start no record", {0x18, 0x02, 0x00, 0x10, 0x00, 0x20, 0x0B, 0x01}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = trace->GetDepthPoints().size();
        std::vector<uint8_t> data = c.data;
        m_dialog->OnCommandDeviceData(data.data(), int(data.size()));
        ASSERT_EQ(Step(), trace) << "no record completes the step";
        ASSERT_EQ(before + (c.added ? 1 : 0), trace->GetDepthPoints().size());
        if (c.added)
            EXPECT_EQ(c.point, trace->GetDepthPoints().last());
    }

    // A position alone ticks its box off without a depth point.
    const QRect box = trace->GetBoundingBoxes().at(0);
    // The step's picture alone, and with the fill picture in the box.
    QImage plain(m_dialog->size(), QImage::Format_RGB32);
    {
        QPainter painter(&plain);
        painter.drawPixmap(plain.rect(), trace->GetBackground());
    }
    QImage filled = plain;
    {
        QPainter painter(&filled);
        painter.drawPixmap(box, AlignmentPicture(QStringLiteral("tessaly_fill_bounding_box.png")));
    }
    // Of the pixels of the box's edge, or of its inside, those that differ from the picture given.
    const auto differing = [&](const QImage& reference, bool edge) {
        const QImage shown = m_dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = box.top() - 1; y <= box.bottom() + 1; ++y)
            for (int x = box.left() - 1; x <= box.right() + 1; ++x) {
                const bool onEdge = std::abs(y - box.top()) <= 1 || std::abs(y - box.bottom()) <= 1 ||
                                    std::abs(x - box.left()) <= 1 || std::abs(x - box.right()) <= 1;
                if (onEdge == edge)
                    count += shown.pixel(x, y) != reference.pixel(x, y) ? 1 : 0;
            }
        return count;
    };
    // Still to trace: outlined, its inside the step's picture.
    EXPECT_GT(differing(plain, true), box.width()) << "no outline";
    EXPECT_EQ(0, differing(plain, false));
    const float sx = float(m_dialog->width()) / 4095, sy = float(m_dialog->height()) / 4095;
    const int before = trace->GetDepthPoints().size();
    ASSERT_NO_FATAL_FAILURE(Report(m_tool.ToolReport(int(std::lround(box.center().x() / sx)),
                                                     int(std::lround(box.center().y() / sy)), false),
                                   [&] { return trace->GetFilledBoundingBoxes().size() == 1; }));
    EXPECT_EQ(box, trace->GetFilledBoundingBoxes().at(0));
    EXPECT_EQ(before, trace->GetDepthPoints().size());
    // Traced: the fill picture inside (its neighbours' outlines may share its edges).
    EXPECT_EQ(0, differing(filled, false));
    // Short replies are ignored, never read past.
    m_dialog->OnRawDataFromController(1, 0x0D, nullptr, 0);
    unsigned char one[] = {0x02};
    m_dialog->OnRawDataFromController(1, 0x0D, one, 1);
    m_dialog->OnRawDataFromController(1, 0x0C, nullptr, 0);
    m_dialog->OnRawDataFromController(1, 0x0F, nullptr, 0);
    m_dialog->OnRawDataFromController(1, 0x02, nullptr, 0);
    EXPECT_NEAR(16.0 / 9, m_dialog->aspectRatio(), 1e-12);
    EXPECT_EQ(87.0, m_dialog->boardDiagonal());
    EXPECT_FALSE(OpenError(m_dialog));
}

TEST_F(AlignmentWizardWithService, AScriptedAlignmentRunsToTheProceedScreenAndReturnFinishes)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    m_tool.SetCurtainHeight(6.1);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    ASSERT_EQ(0, m_dialog->currentStage());
    CStep* bezel = Step();
    const CKnobInfo start = bezel->GetKnobInfo();
    EXPECT_EQ(6.0, start.targetDepth);
    EXPECT_TRUE(start.adequateDepth);
    // F2 on a step that is no end-stop step does nothing.
    Key(Qt::Key_F2);
    EXPECT_EQ(bezel, Step());
    EXPECT_EQ(0, Step()->GetKnobInfo().leftEndStop);
    // Left is ignored; Return and Right move on over the three instruction screens.
    Key(Qt::Key_Left);
    EXPECT_EQ(bezel, Step());
    Key(Qt::Key_Return);
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    CStep* trace = Step();
    ASSERT_TRUE(dynamic_cast<CTracePatternStep*>(trace));
    // Only the tool's points end a tracing step.
    Key(Qt::Key_Return);
    Key(Qt::Key_Right);
    EXPECT_EQ(trace, Step());

    ASSERT_NO_FATAL_FAILURE(TraceStage());
    Key(Qt::Key_Return);  // the curtain was found: on to its calculation
    ASSERT_EQ(3, m_dialog->currentStage());
    ASSERT_TRUE(dynamic_cast<CKnobTurnStep*>(Step()));
    EXPECT_EQ(1, Step()->GetIterations());
    EXPECT_TRUE(Step()->GetKnobInfo().solutionFlag);
    Key(Qt::Key_Return);  // a knob step moves on
    ASSERT_EQ(4, m_dialog->currentStage());
    ASSERT_NO_FATAL_FAILURE(TraceStage());
    Key(Qt::Key_Return);
    ASSERT_EQ(5, m_dialog->currentStage());
    Key(Qt::Key_Return);
    ASSERT_EQ(6, m_dialog->currentStage());
    ASSERT_NO_FATAL_FAILURE(TraceStage());
    Key(Qt::Key_Return);
    ASSERT_EQ(8, m_dialog->currentStage());
    EXPECT_EQ(3, Step()->GetIterations());
    EXPECT_EQ((QList<QString>{"Touch detection was successful.",
                              "Ensure that the power switch on the alignment tool is turned off."}),
              Step()->GetMessages());
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(m_tool.Controls(), std::vector<int>{1});

    OrientDelay::RecordedWaits waits;
    Key(Qt::Key_Return);  // stage 11 ends the alignment
    EXPECT_EQ(std::vector<unsigned long>{50}, waits.Waits()) << "the pause after the end command";
    EXPECT_EQ(CTessalyAlignmentDlg::kFinishing, Open()->State());
    EXPECT_FALSE(m_dialog->isVisible());
    ASSERT_TRUE(Within([&] { return m_tool.Controls().size() == 2; })) << Log();
    EXPECT_EQ(m_tool.Controls(), (std::vector<int>{1, 4}));
    EXPECT_EQ(1u, m_simulator->Log().Count([&](const zbtest::LoggedFrame& f) {
        return f.IsFrom(kControl) && f.payload == Bytes({0x04, 0x01, 0x03});
    }));
    EXPECT_FALSE(OpenError(m_dialog));
}

TEST_F(AlignmentWizardWithService, FailuresAndASilentProjectorShowTheCommunicationErrorUntilTheNextToolPoint)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    m_tool.SetQueriesSilent(true);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode(false));
    ASSERT_TRUE(Within([&] { return WizardCommands().size() >= 3; })) << Log();
    EXPECT_FALSE(OpenError(m_dialog));
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Return);
    auto* trace = dynamic_cast<CTracePatternStep*>(Step());
    ASSERT_TRUE(trace);
    // The tool at the centre of the first box still to trace.
    const auto atNextBox = [&] {
        const QRect box = trace->GetBoundingBoxes().at(0);
        const float sx = float(m_dialog->width()) / 4095, sy = float(m_dialog->height()) / 4095;
        return m_tool.ToolReport(int(std::lround(box.center().x() / sx)), int(std::lround(box.center().y() / sy)),
                                 false);
    };

    const struct {
        const char* what;
        std::function<void()> fail;
        int stateAfter;
    } cases[] = {
        {"no answer to the aspect ratio", [&] { FireReplyTimer(); }, CTessalyAlignmentDlg::kStarted},
        {"alignment status 0", [&] { m_simulator->SendFrame(kControl, {0x00}); }, CTessalyAlignmentDlg::kIdle},
        {"alignment status 1", [&] { m_simulator->SendFrame(kControl, {0x01}); }, CTessalyAlignmentDlg::kIdle},
        {"device-control bit 0x04", [&] { m_simulator->SendFrame(kDeviceControl, {0x14}); },
         CTessalyAlignmentDlg::kIdle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.fail();
        ASSERT_TRUE(Within([&] { return OpenError(m_dialog) != nullptr; })) << Log();
        FriendlyError* error = OpenError(m_dialog);
        EXPECT_EQ("Communication Error", error->windowTitle());
        EXPECT_EQ(c.stateAfter, Open()->State());
        const QRect screen = m_dialog->getScreenGeometry();
        EXPECT_LE(std::abs(error->geometry().center().x() - screen.center().x()), 1);
        EXPECT_EQ(Qt::ArrowCursor, m_dialog->cursor().shape());
        // The next point of the tool closes it, and does nothing else.
        ASSERT_NO_FATAL_FAILURE(Report(atNextBox(), [&] { return !Open()->Error(); }));
        EXPECT_FALSE(OpenError(m_dialog));
        EXPECT_TRUE(trace->GetFilledBoundingBoxes().isEmpty());
        EXPECT_EQ(trace, Step());
        EXPECT_EQ(Qt::BlankCursor, m_dialog->cursor().shape());
    }
    // Status 2 and a device control without the bit are no failures: the next point ticks its box.
    m_simulator->SendFrame(kControl, {0x02});
    m_simulator->SendFrame(kDeviceControl, {0x10});
    ASSERT_NO_FATAL_FAILURE(Report(atNextBox(), [&] { return trace->GetFilledBoundingBoxes().size() == 1; }));
    EXPECT_FALSE(Open()->Error());

    // Escape finishes even so; a late watchdog then only closes.
    m_dialog->SendGetAspectRatioCommand();
    OrientDelay::RecordedWaits waits;
    Key(Qt::Key_Escape);
    EXPECT_EQ(std::vector<unsigned long>{50}, waits.Waits());
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(CTessalyAlignmentDlg::kFinishing, Open()->State());
    ASSERT_NO_FATAL_FAILURE(FireReplyTimer());
    EXPECT_FALSE(OpenError(m_dialog));
    ASSERT_TRUE(Within([&] { return m_tool.Controls().size() == 2; })) << Log();
    EXPECT_EQ(m_tool.Controls(), (std::vector<int>{1, 4}));
    // A failure status while finishing shows nothing.
    m_dialog->OnCommandAlignmentControl(0);
    EXPECT_FALSE(Open()->Error());
}

TEST_F(AlignmentWizardWithService, KnobStepsShowEachKnobsPictureAndTextAndTheKeysReportEndStops)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    Open()->EnterStage(3);
    CStep* step = Step();
    ASSERT_TRUE(dynamic_cast<CEndStopStep*>(step));

    const QString kFolder = QStringLiteral(":/Images/TessalyAlignment/");
    CKnobInfo knobs;
    knobs.leftTicks = -3;
    knobs.tiltTurns = 1;
    knobs.tiltTicks = 5;
    knobs.rightTurns = 2;
    knobs.targetDepth = 6.0;
    step->SetKnobInfo(knobs);
    const QImage shown = m_dialog->grab().toImage();
    const struct {
        const char* picture;  // null: none
        const char* endStop;
    } pictures[] = {
        {"LeftKnobTickCCW_3.png", "LeftKnobEndStop.png"},
        {"TiltKnobCW_5.png", "TiltKnobEndStop.png"},
        {"RightKnobTurnCW.png", "RightKnobEndStop.png"},
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_FALSE(Open()->Knob(k).isNull());
        EXPECT_EQ(AlignmentPicture(pictures[k].picture).toImage(), Open()->Knob(k).toImage());
        EXPECT_TRUE(artwork::AskedPictures().contains(artwork::PictureName(kFolder + pictures[k].endStop)));
    }
    EXPECT_FALSE(zbtest::OneColour(shown));
    EXPECT_TRUE(zbtest::UndrawnAskedPictures().isEmpty()) << zbtest::UndrawnAskedPictures().join(", ").toStdString();
    ASSERT_TRUE(shown.save(QString::fromStdString(zbtest::TestOutputFolder() + "/knob-step.png")));

    // Sixteen ticks have no picture: the text alone.
    knobs.leftTicks = -16;
    step->SetKnobInfo(knobs);
    m_dialog->grab();
    EXPECT_TRUE(Open()->Knob(0).isNull());
    EXPECT_EQ("Turn 16 increments", CTessalyAlignmentDlg::knobInstructions(knobs).at(0).text);

    // An error screen shows no knobs.
    knobs.leftTicks = -3;
    step->SetKnobInfo(knobs);
    step->ShowEndStopError();
    Open()->Knob(0) = QPixmap();
    m_dialog->grab();
    EXPECT_TRUE(Open()->Knob(0).isNull());

    // F2, F5 and F9 report the left, tilt and right knob at their stops, in the instruction's
    // direction.
    Open()->EnterStage(5);
    step = Step();
    ASSERT_TRUE(dynamic_cast<CEndStopStep*>(step));
    knobs = CKnobInfo();
    knobs.leftTicks = -3;
    knobs.tiltTicks = 4;
    knobs.rightTurns = 1;
    step->SetKnobInfo(knobs);
    Key(Qt::Key_F2);
    EXPECT_EQ(-1, step->GetKnobInfo().leftEndStop);
    Key(Qt::Key_F5);
    EXPECT_EQ(1, step->GetKnobInfo().tiltEndStop);
    Key(Qt::Key_F9);
    EXPECT_EQ(1, step->GetKnobInfo().rightEndStop);
}

TEST(KnobInstructions, PicturesAndTextsByCountAndDirection)
{
    const struct {
        int turns, ticks;
        const char* left;  // the left knob's picture
        const char* text;
    } rolls[] = {
        {0, -3, "LeftKnobTickCCW_3.png", "Turn 3 increments"},
        {0, 3, "LeftKnobTickCW_3.png", "Turn 3 increments"},
        {-2, 0, "LeftKnobTurnCCW.png", "Turn 2 full rotations"},
        {2, 0, "LeftKnobTurnCW.png", "Turn 2 full rotations"},
        {1, -1, "LeftKnobTickCCW_1.png", "Turn 1 increments"},  // T + K = 0 is the counter-clockwise side
        {0, 1, "LeftKnobTickCW_1.png", "Turn 1 increments"},
        {0, -15, "LeftKnobTickCCW_15.png", "Turn 15 increments"},
        {0, -16, "", "Turn 16 increments"},
        {0, 0, "", ""},
    };
    for (const auto& r : rolls) {
        SCOPED_TRACE(std::to_string(r.turns) + " " + std::to_string(r.ticks));
        CKnobInfo knobs;
        knobs.leftTurns = knobs.rightTurns = r.turns;
        knobs.leftTicks = knobs.rightTicks = r.ticks;
        const QList<CKnobInstruction> shown = CTessalyAlignmentDlg::knobInstructions(knobs);
        EXPECT_EQ(QString(r.left), shown.at(0).picture);
        EXPECT_EQ(QString(r.left).replace("Left", "Right"), shown.at(2).picture);
        EXPECT_EQ(QString(r.text), shown.at(0).text);
        EXPECT_EQ(QString(r.text), shown.at(2).text);
        const bool any = r.turns != 0 || r.ticks != 0;
        EXPECT_EQ(any ? "LeftKnobEndStop.png" : "", shown.at(0).endStop);
        EXPECT_EQ(any ? "RightKnobEndStop.png" : "", shown.at(2).endStop);
    }
    const struct {
        int turns, ticks;
        const char* picture;
        const char* text;
    } tilts[] = {
        {0, -4, "TiltKnobCCW_4.png", "Turn 4 increments"},
        {0, 4, "TiltKnobCW_4.png", "Turn 4 increments"},
        {1, -1, "", ""},
        {1, 2, "TiltKnobCW_2.png", "Turn 2 increments"},  // only ticks are shown
        {0, 16, "", "Turn 16 increments"},
    };
    for (const auto& t : tilts) {
        SCOPED_TRACE(std::to_string(t.turns) + " " + std::to_string(t.ticks));
        CKnobInfo knobs;
        knobs.tiltTurns = t.turns;
        knobs.tiltTicks = t.ticks;
        const CKnobInstruction tilt = CTessalyAlignmentDlg::knobInstructions(knobs).at(1);
        EXPECT_EQ(QString(t.picture), tilt.picture);
        EXPECT_EQ(QString(t.text), tilt.text);
        EXPECT_EQ(*t.text ? "TiltKnobEndStop.png" : "", tilt.endStop);
    }
}

namespace {

class KnobPictureLayout : public orienttest::OrientXTest {};

}  // namespace

// A knob step writes each knob's text over the top of its picture: every picture keeps that room
// to its background, whatever the count, the direction and the screen's size.
TEST_F(KnobPictureLayout, EveryKnobPictureLeavesItsTextsRoomEmpty)
{
    const QRgb background = qRgb(0xf6, 0xf5, 0xf4);
    const struct {
        double pictureX, textX, textY;
    } knobs[] = {{0.05, 0.07, 0.39}, {0.4, 0.42, 0.38}, {0.75, 0.78, 0.39}};
    // Every picture a knob step asks for, with its text.
    QList<CKnobInstruction> shown[3];
    for (int count = -15; count <= 15; ++count) {
        CKnobInfo ticks;
        ticks.leftTicks = ticks.tiltTicks = ticks.rightTicks = count;
        CKnobInfo turns;
        turns.leftTurns = turns.rightTurns = count;
        for (const CKnobInfo& k : {ticks, turns}) {
            const QList<CKnobInstruction> knob = CTessalyAlignmentDlg::knobInstructions(k);
            for (int i = 0; i < 3; ++i)
                if (!knob.at(i).picture.isEmpty())
                    shown[i] << knob.at(i);
        }
    }
    ASSERT_EQ(60, shown[0].size());
    ASSERT_EQ(30, shown[1].size());
    // The text grows with the width, the picture's height with the height: the widest screen is the worst.
    for (const QSize screen : {QSize(1280, 1024), QSize(2560, 1080)}) {
        const int w = screen.width(), h = screen.height();
        QFont font;
        font.setStyleHint(QFont::SansSerif);
        font.setPointSize(int(w * 0.0078125));
        const QFontMetrics metrics(font);
        for (int i = 0; i < 3; ++i)
            for (const CKnobInstruction& instruction : shown[i]) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + instruction.picture.toStdString());
                const QRect picture(int(knobs[i].pictureX * w), h / 3, w / 6, h / 3);
                const QRect text = metrics.boundingRect(instruction.text)
                                       .translated(int(knobs[i].textX * w), int(knobs[i].textY * h));
                ASSERT_TRUE(picture.contains(text)) << "the text leaves its picture";
                // The picture alone, drawn as the step draws it.
                QImage drawn(picture.size(), QImage::Format_RGB32);
                QPainter painter(&drawn);
                painter.drawPixmap(drawn.rect(), AlignmentPicture(instruction.picture));
                painter.end();
                const QRect under = text.translated(-picture.topLeft());
                int covered = 0;
                for (int y = under.top(); y <= under.bottom(); ++y)
                    for (int x = under.left(); x <= under.right(); ++x)
                        covered += drawn.pixel(x, y) != background ? 1 : 0;
                EXPECT_EQ(0, covered) << "pixels of the drawing under the text";
            }
    }
}
