#include "ValueBoxText.h"

#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace value_box_text {

// The smallest font a value is drawn in to show it whole.
constexpr qreal kSmallestPointSize = 6.0;
// A line edit keeps this many pixels on each side between its frame and its text.
constexpr int kLineEditTextMargin = 2;

// Whether `font` draws the whole text in the box: the room inside the frame, the margins and the
// cursor (a pixel), with the font's overhangs.
bool FitsInBox(const QLineEdit* box, const QFont& font, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = QRect(0, 0, box->isVisible() ? box->width() : box->maximumWidth(), box->height());
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    const int room = contents.width() - margins.left() - margins.right() - 2 * kLineEditTextMargin;
    const QFontMetrics metrics(font);
    const int overhangs = qMax(0, -metrics.minLeftBearing()) + qMax(0, -metrics.minRightBearing());
    return metrics.horizontalAdvance(text) + 1 + overhangs <= room;
}

}  // namespace value_box_text

void ShowWholeValue(QLineEdit* box, const QString& text)
{
    using namespace value_box_text;
    box->setFont(QFont());
    box->setText(text);
    QFont font = box->font();
    if (font.pointSizeF() <= 0)
        return;
    while (!FitsInBox(box, font, text) && font.pointSizeF() - 0.5 >= kSmallestPointSize)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    if (font != box->font())
        box->setFont(font);
    box->setCursorPosition(0);
}
