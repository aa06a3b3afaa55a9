#pragma once
// A board's hardware parameters to every SDK client; nothing while the SDK server does not exist.

#include "CBoardZBSDKServer.h"
#include "CGlobals.h"

inline void SendBoardHardwareParameter(int board, int parameter, double value)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendHardwareParameter(board, static_cast<ZBSDK_HARDWARE_PARAMETER>(parameter), value);
}

inline void SendBoardIntHardwareParameter(int board, int parameter, unsigned int value)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendIntHardwareParameter(board, static_cast<ZBSDK_INT_HARDWARE_PARAMETER>(parameter), value);
}
