// The bridge's queries across every board the service reports.

#include "CBoardSettingsHelper.h"

#include "CBoardList.h"
#include "CBoardToolsLauncher.h"
#include "ProgramStart.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZentaBoard.h"

boost::shared_ptr<CBoardList> CBoardSettingsHelper::getListOfAllActiveBoards()
{
    boost::shared_ptr<CBoardList> list;
    if (!IsZBSDKValid())
        return list;
    list.reset(new CBoardList);
    const int count = m_zbsdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board)
        if (isBoardPresent(m_zbsdkAdvanced->ZBSDKGetBoardStatus(board)))
            list->addObject(boost::shared_ptr<CZentaBoard>(new CZentaBoard(board)));
    return list;
}

bool CBoardSettingsHelper::isBoardPresent(int status)
{
    switch (status) {
    case 0:
    case 2:
    case 5:
    case 6:
    case 7:
    case 9:
    case 11:
    case 13:
        return true;
    default:
        return false;
    }
}

bool CBoardSettingsHelper::areAllConnectedBoardsSlate()
{
    boost::shared_ptr<CBoardList> list = getListOfAllActiveBoards();
    if (!list)
        return false;
    for (int i = 0; i < list->count(); ++i) {
        SetBoard(list->objectAtIndex(i));
        if (getBoardType() != ZB_BOARD_TYPE_SKYQUILL)
            return false;
    }
    return true;
}

bool CBoardSettingsHelper::uncalibratedCorvexConnected()
{
    boost::shared_ptr<CBoardList> list = getListOfAllActiveBoards();
    if (!list)
        return false;
    for (int i = 0; i < list->count(); ++i) {
        boost::shared_ptr<CZentaBoard> board = list->objectAtIndex(i);
        SetBoard(board);
        if (board && board->getSettings() && getBoardType() == ZB_BOARD_TYPE_CORVEX && getBoardStatus() == 11)
            return true;
    }
    return false;
}

void CBoardSettingsHelper::launchOrient(int boardNumber, int orientType)
{
    CAtlString type;
    type.Format(L"%d", orientType);
    CAtlString board;
    board.Format(L"%d", boardNumber);
    zbsettings::StartProgram("orientation program",
                             [&](CBoardToolsLauncher& launcher) { return launcher.StartOrient(type, board, false); });
}
