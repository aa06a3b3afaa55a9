// The board members that act on the desktop rather than on the contact stream.

#include <unistd.h>

#include "CBoardRouter.h"
#include "CBoardToolsLauncher.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "ClientFile.h"
#include "ScreenSaver.h"
#include "ServiceLog.h"
#include "ZBrdSDK.h"

namespace {

// The registered applications' button of the power button, and the actions of the setting.
constexpr unsigned short kPowerButton = 21;
constexpr int kPowerButtonStandby = 1;
constexpr int kPowerButtonScreenSaver = 2;

}  // namespace

void CZENTABoard::OnHalcyraRoomControlBtn()
{
    SetCurrentTool(0);
    theApp_G.m_boardRouter.HandleToolChange(this, 0, 0, 0, false, 0, true, TM_UNKNOWN, false);
    const CAtlString program = theApp_G.m_serviceSettings.GetHalcyraRoomControlBtnApp(GetBoardNumber());
    if (!program.IsEmpty()) {
        // The file may have changed since it was stored: the file checked is the file run.
        CAtlString reason;
        const int file = OpenTrustedProgramFile(program, &reason);
        if (file >= 0) {
            theApp_G.m_toolsLauncher.LaunchProgramFile(file, program);
            close(file);
        } else
            ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: room control program not started (%s): %s",
                       GetFriendlyPortName().GetString(), reason.GetString(), program.GetString());
        return;
    }
    if (IsOrientInProgress())
        OnButtonUp(1);
    else
        OnOrvaneHelpBtn();
}

void CZENTABoard::OnOrvaneHelpBtn()
{
    CAtlString arguments;
    if (GetBoardNumber() >= 0)
        arguments.Format(L"-board%d", GetBoardNumber());
    theApp_G.m_toolsLauncher.StartOrvaneHelpDialog(arguments, false);
}

void CZENTABoard::OnMenuButton()
{
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Menu button pressed.", GetFriendlyPortName().GetString());
    CBoardToolsLauncher launcher;
    launcher.StartWelcomeCenter(false);
}

void CZENTABoard::RegistryCustomHelpButton(CAtlString) {}

void CZENTABoard::TranslatePtToDisplay(tagPOINT* point, tagRECT* display)
{
    if (!point || !display)
        return;
    point->x += display->left;
    point->y += display->top;
}

bool CZENTABoard::DoesHandleMatch(void*)
{
    return false;
}

void CZENTABoard::RegisterConnectionHandleNotification() {}
void CZENTABoard::ShowUVCDriverUpdateBubble() {}
void CZENTABoard::ShowUVCFilterDriverUpdateBubble() {}
void CZENTABoard::SetComputerStateToStandby() {}

void CZENTABoard::OnPowerButton()
{
    const int action = theApp_G.m_serviceSettings.GetPowerButtonAction();
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Power button pressed (%d).", GetFriendlyPortName().GetString(), action);
    const bool projected = theApp_G.m_serviceSettings.GetBoardIsProjected(GetBoardNumber());
    {
        ZBrdSDK& registry = theApp_G.m_oldWndSDK;
        ZBrdSDKLockAppData lock(registry);
        for (ZBHeedraApp* app = registry.HeedraAppList().First(); app; app = app->Next())
            app->SendButton(static_cast<unsigned short>(GetBoardNumber()), projected, 0, kPowerButton);
    }
    if (action == kPowerButtonStandby) {
        SetComputerStateToStandby();
    } else if (action == kPowerButtonScreenSaver) {
        // The commands wait for their programs: they run on the main thread, not this data thread.
        PostScreenSaverToggle();
    }
}
