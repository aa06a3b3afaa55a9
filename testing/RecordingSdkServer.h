#pragma once
// A stand-in for the service's SDK server, for the answers the real service and the controller
// simulator cannot be made to give: it listens and is published on the process's shared
// connection manager with the SDK's handshake, and writes down every request its clients send,
// one line each, in arrival order. It answers the flush request and nothing else.
// Stop and Start play a service restart.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "CServerBase.h"
#include "CSmartPointer.h"
#include "MessageIntf.h"
#include "ZBSDKEventHandlers.h"
#include "ZBSDKTypes.h"

class CZBSDKInternal;

class RecordingStub;

class RecordingSdkServer : public CServerBase {
public:
    RecordingSdkServer();
    ~RecordingSdkServer() override;

    // Listens on a port the system chooses and is announced; throws as RegisterServer.
    void Start();
    // Stops listening and drops every client's connection.
    void Stop();

    // The lines written so far, e.g. "14 100 1" (id, then the fields).
    std::vector<std::string> Requests();
    // The lines once at least `count` have arrived, or what came within `timeoutMs`.
    std::vector<std::string> WaitForRequests(size_t count, int timeoutMs = 20000);
    void ClearRequests();
    // The bytes of every message received so far (requests that were answered included), in
    // arrival order; cleared with the lines.
    std::vector<std::string> RawRequests();
    // Clients connected so far.
    int Registrations();

    // The list that answers the board-list request from now on.
    void SetBoardList(const std::list<tagZBSDK_BOARD_SETTINGS>& records);
    std::optional<std::list<tagZBSDK_BOARD_SETTINGS>> BoardList();
    // Answers the blocking request `requestId` from now on with what `reply` builds for the
    // request's blocking id.
    using Reply = std::function<void(CSmartPointer<MessageIntf>* out, unsigned long blockingId)>;
    void SetReply(int requestId, Reply reply);
    Reply ReplyFor(int requestId);
    // Sends the message to every client.
    void SendToClients(MessageIntf* message);

    void OnCreateClientStub(int registrationId, CSmartPointer<ConnectedObjectIntf>* stub) override;
    void Note(const std::string& line);
    void NoteBytes(MessageBufferIntf* buffer);

private:
    std::mutex m_lock;  // guards the members below
    std::vector<std::string> m_requests;
    std::vector<std::string> m_raw;
    std::vector<CSmartPointer<RecordingStub>> m_stubs;
    int m_registrations = 0;
    bool m_started = false;
    std::optional<std::list<tagZBSDK_BOARD_SETTINGS>> m_boardList;
    std::map<int, Reply> m_replies;
};

// The message id of a request's bytes: their first four, most significant first; -1 for fewer.
inline int RequestIdOf(const std::string& bytes)
{
    return bytes.size() < 4 ? -1
                            : static_cast<int>(static_cast<uint32_t>(static_cast<unsigned char>(bytes[0])) << 24 |
                                               static_cast<unsigned char>(bytes[1]) << 16 |
                                               static_cast<unsigned char>(bytes[2]) << 8 |
                                               static_cast<unsigned char>(bytes[3]));
}

// The int32 that many places from a request's end, most significant byte first: the request's
// last arguments.
inline int ArgumentFromEnd(const std::string& bytes, size_t place)
{
    const size_t at = bytes.size() - 4 * place;
    uint32_t value = 0;
    for (size_t i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return static_cast<int>(value);
}

// A reply to the blocking request `requestId` with the one int that `value` gives when asked.
RecordingSdkServer::Reply IntReply(int requestId, std::function<int()> value);

// A stand-in serving with an empty board list (which attaching asks first), and a core connected
// to it; a fatal failure when the core does not connect.
void StartStandInAndConnect(std::unique_ptr<RecordingSdkServer>& server, std::unique_ptr<CZBSDKInternal>& core);

// A program's event handler that drains the queue itself (ProcessData).
struct DrainingHandler : CZBSDK2EventHandler {
    bool OnMessageReceived() override { return true; }
};

// The stand-in serving `boards`, and a core connected to it with `drainer` set and its
// re-registration handled; a fatal failure when the core does not connect or register.
void StartStandInAndConnectDrained(std::unique_ptr<RecordingSdkServer>& server, std::unique_ptr<CZBSDKInternal>& core,
                                   CZBSDK2EventHandler& drainer,
                                   const std::list<tagZBSDK_BOARD_SETTINGS>& boards = {});
