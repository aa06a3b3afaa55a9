#pragma once
// The colour dot that every pen tray tab paints on a pen slot's picture.

#include <QColor>
#include <QPixmap>

#include <boost/shared_ptr.hpp>

class CZentaBoard;
class QPushButton;
enum ZB_BOARD_PEN : int32_t;

// The colour of the board's pen in the slot, opaque; black when the board, its record or the pen
// is missing, or the pen does not tell its colour.
QColor PenSlotColour(const boost::shared_ptr<CZentaBoard>& board, ZB_BOARD_PEN pen);

// The picture with a filled circle of 10 pixels in the colour, 10 pixels from the left and centred
// on half the button's height.
QPixmap PaintPenColourDot(QPixmap picture, const QColor& colour, int buttonHeight);

// The picture with the dot of the board's pen as the button's icon.
void SetPenButtonImage(QPushButton* button, const QPixmap& picture, const boost::shared_ptr<CZentaBoard>& board,
                       ZB_BOARD_PEN pen);

// The button's highlight in its pen's colour, `disabled` when the button is off.
void SetPenButtonHighlight(QPushButton* button, const QColor& colour, const QColor& disabled);
