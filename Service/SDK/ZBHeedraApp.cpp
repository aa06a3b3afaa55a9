#include "ZBHeedraApp.h"

#include "ZBrdSDK.h"

std::atomic<int> ZBHeedraApp::m_iAttachedProcessCount{0};
std::atomic<int> ZBHeedraApp::m_iMonitorCount{0};
std::atomic<unsigned> ZBHeedraApp::m_monitorChanges{0};

ZBHeedraApp::ZBHeedraApp(CZBSDKWnd clientWindow) : m_ClientWnd(clientWindow) {}

ZBHeedraApp::~ZBHeedraApp()
{
    if (m_dwProcessID != 0)
        --m_iAttachedProcessCount;
    SetIsMonitor(false);
}

void ZBHeedraApp::SetIsMonitor(bool on)
{
    if (on == m_bIsMonitor)
        return;
    m_iMonitorCount += on ? 1 : -1;
    m_monitorChanges.fetch_add(1, std::memory_order_relaxed);
    m_bIsMonitor = on;
}

void ZBHeedraApp::SendNonProjXY(unsigned short, ZBSDK_CONTACT_STATE, tagPOINT) {}
void ZBHeedraApp::SendTool(CZENTABoard*, int, int, bool, int, bool, _TOOL_MODE, bool) {}
void ZBHeedraApp::SendButton(unsigned short, bool, unsigned short, unsigned short) {}
void ZBHeedraApp::MonitorXY(CContactHandler*, bool) {}
void ZBHeedraApp::MonitorXY(int, ZBSDK_CONTACT_STATE, tagPOINT, tagPOINT, bool) {}
void ZBHeedraApp::MonitorXY(CZBSDKContactList&) {}
void ZBHeedraApp::SendHardwareChange(unsigned short) {}
void ZBHeedraApp::SendDisplayChange() {}
void ZBHeedraApp::SendErrorLogChange() {}
void ZBHeedraApp::SendWindowEvent(_ZBSDK_WINDOW_STATE, CZBSDKWnd, _ZBSDK_WND_FLAGS, int) {}
void ZBHeedraApp::SendKAVIOCalibGotoNextPt(int) {}
void ZBHeedraApp::SendKAVIOCalibError(int, _ZBSDK_CALIBRATION_ERROR) {}
void ZBHeedraApp::SendCalibrateTargetColorChange(int, int) {}
void ZBHeedraApp::SendKAVIOCameraEnumerationState(int) {}
void ZBHeedraApp::SendQBarButtonEvent(int) {}
void ZBHeedraApp::SendRequestedRawData(int, int, unsigned char*, int) {}
void ZBHeedraApp::AddRequestedRawData(int, int) {}
int ZBHeedraApp::RemoveRequestedRawData(int, int)
{
    return 0;
}
void ZBHeedraApp::SendDeviceCapability(int, ZBSDK_BOARD_CAPABILITIES, int) {}
void ZBHeedraApp::SendBringUpAcetate(bool, int, int) {}
bool ZBHeedraApp::SendXMLAnnot(const wchar_t*, int)
{
    return false;
}
bool ZBHeedraApp::GetSendMultiPointContacts()
{
    return false;
}
void ZBHeedraApp::SendMultiPointContact(CZBSDKContactList&) {}
void ZBHeedraApp::SetCaptureContacts(int, ZBSDK_CAPTURE_FLAG, unsigned int) {}
ZBSDK_CAPTURE_FLAG ZBHeedraApp::GetCaptureContactsFlags(int)
{
    return ZB_CF_NONE;
}

void ZBHeedraApp::SetProcessID(unsigned long pid)
{
    if (pid != 0 && m_dwProcessID == 0)
        ++m_iAttachedProcessCount;
    else if (pid == 0 && m_dwProcessID != 0)
        --m_iAttachedProcessCount;
    m_dwProcessID = pid;
}

void ZBHeedraApp::AddHeedraWindow(ZBHeedraWindow* window)
{
    if (window)
        m_Windows.InsertItem(window);
}

bool ZBHeedraApp::RemoveHeedraWindow(CZBSDKWnd window)
{
    if (window.IsEmpty())
        return false;
    ZBHeedraWindow* found = m_Windows.HeedraWindowFromHWND(window);
    if (!found)
        return false;
    Unregister(found);
    return true;
}

void ZBHeedraApp::RemoveAllHeedraWindows()
{
    ZBHeedraWindow* window = m_Windows.First();
    while (window) {
        ZBHeedraWindow* next = window->Next();
        Unregister(window);
        window = next;
    }
}

void ZBHeedraApp::Unregister(ZBHeedraWindow* window)
{
    if (m_pRegistry)
        m_pRegistry->UnregisterHeedraWindow(window);
    else
        m_Windows.DeleteItem(window);
}
