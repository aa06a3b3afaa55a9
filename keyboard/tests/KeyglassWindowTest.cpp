// The keyboard window in this process on an X server of its own, with the real controller: its
// title for the layout's language and country, its content and size, the settings row, and how
// it keeps the window to give the focus back to, also when that window goes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QComboBox>
#include <QLayout>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

#include "CAtlString.h"
#include "FakeWnd.h"
#include "HelpButton.h"
#include "KeyglassTestSupport.h"
#include "KeyboardController.h"
#include "KeyboardResources.h"
#include "KeyboardWnd.h"
#include "PanelView.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "SettingDialog.h"
#include "SettingsPanel.h"
#include "SettingsStore.h"
#include "TestOutput.h"
#include "ToolCaption.h"
#include "XvfbFixture.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>

namespace keyglasswindowtest {

void StoreLayoutKind(int kind)
{
    WritePreferenceInt(1, CAtlString(L"KeyboardSettings"), CAtlString(L"KeyboardLayout"), kind,
                       CAtlString(L"com.korvix.Registry"));
}

class KeyglassWindow : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(zbtest::XvfbTest::SetUp());
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "keyglass_tests");
        InitKeyboardResources();
    }
    void TearDown() override
    {
        m_controller.reset();
        m_application.reset();
    }

    CKeyboardWnd& Build()
    {
        m_controller = std::make_unique<CKeyboardController>();
        CKeyboardWnd* window = m_controller->GetKeyboardWnd();
        EXPECT_NE(nullptr, window);
        window->m_closePauseMs = 0;
        return *window;
    }

    // The caption's close button shows on the X server where the window has it, and a real
    // click there closes the window.
    void ExpectCloseButtonOnTheScreenAndClosing(CKeyboardWnd& window)
    {
        ASSERT_NE(nullptr, window.Caption());
        QWidget* close = window.Caption()->findChild<QWidget*>("CloseButton");
        ASSERT_NE(nullptr, close);
        ASSERT_TRUE(close->isVisible());
        // The caption places its buttons for its width as it paints.
        QRect button;
        const auto placed = [&] {
            button = QRect(close->mapTo(&window, QPoint(0, 0)), close->size());
            return window.rect().contains(button);
        };
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents(placed, keyglasstest::kWaitMs)) << button.x() << "," << button.y();

        // What the X server shows, taken from the root window at the keyboard's rectangle.
        QImage picture;
        const bool shown = zbtest::EventuallyHandlingEvents(
            [&] {
                placed();
                const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
                picture = QGuiApplication::primaryScreen()
                              ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                              .toImage();
                return keyglasstest::CloseFacePixels(picture, button) > button.width() * button.height() / 3;
            },
            keyglasstest::kWaitMs);
        picture.save(QString::fromStdString(zbtest::TestOutputFolder() + "/keyboard-number-pad.png"));
        EXPECT_TRUE(shown) << "close button's face on the screen: " << keyglasstest::CloseFacePixels(picture, button) << " of "
                           << button.width() * button.height() << " pixels";

        const QPoint centre = window.mapToGlobal(button.center());
        ASSERT_TRUE(keyglasstest::ClickAt(Server().Display(), centre));
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !window.isVisible(); }, keyglasstest::kWaitMs))
            << "a click on the close button closes the keyboard";
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CKeyboardController> m_controller;
};

struct Title {
    int language;
    int country;
    const char* caption;
};

TEST_F(KeyglassWindow, TheCaptionNamesTheLayoutsLanguageAndCountry)
{
    CKeyboardWnd& window = Build();
    ASSERT_NE(nullptr, window.Caption());
    const Title titles[] = {
        {QLocale::English, QLocale::UnitedStates, "Keyboard -- English (United States)"},
        {QLocale::German, QLocale::Germany, "Keyboard -- German (Germany)"},
        {QLocale::C, QLocale::AnyCountry, "Keyboard"},
        {QLocale::C, QLocale::Germany, "Keyboard"},
        {QLocale::German, QLocale::AnyCountry, "Keyboard"},
        {QLocale::AnyLanguage, QLocale::AnyCountry, "Keyboard"},
    };
    for (const Title& title : titles) {
        SCOPED_TRACE(title.caption);
        CKeyboardLayoutName name;
        name.language = title.language;
        name.country = title.country;
        window.UpdateWindowTitle(name);
        EXPECT_EQ(title.caption, window.Caption()->GetCaptionTitle().toStdString());
        EXPECT_EQ("Keyboard", window.windowTitle().toStdString()) << "the window's own name stays";
    }
}

TEST_F(KeyglassWindow, ReadsCaptionSettingsRowAndKeysAtTheLayoutsFixedSize)
{
    CKeyboardWnd& window = Build();
    EXPECT_EQ(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint,
              window.windowFlags() & ~Qt::Window);
    EXPECT_NEAR(0.85, window.windowOpacity(), 0.01);
    QLayout* box = window.layout();
    ASSERT_NE(nullptr, box);
    ASSERT_EQ(3, box->count());
    EXPECT_EQ(window.Caption(), box->itemAt(0)->widget());
    EXPECT_EQ(window.SettingsPanel(), box->itemAt(1)->widget());
    EXPECT_EQ(window.GetPanelView(), box->itemAt(2)->widget());
    EXPECT_EQ(1, window.GetCaptions().GetCount()) << "no second caption";
    EXPECT_NE(nullptr, window.Caption()->findChild<QWidget*>("MinimizeButton"));
    EXPECT_NE(nullptr, window.Caption()->findChild<QWidget*>("CloseButton"));

    m_controller->ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(box->minimumSize(), window.size());
    EXPECT_EQ(window.size(), window.minimumSize());
    EXPECT_EQ(window.size(), window.maximumSize());

    CSettingsPanel* row = window.SettingsPanel();
    QStringList items;
    for (int i = 0; i < row->LayoutChoice()->count(); ++i)
        items << row->LayoutChoice()->itemText(i);
    EXPECT_EQ("Classic|Simple|Simple Caps|Number Pad", items.join('|').toStdString());
    EXPECT_EQ("Settings", row->SettingsButton()->text().toStdString());
    EXPECT_EQ(QSize(28, 28), row->HelpButton()->size());
    EXPECT_EQ("Keyboard Settings", row->SettingDialog()->windowTitle().toStdString());
    EXPECT_EQ(row, row->SettingDialog()->parentWidget());

    ASSERT_NE(nullptr, window.FakeWindow());
    EXPECT_EQ("Keyboard", window.FakeWindow()->windowTitle().toStdString());
    EXPECT_FALSE(window.FakeWindow()->windowIcon().isNull());
}

TEST_F(KeyglassWindow, TheLayoutListShowsTheStoredKind)
{
    // A kind the list does not have shows the first.
    const std::pair<int, int> kinds[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 0}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.first);
        StoreLayoutKind(kind.first);
        CKeyboardWnd& window = Build();
        EXPECT_EQ(kind.second, window.SettingsPanel()->LayoutChoice()->currentIndex());
        m_controller.reset();
    }
}

// Closing the keyboard hides an open settings dialog with it.
TEST_F(KeyglassWindow, ClosingHidesTheSettingsDialog)
{
    CKeyboardWnd& window = Build();
    m_controller->ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.LaunchSettingDialog();
    CSettingDialog* dialog = window.SettingsPanel()->SettingDialog();
    ASSERT_TRUE(dialog->isVisible());
    window.close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(window.isVisible());
}

// The sampler keeps the last other window that held the focus, passing over the keyboard's own
// windows; a window gone before the focus goes back is forgotten, and nothing fails.
TEST_F(KeyglassWindow, KeepsTheWindowToGiveTheFocusBackToAndForgetsOneThatWent)
{
    CKeyboardWnd& window = Build();
    m_controller->ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 700, 600, 100, 100, 0, 0, 0);
    XStoreName(display, other, "Editor");
    XMapWindow(display, other);
    XSync(display, False);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, other, &attributes) && attributes.map_state == IsViewable;
    }));
    XSetInputFocus(display, other, RevertToParent, CurrentTime);
    XSync(display, False);
    window.updateWindowFocus();
    EXPECT_EQ(other, window.LastFocusWindow());

    // The keyboard's own windows are passed over: the dialog, the keyboard itself.
    window.LaunchSettingDialog();
    CSettingDialog* dialog = window.SettingsPanel()->SettingDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    for (QWidget* own : {static_cast<QWidget*>(dialog), static_cast<QWidget*>(&window)}) {
        XSetInputFocus(display, own->winId(), RevertToParent, CurrentTime);
        XSync(display, False);
        window.updateWindowFocus();
        EXPECT_EQ(other, window.LastFocusWindow()) << own->windowTitle().toStdString();
    }
    dialog->hide();

    window.GiveupFocus();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    EXPECT_EQ(other, focus);

    XDestroyWindow(display, other);
    XSync(display, False);
    window.GiveupFocus();
    EXPECT_EQ(0u, window.LastFocusWindow());
    window.GiveupFocus();
    XCloseDisplay(display);
}

// After the narrower, taller Number Pad takes the place of Simple Caps, the caption's close
// button is on the screen where the window says it is, and a real click there closes the window.
TEST_F(KeyglassWindow, TheCloseButtonIsOnTheScreenAndClosesAfterTheSwitchToTheNumberPad)
{
    StoreLayoutKind(CKeyboardController::kClassic);
    CKeyboardWnd& window = Build();
    m_controller->ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const int kind : {CKeyboardController::kSimpleCaps, CKeyboardController::kNumberPad}) {
        m_controller->OnLayoutChange(kind);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << kind;
    }
    ExpectCloseButtonOnTheScreenAndClosing(window);
}

// The same for a keyboard that starts in the Number Pad.
TEST_F(KeyglassWindow, TheCloseButtonIsOnTheScreenAndClosesInANumberPadFromTheStart)
{
    StoreLayoutKind(CKeyboardController::kNumberPad);
    CKeyboardWnd& window = Build();
    m_controller->ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ExpectCloseButtonOnTheScreenAndClosing(window);
}

}  // namespace keyglasswindowtest
