#pragma once
// Checks of the widgets a user sees: text that needs more room than its label or button has.
// GUI thread only.

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace zbtest {

// The visible labels and buttons of `root` whose text needs more room than they have.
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
            if (label->wordWrap())
                needed = QSize(widget->width(), label->heightForWidth(widget->width()));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            text = button->text();
        }
        if (text.isEmpty() || (needed.width() <= widget->width() && needed.height() <= widget->height()))
            continue;
        found << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
                     .arg(widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName(),
                          text.left(60))
                     .arg(needed.width())
                     .arg(needed.height())
                     .arg(widget->width())
                     .arg(widget->height());
    }
    return found;
}

}  // namespace zbtest
