#pragma once
// The dialog of the non-projected orientation: a light-grey screen with one picture and two lines
// for each corner of the board's active area. A release within -2047..2047 on both axes is the
// top-left corner, then one within 2049..6143 the bottom-right corner (raw board units); the two
// go to the service as the board's full-scale calibration data and the dialog closes. The lines'
// font shrinks until the first line fits beside its picture.
//
// Threads: the GUI thread only; the service's contacts arrive there through the base's hand-over.

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include "orientdlg.h"

class FriendlyError;
class QPainter;

// What the corner dialogs share: a light-grey window fixed at its screen rectangle, Escape to
// close, the back keys to step back, and the error box over the dialog, centred on its screen,
// with the arrow cursor while it is open and the blank cursor after. A release on the board
// closes an open box (the board's contacts do not move the pointer meanwhile).
class CCornerDlg : public COrientDlg {
    Q_OBJECT

public:
    CCornerDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent, int display);

    // One step back (none before the first corner); the whole dialog repaints at the first.
    void movePrevious();
    void OnXYNonProjectedDown(int x, int y, int z, int pointer) override;
    // Closes an open error box, else hands the release to OnContactUp.
    void OnXYNonProjectedUp(int x, int y, int z, int pointer) override;
    // Nothing: a corner is taken when it is released.
    void OnContactDown(int x, int y, int pointer);
    // The release of a corner, judged as the awaited one.
    virtual void OnContactUp(int x, int y, int pointer) = 0;

protected:
    // Palette, stay on top, the screen rectangle as fixed geometry, the service's hand-over.
    void setUpCornerWindow();
    void keyPressEvent(QKeyEvent* event) override;
    // Runs the error box modally and deletes it when it ends.
    void runError(QString title, QString problem, QString cause, QString solution, QString options);
    // Closes the open error box as its OK button does; false when none is open.
    bool closeOpenError();
    // The lines' font: of that point size, bold unless asked otherwise.
    static QFont cornerFont(int pointSize, bool bold = true);
    // Black text in that font.
    static void usePainterFont(QPainter& painter, const QFont& font);

    FriendlyError* m_pOpenError = nullptr;
};

class CNonProjectedOrientDlg : public CCornerDlg {
    Q_OBJECT

public:
    // Indexes of m_messages: two lines for each corner.
    enum Message { kTopLeftFirst = 0, kTopLeftSecond, kBottomRightFirst, kBottomRightSecond, kMessageCount };

    CNonProjectedOrientDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent,
                           int display);

    // Pictures, messages, light-grey palette, stay on top, fixed at the screen rectangle.
    void initialize() override;
    void loadMessages() override;
    void loadImages() override;
    // Nothing: the dialog goes on the screen its mode gives.
    void setCloneModeScreenNumber(int screen);

    void OnContactUp(int x, int y, int pointer) override;
    void showBoardFriendlyError();
    void showPointFriendlyError();
    // Sends the corners as full-scale data (top, left, height, width) and closes.
    void finishNonProjectedOrient();

    // Places the pictures and lines across the screen, lowering the font until the first line fits.
    void getPositionsX();
    void getPositionsY();

protected:
    void paintEvent(QPaintEvent* event) override;

    // Bold, the default family at the current size, black.
    void setPainterFont(QPainter& painter);
    QFont messageFont() const;
    int getMessageWidth(const QString& text) const;
    int getMessageHeight(const QString& text) const;

    int m_nFontSize = 20;
    QString m_messages[kMessageCount];
    QPixmap m_topLeftPicture;
    QPixmap m_bottomRightPicture;
    QPoint m_firstCorner;
    QPoint m_secondCorner;
    // Placed by getPositionsX and getPositionsY.
    QPoint m_topLeftPicturePos;
    QPoint m_bottomRightPicturePos;
    QPoint m_messagePos[kMessageCount];
};
