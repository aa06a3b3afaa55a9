#include "CKavioSysTypeDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"

CKavioSysTypeDlg::CKavioSysTypeDlg(CZBDiagWorkbench* workbench, QWidget* parent) : QDialog(parent), m_workbench(workbench)
{
    m_boardNumber = m_workbench->getActiveBoardNumber();
    m_handler = m_workbench->ZBSDK2HandlerImp();
    m_sdkBoardSettings = m_workbench->ZBSDK2BoardSettings();
    if (m_sdkBoardSettings)
        m_sdkBoardSettings->ZBSDKGetKavio3CameraSupportMode(m_boardNumber);
    initUI();
    setMinimumSize(250, 180);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("System Type"));
    if (m_handler)
        connect(m_handler, SIGNAL(ZBSDK3CameraSupportModeReceived(bool)), this, SLOT(setZBSDK3CameraSupportMode(bool)));
    connect(m_typeBox, SIGNAL(currentIndexChanged(int)), this, SLOT(getCurrentIndex(int)));
    connect(m_buttonBox->button(QDialogButtonBox::Cancel), SIGNAL(clicked()), this, SLOT(close()));
    connect(m_buttonBox->button(QDialogButtonBox::Ok), SIGNAL(clicked()), this, SLOT(setCameraSystem()));
}

void CKavioSysTypeDlg::initUI()
{
    m_mainLayout = new QVBoxLayout(this);
    m_explanation = new QLabel(tr("To change the Kavio system type select the type from the list and press OK."));
    m_explanation->setFixedWidth(250);
    m_explanation->setWordWrap(true);
    m_typeBox = new QComboBox;
    m_typeBox->setMaximumWidth(120);
    m_typeBox->addItem(tr("2 Camera"));
    m_typeBox->addItem(tr("3 Camera"));
    m_typeBox->addItem(tr("4 Camera"));
    m_cameraCount = m_sdkBoardSettings ? m_sdkBoardSettings->ZBSDKGetKavioSystemType(m_boardNumber) : 0;
    // A type outside 2 to 4 (0: no answer) selects no entry.
    m_typeBox->setCurrentIndex(m_cameraCount >= 2 && m_cameraCount <= 4 ? m_cameraCount - 2 : -1);
    m_supportModeBox = new QCheckBox(tr("Enable 3 Camera Support Mode"));
    m_supportModeBox->setChecked(false);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_mainLayout->addWidget(m_explanation);
    m_mainLayout->addWidget(m_typeBox);
    m_mainLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_mainLayout->addWidget(m_supportModeBox);
    m_mainLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_mainLayout->addWidget(m_buttonBox);
}

void CKavioSysTypeDlg::getCurrentIndex(int index)
{
    m_cameraCount = index + 2;
}

void CKavioSysTypeDlg::setCameraSystem()
{
    m_workbench->setCameraSysType(m_cameraCount);
    if (m_sdkBoardSettings) {
        m_sdkBoardSettings->ZBSDKSetKavioSystemType(m_boardNumber, m_cameraCount);
        m_sdkBoardSettings->ZBSDKSetKavio3CameraSupportMode(m_boardNumber, m_supportModeBox->isChecked());
    }
    close();
}

void CKavioSysTypeDlg::setZBSDK3CameraSupportMode(bool on)
{
    m_supportModeBox->setChecked(on);
}
