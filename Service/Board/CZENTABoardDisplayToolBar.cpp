// The display tool bar's reports: logged, sent to the SDK clients as the bar's query results,
// versions and checksums, and its buttons handed to the registered applications. Data thread.

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "ServiceLog.h"

namespace {

// Messages of the service's table.
constexpr unsigned int kMsgPresent = 73;
constexpr unsigned int kMsgChecksum = 74;
constexpr unsigned int kMsgFirmwareVersion = 75;
constexpr unsigned int kMsgHardwareVersion = 76;
constexpr unsigned int kMsgSource = 77;
constexpr unsigned int kMsgBrightness = 78;
constexpr unsigned int kMsgContrast = 79;
constexpr unsigned int kMsgVolume = 80;
constexpr unsigned int kMsgInternalComputer = 81;
constexpr unsigned int kMsgExternalComputer = 82;
constexpr unsigned int kMsgLampOn = 83;
constexpr unsigned int kMsgLampOff = 84;
constexpr unsigned int kMsgLampHours = 90;
constexpr unsigned int kMsgXPort20 = 92;
constexpr unsigned int kMsgBootVersion = 93;
constexpr unsigned int kMsgNotPresent = 153;

// Firmware kinds of the SDK events.
constexpr unsigned char kBootLoader = 1;
constexpr unsigned char kApplication = 2;

void SendQueryResult(int board, _ZBSDK_QBAR_QUERY_RESULT_TYPE type, int value)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendQBarQueryResult(board, type, value);
}

}  // namespace

void CZENTABoard::OnQBarPresent(const wchar_t* name, int value)
{
    ZBLOG(ZBLOG_SERVICE, kMsgPresent, m_strFriendlyPortName.GetString(), name ? name : L"");
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendQBarPresent(1);
    SendQueryResult(m_nBoardNumber, ZBSDK_QBAR_RESULT_HW_MODEL, value);
}

void CZENTABoard::OnQBarNotPresent()
{
    ZBLOG(ZBLOG_SERVICE, kMsgNotPresent, m_strFriendlyPortName.GetString());
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendQBarPresent(0);
}

void CZENTABoard::OnQBarChecksum(unsigned short checksum)
{
    ZBLOG(ZBLOG_SERVICE, kMsgChecksum, m_strFriendlyPortName.GetString(), static_cast<unsigned int>(checksum));
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendQBarFwChecksums(m_nBoardNumber, kApplication, checksum);
}

void CZENTABoard::OnQBarUserChecksum(unsigned short checksum)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendQBarFwChecksums(m_nBoardNumber, kApplication, checksum);
}

void CZENTABoard::OnQBarFWVersion(int major, int minor)
{
    ZBLOG(ZBLOG_SERVICE, kMsgFirmwareVersion, m_strFriendlyPortName.GetString(), major, minor);
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendQBarFwVersions(m_nBoardNumber, kApplication, major, minor);
}

void CZENTABoard::OnQBarHWModel(int a, int b)
{
    ZBLOG(ZBLOG_SERVICE, kMsgHardwareVersion, m_strFriendlyPortName.GetString(), a, b);
}

void CZENTABoard::OnQBarSource(const wchar_t* source, bool on)
{
    SendQueryResult(m_nBoardNumber, ZBSDK_QBAR_RESULT_INPUT_SOURCE, GetQBarInputMode());
    ZBLOG(ZBLOG_PROCESSED_DATA, kMsgSource, m_strFriendlyPortName.GetString(), source ? source : L"",
          on ? L"ON" : L"OFF");
}

void CZENTABoard::OnQBarBrightness(unsigned char value)
{
    SendQueryResult(m_nBoardNumber, ZBSDK_QBAR_RESULT_BRIGHTNESS, value);
    ZBLOG(ZBLOG_PROCESSED_DATA, kMsgBrightness, m_strFriendlyPortName.GetString(), static_cast<int>(value));
}

void CZENTABoard::OnQBarContrast(unsigned char value)
{
    SendQueryResult(m_nBoardNumber, ZBSDK_QBAR_RESULT_CONTRAST, value);
    ZBLOG(ZBLOG_PROCESSED_DATA, kMsgContrast, m_strFriendlyPortName.GetString(), static_cast<int>(value));
}

void CZENTABoard::OnQBarVolume(unsigned char value)
{
    SendQueryResult(m_nBoardNumber, ZBSDK_QBAR_RESULT_VOLUME, value);
    ZBLOG(ZBLOG_PROCESSED_DATA, kMsgVolume, m_strFriendlyPortName.GetString(), static_cast<int>(value));
}

void CZENTABoard::OnQBarXPortState(bool internal)
{
    ZBLOG(ZBLOG_PROCESSED_DATA, internal ? kMsgInternalComputer : kMsgExternalComputer,
          m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnQBarPowerState(bool on)
{
    SendQueryResult(m_nBoardNumber, ZBSDK_QBAR_RESULT_POWER_STATE, on ? 1 : 0);
    ZBLOG(ZBLOG_PROCESSED_DATA, on ? kMsgLampOn : kMsgLampOff, m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnQBarFanOffTimer(unsigned char) {}

void CZENTABoard::OnQBarLampHours(unsigned short hours)
{
    SendQueryResult(m_nBoardNumber, ZBSDK_QBAR_RESULT_LAMP_HOURS, hours);
    ZBLOG(ZBLOG_SERVICE, kMsgLampHours, m_strFriendlyPortName.GetString(), static_cast<int>(hours));
}

CAtlString CZENTABoard::XPort20ModuleText(unsigned char bits)
{
    static const struct {
        unsigned char bit;
        const wchar_t* name;
    } kModules[] = {{0x80, L"| Projector"}, {0x40, L"| Audio"}, {0x20, L"| RS232"},
                    {0x10, L"| Fan"},       {0x08, L"| Video"}, {0x04, L"| Room Control"}};
    CAtlString text;
    for (const auto& module : kModules)
        if (bits & module.bit)
            text += module.name;
    return text;
}

void CZENTABoard::OnQBarXPort20State(unsigned char bits)
{
    ZBLOG(ZBLOG_PROCESSED_DATA, kMsgXPort20, m_strFriendlyPortName.GetString(), XPort20ModuleText(bits).GetString());
}

void CZENTABoard::OnQBarBootVersion(int major, int minor)
{
    ZBLOG(ZBLOG_SERVICE, kMsgBootVersion, m_strFriendlyPortName.GetString(), major, minor);
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendQBarFwVersions(m_nBoardNumber, kBootLoader, major, minor);
}

void CZENTABoard::OnQBarOperationalMode(int mode)
{
    SendQueryResult(m_nBoardNumber, ZBSDK_QBAR_RESULT_OPERATIONAL_MODE, mode);
    const wchar_t* name = nullptr;
    switch (mode) {
    case 1: name = L"Video Conferencing"; break;
    case 2: name = L"Control PC Mode"; break;
    case 3: name = L"PC Direct Mode"; break;
    case 4: name = L"S-Video Mode"; break;
    default: break;
    }
    if (name)
        ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Tunewell operational mode at %d (%s)",
                   m_strFriendlyPortName.GetString(), mode, name);
    else
        ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Tunewell operational mode at %d", m_strFriendlyPortName.GetString(),
                   mode);
}

void CZENTABoard::OnQBarEventNotify(int button)
{
    theApp_G.m_oldWndSDK.SendQBarButtonEvent(button);
}
