#include "CImageFrame.h"

#include <QPainter>

#include "CImageViewer.h"

CImageFrame::CImageFrame(QWidget* parent, CImageViewer* viewer) : QWidget(parent), m_pViewer(viewer) {
    const QImage* image = viewer->Image();
    setFixedSize(image ? image->size() : QSize(0, 0));
    connect(viewer, &CImageViewer::onData, this, [this]() { update(); });
}

void CImageFrame::OnZoom(bool bZoom) {
    const QImage* image = m_pViewer->Image();
    const QSize size = image ? image->size() : QSize(0, 0);
    setFixedSize(bZoom ? size * 2 : size);
}

void CImageFrame::paintEvent(QPaintEvent*) {
    const QImage* image = m_pViewer->Image();
    if (!image)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), image->scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
