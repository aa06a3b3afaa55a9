#pragma once
// Checks of the widgets a user sees: the labels that show pictures, text that needs more room than
// its label or button shows.
// GUI thread only.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPoint>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace zbtest {

// The size of the part of the widget that its parents up to `root` leave showing; a scrolled
// view's content counts whole, since it scrolls into view.
inline QSize ShownSize(const QWidget& widget, const QWidget& root)
{
    QRect shown = widget.rect();
    QPoint offset;
    for (const QWidget* at = &widget; at != &root && at->parentWidget(); at = at->parentWidget()) {
        const QWidget* parent = at->parentWidget();
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
            static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent)
            break;
        offset += at->pos();
        shown &= parent->rect().translated(-offset);
    }
    return shown.size();
}

// The labels of `root` that show a picture.
inline QList<QLabel*> PictureLabels(const QWidget& root)
{
    QList<QLabel*> pictures;
    for (QLabel* label : root.findChildren<QLabel*>())
        if (label->pixmap() && !label->pixmap()->isNull())
            pictures << label;
    return pictures;
}

// The visible labels and buttons of `root` whose text needs more room than they are shown in.
// With `radioInk`, a radio button's text is judged by the ink of its letters against the room its
// style leaves beside the indicator: its size hint adds a margin of its own, so a text that fits
// can need more than the button's width by its hint. A push button of text alone is judged by the
// room its text has inside the frame: its style's usual minimum width is no room the text needs.
inline QStringList CutOffTexts(const QWidget& root, bool radioInk = false)
{
    QStringList found;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        QSize needed = widget->sizeHint();
        QSize has = ShownSize(*widget, root);
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            text = label->text();
            // A wrapped text takes the label's width: only the height it needs there is judged.
            if (label->wordWrap())
                needed = QSize(0, label->heightForWidth(widget->width()));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            text = button->text();
            const auto* push = qobject_cast<const QPushButton*>(widget);
            if (push && push->icon().isNull() && !push->menu()) {
                const QStyle* style = push->style();
                const int sides = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
                                  style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
                const int textRoom = push->fontMetrics().size(Qt::TextShowMnemonic, text).width() + 2 * sides;
                needed.setWidth(qMin(needed.width(), textRoom));
            }
            if (radioInk && qobject_cast<const QRadioButton*>(widget)) {
                QStyleOptionButton option;
                option.initFrom(button);
                const QRect room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
                const QFontMetrics metrics = button->fontMetrics();
                needed = QSize(room.left() + metrics.tightBoundingRect(text).right() + 1, metrics.height());
                has = QSize(qMin(has.width(), room.right() + 1), qMin(has.height(), room.height()));
            }
        }
        if (text.isEmpty() || (needed.width() <= has.width() && needed.height() <= has.height()))
            continue;
        found << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
                     .arg(widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName(),
                          text.left(60))
                     .arg(needed.width())
                     .arg(needed.height())
                     .arg(has.width())
                     .arg(has.height());
    }
    return found;
}

// Whether the line edit, drawn, shows its text from the first character to the last.
inline bool ShowsWholeText(QLineEdit& box)
{
    box.repaint();
    const int middle = box.height() / 2;
    return box.cursorPositionAt(QPoint(3, middle)) == 0 &&
           box.cursorPositionAt(QPoint(box.width() - 3, middle)) == box.text().size();
}

}  // namespace zbtest
