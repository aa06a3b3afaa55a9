#include "CBoardLockController.h"

#include <QAction>
#include <QCoreApplication>

#include "CLaunchdeckBalloons.h"
#include "CLockBoardDlg.h"
#include "CLockSkyquillDlg.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"

namespace {

constexpr unsigned char kSkyquillModel = 64;
constexpr unsigned char kZentaSlateModel = 70;

QString MenuText(const char* text)
{
    return QCoreApplication::translate("CLaunchdeckController", text) + QStringLiteral("...");
}

}  // namespace

CBoardLockController::CBoardLockController(CLaunchdeckController* owner, CZBSDK2* sdk, CZBSDK2Advanced* advanced,
                                           CZBSDK2BoardSettings* settings, CLaunchdeckBalloons* balloons)
    : m_owner(owner), m_sdk(sdk), m_advanced(advanced), m_settings(settings), m_balloons(balloons)
{
    m_boardDlg = std::make_unique<CLockBoardDlg>(this);
    m_slateDlg = std::make_unique<CLockSkyquillDlg>(this);
    m_boardsPresent = m_sdk && m_sdk->ZBSDKGetBoardCount() > 0;
}

CBoardLockController::~CBoardLockController() = default;

bool CBoardLockController::IsWirelessSlateModel(unsigned char model)
{
    return model == kSkyquillModel || model == kZentaSlateModel;
}

bool CBoardLockController::Ready() const { return m_sdk && m_advanced && m_settings; }

bool CBoardLockController::IsConnected(int board) { return m_advanced->ZBSDKGetBoardStatus(board) == 0; }

bool CBoardLockController::IsSlate(int board)
{
    return IsWirelessSlateModel(m_settings->ZBSDKGetBoardModelNumber(board));
}

bool CBoardLockController::IsLocked(int board)
{
    return m_settings->ZBSDKGetBoardIntSetting(static_cast<_ZBSDK_BOARD_INT_SETTING>(kSlateLockSetting), board) == 1 ||
           m_settings->ZBSDKGetBoardIntSetting(static_cast<_ZBSDK_BOARD_INT_SETTING>(kBoardLockSetting), board) == 1;
}

void CBoardLockController::HideCurrentBalloon()
{
    if (m_balloons)
        m_balloons->HideCurrentBubble();
}

bool CBoardLockController::IsAnyBoardsConnected()
{
    if (!Ready())
        return false;
    const int count = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board)
        if (IsConnected(board))
            return true;
    return false;
}

void CBoardLockController::GetBoardCounts(int& boards, int& slates)
{
    boards = 0;
    slates = 0;
    if (!Ready())
        return;
    const int count = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board) {
        const int status = m_advanced->ZBSDKGetBoardStatus(board);
        if (status != 0 && status != 12)
            continue;
        ++boards;
        if (IsSlate(board))
            ++slates;
    }
}

bool CBoardLockController::IsAnyZENTASlatesConnected()
{
    if (!Ready())
        return false;
    const int count = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board)
        if (IsConnected(board) && m_settings->ZBSDKGetBoardModelNumber(board) == kZentaSlateModel)
            return true;
    return false;
}

bool CBoardLockController::IsAnySkyquillsConnected()
{
    if (!Ready())
        return false;
    const int count = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board)
        if (IsConnected(board) && IsSlate(board))
            return true;
    return false;
}

bool CBoardLockController::IsThereAnyBoardsMuted()
{
    if (!Ready())
        return false;
    const int count = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board)
        if (IsConnected(board) && IsLocked(board))
            return true;
    return false;
}

bool CBoardLockController::IsJustSkyquillsMuted()
{
    if (!Ready())
        return false;
    bool anyLocked = false;
    const int count = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board) {
        if (!IsConnected(board) || !IsLocked(board))
            continue;
        if (!IsSlate(board))
            return false;
        anyLocked = true;
    }
    return anyLocked;
}

void CBoardLockController::FindAllBoardsAndMute(bool lock)
{
    if (!m_boardDlg || !Ready())
        return;
    const int count = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board)
        if (IsConnected(board))
            m_settings->ZBSDKSetBoardIntSetting(static_cast<_ZBSDK_BOARD_INT_SETTING>(kBoardLockSetting), board,
                                                lock ? 1 : 0);
    // Unlocking all includes the slate locks (setting 40), or slates would stay locked.
    if (!lock)
        LockSkyquills(false, 0);
    m_allLocked = lock;
    m_slatesLocked = lock;
    if (!lock)
        HideCurrentBalloon();
}

void CBoardLockController::FindAllBoardsAndAutoToggleMute() { FindAllBoardsAndMute(!IsThereAnyBoardsMuted()); }

void CBoardLockController::FindAllSkyquillsAndMute(bool lock, int exceptBoard)
{
    if (!Ready())
        return;
    const int count = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board)
        if (IsConnected(board) && IsSlate(board))
            m_settings->ZBSDKSetBoardIntSetting(static_cast<_ZBSDK_BOARD_INT_SETTING>(kBoardLockSetting), board,
                                                lock && board != exceptBoard ? 1 : 0);
    // A slate lock lives in setting 40 as well; unlocking clears it too, or the slates stay locked.
    if (!lock)
        LockSkyquills(false, 0);
    m_slatesLocked = lock;
    if (!lock)
        HideCurrentBalloon();
}

bool CBoardLockController::LaunchLockBoardDlg()
{
    if (!m_boardDlg || !m_slateDlg)
        return false;
    if (!IsThereAnyBoardsMuted()) {
        m_boardDlg->hide();
        m_slateDlg->hide();
        return false;
    }
    if (IsJustSkyquillsMuted())
        m_slateDlg->display(IsAnyZENTASlatesConnected());
    else
        m_boardDlg->show();
    return true;
}

bool CBoardLockController::IsSkyquillLocked(int board)
{
    if (!Ready())
        return false;
    const auto setting = static_cast<_ZBSDK_BOARD_INT_SETTING>(kSlateLockSetting);
    const int count = m_sdk->ZBSDKGetBoardCount();
    if (board >= 1 && board <= count)
        return m_settings->ZBSDKGetBoardIntSetting(setting, board) == 1;
    for (int each = 1; each <= count; ++each)
        if (IsConnected(each) && IsSlate(each) && m_settings->ZBSDKGetBoardIntSetting(setting, each) == 1)
            return true;
    return false;
}

void CBoardLockController::LockSkyquills(bool lock, int exceptBoard)
{
    if (!Ready())
        return;
    const int count = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board)
        if (IsConnected(board) && IsSlate(board))
            m_settings->ZBSDKSetBoardIntSetting(static_cast<_ZBSDK_BOARD_INT_SETTING>(kSlateLockSetting), board,
                                                lock && board != exceptBoard ? 1 : 0);
}

void CBoardLockController::OnLockSkyquillButtonClick() { LockSkyquills(!IsSkyquillLocked(0), 0); }

void CBoardLockController::OnLockMessage(int command)
{
    if (command == 3)
        OnLockSkyquillButtonClick();
    else if (command == 4)
        FindAllBoardsAndAutoToggleMute();
}

void CBoardLockController::HandleBoardSkyquillMenuItems(QAction* slateAction, QAction* allAction)
{
    if (!slateAction || !allAction)
        return;
    slateAction->setVisible(false);
    allAction->setVisible(false);
    if (!IsAnyBoardsConnected())
        return;
    allAction->setVisible(true);
    const bool zentaSlate = IsAnyZENTASlatesConnected();
    if (IsThereAnyBoardsMuted()) {
        if (IsJustSkyquillsMuted())
            slateAction->setText(MenuText(zentaSlate ? "Unlock ZENTA Slates" : "Unlock Skyquills"));
        else
            allAction->setText(MenuText("Unlock all ZENTA Devices"));
        if (IsAnySkyquillsConnected())
            slateAction->setVisible(true);
        return;
    }
    allAction->setText(MenuText("Lock all ZENTA Devices"));
    if (!IsAnySkyquillsConnected())
        return;
    slateAction->setText(MenuText(zentaSlate ? "Lock ZENTA Slates Only" : "Lock Skyquill Slates Only"));
    slateAction->setVisible(true);
}
