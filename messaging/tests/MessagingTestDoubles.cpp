#include "MessagingTestDoubles.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "CMessageBuffer.h"
#include "CMessagingSocket.h"
#include "MessageBytes.h"
#include "CSocketIOThread.h"

bool RecordingQueue::OnReceivedMessage(ConnectedObjectIntf* object, MessageBufferIntf* buffer)
{
    char* data = nullptr;
    unsigned long size = 0;
    buffer->GetInternalBuffer(&data, &size);
    std::lock_guard<std::mutex> guard(m_lock);
    m_messages.push_back({object, std::string(data ? data : "", size)});
    m_changed.notify_all();
    return true;
}

void RecordingQueue::OnDisconnected(ConnectedObjectIntf* object)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_disconnections.push_back(object);
    m_changed.notify_all();
}

bool RecordingQueue::WaitForMessages(size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_messages.size() >= count; });
}

bool RecordingQueue::WaitForDisconnections(size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_disconnections.size() >= count; });
}

std::vector<RecordingQueue::Received> RecordingQueue::Messages()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_messages;
}

std::vector<ConnectedObjectIntf*> RecordingQueue::Disconnections()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_disconnections;
}

void PayloadMessage::Serialize(CSmartPointer<MessageBufferIntf>* out)
{
    *out = BufferOf(m_bytes);
}

void CapturingLogger::LogErrorString(char* text)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_lines.emplace_back(text);
}

std::vector<std::string> CapturingLogger::Lines()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
}

bool CapturingLogger::Contains(const std::string& part)
{
    for (const std::string& line : Lines())
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

CSmartPointer<MessageBufferIntf> BufferOf(const std::string& bytes)
{
    return zbtest::BufferOfBytes(bytes);
}

double ProcessCpuMilliseconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes, digits;
    for (char c : hex)
        if (c != ' ')
            digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string ToHex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string Pattern(size_t size, int k)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i + 13u * static_cast<unsigned>(k)) % 256u);
    return bytes;
}

int ConnectRaw(unsigned short port)
{
    int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (descriptor != -1 && connect(descriptor, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
        close(descriptor);
        descriptor = -1;
    }
    return descriptor;
}

int ListenOnLoopback(unsigned short* port)
{
    int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof where;
    if (descriptor == -1 || bind(descriptor, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        listen(descriptor, 16) != 0 || getsockname(descriptor, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
        if (descriptor != -1)
            close(descriptor);
        return -1;
    }
    *port = ntohs(where.sin_port);
    return descriptor;
}

CSmartPointer<MessagingSocketIntf> Serve(CSocketBase* socket, RecordingQueue& queue, ConnectedObjectIntf* object,
                                         CSocketIOThread& thread)
{
    CSmartPointer<MessagingSocketIntf> served(new CMessagingSocket(socket));
    served->SetEventQueue(&queue);
    served->SetConnectedObject(object);
    return thread.AddSocket(served) ? served : CSmartPointer<MessagingSocketIntf>();
}

CSmartPointer<MessagingSocketIntf> ConnectAndServe(unsigned short port, RecordingQueue& queue,
                                                   ConnectedObjectIntf* object, CSocketIOThread& thread)
{
    int descriptor = ConnectRaw(port);
    return descriptor == -1 ? CSmartPointer<MessagingSocketIntf>()
                            : Serve(new CSocketBase(descriptor), queue, object, thread);
}
