#include "ZENTAToolWindow.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QPainter>
#include <QShowEvent>

#include "BaseController.h"
#include "CaptionModel.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "FixedWait.h"
#include "IScreenLayout.h"
#include "LayoutModel.h"
#include "PanelView.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SettingsStore.h"
#include "ToolCaption.h"

namespace {

const wchar_t kPositionKey[] = L"WindowPosition";
const wchar_t kRegistryDomain[] = L"com.korvix.Registry";
const int kUserScope = 1;
const int kCaptionThickness = 23;
const int kCloseButtonIndex = 1;
const int kMinimizeButtonIndex = 2;

bool LiesOnAScreen(const QPoint& point)
{
    const IScreenLayout& screens = ScreenLayoutSeam::Current();
    for (int i = 0; i < screens.NumberOfScreens(); ++i) {
        if (screens.ScreenGeometry(i).contains(point))
            return true;
    }
    return false;
}

}  // namespace

CZENTAToolWindow::CZENTAToolWindow(CBaseController* controller, bool framed)
    : QWidget(nullptr, Qt::WindowStaysOnTopHint), m_controller(controller), m_framed(framed)
{
    connect(this, &CZENTAToolWindow::ZBSDKProcessDataSignal, this, &CZENTAToolWindow::ZBSDKProcessDataSlot,
            Qt::AutoConnection);
    m_sdk = new CZBSDK2(false);
    m_sdk->SetEventHandler(static_cast<CZBSDK2EventHandler*>(this));
    m_sdkBoardSettings = new CZBSDK2BoardSettings(m_sdk);
    m_sdkBoardSettings->SetEventHandler(static_cast<CZBSDK2BoardSettingsEventHandler*>(this));
    m_sdkAdvanced = new CZBSDK2Advanced(m_sdk);
    m_sdkAdvanced->SetEventHandler(static_cast<CZBSDK2AdvancedEventHandler*>(this));
    if (m_controller)
        m_controller->InstallSDKWrappers(m_sdk, m_sdkAdvanced, m_sdkBoardSettings);
}

CZENTAToolWindow::~CZENTAToolWindow()
{
    delete m_panelView;
    m_panelView = nullptr;
    // The core must not call into a window that is gone. Without a controller nobody else
    // holds the wrappers, so they go with the window.
    const bool handedOver = m_controller != nullptr;
    if (!handedOver || m_controller->m_sdk == m_sdk)
        m_sdk->SetEventHandler(nullptr);
    if (!handedOver || m_controller->m_sdkAdvanced == m_sdkAdvanced)
        m_sdkAdvanced->SetEventHandler(nullptr);
    if (!handedOver || m_controller->m_sdkBoardSettings == m_sdkBoardSettings)
        m_sdkBoardSettings->SetEventHandler(nullptr);
    if (!handedOver) {
        delete m_sdkAdvanced;
        delete m_sdkBoardSettings;
        delete m_sdk;
    }
}

void CZENTAToolWindow::CreateToolWindow(CLayoutModel* model)
{
    if (!model || !m_controller)
        return;
    CAtlArray<CCaptionModel*>* captions = model->GetCaptions();
    CCaptionModel* caption = captions && captions->GetCount() > 0 ? (*captions)[0] : nullptr;
    const bool vertical = caption && caption->m_vertical;

    delete layout();
    auto* box = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    box->setSpacing(1);
    box->setContentsMargins(0, 0, 0, 0);
    setLayout(box);

    if (caption) {
        auto* leading = new CToolCaption(kCaptionThickness, this, caption, m_controller, nullptr);
        leading->SetCaptionPosition(CToolCaption::POSITION_LEADING);
        box->addWidget(leading, 0);
        leading->EnableCloseButton(kCloseButtonIndex);
        leading->EnableMinimizeButton(kMinimizeButtonIndex);
        AddCaption(leading);
    }
    if (CAtlArray<CPanelModel*>* panels = model->GetPanels())
        InitToolPanelView(panels);
    if (caption) {
        auto* trailing = new CToolCaption(kCaptionThickness, this, caption, m_controller, nullptr);
        trailing->SetCaptionPosition(CToolCaption::POSITION_TRAILING);
        box->addWidget(trailing);
        AddCaption(trailing);
    }
}

void CZENTAToolWindow::InitToolPanelView(CAtlArray<CPanelModel*>* panels)
{
    delete m_panelView;
    m_panelView = new CPanelView(this);
    m_panelView->Create(panels, m_controller);
    if (QLayout* box = layout())
        box->addWidget(m_panelView);
}

void CZENTAToolWindow::AddCaption(CToolCaption* caption)
{
    if (caption)
        m_captions.Add(caption);
}

void CZENTAToolWindow::RemoveCaptions()
{
    for (unsigned i = 0; i < m_captions.GetCount(); ++i)
        delete m_captions[i];
    m_captions.RemoveAll();
}

void CZENTAToolWindow::RemoveAllViews()
{
    RemoveCaptions();
    delete m_panelView;
    m_panelView = nullptr;
}

CAtlArray<CAtlArray<CToolView*>>* CZENTAToolWindow::GetToolList()
{
    return m_panelView ? &m_panelView->m_rows : nullptr;
}

void CZENTAToolWindow::DrawWindowControls(const boost::shared_ptr<QPainter>&) {}

QPoint CZENTAToolWindow::LoadWindowPosition(int defaultX, int defaultY)
{
    unsigned long status = 0;
    const int x = GetPreferenceInt(kUserScope, kPositionKey, L"X", defaultX, status, kRegistryDomain);
    const int y = GetPreferenceInt(kUserScope, kPositionKey, L"Y", defaultY, status, kRegistryDomain);
    const QPoint stored(x, y);
    // A monitor that went away must not take the window out of reach.
    if (!LiesOnAScreen(stored))
        return QPoint(defaultX, defaultY);
    return stored;
}

void CZENTAToolWindow::SaveWindowPosition()
{
    const QPoint corner = mapToGlobal(contentsRect().topLeft());
    WritePreferenceInt(kUserScope, kPositionKey, L"X", corner.x(), kRegistryDomain);
    WritePreferenceInt(kUserScope, kPositionKey, L"Y", corner.y(), kRegistryDomain);
}

void CZENTAToolWindow::DrawBorder(const boost::shared_ptr<SDGraphicsContext>& context, QRect* rect)
{
    if (!context || !rect)
        return;
    const int left = rect->left();
    const int top = rect->top();
    const int width = rect->right() - left;
    const int height = rect->bottom() - top;
    SDPen black(Color(255, 0, 0, 0), 1.0f, false);
    context->DrawRectangle(&black, left, top, width, height);
    context->DrawRectangle(&black, left + 1, top + 1, width - 2, height - 2);
    SDPen grey(Color(255, 169, 169, 169), 1.0f, false);
    context->DrawLine(&grey, 1, 4, 1, height - 4);
    context->DrawLine(&grey, width - 1, 4, width - 1, height - 4);
    context->DrawLine(&grey, 4, 1, width - 4, 1);
    context->DrawLine(&grey, 4, height - 1, width - 4, height - 1);
}

void CZENTAToolWindow::DrawMask()
{
    const int w = width();
    const int h = height();
    QRegion cut;
    // Top left, top right, bottom left, bottom right: a 2 x 2 square and two 4-pixel runs each.
    cut += QRegion(0, 0, 2, 2) + QRegion(0, 0, 4, 1) + QRegion(0, 0, 1, 4);
    cut += QRegion(w - 2, 0, 2, 2) + QRegion(w - 4, 0, 4, 1) + QRegion(w - 1, 0, 1, 4);
    cut += QRegion(0, h - 2, 2, 2) + QRegion(0, h - 1, 4, 1) + QRegion(0, h - 4, 1, 4);
    cut += QRegion(w - 2, h - 2, 2, 2) + QRegion(w - 4, h - 1, 4, 1) + QRegion(w - 1, h - 4, 1, 4);
    setMask(QRegion(0, 0, w, h) - cut);
}

void CZENTAToolWindow::OnZBSDKBoardStatusChange()
{
    if (m_controller)
        m_controller->OnBoardStatusChange();
}

void CZENTAToolWindow::OnRightClickBubble(int x, int y)
{
    if (m_controller)
        m_controller->OnRightClickBubble(x, y);
}

void CZENTAToolWindow::OnSkyquillMute(int board, bool mute)
{
    if (m_controller)
        m_controller->OnSkyquillMute(board, mute);
}

void CZENTAToolWindow::OnBoardMute(int board, bool mute)
{
    if (m_controller)
        m_controller->OnBoardMute(board, mute);
}

void CZENTAToolWindow::OnBubbleNotification(int board, _ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int a, int b)
{
    if (m_controller)
        m_controller->OnBubbleNotification(board, type, a, b);
}

bool CZENTAToolWindow::OnMessageReceived()
{
    Q_EMIT ZBSDKProcessDataSignal();
    return true;
}

void CZENTAToolWindow::ZBSDKProcessDataSlot()
{
    if (m_sdk)
        m_sdk->ZBSDKProcessData();
}

void CZENTAToolWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_framed)
        return;
    boost::shared_ptr<QPainter> painter(new QPainter(this));
    boost::shared_ptr<SDGraphicsContext> context(new SDGraphicsContext(painter));
    QRect rect = contentsRect();
    DrawBorder(context, &rect);
    DrawMask();
}

void CZENTAToolWindow::closeEvent(QCloseEvent* event)
{
    SaveWindowPosition();
    if (m_controller && m_controller->m_activeLayoutModel) {
        CLayoutModel* model = m_controller->m_activeLayoutModel;
        bool numeric = false;
        const double version = QString(model->m_version).toDouble(&numeric);
        if (!numeric || version < 1.3)
            model->m_version = CAtlString(L"1.3");
        m_controller->OutputToFile(model);
    }
    if (m_sdk) {
        CZBSDKWnd window(static_cast<unsigned long>(winId()));
        m_sdk->ZBSDKDetachWnd(window);
    }
    FixedWait::Wait(m_closePauseMs);
    event->accept();
}

void CZENTAToolWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    CZBSDKWnd window(static_cast<unsigned long>(winId()));
    if (m_sdk)
        m_sdk->ZBSDKAttach(window, false);
    if (m_sdk)
        m_sdk->ZBSDKSendMouseEvents(window, static_cast<ZBSDK_MOUSE_EVENT_FLAG>(3), -1);
}
