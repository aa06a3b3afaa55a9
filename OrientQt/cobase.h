#pragma once
// The base of every orientation and calibration mode. It works out how the displays are laid out
// (one screen, several screens on one virtual desktop, several separate screens, or rows and
// columns of cells on either), asks its subclass for one full-screen target dialog per display or
// cell, chooses the dialog in front, lets the space bar move between them, tells the floating
// toolbar to step aside while the mode runs and runs the event loop until the dialogs close. It
// also collects the monitor names that the dialogs store with the board's display settings.
//
// Threads: GUI thread only. The constructor asks the service (blocking) for the display rows and
// columns.

#include <QList>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QSize>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "DesktopMetrics.h"
#include "OrientPoints.h"
#include "WinGeometry.h"

class CCODlgBase;
class QDesktopWidget;
class QWidget;

class CCOBase : public QObject {
    Q_OBJECT

public:
    // Layout types of m_nType.
    enum LayoutType { kSingleScreen = 0, kXinerama, kCloneScreens, kRowsColumns, kRowsColumnsInClone };

    CCOBase(int board, int model, CO_PRECISION precision);
    // Deletes every dialog.
    ~CCOBase() override;

    // Hides the floating toolbar (message 0), shows the dialogs, runs the event loop, shows the
    // toolbar again (message 5) and returns whether that message was taken. Without any dialog
    // it sends message 5 at once and returns instead of running a loop no window could end.
    virtual int process();
    // Lays out the dialogs and brings the current one to the front with the keyboard grab.
    virtual void show();
    // Builds the dialogs of the layout type and hands each its primary screen and monitor name.
    virtual void processScreens();
    virtual void doRowsColumns();
    virtual void doRowsColumnsInClone();
    virtual void doXinerama();
    virtual void doCloneScreen();
    virtual void doSingleScreen();
    // A new dialog of the subclass for the screen rectangle and index, with this mode's board, model
    // and precision; null skips that screen.
    virtual CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) = 0;

    void findScreenType();
    // The board's display rectangle stored in the service.
    QRect getLastOrientedScreen();
    // The screen holding the board's last stored display rectangle (screen 0 when none does);
    // `index` becomes the matching screen's number in the cloned layouts, 0 otherwise.
    QRect lastOrientedScreenOfLayout(int& index);
    // The current dialog's answer; false without one.
    bool proceedWithOrient();
    void getMonitorDisplayName();
    // The number of the desktop's primary screen.
    static CAtlString GetDefaultMonitorName();
    // EnumDisplayMonitors' callback: `data` is the mode.
    static BOOL MyInfoEnumProc(HMONITOR monitor, HDC device, tagRECT* rect, LPARAM data);
    void AddMonitor(HMONITOR monitor);
    // Renames the entries of an equal rectangle; appends when there is none.
    void AddMonitor(tagRECT rect, CAtlString name);

public Q_SLOTS:
    // Moves the keyboard grab and the front to the next dialog (after the last, the first).
    void switchCOScreen();

protected:
    // Device range, several displays and flashing set by the layout; initialises, connects the
    // space bar and keeps the dialog under its index.
    void addDialog(CCODlgBase* dialog, int index, int rangeX, int rangeY, bool multiple, bool flash);
    // Cuts an area of that size, from the origin, into the rows x columns cells, one dialog each under
    // the next index; a cell's device range is the board coordinate of its centre (`centred`) or of
    // its right and bottom edge. With `screen` at 0 or above the dialogs go on that screen.
    void addCells(QSize area, bool centred, int screen, int& index);
    // The first dialog on that screen flashes its target and becomes the current one; with none on
    // it the current one stays.
    void frontDialogOnScreen(const QRect& screen);
    // Puts a dialog of a layout of separate screens on its screen.
    static void placeOnScreen(CCODlgBase* dialog, int screen);
    // Shown, raised, focused and holding the keyboard, also on the X display.
    static void bringToFront(CCODlgBase* dialog, bool fullScreen);

    int m_nType = kSingleScreen;
    CAtlArray<CAtlString> m_monitorNames;
    CAtlArray<tagRECT> m_monitorRects;
    int m_nBoardNumber;
    int m_nModelNumber;
    int m_nRows = 1;
    int m_nColumns = 1;
    CO_PRECISION m_precision;
    int m_nCurrentScreen = 0;
    QDesktopWidget* m_pDesktop;
    QMap<int, CCODlgBase*> m_dialogs;
    CZBSDK2 m_zbsdk{false};
    CZBSDK2BoardSettings m_zbsdkBoardSettings{&m_zbsdk};
};
