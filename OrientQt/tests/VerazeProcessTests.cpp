// The program Veraze as a process on a private X server: its usage, the box it shows without the
// service (closed as a user closes it), one copy per user, and runs against the real service
// with a board on the controller simulator. Every run ends with 0.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CSingleApplication.h"
#include "ClientServicePort.h"
#include "ControllerSimulator.h"
#include "AlignmentToolAnswers.h"
#include "ProjectorAnswers.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "OrientServiceFixture.h"
#include "PictureChecks.h"
#include "ProgramWindows.h"
#include "RecordingIpcServer.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "cooldengine.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

namespace veraze_process_test {

constexpr int kCeilingMs = 60000;

// The window once it is painted, into the case's output folder; whether it was painted.
bool SaveScreenshot(Display* display, Window window, const std::string& name)
{
    return zbtest::SaveScreenshot(display, window, name, kCeilingMs);
}

// The program's windows titled "Veraze" once there are any; none when none came within the ceiling.
std::vector<unsigned long> AwaitBoxes(Display* display)
{
    std::vector<unsigned long> boxes;
    zbtest::Eventually(
        [&] {
            boxes = zbtest::WindowsTitled(display, "Veraze");
            return !boxes.empty();
        },
        kCeilingMs);
    return boxes;
}

// Escape to the window that took the keyboard, once one has; false when none did.
bool EscapeFocusedWindow(Display* display)
{
    Window focus = 0;
    int revert = 0;
    if (!zbtest::Eventually(
            [&] {
                XGetInputFocus(display, &focus, &revert);
                return focus > PointerRoot && focus != DefaultRootWindow(display);
            },
            kCeilingMs))
        return false;
    zbtest::SendEscape(display, focus);
    return true;
}

bool CopyRunning()
{
    int argc = 1;
    char name[] = "probe";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    return CSingleInstance(QStringLiteral("ZENTA Veraze Instance")).isRunning();
}

class VerazeProcessTest : public orienttest::OrientServiceTest {
protected:
    void SetUp() override { orienttest::QuietProgramLeaks("veraze-lsan.supp"); }

    std::unique_ptr<zbtest::ServiceProcess> StartVeraze(const std::vector<std::string>& arguments,
                                                        bool onDisplay = true)
    {
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_VERAZE_PROGRAM, arguments,
                                                                onDisplay ? m_x->Display() : std::string());
        EXPECT_TRUE(program->Started());
        return program;
    }

    // The service with board 1 on the controller simulator, not projected, open and discoverable;
    // the board's model follows from the controller's device type.
    void StartServiceWithABoard(uint8_t deviceType = 0x01)
    {
        StartServiceWith(zbtest::QuickStandardProtocol2Profile(deviceType));
    }

    void StartServiceWith(const zbtest::Protocol2Profile& profile)
    {
        auto simulator = Simulator(profile);
        // A projector's dialog gets its answers, so that Escape ends it on the reply.
        m_projector.Install(*simulator);
        EnterBoard(std::move(simulator));
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kCeilingMs));
    }

    // One run of the program against the service: its command line, what it writes and whether
    // it shows an orientation dialog, which Escape ends.
    struct Run {
        std::vector<std::string> arguments;
        const char* line;  // what the run writes; null: nothing
        bool dialog;
    };

    // Runs each in turn; every run ends with zero, and only a run with an option of no meaning
    // names it.
    void RunEach(const std::vector<Run>& runs)
    {
        const std::unique_ptr<Display, int (*)(Display*)> open(XOpenDisplay(m_x->Display().c_str()), XCloseDisplay);
        Display* display = open.get();
        ASSERT_NE(nullptr, display);
        for (const auto& run : runs) {
            SCOPED_TRACE(run.arguments.empty() ? "none" : run.arguments[0]);
            const auto program = StartVeraze(run.arguments);
            if (run.dialog)
                ASSERT_TRUE(EscapeFocusedWindow(display));
            EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
            EXPECT_EQ(run.arguments.size() == 5 ? 1u : 0u, zbtest::Count(program->Output(), "unknown option"));
            if (run.line)
                EXPECT_NE(std::string::npos, program->Output().find(run.line)) << program->Output();
            else
                EXPECT_EQ("", program->Output());
        }
    }

    zbtest::CProjectorAnswers m_projector;
    zbtest::CAlignmentToolAnswers m_tool;
};

}  // namespace veraze_process_test

using namespace veraze_process_test;

TEST_F(VerazeProcessTest, HelpPrintsTheUsageAndEndsWithZeroWithoutADisplay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    for (const char* option : {"--help", "-H"}) {
        SCOPED_TRACE(option);
        const auto program = StartVeraze({option}, false);
        EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
        EXPECT_EQ(CCOOldEngine::usageText().toStdString(), program->Output());
    }
}

TEST_F(VerazeProcessTest, WithoutTheServiceTheNoBoardBoxWaitsIdleASecondStartEndsAndEscapeEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::ClientServicePort noService;
    const auto first = StartVeraze({});
    Display* display = XOpenDisplay(m_x->Display().c_str());
    ASSERT_NE(nullptr, display);
    const std::vector<unsigned long> boxes = AwaitBoxes(display);
    ASSERT_FALSE(boxes.empty()) << first->Output();
    EXPECT_EQ(1u, boxes.size());
    EXPECT_TRUE(CopyRunning());
    const QImage icon = zbtest::WindowIcon(display, boxes[0]);
    EXPECT_FALSE(icon.isNull()) << "the box carries the program's icon";
    EXPECT_FALSE(zbtest::OneColour(icon));
    EXPECT_TRUE(zbtest::FixedSize(display, boxes[0]));
    EXPECT_TRUE(SaveScreenshot(display, boxes[0], "no-board-box"));
    const long cpuMs = zbtest::CpuMsOver(first->Pid(), 2000);
    EXPECT_GE(cpuMs, 0) << "the program's CPU time could not be read";
    EXPECT_LT(cpuMs, 100) << "the box waits without spinning";

    const auto second = StartVeraze({"1", "1"});
    EXPECT_EQ(0, second->Wait(kCeilingMs)) << second->Output();
    EXPECT_TRUE(first->Running()) << "the first copy ended";
    EXPECT_EQ(1u, zbtest::WindowsTitled(display, "Veraze").size()) << "the second copy showed nothing";

    zbtest::SendEscape(display, boxes[0]);
    EXPECT_EQ(0, first->Wait(kCeilingMs)) << first->Output();
    EXPECT_EQ("", first->Output()) << "no warning";
    XCloseDisplay(display);
}

// The test holds the instance id as the running copy would.
TEST_F(VerazeProcessTest, ASecondStartAsksTheRunningCopyWhetherItExistsAndEndsWithZeroShowingNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::ClientServicePort noService;
    int argc = 1;
    char name[] = "running";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    CSingleInstance running(QStringLiteral("ZENTA Veraze Instance"));
    ASSERT_TRUE(running.listen());
    std::vector<std::string> messages;
    QObject::connect(&running, &CSingleInstance::messageReceived,
                     [&](const QString& message) { messages.push_back(message.toStdString()); });

    const auto second = StartVeraze({"1", "1"});
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            QCoreApplication::processEvents();
            return !messages.empty() && !second->Running();
        },
        kCeilingMs));
    EXPECT_EQ(std::vector<std::string>{"Do I exist"}, messages);
    EXPECT_EQ(0, second->Wait(kCeilingMs)) << second->Output();
    EXPECT_EQ("", second->Output());
    Display* display = XOpenDisplay(m_x->Display().c_str());
    ASSERT_NE(nullptr, display);
    EXPECT_TRUE(zbtest::WindowsTitled(display, "Veraze").empty()) << "no box of its own";
    XCloseDisplay(display);
}

// At twice the scale the box grows with its text; the screenshots show it whole.
TEST_F(VerazeProcessTest, AtTwiceTheScaleTheNoBoardBoxGrowsWithItsText)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::ClientServicePort noService;
    Display* display = XOpenDisplay(m_x->Display().c_str());
    ASSERT_NE(nullptr, display);
    int widths[2] = {}, heights[2] = {};
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
        const auto program = StartVeraze({});
        unsetenv("QT_SCALE_FACTOR");
        const std::vector<unsigned long> boxes = AwaitBoxes(display);
        ASSERT_FALSE(boxes.empty()) << program->Output();
        EXPECT_TRUE(SaveScreenshot(display, boxes[0], "no-board-box-scale-" + std::to_string(scale)));
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(display, boxes[0], &attributes));
        widths[scale - 1] = attributes.width;
        heights[scale - 1] = attributes.height;
        zbtest::SendEscape(display, boxes[0]);
        EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
    }
    // The box caps its width and wraps the text on more lines instead.
    EXPECT_GT(widths[1], widths[0]);
    EXPECT_GE(heights[1], 2 * heights[0] - 8);
    XCloseDisplay(display);
}

TEST_F(VerazeProcessTest, AgainstTheServiceEveryRunEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartServiceWithABoard());
    // The standard orientation's front target dialog takes the keyboard; Escape ends it.
    ASSERT_NO_FATAL_FAILURE(RunEach({
        {{"12", "1"}, nullptr, false},
        {{"30"}, nullptr, false},
        {{"1", "1"}, nullptr, true},
        // The projector's dialog, ended on the answer to its cancel.
        {{"18", "1"}, nullptr, true},
        // An option of no meaning is named, and the run goes on without it.
        {{"1", "1", "--fast", "-Force", "-Rect:0,0,10,10"},
         "Veraze: unknown option '--fast' (Veraze --help lists the command line)\n", true},
    }));
}

// Device type 0x68 is the interactive projector, model 167: its rule comes after the one of boards
// without a picture. Each run shows the projector's dialog, which Escape ends.
TEST_F(VerazeProcessTest, TheServicesModelChoosesTheTypeWhenNoneIsGiven)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartServiceWithABoard(0x68));
    // No run writes anything; one without a dialog shows nothing.
    ASSERT_NO_FATAL_FAILURE(RunEach({
        {{}, nullptr, true},
        {{"0", "1"}, nullptr, true},
        {{"18", "1"}, nullptr, true},
        {{"13", "1"}, nullptr, false},  // no calibration of this model
    }));
}

// The projector's orientation run as the user starts it: the projector is started and given the
// defaults, and Escape cancels on the projector's reply.
TEST_F(VerazeProcessTest, TheProjectorsOrientationStartsAndEscapeCancelsIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartServiceWith(zbtest::QuickProjectorProfile()));
    const zbtest::CProjectorAnswers& projector = m_projector;
    const auto program = StartVeraze({"18", "1"});
    ASSERT_TRUE(zbtest::Eventually([&] { return projector.Uploads().size() == 1; }, kCeilingMs)) << Log();
    EXPECT_EQ(projector.Uploads()[0].firstBytes, 251u);
    Display* display = XOpenDisplay(m_x->Display().c_str());
    ASSERT_NE(nullptr, display);
    ASSERT_TRUE(EscapeFocusedWindow(display));
    EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
    EXPECT_EQ(projector.Controls(), (std::vector<int>{1, 4}));
    EXPECT_EQ("", program->Output());
    XCloseDisplay(display);
}

// The light-curtain alignment as the installer starts it: the projector is asked to start the
// alignment and for its board size, and Escape ends the alignment there.
TEST_F(VerazeProcessTest, TheLightCurtainAlignmentStartsAndEscapeEndsIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::Protocol2Profile profile = zbtest::QuickProjectorProfile();
    profile.controlBytes[0] = 0x10;
    auto simulator = Simulator(profile);
    m_tool.Install(*simulator);
    EnterBoard(std::move(simulator));
    ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kCeilingMs));
    const size_t asked = Board().Log().Count([](const zbtest::LoggedFrame& f) { return f.IsFrom(0x0C); });
    const auto program = StartVeraze({"20", "1"});
    ASSERT_TRUE(zbtest::Eventually([&] { return m_tool.Controls() == std::vector<int>{1}; }, kCeilingMs)) << Log();
    ASSERT_TRUE(Board().Log().WaitForCount([](const zbtest::LoggedFrame& f) { return f.IsFrom(0x0C); }, asked + 1,
                                           kCeilingMs))
        << Board().Log().Text();
    Display* display = XOpenDisplay(m_x->Display().c_str());
    ASSERT_NE(nullptr, display);
    ASSERT_TRUE(EscapeFocusedWindow(display));
    EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
    EXPECT_EQ(m_tool.Controls(), (std::vector<int>{1, 4}));
    EXPECT_EQ("", program->Output());
    XCloseDisplay(display);
}

// The service passes the fixed-point query to touch frames only: a touch-frame run on this board
// waits its two seconds for points that never come, ends without a dialog, gives the floating
// toolbar back and ends with 0.
TEST_F(VerazeProcessTest, ATouchFrameRunWithoutItsPointsGivesTheToolbarBackAndEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartServiceWithABoard());
    RecordingIpcServer toolbar(L"ZENTA_FTOOL_6");
    const auto started = std::chrono::steady_clock::now();
    const auto program = StartVeraze({"15", "1"});
    EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(toolbar.WaitForIds(2), (std::vector<UINT>{0, 5}));
    EXPECT_EQ("", program->Output());
    Display* display = XOpenDisplay(m_x->Display().c_str());
    ASSERT_NE(nullptr, display);
    EXPECT_TRUE(zbtest::WindowsTitled(display, "Veraze").empty());
    XCloseDisplay(display);
}
