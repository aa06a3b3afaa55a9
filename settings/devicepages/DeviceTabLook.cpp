#include "DeviceTabLook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace device_tab_look {

void PaintWhite(QWidget* form)
{
    QPalette palette = form->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Window, Qt::white);
    }
    form->setPalette(palette);
    form->setAutoFillBackground(true);
}

void SetPlainFont(std::initializer_list<QWidget*> widgets, bool small)
{
    QFont font = QApplication::font();
    font.setBold(false);
    font.setUnderline(false);
    if (small)
        font.setPixelSize(11);
    for (QWidget* widget : widgets)
        widget->setFont(font);
}

}  // namespace device_tab_look
