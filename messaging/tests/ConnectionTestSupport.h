#pragma once
// Stand-ins for the connection tests: a connected object that records what happens to it, a
// blocking request, a server that hands out recording stubs, and the bytes of handshakes and
// frames as an independent peer sends them.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "CBlockingRequestMessageBase.h"
#include "CConnectedObjectBase.h"
#include "CServerBase.h"

// Records every message, connection and disconnection; sends its registration message from
// OnConnected when given a registration id.
class RecordingObject : public CConnectedObjectBase {
public:
    static constexpr int kNoRegistration = -1;

    explicit RecordingObject(int registrationID = kNoRegistration) : m_registrationID(registrationID) {}

    void OnMessageReceived(MessageBufferIntf* buffer) override;
    void OnConnected() override;
    void OnDisconnected() override;

    // Wait until at least `count` messages (disconnections) have come; false on time-out.
    bool WaitForMessages(size_t count, int timeoutMs = 5000);
    bool WaitForDisconnections(int count, int timeoutMs = 5000);
    std::vector<std::string> Messages();
    int Connections();
    int Disconnections();

private:
    int m_registrationID;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_messages;
    int m_connections = 0;
    int m_disconnections = 0;
};

// A blocking request of id kRequestID carrying one int, answered by id kResponseID.
class TestRequest : public CBlockingRequestMessageBase {
public:
    static constexpr int kRequestID = 50;
    static constexpr int kResponseID = 51;

    explicit TestRequest(int value) : CBlockingRequestMessageBase(kRequestID, kResponseID), m_value(value) {}
    unsigned long GetContentSize() override { return 4; }
    void SerializeContent(char** cursor) override;
    bool DeserializeContent(char** cursor) override;

private:
    int m_value;
};

// Hands out a RecordingObject per client (or refuses every client), keeping the registration
// ids it was asked with and the stubs it made.
class StubServer : public CServerBase {
public:
    explicit StubServer(const unsigned char* handshake, bool refuse = false) : CServerBase(handshake), m_refuse(refuse) {}
    void OnCreateClientStub(int registrationId, CSmartPointer<ConnectedObjectIntf>* stub) override;

    // Wait until at least `count` clients have asked; false on time-out.
    bool WaitForClients(size_t count, int timeoutMs = 5000);
    std::vector<int> RegistrationIDs();
    std::vector<CSmartPointer<RecordingObject>> Stubs();

private:
    bool m_refuse;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<int> m_registrationIDs;
    std::vector<CSmartPointer<RecordingObject>> m_stubs;
};

// 16 handshake bytes: k, k + 1, ... (mod 256).
std::string HandshakeBytes(int k);
const unsigned char* AsHandshake(const std::string& bytes);
// A frame: the 4-byte big-endian length, then `message`.
std::string Frame(const std::string& message);
// The message of a registration with `registrationID` (id 1, kind 1, the id).
std::string RegistrationMessage(int registrationID);
// A 32-bit big-endian value.
std::string BigEndian32(uint32_t value);

// Raw-socket helpers. Each read waits at most `timeoutMs`.
// Exactly `count` bytes from `descriptor`, or fewer when the peer closed or time ran out.
std::string ReadRaw(int descriptor, size_t count, int timeoutMs = 10000);
// Whether the peer closed the connection (the next read gives the end of the stream) in time.
bool WaitForEndOfStream(int descriptor, int timeoutMs = 10000);
void WriteRaw(int descriptor, const std::string& bytes);

// Milliseconds on the monotonic clock.
uint64_t NowMs();
