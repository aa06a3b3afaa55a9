#include "CKavioResetDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CZBDiagWorkbench.h"
#include "CZBSDK2Diag.h"

namespace kavio_reset_dlg {

constexpr unsigned char kResetCommand = 0xB0;
constexpr unsigned char kAllCameras = 4;
constexpr unsigned char kMaster = 8;
constexpr unsigned char kApplicationFirstHalf = 2;

}  // namespace kavio_reset_dlg

CKavioResetDlg::CKavioResetDlg(CZBDiagWorkbench* workbench, QWidget* parent) : QDialog(parent), m_workbench(workbench)
{
    m_versionNumber = 0;
    m_sdkDiag = m_workbench->ZBSDK2Diag();
    m_handler = m_workbench->ZBSDK2HandlerImp();
    m_boardNumber = m_workbench->getActiveBoardNumber();
    m_systemType = m_workbench->getCameraSysType();
    initUI();
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Reset Kavio Components"));
    connect(m_buttonBox->button(QDialogButtonBox::Cancel), SIGNAL(clicked()), this, SLOT(close()));
    connect(m_buttonBox->button(QDialogButtonBox::Ok), SIGNAL(clicked()), this, SLOT(resetCameras()));
    connect(m_allCamerasBox, SIGNAL(stateChanged(int)), this, SLOT(enableAllCameras(int)));
    if (m_handler)
        connect(m_handler, SIGNAL(KavioFwVersionsReceived(int, unsigned char, int, int)), this,
                SLOT(setKavioFwVersions(int, unsigned char, int, int)));
    if (m_sdkDiag)
        m_sdkDiag->ZBKavioGetFwVersions(m_boardNumber, KAVIO_MASTER);
}

void CKavioResetDlg::initUI()
{
    auto* mainLayout = new QVBoxLayout(this);
    m_masterBox = new QCheckBox(tr("Master"));
    m_masterBox->setChecked(true);
    m_allCamerasBox = new QCheckBox(tr("All Cameras"));
    m_allCamerasBox->setChecked(true);
    m_cameraBox[0] = new QCheckBox(tr("Camera 0"));
    m_cameraBox[1] = new QCheckBox(tr("Camera 1"));
    m_cameraBox[2] = new QCheckBox(tr("Camera 2"));
    m_cameraBox[3] = new QCheckBox(tr("Camera 3"));
    auto* grid = new QGridLayout;
    grid->addWidget(m_cameraBox[1], 0, 0);
    grid->addWidget(m_cameraBox[2], 0, 1);
    grid->addWidget(m_cameraBox[0], 1, 0);
    grid->addWidget(m_cameraBox[3], 1, 1);
    for (QCheckBox* box : m_cameraBox) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    auto* row = new QHBoxLayout;
    row->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addLayout(grid);
    row->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    mainLayout->addWidget(m_masterBox);
    mainLayout->addWidget(m_allCamerasBox);
    mainLayout->addLayout(row);
    mainLayout->addWidget(m_buttonBox);
}

QCheckBox* CKavioResetDlg::cameraBox(int camera) const
{
    return camera >= 0 && camera < 4 ? m_cameraBox[camera] : nullptr;
}

void CKavioResetDlg::setKavioFwVersions(int, unsigned char kind, int first, int)
{
    if (kind == kavio_reset_dlg::kApplicationFirstHalf)
        m_versionNumber = first;
}

void CKavioResetDlg::enableAllCameras(int state)
{
    for (QCheckBox* box : m_cameraBox)
        box->setEnabled(state == Qt::Unchecked);
    if (m_systemType == 3) {
        m_cameraBox[3]->setEnabled(false);
    } else if (m_systemType == 2) {
        m_cameraBox[0]->setEnabled(false);
        m_cameraBox[3]->setEnabled(false);
    }
}

void CKavioResetDlg::sendReset(unsigned char part)
{
    if (!m_sdkDiag)
        return;
    const unsigned char mode = m_versionNumber >= 2 ? 0xFF : 0x00;
    m_sdkDiag->ZBKavioSendRawCmd(m_boardNumber, kavio_reset_dlg::kResetCommand, part, mode, 0);
}

void CKavioResetDlg::resetCameras()
{
    if (m_allCamerasBox->isChecked()) {
        sendReset(kavio_reset_dlg::kAllCameras);
    } else {
        for (unsigned char camera = 0; camera < 4; ++camera)
            if (m_cameraBox[camera]->isChecked())
                sendReset(camera);
    }
    if (m_masterBox->isChecked())
        sendReset(kavio_reset_dlg::kMaster);
    close();
}
