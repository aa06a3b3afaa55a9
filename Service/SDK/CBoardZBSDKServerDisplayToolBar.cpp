// Display tool bar requests: queries and settings sent to the bar, values read from what the
// analyser last heard, and the bar's flash wizard.
#include "CBoardZBSDKServer.h"
#include "CBoardZBSDKServerDevices.h"

using sdkdevices::Checks;
using sdkdevices::WithBoard;

namespace {
const Checks kIdleWizard{false, true};
const Checks kWithinCount{true, false};

// The query of each query type (above 12: none).
void SendQuery(CZENTABoard& bar, int query)
{
    switch (query) {
    case 0: bar.SendQueryQBarPresence(); break;
    case 1: bar.SendQueryQBarChecksum(); break;
    case 2: bar.SendQueryQBarFWVersion(); break;
    case 3: bar.SendQueryQBarHWModel(); break;
    case 4: bar.SendQueryQBarMode(); break;
    case 5: bar.SendQueryQBarBrightness(); break;
    case 6: bar.SendQueryQBarContrast(); break;
    case 7: bar.SendQueryQBarVolume(); break;
    case 8: bar.SendQueryQBarXPortState(); break;
    case 9: bar.SendQueryQBarPowerState(); break;
    case 10: bar.SendQueryQBarLampHours(); break;
    case 11: bar.SendQueryQBarXPort20Module(); break;
    case 12: bar.SendQueryQBarOperationalMode(); break;
    default: break;
    }
}

// The setting of each set type with its value (8 and above: none).
void SendSetting(CZENTABoard& bar, int setting, unsigned char value)
{
    switch (setting) {
    case 0: bar.SendSetQBarMode(value); break;
    case 1: bar.SendSetQBarBrightness(value); break;
    case 2: bar.SendSetQBarContrast(value); break;
    case 3: bar.SendSetQBarVolume(value); break;
    case 4: bar.SendSetQBarXPortState(value); break;
    case 5: bar.SendSetQBarPowerState(value); break;
    case 6: bar.SendSetQBarFanOffTimer(value); break;
    case 7: bar.SendSetQBarOperationalMode(value); break;
    default: break;
    }
}

// The value of each get type (any other: 0).
int ReadValue(CZENTABoard& bar, int type)
{
    switch (type) {
    case 0: return bar.GetQBarInputMode();
    case 1: return bar.GetQBarBrightness();
    case 2: return bar.GetQBarContrast();
    case 3: return bar.GetQBarVolume();
    case 4: return bar.GetQBarPowerState() ? 1 : 0;
    case 5: return bar.GetQBarProjector();
    case 6: return bar.GetBoardIsQuintrel() ? 1 : 0;
    case 7: return bar.GetQBarOperationalMode();
    case 8: return bar.GetQBarLampHours();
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
