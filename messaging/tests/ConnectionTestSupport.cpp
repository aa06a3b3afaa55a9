#include "ConnectionTestSupport.h"

#include <poll.h>
#include <sys/socket.h>

#include <chrono>

#include "CRegistrationMessage.h"
#include "CSerializer.h"
#include "MonotonicClock.h"

void RecordingObject::OnMessageReceived(MessageBufferIntf* buffer)
{
    char* data = nullptr;
    unsigned long size = 0;
    buffer->GetInternalBuffer(&data, &size);
    std::lock_guard<std::mutex> guard(m_lock);
    m_messages.emplace_back(data ? data : "", size);
    m_changed.notify_all();
}

void RecordingObject::OnConnected()
{
    if (m_registrationID != kNoRegistration) {
        CSmartPointer<MessageIntf> registration;
        CRegistrationMessage::Create(&registration, m_registrationID);
        TransmitMessage(registration);
    }
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_connections;
    m_changed.notify_all();
}

void RecordingObject::OnDisconnected()
{
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_disconnections;
    m_changed.notify_all();
}

bool RecordingObject::WaitForMessages(size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return m_messages.size() >= count; });
}

bool RecordingObject::WaitForDisconnections(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_disconnections >= count; });
}

std::vector<std::string> RecordingObject::Messages()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_messages;
}

int RecordingObject::Connections()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_connections;
}

int RecordingObject::Disconnections()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_disconnections;
}

void TestRequest::SerializeContent(char** cursor)
{
    CSerializer::SerializeInt(cursor, m_value);
}

bool TestRequest::DeserializeContent(char** cursor)
{
    if (!CSerializer::CanRead(*cursor, GetContentEnd(), 4))
        return false;
    m_value = CSerializer::DeserializeInt(cursor);
    return true;
}

void StubServer::OnCreateClientStub(int registrationId, CSmartPointer<ConnectedObjectIntf>* stub)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_registrationIDs.push_back(registrationId);
    if (!m_refuse) {
        m_stubs.emplace_back(new RecordingObject);
        *stub = static_cast<RecordingObject*>(m_stubs.back());
    }
    m_changed.notify_all();
}

bool StubServer::WaitForClients(size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_registrationIDs.size() >= count; });
}

std::vector<int> StubServer::RegistrationIDs()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_registrationIDs;
}

std::vector<CSmartPointer<RecordingObject>> StubServer::Stubs()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_stubs;
}

std::string HandshakeBytes(int k)
{
    std::string bytes(16, '\0');
    for (int i = 0; i < 16; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((k + i) & 0xFF);
    return bytes;
}

const unsigned char* AsHandshake(const std::string& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

std::string BigEndian32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

std::string Frame(const std::string& message)
{
    return BigEndian32(static_cast<uint32_t>(message.size())) + message;
}

std::string RegistrationMessage(int registrationID)
{
    return BigEndian32(1) + std::string(1, '\x01') + BigEndian32(static_cast<uint32_t>(registrationID));
}

std::string ReadRaw(int descriptor, size_t count, int timeoutMs)
{
    const uint64_t deadline = NowMs() + static_cast<uint64_t>(timeoutMs);
    std::string bytes;
    while (bytes.size() < count) {
        const uint64_t now = NowMs();
        pollfd entry{descriptor, POLLIN, 0};
        if (now >= deadline || poll(&entry, 1, static_cast<int>(deadline - now)) <= 0)
            break;
        char chunk[4096];
        ssize_t got = recv(descriptor, chunk, std::min(sizeof chunk, count - bytes.size()), 0);
        if (got <= 0)
            break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return bytes;
}

bool WaitForEndOfStream(int descriptor, int timeoutMs)
{
    pollfd entry{descriptor, POLLIN, 0};
    if (poll(&entry, 1, timeoutMs) <= 0)
        return false;
    char byte;
    return recv(descriptor, &byte, 1, MSG_DONTWAIT) == 0;
}

void WriteRaw(int descriptor, const std::string& bytes)
{
    send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

uint64_t NowMs()
{
    return MonotonicClock::Milliseconds();
}
