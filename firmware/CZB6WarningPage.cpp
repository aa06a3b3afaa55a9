#include "CZB6WarningPage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CDeviceFlashWizardQt.h"
#include "CFindDevice.h"
#include "CIntroPage.h"

namespace CZB6WarningPageLocal {
QString text(const char* source) { return QCoreApplication::translate("CZB6WarningPage", source); }
}  // namespace CZB6WarningPageLocal

CZB6WarningPage::CZB6WarningPage(CDeviceFlashWizardQt* owner) : CPage(owner) {
    using CZB6WarningPageLocal::text;
    auto* box = new QVBoxLayout(this);
    m_pWarningLabel = new QLabel(
        text("If your Projana projector is connected to QC9 controller, please reconnect the QC9 "
             "controller directly to your computer with a standard USB cable."),
        this);
    m_pContinueLabel = new QLabel(text("To continue, click Next. \r\nTo quit, click Cancel."), this);
    m_pWarningLabel->setWordWrap(true);
    m_pContinueLabel->setWordWrap(true);
    box->addWidget(m_pWarningLabel);
    box->addWidget(m_pContinueLabel);

    m_pOwner->m_pBackButton->setEnabled(true);
    m_pOwner->m_pNextButton->setEnabled(true);
    m_pOwner->m_pCancelButton->setEnabled(true);
}

CPage* CZB6WarningPage::onNextButton() { return new CFindDevice(m_pOwner); }

CPage* CZB6WarningPage::onPreviousButton() {
    return new CIntroPage(m_pOwner, m_pOwner->getConnectedBoardModelList());
}
