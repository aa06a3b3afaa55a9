#include "KeyglassTestSupport.h"

#include <sys/stat.h>

#include <QAbstractButton>
#include <QColor>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <cstdlib>
#include <fstream>

#include "CAtlString.h"
#include "CIPCClient.h"
#include "ClientServicePort.h"
#include "Eventually.h"
#include "HelpButton.h"
#include "KeyButton.h"
#include "KeyboardController.h"
#include "KeyboardResources.h"
#include "KeyboardWnd.h"
#include "ProgramWindows.h"
#include "QtTestApplication.h"
#include "RunProgram.h"
#include "SettingDialog.h"
#include "SettingsPanel.h"
#include "SettingsStore.h"
#include "ShellTestSupport.h"
#include "TestSandbox.h"
#include "ToolCaption.h"
#include "WidgetChecks.h"
#include "WindowMessages.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace keyglasstest {

namespace {

// The application's name equals the program's file name, which the store takes for no name:
// the organisation's file holds the program's settings.
SettingsNames ProgramNames()
{
    return SettingsNames{QStringLiteral("ZENTA Technologies"), QString()};
}

unsigned long WindowPid(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    unsigned long pid = 0;
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return pid;
}

std::string Title(Display* display, Window window)
{
    char* name = nullptr;
    std::string title;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

bool RunXdotool(const std::string& display, std::vector<std::string> arguments)
{
    setenv("DISPLAY", display.c_str(), 1);
    arguments.insert(arguments.begin(), "xdotool");
    return zbtest::RunProgram(arguments, environ, kWaitMs) == 0;
}

// The centre of the part of a radio button that takes clicks (its indicator and text).
QPoint RadioCentreIn(const QRadioButton* radio, const QWidget* window)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    const QRect clickable = radio->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, radio);
    return radio->mapTo(window, clickable.center());
}

QPoint CentreIn(const QWidget* widget, const QWidget* window)
{
    return widget ? widget->mapTo(window, widget->rect().center()) : QPoint(-1, -1);
}

}  // namespace

void StoreSetting(const wchar_t* key, const wchar_t* name, int value)
{
    ASSERT_EQ(kSettingsOk, WritePreferenceInt(ProgramNames(), 1, CAtlString(key), CAtlString(name), value));
}

int StoredSetting(const wchar_t* key, const wchar_t* name)
{
    unsigned long status = 0;
    const int value = GetPreferenceInt(ProgramNames(), 1, CAtlString(key), CAtlString(name), -1, status);
    return status == kSettingsOk ? value : -1;
}

XSession::XSession(const std::string& display) : m_name(display)
{
    m_display = XOpenDisplay(display.c_str());
    EXPECT_NE(nullptr, m_display) << display;
}

XSession::~XSession()
{
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long XSession::OpenProbe()
{
    const int screen = DefaultScreen(m_display);
    m_probe = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), 900, 700, 240, 120, 0,
                                  BlackPixel(m_display, screen), WhitePixel(m_display, screen));
    XStoreName(m_display, m_probe, "Probe");
    XSelectInput(m_display, m_probe, KeyPressMask | KeyReleaseMask);
    XMapWindow(m_display, m_probe);
    XSync(m_display, False);
    EXPECT_TRUE(zbtest::Eventually([&] { return OnView(m_probe); }, kWaitMs));
    FocusProbe();
    return m_probe;
}

void XSession::FocusProbe()
{
    XSetInputFocus(m_display, m_probe, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

unsigned long XSession::FocusWindow()
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return focus;
}

bool XSession::ProbeHasFocus()
{
    return m_probe != 0 && FocusWindow() == m_probe;
}

void XSession::ReadProbeEvents()
{
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.xany.window != m_probe)
            continue;
        if (event.type == KeyPress)
            m_probeKeys.push_back(static_cast<int>(event.xkey.keycode));
        else if (event.type == KeyRelease)
            m_probeKeys.push_back(-static_cast<int>(event.xkey.keycode));
    }
}

const std::vector<int>& XSession::ProbeKeys()
{
    ReadProbeEvents();
    return m_probeKeys;
}

std::vector<unsigned long> XSession::WindowsOnView(pid_t pid, const std::string& title)
{
    zbtest::GoneWindowsTolerated tolerated(m_display);
    std::vector<unsigned long> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        if (WindowPid(m_display, children[i]) != static_cast<unsigned long>(pid) || !OnView(children[i]))
            continue;
        if (title.empty() || Title(m_display, children[i]) == title)
            found.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

unsigned long XSession::AwaitWindow(pid_t pid, const std::string& title, int timeoutMs)
{
    std::vector<unsigned long> windows;
    zbtest::Eventually(
        [&] {
            windows = WindowsOnView(pid, title);
            return !windows.empty();
        },
        timeoutMs);
    return windows.empty() ? 0 : windows.front();
}

bool XSession::AwaitGone(pid_t pid, const std::string& title, int timeoutMs)
{
    return zbtest::Eventually([&] { return WindowsOnView(pid, title).empty(); }, timeoutMs);
}

bool XSession::OnView(unsigned long window)
{
    zbtest::GoneWindowsTolerated tolerated(m_display);
    XWindowAttributes attributes = {};
    return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
}

QRect XSession::Geometry(unsigned long window)
{
    zbtest::GoneWindowsTolerated tolerated(m_display);
    XWindowAttributes attributes = {};
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(m_display, window, &attributes) ||
        !XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child))
        return QRect();
    return QRect(x, y, attributes.width, attributes.height);
}

QSize XSession::ScreenSize()
{
    const int screen = DefaultScreen(m_display);
    return QSize(DisplayWidth(m_display, screen), DisplayHeight(m_display, screen));
}

int CloseFacePixels(const QImage& picture, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!picture.valid(x, y))
                continue;
            const QColor colour = picture.pixelColor(x, y);
            if (colour.red() > 120 && colour.green() < 110 && colour.blue() < 110)
                ++count;
        }
    }
    return count;
}

bool ClickAt(const std::string& display, QPoint point)
{
    // Without --sync, which waits out its time when the pointer is there already; the move and
    // the click reach the server in order all the same.
    return RunXdotool(display, {"mousemove", std::to_string(point.x()), std::to_string(point.y()), "click", "1"});
}

bool PressKeys(const std::string& display, const std::vector<std::string>& keys)
{
    std::vector<std::string> arguments{"key", "--delay", "50"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    return RunXdotool(display, arguments);
}

KeyboardMirror MirrorKeyboard(const std::string& display, int layoutKind, int classicKeyCount)
{
    KeyboardMirror mirror;
    setenv("DISPLAY", display.c_str(), 1);
    QtTestApplication application("xcb", "keyglass_tests");
    // A name other than the executable's, which the store would take for none: the mirror's
    // settings stay apart from the program's.
    QCoreApplication::setApplicationName(QStringLiteral("keyboard-mirror"));
    if (QStyle* style = QStyleFactory::create(QStringLiteral("plastique")))
        QApplication::setStyle(style);
    InitKeyboardResources();
    // The mirror's own settings: the controller reads them as the program reads its own.
    WritePreferenceInt(1, CAtlString(L"KeyboardSettings"), CAtlString(L"KeyboardLayout"), layoutKind,
                       CAtlString(L"com.korvix.Registry"));
    WritePreferenceInt(1, CAtlString(L"KeyboardSettings"), CAtlString(L"ClassicNumber"), classicKeyCount,
                       CAtlString(L"com.korvix.Registry"));
    {
        CKeyboardController controller;
        CKeyboardWnd* window = controller.GetKeyboardWnd();
        EXPECT_NE(nullptr, window);
        if (!window)
            return mirror;
        window->m_closePauseMs = 0;
        controller.ShowWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(100);
        mirror.windowSize = window->size();
        for (const CKeyButton* key : window->findChildren<CKeyButton*>())
            if (!mirror.keys.count(key->GetKeyCode()))
                mirror.keys[key->GetKeyCode()] = CentreIn(key, window);
        CSettingsPanel* panel = window->SettingsPanel();
        mirror.layoutChoice = CentreIn(panel->LayoutChoice(), window);
        mirror.settingsButton = CentreIn(panel->SettingsButton(), window);
        mirror.helpButton = CentreIn(panel->HelpButton(), window);
        if (CToolCaption* caption = window->Caption()) {
            mirror.minimizeButton = CentreIn(caption->findChild<QWidget*>(QStringLiteral("MinimizeButton")), window);
            mirror.closeButton = CentreIn(caption->findChild<QWidget*>(QStringLiteral("CloseButton")), window);
        }
        // The keys have the layout's fixed sizes, whatever a push button would ask for.
        for (const QString& text : zbtest::CutOffTexts(*window))
            if (!text.startsWith(QLatin1String("OnScreenKeyButton")))
                mirror.cutOffTexts.push_back(text.toStdString());
        CSettingDialog* dialog = panel->SettingDialog();
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        for (const QString& text : zbtest::CutOffTexts(*dialog))
            mirror.cutOffTexts.push_back(text.toStdString());
        mirror.dialogSize = dialog->size();
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            mirror.dialogButtons[button->text().toStdString()] =
                qobject_cast<const QRadioButton*>(button)
                    ? RadioCentreIn(static_cast<const QRadioButton*>(button), dialog)
                    : CentreIn(button, dialog);
        dialog->hide();
        window->hide();
    }
    return mirror;
}

void KeyglassProgramTest::PrepareProgram()
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    setenv("DISPLAY", m_x->Display().c_str(), 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    for (const char* name : {"DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "XDG_CURRENT_DESKTOP"})
        unsetenv(name);
    const std::string leaks = zbtest::SandboxPath("keyglass-lsan.supp");
    std::ofstream(leaks) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:QThread::QThread\n";
    setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + leaks).c_str(), 1);
    m_session = std::make_unique<XSession>(m_x->Display());
    ASSERT_NE(nullptr, m_session->Display());
}

void KeyglassProgramTest::StartService()
{
    shelltest::WriteServiceString("Machine", "VersionNumber", shelltest::ProgramVersion());
    m_service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
    ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0u) << Log();
}

std::unique_ptr<zbtest::ServiceProcess> KeyglassProgramTest::StartKeyglass(const std::vector<std::string>& arguments,
                                                                           bool onDisplay)
{
    auto program = std::make_unique<zbtest::ServiceProcess>(ZB_KEYGLASS_PROGRAM, arguments,
                                                            onDisplay ? m_x->Display() : std::string());
    EXPECT_TRUE(program->Started());
    return program;
}

bool KeyglassProgramTest::KeyglassReachable()
{
    return zbtest::Eventually(
        [] {
            return CIPCClient::IsServerReachable(
                HandshakeOfWindow(FindWindowClassID(L"ZENTAScreenKeyboard")).data());
        },
        kWaitMs);
}

unsigned long KeyglassProgramTest::AwaitKeyboard(zbtest::ServiceProcess& keyglass)
{
    const unsigned long window = m_session->AwaitWindow(keyglass.Pid(), kKeyboardTitle);
    EXPECT_NE(0u, window) << keyglass.Output();
    EXPECT_TRUE(KeyglassReachable()) << keyglass.Output();
    return window;
}

bool KeyglassProgramTest::PostToKeyglass(unsigned int message)
{
    return CIPCClient::PostMessage(FindWindowClassID(L"ZENTAScreenKeyboard"), message, nullptr, 0);
}

bool KeyglassProgramTest::Click(unsigned long window, QPoint inWindow)
{
    const QRect geometry = m_session->Geometry(window);
    return !geometry.isEmpty() && ClickAt(m_x->Display(), geometry.topLeft() + inWindow);
}

int KeyglassProgramTest::CloseByMessage(zbtest::ServiceProcess& keyglass)
{
    EXPECT_TRUE(PostToKeyglass(WM_CLOSE));
    return keyglass.Wait(kWaitMs);
}

std::string KeyglassProgramTest::StubOnPath(const std::string& name, const std::string& output)
{
    const std::string folder = zbtest::SandboxPath("stub-bin");
    mkdir(folder.c_str(), 0755);
    if (!name.empty()) {
        const std::string script = folder + "/" + name;
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' '" << output << "'\n";
        chmod(script.c_str(), 0755);
    }
    const char* path = std::getenv("PATH");
    setenv("PATH", (folder + ":" + (path ? path : "")).c_str(), 1);
    return folder;
}

void KeyglassProgramTest::TearDown()
{
    m_service.reset();
    m_session.reset();
}

}  // namespace keyglasstest
