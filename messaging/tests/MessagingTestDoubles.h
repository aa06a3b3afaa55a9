#pragma once
// Stand-ins for the framework's neighbours in tests: an incoming queue that records what the
// sockets deliver, a connected object that does nothing, a message of given bytes, and a logger
// that keeps the lines.

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "CErrorLoggerIntf.h"
#include "CIncomingMessageQueueIntf.h"
#include "CSmartPointer.h"
#include "ConnectedObjectIntf.h"
#include "MessageIntf.h"
#include "MessagingSocketIntf.h"

class CSocketBase;
class CSocketIOThread;

class RecordingQueue : public CIncomingMessageQueueIntf {
public:
    struct Received {
        ConnectedObjectIntf* object;
        std::string bytes;
    };

    bool OnReceivedMessage(ConnectedObjectIntf* object, MessageBufferIntf* buffer) override;
    void OnDisconnected(ConnectedObjectIntf* object) override;
    void MonitorBlockingRequest(MessageIntf*) override {}
    void ClearBlockingRequest(MessageIntf*) override {}

    // Wait until at least `count` messages (disconnections) have come; false on time-out.
    bool WaitForMessages(size_t count, int timeoutMs = 5000);
    bool WaitForDisconnections(size_t count, int timeoutMs = 5000);
    std::vector<Received> Messages();
    std::vector<ConnectedObjectIntf*> Disconnections();

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Received> m_messages;
    std::vector<ConnectedObjectIntf*> m_disconnections;
};

class StubConnectedObject : public ConnectedObjectIntf {
public:
    void SetConnectionState(COutgoingMessageQueueIntf*, CIncomingMessageQueueIntf*, MessagingSocketIntf*) override {}
    bool IsConnected() override { return false; }
    void GetSocket(CSmartPointer<MessagingSocketIntf>* out) override { *out = nullptr; }
    void TransmitMessage(MessageIntf*) override {}
    void TransmitBlockingMessage(MessageIntf*, CSmartPointer<MessageBufferIntf>*, unsigned long) override {}
    void OnMessageReceived(MessageBufferIntf*) override {}
};

// A message whose serialised form is exactly the given bytes.
class PayloadMessage : public MessageIntf {
public:
    explicit PayloadMessage(std::string bytes) : m_bytes(std::move(bytes)) {}
    int GetMessageID() override { return 0; }
    unsigned char GetMessageType() override { return 1; }
    unsigned long GetMessageSize() override { return m_bytes.size(); }
    void Serialize(CSmartPointer<MessageBufferIntf>* out) override;
    bool Deserialize(MessageBufferIntf*) override { return false; }
    void PrintDebugTrace() override {}

private:
    std::string m_bytes;
};

// Installed for its lifetime; keeps every line logged.
class CapturingLogger : public CErrorLoggerIntf {
public:
    CapturingLogger() { SetErrorLogger(this); }
    ~CapturingLogger() override { SetErrorLogger(nullptr); }
    void LogErrorString(char* text) override;
    std::vector<std::string> Lines();
    bool Contains(const std::string& part);

private:
    std::mutex m_lock;
    std::vector<std::string> m_lines;
};

// A new message buffer holding `bytes`.
CSmartPointer<MessageBufferIntf> BufferOf(const std::string& bytes);
// CPU time the whole process has used, in milliseconds.
double ProcessCpuMilliseconds();

// The bytes of a hex text ("0a ff" or "0aff").
std::string FromHex(const std::string& hex);
std::string ToHex(const std::string& bytes);
// `size` bytes of the peer's pattern number k: byte i is (i + 13k) mod 256.
std::string Pattern(size_t size, int k);

// A TCP connection to 127.0.0.1:port made with plain POSIX calls; -1 on failure.
int ConnectRaw(unsigned short port);
// A TCP socket listening on 127.0.0.1 on a port the system chooses, stored in *port; -1 on failure.
int ListenOnLoopback(unsigned short* port);
// Wraps `socket` in a messaging socket that delivers to `queue` for `object`, and hands it to
// `thread`. Null when the thread refuses it.
CSmartPointer<MessagingSocketIntf> Serve(CSocketBase* socket, RecordingQueue& queue, ConnectedObjectIntf* object,
                                         CSocketIOThread& thread);
// The same over a new connection to 127.0.0.1:port.
CSmartPointer<MessagingSocketIntf> ConnectAndServe(unsigned short port, RecordingQueue& queue,
                                                   ConnectedObjectIntf* object, CSocketIOThread& thread);
