#include "CGlobals.h"

#include "CZENTABoard.h"
#include "DesktopWindows.h"
#include "ServiceLog.h"

CGlobals theApp_G;

namespace {

void SendErrorLogChange()
{
    theApp_G.m_oldWndSDK.SendErrorLogChange();
}

bool BoardHandleMatches(CZENTABoard* board, void* handle)
{
    return board && board->DoesHandleMatch(handle);
}

}  // namespace

void ConnectServiceHooks()
{
    AttachServiceLogSettings(&theApp_G.m_serviceSettings);
    SetErrorLogChangeNotifier(SendErrorLogChange);
    CServiceSettings::SetHandleMatcher(BoardHandleMatches);
    SetServiceSdkRegistry(&theApp_G.m_oldWndSDK);
}
