#include "CFirmwareCheck.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "CDeviceFlashEngine.h"
#include "CDeviceFlashWizardQt.h"
#include "CFindDevice.h"
#include "CFirmwareObject.h"
#include "CFlashProgress.h"
#include "DeviceFamily.h"
#include "IZBConnection.h"

namespace CFirmwareCheckLocal {
QString text(const char* source) { return QCoreApplication::translate("CFirmwareCheck", source); }

QTableWidgetItem* cell(const QString& content) {
    auto* item = new QTableWidgetItem(content);
    item->setFlags(Qt::NoItemFlags);
    return item;
}
}  // namespace CFirmwareCheckLocal

int CFirmwareCheck::m_nAutoClickMs = 100;

CFirmwareCheck::CFirmwareCheck(CDeviceFlashWizardQt* owner, const CDeviceInformation& device,
                               CFirmwareObject* mainFirmware, int cameraMask,
                               const QStringList& cameraVersions, CFirmwareObject* attachedFirmware)
    : CPage(owner),
      m_deviceInformation(device),
      m_pMainFirmware(mainFirmware),
      m_ucDeviceType(device.m_ucDeviceType),
      m_pAttachedFirmware(attachedFirmware),
      m_nCameraMask(cameraMask),
      m_pTable(nullptr),
      m_cameraVersions(cameraVersions) {
    if (m_pMainFirmware)
        m_nPageKind = m_pMainFirmware->m_eFirmwareType;
    else if (m_pAttachedFirmware)
        m_nPageKind = m_pAttachedFirmware->m_eFirmwareType;
    else
        m_nPageKind = CFirmwareObject::NONE;
    buildRows();
    buildTable();
    layOut();
    setButtons();

    if (CDeviceFlashEngine* engine = m_pOwner->m_pFlashEngine) {
        connect(engine, &CDeviceFlashEngine::sendPowerOverrideDone, this, &CFirmwareCheck::onSendPowerOverrideDone);
        connect(engine, &CDeviceFlashEngine::sendPowerOverrideTimeout, this,
                &CFirmwareCheck::onSendPowerOverrideDone);
        connect(engine, &CDeviceFlashEngine::sendPowerOverrideUnsupported, this,
                &CFirmwareCheck::onSendPowerOverrideDone);
    }
}

void CFirmwareCheck::buildRows() {
    using CFirmwareCheckLocal::text;
    const bool acp = IsACPDevice(m_ucDeviceType);
    if (m_pMainFirmware) {
        const char* pattern = (!m_pAttachedFirmware || acp) ? "Controller %1 firmware" : "Master %1 firmware";
        m_rows.append({kDeviceRow, text(pattern).arg(kindName(m_nPageKind))});
    }
    if (!m_pAttachedFirmware || m_nCameraMask <= 0)
        return;
    int rowId = 0;
    for (int mask = m_nCameraMask, position = 0; mask != 0; mask >>= 1, ++position) {
        if (!(mask & 1))
            continue;
        const QString label =
            acp ? text("Controller %1 firmware").arg(kindName(m_pAttachedFirmware->m_eFirmwareType))
                : text("Camera %1 %2 firmware").arg(position).arg(kindName(m_nPageKind));
        m_rows.append({rowId++, label});
    }
}

QString CFirmwareCheck::currentVersion() const {
    switch (m_nPageKind) {
    case CFirmwareObject::BOOTLOADER:
        return m_deviceInformation.m_sBootloaderVersion;
    case CFirmwareObject::APPLICATION:
        return m_deviceInformation.m_sApplicationVersion;
    case CFirmwareObject::MANUFACTURING:
        return m_deviceInformation.m_sManufacturingVersion;
    case CFirmwareObject::KERNEL:
        return m_deviceInformation.m_sKernelVersion;
    case CFirmwareObject::FILESYSTEM:
        return m_deviceInformation.m_sFileSystemVersion;
    default:
        return QString();
    }
}

void CFirmwareCheck::buildTable() {
    using CFirmwareCheckLocal::cell;
    m_pTable = new QTableWidget(m_rows.size(), 3, this);
    m_pTable->setFixedSize(444, 210);
    m_pTable->setSortingEnabled(false);
    m_pTable->setColumnWidth(0, 220);
    m_pTable->setColumnWidth(1, 110);
    m_pTable->setColumnWidth(2, 110);
    m_pTable->setHorizontalHeaderLabels(
        {QStringLiteral("Device"), QStringLiteral("Current Version"), QStringLiteral("New Version")});
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < m_rows.size(); ++row) {
        const int id = m_rows.at(row).first;
        m_pTable->setItem(row, 0, cell(m_rows.at(row).second));
        if (id == kDeviceRow) {
            m_pTable->setItem(row, 1, cell(currentVersion()));
            m_pTable->setItem(row, 2, cell(m_pMainFirmware->m_sVersion));
        } else {
            // A shorter list than the mask leaves the cell empty.
            m_pTable->setItem(row, 1, cell(m_cameraVersions.value(id)));
            m_pTable->setItem(row, 2, cell(m_pAttachedFirmware->m_sVersion));
        }
    }
    // Headings and labels longer than their fixed column take a second line rather than being cut.
    m_pTable->setWordWrap(true);
    m_pTable->horizontalHeader()->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    m_pTable->horizontalHeader()->setMinimumHeight(2 * m_pTable->fontMetrics().lineSpacing() + 8);
    m_pTable->resizeRowsToContents();
}

void CFirmwareCheck::layOut() {
    using CFirmwareCheckLocal::text;
    auto* box = new QVBoxLayout(this);
    box->addWidget(new QLabel(text("Selected upgrade(s):"), this));
    box->addWidget(m_pTable);
    box->addSpacing(20);
    box->addWidget(new QLabel(text("Click Next to start the upgrade."), this));
    box->addSpacing(10);
    auto* warning = new QLabel(text("WARNING: Do not turn off or unplug the device until the upgrade is complete."), this);
    warning->setWordWrap(true);
    box->addWidget(warning);
}

void CFirmwareCheck::setButtons() {
    using CFirmwareCheckLocal::text;
    m_pOwner->m_pBackButton->setEnabled(true);
    m_pOwner->m_pNextButton->setEnabled(true);
    m_pOwner->m_pCancelButton->setEnabled(true);
    if (!m_pOwner->m_bAutoMode)
        return;
    QPushButton* next = m_pOwner->m_pNextButton;
    next->show();
    m_pOwner->m_pCancelButton->hide();
    next->setText(text("Finish"));
    QTimer::singleShot(m_nAutoClickMs, this, [this] { m_pOwner->m_pNextButton->animateClick(); });
}

CPage* CFirmwareCheck::onNextButton() {
    CDeviceFlashEngine* engine = m_pOwner->m_pFlashEngine;
    if (!engine || m_bHandedOver)
        return nullptr;
    m_bHandedOver = true;
    engine->setZBConnection(m_deviceInformation);
    engine->setFirmwareObject(m_pMainFirmware);
    engine->setAttachedFirmwareObject(m_pAttachedFirmware);
    engine->setCameraIDs(m_nCameraMask);
    // May answer at once (an unsupported device type): this page is then already replaced.
    engine->sendPowerOverride();
    return nullptr;
}

void CFirmwareCheck::onSendPowerOverrideDone() {
    auto* progress = new CFlashProgress(m_pOwner);
    m_deviceInformation.m_pZBConnection = nullptr;
    m_pOwner->addPage(progress);
}

void CFirmwareCheck::closeConnection() {
    IZBConnection* connection = m_deviceInformation.m_pZBConnection;
    m_deviceInformation.m_pZBConnection = nullptr;
    if (!connection)
        return;
    if (m_bHandedOver) {
        // The engine holds it too: only it may close and delete it.
        m_pOwner->m_pFlashEngine->clearZBConnection(true);
        return;
    }
    connection->Close();
    delete connection;
}

CPage* CFirmwareCheck::onPreviousButton() {
    closeConnection();
    return new CFindDevice(m_pOwner);
}

void CFirmwareCheck::clickCancelBtn() { closeConnection(); }
