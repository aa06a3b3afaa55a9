#include "CDisplayView.h"

#include <QAction>
#include <QApplication>
#include <QDesktopWidget>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QX11Info>

#include <boost/make_shared.hpp>

#include <cstring>

#include "AppHelpers.h"
#include "CAnnotationCreationLayer.h"
#include "CBorderLayer.h"
#include "CEraserLayer.h"
#include "CForegroundLayer.h"
#include "CIPCClient.h"
#include "CInkLayerOptionsDlg.h"
#include "CInkLayerOptionsMdl.h"
#include "CMarkerInterface.h"
#include "CPageController.h"
#include "CPageModel.h"
#include "CToolManager.h"
#include "CZBSDKWnd.h"
#include "DrawingToolType.h"
#include "FixedWait.h"
#include "IAnnotation4List.h"
#include "ILayeredDisplay.h"
#include "SDGraphicsContext.h"
#include "WindowMessages.h"

// After the Qt headers: X11's macros (None, Bool) break them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The tool windows hidden while the desktop is photographed, in the order they are hidden: the
// window class of the tool's program and the name of its X window.
struct ToolWindow {
    const wchar_t* windowClass;
    const char* windowName;
};

const ToolWindow kToolWindows[] = {
    {L"ZENTA_FTOOL_6", "Hoverdeck"},
    {L"MagnifierUniqueClass", "Magnifier"},
    {L"SpotlightUniqueClass", "Screen Spotlight"},
    {L"ScreenShadeUniqueClass", "ScreenShade"},
    {L"SnapshotUniqueClass", "Screen Capture"},
};
constexpr int kToolWindowCount = sizeof(kToolWindows) / sizeof(kToolWindows[0]);

// The button pictures' size and their place from the layer's right edge.
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 22;
constexpr int kButtonTop = 8;
constexpr int kCloseRightMargin = 8;
// How far a repaint reaches beyond the rectangle a layer reports.
constexpr int kRefreshMargin = 2;

const char* const kToolProcesses[] = {"Hoverdeck", "Hoverdeckd"};

bool IsToolWindow(const char* name, const CAtlString& windowClass)
{
    for (const ToolWindow& tool : kToolWindows)
        if (windowClass == tool.windowClass && std::strcmp(name, tool.windowName) == 0)
            return true;
    return false;
}

QRect ToQRect(const CRect& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A button picture from the resources, drawn at its natural size.
QImage* LoadPicture(const char* name)
{
    auto* picture = new QImage(kButtonWidth, kButtonHeight, QImage::Format_ARGB32_Premultiplied);
    picture->fill(Qt::transparent);
    QSvgRenderer renderer(QString::fromLatin1(name));
    QPainter painter(picture);
    renderer.render(&painter);
    return picture;
}

// None and PointerRoot, or a window still on view: one that went away or was hidden meanwhile
// cannot take the focus back.
bool CanTakeFocus(Display* display, Window window)
{
    if (window == None || window == PointerRoot)
        return true;
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

bool ToolProcessRuns()
{
    for (const char* name : kToolProcesses)
        if (GetProcessInstanceCount(name) > 0)
            return true;
    return false;
}

}  // namespace

// The button pictures live in this library's resources; registered here so that every program
// linking the library has them.
static void InitMarkerResources()
{
    Q_INIT_RESOURCE(Marker);
}

CDisplayView::CDisplayView(CRect screenRect, QWidget* parent)
    : QMainWindow(nullptr), m_pParentWidget(parent), m_layerRect(screenRect), m_screenRect(screenRect)
{
    InitMarkerResources();
    // Qt 5 cannot paint a widget with WA_PaintOnScreen through a QPainter: only the opaque paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setWindowFlags(Qt::WindowStaysOnTopHint);
    m_pOptionsMdl = new CInkLayerOptionsMdl;
    m_pOptionsDlg = new CInkLayerOptionsDlg(m_pOptionsMdl, this);
}

CDisplayView::~CDisplayView()
{
    hide();
    destroy();
    delete m_pPageModel;
    delete m_pPageController;
    if (m_pLayeredDisplay)
        m_pLayeredDisplay->Delete();
    delete m_pToolManager;
    delete m_pOptionsDlg;
    delete m_pOptionsMdl;
    delete m_pCloseImage;
    delete m_pCaptureImage;
    delete m_pClearImage;
}

void CDisplayView::Delete(CDisplayView* layer)
{
    if (layer && layer->IsInNestedLoop())
        layer->m_bDeleteAfterLoop = true;
    else
        delete layer;
}

void CDisplayView::RunNestedLoop(QDialog& dialog)
{
    ++m_nestedLoops;
    dialog.exec();
    --m_nestedLoops;
    // Posted at this level, the deletion waits until the handler around the loop has returned.
    if (m_nestedLoops == 0 && m_bDeleteAfterLoop)
        deleteLater();
}

void CDisplayView::AddBoardNum(int board)
{
    if (board < 1 || HasBoardNum(board))
        return;
    m_boardNumbers.Add(board);
}

int CDisplayView::GetBoardNum() const
{
    return m_boardNumbers.IsEmpty() ? -1 : m_boardNumbers[0];
}

bool CDisplayView::HasBoardNum(int board) const
{
    for (unsigned i = 0; i < m_boardNumbers.GetCount(); ++i)
        if (m_boardNumbers[i] == board)
            return true;
    return false;
}

void CDisplayView::Create()
{
    if (!m_pOptionsMdl)
        return;
    Display* display = QX11Info::display();
    Window focus = 0;
    int revert = RevertToParent;
    if (display)
        XGetInputFocus(display, &focus, &revert);

    const CRect screen = m_layerRect;
    m_layerRect = CRect(0, 0, screen.Width(), screen.Height());
    CreateMenu();
    CreatePage();
    CreateButtons(screen.Width());
    m_bShowButtons = m_pOptionsMdl->IsShowButtons();

    CaptureDesktopWithoutTools(screen);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setGeometry(ToQRect(screen));
    showFullScreen();
    if (display && CanTakeFocus(display, focus)) {
        XSetInputFocus(display, focus, revert, CurrentTime);
        XFlush(display);
    }

    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CDisplayView::OnTimer);
    m_pTimer->start(kRaisePeriodMs);
}

void CDisplayView::CreateMenu()
{
    m_pMenu = new QMenu(this);
    m_pCloseAction = new QAction(tr("Close Ink Layer"), this);
    m_pClearAction = new QAction(tr("Clear Ink"), this);
    m_pRestoreAction = new QAction(tr("Restore Ink Layer"), this);
    m_pSaveAction = new QAction(tr("Save Ink"), this);
    m_pAlwaysSaveAction = new QAction(tr("Always Save Ink"), this);
    m_pAlwaysSaveAction->setCheckable(true);
    m_pOptionsAction = new QAction(tr("Ink Layer Options..."), this);
    connect(m_pSaveAction, &QAction::triggered, this, &CDisplayView::saveInk);
    connect(m_pAlwaysSaveAction, &QAction::triggered, this, &CDisplayView::alwaysSaveInk);
    connect(m_pOptionsAction, &QAction::triggered, this, &CDisplayView::inkLayerOptions);
    connect(m_pClearAction, &QAction::triggered, this, &CDisplayView::clearLayer);
    connect(m_pRestoreAction, &QAction::triggered, this, &CDisplayView::restoreLayer);
    connect(m_pCloseAction, &QAction::triggered, this, qOverload<>(&CDisplayView::closeLayer));
}

void CDisplayView::CreatePage()
{
    m_pLayeredDisplay = CreateLayeredDisplay();
    m_pPageModel = new CPageModel;
    m_pPageController = new CPageController(m_pPageModel, this);
    m_pLayeredDisplay->Initialize(m_pPageController, m_pPageModel, this);
    m_pToolManager = new CToolManager;

    auto* border = new CBorderLayer(m_layerRect);
    border->EnableLayer(m_pOptionsMdl->IsShowBorder());
    m_pLayeredDisplay->AddLayer(border);
    m_pLayeredDisplay->AddLayer(new CForegroundLayer);
    m_pLayeredDisplay->AddLayer(new CEraserLayer(m_pToolManager));
    m_pLayeredDisplay->AddLayer(new CAnnotationCreationLayer(m_pToolManager));
}

void CDisplayView::CreateButtons(int width)
{
    const int closeLeft = width - kCloseRightMargin - kButtonWidth;
    m_closeRect = CRect(closeLeft, kButtonTop, closeLeft + kButtonWidth, kButtonTop + kButtonHeight);
    m_captureRect = m_closeRect;
    m_captureRect.OffsetRect(-kButtonWidth, 0);
    m_clearRect = m_captureRect;
    m_clearRect.OffsetRect(-kButtonWidth, 0);
    m_pCloseImage = LoadPicture(":close");
    m_pCaptureImage = LoadPicture(":capture");
    m_pClearImage = LoadPicture(":clear");
}

bool CDisplayView::ManipulateWindowPosition(unsigned command, CAtlString windowClass, bool raise)
{
    Display* display = QX11Info::display();
    if (!display)
        return false;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned i = count; i-- > 0;) {
        char* name = nullptr;
        if (!XFetchName(display, children[i], &name) || !name)
            continue;
        const bool matches = IsToolWindow(name, windowClass);
        XFree(name);
        if (!matches)
            continue;
        const HWND program = FindWindow(windowClass);
        if (!CIPCClient::PostMessage(program, command, nullptr, 0)) {
            if (command == kShowCommand)
                XMapWindow(display, children[i]);
            else if (command == kHideCommand)
                XUnmapWindow(display, children[i]);
        }
        found = true;
        if (raise)
            XRaiseWindow(display, children[i]);
    }
    if (children)
        XFree(children);
    XSync(display, False);
    return found;
}

void CDisplayView::CaptureDesktopWithoutTools(const CRect& screen)
{
    bool hidden[kToolWindowCount] = {};
    for (int i = 0; i < kToolWindowCount; ++i)
        hidden[i] = ManipulateWindowPosition(kHideCommand, kToolWindows[i].windowClass, false);
    FixedWait::Wait(kHideToolsWaitMs);
    CaptureDesktop(screen);
    for (int i = 0; i < kToolWindowCount; ++i)
        if (hidden[i])
            ManipulateWindowPosition(kShowCommand, kToolWindows[i].windowClass, true);
}

void CDisplayView::CaptureDesktop(const CRect& screen)
{
    QScreen* source = QGuiApplication::primaryScreen();
    if (m_pParentWidget) {
        const int number = QApplication::desktop()->screenNumber(m_pParentWidget);
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (number >= 0 && number < screens.size())
            source = screens[number];
    }
    // The desktop's screen widgets have no window of their own: their screen's root is grabbed.
    WId window = 0;
    if (m_pParentWidget && m_pParentWidget->windowType() != Qt::Desktop && m_pParentWidget->window()->internalWinId())
        window = m_pParentWidget->window()->internalWinId();
    QPixmap grab;
    if (source)
        grab = source->grabWindow(window, screen.left, screen.top, screen.Width(), screen.Height());
    if (grab.isNull()) {
        grab = QPixmap(screen.Width(), screen.Height());
        grab.fill(Qt::black);
    }
    m_desktopPixmap = grab;
    m_compositionPixmap = grab.copy();
    m_screenPixmap = grab.copy();
}

CZBSDKWnd& CDisplayView::AttachToSDK()
{
    if (!m_pSDKWnd)
        m_pSDKWnd = std::make_unique<CZBSDKWnd>(static_cast<unsigned long>(winId()));
    return *m_pSDKWnd;
}

SDGraphicsContextPtr CDisplayView::ScreenContext()
{
    SDGraphicsContextPtr context = boost::make_shared<SDGraphicsContext>(&m_screenPixmap);
    context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
    return context;
}

void CDisplayView::DoLButtonDown(unsigned flags, CPoint point, int, int pointerId)
{
    CloseVisibleMenu();
    if (m_bClosing)
        return;
    if (PressButton(point))
        return;
    if (!m_pLayeredDisplay)
        return;
    CURSORACTION action = CURSORACTION_NONE;
    m_pLayeredDisplay->OnLButtonDown(static_cast<short>(pointerId), ScreenContext(), flags, point, action,
                                     SPECIAL_STATE_NONE);
}

bool CDisplayView::PressButton(const CPoint& point)
{
    // The settings are read only for a press on a button's place.
    const bool onButton = m_closeRect.PtInRect(point) || m_captureRect.PtInRect(point) || m_clearRect.PtInRect(point);
    if (!onButton || !m_pOptionsMdl || !m_pOptionsMdl->IsShowButtons())
        return false;
    if (m_closeRect.PtInRect(point)) {
        closeLayer(TRUE);
        m_bClosing = true;
        CloseVisibleMenu();
        return true;
    }
    if (m_captureRect.PtInRect(point))
        saveInk();
    else
        clearLayer();
    return false;
}

void CDisplayView::DoMouseMove(unsigned flags, CPoint point, int, int pointerId, unsigned long lagMs)
{
    if (!m_pLayeredDisplay || m_bClosing)
        return;
    m_pLayeredDisplay->OnMouseMove(static_cast<short>(pointerId), ScreenContext(), flags, point, lagMs);
}

void CDisplayView::DoLButtonUp(unsigned flags, CPoint point, int, int pointerId)
{
    if (!m_pLayeredDisplay || m_bClosing)
        return;
    const HRESULT result = m_pLayeredDisplay->OnLButtonUp(static_cast<short>(pointerId), ScreenContext(), flags, point);
    if (m_bSwallowNextRelease) {
        m_bSwallowNextRelease = false;
        return;
    }
    if (result != kNotTaken)
        return;
    if (!m_pOptionsMdl->IsCloseWithPointer()) {
        ShowContextMenu(mapToGlobal(QPoint(point.x, point.y)));
        return;
    }
    if (!m_pToolManager || m_pToolManager->GetCurrentTool(pointerId) >= DTT_PEN)
        return;
    bool waiting = false;
    if (m_pMarkerInterface)
        m_pMarkerInterface->GetWaitingForToolChange(&waiting);
    if (!waiting)
        closeLayer(FALSE);
}

CAtlStringA CDisplayView::GetToolXML(int board)
{
    return m_pToolManager ? m_pToolManager->GetCurrentToolXML(board) : CAtlStringA();
}

HRESULT CDisplayView::InsertAnnotation(CAtlStringA xml, bool add)
{
    return m_pLayeredDisplay ? m_pLayeredDisplay->InsertAnnotation(xml, add) : E_FAIL;
}

void CDisplayView::ClearScreen()
{
    if (!m_pPageController || !m_pLayeredDisplay)
        return;
    if (m_pMarkerInterface)
        m_pMarkerInterface->AddSetupDeadDisplay(this, 1);
    m_pPageController->ClearMasterList();
}

bool CDisplayView::HasAnnotations()
{
    if (!m_pPageController)
        return false;
    const CComPtr<IAnnotation4List> annotations = m_pPageController->GetMasterList();
    return annotations && annotations->GetCount() > 0;
}

void CDisplayView::EndAnnotating(bool, bool)
{
    m_bEndRequested = true;
}

void CDisplayView::SetFTInConfigure(bool configuring)
{
    m_bConfiguring = configuring;
    if (configuring)
        hide();
    else
        showFullScreen();
}

void CDisplayView::RedrawLayer(CRect) {}

void CDisplayView::OnPageCallbackRefreshScreen(CRect* rect, bool fast)
{
    m_bFastRefresh = fast;
    if (rect) {
        rect->InflateRect(kRefreshMargin, kRefreshMargin);
        update(ToQRect(*rect));
    } else {
        update(ToQRect(m_layerRect));
    }
}

void CDisplayView::OnTimer()
{
    if (m_bConfiguring && !ToolProcessRuns()) {
        m_bConfiguring = false;
        if (!m_bEndRequested)
            showFullScreen();
    }
    if (!m_bConfiguring)
        raise();
}

void CDisplayView::clearLayer()
{
    ClearScreen();
    if (m_pLayeredDisplay)
        m_pLayeredDisplay->BitmapChanged(true, &m_layerRect);
    update();
}

void CDisplayView::closeLayer(BOOL bSetTool)
{
    m_bEndRequested = true;
    if (m_pOptionsMdl && m_pOptionsMdl->IsAlwaysSaveInk() && HasAnnotations())
        saveInk();
    hide();
    if (m_pMarkerInterface)
        m_pMarkerInterface->OnEscKeyPressed(bSetTool != FALSE);
}

void CDisplayView::closeLayer()
{
    closeLayer(TRUE);
}

void CDisplayView::restoreLayer()
{
    if (m_pMarkerInterface)
        m_pMarkerInterface->RestoreDeadLayerAnnotations(this, nullptr);
    update();
}

void CDisplayView::saveInk()
{
    if (m_pMarkerInterface)
        m_pMarkerInterface->CaptureMarkerFromPoint(m_layerRect.CenterPoint());
}

void CDisplayView::alwaysSaveInk()
{
    if (m_pOptionsMdl && m_pAlwaysSaveAction)
        m_pOptionsMdl->SetAlwaysSaveInk(m_pAlwaysSaveAction->isChecked());
}

void CDisplayView::inkLayerOptions()
{
    if (!m_pOptionsDlg || !m_pOptionsMdl || !m_pLayeredDisplay)
        return;
    m_pOptionsDlg->ReloadSettings();
    const bool border = m_pOptionsMdl->IsShowBorder();
    const bool buttons = m_pOptionsMdl->IsShowButtons();
    RunNestedLoop(*m_pOptionsDlg);
    const bool newBorder = m_pOptionsMdl->IsShowBorder();
    const bool newButtons = m_pOptionsMdl->IsShowButtons();
    m_bShowButtons = newButtons;
    if (newBorder != border)
        m_pLayeredDisplay->EnableLayer(LAYERTYPE_BORDER, newBorder);
    if ((newBorder != border || newButtons != buttons) && m_pMarkerInterface)
        m_pMarkerInterface->RedrawDisplayViews();
}

void CDisplayView::ShowContextMenu(const QPoint& globalPos)
{
    if (!m_pMenu)
        return;
    if (m_pLayeredDisplay && m_pLayeredDisplay->TerminateAnnotationCreation(-1))
        m_bSwallowNextRelease = true;
    m_pAlwaysSaveAction->setChecked(m_pOptionsMdl->IsAlwaysSaveInk());
    m_pMenu->clear();
    m_pMenu->addAction(m_pSaveAction);
    m_pMenu->addSeparator();
    m_pMenu->addAction(m_pAlwaysSaveAction);
    m_pMenu->addAction(m_pOptionsAction);
    m_pMenu->addSeparator();
    m_pMenu->addAction(HasAnnotations() ? m_pClearAction : m_pRestoreAction);
    m_pMenu->addAction(m_pCloseAction);
    m_pMenu->popup(globalPos);
}

void CDisplayView::CloseVisibleMenu()
{
    if (m_pMenu && m_pMenu->isVisible())
        m_pMenu->close();
}

void CDisplayView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        ShowContextMenu(event->globalPos());
    else
        DoLButtonDown(0, CPoint(event->pos().x(), event->pos().y()), 0, 0);
}

void CDisplayView::mouseMoveEvent(QMouseEvent* event)
{
    DoMouseMove(0, CPoint(event->pos().x(), event->pos().y()), 0, 0, 0);
}

void CDisplayView::mouseReleaseEvent(QMouseEvent* event)
{
    DoLButtonUp(0, CPoint(event->pos().x(), event->pos().y()), 0, 0);
}

void CDisplayView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        closeLayer(TRUE);
    else
        QMainWindow::keyPressEvent(event);
}

void CDisplayView::paintEvent(QPaintEvent* event)
{
    if (!m_pLayeredDisplay || !m_pOptionsMdl)
        return;
    const QRect asked = event->rect();
    CRect area(asked.left(), asked.top(), asked.right() + 1, asked.bottom() + 1);
    // Ink repaints only a part: the option is read again only for the whole layer.
    if (asked == rect())
        m_bShowButtons = m_pOptionsMdl->IsShowButtons();
    QPainter window(this);
    if (!m_pLayeredDisplay->DidBitmapChange() || m_bFastRefresh) {
        window.drawPixmap(asked, m_screenPixmap, asked);
    } else {
        CRect* redraw = m_pLayeredDisplay->GetRedrawRect();
        if (redraw && !redraw->IsRectEmpty()) {
            area.UnionRect(&area, redraw);
            redraw->SetRectEmpty();
        }
        RenderLayers(area);
        window.drawPixmap(ToQRect(area), m_compositionPixmap, ToQRect(area));
    }
    if (MeetsButtons(area) && m_bShowButtons) {
        window.drawImage(QPoint(m_captureRect.left, m_captureRect.top), *m_pCaptureImage);
        window.drawImage(QPoint(m_clearRect.left, m_clearRect.top), *m_pClearImage);
        window.drawImage(QPoint(m_closeRect.left, m_closeRect.top), *m_pCloseImage);
    }
    m_bFastRefresh = false;
}

void CDisplayView::RenderLayers(const CRect& area)
{
    const QRect target = ToQRect(area);
    {
        QPainter composition(&m_compositionPixmap);
        composition.setCompositionMode(QPainter::CompositionMode_Source);
        composition.drawPixmap(target, m_desktopPixmap, target);
    }
    {
        SDGraphicsContextPtr context = boost::make_shared<SDGraphicsContext>(&m_compositionPixmap);
        context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
        m_pLayeredDisplay->DrawLayer(context, area);
    }
    m_pLayeredDisplay->BitmapChanged(false, nullptr);
    QPainter screen(&m_screenPixmap);
    screen.setCompositionMode(QPainter::CompositionMode_Source);
    screen.drawPixmap(target, m_compositionPixmap, target);
}

bool CDisplayView::MeetsButtons(const CRect& area) const
{
    CRect overlap;
    return m_pCloseImage && m_pCaptureImage && m_pClearImage &&
           (overlap.IntersectRect(&area, &m_closeRect) || overlap.IntersectRect(&area, &m_captureRect) ||
            overlap.IntersectRect(&area, &m_clearRect));
}
