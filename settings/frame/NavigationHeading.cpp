#include "NavigationHeading.h"

#include <QApplication>
#include <QLabel>

namespace zbsettings {

QLabel* MakeNavigationHeading(QWidget* owner, const QString& text)
{
    QLabel* heading = new QLabel(owner);
    heading->setText(text.toUpper());
    QFont font = QApplication::font();
    font.setUnderline(false);
    font.setBold(true);
    font.setPixelSize(13);
    heading->setFont(font);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0, 255));
    heading->setPalette(palette);
    heading->resize(heading->fontMetrics()
                        .boundingRect(heading->geometry(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                      heading->text())
                        .size());
    heading->move(10, 10);
    if (owner->isRightToLeft()) {
        const QWidget* across = owner->parentWidget() ? owner->parentWidget() : owner;
        heading->move(across->width() - heading->width() - 10, heading->y());
    }
    return heading;
}

}  // namespace zbsettings
