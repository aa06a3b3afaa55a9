// The program Marker as a process under Xvfb with the real service and a projected board on the
// controller simulator: a pen lifted from the tray brings one full-screen ink layer up over a
// photograph of the desktop, the board's contacts draw in the pen's colour, the pen put back ends
// an empty layer and keeps one with ink, the close button retires the layer at the next tick, and
// "MARKER_CLEAR_RESTORE" brings the ink back over a new photograph.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "CIPCClient.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ProgramEnvironment.h"
#include "ProgramWindows.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "WindowMessages.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

namespace marker_layers_program_tests {

constexpr int kCeilingMs = 60000;
constexpr int kNamespaceTimeMs = 200000;
constexpr uint8_t kPenSlot = 0x02;

using DisplayPointer = std::unique_ptr<Display, int (*)(Display*)>;

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool viewable = false;
};

Area WindowArea(Display* display, Window window)
{
    zbtest::GoneWindowsTolerated tolerated(display);
    Area area;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return area;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &area.x, &area.y, &child);
    area.width = attributes.width;
    area.height = attributes.height;
    area.viewable = attributes.map_state == IsViewable;
    return area;
}

// The most frequent colour of the pixels in which `after` differs from `before`, and how many
// differ.
std::pair<QRgb, int> ChangedColour(const QImage& before, const QImage& after)
{
    std::map<QRgb, int> counts;
    int changed = 0;
    if (before.size() != after.size())
        return {0, 0};
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb a = after.pixel(x, y) & 0xFFFFFF, b = before.pixel(x, y) & 0xFFFFFF;
            if (a != b) {
                ++counts[a];
                ++changed;
            }
        }
    QRgb most = 0;
    int best = 0;
    for (const auto& entry : counts)
        if (entry.second > best) {
            most = entry.first;
            best = entry.second;
        }
    return {most, changed};
}

// The top-level windows on view but those named.
std::vector<Window> OtherWindowsOnView(Display* display, const std::vector<Window>& known)
{
    zbtest::GoneWindowsTolerated tolerated(display);
    std::vector<Window> others;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return others;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (std::find(known.begin(), known.end(), children[i]) == known.end() &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            others.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return others;
}

// Whether the window asks for no decorations (_MOTIF_WM_HINTS with decorations 0).
bool Frameless(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    bool frameless = false;
    if (XGetWindowProperty(display, window, hints, 0, 5, False, AnyPropertyType, &type, &format, &count, &left,
                           &data) == Success &&
        data && format == 32 && count >= 3) {
        const long* fields = reinterpret_cast<const long*>(data);
        frameless = (fields[0] & 2) && fields[2] == 0;
    }
    if (data)
        XFree(data);
    return frameless;
}

// The picture with the area painted black.
QImage Blanked(QImage picture, const QRect& area)
{
    picture = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    return picture;
}

class MarkerLayersProgramTest : public zbtest::ServiceProgramTest {
protected:
    void SetUp() override { marker_program_environment::Prepare(); }

    // Board1 projected on a simulated controller with a pen tray, the service tracing its SDK,
    // then Marker registered with it.
    void StartAll()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator =
            std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(), std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true, 0x21);
        shelltest::WriteServiceInt("Board1", "IsProjected", 1);
        shelltest::WriteServiceString("Machine", "VersionNumber", shelltest::ProgramVersion());
        shelltest::WriteServiceInt("Machine", "TraceFlags", 0x21);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kCeilingMs)) << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kCeilingMs), 0u) << Log();
        m_display.reset(XOpenDisplay(m_x->Display().c_str()));
        ASSERT_TRUE(m_display);
        const Screen* screen = DefaultScreenOfDisplay(m_display.get());
        m_width = screen->width;
        m_height = screen->height;
        m_marker = std::make_unique<zbtest::ServiceProcess>(ZB_MARKER_PROGRAM, std::vector<std::string>{},
                                                            m_x->Display());
        ASSERT_TRUE(m_marker->Started());
        ASSERT_TRUE(LoggedWithin("OnSetMarkerApp", kCeilingMs)) << Log() << m_marker->Output();
        ASSERT_TRUE(LoggedWithin("flag ZB_TCT_XML (1)", kCeilingMs)) << Log();
        m_client = std::make_unique<CZBSDK2>(false);
        // The restore callout shows only with the board's pop-ups on.
        CZBSDK2BoardSettings settings(m_client.get());
        ASSERT_TRUE(zbtest::Eventually([&] { return m_client->ZBSDKGetBoardCount() >= 1; }, kCeilingMs));
        ASSERT_EQ(0, settings.ZBSDKSetHardwarePopupsOn(1, true));
        ASSERT_TRUE(settings.ZBSDKGetHardwarePopupsOn(1));
    }

    // A window of Marker on view beside its layers and the test's own: the restore callout.
    bool CalloutOnView(const std::vector<Window>& own, int timeoutMs) const
    {
        return zbtest::Eventually(
            [&] {
                std::vector<Window> known = LayerWindows();
                known.insert(known.end(), own.begin(), own.end());
                return !OtherWindowsOnView(m_display.get(), known).empty();
            },
            timeoutMs);
    }

    // The windows registered as projected with XML contacts, in order.
    std::vector<Window> LayerWindows() const
    {
        std::vector<Window> windows;
        const std::string log = Log();
        const std::regex registered("OnRegisterProjectedWindow\\(WND ID:0x([0-9a-f]+) [^\\n]*XML:1\\)");
        for (auto it = std::sregex_iterator(log.begin(), log.end(), registered); it != std::sregex_iterator(); ++it)
            windows.push_back(std::stoul((*it)[1], nullptr, 16));
        return windows;
    }

    // The `count`-th layer window once it is on view.
    Window AwaitLayer(size_t count)
    {
        Window window = 0;
        const bool up = zbtest::Eventually(
            [&] {
                const std::vector<Window> windows = LayerWindows();
                window = windows.size() >= count ? windows[count - 1] : 0;
                return window && WindowArea(m_display.get(), window).viewable;
            },
            kCeilingMs);
        EXPECT_TRUE(up) << Log() << m_marker->Output();
        return up ? window : 0;
    }

    // Hidden and retired: its window deregistered from the service.
    bool AwaitRetired(Window window)
    {
        char deregistered[64];
        std::snprintf(deregistered, sizeof deregistered, "OnDeregisterProjectedWindow WND ID:0x%lx ", window);
        return LoggedWithin(deregistered, kCeilingMs) && !WindowArea(m_display.get(), window).viewable;
    }

    // The raw position whose default correction lands on the pixel.
    std::pair<int, int> RawOf(int px, int py) const
    {
        std::pair<int, int> raw{0, 0};
        for (int x = 0; x < 4096; ++x)
            if (shelltest::DefaultCorrectionPixel(x, 0, m_width, m_height).first >= px) {
                raw.first = x;
                break;
            }
        for (int y = 0; y < 4096; ++y)
            if (shelltest::DefaultCorrectionPixel(0, y, m_width, m_height).second >= py) {
                raw.second = y;
                break;
            }
        return raw;
    }

    // A stroke across the middle of the screen.
    void DrawStroke()
    {
        std::vector<std::pair<int, int>> points;
        for (int i = 0; i <= 20; ++i)
            points.push_back(RawOf(m_width / 4 + i * m_width / 40, m_height / 2 + i * 2));
        m_simulator->Stroke(0, points);
    }

    // Waits until the window's pixels differ from `before`; the colour most of the changed
    // pixels have.
    QRgb AwaitInk(Window window, const QImage& before)
    {
        std::pair<QRgb, int> change{0, 0};
        EXPECT_TRUE(zbtest::Eventually(
            [&] {
                change = ChangedColour(before, zbtest::Grab(m_display.get(), window));
                return change.second > 50;
            },
            kCeilingMs))
            << "changed pixels " << change.second << "\n" << m_marker->Output();
        return change.first;
    }

    void LiftPen() { m_simulator->SetTray(kPenSlot); }
    void PutPenBack() { m_simulator->SetTray(0x00); }

    void TearDown() override
    {
        m_client.reset();
        m_marker.reset();
        m_service.reset();
        m_simulator.reset();
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
    std::unique_ptr<zbtest::ServiceProcess> m_marker;
    std::unique_ptr<CZBSDK2> m_client;
    DisplayPointer m_display{nullptr, XCloseDisplay};
    int m_width = 0;
    int m_height = 0;
};

}  // namespace marker_layers_program_tests

using namespace marker_layers_program_tests;

TEST_F(MarkerLayersProgramTest, APenLiftedFromTheTrayInksALayerThatClosesAndComesBack)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll());
    // Something on the desktop for the photograph: a white square of the test's own.
    Display* display = m_display.get();
    const Window square = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 200, 200, 0, 0,
                                              WhitePixel(display, DefaultScreen(display)));
    XSetWindowAttributes bypass;
    bypass.override_redirect = True;
    XChangeWindowAttributes(display, square, CWOverrideRedirect, &bypass);
    XMapWindow(display, square);
    XFlush(display);
    ASSERT_TRUE(zbtest::Eventually([&] { return WindowArea(display, square).viewable; }, kCeilingMs));
    const QImage desktop = zbtest::Grab(display, DefaultRootWindow(display));
    ASSERT_EQ(qRgb(255, 255, 255), desktop.pixel(150, 150) | 0xFF000000);

    // The pen lifted: one frameless full-screen layer over screen 0; put back on an empty page,
    // the layer goes.
    LiftPen();
    const Window empty = AwaitLayer(1);
    ASSERT_NE(0u, empty);
    const Area area = WindowArea(m_display.get(), empty);
    EXPECT_EQ(0, area.x);
    EXPECT_EQ(0, area.y);
    EXPECT_EQ(m_width, area.width);
    EXPECT_EQ(m_height, area.height);
    EXPECT_EQ(1u, LayerWindows().size());
    EXPECT_TRUE(Frameless(display, empty));
    PutPenBack();
    EXPECT_TRUE(AwaitRetired(empty)) << Log() << m_marker->Output();
    EXPECT_FALSE(CalloutOnView({square}, 1000)) << "no callout for an empty layer";

    // Lifted again: a new layer; the board's stroke draws in the pen's colour.
    LiftPen();
    const Window layer = AwaitLayer(2);
    ASSERT_NE(0u, layer);
    ASSERT_TRUE(zbtest::Eventually([&] { return m_client->ZBSDKGetToolType(1) != 0; }, kCeilingMs));
    // Gone from the desktop, the square stays in the photograph.
    XUnmapWindow(display, square);
    XFlush(display);
    ASSERT_TRUE(zbtest::Eventually([&] { return !WindowArea(display, square).viewable; }, kCeilingMs));
    const QImage clean = zbtest::Grab(m_display.get(), layer);
    ASSERT_FALSE(clean.isNull());
    // The photograph under the ink: the desktop with the square, as it was.
    const QRect inner(50, 50, m_width / 2 - 50, m_height / 2 - 50);
    EXPECT_EQ(desktop.copy(inner).convertToFormat(QImage::Format_RGB32),
              clean.copy(inner).convertToFormat(QImage::Format_RGB32));
    // The buttons at the top right and the border at the edge, over the photograph.
    EXPECT_NE(desktop.pixel(m_width - 28, 19) & 0xFFFFFF, clean.pixel(m_width - 28, 19) & 0xFFFFFF);
    EXPECT_NE(desktop.pixel(2, m_height / 2) & 0xFFFFFF, clean.pixel(2, m_height / 2) & 0xFFFFFF) << "border";
    DrawStroke();
    const QRgb ink = AwaitInk(layer, clean);
    const unsigned long tool = m_client->ZBSDKGetToolColor(1);
    const QColor pen(int(tool & 0xFF), int((tool >> 8) & 0xFF), int((tool >> 16) & 0xFF));
    EXPECT_EQ(pen.rgb() & 0xFFFFFF, ink) << "pen " << std::hex << tool << " ink " << ink;
    EXPECT_TRUE(zbtest::SaveScreenshot(m_display.get(), layer, "ink-layer-with-stroke", kCeilingMs));

    // Put back with ink: the layer stays. A press on its close button retires it.
    PutPenBack();
    ASSERT_TRUE(zbtest::Eventually([&] { return m_client->ZBSDKGetToolType(1) == 0; }, kCeilingMs));
    EXPECT_FALSE(zbtest::Eventually([&] { return !WindowArea(m_display.get(), layer).viewable; }, 1500))
        << "a layer with ink stays";
    const QImage inked = zbtest::Grab(m_display.get(), layer);
    const std::pair<int, int> close = RawOf(m_width - 28, 19);
    m_simulator->Touch(0, close.first, close.second);
    EXPECT_TRUE(AwaitRetired(layer)) << Log() << m_marker->Output();
    EXPECT_TRUE(CalloutOnView({square}, kCeilingMs)) << "the restore callout for the ink";

    // The clear-restore message brings the ink back on a new layer.
    ASSERT_TRUE(CIPCClient::PostMessage(FindWindowClassID(L"MarkerUniqueClass"),
                                        RegisterIPCMessage(L"MARKER_CLEAR_RESTORE"), nullptr, 0));
    const Window restored = AwaitLayer(3);
    ASSERT_NE(0u, restored);
    // The ink as it was, over a photograph without the square.
    const QRect squareArea(100, 100, 200, 200);
    QImage now;
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            now = zbtest::Grab(m_display.get(), restored);
            return !now.isNull() && ChangedColour(Blanked(inked, squareArea), Blanked(now, squareArea)).second < 50;
        },
        kCeilingMs));
    EXPECT_EQ(qRgb(0, 0, 0), now.pixel(150, 150) | 0xFF000000);
    EXPECT_FALSE(CalloutOnView({square}, 500)) << "the callout went before the photograph";
    EXPECT_TRUE(zbtest::SaveScreenshot(m_display.get(), restored, "ink-layer-restored", kCeilingMs));
    EXPECT_TRUE(m_marker->Running());
    EXPECT_EQ("", m_marker->Output()) << "no warning";
}
