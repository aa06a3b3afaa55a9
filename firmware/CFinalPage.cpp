#include "CFinalPage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "CDeviceFlashWizardQt.h"
#include "CIntroPage.h"

namespace CFinalPageLocal {
QString text(const char* source) { return QCoreApplication::translate("CFinalPage", source); }
}  // namespace CFinalPageLocal

int CFinalPage::m_nAutoClickMs = 100;

CFinalPage::CFinalPage(CDeviceFlashWizardQt* owner, const QString& heading) : CPage(owner) {
    using CFinalPageLocal::text;
    auto* box = new QVBoxLayout(this);
    m_pHeadingLabel = new QLabel(heading.isEmpty() ? text("Firmware upgrade complete") : heading, this);
    m_pCloseLabel = new QLabel(text("To close this wizard, click Finish."), this);
    m_pOrientLabel = new QLabel(text("IMPORTANT: To ensure that the ZENTA interactive product works "
                                     "properly, orient the product after this upgrade."),
                                this);
    m_pHeadingLabel->setObjectName(QStringLiteral("headingLabel"));
    m_pOrientLabel->setObjectName(QStringLiteral("orientLabel"));
    for (QLabel* label : {m_pHeadingLabel, m_pCloseLabel, m_pOrientLabel}) {
        label->setWordWrap(true);
        box->addWidget(label);
    }

    QPushButton* next = m_pOwner->m_pNextButton;
    m_pOwner->m_pBackButton->setEnabled(false);
    m_sSavedNextText = next->text();
    next->setText(text("Finish"));
    next->setEnabled(true);
    next->setDefault(true);
    next->setFocus();
    m_pOwner->m_pCancelButton->setEnabled(false);

    if (m_pOwner->m_bQuiet) {
        // The button outlives any page; the guard covers the window going first.
        QPointer<QPushButton> button(next);
        QTimer::singleShot(m_nAutoClickMs, next, [button] {
            if (button)
                button->animateClick();
        });
    }
}

CPage* CFinalPage::onNextButton() {
    QTimer::singleShot(0, m_pOwner, &QWidget::close);
    return nullptr;
}

CPage* CFinalPage::onPreviousButton() {
    m_pOwner->m_pNextButton->setText(m_sSavedNextText);
    return new CIntroPage(m_pOwner, m_pOwner->getConnectedBoardModelList());
}
