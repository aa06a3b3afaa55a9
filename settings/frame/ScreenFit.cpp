#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

QRect KeptInside(const QRect& wanted, const QRect& available)
{
    QRect kept(wanted.topLeft(), wanted.size().boundedTo(available.size()));
    kept.moveRight(std::min(kept.right(), available.right()));
    kept.moveBottom(std::min(kept.bottom(), available.bottom()));
    kept.moveLeft(std::max(kept.left(), available.left()));
    kept.moveTop(std::max(kept.top(), available.top()));
    return kept;
}

QRect AvailableAreaFor(const QRect& rect)
{
    QScreen* best = QGuiApplication::primaryScreen();
    int bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(rect);
        const int area = common.isEmpty() ? 0 : common.width() * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best ? best->availableGeometry() : rect;
}
