#include "CFirmwareCheck.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CDeviceFlashWizardQt.h"
#include "CFindDevice.h"
#include "IZBConnection.h"

CFirmwareCheck::CFirmwareCheck(CDeviceFlashWizardQt* owner, const CDeviceInformation& device,
                               CFirmwareObject* mainFirmware, int cameraMask,
                               const QStringList& cameraVersions, CFirmwareObject* attachedFirmware)
    : CPage(owner),
      m_deviceInformation(device),
      m_pMainFirmware(mainFirmware),
      m_nCameraMask(cameraMask),
      m_cameraVersions(cameraVersions),
      m_pAttachedFirmware(attachedFirmware) {
    auto* box = new QVBoxLayout(this);
    m_pNoteLabel = new QLabel(QCoreApplication::translate("CFirmwareCheck", "Checking the firmware..."), this);
    m_pNoteLabel->setWordWrap(true);
    box->addWidget(m_pNoteLabel);
    box->addStretch();
    m_pOwner->m_pBackButton->setEnabled(true);
    m_pOwner->m_pNextButton->setEnabled(false);
    m_pOwner->m_pCancelButton->setEnabled(true);
}

CPage* CFirmwareCheck::onPreviousButton() {
    if (IZBConnection* connection = m_deviceInformation.m_pZBConnection) {
        m_deviceInformation.m_pZBConnection = nullptr;
        connection->Close();
        delete connection;
    }
    return new CFindDevice(m_pOwner);
}
