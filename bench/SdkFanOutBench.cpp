// Fan-out of contacts to SDK monitor clients: the service's SDK server and registry in this
// process, 1, 16 and 64 clients on loopback (64 is more sockets than one messaging I/O thread
// serves), each a plain socket read by its own thread. The contacts reach the registry as they do
// in the service, through a simulated board's data thread: the controller simulator writes a
// position frame on its pty 100 times a second, and a protocol-2 board on line there reads it (the
// port's I/O thread), decodes it on its data thread and hands it to its contact handler, which
// sends every monitor client the raw and the projected contact. The board's pointer is off (its
// "KillProjectedEvents"), so no X server is needed: on the service's road the monitors are served
// before the pointer moves. A contact's latency runs from its frame's write until a client has read
// its raw contact. The floor, side by side with the road (each contact goes to the road and the
// floors in turn, spread over the pace): a frame written on a pty of its own, a plain thread that
// reads it and hands the contact on (the one hand-off the road has, from the port's I/O thread to
// the board's data thread), one writing thread that serialises each of the two events once and
// writes it to each of as many plain loopback sockets, one write per client per event; for scale
// also the bare floor, the reading thread writing itself. All readers only pick the position out
// of the raw contact. Prints p50 and p99 of every client's latency and of the slowest client's per
// contact, their ratios to the floors and the goal (within 1.2x of the floor at 16 and 64
// clients), and, for scale, 16 and 64 clients against one, the service's and the floor's.
// Then one of 16 clients stops reading while more contacts go out than the output cap of a client
// holds; these are fed straight into the registry's monitoring path, as fast as it takes them
// (at a board's pace they would take 25 minutes): the bytes the service holds for its clients and
// the resident memory as the contacts go out, the bytes left in the stalled socket, and the
// others' p99 against the same run without it. Runs in a private sandbox folder.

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
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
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
#include "LineBoard.h"
#include "Percentiles.h"
#include "PtyLine.h"
#include "TestSandbox.h"
#include "ZBSDKCatalogue.h"
#include "ZBSDKGUID.h"
#include "ZBrdSDK.h"

namespace {

using Clock = std::chrono::steady_clock;
// Contacts of a paced run after its warm-up (a square's corners, not counted), and the pace.
constexpr int kContacts = 500;
constexpr int kWarmUp = 4;
constexpr auto kPace = std::chrono::microseconds(10000);
// Contacts of the runs with a stalled client: more than the kernel's socket buffers on loopback
// (a few MiB) and a client's output cap hold together. The run prints what the service held.
constexpr int kStalledContacts = 150000;
// The stalled client's receive buffer, kept small so that the service's buffers fill.
constexpr int kStalledReceiveBuffer = 4096;
static_assert(kStalledContacts > static_cast<int>(CMessagingSocket::MAX_OUTPUT_MESSAGES),
              "the stalled client must reach its output cap");
constexpr size_t kHeader = 4;  // frame length
// Goal: every client's and the slowest client's p50 and p99 within this ratio to the floor's.
constexpr double kMaxFloorRatio = 1.2;
// The paced contacts walk a square of 50-unit steps (no spike, no colinear run, no point filtered);
// contact i is at corner i % 4.
const long kSquare[4][2] = {{1000, 1000}, {1050, 1000}, {1050, 1050}, {1000, 1050}};
// The display the board is projected on.
constexpr int kDisplayWidth = 1920;
constexpr int kDisplayHeight = 1080;

double UsOf(Clock::time_point at)
{
    return std::chrono::duration<double, std::micro>(at.time_since_epoch()).count();
}

double NowUs()
{
    return UsOf(Clock::now());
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

// A contact event of message `id` as it goes on the wire: length, then the message.
std::string ContactFrame(int id, int x, int y, int pointer, ZBSDK_CONTACT_STATE state)
{
    CSmartPointer<CVariableIntMessage> event(new CVariableIntMessage(id, 5, x, y, 0, pointer, static_cast<int>(state)));
    const std::string bytes = Serialized(*event);
    const uint32_t length = htonl(static_cast<uint32_t>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(&length), sizeof length) + bytes;
}

// Where a raw-contact event holds its x and y, found once from a serialised contact. Readers
// decode no more than that, with no messaging objects, as a client in another process would not
// share the service's allocator and caches.
struct RawContactLayout {
    std::string prefix;  // the bytes before x
    size_t yOffset = 0;

    static const RawContactLayout& Get()
    {
        static const RawContactLayout layout = [] {
            const uint32_t probeX = 0x51A2B3C4, probeY = 0x62B3C4D5;
            CSmartPointer<CVariableIntMessage> event(new CVariableIntMessage(
                ZBSDKCatalogue::Id(88), 5, static_cast<int>(probeX), static_cast<int>(probeY), 0, 0, 0));
            const std::string bytes = Serialized(*event);
            const uint32_t wireX = htonl(probeX), wireY = htonl(probeY);
            RawContactLayout found;
            found.prefix = bytes.substr(0, bytes.find(std::string(reinterpret_cast<const char*>(&wireX), 4)));
            found.yOffset = bytes.find(std::string(reinterpret_cast<const char*>(&wireY), 4));
            return found;
        }();
        return layout;
    }
};

// A raw contact one client read: when, and its position.
struct Arrival {
    double us = 0;
    int x = 0;
    int y = 0;
};

// Whether `message` is a raw-contact event; its position then.
bool ReadRawContact(const std::string& message, Arrival* arrival)
{
    const RawContactLayout& layout = RawContactLayout::Get();
    if (message.size() < layout.yOffset + sizeof(uint32_t) || message.compare(0, layout.prefix.size(), layout.prefix) != 0)
        return false;
    uint32_t x = 0, y = 0;
    std::memcpy(&x, message.data() + layout.prefix.size(), sizeof x);
    std::memcpy(&y, message.data() + layout.yOffset, sizeof y);
    arrival->x = static_cast<int>(ntohl(x));
    arrival->y = static_cast<int>(ntohl(y));
    return true;
}

// One reading client: every raw contact it reads, until it has `expected` of them.
class Reader {
public:
    Reader(int fd, size_t expected, bool stalled) : m_fd(fd), m_expected(expected), m_stalled(stalled)
    {
        if (stalled)
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kStalledReceiveBuffer, sizeof kStalledReceiveBuffer);
        m_arrivals.reserve(expected);
        m_thread = std::thread([this] { Run(); });
    }
    ~Reader()
    {
        Finish();
        close(m_fd);
    }
    size_t Count() const { return m_count.load(); }
    // Stops reading; the arrivals can be looked at then.
    void Finish()
    {
        if (!m_thread.joinable())
            return;
        shutdown(m_fd, SHUT_RDWR);
        m_thread.join();
    }
    const std::vector<Arrival>& Arrivals() const { return m_arrivals; }
    int Descriptor() const { return m_fd; }

private:
    void Run()
    {
        if (m_stalled)
            return;
        std::string message;
        while (m_arrivals.size() < m_expected) {
            char length[kHeader];
            if (!ReadAll(m_fd, length, kHeader))
                break;
            uint32_t size = 0;
            std::memcpy(&size, length, sizeof size);
            message.resize(ntohl(size));
            if (!ReadAll(m_fd, &message[0], message.size()))
                break;
            Arrival arrival;
            if (!ReadRawContact(message, &arrival))
                continue;
            arrival.us = NowUs();
            m_arrivals.push_back(arrival);
            m_count = m_arrivals.size();
        }
    }

    int m_fd;
    size_t m_expected;
    bool m_stalled;
    std::vector<Arrival> m_arrivals;
    std::atomic<size_t> m_count{0};
    std::thread m_thread;
};

typedef std::vector<std::unique_ptr<Reader>> Readers;

// Which contact an arrival is, or -1.
typedef std::function<int(const Arrival&)> Matcher;

// A paced contact: the latest one sent before the arrival at the arrival's corner. `stamps`:
// when each contact was sent, rising.
Matcher PacedMatcher(const std::vector<double>& stamps)
{
    return [&stamps](const Arrival& arrival) {
        int corner = 0;
        while (corner < 4 && (kSquare[corner][0] != arrival.x || kSquare[corner][1] != arrival.y))
            ++corner;
        if (corner == 4)
            return -1;
        int k = static_cast<int>(std::upper_bound(stamps.begin(), stamps.end(), arrival.us) - stamps.begin()) - 1;
        while (k >= 0 && k % 4 != corner)
            --k;
        return k;
    };
}

// What the process holds after `contacts` went out.
struct Sample {
    int contacts = 0;
    size_t bufferedBytes = 0;  // the service's buffers for its clients
    long residentKb = 0;
};

struct Figures {
    std::vector<double> latencies;  // of the reading clients
    std::vector<double> slowest;    // per contact, of the client that read it last
    size_t unmatched = 0;           // contacts a client did not read, or read twice
    std::vector<Sample> samples;    // after every fifth of the contacts (straight feeding only)
    size_t peakBufferedBytes = 0;   // the most the service's buffers held after a contact
};

// Waits for the readers (`waitMs` past the last contact at most), stops them and sorts what they
// read by contact, from contact `first` on.
Figures Collect(Readers& readers, const std::vector<double>& stamps, const Matcher& match, int first, int waitMs)
{
    zbtest::Eventually(
        [&] {
            return std::all_of(readers.begin(), readers.end(),
                               [&](const auto& r) { return r->Count() >= stamps.size(); });
        },
        waitMs);
    Figures figures;
    std::vector<double> slowest(stamps.size(), -1);
    for (const auto& reader : readers) {
        reader->Finish();
        std::vector<double> latency(stamps.size(), -1);
        for (const Arrival& arrival : reader->Arrivals()) {
            const int k = match(arrival);
            if (k < 0 || static_cast<size_t>(k) >= stamps.size() || latency[static_cast<size_t>(k)] >= 0) {
                ++figures.unmatched;
                continue;
            }
            latency[static_cast<size_t>(k)] = arrival.us - stamps[static_cast<size_t>(k)];
        }
        for (size_t k = static_cast<size_t>(first); k < stamps.size(); ++k) {
            if (latency[k] < 0) {
                ++figures.unmatched;
                continue;
            }
            figures.latencies.push_back(latency[k]);
            slowest[k] = std::max(slowest[k], latency[k]);
        }
    }
    for (size_t k = static_cast<size_t>(first); k < stamps.size(); ++k)
        if (slowest[k] >= 0)
            figures.slowest.push_back(slowest[k]);
    return figures;
}

// `count` monitor clients of the service's server, the last `stalled` of them never reading.
Readers ConnectMonitors(CBoardZBSDKServer& server, int count, int stalled, size_t expected)
{
    Readers readers;
    for (int i = 0; i < count; ++i) {
        const int fd = Connect(server.GetServerPort());
        char guid[sizeof ZBSDKGUID];
        ReadAll(fd, guid, sizeof guid);
        CSmartPointer<CRegistrationMessage> registration(new CRegistrationMessage(2));
        const std::string bytes = Serialized(*registration);
        const uint32_t length = htonl(static_cast<uint32_t>(bytes.size()));
        WriteAll(fd, reinterpret_cast<const char*>(&length), sizeof length);
        WriteAll(fd, bytes.data(), bytes.size());
        readers.push_back(std::make_unique<Reader>(fd, expected, i >= count - stalled));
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
    return readers;
}

// Closes the clients and waits until the service has let them go.
void Disconnect(Readers& readers)
{
    readers.clear();
    zbtest::Eventually(
        [] {
            ZBrdSDKLockAppData lock;
            return theApp_G.m_oldWndSDK.HeedraAppList().First() == nullptr;
        },
        10000);
}

// One road of the paced runs: its clients connected, it takes contact after contact, then says
// when it sent each and what its clients read.
class PacedRoad {
public:
    static constexpr int kSent = kWarmUp + kContacts;
    virtual ~PacedRoad() = default;
    // Sends contact `i` (contact i is at corner i % 4).
    virtual void Feed(int i) = 0;
    // After the last contact: when each contact was sent.
    virtual std::vector<double> Stamps() = 0;
    Readers& ItsReaders() { return m_readers; }

protected:
    Readers m_readers;
};

// The service's road: `count` monitor clients, the contacts from the board on the simulator's line.
class ServiceRoad : public PacedRoad {
public:
    ServiceRoad(CBoardZBSDKServer& server, LineBoard& board, int count) : m_board(board)
    {
        m_readers = ConnectMonitors(server, count, 0, kSent);
        m_logged = board.LogSize();
    }
    ~ServiceRoad() override { Disconnect(m_readers); }
    void Feed(int i) override { m_board.simulator->Move(0, kSquare[i % 4][0], kSquare[i % 4][1]); }
    std::vector<double> Stamps() override
    {
        std::vector<double> stamps;
        for (int64_t us : m_board.PositionsWrittenAfter(m_logged, kSent, 1000))
            stamps.push_back(static_cast<double>(us));
        return stamps;
    }

private:
    LineBoard& m_board;
    size_t m_logged = 0;
};

// The floor's threads: one reads each frame of its line and stamps its contact with the frame's
// write; the writing thread (with `handOff`, a second one, handed the contact as the port's I/O
// thread hands a frame to the board's data thread; else the same) serialises the raw and the
// projected contact once each and writes each to every socket.
class FloorWriter {
public:
    FloorWriter(PtyLine& line, const std::vector<int>& sockets, std::vector<double>& stamps, bool handOff)
        : m_line(line), m_sockets(sockets), m_stamps(stamps), m_handOff(handOff), m_reader([this] { Read(); })
    {
        if (handOff)
            m_writer = std::thread([this] { WriteHanded(); });
    }
    ~FloorWriter()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stop = true;
        }
        m_handed.notify_one();
        m_reader.join();
        if (m_writer.joinable())
            m_writer.join();
    }

private:
    void Read()
    {
        for (;;) {
            const int64_t tag = PtyLine::ReadTag(m_line.Device(), 100);
            if (m_stop)
                return;
            if (tag < 0 || tag >= static_cast<int64_t>(m_stamps.size()))
                continue;
            m_stamps[static_cast<size_t>(tag)] = UsOf(m_line.WrittenAt());
            if (!m_handOff) {
                Write(static_cast<int>(tag));
                continue;
            }
            std::lock_guard<std::mutex> lock(m_lock);
            m_queue.push_back(static_cast<int>(tag));
            m_handed.notify_one();
        }
    }

    void WriteHanded()
    {
        for (;;) {
            int contact = 0;
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_handed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
                if (m_stop)
                    return;
                contact = m_queue.front();
                m_queue.pop_front();
            }
            Write(contact);
        }
    }

    void Write(int contact)
    {
        const long* corner = kSquare[contact % 4];
        const int x = static_cast<int>(corner[0]), y = static_cast<int>(corner[1]);
        for (int id : {ZBSDKCatalogue::Id(88), ZBSDKCatalogue::Id(5)}) {
            const std::string frame = ContactFrame(id, x, y, 1, ZBSDK_CONTACT_STATE(2));
            for (int fd : m_sockets)
                WriteAll(fd, frame.data(), frame.size());
        }
    }

    PtyLine& m_line;
    const std::vector<int>& m_sockets;
    std::vector<double>& m_stamps;
    const bool m_handOff;
    std::mutex m_lock;
    std::condition_variable m_handed;
    std::atomic<bool> m_stop{false};
    std::deque<int> m_queue;  // handed from the reading to the writing thread
    std::thread m_reader;     // after the members it uses
    std::thread m_writer;
};

// A floor: the same paced contacts, from a line of its own, to `count` plain loopback sockets.
class FloorRoad : public PacedRoad {
public:
    FloorRoad(int count, bool handOff) : m_stamps(kSent, -1)
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, count);
        socklen_t size = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        for (int i = 0; i < count; ++i) {
            m_readers.push_back(std::make_unique<Reader>(Connect(ntohs(address.sin_port)), kSent, false));
            const int fd = accept(m_listener, nullptr, nullptr);
            const int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            m_sockets.push_back(fd);
        }
        m_writer = std::make_unique<FloorWriter>(m_line, m_sockets, m_stamps, handOff);
    }
    ~FloorRoad() override
    {
        m_writer.reset();
        m_readers.clear();
        for (int fd : m_sockets)
            close(fd);
        close(m_listener);
    }
    void Feed(int i) override { m_line.Send(static_cast<uint32_t>(i)); }
    std::vector<double> Stamps() override
    {
        // The last contact written to every client, the writer can stop.
        zbtest::Eventually(
            [&] {
                return std::all_of(m_readers.begin(), m_readers.end(),
                                   [](const auto& r) { return r->Count() >= static_cast<size_t>(kSent); });
            },
            1000);
        m_writer.reset();
        return m_stamps;
    }

private:
    int m_listener = -1;
    std::vector<int> m_sockets;
    std::vector<double> m_stamps;
    PtyLine m_line;
    std::unique_ptr<FloorWriter> m_writer;
};

// The roads side by side: contact i goes to each road in turn, the roads spread evenly over each
// pace, so that what else the machine does weighs on them alike. The figures of each road.
std::vector<Figures> RunSideBySide(const std::vector<PacedRoad*>& roads)
{
    const auto start = Clock::now();
    const auto spread = kPace / static_cast<int>(roads.size());
    for (int i = 0; i < PacedRoad::kSent; ++i) {
        for (size_t r = 0; r < roads.size(); ++r) {
            std::this_thread::sleep_until(start + i * kPace + static_cast<int>(r) * spread);
            roads[r]->Feed(i);
        }
    }
    std::vector<Figures> figures;
    for (PacedRoad* road : roads) {
        const std::vector<double> stamps = road->Stamps();
        figures.push_back(Collect(road->ItsReaders(), stamps, PacedMatcher(stamps), kWarmUp, 1000));
        if (stamps.size() != static_cast<size_t>(PacedRoad::kSent))
            figures.back().unmatched += static_cast<size_t>(std::abs(PacedRoad::kSent - static_cast<int>(stamps.size())));
    }
    return figures;
}

// `contacts` contacts fed straight into the registry's monitoring path, as fast as it takes them,
// to 16 clients of which `stalled` never read; `stalledEnd` gets what the first of them holds
// unread and whether the service cut it off.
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

Figures StraightRun(CBoardZBSDKServer& server, int count, int stalled, int contacts, StalledEnd* stalledEnd)
{
    Readers readers = ConnectMonitors(server, count, stalled, static_cast<size_t>(contacts));
    Readers stalledReaders(std::make_move_iterator(readers.end() - stalled), std::make_move_iterator(readers.end()));
    readers.resize(readers.size() - static_cast<size_t>(stalled));
    std::vector<double> stamps(static_cast<size_t>(contacts));
    std::vector<Sample> samples;
    size_t peak = 0;
    const int step = std::max(1, contacts / 5);
    for (int i = 0; i < contacts; ++i) {
        stamps[static_cast<size_t>(i)] = NowUs();
        {
            ZBrdSDKLockAppData lock;
            theApp_G.m_oldWndSDK.HeedraAppList().MonitorXY(1, ZBSDK_CONTACT_STATE(2), tagPOINT{i, 0}, tagPOINT{i, 0},
                                                           false);
        }
        peak = std::max(peak, CBufferBudget::GetUsed());
        if ((i + 1) % step == 0)
            samples.push_back({i + 1, CBufferBudget::GetUsed(), ResidentKb()});
    }
    // The sequence number is the raw x.
    Figures figures = Collect(readers, stamps, [](const Arrival& arrival) { return arrival.x; }, 0, 30000);
    figures.samples = std::move(samples);
    figures.peakBufferedBytes = peak;
    if (stalledEnd && !stalledReaders.empty()) {
        int queued = 0;
        ioctl(stalledReaders.front()->Descriptor(), FIONREAD, &queued);
        stalledEnd->unreadBytes = queued;
        stalledEnd->cutOff = ClosedByPeer(stalledReaders.front()->Descriptor());
    }
    stalledReaders.clear();
    Disconnect(readers);
    return figures;
}

const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// The figures against the floor (each ratio: how many times the floor's), with the goal, and
// against the floor without the hand-off.
void Print(int count, const Figures& mine, const Figures& floor, const Figures& bare)
{
    bool met = true;
    auto line = [&met](const char* what, const std::vector<double>& samples, const std::vector<double>& base,
                       const std::vector<double>& bareBase) {
        const double p50 = Percentile(samples, 0.50), p99 = Percentile(samples, 0.99);
        const double f50 = Percentile(base, 0.50), f99 = Percentile(base, 0.99);
        const double b50 = Percentile(bareBase, 0.50), b99 = Percentile(bareBase, 0.99);
        const double r50 = f50 > 0 ? p50 / f50 : 0, r99 = f99 > 0 ? p99 / f99 : 0;
        met = met && f50 > 0 && f99 > 0 && r50 <= kMaxFloorRatio && r99 <= kMaxFloorRatio;
        std::printf("    %-15s p50 %7.1f us (%5.2fx floor, %5.2fx bare)  p99 %7.1f us (%5.2fx floor, %5.2fx bare)\n",
                    what, p50, r50, b50 > 0 ? p50 / b50 : 0, p99, r99, b99 > 0 ? p99 / b99 : 0);
    };
    std::printf("%2d clients, contacts through the board's data thread, paced at 100 a second, side by side with the floors:\n",
                count);
    line("every client", mine.latencies, floor.latencies, bare.latencies);
    line("slowest client", mine.slowest, floor.slowest, bare.slowest);
    std::printf("    floor: every client p50 %.1f us, p99 %.1f us; bare floor p50 %.1f us, p99 %.1f us\n",
                Percentile(floor.latencies, 0.5), Percentile(floor.latencies, 0.99), Percentile(bare.latencies, 0.5),
                Percentile(bare.latencies, 0.99));
    if (mine.unmatched || floor.unmatched || bare.unmatched)
        std::printf("    contacts not read once: %zu (floor %zu, bare %zu)\n", mine.unmatched, floor.unmatched,
                    bare.unmatched);
    if (count > 1)
        std::printf("    every client and the slowest, p50 and p99, within %.1fx of the floor: %s\n", kMaxFloorRatio,
                    Verdict(met && !mine.unmatched));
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
        std::printf("%s, %2d clients against one: p50 %5.2fx, slowest client's p50 %5.2fx\n", what, entry.first,
                    Percentile(entry.second.latencies, 0.5) / one50, Percentile(entry.second.slowest, 0.5) / oneSlowest);
    }
}

CBoardZBSDKServer* g_server = nullptr;
LineBoard* g_board = nullptr;

void BM_SdkFanOut(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Figures mine, floor, bare;
    for (auto _ : state) {
        ServiceRoad service(*g_server, *g_board, count);
        FloorRoad handing(count, true);
        FloorRoad writing(count, false);
        const std::vector<Figures> figures = RunSideBySide({&service, &handing, &writing});
        mine = figures[0];
        floor = figures[1];
        bare = figures[2];
    }
    Print(count, mine, floor, bare);
    g_byCount[count] = mine;
    g_floorByCount[count] = floor;
    state.counters["p99_us"] = Percentile(mine.latencies, 0.99);
    state.counters["floor_p99_us"] = Percentile(floor.latencies, 0.99);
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
        all = StraightRun(*g_server, 16, 0, kStalledContacts, nullptr);
        stalled = StraightRun(*g_server, 16, 1, kStalledContacts, &end);
    }
    std::printf("contacts fed straight into the registry, as fast as it takes them:\n");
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
    LineBoard board;
    if (!board.Start(kDisplayWidth, kDisplayHeight, true))
        return 1;
    board.simulator->Down(0, kSquare[0][0], kSquare[0][1]);
    for (int i = 1; i < 4; ++i)
        board.simulator->Move(0, kSquare[i][0], kSquare[i][1]);
    g_board = &board;
    benchmark::RunSpecifiedBenchmarks();
    PrintAgainstOne("service", g_byCount);
    PrintAgainstOne("floor  ", g_floorByCount);
    benchmark::Shutdown();
    g_board = nullptr;
    board.Stop();
    theApp_G.m_serviceSettings.EmptyBoardList();
    theApp_G.m_pZBSDKServer = nullptr;
    return 0;
}
