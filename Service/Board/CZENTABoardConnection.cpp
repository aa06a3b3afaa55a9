// Setting up a board's connection after it opened (data thread), and the serial line helpers.

#include "CGlobals.h"
#include "CZBIOPacket.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "IZBConnection.h"
#include "ServiceLog.h"
#include "ServiceMessages.h"

namespace {


// "2.1.3" from 0x0213, "5.0.0" from 0x0005, then the product id.
CAtlString AdapterVersionText(unsigned short version, unsigned short productId)
{
    CAtlString text;
    if (version <= 0xF)
        text.Format(L"%d.0.0", version);
    else
        text.Format(L"%d.%d.%d", version >> 8, (version >> 4) & 0xF, version & 0xF);
    CAtlString product;
    product.Format(L" (0x%04x)", productId);
    return text + product;
}

// The model a slate or pen display is announced as, by its product id; 0 for none.
unsigned char AnnouncedModel(bool slate, bool penDisplay, unsigned short productId)
{
    if (slate)
        return productId == 0x81 ? 0x40 : productId == 0x82 ? 0x46 : 0;
    if (!penDisplay)
        return 0;
    switch (productId) {
    case 0x38:
        return 0x41;
    case 0xC3:
        return 0x42;
    case 0xC2:
        return 0x43;
    case 0xCA:
        return 0x45;
    default:
        return 0;
    }
}

wchar_t ParityLetter(uint8_t parity)
{
    static const wchar_t kLetters[] = L"NOEMS";
    return parity < 5 ? kLetters[parity] : L'?';
}

const wchar_t* StopBitsText(uint8_t stopBits)
{
    switch (stopBits) {
    case 0:
        return L"1";
    case 1:
        return L"1.5";
    case 2:
        return L"2";
    default:
        return L"?";
    }
}

}  // namespace

void CZENTABoard::InitializeConnection()
{
    if (!m_pPort || !IsOpen())
        return;
    CServiceSettings& settings = ServiceSettings();
    const int board = m_nBoardNumber;
    const wchar_t* name = m_strFriendlyPortName.GetString();
    const bool protocol2 = settings.GetBoardIsSerialProtocol2(board);
    const bool slate = settings.GetBoardIsWirelessSlate(board);
    const ZB_PRODUCT_FAMILY family = m_pPort->GetProductFamily();

    const unsigned short adapterVersion = settings.GetBoardUSBDongleVer(board);
    if (adapterVersion != 0) {
        const CAtlString text = AdapterVersionText(adapterVersion, settings.GetBoardUSBProductID(board));
        if (!protocol2 && !slate)
            ZBLOG(ZBLOG_SERVICE, IDS_ADAPTER_VERSION, name, text.GetString());
        const unsigned char model =
            AnnouncedModel(slate, settings.GetBoardIsDraviumRK640(board), m_pPort->GetUSBProductID());
        if (model != 0) {
            OnModelNumber(CAtlString(), 0, model, true);
            if (slate)
                ZBLOG(ZBLOG_SERVICE, IDS_SLATE_FIRMWARE_VERSION, name, static_cast<unsigned int>(adapterVersion));
        }
    }

    const CAtlString serial = settings.GetBoardUSBSerialNumber(board);
    if (!serial.IsEmpty()) {
        if (!protocol2 && !slate && family != ZB_FAMILY_TOUCH_FRAME)
            ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: USB cable serial number: %s", name, serial.GetString());
        else
            ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: Serial Number: %s", name, serial.GetString());
    }

    const unsigned short productId = settings.GetBoardUSBProductID(board);
    if (productId == 0x5A || productId == 0x15A)
        for (unsigned char item = 1; item <= 3; ++item)
            SendDeviceInfoQuerySet(0x5A, 1, item, false);

    const int portType = m_pPort->GetPortType();
    if (portType == ZB_PORT_SERIAL || portType == ZB_PORT_PROLIFIC) {
        if (settings.GetBoardIsDoPNPEnumerate(board))
            LogPlugAndPlayString();
        if (settings.GetBoardIsAutoDetectCommState(board) && settings.GetBoardIsDoAutoDetectCommStateNextOpen(board)) {
            ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: Auto detecting comm state...", name);
            AutoDetectLine(settings.GetBoardIsDoRTSReset(board));
            settings.SetBoardIsDoAutoDetectCommStateNextOpen(board, false);
        } else {
            const tagPORTINFO port = settings.GetBoardPortInfo(board);
            ZBDEBUGLOG(ZBLOG_SERVICE, L"%s:  Using baud rate from previous connection...", name);
            LogBaudRate(port, 0);
            m_pPort->SetPortBaudRate(static_cast<int>(port.BaudRate), port.ByteSize, port.Parity, port.StopBits);
        }
    }

    switch (family) {
    case ZB_FAMILY_PEN_DISPLAY_SECOND: {
        const int paired = settings.FindBoardNumberFromDevicePathAndPresent(m_pPort->GetAssociatedDevicePath());
        SetPBoard(paired > 0 ? settings.GetBoardCZENTABoardPtr(paired) : nullptr);
        ChangeBoardStatus(BOARD_STATUS_DEVICE_NOT_PRESENT);
        break;
    }
    case ZB_FAMILY_PEN_DISPLAY:
        ZBLOG(ZBLOG_SERVICE, IDS_DEVICE_VERSION, name, static_cast<int>(adapterVersion));
        ZBLOG(ZBLOG_SERVICE, IDS_XY_PORT_DETECTED, name);
        SetPBoard(this);
        ChangeBoardStatus(BOARD_STATUS_OPEN);
        if (settings.GetBoardIsDoHover(board) == -1)
            settings.SetBoardIsDoHover(board, 0);
        SendSetFeature(2, 2);
        break;
    case ZB_FAMILY_SLATE:
        if (settings.GetBoardIsDoHover(board) == -1)
            settings.SetBoardIsDoHover(board, 1);
        ZBDEBUGLOG(ZBLOG_RAW_DATA, L"%s : XY data out - request", name);
        break;
    case ZB_FAMILY_TOUCH_FRAME:
        InitializeTouchFrame(TouchFrameReportMode());
        ChangeBoardStatus(BOARD_STATUS_OPEN);
        break;
    default:
        // Analysing until the first valid packet.
        break;
    }
    if (slate)
        SendSetFeatureRuzirMode();
    // A line speed probe may have taken seconds in which the controller could not answer: the
    // silence of the no-data check counts from the end of the set-up.
    m_lastDataMs.store(DeviceNowMs());
}

void CZENTABoard::LogPlugAndPlayString()
{
    const CAtlString text = m_pPort->PlugNPlayEnumerate();
    if (text.IsEmpty())
        ZBLOG(ZBLOG_SERVICE, IDS_NOT_PNP, m_strFriendlyPortName.GetString());
    else
        ZBLOG(ZBLOG_SERVICE, IDS_PNP_STRING, m_strFriendlyPortName.GetString(), text.GetString());
}

void CZENTABoard::AutoDetectLine(bool rtsReset)
{
    tagPORTINFO before;
    const bool known = ReadLineSettings(&before);
    const bool detected = m_pPort->AutoDetectPortBaudRate(rtsReset);
    tagPORTINFO port;
    if (!ReadLineSettings(&port))
        return;
    LogBaudRate(port, detected ? 1 : 2);
    // A probe that found nothing leaves the line and the board's protocol as they were.
    if (!detected) {
        if (known)
            m_pPort->SetPortBaudRate(static_cast<int>(before.BaudRate), before.ByteSize, before.Parity,
                                     before.StopBits);
        return;
    }
    // The board speaks what was found from now on, and the next start opens the line at it.
    CServiceSettings& settings = ServiceSettings();
    const bool protocol2 = port.BaudRate == kBaudProtocol2;
    settings.SetBoardIsSerialProtocol2(m_nBoardNumber, protocol2);
    settings.SaveBoardIsSerialProtocol2(m_nBoardNumber);
    settings.SetBoardPortInfo(m_nBoardNumber, port);
    settings.SaveBoardPortInfo(m_nBoardNumber);
    m_bIsSerialProtocol2 = protocol2;
}

bool CZENTABoard::ReadLineSettings(tagPORTINFO* port)
{
    int baud = 0;
    unsigned char byteSize = 0, parity = 0, stopBits = 0;
    if (!m_pPort || !m_pPort->GetPortBaudRate(&baud, &byteSize, &parity, &stopBits))
        return false;
    *port = ServiceSettings().GetBoardPortInfo(m_nBoardNumber);
    port->BaudRate = static_cast<uint32_t>(baud);
    port->ByteSize = byteSize;
    port->Parity = parity;
    port->StopBits = stopBits;
    return true;
}

void CZENTABoard::DoPnPEnumeration()
{
    if (!IsOpen() && ServiceSettings().GetBoardIsUSB(m_nBoardNumber) < 1)
        return;
    if (!m_pPort)
        return;
    PauseStatusChecker();
    LogPlugAndPlayString();
    ResumeStatusChecker();
    AutoDetectLine(true);
}

bool CZENTABoard::SetCommBaudRate(int code)
{
    static const int kRates[] = {9600, 1200, 2400, 4800, 9600, 19200, 38400, 57600};
    const int rate = code >= 0 && code < 8 ? kRates[code] : 9600;
    if (m_pPort)
        m_pPort->SetPortBaudRate(rate, 8, 0, 0);
    return true;
}

void CZENTABoard::SendSetFeature(unsigned char reportId, unsigned char value)
{
    if (!m_pPort)
        return;
    CZBIOPacket* packet = new CZBIOPacket();
    packet->FillData(true, true, 2, reportId, value);
    m_pPort->Write(packet);
}

void CZENTABoard::LogBaudRate(tagPORTINFO port, int kind)
{
    const wchar_t* format = kind == 1   ? L"%s: Baud rate detected at %d:%d%c%s"
                            : kind == 2 ? L"%s: Baud rate not detected at %d:%d%c%s"
                                        : L"%s: Setting baud rate to %d:%d%c%s";
    ZBDEBUGLOG(ZBLOG_SERVICE, format, m_strFriendlyPortName.GetString(), static_cast<int>(port.BaudRate),
               static_cast<int>(port.ByteSize), ParityLetter(port.Parity), StopBitsText(port.StopBits));
}
