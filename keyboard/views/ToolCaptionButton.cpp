#include "ToolCaptionButton.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QIcon>
#include <QMenu>
#include <QPainter>

CToolCaptionButton::CToolCaptionButton(QMenu* menu, QIcon* icon) : m_menu(menu)
{
    connect(this, &QAbstractButton::released, this, &CToolCaptionButton::OnButtonClick);
    if (icon)
        setIcon(*icon);
}

CToolCaptionButton::~CToolCaptionButton() = default;

QPoint CToolCaptionButton::MenuPosition(const QRect& button, int menuHeight, int desktopHeight)
{
    QPoint at(button.left(), button.bottom() + 1);
    if (at.y() + menuHeight > desktopHeight)
        at.setY(at.y() - button.height() - menuHeight);
    return at;
}

void CToolCaptionButton::OnButtonClick()
{
    // Both released() and clicked() come here on one click: the menu opens once.
    if (!m_menu || m_menu->isVisible())
        return;
    const QRect contents = contentsRect();
    const QRect onScreen(mapToGlobal(contents.topLeft()), contents.size());
    const int desktopHeight = QApplication::desktop()->height();
    m_menu->popup(MenuPosition(onScreen, m_menu->sizeHint().height(), desktopHeight));
}

void CToolCaptionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap picture = icon().pixmap(iconSize(), QIcon::Normal, QIcon::Off);
    painter.drawPixmap(contentsRect(), picture);
}
