#include "ZMImagePicker.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include "SDImageDecoding.h"

ZMImagePicker::ZMImagePicker(QWidget* parent) : QWidget(parent) { setFixedSize(sizeHint()); }

void ZMImagePicker::setImage(const QString& path)
{
    m_path = path;
    update();
}

void ZMImagePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area(QPoint(0, 0), sizeHint());
    painter.fillRect(area, Qt::gray);
    paintImage(&painter, area);
}

void ZMImagePicker::paintImage(QPainter* painter, const QRect& area)
{
    if (!painter || m_path.isEmpty())
        return;
    QImageReader reader;
    if (!SDOpenCappedReader(reader, m_path))
        return;
    const QPixmap picture = QPixmap::fromImage(reader.read());
    if (picture.isNull())
        return;
    const int pw = picture.width(), ph = picture.height();
    const int w = area.width(), h = area.height();
    const QPoint centre(area.left() + int(w * 0.5), area.top() + int(h * 0.5));
    QRect target;
    if (ph > h || pw > w) {
        const double scale = std::min(pw ? double(w) / pw : 1.0, ph ? double(h) / ph : 1.0);
        target = QRect(centre.x() - int(pw * scale * 0.5), centre.y() - int(ph * scale * 0.5), int(pw * scale),
                       int(ph * scale));
    } else {
        target = QRect(centre.x() - int(pw * 0.5), centre.y() - int(ph * 0.5), pw, ph);
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(target, picture);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
}
