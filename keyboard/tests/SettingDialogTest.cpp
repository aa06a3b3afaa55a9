// The keyboard's settings dialog on its own: what it shows of the stored settings, what OK and
// Cancel write, and its fixed size with every text whole.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <map>
#include <memory>
#include <string>

#include "CAtlString.h"
#include "QtTestApplication.h"
#include "SettingDialog.h"
#include "SettingsStore.h"
#include "WidgetChecks.h"

namespace settingdialogtest {

const wchar_t kGroup[] = L"KeyboardSettings";
const wchar_t kDomain[] = L"com.korvix.Registry";

void Store(const wchar_t* name, int value)
{
    ASSERT_EQ(0u, WritePreferenceInt(1, CAtlString(kGroup), CAtlString(name), value, CAtlString(kDomain)));
}

// The stored value, or -1 when there is none.
int Stored(const wchar_t* name)
{
    unsigned long status = 0;
    const int value = GetPreferenceInt(1, CAtlString(kGroup), CAtlString(name), -1, status, CAtlString(kDomain));
    return status == 0 ? value : -1;
}

QRadioButton* Radio(QWidget& dialog, const QString& text)
{
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
        if (radio->text() == text)
            return radio;
    ADD_FAILURE() << "no radio button " << text.toStdString();
    return nullptr;
}

QPushButton* Button(QWidget& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// A radio button takes clicks only on its indicator and text.
QPoint ClickPoint(QAbstractButton* button)
{
    if (auto* radio = qobject_cast<QRadioButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        return radio->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, radio).center();
    }
    return button->rect().center();
}

void Click(QAbstractButton* button)
{
    ASSERT_NE(nullptr, button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, ClickPoint(button));
}

void ClearSettings()
{
    for (const wchar_t* name : {L"ClassicNumber", L"IfHasSound", L"KeyboardLayout"})
        DeletePreference(1, CAtlString(kGroup), CAtlString(name), CAtlString(kDomain));
}

class KeyglassSettingDialog : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }

    std::unique_ptr<CSettingDialog> Open()
    {
        auto dialog = std::make_unique<CSettingDialog>(QStringLiteral("Keyboard Settings"), nullptr);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    QtTestApplication m_application{"offscreen", "keyglass_tests"};
};

struct Shown {
    const char* name;
    std::map<std::wstring, int> stored;
    const char* keysChecked;  // "101", "102" or "" (none)
    bool keysEnabled;
    const char* soundChecked;  // "click" or "No sound"
};

TEST_F(KeyglassSettingDialog, ShowsTheStoredSettingsAndTheKeyCountOnlyForClassic)
{
    const Shown cases[] = {
        {"nothing stored: 101 keys, no sound", {}, "101", true, "No sound"},
        {"Classic with 102 keys and the click", {{L"ClassicNumber", 102}, {L"IfHasSound", 5}}, "102", true, "click"},
        {"Simple: the key count is not offered", {{L"KeyboardLayout", 1}, {L"ClassicNumber", 102}}, "", false,
         "No sound"},
        {"Number Pad with the click", {{L"KeyboardLayout", 3}, {L"IfHasSound", 5}}, "", false, "click"},
    };
    for (const Shown& shown : cases) {
        SCOPED_TRACE(shown.name);
        ClearSettings();
        for (const auto& value : shown.stored)
            Store(value.first.c_str(), value.second);
        const auto dialog = Open();
        for (const char* keys : {"101", "102"}) {
            QRadioButton* radio = Radio(*dialog, keys);
            ASSERT_NE(nullptr, radio);
            EXPECT_EQ(std::string(shown.keysChecked) == keys, radio->isChecked()) << keys;
            EXPECT_EQ(shown.keysEnabled, radio->isEnabled()) << keys;
        }
        for (const char* sound : {"click", "No sound"})
            EXPECT_EQ(std::string(shown.soundChecked) == sound, Radio(*dialog, sound)->isChecked()) << sound;
    }
}

// A choice made under Classic stays selected, greyed, once the Number Pad is the layout.
TEST_F(KeyglassSettingDialog, ReopenedUnderTheNumberPadTheKeyCountIsGreyedAndKeepsItsChoice)
{
    Store(L"ClassicNumber", 102);
    const auto dialog = Open();
    ASSERT_TRUE(Radio(*dialog, "102")->isChecked());
    dialog->hide();
    Store(L"KeyboardLayout", 3);
    dialog->LoadSettings();
    dialog->show();
    EXPECT_FALSE(Radio(*dialog, "101")->isEnabled());
    EXPECT_FALSE(Radio(*dialog, "102")->isEnabled());
    EXPECT_TRUE(Radio(*dialog, "102")->isChecked());
    EXPECT_EQ(3, dialog->LayoutKind());
}

struct Choice {
    const char* keys;
    const char* sound;
    int classicNumber;
    int ifHasSound;
};

TEST_F(KeyglassSettingDialog, OkWritesTheKeyCountAndTheSoundAndAccepts)
{
    const Choice choices[] = {{"102", "click", 102, 5}, {"101", "No sound", 101, 4}, {"102", "No sound", 102, 4}};
    for (const Choice& choice : choices) {
        SCOPED_TRACE(std::string(choice.keys) + " " + choice.sound);
        ClearSettings();
        const auto dialog = Open();
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        Click(Radio(*dialog, choice.keys));
        Click(Radio(*dialog, choice.sound));
        Click(Button(*dialog, "OK"));
        EXPECT_EQ(1, accepted.count());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(choice.classicNumber, Stored(L"ClassicNumber"));
        EXPECT_EQ(choice.ifHasSound, Stored(L"IfHasSound"));
        EXPECT_EQ(choice.classicNumber, dialog->ClassicKeyCount());
        EXPECT_EQ(choice.ifHasSound, dialog->SoundSetting());
        EXPECT_EQ(-1, Stored(L"KeyboardLayout")) << "the layout kind is the keyboard's to write";
    }
}

// Under the Number Pad the greyed key count is written back as it was stored.
TEST_F(KeyglassSettingDialog, OkUnderTheNumberPadKeepsTheStoredKeyCount)
{
    Store(L"KeyboardLayout", 3);
    Store(L"ClassicNumber", 102);
    const auto dialog = Open();
    Click(Radio(*dialog, "click"));
    Click(Button(*dialog, "OK"));
    EXPECT_EQ(102, Stored(L"ClassicNumber"));
    EXPECT_EQ(5, Stored(L"IfHasSound"));
}

TEST_F(KeyglassSettingDialog, CancelAndEscapeWriteNothingAndReject)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        ClearSettings();
        const auto dialog = Open();
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        QSignalSpy rejected(dialog.get(), &QDialog::rejected);
        Click(Radio(*dialog, "102"));
        Click(Radio(*dialog, "click"));
        if (escape)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            Click(Button(*dialog, "Cancel"));
        EXPECT_EQ(0, accepted.count());
        EXPECT_EQ(1, rejected.count());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(-1, Stored(L"ClassicNumber"));
        EXPECT_EQ(-1, Stored(L"IfHasSound"));
        // Opened again, it shows what is stored, not the choice given up.
        dialog->LoadSettings();
        EXPECT_TRUE(Radio(*dialog, "101")->isChecked());
        EXPECT_TRUE(Radio(*dialog, "No sound")->isChecked());
    }
}

TEST_F(KeyglassSettingDialog, KeepsOneSizeWithEveryTextWholeAndStaysOnTop)
{
    const auto dialog = Open();
    EXPECT_EQ("Keyboard Settings", dialog->windowTitle().toStdString());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->minimumSize(), dialog->size());
    EXPECT_TRUE(zbtest::CutOffTexts(*dialog).isEmpty()) << zbtest::CutOffTexts(*dialog).join("\n").toStdString();
    QGroupBox* keys = nullptr;
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
        if (box->title() == "Number of keys in Classic view:")
            keys = box;
    ASSERT_NE(nullptr, keys);
    EXPECT_GE(keys->width(), QFontMetrics(dialog->font()).width(keys->title()) + 20) << "the title shows whole";
    QStringList texts;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        texts << button->text();
    texts.sort();
    EXPECT_EQ("101 102 Cancel No sound OK click", texts.join(' ').toStdString());
    EXPECT_TRUE(Button(*dialog, "OK")->isDefault()) << "Enter presses OK";
}

}  // namespace settingdialogtest
