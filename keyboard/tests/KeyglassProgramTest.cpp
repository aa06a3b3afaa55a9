// The program Keyglass as a process on the test's X server against the real service: its usage,
// keys typed into the window that holds the focus without the keyboard ever taking it, one copy
// per user (a second start brings a minimised keyboard back), the settings dialog alone under
// "-config", KDE's focus stealing prevention warning, the settings row and its dialog, and the
// inter-program messages.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Eventually.h"
#include "KeyglassTestSupport.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProgramWindows.h"
#include "WindowMessages.h"

namespace keyglassprogramtest {

using keyglasstest::KeyboardMirror;
using keyglasstest::kDialogTitle;
using keyglasstest::kKeyboardTitle;
using keyglasstest::kNamespaceMs;
using keyglasstest::kWaitMs;
using keyglasstest::StoredKeyboardSetting;

// Keycodes of the evdev keymap.
constexpr int kA = 38;
constexpr int kS = 39;
constexpr int kD = 40;
constexpr int kShift = 50;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The click plays through the sound server, which the test's machine may not have: the keyboard
// then says so in one line of its own and makes no sound (Qt's multimedia would warn at each one).
std::string WithoutSoundServerLines(const std::string& output)
{
    const std::string ours = "Keyglass: no click sound: no sound server";
    std::string kept;
    int ourLines = 0;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
        const bool firstOfOurs = line.rfind(ours, 0) == 0 && ++ourLines == 1;
        if (!firstOfOurs)
            kept += line;
        start = end == std::string::npos ? output.size() : end + 1;
    }
    return kept;
}

class KeyglassProcess : public keyglasstest::KeyglassProgramTest {
protected:
    // The keyboard started with the service and the probe holding the focus; its window.
    unsigned long StartWithProbe(std::unique_ptr<zbtest::ServiceProcess>& keyglass,
                                 const std::vector<std::string>& arguments = {})
    {
        StartService();
        m_session->OpenProbe();
        keyglass = StartKeyglass(arguments);
        return AwaitKeyboard(*keyglass);
    }

    // Clicks the key and waits until the probe has `count` key events.
    void ClickKey(unsigned long keyboard, const KeyboardMirror& mirror, int keycode, size_t count)
    {
        ASSERT_TRUE(mirror.keys.count(keycode)) << "no key " << keycode;
        ASSERT_TRUE(Click(keyboard, mirror.keys.at(keycode)));
        EXPECT_TRUE(zbtest::Eventually([&] { return m_session->ProbeKeys().size() >= count; }, kWaitMs))
            << "after key " << keycode << ": " << m_session->ProbeKeys().size() << " key events";
    }

    // The settings dialog of the program on view, once it is there.
    unsigned long AwaitDialog(zbtest::ServiceProcess& keyglass)
    {
        const unsigned long dialog = m_session->AwaitWindow(keyglass.Pid(), kDialogTitle);
        EXPECT_NE(0u, dialog) << keyglass.Output();
        return dialog;
    }
};

TEST_F(KeyglassProcess, HelpPrintsTheUsageAndEndsWithZeroWithoutADisplay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const auto program = StartKeyglass({option}, false);
        EXPECT_EQ(0, program->Wait(kWaitMs)) << program->Output();
        EXPECT_EQ(0u, program->Output().find("Usage: Keyglass [-config]\n")) << program->Output();
        EXPECT_TRUE(Contains(program->Output(), "-config")) << program->Output();
    }
}

// Clicked keys reach the probe, Shift latched around the next key; the probe keeps the focus
// throughout; the keyboard carries its icon, idles without spinning and prints nothing.
TEST_F(KeyglassProcess, TypesTheClickedKeysIntoTheFocusedWindowAndNeverTakesTheFocus)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    const KeyboardMirror mirror = keyglasstest::MirrorKeyboard(m_x->Display(), 0);
    std::unique_ptr<zbtest::ServiceProcess> keyglass;
    const unsigned long keyboard = StartWithProbe(keyglass);
    ASSERT_NE(0u, keyboard);
    EXPECT_EQ(mirror.windowSize, m_session->Geometry(keyboard).size()) << "the mirror is laid out as the program";
    const QImage icon = zbtest::WindowIcon(m_session->Display(), keyboard);
    EXPECT_FALSE(icon.isNull()) << "the keyboard carries the program's icon";
    EXPECT_FALSE(zbtest::OneColour(icon));

    // The focus sampler has seen the probe by now.
    EXPECT_TRUE(m_session->ProbeHasFocus());
    ClickKey(keyboard, mirror, kA, 2);
    ClickKey(keyboard, mirror, kS, 4);
    ASSERT_NO_FATAL_FAILURE(ClickKey(keyboard, mirror, kShift, 5));
    ClickKey(keyboard, mirror, kD, 8);
    const std::vector<int> expected{kA, -kA, kS, -kS, kShift, kD, -kD, -kShift};
    EXPECT_EQ(expected, m_session->ProbeKeys());
    EXPECT_TRUE(m_session->ProbeHasFocus()) << "focus on window " << m_session->FocusWindow();

    const long cpuMs = zbtest::CpuMsOver(keyglass->Pid(), 2000);
    EXPECT_GE(cpuMs, 0);
    EXPECT_LT(cpuMs, 200) << "the keyboard waits without spinning";

    // Closing lets go of a latched Shift.
    ClickKey(keyboard, mirror, kShift, 9);
    EXPECT_EQ(0, CloseByMessage(*keyglass));
    EXPECT_TRUE(zbtest::Eventually([&] { return m_session->ProbeKeys().size() >= 10; }, kWaitMs));
    const std::vector<int> closing(m_session->ProbeKeys().begin() + 8, m_session->ProbeKeys().end());
    EXPECT_EQ((std::vector<int>{kShift, -kShift}), closing);
    EXPECT_EQ("", keyglass->Output()) << "no warning";
}

// With the drop-down fix on, the focus goes to none right after a plain key's press, and the
// keyboard does not take that for a window to give the focus back to.
TEST_F(KeyglassProcess, TheDropDownFixMovesTheFocusToNoneAfterAPlainKey)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    const KeyboardMirror mirror = keyglasstest::MirrorKeyboard(m_x->Display(), 0);
    keyglasstest::StoreKeyboardSetting(L"DisableDropdownFix", 0);
    std::unique_ptr<zbtest::ServiceProcess> keyglass;
    const unsigned long keyboard = StartWithProbe(keyglass);
    ASSERT_NE(0u, keyboard);
    EXPECT_TRUE(m_session->ProbeHasFocus());
    ClickKey(keyboard, mirror, kA, 1);
    EXPECT_EQ(kA, m_session->ProbeKeys().front());
    EXPECT_TRUE(zbtest::Eventually([&] { return m_session->FocusWindow() == 0; }, kWaitMs))
        << "focus on window " << m_session->FocusWindow();
    EXPECT_EQ(0, CloseByMessage(*keyglass));
    EXPECT_EQ("", keyglass->Output());
}

TEST_F(KeyglassProcess, AnUnknownOptionIsNamedAndTheKeyboardStartsAllTheSame)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    std::unique_ptr<zbtest::ServiceProcess> keyglass;
    ASSERT_NE(0u, StartWithProbe(keyglass, {"-bogus"}));
    EXPECT_EQ(0, CloseByMessage(*keyglass));
    EXPECT_EQ("Keyglass: unknown option '-bogus' (Keyglass --help lists the command line)\n", keyglass->Output());
}

// A second start while the keyboard is on view changes nothing; after the minimise button it
// brings the keyboard back. Either time the second copy ends with 0 after its pause.
TEST_F(KeyglassProcess, ASecondStartRestoresAMinimisedKeyboardAndEndsWithZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    const KeyboardMirror mirror = keyglasstest::MirrorKeyboard(m_x->Display(), 0);
    std::unique_ptr<zbtest::ServiceProcess> keyglass;
    const unsigned long keyboard = StartWithProbe(keyglass);
    ASSERT_NE(0u, keyboard);

    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "on view");
        if (minimised) {
            ASSERT_TRUE(Click(keyboard, mirror.minimizeButton));
            ASSERT_TRUE(zbtest::Eventually([&] { return !m_session->OnView(keyboard); }, kWaitMs))
                << keyglass->Output();
        }
        const auto started = std::chrono::steady_clock::now();
        const auto second = StartKeyglass();
        EXPECT_EQ(0, second->Wait(kWaitMs)) << second->Output();
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
        EXPECT_EQ("", second->Output());
        EXPECT_TRUE(zbtest::Eventually([&] { return m_session->OnView(keyboard); }, kWaitMs));
        EXPECT_TRUE(keyglass->Running());
        EXPECT_EQ(1u, m_session->WindowsOnView(second->Pid()).size() + m_session->WindowsOnView(keyglass->Pid(), kKeyboardTitle).size())
            << "the second copy shows no window";
    }
    EXPECT_EQ(0, CloseByMessage(*keyglass));
}

// "-config" among other arguments: the dialog alone, centred on the screen; OK writes the key
// count and the sound and ends the program.
TEST_F(KeyglassProcess, ConfigShowsOnlyTheCentredDialogAndOkEndsTheProgram)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    const KeyboardMirror mirror = keyglasstest::MirrorKeyboard(m_x->Display(), 0);
    StartService();
    const auto keyglass = StartKeyglass({"-x", "-config"});
    const unsigned long dialog = AwaitDialog(*keyglass);
    ASSERT_NE(0u, dialog);
    EXPECT_TRUE(KeyglassReachable());
    const QRect frame = m_session->Geometry(dialog);
    const QSize screen = m_session->ScreenSize();
    EXPECT_EQ(mirror.dialogSize, frame.size());
    EXPECT_NEAR((screen.width() - frame.width()) / 2, frame.x(), 1);
    EXPECT_NEAR((screen.height() - frame.height()) / 2, frame.y(), 1);
    EXPECT_EQ(std::vector<unsigned long>{dialog}, m_session->WindowsOnView(keyglass->Pid()))
        << "no keyboard window";

    ASSERT_TRUE(Click(dialog, mirror.dialogButtons.at("102")));
    ASSERT_TRUE(Click(dialog, mirror.dialogButtons.at("click")));
    ASSERT_TRUE(Click(dialog, mirror.dialogButtons.at("OK")));
    EXPECT_EQ(0, keyglass->Wait(kWaitMs)) << keyglass->Output();
    EXPECT_EQ(102, StoredKeyboardSetting(L"ClassicNumber"));
    EXPECT_EQ(5, StoredKeyboardSetting(L"IfHasSound"));
    EXPECT_EQ(-1, StoredKeyboardSetting(L"KeyboardLayout")) << "the hidden keyboard changed nothing";
    EXPECT_TRUE(Contains(keyglass->Output(), "unknown option '-x'")) << keyglass->Output();
}

struct FocusStealing {
    const char* name;
    const char* output;  // what the configuration reader prints
    bool warning;
};

// On KDE the configuration reader's answer decides: level 0 starts the keyboard, a higher level
// or text without a leading digit asks first, and "Quit" ends the program before any keyboard.
TEST_F(KeyglassProcess, OnKdeTheFocusStealingLevelDecidesTheWarning)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    setenv("DESKTOP_SESSION", "kde", 1);
    const FocusStealing cases[] = {
        {"level 0", "0\n", false},
        {"level 1", "1\n", true},
        {"level 4", "4\n", true},
        {"no digit", "high\n", true},
        {"nothing printed", "", false},
    };
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    for (const FocusStealing& level : cases) {
        SCOPED_TRACE(level.name);
        setenv("PATH", path.c_str(), 1);
        StubOnPath("kreadconfig", level.output);
        const auto keyglass = StartKeyglass();
        if (!level.warning) {
            ASSERT_NE(0u, AwaitKeyboard(*keyglass)) << keyglass->Output();
            EXPECT_TRUE(m_session->WindowsOnView(keyglass->Pid(), "Warning").empty());
            EXPECT_EQ(0, CloseByMessage(*keyglass));
            EXPECT_EQ("", keyglass->Output());
            continue;
        }
        const unsigned long box = m_session->AwaitWindow(keyglass->Pid(), "Warning");
        ASSERT_NE(0u, box) << keyglass->Output();
        EXPECT_TRUE(m_session->WindowsOnView(keyglass->Pid(), kKeyboardTitle).empty());
        // Enter presses the default button, "Quit".
        zbtest::SendKey(m_session->Display(), box, 0xff0d);
        EXPECT_EQ(0, keyglass->Wait(kWaitMs)) << keyglass->Output();
        EXPECT_EQ("", keyglass->Output());
    }
}

// KDE without its configuration reader: one line names the program and where it was looked
// for, and the keyboard starts without a warning.
TEST_F(KeyglassProcess, OnKdeAMissingConfigurationReaderIsLoggedAndTheKeyboardStarts)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    setenv("DESKTOP_SESSION", "kde", 1);
    const std::string folder = StubOnPath("", "");
    setenv("PATH", folder.c_str(), 1);
    const auto keyglass = StartKeyglass();
    ASSERT_NE(0u, AwaitKeyboard(*keyglass)) << keyglass->Output();
    EXPECT_TRUE(m_session->WindowsOnView(keyglass->Pid(), "Warning").empty());
    EXPECT_EQ(0, CloseByMessage(*keyglass));
    EXPECT_EQ("Keyglass: cannot start kreadconfig (looked for it on PATH: " + folder + ")\n", keyglass->Output());
}

// The help button (the help's start page: the keyboard names no topic) without the desktop's
// opener: one line names it and where it was looked for, and the keyboard goes on.
TEST_F(KeyglassProcess, TheHelpButtonWithoutAnOpenerIsLoggedAndTheKeyboardGoesOn)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    const KeyboardMirror mirror = keyglasstest::MirrorKeyboard(m_x->Display(), 0);
    StartService();
    m_session->OpenProbe();
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    const std::string folder = StubOnPath("", "");
    setenv("PATH", folder.c_str(), 1);
    const auto keyglass = StartKeyglass();
    setenv("PATH", path.c_str(), 1);
    const unsigned long keyboard = AwaitKeyboard(*keyglass);
    ASSERT_NE(0u, keyboard) << keyglass->Output();
    ASSERT_TRUE(Click(keyboard, mirror.helpButton));
    const std::string expected = "Keyglass: cannot open the help page "
                                 "http://help.zentatechnologies.com/english/linux/help/quillon/11_0_0/"
                                 "index.htm: xdg-open is missing or not executable on PATH " +
                                 folder + "\n";
    EXPECT_TRUE(zbtest::Eventually([&] { return Contains(keyglass->Output(), expected); }, kWaitMs))
        << keyglass->Output();
    ClickKey(keyboard, mirror, kA, 2);
    EXPECT_EQ((std::vector<int>{kA, -kA}), m_session->ProbeKeys());
    EXPECT_EQ(0, CloseByMessage(*keyglass));
    EXPECT_EQ(expected, WithoutSoundServerLines(keyglass->Output()));
}

struct Placement {
    const char* name;
    int keyboardY;  // the stored window position
    bool above;
};

// The message opens the dialog centred over the keyboard: above it with 28 pixels between when
// there is room, else right below it. The close message ends the program, dialog and all.
TEST_F(KeyglassProcess, TheOptionsMessageOpensTheDialogOverTheKeyboardAndTheCloseMessageEndsIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    StartService();
    const Placement placements[] = {{"keyboard near the top", 64, false}, {"keyboard low", 600, true}};
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.name);
        keyglasstest::StoreSetting(L"WindowPosition", L"X", 100);
        keyglasstest::StoreSetting(L"WindowPosition", L"Y", placement.keyboardY);
        const auto keyglass = StartKeyglass();
        const unsigned long keyboard = AwaitKeyboard(*keyglass);
        ASSERT_NE(0u, keyboard);
        ASSERT_TRUE(PostToKeyglass(RegisterIPCMessage(L"LAUNCH_OPTIONS_DIALOG")));
        const unsigned long dialog = AwaitDialog(*keyglass);
        ASSERT_NE(0u, dialog);
        const QRect k = m_session->Geometry(keyboard);
        EXPECT_EQ(placement.keyboardY, k.y());
        QRect d;
        // The dialog is moved once it is on view.
        const int expectedY = placement.above ? k.top() - 0 - 28 : k.bottom() + 1;
        EXPECT_TRUE(zbtest::Eventually(
            [&] {
                d = m_session->Geometry(dialog);
                return placement.above ? d.bottom() + 1 + 28 == k.top() : d.top() == expectedY;
            },
            kWaitMs))
            << "keyboard " << k.x() << "," << k.y() << " " << k.width() << "x" << k.height() << ", dialog " << d.x()
            << "," << d.y() << " " << d.width() << "x" << d.height();
        EXPECT_NEAR(k.left() + (k.width() - d.width()) / 2, d.left(), 1);
        EXPECT_EQ(0, CloseByMessage(*keyglass));
        EXPECT_EQ("", keyglass->Output());
    }
}

// The settings button opens the dialog and closes it again; OK writes the choices, the Classic
// keyboard takes the new key count, and the application in use gets the focus back.
TEST_F(KeyglassProcess, TheSettingsButtonOpensTheDialogAndOkWritesTheChoices)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    const KeyboardMirror mirror = keyglasstest::MirrorKeyboard(m_x->Display(), 0);
    const KeyboardMirror classic102 = keyglasstest::MirrorKeyboard(m_x->Display(), 0, 102);
    std::unique_ptr<zbtest::ServiceProcess> keyglass;
    const unsigned long keyboard = StartWithProbe(keyglass);
    ASSERT_NE(0u, keyboard);
    ASSERT_TRUE(Click(keyboard, mirror.settingsButton));
    unsigned long dialog = AwaitDialog(*keyglass);
    ASSERT_NE(0u, dialog);
    ASSERT_TRUE(Click(keyboard, mirror.settingsButton));
    EXPECT_TRUE(m_session->AwaitGone(keyglass->Pid(), kDialogTitle)) << "a second click hides it";
    ASSERT_TRUE(Click(keyboard, mirror.settingsButton));
    dialog = AwaitDialog(*keyglass);
    ASSERT_NE(0u, dialog);
    ASSERT_TRUE(zbtest::Eventually([&] { return m_session->Geometry(dialog).top() > 64; }, kWaitMs));
    ASSERT_TRUE(Click(dialog, mirror.dialogButtons.at("click")));
    ASSERT_TRUE(Click(dialog, mirror.dialogButtons.at("102")));
    ASSERT_TRUE(Click(dialog, mirror.dialogButtons.at("OK")));
    EXPECT_TRUE(m_session->AwaitGone(keyglass->Pid(), kDialogTitle));
    EXPECT_TRUE(zbtest::Eventually([] { return StoredKeyboardSetting(L"ClassicNumber") == 102; }, kWaitMs));
    EXPECT_EQ(5, StoredKeyboardSetting(L"IfHasSound"));
    // The dialog took the focus for its clicks; the probe has it back, and keys reach it.
    EXPECT_TRUE(zbtest::Eventually([&] { return m_session->ProbeHasFocus(); }, kWaitMs))
        << "focus on window " << m_session->FocusWindow();
    ClickKey(keyboard, classic102, kA, 2);
    EXPECT_EQ((std::vector<int>{kA, -kA}), m_session->ProbeKeys());
    EXPECT_TRUE(keyglass->Running());
    EXPECT_EQ(0, CloseByMessage(*keyglass));
    EXPECT_EQ("", WithoutSoundServerLines(keyglass->Output()));
}

// Chosen in the layout list, the Number Pad replaces the keys and is stored; its dialog offers no
// key count: a click on "102" there changes nothing.
TEST_F(KeyglassProcess, TheNumberPadChosenInTheListGreysTheKeyCount)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    const KeyboardMirror classic = keyglasstest::MirrorKeyboard(m_x->Display(), 0);
    const KeyboardMirror numberPad = keyglasstest::MirrorKeyboard(m_x->Display(), 3);
    std::unique_ptr<zbtest::ServiceProcess> keyglass;
    unsigned long keyboard = StartWithProbe(keyglass);
    ASSERT_NE(0u, keyboard);
    const size_t before = m_session->WindowsOnView(keyglass->Pid()).size();
    ASSERT_TRUE(Click(keyboard, classic.layoutChoice));
    ASSERT_TRUE(zbtest::Eventually([&] { return m_session->WindowsOnView(keyglass->Pid()).size() > before; }, kWaitMs))
        << "the list opens";
    ASSERT_TRUE(keyglasstest::PressKeys(m_x->Display(), {"End", "Return"}));
    EXPECT_TRUE(zbtest::Eventually([] { return StoredKeyboardSetting(L"KeyboardLayout") == 3; }, kWaitMs));
    keyboard = m_session->AwaitWindow(keyglass->Pid(), kKeyboardTitle);
    ASSERT_NE(0u, keyboard);
    EXPECT_TRUE(zbtest::Eventually(
        [&] { return m_session->OnView(keyboard) && m_session->Geometry(keyboard).size() == numberPad.windowSize; },
        kWaitMs));
    // The list takes the keys; only the release of the last may reach the window in use.
    for (const int key : m_session->ProbeKeys())
        EXPECT_LT(key, 0) << "the list's keys went to the list";

    ASSERT_TRUE(Click(keyboard, numberPad.settingsButton));
    const unsigned long dialog = AwaitDialog(*keyglass);
    ASSERT_NE(0u, dialog);
    ASSERT_TRUE(zbtest::Eventually([&] { return m_session->Geometry(dialog).top() > 64; }, kWaitMs));
    ASSERT_TRUE(Click(dialog, numberPad.dialogButtons.at("102")));
    ASSERT_TRUE(Click(dialog, numberPad.dialogButtons.at("OK")));
    EXPECT_TRUE(m_session->AwaitGone(keyglass->Pid(), kDialogTitle));
    EXPECT_EQ(101, StoredKeyboardSetting(L"ClassicNumber"));
    EXPECT_EQ(3, StoredKeyboardSetting(L"KeyboardLayout"));
    EXPECT_EQ(0, CloseByMessage(*keyglass));
    EXPECT_EQ("", keyglass->Output());
}

}  // namespace keyglassprogramtest
