// Firmware of the display tool bar and of the devices behind a protocol-2 controller: the checks
// and flashes clients ask for, and the analysers' progress reports.

#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "HexImage.h"
#include "PathHelpers.h"
#include "ServiceLog.h"

namespace {

// Message ids of the progress lines.
constexpr unsigned int IDS_QBAR_CHECK_UPGRADE = 168;
constexpr unsigned int IDS_QBAR_FLASH_PERCENTAGE = 169;
constexpr unsigned int IDS_QBAR_FLASH_STEP = 170;
constexpr unsigned int IDS_QBAR_FLASH_ERROR = 171;
constexpr unsigned int IDS_DEVICE_CHECK_UPGRADE = 172;
constexpr unsigned int IDS_DEVICE_FLASH_PERCENTAGE = 173;
constexpr unsigned int IDS_DEVICE_FLASH_STEP = 174;
constexpr unsigned int IDS_DEVICE_FLASH_ERROR = 175;
constexpr unsigned int IDS_CAMERA_VIEW_STARTED = 136;
constexpr unsigned int IDS_CAMERA_VIEW_STOPPED = 137;
constexpr unsigned int IDS_FLASH_WIZARD_STOPPED = 138;

// Error codes of the flash reports.
constexpr int kQBarNotOpen = 0;
constexpr int kQBarNotQuintrel = 1;
constexpr int kDeviceNotOpen = 1;
constexpr int kNoFirmwareInfo = 2;
constexpr int kNoFirmwareFile = 3;
constexpr int kBadFirmwareFile = 4;
constexpr int kModelNotFlashable = 6;
// Device flash steps the board reports itself.
constexpr int kStepFlashStarting = 1;
constexpr int kStepVersionAsked = 5;

// The tool bar's section of the firmware information file.
const wchar_t* QBarFamily(unsigned short barVersion)
{
    return barVersion < 0x300 ? L"QBAR_MASTER2" : L"QBAR_MASTER3";
}

const wchar_t* DeviceFamily(unsigned char model)
{
    switch (model) {
    case 142:
        return L"RT920";
    case 152:
    case 154:
        return L"ZBD";
    default:
        return L"ZB6";
    }
}

bool DeviceCanBeFlashed(unsigned char model)
{
    return model == 142 || model == 143 || model == 152 || model == 154;
}

// A progress report to every client, while the SDK server exists.
void Broadcast(void (CZBSDKServer::*send)(int), int value)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        (server->*send)(value);
}

bool FirmwareInfoExists()
{
    return ServiceSettings().ExistFile(ServiceSettings().GetFwKavioIniFile());
}

bool FileIsGood(const CAtlString& file, const CZENTABoard::FirmwareFileCheck& checked)
{
    if (!checked.file.IsEmpty() && checked.file == file)
        return checked.image != nullptr;
    return CZENTABoard::CheckFile(file);
}

}  // namespace

// --- display tool bar ---

void CZENTABoard::CheckQBarUpgrade()
{
    if (!IsOpen() || !m_pPort) {
        OnQBarFlashError(kQBarNotOpen);
        return;
    }
    if (!GetBoardIsQuintrel())
        OnQBarFlashError(kQBarNotQuintrel);
    if (!FirmwareInfoExists()) {
        OnQBarFlashError(kNoFirmwareInfo);
        return;
    }
    const unsigned short barVersion = GetQBarFWVersion();
    int major = 0, minor = 0;
    CAtlString file;
    ServiceSettings().GetUpgradingFwDeviceInfo(QBarFamily(barVersion), &major, &minor, &file);
    const int fileVersion = major << 8 | minor;
    if (barVersion >= fileVersion) {
        OnQBarCheckUpgrade(0);
        return;
    }
    if (ServiceSettings().ExistFile(file))
        OnQBarCheckUpgrade(fileVersion | barVersion << 16);
    else
        OnQBarFlashError(kNoFirmwareFile);
}

void CZENTABoard::OnBeginQBarFlashWizard()
{
    if (!IsOpen() || !m_pPort) {
        OnQBarFlashError(kQBarNotOpen);
        return;
    }
    if (!GetBoardIsQuintrel()) {
        OnQBarFlashError(kQBarNotQuintrel);
        return;
    }
    if (!FirmwareInfoExists()) {
        OnQBarFlashError(kNoFirmwareInfo);
        return;
    }
    const unsigned short barVersion = GetQBarFWVersion();
    int major = 0, minor = 0;
    CAtlString file;
    ServiceSettings().GetUpgradingFwDeviceInfo(QBarFamily(barVersion), &major, &minor, &file);
    if (barVersion >= (major << 8 | minor)) {
        OnQBarCheckUpgrade(0);
        return;
    }
    if (ServiceSettings().ExistFile(file))
        CFWQBarFlashWizard::Upgrade(file.GetString());
    else
        OnQBarFlashError(kNoFirmwareFile);
}

void CZENTABoard::LogProgress(unsigned int message, int value)
{
    ZBLOG(ZBLOG_PROCESSED_DATA, message, m_strFriendlyPortName.GetString(), value);
}

void CZENTABoard::OnQBarCheckUpgrade(int result)
{
    LogProgress(IDS_QBAR_CHECK_UPGRADE, result);
    Broadcast(&CZBSDKServer::SendQBarCheckUpgrade, result);
}

void CZENTABoard::OnQBarFlashPercentage(int percent)
{
    LogProgress(IDS_QBAR_FLASH_PERCENTAGE, percent);
    Broadcast(&CZBSDKServer::SendQBarFlashPercentage, percent);
}

void CZENTABoard::OnQBarFlashStep(int step)
{
    LogProgress(IDS_QBAR_FLASH_STEP, step);
    Broadcast(&CZBSDKServer::SendQBarFlashStep, step);
}

void CZENTABoard::OnQBarFlashError(int error)
{
    LogProgress(IDS_QBAR_FLASH_ERROR, error);
    Broadcast(&CZBSDKServer::SendQBarFlashError, error);
}

// --- devices behind a protocol-2 controller ---

void CZENTABoard::CheckDeviceUpgrade(unsigned char address, unsigned char subAddress, unsigned char item)
{
    CheckDeviceUpgrade(address, subAddress, item, FirmwareFileCheck());
}

void CZENTABoard::OnBeginDeviceFlashWizard(unsigned char address, unsigned char subAddress, unsigned char item)
{
    OnBeginDeviceFlashWizard(address, subAddress, item, FirmwareFileCheck());
}

CZENTABoard::FirmwareFileCheck CZENTABoard::CheckFirmwareFile(unsigned char model)
{
    FirmwareFileCheck checked;
    ServiceSettings().GetUpgradingFwDeviceInfo(DeviceFamily(model), nullptr, nullptr, nullptr, nullptr, &checked.file);
    if (checked.file.IsEmpty() || !ServiceSettings().ExistFile(checked.file))
        return checked;
    auto image = std::make_shared<HexImage>();
    if (image->Load(MakeUTF8StringFromUnicodeString(checked.file).GetString()) == HexImage::Result::kOk)
        checked.image = std::move(image);
    return checked;
}

void CZENTABoard::CheckDeviceUpgrade(unsigned char address, unsigned char subAddress, unsigned char item,
                                     const FirmwareFileCheck& checked)
{
    // A running flash is only reported: each upgrade state numbers the step it is at.
    if (const int state = GetFlashStatus(); state != 0) {
        OnDeviceFlashStep(state);
        return;
    }
    if (!IsOpen() || !m_pPort) {
        OnDeviceFlashError(kDeviceNotOpen);
        return;
    }
    if (!FirmwareInfoExists()) {
        OnDeviceFlashError(kNoFirmwareInfo);
        return;
    }
    const unsigned char model = GetModelNumber();
    int q1 = 0, q2 = 0, q3 = 0, q4 = 0;
    CAtlString file;
    ServiceSettings().GetUpgradingFwDeviceInfo(DeviceFamily(model), &q1, &q2, &q3, &q4, &file);
    if (!ServiceSettings().ExistFile(file)) {
        OnDeviceFlashError(kNoFirmwareFile);
        return;
    }
    if (!FileIsGood(file, checked)) {
        OnDeviceFlashError(kBadFirmwareFile);
        return;
    }
    if (!DeviceCanBeFlashed(model)) {
        OnDeviceFlashError(kModelNotFlashable);
        return;
    }
    const unsigned long deviceVersion = GetDeviceVersion(address, subAddress, item);
    if (deviceVersion == 0) {
        OnDeviceFlashStep(kStepVersionAsked);
        SendDeviceInfoQuerySet(address, subAddress, item, true);
        return;
    }
    const unsigned int fileVersion = static_cast<unsigned int>(q1) << 24 | static_cast<unsigned int>(q2 & 0xFF) << 16 |
                                     static_cast<unsigned int>(q3 & 0xFF) << 8 | static_cast<unsigned int>(q4 & 0xFF);
    // The flash state is left alone: it was idle above, so a state it has now is a flash started
    // meanwhile (on another thread), which the device is already answering.
    OnDeviceCheckUpgrade(static_cast<int>(deviceVersion), static_cast<int>(fileVersion));
}

void CZENTABoard::OnBeginDeviceFlashWizard(unsigned char address, unsigned char subAddress, unsigned char item,
                                           const FirmwareFileCheck& checked)
{
    if (GetFlashStatus() != 0) {
        DeviceFlashResume();
        return;
    }
    if (!IsOpen() || !m_pPort) {
        OnDeviceFlashError(kDeviceNotOpen);
        return;
    }
    if (!FirmwareInfoExists()) {
        OnDeviceFlashError(kNoFirmwareInfo);
        return;
    }
    const unsigned char model = GetModelNumber();
    CAtlString file;
    ServiceSettings().GetUpgradingFwDeviceInfo(DeviceFamily(model), nullptr, nullptr, nullptr, nullptr, &file);
    if (!ServiceSettings().ExistFile(file)) {
        OnDeviceFlashError(kNoFirmwareFile);
        return;
    }
    if (!DeviceCanBeFlashed(model)) {
        OnDeviceFlashError(kModelNotFlashable);
        return;
    }
    OnDeviceFlashStep(kStepFlashStarting);
    if (!FileIsGood(file, checked)) {
        OnDeviceFlashError(kBadFirmwareFile);
        return;
    }
    DeviceUpgrade(file, address, subAddress, item, checked.file == file ? checked.image.get() : nullptr);
}

bool CZENTABoard::CheckFile(const CAtlString& path)
{
    // The one image reader decides: a file it cannot read, or a line that is not a whole record
    // with a good checksum, fails.
    HexImage image;
    return image.Load(MakeUTF8StringFromUnicodeString(path).GetString()) == HexImage::Result::kOk;
}

void CZENTABoard::OnDeviceCheckUpgrade(int deviceVersion, int fileVersion)
{
    ZBLOG(ZBLOG_PROCESSED_DATA, IDS_DEVICE_CHECK_UPGRADE, m_strFriendlyPortName.GetString(), deviceVersion,
          fileVersion);
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendDeviceCheckUpgrade(deviceVersion, fileVersion);
}

void CZENTABoard::OnDeviceFlashPercentage(int percent)
{
    LogProgress(IDS_DEVICE_FLASH_PERCENTAGE, percent);
    Broadcast(&CZBSDKServer::SendDeviceFlashPercentage, percent);
}

void CZENTABoard::OnDeviceFlashStep(int step)
{
    LogProgress(IDS_DEVICE_FLASH_STEP, step);
    Broadcast(&CZBSDKServer::SendDeviceFlashStep, step);
}

void CZENTABoard::OnDeviceFlashError(int error)
{
    LogProgress(IDS_DEVICE_FLASH_ERROR, error);
    Broadcast(&CZBSDKServer::SendDeviceFlashError, error);
}

// --- camera view and camera flash wizard: log only ---

void CZENTABoard::OnBeginViewPixelRequest()
{
    ZBLOG(ZBLOG_SERVICE, IDS_CAMERA_VIEW_STARTED, m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnEndViewPixelRequest()
{
    ZBLOG(ZBLOG_SERVICE, IDS_CAMERA_VIEW_STOPPED, m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnEndFlashWizard()
{
    ZBLOG(ZBLOG_SERVICE, IDS_FLASH_WIZARD_STOPPED, m_strFriendlyPortName.GetString());
}
