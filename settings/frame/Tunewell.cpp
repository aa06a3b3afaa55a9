#include "Tunewell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "AppInfoHelper.h"
#include "ButtonsLastInTabOrder.h"
#include "CBoardIconStrip.h"
#include "CBoardList.h"
#include "CBoardSettingsHelper.h"
#include "CBoardToolsLauncher.h"
#include "CDialogs.h"
#include "CNavigationControl.h"
#include "CPage.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZentaBoard.h"
#include "ProgramStart.h"
#include "ScreenFit.h"
#include "UsageTrackingHelper.h"
#include "ZMLocale.h"

Tunewell* g_pMainWnd = nullptr;

namespace {

TunewellExitFunction g_exit = &std::exit;

constexpr int kWatchMs = 10000;
constexpr UINT kStartPage = 1;
constexpr UINT kHardwarePage = 100;
// The status a page tells for a board while the service is away.
constexpr int kServiceNotRunning = -2;

int Number(const QStringList& arguments, int index, int fallback)
{
    if (index >= arguments.size())
        return fallback;
    bool ok = false;
    const int value = arguments[index].toInt(&ok, 10);
    return ok ? value : 0;
}

bool StatusMakesNoBoard(int status)
{
    return status == 4 || status == 8 || status == 12;
}

bool IsCameraType(ZB_BOARD_TYPE type)
{
    return type == 13 || type == 14;
}

CAtlString Formatted(const wchar_t* format, int a, int b, int c = 0, int d = 0)
{
    CAtlString text;
    text.Format(format, a, b, c, d);
    return text;
}

}  // namespace

void SetTunewellExit(TunewellExitFunction exitFunction)
{
    g_exit = exitFunction ? exitFunction : &std::exit;
}

Tunewell::Tunewell(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags),
      m_boardList(new CBoardList),
      m_usageTrackingEnabled(UsageTrackingIsEnabledByUser())
{
    g_pMainWnd = this;
    setWindowIcon(ResourceIcon(351));
    QCoreApplication::setOrganizationName(QStringLiteral(ORGANIZATIONNAME));
    QCoreApplication::setApplicationName(QStringLiteral(MAINAPPLICATIONNAME));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    ui.setupUi(this);
    if (layoutDirection() == Qt::RightToLeft) {
        ui.pageViewFrame->move(0, ui.pageViewFrame->y());
        ui.buttonsFrame->move(0, ui.buttonsFrame->y());
        ui.navTreeCtrlFrame->move(ui.pageViewFrame->width(), ui.navTreeCtrlFrame->y());
    }
    RetranslateUI();
    SetFont();
    SetApplicationStyle();
    ui.applyButton->setEnabled(false);
    ui.forwardNavButton->setEnabled(false);
    ui.previousNavButton->setEnabled(false);
    for (QFrame* frame : {ui.buttonsFrame, ui.modalPageFrame, ui.navigationFrame, ui.navTreeCtrlFrame,
                          ui.pageViewFrame})
        frame->setFrameStyle(0);
    ui.searchLineEdit->hide();

    m_screenRect = QRect(QPoint(), size());
    QRect available = m_screenRect;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        m_screenRect = screen->geometry();
        available = screen->availableGeometry();
    }
    FitToScreen(available);
    const QRect centred(QPoint(m_screenRect.left() + (m_screenRect.width() - width()) / 2,
                               m_screenRect.top() + (m_screenRect.height() - height()) / 2),
                        size());
    move(KeptInside(centred, available).topLeft());

    m_boardSettingsHelper.reset(new CBoardSettingsHelper(IsPedagonInstalled()));
    if (m_boardSettingsHelper) {
        m_boardSettingsHelper->setZBSDKEventHandler(this);
        m_boardSettingsHelper->setZBSDKAdvancedEventHandler(this);
        m_boardSettingsHelper->setZBSDKDiagEventHandler(this);
        m_boardSettingsHelper->setZBSDKTestEventHandler(this);
        m_boardSettingsHelper->setZBSDKBoardSettingsEventHandler(this);
        if (auto advanced = m_boardSettingsHelper->getZBSDKAdvanced()) {
            m_sdkConnected = advanced->ZBSDKIsConnected();
            m_boardSettingsHelper->setupZBSDKWindow(static_cast<unsigned long>(winId()));
            advanced->ZBSDKRegisterDataMonitor();
        } else {
            m_boardSettingsHelper->setupZBSDKWindow(static_cast<unsigned long>(winId()));
        }
    }
    connect(this, &Tunewell::ZBSDKProcessDataSignal, this, &Tunewell::ZBSDKProcessDataSlot);
    checkCommandLineArguments();

    m_pageManager.SetBoardSettingsHelper(m_boardSettingsHelper);
    m_pageManager.SetBoardList(m_boardList);
    m_pageManager.SetPageParent(m_pageCanvas ? m_pageCanvas : static_cast<QWidget*>(this));
    connect(&m_pageManager, &CPageManager::CloseApplication, this, &Tunewell::on_cancelButton_clicked);
    connect(&m_pageManager, &CPageManager::ControlSelected, this, &Tunewell::onPageControlClicked);
    connect(&m_pageManager, &CPageManager::SettingsChanged, this, &Tunewell::onChangesMadeToPages);
    connect(&m_pageManager, &CPageManager::LaunchSettingsPage, this, &Tunewell::onBoardSelected);
    connect(&m_pageManager, &CPageManager::CustomizeControlSelected, this,
            &Tunewell::onCustomizeBoardPageSelected);
    connect(&m_pageManager, &CPageManager::MessageToMain, this, &Tunewell::onMessageReceivedFromSettingsPage);
    connect(&m_pageManager, &CPageManager::CloseChildModalPage, this, &Tunewell::onChildModalPageExited);
    connect(this, &Tunewell::hardwareParametersObtained, this, &Tunewell::refreshPage);

    setupNavigationTreeCtrl();
    onPageControlClicked(kStartPage);
    ui.previousNavButton->setToolTip(tr("Back"));
    ui.forwardNavButton->setToolTip(tr("Forward"));
    // Reading order: the navigation bar, the navigation column, then the page and the buttons.
    m_navigationControl->SetTabOrderAfter(ui.searchLineEdit);
    m_navigationControl->FocusCurrentEntry();
    new CButtonsLastInTabOrder(this, {ui.helpButton, ui.okButton, ui.cancelButton, ui.applyButton});
    m_timerId = startTimer(kWatchMs);
    ui.okButton->raise();
    ui.cancelButton->raise();
    ui.applyButton->raise();
    UsageTrackingInitialize();
    m_usageTrackingEnabled = UsageTrackingIsEnabledByUser();
}

Tunewell::~Tunewell()
{
    killTimer(m_timerId);
    delete m_navigationControl;
    delete m_navigationScrollArea;
    if (g_pMainWnd == this)
        g_pMainWnd = nullptr;
}

void Tunewell::show()
{
    QWidget::show();
    boost::shared_ptr<CPage> start = m_pageManager.RetrievePage(kStartPage, -1, -1);
    if (start) {
        AddChildrenToNavigationTree(start, false);
        // The entries under the start page's own ones stand before the first paint; the pages
        // they lead from are not shown yet and are built after it. A start that asks for a page,
        // or boards already listed (whose entries come from their page), need the pages at once.
        for (unsigned int id : start->Children()) {
            const QList<unsigned int> fixed = CPageManager::FixedChildren(id);
            if (!fixed.isEmpty())
                AddChildrenToNavigationTree(id, fixed, false);
        }
        m_navigationTreePending = true;
        if (QCoreApplication::arguments().size() >= 2 || (m_boardList && m_boardList->count() > 0))
            CompleteNavigationTree();
        if (m_navigationControl) {
            const QList<unsigned int> tasks = start->TaskList();
            const QList<unsigned int> images = start->TaskImageList();
            for (int j = 0; j < tasks.size(); ++j)
                m_navigationControl->AddTaskListItem(m_pageManager.TitleForPage(tasks[j]), tasks[j],
                                                     CResourceManager::LoadImageFromID(
                                                         j < images.size() ? int(images[j]) : 0));
            m_navigationControl->update();
            m_navigationControl->SelectTreeItem(start->ResourceID());
        }
    }
    checkCommandLineArgumentsForPages();
    m_pageManager.UpdateStatus();
    timerEvent(nullptr);
    // A client made to connect later looks for the service now, beside the shown window; the
    // pages fill when its connection comes (a board-status event).
    if (m_boardSettingsHelper && m_boardSettingsHelper->getZBSDKAdvanced())
        m_boardSettingsHelper->getZBSDKAdvanced()->ZBSDKStartConnecting();
}

void Tunewell::CompleteNavigationTree()
{
    if (!m_navigationTreePending)
        return;
    m_navigationTreePending = false;
    const boost::shared_ptr<CPage> start = m_pageManager.RetrievePage(kStartPage, -1, -1);
    if (!start)
        return;
    for (unsigned int id : start->Children())
        AddChildrenToNavigationTree(m_pageManager.RetrievePage(id, -1, -1), false);
}

bool Tunewell::OnMessageReceived()
{
    Q_EMIT ZBSDKProcessDataSignal();
    return true;
}

void Tunewell::OnZBSDKBoardStatusChange()
{
    CompleteNavigationTree();
    m_sdkConnected = m_boardSettingsHelper && m_boardSettingsHelper->getZBSDKAdvanced() &&
                     m_boardSettingsHelper->getZBSDKAdvanced()->ZBSDKIsConnected();
    if (BoardCountDifference() != 0) {
        if (BoardCountDifference() > 0)
            AdjustSettingsOfRemovedBoard();
        const int index = AdjustHistoryPages();
        ReinitializeAllBoards();
        m_pageManager.SetBoardList(m_boardList);
        if (index >= 0)
            onPageControlClicked(static_cast<UINT>(index));
        AddChildrenToNavigationTree(m_pageManager.Update(), false);
        showCurrentPage();
    } else {
        for (int i = 0; m_boardList && i < m_boardList->count(); ++i) {
            const boost::shared_ptr<CZentaBoard> board = m_boardList->objectAtIndex(i);
            if (!board || !board->getSettings())
                continue;
            m_boardSettingsHelper->SetBoard(board);
            if ((m_boardSettingsHelper->getBoardModelNumber() & 0xFF) ==
                board->getSettings()->getHardwareSettings().ModelNumber) {
                board->setType(ZB_BOARD_TYPE(m_boardSettingsHelper->getBoardType()));
                const int status = m_boardSettingsHelper->getBoardStatus();
                if (status != int(board->getSettings()->getHardwareSettings().BoardStatus)) {
                    board->getSettings()->setHardwareBoardStatus(ZB_BOARD_STATUS(status));
                    m_pageManager.UpdateBoardSettingsWidget();
                    m_pageManager.Update();
                }
            } else {
                SetDetailsOfBoard(board);
                m_pageManager.Update();
            }
        }
    }
    m_pageManager.UpdateStatus();
}

void Tunewell::Touched(int pointerID)
{
    const int board = m_boardSettingsHelper && m_boardSettingsHelper->getZBSDK()
                          ? m_boardSettingsHelper->getZBSDK()->ZBSDKGetBoardNumberFromPointerID(pointerID)
                          : 0;
    HighlightBoard(board);
}

void Tunewell::OnXYDown(int, int, int, int iPointerID)
{
    Touched(iPointerID);
}

void Tunewell::OnXYUp(int, int, int, int iPointerID)
{
    Touched(iPointerID);
}

void Tunewell::OnXYMove(int, int, int, int iPointerID)
{
    Touched(iPointerID);
}

void Tunewell::OnXYDownRaw(int, int, int, int iPointerID)
{
    Touched(iPointerID);
}

void Tunewell::OnXYMoveRaw(int, int, int, int iPointerID)
{
    Touched(iPointerID);
}

void Tunewell::OnXYUpRaw(int, int, int, int iPointerID)
{
    Touched(iPointerID);
}

void Tunewell::OnNoTool(int)
{
    m_pageManager.ToolChange(ZBSDK_BUTTON_ACTION(12));
}

void Tunewell::OnPen(int)
{
    m_pageManager.ToolChange(ZBSDK_BUTTON_ACTION(14));
}

void Tunewell::OnEraser(int)
{
    m_pageManager.ToolChange(ZBSDK_BUTTON_ACTION(13));
}

boost::shared_ptr<CZentaBoard> Tunewell::BoardWithRecord(int board) const
{
    const boost::shared_ptr<CZentaBoard> found =
        m_boardList ? m_boardList->objectWithIdentifier(board) : boost::shared_ptr<CZentaBoard>();
    return found && found->getSettings() ? found : boost::shared_ptr<CZentaBoard>();
}

void Tunewell::OnKavioMultiPointerMode(int board, bool on)
{
    if (const auto found = BoardWithRecord(board)) {
        found->getSettings()->setMouseMultipleTouch(on);
        m_pageManager.SDKSettingsUpdate();
    }
}

void Tunewell::OnKavioFwVersions(int board, KAVIO_TARGET target, unsigned char kind, int first, int second)
{
    const auto found = BoardWithRecord(board);
    if (!found)
        return;
    const ZB_BOARD_TYPE type = found->getType();
    const bool pendingType = type == 12 || type == 20;
    const boost::shared_ptr<CSettings> settings = found->getSettings();
    if (kind == 18) {
        if (!pendingType || target != 8)
            return;
        settings->setHardwareFirmwareVersion(
            Formatted(L"%d.%d.%d.%d", m_pendingFirmwareMajor, m_pendingFirmwareMinor, first, second));
    } else if (kind == 2) {
        if (pendingType) {
            if (target != 8)
                return;
            m_pendingFirmwareMajor = first;
            m_pendingFirmwareMinor = second;
            settings->setHardwareFirmwareVersion(Formatted(L"%d.%d.%d.%d", first, second));
        } else if (IsCameraType(type) && target == 4) {
            settings->setHardwareFirmwareVersion(
                Formatted(settings->getHardwareSettings().ModelNumber == 162 ? L"%d.%02d" : L"%d.%d", first, second));
        } else if (IsCameraType(type)) {
            settings->setHardwareFirmwareVersion(
                settings->getHardwareSettings().FirmwareVersion +
                Formatted(L"(%d.%d.%d.%d)", (first >> 8) & 0xFF, first & 0xFF, (second >> 8) & 0xFF, second & 0xFF));
        } else {
            settings->setHardwareFirmwareVersion(
                Formatted(L"%d.%d.%d.0", first & 0xFFFF, (second >> 16) & 0xFFFF, second & 0xFFFF));
        }
    } else {
        return;
    }
    m_pageManager.SDKSettingsUpdate();
}

void Tunewell::OnUpdateStylusTipStatus(int board, int value)
{
    if (const auto found = BoardWithRecord(board)) {
        found->getSettings()->setPenAndButtonSlateTipFeel(value);
        m_pageManager.SDKSettingsUpdate();
    }
}

void Tunewell::OnUpdateBatteryStatus(int board, int value)
{
    const auto found = BoardWithRecord(board);
    if (found && found->getType() == 2) {
        found->getSettings()->setHardwareBatteryStatus(value);
        m_pageManager.SDKSettingsUpdate();
    }
}

void Tunewell::OnBellagonBatteryStatus(int board, int pen, int state)
{
    const auto found = BoardWithRecord(board);
    if (found && found->getType() == 8) {
        found->getSettings()->setFulcraPenBatteryStatus(pen, state);
        m_pageManager.SDKSettingsUpdate();
    }
}

void Tunewell::OnKavioCamSerialNumsW(int board, KAVIO_TARGET, wchar_t* serial, int)
{
    const auto found = BoardWithRecord(board);
    if (found && (found->getType() == 3 || IsCameraType(found->getType()))) {
        found->getSettings()->setHardwareSerialNumber(CAtlString(serial ? serial : L""));
        m_pageManager.SDKSettingsUpdate();
    }
}

void Tunewell::OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value)
{
    const auto found = BoardWithRecord(board);
    if (!found)
        return;
    if (capability == 2)
        found->getSettings()->setHardwareIsASIC(value == 1);
    m_pageManager.SDKSettingsUpdate();
}

void Tunewell::OnGetHardwareParameter(int board, _ZBSDK_HARDWARE_PARAMETER parameter, double value)
{
    const auto found = BoardWithRecord(board);
    if (!found)
        return;
    const boost::shared_ptr<CSettings> settings = found->getSettings();
    const int whole = static_cast<int>(value);
    switch (int(parameter)) {
    case 18:
        settings->setMouseSwitchModePenValue(whole);
        break;
    case 19:
        settings->setMouseSwitchModeEraserValue(whole);
        break;
    case 20:
        settings->setMouseSwitchModePenFingerThresholdLimit(whole);
        break;
    case 21:
        settings->setMouseSwitchModeFingerEraserThresholdLimit(whole);
        break;
    case 22:
        settings->setMouseSwitchModePenDefault(whole);
        break;
    case 23:
        settings->setMouseSwitchModeEraserDefault(whole);
        break;
    case 24:
        settings->setMouseSwitchModeIsAvailable(value != 0);
        Q_EMIT hardwareParametersObtained();
        break;
    default:
        break;
    }
    m_pageManager.SDKSettingsUpdate();
}

void Tunewell::OnGetIntHardwareParameter(int board, _ZBSDK_INT_HARDWARE_PARAMETER parameter, unsigned int value)
{
    const auto found = BoardWithRecord(board);
    if (!found)
        return;
    const boost::shared_ptr<CSettings> settings = found->getSettings();
    switch (int(parameter)) {
    case 0:
        for (int port = 0; port < 3; ++port)
            settings->setUsbPort(USB_PORT(port), _ZBSDK_VIDEO_PORT_TYPE((value >> (8 * port)) & 0xFF));
        settings->setUsbPortReceivedSettingsFromHardware(true);
        break;
    case 2:
        settings->setProximityReEnableTimeOut(static_cast<unsigned char>(value));
        settings->setProximityReceivedSettingsFromHardware(true);
        break;
    case 3:
        settings->setProximityIsOn(value == 1);
        settings->setProximityReceivedSettingsFromHardware(true);
        break;
    default:
        break;
    }
    m_pageManager.SDKSettingsUpdate();
}

void Tunewell::OnRawDataFromController(int board, int kind, unsigned char* data, int length)
{
    if (kind != 0xAB || length <= 4 || !data || (data[0] != 3 && data[0] != 0x62) || data[2] != 0)
        return;
    if (const auto found = BoardWithRecord(board)) {
        found->getSettings()->setFulcraPenBatteryStatus(data[3] & 0x7F, (data[4] & 0x80) ? 0 : 1);
        m_pageManager.SDKSettingsUpdate();
    }
}

void Tunewell::AdjustSettingsOfRemovedBoard()
{
    if (!m_boardSettingsHelper || !m_boardSettingsHelper->getZBSDKAdvanced())
        return;
    boost::shared_ptr<CZentaBoard> removed;
    for (int i = 0; m_boardList && i < m_boardList->count() && !removed; ++i) {
        const boost::shared_ptr<CZentaBoard> board = m_boardList->objectAtIndex(i);
        if (!board)
            continue;
        const int status = m_boardSettingsHelper->getZBSDKAdvanced()->ZBSDKGetBoardStatus(board->getBoardNumber());
        if (status == 8 || status == 4)
            removed = board;
    }
    RemoveUnplacedStrips(removed);
}

void Tunewell::ZBSDKProcessDataSlot()
{
    if (m_boardSettingsHelper && m_boardSettingsHelper->IsZBSDKValid())
        m_boardSettingsHelper->getZBSDK()->ZBSDKProcessData();
}

void Tunewell::RetranslateUI()
{
    setWindowTitle(CResourceManager::LoadStringFromID(10));
    ui.applyButton->setText(CResourceManager::LoadStringFromID(2013));
    ui.cancelButton->setText(CResourceManager::LoadStringFromID(2002));
    ui.okButton->setText(CResourceManager::LoadStringFromID(2001));
    ui.helpButton->setText(CResourceManager::LoadStringFromID(2000));
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    ui.previousNavButton->setIcon(ResourceIcon(rightToLeft ? 353 : 352));
    ui.forwardNavButton->setIcon(ResourceIcon(rightToLeft ? 352 : 353));
}

void Tunewell::SetFont()
{
    QFont font = QApplication::font();
    font.setUnderline(false);
    font.setBold(false);
    font.setPixelSize(11);
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.applyButton, ui.cancelButton, ui.okButton,
                                                           ui.searchLineEdit, ui.helpButton})
        widget->setFont(font);
}

void Tunewell::SetApplicationStyle()
{
    if (qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID"))
        return;
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Plastique")))
        QApplication::setStyle(style);
}

void Tunewell::checkCommandLineArguments()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3 || !arguments.contains(QStringLiteral("--addUsbBoard")))
        return;
    AddUSBBoard(arguments[2]);
    g_exit(0);
}

void Tunewell::checkCommandLineArgumentsForPages()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return;
    switch (Number(arguments, 1, 0)) {
    case 1: {
        const int tab = Number(arguments, 2, 7);
        int board = Number(arguments, 3, -1);
        if (board == -1 && m_boardList && m_boardList->count() > 0 && m_boardList->objectAtIndex(0))
            board = m_boardList->objectAtIndex(0)->getBoardNumber();
        ShowPage(m_pageManager.RetrievePage(kHardwarePage, board, tab), board);
        break;
    }
    case 2:
        LaunchOrient(-1, 0);
        break;
    case 3:
        LaunchPage(11);
        break;
    case 4:
        ShowPage(m_pageManager.RetrievePage(kHardwarePage, -1, -1), -1);
        break;
    case 5:
    case 9:
        ShowPage(m_pageManager.RetrievePage(4, -1, -1), -1);
        break;
    case 6:
        if (const boost::shared_ptr<CPage> page = LaunchPage(2))
            ShowPage(page, -1);
        break;
    case 7:
        ShowPage(m_pageManager.RetrievePage(3, -1, -1), -1);
        break;
    case 8:
        ShowPage(m_pageManager.RetrievePage(5, -1, -1), -1);
        break;
    case 10:
        ShowPage(m_pageManager.RetrievePage(22, -1, -1), -1);
        break;
    default:
        break;
    }
}

void Tunewell::ShowPage(boost::shared_ptr<CPage> page, int board)
{
    addPageToHistory(page, board);
    DropLostBoardEntries();
    showCurrentPage();
}

void Tunewell::timerEvent(QTimerEvent*)
{
    if (!m_boardSettingsHelper || !m_boardSettingsHelper->getZBSDKAdvanced())
        return;
    m_sdkConnected = m_boardSettingsHelper->getZBSDKAdvanced()->ZBSDKIsConnected();
    if (m_sdkConnected)
        return;
    const int index = AdjustHistoryPages();
    ReinitializeAllBoards();
    m_pageManager.SetBoardList(m_boardList);
    if (index >= 0)
        onPageControlClicked(static_cast<UINT>(index));
    AddChildrenToNavigationTree(m_pageManager.Update(), true);
    showCurrentPage();
}

bool Tunewell::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The navigation column is repainted with the window, at once: an update() here would post
    // the next update request from within this one, and so on without end. The repaint sends
    // its own request back here, which only paints.
    if (event->type() == QEvent::UpdateRequest && m_navigationScrollArea && !m_repaintingNavigation) {
        m_repaintingNavigation = true;
        m_navigationScrollArea->repaint();
        m_repaintingNavigation = false;
    }
    return handled;
}

void Tunewell::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        on_cancelButton_clicked();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Tunewell::showEvent(QShowEvent* event)
{
    event->accept();
}

void Tunewell::hideEvent(QHideEvent* event)
{
    event->accept();
}

void Tunewell::paintEvent(QPaintEvent*)
{
    // Once the first paint is on the screen.
    if (m_navigationTreePending)
        QTimer::singleShot(0, this, &Tunewell::CompleteNavigationTree);
    QPainter painter(this);
    const QRect page = ui.pageViewFrame->geometry();
    painter.fillRect(page.left() + 1, page.top(), page.width(), page.height() + 1, Qt::white);

    const auto bar = [&painter](const QRect& rect, QPointF from, QPointF to) {
        QLinearGradient gradient(from, to);
        gradient.setColorAt(0, QColor(255, 255, 255));
        gradient.setColorAt(0.15, QColor(227, 232, 237));
        gradient.setColorAt(0.8, QColor(185, 190, 195));
        gradient.setColorAt(1, QColor(160, 165, 170));
        painter.setBrush(gradient);
        painter.setPen(QColor(125, 130, 135));
        painter.drawRect(rect.left(), rect.top(), rect.width(), rect.height() - 1);
    };
    const QRect navigation = ui.navigationFrame->geometry();
    bar(QRect(0, 0, navigation.width(), navigation.height()), QPointF(0, 0), QPointF(0, navigation.height()));
    const QRect buttons = ui.buttonsFrame->geometry();
    bar(buttons, buttons.topLeft(), buttons.bottomLeft());

    const QRect column = ui.navTreeCtrlFrame->geometry();
    const int x = layoutDirection() == Qt::RightToLeft ? column.left() - 1 : column.right() + 1;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(150, 155, 160));
    painter.drawLine(x, column.top(), x, column.bottom());
}

void Tunewell::closeEvent(QCloseEvent*)
{
    if (m_boardList) {
        for (int i = 0; i < m_boardList->count(); ++i) {
            const boost::shared_ptr<CZentaBoard> board = m_boardList->objectAtIndex(i);
            if (board && board->getPreviousEraserValue() != -1 && board->getPreviousPenValue() != -1)
                SaveSwitchModeValues(board->getBoardNumber(), board->getPreviousEraserValue(),
                                     board->getPreviousPenValue());
        }
    }
    if (m_boardSettingsHelper)
        m_boardSettingsHelper->releaseZBSDKObjects();
    UsageTrackingTerminate();
    hide();
    g_exit(1);
}

// Board list upkeep.

void Tunewell::ClearAllBoards()
{
    for (int i = 0; m_boardList && i < m_boardList->count(); ++i)
        MarkLost(m_boardList->objectAtIndex(i));
    if (m_boardList)
        m_boardList->removeAll();
}

void Tunewell::MarkLost(boost::shared_ptr<CZentaBoard> board)
{
    if (!board || !board->getSettings())
        return;
    const auto advanced = m_boardSettingsHelper ? m_boardSettingsHelper->getZBSDKAdvanced() : nullptr;
    const int status = m_sdkConnected && advanced ? int(advanced->ZBSDKGetBoardStatus(board->getBoardNumber()))
                                                  : kServiceNotRunning;
    board->getSettings()->setHardwareBoardStatus(ZB_BOARD_STATUS(status));
}

void Tunewell::AddBoard(boost::shared_ptr<CZentaBoard> board)
{
    if (m_boardList)
        m_boardList->addObject(board);
    SetDetailsOfBoard(board);
}

void Tunewell::SetDetailsOfBoard(boost::shared_ptr<CZentaBoard> board)
{
    if (!m_boardSettingsHelper || !board)
        return;
    m_boardSettingsHelper->SetBoard(board);
    board->setType(ZB_BOARD_TYPE(m_boardSettingsHelper->getBoardType()));
    m_boardSettingsHelper->fillBoardWithSettings();
    board->setBoardImageID(static_cast<unsigned int>(m_boardSettingsHelper->getBoardImage()));
}

QList<UINT> Tunewell::FindNewBoards(boost::shared_ptr<CBoardList> active)
{
    QList<UINT> found;
    for (int i = 0; active && i < active->count(); ++i) {
        const boost::shared_ptr<CZentaBoard> board = active->objectAtIndex(i);
        const int number = board ? board->getBoardNumber() : -1;
        if (!m_boardList || !m_boardList->objectWithIdentifier(number))
            found << static_cast<UINT>(number);
    }
    return found;
}

QList<UINT> Tunewell::FindMissingBoards(boost::shared_ptr<CBoardList> active)
{
    QList<UINT> missing;
    for (int i = 0; m_boardList && i < m_boardList->count(); ++i) {
        const boost::shared_ptr<CZentaBoard> board = m_boardList->objectAtIndex(i);
        const int number = board ? board->getBoardNumber() : -1;
        if (!active || active->count() == 0 || !active->objectWithIdentifier(number))
            missing << static_cast<UINT>(number);
    }
    return missing;
}

int Tunewell::BoardCountDifference()
{
    if (!m_sdkConnected)
        return -1;
    const boost::shared_ptr<CBoardList> active =
        m_boardSettingsHelper ? m_boardSettingsHelper->getListOfAllActiveBoards() : boost::shared_ptr<CBoardList>();
    return (m_boardList ? m_boardList->count() : 0) - (active ? active->count() : 0);
}

void Tunewell::ReinitializeAllBoards()
{
    if (!m_sdkConnected) {
        ClearAllBoards();
    } else {
        const boost::shared_ptr<CBoardList> active = m_boardSettingsHelper
                                                         ? m_boardSettingsHelper->getListOfAllActiveBoards()
                                                         : boost::shared_ptr<CBoardList>();
        const int a = active ? active->count() : 0;
        const int n = m_boardList ? m_boardList->count() : 0;
        if (n < a) {
            for (UINT number : FindNewBoards(active)) {
                const auto advanced = m_boardSettingsHelper->getZBSDKAdvanced();
                if (advanced && !StatusMakesNoBoard(advanced->ZBSDKGetBoardStatus(int(number))))
                    AddBoard(boost::shared_ptr<CZentaBoard>(new CZentaBoard(int(number))));
            }
        } else if (a < n) {
            for (UINT number : FindMissingBoards(active)) {
                const boost::shared_ptr<CZentaBoard> gone = m_boardList->objectWithIdentifier(int(number));
                const int index = m_boardList->indexOfObject(gone);
                MarkLost(gone);
                if (index >= 0)
                    m_boardList->removeObjectAtIndex(static_cast<unsigned int>(index));
            }
        } else {
            for (int i = 0; i < n; ++i) {
                const boost::shared_ptr<CZentaBoard> board = m_boardList->objectAtIndex(i);
                if (!board || !board->getSettings())
                    continue;
                m_boardSettingsHelper->SetBoard(board);
                if ((m_boardSettingsHelper->getBoardModelNumber() & 0xFF) ==
                    board->getSettings()->getHardwareSettings().ModelNumber) {
                    board->setType(ZB_BOARD_TYPE(m_boardSettingsHelper->getBoardType()));
                    board->getSettings()->setHardwareBoardStatus(ZB_BOARD_STATUS(m_boardSettingsHelper->getBoardStatus()));
                } else {
                    SetDetailsOfBoard(board);
                }
            }
        }
    }
    m_pageManager.UpdateStatus();
}

void Tunewell::HighlightBoard(int board)
{
    if (m_navigationControl)
        m_navigationControl->BoardTouched(board);
    m_pageManager.BoardTouched(board);
}

void Tunewell::AddUSBBoard(QString port)
{
    if (!m_boardSettingsHelper || !m_boardSettingsHelper->IsZBSDKValid())
        return;
    m_boardSettingsHelper->getZBSDKBoardSettings()->ZBSDKAddBoardOnComPortW(port.toStdWString().c_str());
}

// Navigation and history.

void Tunewell::setupNavigationTreeCtrl()
{
    m_navigationControl =
        new CNavigationControl(QSize(ui.navTreeCtrlFrame->width(), ui.navTreeCtrlFrame->height() - 10), this);
    m_navigationControl->StartUp();
    m_navigationScrollArea = new QScrollArea(this);
    m_navigationScrollArea->setWidget(m_navigationControl);
    m_navigationScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_navigationScrollArea->setGeometry(ui.navTreeCtrlFrame->geometry());
    m_navigationScrollArea->setFrameStyle(4);
    m_navigationScrollArea->setFocusPolicy(Qt::NoFocus);
    m_navigationScrollArea->setLineWidth(0);
    QPalette palette = m_navigationScrollArea->palette();
    palette.setBrush(QPalette::Window, QBrush(QColor(220, 230, 235, 255)));
    m_navigationScrollArea->setPalette(palette);
    connect(m_navigationControl, &CNavigationControl::treeItemSelected, this, &Tunewell::onPageControlClicked);
    // The column makes room for its scroll bar while that shows, so that it covers no entry.
    QScrollBar* bar = m_navigationScrollArea->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        const int room = ui.navTreeCtrlFrame->width();
        m_navigationControl->SetColumnWidth(maximum > 0 ? room - bar->sizeHint().width() : room);
    });
}

boost::shared_ptr<CPage> Tunewell::LaunchPage(unsigned int id)
{
    switch (id) {
    case 10:
        LaunchOrient(HistoryIndexValid() && m_pageHistory[m_historyIndex].boardID >= 1
                         ? m_pageHistory[m_historyIndex].boardID
                         : -1,
                     0);
        break;
    case 2:
        // The language setup program is no part of the suite: without it, the program's own page.
        if (!LaunchLanguageSetup())
            return m_pageManager.RetrievePage(id, -1, -1);
        break;
    case 11:
        LaunchConnectionTroubleshooter();
        break;
    case 25:
        LaunchVQSettings();
        break;
    default:
        return m_pageManager.RetrievePage(id, -1, -1);
    }
    // The tree marked the program's entry when it was clicked; the page on screen stays marked.
    SelectCurrentItemInNavigationTreeCtrl();
    return boost::shared_ptr<CPage>();
}

void Tunewell::LaunchOrient(int board, int type)
{
    boost::shared_ptr<CZentaBoard> found =
        m_boardList ? m_boardList->objectWithIdentifier(board) : boost::shared_ptr<CZentaBoard>();
    if (!found) {
        found = m_boardList && m_boardList->count() > 0 ? m_boardList->objectAtIndex(0)
                                                        : boost::shared_ptr<CZentaBoard>();
        board = found ? found->getBoardNumber() : -1;
    }
    const boost::shared_ptr<CSettings> settings = found ? found->getSettings() : boost::shared_ptr<CSettings>();
    if (settings && (settings->getOrientSettings().Changed || settings->getVideoOutputSettings().Changed ||
                     settings->getAdvancedSettings().Changed)) {
        const QMessageBox::StandardButton answer = CDialogs::Current().Question(
            this, CResourceManager::LoadStringFromID(10), CResourceManager::LoadStringFromID(72),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer == QMessageBox::Yes && m_boardSettingsHelper) {
            m_boardSettingsHelper->SetBoard(found);
            m_boardSettingsHelper->saveOrientSettingsToService();
            m_boardSettingsHelper->saveVideoOutputSettingsToService();
            m_boardSettingsHelper->saveAdvancedSettingsToService();
            settings->setOrientChanged(false);
            settings->setVideoOutputChanged(false);
            settings->setAdvancedSettingsChanged(false);
        }
    }
    if (found && found->getType() == ZB_BOARD_TYPE(18)) {
        launchTableOrient();
        return;
    }
    if (!m_boardSettingsHelper)
        return;
    m_boardSettingsHelper->launchOrient(board, type);
    UsageTrackingCreateEvent(262, 1, 104, CAtlString(L"Veraze"));
}

void Tunewell::LaunchBeamoraFingerTouchDetection(int board)
{
    LaunchOrient(board, 20);
}

bool Tunewell::launchTableOrient()
{
    return zbsettings::StartProgram("table orientation",
                                    [](CBoardToolsLauncher& launcher) { return launcher.StartTableOrient(false); });
}

void Tunewell::LaunchConnectionTroubleshooter()
{
    zbsettings::StartProgram("connection wizard",
                             [](CBoardToolsLauncher& launcher) { return launcher.StartHardwareWizard(false); });
    UsageTrackingCreateEvent(262, 1, 104, CAtlString(L"Connection Wizard"));
}

bool Tunewell::LaunchLanguageSetup()
{
    const CAtlString locale(ZMLocale::GetCurrentLocaleDirName(true).toStdWString().c_str());
    const bool started = zbsettings::StartProgram(
        "language setup", [&](CBoardToolsLauncher& launcher) { return launcher.StartLanguageSetup(locale, false); });
    UsageTrackingCreateEvent(262, 1, 104, CAtlString(L"Language Setup"));
    return started;
}

void Tunewell::LaunchVQSettings() {}

void Tunewell::onPageControlClicked(UINT resourceID)
{
    CompleteNavigationTree();
    const boost::shared_ptr<CPage> page = LaunchPage(resourceID);
    int boardID = int(resourceID) - 100;
    if (resourceID == kHardwarePage && m_boardList && m_boardList->count() == 1 && m_boardList->objectAtIndex(0))
        boardID = m_boardList->objectAtIndex(0)->getBoardNumber();
    if (page)
        ShowPage(page, boardID);
    else
        SelectCurrentItemInNavigationTreeCtrl();
}

void Tunewell::onBoardSelected(UINT boardID, int settingsPageIndex)
{
    CompleteNavigationTree();
    const boost::shared_ptr<CPage> page =
        m_pageManager.RetrievePage(boardID + 100, int(boardID), settingsPageIndex);
    if (page)
        ShowPage(page, int(boardID));
}

void Tunewell::onCustomizeBoardPageSelected(UINT pageResourceID, UINT boardID, UINT index)
{
    CompleteNavigationTree();
    switch (pageResourceID) {
    case 10:
        LaunchOrient(int(boardID), int(index));
        return;
    case 11:
        LaunchPage(11);
        return;
    case 25:
        LaunchVQSettings();
        return;
    case 29:
        LaunchBeamoraFingerTouchDetection(int(boardID));
        return;
    default:
        break;
    }
    const boost::shared_ptr<CPage> page = m_pageManager.RetrievePage(pageResourceID, int(boardID), int(index));
    if (page)
        ShowPage(page, int(boardID));
}

void Tunewell::UpdateNavigationButtons()
{
    ui.previousNavButton->setEnabled(m_historyIndex > 0);
    ui.forwardNavButton->setEnabled(m_historyIndex < m_pageHistory.size() - 1);
}

void Tunewell::addPageToHistory(boost::shared_ptr<CPage> page, int boardID)
{
    while (m_pageHistory.size() > m_historyIndex + 1)
        m_pageHistory.removeLast();
    tag_BOARD_TO_PAGE_MAP entry;
    entry.page = page;
    entry.boardID = m_pageManager.BoardShownBy(page, boardID);
    m_pageHistory.append(entry);
    ++m_historyIndex;
    UpdateNavigationButtons();
}

void Tunewell::on_previousNavButton_clicked()
{
    CompleteNavigationTree();
    if (m_historyIndex <= 0)
        return;
    --m_historyIndex;
    UpdateNavigationButtons();
    DropLostBoardEntries();
    SetupPage();
    showCurrentPage();
}

void Tunewell::on_forwardNavButton_clicked()
{
    CompleteNavigationTree();
    if (m_historyIndex >= m_pageHistory.size() - 1)
        return;
    if (m_historyIndex >= 0 && m_pageHistory[m_historyIndex].page)
        m_pageHistory[m_historyIndex].page->PrepareForForwardNavigation();
    ++m_historyIndex;
    UpdateNavigationButtons();
    DropLostBoardEntries();
    SetupPage();
    showCurrentPage();
}

void Tunewell::SetupPage()
{
    if (HistoryIndexValid())
        m_pageManager.SetupPage(m_pageHistory[m_historyIndex].page, m_pageHistory[m_historyIndex].boardID);
}

void Tunewell::showCurrentPage()
{
    for (const tag_BOARD_TO_PAGE_MAP& entry : m_pageHistory)
        if (entry.page)
            entry.page->hide();
    if (HistoryIndexValid() && m_pageHistory[m_historyIndex].page) {
        const boost::shared_ptr<CPage> page = m_pageHistory[m_historyIndex].page;
        if (m_pageScrollArea && page->IsModal())
            PlaceModalPageInShrunkWindow(*page);
        else
            page->setGeometry(PlacePageArea(page->IsModal(), m_modalPageSize));
        if (page->IsModal())
            page->ResetControls();
        HideModalControls(page->IsModal());
        page->show();
    }
    SelectCurrentItemInNavigationTreeCtrl();
}

void Tunewell::HideModalControls(bool modal)
{
    // A modal page brings its own button row, Help too.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_navigationScrollArea, ui.navTreeCtrlFrame,
                                                           ui.pageViewFrame, ui.helpButton, ui.okButton,
                                                           ui.cancelButton, ui.applyButton})
        if (widget)
            widget->setVisible(!modal);
    ui.modalPageFrame->setVisible(modal);
}

void Tunewell::FitToScreen(const QRect& available)
{
    m_pageSize = ui.pageViewFrame->size();
    m_modalPageSize = ui.modalPageFrame->size();
    const QSize fitted = size().boundedTo(available.size());
    const int narrower = width() - fitted.width();
    const int lower = height() - fitted.height();
    if (narrower <= 0 && lower <= 0)
        return;
    setMinimumSize(fitted);
    setMaximumSize(fitted);
    resize(fitted);
    // Moved by (dx, dy), then made narrower by dw and lower by dh.
    const auto shrink = [](QWidget* widget, int dx, int dy, int dw, int dh) {
        widget->setGeometry(widget->geometry().adjusted(dx, dy, dx - dw, dy - dh));
    };
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    shrink(ui.navigationFrame, 0, 0, narrower, 0);
    shrink(ui.pageViewFrame, 0, 0, narrower, lower);
    shrink(ui.buttonsFrame, 0, -lower, narrower, 0);
    shrink(ui.navTreeCtrlFrame, rightToLeft ? -narrower : 0, 0, 0, lower);
    shrink(ui.modalPageFrame, 0, 0, narrower, lower);
    m_pageScrollArea = new QScrollArea(this);
    m_pageScrollArea->setObjectName(QStringLiteral("pageScrollArea"));
    m_pageScrollArea->setFrameShape(QFrame::NoFrame);
    m_pageScrollArea->setFocusPolicy(Qt::NoFocus);
    m_pageCanvas = new QWidget;
    m_pageCanvas->setObjectName(QStringLiteral("pageCanvas"));
    m_pageScrollArea->setWidget(m_pageCanvas);
    // The window paints the page area's white; the pages keep their own backgrounds.
    m_pageScrollArea->viewport()->setAutoFillBackground(false);
    m_pageCanvas->setAutoFillBackground(false);
    PlacePageArea(false, QSize());
    // A modal page's button row kept in view stays at the view's left edge as the page scrolls.
    connect(m_pageScrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (m_keptButtonRow)
            m_keptButtonRow->move(value, m_keptButtonRow->y());
    });
}

namespace {

// The page's child that holds its own OK button, when that is not the button itself.
QWidget* ButtonRowOf(QWidget& page)
{
    QWidget* row = page.findChild<QWidget*>(QStringLiteral("okButton"));
    while (row && row->parentWidget() != &page)
        row = row->parentWidget();
    return row && row->objectName() != QLatin1String("okButton") ? row : nullptr;
}

// The page's other children shown on it.
QList<QWidget*> ContentOf(QWidget& page, const QWidget* row)
{
    QList<QWidget*> content;
    for (QObject* child : page.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != row && !widget->isHidden() && !widget->isWindow())
            content << widget;
    }
    return content;
}

// The height the child can give up to: its layout's minimum where it has one.
int LeastHeight(const QWidget& child)
{
    return child.layout() ? std::min(child.height(), child.layout()->minimumSize().height()) : child.height();
}

// Whether the page, but for its button row, fits into `height` less the row: by its layout's
// minimum, or each child placed by hand down to what it can give up.
bool FitsAboveRow(QWidget& page, const QWidget& row, int height)
{
    if (const QLayout* layout = page.layout())
        return layout->minimumSize().height() <= height;
    const QList<QWidget*> content = ContentOf(page, &row);
    const int above = height - row.height();
    return std::all_of(content.begin(), content.end(),
                       [above](const QWidget* child) { return child->y() + LeastHeight(*child) <= above; });
}

// Takes the row out of the page's layout, which then leaves its room at the bottom, or makes
// the children placed by hand end above it.
void FreeTheRow(QWidget& page, QWidget& row, int height)
{
    if (QLayout* layout = page.layout()) {
        layout->removeWidget(&row);
        page.setContentsMargins(0, 0, 0, row.height());
        return;
    }
    const int above = height - row.height();
    for (QWidget* child : ContentOf(page, &row))
        if (child->geometry().bottom() + 1 > above)
            child->resize(child->width(), above - child->y());
}

}  // namespace

void Tunewell::PlaceModalPageInShrunkWindow(CPage& page)
{
    m_keptButtonRow = nullptr;
    const QSize area = ui.modalPageFrame->size();
    QLayout* layout = page.layout();
    const QSize least = layout ? layout->minimumSize() : m_modalPageSize;
    const int width = layout ? std::max(std::min(area.width(), m_modalPageSize.width()), least.width()) : least.width();
    const bool sideways = width > area.width();
    // A page its layout fits into the view keeps its button row at its bottom itself.
    if (layout && !sideways) {
        page.setMinimumSize(least);
        page.setGeometry(PlacePageArea(true, QSize(width, std::max(std::min(area.height(), m_modalPageSize.height()),
                                                                   least.height()))));
        return;
    }
    // A wider page scrolls sideways, its button row moved to the view's bottom and kept there, as
    // wide as the view, where the rest of the page fits above it; else the page scrolls whole.
    QWidget* row = ButtonRowOf(page);
    const int bar = sideways ? m_pageScrollArea->horizontalScrollBar()->sizeHint().height() : 0;
    const int viewHeight = area.height() - bar;
    if (!row || !FitsAboveRow(page, *row, viewHeight)) {
        page.setGeometry(PlacePageArea(true, m_modalPageSize.expandedTo(least)));
        return;
    }
    FreeTheRow(page, *row, viewHeight);
    QSize canvas(width, std::min(viewHeight, m_modalPageSize.height()));
    page.setMinimumSize(page.minimumSize().boundedTo(canvas).expandedTo(QSize(least.width(), 0)));
    page.setGeometry(PlacePageArea(true, canvas));
    // As tall as the view the scroll area left beside its bar, so that nothing shows below.
    canvas.setHeight(std::min(m_pageScrollArea->viewport()->height(), m_modalPageSize.height()));
    m_pageCanvas->resize(canvas);
    page.setGeometry(QRect(QPoint(), canvas));
    row->setGeometry(0, canvas.height() - row->height(), std::min(area.width(), canvas.width()), row->height());
    row->raise();
    m_keptButtonRow = row;
}

QRect Tunewell::PlacePageArea(bool modal, QSize modalCanvas)
{
    const QRect area = modal ? ui.modalPageFrame->geometry() : ui.pageViewFrame->geometry();
    if (!m_pageScrollArea)
        return area;
    m_pageScrollArea->setGeometry(area);
    m_pageCanvas->resize(modal ? modalCanvas : m_pageSize);
    m_pageScrollArea->ensureVisible(0, 0);  // each page starts at its top left
    m_pageScrollArea->raise();
    if (!modal && m_navigationScrollArea)
        m_navigationScrollArea->raise();
    return QRect(QPoint(), m_pageCanvas->size());
}

void Tunewell::SelectCurrentItemInNavigationTreeCtrl()
{
    if (!HistoryIndexValid() || !m_pageHistory[m_historyIndex].page || !m_navigationControl)
        return;
    const tag_BOARD_TO_PAGE_MAP& entry = m_pageHistory[m_historyIndex];
    unsigned int item = static_cast<unsigned int>(entry.page->ResourceID());
    // A board's own item while the tree lists it (two or more boards), else the hardware item.
    const unsigned int boardItem = kHardwarePage + static_cast<unsigned int>(entry.boardID);
    if (item == kHardwarePage && entry.boardID >= 1 && !m_pageManager.IsPageSelectBoardPage(entry.page) &&
        m_navigationControl->HasTreeItem(boardItem))
        item = boardItem;
    if (m_navigationControl->HasTreeItem(item))
        m_navigationControl->SelectTreeItem(item);
    else
        m_navigationControl->ClearTreeSelection();
}

void Tunewell::AddChildrenToNavigationTree(boost::shared_ptr<CPage> page, bool visible)
{
    if (page)
        AddChildrenToNavigationTree(static_cast<unsigned int>(page->ResourceID()), page->Children(), visible);
}

void Tunewell::AddChildrenToNavigationTree(unsigned int parent, const QList<unsigned int>& children, bool visible)
{
    if (!m_navigationControl)
        return;
    QStringList titles;
    for (unsigned int id : children)
        titles << m_pageManager.TitleForPage(id);
    m_navigationControl->AddTreeItems(m_pageManager.TitleForPage(parent), titles, children, visible);
}

void Tunewell::RemoveHistoryEntries(const std::function<bool(const tag_BOARD_TO_PAGE_MAP&)>& match, bool keepCurrent)
{
    for (int i = m_pageHistory.size() - 1; i >= 0; --i) {
        if ((keepCurrent && i == m_historyIndex) || !match(m_pageHistory[i]))
            continue;
        if (m_pageHistory[i].page)
            m_pageHistory[i].page->hide();
        m_pageHistory.removeAt(i);
        // An entry before the current one moves the current one down with it.
        if (i < m_historyIndex || m_historyIndex >= m_pageHistory.size())
            --m_historyIndex;
    }
    UpdateNavigationButtons();
}

void Tunewell::RemoveHistoryPages(unsigned int boardID)
{
    RemoveHistoryEntries([boardID](const tag_BOARD_TO_PAGE_MAP& entry) { return entry.boardID == int(boardID); },
                         false);
}

void Tunewell::RemoveHistoryPages(boost::shared_ptr<CPage> page)
{
    if (page)
        RemoveHistoryEntries([page](const tag_BOARD_TO_PAGE_MAP& entry) { return entry.page == page; }, false);
}

bool Tunewell::IsLostBoard(int board) const
{
    return board >= 1 && m_boardList && !m_boardList->objectWithIdentifier(board);
}

void Tunewell::DropLostBoardEntries()
{
    RemoveHistoryEntries([this](const tag_BOARD_TO_PAGE_MAP& entry) { return IsLostBoard(entry.boardID); }, true);
}

int Tunewell::AdjustHistoryPages()
{
    if (m_pageHistory.isEmpty())
        return -1;
    const boost::shared_ptr<CBoardList> active = m_sdkConnected && m_boardSettingsHelper
                                                     ? m_boardSettingsHelper->getListOfAllActiveBoards()
                                                     : boost::shared_ptr<CBoardList>();
    const int activeCount = active ? active->count() : 0;
    const int knownCount = m_boardList ? m_boardList->count() : 0;
    boost::shared_ptr<CPage> currentPage;
    if (HistoryIndexValid())
        currentPage = m_pageHistory[m_historyIndex].page;
    int result = -1;
    if (activeCount < knownCount) {
        // A board gone while its page is shown keeps that page, which tells it is gone, until the
        // user moves; its other entries go.
        const QList<UINT> missing = FindMissingBoards(active);
        RemoveHistoryEntries(
            [&missing](const tag_BOARD_TO_PAGE_MAP& entry) {
                return entry.boardID >= 0 && missing.contains(static_cast<UINT>(entry.boardID));
            },
            true);
    }
    if (activeCount <= 1) {
        if (m_pageManager.IsPageSelectBoardPage(currentPage))
            result = int(kHardwarePage);
        RemoveHistoryPages(m_pageManager.RetrieveSelectBoardPage());
    }
    return result;
}

void Tunewell::onChildModalPageExited(bool saved)
{
    if (saved) {
        ui.applyButton->setEnabled(true);
        m_changesMade = true;
    }
    on_previousNavButton_clicked();
}

void Tunewell::on_helpButton_clicked()
{
    if (HistoryIndexValid() && m_pageHistory[m_historyIndex].page)
        m_pageHistory[m_historyIndex].page->LaunchHelp();
    UsageTrackingCreateEvent(262, 1, 105, 1);
}

void Tunewell::refreshPage()
{
    if (HistoryIndexValid() && m_pageHistory[m_historyIndex].page)
        m_pageHistory[m_historyIndex].page->show();
}

// Saving.

void Tunewell::onChangesMadeToPages(bool bAutoSave)
{
    ui.applyButton->setEnabled(true);
    m_changesMade = true;
    if (bAutoSave) {
        on_applyButton_clicked();
        ui.applyButton->setEnabled(true);
    }
}

void Tunewell::SaveAllSettings()
{
    if (m_changesMade) {
        setCursor(Qt::WaitCursor);
        SaveAllBoardSettings();
        SaveNonBoardSettings();
        if (m_pageManager.SaveChanges())
            m_changesMade = false;
        setCursor(Qt::ArrowCursor);
    }
    ui.applyButton->setEnabled(m_changesMade);
}

void Tunewell::SaveAllBoardSettings()
{
    for (int i = 0; m_boardList && i < m_boardList->count(); ++i) {
        const boost::shared_ptr<CZentaBoard> board = m_boardList->objectAtIndex(i);
        if (!board)
            continue;
        if (m_boardSettingsHelper) {
            m_boardSettingsHelper->SetBoard(board);
            m_boardSettingsHelper->saveBoardSettingsToService();
        }
        board->setPreviousEraserValue(-1);
        board->setPreviousPenValue(-1);
    }
}

bool Tunewell::SaveNonBoardSettings()
{
    return UsageTrackingSetRegKey(2, m_usageTrackingEnabled);
}

void Tunewell::SaveSwitchModeValues(int board, int eraser, int pen)
{
    const boost::shared_ptr<CZentaBoard> found =
        m_boardList ? m_boardList->objectWithIdentifier(board) : boost::shared_ptr<CZentaBoard>();
    if (found && found->getSettings()) {
        found->setPreviousEraserValue(found->getSettings()->getMouseSettings().SwitchModeEraserValue);
        found->setPreviousPenValue(found->getSettings()->getMouseSettings().SwitchModePenValue);
    }
    if (m_boardSettingsHelper)
        m_boardSettingsHelper->SaveSwitchModeSettings(board, pen, eraser);
}

void Tunewell::on_applyButton_clicked()
{
    SaveAllSettings();
    ui.applyButton->setEnabled(false);
    refreshPage();
    UsageTrackingCreateEvent(262, 1, 108, 1);
}

void Tunewell::on_okButton_clicked()
{
    SaveAllSettings();
    UsageTrackingCreateEvent(262, 1, 106, 1);
    close();
}

void Tunewell::on_cancelButton_clicked()
{
    RemoveNonSavedIconStrips();
    UsageTrackingCreateEvent(262, 1, 107, 1);
    close();
}

void Tunewell::onMessageReceivedFromSettingsPage(UINT pageID, QVariant data)
{
    switch (pageID) {
    case 2:
        ProjectionChanged(data.toUInt());
        break;
    case 3:
        DisconnectBoard(data.toUInt());
        break;
    case 4:
        VideoOutputChanged(data.toUInt());
        break;
    case 5: {
        const QPoint point = data.toPoint();
        RemoveIconStrip(static_cast<unsigned int>(point.x()), point.y());
        break;
    }
    case 7: {
        const QPoint point = data.toPoint();
        UpdateIconStrip(static_cast<unsigned int>(point.x()), point.y());
        break;
    }
    case 8:
        EnablePopUpMessages(data.toUInt());
        break;
    case 9:
        EnableTouchAndHold(data.toUInt());
        break;
    case 6: {
        const QPoint point = data.toPoint();
        if (m_navigationControl)
            m_navigationControl->EnableItem(point.x() != 0, static_cast<unsigned int>(point.y()));
        break;
    }
    case 11: {
        const QVariantList values = data.toList();
        if (values.size() == 3)
            SaveSwitchModeValues(int(values[0].toUInt()), values[1].toInt(), values[2].toInt());
        break;
    }
    case 12:
        m_usageTrackingEnabled = data.toBool();
        onChangesMadeToPages(false);
        break;
    default:
        break;
    }
}

// Board actions.

void Tunewell::DisconnectBoard(unsigned int board)
{
    if (!m_boardSettingsHelper || !m_boardSettingsHelper->IsZBSDKValid())
        return;
    if (m_boardSettingsHelper->getZBSDKBoardSettings()->ZBSDKGetBoardIsAuto(int(board)) &&
        CDialogs::Current().Question(this, CResourceManager::LoadStringFromID(10),
                                     CResourceManager::LoadStringFromID(73), QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::No)
        return;
    const boost::shared_ptr<CZentaBoard> found =
        m_boardList ? m_boardList->objectWithIdentifier(int(board)) : boost::shared_ptr<CZentaBoard>();
    if (!found || !found->getSettings())
        return;
    found->getSettings()->setHardwareBoardStatus(ZB_BOARD_STATUS(8));
    m_boardSettingsHelper->SetBoard(found);
    m_boardSettingsHelper->saveBoardStatusToService();
}

void Tunewell::ProjectionChanged(unsigned int board)
{
    if (!m_boardSettingsHelper || !m_boardSettingsHelper->IsZBSDKValid())
        return;
    const boost::shared_ptr<CZentaBoard> found =
        m_boardList ? m_boardList->objectWithIdentifier(int(board)) : boost::shared_ptr<CZentaBoard>();
    m_boardSettingsHelper->SetBoard(found);
    if (found)
        found->setBoardImageID(static_cast<unsigned int>(m_boardSettingsHelper->getBoardImage()));
    m_boardSettingsHelper->getButtonSettings();
    m_pageManager.UpdateBoardSettingsWidget();
}

void Tunewell::ForEachRecord(const std::function<void(CSettings&)>& change)
{
    for (int i = 0; m_boardList && i < m_boardList->count(); ++i) {
        const boost::shared_ptr<CZentaBoard> each = m_boardList->objectAtIndex(i);
        if (each && each->getSettings())
            change(*each->getSettings());
    }
}

void Tunewell::VideoOutputChanged(unsigned int board)
{
    const auto source = BoardWithRecord(int(board));
    if (!source)
        return;
    const tag_VIDEO_OUTPUT_SETTINGS output = source->getSettings()->getVideoOutputSettings();
    const bool override = output.OverrideVideoOutput;
    const bool multiple = output.OrientMultipleDisplays;
    bool clearEnabled = false;
    ForEachRecord([&](CSettings& settings) {
        settings.setVideoOutputNumberColumns(output.NumberColumns);
        settings.setVideoOutputNumberRows(output.NumberRows);
        if (settings.getVideoOutputSettings().OrientMultipleDisplays && !override)
            clearEnabled = true;
        settings.setVideoOutputOverrideVideoOutputEnabled(!multiple);
        if (override)
            settings.setVideoOutputOrientMultipleDisplays(false);
        settings.setVideoOutputOverrideVideoOutput(override);
        settings.setVideoOutputChanged(true);
    });
    if (clearEnabled)
        ForEachRecord([](CSettings& settings) { settings.setVideoOutputOverrideVideoOutputEnabled(false); });
}

void Tunewell::EnablePopUpMessages(unsigned int board)
{
    if (const auto source = BoardWithRecord(int(board))) {
        const bool value = source->getSettings()->getMouseSettings().EnablePopupMessages;
        ForEachRecord([value](CSettings& settings) {
            settings.setMouseEnablePopupMessages(value);
            settings.setMouseChanged(true);
        });
    }
}

void Tunewell::EnableTouchAndHold(unsigned int board)
{
    if (const auto source = BoardWithRecord(int(board))) {
        const bool value = source->getSettings()->getMouseSettings().EnableTouchAndHold;
        ForEachRecord([value](CSettings& settings) {
            settings.setMouseEnableTouchAndHold(value);
            settings.setMouseChanged(true);
        });
    }
}

void Tunewell::SaveSwitchModeEnable(unsigned int board, bool enable)
{
    if (m_boardSettingsHelper)
        m_boardSettingsHelper->SaveSwitchModeEnable(int(board), enable);
}

// Icon strips.

CBoardIconStripPtr Tunewell::StripOf(unsigned int boardID, int index, boost::shared_ptr<CZentaBoard>& board) const
{
    board = BoardWithRecord(int(boardID));
    if (!board)
        return CBoardIconStripPtr();
    const CBoardIconStripList strips = board->getSettings()->getIconStripSettings().IconStripsList;
    if (!strips || index < 0 || size_t(index) >= strips->GetCount())
        return CBoardIconStripPtr();
    return strips->GetAt(size_t(index));
}

void Tunewell::UpdateIconStrip(unsigned int boardID, int index)
{
    boost::shared_ptr<CZentaBoard> board;
    const CBoardIconStripPtr strip = StripOf(boardID, index, board);
    if (!strip || !m_boardSettingsHelper)
        return;
    m_boardSettingsHelper->SetBoard(board);
    strip->setPosition(m_boardSettingsHelper->getIconStripPosition(strip->getServiceTitle()));
}

void Tunewell::RemoveIconStrip(unsigned int boardID, int index)
{
    boost::shared_ptr<CZentaBoard> board;
    const CBoardIconStripPtr strip = StripOf(boardID, index, board);
    if (!strip || !m_boardSettingsHelper)
        return;
    m_boardSettingsHelper->SetBoard(board);
    m_boardSettingsHelper->removeIconStripFromService(strip);
}

void Tunewell::RemoveNonSavedIconStrips()
{
    for (int i = 0; m_boardList && i < m_boardList->count(); ++i)
        RemoveUnplacedStrips(m_boardList->objectAtIndex(i));
}

void Tunewell::RemoveUnplacedStrips(boost::shared_ptr<CZentaBoard> board)
{
    if (!board || !board->getSettings() || !m_boardSettingsHelper)
        return;
    const CBoardIconStripList strips = board->getSettings()->getIconStripSettings().IconStripsList;
    for (size_t i = 0; strips && i < strips->GetCount(); ++i) {
        const CBoardIconStripPtr strip = strips->GetAt(i);
        if (strip && strip->getPosition() == CRect(0, 0, 0, 0)) {
            m_boardSettingsHelper->SetBoard(board);
            m_boardSettingsHelper->removeIconStripFromService(strip);
        }
    }
}

void Tunewell::onSettingsWithPage(int) {}
