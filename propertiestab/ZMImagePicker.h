#pragma once
// A 128 x 128 preview of an image file on a grey ground.
#include <QString>
#include <QWidget>

class ZMImagePicker : public QWidget {
    Q_OBJECT

public:
    explicit ZMImagePicker(QWidget* parent = nullptr);

    void setImage(const QString& path);
    QSize sizeHint() const override { return QSize(128, 128); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintImage(QPainter* painter, const QRect& area);

    QString m_path;
};
