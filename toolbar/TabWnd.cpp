#include "TabWnd.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QShowEvent>

#include <cstdlib>

#include "CFloatingToolWnd.h"
#include "FtWndController.h"
#include "IScreenLayout.h"
#include "ZmlPanelModel.h"
#include "ZmlPanelView.h"
#include "ZmlStateGroupView.h"
#include "ZmlWidgetStyle.h"

const wchar_t* const TabWnd::COLLAPSE_GROUP_ID = L"Button.collapse";
const wchar_t* const TabWnd::COLLAPSED_STATE_ID = L"state.2";
const wchar_t* const TabWnd::EXPANDED_STATE_ID = L"state.1";
const wchar_t* const TabWnd::EXPAND_BUTTON_ID = L"Button.collapse.state.expand";
const wchar_t* const TabWnd::COLLAPSE_BUTTON_ID = L"Button.collapse.state.collapse";
const wchar_t* const TabWnd::WINDOW_TITLE = L"Hoverdeck";
const int TabWnd::EXPAND_DRAG_DISTANCE = 25;

namespace {
// Every board.
const int kTabAllBoards = -1;
}  // namespace

TabWnd::TabWnd(FtWndController* controller) : ZmlQtWidget(nullptr), m_controller(controller)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    EnableMasking(true);
}

TabWnd::~TabWnd() = default;

void TabWnd::Initialize(const boost::shared_ptr<ZmlWidgetView>& view)
{
    ZmlQtWidget::Initialize(view);
    if (!view)
        return;
    const float modelX = view->GetModelX();
    setGeometry(static_cast<int>(modelX), static_cast<int>(view->GetModelY()), static_cast<int>(view->GetWidth()),
                static_cast<int>(view->GetHeight()));
    // The screen's left edge is not subtracted: on a screen right of another the tab counts as
    // being in the right half.
    const QRect screen = ScreenLayoutSeam::Current().ScreenGeometryOf(this);
    Flip(static_cast<float>(screen.width() / 2) > modelX);
    setWindowTitle(QString::fromWCharArray(WINDOW_TITLE));
}

void TabWnd::Flip(bool leftHalf)
{
    m_leftHalf = leftHalf;
    const boost::shared_ptr<ZmlWidgetView>& root = GetRootView();
    const boost::shared_ptr<ZmlWidgetModel> model = root ? root->GetWidgetModel() : boost::shared_ptr<ZmlWidgetModel>();
    if (!model)
        return;
    model->SetStyle(leftHalf ? ZmlWidgetStyle::EMBERON_FLOATING_TAB : ZmlWidgetStyle::EMBERON_FLOATING_TAB_RIGHT);
    if (const auto panel = boost::dynamic_pointer_cast<ZmlPanelModel>(model)) {
        // The arrows turn with the side.
        if (const auto expand = panel->GetWidgetWithId(EXPAND_BUTTON_ID))
            expand->SetStyle(leftHalf ? ZmlWidgetStyle::EMBERON_BTN_EXPAND : ZmlWidgetStyle::EMBERON_BTN_COLLAPSE);
        if (const auto collapse = panel->GetWidgetWithId(COLLAPSE_BUTTON_ID))
            collapse->SetStyle(leftHalf ? ZmlWidgetStyle::EMBERON_BTN_COLLAPSE : ZmlWidgetStyle::EMBERON_BTN_EXPAND);
    }
    UpdateMask();
}

void TabWnd::UpdateCollapseButton(bool collapsed)
{
    const auto root = boost::dynamic_pointer_cast<ZmlPanelView>(GetRootView());
    if (!root)
        return;
    if (const auto group = boost::dynamic_pointer_cast<ZmlStateGroupView>(root->GetSubViewWithId(COLLAPSE_GROUP_ID)))
        group->SetState(collapsed ? COLLAPSED_STATE_ID : EXPANDED_STATE_ID);
}

void TabWnd::CenterSelf()
{
    const CFloatingToolWnd* tool = m_controller ? m_controller->GetFtWndPtr() : nullptr;
    if (!tool)
        return;
    const QRect bar = tool->geometry();
    const int x = m_leftHalf ? bar.right() + 1 : bar.left() - width();
    const int y = bar.top() + ((bar.bottom() - bar.top()) - (height() - 1)) / 2;
    move(x, y);
}

void TabWnd::SetupZBSDK()
{
    m_sdkWnd.SetWindow(static_cast<unsigned long>(winId()));
    m_sdk.ZBSDKSendMouseEvents(m_sdkWnd, ZB_MEF_ALWAYS, kTabAllBoards);
}

void TabWnd::mousePressEvent(QMouseEvent* event)
{
    m_pressPosition = event->pos();
    ZmlQtWidget::mousePressEvent(event);
}

void TabWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pointer = event->globalPos();
    if (!m_lastPointer)
        m_lastPointer = pointer;
    if (m_moveMode && m_controller) {
        FollowSide(pointer);
        const QPoint pulled = event->pos() - m_pressPosition;
        if (m_controller->IsCollapsed() && std::abs(pulled.x()) > EXPAND_DRAG_DISTANCE) {
            QPoint at = pos() + pulled;
            m_controller->Expand(&at);
        }
        const QPoint step = pointer - *m_lastPointer;
        m_controller->OnTabMove(step.x(), step.y());
    }
    m_lastPointer = pointer;
    ZmlQtWidget::mouseMoveEvent(event);
}

void TabWnd::FollowSide(const QPoint& pointer)
{
    const QRect screen = ScreenLayoutSeam::Current().ScreenGeometryOf(this);
    const bool leftHalf = pointer.x() - screen.left() < screen.width() / 2;
    if (leftHalf == m_leftHalf)
        return;
    m_leftHalf = leftHalf;
    m_controller->Flip(leftHalf);
    Flip(leftHalf);
}

void TabWnd::mouseReleaseEvent(QMouseEvent* event)
{
    m_moveMode = false;
    if (m_controller)
        m_controller->CheckMainBarBoundaries();
    ZmlQtWidget::mouseReleaseEvent(event);
}

void TabWnd::closeEvent(QCloseEvent* event)
{
    const boost::shared_ptr<ZmlWidgetView>& root = GetRootView();
    if (const boost::shared_ptr<ZmlWidgetModel> model = root ? root->GetWidgetModel() : nullptr) {
        model->SetX(static_cast<float>(x()));
        model->SetY(static_cast<float>(y()));
    }
    event->accept();
}

void TabWnd::showEvent(QShowEvent* event)
{
    ZmlQtWidget::showEvent(event);
    CenterSelf();
    SetupZBSDK();
}
