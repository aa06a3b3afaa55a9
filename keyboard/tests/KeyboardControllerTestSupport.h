#pragma once
// What the keyboard controller's tests share: a case on its own X server with the real
// controller, its window and key buttons, and a probe window that holds the X focus and logs the
// keys it gets. Keys are tapped through the buttons' own mouse handlers, or by xdotool where the
// pointer is the point. GUI thread only.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "ButtonTestSupport.h"
#include "KeyButton.h"
#include "KeyProbe.h"
#include "KeyboardController.h"
#include "KeyboardWnd.h"
#include "QtEventually.h"
#include "SettingsStore.h"
#include "ToolCaption.h"

namespace kbctltest {

using keyprobe::Down;
using keyprobe::KeyEvents;
using keyprobe::Up;

constexpr int kWaitMs = 10000;
// How long a step that must send nothing is watched.
constexpr int kQuietMs = 400;

inline void StoreSetting(const wchar_t* name, int value)
{
    ASSERT_EQ(0u, WritePreferenceInt(1, CAtlString(L"KeyboardSettings"), CAtlString(name), value,
                                     CAtlString(L"com.korvix.Registry")));
}

// The stored value, -1 when there is none.
inline int StoredSetting(const wchar_t* name)
{
    unsigned long status = 0;
    const int value = GetPreferenceInt(1, CAtlString(L"KeyboardSettings"), CAtlString(name), -1, status,
                                       CAtlString(L"com.korvix.Registry"));
    return status == 0 ? value : -1;
}

inline void Pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class KeyboardControllerCase : public buttontest::ButtonXvfbTest {
protected:
    void SetUp() override
    {
        buttontest::ButtonXvfbTest::SetUp();
        QCoreApplication::setOrganizationName(QStringLiteral("ZENTA Technologies"));
    }
    void TearDown() override
    {
        m_controller.reset();
        m_probe.reset();
        if (m_keymapChanged)
            keyprobe::SetKeymap("us");
        buttontest::ButtonXvfbTest::TearDown();
    }

    // Builds the controller from the stored settings, shows its window and puts the probe in front
    // holding the focus.
    void Start()
    {
        m_controller = std::make_unique<CKeyboardController>();
        ASSERT_TRUE(m_controller->ShowWindow());
        CKeyboardWnd* window = m_controller->GetKeyboardWnd();
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, kWaitMs));
        m_probe = std::make_unique<keyprobe::KeyProbe>();
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_probe->TakeFocus(); }, kWaitMs));
    }

    CKeyboardWnd* Window() const { return m_controller->GetKeyboardWnd(); }

    // The first key button of the window with the keycode.
    CKeyButton* Key(int keycode) const
    {
        for (CKeyButton* key : Window()->findChildren<CKeyButton*>(QStringLiteral("OnScreenKeyButton")))
            if (key->GetKeyCode() == keycode)
                return key;
        ADD_FAILURE() << "the layout has no key " << keycode;
        return nullptr;
    }
    std::vector<CKeyButton*> Keys() const
    {
        std::vector<CKeyButton*> keys;
        for (CKeyButton* key : Window()->findChildren<CKeyButton*>(QStringLiteral("OnScreenKeyButton")))
            keys.push_back(key);
        return keys;
    }

    // A press and a release in the middle of the key, through its own handlers.
    static void Tap(CKeyButton* key)
    {
        ASSERT_NE(nullptr, key);
        const QPoint centre = key->rect().center();
        QTest::mousePress(key, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(key, Qt::LeftButton, Qt::NoModifier, centre);
    }
    void TapKeycodes(const std::vector<int>& keycodes)
    {
        for (int keycode : keycodes)
            Tap(Key(keycode));
    }

    KeyEvents Take(size_t count) { return m_probe->Take(count, kWaitMs, Pump); }
    KeyEvents TakeAll() { return m_probe->TakeAll(kQuietMs, Pump); }

    // Sets the X keymap of the case's display; put back to "us" at the end.
    bool SetKeymap(const std::string& layout, const std::string& variant = std::string())
    {
        m_keymapChanged = true;
        return keyprobe::SetKeymap(layout, variant);
    }

    QString CaptionTitle() const
    {
        return Window()->Caption() ? Window()->Caption()->GetCaptionTitle() : QString();
    }

    std::unique_ptr<CKeyboardController> m_controller;
    std::unique_ptr<keyprobe::KeyProbe> m_probe;
    bool m_keymapChanged = false;
};

}  // namespace kbctltest
