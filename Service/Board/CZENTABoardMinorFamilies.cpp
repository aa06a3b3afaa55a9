// Packets of the device families with analysers of their own (slate, pen display, table, touch
// frame): which analyser takes which report, the slate's connection watch, the touch frame's
// command pacing, and the checks after every packet.

#include <algorithm>

#include "CBoardRouter.h"
#include "CGlobals.h"
#include "CZBIOPacket.h"
#include "CZENTABoard.h"
#include "IZBConnection.h"
#include "IDeviceClock.h"
#include "ServiceLog.h"

namespace {

constexpr uint32_t kPacketSerialSwitchCheckMs = 500;
constexpr unsigned char kPenDisplayXYReport = 2;
constexpr unsigned char kPenDisplayButtonReport = 4;

// Touch-frame report modes, and the HID usage of the frames that keep their own.
constexpr unsigned char kTouchReportMode = 6;
constexpr unsigned char kOwnReportMode = 0;
constexpr uint16_t kOwnModeUsage = 1;
constexpr uint16_t kOwnModeUsagePage = 0xFFA0;

}  // namespace

bool CZENTABoard::IsMinorFamily(ZB_PRODUCT_FAMILY family)
{
    switch (family) {
    case ZB_FAMILY_PEN_DISPLAY:
    case ZB_FAMILY_PEN_DISPLAY_SECOND:
    case ZB_FAMILY_TABLE:
    case ZB_FAMILY_TOUCH_FRAME:
        return true;
    default:
        return false;
    }
}

void CZENTABoard::MinorFamilyDataIn(MinorInput input, const unsigned char* bytes, int count)
{
    const unsigned int length = count > 0 ? static_cast<unsigned int>(count) : 0;
    switch (input) {
    case MinorInput::Slate:
        CWirelessSlateStreamAnalyzer::DataIn(bytes, length);
        break;
    case MinorInput::PenDisplayXY:
        XYDataIn(bytes, length);
        break;
    case MinorInput::PenDisplayButtons:
        ButtonDataIn(bytes, length);
        break;
    case MinorInput::Table:
        CZENTATableStreamAnalyser::DataIn(bytes, length);
        break;
    case MinorInput::TouchFrame:
        CFarpaneStreamProtocolAnalyzer::DataIn(bytes, length);
        break;
    }
}

bool CZENTABoard::ProcessMinorFamilyData(MinorInput input)
{
    switch (input) {
    case MinorInput::Slate:
        return ProcessDataWS() != 0;
    case MinorInput::PenDisplayXY:
        return XYProcessData() != 0;
    case MinorInput::PenDisplayButtons:
        return ButtonProcessData() != 0;
    case MinorInput::Table:
        return ProcessDataTable();
    case MinorInput::TouchFrame:
        return ProcessFarpaneData() != 0;
    }
    return false;
}

void CZENTABoard::InitializeTouchFrame(unsigned char reportMode)
{
    CFarpaneStreamProtocolAnalyzer::Initialize(reportMode);
}

void CZENTABoard::SendDueTouchFrameCommands()
{
    SendDueCommands();
}

unsigned long CZENTABoard::MinorFamilyWaitMs(unsigned long idleMs)
{
    if (!m_pPort || m_pPort->GetProductFamily() != ZB_FAMILY_TOUCH_FRAME)
        return idleMs;
    const long due = NextCommandDelayMs();
    return due < 0 ? idleMs : std::min(idleMs, static_cast<unsigned long>(due));
}

void CZENTABoard::SlateIdleCheck()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    if (!settings.GetBoardIsVerifyBluetoothConnection(m_nBoardNumber))
        return;
    const BOARD_STATUS status = GetBoardStatus();
    if (status == BOARD_STATUS_OPEN) {
        if (!VerifyCounterCheck()) {
            ChangeBoardStatus(BOARD_STATUS_DEVICE_NOT_PRESENT);
            ZBDEBUGLOG(ZBLOG_VERBOSE, L"%s: Status: Disconnecting.", m_strFriendlyPortName.GetString());
        }
        VerifyBluetoothConnection(true);
        return;
    }
    // A slate that is not open is looked for until it answers.
    if (status != BOARD_STATUS_DEVICE_NOT_PRESENT)
        ChangeBoardStatus(BOARD_STATUS_DEVICE_NOT_PRESENT);
    VerifyBluetoothConnection(false);
}

unsigned char CZENTABoard::TouchFrameReportMode() const
{
    const uint16_t product = m_pPort ? m_pPort->GetUSBProductID() : 0;
    const bool ownMode = m_pPort && m_pPort->GetHIDUsage() == kOwnModeUsage &&
                         m_pPort->GetHIDUsagePage() == kOwnModeUsagePage && (product == 0x66 || product == 0x67);
    return ownMode ? kOwnReportMode : kTouchReportMode;
}

void CZENTABoard::DispatchMinorFamilyPacket(ZB_PRODUCT_FAMILY family, CZBIOPacket& packet)
{
    const bool penDisplay = family == ZB_FAMILY_PEN_DISPLAY || family == ZB_FAMILY_PEN_DISPLAY_SECOND;
    MinorInput input = MinorInput::TouchFrame;
    if (m_bIsWirelessSlate) {
        input = MinorInput::Slate;
    } else if (penDisplay) {
        const unsigned char reportId = packet.GetReportID();
        if (reportId != kPenDisplayXYReport && reportId != kPenDisplayButtonReport)
            return;
        input = reportId == kPenDisplayXYReport ? MinorInput::PenDisplayXY : MinorInput::PenDisplayButtons;
    } else if (family == ZB_FAMILY_TABLE) {
        input = MinorInput::Table;
    }
    // Only the table's analyser takes its bytes without the report id.
    if (input == MinorInput::Table)
        MinorFamilyDataIn(input, packet.GetDataWithoutReportID(), packet.GetDataSizeWithoutReportID());
    else
        MinorFamilyDataIn(input, packet.GetDataWithReportID(), packet.GetDataSizeWithReportID());
    if (ContactEventsPaused())
        return;  // the bytes wait in their queue for a later packet
    if (family == ZB_FAMILY_PEN_DISPLAY_SECOND && !m_bIsWirelessSlate && !GetPBoard())
        LinkPenDisplayBoard();
    const bool valid = ProcessMinorFamilyData(input);
    // The second interface serves another board's pen display: its data say nothing of its status.
    if (family != ZB_FAMILY_PEN_DISPLAY_SECOND)
        TakeDataVerdict(valid);
}

void CZENTABoard::LinkPenDisplayBoard()
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    // The router detaches boards under this lock; a board found here stays until it is released.
    CCriticalSectionProtectScope lock(&theApp_G.m_boardRouter.GetBoardObjectCS());
    const int paired = settings.FindBoardNumberFromDevicePathAndPresent(m_pPort->GetAssociatedDevicePath());
    if (paired > 0)
        SetPBoard(settings.GetBoardCZENTABoardPtr(paired));
}

void CZENTABoard::AfterPacketChecks()
{
    // The handlers' filters are on exactly when this flag is (UpdateSpikeFilter): no handler lock
    // is taken per packet while the filter is off.
    if (m_bSpikeFilterOn.load(std::memory_order_relaxed))
        CheckSpikeFilter();
    // The switch's checks look for the display control window over a socket.
    const uint32_t now = TickCountMS();
    if (now - m_dwLastPacketSerialSwitchCheck >= kPacketSerialSwitchCheckMs) {
        m_dwLastPacketSerialSwitchCheck = now;
        CheckSerialSwitch();
    }
}


