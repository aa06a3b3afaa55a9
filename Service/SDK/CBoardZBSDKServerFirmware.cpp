// Firmware requests of camera systems and protocol-2 devices: the camera flash wizard, queries of
// serial numbers, versions and checksums by model and target, upgrade information from the
// firmware ini file, and the device upgrade check.
#include "CBoardZBSDKServer.h"
#include "BoardModels.h"
#include "CBoardZBSDKServerDevices.h"
#include "CDevice.h"
#include "CSdkDelayedWork.h"
#include "HexImage.h"
#include "ServiceLog.h"

using sdkdevices::AdapterCheck;
using sdkdevices::Checks;
using sdkdevices::WithBoard;
using sdkdevices::kIdleWizard;
using sdkdevices::Legacy;

namespace {
constexpr unsigned char kOpticalModel = 150;
constexpr unsigned char kOpticalDevice = 53;
constexpr unsigned char kFirmwareMasterTarget = KAVIO_MASTER;
constexpr unsigned char kUnitTarget = KAVIO_UNIT;
constexpr unsigned char kFirmwareAllCameras = KAVIO_ALL_CAMERAS;
constexpr unsigned char kSerialNumberItem = 2;
constexpr unsigned char kUnitSerialNumberItem = 13;
const unsigned char kCameraBits[] = {1, 2, 4, 8};
const unsigned char kVersionItems[] = {3, 5, 7};
const unsigned char kChecksumItems[] = {6, 4, 8};
const unsigned char kCameraChecksumItems[] = {4, 6, 8};
// The test commands that make a board report its serial numbers.
constexpr int kSerialNumberTests[] = {5, 44};

// A device address of the upgrade requests: type, number and information item.
struct DeviceAddress {
    unsigned char type, number, item;
};

DeviceAddress SplitAddress(int address)
{
    return {static_cast<unsigned char>(address >> 16), static_cast<unsigned char>(address >> 8),
            static_cast<unsigned char>(address)};
}

// The upgrade check and the flash start read the whole firmware image: that is done outside the
// board-object lock (on the delayed-work thread, so no request waits for it either), and only the
// board's own part under it. The board is looked up again for that part.
template <class Use>
void WithCheckedFirmwareFile(int board, Use use)
{
    unsigned char model = 0;
    if (!WithBoard(board, Checks{}, [&](CZENTABoard& object) { model = object.GetModelNumber(); }))
        return;
    const CZENTABoard::FirmwareFileCheck checked = CZENTABoard::CheckFirmwareFile(model);
    WithBoard(board, Checks{}, [&](CZENTABoard& object) { use(object, checked); });
}

// The camera bit of a single camera target (the low 8 bits of 1 shifted by the target).
unsigned char CameraBit(int target)
{
    return target >= 0 && target < 8 ? static_cast<unsigned char>(1u << target) : 0;
}

unsigned char LargeFamilyCameraType(unsigned char model)
{
    unsigned char type = 0;
    CSerialProtocol2StreamAnalyzer::GetPellionFamilyCameraTypeBasedOnDeviceModelNumber(model, type);
    return type;
}

// The protocol-2 device type the device model table gives the model (0 when none).
unsigned char TableDeviceType(unsigned char model)
{
    CDevice row;
    return CZENTABoard::FindProtocol2ModelRow(model, &row) ? static_cast<unsigned char>(row.GetDeviceTypeID()) : 0;
}

// Three device information queries of one device and sub-address.
void QueryItems(CZENTABoard& object, unsigned char device, unsigned char sub, const unsigned char* items)
{
    for (int i = 0; i < 3; ++i)
        object.SendDeviceInfoQuerySet(device, sub, items[i], false);
}

// The device information queries of a version (items 3, 5, 7) or checksum request.
void QueryDeviceInformation(CZENTABoard& object, int target, bool versions)
{
    const unsigned char model = object.GetModelNumber();
    unsigned char device = TableDeviceType(model);
    if (versions && model == kOpticalModel)
        device = kOpticalDevice;
    const bool cameraType = sdkdevices::IsLargeCameraModel(model) && target != kFirmwareMasterTarget;
    if (cameraType)
        device = LargeFamilyCameraType(model);
    if (device == kOpticalDevice && versions) {
        object.SendDeviceInfoQuerySet(device, static_cast<unsigned char>(target), 3, false);
        return;
    }
    const unsigned char* items = versions ? kVersionItems : kChecksumItems;
    if (!cameraType) {
        QueryItems(object, device, 0, items);
        return;
    }
    if (target == kFirmwareAllCameras) {
        for (unsigned char bit : kCameraBits)
            QueryItems(object, device, bit, versions ? kVersionItems : kCameraChecksumItems);
        return;
    }
    QueryItems(object, device, CameraBit(target), items);
}

// A client's firmware image, read once and outside the board-object lock as the flash wizard takes
// client files (a regular file of the service's user or root, within the reader's size cap).
// False when the path is refused: that is logged and flashes nothing. An image that is no valid
// image is left null, for the wizard to report.
bool ReadClientFirmware(const wchar_t* path, HexImage& image, const HexImage** valid)
{
    const CAtlString file(path ? path : L"");
    const HexImage::Result result = image.LoadClientFile(file);
    if (result == HexImage::Result::kCannotOpen) {
        ZBDEBUGLOG(ZBLOG_SERVICE, L"ZBSDK firmware file refused (%s): %s",
                   CAtlString(image.Problem().c_str()).GetString(), file.GetString());
        return false;
    }
    *valid = result == HexImage::Result::kOk ? &image : nullptr;
    return true;
}
}  // namespace

void CBoardZBSDKServer::OnKavioFWFlashW(int board, int target, int sector, int procedure, const wchar_t* path)
{
    HexImage image;
    const HexImage* valid = nullptr;
    if (!ReadClientFirmware(path, image, &valid))
        return;
    WithBoard(board, Checks{false, false, AdapterCheck::kFlash, L"The camera flash"}, [&](CZENTABoard& object) {
        const auto wizardSector = static_cast<unsigned char>(sector);
        const auto device = static_cast<unsigned char>(target);
        if (procedure != 0)
            object.StartFlashSingleDevice_ver2(wizardSector, device, path, valid);
        else
            object.StartFlashSingleDevice_ver1(wizardSector, device, path, valid);
    });
}

void CBoardZBSDKServer::OnKavioStartFlashWizard(int board)
{
    WithBoard(board, Legacy(L"The camera flash wizard start"), [](CZENTABoard& object) { object.StartFlashWizardMode(); });
}

void CBoardZBSDKServer::OnKavioStopFlashWizard(int board)
{
    WithBoard(board, Legacy(L"The camera flash wizard stop"), [](CZENTABoard& object) { object.StopFlashWizard(); });
}

void CBoardZBSDKServer::OnKavioLaunchedFlashWizard(int board)
{
    WithBoard(board, Legacy(L"The camera flash wizard launch"), [](CZENTABoard& object) { object.SetLaunchedFlashWizard(); });
}

void CBoardZBSDKServer::OnKavioStartFlashApp(int board)
{
    WithBoard(board, Legacy(L"The camera flash application start"), [](CZENTABoard& object) { object.StartFlashAppMode(); });
}

void CBoardZBSDKServer::OnKavioStopFlashApp(int board)
{
    WithBoard(board, Legacy(L"The camera flash application stop"), [](CZENTABoard& object) { object.StopFlashAppMode(); });
}

void CBoardZBSDKServer::OnKavioGetCamSerialNum(int board, int target)
{
    WithBoard(board, kIdleWizard, [&](CZENTABoard& object) {
        const unsigned char model = object.GetModelNumber();
        const auto sub = static_cast<unsigned char>(target);
        const bool masterOfCameraSystem = target == kFirmwareMasterTarget &&
                                          (model == kPenDisplayCameraModel || model == kCameraSystemModel ||
                                           sdkdevices::IsMultiTouchCameraModel(model));
        // These boards answer through their test commands: the serial numbers come as events 143.
        if (IsElectrodeModel(model) || masterOfCameraSystem) {
            for (int test : kSerialNumberTests)
                object.BoardTestCommand(test, 0);
            return;
        }
        if (model == kPenDisplayCameraModel) {
            if (target == kUnitTarget)
                object.SendDeviceInfoQuerySet(255, 0, kSerialNumberItem, false);
            else
                object.SendDeviceInfoQuerySet(49, sub, kSerialNumberItem, false);
        } else if (model == kCameraSystemModel) {
            object.SendDeviceInfoQuerySet(50, sub, kSerialNumberItem, false);
        } else if (sdkdevices::IsMultiTouchCameraModel(model)) {
            object.SendDeviceInfoQuerySet(54, sub, kSerialNumberItem, false);
        } else if (model == kOpticalModel) {
            object.SendDeviceInfoQuerySet(kOpticalDevice, sub, kSerialNumberItem, false);
        } else if (sdkdevices::IsLargeCameraModel(model)) {
            const unsigned char device = sdkdevices::CameraFamilyDeviceType(model);
            const unsigned char camera = LargeFamilyCameraType(model);
            if (target == kFirmwareMasterTarget)
                object.SendDeviceInfoQuerySet(device, 0, kSerialNumberItem, false);
            else if (target == kUnitTarget)
                object.SendDeviceInfoQuerySet(device, 0, kUnitSerialNumberItem, false);
            else if (target == kFirmwareAllCameras)
                for (unsigned char bit : kCameraBits)
                    object.SendDeviceInfoQuerySet(camera, bit, kSerialNumberItem, false);
            else
                object.SendDeviceInfoQuerySet(camera, CameraBit(target), kSerialNumberItem, false);
        } else if (!sdkdevices::RefusedAsLegacyRequest(board, object, L"The camera serial number query")) {
            object.SendQueryArbxSerialNumber(sub);
        }
    });
}

void CBoardZBSDKServer::OnKavioGetFwVersions(int board, int target)
{
    WithBoard(board, kIdleWizard, [&](CZENTABoard& object) {
        if (theApp_G.m_serviceSettings.GetBoardIsSerialProtocol2(board)) {
            QueryDeviceInformation(object, target, true);
            return;
        }
        const unsigned char model = object.GetModelNumber();
        if (model == kCameraBarModel) {
            for (int kind : {0, 2, 3})
                object.SendQueryArbxFirmwareVersion(static_cast<unsigned char>(target),
                                                    static_cast<unsigned char>(kind));
        } else if (model == kTouchFrameModel) {
            object.QueryFPFirmwareVersion(true);
            object.QueryFPDriverVersion(true);
        } else if (model == kTouchOverlayModel) {
            object.QueryFPFirmwareVersion(true);
        }
    });
}

void CBoardZBSDKServer::OnKavioGetFwChecksums(int board, int target)
{
    WithBoard(board, kIdleWizard, [&](CZENTABoard& object) {
        if (theApp_G.m_serviceSettings.GetBoardIsSerialProtocol2(board))
            QueryDeviceInformation(object, target, false);
        else
            object.SendQueryArbxCalcChecksum(static_cast<unsigned char>(target));
    });
}

void CBoardZBSDKServer::OnKavioGetFwUpgradeInfo(int board)
{
    bool known = false;
    WithBoard(board, Checks{}, [&](CZENTABoard&) { known = true; });
    if (!known)
        return;
    static const struct {
        const wchar_t* section;
        int target;
        int sector;
    } kEntries[] = {
        {L"KAVIO_MASTER_BOOT", KAVIO_MASTER, KAVIO_FW_BOOTLOADER},
        {L"KAVIO_MASTER_USER", KAVIO_MASTER, KAVIO_FW_APPLICATION},
        {L"KAVIO_CAMERA_USER", KAVIO_CAMERA_0, KAVIO_FW_APPLICATION},
        {L"KAVIO_CAMERA_BOOT", KAVIO_CAMERA_0, KAVIO_FW_BOOTLOADER},
    };
    for (const auto& entry : kEntries) {
        int first = 0, second = 0;
        theApp_G.m_serviceSettings.GetUpgradingFwDeviceInfo(CAtlString(entry.section), &first, &second, nullptr);
        SendKavioFwUpgradeInfo(entry.target, entry.sector, first, second);
    }
}

void CBoardZBSDKServer::OnCheckDeviceUpgrade(int board, int address)
{
    const DeviceAddress device = SplitAddress(address);
    m_delayedWork->Post(0, [board, device] {
        WithCheckedFirmwareFile(board, [&](CZENTABoard& object, const CZENTABoard::FirmwareFileCheck& checked) {
            object.CheckDeviceUpgrade(device.type, device.number, device.item, checked);
        });
    });
}

void CBoardZBSDKServer::OnBeginDeviceFlashWizard(int board, int address)
{
    const DeviceAddress device = SplitAddress(address);
    m_delayedWork->Post(0, [board, device] {
        WithCheckedFirmwareFile(board, [&](CZENTABoard& object, const CZENTABoard::FirmwareFileCheck& checked) {
            object.OnBeginDeviceFlashWizard(device.type, device.number, device.item, checked);
        });
    });
}

void CBoardZBSDKServer::OnCheckForFWUpdates(int board, int kind)
{
    WithBoard(board, Checks{}, [&](CZENTABoard& object) { object.CheckForFWUpdates(kind); });
}
