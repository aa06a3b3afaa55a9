// The board's controller identification and its no-response recovery (data thread), its identity
// answers, and the device-state and capability reports it passes on to clients.

#include <algorithm>
#include <vector>

#include "BoardSettingFlags.h"
#include "BoardModels.h"
#include "CBoardRouter.h"
#include "BoardHardwareParameters.h"
#include "CBoardZBSDKServer.h"
#include "CMultiPointContactHandler.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "IZBConnection.h"
#include "ServiceLog.h"
#include "ServiceMessages.h"
#include "ZBrdSDK.h"

namespace {

// The settings' largest orientation grid.
constexpr size_t kIdentityMaxOrientationPoints = 80;
// Time-outs of a silent serial line that cycle the baud setting before a reset.
constexpr int kBaudCycles = 3;

bool IsBellagon(unsigned char model)
{
    return CSerialProtocol2StreamAnalyzer::IsBellagonFamilyBasedOnModelNumber(model);
}

// Sets a never-set "IsDoHover" (-1) to `value`, in memory.
void DefaultHover(int board, int value)
{
    if (ServiceSettings().GetBoardIsDoHover(board) == -1)
        ServiceSettings().SetBoardIsDoHover(board, value);
}

const wchar_t* FrameModeName(unsigned char mode)
{
    switch (mode) {
    case 1:
        return L"55_AA_DATA";
    case 2:
        return L"55_DATA_AA";
    case 3:
        return L"CSL_DATA_CSH (Checksum)";
    case 4:
        return L"AA_AA_DATA";
    default:
        return L"UNKNOWN";
    }
}

unsigned int BoardSizeMessage(int code)
{
    switch (code) {
    case -1:
        return IDS_SIZE_NO_DIP_SWITCHES;
    case 0:
        return IDS_SIZE_INVALID_DIP_SWITCHES;
    case 1:
        return IDS_SIZE_47;
    case 2:
        return IDS_SIZE_60;
    case 3:
        return IDS_SIZE_72;
    default:
        return IDS_SIZE_NOT_DEFINED;
    }
}

}  // namespace

// --- model number ---

void CZENTABoard::OnModelNumber(CAtlString modelText, unsigned char, unsigned char modelNumber, bool isNewModel)
{
    m_nAdapterMissingCount = 0;
    if (isNewModel) {
        if (modelText.IsEmpty())
            modelText = GetModelString(modelNumber);
        ZBLOG(ZBLOG_SERVICE, IDS_HARDWARE_MODEL, m_strFriendlyPortName.GetString(), modelText.GetString());
        ApplyModelSettings(modelNumber);
        // The road's rules by model follow the model now known.
        std::atomic_store(&m_pointerSettings, ReadPointerSettings());
    }
    if (modelNumber == kWallCameraModel)
        JoinCameraGroup();
    const BOARD_STATUS status = GetBoardStatus();
    if (status == BOARD_STATUS_NOT_RESPONDING || status == BOARD_STATUS_USB_UNPLUGGED)
        ChangeBoardStatus(BOARD_STATUS_OPEN);
}

void CZENTABoard::ApplyModelSettings(unsigned char model)
{
    CServiceSettings& settings = ServiceSettings();
    const int board = m_nBoardNumber;
    const bool bellagon = IsBellagon(model);
    auto chooseMapper = [this](IToolMapper* mapper) {
        std::lock_guard<std::mutex> guard(m_toolMapLock);
        if (!m_pToolMapper)
            m_pToolMapper.reset(mapper);
        else
            delete mapper;
    };
    if (model == kPodiumModel) {
        DefaultHover(board, 1);
    } else if (model == kCameraBarModel) {
        DefaultHover(board, 0);
        SendSetMultiPointerMode();
    } else if (model == 142) {
        DefaultHover(board, 0);
        if (const int mode = settings.GetBoardPenFingerMode(board))
            SendSetFingerPenMode(mode);
        settings.SetBoardOrientPrecision(board, 0);
        settings.SaveBoardOrientPrecision(board);
    } else if (bellagon) {
        SendSetMultiPointerMode();
        SendSetFingerPenMode(settings.GetBoardPenFingerMode(board));
    } else if (model == 152 || model == 154) {
        // The device's own mode becomes the board's setting, then the device is told it again.
        const unsigned short number = static_cast<unsigned short>(board);
        settings.SetMultiPointerModeSetting(number, GetDeviceMultiPointerMode());
        settings.SaveMultiPointerModeSetting(number);
        SendSetMultiPointerMode();
        if (model == 154 && !m_pToolMapper)
            chooseMapper(new CModeContactToolMapper());
    } else if (CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnModelNumber(model) || model == 167) {
        if (!m_pToolMapper)
            chooseMapper(new CToolModeToolMapper());
    } else if (model == 143) {
        if (!m_pToolMapper)
            chooseMapper(new CModeContactToolMapper());
    }
    if (settings.GetBoardStableCalibratePoints(board) == -1)
        settings.SetBoardStableCalibratePoints(board, bellagon ? 40 : 5);
    if (settings.GetBoardChangeForCalibratePoints(board) == -1)
        settings.SetBoardChangeForCalibratePoints(board, bellagon ? 2 : 20);
    const bool hover = settings.GetBoardIsDoHover(board) == 1;
    if (settings.GetBoardIsSerialProtocol2(board))
        CSerialProtocol2StreamAnalyzer::SetHover(hover);
    else {
        CZENTABoardStreamAnalyzer::SetHover(hover);
        SendSetDiagHoverCmd(hover);
    }
    if (model == kCameraBarModel && !settings.GetBoardIsArbalor(board))
        ZBLOG(ZBLOG_SERVICE, IDS_KAVIO_DETECTED, m_strFriendlyPortName.GetString());
    ChangeBoardFlag(settings, board, &CServiceSettings::GetBoardIsArbalor, &CServiceSettings::SetBoardIsArbalor,
            &CServiceSettings::SaveBoardIsArbalor, model == kCameraBarModel);
    ChangeBoardFlag(settings, board, &CServiceSettings::GetBoardIsDravium, &CServiceSettings::SetBoardIsDravium,
            &CServiceSettings::SaveBoardIsDravium, model == kPodiumModel);
    theApp_G.m_oldWndSDK.OnHardwareChange(static_cast<unsigned short>(board));
    const bool headFilter = GetModelNumber() == kCameraBarModel;
    for (unsigned short i = 0; i < 3; ++i)
        GetContactHandler(i)->EnableHeadFilter(headFilter);
    ReloadMultiPointSettings();
    UpdateSpikeFilter();
}

void CZENTABoard::UpdateSpikeFilter()
{
    CServiceSettings& settings = ServiceSettings();
    const unsigned char model = GetModelNumber();
    // Firmware before 7.23 of these controllers needs the filter whatever the setting.
    const bool forced = (model == 128 || model == 129 || model == 130 || model == 133) &&
                        settings.GetLumetaVersion(m_nBoardNumber) < 0x0717;
    const bool on = forced || settings.GetBoardEnableSpikeFilter(m_nBoardNumber);
    m_bSpikeFilterOn.store(on);
    for (unsigned short i = 0; i < 3; ++i)
        GetContactHandler(i)->EnableSpikeFilter(on);
}

// --- no response ---

void CZENTABoard::OnModelNumberTimeout()
{
    if (IsStatusCheckerPaused())
        return;
    CServiceSettings& settings = ServiceSettings();
    const int board = m_nBoardNumber;
    const BOARD_STATUS status = GetBoardStatus();
    if (status != BOARD_STATUS_ANALYSING_DATA && status != BOARD_STATUS_NO_DATA &&
        status != BOARD_STATUS_USB_UNPLUGGED) {
        ZBLOG(ZBLOG_SERVICE, IDS_CANNOT_WRITE_CONTROLLER, m_strFriendlyPortName.GetString());
        ChangeBoardStatus(BOARD_STATUS_NOT_RESPONDING);
    }
    const bool ownProtocol = settings.GetBoardIsSerialProtocol2(board) || settings.GetBoardIsWirelessSlate(board);
    if (!settings.GetBoardIsAutoDetectCommState(board)) {
        if (m_bNoResponseResetDone)
            return;
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%s:  Board not responding. IsAutoDetectCommState = FALSE. Trying to reset...",
                   m_strFriendlyPortName.GetString());
        ResetConnection();
        m_bNoResponseResetDone = true;
        return;
    }
    if (settings.GetBoardIsHID(board)) {
        // The USB adapter in front of a silent legacy line leaves its serial mode.
        if (!ownProtocol)
            SendSetUSBSerialMode(false);
        return;
    }
    if (m_nNoResponseCount >= kBaudCycles) {
        if (!ownProtocol) {
            ZBDEBUGLOG(ZBLOG_DEBUG, L"Board still not responding.  Trying to reset...");
            ResetConnection();
        }
        m_nNoResponseCount = 0;
        return;
    }
    ++m_nNoResponseCount;
    if (status == BOARD_STATUS_NO_DATA)
        return;
    ZBDEBUGLOG(ZBLOG_DEBUG, L"Board not responding.  Toggling baud settings...");
    int baud = 0;
    unsigned char byteSize = 0, parity = 0, stopBits = 0;
    if (!m_pPort || !m_pPort->CycleNextPortBaudRate(&baud, &byteSize, &parity, &stopBits))
        return;
    // The setting the cycle made, not what the line reads back (it may keep no parity).
    tagPORTINFO port = settings.GetBoardPortInfo(board);
    port.BaudRate = static_cast<uint32_t>(baud);
    port.ByteSize = byteSize;
    port.Parity = parity;
    port.StopBits = stopBits;
    LogBaudRate(port, 0);
    settings.SetBoardIsSerialProtocol2(board, port.BaudRate == kBaudProtocol2);
    settings.SaveBoardIsSerialProtocol2(board);
}

void CZENTABoard::ResetConnection()
{
    CServiceSettings& settings = ServiceSettings();
    const int board = m_nBoardNumber;
    const bool plugAndPlay = settings.GetBoardIsDoPNPEnumerate(board);
    settings.SetBoardIsDoPNPEnumerate(board, true);
    settings.SetBoardIsDoAutoDetectCommStateNextOpen(board, true);
    InitializeConnection();
    settings.SetBoardIsDoPNPEnumerate(board, plugAndPlay);
}

// --- identification reports ---

void CZENTABoard::OnControllerSWVersion(unsigned short version)
{
    ZBLOG(ZBLOG_SERVICE, IDS_FIRMWARE_VERSION, m_strFriendlyPortName.GetString(), version >> 8, version & 0xFF);
    ServiceSettings().SetLumetaVersion(m_nBoardNumber, version);
    ServiceSettings().SaveLumetaVersion(m_nBoardNumber);
}

void CZENTABoard::OnControllerSWExtraVersion(unsigned short version)
{
    ZBLOG(ZBLOG_SERVICE, IDS_PRODUCT_FIRMWARE_VERSION, m_strFriendlyPortName.GetString(), version >> 8,
          version & 0xFF);
}

void CZENTABoard::OnControllerHWVersion(wchar_t* text)
{
    ZBLOG(ZBLOG_SERVICE, IDS_HARDWARE_VERSION, m_strFriendlyPortName.GetString(), text ? text : L"");
}

void CZENTABoard::OnChecksum(unsigned short checksum)
{
    ZBLOG(ZBLOG_SERVICE, IDS_CHECKSUM, m_strFriendlyPortName.GetString(), static_cast<unsigned int>(checksum));
}

void CZENTABoard::OnFrameMode(unsigned char mode)
{
    ZBLOG(ZBLOG_SERVICE, IDS_FRAME_MODE, m_strFriendlyPortName.GetString(), FrameModeName(mode));
}

void CZENTABoard::OnBoardSize(int code)
{
    CAtlString line;
    line.Format(L"%s:  %s", m_strFriendlyPortName.GetString(), MyLoadString(BoardSizeMessage(code)).GetString());
    ZBLOG(ZBLOG_SERVICE, IDS_PREFORMATTED, line.GetString());
}

void CZENTABoard::OnUSBDongleDeviceId(unsigned char id)
{
    const int other = id;
    if (other == m_nBoardNumber)
        return;
    CServiceSettings& settings = ServiceSettings();
    // The adapter served another known board before: this one takes over its orientation.
    if (other >= 1 && other <= settings.GetBoardCount() && settings.GetBoardStatus(other) != BOARD_STATUS_OPEN) {
        int width = 0;
        int height = 0;
        if (settings.GetBoardOrientationPoints(other, &width, &height, nullptr, 0) && width > 0 && height > 0) {
            const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
            std::vector<tagCORRECTINFO> points(std::max(kIdentityMaxOrientationPoints, count));
            if (settings.GetBoardOrientationPoints(other, &width, &height, points.data(), 0))
                settings.SetBoardOrientationPoints(m_nBoardNumber, width, height, points.data(), 0);
        }
        settings.SetBoardOrientPrecision(m_nBoardNumber, settings.GetBoardOrientPrecision(other));
        settings.SetBoardDisplayRectangle(m_nBoardNumber, settings.GetBoardDisplayRectangle(other, 0), 0);
        LoadOrientData();
    }
    SendSetUSBDongleId(static_cast<unsigned char>(m_nBoardNumber));
}

void CZENTABoard::OnUSBDongleQCMissing()
{
    if (m_nAdapterMissingCount > 1) {
        ZBLOG(ZBLOG_PROCESSED_DATA, IDS_ADAPTER_NOT_CONNECTED, m_strFriendlyPortName.GetString());
        ChangeBoardStatus(BOARD_STATUS_USB_UNPLUGGED);
    }
    ++m_nAdapterMissingCount;
}

// --- identity answers, device state and capabilities ---

namespace {

// Hardware parameters and int hardware parameters of the device-state reports.
constexpr int kModeSwitchSupportedParameter = ZBSDK_HWP_TOOL_OPERATING_MODE;
constexpr int kHardwareFiltersParameter = ZBSDK_HWP_HARDWARE_FILTERS;
constexpr int kVideoMapParameter = ZBSDK_IHWP_USB_VIDEO_MAP;
constexpr int kSuspendedParameter = ZBSDK_IHWP_CONTROL_DEVICE_SUSPENDED;
constexpr int kProximityParameter = ZBSDK_IHWP_PROXIMITY_CONTROL;

void SendCapability(int board, int capability, bool on)
{
    theApp_G.m_oldWndSDK.SendDeviceCapability(board, static_cast<ZBSDK_BOARD_CAPABILITIES>(capability), on ? 1 : 0);
}

}  // namespace

void CZENTABoard::SetBoardModelNumber(unsigned char model)
{
    CServiceSettings& settings = ServiceSettings();
    const int board = m_nBoardNumber;
    if (settings.GetBoardIsSerialProtocol2(board)) {
        SetProtocol2ModelNumber(model);
        return;
    }
    if (settings.GetBoardIsWirelessSlate(board) || settings.GetBoardIsDraviumRK640(board) ||
        (m_pPort && m_pPort->GetProductFamily() == ZB_FAMILY_TABLE))
        return;
    SetLegacyModelNumber(model);
}

unsigned long CZENTABoard::GetFwCheckSum()
{
    if (ServiceSettings().GetBoardIsSerialProtocol2(m_nBoardNumber))
        return GetArbxCheckSum();
    return GetQCCheckSum();
}

bool CZENTABoard::HasStylusTip()
{
    return ServiceSettings().GetBoardIsWirelessSlate(m_nBoardNumber) || ServiceSettings().GetBoardIsDraviumRK640(m_nBoardNumber);
}

void CZENTABoard::OnUpdateBatteryStatus(int a, int b)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendBatteryStateUpdate(a, b);
}

void CZENTABoard::OnUpdateFulcraStatus(int a, int b)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendFulcraStateUpdate(a, b);
}

void CZENTABoard::OnGetFulcraStateUpdate() {}

void CZENTABoard::OnGetBatteryStateUpdate()
{
    if (ServiceSettings().GetBoardIsWirelessSlate(m_nBoardNumber))
        ShouldUpdateBatteryStatus(true);
}

void CZENTABoard::OnGetStylusTipStateUpdate()
{
    if (!HasStylusTip())
        return;
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendStylusTipStateUpdate(m_nBoardNumber, ServiceSettings().GetBoardTipPressure(m_nBoardNumber));
}

void CZENTABoard::OnStylusTipConfigChange(int pressure)
{
    if (HasStylusTip())
        ServiceSettings().SetBoardTipPressure(m_nBoardNumber, pressure);
}

void CZENTABoard::OnPenTrayExists(bool exists)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendPenTrayExists(m_nBoardNumber, exists);
}

void CZENTABoard::OnArbxCalibration(unsigned char* data, int length)
{
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendKavioCalibrationData(data, length);
}

void CZENTABoard::OnUpdateBellagonBatteryStatus(int pen)
{
    const int status = GetBellagonBatteryStatus(pen);
    if (CBoardZBSDKServer* server = SdkServer())
        server->SendBellagonBatteryStatus(m_nBoardNumber, pen, status);
}

void CZENTABoard::OnToolOperatingModeSupported()
{
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Mode switch supported", m_strFriendlyPortName.GetString());
    SendBoardHardwareParameter(m_nBoardNumber, kModeSwitchSupportedParameter, 1.0);
}

void CZENTABoard::OnBoardEnableHardwareFilters(bool on)
{
    SendBoardHardwareParameter(m_nBoardNumber, kHardwareFiltersParameter, on ? 1.0 : 0.0);
}

void CZENTABoard::OnBoardOrientPointCorrectionEnabled(bool enabled)
{
    ServiceSettings().SetBoardOrientPointCorrectionEnabled(m_nBoardNumber, enabled);
    ZBDEBUGLOG(ZBLOG_DEBUG, L"%s: OnBoardOrientPointCorrectionEnabled - %d", m_strFriendlyPortName.GetString(),
               enabled ? 1 : 0);
}

void CZENTABoard::OnPenFingerMode(int mode)
{
    if (!ServiceSettings().GetBoardIsSerialProtocol2(m_nBoardNumber))
        return;
    ServiceSettings().SetBoardPenFingerMode(m_nBoardNumber, mode);
    ServiceSettings().SaveBoardPenFingerMode(m_nBoardNumber);
    SendSetFingerPenMode(mode);
}

void CZENTABoard::OnDeviceCapabilityDualTouch(bool on)
{
    SendCapability(m_nBoardNumber, ZBSDK_BC_DUAL_TOUCH, on);
}

void CZENTABoard::OnDeviceCapability25PtCalibration(bool on)
{
    SendCapability(m_nBoardNumber, ZBSDK_BC_25_POINT_CALIBRATION, on);
}

void CZENTABoard::OnDeviceCapabilityAsicCameraImplementation(bool on)
{
    SendCapability(m_nBoardNumber, ZBSDK_BC_ASIC_CAMERA, on);
}

void CZENTABoard::OnDeviceCapabilityProximityImplementation(bool on)
{
    SendCapability(m_nBoardNumber, ZBSDK_BC_PROXIMITY, on);
}

void CZENTABoard::OnUsbAndVideoMap(unsigned char a, unsigned char b, unsigned char c)
{
    auto map = [](unsigned char code) {
        return static_cast<unsigned int>(CBoardZBSDKServer::MapHardwareVideoPortToSDKVideoPort(code)) & 0xFF;
    };
    SendBoardIntHardwareParameter(m_nBoardNumber, kVideoMapParameter, map(a) | map(b) << 8 | map(c) << 16);
}

void CZENTABoard::OnControlDeviceSuspended(unsigned char value)
{
    SendBoardIntHardwareParameter(m_nBoardNumber, kSuspendedParameter, value);
}

void CZENTABoard::OnProximityControl(unsigned char value)
{
    SendBoardIntHardwareParameter(m_nBoardNumber, kProximityParameter, value);
}

void CZENTABoard::SetGestureAspectRatioFromSettings()
{
    m_pMultiPointHandler->OnBellagonAspectRatio(ServiceSettings().GetBoardBellagonAspectRatio(m_nBoardNumber));
}

void CZENTABoard::OnBellagonCalibrationDone()
{
    ZBDEBUGLOG(ZBLOG_DEBUG, L"Deleting previous Veraze configuration");
    CServiceSettings& settings = ServiceSettings();
    int width = 0;
    int height = 0;
    if (settings.GetBoardOrientationPoints(m_nBoardNumber, &width, &height, nullptr, 0))
        settings.DeleteBoardOrientationPoints(m_nBoardNumber, width, height, 0);
    LoadOrientData();
    OnBoardOrientPointCorrectionEnabled(false);
}
