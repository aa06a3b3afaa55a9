#pragma once
// The target dialog of the standard orientation: the user presses the centre of each target in
// turn; every steady touch is checked by the grid, and after the last one the target/touch pairs
// go to the service as the board's orientation (or, in tiled mode, are kept as this video
// output's display record for the mode to send). Out-of-order touches open the error dialog, a
// touch of another board is named in the message line, Escape or a pen-tray button at the first
// target close the dialog without storing anything.
//
// Threads: GUI thread only (the base hands the service's callbacks over to it).

#include <QString>

#include "OrientStroke.h"
#include "ZBSDKTypes.h"
#include "codlgbase.h"

class FriendlyError;

class COrientDlg : public CCODlgBase {
    Q_OBJECT

public:
    // Places the grid, loads the texts and, when the board's resizable-orientation setting is on,
    // becomes resizable with the arrow pictures.
    COrientDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent, int display);
    ~COrientDlg() override;

    // A resizable dialog keeps a frame without buttons, inset by 3 pixels; otherwise full screen.
    void initialize() override;
    void setDevicePointRange(int x, int y) override;
    // The base's lines, the error line and, in tiled mode, the two tiled-mode lines.
    void drawMessages(QPainter& painter, int& size, int& y, QPoint& rowPoint, QString extra) override;

    void OnXYNonProjectedDown(int x, int y, int z, int pointer) override;
    void OnXYNonProjectedMove(int x, int y, int z, int pointer) override;
    // Closes an open error dialog, or enters the touch and moves on when it was accepted.
    void OnXYNonProjectedUp(int x, int y, int z, int pointer) override;
    void OnPenTrayButton(ZBSDK_BUTTON_ACTION action, int pointer) override;

    void OnContactDown(int x, int y, int pointer);
    void OnContactMove(int x, int y, int pointer);
    // The grid's answer when the touch was entered and more targets follow (1); 0 otherwise.
    int OnContactUp(int x, int y, int pointer);

    // Sends the display rectangle, name and orientation points of a finished orientation.
    void onLastPoint();
    void setBoardOrientationPoints();
    // Keeps the finished output's record for the mode; sends nothing.
    void onTiledModeLastPoint();

    // The error dialog for an out-of-order touch; `stepBack` enters the previous target again
    // after OK. The second form names its own title.
    void showFriendlyError(QString reason, bool stepBack);
    void showFriendlyError(QString title, QString reason, bool stepBack);
    // The error dialog with all five texts; nothing when one is already open.
    void showFriendlyError(QString title, QString problem, QString cause, QString solution, QString options,
                           bool stepBack);
    // Replaces the first instruction line by `text` in red, until the next accepted touch; the
    // hints stay.
    void showErrorMessage(QString text);
    // "Tiled mode" and the output's number in blue, 6 pixels below `size` (the pixel size of the
    // base's lines), centred between the base's lines and `rowPoint`.
    void drawTiledModeMessages(QPainter& painter, int size, int y, QPoint rowPoint);
    void loadTiledModeMessages();
    void setTiledMode(bool on);
    // Empty (board 0, display 0) until the last target of a tiled orientation.
    ZBSDK_DISPLAY_INFO_W getDisplayInfo() const;

Q_SIGNALS:
    // Tiled mode: this output is done or skipped.
    void tiledModeSpacebarPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Whether the contact's board closes the dialog (models 64 and 70); closes it then.
    bool closedByBoardOf(int pointer);
    // A new error box of the five texts, on top and window-modal, centred on `centre`; not shown.
    FriendlyError* makeFriendlyError(QString title, QString problem, QString cause, QString solution,
                                     QString options, QPoint centre);
    void onFriendlyErrorFinished(int result, bool stepBack);

    bool m_bTiledMode = false;
    QString m_tiledModeMessage;
    QString m_tiledModeOutputMessage;
    QString m_errorLine;
    COrientStroke m_stroke;
    FriendlyError* m_pFriendlyError = nullptr;
    ZBSDK_DISPLAY_INFO_W m_displayInfo;
};
