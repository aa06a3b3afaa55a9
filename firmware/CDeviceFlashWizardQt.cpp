#include "CDeviceFlashWizardQt.h"

#include <uuid/uuid.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

#include "CAppPathUtils.h"
#include "CBoardToolsLauncher.h"
#include "CDeviceFlashEngine.h"
#include "CFindDevice.h"
#include "CFinalPage.h"
#include "CFirmwareObject.h"
#include "CIntroPage.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "DeviceFamily.h"
#include "FirmwareFiles.h"
#include "SettingsStore.h"

namespace CDeviceFlashWizardQtLocal {

QString text(const char* source) { return QCoreApplication::translate("CDeviceFlashWizardQt", source); }

const wchar_t kInstallInformation[] =
    L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const wchar_t kTethronInstallInformation[] =
    L"Software\\ZENTA Technologies\\Tethron\\HKLM\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
constexpr int kMachineSettings = 0;
constexpr int kUserSettings = 1;

// A GUID with or without its braces, of a known variant and version, not null.
bool IsValidGuid(const QString& argument) {
    QString text = argument.trimmed();
    if (text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}')))
        text = text.mid(1, text.size() - 2);
    const QByteArray bytes = text.toLatin1();
    uuid_t id;
    if (bytes.size() != 36 || uuid_parse(bytes.constData(), id) != 0 || uuid_is_null(id))
        return false;
    const int variant = uuid_variant(id);
    const int version = uuid_type(id);
    return (variant == UUID_VARIANT_DCE || variant == UUID_VARIANT_MICROSOFT) && version >= 1 && version <= 5;
}

// Runs the board service program with "-start" or "-stop" and puts the launcher's answer into
// `result`; false when no drivers are installed and nothing was run. Either way a program that is
// not started is named in the log with the path looked for.
bool RunServiceProgram(bool start, int& result) {
    const char* option = start ? "-start" : "-stop";
    CBoardToolsLauncher launcher;
    if (!launcher.IsBoardDriverInstalled()) {
        const QString path = QString(launcher.GetExecutablePath(false)) + QLatin1Char('/') +
                             QString::fromWCharArray(BoardToolsPrograms::BoardService.executable);
        qDebug("No board service program at %s: not run with %s", qPrintable(path), option);
        return false;
    }
    result = start ? launcher.StartBoardService(false) : launcher.StopBoardService(false);
    if (result == -1)
        qWarning("Cannot start the board service program %s with %s", qPrintable(QString(launcher.LastStartPath())),
                 option);
    return true;
}

struct ModelName {
    unsigned char type;
    const char* name;
};

// In the order they are entered.
const ModelName kModelNames[] = {
    {0x01, "ZB350 (QC9)"},
    {0x02, "RT920 (QC10)"},
    {0x03, "JX230 (QC11)"},
    {0x06, "ZENTA Wall"},
    {0x07, "ZENTA Wall"},
    {0x08, "ZENTA Wall"},
    {0x52, "Harlowe"},
    {0x53, "ZENTA Conduvex USB Adapter"},
    {0x0C, "ZENTA Conduvex USB Adapter - Alpha"},
    {0x54, "Projana-28"},
    {0x55, "YF-35"},
    {0x50, "Morvent"},
    {0x0B, "ZBD350 (QC9D)"},
    {0x60, "ZBX520 (QC14)"},
    {0x37, "QC14 Camera"},
    {0x63, "ZBID 4260i (QC14)"},
    {0x39, "ZBID 4260i Camera"},
    {0x64, "ZBID 4240i (QC16)"},
    {0x3B, "ZBID 4250i Camera"},
    {0x6B, "ZBID 4250i (QC17)"},
    {0x61, "ZB350 (QC12)"},
    {0x42, "ZBX520 LNK4-RM"},
    {0x57, "QC14 Tunewell"},
    {0x59, "IFP Tunewell"},
    {0x5C, "IFP Tunewell"},
    {0x6E, "VP712"},
    {0x70, "VP718"},
    {0x72, ""},
    {0x74, ""},
    {0x65, "ZBX520 (QC15)"},
    {0x58, "ZENTA Appliance ACP"},
    {0x68, "Beamora 70xe"},
    {0x5D, "Beamora 70xe Extended Tunewell"},
};

}  // namespace CDeviceFlashWizardQtLocal

const char* const CDeviceFlashWizardQt::kWindowTitle = "ZENTA Firmware Upgrade Wizard";
QString CDeviceFlashWizardQt::m_sProgramFolder;

CDeviceFlashWizardQt::CDeviceFlashWizardQt(const char* deviceArgument, const char* mainFirmwareFile,
                                           const char* secondFirmwareFile, bool force, bool quiet,
                                           QWidget* parent)
    : CWizardTemplate(parent),
      m_bFlashing(false),
      m_nResultCode(-1),
      m_sMainFirmwareFile(QString::fromLocal8Bit(mainFirmwareFile)),
      m_sSecondFirmwareFile(QString::fromLocal8Bit(secondFirmwareFile)),
      m_sDeviceArgument(QString::fromLocal8Bit(deviceArgument)),
      m_bForce(force),
      m_pFlashEngine(nullptr) {
    m_bAutoMode = !m_sDeviceArgument.isEmpty() && !m_sMainFirmwareFile.isEmpty();
    m_bQuiet = quiet && m_bAutoMode;
    setWindowTitle(tr(kWindowTitle));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Diagnostics.png")));
    init();
}

CDeviceFlashWizardQt::~CDeviceFlashWizardQt() {
    // The pages may hold the firmware objects; they go first.
    delete m_pCurrentPage;
    m_pCurrentPage = nullptr;
    if (m_pFlashEngine) {
        m_pFlashEngine->quit();
        m_pFlashEngine->wait();
        delete m_pFlashEngine;
        m_pFlashEngine = nullptr;
    }
    qDeleteAll(m_firmwareList);
    m_firmwareList.clear();
    StartService();
}

void CDeviceFlashWizardQt::init() {
    using CDeviceFlashWizardQtLocal::text;
    readConnectedModels();
    fillDeviceModelMap();

    QString error;
    const bool deviceValid = ValidateDevicePath(error);
    m_pBoardSettings.reset();
    m_pSdkAdvanced.reset();
    m_pSdk.reset();
    if (m_bAutoMode && (!deviceValid || !ValidateFWFiles(error))) {
        showFailure(error, true);
        return;
    }
    if (!StopService()) {
        showFailure(text("Unable to stop the ZENTA Board software service. Stop the service manually and "
                         "restart the upgrade wizard."),
                    m_bAutoMode);
        return;
    }
    if (!m_bAutoMode)
        LoadResources();
    if (m_firmwareList.isEmpty()) {
        showFailure(text("No firmware to upgrade."), false);
        static_cast<CFinalPage*>(m_pCurrentPage)->m_pOrientLabel->setText(QString());
        return;
    }

    m_pFlashEngine = new CDeviceFlashEngine(this);
    connect(m_pFlashEngine, &CDeviceFlashEngine::flashDeviceBegin, this, &CDeviceFlashWizardQt::flashDeviceBegin);
    connect(m_pFlashEngine, qOverload<bool, int>(&CDeviceFlashEngine::flashDeviceDone), this,
            &CDeviceFlashWizardQt::flashDeviceDone);
    m_pFlashEngine->start(QThread::InheritPriority);

    if (m_bAutoMode)
        addPage(new CFindDevice(this));
    else
        addPage(new CIntroPage(this, m_connectedModels));
}

void CDeviceFlashWizardQt::readConnectedModels() {
    m_pSdk = std::make_unique<CZBSDK2>();
    m_pSdkAdvanced = std::make_unique<CZBSDK2Advanced>(m_pSdk.get());
    m_pBoardSettings = std::make_unique<CZBSDK2BoardSettings>(m_pSdk.get());
    const int count = m_pSdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board)
        if (m_pSdkAdvanced->ZBSDKGetBoardStatus(board) == 0)
            m_connectedModels.append(static_cast<unsigned char>(m_pBoardSettings->ZBSDKGetBoardModelNumber(board) & 0xFF));
}

void CDeviceFlashWizardQt::fillDeviceModelMap() {
    for (const auto& entry : CDeviceFlashWizardQtLocal::kModelNames)
        m_deviceModelMap.insert(entry.type, QString::fromLatin1(entry.name));
}

bool CDeviceFlashWizardQt::addFirmwareObject(CFirmwareObject* firmware) {
    for (const CFirmwareObject* listed : m_firmwareList)
        if (*listed == *firmware)
            return false;
    m_firmwareList.append(firmware);
    return true;
}

QList<CFirmwareObject*> CDeviceFlashWizardQt::determineSupportedFirmware(unsigned char deviceType) const {
    QList<CFirmwareObject*> supported;
    for (CFirmwareObject* firmware : m_firmwareList) {
        const unsigned char type = static_cast<unsigned char>(firmware->m_usDeviceType);
        if (type == deviceType || (IsPellionNonIFPFamilyBasedOnPID(type) && IsPellionNonIFPFamilyBasedOnPID(deviceType)) ||
            (IsPellionXTFamilyBasedOnPID(type) && IsPellionXTFamilyBasedOnPID(deviceType)))
            supported.append(firmware);
    }
    return supported;
}

bool CDeviceFlashWizardQt::ValidateFWFiles(QString& error) {
    using CDeviceFlashWizardQtLocal::text;
    auto check = [&](const QString& path) -> CFirmwareObject* {
        if (!QFileInfo(path).isFile()) {
            error = text("File ") + path + text(" does not exist. Please check your path and filename.");
            return nullptr;
        }
        auto* firmware = new CFirmwareObject;
        if (!firmware->parse(path)) {
            delete firmware;
            error = text("Failed to parse the binary file: ") + path;
            return nullptr;
        }
        return firmware;
    };
    CFirmwareObject* main = check(m_sMainFirmwareFile);
    if (!main)
        return false;
    if (!addFirmwareObject(main))
        delete main;
    if (m_sSecondFirmwareFile.isEmpty())
        return true;
    CFirmwareObject* second = check(m_sSecondFirmwareFile);
    if (!second)
        return false;
    if (m_sSecondFirmwareFile == m_sMainFirmwareFile) {
        delete second;
        error = text("Error: Two file paths are identical - ") + m_sMainFirmwareFile;
        return false;
    }
    if (!addFirmwareObject(second))
        delete second;
    return true;
}

bool CDeviceFlashWizardQt::ValidateDevicePath(QString& error) {
    using CDeviceFlashWizardQtLocal::text;
    bool isNumber = false;
    const int board = m_sDeviceArgument.toInt(&isNumber, 10);
    if (isNumber) {
        if (board < 1) {
            error = m_sDeviceArgument + text(" is an invalid Board Number.");
            return false;
        }
        if (!m_pSdkAdvanced || m_pSdkAdvanced->ZBSDKGetBoardStatus(board) != 0) {
            error = text("Board (") + m_sDeviceArgument +
                    text(") is not accessible since the board status is not in OPEN state. ");
            return false;
        }
        CZBSDKStringT<wchar_t> path;
        m_pBoardSettings->ZBSDKGetBoardDevicePathW(board, path);
        m_sDevicePath = path.m_pszString ? QString::fromWCharArray(path.m_pszString) : QString();
        return true;
    }
    if (!CDeviceFlashWizardQtLocal::IsValidGuid(m_sDeviceArgument)) {
        error = m_sDeviceArgument + text(" is an invalid GUID.");
        return false;
    }
    m_sDevicePath = m_sDeviceArgument;
    return true;
}

bool CDeviceFlashWizardQt::StopService() {
    int result = 0;
    return !CDeviceFlashWizardQtLocal::RunServiceProgram(false, result) || result == 0 || result == 2;
}

bool CDeviceFlashWizardQt::StartService() {
    int result = 0;
    return !CDeviceFlashWizardQtLocal::RunServiceProgram(true, result) || result == 0;
}

QString CDeviceFlashWizardQt::programFolder() {
    return m_sProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_sProgramFolder;
}

QString CDeviceFlashWizardQt::driversFirmwareFolder() const {
    using namespace CDeviceFlashWizardQtLocal;
    unsigned long status = 0;
    const bool tethron = IsTethronStarted();
    const QString drivers = QString(GetPreferenceString(tethron ? kUserSettings : kMachineSettings,
                                                       tethron ? kTethronInstallInformation : kInstallInformation,
                                                       L"Drivers Directory", CAtlString(), status, CAtlString()));
    if (!drivers.isEmpty())
        return FirmwareFiles::ImageFolder(drivers);
    // Never the working folder: where the updater was started must not choose what is flashed.
    CBoardToolsLauncher launcher;
    return FirmwareFiles::ImageFolder(QString(launcher.GetExecutablePath(false)));
}

void CDeviceFlashWizardQt::loadFolder(const QString& folder, const QStringList& filters) {
    const QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList entries = dir.entryInfoList(filters, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        auto* firmware = new CFirmwareObject;
        if (firmware->parse(entry.absoluteFilePath()) && addFirmwareObject(firmware))
            qDebug("Firmware file %s", qPrintable(entry.absoluteFilePath()));
        else
            delete firmware;
    }
}

void CDeviceFlashWizardQt::LoadResources() {
    const QString program = programFolder();
    loadFolder(program, {});
    loadFolder(program + QStringLiteral("/Firmware"), {});
    loadFolder(FirmwareFiles::ImageFolder(program), {});
    loadFolder(driversFirmwareFolder(), {QStringLiteral("*.bin")});
}

void CDeviceFlashWizardQt::showFailure(const QString& heading, bool hideButtons) {
    qDebug("Nothing to upgrade: %s", qPrintable(heading));
    if (hideButtons) {
        m_pBackButton->hide();
        m_pCancelButton->hide();
    }
    addPage(new CFinalPage(this, heading));
}

void CDeviceFlashWizardQt::flashDeviceBegin() { m_bFlashing = true; }

void CDeviceFlashWizardQt::flashDeviceDone(bool) { m_bFlashing = false; }

void CDeviceFlashWizardQt::closeEvent(QCloseEvent* event) {
    if (!m_bFlashing) {
        event->accept();
        return;
    }
    QMessageBox question(QMessageBox::Question, windowTitle(),
                         tr("The device could become inoperable if you cancel the upgrade.\r\n"
                            "Are you sure you want to cancel?"),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    if (question.exec() == QMessageBox::Yes)
        event->accept();
    else
        event->ignore();
}

void CDeviceFlashWizardQt::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CWizardTemplate::keyPressEvent(event);
}

void CDeviceFlashWizardQt::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CWizardTemplate::keyReleaseEvent(event);
}
