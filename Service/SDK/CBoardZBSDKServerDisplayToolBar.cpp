// Display tool bar requests: queries and settings sent to the bar, values read from what the
// analyser last heard, and the bar's flash wizard.
#include "CBoardZBSDKServer.h"
#include "CBoardZBSDKServerDevices.h"

using sdkdevices::Checks;
using sdkdevices::WithBoard;
using sdkdevices::kWithinCount;
using sdkdevices::kIdleWizard;

namespace {

// The query of each query type (above 12: none).
void SendQuery(CZENTABoard& bar, int query)
{
    switch (query) {
    case ZBSDK_QBAR_QUERY_PRESENCE: bar.SendQueryQBarPresence(); break;
    case ZBSDK_QBAR_QUERY_CHECKSUM: bar.SendQueryQBarChecksum(); break;
    case ZBSDK_QBAR_QUERY_FW_VERSION: bar.SendQueryQBarFWVersion(); break;
    case ZBSDK_QBAR_QUERY_HW_MODEL: bar.SendQueryQBarHWModel(); break;
    case ZBSDK_QBAR_QUERY_MODE: bar.SendQueryQBarMode(); break;
    case ZBSDK_QBAR_QUERY_BRIGHTNESS: bar.SendQueryQBarBrightness(); break;
    case ZBSDK_QBAR_QUERY_CONTRAST: bar.SendQueryQBarContrast(); break;
    case ZBSDK_QBAR_QUERY_VOLUME: bar.SendQueryQBarVolume(); break;
    case ZBSDK_QBAR_QUERY_XPORT_STATE: bar.SendQueryQBarXPortState(); break;
    case ZBSDK_QBAR_QUERY_POWER_STATE: bar.SendQueryQBarPowerState(); break;
    case ZBSDK_QBAR_QUERY_LAMP_HOURS: bar.SendQueryQBarLampHours(); break;
    case ZBSDK_QBAR_QUERY_XPORT20_MODULE: bar.SendQueryQBarXPort20Module(); break;
    case ZBSDK_QBAR_QUERY_OPERATIONAL_MODE: bar.SendQueryQBarOperationalMode(); break;
    default: break;
    }
}

// The setting of each set type with its value (8 and above: none).
void SendSetting(CZENTABoard& bar, int setting, unsigned char value)
{
    switch (setting) {
    case ZBSDK_QBAR_SET_MODE: bar.SendSetQBarMode(value); break;
    case ZBSDK_QBAR_SET_BRIGHTNESS: bar.SendSetQBarBrightness(value); break;
    case ZBSDK_QBAR_SET_CONTRAST: bar.SendSetQBarContrast(value); break;
    case ZBSDK_QBAR_SET_VOLUME: bar.SendSetQBarVolume(value); break;
    case ZBSDK_QBAR_SET_XPORT_STATE: bar.SendSetQBarXPortState(value); break;
    case ZBSDK_QBAR_SET_POWER_STATE: bar.SendSetQBarPowerState(value); break;
    case ZBSDK_QBAR_SET_FAN_OFF_TIMER: bar.SendSetQBarFanOffTimer(value); break;
    case ZBSDK_QBAR_SET_OPERATIONAL_MODE: bar.SendSetQBarOperationalMode(value); break;
    default: break;
    }
}

// The value of each get type (any other: 0).
int ReadValue(CZENTABoard& bar, int type)
{
    switch (type) {
    case ZBSDK_QBAR_GET_INPUT_MODE: return bar.GetQBarInputMode();
    case ZBSDK_QBAR_GET_BRIGHTNESS: return bar.GetQBarBrightness();
    case ZBSDK_QBAR_GET_CONTRAST: return bar.GetQBarContrast();
    case ZBSDK_QBAR_GET_VOLUME: return bar.GetQBarVolume();
    case ZBSDK_QBAR_GET_POWER_STATE: return bar.GetQBarPowerState() ? 1 : 0;
    case ZBSDK_QBAR_GET_PROJECTOR_STATE: return bar.GetQBarProjector();
    case ZBSDK_QBAR_GET_IS_QUINTREL: return bar.GetBoardIsQuintrel() ? 1 : 0;
    case ZBSDK_QBAR_GET_OPERATIONAL_MODE: return bar.GetQBarOperationalMode();
    case ZBSDK_QBAR_GET_LAMP_HOURS: return bar.GetQBarLampHours();
    default: return 0;
    }
}
}  // namespace

void CBoardZBSDKServer::OnQBarGetFwVersions(int board, int target)
{
    WithBoard(board, kIdleWizard, [&](CZENTABoard& bar) {
        if (target == 0)
            bar.SendQueryQBarBootVersion();
        else
            bar.SendQueryQBarFWVersion();
    });
}

void CBoardZBSDKServer::OnQBarGetFwChecksums(int board)
{
    WithBoard(board, kIdleWizard, [](CZENTABoard& bar) { bar.SendQueryQBarChecksum(); });
}

void CBoardZBSDKServer::OnQBarQueryPresence(int board)
{
    WithBoard(board, kIdleWizard, [](CZENTABoard& bar) { bar.SendQueryQBarPresence(); });
}

void CBoardZBSDKServer::OnCheckQBarUpgrade(int board)
{
    WithBoard(board, Checks{}, [](CZENTABoard& bar) { bar.CheckQBarUpgrade(); });
}

void CBoardZBSDKServer::OnBeginQBarFlashWizard(int board)
{
    WithBoard(board, Checks{}, [](CZENTABoard& bar) { bar.OnBeginQBarFlashWizard(); });
}

void CBoardZBSDKServer::OnEndQBarFlashWizard(int board)
{
    WithBoard(board, Checks{}, [](CZENTABoard& bar) { bar.OnEndQBarFlashWizard(); });
}

void CBoardZBSDKServer::OnQBarQuery(_ZBSDK_QBAR_QUERY_TYPE query, int board)
{
    WithBoard(board, kWithinCount, [&](CZENTABoard& bar) { SendQuery(bar, static_cast<int>(query)); });
}

void CBoardZBSDKServer::OnQBarSet(_ZBSDK_QBAR_SET_TYPE setting, int board, int value)
{
    WithBoard(board, kWithinCount, [&](CZENTABoard& bar) {
        SendSetting(bar, static_cast<int>(setting), static_cast<unsigned char>(value));
    });
}

int CBoardZBSDKServer::OnQBarGet(_ZBSDK_QBAR_GET_TYPE setting, int board)
{
    int value = 0;
    WithBoard(board, kWithinCount, [&](CZENTABoard& bar) { value = ReadValue(bar, static_cast<int>(setting)); });
    return value;
}
