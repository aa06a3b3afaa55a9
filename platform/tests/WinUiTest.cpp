#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "WinUi.h"

namespace {

class WinUi : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "platform_tests";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }
};

// What the test saw of a message box.
struct SeenBox
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Watches for the next message box, records it and hands it to act (which closes it).
void WhenBoxShows(SeenBox& seen, std::function<void(QMessageBox&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible())
                continue;
            timer->stop();
            timer->deleteLater();
            seen.shown = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            for (QAbstractButton* button : box->buttons())
                seen.buttons << button->text();
            if (box->defaultButton())
                seen.defaultButton = box->defaultButton()->text();
            act(*box);
            return;
        }
    });
    timer->start();
}

void ClickButton(QMessageBox& box, int index)
{
    box.buttons().at(index)->click();
}

TEST_F(WinUi, MessageBoxButtonSetsGiveTheirResults)
{
    struct Case
    {
        UINT flags;
        QStringList buttons;
        std::vector<int> results;
    };
    const Case cases[] = {
        {MB_OK, {"OK"}, {IDOK}},
        {MB_OKCANCEL, {"OK", "Cancel"}, {IDOK, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {"Abort", "Retry", "Ignore"}, {IDABORT, IDRETRY, IDIGNORE}},
        {MB_YESNOCANCEL, {"Yes", "No", "Cancel"}, {IDYES, IDNO, IDCANCEL}},
        {MB_YESNO, {"Yes", "No"}, {IDYES, IDNO}},
        {MB_RETRYCANCEL, {"Retry", "Cancel"}, {IDRETRY, IDCANCEL}},
        {0x0B, {"OK"}, {IDOK}},  // unknown sets count as OK
    };
    for (const Case& c : cases) {
        for (size_t index = 0; index < c.results.size(); ++index) {
            SeenBox seen;
            WhenBoxShows(seen, [index](QMessageBox& box) { ClickButton(box, static_cast<int>(index)); });
            EXPECT_EQ(AfxMessageBox(L"Proceed?", c.flags | MB_ICONQUESTION), c.results[index])
                << "flags " << c.flags << " button " << index;
            EXPECT_EQ(seen.buttons, c.buttons) << "flags " << c.flags;
            EXPECT_EQ(seen.title, "Quillon");
            EXPECT_EQ(seen.text, "Proceed?");
        }
    }
}

TEST_F(WinUi, MessageBoxIconAndDefaultButtonFollowTheFlags)
{
    struct Case
    {
        UINT flags;
        QMessageBox::Icon icon;
        const char* defaultButton;
    };
    const Case cases[] = {
        {MB_YESNOCANCEL | MB_ICONHAND, QMessageBox::Critical, "Yes"},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, QMessageBox::Question, "No"},
        {MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3, QMessageBox::Warning, "Cancel"},
        {MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2 | MB_DEFBUTTON3, QMessageBox::Information, "No"},
        {MB_YESNOCANCEL | 0x50, QMessageBox::Information, "Yes"},
        {MB_YESNOCANCEL | 0x70, QMessageBox::Warning, "Yes"},
    };
    for (const Case& c : cases) {
        SeenBox seen;
        WhenBoxShows(seen, [](QMessageBox& box) { ClickButton(box, 0); });
        EXPECT_EQ(AfxMessageBox(L"x", c.flags), IDYES);
        EXPECT_EQ(seen.icon, c.icon) << "flags " << c.flags;
        EXPECT_EQ(seen.defaultButton, c.defaultButton) << "flags " << c.flags;
    }
}

TEST_F(WinUi, MessageBoxWithoutIconShowsNothing)
{
    SeenBox seen;
    WhenBoxShows(seen, [](QMessageBox& box) { ClickButton(box, 0); });
    EXPECT_EQ(AfxMessageBox(L"silent", MB_YESNOCANCEL), 0);
    QApplication::processEvents();
    EXPECT_FALSE(seen.shown);
    // Let the watcher take and close a box so that it does not outlive the test.
    EXPECT_EQ(AfxMessageBox(L"cleanup", MB_OK | MB_ICONHAND), IDOK);
}

TEST_F(WinUi, MessageBoxClosedWithoutAButtonGivesZero)
{
    SeenBox seen;
    WhenBoxShows(seen, [](QMessageBox& box) { box.reject(); });
    EXPECT_EQ(AfxMessageBox(L"x", MB_YESNO | MB_ICONQUESTION), 0);
    EXPECT_TRUE(seen.shown);
}

TEST_F(WinUi, MessageBoxByIdShowsTheResourceString)
{
    SeenBox seen;
    WhenBoxShows(seen, [](QMessageBox& box) { ClickButton(box, 1); });
    EXPECT_EQ(AfxMessageBox(61475, MB_OKCANCEL | MB_ICONINFORMATION), IDCANCEL);
    EXPECT_EQ(seen.text, "Out of memory");
}

TEST_F(WinUi, SystemColoursComeFromTheApplicationPalette)
{
    QPalette palette;
    const QPalette::ColorRole roles[] = {QPalette::Shadow, QPalette::Base,   QPalette::Text,  QPalette::Window,
                                         QPalette::Button, QPalette::Dark,   QPalette::ButtonText,
                                         QPalette::Highlight};
    int shade = 1;
    for (QPalette::ColorRole role : roles) {
        palette.setColor(QPalette::Active, role, QColor(shade, shade + 1, shade + 2));
        palette.setColor(QPalette::Inactive, role, QColor(shade + 100, shade + 101, shade + 102));
        shade += 10;
    }
    QApplication::setPalette(palette);

    auto rgb = [](int r, int g, int b) { return DWORD(r + g * 256 + b * 65536); };
    struct Case
    {
        int index;
        DWORD colour;
    };
    const Case cases[] = {
        {COLOR_ACTIVECAPTION, rgb(1, 2, 3)},    {COLOR_WINDOW, rgb(11, 12, 13)},
        {COLOR_MENUTEXT, rgb(21, 22, 23)},      {COLOR_ACTIVEBORDER, rgb(1, 2, 3)},
        {COLOR_INACTIVEBORDER, rgb(131, 132, 133)}, {COLOR_APPWORKSPACE, rgb(31, 32, 33)},
        {COLOR_BTNFACE, rgb(41, 42, 43)},       {COLOR_BTNSHADOW, rgb(51, 52, 53)},
        {COLOR_BTNTEXT, rgb(61, 62, 63)},       {COLOR_BTNHIGHLIGHT, rgb(71, 72, 73)},
        {3, 0},                                 {0, 0},
        {99, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSysColor(c.index), c.colour) << "index " << c.index;
}

TEST(WinUiStrings, LoadStringCopiesWhatFits)
{
    struct Case
    {
        UINT id;
        UINT size;
        const wchar_t* text;
    };
    const Case cases[] = {
        {61475, 4, L"Out"},
        {61473, 255, L"Operation not supported"},
        {61474, 255, L"Resource not found"},
        {61476, 255, L"User cannot perform operation"},
        {61477, 255, L"Invalid argument"},
        {61472, 255, L"Unknown error"},
        {1, 8, L"Unknown"},
        {61477, 1, L""},
    };
    for (const Case& c : cases) {
        wchar_t buf[255];
        EXPECT_EQ(AfxLoadString(c.id, buf, c.size), static_cast<int>(wcslen(c.text))) << c.id;
        EXPECT_EQ(std::wstring(buf), c.text) << c.id;
    }
    wchar_t untouched[1] = {L'#'};
    EXPECT_EQ(AfxLoadString(61475, untouched, 0), 0);
    EXPECT_EQ(untouched[0], L'#');
}

TEST(WinUiStubs, StubsAndTheMonitorRecord)
{
    EXPECT_EQ(AfxGetStaticModuleState(), nullptr);
    ATLTRACE("%d", 1);
    ATLTRACE(L"%d", 1);
    EXPECT_EQ(OpenClipboard(nullptr), FALSE);
    EXPECT_EQ(EmptyClipboard(), FALSE);
    EXPECT_EQ(SetClipboardData(1, nullptr), nullptr);
    EXPECT_EQ(CloseClipboard(), FALSE);
    wchar_t name[8];
    EXPECT_EQ(GetClipboardFormatName(1, name, 8), 0);
    EXPECT_EQ(RegisterClipboardFormat(L"x"), 0u);
    EXPECT_EQ(IsClipboardFormatAvailable(1), FALSE);
    EXPECT_EQ(GetDC(nullptr), nullptr);
    EXPECT_EQ(ReleaseDC(nullptr, nullptr), 0);

    MONITORINFOEX info;
    info.cbSize = sizeof info;
    EXPECT_TRUE(info.szDevice.IsEmpty());
    info.szDevice = L"DISPLAY1";
    EXPECT_EQ(info.szDevice.GetLength(), 8);
}

}  // namespace
