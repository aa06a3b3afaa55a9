#include "PenColourDot.h"

#include <QIcon>
#include <QPainter>
#include <QPushButton>

#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "IAnnotation4Base.h"
#include "SettingsGroups.h"

QColor PenSlotColour(const boost::shared_ptr<CZentaBoard>& board, ZB_BOARD_PEN pen)
{
    const boost::shared_ptr<CSettings> settings = board ? board->getSettings() : boost::shared_ptr<CSettings>();
    if (!settings)
        return Qt::black;
    const tag_PEN_AND_BUTTON_SETTINGS group = settings->getPenAndButtonSettings();
    if (!group.PenArray || pen < 0 || static_cast<size_t>(pen) >= group.PenArray->GetCount())
        return Qt::black;
    const CComPtr<IAnnotation4Base>& annotation = (*group.PenArray)[static_cast<size_t>(pen)];
    CColorProp colour(0, 0);
    if (annotation)
        annotation->GetProperty(&colour);
    // A colour reference: red in the low byte, then green, then blue.
    return QColor(int(colour.m_value & 0xFF), int((colour.m_value >> 8) & 0xFF), int((colour.m_value >> 16) & 0xFF));
}

QPixmap PaintPenColourDot(QPixmap picture, const QColor& colour, int buttonHeight)
{
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(colour, Qt::SolidPattern));
    painter.drawEllipse(QRect(10, buttonHeight / 2 - 5, 10, 10));
    painter.end();
    return picture;
}

void SetPenButtonImage(QPushButton* button, const QPixmap& picture, const boost::shared_ptr<CZentaBoard>& board,
                       ZB_BOARD_PEN pen)
{
    button->setIcon(QIcon(PaintPenColourDot(picture, PenSlotColour(board, pen), button->height())));
}

void SetPenButtonHighlight(QPushButton* button, const QColor& colour, const QColor& disabled)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::Highlight, colour);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, colour);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, disabled);
    button->setPalette(palette);
}
