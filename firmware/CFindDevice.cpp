#include "CFindDevice.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CDeviceFlashWizardQt.h"
#include "CIntroPage.h"

CFindDevice::CFindDevice(CDeviceFlashWizardQt* owner) : CPage(owner) {
    auto* box = new QVBoxLayout(this);
    m_pNoteLabel = new QLabel(QCoreApplication::translate("CFindDevice", "Searching for devices..."), this);
    m_pNoteLabel->setWordWrap(true);
    box->addWidget(m_pNoteLabel);
    box->addStretch();
    m_pOwner->m_pBackButton->setEnabled(!m_pOwner->m_bAutoMode);
    m_pOwner->m_pNextButton->setEnabled(false);
    m_pOwner->m_pCancelButton->setEnabled(true);
}

CPage* CFindDevice::onPreviousButton() {
    if (m_pOwner->m_bAutoMode)
        return nullptr;
    return new CIntroPage(m_pOwner, m_pOwner->getConnectedBoardModelList());
}
