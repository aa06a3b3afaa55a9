// The framework against an independent peer (tests/peers/frame_peer.py) over real loopback
// sockets: the bytes on the wire, and whole frames in both directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <numeric>
#include <thread>

#include "CAsyncMessageBase.h"
#include "CRegistrationMessage.h"
#include "CSerializer.h"
#include "CSocketBase.h"
#include "CSocketIOThread.h"
#include "MessagingTestDoubles.h"
#include "PeerProcess.h"

namespace {

// One value of every primitive encoding, in a message of id 9.
class PrimitivesMessage : public CAsyncMessageBase {
public:
    PrimitivesMessage() : CAsyncMessageBase(9) {}
    unsigned long GetContentSize() override
    {
        return CSerializer::GetByteSize() + CSerializer::GetUnsignedByteSize() + CSerializer::GetBooleanSize() +
               2 * CSerializer::GetCharSize() + CSerializer::GetShortSize() + CSerializer::GetUnsignedShortSize() +
               CSerializer::GetIntSize() + CSerializer::GetUnsignedIntSize() + CSerializer::GetLongSize() +
               CSerializer::GetUnsignedLongSize() + CSerializer::GetFloatSize() + CSerializer::GetDoubleSize() +
               CSerializer::GetMemoryBufferSize("\x00\x7f\xff", 3) + CSerializer::GetStringSizeW(kText);
    }
    void SerializeContent(char** c) override
    {
        CSerializer::SerializeByte(c, -2);
        CSerializer::SerializeUnsignedByte(c, 0xFE);
        CSerializer::SerializeBoolean(c, true);
        CSerializer::SerializeCharA(c, 'A');
        CSerializer::SerializeCharW(c, L'\x20AC');
        CSerializer::SerializeShort(c, -12345);
        CSerializer::SerializeUnsignedShort(c, 0xBEEF);
        CSerializer::SerializeInt(c, -123456789);
        CSerializer::SerializeUnsignedInt(c, 0xDEADBEEF);
        CSerializer::SerializeLong(c, -7);
        CSerializer::SerializeUnsignedLong(c, 4000000000ul);
        CSerializer::SerializeFloat(c, -1.5f);
        CSerializer::SerializeDouble(c, 3.141592653589793);
        CSerializer::SerializeMemoryBuffer(c, "\x00\x7f\xff", 3);
        CSerializer::SerializeStringW(c, kText);
    }
    bool DeserializeContent(char**) override { return false; }

    static constexpr const wchar_t* kText = L"a\xE9\x20AC\x1F600";
};

// The same values as the peer encodes them with Python's struct module.
const char* const kPrimitivesContent =
    "fe" "fe" "01" "0041" "20ac" "cfc7" "beef" "f8a432eb" "deadbeef" "fffffff9" "ee6b2800" "bfc00000"
    "400921fb54442d18" "00000003007fff" "000a61c3a9e282acf09f9880";

// Records the size of every send (one system call each).
class RecordingSocket : public CSocketBase {
public:
    explicit RecordingSocket(int descriptor) : CSocketBase(descriptor) {}
    int WriteParts(const iovec* parts, int count) override
    {
        size_t size = 0;
        for (int i = 0; i < count; ++i)
            size += parts[i].iov_len;
        int sent = CSocketBase::WriteParts(parts, count);
        if (sent > 0) {
            std::lock_guard<std::mutex> guard(lock);
            sizes.push_back(size);
            written += static_cast<size_t>(sent);
        }
        return sent;
    }
    std::mutex lock;
    std::vector<size_t> sizes;
    size_t written = 0;
};

class Wire : public ::testing::Test {
protected:
    void SetUp() override { m_thread.Start(); }
    // Takes the socket off the thread and closes it, so that a peer waiting for the end ends.
    void Close(CSmartPointer<MessagingSocketIntf>& socket)
    {
        m_thread.RemoveSocket(socket);
        socket = nullptr;
    }

    RecordingQueue m_queue;
    CSmartPointer<StubConnectedObject> m_object{new StubConnectedObject};
    CSocketIOThread m_thread;
};

}  // namespace

TEST_F(Wire, PrimitivesLeaveAsTheirExactBytes)
{
    PeerProcess peer({"record", "67"});
    CSmartPointer<MessagingSocketIntf> socket = ConnectAndServe(peer.ReadPort(), m_queue, m_object, m_thread);
    ASSERT_TRUE(socket);
    CSmartPointer<MessageIntf> message(new PrimitivesMessage);
    m_thread.OnSendMessage(socket, message);
    EXPECT_EQ(peer.ReadLine(), std::string("HEX 0000003f" "0000000901") + kPrimitivesContent);
}

TEST_F(Wire, PrimitivesFromAnIndependentEncoderReadBack)
{
    PeerProcess peer({"primitives"});
    CSmartPointer<MessagingSocketIntf> socket = ConnectAndServe(peer.ReadPort(), m_queue, m_object, m_thread);
    ASSERT_TRUE(m_queue.WaitForMessages(1));
    std::string bytes = m_queue.Messages()[0].bytes;
    EXPECT_EQ(ToHex(bytes), kPrimitivesContent);

    char* c = bytes.data();
    const char* end = bytes.data() + bytes.size();
    EXPECT_EQ(CSerializer::DeserializeByte(&c), -2);
    EXPECT_EQ(CSerializer::DeserializeUnsignedByte(&c), 0xFE);
    EXPECT_TRUE(CSerializer::DeserializeBoolean(&c));
    EXPECT_EQ(CSerializer::DeserializeCharA(&c), 'A');
    EXPECT_EQ(CSerializer::DeserializeCharW(&c), L'\x20AC');
    EXPECT_EQ(CSerializer::DeserializeShort(&c), -12345);
    EXPECT_EQ(CSerializer::DeserializeUnsignedShort(&c), 0xBEEF);
    EXPECT_EQ(CSerializer::DeserializeInt(&c), -123456789);
    EXPECT_EQ(CSerializer::DeserializeUnsignedInt(&c), 0xDEADBEEFu);
    EXPECT_EQ(CSerializer::DeserializeLong(&c), -7);
    EXPECT_EQ(CSerializer::DeserializeUnsignedLong(&c), 4000000000ul);
    EXPECT_EQ(CSerializer::DeserializeFloat(&c), -1.5f);
    EXPECT_EQ(CSerializer::DeserializeDouble(&c), 3.141592653589793);
    char* data = nullptr;
    long count = 0;
    ASSERT_TRUE(CSerializer::DeserializeMemoryBuffer(&c, end, &data, &count));
    EXPECT_EQ(std::string(data, static_cast<size_t>(count)), std::string("\x00\x7f\xff", 3));
    delete[] data;
    wchar_t* text = nullptr;
    ASSERT_TRUE(CSerializer::DeserializeStringW(&c, end, &text));
    EXPECT_STREQ(text, PrimitivesMessage::kText);
    delete[] text;
    EXPECT_EQ(c, end);
    Close(socket);
}

TEST_F(Wire, RegistrationMessageLeavesAsThirteenBytes)
{
    PeerProcess peer({"record", "13"});
    CSmartPointer<MessagingSocketIntf> socket = ConnectAndServe(peer.ReadPort(), m_queue, m_object, m_thread);
    CSmartPointer<MessageIntf> registration;
    CRegistrationMessage::Create(&registration, 7);
    m_thread.OnSendMessage(socket, registration);
    EXPECT_EQ(peer.ReadLine(), "HEX 00000009000000010100000007");
}

TEST_F(Wire, LargeMessagesFromTwoThreadsLeaveWholeInOrderAndInSlices)
{
    PeerProcess peer({"check-frames", "200000", "3"});
    RecordingSocket* recorder = new RecordingSocket(ConnectRaw(peer.ReadPort()));
    CSmartPointer<MessagingSocketIntf> socket = Serve(recorder, m_queue, m_object, m_thread);
    ASSERT_TRUE(socket);

    auto send = [&](int k) {
        CSmartPointer<MessageIntf> message(new PayloadMessage(Pattern(200000, k)));
        m_thread.OnSendMessage(socket, message);
    };
    send(0);
    std::thread other([&] { send(1); });
    other.join();
    send(2);

    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(peer.ReadLine(), "FRAME " + std::to_string(k) + " OK");
    std::lock_guard<std::mutex> guard(recorder->lock);
    EXPECT_EQ(recorder->written, 3u * 200004u);
    EXPECT_LE(*std::max_element(recorder->sizes.begin(), recorder->sizes.end()), 65536u);
}

TEST_F(Wire, LargeMessageFromThePeerArrivesWholeOnce)
{
    PeerProcess peer({"send-pattern", "200000"});
    CSmartPointer<MessagingSocketIntf> socket = ConnectAndServe(peer.ReadPort(), m_queue, m_object, m_thread);
    ASSERT_TRUE(m_queue.WaitForMessages(1));
    EXPECT_TRUE(m_queue.Messages()[0].bytes == Pattern(200000, 0));
    EXPECT_EQ(m_queue.Messages()[0].object, static_cast<ConnectedObjectIntf*>(m_object));
    Close(socket);
}

TEST_F(Wire, FramesFedOneBytePerSendAreEachDeliveredOnce)
{
    PeerProcess peer({"send", "0000000a30313233343536373839" "00000003616263", "--byte-per-send"});
    CSmartPointer<MessagingSocketIntf> socket = ConnectAndServe(peer.ReadPort(), m_queue, m_object, m_thread);
    ASSERT_TRUE(m_queue.WaitForMessages(2));
    Close(socket);
    EXPECT_EQ(peer.Wait(5000), 0);
    std::vector<RecordingQueue::Received> messages = m_queue.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].bytes, "0123456789");
    EXPECT_EQ(messages[1].bytes, "abc");
}

TEST_F(Wire, PeerClosingMidFrameIsReportedClosedOnce)
{
    PeerProcess peer({"send", "0000000a0102", "--close"});
    CSmartPointer<MessagingSocketIntf> socket = ConnectAndServe(peer.ReadPort(), m_queue, m_object, m_thread);
    ASSERT_TRUE(m_queue.WaitForDisconnections(1));

    // The closed socket stays in the thread until its owner removes it; it must not keep the
    // thread busy meanwhile.
    const double before = ProcessCpuMilliseconds();
    EXPECT_FALSE(m_queue.WaitForDisconnections(2, 100));
    EXPECT_LT(ProcessCpuMilliseconds() - before, 20.0);

    m_thread.Stop();
    m_thread.Join();
    EXPECT_EQ(m_queue.Disconnections().size(), 1u);
    EXPECT_TRUE(m_queue.Messages().empty());
}

TEST_F(Wire, ResetConnectionIsReportedAndTheOtherSocketsGoOn)
{
    PeerProcess resetting({"reset-after", "1000"});
    PeerProcess echo({"echo"});
    CSmartPointer<StubConnectedObject> other(new StubConnectedObject);
    CSmartPointer<MessagingSocketIntf> doomed = ConnectAndServe(resetting.ReadPort(), m_queue, m_object, m_thread);
    CSmartPointer<MessagingSocketIntf> healthy = ConnectAndServe(echo.ReadPort(), m_queue, other, m_thread);
    ASSERT_TRUE(doomed && healthy);

    CSmartPointer<MessageIntf> chunk(new PayloadMessage(Pattern(10000, 1)));
    for (int i = 0; i < 200 && m_queue.Disconnections().empty(); ++i) {
        m_thread.OnSendMessage(doomed, chunk);
        if (i == 0) {
            EXPECT_EQ(resetting.ReadLine(), "RESET");
        }
    }
    ASSERT_TRUE(m_queue.WaitForDisconnections(1));
    EXPECT_EQ(m_queue.Disconnections()[0], static_cast<ConnectedObjectIntf*>(m_object));

    CSmartPointer<MessageIntf> ping(new PayloadMessage("ping"));
    m_thread.OnSendMessage(healthy, ping);
    ASSERT_TRUE(m_queue.WaitForMessages(1));
    EXPECT_EQ(m_queue.Messages()[0].bytes, "ping");
    EXPECT_EQ(m_queue.Messages()[0].object, static_cast<ConnectedObjectIntf*>(other));
}
