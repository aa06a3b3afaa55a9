// Copy-data records of the legacy window, handed in by the service itself: each kind against its
// byte count, the settings it stores and the registrations it makes; records too short for their
// kind are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CDidav50SDKWnd.h"
#include "CZENTABoard.h"
#include "CBoardClient.h"
#include "CSocketHandler.h"
#include "LegacyAppsTestSupport.h"
#include "LegacyTestSupport.h"
#include "OldSocketHeedraWnd.h"
#include "RemoteQueueTestSupport.h"

using legacytest::PumpUntil;
using Words = std::vector<uint32_t>;

namespace {

const HWND kSender = reinterpret_cast<HWND>(uintptr_t{0x51});

class Didav50CopyDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_boards[0] = boardtest::AddBoard(L"/dev/copy-data-1");
        m_boards[1] = boardtest::AddBoard(L"/dev/copy-data-2");
    }
    void TearDown() override
    {
        legacyapps::RemoveAll();
        m_handler.CloseSocket();
        boardtest::ResetBoards();
    }

    // The record of `words` with a byte count of its own (the words' size by default).
    long Send(uint32_t kind, const Words& words, int byteCount = -1)
    {
        LegacyCopyData record;
        record.kind = kind;
        record.byteCount = byteCount < 0 ? static_cast<uint32_t>(words.size() * 4) : static_cast<uint32_t>(byteCount);
        record.data = words.data();
        return Window().On_WM_COPYDATA(kSender, &record);
    }
    static CDidav50SDKWnd& Window() { return *theApp_G.m_oldWndSDK.GetDidav50SDK(); }
    static CServiceSettings& Settings() { return boardtest::Settings(); }

    // A legacy socket client on loopback; its connection id.
    uint32_t SocketClient()
    {
        EXPECT_TRUE(m_handler.CreateSocket());
        m_client = std::make_unique<legacytest::Client>(m_handler.GetPort());
        EXPECT_TRUE(PumpUntil([&] { return m_handler.GetClientCount() == 1; }));
        return m_handler.GetClientCount() ? static_cast<uint32_t>(m_handler.GetClients().front()->GetId()) : 0;
    }

    legacytest::QtApplication m_application;
    legacytest::LogLines m_log;
    CSocketHandler m_handler{0};
    std::unique_ptr<legacytest::Client> m_client;
    int m_boards[2] = {};
};

TEST_F(Didav50CopyDataTest, RectangleRecordsMustBeTwentyBytes)
{
    const tagRECT before = Settings().GetBoardDisplayRectangle(2, 0);
    for (int byteCount : {16, 24}) {
        SCOPED_TRACE(byteCount);
        EXPECT_EQ(Send(108, {2, 10, 810, 20, 620, 0}, byteCount), 0);
        const tagRECT unchanged = Settings().GetBoardDisplayRectangle(2, 0);
        EXPECT_EQ(unchanged.left, before.left);
        EXPECT_EQ(unchanged.right, before.right);
    }
    EXPECT_EQ(Send(108, {2, 10, 810, 20, 620}), 0);
    const tagRECT stored = Settings().GetBoardDisplayRectangle(2, 0);
    EXPECT_EQ(stored.left, 10);
    EXPECT_EQ(stored.top, 20);
    EXPECT_EQ(stored.right, 810);
    EXPECT_EQ(stored.bottom, 620);

    struct Strip {
        uint32_t kind;
        tagRECT (CServiceSettings::*get)(int);
    };
    for (const Strip& strip : {Strip{110, &CServiceSettings::GetBoardPenTrayStripRectangle},
                               Strip{111, &CServiceSettings::GetBoardDisplayStripRectangle},
                               Strip{112, &CServiceSettings::GetBoardCustomStripRectangle}}) {
        SCOPED_TRACE(strip.kind);
        Send(strip.kind, {1, 5, 105, 7, 57});
        const tagRECT rect = (Settings().*strip.get)(1);
        EXPECT_EQ(rect.left, 5);
        EXPECT_EQ(rect.top, 7);
        EXPECT_EQ(rect.right, 105);
        EXPECT_EQ(rect.bottom, 57);
    }
}

TEST_F(Didav50CopyDataTest, OrientationPointsMustFillTheirRecordExactly)
{
    auto record = [](uint32_t width, uint32_t height, size_t points) {
        Words words = {1, width, height};
        for (size_t i = 0; i < points; ++i)
            words.insert(words.end(), {uint32_t(i), uint32_t(10 * i), uint32_t(100 + i), uint32_t(200 + i)});
        return words;
    };
    struct Case {
        const char* name;
        Words words;
    };
    const Case refused[] = {
        {"header only", record(3, 3, 0)},
        {"one point short", record(3, 3, 8)},
        {"width 0", record(0, 3, 0)},
        {"more than 80 points", record(9, 9, 81)},
        {"a product that wraps in 32 bits", record(0x40000000, 4, 1)},
    };
    for (const Case& entry : refused) {
        SCOPED_TRACE(entry.name);
        Send(107, entry.words);
        int width = 0, height = 0;
        EXPECT_FALSE(Settings().GetBoardOrientationPoints(1, &width, &height, nullptr, 0));
    }
    Send(107, record(3, 3, 9));
    int width = 0, height = 0;
    tagCORRECTINFO points[80] = {};
    ASSERT_TRUE(Settings().GetBoardOrientationPoints(1, &width, &height, points, 0));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(points[8].x, 8);
    EXPECT_EQ(points[8].y, 80);
    EXPECT_EQ(points[8].rx, 108);
    EXPECT_EQ(points[8].ry, 208);
}

TEST_F(Didav50CopyDataTest, DisplayNameMustEndInsideItsRecord)
{
    const std::wstring before = Settings().GetBoardDisplayName(2, 0).GetString();
    Send(109, {2, 'W', 'a', 'l', 'l'});
    EXPECT_EQ(std::wstring(Settings().GetBoardDisplayName(2, 0).GetString()), before);
    Send(109, {2, 'W', 'a', 'l', 'l', 0, 'x'}, 6 * 4);
    EXPECT_EQ(std::wstring(Settings().GetBoardDisplayName(2, 0).GetString()), L"Wall");
}

TEST_F(Didav50CopyDataTest, WindowRegistrationsFollowTheirWordCount)
{
    // Four words: the window with the sender as proxy, client message 0; no window is kept.
    Send(1035, {0x70, 513, 512, 514});
    EXPECT_EQ(m_log.Count("RegBrd50Wnd(HWND:0x0070(T:, C:), 513, 512, 514)"), 1);
    // Five words: ignored.
    Send(1035, {0x71, 513, 512, 514, 0x52});
    EXPECT_EQ(m_log.Count("RegBrd50Wnd(HWND:0x0071(T:, C:), 513, 512, 514)"), 0);

    // Nine words of a socket client: a socket application with the window.
    const uint32_t client = SocketClient();
    ASSERT_NE(client, 0u);
    Send(1035, {0x72, 516, 512, 517, 0x53, 0x600, 1, 1, client});
    const std::vector<OldSocketHeedraApp*> apps = legacyapps::Apps<OldSocketHeedraApp>();
    ASSERT_EQ(apps.size(), 1u);
    ZBrdSDKLockAppData lock(legacyapps::Registry());
    EXPECT_EQ(apps[0]->GetProjClientMsg(), 0x600u);
    auto* window = dynamic_cast<OldSocketHeedraWnd*>(apps[0]->GetHeedraWindowList().First());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetRegWindow().GetWindow(), 0x72u);
    EXPECT_EQ(window->GetDownMsg(), 516u);
    EXPECT_EQ(window->GetProxyWindow(), reinterpret_cast<HWND>(uintptr_t{0x53}));
    EXPECT_TRUE(window->NeedsClipping());
    EXPECT_TRUE(window->GetWantsMouseEvents());
    EXPECT_FALSE(window->GetAcceptXMLAnnots());
}

TEST_F(Didav50CopyDataTest, ApplicationRegistrationsFollowTheirWordCount)
{
    Send(1038, {0x80, 0x601, 513, 512, 514, 0});  // six words: a client that is not there
    Send(1038, {0x80, 0x601, 513, 512});           // four words
    EXPECT_TRUE(legacyapps::Apps().empty());

    Send(1038, {0x80, 0x601, 513, 512, 514});
    const uint32_t client = SocketClient();
    Send(1038, {0x81, 0x602, 513, 512, 514, client});
    const std::vector<Brd50HeedraApp*> apps = legacyapps::Apps();
    ASSERT_EQ(apps.size(), 2u);
    ZBrdSDKLockAppData lock(legacyapps::Registry());
    // The last registered first: the socket client's.
    auto* socketApp = dynamic_cast<OldSocketHeedraApp*>(apps[0]);
    ASSERT_NE(socketApp, nullptr);
    EXPECT_EQ(socketApp->GetClientId(), client);
    EXPECT_EQ(apps[1]->GetNonprojClientMsg(), 0x601u);
    EXPECT_TRUE(apps[1]->NonProjHeedra());
    EXPECT_FALSE(apps[1]->ProjectedHeedra());
    EXPECT_EQ(apps[1]->GetDownMsg(), 513u);
    EXPECT_EQ(apps[1]->GetUpMsg(), 514u);

    Send(1079, {0x82, 513, 512, 514});
    EXPECT_EQ(legacyapps::Registry().OrientApp(), nullptr);
    Send(1079, {0x82, 513, 512, 514, 0x603});
    EXPECT_NE(legacyapps::Registry().OrientApp(), nullptr);
}

using remotequeue::QueueOnlyBoard;
using remotequeue::Queued;
using remotequeue::TakeQueued;

class Didav50RemoteRecordTest : public Didav50CopyDataTest {
protected:
    Didav50RemoteRecordTest()
    {
        boardtest::Router().SetBoardFactory([](int board) { return new QueueOnlyBoard(board); });
    }
    ~Didav50RemoteRecordTest() override { boardtest::Router().SetBoardFactory(nullptr); }
};

Words WideRecord(uint32_t id, const std::wstring& text)
{
    Words words = {id};
    for (wchar_t c : text)
        words.push_back(static_cast<uint32_t>(c));
    words.push_back(0);
    return words;
}

TEST_F(Didav50RemoteRecordTest, RemoteRecordsReachTheRemoteBoardOfTheirId)
{
    const uint32_t tool = tagBOARDEVENT::kTool;
    const uint32_t contact = tagBOARDEVENT::kContact;
    const struct {
        const char* name;
        uint32_t kind;
        Words words;
        long result;
        std::vector<Queued> queued;
    } cases[] = {
        {"tool change: low 16 bits of tool and width, flags not 0",
         101, {4, 0x1000C, 0x00FF00, 0x20007, 2, 0}, 0, {{tool, 0, 0, 0, 12, 0x00FF00, 7, 1, 0}}},
        {"contact down", 102, {4, 10, 20}, 0, {{contact, 10, 20, 1, 0, 0, 0, 0, 0}}},
        {"contact move with a negative coordinate", 103, {4, uint32_t(-5), 30}, 0,
         {{contact, -5, 30, 2, 0, 0, 0, 0, 0}}},
        {"contact up", 104, {4, 11, 21}, 0, {{contact, 11, 21, 3, 0, 0, 0, 0, 0}}},
        {"XML annotation: injected as a tool change and contacts", 106,
         WideRecord(4, L"<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" />"), 2,
         {{tool, 0, 0, 0, 11, 0, 0, 1, 0}, {contact, 1, 2, 1, 0, 0, 0, 0, 0}, {contact, 3, 4, 3, 0, 0, 0, 0, 0}}},
        {"XML annotation the service does not know", 106, WideRecord(4, L"<text x=\"1\" y=\"2\" />"), -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Send(c.kind, c.words), c.result);
        EXPECT_EQ(TakeQueued(4), c.queued);
    }
    EXPECT_EQ(m_log.Count("REMOTE: TOOL CHANGE"), 1);
}

TEST_F(Didav50RemoteRecordTest, ShortRemoteRecordsQueueNothing)
{
    Send(102, {4, 10, 20});  // makes the remote board
    TakeQueued(4);
    Send(101, {4, 12, 0, 7, 1});
    Send(102, {4, 10});
    Send(104, {4});
    EXPECT_EQ(Send(106, {4, '<', 'l'}), 0);  // no end to the text
    EXPECT_TRUE(TakeQueued(4).empty());
}

TEST_F(Didav50CopyDataTest, ShortRemoteRecordsAndNullRecordsAreRefused)
{
    EXPECT_EQ(Window().On_WM_COPYDATA(kSender, nullptr), 0);
    LegacyCopyData missing;
    missing.kind = 108;
    missing.byteCount = 20;
    EXPECT_EQ(Window().On_WM_COPYDATA(kSender, &missing), 0);
    Send(101, {1, 2, 3, 4, 5});
    EXPECT_EQ(m_log.Count("REMOTE: TOOL CHANGE"), 0);
    Send(101, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(m_log.Count("REMOTE: TOOL CHANGE"), 1);
    for (uint32_t kind : {102u, 103u, 104u, 106u})
        EXPECT_EQ(Send(kind, {1}), 0);
}

}  // namespace
