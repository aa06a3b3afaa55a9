#include "CIntroPage.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "CDeviceFlashWizardQt.h"
#include "CFindDevice.h"
#include "CZB6WarningPage.h"

namespace CIntroPageLocal {
QString text(const char* source) { return QCoreApplication::translate("CIntroPage", source); }
}  // namespace CIntroPageLocal

CIntroPage::CIntroPage(CDeviceFlashWizardQt* owner, const QList<unsigned char>& connectedModels)
    : CPage(owner), m_connectedModels(connectedModels) {
    using CIntroPageLocal::text;
    auto* grid = new QGridLayout(this);
    auto* welcome = new QLabel(text("Welcome to the ZENTA Firmware Upgrade Wizard.\r\n"
                                    "Please close all other applications before you continue."),
                               this);
    auto* next = new QLabel(text("To continue, click Next. \r\nTo quit, click Cancel."), this);
    welcome->setWordWrap(true);
    next->setWordWrap(true);
    grid->addWidget(welcome, 0, 0);
    grid->addWidget(next, 1, 0);

    m_pOwner->m_pBackButton->setEnabled(false);
    m_pOwner->m_pNextButton->setEnabled(true);
    m_pOwner->m_pNextButton->setDefault(true);
    m_pOwner->m_pNextButton->setFocus();
    m_pOwner->m_pCancelButton->setEnabled(true);
    m_pOwner->m_pCancelButton->setDefault(false);
}

CPage* CIntroPage::onNextButton() {
    if (isQC9Connected())
        return new CZB6WarningPage(m_pOwner);
    return new CFindDevice(m_pOwner);
}

bool CIntroPage::isQC9Connected() const {
    for (unsigned char model : m_connectedModels)
        if (model == kQC9BoardModel)
            return true;
    return false;
}
