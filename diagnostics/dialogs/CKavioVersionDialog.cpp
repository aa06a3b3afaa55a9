#include "CKavioVersionDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "CZBDiagBoardProperty.h"
#include "CZBDiagTiming.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"

namespace kavio_version_dialog {

constexpr int kLastStep = 10;
constexpr int kMostRounds = 9;
constexpr int kLabelWidth = 85;
constexpr int kNumberWidth = 100;
constexpr int kWideChecksumWidth = 300;
constexpr int kSerialWidth = 140;
const QString kZero = QStringLiteral("0");

// The firmware column of a version answer's kind (low four bits); ColumnCount for none.
CKavioVersionDialog::Column FirmwareOf(unsigned char kind)
{
    switch (kind & 0x0F) {
    case KAVIO_FW_BOOTLOADER: return CKavioVersionDialog::BootVersion;
    case KAVIO_FW_APPLICATION: return CKavioVersionDialog::AppVersion;
    case KAVIO_FW_MANUFACTURING: return CKavioVersionDialog::MfgVersion;
    default: return CKavioVersionDialog::ColumnCount;
    }
}

QString ChecksumText(unsigned long checksum)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(checksum, 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace kavio_version_dialog

CKavioVersionDialog::CKavioVersionDialog(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent), m_workbench(workbench)
{
    if (CZBSDK2BoardSettings* settings = m_workbench->ZBSDK2BoardSettings())
        m_modelNumber = settings->ZBSDKGetBoardModelNumber(m_workbench->getActiveBoardNumber());
    m_systemType = m_workbench->getCameraSysType();
    initUI();
    setAttribute(Qt::WA_DeleteOnClose);
    m_timer = new QTimer(this);
    connect(m_closeBtn, SIGNAL(clicked()), this, SLOT(close()));
    connect(m_updateBtn, SIGNAL(clicked()), this, SLOT(updateValues()));
    connect(m_timer, SIGNAL(timeout()), this, SLOT(getAllItems()));
}

CKavioVersionDialog::~CKavioVersionDialog()
{
    delete m_timer;
}

bool CKavioVersionDialog::isLargeModel() const
{
    return CZBDiagBoardProperty::isLargeCameraBoardModel(m_modelNumber);
}

int CKavioVersionDialog::versionNumber(int row, Column firmware, int place) const
{
    if (row < 0 || row >= kRows || firmware < AppVersion || firmware > MfgVersion || place < 0 || place > 3)
        return -1;
    return m_versions[row][firmware][place];
}

QLineEdit* CKavioVersionDialog::valueBox(int row, Column column) const
{
    if (row < 0 || row >= kRows || column < 0 || column >= ColumnCount)
        return nullptr;
    return m_value[row][column];
}

QLabel* CKavioVersionDialog::rowLabel(int row) const
{
    return row >= 0 && row < kRows ? m_rowLabel[row] : nullptr;
}

QLineEdit* CKavioVersionDialog::tunewellBox(TunewellField field) const
{
    return field >= 0 && field < TunewellFieldCount ? m_tunewell[field] : nullptr;
}

QLineEdit* CKavioVersionDialog::newField(int width)
{
    auto* field = new QLineEdit(kavio_version_dialog::kZero);
    field->setReadOnly(true);
    field->setFixedWidth(width);
    return field;
}

void CKavioVersionDialog::initUI()
{
    using namespace kavio_version_dialog;
    const int checksumWidth = isLargeModel() ? kWideChecksumWidth : kNumberWidth;
    m_mainLayout = new QVBoxLayout(this);

    auto* headers = new QGridLayout;
    headers->addItem(new QSpacerItem(90, 10), 0, 0);
    const struct {
        const char* text;
        int width;
    } kHeaders[] = {{QT_TR_NOOP("Application Version"), kNumberWidth},   {QT_TR_NOOP("Boot Loader Version"), kNumberWidth},
                    {QT_TR_NOOP("Manufacturing Version"), kNumberWidth}, {QT_TR_NOOP("Application Checksum"), checksumWidth},
                    {QT_TR_NOOP("Boot Loader Checksum"), checksumWidth}, {QT_TR_NOOP("Serial Numbers"), kSerialWidth}};
    int column = 1;
    for (const auto& header : kHeaders) {
        auto* label = new QLabel(tr(header.text));
        label->setWordWrap(true);
        label->setFixedWidth(header.width);
        headers->addWidget(label, 0, column++);
    }
    m_mainLayout->addLayout(headers);

    auto* table = new QGroupBox(QStringLiteral("   "));
    auto* grid = new QGridLayout(table);
    const char* const kRowNames[kRows] = {QT_TR_NOOP("Kavio Master"), QT_TR_NOOP("Camera 0"), QT_TR_NOOP("Camera 1"),
                                          QT_TR_NOOP("Camera 2"), QT_TR_NOOP("Camera 3")};
    const int widths[ColumnCount] = {kNumberWidth, kNumberWidth, kNumberWidth, checksumWidth, checksumWidth, kSerialWidth};
    for (int row = 0; row < kRows; ++row) {
        m_rowLabel[row] = new QLabel(tr(kRowNames[row]));
        m_rowLabel[row]->setFixedWidth(kLabelWidth);
        grid->addWidget(m_rowLabel[row], row, 0);
        for (int field = 0; field < ColumnCount; ++field) {
            m_value[row][field] = newField(widths[field]);
            grid->addWidget(m_value[row][field], row, field + 1);
        }
    }
    auto* boardLabel = new QLabel(tr("Board"));
    boardLabel->setFixedWidth(kLabelWidth);
    grid->addWidget(boardLabel, kRows, 0);
    m_boardSerial = newField(kSerialWidth);
    grid->addWidget(m_boardSerial, kRows, SerialNumber + 1);
    m_mainLayout->addWidget(table);

    if (!isLargeModel()) {
        auto* bar = new QGroupBox(QStringLiteral("   "));
        auto* barRow = new QHBoxLayout(bar);
        auto* barLabel = new QLabel(tr("Tunewell"));
        barLabel->setFixedWidth(kLabelWidth);
        barRow->addWidget(barLabel);
        for (int field = 0; field < TunewellFieldCount; ++field)
            m_tunewell[field] = newField(kNumberWidth);
        barRow->addWidget(m_tunewell[TunewellAppVersion]);
        barRow->addWidget(m_tunewell[TunewellBootVersion]);
        barRow->addItem(new QSpacerItem(150, 10));
        barRow->addWidget(m_tunewell[TunewellAppChecksum]);
        barRow->addWidget(m_tunewell[TunewellBootChecksum]);
        barRow->addItem(new QSpacerItem(150, 10));
        m_mainLayout->addWidget(bar);
    }

    auto* checks = new QHBoxLayout;
    checks->addItem(new QSpacerItem(160, 10));
    if (!isLargeModel()) {
        m_tunewellCheck = new QCheckBox(tr("Tunewell"));
        checks->addWidget(m_tunewellCheck);
    }
    m_versionsCheck = new QCheckBox(tr("Kavio Versions"));
    m_checksumsCheck = new QCheckBox(tr("Kavio Checksums"));
    m_serialsCheck = new QCheckBox(tr("Serial Numbers"));
    checks->addWidget(m_versionsCheck);
    checks->addWidget(m_checksumsCheck);
    checks->addWidget(m_serialsCheck);
    for (QCheckBox* box : {m_tunewellCheck, m_versionsCheck, m_checksumsCheck, m_serialsCheck})
        if (box)
            box->setChecked(true);
    m_mainLayout->addLayout(checks);

    m_mainLayout->addItem(new QSpacerItem(40, 20));
    m_buttonBox = new QDialogButtonBox;
    m_updateBtn = m_buttonBox->addButton(tr("Update"), QDialogButtonBox::ActionRole);
    m_closeBtn = m_buttonBox->addButton(tr("Close"), QDialogButtonBox::ActionRole);
    m_mainLayout->addWidget(m_buttonBox);
    setItemsFromSystemType(m_systemType);
}

void CKavioVersionDialog::setItemsFromSystemType(int type)
{
    const bool camera0 = type == 3 || type == 4;
    const bool camera3 = type == 4;
    for (int row = 0; row < kRows; ++row) {
        const bool enabled = row == 1 ? camera0 : row == 4 ? camera3 : true;
        m_rowLabel[row]->setEnabled(enabled);
        for (QLineEdit* field : m_value[row])
            field->setEnabled(enabled);
    }
}

int CKavioVersionDialog::tsleep(unsigned long ms)
{
    if (ms == 0)
        return 1;
    if (ms == static_cast<unsigned long>(CZBDiagTiming::defaultMs(CZBDiagTiming::CameraVersionRequest)))
        CZBDiagTiming::pause(CZBDiagTiming::CameraVersionRequest);
    else
        QThread::msleep(ms);
    return 1;
}

void CKavioVersionDialog::createSignalSlot()
{
    const auto unique = Qt::UniqueConnection;
    connect(m_handler, SIGNAL(KavioFwVersionsReceived(int, unsigned char, int, int)), this,
            SLOT(setKavioFwVersions(int, unsigned char, int, int)), unique);
    connect(m_handler, SIGNAL(KavioFwChecksumsReceived(int, unsigned char, ulong)), this,
            SLOT(setKavioFwChecksums(int, unsigned char, ulong)), unique);
    connect(m_handler, SIGNAL(KavioCamSerialNumsAReceived(int, char*, int)), this,
            SLOT(setKavioCamSerialNumsA(int, char*, int)), unique);
    connect(m_handler, SIGNAL(QBarFwVersionsReceived(unsigned char, int, int)), this,
            SLOT(setQBarFwVersions(unsigned char, int, int)), unique);
    connect(m_handler, SIGNAL(QBarFwChecksumsReceived(unsigned char, ulong)), this,
            SLOT(setQBarFwChecksums(unsigned char, ulong)), unique);
    connect(m_handler, SIGNAL(FirmwareChecksumsAReceived(int, unsigned char, char*)), this,
            SLOT(setFirmwareChecksums(int, unsigned char, char*)), unique);
}

void CKavioVersionDialog::initEditBoxes()
{
    for (auto& row : m_value)
        for (QLineEdit* field : row)
            field->setText(kavio_version_dialog::kZero);
    m_boardSerial->setText(kavio_version_dialog::kZero);
    for (QLineEdit* field : m_tunewell)
        if (field)
            field->setText(kavio_version_dialog::kZero);
}

void CKavioVersionDialog::updateValues()
{
    m_sdkDiag = m_workbench->ZBSDK2Diag();
    m_handler = m_workbench->ZBSDK2HandlerImp();
    if (!m_sdkDiag || !m_handler)
        return;
    createSignalSlot();
    m_boardNumber = m_workbench->getActiveBoardNumber();
    for (auto& row : m_versions)
        for (auto& firmware : row)
            for (int& number : firmware)
                number = 0;
    initEditBoxes();
    m_stepCounter = 0;
    m_roundCounter = 0;
    m_timer->start(CZBDiagTiming::period(CZBDiagTiming::CameraVersionFirst));
    m_updateBtn->setEnabled(false);
}

void CKavioVersionDialog::getTunewellFwVersions(int which)
{
    m_sdkDiag->ZBQBarGetFwVersions(m_boardNumber, which);
}

void CKavioVersionDialog::getTunewellChecksums()
{
    m_sdkDiag->ZBQBarGetFwChecksums(m_boardNumber);
}

void CKavioVersionDialog::getKavioFwVersions(KAVIO_TARGET target)
{
    m_sdkDiag->ZBKavioGetFwVersions(m_boardNumber, target);
}

void CKavioVersionDialog::getKavioChecksums(KAVIO_TARGET target)
{
    m_sdkDiag->ZBKavioGetFwChecksums(m_boardNumber, target);
}

void CKavioVersionDialog::getKavioCamSerialNumber(KAVIO_TARGET target)
{
    m_sdkDiag->ZBKavioGetCamSerialNum(m_boardNumber, target);
}

void CKavioVersionDialog::askCameras(void (CKavioVersionDialog::*request)(KAVIO_TARGET))
{
    const unsigned long pauseMs = static_cast<unsigned long>(CZBDiagTiming::defaultMs(CZBDiagTiming::CameraVersionRequest));
    for (int camera = KAVIO_CAMERA_0; camera <= KAVIO_CAMERA_3; ++camera) {
        if (camera != KAVIO_CAMERA_0)
            tsleep(pauseMs);
        (this->*request)(static_cast<KAVIO_TARGET>(camera));
    }
}

void CKavioVersionDialog::getAllItems()
{
    if (m_stepCounter > 9) {
        if (isCompleteText()) {
            m_timer->stop();
            m_updateBtn->setEnabled(true);
        }
        return;
    }
    ++m_stepCounter;
    const bool tunewell = m_tunewellCheck && m_tunewellCheck->isChecked() && !isLargeModel();
    if (m_stepCounter <= 3 && !tunewell)
        m_stepCounter = 4;
    const bool versions = m_versionsCheck->isChecked();
    const bool checksums = m_checksumsCheck->isChecked();
    const bool serials = m_serialsCheck->isChecked();
    switch (m_stepCounter) {
    case 1: getTunewellFwVersions(1); break;
    case 2: getTunewellFwVersions(0); break;
    case 3: getTunewellChecksums(); break;
    case 4:
        if (versions)
            getKavioFwVersions(KAVIO_MASTER);
        break;
    case 5:
        if (versions)
            askCameras(&CKavioVersionDialog::getKavioFwVersions);
        break;
    case 6:
        if (checksums)
            getKavioChecksums(KAVIO_MASTER);
        break;
    case 7:
        if (checksums)
            askCameras(&CKavioVersionDialog::getKavioChecksums);
        break;
    case 8:
        if (serials) {
            if (!isLargeModel())
                m_timer->start(CZBDiagTiming::period(CZBDiagTiming::CameraVersionLater));
            getKavioCamSerialNumber(KAVIO_MASTER);
        }
        break;
    case 9:
        if (serials)
            askCameras(&CKavioVersionDialog::getKavioCamSerialNumber);
        break;
    case kavio_version_dialog::kLastStep:
        if (serials)
            getKavioCamSerialNumber(KAVIO_UNIT);
        break;
    default: break;
    }
    isCompleteText();
}

bool CKavioVersionDialog::isCompleteText()
{
    if (m_stepCounter <= 5)
        return true;
    bool result = true;
    if (!isCompleteKavioVersionsText()) {
        askCameras(&CKavioVersionDialog::getKavioFwVersions);
        ++m_roundCounter;
        result = false;
    }
    if (m_stepCounter <= 7)
        return result;
    if (!isCompleteKavioChecksumsText()) {
        askCameras(&CKavioVersionDialog::getKavioChecksums);
        ++m_roundCounter;
        result = false;
    }
    if (m_stepCounter <= 9)
        return result;
    if (!isCompleteKavioSerialNumbersText()) {
        askCameras(&CKavioVersionDialog::getKavioCamSerialNumber);
        ++m_roundCounter;
        return false;
    }
    return result;
}

bool CKavioVersionDialog::anyZero(Column first, Column last) const
{
    for (int row = 0; row < kRows; ++row)
        for (int column = first; column <= last; ++column)
            if (m_value[row][column]->text() == kavio_version_dialog::kZero)
                return true;
    return false;
}

bool CKavioVersionDialog::isCompleteKavioVersionsText()
{
    if (!m_versionsCheck->isChecked() || m_roundCounter > kavio_version_dialog::kMostRounds)
        return true;
    return !anyZero(AppVersion, MfgVersion);
}

bool CKavioVersionDialog::isCompleteKavioChecksumsText()
{
    if (!m_checksumsCheck->isChecked() || m_roundCounter > kavio_version_dialog::kMostRounds)
        return true;
    return !anyZero(AppChecksum, BootChecksum);
}

bool CKavioVersionDialog::isCompleteKavioSerialNumbersText()
{
    if (!m_serialsCheck->isChecked() || m_roundCounter > kavio_version_dialog::kMostRounds)
        return true;
    return !anyZero(SerialNumber, SerialNumber);
}

int CKavioVersionDialog::rowOfTarget(int target)
{
    if (target == KAVIO_MASTER)
        return 0;
    if (target >= KAVIO_CAMERA_0 && target <= KAVIO_CAMERA_3)
        return target + 1;
    return -1;
}

void CKavioVersionDialog::setKavioFwVersions(int target, unsigned char kind, int first, int second)
{
    const int row = rowOfTarget(target);
    const Column firmware = kavio_version_dialog::FirmwareOf(kind);
    if (row < 0 || firmware == ColumnCount)
        return;
    int* numbers = m_versions[row][firmware];
    const int place = (kind >> 4) == 0 ? 0 : 2;
    numbers[place] = first;
    numbers[place + 1] = second;
    m_value[row][firmware]->setText(
        QStringLiteral("%1.%2.%3.%4").arg(numbers[0]).arg(numbers[1]).arg(numbers[2]).arg(numbers[3]));
}

void CKavioVersionDialog::setChecksumText(QLineEdit* application, QLineEdit* bootLoader, unsigned char kind,
                                          const QString& text)
{
    if (kind == KAVIO_FW_APPLICATION && application)
        application->setText(text);
    else if (kind == KAVIO_FW_BOOTLOADER && bootLoader)
        bootLoader->setText(text);
}

void CKavioVersionDialog::setKavioFwChecksums(int target, unsigned char kind, unsigned long checksum)
{
    const int row = rowOfTarget(target);
    if (row < 0)
        return;
    setChecksumText(m_value[row][AppChecksum], m_value[row][BootChecksum], kind,
                    kavio_version_dialog::ChecksumText(checksum));
}

void CKavioVersionDialog::setFirmwareChecksums(int target, unsigned char kind, char* text)
{
    const int row = rowOfTarget(target);
    if (row < 0 || !text)
        return;
    setChecksumText(m_value[row][AppChecksum], m_value[row][BootChecksum], kind,
                    QStringLiteral("0x") + QString::fromLatin1(text).toUpper());
}

void CKavioVersionDialog::setQBarFwChecksums(unsigned char kind, unsigned long checksum)
{
    setChecksumText(m_tunewell[TunewellAppChecksum], m_tunewell[TunewellBootChecksum], kind,
                    kavio_version_dialog::ChecksumText(checksum));
}

void CKavioVersionDialog::setQBarFwVersions(unsigned char kind, int first, int second)
{
    const QString text = QStringLiteral("%1.%2").arg(first).arg(second);
    if (kind == 2 && m_tunewell[TunewellAppVersion])
        m_tunewell[TunewellAppVersion]->setText(text);
    else if (kind == 1 && m_tunewell[TunewellBootVersion])
        m_tunewell[TunewellBootVersion]->setText(text);
}

void CKavioVersionDialog::setKavioCamSerialNumsA(int target, char* text, int)
{
    if (!text || text[0] == '\0')
        return;
    const QString serial = QString::fromLatin1(text);
    if (target == KAVIO_UNIT) {
        m_boardSerial->setText(serial);
        return;
    }
    const int row = rowOfTarget(target);
    if (row >= 0)
        m_value[row][SerialNumber]->setText(serial);
}
