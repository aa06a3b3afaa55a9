#include "CommonTabLook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

QFont CommonTabFont(int pixelSize)
{
    QFont font = QApplication::font();
    font.setBold(false);
    font.setUnderline(false);
    font.setPixelSize(pixelSize);
    return font;
}

void PaintFormWhite(QWidget* form)
{
    QPalette palette = form->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Window, Qt::white);
    }
    form->setPalette(palette);
    form->setAutoFillBackground(true);
}
