#include "CZBKaviobarWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "CKavioRegisterDlg.h"
#include "CKavioResetDlg.h"
#include "CKavioSysTypeDlg.h"
#include "CKavioVersionDialog.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"

CZBKaviobarWidget::CZBKaviobarWidget(CZBDiagWorkbench* workbench, QWidget* parent)
    : QFrame(parent), m_workbench(workbench)
{
    m_utils = m_workbench ? m_workbench->diagUtils() : nullptr;
    initUI();
    setLayout(m_mainLayout);
}

void CZBKaviobarWidget::initUI()
{
    setMinimumSize(980, 130);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_mainLayout = new QVBoxLayout;
    m_group = new QGroupBox(tr("Kavio"));
    m_group->setFixedSize(750, 115);
    m_grid = new QGridLayout(m_group);
    m_viewBtn = addButton(tr("View"), 0, 0, SLOT(runView()));
    m_versionBtn = addButton(tr("Version"), 0, 1, SLOT(launchKavioVersionDlg()));
    m_registersBtn = addButton(tr("Registers"), 0, 2, SLOT(launchKavioRegisterDlg()));
    m_systemTypeBtn = addButton(tr("System Type"), 0, 3, SLOT(launchKavioSysTypeDlg()));
    m_resetBtn = addButton(tr("Reset"), 1, 0, SLOT(launchKavioResetDlg()));
    m_calibrationBtn = addButton(tr("Calibration"), 1, 1, SLOT(runCalibration()));
    m_trackerBtn = addButton(tr("Tracker"), 1, 2, SLOT(runTracker()));
    m_enumerationBtn = addButton(tr("Enumeration"), 1, 3, SLOT(runEnumeration()));
    m_enumerationBtn->setEnabled(false);
    m_mainLayout->addWidget(m_group);
}

QPushButton* CZBKaviobarWidget::addButton(const QString& text, int row, int column, const char* slot)
{
    auto* button = new QPushButton(text, m_group);
    m_grid->addWidget(button, row, column);
    connect(button, SIGNAL(clicked()), this, slot);
    return button;
}

void CZBKaviobarWidget::launchKavioVersionDlg()
{
    CKavioVersionDialog* dialog = new CKavioVersionDialog(m_workbench, this);
    dialog->exec();
}

void CZBKaviobarWidget::launchKavioRegisterDlg()
{
    CKavioRegisterDlg* dialog = new CKavioRegisterDlg(m_workbench, this);
    dialog->exec();
}

void CZBKaviobarWidget::launchKavioResetDlg()
{
    CKavioResetDlg* dialog = new CKavioResetDlg(m_workbench, this);
    dialog->exec();
}

void CZBKaviobarWidget::launchKavioSysTypeDlg()
{
    CKavioSysTypeDlg* dialog = new CKavioSysTypeDlg(m_workbench, this);
    dialog->exec();
}

void CZBKaviobarWidget::runView()
{
    if (m_utils)
        m_utils->launchViewApp(m_workbench->getActiveBoardNumber());
}

void CZBKaviobarWidget::runCalibration()
{
    if (m_utils)
        m_utils->launchOrientApp(7, m_workbench->getActiveBoardNumber(), true, false, -1);
}

void CZBKaviobarWidget::runEnumeration()
{
    if (m_utils)
        m_utils->launchOrientApp(9, m_workbench->getActiveBoardNumber(), false, false, -1);
}

void CZBKaviobarWidget::runTracker()
{
    if (m_utils)
        m_utils->launchTrackerApp(m_workbench->getActiveBoardNumber());
}
