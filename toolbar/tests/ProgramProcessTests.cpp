// The program as a process on a private X server, home and settings in the sandbox: one copy per
// user, the toolbar's window as it first stands, the messages of the other programs, the files the
// program leaves when it ends, and its command line.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CIPCClient.h"
#include "ClientServicePort.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ProgramSanitizerOptions.h"
#include "ProgramWindows.h"
#include "ServiceProcess.h"
#include "SettingsStore.h"
#include "TestSandbox.h"
#include "WindowMessages.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace toolbar_process_test {

constexpr int kCeilingMs = 60000;
constexpr int kNamespaceMs = 120000;
const char kTitle[] = "Hoverdeck";

// Posts a message to the toolbar's window class, as the other programs do.
bool Post(UINT message)
{
    return CIPCClient::PostMessage(FindWindowClassID(L"ZENTA_FTOOL_6"), message, nullptr, 0);
}

struct WindowState {
    bool viewable = false;
    bool unmanaged = false;
    QRect geometry;
};

WindowState StateOf(Display* display, Window window)
{
    zbtest::GoneWindowsTolerated tolerated(display);
    XWindowAttributes attributes = {};
    WindowState state;
    if (!XGetWindowAttributes(display, window, &attributes))
        return state;
    state.viewable = attributes.map_state == IsViewable;
    state.unmanaged = attributes.override_redirect;
    state.geometry = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
    return state;
}

// Whether the window's bounding shape is set and leaves out some of its rectangle.
bool Shaped(Display* display, Window window, const QRect& geometry)
{
    zbtest::GoneWindowsTolerated tolerated(display);
    int count = 0, ordering = 0;
    XRectangle* rectangles = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering);
    long covered = 0;
    for (int i = 0; i < count; ++i)
        covered += long(rectangles[i].width) * rectangles[i].height;
    if (rectangles)
        XFree(rectangles);
    return count > 0 && covered < long(geometry.width()) * geometry.height();
}

int Colours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

std::string UserDocumentPath()
{
    return std::string(std::getenv("HOME")) + "/.config/ZENTA Technologies/Hoverdeck.xml";
}

// Each case runs in namespaces of its own (RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN), with a private
// X server: the program counts the user's running copies, and must see no other case's.
class ToolbarProcessTest : public zbtest::ServiceProgramTest {
protected:
    // Inside the case's namespaces: its X server, named by DISPLAY for the programs it starts.
    void OnOwnDisplay()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        toolbar_test::ProgramSanitizerOptions();
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_TRUE(m_display);
    }
    void TearDown() override
    {
        m_started.clear();
        if (m_display)
            XCloseDisplay(m_display);
    }

    // The program with `arguments` on the case's X server; its output is kept in the sandbox, and
    // it is killed and reaped (a zombie still counts as a running copy) when the case ends.
    zbtest::ServiceProcess& Start(const std::vector<std::string>& arguments = {})
    {
        m_started.push_back(std::make_unique<zbtest::ServiceProcess>(ZB_TOOLBAR_PROGRAM, arguments, m_x->Display()));
        EXPECT_TRUE(m_started.back()->Started());
        return *m_started.back();
    }
    // The toolbar's windows on view once both the toolbar and its tab are, the toolbar (the wider)
    // first; what is on view at the ceiling otherwise.
    std::vector<Window> AwaitToolbar()
    {
        std::vector<Window> windows;
        zbtest::Eventually(
            [&] {
                windows = zbtest::WindowsTitled(m_display, kTitle);
                return windows.size() >= 2;
            },
            kCeilingMs);
        std::sort(windows.begin(), windows.end(), [&](Window a, Window b) {
            return StateOf(m_display, a).geometry.width() > StateOf(m_display, b).geometry.width();
        });
        return windows;
    }
    bool AwaitViewable(Window window, bool viewable)
    {
        return zbtest::Eventually([&] { return StateOf(m_display, window).viewable == viewable; }, kCeilingMs);
    }
    // A started toolbar that answers messages: shown, then hidden and shown again by messages.
    bool Answering(Window window)
    {
        return Post(0) && AwaitViewable(window, false) && Post(5) && AwaitViewable(window, true);
    }

    // The program's SDK client is told of a port that refuses it: it runs as with no service.
    zbtest::ClientServicePort m_noService;
    Display* m_display = nullptr;
    std::vector<std::unique_ptr<zbtest::ServiceProcess>> m_started;
};

TEST_F(ToolbarProcessTest, FirstStartShowsOneShapedUnmanagedToolbarAtTheLeftEdgeCentred)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(OnOwnDisplay());
    zbtest::ServiceProcess& first = Start();
    const std::vector<Window> windows = AwaitToolbar();
    ASSERT_EQ(windows.size(), 2u) << "the toolbar and its tab\n" << first.Output();
    const WindowState state = StateOf(m_display, windows[0]);
    const int screenHeight = DisplayHeight(m_display, DefaultScreen(m_display));
    EXPECT_TRUE(state.unmanaged) << "frameless, outside the window manager";
    EXPECT_EQ(state.geometry.width(), 42);
    EXPECT_GT(state.geometry.height(), 10 * 36) << "the tools stacked";
    EXPECT_EQ(state.geometry.x(), 0);
    EXPECT_EQ(state.geometry.y(), (screenHeight - state.geometry.height()) / 2);
    EXPECT_TRUE(zbtest::Eventually([&] { return Shaped(m_display, windows[0], state.geometry); }, 5000))
        << "rounded to what the toolbar paints";
    const WindowState tab = StateOf(m_display, windows[1]);
    EXPECT_TRUE(tab.unmanaged);
    EXPECT_EQ(tab.geometry, QRect(42, state.geometry.y() + (state.geometry.height() - 64) / 2, 28, 64))
        << "the tab right of the toolbar, centred on it";
    EXPECT_TRUE(zbtest::Eventually([&] { return Shaped(m_display, windows[1], tab.geometry); }, 5000));

    const QImage icon = zbtest::WindowIcon(m_display, windows[0]);
    ASSERT_FALSE(icon.isNull()) << "the window carries the program's icon";
    EXPECT_GT(Colours(icon), 2);
    EXPECT_EQ(zbtest::WindowIcon(m_display, windows[1]), icon) << "the tab carries the program's icon too";
    EXPECT_LT(zbtest::CpuMsOver(first.Pid(), 1000), 200) << "idle, no busy loop";
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(first.Output(), "") << "no Qt warning";
}

TEST_F(ToolbarProcessTest, ASecondStartEndsAtOnceAndTheFirstToolbarStays)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(OnOwnDisplay());
    zbtest::ServiceProcess& first = Start();
    ASSERT_EQ(AwaitToolbar().size(), 2u);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Start().Wait(kCeilingMs), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    const std::vector<Window> windows = AwaitToolbar();
    ASSERT_EQ(windows.size(), 2u) << "one toolbar with its tab";
    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(Answering(windows[0])) << "the first copy still answers";
}

TEST_F(ToolbarProcessTest, HideShowAndCloseMessagesThenTheDocumentAndPositionAreSaved)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(OnOwnDisplay());
    ASSERT_FALSE(zbtest::Exists(UserDocumentPath()));
    zbtest::ServiceProcess& toolbar = Start();
    const std::vector<Window> windows = AwaitToolbar();
    ASSERT_EQ(windows.size(), 2u);
    const QRect shown = StateOf(m_display, windows[0]).geometry;
    const QRect tabShown = StateOf(m_display, windows[1]).geometry;

    ASSERT_TRUE(Post(0));
    EXPECT_TRUE(AwaitViewable(windows[0], false)) << "0 hides";
    EXPECT_TRUE(AwaitViewable(windows[1], false)) << "0 hides the tab";
    ASSERT_TRUE(Post(5));
    EXPECT_TRUE(AwaitViewable(windows[0], true)) << "5 shows";
    EXPECT_TRUE(AwaitViewable(windows[1], true)) << "5 shows the tab";
    EXPECT_EQ(StateOf(m_display, windows[0]).geometry, shown);

    const auto posted = std::chrono::steady_clock::now();
    ASSERT_TRUE(Post(WM_CLOSE));
    EXPECT_EQ(toolbar.Wait(kCeilingMs), 0);
    const auto took = std::chrono::steady_clock::now() - posted;
    EXPECT_GE(took, std::chrono::milliseconds(100)) << "the program ends 100 ms after the window closes";
    EXPECT_LT(took, std::chrono::seconds(20));

    TiXmlDocument document(UserDocumentPath().c_str());
    ASSERT_TRUE(document.LoadFile()) << UserDocumentPath();
    const TiXmlElement* root = document.RootElement();
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->Value(), "ZMLDocument");
    EXPECT_STREQ(root->Attribute("version"), "2.0");
    EXPECT_STREQ(root->Attribute("info"), "Drivers 10 SP2");
    // The place the window of that id holds; an attribute at its default 0 is not written.
    const auto placeOf = [&](const std::string& id) {
        for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
            if (e->Attribute("id") && e->Attribute("id") == id) {
                double x = 0, y = 0;
                e->QueryDoubleAttribute("fX", &x);
                e->QueryDoubleAttribute("fY", &y);
                return QPoint(int(x), int(y));
            }
        return QPoint(-1, -1);
    };
    EXPECT_EQ(placeOf("main"), shown.topLeft());
    EXPECT_EQ(placeOf("Window.tab"), tabShown.topLeft()) << "the tab's place is saved too";

    const SettingsNames names{QStringLiteral("ZENTA Technologies"), QStringLiteral("Hoverdeck")};
    unsigned long status = 99;
    EXPECT_EQ(GetPreferenceInt(names, 1, L"WindowPosition", L"X", -1, status), shown.x());
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(GetPreferenceInt(names, 1, L"WindowPosition", L"Y", -1, status), shown.y());
    EXPECT_EQ(status, 0u);
    EXPECT_NE(zbtest::ReadText(SettingsStore(1, names).fileName().toStdString()).find("[WindowPosition]\n"),
              std::string::npos)
        << "in the program's own user file, not in the organisation's";
    EXPECT_EQ(toolbar.Output(), "") << "no Qt warning";
}

struct CollapsedCase {
    std::vector<std::string> arguments;
    bool closesCollapsed;
};

TEST_F(ToolbarProcessTest, CloseCollapsedEndsOnlyAToolbarStartedCollapsedWithTheOptionsInOrder)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(OnOwnDisplay());
    const CollapsedCase cases[] = {
        {{}, false},
        {{"-collapsed"}, true},
        {{"-launchOptions", "-collapsed"}, true},
        {{"-collapsed", "-launchOptions"}, true},
        {{"-nopentray", "-collapsed"}, false},
    };
    const UINT closeCollapsed = RegisterIPCMessage(L"FT_CLOSE_COLLAPSED");
    for (const CollapsedCase& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += argument + " ";
        zbtest::ServiceProcess& toolbar = Start(c.arguments);
        const std::vector<Window> windows = AwaitToolbar();
        ASSERT_EQ(windows.size(), 2u) << shown;
        ASSERT_TRUE(Post(closeCollapsed)) << shown;
        if (c.closesCollapsed) {
            EXPECT_EQ(toolbar.Wait(kCeilingMs), 0) << shown;
            continue;
        }
        // Messages are taken in order: once the next one hid the toolbar, the first was ignored.
        EXPECT_TRUE(Post(0) && AwaitViewable(windows[0], false)) << shown;
        EXPECT_TRUE(toolbar.Running()) << shown;
        ASSERT_TRUE(Post(WM_CLOSE));
        EXPECT_EQ(toolbar.Wait(kCeilingMs), 0) << shown;
    }
}

TEST_F(ToolbarProcessTest, HelpPrintsTheUsageAndAnUnknownOptionIsNamed)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(OnOwnDisplay());
    zbtest::ServiceProcess& help = Start({"--help"});
    EXPECT_EQ(help.Wait(kCeilingMs), 0);
    EXPECT_NE(help.Output().find("Usage: Hoverdeck"), std::string::npos);
    EXPECT_TRUE(zbtest::WindowsTitled(m_display, kTitle).empty());

    zbtest::ServiceProcess& toolbar = Start({"-bogus"});
    const std::vector<Window> windows = AwaitToolbar();
    ASSERT_EQ(windows.size(), 2u) << "it starts all the same";
    EXPECT_NE(toolbar.Output().find("unknown option '-bogus'"), std::string::npos) << toolbar.Output();
    // A second start ends at once, and still names what it did not know.
    zbtest::ServiceProcess& second = Start({"-other"});
    EXPECT_EQ(second.Wait(kCeilingMs), 0);
    EXPECT_NE(second.Output().find("unknown option '-other'"), std::string::npos) << second.Output();
    ASSERT_TRUE(Post(WM_CLOSE));
    EXPECT_EQ(toolbar.Wait(kCeilingMs), 0);
}

}  // namespace toolbar_process_test
