// The I/O thread: how sockets join and leave it, what happens to queued messages, and how it
// reports its sockets closed. The far ends are the independent peer (frame_peer.py).
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SanitizerBuild.h"
#if ZB_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

#include "CBufferBudget.h"
#include "CIncomingMessageQueue.h"
#include "CMessagingSocket.h"
#include "COutgoingFrames.h"
#include "CSocketIOThread.h"
#include "Eventually.h"
#include "ConnectionTestSupport.h"
#include "MessagingTestDoubles.h"
#include "PeerProcess.h"

namespace {

// Puts a socket on the first thread with room, and makes a new thread when all are full: what a
// connection manager does.
class ThreadPool {
public:
    CSocketIOThread* Add(MessagingSocketIntf* socket)
    {
        for (std::unique_ptr<CSocketIOThread>& thread : threads)
            if (thread->AddSocket(socket))
                return thread.get();
        threads.emplace_back(new CSocketIOThread);
        threads.back()->Start();
        return threads.back()->AddSocket(socket) ? threads.back().get() : nullptr;
    }
    std::vector<std::unique_ptr<CSocketIOThread>> threads;
};

CSmartPointer<MessagingSocketIntf> Connected(unsigned short port, RecordingQueue& queue, ConnectedObjectIntf* object)
{
    CSmartPointer<MessagingSocketIntf> socket(new CMessagingSocket(new CSocketBase(ConnectRaw(port))));
    socket->SetEventQueue(&queue);
    socket->SetConnectedObject(object);
    return socket;
}

void Send(COutgoingMessageQueueIntf& thread, MessagingSocketIntf* socket, const std::string& bytes)
{
    CSmartPointer<MessageIntf> message(new PayloadMessage(bytes));
    thread.OnSendMessage(socket, message);
}

}  // namespace

TEST(CSocketIOThread, TheSixtySecondSocketGetsASecondThread)
{
    PeerProcess echo({"echo"});
    const unsigned short port = echo.ReadPort();
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> object(new StubConnectedObject);
    ThreadPool pool;
    std::vector<CSmartPointer<MessagingSocketIntf>> sockets;
    std::vector<CSocketIOThread*> servedBy;
    for (int i = 0; i < 62; ++i) {
        sockets.push_back(Connected(port, queue, object));
        servedBy.push_back(pool.Add(sockets.back()));
    }
    ASSERT_EQ(pool.threads.size(), 2u);
    EXPECT_EQ(pool.threads[0]->GetNumberOfSockets(), 61);
    EXPECT_EQ(pool.threads[1]->GetNumberOfSockets(), 1);
    EXPECT_EQ(servedBy[61], pool.threads[1].get());
    EXPECT_TRUE(pool.threads[1]->IsContained(sockets[61]));
    EXPECT_FALSE(pool.threads[0]->AddSocket(sockets[61]));

    Send(*servedBy[61], sockets[61], "to the 62nd");
    ASSERT_TRUE(queue.WaitForMessages(1));
    Send(*servedBy[0], sockets[0], "to the 1st");
    ASSERT_TRUE(queue.WaitForMessages(2));
    EXPECT_EQ(queue.Messages()[0].bytes, "to the 62nd");
    EXPECT_EQ(queue.Messages()[1].bytes, "to the 1st");
}

TEST(CSocketIOThread, MessagesSentFromItsOwnCallbacksGoOutAtOnce)
{
    // Each answer of the echo peer is answered again from the I/O thread's own callback: a
    // send that waited for a wakeup would stall the exchange.
    class Replying : public RecordingQueue {
    public:
        bool OnReceivedMessage(ConnectedObjectIntf* object, MessageBufferIntf* buffer) override
        {
            if (++rounds < 200)
                Send(*thread, socket, "again");
            return RecordingQueue::OnReceivedMessage(object, buffer);
        }
        CSocketIOThread* thread = nullptr;
        MessagingSocketIntf* socket = nullptr;
        int rounds = 0;
    };
    PeerProcess echo({"echo"});
    Replying queue;
    CSmartPointer<StubConnectedObject> object(new StubConnectedObject);
    CSocketIOThread thread;
    thread.Start();
    CSmartPointer<MessagingSocketIntf> socket = ConnectAndServe(echo.ReadPort(), queue, object, thread);
    ASSERT_TRUE(socket);
    queue.thread = &thread;
    queue.socket = socket;
    Send(thread, socket, "first");
    EXPECT_TRUE(queue.WaitForMessages(200));
}

TEST(CSocketIOThread, MessagesQueuedForARemovedSocketAreNeverWritten)
{
    PeerProcess silent({"record", "1"});
    PeerProcess echo({"echo"});
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> object(new StubConnectedObject);
    CSocketIOThread thread;
    CSmartPointer<MessagingSocketIntf> removed = Connected(silent.ReadPort(), queue, object);
    CSmartPointer<MessagingSocketIntf> kept = Connected(echo.ReadPort(), queue, object);
    ASSERT_TRUE(thread.AddSocket(removed) && thread.AddSocket(kept));

    Send(thread, removed, "never");
    EXPECT_TRUE(thread.RemoveSocket(removed));
    EXPECT_FALSE(thread.RemoveSocket(removed));
    Send(thread, kept, "after");
    thread.Start();
    ASSERT_TRUE(queue.WaitForMessages(1));  // the queue has been worked through
    EXPECT_EQ(queue.Messages()[0].bytes, "after");

    removed = nullptr;  // closes the connection: the peer sees its end, without a byte
    EXPECT_EQ(silent.ReadLine(), "HEX ");
}

TEST(CSocketIOThread, DestructionReportsEverySocketClosedOnce)
{
    PeerProcess echo({"echo"});
    const unsigned short port = echo.ReadPort();
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> first(new StubConnectedObject), second(new StubConnectedObject);
    {
        CSocketIOThread thread;
        thread.Start();
        ASSERT_TRUE(thread.AddSocket(Connected(port, queue, first)));
        ASSERT_TRUE(thread.AddSocket(Connected(port, queue, second)));
    }
    std::vector<ConnectedObjectIntf*> closed = queue.Disconnections();
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[0], static_cast<ConnectedObjectIntf*>(first));
    EXPECT_EQ(closed[1], static_cast<ConnectedObjectIntf*>(second));
}

TEST(CSocketIOThread, AnIdleSocketDoesNotKeepTheThreadBusy)
{
    PeerProcess echo({"echo"});
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> object(new StubConnectedObject);
    CSocketIOThread thread;
    thread.Start();
    // A new socket asks for writability; having nothing to write must switch that off.
    CSmartPointer<MessagingSocketIntf> idle = ConnectAndServe(echo.ReadPort(), queue, object, thread);
    ASSERT_TRUE(idle);
    const double before = ProcessCpuMilliseconds();
    EXPECT_FALSE(queue.WaitForMessages(1, 100));
    EXPECT_LT(ProcessCpuMilliseconds() - before, 20.0);
}

TEST(CSocketIOThread, AThreadThatGivesUpClosesItsSockets)
{
    PeerProcess recorder({"record", "1000"});
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> object(new StubConnectedObject);
    CapturingLogger logger;
    CSocketIOThread thread;
    thread.Start();
    CSmartPointer<MessagingSocketIntf> socket = ConnectAndServe(recorder.ReadPort(), queue, object, thread);
    ASSERT_TRUE(socket);
    // Sockets without a descriptor fill the wait table to 63 entries without using any.
    for (int i = 2; i < CSocketIOThread::MAX_SOCKETS; ++i)
        ASSERT_TRUE(thread.AddSocket(CSmartPointer<MessagingSocketIntf>(new CMessagingSocket(nullptr))));

    // poll refuses more entries than the process may open descriptors: from now on every wait
    // of the thread fails, while the rest of the process still has descriptors to spare.
    rlimit limits;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limits), 0);
    rlimit tight = limits;
    tight.rlim_cur = 62;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    thread.AddSocket(CSmartPointer<MessagingSocketIntf>(new CMessagingSocket(nullptr)));  // wakes the thread
    bool reported = queue.WaitForDisconnections(1);
    setrlimit(RLIMIT_NOFILE, &limits);

    ASSERT_TRUE(reported);
    EXPECT_EQ(recorder.ReadLine(), "HEX ");  // the peer has seen the end of the stream
    EXPECT_FALSE(thread.AddSocket(socket));
    int failures = 0;
    for (const std::string& line : logger.Lines())
        failures += line.find("error occured in CThreadBase::WaitForEvents") != std::string::npos;
    EXPECT_EQ(failures, CSocketIOThread::MAX_WAIT_FAILURES);
}

// The far end is a local socket pair's other end, which the test reads or closes itself.
namespace {

struct LocalPair {
    LocalPair()
    {
        int ends[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        ours = ends[0];
        theirs = ends[1];
    }
    ~LocalPair()
    {
        if (theirs >= 0)
            close(theirs);
    }
    int ours;
    int theirs;
};

size_t CountLines(CapturingLogger& logger, const std::string& part)
{
    size_t count = 0;
    for (const std::string& line : logger.Lines())
        count += line.find(part) != std::string::npos;
    return count;
}

}  // namespace

TEST(CSocketIOThread, APeerThatDoesNotReadIsShutDownOnceItsOutputPassesTheCap)
{
    CapturingLogger logger;
    LocalPair pair;
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> object(new StubConnectedObject);
    CSmartPointer<MessagingSocketIntf> socket(new CMessagingSocket(new CSocketBase(pair.ours)));
    socket->SetEventQueue(&queue);
    socket->SetConnectedObject(object);
    CSocketIOThread thread;
    ASSERT_TRUE(thread.AddSocket(socket));
    thread.Start();

    // Far more than the kernel's buffers and the cap hold together.
    const std::string message(100, 'x');
    for (size_t i = 0; i < 4 * CMessagingSocket::MAX_OUTPUT_MESSAGES && queue.Disconnections().empty(); ++i)
        Send(thread, socket, message);
    ASSERT_TRUE(queue.WaitForDisconnections(1));
    for (int i = 0; i < 1000; ++i)
        Send(thread, socket, message);  // dropped: the socket is closed
    thread.RemoveSocket(socket);
    EXPECT_EQ(queue.Disconnections().size(), 1u);
    EXPECT_EQ(CountLines(logger, "does not take its output"), 1u);
    EXPECT_EQ(logger.Lines().size(), 1u);
    // The peer finds the end of the stream after what it was sent.
    char chunk[65536];
    ssize_t got;
    while ((got = recv(pair.theirs, chunk, sizeof chunk, 0)) > 0) {
    }
    EXPECT_EQ(got, 0);
}

TEST(CSocketIOThread, WritesToAGonePeerEndItsQueueWithOneLine)
{
    CapturingLogger logger;
    LocalPair pair;
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> object(new StubConnectedObject);
    CSmartPointer<MessagingSocketIntf> socket(new CMessagingSocket(new CSocketBase(pair.ours)));
    socket->SetEventQueue(&queue);
    socket->SetConnectedObject(object);
    CSocketIOThread thread;
    ASSERT_TRUE(thread.AddSocket(socket));
    close(pair.theirs);
    pair.theirs = -1;
    // Queued before the thread runs, so that they are written before the end is noticed.
    for (int i = 0; i < 1000; ++i)
        Send(thread, socket, "reply");
    thread.Start();
    ASSERT_TRUE(queue.WaitForDisconnections(1));
    for (int i = 0; i < 1000; ++i)
        Send(thread, socket, "reply");
    thread.RemoveSocket(socket);
    EXPECT_EQ(queue.Disconnections().size(), 1u);
    ASSERT_EQ(logger.Lines().size(), 1u);
    EXPECT_NE(logger.Lines()[0].find("closed: Broken pipe"), std::string::npos) << logger.Lines()[0];
}

TEST(CSocketIOThread, FramesBeingReadShareOneBudgetAndTheOneWithoutRoomIsClosed)
{
    CapturingLogger logger;
    const size_t limit = CBufferBudget::GetLimit();
    CBufferBudget::SetLimit(CBufferBudget::GetUsed() + (10u << 20));
    LocalPair first, second;
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> firstObject(new StubConnectedObject), secondObject(new StubConnectedObject);
    CSocketIOThread thread;
    CSmartPointer<MessagingSocketIntf> sockets[2] = {
        new CMessagingSocket(new CSocketBase(first.ours)), new CMessagingSocket(new CSocketBase(second.ours))};
    sockets[0]->SetEventQueue(&queue);
    sockets[0]->SetConnectedObject(firstObject);
    sockets[1]->SetEventQueue(&queue);
    sockets[1]->SetConnectedObject(secondObject);
    ASSERT_TRUE(thread.AddSocket(sockets[0]) && thread.AddSocket(sockets[1]));
    thread.Start();

    // Each starts an 8 MiB frame and stops half-way into its first kilobyte.
    const unsigned char header[] = {0, 0x80, 0, 0};
    const std::string start = std::string(reinterpret_cast<const char*>(header), 4) + std::string(512, 'x');
    ASSERT_EQ(send(first.theirs, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    ASSERT_TRUE(zbtest::Eventually([] { return CBufferBudget::GetUsed() > 0; }, 10000));
    ASSERT_EQ(send(second.theirs, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    ASSERT_TRUE(queue.WaitForDisconnections(1));
    EXPECT_EQ(queue.Disconnections()[0], static_cast<ConnectedObjectIntf*>(secondObject));
    EXPECT_EQ(CountLines(logger, "No room for a frame of 8388608 bytes"), 1u);
    EXPECT_EQ(logger.Lines().size(), 1u);

    thread.RemoveSocket(sockets[0]);
    thread.RemoveSocket(sockets[1]);
    sockets[0] = sockets[1] = nullptr;
    CBufferBudget::SetLimit(limit);
}

TEST(CSocketIOThread, SendersWriteIdleSocketsThemselvesAndKeepTheOrderBehindQueuedOutput)
{
    // A message far larger than the socket buffers is written in part by the sender and
    // finished by the I/O thread; the small ones sent meanwhile queue behind it. The echo peer
    // gives them all back, whole and in order.
    PeerProcess echo({"echo"});
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> object(new StubConnectedObject);
    CSocketIOThread thread;
    thread.Start();
    CSmartPointer<MessagingSocketIntf> socket = ConnectAndServe(echo.ReadPort(), queue, object, thread);
    ASSERT_TRUE(socket);
    const std::string large = Pattern(4 << 20, 3);
    Send(thread, socket, large);
    for (int i = 0; i < 20; ++i)
        Send(thread, socket, "small " + std::to_string(i));
    ASSERT_TRUE(queue.WaitForMessages(21, 20000));
    std::vector<RecordingQueue::Received> got = queue.Messages();
    EXPECT_TRUE(got[0].bytes == large) << "the large message came back changed";
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(got[1 + i].bytes, "small " + std::to_string(i));

    Send(thread, socket, "idle again");
    ASSERT_TRUE(queue.WaitForMessages(22));
    EXPECT_EQ(queue.Messages()[21].bytes, "idle again");
}

TEST(CSocketIOThread, ASenderWritesAnIdleSocketItselfWhileTheThreadIsBusyAndAnotherSocketsOutputWaits)
{
    // The I/O thread is held inside a callback of one socket, and a peer that does not read has
    // output waiting for the thread; a message for another, idle socket still reaches its peer,
    // written by the sending thread.
    class Holding : public RecordingQueue {
    public:
        bool OnReceivedMessage(ConnectedObjectIntf* object, MessageBufferIntf* buffer) override
        {
            RecordingQueue::OnReceivedMessage(object, buffer);
            std::unique_lock<std::mutex> guard(lock);
            held = true;
            changed.notify_all();
            changed.wait(guard, [this] { return released; });
            return true;
        }
        std::mutex lock;
        std::condition_variable changed;
        bool held = false, released = false;  // guarded by lock
    };
    PeerProcess echo({"echo"});
    PeerProcess recorder({"record", "8"});
    Holding queue;
    CSmartPointer<StubConnectedObject> object(new StubConnectedObject);
    CSocketIOThread thread;
    thread.Start();
    CSmartPointer<MessagingSocketIntf> busy = ConnectAndServe(echo.ReadPort(), queue, object, thread);
    CSmartPointer<MessagingSocketIntf> idle = ConnectAndServe(recorder.ReadPort(), queue, object, thread);
    ASSERT_TRUE(busy && idle);
    Send(thread, busy, "hold");
    {
        std::unique_lock<std::mutex> guard(queue.lock);
        ASSERT_TRUE(queue.changed.wait_for(guard, std::chrono::seconds(5), [&] { return queue.held; }));
    }
    LocalPair stalledPair;
    CSmartPointer<StubConnectedObject> stalledObject(new StubConnectedObject);
    CSmartPointer<MessagingSocketIntf> stalled(new CMessagingSocket(new CSocketBase(stalledPair.ours)));
    stalled->SetEventQueue(&queue);
    stalled->SetConnectedObject(stalledObject);
    ASSERT_TRUE(thread.AddSocket(stalled));
    Send(thread, stalled, Pattern(4 << 20, 5));  // far more than its socket takes
    Send(thread, idle, "abcd");
    EXPECT_EQ(recorder.ReadLine(), "HEX " + ToHex(Frame("abcd")));
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        queue.released = true;
    }
    queue.changed.notify_all();
}

TEST(CSocketIOThread, AClientSendingFarMoreThanItsLaneHoldsIsSlowedNotCutOffAndLosesNothing)
{
    // Each message is its number. The handler holds the first until the lane is full, so the
    // socket must stop reading while the sender goes on.
    class Counting : public CConnectedObjectBase {
    public:
        void OnMessageReceived(MessageBufferIntf* buffer) override
        {
            if (handled == 0) {
                std::unique_lock<std::mutex> guard(lock);
                changed.wait(guard, [this] { return open; });
            }
            char* data = nullptr;
            buffer->GetInternalBuffer(&data, nullptr);
            if (BigEndian32(static_cast<uint32_t>(handled)) != std::string(data, 4))
                ++misordered;
            ++handled;
        }
        std::mutex lock;
        std::condition_variable changed;
        bool open = false;  // guarded by lock
        std::atomic<int> handled{0}, misordered{0};
    };
    const int kMessages = 100000;
    const size_t kFrame = 8;
    CapturingLogger logger;
    LocalPair pair;
    CIncomingMessageQueue queue(nullptr);
    CSmartPointer<Counting> object(new Counting);
    CSmartPointer<MessagingSocketIntf> socket(new CMessagingSocket(new CSocketBase(pair.ours)));
    socket->SetEventQueue(&queue);
    socket->SetConnectedObject(object);
    CSocketIOThread thread;
    object->SetConnectionState(&thread, &queue, socket);
    ASSERT_TRUE(thread.AddSocket(socket));
    thread.Start();
    queue.Start();

    std::string all;
    for (int i = 0; i < kMessages; ++i)
        all += Frame(BigEndian32(static_cast<uint32_t>(i)));
    ASSERT_EQ(all.size(), kMessages * kFrame);
    std::thread sender([&] { WriteRaw(pair.theirs, all); });
    // The lane fills up to its cap (its bytes count against the process's budget) and no further.
    EXPECT_TRUE(zbtest::Eventually(
        [] { return CBufferBudget::GetUsed() >= CIncomingMessageQueue::MAX_LANE_MESSAGES * (kFrame - 4); }, 10000));
    {
        std::lock_guard<std::mutex> guard(object->lock);
        object->open = true;
    }
    object->changed.notify_all();
    sender.join();
    EXPECT_TRUE(zbtest::Eventually([&] { return object->handled == kMessages; }, 30000)) << object->handled;
    EXPECT_EQ(object->misordered, 0);
    EXPECT_TRUE(object->IsConnected());
    EXPECT_TRUE(logger.Lines().empty());
    // Still read: a later message comes through.
    WriteRaw(pair.theirs, Frame(BigEndian32(kMessages)));
    EXPECT_TRUE(zbtest::Eventually([&] { return object->handled == kMessages + 1; }, 10000));
    thread.RemoveSocket(socket);
    object->SetConnectionState(nullptr, nullptr, nullptr);
}

TEST(CSocketIOThread, MessagesAHandlerKeepsStayWholeAndMessagesStillQueuedAtTheEndAreFreed)
{
    // Each message is its number. The handler keeps every 997th one while the stream goes on;
    // then it stalls, a second stream fills the lane, and everything is taken down with those
    // messages still queued (the sanitizers watch).
    class Keeping : public CConnectedObjectBase {
    public:
        void OnMessageReceived(MessageBufferIntf* buffer) override
        {
            if (stall) {
                std::unique_lock<std::mutex> guard(lock);
                changed.wait(guard, [this] { return !stall; });
                return;
            }
            if (handled % 997 == 0)
                kept.emplace_back(buffer);
            ++handled;
        }
        std::mutex lock;
        std::condition_variable changed;
        std::atomic<bool> stall{false};  // changed under lock
        std::atomic<int> handled{0};
        std::vector<CSmartPointer<MessageBufferIntf>> kept;  // the queue thread's until it ends
    };
    const int kMessages = 100000;
    LocalPair pair;
    std::unique_ptr<CIncomingMessageQueue> queue(new CIncomingMessageQueue(nullptr));
    CSmartPointer<Keeping> object(new Keeping);
    CSmartPointer<MessagingSocketIntf> socket(new CMessagingSocket(new CSocketBase(pair.ours)));
    socket->SetEventQueue(queue.get());
    socket->SetConnectedObject(object);
    std::unique_ptr<CSocketIOThread> thread(new CSocketIOThread);
    object->SetConnectionState(thread.get(), queue.get(), socket);
    ASSERT_TRUE(thread->AddSocket(socket));
    thread->Start();
    queue->Start();

    // Writes cut frames: the sender's pieces are not frame sized.
    std::string all;
    for (int i = 0; i < kMessages; ++i)
        all += Frame(BigEndian32(static_cast<uint32_t>(i)));
    std::thread sender([&] {
        for (size_t at = 0; at < all.size(); at += 5003)
            WriteRaw(pair.theirs, all.substr(at, 5003));
    });
    sender.join();
    ASSERT_TRUE(zbtest::Eventually([&] { return object->handled == kMessages; }, 30000)) << object->handled;
    {
        std::lock_guard<std::mutex> guard(object->lock);
        object->stall = true;
    }
    ASSERT_EQ(object->kept.size(), static_cast<size_t>((kMessages + 996) / 997));
    for (size_t k = 0; k < object->kept.size(); ++k) {
        char* data = nullptr;
        unsigned long size = 0;
        object->kept[k]->GetInternalBuffer(&data, &size);
        ASSERT_EQ(std::string(data, size), BigEndian32(static_cast<uint32_t>(k * 997))) << "kept message " << k;
    }

    const size_t budgetBefore = CBufferBudget::GetUsed();
    std::thread second([&] { WriteRaw(pair.theirs, all.substr(0, 20000 * 8)); });
    second.join();
    EXPECT_TRUE(zbtest::Eventually([&] { return CBufferBudget::GetUsed() >= budgetBefore + 10000 * 4; }, 10000));
    queue->Stop();
    {
        std::lock_guard<std::mutex> guard(object->lock);
        object->stall = false;
    }
    object->changed.notify_all();
    thread->RemoveSocket(socket);
    object->SetConnectionState(nullptr, nullptr, nullptr);
    socket = nullptr;
    thread.reset();
    queue.reset();
    EXPECT_LE(CBufferBudget::GetUsed(), budgetBefore);
    object->kept.clear();
}

TEST(CSocketIOThread, AConnectionWithALongBacklogDoesNotHoldBackAnotherConnectionsMessage)
{
    // Both connections' input is waiting before the thread starts, the long one first in its
    // table. The other's message comes before the backlog is done, and the backlog comes whole
    // though no more input arrives to wake the thread for the part it has staged already.
    const int kBacklog = 12000;
    LocalPair busy, polite;
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> busyObject(new StubConnectedObject), politeObject(new StubConnectedObject);
    CSmartPointer<MessagingSocketIntf> busySocket(new CMessagingSocket(new CSocketBase(busy.ours)));
    CSmartPointer<MessagingSocketIntf> politeSocket(new CMessagingSocket(new CSocketBase(polite.ours)));
    busySocket->SetEventQueue(&queue);
    busySocket->SetConnectedObject(busyObject);
    politeSocket->SetEventQueue(&queue);
    politeSocket->SetConnectedObject(politeObject);
    CSocketIOThread thread;
    ASSERT_TRUE(thread.AddSocket(busySocket));
    ASSERT_TRUE(thread.AddSocket(politeSocket));

    std::string backlog;
    for (int i = 0; i < kBacklog; ++i)
        backlog += Frame(BigEndian32(static_cast<uint32_t>(i)));
    // All of it in the kernel at once: nothing blocks, and nothing comes later.
    ASSERT_EQ(send(busy.theirs, backlog.data(), backlog.size(), MSG_DONTWAIT), static_cast<ssize_t>(backlog.size()));
    WriteRaw(polite.theirs, Frame("request"));
    thread.Start();

    ASSERT_TRUE(queue.WaitForMessages(kBacklog + 1, 10000));
    const std::vector<RecordingQueue::Received> received = queue.Messages();
    size_t politeAt = received.size();
    int busyInOrder = 0;
    for (size_t i = 0; i < received.size(); ++i) {
        if (received[i].object == static_cast<ConnectedObjectIntf*>(politeObject))
            politeAt = i;
        else if (received[i].bytes == BigEndian32(static_cast<uint32_t>(busyInOrder)))
            ++busyInOrder;
    }
    EXPECT_LT(politeAt, static_cast<size_t>(kBacklog));
    EXPECT_EQ(busyInOrder, kBacklog);
    thread.RemoveSocket(busySocket);
    thread.RemoveSocket(politeSocket);
}

namespace {

// A messaging socket on `descriptor`, added to `thread`.
CSmartPointer<MessagingSocketIntf> AddedOn(CSocketIOThread& thread, int descriptor, RecordingQueue& queue,
                                           ConnectedObjectIntf* object)
{
    CSmartPointer<MessagingSocketIntf> socket(new CMessagingSocket(new CSocketBase(descriptor)));
    socket->SetEventQueue(&queue);
    socket->SetConnectedObject(object);
    EXPECT_TRUE(thread.AddSocket(socket));
    return socket;
}

// The `n`th message for connection `connection`: small, now and then one just too large to be
// copied into a block, now and then one larger than a send's slice.
std::string InterleavedMessage(int connection, int n)
{
    const std::string text = std::to_string(connection) + "/" + std::to_string(n);
    const size_t filler = n % 997 == 0 ? 70000 : n % 61 == 0 ? COutgoingFrames::SMALL_MESSAGE + 1 : size_t(n % 13);
    return text + std::string(filler, '.');
}

// Two connections on a thread not started yet, and the bytes each peer is to get.
struct TwoConnections {
    TwoConnections()
    {
        for (int c = 0; c < 2; ++c)
            sockets[c] = AddedOn(thread, pairs[c].ours, queue, object);
    }
    LocalPair pairs[2];
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> object{new StubConnectedObject};
    CSocketIOThread thread;
    CSmartPointer<MessagingSocketIntf> sockets[2];
    std::string expected[2];
};

// Reads what both peers get while `send` runs: each exactly its expected bytes.
template <typename Sending>
void ExpectEachPeerGets(TwoConnections& connections, Sending send)
{
    LocalPair(&pairs)[2] = connections.pairs;
    const std::string(&expected)[2] = connections.expected;
    std::string received[2];
    std::thread readers[2];
    for (int c = 0; c < 2; ++c)
        readers[c] = std::thread([&, c] { received[c] = ReadRaw(pairs[c].theirs, expected[c].size(), 30000); });
    send();
    for (std::thread& reader : readers)
        reader.join();
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(received[c].size(), expected[c].size());
        EXPECT_TRUE(received[c] == expected[c]) << "connection " << c << " got other bytes or another order";
    }
}

}  // namespace

TEST(CSocketIOThread, RunsOfMessagesForTwoConnectionsInterleavedEachReachOnlyTheirOwnPeerInOrder)
{
    // Queued before the thread runs, in runs of 1 to 7 switching between the connections, so
    // that each run shares a block of frames with nothing of the other connection.
    constexpr int kMessages = 5000;
    TwoConnections two;
    CSocketIOThread& thread = two.thread;
    CSmartPointer<MessagingSocketIntf>(&sockets)[2] = two.sockets;
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < kMessages; ++n)
            two.expected[c] += Frame(InterleavedMessage(c, n));
    ExpectEachPeerGets(two, [&] {
        int next[2] = {0, 0};
        for (int run = 0; next[0] < kMessages || next[1] < kMessages; ++run) {
            const int c = next[run % 2] < kMessages ? run % 2 : 1 - run % 2;
            for (int i = 0; i < 1 + run % 7 && next[c] < kMessages; ++i, ++next[c])
                Send(thread, sockets[c], InterleavedMessage(c, next[c]));
            if (run == 100)
                thread.Start();  // the rest races the thread
            // Pauses keep what waits for the peers, which read as they can, below the output cap.
            if (run > 100 && run % 20 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    EXPECT_TRUE(two.queue.Disconnections().empty());
    thread.RemoveSocket(sockets[0]);
    thread.RemoveSocket(sockets[1]);
}

TEST(CSocketIOThread, DestroyedWithBlocksOfFramesStillQueuedItDropsThemAndReportsTheSocketClosedOnce)
{
    LocalPair pair;
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> object(new StubConnectedObject);
    CSmartPointer<MessagingSocketIntf> socket;
    {
        CSocketIOThread thread;
        socket = AddedOn(thread, pair.ours, queue, object);
        for (int i = 0; i < 3000; ++i)
            Send(thread, socket, "in flight " + std::to_string(i));
        EXPECT_GT(socket->m_queuedInIOThread.load(), 0);
    }
    EXPECT_EQ(socket->m_queuedInIOThread.load(), 0);
    EXPECT_EQ(queue.Disconnections().size(), 1u);
    socket = nullptr;
    // The peer gets the end of the stream and not a byte of what was dropped.
    char chunk[256];
    EXPECT_EQ(recv(pair.theirs, chunk, sizeof chunk, 0), 0);
}

// A sender that keeps the thread's send queue from ever running dry must not keep the thread
// from its other work: another socket's input is still read meanwhile.
TEST(CSocketIOThread, ASocketsInputIsReadWhileAnotherSocketsOutputStreamsWithoutPause)
{
    LocalPair streamed, asking;
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> streamedObject(new StubConnectedObject), askingObject(new StubConnectedObject);
    CSocketIOThread thread;
    thread.Start();
    CSmartPointer<MessagingSocketIntf> streamedSocket = AddedOn(thread, streamed.ours, queue, streamedObject);
    CSmartPointer<MessagingSocketIntf> askingSocket = AddedOn(thread, asking.ours, queue, askingObject);
    std::thread drain([&streamed] {
        char chunk[65536];
        while (recv(streamed.theirs, chunk, sizeof chunk, 0) > 0) {
        }
    });
    std::atomic<bool> done{false};
    std::atomic<int> sent{0};
    // Several senders, so that the queue fills faster than the thread empties it.
    std::vector<std::thread> senders;
    for (int i = 0; i < 3; ++i)
        senders.emplace_back([&] {
            for (; !done; ++sent)
                Send(thread, streamedSocket, "streamed");
        });
    EXPECT_TRUE(zbtest::Eventually([&sent] { return sent > 20000; }, 10000));
    WriteRaw(asking.theirs, Frame("request"));
    const int before = sent;
    EXPECT_TRUE(queue.WaitForMessages(1, 10000));
    // Read within a few of the thread's sends, not once the senders happen to pause.
    EXPECT_LT(sent - before, 20000);
    done = true;
    for (std::thread& sender : senders)
        sender.join();
    shutdown(streamed.theirs, SHUT_RDWR);
    drain.join();
    thread.RemoveSocket(streamedSocket);
    thread.RemoveSocket(askingSocket);
}

namespace {

// Bytes the process's heap hands out now.
size_t HeapInUse()
{
#if ZB_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

}  // namespace

namespace {

// Three sockets on a thread not started: everything sent stays queued. Two take messages in turn,
// the third a run of its own.
struct ThreeQueuedSockets {
    ThreeQueuedSockets()
    {
        for (int c = 0; c < 3; ++c)
            sockets[c] = AddedOn(thread, pairs[c].ours, queue, object);
    }
    ~ThreeQueuedSockets()
    {
        for (CSmartPointer<MessagingSocketIntf>& socket : sockets)
            thread.RemoveSocket(socket);
    }
    // A run of `count` messages to the third socket shares blocks of frames.
    void ExpectALongRunSharesBlocks(int count)
    {
        for (int n = 0; n < count; ++n)
            Send(thread, sockets[2], "stream " + std::to_string(n));
        EXPECT_LT(sockets[2]->m_queuedInIOThread.load(), count / 20) << "a run of one socket's messages shares blocks";
    }
    LocalPair pairs[3];
    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> object{new StubConnectedObject};
    CSocketIOThread thread;
    CSmartPointer<MessagingSocketIntf> sockets[3];
};

}  // namespace

// Messages to many sockets in turn (contacts fanned out, a slow peer) each wait in a buffer of
// their own size; only a run of one socket's messages shares blocks of frames.
TEST(CSocketIOThread, SmallMessagesToSocketsInTurnHoldOnlyTheirOwnBytesWhileARunSharesBlocks)
{
    constexpr int kMessages = 2000;
    ThreeQueuedSockets three;
    CSmartPointer<MessagingSocketIntf>(&sockets)[3] = three.sockets;
    const size_t before = HeapInUse();
    for (int n = 0; n < kMessages; ++n)
        for (int c = 0; c < 2; ++c) {
            if (n % 2) {
                Send(three.thread, sockets[c], "contact " + std::to_string(n));
            } else {
                CSmartPointer<MessageBufferIntf> buffer;
                CSmartPointer<MessageIntf>(new PayloadMessage("contact " + std::to_string(n)))->Serialize(&buffer);
                three.thread.OnSendBuffer(sockets[c], buffer);
            }
        }
    const size_t held = HeapInUse() - before;
    EXPECT_EQ(kMessages, sockets[0]->m_queuedInIOThread.load());
    EXPECT_EQ(kMessages, sockets[1]->m_queuedInIOThread.load());
    // A block each would be 2 * kMessages * 4 KiB; a buffer each is some hundred bytes.
    EXPECT_LT(held, size_t(2 * kMessages) * 512) << held << " bytes held for " << 2 * kMessages << " small messages";
    three.ExpectALongRunSharesBlocks(kMessages);
}

// Runs of two or three small messages to sockets in turn (a touch and its end, fanned out) hold
// little more than their bytes while they wait; longer runs still share whole blocks.
TEST(CSocketIOThread, ShortRunsOfSmallMessagesToSocketsInTurnHoldLittleMoreThanTheirBytes)
{
    constexpr int kRuns = 2000;
    for (int length : {2, 3}) {
        SCOPED_TRACE(length);
        ThreeQueuedSockets three;
        const size_t before = HeapInUse();
        for (int n = 0; n < kRuns; ++n)
            for (int i = 0; i < length; ++i)
                Send(three.thread, three.sockets[n % 2], "touch " + std::to_string(n) + " " + std::to_string(i));
        const size_t held = HeapInUse() - before;
        // A whole block for each run would be kRuns * 4 KiB.
        EXPECT_LT(held, size_t(kRuns) * length * 512) << held << " bytes held for " << kRuns * length << " messages";
        three.ExpectALongRunSharesBlocks(1000);
    }
}

// A socket's queued items dropped with other sockets' items behind them: its open block takes no
// frame any more (a sender racing the removal would commit into a block nobody sends), while the
// kept socket's open block still does.
TEST(CSocketIOThread, AnOpenBlockDroppedWithItsSocketsItemsTakesNoMoreFramesAndOthersStillDo)
{
    ThreeQueuedSockets three;
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < 3; ++n)
            Send(three.thread, three.sockets[c], "queued " + std::to_string(n));
    const auto openBlock = [&three](int c) {
        return dynamic_cast<COutgoingFrames*>(static_cast<MessageBufferIntf*>(three.sockets[c]->m_openFrames));
    };
    const auto commits = [](COutgoingFrames* frames) {
        std::memcpy(frames->NextFrame(4), "late", 4);
        return frames->Commit(4);
    };
    ASSERT_TRUE(openBlock(0) && openBlock(1));
    three.thread.RemoveSendQueueItemsForSocket(three.sockets[0]);
    EXPECT_EQ(three.sockets[0]->m_queuedInIOThread.load(), 0);
    EXPECT_FALSE(commits(openBlock(0)));
    EXPECT_TRUE(commits(openBlock(1)));
}

// One serialised buffer fanned out to sockets in turn, with each socket's own messages (small,
// and too large for a block) in runs between: every peer gets its frames whole and in order.
TEST(CSocketIOThread, ABufferFannedOutAmongEachSocketsOwnRunsReachesEveryPeerWholeAndInOrder)
{
    constexpr int kEvents = 400;
    TwoConnections two;
    for (int n = 0; n < kEvents; ++n) {
        const std::string event = "event " + std::to_string(n);
        CSmartPointer<MessageBufferIntf> shared;
        CSmartPointer<MessageIntf>(new PayloadMessage(event))->Serialize(&shared);
        for (int c = 0; c < 2; ++c) {
            two.thread.OnSendBuffer(two.sockets[c], shared);
            two.expected[c] += Frame(event);
            for (int i = 0; i < (n + c) % 3; ++i) {
                const std::string own = InterleavedMessage(c, 3 * n + i);
                Send(two.thread, two.sockets[c], own);
                two.expected[c] += Frame(own);
            }
        }
    }
    ExpectEachPeerGets(two, [&two] { two.thread.Start(); });
    EXPECT_TRUE(two.queue.Disconnections().empty());
    for (CSmartPointer<MessagingSocketIntf>& socket : two.sockets)
        two.thread.RemoveSocket(socket);
}
