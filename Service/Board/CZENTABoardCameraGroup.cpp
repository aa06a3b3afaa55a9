// A wall board's place in the router's camera board group.

#include "CGlobals.h"
#include "CZENTABoard.h"

void CZENTABoard::JoinCameraGroup()
{
    CreateCameras();
    if (!GetDunlowBoard())
        theApp_G.m_boardRouter.JoinCameraGroup(this);
}
