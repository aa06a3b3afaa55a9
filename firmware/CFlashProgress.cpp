#include "CFlashProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "CDeviceFlashEngine.h"
#include "CDeviceFlashWizardQt.h"
#include "CFinalPage.h"
#include "DeviceFamily.h"

namespace CFlashProgressLocal {
QString text(const char* source) { return QCoreApplication::translate("CFlashProgress", source); }

// The camera positions by bit.
const char* const kPositions[] = {"bottom left", "top left", "top right", "bottom right"};
}  // namespace CFlashProgressLocal

int CFlashProgress::m_nStartDelayMs = 500;
int CFlashProgress::m_nRetryDelayMs = 500;
int CFlashProgress::m_nQuietClickMs = 100;
int CFlashProgress::m_nRebootWaitMs = 100;

CFlashProgress::CFlashProgress(CDeviceFlashWizardQt* owner) : CPage(owner) {
    using CFlashProgressLocal::text;
    auto* box = new QVBoxLayout(this);
    m_pTitleLabel = new QLabel(text("Firmware is being upgraded."), this);
    m_pTitleLabel->setWordWrap(true);
    m_pInstructionLabel = new QLabel(
        text("WARNING: Do not turn off or switch user or unplug the device until the upgrade is complete."), this);
    m_pInstructionLabel->setWordWrap(true);
    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setValue(0);
    m_pStatusLine = new QLineEdit(this);
    m_pStatusLine->setReadOnly(true);
    box->addWidget(m_pTitleLabel);
    box->addWidget(m_pInstructionLabel);
    box->addWidget(m_pProgressBar);
    box->addWidget(m_pStatusLine);

    m_pOwner->m_pBackButton->setEnabled(false);
    m_pOwner->m_pNextButton->setEnabled(false);
    QPushButton* cancel = m_pOwner->m_pCancelButton;
    cancel->setEnabled(true);
    cancel->setDefault(true);
    cancel->setFocus();

    connectEngine();
    setStatus("Parsing firmware file...");
    startFlashLater(m_nStartDelayMs);
}

void CFlashProgress::connectEngine() {
    CDeviceFlashEngine* engine = m_pOwner->m_pFlashEngine;
    if (!engine)
        return;
    using E = CDeviceFlashEngine;
    using P = CFlashProgress;
    connect(engine, &E::findDeviceBegin, this, &P::findDeviceBegin);
    connect(engine, &E::queryDeviceTypeBegin, this, &P::queryDeviceTypeBegin);
    connect(engine, &E::queryDeviceCapabilityBegin, this, &P::queryDeviceCapabilityBegin);
    connect(engine, &E::queryAppIDBegin, this, &P::queryAppIDBegin);
    connect(engine, &E::queryApplicationVersionBegin, this, &P::queryApplicationVersionBegin);
    connect(engine, &E::queryBootloaderVersionBegin, this, &P::queryBootloaderVersionBegin);
    connect(engine, &E::queryKernelVersionBegin, this, &P::queryKernelVersionBegin);
    connect(engine, &E::queryFileSystemVersionBegin, this, &P::queryFileSystemVersionBegin);
    connect(engine, &E::rebootDeviceBegin, this, &P::rebootDeviceBegin);
    connect(engine, &E::rebootDeviceDone, this, &P::rebootDeviceDone);
    connect(engine, &E::waitForDriverBegin, this, &P::rebootDeviceDone);
    connect(engine, &E::requestFirmwareUpgradeBegin, this, &P::requestFirmwareUpgradeBegin);
    connect(engine, &E::confirmBootloaderFlashBegin, this, &P::confirmBootloaderFlashBegin);
    connect(engine, &E::flashDeviceBegin, this, &P::flashDeviceBegin);
    connect(engine, &E::flashDeviceQueryFilePointerBegin, this, &P::flashDeviceQueryFilePointerBegin);
    connect(engine, &E::flashDeviceProgress, this, &P::flashDeviceProgress);
    connect(engine, &E::queryFlashChecksumBegin, this, &P::queryFlashChecksumBegin);
    connect(engine, &E::parseFirmwareFailed, this, &P::parseFirmwareFailed);
    connect(engine, &E::flashDeviceDone, this, &P::flashDeviceDone);
}

void CFlashProgress::startFlashLater(int delayMs) {
    CDeviceFlashEngine* engine = m_pOwner->m_pFlashEngine;
    if (engine)
        QTimer::singleShot(delayMs, this, [engine] { engine->flashDevice(); });
}

void CFlashProgress::setStatus(const char* text) { m_pStatusLine->setText(CFlashProgressLocal::text(text)); }

void CFlashProgress::findDeviceBegin() { setStatus("Scanning for connected devices. Please wait..."); }
void CFlashProgress::queryDeviceTypeBegin() { setStatus("Querying device type..."); }
void CFlashProgress::queryDeviceCapabilityBegin() { setStatus("Querying device capability..."); }
void CFlashProgress::queryAppIDBegin() { setStatus("Querying application ID..."); }
void CFlashProgress::queryApplicationVersionBegin() { setStatus("Querying application firmware version..."); }
void CFlashProgress::queryBootloaderVersionBegin() { setStatus("Querying bootloader firmware version..."); }
void CFlashProgress::queryKernelVersionBegin() { setStatus("Querying kernel firmware version..."); }
void CFlashProgress::queryFileSystemVersionBegin() { setStatus("Querying filesystem firmware version..."); }
void CFlashProgress::rebootDeviceBegin() { setStatus("Restarting interactive product to bootloader..."); }
void CFlashProgress::rebootDeviceDone() { setStatus("Waiting for device..."); }
void CFlashProgress::requestFirmwareUpgradeBegin() { setStatus("Sending request for firmware update..."); }
void CFlashProgress::confirmBootloaderFlashBegin() { m_bBootloaderConfirmationSeen = true; }

void CFlashProgress::flashDeviceBegin() {
    setStatus("Parsing firmware file...");
    m_pStatusLine->repaint();
}

void CFlashProgress::flashDeviceQueryFilePointerBegin(unsigned char ucDeviceType) {
    m_pOwner->m_pCancelButton->setEnabled(false);
    m_pProgressBar->setValue(0);
    if (IsPellionFamilyBasedOnCameraType(ucDeviceType))
        setStatus("Updating camera firmware...");
    else if (IsPellionFamilyBasedOnDeviceType(ucDeviceType))
        setStatus("Updating master controller firmware...");
    else
        setStatus("Updating firmware...");
}

void CFlashProgress::flashDeviceProgress(int nPercent) { m_pProgressBar->setValue(nPercent); }
void CFlashProgress::queryFlashChecksumBegin() { setStatus("Checking flash checksum..."); }
void CFlashProgress::parseFirmwareFailed() { m_bImageRead = false; }

void CFlashProgress::flashDeviceDone(bool bSuccess, int iDeviceAddr) {
    m_bSuccess = bSuccess;
    if (bSuccess)
        showSuccess();
    else
        showFailure(iDeviceAddr);
    if (m_pOwner->m_bQuiet) {
        QPushButton* next = m_pOwner->m_pNextButton;
        QTimer::singleShot(m_nQuietClickMs, this, [next] { next->click(); });
    }
}

void CFlashProgress::offerNext() {
    QPushButton* next = m_pOwner->m_pNextButton;
    next->setEnabled(true);
    next->setDefault(true);
    next->setFocus();
    m_pOwner->m_pCancelButton->setDefault(false);
}

void CFlashProgress::showSuccess() {
    setStatus("Firmware upgrade successful");
    offerNext();
    m_pOwner->m_nResultCode = 0;
}

QString CFlashProgress::failureText(int cameraMask) {
    using CFlashProgressLocal::text;
    QString message = text("Failure detected.");
    QStringList positions;
    for (int bit = 0; bit < 4; ++bit)
        if (cameraMask & (1 << bit))
            positions << text(CFlashProgressLocal::kPositions[bit]);
    if (!positions.isEmpty())
        message += QStringLiteral("\n\n") + text("Unable to upgrade firmware on camera position(s): ") +
                   positions.join(QStringLiteral(", "));
    return message;
}

void CFlashProgress::showFailure(int value) {
    using CFlashProgressLocal::text;
    if (!m_bImageRead) {
        setStatus("Unable to read firmware file");
    } else if (value != 0) {
        setStatus("The camera firmware upgrade failed.");
        if (!m_pOwner->m_bQuiet) {
            auto* box = new QMessageBox(QMessageBox::NoIcon, text("Upgrade Failure"), failureText(value),
                                        QMessageBox::Ok, m_pOwner);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->show();
        }
    } else {
        setStatus("Firmware upgrade failed");
    }
    m_pProgressBar->setValue(100);
    offerNext();
    m_pOwner->m_pNextButton->setText(QCoreApplication::translate("CWizardTemplate", "&Next >"));
    m_pOwner->m_pBackButton->setEnabled(true);
    m_pOwner->m_pBackButton->setText(text("Retry"));
    m_pInstructionLabel->setText(text("Press Retry to try again. Press Next to quit."));
}

CPage* CFlashProgress::onPreviousButton() {
    m_pOwner->m_pBackButton->setEnabled(false);
    startFlashLater(m_nRetryDelayMs);
    return nullptr;
}

CPage* CFlashProgress::onNextButton() {
    using CFlashProgressLocal::text;
    CDeviceFlashEngine* engine = m_pOwner->m_pFlashEngine;
    if (!m_bSuccess && engine) {
        engine->sendRebootIntoApplicationMode();
        QThread::msleep(static_cast<unsigned long>(m_nRebootWaitMs));
        engine->clearZBConnection(true);
    }
    QString heading;
    QString reminder;
    if (!m_bSuccess) {
        heading = m_bBootloaderConfirmationSeen
                      ? text("Unable to upgrade the bootloader firmware in the interactive product.")
                      : text("Unable to upgrade the application firmware in the interactive product.");
        if (m_bImageRead) {
            reminder = text("Don't unplug or turn off the device, because it could be permanently disabled. "
                            "Contact ZENTA Technical Support, or try to upgrade the firmware again.");
            m_pOwner->m_nResultCode = -5;
        } else {
            reminder = text("Unable to load the selected firmware file. Contact ZENTA Technical Support.");
            m_pOwner->m_nResultCode = -4;
        }
    }
    if (m_pOwner->m_bAutoMode) {
        // Nothing follows: a second click must not run this again.
        m_pOwner->m_pNextButton->setEnabled(false);
        m_pOwner->m_pBackButton->setEnabled(false);
        QTimer::singleShot(0, m_pOwner, &QWidget::close);
        return nullptr;
    }
    // Retry belongs to this page only.
    m_pOwner->m_pBackButton->setText(QCoreApplication::translate("CWizardTemplate", "< &Back"));
    auto* finalPage = new CFinalPage(m_pOwner, QString());
    if (!m_bSuccess) {
        finalPage->m_pHeadingLabel->setText(heading);
        finalPage->m_pOrientLabel->setText(reminder);
    }
    return finalPage;
}
