#pragma once
// The dialog of the strip orientation: pictures of the three edges an icon strip can lie on and
// the lines that ask for the strip's first corner, then only the chosen edge's picture for its
// other corner. The two releases become the strip's rectangle in board coordinates (0-4096),
// stored under the strip's name with the strip's fifth dimension kept; a rectangle that is no
// strip along an edge is refused. The dialog closes after the second corner either way.
//
// Threads: the GUI thread only; the service's contacts arrive there through the base's hand-over.

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include "CAtlString.h"
#include "CZBSDKWnd.h"
#include "nonprojectedorientdlg.h"

class QPainter;

class CStripOrientDlg : public CCornerDlg {
    Q_OBJECT

public:
    // Indexes of m_pictures: first (a) and other (b) corner of the left, right and bottom edge.
    enum Picture { kPressALeft = 0, kPressBLeft, kPressARight, kPressBRight, kPressABottom, kPressBBottom, kPictureCount };
    // Indexes of m_messages.
    enum Message { kVerticalEdge = 0, kBottomEdge, kOtherCorner, kEscape, kMessageCount };
    // The edges of m_nNextStrip.
    enum Edge { kBottom = 0, kLeft = 1, kRight = 2 };

    CStripOrientDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent, int display,
                    const wchar_t* stripName);
    // A dialog still attached is detached first.
    ~CStripOrientDlg() override;

    // Pictures, messages, light-grey palette, blank cursor, stay on top, fixed at the screen rectangle.
    void initialize() override;
    void loadMessages() override;
    void loadImages() override;
    // Nothing: the dialog goes on the screen its mode gives.
    void SetCloneModeScreenNumber(int screen);

    void OnContactUp(int x, int y, int pointer) override;
    // The edge the first corner lies by.
    void selectNextStrip();
    // Stores the rectangle when it is a strip; closes in every case.
    void finishStrip();
    // The rectangle of the two corners; false (after the strip error) when it is no strip.
    bool calculateStripRectangle();
    // Stores the rectangle under the strip's name with the stored fifth value.
    void setStripRectangle();
    void showBoardFriendlyError();
    void showStripFriendlyError();

    // Places the top row, lowering the main font until it fits; the bottom row; the rows' heights.
    void getTopPositionsX();
    void getBottomPositionsX();
    void getPositionsY();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Attach this window to the service for every board's contacts; detach them again.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // The handlers, the window and every board's capture given back to the service.
    void detachStripWindow();
    void drawAllStrips(QPainter& painter);
    void drawSingleStrip(QPainter& painter);
    void drawPicture(QPainter& painter, int picture, QPoint at);
    void drawMessage(QPainter& painter, int message);
    // Bold at the main size, black; not bold at the basic size, black.
    void setPainterFont(QPainter& painter);
    void setPainterBasicFont(QPainter& painter);
    QFont mainFont() const;
    QFont basicFont() const;
    // In the font the message is drawn in.
    int getMessageWidth(int message) const;
    int getMessageHeight(int message) const;
    // Where the message is drawn: the line of the vertical edge wraps within the room between its
    // pictures when it is wider than that room.
    QRect messageRect(int message) const;
    QSize pictureSize(int picture) const;

    CAtlString m_stripName;
    int m_nMainFontSize = 14;
    int m_nBasicFontSize = 10;
    QPixmap m_pictures[kPictureCount];
    QString m_messages[kMessageCount];
    QPoint m_firstCorner;
    QPoint m_otherCorner;
    QPoint m_stripTopLeft;
    QPoint m_stripBottomRight;
    int m_nNextStrip = kBottom;
    // Placed by the positions: the three picture places (left, right, bottom) and the lines.
    QPoint m_leftPicturePos;
    QPoint m_rightPicturePos;
    QPoint m_bottomPicturePos;
    QPoint m_messagePos[kMessageCount];
    CZBSDKWnd m_wnd;
    bool m_bWindowAttached = false;
};
