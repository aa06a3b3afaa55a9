#include "SerialSwitch.h"

#include "CZBConnection.h"
#include "CZBIOPacket.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "LegacyFrame.h"
#include "WindowMessages.h"

using ZENTABoardPrivate::SERIAL_SWITCH_GUEST_LAPTOP;
using ZENTABoardPrivate::SERIAL_SWITCH_SETTING;

namespace {

// The two keep-alive frames' data, in the order they go out.
constexpr unsigned char kKeepAlive[2][3] = {{2, 0, 140}, {1, 3, 7}};

std::unique_ptr<IZBConnection> MakeConnection(const CAtlString& devicePath, SERIAL_SWITCH_SETTING type)
{
    tagZBCONNECTIONINFO info;
    info.m_nPortType = ZB_PORT_SERIAL;
    info.m_strDevicePath = devicePath;
    info.m_strFriendlyPortName =
        type == SERIAL_SWITCH_GUEST_LAPTOP ? L"External laptop serial switch" : L"Video serial switch";
    return std::unique_ptr<IZBConnection>(CreateIZBConnection(&info));
}

// More than `ms` since the tick count `since` (across the tick count's wrap).
bool SwitchElapsed(uint32_t since, uint32_t ms)
{
    return static_cast<uint32_t>(TickCountMS() - since) > ms;
}

// The tick count is past `deadline`.
bool Passed(uint32_t deadline)
{
    return static_cast<int32_t>(static_cast<uint32_t>(TickCountMS() - deadline)) > 0;
}

}  // namespace

const unsigned int SerialSwitch::m_uiSwitchPortStatusMsg = RegisterWindowMessage(L"SERIAL_SWITCH_PORT_UPDATE_MSG");
std::mutex SerialSwitch::s_currentLock;
std::weak_ptr<SerialSwitch> SerialSwitch::s_current;

SerialSwitch::SerialSwitch(CZENTABoard* board, CAtlString devicePath, SERIAL_SWITCH_SETTING type)
    : m_pBoard(board), m_pPort(MakeConnection(devicePath, type)), m_eSwitchType(type)
{
    OpenPort();
}

SerialSwitch::~SerialSwitch()
{
    // The current switch is held weakly: it is null from the moment this one started going.
    if (m_pPort)
        m_pPort->Close();
}

bool SerialSwitch::OpenPort()
{
    if (!m_pPort || m_pPort->IsOpen())
        return false;
    if (m_pPort->Open() == 0) {
        if (m_eSwitchType == SERIAL_SWITCH_GUEST_LAPTOP)
            m_pPort->SetPortBaudRate(9600, 8, 1, 2);
        else
            m_pPort->SetPortBaudRate(9600, 8, 0, 0);
    }
    const bool open = m_pPort->IsOpen();
    if (HWND window = m_pBoard ? m_pBoard->FindDisplayControlWindow() : nullptr)
        PostMessage(window, m_uiSwitchPortStatusMsg, static_cast<UINT>(m_eSwitchType), open ? 1 : 0);
    return open;
}

void SerialSwitch::HandleXY(unsigned char code, long x, long y)
{
    m_nLastX = x;
    m_nLastY = y;
    SendBoardPacketToRemote(code, static_cast<unsigned char>(x & 0xFF), static_cast<unsigned char>(y & 0xFF),
                            static_cast<unsigned char>(((x >> 8) & 0x0F) | (((y >> 8) & 0x0F) << 4)));
}

void SerialSwitch::OnButtonDown(int button)
{
    if (button == 1)
        m_byState |= kButton1Bit;
    else if (button == 2)
        m_byState |= kButton2Bit;
    SendBoardPacketToRemote(kStatusCommand, m_byState, 0, m_byTool);
}

void SerialSwitch::OnButtonUp(int button)
{
    if (button == 1)
        m_byState &= static_cast<unsigned char>(~kButton1Bit);
    else if (button == 2)
        m_byState &= static_cast<unsigned char>(~kButton2Bit);
    SendBoardPacketToRemote(kStatusCommand, m_byState, 0, m_byTool);
}

void SerialSwitch::OnContactDown()
{
    m_byState |= kContactBit;
    SendBoardPacketToRemote(kStatusCommand, m_byState, 0, m_byTool);
    BringToForeground();
}

void SerialSwitch::OnContactUp()
{
    m_byState &= static_cast<unsigned char>(~kContactBit);
    SendStatusMessage();
}

void SerialSwitch::OnToolChange(unsigned long virtualTool)
{
    switch (virtualTool) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
        m_byTool = static_cast<unsigned char>(virtualTool);
        break;
    default:
        break;
    }
    SendStatusMessage();
}

void SerialSwitch::SendStatusMessage()
{
    SendBoardPacketToRemote(kStatusCommand, m_byState, 0, m_byTool);
    m_dwLastMessageTime = TickCountMS();
}

void SerialSwitch::SendKeyboardEvent(bool down, unsigned char key)
{
    SendBoardPacketToRemote(kKeyCommand, down ? 0 : 1, key, 0);
}

bool SerialSwitch::OnKeyboardEvent(bool down, unsigned char key)
{
    if (std::shared_ptr<SerialSwitch> current = GetCurrentSerialSwitch())
        current->SendKeyboardEvent(down, key);
    return false;
}

void SerialSwitch::BringToForeground()
{
    // The legacy window has no desktop window of its own here to raise; keys reach it anyway.
    std::lock_guard<std::mutex> guard(s_currentLock);
    s_current = weak_from_this();
}

std::shared_ptr<SerialSwitch> SerialSwitch::GetCurrentSerialSwitch()
{
    std::lock_guard<std::mutex> guard(s_currentLock);
    return s_current.lock();
}

void SerialSwitch::SendBoardPacketToRemote(unsigned char command, unsigned char data1, unsigned char data2,
                                           unsigned char data3)
{
    if (!m_pPort || !m_pPort->IsOpen())
        return;
    unsigned char frame[LegacyFrame::kFrameSize] = {0, command, data1, data2, data3, 0};
    LegacyFrame::CalcFrameCheckSum(&frame[0], command, data1, data2, data3, &frame[5]);
    CZBIOPacket* packet = new CZBIOPacket();
    packet->FillData(frame, LegacyFrame::kFrameSize, false, false);
    m_pPort->Write(packet);
}

void SerialSwitch::CheckSerialSwitch()
{
    if (m_pPort && !m_pPort->IsOpen() && SwitchElapsed(m_dwLastMessageTime, kReopenMs)) {
        OpenPort();
        m_dwLastMessageTime = TickCountMS();
    }
    if (m_pPort && m_pPort->IsOpen() && SwitchElapsed(m_dwLastMessageTime, kKeepAliveMs)) {
        SendStatusMessage();
        for (const auto& row : kKeepAlive)
            SendBoardPacketToRemote(kKeepAliveCommand, row[0], row[1], row[2]);
    }
    if (m_pBoard && (m_pBoard->GetActiveSerialSwitch() || m_pBoard->GetGuestLaptopSwitch()) &&
        Passed(static_cast<uint32_t>(m_pBoard->GetLastSerialSwitchMessageTimeout())))
        m_pBoard->SetSoftSwitch(ZENTABoardPrivate::SERIAL_SWITCH_HOST, false);
}
