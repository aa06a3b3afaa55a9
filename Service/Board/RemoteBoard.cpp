#include "RemoteBoard.h"

#include "CGlobals.h"

bool IsRemoteBoard(int boardNumber)
{
    return theApp_G.m_serviceSettings.GetBoardPath(boardNumber).Find(L"REMOTE") >= 0;
}
