#include <gtest/gtest.h>

#include <QProcess>

#include <chrono>
#include <string>

#include "CIPCClient.h"
#include "IpcPortTable.h"
#include "IpcTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr uintptr_t kPeerWindow = 17;

// The receiving process: tests/peers/IpcTestPeer.cpp.
class Peer {
public:
    explicit Peer(int callbackDelayMs = 0)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(ZB_IPC_TEST_PEER),
                        {QString::number(kPeerWindow), QString::number(callbackDelayMs)});
    }
    ~Peer() { End(); }

    // The next line the peer printed; empty when none came in time.
    std::string Line(int timeoutMs = 5000)
    {
        const auto deadline = Clock::now() + milliseconds(timeoutMs);
        while (!m_process.canReadLine()) {
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
            if (left <= 0 || !m_process.waitForReadyRead(static_cast<int>(left)))
                return std::string();
        }
        return m_process.readLine().trimmed().toStdString();
    }

    void End()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

class IpcTwoProcesses : public ::testing::Test {
protected:
    void SetUp() override { zbtest::ClearPortTable(); }
};

TEST_F(IpcTwoProcesses, PostedMessagesReachTheOtherProcessInOrder)
{
    Peer peer;
    ASSERT_EQ("READY", peer.Line());
    // The port the other process published is read here.
    EXPECT_NE(0, GetServerPortToPreference(HandshakeOfWindow(Handle(kPeerWindow)).data()));

    EXPECT_TRUE(PostMessage(Handle(kPeerWindow), 0xC61F, 0x80000000u, -5));
    int three[] = {1, 2, 3};
    EXPECT_TRUE(CIPCClient::PostMessage(Handle(kPeerWindow), 273, three, 3));
    EXPECT_TRUE(CIPCClient::PostMessage(Handle(kPeerWindow), 16, nullptr, 0));
    EXPECT_EQ("MSG 50719 -2147483648 -5", peer.Line());
    EXPECT_EQ("MSG 273 1 2 3", peer.Line());
    EXPECT_EQ("MSG 16", peer.Line());
}

TEST_F(IpcTwoProcesses, SendIsAcknowledgedAcrossProcesses)
{
    Peer peer;
    ASSERT_EQ("READY", peer.Line());
    int argument = 42;
    EXPECT_TRUE(CIPCClient::SendMessage(Handle(kPeerWindow), 1075, &argument, 1));
    EXPECT_EQ("MSG 1075 42", peer.Line());
}

TEST_F(IpcTwoProcesses, SendTimesOutWhileTheOtherCallbackBlocks)
{
    Peer peer(5000);
    ASSERT_EQ("READY", peer.Line());
    const auto start = Clock::now();
    EXPECT_FALSE(CIPCClient::SendMessageTimeout(Handle(kPeerWindow), 1075, 400, nullptr, 0, 0));
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, milliseconds(400));
    EXPECT_LT(waited, milliseconds(4000));
    EXPECT_EQ("MSG 1075", peer.Line());  // delivered, only late
}

TEST_F(IpcTwoProcesses, AnEndedProcessIsNoLongerReached)
{
    {
        Peer peer;
        ASSERT_EQ("READY", peer.Line());
        EXPECT_EQ(Handle(kPeerWindow), FindWindow(L"ZENTA_FTOOL_6"));
    }
    EXPECT_EQ(nullptr, FindWindow(L"ZENTA_FTOOL_6"));
    EXPECT_FALSE(PostMessage(Handle(kPeerWindow), 16, 0, 0));
    EXPECT_EQ(0, GetServerPortToPreference(HandshakeOfWindow(Handle(kPeerWindow)).data()));
}

}  // namespace
