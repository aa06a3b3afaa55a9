#include "CZBRT920barWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "CRT920RegisterDlg.h"
#include "CRT920VersionDlg.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"

CZBRT920barWidget::CZBRT920barWidget(CZBDiagWorkbench* workbench, QWidget* parent)
    : QFrame(parent), m_workbench(workbench), m_utils(workbench->diagUtils())
{
    m_layout = new QVBoxLayout(this);
    m_groupBox = new QGroupBox(tr("RT920"));
    m_groupBox->setFixedSize(400, 115);
    m_gridLayout = new QGridLayout(m_groupBox);
    m_systemTestBtn = new QPushButton(tr("System Test"));
    m_viewBtn = new QPushButton(tr("View"));
    m_versionBtn = new QPushButton(tr("Version"));
    m_registersBtn = new QPushButton(tr("Registers"));
    m_calibrationBtn = new QPushButton(tr("Calibration"));
    m_trackerBtn = new QPushButton(tr("Tracker"));
    m_gridLayout->addWidget(m_systemTestBtn, 0, 0);
    m_gridLayout->addWidget(m_viewBtn, 0, 1);
    m_gridLayout->addWidget(m_versionBtn, 0, 2);
    m_gridLayout->addWidget(m_registersBtn, 1, 0);
    m_gridLayout->addWidget(m_calibrationBtn, 1, 1);
    m_gridLayout->addWidget(m_trackerBtn, 1, 2);
    m_layout->addWidget(m_groupBox);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setMinimumSize(980, 130);

    m_systemTestBtn->setEnabled(false);
    connect(m_viewBtn, SIGNAL(clicked()), this, SLOT(runView()));
    connect(m_versionBtn, SIGNAL(clicked()), this, SLOT(launchVersionDlg()));
    connect(m_registersBtn, SIGNAL(clicked()), this, SLOT(launchRegisterDlg()));
    connect(m_calibrationBtn, SIGNAL(clicked()), this, SLOT(runCalibration()));
    connect(m_trackerBtn, SIGNAL(clicked()), this, SLOT(runTracker()));
}

void CZBRT920barWidget::runView()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    if (m_utils)
        m_utils->launchViewApp(m_boardNumber);
}

void CZBRT920barWidget::launchVersionDlg()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    m_versionDlg = new CRT920VersionDlg(m_workbench, this);
    m_versionDlg->exec();
}

void CZBRT920barWidget::launchRegisterDlg()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    m_registerDlg = new CRT920RegisterDlg(m_workbench, this);
    m_registerDlg->exec();
}

void CZBRT920barWidget::runCalibration()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    if (m_utils)
        m_utils->launchOrientApp(7, m_boardNumber, false, false, -1);
}

void CZBRT920barWidget::runTracker()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    if (m_utils)
        m_utils->launchTrackerApp(m_boardNumber);
}
