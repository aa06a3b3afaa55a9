// Broadcasts while one client has stopped reading: the server holds no more than the output cap
// for it, cuts it off with one log line, never waits for it, and another client gets every event
// in order meanwhile. A broadcast is serialised once for all its receivers.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "CBufferBudget.h"
#include "CIntMessage.h"
#include "CMessageConstants.h"
#include "CMessagingSocket.h"
#include "CStringMessage.h"
#include "MessageBytes.h"
#include "NetNamespace.h"
#include "SdkTestSupport.h"

namespace {

const int kSlowClientEventId = CMessageConstants::USER_MESSAGE_BASE_ID + 64;
const int kEndId = CMessageConstants::USER_MESSAGE_BASE_ID + 74;

// The event of number `n`: about 4 KiB, its number first.
CSmartPointer<MessageIntf> BroadcastEvent(int n)
{
    std::wstring text = std::to_wstring(n) + L":";
    text.resize(4000, L'x');
    return CSmartPointer<MessageIntf>(new CStringMessage(kSlowClientEventId, text.c_str()));
}

// How far a reading client got, for the sender to keep at most a window ahead of it.
class Progress {
public:
    void Advance()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_count;
        m_changed.notify_all();
    }
    void WaitUntilWithin(int sent, int window)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_stopped || sent - m_count <= window; });
    }
    void Stop()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopped = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_count = 0;       // guarded by m_lock
    bool m_stopped = false;  // guarded by m_lock
};

TEST(SdkServerSlowClient, IsCutOffAtTheCapWhileAnotherClientGetsEveryEventInOrder)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    ErrorLines log;
    RecordingSdkServer server;
    SdkWireClient stalled(server.GetServerPort()), reader(server.GetServerPort());
    const int small = 4096;
    setsockopt(stalled.GetDescriptor(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    ASSERT_TRUE(stalled.Register(2));
    ASSERT_TRUE(reader.Register(2));
    ASSERT_TRUE(server.WaitForEvents(2));

    Progress progress;
    std::atomic<int> inOrder{0};
    std::atomic<bool> ended{false};
    std::thread reading([&] {
        for (int n = 0;; ++n) {
            std::optional<std::string> got = reader.Receive(10000);
            if (!got)
                break;
            if (got == zbtest::MessageBytes(*CSmartPointer<MessageIntf>(new CIntMessage(kEndId, 0)))) {
                ended = true;
                break;
            }
            if (got != zbtest::MessageBytes(*BroadcastEvent(n)))
                break;
            ++inOrder;
            progress.Advance();
        }
        progress.Stop();
    });

    // Until the stalled client is cut (it holds kernel buffers first, then the cap), at most
    // 80 MiB; the reader is kept no more than 256 events behind.
    size_t peak = 0;
    int sent = 0;
    for (; sent < 20000 && log.Count("shutting it down") == 0; ++sent) {
        server.BroadCast(BroadcastEvent(sent));
        peak = std::max(peak, CBufferBudget::GetUsed());
        if (sent % 64 == 0)
            progress.WaitUntilWithin(sent, 256);
    }
    CSmartPointer<MessageIntf> end(new CIntMessage(kEndId, 0));
    server.BroadCast(end);
    reading.join();

    EXPECT_EQ(log.Count("shutting it down"), 1u);
    EXPECT_TRUE(stalled.WaitForClose(10000));
    EXPECT_TRUE(ended);
    EXPECT_EQ(inOrder.load(), sent);
    // The stalled client's waiting output, and the reader's window.
    EXPECT_LE(peak, CMessagingSocket::MAX_OUTPUT_BYTES + 300u * 4096u);
}

// Counts how often it is serialised, whichever way.
class CountedEvent : public CIntMessage {
public:
    CountedEvent() : CIntMessage(kSlowClientEventId, 7) {}
    void SerializeContent(char** cursor) override
    {
        ++serialised;
        CIntMessage::SerializeContent(cursor);
    }
    std::atomic<int> serialised{0};
};

TEST(SdkServerSlowClient, ABroadcastIsSerialisedOnceForAllItsReceivers)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    RecordingSdkServer server;
    SdkWireClient first(server.GetServerPort()), second(server.GetServerPort()), third(server.GetServerPort());
    for (SdkWireClient* client : {&first, &second, &third})
        ASSERT_TRUE(client->Register(2));
    ASSERT_TRUE(server.WaitForEvents(3));
    CSmartPointer<CountedEvent> event(new CountedEvent);
    server.BroadCast(event);
    EXPECT_EQ(event->serialised.load(), 1);
    const std::string bytes =
        zbtest::MessageBytes(*CSmartPointer<MessageIntf>(new CIntMessage(kSlowClientEventId, 7)));
    for (SdkWireClient* client : {&first, &second, &third})
        EXPECT_EQ(client->Receive(), bytes);
}

}  // namespace
