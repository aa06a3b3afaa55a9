#pragma once
// What the tests of the program Keyglass share: the program started on the test's X server
// against the real service, the program's own settings, a probe window of the test that holds
// the input focus and records the keys it gets, pointer clicks and keys by xdotool, and where
// the keyboard's widgets lie, found by building the same keyboard in the test process with the
// program's style (the keys have the layout's fixed sizes, the rest the same fonts).

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ServiceProcess.h"

struct _XDisplay;

namespace keyglasstest {

constexpr int kWaitMs = 30000;
// Within the test main's time limit of a case.
constexpr int kNamespaceMs = 110000;
constexpr const char* kKeyboardTitle = "Keyboard";
constexpr const char* kDialogTitle = "Keyboard Settings";

// The program's settings (organisation "ZENTA Technologies"), user scope.
void StoreSetting(const wchar_t* key, const wchar_t* name, int value);
// -1 when absent.
int StoredSetting(const wchar_t* key, const wchar_t* name);
inline void StoreKeyboardSetting(const wchar_t* name, int value) { StoreSetting(L"KeyboardSettings", name, value); }
inline int StoredKeyboardSetting(const wchar_t* name) { return StoredSetting(L"KeyboardSettings", name); }

// The test's own connection to the X server and what it sees there.
class XSession {
public:
    explicit XSession(const std::string& display);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    _XDisplay* Display() const { return m_display; }
    const std::string& Name() const { return m_name; }

    // A window named "Probe" on view at (900, 700), holding the input focus.
    unsigned long OpenProbe();
    void FocusProbe();
    bool ProbeHasFocus();
    // The keys the probe got so far, in order: the keycode for a press, minus it for a release.
    const std::vector<int>& ProbeKeys();
    // The window that holds the input focus.
    unsigned long FocusWindow();

    // The top-level windows on view of the process, titled `title` (any title when empty).
    std::vector<unsigned long> WindowsOnView(pid_t pid, const std::string& title = std::string());
    // The first such window within the time; 0 when none came.
    unsigned long AwaitWindow(pid_t pid, const std::string& title, int timeoutMs = kWaitMs);
    // Whether no window of the process titled so stays on view within the time.
    bool AwaitGone(pid_t pid, const std::string& title, int timeoutMs = kWaitMs);
    bool OnView(unsigned long window);
    // The window's rectangle in root coordinates; empty when it is gone.
    QRect Geometry(unsigned long window);
    QSize ScreenSize();

private:
    void ReadProbeEvents();

    _XDisplay* m_display = nullptr;
    std::string m_name;
    unsigned long m_probe = 0;
    std::vector<int> m_probeKeys;
};

// Pointer click (button 1) at the root point, by xdotool; whether xdotool ran.
bool ClickAt(const std::string& display, QPoint point);
// Keys by name (xdotool's names) to the window that holds the focus or grabs the keyboard.
bool PressKeys(const std::string& display, const std::vector<std::string>& keys);

// Where the widgets of the keyboard lie in its window, for one layout kind (and Classic key
// count), and those of the settings dialog in its own.
struct KeyboardMirror {
    QSize windowSize;
    std::map<int, QPoint> keys;  // keycode to the key's centre
    QPoint layoutChoice;
    QPoint settingsButton;
    QPoint helpButton;
    QPoint minimizeButton;
    QPoint closeButton;
    QSize dialogSize;
    std::map<std::string, QPoint> dialogButtons;  // text to centre: "click", "101", "OK" ...
    // Texts of the window and of the dialog that need more room than they have.
    std::vector<std::string> cutOffTexts;
};

// The pixels of the area in the colour of the close button's face (indian red, or dark red while
// held), a few shades either way.
int CloseFacePixels(const QImage& picture, const QRect& area);

// Builds the keyboard in this process on `display` (a Qt application of its own while it runs)
// and takes it apart again before it returns. Needs the test's own settings folder.
KeyboardMirror MirrorKeyboard(const std::string& display, int layoutKind, int classicKeyCount = 101);

// The base of the program's tests: a private X server, the service's log in the sandbox, the
// program's sanitizer allowances, no desktop named.
class KeyglassProgramTest : public zbtest::ServiceProgramTest {
protected:
    void PrepareProgram();
    // The real service, up and discoverable.
    void StartService();
    std::unique_ptr<zbtest::ServiceProcess> StartKeyglass(const std::vector<std::string>& arguments = {},
                                                          bool onDisplay = true);
    // The keyboard window on view, once the program answers its messages.
    unsigned long AwaitKeyboard(zbtest::ServiceProcess& keyglass);
    // Posts the message to the program's inter-program server; whether it was handed over.
    bool PostToKeyglass(unsigned int message);
    bool KeyglassReachable();
    // Clicks the point of the window's widget.
    bool Click(unsigned long window, QPoint inWindow);
    // Ends the program by the close message; its exit code.
    int CloseByMessage(zbtest::ServiceProcess& keyglass);
    // A folder of the sandbox put first on PATH for the program, holding a script `name` that
    // prints `output`; "" makes no script. The folder's path.
    std::string StubOnPath(const std::string& name, const std::string& output);

    void TearDown() override;

    std::unique_ptr<zbtest::ServiceProcess> m_service;
    std::unique_ptr<XSession> m_session;
};

}  // namespace keyglasstest
