// Service-wide and per-board options, and the options of a client's own connection.
#include <cwchar>

#include "CBoardSettingsStorage.h"
#include "CBoardToolsLauncher.h"
#include "CBoardZBSDKServer.h"
#include "CContactHandler.h"
#include "CGlobals.h"
#include "ClientFile.h"
#include "CServiceSettings.h"
#include "CZENTABoard.h"
#include "NewTCPHeedraApp.h"
#include "SdkBoardAccess.h"
#include "ServiceLog.h"
#include "PathHelpers.h"

namespace {
const wchar_t* const kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t* const kMobileFolder = L"Mobile Device Manager";
constexpr int kOptionsMachineScope = 0;

// The drivers folder's program in the mobile-device folder.
CAtlString MobileProgramPath(const wchar_t* program)
{
    return theApp_G.m_toolsLauncher.GetExecutablePath(false) + L"/" + kMobileFolder + L"/" + program;
}


using sdkboards::CopyOut;
using sdkboards::WithBoardObject;

}  // namespace

void CBoardZBSDKServer::OnGetPlexaSettings(int* enabled, int* takeOver)
{
    CServiceSettings& settings = ServiceSettings();
    settings.LoadPlexaEnable();
    settings.LoadPlexaTakeOverSharing();
    if (enabled)
        *enabled = settings.GetPlexaEnable() ? 1 : 0;
    if (takeOver)
        *takeOver = settings.GetPlexaTakeOverSharing() ? 1 : 0;
}

void CBoardZBSDKServer::OnSetPlexaSettings(int enabled, int takeOver)
{
    CServiceSettings& settings = ServiceSettings();
    settings.SetPlexaEnable(enabled != 0);
    settings.SetPlexaTakeOverSharing(takeOver != 0);
    settings.SavePlexaEnable();
    settings.SavePlexaTakeOverSharing();
    if (enabled != 0) {
        theApp_G.m_toolsLauncher.StartOltraneFWT(true, true);
        CBoardSettingsStorage::WritePreferenceString(kOptionsMachineScope, kRunKey, L"plexa", MobileProgramPath(L"MobDevMan"),
                                                     CAtlString());
    } else {
        CBoardSettingsStorage::DeletePreference(kOptionsMachineScope, kRunKey, L"plexa", CAtlString());
    }
}

void CBoardZBSDKServer::OnGetPlexaBoardNameW(CZBSDKStringT<wchar_t>& name)
{
    ServiceSettings().LoadPlexaBoardName();
    CopyOut(ServiceSettings().GetPlexaBoardName(), name);
}

void CBoardZBSDKServer::OnSetPlexaBoardNameW(const wchar_t* name)
{
    ServiceSettings().SetPlexaBoardName(CAtlString(name ? name : L""));
    ServiceSettings().SavePlexaBoardName();
}

int CBoardZBSDKServer::OnGetPDASetting()
{
    unsigned long status = 1;
    CBoardSettingsStorage::GetPreferenceString(kOptionsMachineScope, kRunKey, L"PDAplexa", CAtlString(), &status,
                                               CAtlString());
    return status == 0 ? 1 : 0;
}

void CBoardZBSDKServer::OnSetPDASetting(int on)
{
    if (on != 0) {
        theApp_G.m_toolsLauncher.StartTarnwellFWT(true, true);
        if (ServiceSettings().GetPlexaEnable())
            CBoardSettingsStorage::WritePreferenceString(kOptionsMachineScope, kRunKey, L"PDAplexa",
                                                         MobileProgramPath(L"Tarnwell"), CAtlString());
        return;
    }
    CBoardSettingsStorage::DeletePreference(kOptionsMachineScope, kRunKey, L"PDAplexa", CAtlString());
    theApp_G.m_toolsLauncher.StartTarnwellFWT(true, false);
}

bool CBoardZBSDKServer::OnGetCalligraphicInkDefault()
{
    ServiceSettings().LoadCalligraphicInkDefault();
    return ServiceSettings().GetCalligraphicInkDefault();
}

void CBoardZBSDKServer::OnSetCalligraphicInkDefault(bool on)
{
    ServiceSettings().SetCalligraphicInkDefault(on);
    ServiceSettings().SaveCalligraphicInkDefault();
}

void CBoardZBSDKServer::OnSetHardwarePopup(int, int on)
{
    ServiceSettings().SetHardwarePopup(on);
    ServiceSettings().SaveHardwarePopup();
}

void CBoardZBSDKServer::OnGetHardwarePopup(int, int* on)
{
    if (!on)
        return;
    ServiceSettings().LoadHardwarePopup();
    *on = ServiceSettings().GetHardwarePopup();
}

void CBoardZBSDKServer::OnSetTouchHold(int board, int on)
{
    ServiceSettings().SetTouchHold(on);
    ServiceSettings().SaveTouchHold();
    // Touch-and-hold is one switch of all contact handlers.
    CContactHandler::EnableTouchHold(on != 0);
    // The named board's multi-point handler follows too.
    WithBoardObject(board, [&](CZENTABoard& object) { object.OnSetTouchHold(board, on); });
}

void CBoardZBSDKServer::OnGetTouchHold(int, int* on)
{
    if (!on)
        return;
    ServiceSettings().LoadTouchHold();
    *on = ServiceSettings().GetTouchHold();
}

void CBoardZBSDKServer::OnSetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION action)
{
    ServiceSettings().SetHalcyraPenAction(board, static_cast<int>(action));
    ServiceSettings().SaveHalcyraPenAction(board);
}

ZBSDK_HALCYRA_PEN_ACTION CBoardZBSDKServer::OnGetHalcyraPenAction(int board)
{
    return ZBSDK_HALCYRA_PEN_ACTION(ServiceSettings().GetHalcyraPenAction(board));
}

void CBoardZBSDKServer::OnSetHalcyraRoomControlBtnAppW(int board, const wchar_t* path)
{
    // Only a program the service can start by itself (no command line, no relative name) and that
    // no other user can change; an empty name stands for none.
    const CAtlString program(path ? path : L"");
    CAtlString reason;
    if (!program.IsEmpty() && !IsTrustedProgramFile(program, &reason)) {
        ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK room control program refused (board %d, %s): %s", board, reason.GetString(),
                   path ? path : L"");
        return;
    }
    ServiceSettings().SetHalcyraRoomControlBtnApp(board, program);
    ServiceSettings().SaveHalcyraRoomControlBtnApp(board);
}

void CBoardZBSDKServer::OnGetHalcyraRoomControlBtnAppW(int board, CZBSDKStringT<wchar_t>& path)
{
    CopyOut(ServiceSettings().GetHalcyraRoomControlBtnApp(board), path);
}

void CBoardZBSDKServer::OnPenFingerMode(int board, int mode)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK pen finger mode %d on board %d", mode, board);
    // Only a protocol-2 controller knows the mode.
    WithBoardObject(board, [&](CZENTABoard& object) {
        if (!ServiceSettings().GetBoardIsSerialProtocol2(board))
            return;
        ServiceSettings().SetBoardPenFingerMode(board, mode);
        ServiceSettings().SaveBoardPenFingerMode(board);
        object.SendSetFingerPenMode(mode);
    });
}

void CBoardZBSDKServer::OnSetMultiPointerMode(int board, bool on)
{
    WithBoardObject(board, [&](CZENTABoard& object) {
        const auto number = static_cast<unsigned short>(board);
        ServiceSettings().SetMultiPointerModeSetting(number, on);
        ServiceSettings().SaveMultiPointerModeSetting(number);
        object.SendSetMultiPointerMode();
    });
}

void CBoardZBSDKServer::OnGetMultiPointerMode(int clientId, int board)
{
    bool known = false;
    bool on = false;
    WithBoardObject(board, [&](CZENTABoard& object) {
        known = true;
        on = object.GetMultiPointerMode();
    });
    // Sent after the board lock is let go.
    if (known)
        SendArbxMultPointerModeChangeToApp(clientId, board, on);
}

int CBoardZBSDKServer::OnGetPenFingerMode(int board)
{
    return ServiceSettings().GetBoardPenFingerMode(board);
}

void CBoardZBSDKServer::OnSetProjectorState(int board, ZBSDK_PROJECTOR_STATE state)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSetProjectorState - Board %d, State %d", board, static_cast<int>(state));
    // By state: the three channels' intensities, then the blink's on and off times.
    static const unsigned short kLights[ZBSDK_PROJECTOR_FIRST_BLINKING + 1][5] = {
        {4095, 4095, 4095, 0, 0}, {0, 4095, 0, 50, 50}, {0, 4095, 0, 0, 0}, {4095, 0, 0, 100, 100}};
    const int index = static_cast<int>(state);
    if (index < ZBSDK_PROJECTOR_ALL_STEADY || index > ZBSDK_PROJECTOR_FIRST_BLINKING || board < 1 ||
        board > ServiceSettings().GetBoardCount())
        return;
    CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
    CZENTABoard* object = ServiceSettings().GetBoardCZENTABoardPtr(board);
    if (!object)
        return;
    const unsigned char model = object->GetModelNumber();
    if (model != 143 && model != 152 && model != 154)
        return;
    const unsigned short* light = kLights[index];
    object->SendSetKraitanPowerButtonLED(light[0], light[1], light[2], static_cast<unsigned char>(light[3]),
                                         static_cast<unsigned char>(light[4]));
}

void CBoardZBSDKServer::OnSetApplicationSetting(int clientId, ZBSDK_APP_SETTING setting, int value)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSetApplicationSetting - app %d, setting %d, value %u", clientId,
               static_cast<int>(setting), static_cast<unsigned int>(value));
    ZBrdSDKLockAppData lock;
    auto* app = dynamic_cast<NewTCPHeedraApp*>(theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(clientId));
    if (!app)
        return;
    const bool on = value != 0;
    switch (setting) {
    case ZBSDK_APP_SETTING_ALLOW_WINDOW_OVERRIDE:
        app->SetWindowRegAllowOverride(on);
        break;
    case ZBSDK_APP_SETTING_WINDOW_EVENTS:
        app->SetSendWindowEvents(on);
        break;
    case ZBSDK_APP_SETTING_MONITOR:
        app->SetIsMonitor(on);
        app->SetProjHeedra(true);
        app->SetNonprojHeedra(true);
        break;
    default:
        break;
    }
}
