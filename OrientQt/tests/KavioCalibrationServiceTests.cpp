// The camera boards' calibration against the real service with simulated camera boards: the
// large board's layouts from its capabilities, the limited board, targets that follow the
// service to the last and the hand-over, silent cameras, the system type choice and the large
// board's pen-tray actions.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "CZBSDK2Advanced.h"
#include "Artwork.h"
#include "CZBSDK2Diag.h"
#include "CameraReadings.h"
#include "KavioTestSupport.h"
#include "coenginemodes.h"
#include "cooldengine.h"
#include "NetNamespace.h"
#include "OrientDelay.h"
#include "ServiceProcess.h"
#include "TestOutput.h"
#include "TestSandbox.h"

namespace {

using kaviotest::Answerer;
using kaviotest::CalibrationRun;
using kaviotest::CalibrationView;
using orienttest::Within;

constexpr int kNamespaceMs = 110000;
const QString kPressUntilGreen = "Press center of target until it turns green.";
const QString kSilentCameras = "Message|One or more cameras are not responding.  Would you like to try again?";
const QString kLimited = "This ZENTA Board interactive whiteboard has limited functionality.  Press ESC to exit.";

// Reddish pixels of the picture within `radius` of the point: the target cross drawn there.
int RedAround(const QImage& image, QPoint centre, int radius = 20)
{
    int red = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            if (!image.valid(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 180 && c.green() < 100 && c.blue() < 100;
        }
    return red;
}

// A large camera board whose four cameras sit in its corners, slightly turned.
zbtest::PellionCameraBoard LargeBoard()
{
    return {{{0.0, 1.0}, {0.0, 0.0}, {1.6, 0.0}, {1.6, 1.0}}, {0.01, -0.01, 0.02, -0.02}};
}

// A two-camera bar's calibration touches, in the order the service takes its targets.
std::vector<std::array<int16_t, 4>> TwoCameraTouches()
{
    const double a = 0.02;
    const double b = -0.03;
    const std::pair<double, double> slots[8] = {{0.2, 0.15},  {0.2, 0.6}, {0.8, 0.6},   {0.8, 0.15},
                                                {0.2, 0.375}, {0.5, 0.6}, {0.8, 0.375}, {0.5, 0.15}};
    std::vector<std::array<int16_t, 4>> touches;
    for (int slot : {1, 4, 0, 5, 7, 2, 6, 3})
        touches.push_back(zbtest::TwoCameraBarTouch(slots[slot].first, slots[slot].second, a, b));
    return touches;
}

class KavioCalibrationWithService : public kaviotest::KavioServiceTest {
protected:
    // The run shown as the engine builds it (without the model); its dialog read.
    void Show(bool orientAfter = true, CO_PRECISION precision = CO_PRECISION_4_POINTS)
    {
        m_run = std::make_unique<CalibrationRun>(1, 0, CALIBRATION_TYPE_KAVIO, precision, orientAfter);
        m_run->show();
        m_dialog = CalibrationView::Of(m_run->Dialog());
        ASSERT_TRUE(m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    }

    void ShowLarge(bool orientAfter = true) { Show(orientAfter, CO_PRECISION_6_POINTS); }

    // The large board's pen held on that target of the board long enough, then lifted.
    void HoldLarge(std::pair<double, double> target)
    {
        for (const zbtest::SimulatorReply& report : zbtest::PellionCalibrationReports(LargeBoard(), {target}, 125))
            Board().SendFrame(report.command, report.payload);
    }

    // Holds the large board's targets from..to-1 of its 3 x 2 grid, each taken before the next.
    void HoldLargeTargets(int from, int to)
    {
        const auto targets = LargeBoard().GridTargets(3, 2);
        for (int i = from; i < to; ++i) {
            const int before = m_dialog->Current();
            HoldLarge(targets.at(static_cast<size_t>(i)));
            ASSERT_TRUE(Within([&] { return !m_dialog || m_dialog->Current() == before + 1 || !m_dialog->isVisible(); }))
                << "target " << i << "\n" << Log();
        }
    }

    size_t RawReportingSwitches(bool on) const
    {
        const std::vector<uint8_t> payload = {0x08, static_cast<uint8_t>(on ? 0x08 : 0x00)};
        return m_simulators.at(0)->Log().Count(
            [&](const zbtest::LoggedFrame& f) { return f.IsFrom(0x02) && f.payload == payload; });
    }

    // The large board waits for its capabilities, then shows `targets` targets; a later answer
    // contradicting the layout stops the raw camera data and asks for a restart.
    void ExpectLayout(bool twentyFivePoint, int targets)
    {
        ASSERT_TRUE(Within([&] { return m_dialog->Line(0) == kPressUntilGreen; })) << Log();
        EXPECT_EQ(m_dialog->Total(), targets);
        for (const std::vector<uint8_t>& query : {std::vector<uint8_t>{0x63, 0x00, 0x0D}, {0x63, 0x00, 0x01}})
            EXPECT_GE(Board().Log().Count([&](const zbtest::LoggedFrame& f) { return f.payload == query; }), 1u)
                << "a raw query";
        ASSERT_TRUE(Within([&] { return RawReportingSwitches(true) >= 1; })) << Board().Log().Text();
        Save(twentyFivePoint ? "kavio-25-targets.png" : "kavio-6-targets.png");
        // The first target's flashing played to its end: the cross stays.
        for (int step = 0; step < 20 && m_dialog->Flashing(); ++step)
            m_dialog->flashTwiceTimerTimeout();
        EXPECT_GT(RedAround(m_dialog->grab().toImage(), m_dialog->Cross()), 0) << "the cross before";
        const size_t stops = RawReportingSwitches(false);
        const zbtest::SimulatorReply contrary = zbtest::LargeCameraBoardCapabilities(!twentyFivePoint);
        Board().SendFrame(contrary.command, contrary.payload);
        ASSERT_TRUE(Within([&] { return m_dialog->Line(0) == "Please restart the calibration."; })) << Log();
        EXPECT_EQ(m_dialog->Lines(), "Please restart the calibration.|||||");
        EXPECT_TRUE(Within([&] { return RawReportingSwitches(false) > stops; })) << Board().Log().Text();
        // Only the message is painted: no cross.
        EXPECT_EQ(RedAround(m_dialog->grab().toImage(), m_dialog->Cross()), 0);
    }

    // The dialog as it is now, in the case's output folder.
    void Save(const char* name)
    {
        EXPECT_TRUE(m_dialog->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name)));
    }

    QDialog* Form() const { return m_dialog->findChild<QDialog*>("OrientToCalDialog"); }

    void TearDown() override
    {
        m_run.reset();
        KavioServiceTest::TearDown();
    }

    std::unique_ptr<CalibrationRun> m_run;
    QPointer<CalibrationView> m_dialog;
};

}  // namespace

// With 25-point calibration among the capabilities: 25 targets.
TEST_F(KavioCalibrationWithService, TheLargeBoardReporting25PointCalibrationShows25Targets)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartLargeBoard(true));
    ASSERT_NO_FATAL_FAILURE(ShowLarge());
    ASSERT_NO_FATAL_FAILURE(ExpectLayout(true, 25));
}

// Without: the six fixed positions scaled from 1024 x 768 to the display.
TEST_F(KavioCalibrationWithService, TheLargeBoardWithout25PointCalibrationShowsTheSixFixedPositions)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartLargeBoard(false));
    ASSERT_NO_FATAL_FAILURE(ShowLarge());
    ASSERT_TRUE(Within([&] { return m_dialog->Line(0) == kPressUntilGreen; })) << Log();
    // (48, 192), (48, 576), (512, 48), (512, 720), (976, 192), (976, 576) on 1024 x 768, truncated.
    const QPoint scaled[6] = {{90, 270}, {90, 810}, {960, 67}, {960, 1012}, {1830, 270}, {1830, 810}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m_dialog->Target(i), scaled[i]) << "target " << i;
    EXPECT_EQ(m_dialog->Cross(), QPoint(90, 270));
    ASSERT_NO_FATAL_FAILURE(ExpectLayout(false, 6));
}

// The service turns the cross green once the pen held still long enough, and takes the target when
// the pen lifts.
TEST_F(KavioCalibrationWithService, TheCrossTurnsGreenWhenTheServiceSaysAndTheLiftTakesTheTarget)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartLargeBoard(false, "1280x1024"));
    const size_t ons = RawReportingSwitches(true);
    ASSERT_NO_FATAL_FAILURE(ShowLarge(false));
    ASSERT_TRUE(Within([&] { return RawReportingSwitches(true) > ons; })) << Board().Log().Text();
    // The framework's flashing of the first target, played to its end: no colour is shown meanwhile.
    for (int step = 0; step < 20 && m_dialog->Flashing(); ++step)
        m_dialog->flashTwiceTimerTimeout();
    ASSERT_FALSE(m_dialog->Flashing());
    const auto target = LargeBoard().GridTargets(3, 2).at(0);
    const zbtest::SimulatorReply held = zbtest::PellionTargetReport(LargeBoard().Seen(target.first, target.second));
    for (int i = 0; i < 125; ++i)
        Board().SendFrame(held.command, held.payload);
    ASSERT_TRUE(Within([&] { return m_dialog->CrossImage() == CCODlgBase::kGreenCross; }))
        << "cross " << m_dialog->CrossImage() << "\n" << Log();
    EXPECT_EQ(m_dialog->Current(), 0);
    const zbtest::SimulatorReply lifted = zbtest::PellionReleaseReport();
    Board().SendFrame(lifted.command, lifted.payload);
    ASSERT_TRUE(Within([&] { return m_dialog->Current() == 1; })) << Log();
}

// The pen display's camera board (device type 2: model 142 by the service's device table) goes to
// its targets at once: the raw camera data asked, no camera check. Escape ends the run without
// orientation, the raw camera data stopped.
TEST_F(KavioCalibrationWithService, ThePenDisplaysCameraBoardStartsItsTargetsAtOnce)
{
    constexpr uint8_t kPenDisplayDeviceType = 0x02;
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareScreens(std::nullopt));
    EnterBoard(Simulator(zbtest::QuickStandardProtocol2Profile(kPenDisplayDeviceType)));
    ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kaviotest::kServiceWaitMs));
    OpenClient();
    ASSERT_NO_FATAL_FAILURE(WaitForModel(142));
    // As the dialog's client (the shared one) has it.
    CZBSDK2Advanced shared(nullptr);
    ASSERT_TRUE(Within([&] { return shared.ZBSDKIsBoardHalcyra(1); })) << Log();
    const size_t ons = RawReportingSwitches(true);
    ASSERT_NO_FATAL_FAILURE(Show(true));
    EXPECT_EQ(m_dialog->Lines(), kPressUntilGreen + "|||||");
    EXPECT_EQ(m_dialog->Total(), 4);
    EXPECT_FALSE(m_dialog->BadCamerasTimer()->isActive());
    EXPECT_EQ(m_dialog->Retries(), 0);
    ASSERT_TRUE(Within([&] { return RawReportingSwitches(true) > ons; })) << Board().Log().Text();
    Save("kavio-pen-display.png");
    const size_t stops = RawReportingSwitches(false);
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_FALSE(m_run->proceedWithOrient());
    EXPECT_TRUE(Within([&] { return RawReportingSwitches(false) > stops; })) << Board().Log().Text();
}

// A board of limited functionality shows only its line and asks nothing of the cameras; Escape
// ends the run and no orientation follows.
TEST_F(KavioCalibrationWithService, ALimitedBoardShowsOnlyItsLineAndEscapeEndsWithoutOrientation)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartKavioBoard(4));
    CZBSDK2BoardSettings(m_core.get()).ZBSDKSetBoardStatus(1, static_cast<ZB_BOARD_STATUS>(13));
    // As the dialog's client (the shared one) has it.
    CZBSDK2Advanced shared(nullptr);
    ASSERT_TRUE(Within([&] { return shared.ZBSDKGetBoardStatus(1) == static_cast<ZB_BOARD_STATUS>(13); })) << Log();
    const size_t queries = SettingsQueries();
    ASSERT_NO_FATAL_FAILURE(Show(true));
    EXPECT_EQ(m_dialog->Lines(), "|" + kLimited + "||||");
    EXPECT_EQ(m_dialog->BackHint(), "");
    EXPECT_FALSE(m_dialog->BadCamerasTimer()->isActive());
    Save("kavio-limited.png");
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_FALSE(m_run->proceedWithOrient());
    EXPECT_EQ(SettingsQueries(), queries);
}

// Every camera of a two-camera system answers, the targets start and follow the service's
// events to the last; the last stores the calibration and display rectangles, shows the form
// and, when its time is up, closes the form and the dialog with the orientation to follow.
TEST_F(KavioCalibrationWithService, TargetsFollowTheServiceToTheLastWhichStoresTheRectanglesAndHandsOver)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartKavioBoard(2, [](zbtest::LegacyProfile& p) { p.cameraBar->touches = TwoCameraTouches(); }));
    ASSERT_NO_FATAL_FAILURE(ReportSystemType(2));
    ASSERT_NO_FATAL_FAILURE(Show(true));
    EXPECT_EQ(m_dialog->Total(), 8);
    ASSERT_TRUE(Within([&] { return Form() != nullptr; })) << "at target " << m_dialog->Current() << "\n" << Log();
    EXPECT_EQ(m_dialog->Current(), 8);
    EXPECT_EQ(m_dialog->Alive(), 2);
    QDialog* form = Form();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Message");
    EXPECT_EQ(form->size(), QSize(560, 110));
    EXPECT_EQ(form->findChild<QLabel*>("calibratedLabel")->text(),
              "The interactive whiteboard has been successfully calibrated.");
    EXPECT_EQ(form->findChild<QLabel*>("orientLabel")->text(), "Proceeding to orientation...");
    EXPECT_TRUE(form->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/kavio-orient-to-cal.png")));
    auto* timer = m_dialog->findChild<QTimer*>("orientAfterTimer");
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3000);
    CZBSDK2BoardSettings settings(m_core.get());
    int top = -1, left = -1, bottom = -1, right = -1;
    settings.ZBSDKGetBoardCalibrationRectangle(1, top, left, bottom, right);
    EXPECT_EQ(QRect(QPoint(left, top), QPoint(right, bottom)), QRect(QPoint(0, 0), QPoint(1280, 1024)));
    EXPECT_TRUE(Within([&] { return m_run->getLastOrientedScreen() == QRect(0, 0, 1280, 1024); }));
    EXPECT_TRUE(m_dialog->isVisible());
    m_dialog->showOrientAfterCalibration();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_TRUE(m_run->proceedWithOrient());
}

// In the lower cell of a display split in two rows, the calibration rectangle is that cell's.
TEST_F(KavioCalibrationWithService, TheLastTargetStoresTheCellsCalibrationRectangle)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartKavioBoard(2, [](zbtest::LegacyProfile& p) { p.cameraBar->touches = TwoCameraTouches(); }));
    ASSERT_NO_FATAL_FAILURE(ReportSystemType(2));
    CZBSDK2BoardSettings settings(m_core.get());
    settings.ZBSDKSetOrientDisplayRowsColumns(2, 1);
    // The lower cell was oriented last: its dialog comes first.
    settings.ZBSDKSetBoardDisplayRectangle(1, 512, 0, 1024, 1280);
    CZBSDK2BoardSettings shared(nullptr);
    ASSERT_TRUE(Within([&] {
        int rows = 0, columns = 0, top = 0, left = 0, bottom = 0, right = 0;
        shared.ZBSDKGetOrientDisplayRowsColumns(rows, columns);
        shared.ZBSDKGetBoardDisplayRectangle(1, &top, &left, &bottom, &right);
        return rows == 2 && columns == 1 && top == 512;
    })) << Log();
    m_run = std::make_unique<CalibrationRun>(1, 0, CALIBRATION_TYPE_KAVIO, CO_PRECISION_4_POINTS, false);
    m_run->show();
    ASSERT_EQ(m_run->DialogCount(), 2);
    m_dialog = CalibrationView::Of(m_run->Dialog(1));
    EXPECT_EQ(m_dialog->getScreenGeometry(), QRect(0, 512, 1280, 512));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << "at target " << m_dialog->Current() << "\n" << Log();
    EXPECT_EQ(m_dialog->Current(), 8);
    int top = -1, left = -1, bottom = -1, right = -1;
    settings.ZBSDKGetBoardCalibrationRectangle(1, top, left, bottom, right);
    EXPECT_EQ(std::vector<int>({top, left, bottom, right}), std::vector<int>({512, 0, 1024, 1280}));
}

// The engine's factory: the camera board's calibration is the real one, run to its hand-over by
// the case; any later mode is only recorded.
class HandOverModes : public CCOModeFactory {
public:
    CCOBase* createMode(const CCOModeRequest& request) override
    {
        built.push_back(request);
        return request.kind == CCOModeKind::KavioCalibration ? CCOModeFactory::createMode(request) : nullptr;
    }
    // Shows the calibration and fires the form's timer once the last target was taken.
    int processMode(CCOBase* mode) override
    {
        if (!mode)
            return 0;
        mode->show();
        CKavioCalibrationDlg* dialog = nullptr;
        const bool handedOver = Within([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<CKavioCalibrationDlg*>(widget))
                    dialog = found;
            return dialog && dialog->findChild<QDialog*>("OrientToCalDialog");
        });
        EXPECT_TRUE(handedOver);
        if (handedOver)
            dialog->showOrientAfterCalibration();
        return 0;
    }

    std::vector<CCOModeRequest> built;
};

// Calibrating from the command line, the engine runs the orientation after the hand-over, at the
// precision the board stores.
TEST_F(KavioCalibrationWithService, TheEngineOrientsAfterTheHandOverAtTheBoardsPrecision)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareScreens(std::nullopt));
    zbtest::LegacyProfile profile = zbtest::KavioBoardProfile(2);
    profile.cameraBar->touches = TwoCameraTouches();
    EnterBoard(Simulator(profile), false);
    ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kaviotest::kServiceWaitMs));
    // The program's command line: type 7, board 1.
    setenv("DISPLAY", m_x->Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    static int argc = 3;
    static char name[] = "Veraze", type[] = "7", board[] = "1";
    static char* argv[] = {name, type, board, nullptr};
    m_app = std::make_unique<QApplication>(argc, argv);
    artwork::InitArtwork();
    m_core = std::make_unique<CZBSDK2>(false);
    ASSERT_NO_FATAL_FAILURE(WaitForModel(kaviotest::kLegacyKavioModel));
    ASSERT_NO_FATAL_FAILURE(ReportSystemType(2));
    CZBSDK2BoardSettings(m_core.get()).ZBSDKSetBoardOrientationPrecision(1, ORIENT_PRECISION_9_POINTS);
    CZBSDK2BoardSettings shared(nullptr);
    ASSERT_TRUE(Within([&] { return shared.ZBSDKGetBoardOrientationPrecision(1) == ORIENT_PRECISION_9_POINTS; }));
    HandOverModes modes;
    {
        CCOOldEngine engine(0, nullptr, &modes);
        engine.engineProcessing();
    }
    ASSERT_EQ(modes.built.size(), 2u);
    EXPECT_EQ(modes.built[0].kind, CCOModeKind::KavioCalibration);
    EXPECT_TRUE(modes.built[0].orientAfterCalibrate);
    EXPECT_EQ(modes.built[1].kind, CCOModeKind::Orient);
    EXPECT_EQ(modes.built[1].type, ORIENT_TYPE_AFTER_CALIBRATION);
    EXPECT_EQ(modes.built[1].precision, CO_PRECISION_9_POINTS);
}

// Cameras that stay silent ask at once after the first check; Yes reads the system type again and
// checks again, and every camera answering starts the targets; No closes the dialog.
TEST_F(KavioCalibrationWithService, SilentCamerasAskWhetherToTryAgain)
{
    const struct {
        QMessageBox::StandardButton answer;
    } cases[] = {{QMessageBox::Yes}, {QMessageBox::No}};
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    // The service expects four cameras of the bar's two.
    ASSERT_NO_FATAL_FAILURE(StartKavioBoard(2));
    ASSERT_EQ(SystemType(), 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer == QMessageBox::Yes ? "Yes" : "No");
        ASSERT_NO_FATAL_FAILURE(Show(true));
        ASSERT_TRUE(Within([&] { return m_dialog->Alive() == 2; })) << Log();
        EXPECT_EQ(m_dialog->CameraCount(), 4);
        EXPECT_TRUE(m_dialog->BadCamerasTimer()->isActive());
        EXPECT_EQ(m_dialog->BadCamerasTimer()->interval(), 10000);
        EXPECT_EQ(m_dialog->Retries(), 0);
        if (c.answer == QMessageBox::Yes)
            ASSERT_NO_FATAL_FAILURE(ReportSystemType(2));
        const size_t queries = SettingsQueries();
        Answerer answerer({c.answer});
        m_dialog->showBadCamerasMessage();
        EXPECT_EQ(answerer.Seen(), QStringList{kSilentCameras});
        EXPECT_TRUE(answerer.YesDefaultNoEscape());
        if (c.answer == QMessageBox::No) {
            EXPECT_FALSE(m_dialog->isVisible());
            continue;
        }
        EXPECT_EQ(m_dialog->CameraCount(), 2);
        EXPECT_TRUE(Within([&] { return SettingsQueries() == queries + 1; }));
        ASSERT_TRUE(Within([&] { return m_dialog->Line(0) == kPressUntilGreen; })) << Log();
        EXPECT_FALSE(m_dialog->BadCamerasTimer()->isActive());
        Save("kavio-targets.png");
        m_dialog->close();
        ASSERT_NO_FATAL_FAILURE(ReportSystemType(4));
    }
}

// On two screens of one desktop the first dialog to hear every camera spares the other its own
// check: shown later, it asks the service nothing.
TEST_F(KavioCalibrationWithService, TheFirstScreensCameraCheckSparesTheOthers)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartKavioBoard(2, {}, zbtest::XvfbScreens{{"1280x1024", "1024x768"}, true}));
    ASSERT_NO_FATAL_FAILURE(ReportSystemType(2));
    ASSERT_NO_FATAL_FAILURE(Show(false));
    ASSERT_EQ(m_run->DialogCount(), 2);
    ASSERT_TRUE(Within([&] { return m_dialog->Line(0) == kPressUntilGreen; })) << Log();
    const size_t queries = SettingsQueries();
    m_run->switchCOScreen();
    auto* second = CalibrationView::Of(m_run->Dialog(1));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(second->CameraCount(), 2);
    EXPECT_FALSE(second->BadCamerasTimer()->isActive());
    EXPECT_EQ(second->Retries(), 0);
    // A blocking request behind any the dialog made: the service has heard them all.
    CZBSDK2BoardSettings(nullptr).ZBSDKGetKavioSystemType(1);
    EXPECT_EQ(SettingsQueries(), queries);
}

// A calibration error of this board (handed to the dialog directly: the service has no road to
// it) leaves only the failure message, no cross; another board's, or no error, changes nothing.
TEST_F(KavioCalibrationWithService, ACalibrationErrorOfThisBoardLeavesOnlyTheFailure)
{
    const QString failed = "The calibration failed.  Please perform the calibration again.";
    const struct {
        int board;
        int error;
        bool fails;
    } cases[] = {{2, 1, false}, {1, 0, false}, {1, 3, true}};
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartKavioBoard(2));
    ASSERT_NO_FATAL_FAILURE(ReportSystemType(2));
    ASSERT_NO_FATAL_FAILURE(Show(true));
    ASSERT_TRUE(Within([&] { return m_dialog->Line(0) == kPressUntilGreen; })) << Log();
    const QString before = m_dialog->Lines();
    const QString backBefore = m_dialog->BackHint();
    EXPECT_GT(RedAround(m_dialog->grab().toImage(), m_dialog->Cross()), 0) << "the cross before";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "board " << c.board << " error " << c.error);
        m_dialog->OnKavioCalibrationError(c.board, _ZBSDK_CALIBRATION_ERROR(c.error));
        EXPECT_EQ(m_dialog->Lines(), c.fails ? failed + "|||||" : before);
        EXPECT_EQ(m_dialog->BackHint(), c.fails ? failed : backBefore);
    }
    EXPECT_EQ(RedAround(m_dialog->grab().toImage(), m_dialog->Cross()), 0) << "only the message painted";
    EXPECT_TRUE(m_dialog->isVisible());
}

// Only the large boards follow the pen tray: the camera bar's dialog stays at its first target.
TEST_F(KavioCalibrationWithService, TheCameraBarsDialogIgnoresThePenTray)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartKavioBoard(2));
    ASSERT_NO_FATAL_FAILURE(ReportSystemType(2));
    ASSERT_EQ(CZBSDK2(false).ZBSDKGetBoardNumberFromPointerID(1), 1);
    ASSERT_NO_FATAL_FAILURE(Show(true));
    ASSERT_TRUE(Within([&] { return m_dialog->Line(0) == kPressUntilGreen; })) << Log();
    OrientDelay::RecordedWaits waits;
    for (int action : {1, 18, 19})
        m_dialog->OnPenTrayButton(ZBSDK_BUTTON_ACTION(action), 1);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->Current(), 0);
    EXPECT_TRUE(m_run->proceedWithOrient());
    EXPECT_TRUE(waits.Waits().empty());
}

// The service reports only cameras 0 to 3; a frame delay of any other camera (handed to the
// dialog directly) is ignored and never counted.
TEST_F(KavioCalibrationWithService, FrameDelaysOfCamerasOutsideTheFourSlotsAreIgnored)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartKavioBoard(2));
    ASSERT_NO_FATAL_FAILURE(Show(true));
    ASSERT_TRUE(Within([&] { return m_dialog->Alive() == 2; })) << Log();
    for (int camera : {4, -1, 255, 1 << 20})
        m_dialog->OnFrame_Delay(1, camera, 8);
    EXPECT_EQ(m_dialog->Alive(), 2);
    EXPECT_TRUE(m_dialog->BadCamerasTimer()->isActive());
}

// Next points of another board move the targets too.
TEST_F(KavioCalibrationWithService, AnotherBoardsNextPointsMoveTheTargets)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareScreens(std::nullopt));
    zbtest::LegacyProfile second = zbtest::KavioBoardProfile(2);
    second.cameraBar->touches = TwoCameraTouches();
    for (const zbtest::LegacyProfile& profile : {zbtest::KavioBoardProfile(2), second}) {
        const std::string folder = std::string(std::getenv("TMPDIR")) + "/board" + std::to_string(m_simulators.size());
        mkdir(folder.c_str(), 0700);
        EnterBoard(std::make_unique<zbtest::CControllerSimulator>(profile, folder), false);
    }
    ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kaviotest::kServiceWaitMs));
    OpenClient();
    ASSERT_NO_FATAL_FAILURE(WaitForModel(kaviotest::kLegacyKavioModel));
    ASSERT_NO_FATAL_FAILURE(ReportSystemType(2));
    const zbtest::SimulatorReply two = zbtest::KavioSystemTypeReport(2);
    Board(2).SendFrame(two.command, two.payload);
    CZBSDK2BoardSettings settings(m_core.get());
    ASSERT_TRUE(Within([&] { return settings.ZBSDKGetKavioSystemType(2) == 2; })) << Log();
    ASSERT_NO_FATAL_FAILURE(Show(false));
    ASSERT_TRUE(Within([&] { return m_dialog->Line(0) == kPressUntilGreen; })) << Log();
    EXPECT_EQ(m_dialog->Total(), 8);
    // Board 2's own calibration, its cameras counted first.
    CZBSDK2Diag(m_core.get()).ZBGetCameraSettings(2);
    ASSERT_TRUE(Within([&] {
        return Board(2).Log().Count([](const zbtest::LoggedFrame& f) { return f.IsTo(0xC5); }) >= 2;
    })) << Board(2).Log().Text();
    settings.ZBSDKRequestCameraRawData(2);
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << "at target " << m_dialog->Current() << "\n" << Log();
    EXPECT_EQ(m_dialog->Current(), 8);
    EXPECT_FALSE(m_run->proceedWithOrient());
}

// A system type outside 2 to 4 is chosen before any dialog and written back; cancelling the
// choice quits and shows nothing.
TEST_F(KavioCalibrationWithService, ASystemTypeOutsideTwoToFourIsChosenBeforeAnyDialog)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartKavioBoard(3));
    const QString choice =
        "System Type|The incorrect Kavio type is selected. Please select \na system type from the list. The system "
        "type \n corresponds to the number of cameras the interactive whiteboard uses.|2 Camera System,3 Camera "
        "System,4 Camera System";
    {
        ASSERT_NO_FATAL_FAILURE(ReportSystemType(5));
        Answerer answerer({}, QString("3 Camera System"));
        CalibrationRun run(1, 0, CALIBRATION_TYPE_KAVIO, CO_PRECISION_4_POINTS, true);
        run.show();
        EXPECT_EQ(answerer.Seen(), QStringList{choice});
        EXPECT_EQ(run.SystemType(), 3);
        ASSERT_EQ(run.DialogCount(), 1);
        EXPECT_EQ(CalibrationView::Of(run.Dialog())->CameraCount(), 3);
        EXPECT_TRUE(Within([&] { return SystemType() == 3; })) << Log();
    }
    {
        // Last: the program is to quit, and no later loop would run.
        ASSERT_NO_FATAL_FAILURE(ReportSystemType(5));
        Answerer answerer({}, std::nullopt);
        CalibrationRun run(1, 0, CALIBRATION_TYPE_KAVIO, CO_PRECISION_4_POINTS, true);
        run.show();
        EXPECT_EQ(answerer.Seen(), QStringList{choice});
        EXPECT_EQ(run.DialogCount(), 0);
        EXPECT_EQ(SystemType(), 5);
        EXPECT_EQ(QEventLoop().exec(), -1) << "the program is to quit";
    }
}

// The large board's pen-tray buttons close at the first target without orientation (the raw
// camera data stopped), and later step back one target, the service too: the run then takes one
// target more.
TEST_F(KavioCalibrationWithService, TheLargeBoardsPenTrayClosesAtTheFirstTargetAndStepsBackLater)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartLargeBoard(false, "1280x1024"));
    for (int action : {1, 18, 19}) {
        SCOPED_TRACE(action);
        ASSERT_NO_FATAL_FAILURE(ShowLarge(true));
        ASSERT_TRUE(Within([&] { return m_dialog->Line(0) == kPressUntilGreen; })) << Log();
        m_dialog->OnPenTrayButton(ZBSDK_BUTTON_ACTION(action), 2);  // another board's button
        EXPECT_TRUE(m_dialog->isVisible());
        const size_t stops = RawReportingSwitches(false);
        OrientDelay::RecordedWaits waits;
        m_dialog->OnPenTrayButton(ZBSDK_BUTTON_ACTION(action), 1);
        EXPECT_FALSE(m_dialog->isVisible());
        EXPECT_FALSE(m_run->proceedWithOrient());
        EXPECT_EQ(waits.Waits(), action == 19 ? std::vector<unsigned long>{500} : std::vector<unsigned long>{});
        // Closing stops the raw camera data.
        EXPECT_TRUE(Within([&] { return RawReportingSwitches(false) > stops; })) << Board().Log().Text();
    }
    const size_t ons = RawReportingSwitches(true);
    ASSERT_NO_FATAL_FAILURE(ShowLarge(false));
    ASSERT_TRUE(Within([&] { return m_dialog->Line(0) == kPressUntilGreen && RawReportingSwitches(true) > ons; }))
        << Board().Log().Text();
    ASSERT_NO_FATAL_FAILURE(HoldLargeTargets(0, 2));
    m_dialog->OnPenTrayButton(ZBSDK_BUTTON_ACTION(1), 1);
    EXPECT_EQ(m_dialog->Current(), 1);
    EXPECT_TRUE(m_dialog->isVisible());
    // A blocking request behind the dialog's: the service has stepped back before the pen comes.
    CZBSDK2BoardSettings(nullptr).ZBSDKGetKavioSystemType(1);
    // Targets 1 to 5 again: the service asks for all five and the last closes the dialog.
    ASSERT_NO_FATAL_FAILURE(HoldLargeTargets(1, 6));
    EXPECT_TRUE(Within([&] { return !m_dialog->isVisible(); })) << Log();
    EXPECT_EQ(m_dialog->Current(), 6);
}
