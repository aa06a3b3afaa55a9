// Remote boards and annotations asked for by SDK clients: both go to the registry's remote layer.
#include "CBoardZBSDKServer.h"
#include "CGlobals.h"

int CBoardZBSDKServer::OnCreateRemoteBoard()
{
    return theApp_G.m_oldWndSDK.OnCreateRemoteBoard();
}

int CBoardZBSDKServer::OnSendXMLAnnoW(unsigned int remoteId, const wchar_t* xml)
{
    return theApp_G.m_oldWndSDK.OnRemoteXMLAnnotation(remoteId, xml);
}
