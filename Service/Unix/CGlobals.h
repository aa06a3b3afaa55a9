#pragma once
// The board service's global application object: every long-lived service object, built in this
// order before main and destroyed in reverse after it. Constructors here read no settings and start
// nothing; InitInstance brings the service up. Include this in service sources only, never in
// the headers of the member classes.

#include <boost/shared_ptr.hpp>

#include "CBoardRouter.h"
#include "CBoardToolsLauncher.h"
#include "CBoardZBSDKServer.h"
#include "CHAL.h"
#include "CMouseHandler.h"
#include "CServiceSettings.h"
#include "CSocketHandler.h"
#include "CUsageMonitor.h"
#include "CWritingReportThread.h"
#include "CZBLogConsumer.h"
#include "OldWndSDK.h"

class CGlobals {
public:
    CServiceSettings m_serviceSettings;
    CBoardRouter m_boardRouter;
    CBoardToolsLauncher m_toolsLauncher;
    // Made by InitInstance, deleted by ExitInstance; the destructor leaves it alone.
    CBoardZBSDKServer* m_pZBSDKServer = nullptr;
    CSocketHandler m_socketHandler;
    OldWndSDK m_oldWndSDK;
    // Empty until InitInstance; reset by ExitInstance.
    boost::shared_ptr<CMouseHandler> m_mouseHandler;
    CHAL m_hal;
    CUsageMonitor m_usageMonitor;
    CWritingReportThread m_reportThread;
    CZBLogConsumer m_logConsumer;
};

extern CGlobals theApp_G;

// The service's settings, which every subsystem reads.
inline CServiceSettings& ServiceSettings()
{
    return theApp_G.m_serviceSettings;
}

// The router of every board's input.
inline CBoardRouter& BoardRouter()
{
    return theApp_G.m_boardRouter;
}

// The SDK server; null before the service starts it and after it stops.
inline CBoardZBSDKServer* SdkServer()
{
    return theApp_G.m_pZBSDKServer;
}

// The registry of the desktop's SDK programs.
inline ZBrdSDK& SdkRegistry()
{
    return theApp_G.m_oldWndSDK;
}

// Connects the modules that call back into the service to the members above: the log's trace
// flags and change notice, the settings database's handle test and the desktop's SDK registry.
void ConnectServiceHooks();
