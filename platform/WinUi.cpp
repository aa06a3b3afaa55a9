#include "WinUi.h"

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <cwchar>
#include <iterator>

namespace {

struct SysColorRole
{
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr SysColorRole kSysColors[] = {
    {COLOR_ACTIVECAPTION, QPalette::Current, QPalette::Shadow},
    {COLOR_WINDOW, QPalette::Current, QPalette::Base},
    {COLOR_MENUTEXT, QPalette::Current, QPalette::Text},
    {COLOR_ACTIVEBORDER, QPalette::Current, QPalette::Shadow},
    {COLOR_INACTIVEBORDER, QPalette::Inactive, QPalette::Window},
    {COLOR_APPWORKSPACE, QPalette::Current, QPalette::Window},
    {COLOR_BTNFACE, QPalette::Current, QPalette::Button},
    {COLOR_BTNSHADOW, QPalette::Current, QPalette::Dark},
    {COLOR_BTNTEXT, QPalette::Current, QPalette::ButtonText},
    {COLOR_BTNHIGHLIGHT, QPalette::Current, QPalette::Highlight},
};

struct ResourceString
{
    UINT id;
    const wchar_t* text;
};

constexpr ResourceString kResourceStrings[] = {
    {61473, L"Operation not supported"},
    {61474, L"Resource not found"},
    {61475, L"Out of memory"},
    {61476, L"User cannot perform operation"},
    {61477, L"Invalid argument"},
};

// One button of a message box: its text and the result of a click.
struct BoxButton
{
    const char* text;
    int result;
};

struct ButtonSet
{
    BoxButton buttons[3];
};

const ButtonSet kButtonSets[] = {
    {{{"OK", IDOK}}},
    {{{"OK", IDOK}, {"Cancel", IDCANCEL}}},
    {{{"Abort", IDABORT}, {"Retry", IDRETRY}, {"Ignore", IDIGNORE}}},
    {{{"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}}},
    {{{"Yes", IDYES}, {"No", IDNO}}},
    {{{"Retry", IDRETRY}, {"Cancel", IDCANCEL}}},
};

// The box's icon by the flags; NoIcon means no box at all.
QMessageBox::Icon BoxIcon(UINT flags)
{
    if ((flags & MB_ICONEXCLAMATION) == MB_ICONEXCLAMATION)
        return QMessageBox::Warning;
    if (flags & MB_ICONINFORMATION)
        return QMessageBox::Information;
    if (flags & MB_ICONQUESTION)
        return QMessageBox::Question;
    if (flags & MB_ICONHAND)
        return QMessageBox::Critical;
    return QMessageBox::NoIcon;
}

int DefaultButtonIndex(UINT flags)
{
    if (flags & MB_DEFBUTTON2)
        return 1;
    if (flags & MB_DEFBUTTON3)
        return 2;
    return 0;
}

}  // namespace

DWORD GetSysColor(int index)
{
    for (const SysColorRole& entry : kSysColors) {
        if (entry.index == index) {
            const QColor c = QPalette().color(entry.group, entry.role);
            return static_cast<DWORD>(c.red()) + static_cast<DWORD>(c.green()) * 256 +
                   static_cast<DWORD>(c.blue()) * 65536;
        }
    }
    return 0;
}

int AfxLoadString(UINT id, wchar_t* buf, UINT size)
{
    if (buf == nullptr || size == 0)
        return 0;
    const wchar_t* text = L"Unknown error";
    for (const ResourceString& entry : kResourceStrings) {
        if (entry.id == id)
            text = entry.text;
    }
    const size_t count = std::min<size_t>(wcslen(text), size - 1);
    wmemcpy(buf, text, count);
    buf[count] = 0;
    return static_cast<int>(count);
}

int AfxMessageBox(const wchar_t* text, UINT flags, UINT)
{
    const QMessageBox::Icon icon = BoxIcon(flags);
    if (icon == QMessageBox::NoIcon || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    const UINT setIndex = flags & 0x0F;
    const ButtonSet& set = kButtonSets[setIndex < std::size(kButtonSets) ? setIndex : 0];

    QMessageBox box(icon, QStringLiteral("Quillon"), QString::fromWCharArray(text ? text : L""));
    QPushButton* buttons[3] = {};
    for (int i = 0; i < 3 && set.buttons[i].text; ++i)
        buttons[i] = box.addButton(QString::fromLatin1(set.buttons[i].text), QMessageBox::ActionRole);
    if (QPushButton* initial = buttons[DefaultButtonIndex(flags)])
        box.setDefaultButton(initial);
    box.exec();
    for (int i = 0; i < 3; ++i) {
        if (buttons[i] && box.clickedButton() == buttons[i])
            return set.buttons[i].result;
    }
    return 0;
}

int AfxMessageBox(UINT id, UINT flags, UINT helpId)
{
    wchar_t text[255];
    AfxLoadString(id, text, 255);
    return AfxMessageBox(text, flags, helpId == 0xFFFFFFFFu ? id : helpId);
}

AFX_MODULE_STATE* AfxGetStaticModuleState()
{
    return nullptr;
}

BOOL OpenClipboard(HWND)
{
    return FALSE;
}

BOOL EmptyClipboard()
{
    return FALSE;
}

HANDLE SetClipboardData(UINT, HANDLE)
{
    return nullptr;
}

BOOL CloseClipboard()
{
    return FALSE;
}

int GetClipboardFormatName(UINT, wchar_t*, int)
{
    return 0;
}

UINT RegisterClipboardFormat(const wchar_t*)
{
    return 0;
}

BOOL IsClipboardFormatAvailable(UINT)
{
    return FALSE;
}

HDC GetDC(HWND)
{
    return nullptr;
}

int ReleaseDC(HWND, HDC)
{
    return 0;
}
