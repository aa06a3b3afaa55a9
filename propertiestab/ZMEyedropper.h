#pragma once
// Picks the colour of a screen pixel: while active it holds the mouse and the keyboard; the next
// button release reads the pixel under the pointer, Escape gives up.
#include <QColor>
#include <QWidget>

#include <memory>

class QPixmap;

class ZMEyedropper : public QWidget {
    Q_OBJECT

public:
    explicit ZMEyedropper(QWidget* parent = nullptr);
    ~ZMEyedropper() override;

    void Activate();
    void Release();
    static QString GetCursorImageFile();

    QSize sizeHint() const override { return QSize(1, 1); }

Q_SIGNALS:
    void colorPicked(QColor color);

protected Q_SLOTS:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_colour;
    bool m_active = false;
    std::unique_ptr<QPixmap> m_cursorImage;
};
