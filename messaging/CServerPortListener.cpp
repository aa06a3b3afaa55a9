#include "CServerPortListener.h"

CServerPortListener::CServerPortListener(const char* host, const unsigned char* handshake,
                                         CServerFinderCallbackIntf* callback, unsigned long timeoutMs)
    : m_finder(new CServerFinder(host, handshake, this)), m_callback(callback), m_timeoutMs(timeoutMs)
{
    SetThreadName("msg-port-query");
}

CServerPortListener::~CServerPortListener()
{
    Stop();
    Join();
    m_finder.reset();  // while the found event still exists: the finder reports its end
}

int CServerPortListener::Run()
{
    m_finder->Start();
    tagLINUX_EVENT_HANDLE* handles[2] = {GetStopEvent().GetNativeEvent(), m_foundEvent.GetNativeEvent()};
    for (;;) {
        m_finder->SendQueryPacket();
        const int position = WaitForEvents(handles, 2, m_timeoutMs);
        if (position == 0 || position == 1)
            break;
    }
    m_finder->Stop();
    return 0;
}

void CServerPortListener::OnServerPortFound(unsigned short port)
{
    if (port != 0 && m_callback)
        m_callback->OnServerPortFound(port);
    m_foundEvent.Set();
}
