#pragma once
// Checks of the widgets a user sees: text that needs more room than its label or button shows.
// GUI thread only.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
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

// The visible labels and buttons of `root` whose text needs more room than they are shown in.
inline QStringList CutOffTexts(const QWidget& root)
{
    QStringList found;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        QSize needed = widget->sizeHint();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            text = label->text();
            // A wrapped text takes the label's width: only the height it needs there is judged.
            if (label->wordWrap())
                needed = QSize(0, label->heightForWidth(widget->width()));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            text = button->text();
        }
        const QSize has = ShownSize(*widget, root);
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
