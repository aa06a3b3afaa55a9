// The raw packet trace of the board: every packet exchanged with the controller, with trace flag
// 0x8, unless the connection traces its own traffic.

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "IZBConnection.h"
#include "NamedCodes.h"
#include "ServiceLog.h"

namespace {

// The legacy protocol's message codes.
const NamedCode kMessageNames[] = {
    {17, L"ZB_XY_MSG"},
    {18, L"ZB_XY_FULLSCALE_MSG"},
    {19, L"ZB_QC1_STATUS_MSG"},
    {20, L"ZB_QC4_STATUS_MSG"},
    {22, L"ZB_DIAG_MSG"},
    {23, L"ZB_A2D_STATUS_MSG"},
    {24, L"ZB_BAUD_MSG"},
    {25, L"ZB_QCX_MODE_MSG"},
    {31, L"ZB_QC_INTERNAL_ERROR"},
    {32, L"ZB_FRAME_MODE_MSG"},
    {33, L"ZB_PPS_RATE_MSG"},
    {34, L"ZB_XY_HOVER_MSG"},
    {35, L"ZB_XY_RIGHT_MOUSE_MSG"},
    {36, L"ZB_XY_MIDDLE_MOUSE_MSG"},
    {40, L"ZB_USB_DONGLE_UNPLUGGED_MSG"},
    {128, L"ZB_QBAR_MSG"},
    {129, L"ZB_QBAR_2_MSG"},
    {145, L"ZB_LED_STATUS_MSG"},
    {146, L"ZB_LED_BRIGHTNESS"},
    {148, L"ZB_QC4_SCAN_STATUS_MSG"},
    {149, L"ZB_PND_THRESHOLD_MSG"},
    {164, L"ZB_QC6_STATUS_MSG"},
    {176, L"ZB_JW_CMD"},
    {177, L"ZB_JW_REPORTS"},
    {179, L"ZB_JW_FLASH"},
    {182, L"ZB_JW_RAW_WDTH_HT"},
    {184, L"ZB_JW_BIST"},
    {187, L"ZB_JW_GET_SERIALNUM"},
    {188, L"ZB_JW_SET_SERIALNUM"},
    {192, L"ZB_JW_PXL_REQUEST"},
    {193, L"ZB_JW_PIXELS"},
    {196, L"ZB_JW_ROWDELAY"},
    {197, L"ZB_JW_FRAMEDELAY"},
    {198, L"ZB_JW_STARTCOL_ROW"},
    {199, L"ZB_JW_ATOD_GAIN"},
    {200, L"ZB_JW_CDATA_TOPC"},
    {201, L"ZB_JW_CDATA_FROMPC"},
    {202, L"ZB_JW_CMD_FLASHSTART"},
    {203, L"ZB_JW_CMD_FLASHDATA"},
    {204, L"ZB_JW_CMD_FLASHCSUM"},
    {205, L"ZB_JW_INTEGRATION"},
    {207, L"ZB_JW_FEEDBACK"},
    {209, L"ZB_XY_1_MSG"},
    {210, L"ZB_XY_2_MSG"},
    {211, L"ZB_XY_3_MSG"},
    {212, L"ZB_XY_4_MSG"},
};

}  // namespace

CAtlString CZENTABoard::GetDebugMessageDescription(unsigned char code)
{
    const wchar_t* name = FindCodeName(kMessageNames, code);
    return name ? CAtlString(name) : CAtlString();
}

void CZENTABoard::OnRawPacket(unsigned char* bytes, unsigned int count, bool incoming, bool verboseOnly)
{
    TraceBuffer(bytes, count, incoming, verboseOnly, CAtlString());
}

bool CZENTABoard::PreprocessPacket(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3)
{
    unsigned char payload[] = {c, d1, d2, d3};
    TraceBuffer(payload, sizeof(payload), true, false, GetDebugMessageDescription(c));
    return CZENTABoardStreamAnalyzer::PreprocessPacket(c, d1, d2, d3);
}

bool CZENTABoard::IsTraceBufferImplementedInHAL(bool)
{
    if (!m_pPort)
        return false;
    if (m_pPort->GetBoardNumber() != m_nBoardNumber)
        m_pPort->SetBoardNumber(m_nBoardNumber);
    const int type = m_pPort->GetPortType();
    return type == ZB_PORT_HID || type == ZB_PORT_USB;
}

void CZENTABoard::TraceBuffer(unsigned char* bytes, unsigned int count, bool incoming, bool verboseOnly,
                              const CAtlString& description)
{
    const unsigned long flags = theApp_G.m_serviceSettings.GetTraceFlags();
    if ((flags & ZBLOG_RAW_DATA) == 0 || IsTraceBufferImplementedInHAL(incoming))
        return;
    unsigned char level = 0;
    if (!verboseOnly)
        level = ZBLOG_RAW_DATA;
    else if (flags & ZBLOG_VERBOSE)
        level = ZBLOG_VERBOSE;
    else
        return;
    CAtlString line;
    line.Format(L"%s: RAW DATA %s [", m_strFriendlyPortName.GetString(), incoming ? L"IN  <" : L"OUT\t\t>");
    for (unsigned int i = 0; bytes && i < count; ++i) {
        CAtlString byte;
        byte.Format(i == 0 ? L"0x%02x" : L",0x%02x", bytes[i]);
        line += byte;
    }
    line += L"] ";
    line += description;
    ZBDEBUGLOG(level, L"%s", line.GetString());
}
