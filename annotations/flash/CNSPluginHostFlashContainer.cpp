#include "CNSPluginHostFlashContainer.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWindow>

#include "CNSPluginHostCtrl.h"
#include "FlashContainerBinding.h"
#include "IAppWindowInformation.h"
#include "MovieHeaders.h"
#include "NSPluginHostWnd.h"
#include "SDBitmap.h"
#include "SDGraphicsContext.h"

namespace {

constexpr int kSmallestMovieSide = 10;

}  // namespace

CNSPluginHostFlashContainer::CNSPluginHostFlashContainer(IFlashAnnotation* annotation)
    : CEnhancedFlashContainer(annotation)
{
    LoadPlugin();
}

CNSPluginHostFlashContainer::~CNSPluginHostFlashContainer()
{
    PauseFlashControl();
    delete m_hostWindow;
    m_hostWindow = nullptr;
    UnloadPlugin();
    if (m_embedding && !m_embedding->parentWidget())
        delete m_embedding;
}

void CNSPluginHostFlashContainer::LoadPlugin()
{
    m_host = CNSPluginHostCtrl::Instance();
}

void CNSPluginHostFlashContainer::UnloadPlugin()
{
    if (m_host)
        m_host->UnloadPlugin();
    m_host = nullptr;
}

bool CNSPluginHostFlashContainer::IsFlashInstalled(int)
{
    return m_host && m_host->IsPluginLoaded();
}

QPoint CNSPluginHostFlashContainer::ToWidgetPoint(RectF rect) const
{
    if (!m_windowInformation)
        return QPoint(int(rect.X), int(rect.Y));
    const PointF p = m_windowInformation->ConvertDocPointToWidgetPoint(PointF(rect.X, rect.Y));
    return QPoint(int(p.X), int(p.Y));
}

void CNSPluginHostFlashContainer::LoadPluginInstance(QRect rect)
{
    const QFileInfo movie(QString(m_movieFile.GetFilePathString()));
    m_hostWindow = new NSPluginHostWnd(rect, movie.absolutePath(), movie.absoluteFilePath());
    m_hostWindow->CreatePluginInstance(rect);
}

int CNSPluginHostFlashContainer::HookupFlashControl(const CZentaFilePath& movie, CSize& size,
                                                    IAppWindowInformation* window, RectF rect)
{
    m_windowInformation = window;
    const QPoint p = ToWidgetPoint(rect);
    m_movieFile = movie;
    const QRect area(p.x(), p.y(), int(rect.Width), int(rect.Height));
    if (!m_hostWindow)
        LoadPluginInstance(area);
    if (!m_hostWindow)
        return 0;
    // Without a GTK window (no display) there is nothing to embed; the rest goes on.
    if (!m_embedding && m_hostWindow->getContainerWindowPointer() != 0) {
        QWindow* foreign = QWindow::fromWinId(WId(m_hostWindow->getContainerWindowPointer()));
        QWidget* parent = window ? window->GetHostWidget() : nullptr;
        m_embedding = QWidget::createWindowContainer(foreign, parent);
        m_embedding->show();
        m_liveWindowVisible = true;
    }
    SetTransparentWindow();
    GenerateImage(size);
    InitializeEnhancedFlash();
    if (m_embedding)
        m_embedding->setGeometry(area);
    return 1;
}

void CNSPluginHostFlashContainer::GenerateImage(CSize& size)
{
    size = CalculateSizeOfFlashMovie(m_movieFile);
    if (size.cx < kSmallestMovieSide || size.cy < kSmallestMovieSide)
        return;
    m_backgroundColour = findBKColorOfFlashMovie(m_movieFile);
    m_transparentColour = m_backgroundColour;
    LoadFlashMovie();
}

void CNSPluginHostFlashContainer::LoadFlashMovie()
{
    m_hostWindow->newStream(QFileInfo(QString(m_movieFile.GetFilePathString())).absoluteFilePath(), nullptr);
}

void CNSPluginHostFlashContainer::ResizeInternalFlashControlToScreenPixels(CSize size)
{
    if (!m_hostWindow || (size.cx == m_pluginWidth && size.cy == m_pluginHeight))
        return;
    m_pluginWidth = size.cx;
    m_pluginHeight = size.cy;
    m_hostWindow->ResizeInternalFlashControlToScreenPixels(0, QRect(QPoint(0, 0), QPoint(size.cx - 1, size.cy - 1)));
    if (m_embedding)
        m_embedding->resize(size.cx, size.cy);
}

void CNSPluginHostFlashContainer::RespondToMove(RectF rect)
{
    if (m_embedding)
        m_embedding->move(ToWidgetPoint(rect));
}

void CNSPluginHostFlashContainer::PauseFlashControl()
{
    if (m_embedding && m_liveWindowVisible) {
        m_embedding->hide();
        m_liveWindowVisible = false;
    }
}

void CNSPluginHostFlashContainer::ResumeFlashControl()
{
    if (m_embedding && !m_liveWindowVisible) {
        m_embedding->show();
        m_liveWindowVisible = true;
    }
}

QPixmap CNSPluginHostFlashContainer::GrabLiveWindow() const
{
    QScreen* screen = m_embedding->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The player's own window: the container has none (the player sits in the host's window,
    // kept over the container by the toolkit), and one made for it now would cover the player.
    const WId player = m_hostWindow ? WId(m_hostWindow->getContainerWindowPointer()) : 0;
    return screen && player ? screen->grabWindow(player) : QPixmap();
}

void CNSPluginHostFlashContainer::DisplayBitmap(float zoom, bool resize)
{
    m_stillPictureShown = true;
    m_zoom = zoom;
    if (!m_embedding)
        return;
    if (resize)
        ResizeInternalFlashControlToScreenPixels(
                CSize(int(float(m_embedding->width()) * zoom), int(float(m_embedding->height()) * zoom)));
    m_snapshot = SDBitmap::FromPixmap(GrabLiveWindow());
    m_embedding->hide();
}

void CNSPluginHostFlashContainer::HideBitmap()
{
    m_stillPictureShown = false;
    if (m_embedding) {
        m_embedding->show();
        m_liveWindowVisible = true;
    }
}

SDBitmapPtr CNSPluginHostFlashContainer::GetFlashSnapshotAsSDBitmapPtr(bool)
{
    if (!m_embedding)
        return SDBitmapPtr();
    if (m_liveWindowVisible)
        m_lastCapture = GrabLiveWindow();
    return SDBitmap::FromPixmap(m_lastCapture);
}

void CNSPluginHostFlashContainer::DrawBitmapIntoGraphics(const SDGraphicsContextPtr& ctx, RectF dest, RectF, int,
                                                         bool)
{
    if (m_embedding && !m_embedding->isVisible() && !m_stillPictureShown) {
        m_embedding->show();
        m_liveWindowVisible = true;
    }
    if (m_stillPictureShown && m_snapshot) {
        if (ctx)
            ctx->DrawImage(m_snapshot, dest, 0, 0, int(m_snapshot->GetWidth()), int(m_snapshot->GetHeight()),
                           eSDUnitPixel, nullptr);
        return;
    }
    if (m_embedding)
        m_embedding->move(ToWidgetPoint(dest));
}

IFlashInterface* MakePluginHostFlashContainer(IFlashAnnotation* annotation, bool& playerMissing)
{
    playerMissing = true;
    if (!annotation)
        return nullptr;
    // The container is a widget: without a widget application nothing can be embedded.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return MakeInertFlashContainer(annotation, playerMissing);
    auto* container = new CNSPluginHostFlashContainer(annotation);
    if (container->IsFlashInstalled(kRequiredFlashPlayerVersion)) {
        playerMissing = false;
        return container;
    }
    delete container;
    return MakeInertFlashContainer(annotation, playerMissing);
}
