#include "NavigationButton.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWindow>

NavigationButton::NavigationButton(QWidget* parent) : QPushButton(parent)
{
}

void NavigationButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!isEnabled() && !option.icon.isNull())
        option.icon = Faded(option.icon, option.iconSize);
    painter.drawControl(QStyle::CE_PushButton, option);
}

const QIcon& NavigationButton::Faded(const QIcon& icon, const QSize& size)
{
    if (icon.cacheKey() == m_fadedFrom && size == m_fadedSize)
        return m_faded;
    // At the window's pixel ratio, as the style draws the enabled icon.
    const QPixmap disabled = icon.pixmap(window()->windowHandle(), size, QIcon::Disabled);
    QPixmap faded(disabled.size());
    faded.setDevicePixelRatio(disabled.devicePixelRatio());
    faded.fill(Qt::transparent);
    {
        QPainter painter(&faded);
        painter.setOpacity(kDisabledOpacity);
        painter.drawPixmap(0, 0, disabled);
    }
    m_faded = QIcon();
    m_faded.addPixmap(faded, QIcon::Normal);
    m_faded.addPixmap(faded, QIcon::Disabled);
    m_fadedFrom = icon.cacheKey();
    m_fadedSize = size;
    return m_faded;
}
