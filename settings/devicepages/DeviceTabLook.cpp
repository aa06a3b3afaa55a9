#include "DeviceTabLook.h"

#include <QApplication>
#include <QWidget>

#include "CommonTabLook.h"

namespace device_tab_look {

void SetPlainFont(std::initializer_list<QWidget*> widgets, bool small)
{
    QFont font = small ? CommonTabFont(11) : QApplication::font();
    font.setBold(false);
    font.setUnderline(false);
    for (QWidget* widget : widgets)
        widget->setFont(font);
}

}  // namespace device_tab_look
