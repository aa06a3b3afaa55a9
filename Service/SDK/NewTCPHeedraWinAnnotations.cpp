// Annotations delivered to a socket-SDK window.
#include "CGlobals.h"
#include "NewTCPHeedraWin.h"
#include "ServiceLog.h"

bool NewTCPHeedraWin::SendXMLAnnot(const wchar_t* xml, int board)
{
    CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer;
    ZBHeedraApp* app = GetZBHeedraApp();
    if (!xml || !server || !app)
        return false;
    ZBDEBUGLOG(ZBLOG_SDK, L":SendXMLAnnot to Heedra Window with   Board %d, XML %s", board, xml);
    CAtlString text(xml);
    CAtlString tail;
    tail.Format(L" <board-number number=\"%d\" />", board);
    text += tail;
    server->SendXMLAnnotationW(app->GetID(), text.GetString());
    return true;
}
