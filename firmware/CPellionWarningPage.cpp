#include "CPellionWarningPage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "CDeviceFlashWizardQt.h"
#include "CFindDevice.h"
#include "CFirmwareCheck.h"
#include "IZBConnection.h"

namespace CPellionWarningPageLocal {
QString text(const char* source) { return QCoreApplication::translate("CPellionWarningPage", source); }
constexpr int kSpaceAboveText = 50;
constexpr int kSpaceAboveBox = 70;
}  // namespace CPellionWarningPageLocal

CPellionWarningPage::CPellionWarningPage(CDeviceFlashWizardQt* owner, const CDeviceInformation& device,
                                         CFirmwareObject* mainFirmware, int cameraMask,
                                         const QStringList& cameraVersions,
                                         CFirmwareObject* attachedFirmware)
    : CPage(owner),
      m_deviceInformation(device),
      m_pMainFirmware(mainFirmware),
      m_nCameraMask(cameraMask),
      m_cameraVersions(cameraVersions),
      m_pAttachedFirmware(attachedFirmware) {
    using namespace CPellionWarningPageLocal;
    auto* box = new QVBoxLayout(this);
    m_pTextLabel = new QLabel(
        text("CAUTION! Always update the ZENTA Board interactive whiteboard cameras before you "
             "perform this update. If you do not update the cameras, your interactive whiteboard "
             "could stop responding."),
        this);
    m_pTextLabel->setWordWrap(true);
    // The box's text is too wide for the page in one line: a word-wrapped label beside an
    // unlabelled box shows it whole, and a click on it ticks the box as a click on the text would.
    m_pMessageReadBox = new QCheckBox(this);
    m_pMessageReadLabel = new QLabel(
        text("I have updated the cameras, or there is no camera update \r\nfor this firmware version."), this);
    m_pMessageReadLabel->setWordWrap(true);
    m_pMessageReadLabel->setObjectName(QStringLiteral("messageReadLabel"));
    m_pMessageReadLabel->installEventFilter(this);
    m_pMessageReadBox->setAccessibleName(m_pMessageReadLabel->text());
    m_pMessageReadBox->setObjectName(QStringLiteral("messageReadBox"));
    m_pMessageReadBox->setChecked(false);
    m_pMessageReadBox->setEnabled(true);
    box->addSpacing(kSpaceAboveText);
    box->addWidget(m_pTextLabel);
    box->addSpacing(kSpaceAboveBox);
    auto* boxRow = new QHBoxLayout;
    boxRow->addWidget(m_pMessageReadBox, 0, Qt::AlignTop);
    boxRow->addWidget(m_pMessageReadLabel, 1);
    box->addLayout(boxRow);
    box->addStretch();
    connect(m_pMessageReadBox, &QCheckBox::toggled, this, &CPellionWarningPage::onMessageReadToggled);

    m_pOwner->m_pBackButton->setEnabled(true);
    m_pOwner->m_pNextButton->setEnabled(false);
    m_pOwner->m_pCancelButton->setEnabled(true);
}

CPage* CPellionWarningPage::onNextButton() {
    return new CFirmwareCheck(m_pOwner, m_deviceInformation, m_pMainFirmware, m_nCameraMask,
                              m_cameraVersions, m_pAttachedFirmware);
}

CPage* CPellionWarningPage::onPreviousButton() {
    if (IZBConnection* connection = m_deviceInformation.m_pZBConnection) {
        m_deviceInformation.m_pZBConnection = nullptr;
        connection->Close();
        delete connection;
    }
    return new CFindDevice(m_pOwner);
}

bool CPellionWarningPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pMessageReadLabel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_pMessageReadBox->isEnabled()) {
        // As a click on a box's own text: the box takes the focus, so Space ticks it from there.
        m_pMessageReadBox->setFocus(Qt::MouseFocusReason);
        m_pMessageReadBox->toggle();
        return true;
    }
    return CPage::eventFilter(watched, event);
}

void CPellionWarningPage::onMessageReadToggled(bool bChecked) {
    m_pOwner->m_pNextButton->setEnabled(bChecked);
}
