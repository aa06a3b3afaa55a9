// Keys typed on the on-screen keyboard as the application holding the X focus gets them: the
// order of presses and releases for plain, shifted, latched, Alt and FN keys, the faces under
// latched modifiers, Caps Lock, the Simple Caps kind, closing with latched keys, and slides.

#include "KeyboardControllerTestSupport.h"

#include <QCursor>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "KeyToolModel.h"
#include "LayoutModel.h"
#include "TestSandbox.h"
#include "ZENTAToolWindow.h"

namespace keyinjectiontest {

using namespace kbctltest;
using keyprobe::Describe;

constexpr int kA = 38;
constexpr int kS = 39;
constexpr int kD = 40;
constexpr int kQ = 24;
constexpr int kDigit1 = 10;
constexpr int kLeftCtrl = 37;
constexpr int kRightCtrl = 105;
constexpr int kLeftShift = 50;
constexpr int kLeftAlt = 64;
constexpr int kAltGr = 108;
constexpr int kCapsLock = 66;
constexpr int kFn = 254;

class KeyInjectionCase : public KeyboardControllerCase {};

// --- The order of the events -------------------------------------------------------------

struct OrderRow {
    const char* what;
    std::vector<int> taps;
    KeyEvents expected;
};

const OrderRow kOrderRows[] = {
    {"plain key", {kA}, {Down(kA), Up(kA)}},
    {"Shift, then a key", {kLeftShift, kA}, {Down(kLeftShift), Down(kA), Up(kA), Up(kLeftShift)}},
    // The server drops the release of a key that is not down: the last "up 64" of the table.
    {"Alt, then a key", {kLeftAlt, kA}, {Down(kLeftAlt), Down(kA), Up(kLeftAlt), Up(kA)}},
    {"FN, then 1", {kFn, kDigit1}, {Down(67), Up(67)}},
    {"Caps Lock", {kCapsLock, kCapsLock}, {Down(kCapsLock), Up(kCapsLock), Down(kCapsLock), Up(kCapsLock)}},
    {"a latched hold key released again", {kLeftShift, kLeftShift}, {Down(kLeftShift), Up(kLeftShift)}},
    {"FN latched and released again", {kFn, kFn}, {}},
    {"left Ctrl, then a key", {kLeftCtrl, kA}, {Down(kLeftCtrl), Down(kA), Up(kA), Up(kLeftCtrl)}},
    {"right Ctrl (105) holds as left Ctrl does", {kRightCtrl, kA},
     {Down(kRightCtrl), Down(kA), Up(kA), Up(kRightCtrl)}},
    {"Shift and Ctrl, then a key", {kLeftShift, kLeftCtrl, kA},
     {Down(kLeftShift), Down(kLeftCtrl), Down(kA), Up(kA), Up(kLeftShift), Up(kLeftCtrl)}},
    // The pending Alt outlives its key's second release.
    {"Alt released twice, then a key", {kLeftAlt, kLeftAlt, kA},
     {Down(kLeftAlt), Down(kA), Up(kLeftAlt), Up(kA)}},
    {"left Alt, then right Alt clears the pending Alt", {kLeftAlt, kAltGr, kA}, {Down(kA), Up(kA)}},
};

class KeyOrderCase : public KeyboardControllerCase, public ::testing::WithParamInterface<OrderRow> {};

TEST_P(KeyOrderCase, TheFocusedWindowGetsTheRowsEventsInOrder)
{
    const OrderRow& row = GetParam();
    Start();
    TapKeycodes(row.taps);
    const KeyEvents got = row.expected.empty() ? TakeAll() : Take(row.expected.size());
    EXPECT_EQ(Describe(row.expected), Describe(got));
    EXPECT_EQ(Describe({}), Describe(TakeAll())) << "more than the row's events";
    EXPECT_EQ(0, m_controller->m_heldModifierCount);
    for (CKeyButton* key : Keys())
        EXPECT_FALSE(key->IsLatched()) << "key " << key->GetKeyCode() << " stays latched";
    EXPECT_TRUE(m_probe->HasFocus());
}

std::string RowName(const ::testing::TestParamInfo<OrderRow>& info)
{
    std::string name;
    for (const char* at = info.param.what; *at; ++at)
        if (std::isalnum(static_cast<unsigned char>(*at)))
            name += *at;
    return name;
}

INSTANTIATE_TEST_SUITE_P(KeyInjectionEventOrder, KeyOrderCase, ::testing::ValuesIn(kOrderRows), RowName);

TEST_F(KeyInjectionCase, AKeyTypedWithShiftHasShiftAroundItsPressOnly)
{
    Start();
    CKeyToolModel model(48, 0, kA, 2, CAtlString(L""), false, Color(), 0, 0, 0);
    CKeyButton shifted(&model, m_controller.get(), 48);
    ASSERT_EQ(2, shifted.GetModifier());
    Tap(&shifted);
    EXPECT_EQ(Describe({Down(kLeftShift), Down(kA), Up(kLeftShift), Up(kA)}), Describe(Take(4)));
}

TEST_F(KeyInjectionCase, ALatchedHoldKeyStaysDownUntilTheNextKey)
{
    Start();
    CKeyButton* shift = Key(kLeftShift);
    Tap(shift);
    EXPECT_EQ(Describe({Down(kLeftShift)}), Describe(Take(1)));
    EXPECT_TRUE(shift->IsLatched());
    EXPECT_TRUE(shift->isDown());
    EXPECT_EQ(1, m_controller->m_heldModifierCount);
    Tap(Key(kA));
    Take(3);
    EXPECT_FALSE(shift->IsLatched());
    EXPECT_FALSE(shift->isDown());
    EXPECT_FALSE(Key(kA)->isDown());
    EXPECT_EQ(0, m_controller->m_heldModifierCount);
}

// --- FN ------------------------------------------------------------------------------------

TEST_F(KeyInjectionCase, FnMakesTheDigitRowTheFunctionKeysAndLeavesOtherKeys)
{
    Start();
    for (int digit = 10; digit <= 19; ++digit) {
        SCOPED_TRACE(digit);
        TapKeycodes({kFn, digit});
        EXPECT_EQ(Describe({Down(digit + 57), Up(digit + 57)}), Describe(Take(2)));
        EXPECT_FALSE(m_controller->m_fnActive);
    }
    TapKeycodes({kFn, kA});
    EXPECT_EQ(Describe({Down(kA), Up(kA)}), Describe(Take(2)));
    EXPECT_EQ(Describe({}), Describe(TakeAll())) << "FN itself reached X";
    EXPECT_FALSE(Key(kFn)->IsLatched());
}

// --- Faces ---------------------------------------------------------------------------------

struct FaceRow {
    const char* layout;
    const char* variant;
    int latch;
    int key;
    const char* plain;
    const char* latched;
};

const FaceRow kFaceRows[] = {
    {"us", "", kLeftShift, kA, "a", "A"},
    {"us", "", kLeftShift, kDigit1, "1", "!"},
    {"de", "nodeadkeys", kAltGr, kQ, "q", "@"},
};

TEST_F(KeyInjectionCase, FacesFollowTheLatchedShiftAndAltGr)
{
    Start();
    for (const FaceRow& row : kFaceRows) {
        SCOPED_TRACE(std::string(row.layout) + " " + row.variant + " latch " + std::to_string(row.latch));
        ASSERT_TRUE(SetKeymap(row.layout, row.variant));
        m_controller->UpdateKeyPanel();
        CKeyButton* key = Key(row.key);
        EXPECT_EQ(QString::fromUtf8(row.plain), key->text());
        Tap(Key(row.latch));
        Take(1);
        EXPECT_EQ(QString::fromUtf8(row.latched), key->text());
        EXPECT_TRUE(buttontest::SaveScreenshot(*Window(), std::string("keyboard-") + row.layout + "-latched-" +
                                                             std::to_string(row.latch) + "-" +
                                                             std::to_string(row.key)));
        Tap(Key(row.latch));
        Take(1);
        EXPECT_EQ(QString::fromUtf8(row.plain), key->text()) << "the face stays latched";
    }
}

// --- Caps Lock -----------------------------------------------------------------------------

TEST_F(KeyInjectionCase, CapsLockTurnsTheLedOnAndOffAndRelabelsTheLetters)
{
    Start();
    ASSERT_FALSE(keyprobe::CapsLockLed());
    Tap(Key(kCapsLock));
    Take(2);
    EXPECT_TRUE(keyprobe::CapsLockLed());
    EXPECT_TRUE(m_controller->IsCapsLockOn());
    EXPECT_TRUE(m_controller->m_capsLockOn);
    EXPECT_EQ(QStringLiteral("A"), Key(kA)->text());
    Tap(Key(kCapsLock));
    Take(2);
    EXPECT_FALSE(keyprobe::CapsLockLed());
    EXPECT_FALSE(m_controller->m_capsLockOn);
    EXPECT_EQ(QStringLiteral("a"), Key(kA)->text());
}

TEST_F(KeyInjectionCase, CapsLockTurnedOffUnderALatchedShiftRelabelsTheLetters)
{
    Start();
    Tap(Key(kCapsLock));
    Take(2);
    ASSERT_TRUE(keyprobe::CapsLockLed());
    Tap(Key(kLeftShift));
    Take(1);
    Tap(Key(kCapsLock));
    EXPECT_EQ(Describe({Down(kCapsLock), Up(kCapsLock), Up(kLeftShift)}), Describe(Take(3)));
    EXPECT_FALSE(keyprobe::CapsLockLed());
    EXPECT_FALSE(m_controller->m_capsLockOn);
    EXPECT_EQ(QStringLiteral("a"), Key(kA)->text());
}

TEST_F(KeyInjectionCase, SimpleCapsSwitchesCapsLockOffAtLoadAndBeforeEveryKey)
{
    StoreSetting(L"KeyboardLayout", CKeyboardController::kSimpleCaps);
    keyprobe::PressAndRelease(kCapsLock);
    ASSERT_TRUE(keyprobe::CapsLockLed());
    Start();
    EXPECT_FALSE(keyprobe::CapsLockLed()) << "on at load";

    keyprobe::PressAndRelease(kCapsLock);
    ASSERT_TRUE(keyprobe::CapsLockLed());
    ASSERT_EQ(Describe({Down(kCapsLock), Up(kCapsLock)}), Describe(Take(2))) << "the test's own Caps Lock";
    CKeyButton* plain = nullptr;
    for (CKeyButton* key : Keys())
        if (!key->IsHoldKey() && key->GetModifier() == 0 && key->GetKeyCode() != kCapsLock &&
            key->GetKeyCode() != kFn && key->GetKeyCode() != 0) {
            plain = key;
            break;
        }
    ASSERT_NE(nullptr, plain);
    Tap(plain);
    const int k = plain->GetKeyCode();
    EXPECT_EQ(Describe({Down(kCapsLock), Up(kCapsLock), Down(k), Up(k)}), Describe(Take(4)));
    EXPECT_FALSE(keyprobe::CapsLockLed()) << "on before the key";
}

// --- Closing and new layouts --------------------------------------------------------------

// What takes the latched keys away: the window closing, or a new document replacing the panels.
struct LatchEndRow {
    const char* what;
    void (*end)(CKeyboardController*);
    bool typesAfter;  // the keyboard is still there to type on
};

const LatchEndRow kLatchEndRows[] = {
    {"closing the window", [](CKeyboardController* c) { c->GetKeyboardWnd()->close(); }, false},
    {"another layout kind", [](CKeyboardController* c) { c->OnLayoutChange(102); }, true},
};

class LatchEndCase : public KeyboardControllerCase, public ::testing::WithParamInterface<LatchEndRow> {};

TEST_P(LatchEndCase, ReleasesEveryLatchedKeyOnX)
{
    const LatchEndRow& row = GetParam();
    Start();
    TapKeycodes({kLeftShift, kLeftCtrl, kFn});
    EXPECT_EQ(Describe({Down(kLeftShift), Down(kLeftCtrl)}), Describe(Take(2)));
    row.end(m_controller.get());
    KeyEvents released = Take(2);
    std::sort(released.begin(), released.end(),
              [](const keyprobe::KeyEvent& a, const keyprobe::KeyEvent& b) { return a.keycode < b.keycode; });
    EXPECT_EQ(Describe({Up(kLeftCtrl), Up(kLeftShift)}), Describe(released));
    EXPECT_EQ(Describe({}), Describe(TakeAll()));
    for (int keycode : {kLeftShift, kLeftCtrl, kFn})
        EXPECT_FALSE(Key(keycode)->IsLatched()) << keycode;
    EXPECT_EQ(0, m_controller->m_heldModifierCount);
    EXPECT_FALSE(m_controller->m_shiftHeld);
    if (!row.typesAfter)
        return;
    // Nothing of the old latches is left around the next key, nor FN on the digit.
    TapKeycodes({kDigit1, kA});
    EXPECT_EQ(Describe({Down(kDigit1), Up(kDigit1), Down(kA), Up(kA)}), Describe(Take(4)));
    EXPECT_EQ(Describe({}), Describe(TakeAll()));
}

INSTANTIATE_TEST_SUITE_P(KeyInjectionLatchesEnd, LatchEndCase, ::testing::ValuesIn(kLatchEndRows),
                         [](const ::testing::TestParamInfo<LatchEndRow>& info) {
                             std::string name;
                             for (const char* at = info.param.what; *at; ++at)
                                 if (std::isalnum(static_cast<unsigned char>(*at)))
                                     name += *at;
                             return name;
                         });

TEST_F(KeyInjectionCase, AnotherLayoutKindClearsAPendingAlt)
{
    Start();
    Tap(Key(kLeftAlt));
    EXPECT_EQ(Describe({}), Describe(TakeAll()));
    m_controller->OnLayoutChange(102);
    EXPECT_FALSE(m_controller->m_altLatched);
    Tap(Key(kA));
    EXPECT_EQ(Describe({Down(kA), Up(kA)}), Describe(Take(2)));
    EXPECT_EQ(Describe({}), Describe(TakeAll())) << "the old Alt came around the key";
}

// --- Slides --------------------------------------------------------------------------------

QPoint Centre(CKeyButton* key)
{
    return key->mapToGlobal(key->rect().center());
}

bool PointerButton(const char* what)
{
    return buttontest::Xdotool({what, "1"});
}

// Presses the pointer on `pressed` and slides it onto `slidOn`, which takes the press over.
void PressAndSlide(CKeyButton* pressed, CKeyButton* slidOn)
{
    ASSERT_TRUE(buttontest::MovePointer(Centre(pressed)));
    ASSERT_TRUE(PointerButton("mousedown"));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return pressed->isDown(); }, kWaitMs));
    ASSERT_TRUE(buttontest::MovePointer(Centre(slidOn)));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return slidOn->isDown() && !pressed->isDown(); }, kWaitMs));
}

TEST_F(KeyInjectionCase, ASlideReleasedOffTheKeysSendsNothingAndTheNextTapSendsItsOwnKey)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(PressAndSlide(Key(kA), Key(kS)));
    const QRect frame = Window()->frameGeometry();
    ASSERT_TRUE(buttontest::MovePointer(QPoint(frame.right() + 40, frame.bottom() + 40)));
    ASSERT_TRUE(PointerButton("mouseup"));
    EXPECT_EQ(Describe({}), Describe(TakeAll()));

    CKeyButton* tapped = Key(kD);
    ASSERT_TRUE(buttontest::MovePointer(Centre(tapped)));
    ASSERT_TRUE(PointerButton("click"));
    EXPECT_EQ(Describe({Down(kD), Up(kD)}), Describe(Take(2)));
    EXPECT_TRUE(m_probe->HasFocus());
}

TEST_F(KeyInjectionCase, ASlideReleasedOnAnotherKeySendsNothingAndTheNextTapSendsItsOwnKey)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(PressAndSlide(Key(kA), Key(kS)));
    ASSERT_TRUE(PointerButton("mouseup"));
    EXPECT_EQ(Describe({}), Describe(TakeAll()));

    ASSERT_TRUE(buttontest::MovePointer(Centre(Key(kD))));
    ASSERT_TRUE(PointerButton("click"));
    EXPECT_EQ(Describe({Down(kD), Up(kD)}), Describe(Take(2)));
}

TEST_F(KeyInjectionCase, ASlideBackOntoThePressedKeySendsThatKey)
{
    Start();
    CKeyButton* pressed = Key(kA);
    ASSERT_NO_FATAL_FAILURE(PressAndSlide(pressed, Key(kS)));
    ASSERT_TRUE(buttontest::MovePointer(Centre(pressed) + QPoint(1, 1)));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return pressed->isDown() && !Key(kS)->isDown(); }, kWaitMs));
    ASSERT_TRUE(PointerButton("mouseup"));
    EXPECT_EQ(Describe({Down(kA), Up(kA)}), Describe(Take(2)));
}

// --- Layouts holding other tools --------------------------------------------------------------

TEST_F(KeyInjectionCase, ToolsThatAreNoKeysAreSkippedWhenLatchesAreReleasedAndOnSlides)
{
    Start();
    const std::string path = zbtest::SandboxPath("mixed.zml");
    ASSERT_TRUE(zbtest::WriteText(path,
        "<Canvas><RowPanel x=\"0\" y=\"0\" name=\"main\"><FlowPanel Size=\"40\">"
        "<CommandTool Size=\"40\" ToolID=\"512\"/><KeyTool Size=\"40\" VK=\"50\"/>"
        "<StateTool Size=\"40\" ToolID=\"108\"/><KeyTool Size=\"40\" VK=\"38\"/>"
        "</FlowPanel></RowPanel></Canvas>"));
    std::unique_ptr<CLayoutModel> mixed(
        CLayoutModel::BuildModelFromFile(CZentaFilePath(CAtlString(QString::fromStdString(path))), false));
    ASSERT_NE(nullptr, mixed);
    Window()->ChangeKeyboardLayout(mixed.get());
    auto* rows = Window()->GetToolList();
    ASSERT_NE(nullptr, rows);
    int others = 0;
    QWidget* other = nullptr;
    for (unsigned row = 0; row < rows->GetCount(); ++row)
        for (unsigned i = 0; i < (*rows)[row].GetCount(); ++i)
            if (!dynamic_cast<CKeyButton*>((*rows)[row][i])) {
                ++others;
                other = dynamic_cast<QWidget*>((*rows)[row][i]);
            }
    ASSERT_EQ(2, others) << "the layout's other tools are in the tool list";
    ASSERT_NE(nullptr, other);

    Tap(Key(kLeftShift));
    EXPECT_EQ(Describe({Down(kLeftShift)}), Describe(Take(1)));
    // A slide over a tool that is no key presses nothing and tracks nothing.
    const QPoint over = other->mapToGlobal(other->rect().center());
    QMouseEvent move(QEvent::MouseMove, Key(kA)->mapFromGlobal(over), over, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    m_controller->OnHoldKeyButtonChange(&move, Key(kA));
    EXPECT_EQ(nullptr, m_controller->m_trackedButton);
    m_controller->ReleaseAllModifierKeys(nullptr);
    EXPECT_EQ(Describe({Up(kLeftShift)}), Describe(Take(1)));
    EXPECT_FALSE(Key(kLeftShift)->IsLatched());
    m_controller.reset();
}

// --- Without a connection of its own ---------------------------------------------------------

TEST_F(KeyInjectionCase, WithoutItsOwnConnectionTheControllerSendsNothingAndSaysSoOnce)
{
    // The toolkit keeps its connection; only the controller's own one fails. No display number:
    // any may have a server on the machine (one ran on :4999).
    const std::string display = std::getenv("DISPLAY");
    setenv("DISPLAY", ":no-server", 1);
    testing::internal::CaptureStderr();
    m_controller = std::make_unique<CKeyboardController>();
    setenv("DISPLAY", display.c_str(), 1);
    ASSERT_EQ(nullptr, m_controller->m_display);
    m_controller->ShowWindow();
    m_probe = std::make_unique<keyprobe::KeyProbe>();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_probe->TakeFocus(); }, kWaitMs));

    TapKeycodes({kLeftShift, kA, kCapsLock, kFn, kDigit1, kLeftAlt, kS});
    EXPECT_EQ(Describe({}), Describe(TakeAll()));
    EXPECT_FALSE(m_controller->IsCapsLockOn());
    EXPECT_EQ(QString(), m_controller->GetCurrentKeyboardSymbols());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
    EXPECT_NE(std::string::npos, said.find("keys are not sent")) << said;
}

}  // namespace keyinjectiontest
