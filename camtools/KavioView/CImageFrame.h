#pragma once
// Draws the viewer's current image scaled to the widget (nearest pixel); owns nothing.

#include <QWidget>

class CImageViewer;

class CImageFrame : public QWidget {
    Q_OBJECT
public:
    CImageFrame(QWidget* parent, CImageViewer* viewer);

public Q_SLOTS:
    void OnZoom(bool bZoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CImageViewer* m_pViewer;
};
