#include "RecordingIpcServer.h"

#include "Eventually.h"
#include "WindowMessages.h"

RecordingIpcServer::RecordingIpcServer(const wchar_t* className)
    : IIPCServerInterface(FindWindowClassID(className))
{
}

RecordingIpcServer::~RecordingIpcServer()
{
    StopServer();
}

void RecordingIpcServer::OnIPCMessageReceived(UINT message)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_messages.push_back(Message{message, {}});
}

void RecordingIpcServer::OnIPCMessageReceived(UINT message, int* arguments, int count)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_messages.push_back(Message{message, std::vector<int>(arguments, arguments + count)});
}

std::vector<RecordingIpcServer::Message> RecordingIpcServer::Messages()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_messages;
}

std::vector<UINT> RecordingIpcServer::Ids()
{
    std::vector<UINT> ids;
    for (const Message& message : Messages())
        ids.push_back(message.id);
    return ids;
}

std::vector<UINT> RecordingIpcServer::WaitForIds(size_t count, int timeoutMs)
{
    zbtest::Eventually([&] { return Ids().size() >= count; }, timeoutMs);
    return Ids();
}
