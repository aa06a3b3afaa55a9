// A walk through Veraze as a user meets it: the built program as a process on a private X server,
// against the real service with two boards on the controller simulator (and once without the
// service), each window reached by its command line and the board's touches: the standard
// dialog, its bad-point box and the line of a touch from the other board, the tiled outputs, the
// corner dialog and its two boxes, the three strips and the no-board box. Each window is saved as
// a screenshot into the case's output folder, carries the program's icon, waits without spinning,
// and each run prints nothing and ends with 0 once Escape ends it. In the test's own process the
// same dialogs show every picture they ask for drawn, and their error boxes fit their texts.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Artwork.h"
#include "AskedPictureChecks.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "CalibrationTestSupport.h"
#include "ClientServicePort.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "FPPodiumCalibration.h"
#include "NetNamespace.h"
#include "OrientServiceFixture.h"
#include "PictureChecks.h"
#include "ProgramWindows.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TargetDialogTestSupport.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "VelkaOrient.h"
#include "VelkaOrientDlg.h"
#include "WidgetChecks.h"
#include "XvfbFixture.h"
#include "friendly.h"
#include "nonprojectedorient.h"
#include "nonprojectedorientdlg.h"
#include "orient.h"
#include "orientdlg.h"
#include "striporient.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace veraze_walk_test {

constexpr int kCeilingMs = 60000;
// A window waiting for the user spends less than this much CPU time over two seconds.
constexpr long kIdleCpuMs = 100;

class VerazeWalkThrough : public orienttest::OrientServiceTest {
protected:
    void SetUp() override { orienttest::QuietProgramLeaks("veraze-walk-lsan.supp"); }

    // The service with `boards` boards on simulators of their own, not projected, all open; the X
    // server of those screens when given; an X connection of the test.
    void StartService(int boards, const std::optional<zbtest::XvfbScreens>& screens = std::nullopt)
    {
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(screens));
        for (int board = 1; board <= boards; ++board) {
            const std::string folder = std::string(std::getenv("TMPDIR")) + "/board" + std::to_string(board);
            mkdir(folder.c_str(), 0700);
            EnterBoard(std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(), folder));
        }
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kCeilingMs));
        ASSERT_EQ(zbtest::Count(Log(), "from BOARD_ANALYZING_DATA to BOARD_OPEN"), size_t(boards)) << Log();
        ASSERT_NO_FATAL_FAILURE(OpenDisplay());
    }

    void OpenDisplay()
    {
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_NE(nullptr, m_display);
        m_folder = zbtest::TestOutputFolder();
    }

    std::unique_ptr<zbtest::ServiceProcess> StartVeraze(const std::vector<std::string>& arguments)
    {
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_VERAZE_PROGRAM, arguments, m_x->Display());
        EXPECT_TRUE(program->Started());
        return program;
    }

    // The window with the keyboard once it is painted; 0 when none came within the ceiling.
    Window AwaitFront(Window other = 0)
    {
        Window front = 0;
        zbtest::Eventually(
            [&] {
                int revert = 0;
                XGetInputFocus(m_display, &front, &revert);
                if (front <= PointerRoot || front == DefaultRootWindow(m_display) || front == other)
                    return false;
                const QImage shown = zbtest::Grab(m_display, front);
                return !shown.isNull() && !zbtest::OneColour(shown);
            },
            kCeilingMs);
        return front > PointerRoot && front != other ? front : 0;
    }

    // The program's window of that title once it shows; 0 when none came.
    Window AwaitTitled(const std::string& title)
    {
        std::vector<unsigned long> found;
        zbtest::Eventually(
            [&] {
                found = zbtest::WindowsTitled(m_display, title);
                return !found.empty();
            },
            kCeilingMs);
        return found.empty() ? 0 : found.front();
    }

    // The window as the user sees it, painted, as the next screenshot; it carries the program's
    // icon and waits without spinning.
    void Shoot(Window window, const std::string& name, const zbtest::ServiceProcess& program)
    {
        SCOPED_TRACE(name);
        QImage shot;
        EXPECT_TRUE(zbtest::Eventually(
            [&] {
                shot = zbtest::Grab(m_display, window);
                return !shot.isNull() && !zbtest::OneColour(shot);
            },
            kCeilingMs))
            << "never painted";
        char number[8];
        std::snprintf(number, sizeof number, "%02d-", ++m_shots);
        const std::string file = m_folder + "/" + number + name + ".png";
        EXPECT_TRUE(shot.save(QString::fromStdString(file))) << file;
        const QImage icon = zbtest::WindowIcon(m_display, window);
        EXPECT_FALSE(icon.isNull()) << "no icon of the program";
        EXPECT_FALSE(zbtest::OneColour(icon)) << "an icon of one colour";
        const long cpuMs = zbtest::CpuMsOver(program.Pid(), 2000);
        EXPECT_GE(cpuMs, 0) << "the program's CPU time could not be read";
        EXPECT_LT(cpuMs, kIdleCpuMs) << "the window spins while it waits";
    }

    // A touch of the board, then the wait until the window shows another picture.
    bool TouchAndAwaitChange(int board, Window window, int x, int y)
    {
        const QImage before = zbtest::Grab(m_display, window);
        Board(board).Touch(0, x, y);
        return zbtest::Eventually(
            [&] {
                const QImage now = zbtest::Grab(m_display, window);
                return !now.isNull() && now != before;
            },
            kCeilingMs);
    }

    // The box of that title the run shows, as the next screenshot; then answered by a touch of
    // board 1, as the box's OK answers it, with the run going on.
    void ShootAndAnswerBox(const std::string& title, const std::string& name, zbtest::ServiceProcess& program)
    {
        const Window box = AwaitTitled(title);
        ASSERT_NE(0u, box) << program.Output();
        ASSERT_NO_FATAL_FAILURE(Shoot(box, name, program));
        Board().Touch(0, 2000, 2000);
        ASSERT_TRUE(
            zbtest::Eventually([&] { return zbtest::WindowsTitled(m_display, title).empty(); }, kCeilingMs));
        EXPECT_TRUE(program.Running()) << program.Output();
    }

    // Escape in the window ends the run with 0, and the run printed nothing.
    static void ExpectEscapeEnds(Display* display, Window window, zbtest::ServiceProcess& program)
    {
        zbtest::SendEscape(display, window);
        EXPECT_EQ(0, program.Wait(kCeilingMs)) << program.Output();
        EXPECT_EQ("", program.Output()) << "no warning";
    }

    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
        OrientServiceTest::TearDown();
    }

    Display* m_display = nullptr;
    std::string m_folder;
    int m_shots = 0;
};

// The 2 x 2 grid's first two targets, down the left column, in board units.
const int kFirstTarget[] = {600, 600};
const int kSecondTarget[] = {600, 3400};

}  // namespace veraze_walk_test

using namespace veraze_walk_test;

TEST_F(VerazeWalkThrough, EveryDialogOfTheCommandLineShowsIdleWithItsIconAndEscapeEndsItWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(240000);
    ASSERT_NO_FATAL_FAILURE(StartService(1));
    const struct {
        std::vector<std::string> arguments;
        const char* name;
    } runs[] = {
        {{"1", "1"}, "standard"},       {{"8", "1"}, "non-projected"}, {{"4", "1"}, "pen-tray-strip"},
        {{"5", "1"}, "display-strip"}, {{"6", "1"}, "custom-strip"},
        {{"16", "1"}, "corner-touch"},  {{"17", "1"}, "podium"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        const auto program = StartVeraze(run.arguments);
        const Window dialog = AwaitFront();
        ASSERT_NE(0u, dialog) << program->Output();
        ASSERT_NO_FATAL_FAILURE(Shoot(dialog, run.name, *program));
        ExpectEscapeEnds(m_display, dialog, *program);
    }
}

TEST_F(VerazeWalkThrough, TheStandardDialogsBadPointBoxAndOtherBoardLineShowIdleWithItsIcon)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(StartService(2));
    const auto program = StartVeraze({"1", "1"});
    const Window dialog = AwaitFront();
    ASSERT_NE(0u, dialog) << program->Output();
    ASSERT_TRUE(TouchAndAwaitChange(1, dialog, kFirstTarget[0], kFirstTarget[1])) << program->Output();
    ASSERT_TRUE(TouchAndAwaitChange(1, dialog, kSecondTarget[0], kSecondTarget[1])) << program->Output();
    // Back up the left column instead of on to the right one.
    Board().Touch(0, kFirstTarget[0], kFirstTarget[1] + 1200);
    // The box is answered; the target before is asked for again.
    ASSERT_NO_FATAL_FAILURE(ShootAndAnswerBox("Bad Orientation Point", "standard-bad-point", *program));
    ASSERT_TRUE(TouchAndAwaitChange(1, dialog, kSecondTarget[0], kSecondTarget[1])) << program->Output();
    ASSERT_TRUE(TouchAndAwaitChange(2, dialog, 3400, 600)) << "no line for the other board";
    ASSERT_NO_FATAL_FAILURE(Shoot(dialog, "standard-other-board", *program));
    ExpectEscapeEnds(m_display, dialog, *program);
}

TEST_F(VerazeWalkThrough, TheCornerDialogsBoxesForAPointOutOfPlaceAndTheOtherBoardShowIdleWithItsIcon)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(StartService(2));
    const auto program = StartVeraze({"8", "1"});
    const Window dialog = AwaitFront();
    ASSERT_NE(0u, dialog) << program->Output();
    const struct {
        int board;
        const char* title;
        const char* name;
    } boxes[] = {
        {1, "Incorrect Calibration Point", "non-projected-bad-point"},
        {2, "Incorrect ZENTA Board", "non-projected-other-board"},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.title);
        Board(b.board).Touch(0, 3000, 3000);
        ASSERT_NO_FATAL_FAILURE(ShootAndAnswerBox(b.title, b.name, *program));
    }
    ExpectEscapeEnds(m_display, dialog, *program);
}

// Three outputs on one Xinerama desktop, the board in tiled mode: each output's dialog in turn,
// the next one reached by Space at the first target.
TEST_F(VerazeWalkThrough, TheTiledOutputsShowOneByOneIdleWithTheIconAndEscapeEndsTheRunWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(StartService(1, zbtest::XvfbScreens{{"1280x768", "1024x768", "800x1024"}, true}));
    {
        CZBSDK2 sdk(true);
        CZBSDK2BoardSettings settings(&sdk);
        ASSERT_TRUE(zbtest::Eventually([&] { return sdk.ZBSDKGetBoardCount() >= 1; }, kCeilingMs));
        settings.ZBSDKSetBoardIsTiledModeOn(1, true);
        ASSERT_TRUE(zbtest::Eventually([&] { return settings.ZBSDKGetBoardIsTiledModeOn(1); }, kCeilingMs)) << Log();
    }
    const auto program = StartVeraze({"1", "1"});
    Window output = 0;
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        if (output)
            zbtest::SendKey(m_display, output, XK_space);
        output = AwaitFront(output);
        ASSERT_NE(0u, output) << program->Output();
        ASSERT_NO_FATAL_FAILURE(Shoot(output, "tiled-output-" + std::to_string(number), *program));
    }
    ExpectEscapeEnds(m_display, output, *program);
}

TEST_F(VerazeWalkThrough, WithoutTheServiceTheNoBoardBoxShowsIdleWithItsIconAndEscapeEndsItWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(OpenDisplay());
    zbtest::ClientServicePort noService;
    const auto program = StartVeraze({"1", "1"});
    const Window box = AwaitTitled("Veraze");
    ASSERT_NE(0u, box) << program->Output();
    ASSERT_NO_FATAL_FAILURE(Shoot(box, "no-board-box", *program));
    ExpectEscapeEnds(m_display, box, *program);
}

// The dialogs built in the test's process on the same service: every picture they asked for is a
// drawing, and each error box they show fits its texts.
TEST_F(VerazeWalkThrough, TheDialogsPicturesAreDrawnAndTheirErrorBoxesFitTheirTexts)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(StartService(1));
    setenv("DISPLAY", m_x->Display().c_str(), 1);
    const std::unique_ptr<QApplication> application = orienttest::XApplication();
    artwork::InitArtwork();
    CZBSDK2 core(false);
    ASSERT_TRUE(orienttest::Within([&] { return core.ZBSDKGetBoardCount() >= 1; })) << Log();

    // The error box that `open` shows (which may wait for it to close), checked for cut-off text
    // once it is visible and then rejected.
    auto expectBoxFits = [&](const char* what, const std::function<void()>& open) {
        SCOPED_TRACE(what);
        bool checked = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<FriendlyError*>(widget);
                if (!box || !box->isVisible() || !QTest::qWaitForWindowExposed(box))
                    continue;
                poll.stop();
                checked = true;
                const QStringList cut = zbtest::CutOffTexts(*box);
                EXPECT_TRUE(cut.isEmpty()) << "text cut off:\n  " << cut.join("\n  ").toStdString();
                box->reject();
                return;
            }
        });
        poll.start(20);
        open();
        EXPECT_TRUE(orienttest::Within([&] { return checked; })) << "no box";
    };
    auto dialogOf = [](auto* shown) {
        using Dialog = std::remove_pointer_t<decltype(shown)>;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        return static_cast<Dialog*>(nullptr);
    };

    {
        COrient standard(1, 143, ORIENT_TYPE_STANDARD, CO_PRECISION_4_POINTS);
        standard.show();
        COrientDlg* dialog = dialogOf(static_cast<COrientDlg*>(nullptr));
        ASSERT_NE(nullptr, dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        expectBoxFits("bad point", [&] {
            dialog->showFriendlyError(QStringLiteral("The ZENTA Board has detected an inaccurate position."), false);
        });
        dialog->close();
    }
    {
        CNonProjectedOrient corners(1, 143, ORIENT_TYPE_NON_PROJECTED, CO_PRECISION_4_POINTS);
        corners.show();
        CNonProjectedOrientDlg* dialog = dialogOf(static_cast<CNonProjectedOrientDlg*>(nullptr));
        ASSERT_NE(nullptr, dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        expectBoxFits("corner out of place", [&] { dialog->showPointFriendlyError(); });
        expectBoxFits("other board", [&] { dialog->showBoardFriendlyError(); });
        dialog->close();
    }
    for (int strip : {0, 1, 2}) {
        SCOPED_TRACE(strip);
        CStripOrient strips(1, 143, ORIENT_TYPE_STRIP, strip, CO_PRECISION_4_POINTS);
        strips.show();
        QCoreApplication::processEvents();
    }
    {
        CVelkaOrient corners(1, 143);
        corners.show();
        CVelkaOrientDlg* dialog = dialogOf(static_cast<CVelkaOrientDlg*>(nullptr));
        ASSERT_NE(nullptr, dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        expectBoxFits("corner-touch bad point", [&] {
            dialog->showFriendlyError(QStringLiteral("The ZENTA Board has detected an inaccurate position."));
        });
        dialog->close();
    }
    {
        CFPPodiumCalibration podium(1, 143);
        podium.show();
        QCoreApplication::processEvents();
    }

    const QStringList asked = artwork::AskedPictures();
    // The crosses, the logo and the background, the two corners and the strips' six pictures.
    EXPECT_GE(asked.size(), 14) << asked.join(" ").toStdString();
    const QStringList faults = zbtest::UndrawnAskedPictures();
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The large wall's calibration as a user meets it: its target dialog while the cameras are read,
// the box of a missing data file after the last target (Return answers it), and the run ends.
TEST_F(VerazeWalkThrough, TheLargeWallsCalibrationAndItsDataFileBoxShowIdleWithItsIcon)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(PrepareScreens(std::nullopt));
    auto answers = std::make_shared<zbtest::CCameraControllerAnswers>(
        calibrationtest::Simulated(camera_model::leftCamera()), calibrationtest::Simulated(camera_model::rightCamera()));
    auto simulator = Simulator(zbtest::CameraControllerProfile(149));
    zbtest::CCameraControllerAnswers::Install(*simulator, answers);
    EnterBoard(std::move(simulator));
    ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kCeilingMs));
    ASSERT_NO_FATAL_FAILURE(OpenDisplay());
    const auto program = StartVeraze({"13", "1"});
    const Window front = AwaitFront();
    ASSERT_NE(0u, front) << program->Output();
    ASSERT_TRUE(zbtest::Eventually([&] { return answers->RawColumnsOn(); }, kCeilingMs)) << program->Output();
    ASSERT_NO_FATAL_FAILURE(Shoot(front, "large-wall-calibration", *program));
    const std::vector<tagZBSDK_ORIENT_PTS> points = calibrationtest::ScreenTargets(1280, 1024);
    for (const tagZBSDK_ORIENT_PTS& point : points) {
        for (int k = 0; k < 5; ++k)
            Board().SendFrame(0xB2, answers->PenAt(point.X, point.Y).payload);
        Board().SendFrame(0xB2, answers->PenAt(point.X, point.Y, 0).payload);
    }
    const Window box = AwaitTitled("Large wall Calibration");
    ASSERT_NE(0u, box) << program->Output();
    ASSERT_NO_FATAL_FAILURE(Shoot(box, "large-wall-calibration-data-file", *program));
    zbtest::SendKey(m_display, box, XK_Return);
    EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
    EXPECT_EQ("", program->Output());
    EXPECT_TRUE(answers->Uploads().empty());
}
