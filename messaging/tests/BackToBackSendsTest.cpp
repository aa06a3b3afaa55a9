// Messages sent back to back share sends; a message after a quiet moment, or after one was read,
// leaves at once in a send of its own. Sends are counted by the kernel (the data segments of the
// sending TCP socket); the far end is a plain loopback socket.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "CExceptionBase.h"
#include "CMessagingSocket.h"
#include "CSocketIOThread.h"
#include "ConnectionTestSupport.h"
#include "Eventually.h"
#include "MessagingTestDoubles.h"

namespace {

// The data segments the kernel has sent on `descriptor`; with Nagle off, one per send that found
// the connection idle.
unsigned DataSegmentsSent(int descriptor)
{
    // The kernel's record goes on past the C library's (its fields are only ever appended).
    struct {
        tcp_info known;
        uint64_t pacingRate, maxPacingRate, bytesAcked, bytesReceived;
        uint32_t segmentsOut, segmentsIn, notSentBytes, minRtt, dataSegmentsIn, dataSegmentsOut;
    } info{};
    socklen_t length = sizeof info;
    EXPECT_EQ(getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &length), 0);
    EXPECT_EQ(length, sizeof info) << "the kernel does not count data segments";
    return info.dataSegmentsOut;
}

// A loopback TCP connection: our end and the peer's, -1 for an end that could not be made.
std::pair<int, int> LoopbackPair()
{
    unsigned short port = 0;
    const int listening = ListenOnLoopback(&port);
    if (listening == -1)
        return {-1, -1};
    const int ours = ConnectRaw(port);
    const int peer = accept(listening, nullptr, nullptr);
    close(listening);
    return {ours, peer};
}

// A messaging socket on one I/O thread, connected over loopback TCP to a plain socket.
class BackToBackLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        int ours;
        std::tie(ours, peer) = LoopbackPair();
        ASSERT_NE(ours, -1);
        ASSERT_NE(peer, -1);
        const int on = 1;
        setsockopt(ours, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        socket = new CMessagingSocket(new CSocketBase(ours));
        socket->SetEventQueue(&queue);
        socket->SetConnectedObject(object);
        thread.Start();
        ASSERT_TRUE(thread.AddSocket(socket));
    }
    void TearDown() override
    {
        thread.RemoveSocket(socket);
        if (peer != -1)
            close(peer);
    }
    void Send(const std::string& bytes)
    {
        CSmartPointer<MessageIntf> message(new PayloadMessage(bytes));
        thread.OnSendMessage(socket, message);
    }
    unsigned Sends() { return DataSegmentsSent(socket->GetNativeSocket()); }
    // What the peer can read now, without waiting.
    std::string ReadableNow()
    {
        std::string got;
        char chunk[4096];
        ssize_t read;
        while ((read = recv(peer, chunk, sizeof chunk, MSG_DONTWAIT)) > 0)
            got.append(chunk, static_cast<size_t>(read));
        return got;
    }
    // Waits until the peer has read `count` bytes (or 10 s went by); what it read.
    std::string ReadBytes(size_t count) { return ReadRaw(peer, count, 10000); }
    // `senders` threads each send `messages` messages (messageOf(sender, n)), pausing before every
    // `pauseEvery`th; the peer gets them all, whole and in each sender's order.
    void ExpectEverySendersFramesInOrder(int senders, int messages, int pauseEvery,
                                         const std::function<std::string(int, int)>& messageOf);

    RecordingQueue queue;
    CSmartPointer<StubConnectedObject> object{new StubConnectedObject};
    CSocketIOThread thread;
    CSmartPointer<MessagingSocketIntf> socket;
    int peer = -1;
};

// The numbers 0 .. count - 1 as frames of 6 digits each.
std::string NumberedFrame(int n)
{
    std::string digits = std::to_string(n);
    return Frame(std::string(6 - digits.size(), '0') + digits);
}

}  // namespace

TEST_F(BackToBackLink, AHundredThousandMessagesSentBackToBackArriveAllInOrderInFarFewerSends)
{
    constexpr int kMessages = 100000;
    const size_t frameSize = NumberedFrame(0).size();
    std::string received;
    std::thread reader([&] { received = ReadBytes(kMessages * frameSize); });
    const size_t budgetBefore = CBufferBudget::GetUsed();
    const unsigned before = Sends();
    for (int n = 0; n < kMessages; ++n) {
        const std::string digits = std::to_string(n);
        Send(std::string(6 - digits.size(), '0') + digits);
    }
    reader.join();
    ASSERT_EQ(received.size(), kMessages * frameSize);
    for (int n = 0; n < kMessages; ++n)
        ASSERT_EQ(received.compare(n * frameSize, frameSize, NumberedFrame(n)), 0) << "message " << n;
    // How many share a send depends on how far the sender runs ahead of the I/O thread: on an idle
    // machine with a core for each about one message in nine still finds the socket idle and
    // leaves alone (10,871 sends seen), on a loaded one far fewer do.
    const unsigned sends = Sends() - before;
    EXPECT_LE(sends, static_cast<unsigned>(kMessages / 4)) << sends << " sends for " << kMessages << " messages";
    EXPECT_TRUE(queue.Disconnections().empty());
    // What waited gave its share of the buffer budget back as it left.
    EXPECT_TRUE(zbtest::Eventually([&] { return CBufferBudget::GetUsed() <= budgetBefore; }, 2000))
        << CBufferBudget::GetUsed() << " bytes still held, " << budgetBefore << " before";
}

TEST_F(BackToBackLink, ALoneMessageAfterAQuietMomentLeavesAtOnceInASendOfItsOwnAndThoseBehindItShareSends)
{
    const std::string burst(50, 'b');
    const size_t burstBytes = 200 * Frame(burst).size();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const unsigned before = Sends();
        for (int i = 0; i < 200; ++i)
            Send(burst);
        ASSERT_EQ(ReadBytes(burstBytes).size(), burstBytes);
        EXPECT_LE(Sends() - before, 100u) << Sends() - before << " sends for 200 messages";

        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const unsigned quiet = Sends();
        Send("lone");
        // Written by the sender itself: it is there as soon as the call returns, alone.
        EXPECT_EQ(ToHex(ReadableNow()), ToHex(Frame("lone")));
        EXPECT_EQ(Sends() - quiet, 1u);
    }
}

// A request read while the socket's earlier output still waits (more than the kernel takes, the
// peer not reading yet): the answer sent right after the read must not go past that output.
TEST_F(BackToBackLink, AnAnswerToARequestReadWhileOutputStillWaitsLeavesBehindThatOutput)
{
    constexpr int kEarlier = 2000;
    const std::string filler(1000, 'e');
    for (int n = 0; n < kEarlier; ++n)
        Send(std::to_string(100000 + n) + filler);
    WriteRaw(peer, Frame("request"));
    ASSERT_TRUE(queue.WaitForMessages(1));
    Send("answer");

    const size_t earlierBytes = kEarlier * Frame("100000" + filler).size();
    const std::string received = ReadBytes(earlierBytes + Frame("answer").size());
    ASSERT_EQ(received.size(), earlierBytes + Frame("answer").size());
    for (int n = 0; n < kEarlier; ++n) {
        const size_t at = n * Frame("100000" + filler).size();
        ASSERT_EQ(received.compare(at, Frame("100000" + filler).size(), Frame(std::to_string(100000 + n) + filler)), 0)
            << "earlier message " << n;
    }
    EXPECT_EQ(received.substr(earlierBytes), Frame("answer"));
    EXPECT_TRUE(queue.Disconnections().empty());
}

// The size of the messages sent: large ones queue one by one, small ones in blocks of frames.
class BackToBackCutOff : public BackToBackLink, public ::testing::WithParamInterface<size_t> {
};

// Either way the cap counts messages, and the log line says how many waited.
TEST_P(BackToBackCutOff, APeerThatDoesNotReadIsStillCutOffOnceWhatWaitsPassesTheCap)
{
    // Small kernel buffers, so that small messages reach the cap soon too.
    const int small = 4096;
    setsockopt(socket->GetNativeSocket(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    CapturingLogger logger;
    const std::string message(GetParam(), 'x');
    // Far more than the kernel's buffers and the cap hold together, back to back.
    for (int i = 0; i < 100000 && queue.Disconnections().empty(); ++i)
        Send(message);
    ASSERT_TRUE(queue.WaitForDisconnections(1));
    size_t cutOff = 0, waiting = 0;
    for (const std::string& line : logger.Lines()) {
        const size_t at = line.find("does not take its output (");
        if (at == std::string::npos)
            continue;
        ++cutOff;
        waiting = std::stoul(line.substr(at + std::string("does not take its output (").size()));
    }
    EXPECT_EQ(cutOff, 1u);
    EXPECT_GT(waiting, CMessagingSocket::MAX_OUTPUT_MESSAGES);
    // The peer's stream ends (reset) rather than going on.
    char chunk[65536];
    ssize_t got;
    while ((got = recv(peer, chunk, sizeof chunk, 0)) > 0) {
    }
    EXPECT_LE(got, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BackToBackCutOff, ::testing::Values(size_t(1000), size_t(40)));

namespace {

// What sender `sender` sends as its `n`th message: its name, the number and filler, so that
// small frames (copied together), mid-sized ones and ones beyond a send's slice mix.
std::string SenderMessage(int sender, int n)
{
    std::string text = std::to_string(sender) + ":" + std::to_string(n) + ":";
    const size_t filler = n % 499 == 0 ? 70000 : static_cast<size_t>(n * 37 % 700);
    return text + std::string(filler, static_cast<char>('a' + (n + sender) % 26));
}

// The frames of `received` by sender (the digit before the first ':'), in arrival order. Fails
// for bytes that are no whole frame of one of `senders` senders; a frame cut at the end (the
// connection ended) is left out when `cutEndAllowed`.
std::vector<std::vector<std::string>> FramesBySender(const std::string& received, int senders, bool cutEndAllowed)
{
    std::vector<std::vector<std::string>> bySender(senders);
    const auto lengthAt = [&received](size_t at) {
        return (uint32_t(uint8_t(received[at])) << 24) | (uint32_t(uint8_t(received[at + 1])) << 16) |
               (uint32_t(uint8_t(received[at + 2])) << 8) | uint32_t(uint8_t(received[at + 3]));
    };
    for (size_t at = 0; at < received.size();) {
        if (at + 4 > received.size() || at + 4 + lengthAt(at) > received.size()) {
            EXPECT_TRUE(cutEndAllowed) << "frame at " << at << " cut";
            break;
        }
        const uint32_t length = lengthAt(at);
        const std::string body = received.substr(at + 4, length);
        const int sender = body.empty() ? -1 : body[0] - '0';
        if (sender < 0 || sender >= senders) {
            ADD_FAILURE() << "frame at " << at << " of no sender";
            break;
        }
        bySender[sender].push_back(body);
        at += 4 + length;
    }
    return bySender;
}

// Each sender's frames are its first messages, in order: none lost between, none twice.
void ExpectEachSendersFirstMessages(const std::vector<std::vector<std::string>>& bySender,
                                    const std::function<std::string(int, int)>& messageOf)
{
    for (size_t s = 0; s < bySender.size(); ++s)
        for (size_t n = 0; n < bySender[s].size(); ++n)
            ASSERT_EQ(bySender[s][n], messageOf(int(s), int(n))) << "sender " << s << " frame " << n;
}

void BackToBackLink::ExpectEverySendersFramesInOrder(int senders, int messages, int pauseEvery,
                                                     const std::function<std::string(int, int)>& messageOf)
{
    size_t total = 0;
    for (int s = 0; s < senders; ++s)
        for (int n = 0; n < messages; ++n)
            total += Frame(messageOf(s, n)).size();
    std::string received;
    std::thread reader([&] { received = ReadRaw(peer, total, 30000); });
    std::vector<std::thread> threads;
    for (int s = 0; s < senders; ++s)
        threads.emplace_back([&, s] {
            for (int n = 0; n < messages; ++n) {
                Send(messageOf(s, n));
                if (n % pauseEvery == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    reader.join();
    ASSERT_EQ(received.size(), total);
    const std::vector<std::vector<std::string>> bySender = FramesBySender(received, senders, false);
    ExpectEachSendersFirstMessages(bySender, messageOf);
    for (int s = 0; s < senders; ++s)
        EXPECT_EQ(bySender[s].size(), size_t(messages)) << "sender " << s;
    EXPECT_TRUE(queue.Disconnections().empty());
}

// Small messages only, of 3 to 40 bytes: they all go into blocks of frames.
std::string SmallSenderMessage(int sender, int n)
{
    return std::to_string(sender) + ":" + std::to_string(n) + std::string(size_t(n % 31), 's');
}

}  // namespace

TEST_F(BackToBackLink, SendersOnSeveralThreadsRacingTheThreadGetEveryFrameWholeAndEachSendersOrderKept)
{
    // Pauses now and then let some messages find the socket idle and go directly.
    ExpectEverySendersFramesInOrder(4, 3000, 50, SenderMessage);
}

// Senders on several threads append to the socket's open block while the I/O thread takes it
// from them again and again.
TEST_F(BackToBackLink, SmallMessagesFromSeveralThreadsSharingTheOpenBlockArriveWholeAndInEachSendersOrder)
{
    ExpectEverySendersFramesInOrder(4, 30000, 5000, SmallSenderMessage);
}

// The connection ends while senders fill the socket's block: what the peer got is each sender's
// first messages, none lost between and none twice, and nothing stays counted as queued.
TEST_F(BackToBackLink, AConnectionEndingWhileSendersFillItsBlockLeavesEachSendersFirstMessagesAndNothingQueued)
{
    constexpr int kSenders = 3;
    std::atomic<bool> stop{false};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s)
        senders.emplace_back([this, s, &stop] {
            for (int n = 0; !stop; ++n)
                Send(SmallSenderMessage(s, n));
        });
    // The peer reads a while, then goes away; the senders go on meanwhile.
    const std::string received = ReadBytes(200000);
    shutdown(peer, SHUT_RDWR);
    ASSERT_TRUE(queue.WaitForDisconnections(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop = true;
    for (std::thread& sender : senders)
        sender.join();
    ASSERT_EQ(received.size(), 200000u);
    ExpectEachSendersFirstMessages(FramesBySender(received, kSenders, true), SmallSenderMessage);
    EXPECT_EQ(queue.Disconnections().size(), 1u);
    EXPECT_TRUE(zbtest::Eventually([this] { return socket->m_queuedInIOThread.load() == 0; }, 2000));
}

// Output already handed to the socket, not yet written (the I/O thread has queued it and is about
// to write), goes first: a sender finding the socket otherwise idle leaves its message to the
// queue rather than writing past it.
TEST(MessagingSocketDirectSend, AMessageNeverOvertakesOutputAlreadyQueuedInTheSocket)
{
    const auto [ours, peer] = LoopbackPair();
    ASSERT_NE(ours, -1);
    ASSERT_NE(peer, -1);
    CSmartPointer<MessagingSocketIntf> socket(new CMessagingSocket(new CSocketBase(ours)));
    auto buffer = [](const std::string& bytes) {
        CSmartPointer<MessageIntf> message(new PayloadMessage(bytes));
        CSmartPointer<MessageBufferIntf> serialized;
        message->Serialize(&serialized);
        return serialized;
    };
    // Idle: written at once.
    EXPECT_EQ(socket->SendNowIfIdle(buffer("first")), MessagingSocketIntf::SENT_NOW);
    EXPECT_EQ(ToHex(ReadRaw(peer, Frame("first").size())), ToHex(Frame("first")));
    std::this_thread::sleep_for(std::chrono::microseconds(2 * CMessagingSocket::BACK_TO_BACK_NS / 1000));
    socket->QueueOutgoing(buffer("queued"));
    EXPECT_EQ(socket->SendNowIfIdle(buffer("later")), MessagingSocketIntf::NOT_IDLE);
    socket->SendMoreData(buffer("later"));
    const std::string expected = Frame("queued") + Frame("later");
    EXPECT_EQ(ToHex(ReadRaw(peer, expected.size())), ToHex(expected));
    close(peer);
}

namespace {

// A socket that runs `afterWrite` once its next write has gone to the kernel, still inside the
// write: what a writing thread preempted on its way back from the system call lets happen.
class HookedWriteSocket : public CSocketBase {
public:
    using CSocketBase::CSocketBase;
    int WriteParts(const iovec* parts, int count) override
    {
        const int written = CSocketBase::WriteParts(parts, count);
        if (afterWrite)
            std::exchange(afterWrite, nullptr)();
        return written;
    }
    std::function<void()> afterWrite;
};

}  // namespace

// The peer's reply, read while the message it answers is still being written, counts as read
// since that write: the next message is the next turn of a round trip, written at once by its
// sender, not held back as back to back. Without a reply it is.
TEST(MessagingSocketDirectSend, AReplyReadWhileItsMessageIsBeingWrittenLetsTheNextMessageGoAtOnce)
{
    struct Case {
        const char* name;
        bool directly;  // the message is written by its sender (else by the I/O thread's path)
        bool reply;     // the peer replies, and the reply is read, within the write
        int next;       // what SendNowIfIdle then does with the next message
    };
    const Case cases[] = {
        {"written directly, reply read within", true, true, MessagingSocketIntf::SENT_NOW},
        {"written from the queue, reply read within", false, true, MessagingSocketIntf::SENT_NOW},
        {"written directly, no reply", true, false, MessagingSocketIntf::NOT_IDLE},
    };
    auto buffer = [](const std::string& bytes) {
        CSmartPointer<MessageIntf> message(new PayloadMessage(bytes));
        CSmartPointer<MessageBufferIntf> serialized;
        message->Serialize(&serialized);
        return serialized;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ours, peer;
        std::tie(ours, peer) = LoopbackPair();
        ASSERT_NE(ours, -1);
        ASSERT_NE(peer, -1);
        HookedWriteSocket* hooked = new HookedWriteSocket(ours);
        CSmartPointer<MessagingSocketIntf> socket(new CMessagingSocket(hooked));
        RecordingQueue queue;
        CSmartPointer<StubConnectedObject> object(new StubConnectedObject);
        socket->SetEventQueue(&queue);
        socket->SetConnectedObject(object);
        if (c.reply)
            hooked->afterWrite = [&] {
                EXPECT_EQ(ToHex(ReadRaw(peer, Frame("ask").size())), ToHex(Frame("ask")));
                WriteRaw(peer, Frame("reply"));
                ASSERT_TRUE(zbtest::Eventually([&] {
                    socket->ReadMoreData();
                    return !queue.Messages().empty();
                }, 5000));
            };
        if (c.directly)
            EXPECT_EQ(socket->SendNowIfIdle(buffer("ask")), MessagingSocketIntf::SENT_NOW);
        else
            EXPECT_EQ(socket->SendMoreData(buffer("ask")), MessageBufferProcessorIntf::PROCESS_PROGRESS);
        EXPECT_EQ(queue.Messages().size(), c.reply ? 1u : 0u);
        EXPECT_EQ(socket->SendNowIfIdle(buffer("next")), c.next);
        socket->OnClosed();
        close(peer);
    }
}

// A message the kernel takes only in part is finished by the I/O thread's path: the next message
// waits behind it, and the peer gets both whole and in order. One whose write fails leaves the
// failure to that path's next write, which meets it again.
TEST(MessagingSocketDirectSend, AWriteCutShortOrFailedIsLeftForTheIOThread)
{
    auto buffer = [](const std::string& bytes) {
        CSmartPointer<MessageIntf> message(new PayloadMessage(bytes));
        CSmartPointer<MessageBufferIntf> serialized;
        message->Serialize(&serialized);
        return serialized;
    };
    const std::string big(1 << 20, 'b');
    for (const bool peerReset : {false, true}) {
        SCOPED_TRACE(peerReset ? "the peer reset the connection" : "the peer reads slowly");
        int ours, peer;
        std::tie(ours, peer) = LoopbackPair();
        ASSERT_NE(ours, -1);
        ASSERT_NE(peer, -1);
        // Far less than the message: a peer that does not read yet takes only a part of it.
        const int small = 4096;
        setsockopt(ours, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
        if (peerReset) {
            const linger abort{1, 0};
            setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            close(peer);
            peer = -1;
            ASSERT_TRUE(zbtest::Eventually([&] {
                pollfd reset{ours, POLLIN, 0};
                return poll(&reset, 1, 0) == 1 && (reset.revents & (POLLERR | POLLHUP));
            }, 5000));
        }
        CSmartPointer<MessagingSocketIntf> socket(new CMessagingSocket(new CSocketBase(ours)));
        EXPECT_EQ(socket->SendNowIfIdle(buffer(big)), MessagingSocketIntf::LEFT_FOR_IO_THREAD);
        EXPECT_EQ(socket->SendNowIfIdle(buffer("next")), MessagingSocketIntf::NOT_IDLE);
        if (peerReset) {
            EXPECT_THROW(socket->SendMoreData(buffer("next")), CExceptionBase);
        } else {
            const std::string expected = Frame(big) + Frame("next");
            std::string received;
            std::thread reader([&] { received = ReadRaw(peer, expected.size()); });
            // What the I/O thread does: write again each time the socket can take more.
            int written = socket->SendMoreData(buffer("next"));
            for (int waits = 0; written != MessageBufferProcessorIntf::PROCESS_PROGRESS && waits < 1000; ++waits) {
                pollfd writable{ours, POLLOUT, 0};
                poll(&writable, 1, 10);
                written = socket->SendMoreData(nullptr);
            }
            EXPECT_EQ(written, MessageBufferProcessorIntf::PROCESS_PROGRESS);
            reader.join();
            EXPECT_EQ(received.size(), expected.size());
            EXPECT_TRUE(received == expected) << "the frames arrived cut or out of order";
            close(peer);
        }
        socket->OnClosed();
    }
}

// Queued output holds its share of the buffer budget only while it waits: once written, however
// it was taken (alone or with others behind it), the share is given back.
TEST(MessagingSocketQueuedSend, WrittenOutputGivesItsBudgetShareBack)
{
    for (size_t count : {1u, 2u, 5u}) {
        SCOPED_TRACE(std::to_string(count) + " messages");
        const auto [ours, peer] = LoopbackPair();
        ASSERT_NE(ours, -1);
        ASSERT_NE(peer, -1);
        CSmartPointer<MessagingSocketIntf> socket(new CMessagingSocket(new CSocketBase(ours)));
        const std::string payload(1000, 'q');
        std::vector<CSmartPointer<MessageBufferIntf>> buffers(count);
        for (CSmartPointer<MessageBufferIntf>& buffer : buffers) {
            CSmartPointer<MessageIntf> message(new PayloadMessage(payload));
            message->Serialize(&buffer);
        }
        const size_t before = CBufferBudget::GetUsed();
        for (size_t i = 0; i + 1 < count; ++i)
            socket->QueueOutgoing(buffers[i]);
        EXPECT_EQ(socket->SendMoreData(buffers.back()), MessageBufferProcessorIntf::PROCESS_PROGRESS);
        EXPECT_EQ(ReadRaw(peer, count * Frame(payload).size()).size(), count * Frame(payload).size());
        EXPECT_EQ(CBufferBudget::GetUsed(), before) << "bytes still held after all was written";
        close(peer);
    }
}
