#include "cobase.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QScreen>
#include <QWindow>
#include <QX11Info>
#include <QtGlobal>

#include "CIPCClient.h"
#include "WindowMessages.h"
#include "codlgbase.h"

// After the Qt headers: X11's macros (None, Bool) break them.
#include <X11/Xlib.h>

namespace {

constexpr int kBoardRange = 4096;
// The inter-program messages the floating toolbar takes from the modes.
constexpr UINT kHideToolbar = 0;
constexpr UINT kShowToolbar = 5;
const wchar_t kToolbarClass[] = L"ZENTA_FTOOL_6";

QPoint Centre(const QRect& rect)
{
    return QPoint(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
}

bool SameRect(const tagRECT& a, const tagRECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Raises the dialog's window, gives it the input focus and grabs the keyboard for it.
void RaiseAndGrabOnDisplay(CCODlgBase* dialog)
{
    Display* display = QX11Info::display();
    if (!display)
        return;
    const Window window = static_cast<Window>(dialog->nativeWindow());
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XFlush(display);
}

void UngrabKeyboardOnDisplay()
{
    if (Display* display = QX11Info::display()) {
        XUngrabKeyboard(display, CurrentTime);
        XFlush(display);
    }
}

}  // namespace

CCOBase::CCOBase(int board, int model, CO_PRECISION precision)
    : m_nBoardNumber(board)
    , m_nModelNumber(model)
    , m_precision(precision)
    , m_pDesktop(QApplication::desktop())
{
    m_zbsdkBoardSettings.ZBSDKGetOrientDisplayRowsColumns(m_nRows, m_nColumns);
    // A service that did not answer (or a stored grid without cells) leaves one cell.
    if (m_nRows < 1)
        m_nRows = 1;
    if (m_nColumns < 1)
        m_nColumns = 1;
    if (model == 159 || model == 162)
        m_nRows = m_nColumns = 1;
    getMonitorDisplayName();
}

CCOBase::~CCOBase()
{
    qDeleteAll(m_dialogs);
    m_dialogs.clear();
}

int CCOBase::process()
{
    HWND toolbar = FindWindow(kToolbarClass);
    CIPCClient::SendMessage(toolbar, kHideToolbar, nullptr, 0);
    show();
    if (!m_dialogs.isEmpty())
        QApplication::exec();
    return CIPCClient::SendMessage(toolbar, kShowToolbar, nullptr, 0) ? 1 : 0;
}

bool CCOBase::proceedWithOrient()
{
    CCODlgBase* dialog = m_dialogs.value(m_nCurrentScreen, nullptr);
    return dialog && dialog->proceedWithOrient();
}

QRect CCOBase::getLastOrientedScreen()
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    m_zbsdkBoardSettings.ZBSDKGetBoardDisplayRectangle(m_nBoardNumber, &top, &left, &bottom, &right);
    return QRect(left, top, right - left, bottom - top);
}

QRect CCOBase::lastOrientedScreenOfLayout(int& index)
{
    const QRect last = getLastOrientedScreen();
    index = 0;
    findScreenType();
    const bool cloned = m_nType == kCloneScreens || m_nType == kRowsColumnsInClone;
    int matched = 0;
    int start = 0;
    for (int screen = 0; screen < m_pDesktop->screenCount(); ++screen) {
        const int end = start + m_pDesktop->screenGeometry(screen).width();
        if (cloned ? last.left() == start : start <= last.left() && last.left() < end) {
            matched = screen;
            if (cloned)
                index = screen;
        }
        start = end;
    }
    return m_pDesktop->screenGeometry(matched);
}

void CCOBase::findScreenType()
{
    const int screens = m_pDesktop ? m_pDesktop->screenCount() : 1;
    const bool virtualDesktop = m_pDesktop && m_pDesktop->isVirtualDesktop();
    if (screens == 1 && m_nRows == 1 && m_nColumns == 1)
        m_nType = kSingleScreen;
    else if (m_nRows > 1 || m_nColumns > 1)
        m_nType = virtualDesktop ? kRowsColumns : kRowsColumnsInClone;
    else
        m_nType = virtualDesktop ? kXinerama : kCloneScreens;
}

void CCOBase::show()
{
    findScreenType();
    processScreens();
    CCODlgBase* dialog = m_dialogs.value(m_nCurrentScreen, nullptr);
    if (!dialog && !m_dialogs.isEmpty()) {
        // The screen that would have come first gave no dialog.
        m_nCurrentScreen = m_dialogs.firstKey();
        dialog = m_dialogs.first();
    }
    if (dialog)
        bringToFront(dialog, false);
}

void CCOBase::bringToFront(CCODlgBase* dialog, bool fullScreen)
{
    if (fullScreen)
        dialog->showFullScreen();
    else
        dialog->show();
    dialog->raise();
    dialog->setFocus();
    dialog->grabKeyboard();
    RaiseAndGrabOnDisplay(dialog);
}

void CCOBase::switchCOScreen()
{
    if (m_dialogs.isEmpty())
        return;
    // The next key in order, the first after the last (the keys are 0 .. count - 1 unless a
    // screen gave no dialog).
    auto next = m_dialogs.upperBound(m_nCurrentScreen);
    if (next == m_dialogs.end())
        next = m_dialogs.begin();
    if (CCODlgBase* old = m_dialogs.value(m_nCurrentScreen, nullptr)) {
        old->releaseKeyboard();
        UngrabKeyboardOnDisplay();
        old->hide();
    }
    bringToFront(next.value(), true);
    m_nCurrentScreen = next.key();
}

void CCOBase::processScreens()
{
    switch (m_nType) {
    case kSingleScreen:
        doSingleScreen();
        break;
    case kXinerama:
        doXinerama();
        break;
    case kCloneScreens:
        doCloneScreen();
        break;
    case kRowsColumns:
        doRowsColumns();
        break;
    case kRowsColumnsInClone:
        doRowsColumnsInClone();
        break;
    default:
        qCritical("Veraze: INVALID monitor Type:%d", m_nType);
        return;
    }
    const QRect primary = m_pDesktop ? m_pDesktop->screenGeometry(m_pDesktop->primaryScreen()) : QRect();
    for (auto it = m_dialogs.begin(); it != m_dialogs.end(); ++it) {
        it.value()->setPrimaryDisplayGeometry(primary);
        // The list follows the monitors or cells, not the dialogs: beyond its end the name is empty.
        const bool named = it.key() >= 0 && static_cast<unsigned>(it.key()) < m_monitorNames.GetCount();
        it.value()->setDisplayName(named ? m_monitorNames[static_cast<unsigned>(it.key())] : CAtlString());
    }
}

void CCOBase::addDialog(CCODlgBase* dialog, int index, int rangeX, int rangeY, bool multiple, bool flash)
{
    dialog->setDevicePointRange(rangeX, rangeY);
    dialog->setDrawMultipleScreen(multiple);
    dialog->setFlashTarget(flash);
    dialog->initialize();
    connect(dialog, &CCODlgBase::spacebarPressed, this, &CCOBase::switchCOScreen);
    m_dialogs.insert(index, dialog);
}

void CCOBase::frontDialogOnScreen(const QRect& screen)
{
    for (auto it = m_dialogs.begin(); it != m_dialogs.end(); ++it) {
        if (it.value()->getScreenGeometry() != screen)
            continue;
        it.value()->setFlashTarget(true);
        m_nCurrentScreen = it.key();
        return;
    }
}

void CCOBase::placeOnScreen(CCODlgBase* dialog, int screen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screen < 0 || screen >= screens.size())
        return;
    dialog->winId();
    if (QWindow* window = dialog->windowHandle())
        window->setScreen(screens.at(screen));
}

void CCOBase::doSingleScreen()
{
    const QRect geometry = m_pDesktop->screenGeometry(0);
    CCODlgBase* dialog = createCODialog(geometry, 0, nullptr);
    if (!dialog)
        return;
    const QRect last = getLastOrientedScreen();
    if (dialog->IsResizable() && geometry.contains(Centre(last)))
        dialog->setScreenGeometry(last);
    addDialog(dialog, 0, kBoardRange, kBoardRange, false, true);
}

void CCOBase::doXinerama()
{
    QList<QRect> geometries;
    for (int screen = 0; screen < m_pDesktop->screenCount(); ++screen) {
        const QRect geometry = m_pDesktop->screenGeometry(screen);
        if (!geometries.contains(geometry))
            geometries.append(geometry);
    }
    const QRect last = getLastOrientedScreen();
    for (int index = 0; index < geometries.size(); ++index) {
        const QRect& geometry = geometries.at(index);
        CCODlgBase* dialog = createCODialog(geometry, index, nullptr);
        if (!dialog)
            continue;
        bool flash = false;
        if (dialog->IsResizable() && geometry.contains(Centre(last))) {
            dialog->setScreenGeometry(last);
            flash = true;
        } else if (geometry == last || index == 0) {
            flash = true;
        }
        if (flash)
            m_nCurrentScreen = index;
        addDialog(dialog, index, kBoardRange, kBoardRange, geometries.size() > 1, flash);
    }
}

void CCOBase::doCloneScreen()
{
    const int screens = m_pDesktop->screenCount();
    const QRect last = getLastOrientedScreen();
    bool matched = false;
    for (int screen = 0; screen < screens; ++screen) {
        const QRect geometry = m_pDesktop->screenGeometry(screen);
        CCODlgBase* dialog = createCODialog(geometry, screen, nullptr);
        if (!dialog)
            continue;
        placeOnScreen(dialog, screen);
        bool flash = false;
        if (!matched && dialog->IsResizable() && geometry.contains(Centre(last))) {
            dialog->setScreenGeometry(last);
            flash = true;
        } else if (!matched && geometry == last) {
            flash = true;
        }
        if (flash) {
            matched = true;
            m_nCurrentScreen = screen;
        }
        addDialog(dialog, screen, kBoardRange, kBoardRange, screens > 1, flash);
    }
}

void CCOBase::addCells(QSize area, bool centred, int screen, int& index)
{
    const int cellWidth = area.width() / m_nColumns;
    const int cellHeight = area.height() / m_nRows;
    // The share of a cell the device range reaches into it: its centre or its far edge.
    const int shareX = centred ? cellWidth / 2 : cellWidth;
    const int shareY = centred ? cellHeight / 2 : cellHeight;
    const QRect last = getLastOrientedScreen();
    const bool multiple = m_nRows * m_nColumns > 1;
    for (int row = 0; row < m_nRows; ++row)
        for (int column = 0; column < m_nColumns; ++column, ++index) {
            const QRect cell(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
            CCODlgBase* dialog = createCODialog(cell, index, nullptr);
            if (!dialog)
                continue;
            if (screen >= 0)
                placeOnScreen(dialog, screen);
            const bool flash = cell == last;
            if (flash)
                m_nCurrentScreen = index;
            addDialog(dialog, index, ((shareX + cell.x()) * kBoardRange) / area.width(),
                      ((shareY + cell.y()) * kBoardRange) / area.height(), multiple, flash);
        }
}

void CCOBase::doRowsColumns()
{
    int index = 0;
    addCells(m_pDesktop->frameGeometry().size(), true, -1, index);
}

void CCOBase::doRowsColumnsInClone()
{
    int index = 0;
    for (int screen = 0; screen < m_pDesktop->screenCount(); ++screen)
        addCells(m_pDesktop->screenGeometry(screen).size(), false, screen, index);
}

void CCOBase::getMonitorDisplayName()
{
    if (m_nRows > 1 || m_nColumns > 1) {
        const bool virtualDesktop = m_pDesktop && m_pDesktop->isVirtualDesktop();
        const int cellWidth = GetSystemMetrics(virtualDesktop ? SM_CXVIRTUALSCREEN : SM_CXSCREEN) / m_nColumns;
        const int cellHeight = GetSystemMetrics(virtualDesktop ? SM_CYVIRTUALSCREEN : SM_CYSCREEN) / m_nRows;
        const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
        const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        for (int row = 0; row < m_nRows; ++row)
            for (int column = 0; column < m_nColumns; ++column) {
                const int x = column * cellWidth + left;
                const int y = row * cellHeight + top;
                CAtlString name;
                name.Format(L"DISPLAY_SPLIT_%d_%d", row, column);
                AddMonitor(tagRECT{x, y, x + cellWidth, y + cellHeight}, name);
            }
        return;
    }
    if (GetSystemMetrics(SM_CMONITORS) != 1) {
        EnumDisplayMonitors(nullptr, nullptr, &CCOBase::MyInfoEnumProc, reinterpret_cast<LPARAM>(this));
        return;
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    m_zbsdkBoardSettings.ZBSDKGetBoardDisplayRectangle(m_nBoardNumber, &top, &left, &bottom, &right);
    const tagRECT stored{left, top, right, bottom};
    const tagRECT full{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (!SameRect(stored, full) && MonitorFromRect(&stored, MONITOR_DEFAULTTONULL)) {
        CZBSDKStringT<wchar_t> name;
        m_zbsdkBoardSettings.ZBSDKGetBoardDisplayNameW(m_nBoardNumber, name);
        AddMonitor(stored, CAtlString(static_cast<const wchar_t*>(name)));
    }
    AddMonitor(full, GetDefaultMonitorName());
}

CAtlString CCOBase::GetDefaultMonitorName()
{
    QDesktopWidget* desktop = QApplication::desktop();
    CAtlString name;
    name.Format(L"%d", desktop ? desktop->primaryScreen() : QX11Info::appScreen());
    return name;
}

BOOL CCOBase::MyInfoEnumProc(HMONITOR monitor, HDC, tagRECT*, LPARAM data)
{
    reinterpret_cast<CCOBase*>(data)->AddMonitor(monitor);
    return TRUE;
}

void CCOBase::AddMonitor(HMONITOR monitor)
{
    tagMONITORINFOEX info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfo(monitor, &info))
        AddMonitor(info.rcMonitor, info.szDevice);
}

void CCOBase::AddMonitor(tagRECT rect, CAtlString name)
{
    bool matched = false;
    for (unsigned i = 0; i < m_monitorRects.GetCount(); ++i) {
        if (!SameRect(m_monitorRects[i], rect))
            continue;
        matched = true;
        if (m_monitorNames[i] != name)
            m_monitorNames[i] = name;
    }
    if (!matched) {
        m_monitorRects.Add(rect);
        m_monitorNames.Add(name);
    }
}
