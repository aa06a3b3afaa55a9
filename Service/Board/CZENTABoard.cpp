#include "CZENTABoard.h"

#include "CBoardRouter.h"
#include "CBoardToolsLauncher.h"
#include "CDeviceList.h"
#include "CDeviceSearch.h"
#include "CGlobals.h"
#include "CZBIOPacket.h"
#include "FamilyProcedures.h"
#include "GuardedText.h"
#include "IDeviceClock.h"
#include "IZBConnection.h"
#include "IZBEnumerator.h"
#include "LegacyWindowMessages.h"
#include "NamedCodes.h"
#include "RemoteBoard.h"
#include "ServiceLog.h"
#include "WinTime.h"
#include "WindowMessages.h"

namespace {

// The diagnostics program's message of button 1 down; up, then the other buttons follow.
constexpr int kTestButtonMsg = 18;
// The button value of a two-button hold to the socket applications.
constexpr unsigned short kTwoButtonHoldAction = 20;
// An orientation under way is asked this often to stop, this far apart.
constexpr int kStopOrientAttempts = 5;
constexpr DWORD kStopOrientPauseMs = 10;
// The virtual tool of the black pen, the Pellion tray's pen until it reports another.
constexpr unsigned long kBlackPenVirtualTool = 2;
// The legacy controller's range until it reports its own.
constexpr long kLegacyFullScale = 4095;
// Results of IZBConnection::Open.
constexpr int kOpenSucceeded = 0;
constexpr int kOpenDeviceNotFound = 2;
constexpr int kOpenNoPermission = 3;
constexpr int kOpenNoUsb2Controller = 4;

// The fixed display names of model numbers.
const NamedCode kModelNames[] = {
    {0x80, L"QC4"},
    {0x81, L"QC5"},
    {0x82, L"QC6"},
    {0x83, L"Vantor (QC4)"},
    {0x84, L"QC6 8N1"},
    {0x85, L"ZB290 (QC7)"},
    {0x86, L"LOFTER"},
    {0x87, L"ZENTA Podium"},
    {0x88, L"ROOM CONTROL"},
    {0x89, L"ZIZOV30"},
    {0x8A, L"Tunewell"},
    {0x8B, L"Kavio (QC8)"},
    {0x8C, L"Serial Switch"},
    {0x40, L"QT310"},
    {0x46, L"QT410"},
    {0x41, L"RK180"},
    {0x42, L"RK260"},
    {0x43, L"RK270"},
    {0x45, L"RK318W"},
    {0x96, L"W510"},
    {0x9F, L"ZB270"},
    {0xA2, L"ZBID Overlay 230 series"},
    {0xA6, L"Beamora 50xe"},
};

const wchar_t* const kStatusTexts[] = {
    L"BOARD_OPEN",
    L"BOARD_CLOSED",
    L"BOARD_DEVICE_IN_USE",
    L"BOARD_DEVICE_NOT_FOUND",
    L"BOARD_DEVICE_NOT_PRESENT",
    L"BOARD_NO_DATA",
    L"BOARD_ANALYZING_DATA",
    L"BOARD_NOT_RESPONDING",
    L"BOARD_DISABLED",
    L"BOARD_USB_UNPLUGGED",
    L"BOARD_ERROR",
    L"BOARD_CALIBRATION_NEEDED",
    L"BOARD_OPEN_PRIVATE",
    L"BOARD_LIMITED_FUNCTIONALITY",
};

}  // namespace

CZENTABoard::CZENTABoard(int boardNumber)
    : m_nBoardNumber(boardNumber),
      m_pPort(nullptr),
      m_uPlasmaControlMsg(RegisterWindowMessage(L"ZENTA_PLASMA_CONTROL_MSG")),
      m_capturedWhole(theApp_G.m_oldWndSDK.CapturedWholeFlag(boardNumber))
{
    SetThreadName("board-data");
    CServiceSettings& settings = ServiceSettings();
    m_strFriendlyPortName = OwnCopy(settings.GetBoardFriendlyPortName(boardNumber));
    if (!IsRemoteBoard(boardNumber))
        m_pPort = settings.GetBoardIZBConnectionPtr(boardNumber);
    ConfigureAnalyzers();
    // The contact handlers' touch and hold is switched on by the service's setting.
    if (settings.GetTouchHold() != 0)
        CContactHandler::EnableTouchHold(true);
    m_lastDataMs.store(DeviceNowMs());
    ClearControlVariables();
    UpdateTiledMode();
    SetRawInputPoster([this] { m_dataThreadWork.Set(); });
    SetLegacyRawInputPoster([this] { m_dataThreadWork.Set(); });
    m_commandStrips.RestoreCommandStrips(this);
    // The strips ask for the filter at each point: the board replaces it when new data comes.
    m_commandStrips.SetEdgeFilter([this](const tagPOINT& in, tagPOINT& out) { return EdgeFilterPoint(in, out); });
    AddToPointerMap();
}

CZENTABoard::~CZENTABoard()
{
    // The data thread and the start-up tests use this object: end them before anything is taken
    // down.
    Stop();
    Join();
    StopStartUpTests();
    StopMultiPointGestures();
}

void CZENTABoard::ConfigureAnalyzers()
{
    CServiceSettings& settings = ServiceSettings();
    const int board = m_nBoardNumber;
    if (m_pPort) {
        const bool usb = m_pPort->GetPortType() != ZB_PORT_PROLIFIC && settings.GetBoardIsUSB(board);
        SetIsUsb(usb);
        SetLegacyIsUsb(usb);
    }
    SetProjected(settings.GetBoardIsProjected(board));
    m_bIsSerialProtocol2 = settings.GetBoardIsSerialProtocol2(board);
    m_bIsWirelessSlate = settings.GetBoardIsWirelessSlate(board);
    const bool checksum = settings.GetBoardIsDoChecksum(board);
    SetPreferredFrameMode(checksum ? FRAME_MODE_CHECKSUM : FRAME_MODE_55_AA_DATA);
    SetQCXMode(checksum ? 6 : 4);
    SetBaudRate(!settings.GetBoardIsHID(board) && settings.GetBoardIsAutoDetectCommState(board) &&
                    settings.GetBoardIsSwitchTo8N1(board),
                4);
    ApplyLegacyTuningSettings();
}

// --- data thread ---

int CZENTABoard::Run()
{
    ZBDEBUGLOG(ZBLOG_DEBUG, L"ZENTA Board Service - Data Thread board %d", m_nBoardNumber);
    if (m_pPort) {
        // A stop does not wait for a line speed detection under way.
        m_pPort->SetDetectionStopEvent(GetStopEvent().GetNativeEvent());
        // A device that goes away is opened again, with the board's settings, once it is back.
        for (;;) {
            RunOpen();
            InitializeConnection();
            if (GetStopEvent().IsSet() || RunBoards())
                break;
            ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: The device has gone; it is opened again when it is back.",
                       m_strFriendlyPortName.GetString());
            Close();
            ChangeBoardStatus(BOARD_STATUS_DEVICE_NOT_PRESENT);
        }
        ChangeBoardStatus(BOARD_STATUS_CLOSED);
        Close();
        m_pPort->SetDetectionStopEvent(nullptr);
    } else {
        RunRemoteBoards();
        ChangeBoardStatus(BOARD_STATUS_CLOSED);
    }
    return 0;
}

void CZENTABoard::RunOpen()
{
    tagLINUX_EVENT_HANDLE* stop[] = {GetStopEvent().GetNativeEvent()};
    while (!Open()) {
        if (CThreadBase::WaitForEvents(stop, 1, kOpenRetryMs) == 0)
            return;
    }
}

bool CZENTABoard::RunBoards()
{
    // A projector's connection is never opened: it has no read event to wait on.
    const bool reads = m_pPort->GetProductFamily() != ZB_FAMILY_PROJECTOR;
    const int portType = m_pPort->GetPortType();
    const bool line = reads && (portType == ZB_PORT_SERIAL || portType == ZB_PORT_PROLIFIC);
    tagLINUX_EVENT_HANDLE* handles[] = {GetStopEvent().GetNativeEvent(), m_dataThreadWork.GetNativeEvent(),
                                        reads ? m_pPort->GetReadEvent() : nullptr};
    const unsigned long count = reads ? 3 : 2;
    for (;;) {
        // Only the steps this board's idle call runs may shorten its wait.
        const unsigned long legacyMs = RunsLegacyChecks() ? FlashWizardWaitMs(kIdleTimeoutMs) : kIdleTimeoutMs;
        const unsigned long protocolMs = m_bIsSerialProtocol2 ? StatusRequestWaitMs(legacyMs) : legacyMs;
        const unsigned long waitMs = DragAssistWaitMs(MinorFamilyWaitMs(protocolMs));
        const int index = CThreadBase::WaitForEvents(handles, count, waitMs);
        if (index == CThreadBase::WAIT_TIMEOUT_RESULT) {
            if (line && !m_pPort->IsOpen())
                return false;
            if (!PlayDueHeldUp())
                OnIdle();
            continue;
        }
        if (index == 1) {
            DoDataThreadWork();
            continue;
        }
        if (index != 2)
            return true;  // stopped, or the wait failed
        while (CZBIOPacket* packet = m_pPort->Read()) {
            OnReadEvent(packet);
            delete packet;
            if (GetStopEvent().IsSet())
                return true;
        }
        PlayDueHeldUp();
    }
}

void CZENTABoard::DoDataThreadWork()
{
    m_dataThreadWork.Reset();
    // Client raw input is decoded here, but it says nothing about the device's state.
    ProcessDataSP2();
    ProcessRawInput();
    ApplyPendingLegacyTuning();
    ApplyPendingPointerMap();
    ApplyPendingFilterSettings();
    ApplyPendingContactWork();
}

void CZENTABoard::RunRemoteBoards()
{
    ChangeBoardStatus(m_eRemoteBoardStatus);
    tagLINUX_EVENT_HANDLE* handles[] = {GetStopEvent().GetNativeEvent(), m_dataThreadWork.GetNativeEvent()};
    for (;;) {
        // Reset before the queue is looked at, so an event queued from now on wakes the thread.
        m_dataThreadWork.Reset();
        ApplyPendingFilterSettings();
        ApplyPendingContactWork();
        // A screen capture pauses remote contacts as it pauses a device's.
        if (theApp_G.m_oldWndSDK.ProcessContactEvents())
            ProcessRemoteBoardEvents();
        const unsigned long wait = HasRemoteBoardEvents() ? kRemotePollMs : CThreadBase::WAIT_INFINITE;
        const int index = CThreadBase::WaitForEvents(handles, 2, wait);
        if (index != 1 && index != CThreadBase::WAIT_TIMEOUT_RESULT)
            return;  // stopped, or the wait failed
    }
}

bool CZENTABoard::Open()
{
    if (IsOpen())
        Close();
    if (!m_pPort)
        return false;
    if (m_pPort->GetProductFamily() == ZB_FAMILY_PROJECTOR) {
        ChangeBoardStatus(BOARD_STATUS_OPEN);
        return true;
    }
    if (m_pPort->GetPortType() == ZB_PORT_CAMERA && m_pPort->IsUVCFilterNeeded()) {
        if (m_pPort->IsUVCFilterReinstallNeeded())
            theApp_G.m_toolsLauncher.ReinstallUVCDrivers();
        if (!m_pPort->IsUVCFilterInstalled()) {
            ZBDEBUGLOG(ZBLOG_SERVICE, L"Installing UVC Filter driver...");
            ShowUVCDriverUpdateBubble();
            theApp_G.m_toolsLauncher.StartUVCFilterInstaller();
            return false;
        }
    }
    switch (m_pPort->Open()) {
    case kOpenSucceeded:
        // The silence of the no-data check counts from this open, not from the last connection.
        m_lastDataMs.store(DeviceNowMs());
        SetPacketSize();
        RegisterConnectionHandleNotification();
        ChangeBoardStatus(BOARD_STATUS_ANALYSING_DATA);
        // The tiled mode and orientation data were cleared with the last connection.
        UpdateTiledMode();
        return true;
    case kOpenDeviceNotFound: {
        CServiceSettings& settings = ServiceSettings();
        const bool attached = settings.GetBoardIsHID(m_nBoardNumber) || settings.GetBoardIsUSB(m_nBoardNumber);
        ChangeBoardStatus(attached ? BOARD_STATUS_DEVICE_NOT_PRESENT : BOARD_STATUS_DEVICE_NOT_FOUND);
        return false;
    }
    case kOpenNoPermission:
        ChangeBoardStatus(BOARD_STATUS_DEVICE_IN_USE);
        return false;
    case kOpenNoUsb2Controller:
        if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
            server->SendBubbleNotification(m_nBoardNumber, ZBSDK_BUBBLE_NO_USB2, 0, 0);
        ZBDEBUGLOG(ZBLOG_SERVICE, L"No USB2.0 controller found. This board requires a USB2.0 capable system");
        ChangeBoardStatus(BOARD_STATUS_ERROR);
        return false;
    default:
        ChangeBoardStatus(BOARD_STATUS_ERROR);
        return false;
    }
}

void CZENTABoard::Close()
{
    if (IsOpen()) {
        tagPORTINFO port;
        if (ReadLineSettings(&port))
            ServiceSettings().SetBoardPortInfo(m_nBoardNumber, port);
        ResetMultiPointerMode();
        ResetXYAlignmentCorrectionSuppression();
        ResetBoardToHIDMouseMode();
        m_pPort->Flush();
        m_pPort->Close();
    }
    // A contact under way ends here, so that no button stays pressed.
    HandleLostContact(0);
    EndMultiPointContacts();
    ClearControlVariables();
}

bool CZENTABoard::IsOpen()
{
    return m_pPort && m_pPort->IsOpen();
}

void CZENTABoard::SetPacketSize()
{
    if (!m_pPort)
        return;
    const uint16_t product = m_pPort->GetUSBProductID();
    const bool fixedSize = product == 0x160 || product == 0x142;
    int in = m_pPort->GetUSBHIDInputReportByteLength();
    if (in < 1 && fixedSize)
        in = 64;
    if (in > 1)
        SetInPacketSize(in - 1);
    int out = m_pPort->GetUSBHIDOutputReportByteLength();
    if (out < 1 && fixedSize)
        out = 64;
    if (out > 1)
        SetOutPacketSize(out - 1);
    ZBDEBUGLOG(ZBLOG_DEBUG, L"%s:  HID packet size in %d, out %d", m_strFriendlyPortName.GetString(),
               GetInPacketSize(), GetOutPacketSize());
}

void CZENTABoard::OnIdle()
{
    IdleChecks();
    CheckSerialSwitch();
}

void CZENTABoard::IdleChecks()
{
    if (m_bIsSerialProtocol2) {
        CheckTimeoutsInCommandAckWaitList();
        SendDueStatusRequest();
    }
    if (!m_pPort)
        return;
    const ZB_PRODUCT_FAMILY family = m_pPort->GetProductFamily();
    switch (family) {
    case ZB_FAMILY_SLATE:
        SlateIdleCheck();
        return;
    case ZB_FAMILY_TOUCH_FRAME:
        SendDueTouchFrameCommands();
        return;
    case ZB_FAMILY_PEN_DISPLAY:
    case ZB_FAMILY_PEN_DISPLAY_SECOND:
    case ZB_FAMILY_PROJECTOR:
        return;
    default:
        break;
    }
    if (RunsLegacyChecks()) {
        // The legacy controller's answers that never came, and its periodic queries.
        CheckTimeoutsInWaitList();
        DoStatusChecker();
        CheckFlashWizardPauses();
    }
    if (DeviceNowMs() <= m_lastDataMs.load() + kNoDataMs)
        return;
    ChangeBoardStatus(BOARD_STATUS_NO_DATA);
    if (family == ZB_FAMILY_TABLE) {
        m_lastDataMs.store(DeviceNowMs());
        if (!m_pPort->IsOpen())
            Open();
        return;
    }
    OnModelNumberTimeout();
    m_lastDataMs.store(DeviceNowMs());
}

bool CZENTABoard::RunsLegacyChecks() const
{
    if (!m_pPort || m_bIsSerialProtocol2 || m_bIsWirelessSlate)
        return false;
    switch (m_pPort->GetProductFamily()) {
    case ZB_FAMILY_SLATE:
    case ZB_FAMILY_TOUCH_FRAME:
    case ZB_FAMILY_PEN_DISPLAY:
    case ZB_FAMILY_PEN_DISPLAY_SECOND:
    case ZB_FAMILY_PROJECTOR:
    case ZB_FAMILY_TABLE:
        return false;
    default:
        return true;
    }
}

void CZENTABoard::OnReadEvent(CZBIOPacket* packet)
{
    if (!packet || m_bBlockProcessingInputData.load())
        return;
    const ZB_PRODUCT_FAMILY family = m_pPort ? m_pPort->GetProductFamily() : ZB_FAMILY_LEGACY;
    if (family == ZB_FAMILY_PEN_DISPLAY && packet->GetDataSizeWithReportID() == 4)
        return;
    m_lastDataMs.store(DeviceNowMs());
    if (m_bIsSerialProtocol2) {
        const unsigned char reportId = packet->GetReportID();
        if ((reportId == 2 || reportId == 0) && packet->GetDataSizeWithoutReportID() > 0) {
            CSerialProtocol2StreamAnalyzer::DataIn(packet->GetDataWithoutReportID(),
                                                   static_cast<unsigned int>(packet->GetDataSizeWithoutReportID()));
            if (!ContactEventsPaused())
                ProcessProtocol2Input();
            CheckMultiPointSpikeFilter();
        }
    } else if (m_bIsWirelessSlate || IsMinorFamily(family)) {
        DispatchMinorFamilyPacket(family, *packet);
    } else {
        const int count = packet->GetDataSizeWithoutReportID();
        if (count > 0)
            CZENTABoardStreamAnalyzer::DataIn(packet->GetDataWithoutReportID(), static_cast<unsigned int>(count));
        if (!ContactEventsPaused())
            TakeDataVerdict(ProcessData());
    }
    AfterPacketChecks();
}

bool CZENTABoard::ContactEventsPaused()
{
    // A projected board's bytes wait in the analyser's queue while a screen capture runs.
    return GetProjected() && !theApp_G.m_oldWndSDK.ProcessContactEvents();
}

void CZENTABoard::ProcessProtocol2Input()
{
    const bool result = ProcessDataSP2();
    if (m_pPort && m_pPort->GetProductFamily() == ZB_FAMILY_PEN_DISPLAY_SECOND)
        return;
    TakeDataVerdict(result);
}

void CZENTABoard::TakeDataVerdict(bool valid)
{
    if (!valid) {
        ChangeBoardStatus(BOARD_STATUS_ANALYSING_DATA);
        return;
    }
    switch (GetBoardStatus()) {
    case BOARD_STATUS_OPEN:
    case BOARD_STATUS_NOT_RESPONDING:
    case BOARD_STATUS_DISABLED:
    case BOARD_STATUS_USB_UNPLUGGED:
    case BOARD_STATUS_CALIBRATION_NEEDED:
    case BOARD_STATUS_LIMITED_FUNCTIONALITY:
        break;
    default:
        ChangeBoardStatus(BOARD_STATUS_OPEN);
        break;
    }
}

void CZENTABoard::ClearControlVariables()
{
    ClearPointerRoadState();
    m_nCurrentTool.store(0);
    {
        std::lock_guard<std::mutex> guard(m_penTrayLock);
        m_nLastValidPellionPenTool = kBlackPenVirtualTool;
    }
    m_nNoResponseCount = 0;
    m_bNoResponseResetDone = false;
    m_bPlasma = false;
    // The next connection's orientation builds the tracker again.
    m_pPointerTracker.reset();
    m_bOverlappedBoardMode.store(ServiceSettings().GetOverlappedBoardMode(static_cast<unsigned short>(m_nBoardNumber)));
    SetFullScale(kLegacyFullScale, kLegacyFullScale);
    UpdateDblClickZone();
}

// --- identity and status ---

BOARD_STATUS CZENTABoard::GetBoardStatus()
{
    return ServiceSettings().GetBoardStatus(m_nBoardNumber);
}

const wchar_t* CZENTABoard::GetBoardStatusDesc(BOARD_STATUS status)
{
    const int index = static_cast<int>(status);
    if (index < 0 || index >= static_cast<int>(sizeof(kStatusTexts) / sizeof(kStatusTexts[0])))
        return L"BOARD_STATUS_UNKNOWN";
    return kStatusTexts[index];
}

void CZENTABoard::ChangeBoardStatus(BOARD_STATUS status)
{
    CServiceSettings& settings = ServiceSettings();
    const BOARD_STATUS old = settings.GetBoardStatus(m_nBoardNumber);
    // A client's disabled status stays until a client changes it.
    if (old == status || old == BOARD_STATUS_DISABLED)
        return;
    switch (status) {
    case BOARD_STATUS_CLOSED:
    case BOARD_STATUS_DEVICE_NOT_FOUND:
    case BOARD_STATUS_DEVICE_NOT_PRESENT:
    case BOARD_STATUS_DISABLED:
    case BOARD_STATUS_USB_UNPLUGGED:
        SetCurrentTool(0);
        theApp_G.m_boardRouter.HandleToolChange(this, 0, 0, 0, false, 0, true, TM_UNKNOWN, false);
        theApp_G.m_usageMonitor.MonitorConnectEvent(false);
        break;
    case BOARD_STATUS_OPEN:
    case BOARD_STATUS_CALIBRATION_NEEDED:
        theApp_G.m_usageMonitor.MonitorConnectEvent(true);
        break;
    case BOARD_STATUS_NO_DATA:
        // Forget this model so that the controller is identified again.
        if (GetProtocol2ModelNumber() == 153)
            SetProtocol2ModelNumber(0);
        break;
    default:
        break;
    }
    const unsigned char model = GetModelNumber();
    if (status == BOARD_STATUS_OPEN && (model == 152 || model == 143)) {
        // Behind these hubs the controller sleeps with the display.
        IZBEnumerator* enumerator = theApp_G.m_hal.m_pEnumerator;
        const CAtlString path = settings.GetBoardPath(m_nBoardNumber);
        if (enumerator && (enumerator->DoZBConnectionHaveParentsWithThisVIDPID(path, 0x0409, 0x005A) ||
                           enumerator->DoZBConnectionHaveParentsWithThisVIDPID(path, 0x0531, 0x00C1))) {
            ZBDEBUGLOG(ZBLOG_DEBUG, L"-- Enable virtual sleep: %d", m_nBoardNumber);
            SendDeviceControlEx(0, 0, 8, 8);
        } else {
            ZBDEBUGLOG(ZBLOG_DEBUG, L"-- Disable virtual sleep: %d", m_nBoardNumber);
            SendDeviceControlEx(0, 0, 8, 0);
        }
    }
    if (!theApp_G.m_boardRouter.StoreOwnBoardStatus(m_nBoardNumber, status))
        return;
    ZBDEBUGLOG(ZBLOG_SERVICE, L"%s:  STATUS CHANGE from %s to %s", m_strFriendlyPortName.GetString(),
               GetBoardStatusDesc(old), GetBoardStatusDesc(status));
    theApp_G.m_oldWndSDK.OnHardwareChange(static_cast<unsigned short>(m_nBoardNumber));
}

CAtlString CZENTABoard::GetFriendlyPortName()
{
    return OwnCopy(m_strFriendlyPortName);
}

unsigned char CZENTABoard::GetModelNumber()
{
    CServiceSettings& settings = ServiceSettings();
    const int board = m_nBoardNumber;
    const uint16_t product = m_pPort ? m_pPort->GetUSBProductID() : 0;
    const ZB_PRODUCT_FAMILY family = m_pPort ? m_pPort->GetProductFamily() : ZB_FAMILY_LEGACY;
    if (settings.GetBoardIsSerialProtocol2(board))
        return GetProtocol2ModelNumber();
    if (settings.GetBoardIsWirelessSlate(board))
        return m_pPort && product == 129 ? 64 : 70;
    if (settings.GetBoardIsDraviumRK640(board)) {
        if (m_pPort && product == 195)
            return 66;
        if (m_pPort && product == 194)
            return 67;
        if (m_pPort && product == 202)
            return 69;
        return 65;
    }
    if (m_pPort) {
        if (family == ZB_FAMILY_TABLE)
            return 68;
        if (product == 105)
            return 159;
        if (family == ZB_FAMILY_TOUCH_FRAME && (product == 102 || product == 103))
            return 162;
        if (product == 0xB001)
            return 166;
    }
    return GetLegacyModelNumber();
}

CAtlString CZENTABoard::GetModelString(unsigned char model)
{
    const wchar_t* fixed = FindCodeName(kModelNames, model);
    CAtlString text = fixed ? CAtlString(fixed) : CAtlString();
    if (model == 153 && GetCapabilityAsicCameraImplementation())
        return CAtlString(L"ZBX520 (QC15)");
    CDevice row;
    if (ServiceSettings().GetBoardIsSerialProtocol2(m_nBoardNumber) && FindProtocol2ModelRow(model, &row))
        text = row.GetModelName();
    return text;
}

bool CZENTABoard::FindProtocol2ModelRow(unsigned char model, CDevice* row)
{
    IZBEnumerator* enumerator = theApp_G.m_hal.m_pEnumerator;
    if (!enumerator)
        return false;
    CDeviceSearch search;
    search.SetVID(kMakerVendorId);
    search.SetProductFamily(ZB_FAMILY_PROTOCOL2);
    search.SetModelTypeID(model);
    return enumerator->FindDevice(search, *row);
}

CAtlString CZENTABoard::GetHardwareVersion()
{
    CServiceSettings& settings = ServiceSettings();
    if (settings.GetBoardIsSerialProtocol2(m_nBoardNumber))
        return GetProtocol2HardwareVersion();
    if (settings.GetBoardIsWirelessSlate(m_nBoardNumber))
        return m_pPort && m_pPort->GetUSBProductID() == 129 ? CAtlString(L"Skyquill") : CAtlString(L"ZENTA Slate");
    return GetLegacyHardwareVersion();
}

bool CZENTABoard::IsConnectedToPoweredHub()
{
    return m_pPort && m_pPort->IsConnectedToPoweredHub();
}

// --- tools and buttons ---

void CZENTABoard::ReportTestButton(int button, bool down)
{
    // Buttons 1 to 3 report 18 to 23 (down, then up); any other 255.
    const int message = button >= 1 && button <= 3 ? kTestButtonMsg + 2 * (button - 1) + (down ? 0 : 1) : 255;
    OnBoardTestMsg(message, down ? 1 : 0);
}

void CZENTABoard::OnButtonDown(int button)
{
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Button %d down.", PortNameForLog(), button);
    if (IsTesting()) {
        ReportTestButton(button, true);
        return;
    }
    if (std::shared_ptr<SerialSwitch> serialSwitch = GetActiveSerialSwitch())
        serialSwitch->OnButtonDown(button);
}

// A release goes to the active serial switch when one is attached, else to the applications.
void CZENTABoard::OnButtonUp(int button)
{
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Button %d up.", PortNameForLog(), button);
    if (IsTesting()) {
        ReportTestButton(button, false);
        return;
    }
    if (std::shared_ptr<SerialSwitch> serialSwitch = GetActiveSerialSwitch()) {
        serialSwitch->OnButtonUp(button);
        return;
    }
    theApp_G.m_oldWndSDK.HandleButtonPressed(this, static_cast<unsigned short>(button));
}

void CZENTABoard::OnTwoButtonPressAndHold()
{
    if (GetActiveSerialSwitch())
        return;
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Two Button press and hold.", PortNameForLog());
    theApp_G.m_boardRouter.MakeBoardCurrent(this);
    const bool projected = ServiceSettings().GetBoardIsProjected(m_nBoardNumber);
    theApp_G.m_oldWndSDK.SendButtonZBSDKOnly(static_cast<unsigned short>(m_nBoardNumber), projected, 0,
                                             kTwoButtonHoldAction);
    CAtlString type = projected ? L"0" : L"8";
    CAtlString board;
    board.Format(L"%d", m_nBoardNumber);
    theApp_G.m_toolsLauncher.StartOrient(type, board, false);
}

void CZENTABoard::OnUserActivateAlignment()
{
    CBoardToolsLauncher& launcher = theApp_G.m_toolsLauncher;
    for (int attempt = 0; attempt < kStopOrientAttempts && launcher.FindOrientWindow(); ++attempt) {
        launcher.StopOrient();
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%s:  Stop in-progress alignment.", PortNameForLog());
        Sleep(kStopOrientPauseMs);
    }
    ZBDEBUGLOG(ZBLOG_DEBUG, L"%s:  User activate alignment.", PortNameForLog());
    theApp_G.m_boardRouter.MakeBoardCurrent(this);
    if (const HWND legacy = theApp_G.m_oldWndSDK.GetDIDAV50Wnd())
        PostMessage(legacy, kStartOrient, 0, 0);
}

// --- output ---

void CZENTABoard::OnDataOut(unsigned char* bytes, int count, bool useReportId, unsigned char reportId)
{
    if (!m_pPort || !bytes || count <= 0)
        return;
    CZBIOPacket* packet = new CZBIOPacket();
    packet->FillData(bytes, count, false, false);
    if (useReportId)
        packet->SetReportID(reportId);
    m_pPort->Write(packet);
}
