// Fan-out of contacts to SDK monitor clients: the service's SDK server and registry in this
// process, 1, 16 and 64 clients on loopback (64 is more sockets than one messaging I/O thread
// serves), each a plain socket read by its own thread; a producer thread feeds contacts into the
// registry's monitoring path at a board's pace (100 a second), each stamped with the monotonic
// clock. The floor, in the same run: the same frames, one write per client per contact, by one
// thread to as many plain loopback sockets; both sets of readers only pick the sequence number out
// of the frame. Prints p50 and p99 of every client's latency, of the slowest client's per contact
// and of the time until a contact's last write returned, their ratios to the floor, how often the
// writing thread lost its processor meanwhile, and the ratios of 16 and 64 clients to one client,
// the service's and the floor's, with the goals they meet. Then one of 16 clients stops reading
// while more contacts go out than the output cap of a client holds: the bytes the service holds
// for its clients and the resident memory as the contacts go out, the bytes left in the stalled
// socket, and the others' p99 against the same run without it. Runs in a private sandbox folder.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CBoardZBSDKServer.h"
#include "CBufferBudget.h"
#include "CGlobals.h"
#include "CMessagingSocket.h"
#include "CRegistrationMessage.h"
#include "CVariableIntMessage.h"
#include "Eventually.h"
#include "TestSandbox.h"
#include "ZBSDKCatalogue.h"
#include "ZBSDKGUID.h"
#include "ZBrdSDK.h"

namespace {

using Clock = std::chrono::steady_clock;
// Contacts of a paced run, and the pace; the raw x of a contact carries its sequence number.
constexpr int kContacts = 500;
constexpr double kPacedIntervalUs = 10000;
// Contacts of the runs with a stalled client: more than the kernel's socket buffers on loopback
// (a few MiB) and a client's output cap hold together. The run prints what the service held.
constexpr int kStalledContacts = 150000;
// The stalled client's receive buffer, kept small so that the service's buffers fill.
constexpr int kStalledReceiveBuffer = 4096;
static_assert(kStalledContacts > static_cast<int>(CMessagingSocket::MAX_OUTPUT_MESSAGES),
              "the stalled client must reach its output cap");
constexpr size_t kHeader = 4;  // frame length
// Goals: the ratio to the floor; 64 clients against one, at p50 and for the slowest client.
constexpr double kMaxFloorRatio = 1.5;
constexpr double kMaxManyToOneP50 = 1.5;
constexpr double kMaxSlowestToOne = 2.0;

double NowUs()
{
    return std::chrono::duration<double, std::micro>(Clock::now().time_since_epoch()).count();
}

double Percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    const size_t index = std::min(samples.size() - 1, static_cast<size_t>(p * static_cast<double>(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
    return samples[index];
}

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

bool ReadAll(int fd, char* out, size_t count)
{
    while (count > 0) {
        const ssize_t got = recv(fd, out, count, 0);
        if (got <= 0)
            return false;
        out += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const char* data, size_t count)
{
    while (count > 0) {
        const ssize_t put = send(fd, data, count, MSG_NOSIGNAL);
        if (put <= 0)
            return false;
        data += put;
        count -= static_cast<size_t>(put);
    }
    return true;
}

int Connect(unsigned short port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

std::string Serialized(MessageIntf& message)
{
    CSmartPointer<MessageBufferIntf> buffer;
    message.Serialize(&buffer);
    char* data = nullptr;
    unsigned long size = 0;
    buffer->GetInternalBuffer(&data, &size);
    return std::string(data, size);
}

// A raw-contact event's bytes before its x, found once from a serialised contact. Readers
// decode no more than that, with no messaging objects, as a client in another process would not
// share the service's allocator and caches.
const std::string& RawContactPrefix()
{
    static const std::string prefix = [] {
        const uint32_t probe = 0x51A2B3C4;
        CSmartPointer<CVariableIntMessage> event(
            new CVariableIntMessage(ZBSDKCatalogue::Id(88), 5, static_cast<int>(probe), 0, 0, 0, 0));
        const std::string bytes = Serialized(*event);
        const uint32_t wire = htonl(probe);
        return bytes.substr(0, bytes.find(std::string(reinterpret_cast<const char*>(&wire), sizeof wire)));
    }();
    return prefix;
}

// The sequence number of a raw-contact event (its x), or -1.
int SequenceOf(const std::string& message)
{
    const std::string& prefix = RawContactPrefix();
    if (message.size() < prefix.size() + sizeof(uint32_t) || message.compare(0, prefix.size(), prefix) != 0)
        return -1;
    uint32_t x = 0;
    std::memcpy(&x, message.data() + prefix.size(), sizeof x);
    return static_cast<int>(ntohl(x));
}

// One reading client: latencies of the contacts it read, against the send stamps.
class Reader {
public:
    Reader(int fd, const std::vector<std::atomic<double>>& sent, int expected, bool stalled)
        : m_fd(fd), m_sent(sent), m_expected(expected), m_stalled(stalled)
    {
        if (stalled)
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kStalledReceiveBuffer, sizeof kStalledReceiveBuffer);
        m_latencies.reserve(static_cast<size_t>(expected));
        m_bySequence.assign(sent.size(), -1);
        m_thread = std::thread([this] { Run(); });
    }
    ~Reader()
    {
        shutdown(m_fd, SHUT_RDWR);
        m_thread.join();
        close(m_fd);
    }
    bool Done() const { return m_done.load(); }
    const std::vector<double>& Latencies() const { return m_latencies; }
    // By sequence number; -1 for a contact it did not read.
    const std::vector<double>& BySequence() const { return m_bySequence; }
    int Descriptor() const { return m_fd; }

private:
    void Run()
    {
        if (m_stalled)
            return;
        std::string message;
        while (static_cast<int>(m_latencies.size()) < m_expected) {
            char length[kHeader];
            if (!ReadAll(m_fd, length, kHeader))
                break;
            const uint32_t size = ntohl(*reinterpret_cast<uint32_t*>(length));
            message.resize(size);
            if (!ReadAll(m_fd, &message[0], size))
                break;
            const int sequence = SequenceOf(message);
            if (sequence >= 0 && sequence < static_cast<int>(m_sent.size())) {
                const double latency = NowUs() - m_sent[static_cast<size_t>(sequence)].load();
                m_latencies.push_back(latency);
                m_bySequence[static_cast<size_t>(sequence)] = latency;
            }
        }
        m_done = true;
    }

    int m_fd;
    const std::vector<std::atomic<double>>& m_sent;
    int m_expected;
    bool m_stalled;
    std::vector<double> m_latencies;
    std::vector<double> m_bySequence;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// What the process holds after `contacts` went out.
struct Sample {
    int contacts = 0;
    size_t bufferedBytes = 0;  // the service's buffers for its clients
    long residentKb = 0;
};

struct Figures {
    std::vector<double> latencies;  // of the reading clients
    std::vector<double> slowest;    // per contact, of the client that read it last
    std::vector<double> writes;     // per contact, from its stamp until its last write returned
    double preemptions = 0;         // of the writing thread, per contact
    double messagesPerSecond = 0;
    std::vector<Sample> samples;  // after every fifth of the contacts
    size_t peakBufferedBytes = 0;  // the most the service's buffers held after a contact
};

// Feeds sent.size() contacts through `send(sequence)` on its own thread, one each `intervalUs`
// (0: as fast as it can), sampling the memory after every fifth of them, and waits for the
// readers.
Figures Run(std::vector<std::unique_ptr<Reader>>& readers, std::vector<std::atomic<double>>& sent,
            const std::function<void(int)>& send, double intervalUs)
{
    const int contacts = static_cast<int>(sent.size());
    const int step = std::max(1, contacts / 5);
    std::vector<Sample> samples;
    std::vector<double> writes;
    writes.reserve(sent.size());
    size_t peak = 0;
    const double start = NowUs();
    long preempted = 0;
    std::thread producer([&] {
        rusage before{}, after{};
        getrusage(RUSAGE_THREAD, &before);
        const auto paceStart = Clock::now();
        for (int i = 0; i < contacts; ++i) {
            if (intervalUs > 0)
                std::this_thread::sleep_until(paceStart + std::chrono::microseconds(static_cast<long>(i * intervalUs)));
            const double stamp = NowUs();
            sent[static_cast<size_t>(i)] = stamp;
            send(i);
            writes.push_back(NowUs() - stamp);
            peak = std::max(peak, CBufferBudget::GetUsed());
            if ((i + 1) % step == 0)
                samples.push_back({i + 1, CBufferBudget::GetUsed(), ResidentKb()});
        }
        getrusage(RUSAGE_THREAD, &after);
        preempted = after.ru_nivcsw - before.ru_nivcsw;
    });
    producer.join();
    zbtest::Eventually(
        [&] {
            return std::all_of(readers.begin(), readers.end(), [](const auto& r) { return r->Done(); });
        },
        30000);
    const double elapsed = NowUs() - start;
    Figures figures;
    size_t messages = 0;
    for (const auto& reader : readers) {
        figures.latencies.insert(figures.latencies.end(), reader->Latencies().begin(), reader->Latencies().end());
        messages += reader->Latencies().size();
    }
    figures.messagesPerSecond = elapsed > 0 ? static_cast<double>(messages) * 1e6 / elapsed : 0;
    for (size_t sequence = 0; sequence < sent.size(); ++sequence) {
        double slowest = -1;
        for (const auto& reader : readers)
            slowest = std::max(slowest, reader->BySequence()[sequence]);
        if (slowest >= 0)
            figures.slowest.push_back(slowest);
    }
    figures.samples = std::move(samples);
    figures.writes = std::move(writes);
    figures.preemptions = contacts > 0 ? static_cast<double>(preempted) / contacts : 0;
    figures.peakBufferedBytes = peak;
    return figures;
}

// `count` monitor clients of the service's server, `contacts` contacts; the last `stalled` of
// the clients never read, and `stalledEnd` gets what the first of them holds unread and whether
// the service cut it off.
struct StalledEnd {
    long unreadBytes = 0;
    bool cutOff = false;
};

// Reads what is left on the socket; whether the service closed its end (within a second).
bool ClosedByPeer(int fd)
{
    char bytes[65536];
    pollfd readable{fd, POLLIN, 0};
    while (poll(&readable, 1, 1000) > 0) {
        const ssize_t got = read(fd, bytes, sizeof bytes);
        if (got <= 0)
            return true;
    }
    return false;
}

Figures ServiceRun(CBoardZBSDKServer& server, int count, int stalled, int contacts, double intervalUs,
                   StalledEnd* stalledEnd)
{
    std::vector<std::atomic<double>> sent(static_cast<size_t>(contacts));
    std::vector<std::unique_ptr<Reader>> readers;
    for (int i = 0; i < count; ++i) {
        const int fd = Connect(server.GetServerPort());
        char guid[sizeof ZBSDKGUID];
        ReadAll(fd, guid, sizeof guid);
        CSmartPointer<CRegistrationMessage> registration(new CRegistrationMessage(2));
        const std::string bytes = Serialized(*registration);
        const uint32_t length = htonl(static_cast<uint32_t>(bytes.size()));
        WriteAll(fd, reinterpret_cast<const char*>(&length), sizeof length);
        WriteAll(fd, bytes.data(), bytes.size());
        readers.push_back(std::make_unique<Reader>(fd, sent, contacts, i >= count - stalled));
    }
    zbtest::Eventually(
        [&] {
            ZBrdSDKLockAppData lock;
            int apps = 0;
            for (ZBHeedraApp* app = theApp_G.m_oldWndSDK.HeedraAppList().First(); app; app = app->Next()) {
                app->SetIsMonitor(true);
                ++apps;
            }
            return apps == count;
        },
        10000);
    std::vector<std::unique_ptr<Reader>> reading;
    std::vector<std::unique_ptr<Reader>> stalledReaders;
    for (auto& reader : readers)
        (reading.size() < static_cast<size_t>(count - stalled) ? reading : stalledReaders).push_back(std::move(reader));
    Figures figures = Run(reading, sent, [](int i) {
        ZBrdSDKLockAppData lock;
        theApp_G.m_oldWndSDK.HeedraAppList().MonitorXY(1, ZBSDK_CONTACT_STATE(2), tagPOINT{i, 0}, tagPOINT{i, 0},
                                                       false);
    }, intervalUs);
    if (stalledEnd && !stalledReaders.empty()) {
        int queued = 0;
        ioctl(stalledReaders.front()->Descriptor(), FIONREAD, &queued);
        stalledEnd->unreadBytes = queued;
        stalledEnd->cutOff = ClosedByPeer(stalledReaders.front()->Descriptor());
    }
    reading.clear();
    stalledReaders.clear();
    zbtest::Eventually(
        [] {
            ZBrdSDKLockAppData lock;
            return theApp_G.m_oldWndSDK.HeedraAppList().First() == nullptr;
        },
        10000);
    return figures;
}

// The same frames from one thread to `count` plain loopback sockets.
Figures FloorRun(int count)
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, count);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    std::vector<std::atomic<double>> sent(kContacts);
    std::vector<std::unique_ptr<Reader>> readers;
    std::vector<int> writers;
    for (int i = 0; i < count; ++i) {
        readers.push_back(std::make_unique<Reader>(Connect(ntohs(address.sin_port)), sent, kContacts, false));
        const int fd = accept(listener, nullptr, nullptr);
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        writers.push_back(fd);
    }
    Figures figures = Run(readers, sent, [&](int i) {
        CSmartPointer<CVariableIntMessage> event(new CVariableIntMessage(ZBSDKCatalogue::Id(88), 5, i, 0, 0, 1, 2));
        const std::string bytes = Serialized(*event);
        const uint32_t length = htonl(static_cast<uint32_t>(bytes.size()));
        std::string frame(reinterpret_cast<const char*>(&length), sizeof length);
        frame += bytes;
        for (int fd : writers)
            WriteAll(fd, frame.data(), frame.size());
    }, kPacedIntervalUs);
    readers.clear();
    for (int fd : writers)
        close(fd);
    close(listener);
    return figures;
}

const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// The figures against the floor (each ratio: how many times the floor's).
void Print(int count, const Figures& mine, const Figures& floor)
{
    auto line = [](const char* what, const std::vector<double>& samples, const std::vector<double>& base) {
        const double p50 = Percentile(samples, 0.50), p99 = Percentile(samples, 0.99);
        const double f50 = Percentile(base, 0.50), f99 = Percentile(base, 0.99);
        std::printf("    %-16s p50 %8.1f us (%5.2fx floor)  p99 %8.1f us (%5.2fx floor)\n", what, p50,
                    f50 > 0 ? p50 / f50 : 0, p99, f99 > 0 ? p99 / f99 : 0);
    };
    std::printf("%2d clients:\n", count);
    line("every client", mine.latencies, floor.latencies);
    line("slowest client", mine.slowest, floor.slowest);
    line("its writes", mine.writes, floor.writes);
    std::printf("    the writing thread preempted %.1f times a contact (floor %.1f)\n", mine.preemptions,
                floor.preemptions);
    std::printf("    within %.1fx of the floor: %s\n", kMaxFloorRatio,
                Verdict(Percentile(mine.latencies, 0.5) <= kMaxFloorRatio * Percentile(floor.latencies, 0.5) &&
                        Percentile(mine.latencies, 0.99) <= kMaxFloorRatio * Percentile(floor.latencies, 0.99)));
}

// Each count's figures and the floor's, kept for the comparison with one client.
std::map<int, Figures> g_byCount;
std::map<int, Figures> g_floorByCount;

void PrintAgainstOne(const char* what, const std::map<int, Figures>& byCount)
{
    const auto one = byCount.find(1);
    if (one == byCount.end())
        return;
    const double one50 = Percentile(one->second.latencies, 0.5), oneSlowest = Percentile(one->second.slowest, 0.5);
    for (const auto& entry : byCount) {
        if (entry.first == 1 || one50 <= 0 || oneSlowest <= 0)
            continue;
        const double r50 = Percentile(entry.second.latencies, 0.5) / one50;
        const double rSlowest = Percentile(entry.second.slowest, 0.5) / oneSlowest;
        std::printf("%s, %2d clients against one: p50 %5.2fx (goal %.1fx %s), slowest client's p50 %5.2fx (goal %.1fx %s)\n",
                    what, entry.first, r50, kMaxManyToOneP50, Verdict(r50 <= kMaxManyToOneP50), rSlowest, kMaxSlowestToOne,
                    Verdict(rSlowest <= kMaxSlowestToOne));
    }
}

CBoardZBSDKServer* g_server = nullptr;

void BM_SdkFanOut(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Figures mine, floor;
    for (auto _ : state) {
        mine = ServiceRun(*g_server, count, 0, kContacts, kPacedIntervalUs, nullptr);
        floor = FloorRun(count);
    }
    Print(count, mine, floor);
    g_byCount[count] = mine;
    g_floorByCount[count] = floor;
    state.counters["p99_us"] = Percentile(mine.latencies, 0.99);
    state.counters["msg_per_s"] = mine.messagesPerSecond;
}
BENCHMARK(BM_SdkFanOut)->Arg(1)->Arg(16)->Arg(64)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void PrintSamples(const char* what, const Figures& figures)
{
    std::printf("%s\n  contacts  service buffers (bytes)  resident (kB)\n", what);
    for (const Sample& sample : figures.samples)
        std::printf("  %8d  %23zu  %13ld\n", sample.contacts, sample.bufferedBytes, sample.residentKb);
    std::printf("  the most the service's buffers held at once: %zu bytes\n", figures.peakBufferedBytes);
}

void BM_SdkFanOutOneStalled(benchmark::State& state)
{
    Figures all, stalled;
    StalledEnd end;
    for (auto _ : state) {
        all = ServiceRun(*g_server, 16, 0, kStalledContacts, 0, nullptr);
        stalled = ServiceRun(*g_server, 16, 1, kStalledContacts, 0, &end);
    }
    PrintSamples("16 clients reading:", all);
    char title[120];
    std::snprintf(title, sizeof title, "one of 16 not reading (a client's output cap: %zu messages, %zu bytes):",
                  CMessagingSocket::MAX_OUTPUT_MESSAGES, CMessagingSocket::MAX_OUTPUT_BYTES);
    PrintSamples(title, stalled);
    const double p99 = Percentile(stalled.latencies, 0.99), p99All = Percentile(all.latencies, 0.99);
    std::printf("bytes left unread in its socket %ld, %s; the others' p99 %.1f us against %.1f us (%5.2fx)\n",
                end.unreadBytes, end.cutOff ? "then cut off by the service" : "still connected", p99,
                p99All, p99All > 0 ? p99 / p99All : 0);
}
BENCHMARK(BM_SdkFanOutOneStalled)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    zbtest::TestSandbox sandbox;
    CBoardZBSDKServer server;
    theApp_G.m_pZBSDKServer = &server;
    g_server = &server;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintAgainstOne("service", g_byCount);
    PrintAgainstOne("floor  ", g_floorByCount);
    benchmark::Shutdown();
    theApp_G.m_pZBSDKServer = nullptr;
    return 0;
}
