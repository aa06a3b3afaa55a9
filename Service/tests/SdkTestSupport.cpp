#include "SdkTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "CEmptyRequestMessage.h"
#include "CGlobals.h"
#include "CMessageConstants.h"
#include "CRegistrationMessage.h"
#include "CStringMessage.h"
#include "Eventually.h"
#include "MessageBytes.h"
#include "MonotonicClock.h"
#include "PathHelpers.h"
#include "ZBSDKGUID.h"

namespace {

uint32_t BigEndianAt(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

std::string BigEndian(uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    return std::string(bytes, 4);
}

}  // namespace

std::string EmptyRequestBytes(int id, uint32_t blockingId)
{
    CSmartPointer<CEmptyRequestMessage> request(new CEmptyRequestMessage(id, id + 1));
    request->SetBlockingID(blockingId);
    return zbtest::MessageBytes(*request);
}

std::string StringMessageBytes(int id, const wchar_t* text)
{
    CSmartPointer<CStringMessage> message(new CStringMessage(id, text));
    return zbtest::MessageBytes(*message);
}

int MessageIdOf(const std::string& message)
{
    return message.size() >= 4 ? static_cast<int>(BigEndianAt(message, 0)) : 0;
}

std::optional<SdkReply> ParseReply(const std::string& message)
{
    const size_t header = 9;
    if (message.size() < header || (message.size() - header) % 4 != 0)
        return std::nullopt;
    SdkReply reply;
    reply.id = static_cast<int>(BigEndianAt(message, 0));
    reply.kind = static_cast<unsigned char>(message[4]);
    reply.blockingId = BigEndianAt(message, 5);
    for (size_t offset = header; offset < message.size(); offset += 4)
        reply.values.push_back(static_cast<int32_t>(BigEndianAt(message, offset)));
    return reply;
}

SdkWireClient::SdkWireClient(unsigned short port)
{
    m_descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_descriptor >= 0 && connect(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        Close();
}

SdkWireClient::~SdkWireClient()
{
    Close();
}

std::string SdkWireClient::Read(size_t count, int timeoutMs)
{
    std::string bytes;
    while (!m_kept.empty() && bytes.size() < count) {
        const std::string& front = m_kept.front();
        const size_t take = std::min(count - bytes.size(), front.size() - m_keptOffset);
        bytes.append(front, m_keptOffset, take);
        m_keptOffset += take;
        if (m_keptOffset == front.size()) {
            m_kept.pop_front();
            m_keptOffset = 0;
        }
    }
    if (bytes.size() < count)
        bytes += ReadSocket(count - bytes.size(), timeoutMs);
    return bytes;
}

std::string SdkWireClient::ReadSocket(size_t count, int timeoutMs)
{
    const uint64_t deadline = MonotonicClock::Milliseconds() + static_cast<uint64_t>(timeoutMs);
    std::string bytes;
    while (IsOpen() && bytes.size() < count) {
        const uint64_t now = MonotonicClock::Milliseconds();
        pollfd entry{m_descriptor, POLLIN, 0};
        if (now >= deadline || poll(&entry, 1, static_cast<int>(deadline - now)) <= 0)
            break;
        char chunk[4096];
        const ssize_t got = recv(m_descriptor, chunk, std::min(sizeof chunk, count - bytes.size()), 0);
        if (got <= 0)
            break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return bytes;
}

bool SdkWireClient::Register(int version)
{
    const std::string handshake = Read(sizeof ZBSDKGUID);
    CSmartPointer<CRegistrationMessage> registration(new CRegistrationMessage(version));
    Send(zbtest::MessageBytes(*registration));
    return handshake == std::string(reinterpret_cast<const char*>(ZBSDKGUID), sizeof ZBSDKGUID);
}

void SdkWireClient::Send(const std::string& message)
{
    const std::string frame = BigEndian(static_cast<uint32_t>(message.size())) + message;
    if (IsOpen())
        send(m_descriptor, frame.data(), frame.size(), MSG_NOSIGNAL);
}

std::optional<std::string> SdkWireClient::Receive(int timeoutMs)
{
    return ReceiveFrame(timeoutMs, false);
}

std::optional<std::string> SdkWireClient::ReceiveFrame(int timeoutMs, bool fromSocketOnly)
{
    const auto read = [&](size_t count) { return fromSocketOnly ? ReadSocket(count, timeoutMs) : Read(count, timeoutMs); };
    const std::string length = read(4);
    if (length.size() != 4)
        return std::nullopt;
    const uint32_t size = BigEndianAt(length, 0);
    std::string message = read(size);
    if (message.size() != size)
        return std::nullopt;
    return message;
}

std::vector<std::string> SdkWireClient::TakeKept()
{
    std::vector<std::string> messages;
    while (!m_kept.empty()) {
        std::optional<std::string> message = Receive(0);
        if (!message)
            break;
        messages.push_back(std::move(*message));
    }
    return messages;
}

std::optional<std::string> SdkWireClient::SkipUntil(int id, int timeoutMs)
{
    const uint64_t deadline = MonotonicClock::Milliseconds() + static_cast<uint64_t>(timeoutMs);
    for (;;) {
        const uint64_t now = MonotonicClock::Milliseconds();
        std::optional<std::string> message = Receive(static_cast<int>(deadline - std::min(deadline, now)));
        if (!message || MessageIdOf(*message) == id)
            return message;
    }
}

std::optional<SdkReply> SdkWireClient::Ask(int id, uint32_t blockingId, int timeoutMs)
{
    std::optional<std::string> reply = AskWith(EmptyRequestBytes(id, blockingId), blockingId, timeoutMs);
    return reply ? ParseReply(*reply) : std::nullopt;
}

std::optional<std::string> SdkWireClient::AskWith(const std::string& request, uint32_t blockingId, int timeoutMs)
{
    Send(request);
    const uint64_t deadline = MonotonicClock::Milliseconds() + static_cast<uint64_t>(timeoutMs);
    for (;;) {
        // The kept messages came before the request was sent: the reply is on the socket.
        const uint64_t now = MonotonicClock::Milliseconds();
        std::optional<std::string> message = ReceiveFrame(static_cast<int>(deadline - std::min(deadline, now)), true);
        if (!message)
            return std::nullopt;
        if (message->size() >= 9 && static_cast<unsigned char>((*message)[4]) ==
                                         CMessageConstants::MESSAGE_TYPE_BLOCKING_RESPONSE &&
            BigEndianAt(*message, 5) == blockingId)
            return message;
        m_kept.push_back(BigEndian(static_cast<uint32_t>(message->size())) + *message);
    }
}

bool SdkWireClient::WaitForClose(int timeoutMs)
{
    const uint64_t deadline = MonotonicClock::Milliseconds() + static_cast<uint64_t>(timeoutMs);
    while (IsOpen()) {
        const uint64_t now = MonotonicClock::Milliseconds();
        pollfd entry{m_descriptor, POLLIN, 0};
        if (now >= deadline || poll(&entry, 1, static_cast<int>(deadline - now)) <= 0)
            return false;
        char chunk[256];
        const ssize_t got = recv(m_descriptor, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno == ECONNRESET))
            return true;
    }
    return false;
}

void SdkWireClient::Close()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
}

RecordingSdkServer::RecordingSdkServer(int hookDelayMs) : m_hookDelayMs(hookDelayMs)
{
    StartServer();
}

RecordingSdkServer::~RecordingSdkServer()
{
    StopServer();
}

void RecordingSdkServer::OnClientConnected(int clientId, int clientVersion)
{
    hooks->Record("connected " + std::to_string(clientId) + " " + std::to_string(clientVersion));
}

void RecordingSdkServer::OnClientDisconnected(int clientId)
{
    hooks->Record("disconnected " + std::to_string(clientId));
}

void RecordingSdkServer::OnGetVersion(int* major, int* minor, int* build, int* revision)
{
    versionHookEntered = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(m_hookDelayMs));
    *major = version[0];
    *minor = version[1];
    *build = version[2];
    *revision = version[3];
    hooks->Record("version");
}

void RecordingSdkServer::OnPrepareReportW(const wchar_t* path)
{
    hooks->Record("reportW " + std::string(MakeUTF8StringFromUnicodeString(path)));
}

void RecordingSdkServer::OnPrepareReportA(const char* path)
{
    hooks->Record("reportA " + std::string(path));
}

void RecordingSdkServer::OnGetUpdatedBoardSettingsList(std::list<tagZBSDK_BOARD_SETTINGS>& list)
{
    hooks->Record("board list");
    list = boardList;
}

void SdkHookLog::Record(const std::string& event)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_events.push_back(event);
    m_changed.notify_all();
}

bool SdkHookLog::WaitFor(size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return m_events.size() >= count; });
}

std::vector<std::string> SdkHookLog::Events()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_events;
}

bool CloseAndWaitForApplicationGone(SdkWireClient& client, int id, int timeoutMs)
{
    client.Close();
    return zbtest::Eventually(
        [id] {
            ZBrdSDKLockAppData lock;
            return theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(id) == nullptr;
        },
        timeoutMs);
}

ServiceServerScope::ServiceServerScope(CBoardZBSDKServer& server)
{
    theApp_G.m_pZBSDKServer = &server;
}

ServiceServerScope::~ServiceServerScope()
{
    theApp_G.m_pZBSDKServer = nullptr;
}
