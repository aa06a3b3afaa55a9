#include "CFloatingToolWnd.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMoveEvent>
#include <QShowEvent>
#include <QTimer>

#include "DockableWnd.h"
#include "ToolbarSettings.h"
#include "ZmlWidgetModel.h"
#include "ZmlWidgetView.h"

const wchar_t* const CFloatingToolWnd::POSITION_KEY = L"WindowPosition";
const wchar_t* const CFloatingToolWnd::POSITION_X = L"X";
const wchar_t* const CFloatingToolWnd::POSITION_Y = L"Y";
const int CFloatingToolWnd::QUIT_DELAY_MS = 100;

namespace {
const int kUserScope = 1;
// Every board.
const int kAllBoards = -1;
}  // namespace

CFloatingToolWnd::CFloatingToolWnd() : ZmlQtWidget(nullptr, Qt::WindowStaysOnTopHint), m_sdk(false)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    EnableMasking(true);
}

CFloatingToolWnd::~CFloatingToolWnd() = default;

void CFloatingToolWnd::SetupZBSDK()
{
    m_sdkWnd.SetWindow(static_cast<unsigned long>(winId()));
    m_sdk.ZBSDKSendMouseEvents(m_sdkWnd, ZB_MEF_ALWAYS, kAllBoards);
}

void CFloatingToolWnd::AdjustWindowSize()
{
    const boost::shared_ptr<ZmlWidgetView>& view = GetRootView();
    if (!view)
        return;
    if (boost::shared_ptr<ZmlWidgetModel> model = view->GetWidgetModel())
        model->SetHeight(0);
    setGeometry(static_cast<int>(view->GetModelX()), static_cast<int>(view->GetModelY()),
                static_cast<int>(view->GetWidth()), static_cast<int>(view->GetHeight()));
}

void CFloatingToolWnd::SaveWindowPosition()
{
    const QPoint corner = mapToGlobal(contentsRect().topLeft());
    const SettingsNames names = ToolbarSettingsNames();
    WritePreferenceInt(names, kUserScope, POSITION_KEY, POSITION_X, corner.x());
    WritePreferenceInt(names, kUserScope, POSITION_KEY, POSITION_Y, corner.y());
}

void CFloatingToolWnd::OnXMLToolChangeA(int, char*) {}

void CFloatingToolWnd::OnMouseStateChange(ZBSDK_MOUSE_STATE) {}

void CFloatingToolWnd::showEvent(QShowEvent* event)
{
    ZmlQtWidget::showEvent(event);
    update();
    HandleWindowBoundaries(this, x(), y());
    SetupZBSDK();
}

void CFloatingToolWnd::moveEvent(QMoveEvent* event)
{
    ZmlQtWidget::moveEvent(event);
    const boost::shared_ptr<ZmlWidgetView>& view = GetRootView();
    if (!view)
        return;
    if (boost::shared_ptr<ZmlWidgetModel> model = view->GetWidgetModel()) {
        model->SetX(static_cast<float>(event->pos().x()));
        model->SetY(static_cast<float>(event->pos().y()));
    }
}

void CFloatingToolWnd::closeEvent(QCloseEvent* event)
{
    SaveWindowPosition();
    QTimer::singleShot(QUIT_DELAY_MS, QCoreApplication::instance(), &QCoreApplication::quit);
    ZmlQtWidget::closeEvent(event);
}
