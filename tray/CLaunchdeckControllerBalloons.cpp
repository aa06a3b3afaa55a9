// The start center's balloon, firmware and lock members: each hands over to the balloons or to
// the lock controller. Inter-program messages arrive on the message server's thread and are
// queued to the GUI thread, which owns the SDK wrappers, the dialogs and the balloons.

#include "CLaunchdeckController.h"

#include "CIPCClient.h"
#include "CLaunchdeckBalloons.h"
#include "WindowMessages.h"

void CLaunchdeckController::DisplayLimitedFuncBubble(int board, int x, int y)
{
    if (m_balloons)
        m_balloons->DisplayLimitedFuncBubble(board, x, y);
}

void CLaunchdeckController::OnKavioFwVersions(int board, KAVIO_TARGET target, unsigned char state, int value1,
                                              int value2)
{
    if (m_balloons)
        m_balloons->OnKavioFwVersions(board, target, state, value1, value2);
}

void CLaunchdeckController::OnBubbleNotification(int board, _ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int x, int y)
{
    if (m_balloons)
        m_balloons->OnBubbleNotification(board, type, x, y);
}

void CLaunchdeckController::OnBellagonBatteryStatus(int board, int pencil, int status)
{
    if (m_balloons)
        m_balloons->OnBellagonBatteryStatus(board, pencil, status);
}

void CLaunchdeckController::OnBubbleClicked()
{
    if (m_balloons)
        m_balloons->OnBubbleClicked();
}

void CLaunchdeckController::OnCheckForNewFirmware()
{
    if (m_balloons)
        m_balloons->CheckForNewFirmware();
}

void CLaunchdeckController::OnBubbleCloseTimer()
{
    if (m_balloons)
        m_balloons->OnBubbleCloseTimer();
}

void CLaunchdeckController::OnBoardMute(int, bool)
{
    if (m_lockController)
        m_lockController->LaunchLockBoardDlg();
}

void CLaunchdeckController::OnSkyquillMute(int, bool)
{
    if (m_lockController)
        m_lockController->LaunchLockBoardDlg();
}

void CLaunchdeckController::OnIPCMessageReceived(UINT message, int* data, int count)
{
    if (message == m_lockMessage && data && count >= 1) {
        const int command = data[0];
        QMetaObject::invokeMethod(this, [this, command] { OnLockMessage(command); }, Qt::QueuedConnection);
        return;
    }
    if (message == m_lockStateQuery)
        QMetaObject::invokeMethod(this, [this] { OnWelcomeCenterQueryBoardStatus(); }, Qt::QueuedConnection);
}

void CLaunchdeckController::OnIPCMessageReceived(UINT message) { OnIPCMessageReceived(message, nullptr, 0); }

void CLaunchdeckController::OnLockBoardMenuItemClick()
{
    if (m_lockController)
        m_lockController->FindAllBoardsAndAutoToggleMute();
}

void CLaunchdeckController::OnLockMessage(int command)
{
    if (command == 3)
        OnLockSkyquillButtonClick();
    else if (command == 4)
        OnLockBoardMenuItemClick();
}

void CLaunchdeckController::OnWelcomeCenterQueryBoardStatus()
{
    const HWND welcomeCenter = FindWindow(L"ZENTAWelcomeCenterUniqueClass");
    if (!m_lockController || !welcomeCenter)
        return;
    int boards = 0;
    int slates = 0;
    m_lockController->GetBoardCounts(boards, slates);
    int answer[2] = {boards > 0 ? 1 : 0, slates > 0 ? 1 : 0};
    CIPCClient::PostMessage(welcomeCenter, RegisterIPCMessage(L"ZB_LOCK_STATE"), answer, 2);
}

bool CLaunchdeckController::IsSkyquillLocked(int board)
{
    return m_lockController && m_lockController->IsSkyquillLocked(board);
}

void CLaunchdeckController::LockSkyquills(bool lock, int exceptBoard)
{
    if (m_lockController)
        m_lockController->LockSkyquills(lock, exceptBoard);
}

void CLaunchdeckController::OnLockSkyquillButtonClick() { LockSkyquills(!IsSkyquillLocked(0), 0); }

void CLaunchdeckController::HandleBoardSkyquillMenuItems()
{
    if (m_lockController)
        m_lockController->HandleBoardSkyquillMenuItems(m_lockSkyquillAction, m_lockBoardAction);
}

void CLaunchdeckController::OnUpdateOtherTools() { HandleBoardSkyquillMenuItems(); }
