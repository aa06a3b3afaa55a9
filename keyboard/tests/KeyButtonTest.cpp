// The key button: its face from the X keymap of the test's own server (or its fixed picture or
// text), and press, slide and release under the real pointer.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>

#include "ButtonTestSupport.h"
#include "KeyButton.h"
#include "KeyToolModel.h"
#include "SandboxLocale.h"
#include "TestSandbox.h"

namespace keybuttontest {

using buttontest::ButtonXvfbTest;
using buttontest::kButtonWaitMs;
using buttontest::MovePointer;
using buttontest::RecordingController;
using buttontest::Xdotool;
using zbtest::EventuallyHandlingEvents;

// Key codes of the evdev keymap.
constexpr int kKeyA = 38;
constexpr int kKeyQ = 24;
constexpr int kKeyY = 29;        // "y" in us, "z" in de
constexpr int kKeySeven = 16;    // "&" with Shift in us
constexpr int kKeyEqual = 21;    // "=" in us
constexpr int kKeyQuote = 48;    // "'" in us, "ä" in de
constexpr int kKeyJ = 44;        // dead dot below with Mod5 in de
constexpr int kKeyF1 = 67;
constexpr int kModifierShift = 2;

std::unique_ptr<CKeyToolModel> KeyModel(int keyCode, int modifier = 0, int size = 40, int scanCode = 0)
{
    return std::make_unique<CKeyToolModel>(size, scanCode, keyCode, modifier, CAtlString(L""), false, Color(), 0,
                                           0, 0);
}

QImage Picture(const QIcon& icon)
{
    return icon.pixmap(QSize(24, 24)).toImage();
}

// A key and its model, which the button does not own.
struct Key {
    std::unique_ptr<CKeyToolModel> model;
    std::unique_ptr<CKeyButton> button;
};

Key MakeKey(int keyCode, CBaseController* controller, int modifier = 0, int height = 36)
{
    Key key;
    key.model = KeyModel(keyCode, modifier);
    key.button = std::make_unique<CKeyButton>(key.model.get(), controller, height);
    return key;
}

// Cases on the test's X server whose keymap they set; the layout found at the start comes back
// at the end.
class KeyFaceTest : public ButtonXvfbTest {
protected:
    void SetUp() override
    {
        ButtonXvfbTest::SetUp();
        m_previousLayout = QueryLayout();
    }
    void TearDown() override
    {
        if (!m_previousLayout.empty())
            EXPECT_TRUE(SetLayout(m_previousLayout));
        ButtonXvfbTest::TearDown();
    }

    // The X server compiles the keymap with xkbcomp; when that fails, its log says why.
    static bool SetLayout(const std::string& layout)
    {
        const char* display = std::getenv("DISPLAY");
        if (!display)
            return false;
        if (zbtest::RunProgram({"setxkbmap", "-display", display, layout}, environ, kButtonWaitMs) == 0)
            return true;
        std::ifstream log(zbtest::SandboxPath("xvfb.log"));
        std::cerr << "setxkbmap " << layout << " failed; the X server's log says:\n" << log.rdbuf() << std::endl;
        return false;
    }
    static std::string QueryLayout()
    {
        const char* display = std::getenv("DISPLAY");
        const std::string out = zbtest::SandboxPath("setxkbmap-query.txt");
        if (!display ||
            zbtest::RunProgram({"setxkbmap", "-display", display, "-query"}, environ, kButtonWaitMs, out) != 0)
            return "us";
        std::ifstream in(out);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("layout:", 0) == 0) {
                std::istringstream words(line.substr(7));
                std::string layout;
                words >> layout;
                return layout.empty() ? "us" : layout;
            }
        return "us";
    }

    RecordingController m_controller;
    std::string m_previousLayout;
};

struct FaceCase {
    const char* layout;
    int keyCode;
    int modifier;
    unsigned int state;
    const char* text;  // UTF-8
};

TEST_F(KeyFaceTest, PrintableKeysShowWhatTheKeymapGivesForTheState)
{
    const FaceCase cases[] = {
        {"us", kKeyA, 0, 0, "a"},
        {"us", kKeyA, 0, CKeyButton::STATE_SHIFT, "A"},
        {"us", kKeyA, 0, CKeyButton::STATE_LOCK, "A"},
        {"us", kKeyA, 0, CKeyButton::STATE_MOD5, "a"},
        {"us", kKeyA, kModifierShift, 0, "A"},
        {"us", kKeyA, kModifierShift, CKeyButton::STATE_SHIFT, "A"},
        {"us", kKeySeven, 0, 0, "7"},
        {"us", kKeySeven, 0, CKeyButton::STATE_SHIFT, "&&"},
        {"us", kKeySeven, kModifierShift, 0, "&&"},
        {"us", kKeyY, 0, 0, "y"},
        {"us", kKeyEqual, 0, 0, "="},
        {"de", kKeyY, 0, 0, "z"},
        {"de", kKeyQ, 0, CKeyButton::STATE_MOD5, "@"},
        {"de", kKeyQ, 0, 0, "q"},
        {"de", kKeySeven, 0, CKeyButton::STATE_SHIFT, "/"},
        {"de", kKeySeven, kModifierShift, 0, "/"},
    };
    for (const char* layout : {"us", "de"}) {
        ASSERT_TRUE(SetLayout(layout));
        for (const FaceCase& c : cases) {
            if (std::string(c.layout) != layout)
                continue;
            SCOPED_TRACE(std::string(layout) + " key " + std::to_string(c.keyCode) + " modifier " +
                         std::to_string(c.modifier) + " state " + std::to_string(c.state));
            Key key = MakeKey(c.keyCode, &m_controller, c.modifier);
            key.button->UpdateFace(c.state);
            EXPECT_EQ(key.button->text(), QString::fromUtf8(c.text));
            EXPECT_TRUE(key.button->isEnabled());
            EXPECT_TRUE(key.button->icon().isNull());
        }
    }
}

TEST_F(KeyFaceTest, AKeyIsLabelledAtOnceAndRelabelledByTheState)
{
    ASSERT_TRUE(SetLayout("us"));
    Key key = MakeKey(kKeyA, &m_controller);
    EXPECT_EQ(key.button->text(), QStringLiteral("a"));
    key.button->UpdateFace(CKeyButton::STATE_SHIFT);
    EXPECT_EQ(key.button->text(), QStringLiteral("A"));
    key.button->UpdateFace(0);
    EXPECT_EQ(key.button->text(), QStringLiteral("a"));
}

TEST_F(KeyFaceTest, AKeyWithoutCharacterIsEmptyAndDisabledUntilItHasOneAgain)
{
    // With Mod5, "j" of us stays "j"; in de it is a dead key (dot below) that gives no text.
    ASSERT_TRUE(SetLayout("us"));
    Key key = MakeKey(kKeyJ, &m_controller);
    key.button->UpdateFace(CKeyButton::STATE_MOD5);
    EXPECT_EQ(key.button->text(), QStringLiteral("j"));
    EXPECT_TRUE(key.button->isEnabled());

    ASSERT_TRUE(SetLayout("de"));
    key.button->UpdateFace(CKeyButton::STATE_MOD5);
    EXPECT_EQ(key.button->text(), QString());
    EXPECT_FALSE(key.button->isEnabled());
    key.button->UpdateFace(0);
    EXPECT_EQ(key.button->text(), QStringLiteral("j"));
    EXPECT_TRUE(key.button->isEnabled());

    // A function key gives no text in any state.
    Key function = MakeKey(kKeyF1, &m_controller);
    EXPECT_EQ(function.button->text(), QString());
    EXPECT_FALSE(function.button->isEnabled());
    EXPECT_TRUE(function.button->IsKeyPrintable());
}

TEST_F(KeyFaceTest, AnUmlautShowsUnderAUtf8Locale)
{
    const std::string built = zbtest::BuildSandboxLocale("de_DE.UTF-8", "LC_CTYPE");
    ASSERT_EQ(built, "");
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "de_DE.UTF-8"), nullptr);
    ASSERT_TRUE(SetLayout("de"));
    Key key = MakeKey(kKeyQuote, &m_controller);
    EXPECT_EQ(key.button->text(), QString::fromUtf8("\xC3\xA4"));
    key.button->UpdateFace(CKeyButton::STATE_SHIFT);
    EXPECT_EQ(key.button->text(), QString::fromUtf8("\xC3\x84"));
    EXPECT_TRUE(key.button->isEnabled());
    std::setlocale(LC_CTYPE, previous.c_str());
}

struct PictureCase {
    int keyCode;
    int picture;
    bool holdKey;
};

TEST_F(KeyFaceTest, PictureKeysKeepTheirPictureInEveryState)
{
    const PictureCase cases[] = {
        {9, 9, false},     {22, 22, false},   {23, 23, false},   {36, 36, false},   {37, 37, true},
        {50, 50, true},    {62, 62, true},    {64, 64, true},    {65, 65, false},   {66, 66, false},
        {105, 109, true},  {108, 108, true},  {109, 109, true},  {110, 110, false}, {111, 111, false},
        {112, 112, false}, {113, 113, false}, {114, 114, false}, {115, 115, false}, {116, 116, false},
        {117, 117, false}, {118, 118, false}, {119, 119, false}, {133, 133, true},  {134, 134, true},
        {135, 135, false},
    };
    const unsigned int states[] = {0, CKeyButton::STATE_SHIFT, CKeyButton::STATE_LOCK, CKeyButton::STATE_MOD5,
                                   CKeyButton::STATE_SHIFT | CKeyButton::STATE_LOCK | CKeyButton::STATE_MOD5};
    ASSERT_TRUE(SetLayout("us"));
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.keyCode);
        const QImage expected = Picture(QIcon(QStringLiteral(":%1").arg(c.picture)));
        ASSERT_FALSE(expected.isNull());
        Key key = MakeKey(c.keyCode, &m_controller);
        EXPECT_FALSE(key.button->IsKeyPrintable());
        EXPECT_EQ(key.button->IsHoldKey(), c.holdKey);
        EXPECT_NE(key.button->m_keyFaceIcon, nullptr);
        EXPECT_EQ(key.button->m_faceIcon, key.button->m_keyFaceIcon);
        for (unsigned int state : states) {
            key.button->UpdateFace(state);
            EXPECT_EQ(Picture(key.button->icon()), expected) << "state " << state;
            EXPECT_EQ(key.button->text(), QString()) << "state " << state;
            EXPECT_EQ(key.button->m_faceIcon, key.button->m_keyFaceIcon);
        }
    }
}

TEST_F(KeyFaceTest, RightCtrlOfTheEvdevKeymapIsAHoldKeyWithTheCtrlPicture)
{
    Key ctrl = MakeKey(105, &m_controller);
    EXPECT_TRUE(ctrl.button->IsHoldKey());
    EXPECT_EQ(Picture(ctrl.button->icon()), Picture(QIcon(QStringLiteral(":109"))));
    EXPECT_NE(Picture(ctrl.button->icon()), Picture(QIcon(QStringLiteral(":105"))));
}

struct TextCase {
    int keyCode;
    const char* text;
    int pointSize;
    bool holdKey;
};

TEST_F(KeyFaceTest, TextKeysKeepTheirTextAndFontInEveryState)
{
    const TextCase cases[] = {
        {78, "ScrLK", 6, false},
        {107, "PrtScn", 6, false},
        {127, "Pause", 6, false},
        {CKeyButton::KEYCODE_FN, "Fn", 9, true},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.keyCode);
        Key key = MakeKey(c.keyCode, &m_controller);
        EXPECT_FALSE(key.button->IsKeyPrintable());
        EXPECT_EQ(key.button->IsHoldKey(), c.holdKey);
        for (unsigned int state : {0u, 1u, 2u, 0x80u}) {
            key.button->UpdateFace(state);
            EXPECT_EQ(key.button->text(), QString::fromLatin1(c.text));
            EXPECT_EQ(key.button->font().family(), QStringLiteral("AnyStyle"));
            EXPECT_EQ(key.button->font().pointSize(), c.pointSize);
            EXPECT_EQ(key.button->font().weight(), 50);
            EXPECT_FALSE(key.button->font().italic());
            EXPECT_TRUE(key.button->icon().isNull());
        }
    }
}

TEST_F(KeyFaceTest, OtherKeysArePrintableAndNoHoldKeys)
{
    for (int keyCode : {10, 24, kKeyA, 49, 94, 104, 106, 0}) {
        SCOPED_TRACE(keyCode);
        Key key = MakeKey(keyCode, &m_controller);
        EXPECT_TRUE(key.button->IsKeyPrintable());
        EXPECT_FALSE(key.button->IsHoldKey());
        EXPECT_EQ(key.button->m_keyFaceIcon, nullptr);
    }
}

TEST_F(KeyFaceTest, AKeyGivenByScanCodeIsEmptyAndDisabled)
{
    auto model = KeyModel(kKeyA, 0, 40, 30);
    CKeyButton button(model.get(), &m_controller, 36);
    EXPECT_EQ(button.GetKeyCode(), 0);
    EXPECT_TRUE(button.IsKeyPrintable());
    EXPECT_EQ(button.text(), QString());
    EXPECT_FALSE(button.isEnabled());
}

TEST_F(KeyFaceTest, WithoutDisplayAKeyKeepsItsFace)
{
    ASSERT_TRUE(SetLayout("us"));
    Key labelled = MakeKey(kKeyA, &m_controller);
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    labelled.button->UpdateFace(CKeyButton::STATE_SHIFT);
    EXPECT_EQ(labelled.button->text(), QStringLiteral("a"));
    EXPECT_TRUE(labelled.button->isEnabled());
    Key fresh = MakeKey(kKeyA, &m_controller);
    EXPECT_EQ(fresh.button->text(), QString());
    setenv("DISPLAY", display.c_str(), 1);
}

TEST_F(KeyFaceTest, TheModelGivesCodeModifierAndWidthTheLevelTheHeight)
{
    auto model = KeyModel(kKeyA, kModifierShift, 52);
    CKeyButton button(model.get(), &m_controller, 44);
    EXPECT_EQ(button.objectName(), QStringLiteral("OnScreenKeyButton"));
    EXPECT_EQ(button.GetKeyCode(), kKeyA);
    EXPECT_EQ(button.GetModifier(), kModifierShift);
    EXPECT_EQ(button.size(), QSize(52, 44));
    EXPECT_EQ(button.m_toolModel, model.get());
    EXPECT_EQ(button.m_keyModel, model.get());
    EXPECT_EQ(button.m_baseController, &m_controller);
    EXPECT_FALSE(button.IsLatched());
    EXPECT_TRUE(button.m_pressRect.isNull());

    CKeyButton bare(nullptr, &m_controller, 44);
    EXPECT_EQ(bare.objectName(), QStringLiteral("OnScreenKeyButton"));
    EXPECT_EQ(bare.GetKeyCode(), 0);
    EXPECT_EQ(bare.m_baseController, nullptr);
    EXPECT_EQ(bare.text(), QString());
}

TEST_F(KeyFaceTest, FacesAreSavedForReview)
{
    const std::string built = zbtest::BuildSandboxLocale("de_DE.UTF-8", "LC_CTYPE");
    ASSERT_EQ(built, "");
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "de_DE.UTF-8"), nullptr);
    for (const char* layout : {"us", "de"}) {
        ASSERT_TRUE(SetLayout(layout));
        QWidget row;
        auto* box = new QHBoxLayout(&row);
        std::vector<std::unique_ptr<CKeyToolModel>> models;
        const int codes[] = {9, kKeyA, kKeyQ, kKeySeven, kKeyEqual, kKeyQuote, kKeyF1, 22, 36, 37, 50, 66,
                             78, 105, 107, 111, 127, 133, CKeyButton::KEYCODE_FN};
        for (int code : codes) {
            models.push_back(KeyModel(code, 0, 44));
            box->addWidget(new CKeyButton(models.back().get(), &m_controller, 44));
        }
        auto* shifted = new CKeyButton(models[3].get(), &m_controller, 44);
        shifted->UpdateFace(CKeyButton::STATE_SHIFT);
        box->addWidget(shifted);
        ASSERT_TRUE(ShowAt(row, QPoint(20, 20)));
        EXPECT_TRUE(buttontest::SaveScreenshot(row, std::string("key-faces-") + layout));
    }
    std::setlocale(LC_CTYPE, previous.c_str());
}

// A key shown on the screen, pressed and released by the real pointer.
class KeyMouseTest : public ButtonXvfbTest {
protected:
    void SetUp() override
    {
        ButtonXvfbTest::SetUp();
        m_key = MakeKey(kKeyA, &m_controller, 0, 50);
        m_key.model->m_size = 60;
        m_key.button = std::make_unique<CKeyButton>(m_key.model.get(), &m_controller, 50);
        ASSERT_EQ(m_key.button->size(), QSize(60, 50));
        ASSERT_TRUE(ShowAt(*m_key.button, QPoint(300, 300)));
    }
    void TearDown() override
    {
        Xdotool({"mouseup", "1", "mouseup", "3"});
        m_key.button.reset();
        ButtonXvfbTest::TearDown();
    }

    CKeyButton& Button() { return *m_key.button; }
    QPoint At(QPoint local) { return Button().mapToGlobal(local); }
    QPoint Centre() { return At(QPoint(30, 25)); }
    bool PressAt(QPoint global, const char* mouseButton)
    {
        return MovePointer(global) && Xdotool({"mousedown", mouseButton}) &&
               EventuallyHandlingEvents([&] { return Button().m_pointerDown; }, kButtonWaitMs);
    }
    bool ReleaseButton(const char* mouseButton)
    {
        return Xdotool({"mouseup", mouseButton}) &&
               EventuallyHandlingEvents([&] { return !Button().m_pointerDown; }, kButtonWaitMs);
    }

    RecordingController m_controller;
    Key m_key;
};

TEST_F(KeyMouseTest, ALeftClickShowsTheKeyDownAndReportsOnlyTheRelease)
{
    QSignalSpy pressed(&Button(), SIGNAL(pressed()));
    QSignalSpy released(&Button(), SIGNAL(released()));
    QSignalSpy clicked(&Button(), SIGNAL(clicked()));
    ASSERT_TRUE(PressAt(Centre(), "1"));
    EXPECT_TRUE(Button().isDown());
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(Button().m_pressRect, Button().contentsRect());
    EXPECT_EQ(m_controller.Count("KeyButtonUp"), 0);

    ASSERT_TRUE(ReleaseButton("1"));
    EXPECT_EQ(m_controller.Count("KeyButtonUp"), 1);
    EXPECT_EQ(m_controller.Last("KeyButtonUp")->subject, &Button());
    EXPECT_EQ(released.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(m_controller.Count("OnButtonClick"), 0);
    EXPECT_TRUE(Button().isDown());
}

TEST_F(KeyMouseTest, ARightClickReportsTheReleaseWithoutDrawingTheKeyDown)
{
    QSignalSpy pressed(&Button(), SIGNAL(pressed()));
    ASSERT_TRUE(PressAt(Centre(), "3"));
    EXPECT_FALSE(Button().isDown());
    EXPECT_EQ(pressed.count(), 0);
    ASSERT_TRUE(ReleaseButton("3"));
    EXPECT_EQ(m_controller.Count("KeyButtonUp"), 1);
    EXPECT_FALSE(Button().isDown());
}

TEST_F(KeyMouseTest, ASlideIsReportedOnlyWhileDownAndNeverShowsATip)
{
    Button().SetToolTip(QStringLiteral("never"));
    ASSERT_TRUE(MovePointer(At(QPoint(10, 10))));
    ASSERT_TRUE(MovePointer(At(QPoint(20, 20))));
    QApplication::processEvents();
    EXPECT_EQ(m_controller.Count("OnHoldKeyButtonChange"), 0);
    EXPECT_FALSE(Button().m_toolTipPending);

    ASSERT_TRUE(PressAt(Centre(), "1"));
    const QPoint inside = At(QPoint(45, 40));
    const QPoint outside = At(QPoint(200, 150));
    ASSERT_TRUE(MovePointer(inside));
    ASSERT_TRUE(EventuallyHandlingEvents(
        [&] { return m_controller.Last("OnHoldKeyButtonChange") &&
                     m_controller.Last("OnHoldKeyButtonChange")->globalPos == inside; },
        kButtonWaitMs));
    EXPECT_EQ(m_controller.Last("OnHoldKeyButtonChange")->subject, &Button());
    ASSERT_TRUE(MovePointer(outside));
    ASSERT_TRUE(EventuallyHandlingEvents(
        [&] { return m_controller.Last("OnHoldKeyButtonChange")->globalPos == outside; }, kButtonWaitMs));
    EXPECT_FALSE(Button().m_toolTipPending);

    ASSERT_TRUE(ReleaseButton("1"));
    const int slides = m_controller.Count("OnHoldKeyButtonChange");
    ASSERT_TRUE(MovePointer(Centre()));
    QApplication::processEvents();
    EXPECT_EQ(m_controller.Count("OnHoldKeyButtonChange"), slides);
}

struct ReleaseCase {
    QPoint local;
    bool reported;
};

TEST_F(KeyMouseTest, OnlyAReleaseInsideThePressRectangleIsReported)
{
    const ReleaseCase cases[] = {
        {QPoint(59, 49), true},  {QPoint(0, 0), true},    {QPoint(59, 0), true},  {QPoint(0, 49), true},
        {QPoint(60, 49), false}, {QPoint(59, 50), false}, {QPoint(-1, 0), false}, {QPoint(0, -1), false},
        {QPoint(400, 300), false},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.local.x()) + "," + std::to_string(c.local.y()));
        m_controller.Clear();
        Button().setDown(false);
        ASSERT_TRUE(PressAt(Centre(), "1"));
        ASSERT_TRUE(MovePointer(At(c.local)));
        ASSERT_TRUE(EventuallyHandlingEvents(
            [&] { return m_controller.Last("OnHoldKeyButtonChange") &&
                         m_controller.Last("OnHoldKeyButtonChange")->globalPos == At(c.local); },
            kButtonWaitMs));
        ASSERT_TRUE(ReleaseButton("1"));
        QApplication::processEvents();
        EXPECT_EQ(m_controller.Count("KeyButtonUp"), c.reported ? 1 : 0);
        EXPECT_FALSE(Button().m_pointerDown);
    }
}

struct ContainsCase {
    QPoint offset;  // from the key's top-left corner on the screen
    bool inside;
};

TEST_F(KeyMouseTest, ContainsLeavesOutTheLeftColumnAndTopRow)
{
    const ContainsCase cases[] = {
        {QPoint(0, 0), false},   {QPoint(1, 1), true},    {QPoint(0, 20), false}, {QPoint(20, 0), false},
        {QPoint(59, 49), true},  {QPoint(60, 20), false}, {QPoint(20, 50), false}, {QPoint(30, 25), true},
        {QPoint(-5, 25), false}, {QPoint(59, 1), true},   {QPoint(1, 49), true},
    };
    const QPoint corner = Button().mapToGlobal(Button().contentsRect().topLeft());
    for (const ContainsCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset.x()) + "," + std::to_string(c.offset.y()));
        EXPECT_EQ(Button().IfContains(corner + c.offset), c.inside);
    }
}

TEST_F(KeyMouseTest, LatchAndUnlatchAreCountedByTheController)
{
    m_controller.Clear();
    Button().HoldMouseUpEvent();
    EXPECT_TRUE(Button().IsLatched());
    EXPECT_TRUE(Button().isDown());
    Button().ReleaseKey();
    EXPECT_FALSE(Button().IsLatched());
    EXPECT_FALSE(Button().isDown());
    std::vector<int> flags;
    for (const buttontest::HookCall& call : m_controller.m_calls)
        if (call.hook == "SetIsKeyboardModifierUsed")
            flags.push_back(call.value);
    EXPECT_EQ(flags, (std::vector<int>{1, 0}));

    auto model = KeyModel(50);
    CKeyButton alone(model.get(), nullptr, 30);
    alone.HoldMouseUpEvent();
    EXPECT_TRUE(alone.IsLatched());
    EXPECT_TRUE(alone.isDown());
    alone.ReleaseKey();
    EXPECT_FALSE(alone.IsLatched());
    EXPECT_FALSE(alone.isDown());
}

TEST_F(KeyMouseTest, TheFocusMovingOnLeavesEveryKeyLookingAsItWas)
{
    QWidget row;
    auto* box = new QHBoxLayout(&row);
    auto shiftModel = KeyModel(50, 0, 40);
    auto letterModel = KeyModel(kKeyA, 0, 40);
    auto* shift = new CKeyButton(shiftModel.get(), &m_controller, 40);
    auto* letter = new CKeyButton(letterModel.get(), &m_controller, 40);
    box->addWidget(shift);
    box->addWidget(letter);
    ASSERT_TRUE(ShowAt(row, QPoint(500, 500)));
    const auto focusOn = [&](QWidget* widget) {
        widget->setFocus();
        return EventuallyHandlingEvents([&] { return widget->hasFocus(); }, kButtonWaitMs);
    };

    ASSERT_TRUE(focusOn(shift));
    shift->HoldMouseUpEvent();
    ASSERT_TRUE(focusOn(letter));
    EXPECT_TRUE(shift->IsLatched());
    EXPECT_TRUE(shift->isDown());
    EXPECT_FALSE(letter->isDown());

    // The whole window losing the focus changes no look either.
    letter->setDown(true);
    QWidget other;
    ASSERT_TRUE(ShowAt(other, QPoint(100, 500)));
    ASSERT_TRUE(EventuallyHandlingEvents([&] { return !letter->hasFocus(); }, kButtonWaitMs));
    EXPECT_TRUE(letter->isDown());
    EXPECT_TRUE(shift->isDown());

    shift->ReleaseKey();
    EXPECT_FALSE(shift->isDown());
}

TEST_F(KeyMouseTest, FocusGoesToTheControllerAndNullEventsAreIgnored)
{
    // Showing the key may already have given it the focus.
    const int before = m_controller.Count("OnKeyButtonFocusIn");
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    Button().focusInEvent(&focus);
    EXPECT_EQ(m_controller.Count("OnKeyButtonFocusIn"), before + 1);

    m_controller.Clear();
    Button().mousePressEvent(nullptr);
    Button().mouseMoveEvent(nullptr);
    Button().mouseReleaseEvent(nullptr);
    Button().focusInEvent(nullptr);
    Button().focusOutEvent(nullptr);
    EXPECT_TRUE(m_controller.m_calls.empty());
    EXPECT_FALSE(Button().m_pointerDown);
    EXPECT_FALSE(Button().isDown());
}

TEST_F(KeyMouseTest, WithoutControllerTheKeyOnlyLooksPressed)
{
    auto model = KeyModel(kKeyA, 0, 60);
    CKeyButton alone(model.get(), nullptr, 50);
    ASSERT_TRUE(ShowAt(alone, QPoint(500, 500)));
    ASSERT_TRUE(MovePointer(alone.mapToGlobal(QPoint(30, 25))));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    ASSERT_TRUE(EventuallyHandlingEvents([&] { return alone.m_pointerDown && alone.isDown(); }, kButtonWaitMs));
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    ASSERT_TRUE(EventuallyHandlingEvents([&] { return !alone.m_pointerDown; }, kButtonWaitMs));
    EXPECT_EQ(m_controller.Count("KeyButtonUp"), 0);
    EXPECT_EQ(m_controller.Count("OnHoldKeyButtonChange"), 0);
}

}  // namespace keybuttontest
