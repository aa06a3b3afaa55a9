#include "CZBSeries600Widget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "CSeries600ScreenSizeDlg.h"
#include "CZBDiagTiming.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2Test.h"

namespace series600_widget {

constexpr int kManufacturingModeTest = 38;
constexpr int kManufacturingModeOn = 3;
constexpr int kManufacturingModeOff = 4;
constexpr int kDefaultOrientType = 8;
constexpr char kNoHorizontalOverride = char(-1);

}  // namespace series600_widget

CZBSeries600Widget::CZBSeries600Widget(CZBDiagWorkbench* workbench, QWidget* parent)
    : QFrame(parent),
      m_workbench(workbench),
      m_sdkTest(workbench->ZBSDK2Test()),
      m_utils(workbench->diagUtils())
{
    m_layout = new QVBoxLayout(this);
    m_group = new QGroupBox(tr("350 Series Controller Setup"), this);
    m_group->setMinimumSize(400, 80);
    m_group->setMaximumSize(500, 80);
    m_groupLayout = new QHBoxLayout(m_group);
    m_boardModelBtn = new QPushButton(tr("Board Model"), m_group);
    m_defaultOrientBtn = new QPushButton(tr("Default Veraze"), m_group);
    m_flashBtn = new QPushButton(tr("Flash"), m_group);
    m_velkaStepBtn = new QPushButton(tr("Dual Calibration"), m_group);
    for (QPushButton* button : {m_boardModelBtn, m_defaultOrientBtn, m_flashBtn, m_velkaStepBtn})
        m_groupLayout->addWidget(button);
    m_velkaStepBtn->setEnabled(false);
    m_layout->addWidget(m_group);
    m_layout->addStretch();

    setMinimumSize(980, 110);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_timer = new QTimer(this);
    connect(m_boardModelBtn, &QPushButton::clicked, this, &CZBSeries600Widget::launchScreenSizeDlg);
    connect(m_defaultOrientBtn, &QPushButton::clicked, this, &CZBSeries600Widget::runDefaultOrient);
    connect(m_flashBtn, &QPushButton::clicked, this, &CZBSeries600Widget::runFlashWizard);
    connect(m_timer, &QTimer::timeout, this, &CZBSeries600Widget::setNormalMode);
    connect(m_velkaStepBtn, &QPushButton::clicked, this, &CZBSeries600Widget::runVelkaStepOrient);
}

void CZBSeries600Widget::EnableVelkaStep(bool enable)
{
    m_velkaStepBtn->setEnabled(enable);
}

void CZBSeries600Widget::launchScreenSizeDlg()
{
    m_screenSizeDlg = new CSeries600ScreenSizeDlg(m_workbench, this);
    m_screenSizeDlg->exec();
}

void CZBSeries600Widget::runDefaultOrient()
{
    using namespace series600_widget;
    const int board = m_workbench->getActiveBoardNumber();
    if (m_sdkTest)
        m_sdkTest->ZBSDKBoardTestCommand(board, kManufacturingModeTest, kManufacturingModeOn);
    m_timer->start(CZBDiagTiming::period(CZBDiagTiming::ManufacturingModeOff));
    if (m_utils)
        m_utils->launchOrientApp(kDefaultOrientType, board, false, false, kNoHorizontalOverride);
}

void CZBSeries600Widget::setNormalMode()
{
    using namespace series600_widget;
    if (m_sdkTest)
        m_sdkTest->ZBSDKBoardTestCommand(m_workbench->getActiveBoardNumber(), kManufacturingModeTest,
                                         kManufacturingModeOff);
    m_timer->stop();
}

void CZBSeries600Widget::runFlashWizard()
{
    if (m_utils)
        m_utils->launchFirmwareUpdater();
}

void CZBSeries600Widget::runVelkaStepOrient()
{
    if (m_utils)
        m_utils->launchZBD350Calibration(m_workbench->getActiveBoardNumber());
}
