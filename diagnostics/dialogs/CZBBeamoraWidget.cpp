#include "CZBBeamoraWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"

namespace beamora_widget {

constexpr unsigned char kProjectorModel = 167;
constexpr unsigned char kProjectorDeviceByte = 0x68;
constexpr int kTouchDetectionOrientType = 20;

}  // namespace beamora_widget

CZBBeamoraWidget::CZBBeamoraWidget(CZBDiagWorkbench* workbench, QWidget* parent)
    : QFrame(parent), m_workbench(workbench), m_utils(workbench ? workbench->diagUtils() : nullptr)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setMinimumSize(980, 110);
    m_layout = new QVBoxLayout(this);
    m_group = new QGroupBox(tr("Beamora"), this);
    m_group->setMinimumWidth(400);
    m_group->setMaximumWidth(500);
    m_group->setFixedHeight(80);
    m_groupLayout = new QHBoxLayout(m_group);
    m_statisticsBtn = new QPushButton(tr("Statistics"), m_group);
    m_errorsBtn = new QPushButton(tr("Errors"), m_group);
    m_flashBtn = new QPushButton(tr("Flash"), m_group);
    m_touchDetectionBtn = new QPushButton(tr("Touch Detection"), m_group);
    for (QPushButton* button : {m_statisticsBtn, m_errorsBtn, m_flashBtn, m_touchDetectionBtn})
        m_groupLayout->addWidget(button);
    m_layout->addWidget(m_group);

    connect(m_statisticsBtn, SIGNAL(clicked()), this, SLOT(runStatistics()));
    connect(m_errorsBtn, SIGNAL(clicked()), this, SLOT(runErrors()));
    connect(m_flashBtn, SIGNAL(clicked()), this, SLOT(runFlashWizard()));
    connect(m_touchDetectionBtn, SIGNAL(clicked()), this, SLOT(runTouchDetection()));
}

void CZBBeamoraWidget::runStatistics()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    if (CZBSDK2Diag* diag = m_workbench->ZBSDK2Diag())
        diag->ZBSDKQueryHardwareParameter(m_boardNumber, ZBSDK_QHWP_PROJECTOR_STATISTICS);
}

void CZBBeamoraWidget::runErrors()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    CZBSDK2BoardSettings* settings = m_workbench->ZBSDK2BoardSettings();
    if (!settings)
        return;
    const unsigned char model = static_cast<unsigned char>(settings->ZBSDKGetBoardModelNumber(m_boardNumber));
    // Only the projector's device byte is known: other models are not asked.
    if (model != beamora_widget::kProjectorModel)
        return;
    unsigned char query[4] = {0x81, beamora_widget::kProjectorDeviceByte, 0x00, 0xFF};
    m_workbench->setProcessedData();
    if (CZBSDK2Test* test = m_workbench->ZBSDK2Test())
        test->ZBSDKSendRawDataToController(m_boardNumber, 0, query, 4);
}

void CZBBeamoraWidget::runFlashWizard()
{
    if (m_utils)
        m_utils->launchFirmwareUpdater();
}

void CZBBeamoraWidget::runTouchDetection()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    if (m_utils)
        m_utils->launchOrientApp(beamora_widget::kTouchDetectionOrientType, m_boardNumber, false, false, -1);
}
