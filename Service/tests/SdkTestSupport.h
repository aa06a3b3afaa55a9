#pragma once
// Fixtures of the SDK server tests: a client that speaks the SDK wire itself over a loopback
// socket, the bytes of the requests it sends, and a server that records its hooks.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "CErrorLoggerIntf.h"
#include "CZBSDKServer.h"

// A blocking request without content, carrying `blockingId`.
std::string EmptyRequestBytes(int id, uint32_t blockingId);
// The asynchronous string message of `id`.
std::string StringMessageBytes(int id, const wchar_t* text);

// A reply as read from the wire: id, kind, blocking id and the int32 values after them.
struct SdkReply {
    int id = 0;
    int kind = 0;
    uint32_t blockingId = 0;
    std::vector<int32_t> values;
};
// The id at the head of a message (0 when too short).
int MessageIdOf(const std::string& message);
// Null unless the bytes hold a blocking reply header and whole int32 values after it.
std::optional<SdkReply> ParseReply(const std::string& message);

// One client on a TCP connection to 127.0.0.1:port. Reads wait at most `timeoutMs`.
class SdkWireClient {
public:
    explicit SdkWireClient(unsigned short port);
    ~SdkWireClient();
    SdkWireClient(const SdkWireClient&) = delete;
    SdkWireClient& operator=(const SdkWireClient&) = delete;

    bool IsOpen() const { return m_descriptor >= 0; }
    int GetDescriptor() const { return m_descriptor; }
    // Up to `count` bytes, those of messages kept by Ask/AskWith first: fewer when the peer
    // closed or time ran out.
    std::string Read(size_t count, int timeoutMs = 3000);
    // Reads the server's 16 bytes; true when they are ZBSDKGUID. Then sends the registration
    // message with `version`.
    bool Register(int version);
    // Sends `message` in its frame (length first).
    void Send(const std::string& message);
    // The next framed message, a kept one first, or none within the time.
    std::optional<std::string> Receive(int timeoutMs = 3000);
    // The next message whose id is `id`, passing over the others on purpose (none within the time).
    std::optional<std::string> SkipUntil(int id, int timeoutMs = 3000);
    // Sends a blocking request without content and reads its reply (none when no reply came).
    // Messages read before the reply are kept, in order, for Receive.
    std::optional<SdkReply> Ask(int id, uint32_t blockingId, int timeoutMs = 3000);
    // Sends the blocking request's bytes and answers its whole reply, keeping other messages
    // like Ask.
    std::optional<std::string> AskWith(const std::string& request, uint32_t blockingId, int timeoutMs = 3000);
    // How many messages Ask/AskWith kept that were not read yet.
    size_t KeptCount() const { return m_kept.size(); }
    // The kept messages not read yet, in order, for the caller to check; none are kept after.
    std::vector<std::string> TakeKept();
    // Whether the server closed the connection within the time.
    bool WaitForClose(int timeoutMs = 3000);
    void Close();

private:
    std::string ReadSocket(size_t count, int timeoutMs);
    std::optional<std::string> ReceiveFrame(int timeoutMs, bool fromSocketOnly);

    int m_descriptor = -1;
    // Framed messages Ask/AskWith read past, oldest first; m_keptOffset bytes of the front
    // one were already read.
    std::deque<std::string> m_kept;
    size_t m_keptOffset = 0;
};

// The hooks a server got, one text each, in order; may outlive the server.
class SdkHookLog {
public:
    void Record(const std::string& event);
    // Whether at least `count` hooks were recorded within the time.
    bool WaitFor(size_t count, int timeoutMs = 3000);
    std::vector<std::string> Events();

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;  // guarded by m_lock
};

// An SDK server that starts listening on construction and records every hook it gets:
// "connected <id> <version>", "disconnected <id>", "version", "reportW <path>", "reportA <path>".
class RecordingSdkServer : public CZBSDKServer {
public:
    // `hookDelayMs` lets the version hook take that long.
    explicit RecordingSdkServer(int hookDelayMs = 0);
    ~RecordingSdkServer() override;

    void OnClientConnected(int clientId, int clientVersion) override;
    void OnClientDisconnected(int clientId) override;
    void OnGetVersion(int* major, int* minor, int* build, int* revision) override;
    void OnPrepareReportW(const wchar_t* path) override;
    void OnPrepareReportA(const char* path) override;
    // `boardList`, recorded as "board list".
    void OnGetUpdatedBoardSettingsList(std::list<tagZBSDK_BOARD_SETTINGS>& list) override;

    bool WaitForEvents(size_t count, int timeoutMs = 3000) { return hooks->WaitFor(count, timeoutMs); }
    std::vector<std::string> Events() { return hooks->Events(); }

    const std::shared_ptr<SdkHookLog> hooks = std::make_shared<SdkHookLog>();
    // The version the hook answers.
    int version[4] = {4, 1, 2, 3};
    // What the board-list hook answers.
    std::list<tagZBSDK_BOARD_SETTINGS> boardList;
    // Set when the version hook starts, before its delay.
    std::atomic<bool> versionHookEntered{false};

private:
    const int m_hookDelayMs;
};

// Installed for its lifetime: keeps every line the messaging layer logs.
class ErrorLines : public CErrorLoggerIntf {
public:
    ErrorLines() { SetErrorLogger(this); }
    ~ErrorLines() override { SetErrorLogger(nullptr); }
    void LogErrorString(char* text) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.emplace_back(text);
    }
    // How many lines hold `part`.
    size_t Count(const std::string& part)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        size_t count = 0;
        for (const std::string& line : m_lines)
            count += line.find(part) != std::string::npos;
        return count;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_lines;  // guarded by m_lock
};

class CBoardZBSDKServer;

// Makes the server the service's own for its scope, so that applications reach their clients.
// Closes the client and waits until the service has removed its application (client id `id`)
// from the registry: a server destroyed before it noticed would leave the application behind.
bool CloseAndWaitForApplicationGone(SdkWireClient& client, int id, int timeoutMs = 30000);

class ServiceServerScope {
public:
    explicit ServiceServerScope(CBoardZBSDKServer& server);
    ~ServiceServerScope();
    ServiceServerScope(const ServiceServerScope&) = delete;
    ServiceServerScope& operator=(const ServiceServerScope&) = delete;
};
