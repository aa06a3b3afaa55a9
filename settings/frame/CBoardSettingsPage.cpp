#include "CBoardSettingsPage.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimerEvent>

#include "CBoardWidget.h"
#include "CNoBoardPageFactory.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CSettingsPage.h"
#include "CZentaBoard.h"
#include "QBatteryWidget.h"
#include "QClickableUrl.h"
#include "SignalWiring.h"

namespace {
const int kBoardPageHighlightMs = 1500;
const int kVerazeText = 273;
const int kWizardText = 2102;

QPalette LinkPalette(QPalette palette)
{
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 0, 255));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0, 0, 255));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(112, 111, 113));
    return palette;
}
}  // namespace

void Ui_CBoardSettingsPageClass::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("CBoardSettingsPageClass"));
    page->resize(550, 484);
    orientButton = new QPushButton(page);
    orientButton->setObjectName(QStringLiteral("orientButton"));
    orientButton->setGeometry(440, 10, 101, 91);
    orientButton->setMinimumSize(0, 0);
    orientButton->setMaximumSize(8000, 8000);
    boardFrame = new QFrame(page);
    boardFrame->setObjectName(QStringLiteral("boardFrame"));
    boardFrame->setGeometry(10, 10, 411, 101);
    boardFrame->setFrameShape(QFrame::NoFrame);
    boardFrame->setFrameShadow(QFrame::Plain);
    batteryWidget = new QBatteryWidget(page);
    batteryWidget->setObjectName(QStringLiteral("batteryWidget"));
    batteryWidget->setGeometry(480, 10, 55, 24);
    frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(10, 147, 531, 301);
    frame->setAutoFillBackground(true);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    groupBox = new QGroupBox(frame);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setGeometry(3, 3, 524, 294);
    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(50, 127, 451, 33);
    hboxLayout = new QHBoxLayout(layoutWidget);
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    settingsComboBox = new QComboBox(layoutWidget);
    settingsComboBox->setObjectName(QStringLiteral("settingsComboBox"));
    hboxLayout->addWidget(settingsComboBox);
    spacerItem = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    hboxLayout->addItem(spacerItem);
    serialLabel = new QClickableUrl(page);
    serialLabel->setObjectName(QStringLiteral("serialLabel"));
    serialLabel->setGeometry(10, 460, 531, 16);
    serialLabel->setPalette(LinkPalette(serialLabel->palette()));
    QFont font(QStringLiteral("MS Shell Dlg 2"), 8);
    font.setUnderline(true);
    font.setWeight(50);
    serialLabel->setFont(font);
    settingsComboBox->raise();
    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void Ui_CBoardSettingsPageClass::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QApplication::translate("CBoardSettingsPageClass", "CBoardSettingsPage"));
    orientButton->setText(QApplication::translate("CBoardSettingsPageClass", "Veraze"));
}

CBoardSettingsPage::CBoardSettingsPage(QWidget* parent)
    : CPage(parent), m_pages(new CAtlArray<boost::shared_ptr<CSettingsPage>>), m_mainWnd(parent)
{
    m_deviceModels.InitWithAllDevices();
    m_nResourceID = 100;
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    ui.batteryWidget->hide();
    if (layoutDirection() == Qt::RightToLeft) {
        ui.boardFrame->move(ui.orientButton->width() + 20, ui.boardFrame->y());
        ui.orientButton->move(10, ui.orientButton->y());
    }
    zbsettings::Wire(ui.settingsComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(onSettingsPageChanged(int)));
    zbsettings::Wire(ui.serialLabel, SIGNAL(clicked(void)), this, SLOT(onSerialLabelClicked()));
}

CBoardSettingsPage::~CBoardSettingsPage()
{
    delete m_boardWidget;
}

void CBoardSettingsPage::SetBoard(boost::shared_ptr<CZentaBoard> board)
{
    m_board.reset();
    m_board = board;
}

void CBoardSettingsPage::RetranslateUI()
{
    ui.settingsComboBox->raise();
    ui.orientButton->setText(CResourceManager::LoadStringFromID(kVerazeText));
    ui.serialLabel->setText(CResourceManager::LoadStringFromID(kWizardText));
    ui.frame->setBackgroundRole(QPalette::Window);
}

void CBoardSettingsPage::SetFont()
{
    QFont font = QApplication::font();
    font.setBold(false);
    font.setUnderline(false);
    font.setPixelSize(11);
    ui.orientButton->setFont(font);
    ui.settingsComboBox->setFont(font);
    QFont linkFont = ui.serialLabel->font();
    linkFont.setPixelSize(11);
    ui.serialLabel->setFont(linkFont);
}

void CBoardSettingsPage::update()
{
    if (m_boardWidget) {
        m_boardWidget->SetBoard(m_board);
        m_boardWidget->SetIndex(m_nBoardIndex + 1);
    } else {
        m_boardWidget = new CBoardWidget(m_board, ui.boardFrame->size(), m_nBoardIndex + 1, false, ui.boardFrame);
    }
    m_boardWidget->update();
    fillSettingsComboBox();
    repaint();
}

void CBoardSettingsPage::UpdateBoardWidget()
{
    if (m_boardWidget)
        m_boardWidget->update();
}

void CBoardSettingsPage::fillSettingsComboBox()
{
    m_bFilling = true;
    clearSettingsComboBox();
    createPageFactory(m_board);
    connectPagesToParent();
    setupSettingsComboBox(m_nSettingsPage);
    m_bFilling = false;
    ui.settingsComboBox->setCurrentIndex(m_nSettingsPage < ui.settingsComboBox->count() ? m_nSettingsPage : 0);
}

void CBoardSettingsPage::clearSettingsComboBox()
{
    m_pages->RemoveAll();
    for (int i = ui.settingsComboBox->count() - 1; i >= 0; --i)
        ui.settingsComboBox->removeItem(i);
}

void CBoardSettingsPage::createPageFactory(boost::shared_ptr<CZentaBoard> board)
{
    AddTabsOfBoard(m_deviceModels, board, m_pages, this);
}

void CBoardSettingsPage::connectPagesToParent()
{
    for (unsigned i = 0; i < m_pages->GetCount(); ++i) {
        CSettingsPage* tab = m_pages->GetAt(i).get();
        if (!tab)
            continue;
        zbsettings::Wire(tab, SIGNAL(ControlSelected( UINT,UINT )), this, SLOT(onModalPageSelected( UINT,UINT )));
        zbsettings::Wire(tab, SIGNAL(MessageToMain( UINT, QVariant )), this, SLOT(onMessageToMain( UINT, QVariant )));
        zbsettings::Wire(tab, SIGNAL(SettingsChanged( bool )), this, SLOT(onSettingsChanged( bool )));
    }
}

void CBoardSettingsPage::setupSettingsComboBox(int index)
{
    for (unsigned i = 0; i < m_pages->GetCount(); ++i) {
        boost::shared_ptr<CSettingsPage> tab = m_pages->GetAt(i);
        if (!tab)
            continue;
        tab->setMainWnd(m_mainWnd);
        tab->setParent(ui.groupBox);
        tab->resize(ui.groupBox->size());
        if (static_cast<int>(i) == index)
            tab->show();
        else
            tab->hide();
        ui.settingsComboBox->addItem(tab->Title(), QVariant());
    }
}

void CBoardSettingsPage::show()
{
    const int current = ui.settingsComboBox->currentIndex();
    if (current >= 0 && current < static_cast<int>(m_pages->GetCount()) && m_pages->GetAt(current))
        m_pages->GetAt(current)->show();
    if (m_board && m_board->getSettings()) {
        const ZB_BOARD_TYPE type = m_board->getType();
        if (type == ZB_BOARD_TYPE_SKYQUILL) {
            ui.batteryWidget->show();
            ui.orientButton->hide();
            ui.batteryWidget->SetBattery(m_board->getSettings()->getHardwareSettings().BatteryStatus);
        } else if (type == ZB_BOARD_TYPE_BEAMORA) {
            ui.batteryWidget->hide();
            ui.orientButton->hide();
        } else {
            ui.batteryWidget->hide();
            ui.orientButton->show();
        }
    }
    CPage::show();
}

void CBoardSettingsPage::LaunchHelp()
{
    const int current = ui.settingsComboBox->currentIndex();
    if (current >= 0 && current < static_cast<int>(m_pages->GetCount()) && m_pages->GetAt(current))
        m_pages->GetAt(current)->LaunchHelp();
}

void CBoardSettingsPage::BoardTouched(bool touched)
{
    if (!m_boardWidget)
        return;
    if (m_nTimerID) {
        killTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    if (touched) {
        m_nTimerID = startTimer(kBoardPageHighlightMs);
        m_boardWidget->HighlightBoard(true);
    } else {
        m_boardWidget->HighlightBoard(false);
    }
}

void CBoardSettingsPage::timerEvent(QTimerEvent* event)
{
    if (!m_boardWidget)
        return;
    killTimer(event->timerId());
    if (event->timerId() == m_nTimerID)
        m_nTimerID = 0;
    m_boardWidget->HighlightBoard(false);
}

void CBoardSettingsPage::onSettingsPageChanged(int index)
{
    if (!m_bFilling)
        m_nSettingsPage = index;
    for (unsigned i = 0; i < m_pages->GetCount(); ++i) {
        boost::shared_ptr<CSettingsPage> tab = m_pages->GetAt(i);
        if (!tab)
            continue;
        if (static_cast<int>(i) == index)
            tab->show();
        else
            tab->QWidget::hide();
    }
}

void CBoardSettingsPage::onModalPageSelected(UINT resourceID, UINT index)
{
    const UINT board = m_board ? static_cast<UINT>(m_board->getBoardNumber()) : UINT(-1);
    Q_EMIT CustomizeControlSelected(resourceID, board, index);
}

void CBoardSettingsPage::onMessageToMain(UINT messageID, QVariant data)
{
    Q_EMIT MessageToMain(messageID, data);
}

void CBoardSettingsPage::onSettingsChanged(bool bAutoSave)
{
    Q_EMIT SettingsChanged(bAutoSave);
}

void CBoardSettingsPage::on_orientButton_clicked()
{
    if (m_board)
        Q_EMIT CustomizeControlSelected(10, static_cast<UINT>(m_board->getBoardNumber()), 0);
}

void CBoardSettingsPage::onSerialLabelClicked()
{
    Q_EMIT CustomizeControlSelected(11, 0, 0);
}
