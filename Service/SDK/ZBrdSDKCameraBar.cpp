// Camera-bar reports of the boards to the socket clients that asked for tracker-mode data.

#include "CGlobals.h"
#include "NewTCPHeedraApp.h"
#include "ZBrdSDK.h"

namespace {
// Every socket client's application with tracker-mode data on (the registry lock held).
template <class Send>
void ForEachTrackerApp(ZBHeedraAppList& list, Send send)
{
    CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer;
    if (!server)
        return;
    for (ZBHeedraApp* app = list.First(); app; app = app->Next())
        if (auto* client = dynamic_cast<NewTCPHeedraApp*>(app))
            if (client->GetTrackerModeData())
                send(client->GetID(), *server);
}
}  // namespace

void ZBrdSDK::SendKavioTrackingDataEx(int board, int count, const CZBSDKCameraTargetList* lists)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    ForEachTrackerApp(m_AppList, [&](int id, CBoardZBSDKServer& server) {
        server.SendKavioTrackingDataEx(id, board, count, lists);
    });
}

void ZBrdSDK::SendKavioRawWidthHeight(int width, int height, int pointerId)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    ForEachTrackerApp(m_AppList, [&](int id, CBoardZBSDKServer& server) {
        server.SendKavioRawWidthHeight(id, width, height, pointerId);
    });
}
