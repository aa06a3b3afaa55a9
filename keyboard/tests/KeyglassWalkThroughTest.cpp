// The program Keyglass as a user meets it: the installed menu entry and icon, then every window
// it shows (the keyboard in each layout, the settings dialog, the stand-in of the minimised
// keyboard, the dialog of "-config", the focus stealing warning), with the service and once
// without, each saved as a picture for review; no text cut off, no warning printed.

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "Artwork.h"
#include "Eventually.h"
#include "KeyglassTestSupport.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProgramWindows.h"
#include "QtTestApplication.h"
#include "RunProgram.h"
#include "WindowMessages.h"

#if !defined(ZB_BUILD_DIR) || !defined(ZB_CMAKE_COMMAND)
#error "the build names its folder and its cmake"
#endif

extern char** environ;

namespace keyglasswalkthrough {

using keyglasstest::KeyboardMirror;
using keyglasstest::kDialogTitle;
using keyglasstest::kKeyboardTitle;
using keyglasstest::kNamespaceMs;
using keyglasstest::kWaitMs;

TEST(KeyglassDesktopEntry, TheInstallPutsAValidEntryAndTheWindowsIcon)
{
    QtTestApplication application("minimal", "Keyglass");
    artwork::InitArtwork();
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_EQ(0, zbtest::RunProgram({ZB_CMAKE_COMMAND, "--install", ZB_BUILD_DIR, "--prefix",
                                     prefix.path().toStdString(), "--component", "DesktopEntry"},
                                    environ, 60000));
    const QString entry = prefix.path() + "/share/applications/keyglass.desktop";
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_EQ(0, zbtest::RunProgram({"desktop-file-validate", entry.toStdString()}, environ, 30000));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\nExec=Keyglass\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nIcon=keyglass\n")) << text.constData();

    const QImage installed =
        QIcon(prefix.path() + "/share/icons/hicolor/scalable/apps/keyglass.svg").pixmap(128).toImage();
    EXPECT_EQ(QSize(128, 128), installed.size());
    EXPECT_FALSE(zbtest::OneColour(installed));
    const QImage drawing = artwork::Drawing(QStringLiteral("Keyglass/AppIcon")).pixmap(128).toImage();
    EXPECT_EQ(zbtest::Pixels(drawing), zbtest::Pixels(installed));
}

class KeyglassWalkThrough : public keyglasstest::KeyglassProgramTest {
protected:
    void Screenshot(unsigned long window, const std::string& name)
    {
        EXPECT_TRUE(zbtest::SaveScreenshot(m_session->Display(), window, name, kWaitMs)) << name;
    }

    void ExpectIcon(unsigned long window, const char* what)
    {
        const QImage icon = zbtest::WindowIcon(m_session->Display(), window);
        EXPECT_FALSE(icon.isNull()) << what << " carries the program's icon";
        EXPECT_FALSE(zbtest::OneColour(icon)) << what;
    }

    // Opens the layout list and picks with the keys; the keyboard window once it has the size.
    unsigned long ChooseLayout(zbtest::ServiceProcess& keyglass, unsigned long keyboard, const KeyboardMirror& from,
                               const std::vector<std::string>& keys, const KeyboardMirror& to)
    {
        const size_t before = m_session->WindowsOnView(keyglass.Pid()).size();
        EXPECT_TRUE(Click(keyboard, from.layoutChoice));
        EXPECT_TRUE(zbtest::Eventually([&] { return m_session->WindowsOnView(keyglass.Pid()).size() > before; },
                                       kWaitMs));
        EXPECT_TRUE(keyglasstest::PressKeys(m_x->Display(), keys));
        unsigned long window = 0;
        EXPECT_TRUE(zbtest::Eventually(
            [&] {
                window = m_session->AwaitWindow(keyglass.Pid(), kKeyboardTitle, 200);
                return window && m_session->Geometry(window).size() == to.windowSize;
            },
            kWaitMs))
            << "keyboard " << m_session->Geometry(window).width() << "x" << m_session->Geometry(window).height()
            << ", expected " << to.windowSize.width() << "x" << to.windowSize.height() << "; layout kind "
            << keyglasstest::StoredKeyboardSetting(L"KeyboardLayout");
        return window;
    }
};

// Classic, Simple, Simple Caps and the Number Pad in turn from the layout list, and the dialog
// over the first and the last.
TEST_F(KeyglassWalkThrough, EveryLayoutAndTheSettingsDialogAgainstTheService)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    std::vector<KeyboardMirror> kinds;
    for (int kind = 0; kind < 4; ++kind)
        kinds.push_back(keyglasstest::MirrorKeyboard(m_x->Display(), kind));
    for (const KeyboardMirror& mirror : kinds)
        EXPECT_TRUE(mirror.cutOffTexts.empty()) << mirror.cutOffTexts.front();

    StartService();
    m_session->OpenProbe();
    const auto keyglass = StartKeyglass();
    unsigned long keyboard = AwaitKeyboard(*keyglass);
    ASSERT_NE(0u, keyboard);
    ExpectIcon(keyboard, "the keyboard");
    Screenshot(keyboard, "keyboard-classic-101");

    ASSERT_TRUE(Click(keyboard, kinds[0].settingsButton));
    unsigned long dialog = m_session->AwaitWindow(keyglass->Pid(), kDialogTitle);
    ASSERT_NE(0u, dialog);
    ExpectIcon(dialog, "the settings dialog");
    Screenshot(dialog, "settings-dialog");
    zbtest::SendEscape(m_session->Display(), dialog);
    EXPECT_TRUE(m_session->AwaitGone(keyglass->Pid(), kDialogTitle));

    const char* names[] = {"keyboard-classic-101", "keyboard-simple", "keyboard-simple-caps", "keyboard-number-pad"};
    for (int kind = 1; kind < 4; ++kind) {
        SCOPED_TRACE(names[kind]);
        keyboard = ChooseLayout(*keyglass, keyboard, kinds[kind - 1], {"Down", "Return"}, kinds[kind]);
        ASSERT_NE(0u, keyboard);
        Screenshot(keyboard, names[kind]);
    }
    ASSERT_TRUE(Click(keyboard, kinds[3].settingsButton));
    dialog = m_session->AwaitWindow(keyglass->Pid(), kDialogTitle);
    ASSERT_NE(0u, dialog);
    Screenshot(dialog, "settings-dialog-number-pad");
    zbtest::SendEscape(m_session->Display(), dialog);
    EXPECT_TRUE(m_session->AwaitGone(keyglass->Pid(), kDialogTitle));

    // The list takes the keys; only the release of the last may reach the window in use.
    for (const int key : m_session->ProbeKeys())
        EXPECT_LT(key, 0) << "the list's keys went to the list";
    EXPECT_TRUE(zbtest::Eventually([&] { return m_session->ProbeHasFocus(); }, kWaitMs));
    EXPECT_EQ(0, CloseByMessage(*keyglass));
    EXPECT_EQ("", keyglass->Output()) << "no warning";
}

// From Simple Caps to the narrower, taller Number Pad: the caption's close button is on the
// screen, still a while later, and a click on it takes the keyboard off view.
TEST_F(KeyglassWalkThrough, TheNumberPadAfterSimpleCapsShowsAndTakesTheCloseButton)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    const KeyboardMirror simpleCaps = keyglasstest::MirrorKeyboard(m_x->Display(), 2);
    const KeyboardMirror numberPad = keyglasstest::MirrorKeyboard(m_x->Display(), 3);
    keyglasstest::StoreKeyboardSetting(L"KeyboardLayout", 2);

    StartService();
    const auto keyglass = StartKeyglass();
    unsigned long keyboard = AwaitKeyboard(*keyglass);
    ASSERT_NE(0u, keyboard);
    keyboard = ChooseLayout(*keyglass, keyboard, simpleCaps, {"Down", "Return"}, numberPad);
    ASSERT_NE(0u, keyboard);

    const QRect face(numberPad.closeButton - QPoint(6, 6), QSize(13, 13));
    const auto faceShown = [&] {
        return keyglasstest::CloseFacePixels(zbtest::Grab(m_session->Display(), keyboard), face) > 169 / 3;
    };
    EXPECT_TRUE(zbtest::Eventually(faceShown, kWaitMs)) << "the close button on the screen";
    EXPECT_FALSE(zbtest::Eventually([&] { return !faceShown(); }, 2000)) << "and it stays";
    Screenshot(keyboard, "keyboard-number-pad");

    // The settings dialog over it and gone again leaves the button on the screen.
    ASSERT_TRUE(Click(keyboard, numberPad.settingsButton));
    const unsigned long dialog = m_session->AwaitWindow(keyglass->Pid(), kDialogTitle);
    ASSERT_NE(0u, dialog);
    zbtest::SendEscape(m_session->Display(), dialog);
    EXPECT_TRUE(m_session->AwaitGone(keyglass->Pid(), kDialogTitle));
    EXPECT_TRUE(zbtest::Eventually(faceShown, kWaitMs)) << "the close button on the screen after the dialog";
    Screenshot(keyboard, "keyboard-number-pad-after-the-dialog");

    ASSERT_TRUE(Click(keyboard, numberPad.closeButton));
    EXPECT_TRUE(m_session->AwaitGone(keyglass->Pid(), kKeyboardTitle)) << "closed by its caption";
}

// Classic with 102 keys chosen in the dialog; minimised, a stand-in with the program's icon is
// all there is on view, and the message brings the keyboard back.
TEST_F(KeyglassWalkThrough, TheClassic102KeysAndTheMinimisedKeyboardAgainstTheService)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    const KeyboardMirror classic = keyglasstest::MirrorKeyboard(m_x->Display(), 0);
    const KeyboardMirror classic102 = keyglasstest::MirrorKeyboard(m_x->Display(), 0, 102);
    EXPECT_TRUE(classic102.cutOffTexts.empty()) << classic102.cutOffTexts.front();
    StartService();
    m_session->OpenProbe();
    const auto keyglass = StartKeyglass();
    unsigned long keyboard = AwaitKeyboard(*keyglass);
    ASSERT_NE(0u, keyboard);

    ASSERT_TRUE(Click(keyboard, classic.settingsButton));
    const unsigned long dialog = m_session->AwaitWindow(keyglass->Pid(), kDialogTitle);
    ASSERT_NE(0u, dialog);
    ASSERT_TRUE(zbtest::Eventually([&] { return m_session->Geometry(dialog).top() > 64; }, kWaitMs));
    ASSERT_TRUE(Click(dialog, classic.dialogButtons.at("102")));
    ASSERT_TRUE(Click(dialog, classic.dialogButtons.at("OK")));
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            keyboard = m_session->AwaitWindow(keyglass->Pid(), kKeyboardTitle, 200);
            return keyboard && m_session->Geometry(keyboard).size() == classic102.windowSize;
        },
        kWaitMs));
    Screenshot(keyboard, "keyboard-classic-102");

    ASSERT_TRUE(Click(keyboard, classic102.minimizeButton));
    ASSERT_TRUE(zbtest::Eventually([&] { return !m_session->OnView(keyboard); }, kWaitMs));
    std::vector<unsigned long> standIn;
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            standIn = m_session->WindowsOnView(keyglass->Pid());
            return standIn.size() == 1;
        },
        kWaitMs));
    ASSERT_EQ(1u, standIn.size());
    ExpectIcon(standIn[0], "the minimised keyboard's stand-in");
    EXPECT_TRUE(PostToKeyglass(RegisterIPCMessage(L"restore")));
    EXPECT_TRUE(zbtest::Eventually([&] { return m_session->OnView(keyboard); }, kWaitMs));
    EXPECT_TRUE(zbtest::Eventually(
        [&] { return m_session->WindowsOnView(keyglass->Pid()) == std::vector<unsigned long>{keyboard}; }, kWaitMs))
        << "the stand-in went";
    EXPECT_EQ(0, CloseByMessage(*keyglass));
    EXPECT_EQ("", keyglass->Output()) << "no warning";
}

TEST_F(KeyglassWalkThrough, TheDialogsOfTheStartAndTheKeyboardWithoutTheService)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    {
        const auto keyglass = StartKeyglass();
        const unsigned long keyboard = AwaitKeyboard(*keyglass);
        ASSERT_NE(0u, keyboard);
        Screenshot(keyboard, "keyboard-without-service");
        EXPECT_EQ(0, CloseByMessage(*keyglass));
        EXPECT_EQ("", keyglass->Output());
    }
    StartService();
    {
        const auto keyglass = StartKeyglass({"-config"});
        const unsigned long dialog = m_session->AwaitWindow(keyglass->Pid(), kDialogTitle);
        ASSERT_NE(0u, dialog);
        ExpectIcon(dialog, "the dialog of -config");
        Screenshot(dialog, "settings-dialog-config");
        zbtest::SendEscape(m_session->Display(), dialog);
        EXPECT_EQ(0, keyglass->Wait(kWaitMs)) << "closing the dialog ends the program";
        EXPECT_EQ("", keyglass->Output());
    }
    setenv("DESKTOP_SESSION", "kde", 1);
    StubOnPath("kreadconfig", "2\n");
    {
        const auto keyglass = StartKeyglass();
        const unsigned long box = m_session->AwaitWindow(keyglass->Pid(), "Warning");
        ASSERT_NE(0u, box) << keyglass->Output();
        ExpectIcon(box, "the warning");
        Screenshot(box, "focus-stealing-warning");
        zbtest::SendKey(m_session->Display(), box, 0xff0d);
        EXPECT_EQ(0, keyglass->Wait(kWaitMs));
        EXPECT_EQ("", keyglass->Output());
    }
}

}  // namespace keyglasswalkthrough
