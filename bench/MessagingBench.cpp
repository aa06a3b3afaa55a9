// The messaging framework on the paths clients use, each against plain blocking TCP moving the
// same bytes, all in one run:
//  - a blocking request and its answer between two connection managers (caller thread, client
//    object, server stub answering on its queue thread), against a blocking TCP ping-pong of a
//    request frame and an answer frame;
//  - a caller thread's round trip through its connection (it sends, the stub echoes, the client
//    object's queue thread hands the echo back to the caller), against the same ping-pong;
//  - both round trips also against their floors: the same ping-pong making the thread hand-offs
//    the framework's threads make (two for the request: the server's reader to a worker, the
//    client's reader to the caller; three for the echo, through a client worker too), with the
//    caller's processor time per round trip; road and floor take turns, a thousand round trips
//    each, so that the machine's other load weighs on both alike;
//  - small messages one way from a client object to a stub, against a plain sender that puts 65
//    frames into each send (the framework's writer once did; the yardstick), against one that puts
//    as many into each send as the writer now can (a write slice), and against a floor that also does the
//    work the framework cannot avoid: each message serialised, the frames split on the reader
//    and handed to a delivering thread, a handler called per message;
//  - 64 clients connecting at once to a manager's server: the time until all have the
//    16-byte handshake;
//  - the real service of the build (in a private folder, as its program tests start it)
//    answering the version request (6, answered by 7) to a plain socket client, against the
//    same client talking to a plain server that sends the same handshake and answers of the
//    same size.
// Round trips are timed one by one; the summary prints p50 and p99 with their ratios.
// Run it pinned to two cores (taskset -c 2,3) to see what a small machine sees.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CAsyncMessageBase.h"
#include "CBlockingRequestMessageBase.h"
#include "CBlockingResponseMessageBase.h"
#include "CConnectedObjectBase.h"
#include "CConnectionManager.h"
#include "CMessageBufferWriter.h"
#include "CRegistrationMessage.h"
#include "CSerializer.h"
#include "CWaitEvent.h"
#include "MonotonicClock.h"
#include "ZBSDKGUID.h"

namespace {

// Four ints of content, as a touch or a small request carries.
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
constexpr int kAsyncID = CMessageConstants::USER_MESSAGE_BASE_ID + 1;
constexpr int kRequestID = CMessageConstants::USER_MESSAGE_BASE_ID + 2;
constexpr int kAnswerID = CMessageConstants::USER_MESSAGE_BASE_ID + 3;
const unsigned char kHandshake[16] = "benchmark";

// The frame (length field included) of a message.
std::string FrameOf(MessageIntf& message)
{
    CSmartPointer<MessageBufferIntf> buffer;
    message.Serialize(&buffer);
    char* data = nullptr;
    unsigned long size = 0;
    buffer->GetInternalBuffer(&data, &size);
    const char length[4] = {0, 0, static_cast<char>(size >> 8), static_cast<char>(size)};
    return std::string(length, 4) + std::string(data, size);
}

// Figures for the summary, by name.
struct Figure {
    double p50 = 0, p99 = 0;  // ns per round trip, or the value for single figures
    double callerCpu = 0;     // ns of the timing thread's processor time per round trip
};
std::map<std::string, Figure> g_figures;

uint64_t ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

// Times `step` once per sample; records the p50 and p99 under `name`.
template <typename Step>
void TimeRoundTrips(benchmark::State& state, const char* name, Step step)
{
    std::vector<uint64_t> samples;
    samples.reserve(state.max_iterations);
    const uint64_t cpuStart = ThreadCpuNanoseconds();
    for (auto _ : state) {
        const uint64_t start = MonotonicClock::Nanoseconds();
        step();
        samples.push_back(MonotonicClock::Nanoseconds() - start);
    }
    if (samples.empty())
        return;
    Figure& figure = g_figures[name];
    figure.callerCpu = double(ThreadCpuNanoseconds() - cpuStart) / double(samples.size());
    state.counters["caller_cpu_us"] = figure.callerCpu / 1e3;
    std::sort(samples.begin(), samples.end());
    figure.p50 = double(samples[samples.size() / 2]);
    figure.p99 = double(samples[std::min(samples.size() - 1, samples.size() * 99 / 100)]);
    state.counters["p50_us"] = figure.p50 / 1e3;
    state.counters["p99_us"] = figure.p99 / 1e3;
}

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

// The server's stub: answers blocking requests, echoes everything else, or counts.
class BenchStub : public CConnectedObjectBase {
public:
    void OnMessageReceived(MessageBufferIntf* buffer) override
    {
        char* data = nullptr;
        buffer->GetInternalBuffer(&data, nullptr);
        char* cursor = data;
        const int id = CSerializer::DeserializeInt(&cursor);
        if (id == kRequestID) {
            cursor = data + CMessageCommonBase::GetCommonMessageHeaderSize();
            CSmartPointer<MessageIntf> answer(
                new FourInts<CBlockingResponseMessageBase>(kAnswerID, CSerializer::DeserializeUnsignedLong(&cursor)));
            TransmitMessage(answer);
        } else if (counting) {
            if (--left == 0)
                done.Set();
        } else {
            TransmitMessage(m_echo);
        }
    }
    bool counting = false;
    std::atomic<long> left{0};
    CWaitEvent done{false};

private:
    CSmartPointer<MessageIntf> m_echo{new FourInts<CAsyncMessageBase>(kAsyncID)};
};

class BenchServer : public CServerBase {
public:
    BenchServer() : CServerBase(kHandshake) {}
    void OnCreateClientStub(int, CSmartPointer<ConnectedObjectIntf>* stub) override
    {
        m_stub = new BenchStub;
        *stub = static_cast<BenchStub*>(m_stub);
    }
    CSmartPointer<BenchStub> m_stub;
};

// The client: registers on connection, hands every message it receives to the caller.
class BenchClient : public CConnectedObjectBase {
public:
    void OnConnected() override
    {
        CSmartPointer<MessageIntf> registration;
        CRegistrationMessage::Create(&registration, 1);
        TransmitMessage(registration);
    }
    void OnMessageReceived(MessageBufferIntf*) override { received.Set(); }
    CWaitEvent received{false};
};

// Whether the event came within `timeoutMs` (then it is reset).
bool WaitFor(CWaitEvent& event, unsigned long timeoutMs = CThreadBase::WAIT_INFINITE)
{
    tagLINUX_EVENT_HANDLE* handle = event.GetNativeEvent();
    if (CThreadBase::WaitForEvents(&handle, 1, timeoutMs) != 0)
        return false;
    event.Reset();
    return true;
}

// A server in one manager and a connected client in another.
class TwoManagers {
public:
    TwoManagers()
    {
        serving.RegisterServer(&server, false, 0, "127.0.0.1", true, true);
        connected = calling.ConnectClientObject(client, "127.0.0.1", serving.GetServerPort(kHandshake), kHandshake,
                                                true);
        for (int i = 0; connected && !server.m_stub && i < 1000; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        connected = connected && server.m_stub;
    }
    ~TwoManagers()
    {
        calling.RemoveConnection(client);
        if (server.m_stub)
            serving.RemoveConnection(server.m_stub);
        serving.UnregisterServer(&server);
    }
    CConnectionManager serving, calling;
    BenchServer server;
    CSmartPointer<BenchClient> client{new BenchClient};
    bool connected = false;
};

// The same bytes with blocking send and recv on both sides, one thread each.
void PlainPingPong(benchmark::State& state, const char* name, const std::string& request, const std::string& answer)
{
    int ends[2];
    LoopbackPair(ends);
    std::thread echo([&] {
        std::string data(request.size(), '\0');
        while (recv(ends[1], &data[0], data.size(), MSG_WAITALL) == static_cast<ssize_t>(data.size()))
            send(ends[1], answer.data(), answer.size(), MSG_NOSIGNAL);
    });
    std::string data(answer.size(), '\0');
    TimeRoundTrips(state, name, [&] {
        send(ends[0], request.data(), request.size(), MSG_NOSIGNAL);
        recv(ends[0], &data[0], data.size(), MSG_WAITALL);
    });
    shutdown(ends[0], SHUT_RDWR);
    echo.join();
    close(ends[0]);
    close(ends[1]);
}

// Frames handed from one thread to the next, in order, as the framework's threads hand messages on.
class HandOff {
public:
    void Put(std::string frame)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_frames.push_back(std::move(frame));
        }
        m_changed.notify_one();
    }
    // The oldest frame handed over; false once closed and drained.
    bool Take(std::string* frame)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait(guard, [this] { return !m_frames.empty() || m_closed; });
        if (m_frames.empty())
            return false;
        *frame = std::move(m_frames.front());
        m_frames.pop_front();
        return true;
    }
    void Close()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_closed = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::string> m_frames;
    bool m_closed = false;
};

// The floor of a round trip that makes the framework's thread hand-offs: the server's reader
// thread hands each request to a worker, which writes the answer; the client's reader thread
// hands each answer on to the caller, through a worker first when `clientWorker` (the client's
// queue thread). Blocking send and recv, the same bytes.
class HandOffPingPong {
public:
    HandOffPingPong(const std::string& request, const std::string& answer, bool clientWorker)
        : m_request(request), m_answer(answer), m_clientWorker(clientWorker)
    {
        LoopbackPair(m_ends);
        m_threads.emplace_back([this] { ReadRequests(); });
        m_threads.emplace_back([this] { Answer(); });
        m_threads.emplace_back([this] { ReadAnswers(); });
        if (clientWorker)
            m_threads.emplace_back([this] { PassAnswers(); });
    }
    ~HandOffPingPong()
    {
        shutdown(m_ends[0], SHUT_RDWR);
        shutdown(m_ends[1], SHUT_RDWR);
        for (std::thread& thread : m_threads)
            thread.join();
        close(m_ends[0]);
        close(m_ends[1]);
    }
    // On the caller's thread.
    void RoundTrip()
    {
        send(m_ends[0], m_request.data(), m_request.size(), MSG_NOSIGNAL);
        m_toCaller.Take(&m_taken);
    }

private:
    void ReadRequests()
    {
        std::string data(m_request.size(), '\0');
        while (recv(m_ends[1], &data[0], data.size(), MSG_WAITALL) == static_cast<ssize_t>(data.size()))
            m_toServerWorker.Put(data);
        m_toServerWorker.Close();
    }
    void Answer()
    {
        std::string data;
        while (m_toServerWorker.Take(&data))
            send(m_ends[1], m_answer.data(), m_answer.size(), MSG_NOSIGNAL);
    }
    void ReadAnswers()
    {
        std::string data(m_answer.size(), '\0');
        HandOff& next = m_clientWorker ? m_toClientWorker : m_toCaller;
        while (recv(m_ends[0], &data[0], data.size(), MSG_WAITALL) == static_cast<ssize_t>(data.size()))
            next.Put(data);
        next.Close();
    }
    void PassAnswers()
    {
        std::string data;
        while (m_toClientWorker.Take(&data))
            m_toCaller.Put(data);
        m_toCaller.Close();
    }

    const std::string m_request, m_answer;
    const bool m_clientWorker;
    int m_ends[2];
    HandOff m_toServerWorker, m_toClientWorker, m_toCaller;
    std::string m_taken;
    std::vector<std::thread> m_threads;
};

// Round trips timed one by one over several stretches, with the timing thread's processor time.
class RoundTripSamples {
public:
    template <typename Step>
    void Take(int count, Step step)
    {
        const uint64_t cpuStart = ThreadCpuNanoseconds();
        for (int i = 0; i < count; ++i) {
            const uint64_t start = MonotonicClock::Nanoseconds();
            step();
            m_samples.push_back(MonotonicClock::Nanoseconds() - start);
        }
        m_cpuNs += ThreadCpuNanoseconds() - cpuStart;
    }
    // Records p50, p99 and the processor time per round trip under `name`.
    void Record(benchmark::State& state, const std::string& name)
    {
        if (m_samples.empty())
            return;
        Figure& figure = g_figures[name];
        figure.callerCpu = double(m_cpuNs) / double(m_samples.size());
        std::sort(m_samples.begin(), m_samples.end());
        figure.p50 = double(m_samples[m_samples.size() / 2]);
        figure.p99 = double(m_samples[std::min(m_samples.size() - 1, m_samples.size() * 99 / 100)]);
        state.counters[name + " p50_us"] = figure.p50 / 1e3;
        state.counters[name + " p99_us"] = figure.p99 / 1e3;
        state.counters[name + " cpu_us"] = figure.callerCpu / 1e3;
    }

private:
    std::vector<uint64_t> m_samples;
    uint64_t m_cpuNs = 0;
};

// Round trips a turn when a road and its floor take turns.
constexpr int kTurnLength = 1000;

// The road and its floor take turns, kTurnLength round trips each an iteration, so that a load
// which comes and goes on the machine weighs on both alike.
template <typename Road>
void InTurnsWithFloor(benchmark::State& state, const char* name, const char* floorName, HandOffPingPong& floor,
                      Road road)
{
    RoundTripSamples ours, plain;
    for (auto _ : state) {
        plain.Take(kTurnLength, [&floor] { floor.RoundTrip(); });
        ours.Take(kTurnLength, road);
    }
    ours.Record(state, name);
    plain.Record(state, floorName);
}

void PlainRequestAnswer(benchmark::State& state)
{
    FourInts<CBlockingRequestMessageBase> request(kRequestID, kAnswerID);
    FourInts<CBlockingResponseMessageBase> answer(kAnswerID, 1);
    PlainPingPong(state, "plain request", FrameOf(request), FrameOf(answer));
}

void PlainEcho(benchmark::State& state)
{
    FourInts<CAsyncMessageBase> message(kAsyncID);
    PlainPingPong(state, "plain echo", FrameOf(message), FrameOf(message));
}

// A caller thread makes blocking requests of a server in another manager, taking turns with
// its floor (two hand-offs).
void BlockingRequestBetweenManagers(benchmark::State& state)
{
    TwoManagers pair;
    if (!pair.connected) {
        state.SkipWithError("cannot connect");
        return;
    }
    FourInts<CBlockingRequestMessageBase> request(kRequestID, kAnswerID);
    FourInts<CBlockingResponseMessageBase> answer(kAnswerID, 1);
    HandOffPingPong floor(FrameOf(request), FrameOf(answer), false);
    bool answered = true;
    InTurnsWithFloor(state, "managers", "floor request", floor, [&] {
        CSmartPointer<MessageIntf> request(new FourInts<CBlockingRequestMessageBase>(kRequestID, kAnswerID));
        CSmartPointer<MessageBufferIntf> answer;
        pair.client->TransmitBlockingMessage(request, &answer, 10000);
        answered = answered && answer;
    });
    if (!answered)
        state.SkipWithError("a request was not answered");
}

// A caller thread sends through its client object; the stub echoes; the client's queue thread
// hands the echo back to the caller. Takes turns with its floor (three hand-offs).
void CallerThroughConnection(benchmark::State& state)
{
    TwoManagers pair;
    if (!pair.connected) {
        state.SkipWithError("cannot connect");
        return;
    }
    CSmartPointer<MessageIntf> message(new FourInts<CAsyncMessageBase>(kAsyncID));
    HandOffPingPong floor(FrameOf(*message), FrameOf(*message), true);
    InTurnsWithFloor(state, "caller", "floor echo", floor, [&] {
        pair.client->TransmitMessage(message);
        WaitFor(pair.client->received);
    });
}

constexpr int kOneWayBatch = 100000;
constexpr unsigned long kOneWayTimeoutMs = 30000;

void RecordRate(benchmark::State& state, const char* name, uint64_t ns, long messages)
{
    g_figures[name].p50 = messages * 1e9 / double(ns);
    state.counters["messages_per_s"] = g_figures[name].p50;
}

// A caller thread sends small messages through its client object; the stub counts them.
void OneWayThroughConnection(benchmark::State& state)
{
    TwoManagers pair;
    if (!pair.connected) {
        state.SkipWithError("cannot connect");
        return;
    }
    BenchStub& stub = *pair.server.m_stub;
    stub.counting = true;
    CSmartPointer<MessageIntf> message(new FourInts<CAsyncMessageBase>(kAsyncID));
    uint64_t ns = 0;
    long messages = 0;
    for (auto _ : state) {
        stub.left = kOneWayBatch;  // the stub is idle between batches
        const uint64_t start = MonotonicClock::Nanoseconds();
        for (int i = 0; i < kOneWayBatch; ++i)
            pair.client->TransmitMessage(message);
        if (!WaitFor(stub.done, kOneWayTimeoutMs)) {
            state.SkipWithError("the stub did not get every message within 30 s");
            return;
        }
        ns += MonotonicClock::Nanoseconds() - start;
        messages += kOneWayBatch;
    }
    RecordRate(state, "one-way", ns, messages);
}

// The same frames, `framesPerSend` in each send, read in large chunks by a thread that counts
// them; recorded under `name`.
void PlainBatched(benchmark::State& state, const char* name, int framesPerSend)
{
    const int kFramesPerSend = framesPerSend;
    FourInts<CAsyncMessageBase> message(kAsyncID);
    const std::string frame = FrameOf(message);
    std::string batch;
    for (int i = 0; i < kFramesPerSend; ++i)
        batch += frame;
    int ends[2];
    LoopbackPair(ends);
    CWaitEvent done(false);
    std::atomic<long> wanted{0};
    std::thread counter([&] {
        char chunk[65536];
        long bytes = 0;
        ssize_t got;
        while ((got = recv(ends[1], chunk, sizeof chunk, 0)) > 0) {
            bytes += got;
            if (bytes >= wanted.load() * long(frame.size())) {
                bytes = 0;
                done.Set();
            }
        }
    });
    uint64_t ns = 0;
    long messages = 0;
    for (auto _ : state) {
        const int sends = kOneWayBatch / kFramesPerSend;
        wanted = long(sends) * kFramesPerSend;
        const uint64_t start = MonotonicClock::Nanoseconds();
        for (int i = 0; i < sends; ++i)
            send(ends[0], batch.data(), batch.size(), MSG_NOSIGNAL);
        WaitFor(done);
        ns += MonotonicClock::Nanoseconds() - start;
        messages += wanted;
    }
    RecordRate(state, name, ns, messages);
    shutdown(ends[0], SHUT_RDWR);
    counter.join();
    close(ends[0]);
    close(ends[1]);
}

// The yardstick: as many frames per send as the framework's writer once put into one (the
// current one and up to 64 that follow).
constexpr int kYardstickFramesPerSend = 65;

void OneWayPlainBatched(benchmark::State& state)
{
    PlainBatched(state, "one-way plain", kYardstickFramesPerSend);
}

// As many of these frames per send as the writer puts into one now: a whole write slice.
int WriterFramesPerSend()
{
    FourInts<CAsyncMessageBase> message(kAsyncID);
    return int(CMessageBufferWriter::MAX_WRITE_SLICE / FrameOf(message).size());
}

void OneWayPlainBatchedAsWriter(benchmark::State& state)
{
    PlainBatched(state, "one-way plain writer batch", WriterFramesPerSend());
}

// What a receiver does with each message.
class FrameHandler {
public:
    virtual ~FrameHandler() = default;
    virtual void OnFrame(const char* message, uint32_t size) = 0;
};

class CountingHandler : public FrameHandler {
public:
    void OnFrame(const char* message, uint32_t size) override
    {
        char* cursor = const_cast<char*>(message);
        if (size >= 4 && CSerializer::DeserializeInt(&cursor) == kAsyncID && --left == 0)
            done.Set();
    }
    std::atomic<long> left{0};
    CWaitEvent done{false};
};

uint32_t LengthAt(const char* data)
{
    return (uint32_t(uint8_t(data[0])) << 24) | (uint32_t(uint8_t(data[1])) << 16) |
           (uint32_t(uint8_t(data[2])) << 8) | uint8_t(data[3]);
}

// The floor of the one-way path doing the work it cannot avoid, plainly: the sending thread
// serialises every message (length, header, content) and puts as many frames into each send as
// the framework's writer does; a reading thread reads large chunks and hands their complete
// frames to a delivering thread (the framework delivers on its queue thread, not its reader),
// which splits them and calls a handler for each message.
void OneWayPlainFramed(benchmark::State& state)
{
    constexpr int kFramesPerSend = 65;
    int ends[2];
    LoopbackPair(ends);
    HandOff toDelivery;
    CountingHandler counting;
    FrameHandler& handler = counting;
    std::thread reader([&] {
        std::string pending;  // the bytes of an incomplete frame
        char chunk[65536];
        ssize_t got;
        while ((got = recv(ends[1], chunk, sizeof chunk, 0)) > 0) {
            pending.append(chunk, size_t(got));
            size_t whole = 0;
            while (pending.size() - whole >= 4 && pending.size() - whole - 4 >= LengthAt(&pending[whole]))
                whole += 4 + LengthAt(&pending[whole]);
            if (whole == 0)
                continue;
            toDelivery.Put(pending.substr(0, whole));
            pending.erase(0, whole);
        }
        toDelivery.Close();
    });
    std::thread delivery([&] {
        std::string frames;
        while (toDelivery.Take(&frames))
            for (size_t at = 0; at < frames.size(); at += 4 + LengthAt(&frames[at]))
                handler.OnFrame(&frames[at + 4], LengthAt(&frames[at]));
    });
    FourInts<CAsyncMessageBase> message(kAsyncID);
    const uint32_t size = uint32_t(message.GetMessageSize());
    std::vector<char> batch((4 + size) * kFramesPerSend);
    uint64_t ns = 0;
    long messages = 0;
    for (auto _ : state) {
        counting.left = kOneWayBatch;
        const uint64_t start = MonotonicClock::Nanoseconds();
        for (int sent = 0; sent < kOneWayBatch;) {
            char* cursor = batch.data();
            for (int i = 0; i < kFramesPerSend && sent < kOneWayBatch; ++i, ++sent) {
                CSerializer::SerializeUnsignedInt(&cursor, size);
                CSerializer::SerializeInt(&cursor, kAsyncID);
                CSerializer::SerializeUnsignedByte(&cursor, CMessageConstants::MESSAGE_TYPE_ASYNC);
                for (int value : {1, 2, 3, 4})
                    CSerializer::SerializeInt(&cursor, value);
            }
            send(ends[0], batch.data(), size_t(cursor - batch.data()), MSG_NOSIGNAL);
        }
        if (!WaitFor(counting.done, kOneWayTimeoutMs)) {
            state.SkipWithError("the handler did not get every message within 30 s");
            break;
        }
        ns += MonotonicClock::Nanoseconds() - start;
        messages += kOneWayBatch;
    }
    RecordRate(state, "one-way framed", ns, messages);
    shutdown(ends[0], SHUT_RDWR);
    reader.join();
    delivery.join();
    close(ends[0]);
    close(ends[1]);
}

// 64 clients connect at once to a server of a manager; the time until every one holds the
// 16-byte handshake.
void SixtyFourConnections(benchmark::State& state)
{
    constexpr int kClients = 64;
    CConnectionManager serving;
    BenchServer server;
    serving.RegisterServer(&server, false, 0, "127.0.0.1", true, true);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(serving.GetServerPort(kHandshake));
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<uint64_t> times;
    for (auto _ : state) {
        std::vector<pollfd> clients(kClients);
        std::vector<int> got(kClients, 0);
        const uint64_t start = MonotonicClock::Nanoseconds();
        for (pollfd& client : clients) {
            client.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            client.events = POLLIN;
            connect(client.fd, reinterpret_cast<sockaddr*>(&where), sizeof where);
        }
        int complete = 0;
        while (complete < kClients && MonotonicClock::Nanoseconds() - start < 30000000000ull) {
            if (poll(clients.data(), clients.size(), 1000) <= 0)
                continue;
            for (int i = 0; i < kClients; ++i) {
                if (!(clients[i].revents & POLLIN))
                    continue;
                char data[16];
                const ssize_t read = recv(clients[i].fd, data, sizeof data - got[i], 0);
                got[i] += read > 0 ? int(read) : 0;
                if (got[i] == 16 || read <= 0) {
                    complete += got[i] == 16;
                    clients[i].fd = ~clients[i].fd;  // no longer polled
                }
            }
        }
        times.push_back(MonotonicClock::Nanoseconds() - start);
        if (complete < kClients)
            state.SkipWithError("not every client got the handshake within 30 s");
        for (pollfd& client : clients)
            close(client.fd < 0 ? ~client.fd : client.fd);
    }
    std::sort(times.begin(), times.end());
    g_figures["64 connections"].p50 = double(times[times.size() / 2]);
    g_figures["64 connections"].p99 = double(times.back());
    state.counters["p50_ms"] = times[times.size() / 2] / 1e6;
    serving.UnregisterServer(&server);
}

// --- The real service against a plain server, from the same plain socket client ---

// Sends all of `bytes`; reads exactly `count` bytes (empty on failure or after 10 s).
bool SendAll(int fd, const std::string& bytes)
{
    return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string ReadExactly(int fd, size_t count)
{
    std::string data(count, '\0');
    size_t got = 0;
    while (got < count) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 10000) <= 0)
            return "";
        const ssize_t read = recv(fd, &data[got], count - got, 0);
        if (read <= 0)
            return "";
        got += static_cast<size_t>(read);
    }
    return data;
}

// One frame: its length field, then the message.
std::string ReadFrame(int fd)
{
    const std::string length = ReadExactly(fd, 4);
    if (length.size() != 4)
        return "";
    const uint32_t size = (uint32_t(uint8_t(length[0])) << 24) | (uint32_t(uint8_t(length[1])) << 16) |
                          (uint32_t(uint8_t(length[2])) << 8) | uint8_t(length[3]);
    return length + ReadExactly(fd, size);
}

int ConnectLoopback(unsigned short port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0)
        return fd;
    close(fd);
    return -1;
}

// The client's side: the handshake, the registration, then version requests one by one.
class VersionClient {
public:
    explicit VersionClient(unsigned short port) : m_fd(ConnectLoopback(port))
    {
        CSmartPointer<MessageIntf> registration;
        CRegistrationMessage::Create(&registration, 2);
        m_ready = m_fd != -1 && ReadExactly(m_fd, 16) == std::string(reinterpret_cast<const char*>(ZBSDKGUID), 16) &&
                  SendAll(m_fd, FrameOf(*registration));
    }
    ~VersionClient()
    {
        if (m_fd != -1)
            close(m_fd);
    }
    bool Ready() const { return m_ready; }
    // One request and its answer; the answer's frame (empty without one).
    std::string Ask()
    {
        return SendAll(m_fd, m_request) ? ReadFrame(m_fd) : "";
    }

private:
    int m_fd;
    bool m_ready = false;
    std::string m_request = RequestFrame();

    static std::string RequestFrame()
    {
        class VersionRequest : public CBlockingRequestMessageBase {
        public:
            VersionRequest() : CBlockingRequestMessageBase(CMessageConstants::USER_MESSAGE_BASE_ID + 1, 0) {}
            unsigned long GetContentSize() override { return 0; }
            void SerializeContent(char**) override {}
            bool DeserializeContent(char**) override { return true; }
        } request;
        return FrameOf(request);
    }
};

// The service in a private folder of its own, with its output in a file there. Its SDK port
// is found among its own listening sockets by the handshake it sends.
class ServiceUnderTest {
public:
    ServiceUnderTest()
    {
#ifdef ZB_SERVICE_PROGRAM
        char pattern[] = "/tmp/messaging-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        m_folder = pattern;
        std::vector<std::string> environment;
        for (const char* sub : {"/home", "/home/.config", "/run", "/tmp", "/settings"})
            mkdir((m_folder + sub).c_str(), 0700);
        environment = {"HOME=" + m_folder + "/home",
                       "XDG_CONFIG_HOME=" + m_folder + "/home/.config",
                       "XDG_RUNTIME_DIR=" + m_folder + "/run",
                       "TMPDIR=" + m_folder + "/tmp",
                       "ZENTA_SETTINGS_ROOT=" + m_folder + "/settings",
                       "QT_QPA_PLATFORM=offscreen",
                       "PATH=/usr/bin:/bin"};
        std::vector<char*> env;
        for (std::string& variable : environment)
            env.push_back(&variable[0]);
        env.push_back(nullptr);
        std::string program = ZB_SERVICE_PROGRAM;
        char* argv[] = {&program[0], nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string output = m_folder + "/service.out";
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addchdir_np(&actions, m_folder.c_str());
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, env.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (uint64_t start = MonotonicClock::Milliseconds(); m_pid > 0 && m_port == 0 &&
                                                              MonotonicClock::Milliseconds() - start < 30000;)
            if ((m_port = FindSdkPort()) == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
#endif
    }
    ~ServiceUnderTest()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            for (int i = 0; i < 100 && waitpid(m_pid, nullptr, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (kill(m_pid, SIGKILL) == 0)
                waitpid(m_pid, nullptr, 0);
        }
        if (!m_folder.empty())
            std::system(("rm -rf '" + m_folder + "'").c_str());
    }
    unsigned short Port() const { return m_port; }

private:
    // The loopback listening ports of the service's own sockets whose first 16 bytes are the
    // SDK's handshake.
    unsigned short FindSdkPort() const
    {
        std::set<std::string> inodes;
        const std::string fds = "/proc/" + std::to_string(m_pid) + "/fd";
        if (DIR* folder = opendir(fds.c_str())) {
            while (dirent* entry = readdir(folder)) {
                char target[64] = {};
                if (readlink((fds + "/" + entry->d_name).c_str(), target, sizeof target - 1) > 0 &&
                    std::strncmp(target, "socket:[", 8) == 0)
                    inodes.insert(std::string(target + 8, std::strlen(target) - 9));
            }
            closedir(folder);
        }
        std::ifstream table("/proc/net/tcp");
        std::string line;
        std::getline(table, line);
        while (std::getline(table, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
            if (state != "0A" || local.compare(0, 9, "0100007F:") != 0 || !inodes.count(inode))
                continue;
            const unsigned short port = static_cast<unsigned short>(std::stoul(local.substr(9), nullptr, 16));
            const int fd = ConnectLoopback(port);
            const bool sdk = fd != -1 && ReadExactly(fd, 16) == std::string(reinterpret_cast<const char*>(ZBSDKGUID), 16);
            if (fd != -1)
                close(fd);
            if (sdk)
                return port;
        }
        return 0;
    }

    std::string m_folder;
    pid_t m_pid = -1;
    unsigned short m_port = 0;
};

// Answers like the service, as plainly as can be: the handshake, then for each request frame
// an answer frame of `answer` bytes.
class PlainVersionServer {
public:
    explicit PlainVersionServer(std::string answer) : m_answer(std::move(answer))
    {
        m_listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof where;
        bind(m_listening, reinterpret_cast<sockaddr*>(&where), sizeof where);
        listen(m_listening, SOMAXCONN);
        getsockname(m_listening, reinterpret_cast<sockaddr*>(&where), &length);
        m_port = ntohs(where.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~PlainVersionServer()
    {
        shutdown(m_listening, SHUT_RDWR);
        m_thread.join();
        close(m_listening);
    }
    unsigned short Port() const { return m_port; }

private:
    void Serve()
    {
        const int fd = accept(m_listening, nullptr, nullptr);
        if (fd == -1)
            return;
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        SendAll(fd, std::string(reinterpret_cast<const char*>(ZBSDKGUID), 16));
        ReadFrame(fd);  // the registration
        while (!ReadFrame(fd).empty() && SendAll(fd, m_answer)) {
        }
        close(fd);
    }

    std::string m_answer;
    int m_listening = -1;
    unsigned short m_port = 0;
    std::thread m_thread;
};

std::string g_serviceAnswer;  // one answer of the real service, for the plain server's size

void ServiceVersionRequest(benchmark::State& state)
{
    ServiceUnderTest service;
    if (service.Port() == 0) {
        state.SkipWithError("the service did not start (or its SDK port was not found)");
        return;
    }
    VersionClient client(service.Port());
    g_serviceAnswer = client.Ready() ? client.Ask() : "";
    if (g_serviceAnswer.empty()) {
        state.SkipWithError("the service did not answer");
        return;
    }
    TimeRoundTrips(state, "service", [&] { client.Ask(); });
}

void PlainServerVersionRequest(benchmark::State& state)
{
    if (g_serviceAnswer.empty()) {
        state.SkipWithError("no answer of the service to copy");
        return;
    }
    PlainVersionServer server(g_serviceAnswer);
    VersionClient client(server.Port());
    if (!client.Ready()) {
        state.SkipWithError("cannot connect");
        return;
    }
    TimeRoundTrips(state, "plain service", [&] { client.Ask(); });
}

}  // namespace

constexpr int kRoundTrips = 20000;
BENCHMARK(PlainRequestAnswer)->UseRealTime()->Iterations(kRoundTrips);
BENCHMARK(BlockingRequestBetweenManagers)->UseRealTime()->Iterations(kRoundTrips / kTurnLength);
BENCHMARK(PlainEcho)->UseRealTime()->Iterations(kRoundTrips);
BENCHMARK(CallerThroughConnection)->UseRealTime()->Iterations(kRoundTrips / kTurnLength);
BENCHMARK(OneWayPlainBatched)->UseRealTime()->Iterations(10);
BENCHMARK(OneWayPlainBatchedAsWriter)->UseRealTime()->Iterations(10);
BENCHMARK(OneWayPlainFramed)->UseRealTime()->Iterations(10);
BENCHMARK(OneWayThroughConnection)->UseRealTime()->Iterations(10);
BENCHMARK(SixtyFourConnections)->UseRealTime()->Iterations(20);
BENCHMARK(ServiceVersionRequest)->UseRealTime()->Iterations(kRoundTrips);
BENCHMARK(PlainServerVersionRequest)->UseRealTime()->Iterations(kRoundTrips);

namespace {

void PrintRoundTrip(const char* what, const char* name, const char* baseline)
{
    const Figure& ours = g_figures[name];
    const Figure& plain = g_figures[baseline];
    if (ours.p50 <= 0 || plain.p50 <= 0)
        return;
    std::printf("%s: p50 %.1f us (plain TCP %.1f us, ratio %.2f), p99 %.1f us (plain TCP %.1f us, ratio %.2f); "
                "goal 1.5 at most\n",
                what, ours.p50 / 1e3, plain.p50 / 1e3, ours.p50 / plain.p50, ours.p99 / 1e3, plain.p99 / 1e3,
                ours.p99 / plain.p99);
}

// Against the plain ping-pong that makes the same thread hand-offs; with the caller's processor
// time per round trip.
void PrintAgainstFloor(const char* what, const char* name, const char* floor, const char* handOffs)
{
    const Figure& ours = g_figures[name];
    const Figure& plain = g_figures[floor];
    if (ours.p50 <= 0 || plain.p50 <= 0 || plain.callerCpu <= 0)
        return;
    std::printf("%s against plain TCP with %s hand-offs: p50 %.1f us (floor %.1f us, ratio %.2f), p99 %.1f us "
                "(floor %.1f us, ratio %.2f), goal 1.5 at most; caller's processor time %.1f us per round trip "
                "(floor %.1f us, ratio %.2f), goal 2 at most\n",
                what, handOffs, ours.p50 / 1e3, plain.p50 / 1e3, ours.p50 / plain.p50, ours.p99 / 1e3,
                plain.p99 / 1e3, ours.p99 / plain.p99, ours.callerCpu / 1e3, plain.callerCpu / 1e3,
                ours.callerCpu / plain.callerCpu);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    PrintRoundTrip("Blocking request between two connection managers", "managers", "plain request");
    PrintAgainstFloor("Blocking request between two connection managers", "managers", "floor request", "two");
    PrintRoundTrip("Caller thread's round trip through its connection", "caller", "plain echo");
    PrintAgainstFloor("Caller thread's round trip through its connection", "caller", "floor echo", "three");
    PrintRoundTrip("The service's version request (6, answered by 7)", "service", "plain service");
    const double oneWay = g_figures["one-way"].p50, plain = g_figures["one-way plain"].p50;
    if (oneWay > 0 && plain > 0)
        std::printf("One way through a connection: %.0f messages/s, plain sender batching as the framework does: "
                    "%.0f, ratio %.2f (goal 0.8 at least)\n",
                    oneWay, plain, oneWay / plain);
    const double writerBatch = g_figures["one-way plain writer batch"].p50;
    if (oneWay > 0 && writerBatch > 0)
        std::printf("One way through a connection against a plain sender putting as many frames into each send as "
                    "the framework's writer now can (%d): %.0f messages/s, plain %.0f, ratio %.2f\n",
                    WriterFramesPerSend(), oneWay, writerBatch, oneWay / writerBatch);
    const double framed = g_figures["one-way framed"].p50;
    if (oneWay > 0 && framed > 0)
        std::printf("One way through a connection against plain code serialising each message, batching as the "
                    "framework does, splitting frames on a reader thread and handing them to a delivering thread "
                    "that calls a handler per message: %.0f messages/s, floor %.0f, ratio %.2f (goal 0.8 at least)\n",
                    oneWay, framed, oneWay / framed);
    const Figure& burst = g_figures["64 connections"];
    if (burst.p50 > 0)
        std::printf("64 clients connecting at once: all have the handshake after %.1f ms (median; slowest %.1f ms), "
                    "goal under 100 ms\n",
                    burst.p50 / 1e6, burst.p99 / 1e6);
    return 0;
}
