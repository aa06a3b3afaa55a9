#include "CAdvancedBoardSettingsDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CFilterToolsWidget.h"
#include "COrientCalWidget.h"
#include "CPointsPerSecondWidget.h"
#include "CSettingTabComponentWidget.h"
#include "CZBDiagUtils.h"
#include "CZB6ModeSwitchWidget.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"

namespace advanced_board_settings_dlg {

constexpr int kWidth = 400;
constexpr int kHeight = 380;

}  // namespace advanced_board_settings_dlg

using namespace advanced_board_settings_dlg;

CAdvancedBoardSettingsDlg::CAdvancedBoardSettingsDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint), m_workbench(workbench)
{
    if (parent)
        setGeometry(parent->x() + parent->width() / 2 - kWidth / 2, parent->y() + parent->height() / 2 - kHeight / 2,
                    kWidth, kHeight);
    m_utils = workbench ? workbench->diagUtils() : nullptr;
    initUI();
    setWindowTitle(tr("Edit Advanced Board Settings"));
    // Wide enough for every tab's title; the scroll buttons only where the screen is narrower.
    m_tabWidget->setUsesScrollButtons(false);
    setMinimumWidth(sizeHint().width());
    m_tabWidget->setUsesScrollButtons(true);
    setFixedHeight(sizeHint().height());
    setAttribute(Qt::WA_DeleteOnClose);

    connect(m_buttonBox->button(QDialogButtonBox::Cancel), SIGNAL(clicked()), this, SLOT(close()));
    connect(m_buttonBox->button(QDialogButtonBox::Ok), SIGNAL(clicked()), this, SLOT(okBtnClicked()));
    connect(m_buttonBox->button(QDialogButtonBox::Apply), SIGNAL(clicked()), this, SLOT(applyBtnClicked()));
    connect(m_buttonBox->button(QDialogButtonBox::Help), SIGNAL(clicked()), this, SLOT(launchHelpPage()));
    connect(m_tabWidget, SIGNAL(currentChanged(int)), this, SLOT(tabWidgetChanged(int)));
    enableTabsByModel();
}

CAdvancedBoardSettingsDlg::~CAdvancedBoardSettingsDlg() = default;

void CAdvancedBoardSettingsDlg::initUI()
{
    m_layout = new QVBoxLayout(this);
    m_tabWidget = new QTabWidget(this);
    m_layout->addWidget(m_tabWidget);
    m_layout->addItem(new QSpacerItem(40, 10));
    m_buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    m_layout->addWidget(m_buttonBox);

    m_pointsPerSecondWidget = new CPointsPerSecondWidget(m_workbench, this, nullptr);
    addPage(m_pointsPerSecondWidget, tr("Points Per Second"));
    m_orientCalWidget = new COrientCalWidget(m_workbench, this, nullptr);
    addPage(m_orientCalWidget, tr("Calibrate / Veraze"));
    m_modeSwitchWidget = new CZB6ModeSwitchWidget(m_workbench, this, nullptr);
    addPage(m_modeSwitchWidget, tr("ZB6 Mode Switch"));
    m_filterToolsWidget = new CFilterToolsWidget(m_workbench, this, nullptr);
    addPage(m_filterToolsWidget, tr("Filter Tools"));

    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply |
                                    QDialogButtonBox::Help);
    m_buttonBox->button(QDialogButtonBox::Apply)->setEnabled(false);
}

void CAdvancedBoardSettingsDlg::addPage(CSettingTabComponentWidget* page, const QString& title)
{
    m_tabWidget->addTab(page, title);
    m_pages.append(page);
    m_changed.append(false);
}

void CAdvancedBoardSettingsDlg::enableTabsByModel()
{
    CZBSDK2BoardSettings* settings = m_workbench ? m_workbench->ZBSDK2BoardSettings() : nullptr;
    const int board = m_workbench ? m_workbench->getActiveBoardNumber() : 0;
    const unsigned char model = settings ? settings->ZBSDKGetBoardModelNumber(board) : 0;
    if (model > 133) {
        m_tabWidget->setTabEnabled(PointsPerSecondTab, false);
        m_tabWidget->setCurrentIndex(OrientCalTab);
    }
    const bool orvane = settings && settings->ZBSDKIsBoardOrvane(board);
    if (!orvane && model != 152 && model != 154)
        m_tabWidget->setTabEnabled(ModeSwitchTab, false);
    if (model == 159) {
        m_tabWidget->setTabEnabled(OrientCalTab, false);
        m_tabWidget->setTabEnabled(FilterToolsTab, false);
    }
}

bool CAdvancedBoardSettingsDlg::isTabChanged(int index) const
{
    return index >= 0 && index < m_changed.size() && m_changed[index];
}

void CAdvancedBoardSettingsDlg::tabWidgetChanged(int index)
{
    m_previousTab = m_currentTab;
    m_currentTab = index;
    m_buttonBox->button(QDialogButtonBox::Apply)->setEnabled(isTabChanged(index));
}

void CAdvancedBoardSettingsDlg::applyButtonEnabled()
{
    m_buttonBox->button(QDialogButtonBox::Apply)->setEnabled(true);
    if (m_currentTab >= 0 && m_currentTab < m_changed.size())
        m_changed[m_currentTab] = true;
}

void CAdvancedBoardSettingsDlg::confirmChanges(int index)
{
    if (isTabChanged(index))
        m_pages[index]->applyChanges();
}

void CAdvancedBoardSettingsDlg::applyBtnClicked()
{
    confirmChanges(m_currentTab);
    if (m_currentTab >= 0 && m_currentTab < m_changed.size())
        m_changed[m_currentTab] = false;
    m_buttonBox->button(QDialogButtonBox::Apply)->setEnabled(false);
}

void CAdvancedBoardSettingsDlg::okBtnClicked()
{
    for (int index = 0; index < m_pages.size(); ++index)
        confirmChanges(index);
    close();
}

void CAdvancedBoardSettingsDlg::launchHelpPage()
{
    if (m_utils)
        m_utils->showHelpPage();
}
