// The messaging transport against plain blocking TCP on the same machine, in one run:
//  - the round trip of a small message between two framework endpoints (each a messaging
//    socket on its own I/O thread), against a blocking TCP ping-pong of the same bytes;
//  - the round trip as a caller sees it (its thread hands the request to the I/O thread and
//    waits to be woken with the answer);
//  - small messages one way with every thread on one core, against blocking sends of the same
//    frames;
//  - a blocking request and its answer between two connection managers (client object, server
//    stub, both incoming queue threads), against the plain round trip.
// Prints the figures and their ratios to the plain TCP baselines at the end.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "CAsyncMessageBase.h"
#include "CBlockingRequestMessageBase.h"
#include "CBlockingResponseMessageBase.h"
#include "CConnectedObjectBase.h"
#include "CConnectionManager.h"
#include "CIncomingMessageQueueIntf.h"
#include "CMessagingSocket.h"
#include "CRegistrationMessage.h"
#include "CSerializer.h"
#include "CSocketIOThread.h"
#include "CWaitEvent.h"
#include "ConnectedObjectIntf.h"
#include "MonotonicClock.h"

namespace {

// A touch-sized message: id, kind and four ints (21 bytes, a 25-byte frame).
class SmallMessage : public CAsyncMessageBase {
public:
    SmallMessage() : CAsyncMessageBase(CMessageConstants::USER_MESSAGE_BASE_ID + 1) {}
    unsigned long GetContentSize() override { return 4 * CSerializer::GetIntSize(); }
    void SerializeContent(char** cursor) override
    {
        for (int value : {1, 2, 3, 4})
            CSerializer::SerializeInt(cursor, value);
    }
    bool DeserializeContent(char**) override { return true; }
};
constexpr size_t kFrameBytes = 25;

class IdleObject : public ConnectedObjectIntf {
public:
    void SetConnectionState(COutgoingMessageQueueIntf*, CIncomingMessageQueueIntf*, MessagingSocketIntf*) override {}
    bool IsConnected() override { return true; }
    void GetSocket(CSmartPointer<MessagingSocketIntf>* out) override { *out = nullptr; }
    void TransmitMessage(MessageIntf*) override {}
    void TransmitBlockingMessage(MessageIntf*, CSmartPointer<MessageBufferIntf>*, unsigned long) override {}
    void OnMessageReceived(MessageBufferIntf*) override {}
};

// Two connected loopback TCP descriptors, Nagle off.
void LoopbackPair(int ends[2])
{
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof where;
    bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length);
    ends[0] = socket(AF_INET, SOCK_STREAM, 0);
    connect(ends[0], reinterpret_cast<sockaddr*>(&where), sizeof where);
    ends[1] = accept(listener, nullptr, nullptr);
    close(listener);
    const int on = 1;
    for (int i = 0; i < 2; ++i)
        setsockopt(ends[i], IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// A framework endpoint: a messaging socket on its own I/O thread. Every message it receives
// goes to the handler, on that thread; the handler is set before the first message is sent.
class Endpoint : public CIncomingMessageQueueIntf {
public:
    explicit Endpoint(int descriptor)
    {
        m_socket = new CMessagingSocket(new CSocketBase(descriptor));
        m_socket->SetEventQueue(this);
        m_socket->SetConnectedObject(m_object);
        m_thread.Start();
        m_thread.AddSocket(m_socket);
    }
    ~Endpoint() override
    {
        m_thread.Stop();
        m_thread.Join();
    }
    void OnMessage(std::function<void()> handler) { m_handler = std::move(handler); }
    void Send(MessageIntf* message) { m_thread.OnSendMessage(m_socket, message); }

    void OnReceivedMessage(ConnectedObjectIntf*, MessageBufferIntf*) override { m_handler(); }
    void OnDisconnected(ConnectedObjectIntf*) override {}
    void MonitorBlockingRequest(MessageIntf*) override {}
    void ClearBlockingRequest(MessageIntf*) override {}

private:
    std::function<void()> m_handler;
    CSmartPointer<ConnectedObjectIntf> m_object{new IdleObject};
    CSmartPointer<MessagingSocketIntf> m_socket;
    CSocketIOThread m_thread{nullptr};
};

// Two endpoints on the two ends of one loopback connection.
struct EndpointPair {
    EndpointPair() : ends(MakeEnds()), client(ends.first), server(ends.second) {}
    static std::pair<int, int> MakeEnds()
    {
        int ends[2];
        LoopbackPair(ends);
        return {ends[0], ends[1]};
    }
    std::pair<int, int> ends;
    Endpoint client;
    Endpoint server;
};

void WaitFor(CWaitEvent& event)
{
    tagLINUX_EVENT_HANDLE* handle = event.GetNativeEvent();
    CThreadBase::WaitForEvents(&handle, 1, CThreadBase::WAIT_INFINITE);
    event.Reset();
}

// Figures for the summary, by name: nanoseconds per round trip, or messages per second.
std::map<std::string, double> g_figures;

void Record(benchmark::State& state, const char* name, double value, const char* unit)
{
    g_figures[name] = value;
    state.counters[unit] = value;
}

// Keeps the calling thread, and the threads it starts, on the CPU it runs on; undone at the end.
class OneCore {
public:
    OneCore()
    {
        sched_getaffinity(0, sizeof m_previous, &m_previous);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() { sched_setaffinity(0, sizeof m_previous, &m_previous); }

private:
    cpu_set_t m_previous;
};

std::string FrameBytes()
{
    SmallMessage message;
    CSmartPointer<MessageBufferIntf> buffer;
    message.Serialize(&buffer);
    char* data = nullptr;
    unsigned long size = 0;
    buffer->GetInternalBuffer(&data, &size);
    const char length[4] = {0, 0, 0, static_cast<char>(size)};
    return std::string(length, 4) + std::string(data, size);
}

// Runs `step` once per benchmark iteration, timing it; each step moves `perStep` messages (or
// round trips). Returns the nanoseconds per message.
template <typename Step>
double NanosecondsPerMessage(benchmark::State& state, long perStep, Step step)
{
    uint64_t elapsed = 0;
    long messages = 0;
    for (auto _ : state) {
        uint64_t start = MonotonicClock::Nanoseconds();
        step();
        elapsed += MonotonicClock::Nanoseconds() - start;
        messages += perStep;
    }
    state.SetItemsProcessed(messages);
    return double(elapsed) / double(messages);
}

constexpr int kRoundTripBatch = 1000;
constexpr int kOneWayBatch = 100000;

// The client's I/O thread sends the next ping as soon as the pong arrives; the server's echoes.
void RoundTripBetweenEndpoints(benchmark::State& state)
{
    CSmartPointer<MessageIntf> message(new SmallMessage);
    CWaitEvent done(false);
    int left = 0;
    EndpointPair pair;
    pair.server.OnMessage([&] { pair.server.Send(message); });
    pair.client.OnMessage([&] {
        if (--left > 0)
            pair.client.Send(message);
        else
            done.Set();
    });
    Record(state, "endpoints", NanosecondsPerMessage(state, kRoundTripBatch, [&] {
               left = kRoundTripBatch;
               pair.client.Send(message);
               WaitFor(done);
           }),
           "ns_per_round_trip");
}

// A caller thread hands each ping to the client's I/O thread and sleeps until the pong wakes it.
void RoundTripFromCaller(benchmark::State& state)
{
    CSmartPointer<MessageIntf> message(new SmallMessage);
    CWaitEvent answered(false);
    EndpointPair pair;
    pair.server.OnMessage([&] { pair.server.Send(message); });
    pair.client.OnMessage([&] { answered.Set(); });
    Record(state, "caller", NanosecondsPerMessage(state, 1, [&] {
               pair.client.Send(message);
               WaitFor(answered);
           }),
           "ns_per_round_trip");
}

// The same bytes with blocking send and recv on both sides, one thread each.
void RoundTripPlainTcp(benchmark::State& state)
{
    int ends[2];
    LoopbackPair(ends);
    const std::string frame = FrameBytes();
    std::thread echo([&] {
        char data[kFrameBytes];
        while (recv(ends[1], data, frame.size(), MSG_WAITALL) == static_cast<ssize_t>(frame.size()))
            send(ends[1], data, frame.size(), MSG_NOSIGNAL);
    });
    char data[kFrameBytes];
    Record(state, "plain", NanosecondsPerMessage(state, 1, [&] {
               send(ends[0], frame.data(), frame.size(), MSG_NOSIGNAL);
               recv(ends[0], data, frame.size(), MSG_WAITALL);
           }),
           "ns_per_round_trip");
    shutdown(ends[0], SHUT_RDWR);
    echo.join();
    close(ends[0]);
    close(ends[1]);
}

// One thread sends small messages as fast as it can; the far endpoint counts them. Every thread
// runs on one core.
void OneWayBetweenEndpoints(benchmark::State& state)
{
    OneCore pinned;
    CSmartPointer<MessageIntf> message(new SmallMessage);
    CWaitEvent done(false);
    int left = 0;
    EndpointPair pair;
    pair.server.OnMessage([&] {
        if (--left == 0)
            done.Set();
    });
    Record(state, "one-way endpoints", 1e9 / NanosecondsPerMessage(state, kOneWayBatch, [&] {
               left = kOneWayBatch;
               for (int i = 0; i < kOneWayBatch; ++i)
                   pair.client.Send(message);
               WaitFor(done);
           }),
           "messages_per_s");
}

// The same frames with one blocking send each, read in large chunks by a thread that counts
// the frames. Every thread runs on one core.
void OneWayPlainTcp(benchmark::State& state)
{
    OneCore pinned;
    int ends[2];
    LoopbackPair(ends);
    const std::string frame = FrameBytes();
    CWaitEvent done(false);
    std::atomic<long> wanted{0};
    std::thread counter([&] {
        char chunk[65536];
        long bytes = 0;
        ssize_t got;
        while ((got = recv(ends[1], chunk, sizeof chunk, 0)) > 0) {
            bytes += got;
            if (bytes / long(frame.size()) >= wanted.load()) {
                bytes = 0;
                done.Set();
            }
        }
    });
    Record(state, "one-way plain", 1e9 / NanosecondsPerMessage(state, kOneWayBatch, [&] {
               wanted = kOneWayBatch;
               for (int i = 0; i < kOneWayBatch; ++i)
                   send(ends[0], frame.data(), frame.size(), MSG_NOSIGNAL);
               WaitFor(done);
           }),
           "messages_per_s");
    shutdown(ends[0], SHUT_RDWR);
    counter.join();
    close(ends[0]);
    close(ends[1]);
}

// The request and answer of the managers' round trip: four ints each, as the small message.
template <class Base>
class FourInts : public Base {
public:
    using Base::Base;
    unsigned long GetContentSize() override { return 4 * CSerializer::GetIntSize(); }
    void SerializeContent(char** cursor) override
    {
        for (int value : {1, 2, 3, 4})
            CSerializer::SerializeInt(cursor, value);
    }
    bool DeserializeContent(char**) override { return true; }
};
constexpr int kRequestID = CMessageConstants::USER_MESSAGE_BASE_ID + 2;
constexpr int kAnswerID = CMessageConstants::USER_MESSAGE_BASE_ID + 3;

// The server's stub answers every request on its manager's queue thread.
class AnsweringStub : public CConnectedObjectBase {
public:
    void OnMessageReceived(MessageBufferIntf* buffer) override
    {
        char* data = nullptr;
        buffer->GetInternalBuffer(&data, nullptr);
        char* cursor = data + CMessageCommonBase::GetCommonMessageHeaderSize();
        CSmartPointer<MessageIntf> answer(
            new FourInts<CBlockingResponseMessageBase>(kAnswerID, CSerializer::DeserializeUnsignedLong(&cursor)));
        TransmitMessage(answer);
    }
};

class AnsweringServer : public CServerBase {
public:
    using CServerBase::CServerBase;
    void OnCreateClientStub(int, CSmartPointer<ConnectedObjectIntf>* stub) override
    {
        m_stub = new AnsweringStub;
        *stub = static_cast<AnsweringStub*>(m_stub);
    }
    CSmartPointer<AnsweringStub> m_stub;
};

class ClientObject : public CConnectedObjectBase {
public:
    void OnConnected() override
    {
        CSmartPointer<MessageIntf> registration;
        CRegistrationMessage::Create(&registration, 1);
        TransmitMessage(registration);
    }
    void OnMessageReceived(MessageBufferIntf*) override {}
};

// A caller thread makes blocking requests of a server in another manager and waits for each answer.
void BlockingRequestBetweenManagers(benchmark::State& state)
{
    const unsigned char handshake[16] = "benchmark";
    CConnectionManager serving, calling;
    AnsweringServer server(handshake);
    serving.RegisterServer(&server, false, 0, "127.0.0.1", true, true);
    CSmartPointer<ClientObject> client(new ClientObject);
    if (!calling.ConnectClientObject(client, "127.0.0.1", serving.GetServerPort(handshake), handshake, true)) {
        state.SkipWithError("cannot connect");
        return;
    }
    bool answered = true;
    Record(state, "managers", NanosecondsPerMessage(state, 1, [&] {
               CSmartPointer<MessageIntf> request(new FourInts<CBlockingRequestMessageBase>(kRequestID, kAnswerID));
               CSmartPointer<MessageBufferIntf> answer;
               client->TransmitBlockingMessage(request, &answer, 10000);
               answered = answered && answer;
           }),
           "ns_per_round_trip");
    if (!answered)
        state.SkipWithError("a request was not answered");
    calling.RemoveConnection(client);
    serving.RemoveConnection(server.m_stub);
    serving.UnregisterServer(&server);
}

}  // namespace

BENCHMARK(RoundTripPlainTcp)->UseRealTime()->MinTime(1.0);
BENCHMARK(RoundTripBetweenEndpoints)->UseRealTime()->MinTime(1.0);
BENCHMARK(RoundTripFromCaller)->UseRealTime()->MinTime(1.0);
BENCHMARK(OneWayPlainTcp)->UseRealTime()->MinTime(1.0);
BENCHMARK(OneWayBetweenEndpoints)->UseRealTime()->MinTime(1.0);
BENCHMARK(BlockingRequestBetweenManagers)->UseRealTime()->MinTime(1.0);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto figure = [](const char* name) {
        auto found = g_figures.find(name);
        return found == g_figures.end() ? 0.0 : found->second;
    };
    const double plain = figure("plain");
    if (plain > 0 && figure("endpoints") > 0)
        std::printf("Round trip between endpoints: %.1f us, plain blocking TCP: %.1f us, ratio %.2f (target 1.5 at most)\n",
                    figure("endpoints") / 1e3, plain / 1e3, figure("endpoints") / plain);
    if (plain > 0 && figure("caller") > 0)
        std::printf("Round trip from a caller thread: %.1f us, ratio %.2f to plain blocking TCP\n",
                    figure("caller") / 1e3, figure("caller") / plain);
    if (plain > 0 && figure("managers") > 0)
        std::printf("Blocking request between two connection managers: %.1f us, ratio %.2f to plain blocking TCP\n",
                    figure("managers") / 1e3, figure("managers") / plain);
    if (figure("one-way endpoints") > 0 && figure("one-way plain") > 0)
        std::printf("One way on one core: %.0f messages/s (target 200000 at least), plain blocking TCP %.0f, ratio %.2f\n",
                    figure("one-way endpoints"), figure("one-way plain"),
                    figure("one-way endpoints") / figure("one-way plain"));
    return 0;
}
