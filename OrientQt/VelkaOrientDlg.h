#pragma once
// The corner-touch orientation dialog: a picture shows the corner to touch (top left, bottom left,
// top right, bottom right); the board's non-projected contacts are averaged while the finger rests
// steadily on the bezel (CVelkaOrientStroke), checked by the target grid and, after the fourth
// corner, sent to the controller in one packet:
//   A3 61 00 [y of each corner, 16 bits, high byte first]  (11 bytes)
// Only boards of model 154 that report the dual-touch capability are taken; while the dialog is
// shown their raw device reporting is on (02 08 08, off with 02 08 00 when it hides). Refusals are
// lines in the prompt area; a corner out of line with the ones before opens the error dialog.
//
// Threads: the GUI thread only (the base hands the service's callbacks over to it).

#include <QPixmap>
#include <QString>

#include "CZBSDK2Test.h"
#include "VelkaOrientStroke.h"
#include "codlgbase.h"

class FriendlyError;

class CVelkaOrientDlg : public CCODlgBase {
    Q_OBJECT

public:
    // Indexes of the corner pictures: the order of the targets.
    enum Corner { kTopLeft = 0, kBottomLeft, kTopRight, kBottomRight, kCornerCount };

    CVelkaOrientDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent, int screenIndex);
    // Deletes a pending error dialog.
    ~CVelkaOrientDlg() override;

    void setDevicePointRange(int x, int y) override;
    void loadMessages() override;

    void OnXYNonProjectedDown(int x, int y, int z, int pointer) override;
    void OnXYNonProjectedMove(int x, int y, int z, int pointer) override;
    // Answers a pending error dialog, or takes the release and moves to the next corner.
    void OnXYNonProjectedUp(int x, int y, int z, int pointer) override;
    void OnPenTrayButton(ZBSDK_BUTTON_ACTION action, int pointer) override;
    // The dual-touch capability of this board at 1 turns raw reporting on and allows the corners.
    void OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value) override;

    void OnContactDown(int x, int y, int pointer);
    // Beeps at the hundredth steady sample.
    void OnContactMove(int x, int y, int pointer);
    // 1 when the corner was taken and more follow, -1 after an inaccurate position, 0 otherwise
    // (refused, or the last corner sent and the dialog closed).
    int OnContactUp(int x, int y, int pointer);

    void onLastPoint();
    // Sends the corner packet when the grid has four targets.
    void setBoardOrientationPoints();
    // The text in place of the prompt and the go-back line.
    void showErrorMessage(QString text);
    // The "Bad Orientation Point" dialog, window-modal over this one and centred on its screen.
    void showFriendlyError(QString problem);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    void sendRaw(unsigned char* bytes, int length);
    // Two beeps half a second apart.
    void doubleBeep();
    void onFriendlyErrorFinished(int result);
    // The line of a corner from another board.
    void showOtherBoardError();

    CVelkaOrientStroke m_stroke;
    // Open, or closed without OK and waiting for the next release to forget it.
    FriendlyError* m_pErrorDialog = nullptr;
    CZBSDK2Test m_zbsdkTest{nullptr};
    bool m_bDualTouch = false;
    QPixmap m_cornerPictures[kCornerCount];
};
