// A remote board's descriptors go with it: a client's remote boards, each given a stroke that
// reaches the client's window as contacts, and then released or left behind by a client that
// disconnects, leave the service's descriptors as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CGlobals.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "OpenDescriptors.h"
#include "SdkSettingsTestSupport.h"

// Xlib after the rest.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

namespace sdksettingstest {
namespace {

// Descriptors that may stay open beyond those before. None are meant to: those another thread
// holds for a moment are waited out, and the set-up opens the process-wide display connections.
// The room is for a file of the process opened once, later than that; a descriptor that each
// remote board leaves behind shows sixteen times over.
constexpr size_t kTolerance = 2;

constexpr int kContactEventId = CMessageConstants::USER_MESSAGE_BASE_ID + 113;
constexpr int kContactUp = 3;

class RemoteBoardDescriptorsTest : public desktoptest::XWindowsOn<SdkSettingsFixture> {
protected:
    // The window lookups of the contact road keep their display connections for the process: a
    // first stroke, the fixture's client's over a window of its own, opens them before anything
    // is counted.
    void SetUp() override
    {
        XWindowsOn::SetUp();
        m_window = windows.Make(100, 100, 200, 200);
        RegisterWindow(client, windows.Make(400, 100, 200, 200));
        const int id = CreateRemote(client);
        ASSERT_GE(id, 0);
        ASSERT_EQ(AnnotateRemote(client, static_cast<uint32_t>(id), L"<polyline points=\"410,120 430,140\" />"), 2);
        ASSERT_EQ(ContactUpsWithin(client, 1), 1u);
        theApp_G.m_oldWndSDK.ReleaseRemoteBoard(static_cast<unsigned long>(id));
    }
    void TearDown() override
    {
        client.Close();
        XWindowsOn::TearDown();
    }
    void RegisterWindow(SdkWireClient& by, Window window)
    {
        const CVariableData data(2, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(window),
                                 CVariableData::DATA_TYPE_BOOLEAN, 0);
        CSmartPointer<CVariableDataAsyncMessage> registration(
            new CVariableDataAsyncMessage(Ids::REGISTER_WINDOW_ID, &data));
        by.Send(zbtest::MessageBytes(*registration));
        EXPECT_TRUE(Drain(by));
    }
    // A client with a plain window registered, under which the strokes are drawn.
    std::unique_ptr<SdkWireClient> ClientWithWindow()
    {
        auto by = std::make_unique<SdkWireClient>(server.GetServerPort());
        EXPECT_TRUE(by->Register(2));
        RegisterWindow(*by, m_window);
        return by;
    }
    struct Remote {
        int id;
        int board;
    };
    // A client's full share of remote boards, each given a stroke over its window; returned once
    // the client has had every stroke's up.
    std::vector<Remote> MakeAndUseRemoteBoards(SdkWireClient& by)
    {
        std::vector<Remote> made;
        while (made.size() < CBoardZBSDKServer::kRemoteBoardsPerClient) {
            const int id = CreateRemote(by);
            EXPECT_GE(id, 0);
            EXPECT_EQ(AnnotateRemote(by, static_cast<uint32_t>(id), L"<polyline points=\"110,120 130,140\" />"), 2);
            made.push_back({id, Settings().FindBoardNumberFromDevicePath(CAtlString(L"REMOTE") +
                                                                         std::to_wstring(id).c_str())});
        }
        EXPECT_EQ(ContactUpsWithin(by, made.size()), made.size());
        return made;
    }
    // Waits a while for the descriptors to come back within the tolerance of `before`.
    static void ExpectDescriptorsBackTo(const std::map<int, std::string>& before)
    {
        std::map<int, std::string> now;
        const bool back = zbtest::Eventually(
            [&] {
                now = zbtest::OpenDescriptors();
                return now.size() <= before.size() + kTolerance;
            },
            kPatientMs);
        EXPECT_TRUE(back) << now.size() - before.size() << " more descriptors open:\n"
                          << zbtest::DescriptorsGained(before, now);
    }

private:
    // How many contact ups the client gets, up to `wanted`, within the patient time.
    static size_t ContactUpsWithin(SdkWireClient& by, size_t wanted)
    {
        size_t ups = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatientMs);
        while (ups < wanted && std::chrono::steady_clock::now() < giveUp) {
            const std::optional<std::string> message = by.Receive(100);
            if (!message || MessageId(*message) != kContactEventId)
                continue;
            CSmartPointer<CVariableIntMessage> event(new CVariableIntMessage(kContactEventId, 6, 0, 0, 0, 0, 0, 0));
            if (!event->Deserialize(zbtest::BufferOfBytes(*message)))
                continue;
            int v[6] = {};
            event->GetVariableIntData(6, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
            ups += v[4] == kContactUp;
        }
        return ups;
    }

    Window m_window = 0;
};

RUN_CASES_INSIDE_NET_NAMESPACE(RemoteBoardDescriptorsTest);

TEST_F(RemoteBoardDescriptorsTest, ReleasedRemoteBoardsGiveTheirDescriptorsBack)
{
    const std::unique_ptr<SdkWireClient> owner = ClientWithWindow();
    const std::map<int, std::string> before = zbtest::OpenDescriptors();
    for (const Remote& remote : MakeAndUseRemoteBoards(*owner)) {
        theApp_G.m_oldWndSDK.ReleaseRemoteBoard(static_cast<unsigned long>(remote.id));
        EXPECT_FALSE(boardtest::Online(remote.board)) << remote.id;
    }
    ExpectDescriptorsBackTo(before);
}

// The next client takes the same ids and records again, and its boards go when it simply
// disconnects.
TEST_F(RemoteBoardDescriptorsTest, ADisconnectedClientsRemoteBoardsGiveTheirDescriptorsBack)
{
    int records = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::map<int, std::string> before = zbtest::OpenDescriptors();
        std::unique_ptr<SdkWireClient> leaving = ClientWithWindow();
        const std::vector<Remote> made = MakeAndUseRemoteBoards(*leaving);
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i].id, static_cast<int>(i));
        if (round > 0)
            EXPECT_EQ(Settings().GetBoardCount(), records);
        records = Settings().GetBoardCount();
        leaving.reset();
        for (const Remote& remote : made)
            EXPECT_TRUE(zbtest::Eventually([&] { return !boardtest::Online(remote.board); }, kPatientMs))
                << remote.id;
        ExpectDescriptorsBackTo(before);
    }
}

}  // namespace
}  // namespace sdksettingstest
