#include "CBrdIPCListener.h"

#include "CIPCServer.h"
#include "ILegacySDKWindow.h"
#include "WindowMessages.h"

CBrdIPCListener::CBrdIPCListener(ILegacySDKWindow* window)
    : QObject(nullptr), m_window(FindWindowClassID(L"DIDAV50")), m_legacyWindow(window)
{
    // Connected before the server starts, so that no early message is lost.
    if (m_legacyWindow)
        connect(this, &CBrdIPCListener::MessageSignal, this, &CBrdIPCListener::OnMessage, Qt::AutoConnection);
    m_server = std::make_unique<CIPCServer>(m_window, this);
    m_server->Start();
}

CBrdIPCListener::~CBrdIPCListener() = default;

void CBrdIPCListener::OnIPCMessageReceived(UINT message)
{
    Q_EMIT MessageSignal(message, 0, 0);
}

void CBrdIPCListener::OnIPCMessageReceived(UINT message, int* arguments, int count)
{
    const int wParam = count >= 1 ? arguments[0] : 0;
    const int lParam = count >= 2 ? arguments[1] : 0;
    Q_EMIT MessageSignal(message, wParam, lParam);
}

void CBrdIPCListener::OnMessage(unsigned int message, int wParam, int lParam)
{
    m_legacyWindow->OnRegisteredMessage(m_window, message, static_cast<unsigned int>(wParam), lParam);
}
