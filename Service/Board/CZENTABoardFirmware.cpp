// The board's firmware facts: update checks of the USB adapter cable and the camera bar, the camera
// bar's flash plan, version and checksum reports, and the flash wizard's progress.

#include <cwchar>

#include "CBoardToolsLauncher.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "IZBConnection.h"
#include "ServiceLog.h"
#include "ServiceMessages.h"

namespace {

// Messages of the service's table.
constexpr unsigned int kMsgFlashPercentage = 99;
constexpr unsigned int kMsgFlashRetry = 113;
constexpr unsigned int kMsgFirmwareUpgrade = 114;
constexpr unsigned int kMsgNoAdapterUpdate = 116;
constexpr unsigned int kMsgNoKavioUpdate = 117;
constexpr unsigned int kMsgAdapterWithout8N1 = 119;
constexpr unsigned int kMsgResetBaud = 91;
constexpr unsigned int kMsgKavioChecksum = 167;
constexpr unsigned int kMsgBootloaderName = 156;
constexpr unsigned int kMsgApplicationName = 157;

// Camera-bar devices and code types.
constexpr unsigned char kCodeBoot = 0;
constexpr unsigned char kCodeApplication = 2;
constexpr unsigned char kCodeManufacturing = 3;

// Wizard results.
constexpr int kResultCamerasMissing = 5;
constexpr int kResultFileMissing = 7;

// Controllers below this firmware version do not speak 8N1.
constexpr unsigned short kFirst8N1Version = 0x700;

// Plan targets: master boot 0 and application 1; cameras' boot 2 to 5 and application 6 to 9.
constexpr int kMasterBootTarget = 0;
constexpr int kMasterApplicationTarget = 1;
constexpr int kFirstCameraBootTarget = 2;
constexpr int kFirstCameraApplicationTarget = 6;

// Byte totals of the overall progress.
constexpr int kApplicationImageBytes = 0x7F80;
constexpr int kBootImageBytes = 0x1F80;
constexpr int kMasterTransitionBytes = 0x3FFC;
constexpr int kTransitionBytesToSend = 0x2FD78;
constexpr int kTransitionBytesSent = 0x7FF8;

int LeadingNumber(const CAtlString& part)
{
    return static_cast<int>(std::wcstol(part.GetString(), nullptr, 10));
}

}  // namespace

// --- update checks ---

unsigned short CZENTABoard::AdapterFirmwareFileVersion(const CAtlString& text)
{
    if (text.IsEmpty())
        return 0;
    int parts[3] = {0, 0, 0};
    int count = 0;
    CAtlString rest = text;
    while (count < 3) {
        const int dot = count < 2 ? rest.Find(L'.') : -1;
        parts[count++] = LeadingNumber(dot >= 0 ? rest.Left(dot) : rest);
        if (dot < 0)
            break;
        rest = rest.Mid(dot + 1);
    }
    unsigned int version = 0;
    switch (count) {
    case 1: version = static_cast<unsigned int>(parts[0]); break;
    case 2: version = ((static_cast<unsigned int>(parts[0]) << 4) & 0xFF) | (parts[1] & 0xF); break;
    default:
        version = (static_cast<unsigned int>(parts[0]) << 8) | ((static_cast<unsigned int>(parts[1]) << 4) & 0xFF) |
                  (parts[2] & 0xF);
        break;
    }
    return static_cast<unsigned short>(version);
}

void CZENTABoard::CheckForFWUpdates(int kind)
{
    if (!IsOpen())
        return;
    if (kind == 1) {
        CheckAdapterCableUpdate();
        return;
    }
    if (kind != 2)
        return;
    bool launch = false;
    RunExclusive([&] {
        launch = !m_bLaunched && !m_bWizardActive;
        if (launch)
            SetLaunchedFlashWizard();
    });
    if (!launch) {
        ZBLOG(ZBLOG_SERVICE, kMsgNoKavioUpdate, m_strFriendlyPortName.GetString());
        return;
    }
    CAtlString board;
    board.Format(L"%d", m_nBoardNumber);
    theApp_G.m_toolsLauncher.StartFlashWizard(board, false);
}

void CZENTABoard::CheckAdapterCableUpdate()
{
    CServiceSettings& settings = ServiceSettings();
    const unsigned short adapter = settings.GetBoardUSBDongleVer(m_nBoardNumber);
    if (adapter == 0)
        return;
    const unsigned short file = AdapterFirmwareFileVersion(settings.GetUpgradingFwDeviceInfo(L"USB_WIZ"));
    if (adapter < file && settings.GetBoardIsUSB(m_nBoardNumber) && settings.GetBoardIsHID(m_nBoardNumber) &&
        !settings.GetBoardIsDraviumRK640(m_nBoardNumber)) {
        if (GetControllerSWVersion() < kFirst8N1Version) {
            ZBLOG(ZBLOG_SERVICE, kMsgAdapterWithout8N1, m_strFriendlyPortName.GetString());
            return;
        }
        CAtlString board;
        board.Format(L"%d", m_nBoardNumber);
        theApp_G.m_toolsLauncher.StartUSBWiz(board, false);
        return;
    }
    ZBLOG(ZBLOG_SERVICE, kMsgNoAdapterUpdate, m_strFriendlyPortName.GetString());
}

// --- the camera bar's flash plan ---

void CZENTABoard::OnArbxCheckForFwUpgrade_Ver2(unsigned char device, unsigned char codeType, int major, int minor)
{
    if (codeType == kCodeManufacturing)
        return;
    RunExclusive([&] {
        const int systemType = GetSystemTypeID();
        if (GetNumberOfAliveCameras() < systemType) {
            m_bPlannerCamerasMissing = true;
            OnArbxFlashWizardResult(kResultCamerasMissing);
            return;
        }
        const int expectedReports = (systemType + 1) * 2;
        CServiceSettings& settings = ServiceSettings();
        const CAtlString description = settings.GetFwKavioIniFile();
        if (!settings.ExistFile(description)) {
            m_bPlannerDescriptionMissing = true;
            OnArbxFlashWizardFileNotFound(description.GetString());
            OnArbxFlashWizardResult(kResultFileMissing);
            return;
        }
        ++m_nPlannerReports;

        // The target and the file of the report; a report without one changes no target.
        const bool master = device == kMaster;
        const bool camera = IsValidArbxCamera(device);
        int target = -1;
        const wchar_t* key = nullptr;
        if (master && codeType == kCodeBoot) {
            target = kMasterBootTarget;
            key = L"KAVIO_MASTER_BOOT";
        } else if (master && codeType == kCodeApplication) {
            target = kMasterApplicationTarget;
            key = L"KAVIO_MASTER_USER";
        } else if (camera && codeType == kCodeApplication) {
            target = kFirstCameraApplicationTarget + device;
            key = L"KAVIO_CAMERA_USER";
        } else if (camera && codeType == kCodeBoot) {
            target = kFirstCameraBootTarget + device;
            key = L"KAVIO_CAMERA_BOOT";
        }
        int fileMajor = 0;
        int fileMinor = 0;
        CAtlString image;
        if (key)
            settings.GetUpgradingFwDeviceInfo(key, &fileMajor, &fileMinor, &image);
        if (key) {
            bool& missing = master ? m_bPlannerMasterImageMissing : m_bPlannerCameraImageMissing;
            if (!settings.ExistFile(image) && !missing) {
                missing = true;
                OnArbxFlashWizardFileNotFound(image.GetString());
                if (m_nPlannerReports != expectedReports)
                    return;
            }
        }
        if (m_bPlannerMasterImageMissing || m_bPlannerCameraImageMissing) {
            OnArbxFlashWizardResult(kResultFileMissing);
            return;
        }
        if (major > 2)
            InitDataCamerasSysTypeId();

        bool transitional = false;
        bool flash = false;
        if (fileMajor > 1) {
            transitional = major == 0 || major == 1;
            flash = transitional || fileMajor > major || (fileMajor == major && fileMinor >= minor);
        }
        unsigned char kind = 0;
        if (flash && !transitional) {
            if (codeType == kCodeApplication) {
                kind = 2;
                m_nBytesToSend += kApplicationImageBytes;
            } else if (codeType == kCodeBoot) {
                kind = 1;
                m_nBytesToSend += kBootImageBytes;
            }
        }
        if (target >= 0) {
            PlanEntry& entry = m_Plan[target];
            entry.examined = 1;
            entry.version1Device = transitional ? 1 : 0;
            entry.enabled = flash ? 1 : 0;
            entry.device = device;
            entry.imagePath = image.GetString();
            entry.sector = transitional ? codeType : kind;
        }
        PlanMasterTransition();
        PlanCameraTransition();

        int compared = 0;
        while (compared < kPlanEntries && m_Plan[compared].examined)
            ++compared;
        m_bPlanComplete = compared == kPlanEntries;
        if (!m_bPlanComplete)
            return;
        int transitionalTargets = 0;
        for (const PlanEntry& entry : m_Plan)
            transitionalTargets += entry.version1Device ? 1 : 0;
        if (transitionalTargets == 0) {
            m_nMode = 2;
            m_nVer2Index = 0;
        } else if (transitionalTargets == kPlanEntries) {
            m_nVer1Index = 2;
            m_nVer2Index = 1;
            m_nBytesToSend = kTransitionBytesToSend;
            m_nBytesSent = kTransitionBytesSent;
            m_nMode = 3;
        }
    });
}

void CZENTABoard::PlanMasterTransition()
{
    const PlanEntry& boot = m_Plan[kMasterBootTarget];
    if (!boot.examined || !boot.version1Device)
        return;
    PlanEntry& application = m_Plan[kMasterApplicationTarget];
    if (m_bPlannerMasterTransition && !application.examined) {
        application.examined = 1;
        application.version1Device = 1;
        application.enabled = 1;
        application.sector = 2;
        application.device = kMaster;
        const std::wstring image = ServiceSettings().GetUpgradingFwFileName(L"KAVIO_MASTER_TRANS_VER").GetString();
        m_Plan[kMasterBootTarget].imagePath = image;
        application.imagePath = image;
        m_nVer1BytesTotal += kMasterTransitionBytes;
    }
    m_bPlannerMasterTransition = true;
}

void CZENTABoard::PlanCameraTransition()
{
    for (int n = kFirstCameraBootTarget; n < kFirstCameraApplicationTarget; ++n)
        if (!m_Plan[n].examined || !m_Plan[n].version1Device)
            return;
    bool prepared = true;
    bool applicationCompared = false;
    for (int camera = 0; camera < 4; ++camera) {
        prepared = prepared && m_bPlannerCameraTransition[camera];
        applicationCompared = applicationCompared || m_Plan[kFirstCameraApplicationTarget + camera].examined;
    }
    if (prepared && !applicationCompared) {
        const std::wstring image = ServiceSettings().GetUpgradingFwFileName(L"KAVIO_CAMERA_TRANS_VER").GetString();
        for (int camera = 0; camera < 4; ++camera) {
            PlanEntry& application = m_Plan[kFirstCameraApplicationTarget + camera];
            application.examined = 1;
            application.enabled = 1;
            application.version1Device = 1;
            application.device = static_cast<unsigned char>(camera);
            application.sector = 2;
            application.imagePath = image;
            m_Plan[kFirstCameraBootTarget + camera].imagePath = image;
        }
    }
    m_bPlannerCameraTransition.fill(true);
}

// --- versions and checksums ---

FIRMWARE_VERSIONS CZENTABoard::VersionStoreKind(unsigned char codeType)
{
    switch (codeType) {
    case kCodeBoot: return FIRMWARE_BOOTLOADER_VERSION;
    case kCodeManufacturing: return FIRMWARE_MANUFACTURING_VERSION;
    default: return FIRMWARE_APPLICATION_VERSION;
    }
}

FIRMWARE_VERSIONS CZENTABoard::ChecksumStoreKind(unsigned char codeType)
{
    switch (codeType) {
    case kCodeBoot: return FIRMWARE_BOOTLOADER_CHECKSUM;
    case kCodeManufacturing: return FIRMWARE_MANUFACTURING_CHECKSUM;
    default: return FIRMWARE_APPLICATION_CHECKSUM;
    }
}

CAtlString CZENTABoard::KavioDeviceName(unsigned char device)
{
    if (device == kMaster)
        return MyLoadString(140);
    if (IsValidArbxCamera(device))
        return MyLoadString(143 + device);
    return CAtlString();
}

void CZENTABoard::OnArbxFirmwareVersion(unsigned char device, unsigned char codeType, int major, int minor)
{
    CZENTABoardStreamAnalyzer::OnArbxFirmwareVersion(device, codeType, major, minor);
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioFwVersions(m_nBoardNumber, device, codeType, major, minor);
    CAtlString text;
    text.Format(L"%d.%d.%d.0", major, (minor >> 16) & 0xF, minor & 0xF);
    SetFirmwareInfo(VersionStoreKind(codeType), text);
    if (major == 1 && (minor == 8 || minor == 9) && !m_bIsSerialProtocol2 && !m_bIsWirelessSlate) {
        CAtlString logged;
        logged.Format(L"%d.%d.%d.%d", 1, minor, 0, 0);
        LogFirmwareVersion(device, codeType, logged.GetString());
    }
}

void CZENTABoard::OnArbxBuildVersion(unsigned char device, unsigned char codeType, int build, int revision)
{
    int major = 0;
    int minor = 0;
    GetArbxFirmwareVersion(device, codeType, major, minor);
    int first = build;
    int second = revision;
    if (major > 3 && !m_bIsSerialProtocol2) {
        first = revision;
        second = 0;
    }
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioFwVersions(m_nBoardNumber, device, codeType | 0x10, first, second);
    if (major <= 0 && minor <= 0)
        return;
    CAtlString text;
    text.Format(L"%d.%d.%d.%d", major, minor, first, second);
    LogFirmwareVersion(device, codeType, text.GetString());
    SetFirmwareInfo(VersionStoreKind(codeType), text);
}

void CZENTABoard::LogFirmwareVersion(unsigned char device, unsigned char codeType, const wchar_t* text)
{
    const wchar_t* port = m_strFriendlyPortName.GetString();
    const wchar_t* version = text ? text : L"";
    if (device == kMaster) {
        switch (codeType) {
        case kCodeBoot: ZBLOG(ZBLOG_SERVICE, 95, port, version); break;
        case kCodeApplication: ZBLOG(ZBLOG_SERVICE, 94, port, version); break;
        case kCodeManufacturing: ZBLOG(ZBLOG_SERVICE, 151, port, version); break;
        default: break;
        }
        return;
    }
    if (device > 4)
        return;
    const int camera = device;
    switch (codeType) {
    case kCodeBoot: ZBLOG(ZBLOG_SERVICE, 98, port, camera, version); break;
    case kCodeApplication: ZBLOG(ZBLOG_SERVICE, 97, port, camera, version); break;
    case kCodeManufacturing: ZBLOG(ZBLOG_SERVICE, 152, port, camera, version); break;
    default: break;
    }
}

void CZENTABoard::OnArbxChecksum(unsigned char device, unsigned char codeType, unsigned long checksum)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioFwChecksums(m_nBoardNumber, device, codeType, checksum);
    CAtlString stored;
    stored.Format(L"0x%x ", static_cast<unsigned int>(checksum));
    SetFirmwareInfo(ChecksumStoreKind(codeType), stored);
    if (m_bIsSerialProtocol2 || m_bIsWirelessSlate)
        return;
    CAtlString code;
    if (codeType == kCodeBoot)
        code = MyLoadString(kMsgBootloaderName);
    else if (codeType == kCodeApplication)
        code = MyLoadString(kMsgApplicationName);
    else
        code.Format(L"%d", static_cast<int>(codeType));
    ZBLOG(ZBLOG_SERVICE, kMsgKavioChecksum, m_strFriendlyPortName.GetString(), KavioDeviceName(device).GetString(),
          code.GetString(), static_cast<unsigned int>(checksum));
}

void CZENTABoard::OnFirmwareChecksum(unsigned char device, unsigned char codeType, const char* text)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendFirmwareChecksumsA(m_nBoardNumber, device, codeType, text ? text : "");
    SetFirmwareInfo(ChecksumStoreKind(codeType), CAtlString(text ? text : ""));
}

void CZENTABoard::OnFPFirmwareVersion(unsigned char major, unsigned char minor, unsigned char)
{
    const uint16_t product = m_pPort ? m_pPort->GetUSBProductID() : 0;
    const wchar_t* format = product == 102 || product == 103 ? L"%s: Firmware version %d.%02d"
                                                             : L"%s: Firmware version %d.%d";
    ZBDEBUGLOG(ZBLOG_SERVICE, format, m_strFriendlyPortName.GetString(), static_cast<int>(major),
               static_cast<int>(minor));
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioFwVersions(m_nBoardNumber, 4, 2, major, minor);
}

void CZENTABoard::OnFPDriverVersion(unsigned char a, unsigned char b, unsigned char c, unsigned char d)
{
    ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: Driver version %d.%d.%d.%d", m_strFriendlyPortName.GetString(),
               static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioFwVersions(m_nBoardNumber, kMaster, 2, a * 256 + b, c * 256 + d);
}

// --- flash progress ---

void CZENTABoard::OnArbxFlashPercentage(int percent)
{
    ZBLOG(ZBLOG_PROCESSED_DATA, kMsgFlashPercentage, m_strFriendlyPortName.GetString(), percent);
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioFWFlashCompletedPercentage(percent);
}

void CZENTABoard::OnArbxFlashTotalPercentage(int percent)
{
    ZBLOG(ZBLOG_PROCESSED_DATA, kMsgFlashRetry, m_strFriendlyPortName.GetString(), percent);
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioFWFlashTotalPercentage(percent);
}

void CZENTABoard::OnArbxFlashInfoDeviceTargetSectorInProgress(unsigned char device, unsigned char target, int sector)
{
    if (!m_bWizardActive)
        return;
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioFWFlashInfoDeviceTargetSectorInProgress(device, target, sector);
}

void CZENTABoard::OnArbxFlashWizardResult(int result)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioFWFlashWizardResult(result);
}

void CZENTABoard::OnArbxFlashWizardFileNotFound(const wchar_t* path)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioFWFlashWizardFileNameW(path ? path : L"");
}

void CZENTABoard::OnArbxFlashAllCamsAlive(bool alive)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioAllCamsAlive(alive);
}

void CZENTABoard::OnArbxFWUpgrading(unsigned char device, unsigned char target, bool version1)
{
    ZBLOG(ZBLOG_SERVICE, kMsgFirmwareUpgrade, m_strFriendlyPortName.GetString(), static_cast<int>(device),
          static_cast<int>(target), version1 ? 1 : 2);
}

void CZENTABoard::OnArbxResetComm()
{
    ZBLOG(ZBLOG_PROCESSED_DATA, kMsgResetBaud, m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnArbxTraceData(int value)
{
    ZBLOG(ZBLOG_SERVICE, kMsgFlashRetry, m_strFriendlyPortName.GetString(), value);
}

