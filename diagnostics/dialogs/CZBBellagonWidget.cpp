#include "CZBBellagonWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "CBoardToolsLauncher.h"
#include "CErrorsDlg.h"
#include "CPencilDlg.h"
#include "CRT920RegisterDlg.h"
#include "CRT920VersionDlg.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"

namespace bellagon_widget {

constexpr int kCalibrationOrientType = 13;
constexpr int kShowNormal = 1;

}  // namespace bellagon_widget

CZBBellagonWidget::CZBBellagonWidget(CZBDiagWorkbench* workbench, QWidget* parent)
    : QFrame(parent), m_workbench(workbench), m_utils(workbench->diagUtils())
{
    m_layout = new QVBoxLayout;
    m_group = new QGroupBox(tr("QC11"), this);
    m_group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_group->setMinimumSize(400, 115);
    m_group->setMaximumSize(400, 115);
    m_grid = new QGridLayout(m_group);
    m_errorsBtn = new QPushButton(tr("Errors"), m_group);
    m_viewBtn = new QPushButton(tr("View"), m_group);
    m_versionBtn = new QPushButton(tr("Version"), m_group);
    m_registersBtn = new QPushButton(tr("Registers"), m_group);
    m_calibrationBtn = new QPushButton(tr("Calibration"), m_group);
    m_trackerBtn = new QPushButton(tr("Tracker"), m_group);
    m_pencilBtn = new QPushButton(tr("Pencil"), m_group);
    m_grid->addWidget(m_errorsBtn, 0, 0);
    m_grid->addWidget(m_viewBtn, 0, 1);
    m_grid->addWidget(m_versionBtn, 0, 2);
    m_grid->addWidget(m_registersBtn, 1, 0);
    m_grid->addWidget(m_calibrationBtn, 1, 1);
    m_grid->addWidget(m_trackerBtn, 1, 2);
    m_grid->addWidget(m_pencilBtn, 1, 3);
    m_layout->addWidget(m_group);

    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setMinimumSize(980, 130);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLayout(m_layout);
    m_viewBtn->setEnabled(false);

    connect(m_viewBtn, &QPushButton::clicked, this, &CZBBellagonWidget::runView);
    connect(m_errorsBtn, &QPushButton::clicked, this, &CZBBellagonWidget::launchErrorsDlg);
    connect(m_versionBtn, &QPushButton::clicked, this, &CZBBellagonWidget::launchVersionDlg);
    connect(m_registersBtn, &QPushButton::clicked, this, &CZBBellagonWidget::launchRegisterDlg);
    connect(m_calibrationBtn, &QPushButton::clicked, this, &CZBBellagonWidget::runCalibration);
    connect(m_trackerBtn, &QPushButton::clicked, this, &CZBBellagonWidget::runTracker);
    connect(m_pencilBtn, &QPushButton::clicked, this, &CZBBellagonWidget::launchPencilDlg);
}

void CZBBellagonWidget::runView()
{
    m_launchBoard = m_workbench->getActiveBoardNumber();
    CAtlString arguments;
    arguments.Format(L"%d", m_launchBoard);
    CBoardToolsLauncher launcher;
    launcher.StartApplication(nullptr, CAtlString(L"KavioView2"), arguments, bellagon_widget::kShowNormal, false,
                              nullptr, false, false);
}

void CZBBellagonWidget::launchErrorsDlg()
{
    m_errorsDlg = new CErrorsDlg(m_workbench, this);
    m_errorsDlg->exec();
}

// The version and register dialogs adapt themselves to models 144 and 155.
void CZBBellagonWidget::launchVersionDlg()
{
    m_versionDlg = new CRT920VersionDlg(m_workbench, this);
    m_versionDlg->exec();
}

void CZBBellagonWidget::launchRegisterDlg()
{
    m_registerDlg = new CRT920RegisterDlg(m_workbench, this);
    m_registerDlg->exec();
}

void CZBBellagonWidget::runCalibration()
{
    m_launchBoard = m_workbench->getActiveBoardNumber();
    if (m_utils)
        m_utils->launchOrientApp(bellagon_widget::kCalibrationOrientType, m_launchBoard, false, false, char(-1));
}

void CZBBellagonWidget::runTracker()
{
    m_launchBoard = m_workbench->getActiveBoardNumber();
    if (m_utils)
        m_utils->launchTrackerApp(m_launchBoard);
}

void CZBBellagonWidget::launchPencilDlg()
{
    // Deletes itself when closed.
    auto* pencil = new CPencilDlg(m_workbench, this);
    pencil->exec();
}
