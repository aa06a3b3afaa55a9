#pragma once
// The description of one call-out bubble; the bubble that receives it owns it.

#include <QColor>
#include <QString>

#include "CRect.h"

class CCalloutInfo {
public:
    // The bubble's background.
    QColor m_fillColor;
    // Kept for the creator: the outline and the text are painted black whatever this holds.
    QColor m_textColor;
    // How long the bubble stays, in seconds (the creator's timer).
    int m_timeout = 0;
    // Where the bubble is, in screen coordinates (right and bottom exclusive); Initialize
    // replaces it with the final one.
    CRect m_bubbleRect{0, 0, 0, 0};
    // Where the text goes, in bubble coordinates; computed by Initialize.
    CRect m_textRect{0, 0, 0, 0};
    // The message; also the window title.
    QString m_text;
    // Path of the picture (a Qt resource such as ":undo", or a file); empty for none.
    QString m_icon;
    // The size the picture is scaled into, keeping its aspect; a negative value means 30.
    int m_iconWidth = -1;
    int m_iconHeight = -1;
};
