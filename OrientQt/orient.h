#pragma once
// The standard orientation mode: one target dialog per screen of the display layout, the one on
// the specified screen in front. A board in tiled mode on a desktop of several screens is
// oriented output by output; each finished or skipped output is set aside, and when none is left
// the service receives one display record per output and the union of their rectangles.
//
// Threads: GUI thread only.

#include <QMap>
#include <QRect>

#include "cobase.h"
#include "coenginetypes.h"

class COrient : public CCOBase {
    Q_OBJECT

public:
    COrient(int board, int model, ORIENT_TYPE type, CO_PRECISION precision);
    // Deletes the finished dialogs too.
    ~COrient() override;

    // The base's dialogs, in tiled mode when the service says so, the specified screen's in front.
    void processScreens() override;
    CCODlgBase* createCODialog(QRect rect, int display, QWidget* parent) override;

    void setSpecifiedScreen(QRect rect);
    // The screen holding the board's last stored display rectangle (screen 0 when none does);
    // `index` becomes the matching screen's number in the cloned layouts, 0 otherwise.
    QRect verifyLastOrientedScreen(int& index);

    // Shows the next pending output, or sends the records when none is left.
    void tiledModeShowNextOrientDlg();
    void tiledModeFinishCalculations();
    // Closes every finished dialog.
    void showTiledModeEndMessageBox();
    // The notice that the board is in tiled mode; Cancel closes every finished dialog. True for OK.
    bool showTiledModeStartMessageBox();
    // The notice's text.
    static QString tiledModeStartNotice();

public Q_SLOTS:
    // Sets the current output aside as finished and goes on with the next.
    void tiledModeSkipScreen();

protected:
    void closeFinishedDialogs();

    ORIENT_TYPE m_orientType;
    QRect m_specifiedScreen;
    QMap<int, CCODlgBase*> m_finishedDialogs;
};
