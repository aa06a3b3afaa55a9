// The SDK server under a client that floods it with requests and never reads the replies: the
// memory buffered for clients stays bounded, the flooder is cut off with one log line, and
// another client's requests are answered meanwhile.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CBufferBudget.h"
#include "CErrorLoggerIntf.h"
#include "CIncomingMessageQueue.h"
#include "CMessagingSocket.h"
#include "CZBSDKServerObject.h"
#include "Eventually.h"
#include "MonotonicClock.h"
#include "NetNamespace.h"
#include "SdkTestSupport.h"

namespace {

const int kGetVersion = CZBSDKServerObject::GET_VERSION_REQUEST_ID;

// Version requests, framed, many to a send.
std::string FloodChunk()
{
    const std::string request = EmptyRequestBytes(kGetVersion, 1);
    const std::string frame = std::string{0, 0, 0, static_cast<char>(request.size())} + request;
    std::string chunk;
    for (int i = 0; i < 4096; ++i)
        chunk += frame;
    return chunk;
}

}  // namespace

TEST(SdkServerFloodTest, ANonReadingFlooderIsCutOffWhileAnotherClientIsAnswered)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    ErrorLines log;
    RecordingSdkServer server;
    SdkWireClient flooder(server.GetServerPort()), polite(server.GetServerPort());
    ASSERT_TRUE(flooder.Register(2));
    ASSERT_TRUE(polite.Register(2));
    ASSERT_TRUE(server.WaitForEvents(2));

    // At most 64 MiB of requests (5 M of them) for at most a minute; the flood ends when the
    // server cuts it. A lane that is full is no longer read, so the replies that fill the output
    // come at the pace of the handler, slow on a loaded machine. Cut means the flooder's own sends fail: a server that has let go
    // of the connection but leaves the flooder waiting on a closed window has not cut it.
    const size_t kFloodLimit = 64u << 20;
    const uint64_t giveUpAt = MonotonicClock::Milliseconds() + 60000;
    std::atomic<bool> cut{false}, done{false}, stop{false};
    std::thread flood([&] {
        const timeval patience{0, 200000};
        setsockopt(flooder.GetDescriptor(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        const std::string chunk = FloodChunk();
        for (size_t sent = 0; sent < kFloodLimit && !cut && !stop && MonotonicClock::Milliseconds() < giveUpAt;) {
            const ssize_t written = send(flooder.GetDescriptor(), chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (written > 0)
                sent += static_cast<size_t>(written);
            else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                cut = true;
        }
        done = true;
    });

    // Meanwhile the other client is answered, each time within a second.
    size_t peak = 0;
    for (uint32_t round = 1; !done || round <= 3; ++round) {
        std::optional<SdkReply> reply = polite.Ask(kGetVersion, round, 1000);
        if (!reply) {
            // The flood ends before the failure leaves the case, so it is reported, not aborted.
            stop = true;
            flood.join();
        }
        ASSERT_TRUE(reply) << "round " << round;
        EXPECT_EQ(reply->values, (std::vector<int32_t>{4, 1, 2, 3}));
        peak = std::max(peak, CBufferBudget::GetUsed());
    }
    flood.join();

    EXPECT_TRUE(cut) << "the flooder was not cut off within a minute";
    EXPECT_TRUE(flooder.WaitForClose());
    // What a connection may hold: its waiting requests and its waiting replies.
    EXPECT_LE(peak, CIncomingMessageQueue::MAX_LANE_BYTES + CMessagingSocket::MAX_OUTPUT_BYTES);
    EXPECT_EQ(log.Count("shutting it down"), 1u);
    EXPECT_EQ(log.Count("Exception"), 0u);
    EXPECT_LE(log.Count("closed:"), 1u);
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            const std::vector<std::string> events = server.Events();
            return std::count(events.begin(), events.end(), "disconnected 1") == 1;
        },
        10000));
}
