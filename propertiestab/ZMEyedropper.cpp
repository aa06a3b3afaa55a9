#include "ZMEyedropper.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

extern int qInitResources_libPropQt();
extern int qCleanupResources_libPropQt();

namespace {

// Registers the library's icons while the program runs.
struct PropQtResources {
    PropQtResources() { qInitResources_libPropQt(); }
    ~PropQtResources() { qCleanupResources_libPropQt(); }
} g_propQtResources;

}  // namespace

ZMEyedropper::ZMEyedropper(QWidget* parent) : QWidget(parent)
{
    setFixedSize(1, 1);
    m_cursorImage = std::make_unique<QPixmap>();
    if (!m_cursorImage->load(GetCursorImageFile()))
        m_cursorImage.reset();
    hide();
}

ZMEyedropper::~ZMEyedropper() = default;

QString ZMEyedropper::GetCursorImageFile() { return QStringLiteral(":/resources/eyedropper_16x16.png"); }

void ZMEyedropper::Activate()
{
    if (m_active)
        return;
    m_active = true;
    m_colour = QColor(Qt::white);
    show();
    setFocus(Qt::OtherFocusReason);
    grabMouse(m_cursorImage ? QCursor(*m_cursorImage, -1, -1) : QCursor(Qt::CrossCursor));
    grabKeyboard();
}

void ZMEyedropper::Release()
{
    if (!m_active)
        return;
    m_active = false;
    releaseMouse();
    releaseKeyboard();
    clearFocus();
    hide();
}

void ZMEyedropper::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_active) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint at = event->globalPos();
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QImage pixel = screen ? screen->grabWindow(QApplication::desktop()->winId(), at.x(), at.y(), 1, 1).toImage()
                                : QImage();
    if (!pixel.isNull())
        m_colour.setRgb(pixel.pixel(0, 0));
    Release();
    Q_EMIT colorPicked(m_colour);
}

void ZMEyedropper::keyPressEvent(QKeyEvent* event)
{
    if (!m_active) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape)
        Release();
    event->accept();
}
