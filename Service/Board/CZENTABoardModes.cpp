// The board's modes that live both in its settings and in the device (multi-pointer mode), its
// soft serial switch to a guest laptop, its double-click zone, and the command strips' and the
// switch's place on the road of one touch.

#include "CBoardRouter.h"
#include "BoardModels.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "ServiceLog.h"
#include "WindowMessages.h"

using ZENTABoardPrivate::SERIAL_SWITCH_GUEST_LAPTOP;
using ZENTABoardPrivate::SERIAL_SWITCH_HOST;
using ZENTABoardPrivate::SERIAL_SWITCH_RELOAD;
using ZENTABoardPrivate::SERIAL_SWITCH_SETTING;

namespace {

// "%s: Set %s: %d" of the service's message table.
// The touch frame's report modes with multi-pointer mode on and off.
constexpr int kTouchFrameMultiPointer = 128;
constexpr int kTouchFrameSinglePointer = 4;
// Positions of an ordinary contact.
constexpr unsigned char kContactPositionCode = 17;
// A soft switch falls back to the host computer this long after the last switch message.
constexpr uint32_t kSwitchMessageTimeoutMs = 5000;

}  // namespace

// --- multi-pointer mode ---

void CZENTABoard::SendSetMultiPointerMode()
{
    const unsigned short board = static_cast<unsigned short>(m_nBoardNumber);
    ServiceSettings().LoadMultiPointerModeSetting(board);
    const bool on = ServiceSettings().GetMultiPointerModeSetting(board);
    if (GetModelNumber() == kTouchFrameModel) {
        const int mode = on ? kTouchFrameMultiPointer : kTouchFrameSinglePointer;
        ServiceSettings().SetBoardCalvenneOutputReportMode(m_nBoardNumber, mode);
        ServiceSettings().SaveBoardCalvenneOutputReportMode(m_nBoardNumber);
        // A muted frame reports nothing (mode 0) and takes the stored mode when it is unmuted.
        if (!ServiceSettings().GetBoardMute(m_nBoardNumber))
            SetFPReportMode(static_cast<unsigned char>(mode));
    } else if (m_bIsSerialProtocol2) {
        SendDeviceControlMultiPointer(on);
    } else if (m_bIsWirelessSlate) {
        return;
    } else {
        SendSetArbxMultiPointerMode(on);
    }
    ZBLOG(ZBLOG_SERVICE, kSetModeMessage, m_strFriendlyPortName.GetString(), L"MultiPointerMode", on ? 1 : 0);
}

bool CZENTABoard::GetMultiPointerMode()
{
    const unsigned short board = static_cast<unsigned short>(m_nBoardNumber);
    ServiceSettings().LoadMultiPointerModeSetting(board);
    return ServiceSettings().GetMultiPointerModeSetting(board);
}

void CZENTABoard::UpdateDblClickZone()
{
    m_nDblClickZone.store(static_cast<unsigned short>(ServiceSettings().GetBoardDoubleClickZoneSize(m_nBoardNumber)));
}

// --- soft serial switch ---

HWND CZENTABoard::FindDisplayControlWindow() const
{
    CAtlString title;
    title.Format(L"%d", m_nBoardNumber);
    return FindWindow(L"ZENTA_PLASMA_CONTROL_CLASS", title.GetString());
}

std::shared_ptr<SerialSwitch> CZENTABoard::GetActiveSerialSwitch() const
{
    std::lock_guard<std::mutex> guard(m_switchLock);
    return m_pActiveSerialSwitch;
}

std::shared_ptr<SerialSwitch> CZENTABoard::GetGuestLaptopSwitch() const
{
    std::lock_guard<std::mutex> guard(m_switchLock);
    return m_pGuestLaptopSwitch;
}

unsigned long CZENTABoard::GetLastSerialSwitchMessageTimeout() const
{
    return static_cast<uint32_t>(m_dwLastSerialSwitchMessageTime.load() + kSwitchMessageTimeoutMs);
}

void CZENTABoard::LoadSoftSerialSwitches()
{
    if (!FindDisplayControlWindow())
        return;
    const unsigned short board = static_cast<unsigned short>(m_nBoardNumber);
    ServiceSettings().LoadLaptopSwitchSetting(board);
    const CAtlString path = ServiceSettings().GetLaptopSwitchSetting(board);
    if (GetGuestLaptopSwitch())
        RemoveGuestLaptopSwitch();
    if (path.IsEmpty())
        return;
    // Opened outside the lock: the open tells the control window.
    auto created = std::make_shared<SerialSwitch>(this, path, SERIAL_SWITCH_GUEST_LAPTOP);
    std::lock_guard<std::mutex> guard(m_switchLock);
    m_pGuestLaptopSwitch = std::move(created);
}

void CZENTABoard::SetSoftSwitch(SERIAL_SWITCH_SETTING setting, bool on)
{
    if (!on) {
        if (GetGuestLaptopSwitch())
            RemoveGuestLaptopSwitch();
        return;
    }
    if (!GetGuestLaptopSwitch() || setting == SERIAL_SWITCH_RELOAD)
        LoadSoftSerialSwitches();
    bool changed = false;
    {
        std::lock_guard<std::mutex> guard(m_switchLock);
        if (setting == SERIAL_SWITCH_HOST && m_pActiveSerialSwitch) {
            m_pActiveSerialSwitch.reset();
            changed = true;
        } else if (setting == SERIAL_SWITCH_GUEST_LAPTOP && m_pActiveSerialSwitch != m_pGuestLaptopSwitch) {
            m_pActiveSerialSwitch = m_pGuestLaptopSwitch;
            changed = true;
        }
    }
    if (changed) {
        const unsigned short tool = GetCurrentTool();
        theApp_G.m_boardRouter.HandleToolChange(this, tool, tool, 0, false, 0, true, TM_UNKNOWN, false);
    }
    m_dwLastSerialSwitchMessageTime.store(TickCountMS());
}

void CZENTABoard::CheckSerialSwitch()
{
    std::shared_ptr<SerialSwitch> guest = GetGuestLaptopSwitch();
    if (!guest)
        return;
    if (FindDisplayControlWindow())
        guest->CheckSerialSwitch();
    else
        RemoveGuestLaptopSwitch();
}

void CZENTABoard::RemoveGuestLaptopSwitch()
{
    std::shared_ptr<SerialSwitch> released;
    {
        std::lock_guard<std::mutex> guard(m_switchLock);
        m_pActiveSerialSwitch.reset();
        released = std::move(m_pGuestLaptopSwitch);
    }
    // `released` goes here, or later with the last thread that still uses the switch.
}

void CZENTABoard::SendKeyboardEvent(bool down, unsigned char key)
{
    if (std::shared_ptr<SerialSwitch> active = GetActiveSerialSwitch())
        active->SendKeyboardEvent(down, key);
}

// --- the strips and the switch on the road of one touch ---

bool CZENTABoard::PreprocessStripsAndSwitch(unsigned char code, long x, long y)
{
    long stripX = x;
    long stripY = y;
    ChangeBoardAxis(&stripX, &stripY);
    if (code == kContactPositionCode && m_commandStrips.IsStripXY(stripX, stripY)) {
        // The analyser still reports the up that ends the strip contact.
        MarkLegacyContactDown();
        return true;
    }
    std::shared_ptr<SerialSwitch> active = GetActiveSerialSwitch();
    if (!active)
        return false;
    active->HandleXY(code, x, y);
    return true;
}

void CZENTABoard::SwitchContactDown()
{
    if (std::shared_ptr<SerialSwitch> active = GetActiveSerialSwitch())
        active->OnContactDown();
}

bool CZENTABoard::TakeContactUp()
{
    if (m_commandStrips.IsStripContactUp())
        return true;
    std::shared_ptr<SerialSwitch> active = GetActiveSerialSwitch();
    if (!active)
        return false;
    active->OnContactUp();
    return true;
}
