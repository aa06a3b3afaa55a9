// Remote boards and annotations asked for by SDK clients: both go to the registry's remote layer.
#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "ServiceLog.h"

int CBoardZBSDKServer::OnCreateRemoteBoard(int clientId)
{
    std::lock_guard<std::mutex> guard(m_remoteBoardsLock);
    std::vector<int>& ids = m_remoteBoards[clientId];
    if (ids.size() >= kRemoteBoardsPerClient) {
        ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK client %d has %d remote boards: no more are made for it.", clientId,
                   static_cast<int>(ids.size()));
        return -1;
    }
    const int id = theApp_G.m_oldWndSDK.OnCreateRemoteBoard();
    if (id >= 0)
        ids.push_back(id);
    return id;
}

void CBoardZBSDKServer::ReleaseRemoteBoards(int clientId)
{
    std::vector<int> ids;
    {
        std::lock_guard<std::mutex> guard(m_remoteBoardsLock);
        const auto found = m_remoteBoards.find(clientId);
        if (found == m_remoteBoards.end())
            return;
        ids.swap(found->second);
        m_remoteBoards.erase(found);
    }
    for (int id : ids)
        theApp_G.m_oldWndSDK.ReleaseRemoteBoard(static_cast<unsigned long>(id));
}

int CBoardZBSDKServer::OnSendXMLAnnoW(unsigned int remoteId, const wchar_t* xml)
{
    return theApp_G.m_oldWndSDK.OnRemoteXMLAnnotation(remoteId, xml);
}
