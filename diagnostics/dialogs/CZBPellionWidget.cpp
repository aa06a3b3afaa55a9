#include "CZBPellionWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "CKavioVersionDialog.h"
#include "CPellionASICRegisterDlg.h"
#include "CPellionRegisterDlg.h"
#include "CProximityDetectDlg.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"

namespace pellion_widget {

constexpr unsigned char kEnumerationCommand = 0xAA;
constexpr unsigned char kErrorQueryCommand = 0x81;
constexpr unsigned char kResetCommand = 0x83;
constexpr int kCalibrationOrientType = 7;

struct ButtonPlace {
    CZBPellionWidget::Button button;
    const char* text;
    int row;
    int column;
};

const ButtonPlace kButtons[] = {
    {CZBPellionWidget::ViewBtn, QT_TRANSLATE_NOOP("CZBPellionWidget", "View"), 0, 0},
    {CZBPellionWidget::CalibrationBtn, QT_TRANSLATE_NOOP("CZBPellionWidget", "Calibration"), 0, 1},
    {CZBPellionWidget::TrackerBtn, QT_TRANSLATE_NOOP("CZBPellionWidget", "Tracker"), 0, 2},
    {CZBPellionWidget::StatisticsBtn, QT_TRANSLATE_NOOP("CZBPellionWidget", "Statistics"), 0, 3},
    {CZBPellionWidget::EnumerationBtn, QT_TRANSLATE_NOOP("CZBPellionWidget", "Calibration + Enum"), 0, 4},
    {CZBPellionWidget::ProximityTestBtn, QT_TRANSLATE_NOOP("CZBPellionWidget", "Proximity Test"), 0, 5},
    {CZBPellionWidget::VersionBtn, QT_TRANSLATE_NOOP("CZBPellionWidget", "Version"), 1, 0},
    {CZBPellionWidget::ErrorsBtn, QT_TRANSLATE_NOOP("CZBPellionWidget", "Errors"), 1, 1},
    {CZBPellionWidget::ResetBtn, QT_TRANSLATE_NOOP("CZBPellionWidget", "Reset"), 1, 2},
    {CZBPellionWidget::RegistersBtn, QT_TRANSLATE_NOOP("CZBPellionWidget", "Registers"), 1, 3},
    {CZBPellionWidget::FlashBtn, QT_TRANSLATE_NOOP("CZBPellionWidget", "Flash"), 1, 4},
};

}  // namespace pellion_widget

CZBPellionWidget::CZBPellionWidget(CZBDiagWorkbench* workbench, QWidget* parent)
    : QFrame(parent), m_workbench(workbench), m_utils(workbench->diagUtils())
{
    initUI();
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setMinimumSize(980, 130);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLayout(m_layout);
    createSignalSlot();
}

void CZBPellionWidget::initUI()
{
    m_layout = new QVBoxLayout;
    m_groupBox = new QGroupBox(tr("ZBX520/ZBID4600i"), this);
    m_groupBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_groupBox->setFixedSize(750, 115);
    m_grid = new QGridLayout(m_groupBox);
    for (const pellion_widget::ButtonPlace& place : pellion_widget::kButtons) {
        m_buttons[place.button] = new QPushButton(tr(place.text), m_groupBox);
        m_grid->addWidget(m_buttons[place.button], place.row, place.column);
    }
    m_layout->addWidget(m_groupBox);
    m_registerDlg = nullptr;
    m_proximityDlg = nullptr;
}

void CZBPellionWidget::createSignalSlot()
{
    connect(m_buttons[ViewBtn], SIGNAL(clicked()), this, SLOT(runView()));
    connect(m_buttons[CalibrationBtn], SIGNAL(clicked()), this, SLOT(runCalibration()));
    connect(m_buttons[TrackerBtn], SIGNAL(clicked()), this, SLOT(runTracker()));
    connect(m_buttons[StatisticsBtn], SIGNAL(clicked()), this, SLOT(runStatistics()));
    connect(m_buttons[EnumerationBtn], SIGNAL(clicked()), this, SLOT(runEnumeration()));
    connect(m_buttons[VersionBtn], SIGNAL(clicked()), this, SLOT(launchVersionDlg()));
    connect(m_buttons[ErrorsBtn], SIGNAL(clicked()), this, SLOT(runErrors()));
    connect(m_buttons[ResetBtn], SIGNAL(clicked()), this, SLOT(runReset()));
    connect(m_buttons[RegistersBtn], SIGNAL(clicked()), this, SLOT(runRegisters()));
    connect(m_buttons[FlashBtn], SIGNAL(clicked()), this, SLOT(runFlashWizard()));
    connect(m_buttons[ProximityTestBtn], SIGNAL(clicked()), this, SLOT(runProximityTest()));
}

void CZBPellionWidget::setProximityTestBtnEnabled(bool enable)
{
    m_buttons[ProximityTestBtn]->setEnabled(enable);
}

bool CZBPellionWidget::deviceTypeOfModel(unsigned char model, unsigned char* type)
{
    switch (model) {
    case 153: *type = 0x60; return true;
    case 157: *type = 0x63; return true;
    case 165: *type = 0x64; return true;
    case 168: *type = 0x6B; return true;
    default: return false;
    }
}

unsigned char CZBPellionWidget::activeModel() const
{
    CZBSDK2BoardSettings* settings = m_workbench->ZBSDK2BoardSettings();
    if (!settings)
        return 0;
    return static_cast<unsigned char>(settings->ZBSDKGetBoardModelNumber(m_workbench->getActiveBoardNumber()));
}

void CZBPellionWidget::sendToController(unsigned char* bytes, int count)
{
    if (CZBSDK2Test* test = m_workbench->ZBSDK2Test())
        test->ZBSDKSendRawDataToController(m_boardNumber, 0, bytes, count);
}

void CZBPellionWidget::runView()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    m_utils->launchViewApp(m_boardNumber);
}

void CZBPellionWidget::runCalibration()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    m_utils->launchOrientApp(pellion_widget::kCalibrationOrientType, m_boardNumber, false, false, -1);
}

void CZBPellionWidget::runTracker()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    m_utils->launchTrackerApp(m_boardNumber);
}

void CZBPellionWidget::runStatistics()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    if (CZBSDK2Diag* diag = m_workbench->ZBSDK2Diag())
        diag->ZBSDKQueryHardwareParameter(m_boardNumber, ZBSDK_QHWP_PELLION_STATISTICS);
}

void CZBPellionWidget::runEnumeration()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    unsigned char type = 0;
    if (deviceTypeOfModel(activeModel(), &type)) {
        unsigned char bytes[3] = {pellion_widget::kEnumerationCommand, type, 0x00};
        sendToController(bytes, 3);
    }
    runCalibration();
}

void CZBPellionWidget::launchVersionDlg()
{
    m_versionDlg = new CKavioVersionDialog(m_workbench, this);
    m_versionDlg->exec();
}

void CZBPellionWidget::runErrors()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    unsigned char type = 0;
    if (!deviceTypeOfModel(activeModel(), &type))
        return;
    m_workbench->setProcessedData();
    unsigned char bytes[4] = {pellion_widget::kErrorQueryCommand, type, 0x00, 0xFF};
    sendToController(bytes, 4);
}

void CZBPellionWidget::runReset()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    unsigned char type = 0;
    if (!deviceTypeOfModel(activeModel(), &type))
        return;
    unsigned char bytes[4] = {pellion_widget::kResetCommand, type, 0x00, 0x01};
    sendToController(bytes, 4);
}

void CZBPellionWidget::runRegisters()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    unsigned char type = 0;
    if (deviceTypeOfModel(activeModel(), &type) && m_workbench->isASICCamera())
        m_registerDlg = new CPellionASICRegisterDlg(m_workbench, this);
    else
        m_registerDlg = new CPellionRegisterDlg(m_workbench, this);
    m_registerDlg->initUI();
    m_registerDlg->exec();
    delete m_registerDlg;
    m_registerDlg = nullptr;
}

void CZBPellionWidget::runFlashWizard()
{
    m_utils->launchFirmwareUpdater();
}

void CZBPellionWidget::runProximityTest()
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    m_proximityDlg = new CProximityDetectDlg(m_workbench, this);
    m_proximityDlg->exec();
    delete m_proximityDlg;
    m_proximityDlg = nullptr;
}
