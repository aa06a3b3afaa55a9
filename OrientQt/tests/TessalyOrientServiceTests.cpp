// The projector's pen orientation against the real service with the simulated projector: the
// start on the projector's report, the default upload, a full run of 36 touches with a fit and an
// upload after each touch but the first and third, the finish that stores the orientation, the
// cancel, a silent projector and a refused upload.

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Artwork.h"
#include "ControllerSimulator.h"
#include "NetNamespace.h"
#include "ProjectorAnswers.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TargetDialogTestSupport.h"
#include "TessalyOrient.h"
#include "TessalyOrientDlg.h"
#include "TestOutput.h"
#include "friendly.h"

namespace {

using orienttest::Within;
using zbtest::CProjectorAnswers;

constexpr int kNamespaceMs = 110000;
constexpr int kServiceWaitMs = 30000;
constexpr int kRange = 16383;

const double kDefaults[36] = {0.41896,   -0.436583, 0.211108, 0,       0,      0,      0.0619517, 1.47503e-15,
                              0.522238,  0,         0,        0,       0.356093, 2.94673e-15, 0.431194, 0,
                              0,         0,         0.1002,   0.438,   0.2832, 0.3981, 0.3941,    0.1903,
                              0.3456,    -0.3751,   0.8815,   -0.0221, 0.4118, 0.4125, 1.0,       -0.7453,
                              1.0016,    -0.0049,   0.8004,   0.3883};

class OpenMode : public CTessalyOrient {
public:
    using CTessalyOrient::CTessalyOrient;
    CTessalyOrientDlg* Dialog() const { return qobject_cast<CTessalyOrientDlg*>(m_dialogs.value(0, nullptr)); }
};

class OpenDlg : public CTessalyOrientDlg {
public:
    static OpenDlg* Of(CTessalyOrientDlg* d) { return static_cast<OpenDlg*>(d); }
    int Current() const { return m_nCurrentPoint; }
    int State() const { return m_commandState; }
    bool Awaiting() const { return m_awaitingReply; }
    bool AdvanceOnAck() const { return m_advanceOnAck; }
    QPointF Target(int index) const
    {
        int x = 0, y = 0;
        m_points.GetPointToDraw(index, x, y);
        return QPointF(double(x) / m_screenRect.width(), double(y) / m_screenRect.height());
    }
    QPoint Pixel(int index) const
    {
        int x = 0, y = 0;
        m_points.GetPointToDraw(index, x, y);
        return QPoint(x, y);
    }
    bool Proceed() { return m_proceedWithOrient; }
    QString FirstPart() const { return m_messageParts[0]; }
};

FriendlyError* OpenError(QWidget* dialog)
{
    FriendlyError* error = dialog->findChild<FriendlyError*>();
    return error && error->isVisible() ? error : nullptr;
}

// (a . t) / (c . t) with t = 1, u, v, uv, u², v².
double Map(const double* a, const double* c, double u, double v)
{
    const double t[6] = {1, u, v, u * v, u * u, v * v};
    double n = 0, d = 0;
    for (int k = 0; k < 6; ++k) {
        n += a[k] * t[k];
        d += c[k] * t[k];
    }
    return n / d;
}

class TessalyOrientWithService : public zbtest::ServiceProgramTest {
protected:
    void StartService(const zbtest::Protocol2Profile& profile = zbtest::QuickProjectorProfile())
    {
        m_x = std::make_unique<zbtest::XvfbServer>();
        ASSERT_TRUE(m_x->Running()) << m_x->Error();
        m_logPath = zbtest::PrepareDriversFolder();
        m_simulator =
            std::make_unique<zbtest::CControllerSimulator>(profile, std::getenv("TMPDIR"));
        m_projector.Install(*m_simulator);
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kServiceWaitMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kServiceWaitMs), 0) << Log();
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        m_app = orienttest::XApplication();
        artwork::InitArtwork();
        m_core = std::make_unique<CZBSDK2>(false);
        CZBSDK2BoardSettings settings(m_core.get());
        ASSERT_TRUE(Within([&] {
            return m_core->ZBSDKGetBoardCount() >= 1 && settings.ZBSDKGetBoardModelNumber(1) == 167;
        })) << Log();
    }

    // The mode shown; its dialog waits for the projector.
    void ShowMode()
    {
        m_mode = std::make_unique<OpenMode>(1, 167, ORIENT_TYPE_PROJECTOR_PEN, CO_PRECISION_36_POINTS_SPIRAL);
        m_mode->show();
        m_dialog = m_mode->Dialog();
        ASSERT_TRUE(m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    }

    // Shown, started and the defaults acknowledged.
    void ShowAndStart()
    {
        ASSERT_NO_FATAL_FAILURE(ShowMode());
        ASSERT_TRUE(Within([&] { return !Open()->Awaiting() && m_projector.Uploads().size() == 1; })) << Log();
    }

    OpenDlg* Open() const { return OpenDlg::Of(m_dialog); }

    // A pen press on the target of that index, where the projector sees it.
    void Touch(int index)
    {
        const QPointF t = Open()->Target(index);
        const auto p = CProjectorAnswers::PenPosition(t.x(), t.y());
        m_simulator->Touch(0, p.first, p.second);
    }

    // Touches the targets from the current one up to `end` (excluded), each taken and acknowledged.
    void EnterUpTo(int end)
    {
        for (int i = Open()->Current(); i < end; ++i) {
            ASSERT_NO_FATAL_FAILURE(Touch(i));
            ASSERT_TRUE(Within([&] { return Open()->Current() == i + 1 && !Open()->Awaiting(); })) << i << Log();
        }
    }

    QTimer* ReplyTimer() const { return m_dialog->findChild<QTimer*>(QStringLiteral("replyTimer")); }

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
        m_core.reset();
        m_app.reset();
        m_service.reset();
        m_simulator.reset();
    }

    CProjectorAnswers m_projector;
    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<CZBSDK2> m_core;
    std::unique_ptr<OpenMode> m_mode;
    CTessalyOrientDlg* m_dialog = nullptr;
};

TEST_F(TessalyOrientWithService, TheProjectorsReportStartsAndTheDefaultsGoUp)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    EXPECT_EQ(m_projector.Controls(), std::vector<int>{1});
    const std::vector<uint8_t> start = {0x01, 0x01, 0x00};
    EXPECT_EQ(1u, m_simulator->Log().Count([&](const zbtest::LoggedFrame& f) {
        return f.IsFrom(0x0F) && f.payload == start;
    }));
    const CProjectorAnswers::Upload upload = m_projector.Uploads().at(0);
    EXPECT_EQ(upload.firstBytes, 251u);
    EXPECT_EQ(upload.lengthField, 296);
    EXPECT_EQ(upload.confidence, 200);
    EXPECT_EQ(upload.restBytes, 51u);
    EXPECT_EQ(upload.restRequest, 48);
    ASSERT_EQ(upload.coefficients.size(), 36u);
    for (int k = 0; k < 36; ++k)
        EXPECT_EQ(upload.coefficients[k], kDefaults[k]) << k;
    EXPECT_EQ(Open()->State(), CTessalyOrientDlg::kStartRequested);
    EXPECT_EQ(Open()->FirstPart(), "Use the pen to press the center of the target, and then lift the pen.");
    EXPECT_TRUE(Open()->Proceed());
    ASSERT_TRUE(m_dialog->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/tessaly-step1.png")));
}

// A touch while the defaults are outstanding is ignored; the acknowledgement, which reaches the
// dialog after it over the same line, opens the targets.
TEST_F(TessalyOrientWithService, TouchesCountOnlyAfterTheAcknowledgement)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    m_simulator->Silence(0x12);
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    ASSERT_TRUE(Within([&] {
        return m_simulator->Log().Count([](const zbtest::LoggedFrame& f) { return f.IsFrom(0x12); }) == 1;
    })) << Log();
    EXPECT_TRUE(Open()->Awaiting());
    ASSERT_NO_FATAL_FAILURE(Touch(0));
    m_simulator->SendFrame(0x12, {0x00, 0x00});
    ASSERT_TRUE(Within([&] { return !Open()->Awaiting(); })) << Log();
    EXPECT_EQ(Open()->Current(), 0);
    ASSERT_NO_FATAL_FAILURE(EnterUpTo(1));
}

TEST_F(TessalyOrientWithService, ThirtySixTouchesFitUploadAndStoreTheOrientation)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    std::vector<int> confidences;
    for (int i = 0; i < 36; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NO_FATAL_FAILURE(Touch(i));
        if (i < 35) {
            ASSERT_TRUE(Within([&] { return Open()->Current() == i + 1; }))
                << "uploads " << m_projector.Uploads().size() << ", awaiting " << Open()->Awaiting() << ", error "
                << (OpenError(m_dialog) ? OpenError(m_dialog)->windowTitle().toStdString() : "none") << ", target "
                << Open()->Target(i).x() << "," << Open()->Target(i).y() << "\n"
                << Log();
        } else {
            ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << Log();
        }
        const size_t uploads = m_projector.Uploads().size();
        EXPECT_EQ(uploads, size_t(1 + (i >= 1 ? 1 : 0) + (i > 2 ? i - 2 : 0))) << "uploads after this touch";
        if (i == 5)
            ASSERT_TRUE(m_dialog->grab().save(
                QString::fromStdString(zbtest::TestOutputFolder() + "/tessaly-step2.png")));
    }
    const auto uploads = m_projector.Uploads();
    ASSERT_EQ(uploads.size(), 35u);
    for (size_t u = 1; u < uploads.size(); ++u) {
        const int index = u == 1 ? 1 : int(u) + 1;
        const int expected = index == 1 ? 21 : index <= 14 ? 123 : index <= 34 ? 210 : 200;
        EXPECT_EQ(uploads[u].confidence, expected) << "upload at index " << index;
    }
    // After the second touch only the target-to-device map changed.
    for (int k = 0; k < 18; ++k)
        EXPECT_EQ(uploads[1].coefficients[k], kDefaults[k]) << k;
    const std::vector<double>& c = uploads.back().coefficients;
    ASSERT_EQ(c.size(), 36u);
    // All but coefficient 30, the fixed c0 = 1 of the target-to-device map that the defaults share.
    for (int k = 0; k < 36; ++k)
        if (k != 30)
            EXPECT_NE(c[k], kDefaults[k]) << k;
    for (int i = 0; i < 36; ++i) {
        const QPointF t = Open()->Target(i);
        const auto p = CProjectorAnswers::PenPosition(t.x(), t.y());
        const double u = p.first / double(kRange), v = p.second / double(kRange);
        EXPECT_NEAR(Map(&c[0], &c[12], u, v), t.x(), 0.001) << i;
        EXPECT_NEAR(Map(&c[6], &c[12], u, v), t.y(), 0.001) << i;
    }
    EXPECT_EQ(m_projector.Controls(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(Open()->Proceed());

    ASSERT_TRUE(Within([] { return shelltest::ReadServiceValue("Board1", "OrientPointsWidth"); })) << Log();
    std::string value;
    ASSERT_TRUE(shelltest::ReadServiceValue("Board1", "OrientPointsWidth", &value));
    EXPECT_EQ(value, "6");
    ASSERT_TRUE(shelltest::ReadServiceValue("Board1", "OrientPointsHeight", &value));
    EXPECT_EQ(value, "6");
    for (int i = 0; i < 36; ++i) {
        ASSERT_TRUE(shelltest::ReadServiceValue("Board1", "Point" + std::to_string(i) + "X", &value)) << i;
        std::string y, rx;
        shelltest::ReadServiceValue("Board1", "Point" + std::to_string(i) + "Y", &y);
        shelltest::ReadServiceValue("Board1", "Point" + std::to_string(i) + "RX", &rx);
        EXPECT_NEAR(std::stoi(value), Open()->Target(i).x() * 16384, 2) << i << " " << y << " " << rx;
    }
}

TEST_F(TessalyOrientWithService, EscapeCancelsOnTheReply)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << Log();
    EXPECT_EQ(m_projector.Controls(), (std::vector<int>{1, 4}));
    const std::vector<uint8_t> cancel = {0x04, 0x01, 0x00};
    EXPECT_EQ(1u, m_simulator->Log().Count([&](const zbtest::LoggedFrame& f) {
        return f.IsFrom(0x0F) && f.payload == cancel;
    }));
    EXPECT_FALSE(m_dialog->proceedWithOrient());
}

// A projector that does not answer the cancel: the watchdog closes the dialog all the same.
TEST_F(TessalyOrientWithService, TheWatchdogEndsAnUnansweredCancel)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    m_simulator->Silence(0x0F);
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(FireReplyTimer());
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_FALSE(OpenError(m_dialog));
    EXPECT_FALSE(m_dialog->proceedWithOrient());
}

TEST_F(TessalyOrientWithService, ASilentProjectorGetsTheCommunicationError)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    m_simulator->Silence(0x0F);
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    ASSERT_TRUE(Within([&] { return Open()->State() == CTessalyOrientDlg::kStartRequested; })) << Log();
    ASSERT_NO_FATAL_FAILURE(FireReplyTimer());
    FriendlyError* error = OpenError(m_dialog);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->windowTitle(), "Communication Error");
    EXPECT_FALSE(Open()->Awaiting());
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(TessalyOrientWithService, ARefusalOfTheDefaultsIsTheCalculationError)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    m_projector.RefuseNext();
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    ASSERT_TRUE(Within([&] { return OpenError(m_dialog) != nullptr; })) << Log();
    EXPECT_EQ(OpenError(m_dialog)->windowTitle(), "Calculation Error");
    EXPECT_FALSE(Open()->Awaiting());
}

// A refused upload: at index 1 two steps back and at 3 four, each with the defaults sent again;
// elsewhere a refit that leaves the next acknowledgement to set the flag only.
TEST_F(TessalyOrientWithService, ARefusedUploadRepeatsTheStep)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    const struct {
        int index;
        int after;       // the index after the error's OK
        bool defaults;   // the retry uploads the defaults
    } cases[] = {{1, 0, true}, {3, 0, true}, {5, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_NO_FATAL_FAILURE(EnterUpTo(c.index));
        m_projector.RefuseNext();
        ASSERT_NO_FATAL_FAILURE(Touch(c.index));
        ASSERT_TRUE(Within([&] { return OpenError(m_dialog) != nullptr; })) << Log();
        EXPECT_EQ(OpenError(m_dialog)->windowTitle(), "Bad Orientation Point");
        const size_t before = m_projector.Uploads().size();
        // A release on the board answers the box.
        m_simulator->Touch(0, 8000, 8000);
        ASSERT_TRUE(Within([&] { return !OpenError(m_dialog) && m_projector.Uploads().size() == before + 1 &&
                                        !Open()->Awaiting(); }))
            << Log();
        EXPECT_EQ(Open()->Current(), c.after);
        const auto upload = m_projector.Uploads().back();
        if (c.defaults) {
            EXPECT_EQ(upload.confidence, 200);
            for (int k = 0; k < 36; ++k)
                EXPECT_EQ(upload.coefficients.at(k), kDefaults[k]) << k;
        } else {
            // The acknowledgement of the refit set the flag; the touch again moves on.
            EXPECT_TRUE(Open()->AdvanceOnAck());
            ASSERT_NO_FATAL_FAILURE(EnterUpTo(c.index + 1));
        }
    }
}

TEST_F(TessalyOrientWithService, SteppingBackRefitsAndTheAcknowledgementOnlySetsTheFlag)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    ASSERT_NO_FATAL_FAILURE(EnterUpTo(5));
    const size_t before = m_projector.Uploads().size();
    QTest::keyClick(m_dialog, Qt::Key_Left);
    EXPECT_EQ(Open()->Current(), 4);
    ASSERT_TRUE(Within([&] { return m_projector.Uploads().size() == before + 1 && !Open()->Awaiting(); })) << Log();
    EXPECT_EQ(m_projector.Uploads().back().confidence, 123);
    EXPECT_EQ(Open()->Current(), 4) << "the acknowledgement does not move on";
    EXPECT_TRUE(Open()->AdvanceOnAck());
    ASSERT_NO_FATAL_FAILURE(EnterUpTo(6));
}

// Stepping back from the first targets: a refit with the points so far only at index 2 (none
// after the first or third touch); its acknowledgement only sets the flag.
TEST_F(TessalyOrientWithService, SteppingBackFromTheFirstTargetsRefitsOnlyAtTheThird)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    const struct {
        int index;
        bool refit;
    } cases[] = {{3, false}, {2, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_NO_FATAL_FAILURE(EnterUpTo(c.index));
        const size_t before = m_projector.Uploads().size();
        QTest::keyClick(m_dialog, Qt::Key_Left);
        EXPECT_EQ(Open()->Current(), c.index - 1);
        if (c.refit) {
            ASSERT_TRUE(Within([&] { return m_projector.Uploads().size() == before + 1 && !Open()->Awaiting(); }))
                << Log();
            const auto upload = m_projector.Uploads().back();
            EXPECT_EQ(upload.confidence, 200);
            EXPECT_NE(upload.coefficients.at(18), kDefaults[18]);
            EXPECT_EQ(Open()->Current(), c.index - 1) << "the acknowledgement does not move on";
            EXPECT_TRUE(Open()->AdvanceOnAck());
        } else {
            EXPECT_FALSE(Open()->Awaiting());
            EXPECT_TRUE(Open()->AdvanceOnAck());
            // Every send starts the watchdog.
            EXPECT_FALSE(ReplyTimer()->isActive()) << "nothing sent";
            EXPECT_EQ(m_projector.Uploads().size(), before);
        }
    }
}

// Each step draws only its own targets and its text, and the pen picture only in the first step.
TEST_F(TessalyOrientWithService, EachStepDrawsItsOwnTargets)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    // Patches on an outer-ring target (step 3), an inner-ring one (step 2) and the red target of
    // the 96 x 64 picture, which fills a third of the dialog from its top left corner.
    const QPoint outer = Open()->Pixel(25), inner = Open()->Pixel(9);
    const double scale = std::min(m_dialog->width() / 3 / 96.0, m_dialog->height() / 3 / 64.0);
    const QPoint picture(int(48 * scale), int(38 * scale));
    const auto patches = [&] {
        const QImage shot = m_dialog->grab().toImage();
        const auto at = [&](QPoint c) { return shot.copy(QRect(c - QPoint(4, 4), QSize(9, 9))); };
        // The step's text, centred midway between the third and fourth rows (targets 18 and 17).
        const int text = (Open()->Pixel(18).y() + Open()->Pixel(17).y()) / 2;
        return std::vector<QImage>{at(outer), at(inner), at(picture),
                                   shot.copy(QRect(shot.width() / 2 - 20, text - 10, 40, 10))};
    };
    const std::vector<QImage> zero = patches();
    ASSERT_NO_FATAL_FAILURE(EnterUpTo(1));
    const std::vector<QImage> one = patches();
    EXPECT_NE(one[3], zero[3]) << "the step's text from the second target on";
    ASSERT_NO_FATAL_FAILURE(EnterUpTo(4));
    const std::vector<QImage> two = patches();
    EXPECT_EQ(two[0], one[0]) << "no outer target in step 2";
    EXPECT_NE(two[1], one[1]) << "the inner targets drawn in step 2";
    EXPECT_NE(two[2], one[2]) << "the picture gone after step 1";
    EXPECT_NE(two[3], one[3]) << "the second step's text";
    ASSERT_NO_FATAL_FAILURE(EnterUpTo(16));
    const std::vector<QImage> three = patches();
    EXPECT_NE(three[0], one[0]) << "the outer targets drawn in step 3";
    EXPECT_EQ(three[1], one[1]) << "no inner target in step 3";
    EXPECT_EQ(three[2], two[2]);
    EXPECT_NE(three[3], two[3]) << "the third step's text";
}

// The cancel sent while an upload is outstanding gives the projector the full time again.
TEST_F(TessalyOrientWithService, EverySendRestartsTheWatchdog)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    ASSERT_NO_FATAL_FAILURE(EnterUpTo(1));
    m_simulator->Silence(0x12);
    m_simulator->Silence(0x0F);
    ASSERT_NO_FATAL_FAILURE(Touch(1));
    ASSERT_TRUE(Within([&] { return Open()->Awaiting(); })) << Log();
    ASSERT_TRUE(ReplyTimer()->isActive());
    // Some of the upload's time passes, more than the coarse timer's 5 % slack.
    ASSERT_TRUE(Within([&] { return ReplyTimer()->remainingTime() < 4400; })) << Log();
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    EXPECT_EQ(Open()->State(), CTessalyOrientDlg::kCancelRequested);
    EXPECT_GT(ReplyTimer()->remainingTime(), 4700);
    EXPECT_EQ(ReplyTimer()->interval(), 5000);
}

// Escape while the last upload is outstanding: its acknowledgement, arriving before the
// cancel's reply, turns the cancel into the finish.
TEST_F(TessalyOrientWithService, AnAcknowledgementBeforeTheCancelsReplyFinishes)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    ASSERT_NO_FATAL_FAILURE(EnterUpTo(35));
    m_simulator->Silence(0x12);
    m_simulator->Silence(0x0F);
    ASSERT_NO_FATAL_FAILURE(Touch(35));
    ASSERT_TRUE(Within([&] { return Open()->Awaiting(); })) << Log();
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    EXPECT_EQ(Open()->State(), CTessalyOrientDlg::kCancelRequested);
    m_simulator->SendFrame(0x12, {0x00, 0x00});
    ASSERT_TRUE(Within([&] { return Open()->State() == CTessalyOrientDlg::kFinishRequested; })) << Log();
    m_simulator->SendFrame(0x0F, {0x02});
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << Log();
    EXPECT_TRUE(m_dialog->proceedWithOrient());
    ASSERT_TRUE(Within([] { return shelltest::ReadServiceValue("Board1", "OrientPointsWidth"); })) << Log();
}

// Only a report with bit 0x04 starts, and only from idle; after a refused start (status 0 or 1)
// the dialog is idle with the communication error, and a later report starts again.
TEST_F(TessalyOrientWithService, OnlyAReportWithTheStartBitStarts)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    zbtest::Protocol2Profile profile = zbtest::QuickProjectorProfile();
    profile.controlBytes[0] = 0x10;
    ASSERT_NO_FATAL_FAILURE(StartService(profile));
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    m_simulator->SendFrame(0x02, {0x10});
    m_simulator->SendFrame(0x02, {0x04});
    ASSERT_TRUE(Within([&] { return !Open()->Awaiting() && m_projector.Uploads().size() == 1; })) << Log();
    EXPECT_EQ(m_projector.Controls(), std::vector<int>{1});
    for (unsigned char status : {0, 1}) {
        SCOPED_TRACE(int(status));
        // The service keeps the projector's refusal of an alignment during an orientation to
        // itself, so the refusal is handed to the dialog as the service would hand it on.
        unsigned char reply[] = {status};
        m_dialog->OnRawDataFromController(1, 0x0F, reply, 1);
        EXPECT_EQ(Open()->State(), CTessalyOrientDlg::kIdle);
        ASSERT_TRUE(OpenError(m_dialog));
        EXPECT_EQ(OpenError(m_dialog)->windowTitle(), "Communication Error");
        m_simulator->Touch(0, 8000, 8000);
        ASSERT_TRUE(Within([&] { return !OpenError(m_dialog); })) << Log();
        const size_t before = m_projector.Uploads().size();
        m_simulator->SendFrame(0x02, {0x04});
        ASSERT_TRUE(Within([&] { return !Open()->Awaiting() && m_projector.Uploads().size() == before + 1; }))
            << Log();
        EXPECT_EQ(Open()->State(), CTessalyOrientDlg::kStartRequested);
    }
    EXPECT_EQ(m_projector.Controls(), (std::vector<int>{1, 1, 1}));
}

TEST_F(TessalyOrientWithService, AReportAfterTheStartChangesNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    m_simulator->SendFrame(0x02, {0x14});
    m_simulator->SendFrame(0x02, {0x10});
    ASSERT_NO_FATAL_FAILURE(EnterUpTo(2));
    EXPECT_EQ(m_projector.Controls(), std::vector<int>{1});
    EXPECT_EQ(Open()->State(), CTessalyOrientDlg::kStartRequested);
}

// A request beyond the 255-byte packet gets the communication error and no packet.
TEST_F(TessalyOrientWithService, AnOversizedRequestGetsTheCommunicationError)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    m_projector.SetRestRequest(253);
    ASSERT_NO_FATAL_FAILURE(ShowMode());
    ASSERT_TRUE(Within([&] { return OpenError(m_dialog) != nullptr; })) << Log();
    EXPECT_EQ(OpenError(m_dialog)->windowTitle(), "Communication Error");
    ASSERT_EQ(m_projector.Uploads().size(), 1u);
    EXPECT_EQ(m_projector.Uploads()[0].restBytes, 0u);
}

// Replies too short to read are ignored; the watchdog still guards the exchange.
TEST_F(TessalyOrientWithService, ShortRepliesAreIgnored)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    ASSERT_NO_FATAL_FAILURE(EnterUpTo(1));
    m_simulator->Silence(0x12);
    ASSERT_NO_FATAL_FAILURE(Touch(1));
    ASSERT_TRUE(Within([&] { return Open()->Awaiting(); })) << Log();
    unsigned char one[] = {0x00};
    const struct {
        int command;
        unsigned char* bytes;
        int length;
    } cases[] = {{0x12, one, 1}, {0x0F, nullptr, 0}, {0x02, nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        m_dialog->OnRawDataFromController(1, c.command, c.bytes, c.length);
        EXPECT_TRUE(Open()->Awaiting());
        EXPECT_TRUE(ReplyTimer()->isActive());
        EXPECT_EQ(Open()->Current(), 1);
    }
    ASSERT_NO_FATAL_FAILURE(FireReplyTimer());
    ASSERT_TRUE(OpenError(m_dialog));
    EXPECT_EQ(OpenError(m_dialog)->windowTitle(), "Communication Error");
}

}  // namespace
