// The touch frame's calibration against the real service. The service finds a touch frame as a
// USB device of the maker served by the frame's driver daemon; in a mount namespace of its own the
// case gives it one: a USB device tree for libusb (USB_DEVFS_PATH) holding the frame's descriptor,
// the driver's node in a private /dev, the daemon stand-in (with the simulated frame behind it) as
// /usr/sbin/fpdervel_daemon and a private /tmp for its FIFOs. A frame served by the daemon is a
// board of model 159 to the service (model 162 frames are USB devices of their own). The run in
// this process shows the frame's own points, starts the calibration, follows the frame's progress
// and ends on its finish or cancel; the program does the same for the user.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QTest>
#include <QTimerEvent>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CZBSDK2BoardSettings.h"
#include "CalvenneCalibration.h"
#include "CalvenneCalibrationDlg.h"
#include "NetNamespace.h"
#include "OrientServiceFixture.h"
#include "PictureChecks.h"
#include "ProgramWindows.h"
#include "RecordingIpcServer.h"
#include "ServiceProcess.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "TouchFrameStream.h"
#include "TouchFrameTestSupport.h"

// Last: X11's macros clash with Qt's headers.
#include <X11/Xlib.h>

namespace touch_frame_service_test {

namespace fs = std::filesystem;

constexpr int kWaitMs = 60000;

// Mounts a tmpfs on `folder` in this mount namespace; the old folder's sub-folders (or, for the
// entries named, those entries) stay reachable at their places through bind mounts.
bool PrivateFolder(const std::string& folder, const std::vector<std::string>& entries, bool subFolders)
{
    const int old = open(folder.c_str(), O_PATH | O_DIRECTORY);
    if (old < 0)
        return false;
    const std::string oldPath = "/proc/self/fd/" + std::to_string(old);
    std::vector<std::string> keep;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(oldPath, error)) {
        const std::string name = entry.path().filename().string();
        const bool wanted = subFolders ? entry.is_directory(error) && !entry.is_symlink(error)
                                       : std::find(entries.begin(), entries.end(), name) != entries.end();
        if (wanted)
            keep.push_back(name);
    }
    if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID, "mode=1777") != 0)
        return false;
    for (const std::string& name : keep) {
        const std::string source = oldPath + "/" + name;
        const std::string target = folder + "/" + name;
        if (fs::is_directory(source, error))
            fs::create_directory(target, error);
        else
            std::ofstream(target).put('\0');
        if (mount(source.c_str(), target.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0)
            continue;
        // Other tests' folders in the shared /tmp come and go while this one is listed.
        if (errno != ENOENT)
            return false;
        fs::remove(target, error);
    }
    return true;
}

// The frame's USB device (vendor 0x0B8C, product 0x0069, no serial number) in a device tree that
// libusb reads from `root`.
void WriteUsbDevice(const std::string& root)
{
    fs::create_directories(root + "/001");
    const unsigned char descriptors[] = {
        18, 1, 0x00, 0x02, 0, 0, 0, 64, 0x8C, 0x0B, 0x69, 0x00, 0x00, 0x01, 0, 0, 0, 1,  // device
        9,  2, 9,    0,    0, 1, 0, 0x80, 50,                                            // configuration
    };
    std::ofstream(root + "/001/002", std::ios::binary)
        .write(reinterpret_cast<const char*>(descriptors), sizeof descriptors);
}

class TouchFrameService : public orienttest::OrientClientTest {
protected:
    // The service with a frame of that model open and set up, on those screens; the client
    // connected unless told otherwise.
    void StartWithFrame(unsigned model, const std::optional<zbtest::XvfbScreens>& screens = std::nullopt,
                        bool client = true)
    {
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(screens));
        setenv("TOUCH_FRAME_MODEL", std::to_string(model).c_str(), 1);
        const std::string usb = zbtest::SandboxPath("usb");
        WriteUsbDevice(usb);
        setenv("USB_DEVFS_PATH", usb.c_str(), 1);
        ASSERT_TRUE(PrivateFolder("/tmp", {}, true)) << "a private /tmp";
        ASSERT_TRUE(PrivateFolder("/dev", {"null", "zero", "full", "random", "urandom", "tty", "ptmx", "pts", "shm",
                                           "mqueue"},
                                  false))
            << "a private /dev";
        std::ofstream("/dev/fpdervel0").put('\n');
        ASSERT_TRUE(PrivateFolder("/usr/sbin", {}, false)) << "a private /usr/sbin";
        fs::copy_file(ZB_TOUCH_FRAME_DAEMON, "/usr/sbin/fpdervel_daemon");
        fs::permissions("/usr/sbin/fpdervel_daemon", fs::perms::owner_all);
        m_control = zbtest::SandboxPath("frame-control");
        ASSERT_EQ(mkfifo(m_control.c_str(), 0600), 0);
        setenv("TOUCH_FRAME_CONTROL", m_control.c_str(), 1);
        // Held open for writing from now on, so that the daemon's reads do not end.
        m_controlWriter = open(m_control.c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(m_controlWriter, 0);

        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0) << Log();
        // The frame's set-up ends with its driver version.
        ASSERT_TRUE(LoggedWithin("Driver version 1.0.4.2", kWaitMs)) << Log();
        if (!client)
            return;
        OpenClient();
        ASSERT_TRUE(orienttest::Within([&] { return m_core->ZBSDKGetBoardCount() >= 1; })) << Log();
    }
    void TearDown() override
    {
        if (m_controlWriter >= 0)
            close(m_controlWriter);
        OrientClientTest::TearDown();
    }

    // A line to the simulated frame.
    void Tell(const std::string& line)
    {
        const std::string text = line + "\n";
        ASSERT_EQ(write(m_controlWriter, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    std::string m_control;
    int m_controlWriter = -1;
};


}  // namespace touch_frame_service_test

using namespace touch_frame_service_test;

using touch_frame_test::BoxCloser;
using touch_frame_test::DialogPeek;
using touch_frame_test::OnScreen;
using touch_frame_test::RunPeek;
using touch_frame_test::Target;
using touch_frame_test::Tick;

// The frame's own points, full scale 32767.
const zbtest::CTouchFrameStream::Points kFramePoints = zbtest::CTouchFrameStream().GetPoints();

TEST_F(TouchFrameService, TheServiceRunsTheFramesCalibrationWhileTheRunFollowsIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(StartWithFrame(zbtest::CTouchFrameStream::kModel159));
    CCalvenneCalibration run(1, 159, ORIENT_TYPE_STANDARD, CO_PRECISION_4_POINTS);
    run.show();
    CCalvenneCalibrationDlg* dialog = run.getCurrentView();
    ASSERT_NE(nullptr, dialog) << "the frame's points did not come\n" << Log();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Target(dialog, i), OnScreen(kFramePoints[i], QSize(1280, 1024))) << i;
    EXPECT_EQ((dialog->*DialogPeek::parts)[0].toStdString(), "Press center of target and hold until the target moves.");

    // Shown: the service starts the frame's calibration, whose start sets the poll going.
    ASSERT_TRUE(orienttest::Within([&] { return run.statusTimer().isActive(); }, kWaitMs)) << Log();
    // The first report names the first point; each target the user then takes at the frame
    // moves the dialog's target on.
    for (int point = 1; point <= 4; ++point) {
        SCOPED_TRACE(point);
        if (point > 1)
            Tell("take");
        ASSERT_TRUE(orienttest::Within(
            [&] {
                Tick(run.statusTimer());
                return run.lastPointIndex() == point;
            },
            kWaitMs))
            << Log();
        EXPECT_EQ(dialog->*DialogPeek::current, point - 1);
    }
    // The last one ends the calibration: the dialog closes with 0.
    Tell("take");
    ASSERT_TRUE(orienttest::Within([&] { return !dialog->isVisible(); }, kWaitMs)) << Log();
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_FALSE(run.statusTimer().isActive());
}

TEST_F(TouchFrameService, TheFramesOwnCancelShowsTheErrorBoxAndACancelByEscapeDoesNot)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(StartWithFrame(zbtest::CTouchFrameStream::kModel159));
    const struct {
        const char* name;
        bool escape;
        size_t boxes;
    } cases[] = {{"no touch came in time", false, 1}, {"the user pressed Escape", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCalvenneCalibration run(1, 159, ORIENT_TYPE_STANDARD, CO_PRECISION_4_POINTS);
        run.show();
        CCalvenneCalibrationDlg* dialog = run.getCurrentView();
        ASSERT_NE(nullptr, dialog) << Log();
        ASSERT_TRUE(orienttest::Within([&] { return run.statusTimer().isActive(); }, kWaitMs)) << Log();
        BoxCloser closer;
        if (c.escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            Tell("timeout");
        ASSERT_TRUE(orienttest::Within([&] { return !dialog->isVisible(); }, kWaitMs)) << Log();
        EXPECT_EQ(dialog->result(), -1);
        EXPECT_FALSE(run.statusTimer().isActive());
        ASSERT_EQ(closer.seen.size(), c.boxes);
        if (c.boxes)
            EXPECT_EQ(closer.seen[0].title.toStdString(), "Veraze Error");
    }
}

TEST_F(TouchFrameService, TwoScreensShowTheSamePointsWithoutTheDisplayHint)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(
        StartWithFrame(zbtest::CTouchFrameStream::kModel159, zbtest::XvfbScreens{{"1280x1024", "1024x768"}, true}));
    CCalvenneCalibration run(1, 159, ORIENT_TYPE_STANDARD, CO_PRECISION_4_POINTS);
    run.show();
    const QMap<int, CCODlgBase*>& dialogs = run.*RunPeek::dialogs;
    ASSERT_EQ(dialogs.size(), 2) << Log();
    const QSize sizes[] = {{1280, 1024}, {1024, 768}};
    for (int screen = 0; screen < 2; ++screen) {
        SCOPED_TRACE(screen);
        CCODlgBase* dialog = dialogs.value(screen);
        ASSERT_NE(nullptr, dialog);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Target(dialog, i), OnScreen(kFramePoints[i], sizes[screen])) << i;
        EXPECT_FALSE(dialog->*DialogPeek::multiple);
        EXPECT_TRUE((dialog->*DialogPeek::displayHint).isEmpty());
        EXPECT_EQ((dialog->*DialogPeek::parts)[0].toStdString(),
                  "Press center of target and hold until the target moves.");
    }
    // The front dialog started the calibration; Escape ends it through the service.
    CCalvenneCalibrationDlg* front = run.getCurrentView();
    ASSERT_NE(nullptr, front);
    ASSERT_TRUE(orienttest::Within([&] { return run.statusTimer().isActive(); }, kWaitMs)) << Log();
    QTest::keyClick(front, Qt::Key_Escape);
    ASSERT_TRUE(orienttest::Within([&] { return !front->isVisible(); }, kWaitMs)) << Log();
    EXPECT_EQ(front->result(), -1);
}

// The program as the user starts it for the frame: its dialog comes to the front; a cancel of
// the frame's own shows the error box, which the user closes, and Escape cancels through the
// service; the toolbar comes back and the program ends with 0 either way.
TEST_F(TouchFrameService, VerazeCalibratesTheFrameAndEndsWithZeroOnEitherCancel)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    orienttest::QuietProgramLeaks("touch-frame-lsan.supp");
    ASSERT_NO_FATAL_FAILURE(StartWithFrame(zbtest::CTouchFrameStream::kModel159, std::nullopt, false));
    const std::unique_ptr<Display, int (*)(Display*)> open(XOpenDisplay(m_x->Display().c_str()), XCloseDisplay);
    Display* display = open.get();
    ASSERT_NE(nullptr, display);
    // The window once it shows more than one colour, into the case's output folder.
    auto shoot = [&](Window window, const std::string& name) {
        QImage shot;
        const bool painted = zbtest::Eventually(
            [&] {
                shot = zbtest::Grab(display, window);
                return !shot.isNull() && !zbtest::OneColour(shot);
            },
            kWaitMs);
        EXPECT_TRUE(painted) << name;
        EXPECT_TRUE(shot.save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png")));
        return shot;
    };
    for (const bool byFrame : {true, false}) {
        SCOPED_TRACE(byFrame ? "the frame cancels" : "the user presses Escape");
        RecordingIpcServer toolbar(L"ZENTA_FTOOL_6");
        zbtest::ServiceProcess program(ZB_VERAZE_PROGRAM, {"15", "1"}, m_x->Display());
        ASSERT_TRUE(program.Started());
        Window focus = 0;
        int revert = 0;
        ASSERT_TRUE(zbtest::Eventually(
            [&] {
                XGetInputFocus(display, &focus, &revert);
                return focus > PointerRoot && focus != DefaultRootWindow(display);
            },
            kWaitMs))
            << program.Output() << Log();
        EXPECT_EQ(shoot(focus, byFrame ? "touch-frame-veraze" : "touch-frame-veraze-again").size(), QSize(1280, 1024));
        if (byFrame) {
            // The frame gives up once it calibrates (before, the word changes nothing).
            std::vector<unsigned long> boxes;
            int polls = 0;
            ASSERT_TRUE(zbtest::Eventually(
                [&] {
                    if (polls++ % 20 == 0)
                        Tell("timeout");
                    boxes = zbtest::WindowsTitled(display, "Veraze Error");
                    return !boxes.empty();
                },
                kWaitMs))
                << program.Output() << Log();
            shoot(boxes[0], "touch-frame-error-box");
            zbtest::SendEscape(display, boxes[0]);
        } else {
            zbtest::SendEscape(display, focus);
        }
        EXPECT_EQ(0, program.Wait(kWaitMs)) << program.Output();
        EXPECT_EQ(toolbar.WaitForIds(2), (std::vector<UINT>{0, 5}));
        EXPECT_EQ("", program.Output());
    }
    // The program ends only once the service told it of the cancel, but the service writes its log
    // from a queue on its idle tick: the line queued before telling can reach the file later.
    EXPECT_TRUE(zbtest::Eventually([&] { return zbtest::Count(Log(), "Veraze canceled") == 2u; }, kWaitMs))
        << Log();
}
