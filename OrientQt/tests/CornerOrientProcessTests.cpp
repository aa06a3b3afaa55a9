// The program Veraze running the corner orientations as a process against the real service, a
// board on the controller simulator playing the user: type 8 (and the automatic choice for a
// board without picture) stores the two corners as full-scale data, types 4 to 6 store their
// strips with the fifth dimension kept; every run ends with 0. The dialogs' screenshots go to the
// case's output folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ControllerSimulator.h"
#include "CornerTestSupport.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProgramWindows.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TestOutput.h"
#include "TestSandbox.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

namespace corner_process_test {

constexpr int kCeilingMs = 60000;

// The viewable top-level windows that cover the whole screen.
std::vector<Window> FullScreenWindows(Display* display)
{
    zbtest::GoneWindowsTolerated tolerated(display);
    std::vector<Window> found;
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XWindowAttributes screen;
    if (!XGetWindowAttributes(display, root, &screen) || !XQueryTree(display, root, &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width == screen.width && attributes.height == screen.height)
            found.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

using cornertest::StoredFullScale;
using cornertest::StoredStrip;

class CornerOrientProcessTest : public cornertest::CornerServiceTest {
protected:
    void SetUp() override { orienttest::QuietProgramLeaks("corner-lsan.supp"); }

    // The service with board 1 on the simulator, not projected, open; an X connection of the test.
    void StartService()
    {
        ASSERT_NO_FATAL_FAILURE(StartServiceWithABoard());
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_NE(nullptr, m_display);
    }

    std::unique_ptr<zbtest::ServiceProcess> StartVeraze(const std::vector<std::string>& arguments)
    {
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_VERAZE_PROGRAM, arguments, m_x->Display());
        EXPECT_TRUE(program->Started());
        return program;
    }

    // The program's full-screen dialog once it is painted; its picture as the user sees it first.
    Window AwaitDialog(QImage& shown)
    {
        Window dialog = 0;
        zbtest::Eventually(
            [&] {
                const std::vector<Window> windows = FullScreenWindows(m_display);
                if (windows.empty())
                    return false;
                dialog = windows.back();
                shown = zbtest::Grab(m_display, dialog);
                return !shown.isNull() && !zbtest::OneColour(shown);
            },
            kCeilingMs);
        return dialog;
    }

    // A touch on the board, then the wait until the dialog shows another picture.
    bool TouchAndAwaitChange(Window dialog, const QImage& before, int x, int y)
    {
        Board().Touch(0, x, y);
        return zbtest::Eventually(
            [&] {
                const QImage now = zbtest::Grab(m_display, dialog);
                return !now.isNull() && now != before;
            },
            kCeilingMs);
    }

    static void Save(const QImage& shot, const std::string& name)
    {
        EXPECT_TRUE(shot.save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"))) << name;
    }

    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
        cornertest::CornerServiceTest::TearDown();
    }

    Display* m_display = nullptr;
};

}  // namespace corner_process_test

using namespace corner_process_test;

TEST_F(CornerOrientProcessTest, TypeEightStoresTheTwoCornersAndEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const auto program = StartVeraze({"8", "1"});
    QImage first;
    const Window dialog = AwaitDialog(first);
    ASSERT_NE(0u, dialog) << program->Output();
    Save(first, "veraze-non-projected-top-left");
    ASSERT_TRUE(TouchAndAwaitChange(dialog, first, 10, 20)) << program->Output();
    Save(zbtest::Grab(m_display, dialog), "veraze-non-projected-bottom-right");
    Board().Touch(0, 4000, 3900);
    EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
    EXPECT_EQ("", program->Output()) << "no warning";
    EXPECT_TRUE(zbtest::Eventually([] { return StoredFullScale() == std::vector<int>{20, 10, 3880, 3990}; },
                                   kCeilingMs))
        << Log();
}

// The simulator's board is not projected: without a type (or with one that is no number, which is
// named) the program orients it by its corners.
TEST_F(CornerOrientProcessTest, WithoutATypeABoardWithoutPictureGetsTheCornerDialogWhichEscapeEnds)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const std::vector<int> before = StoredFullScale();
    const struct {
        std::vector<std::string> arguments;
        const char* output;
    } cases[] = {{{}, ""}, {{"five"}, "Veraze: Using Veraze Type 0\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "none" : c.arguments[0]);
        const auto program = StartVeraze(c.arguments);
        QImage first;
        const Window dialog = AwaitDialog(first);
        ASSERT_NE(0u, dialog) << program->Output();
        EXPECT_LT(zbtest::CpuMsOver(program->Pid(), 2000), 100) << "the dialog waits without spinning";
        zbtest::SendEscape(m_display, dialog);
        EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
        EXPECT_EQ(c.output, program->Output());
    }
    EXPECT_EQ(StoredFullScale(), before) << "nothing is stored";
}

TEST_F(CornerOrientProcessTest, TypesFourToSixStoreTheirStripWithItsFifthValueAndEndWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(240000);
    ASSERT_NO_FATAL_FAILURE(StartService());
    const struct {
        const char* type;
        const wchar_t* name;
        int fifth;
        QPoint first;
        QPoint other;
        std::vector<int> stored;  // top, left, bottom, right, fifth
    } cases[] = {
        {"4", L"PenTrayStrip", 7, {300, 500}, {330, 2600}, {500, 0, 2600, 330, 7}},
        {"5", L"DisplayStrip", 5, {3900, 500}, {3950, 2600}, {500, 3900, 2600, 4096, 5}},
        {"6", L"CustomStrip", 3, {1000, 3950}, {3000, 3980}, {3950, 1000, 4096, 3000, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(cornertest::StoreStrip(c.name, {1, 2, 3, 4, c.fifth})) << Log();
        const auto program = StartVeraze({c.type, "1"});
        QImage first;
        const Window dialog = AwaitDialog(first);
        ASSERT_NE(0u, dialog) << program->Output();
        if (std::string(c.type) == "4")
            Save(first, "veraze-strip-first-corner");
        ASSERT_TRUE(TouchAndAwaitChange(dialog, first, c.first.x(), c.first.y())) << program->Output();
        if (std::string(c.type) == "4")
            Save(zbtest::Grab(m_display, dialog), "veraze-strip-other-corner");
        Board().Touch(0, c.other.x(), c.other.y());
        EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
        EXPECT_EQ("", program->Output()) << "no warning";
        EXPECT_TRUE(zbtest::Eventually([&] { return StoredStrip(c.name) == c.stored; }, kCeilingMs)) << Log();
    }
}

// At twice the scale the dialogs' fonts shrink to fit the smaller screen; the screenshots show them.
TEST_F(CornerOrientProcessTest, AtTwiceTheScaleTheCornerDialogsShowAndEscapeEndsThem)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(180000);
    ASSERT_NO_FATAL_FAILURE(StartService());
    for (const char* type : {"8", "4"}) {
        SCOPED_TRACE(type);
        setenv("QT_SCALE_FACTOR", "2", 1);
        const auto program = StartVeraze({type, "1"});
        unsetenv("QT_SCALE_FACTOR");
        QImage first;
        const Window dialog = AwaitDialog(first);
        ASSERT_NE(0u, dialog) << program->Output();
        Save(first, std::string("veraze-type-") + type + "-scale-2");
        zbtest::SendEscape(m_display, dialog);
        EXPECT_EQ(0, program->Wait(kCeilingMs)) << program->Output();
        EXPECT_EQ("", program->Output()) << "no warning";
    }
}
