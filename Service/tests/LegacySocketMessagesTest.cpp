// Legacy socket messages over a loopback connection: the greeting, the records the service sends
// for each message and kind, and what it does with the messages a client sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "Brd50HeedraWnd.h"
#include "CArchive.h"
#include "CDidav50SDKWnd.h"
#include "CMsg.h"
#include "CBoardClient.h"
#include "CSocketHandler.h"
#include "CZENTABoard.h"
#include "LegacyTestSupport.h"
#include "OldSocketHeedraApp.h"

using legacytest::AppendDWord;
using legacytest::Client;
using legacytest::PumpUntil;
using ZENTABoardPrivate::CMsg;
using RecordBytes = std::vector<uint8_t>;

namespace {

constexpr size_t kVersionBytes = 20;
constexpr size_t kInitialValuesBytes = 72;
constexpr size_t kGreetingBlockBytes = 1304;

RecordBytes MessageHeader(uint32_t length, uint32_t kind, uint32_t id, uint32_t window = 0)
{
    RecordBytes bytes;
    for (uint32_t value : {length, kind, id, window})
        AppendDWord(bytes, value);
    return bytes;
}

RecordBytes JoinMessages(RecordBytes first, const RecordBytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

void AppendWord(RecordBytes& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
}

// A board record (kind 3, length 29): board number, flag, zero rectangle, word, dword.
RecordBytes BoardRecord(uint32_t id, uint16_t board, uint8_t flag, uint16_t word, uint32_t dword, uint32_t window = 0)
{
    RecordBytes bytes = MessageHeader(29, 3, id, window);
    AppendWord(bytes, board);
    bytes.push_back(flag);
    bytes.insert(bytes.end(), 8, 0);
    AppendWord(bytes, word);
    AppendDWord(bytes, dword);
    return bytes;
}

// What a client sends: a short record with the message's word and its dword (the window).
RecordBytes ShortRecord(uint32_t id, uint16_t word, uint32_t window)
{
    RecordBytes bytes = MessageHeader(18, 1, id);
    AppendWord(bytes, word);
    AppendDWord(bytes, window);
    return bytes;
}

// A data record without data words, then the text (none: the record ends after the counts).
RecordBytes TextRecord(uint32_t id, const std::string* text)
{
    const uint32_t length = 12 + 8 + (text ? 2 + static_cast<uint32_t>(text->size()) : 0);
    RecordBytes bytes = MessageHeader(length, 4, id);
    AppendDWord(bytes, 0);
    AppendDWord(bytes, 0);
    if (text) {
        AppendWord(bytes, static_cast<uint16_t>(text->size()));
        bytes.insert(bytes.end(), text->begin(), text->end());
    }
    return bytes;
}

// The named-window reply: kind 4, length 22 plus the text, data kind = the result.
RecordBytes NamedWindowReplyBytes(const std::string& text)
{
    RecordBytes bytes = MessageHeader(22 + static_cast<uint32_t>(text.size()), 4, 1130);
    AppendDWord(bytes, 0);
    AppendDWord(bytes, 0);
    AppendWord(bytes, static_cast<uint16_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

class LegacySocketMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CServiceSettings& settings = boardtest::Settings();
        settings.SetFTToolColor(255);
        settings.SetFTToolWidth(3);
        settings.SetFTToolTransparent(false);
        settings.SetFTToolFilled(false);
        ASSERT_TRUE(m_handler.CreateSocket());
    }
    void TearDown() override
    {
        m_handler.CloseSocket();
        boardtest::ResetBoards();
    }

    // A client that has read its greeting.
    std::unique_ptr<Client> Connect()
    {
        auto client = std::make_unique<Client>(m_handler.GetPort());
        EXPECT_TRUE(client->IsConnected());
        EXPECT_EQ(client->Read(kVersionBytes + kInitialValuesBytes).size(), kVersionBytes + kInitialValuesBytes);
        return client;
    }
    // The legacy socket applications in the registry.
    static std::vector<OldSocketHeedraApp*> SocketApps()
    {
        std::vector<OldSocketHeedraApp*> apps;
        ZBrdSDKLockAppData lock(theApp_G.m_oldWndSDK);
        for (ZBHeedraApp* app = theApp_G.m_oldWndSDK.HeedraAppList().First(); app; app = app->Next())
            if (auto* socketApp = dynamic_cast<OldSocketHeedraApp*>(app))
                apps.push_back(socketApp);
        return apps;
    }

    legacytest::QtApplication m_application;
    legacytest::LogLines m_log;
    CSocketHandler m_handler{0};
};

TEST_F(LegacySocketMessagesTest, ClientIsGreetedWithTheVersionThenTheInitialValues)
{
    Client client(m_handler.GetPort());
    ASSERT_TRUE(client.IsConnected());
    const RecordBytes greeting = client.Read(kVersionBytes + kInitialValuesBytes);
    ASSERT_EQ(greeting.size(), kVersionBytes + kInitialValuesBytes);
    RecordBytes version = MessageHeader(16, 1, 1026);
    AppendDWord(version, static_cast<uint32_t>(CDidav50SDKWnd::OnQueryVersionMsg()));
    EXPECT_EQ(RecordBytes(greeting.begin(), greeting.begin() + kVersionBytes), version);

    CMsg initial;
    CArchive archive(greeting.data() + kVersionBytes, kInitialValuesBytes);
    initial.Serialize(archive);
    EXPECT_EQ(archive.GetBytesLeft(), 0u);
    EXPECT_EQ(initial.m_uiMsgID, 1124u);
    EXPECT_EQ(initial.m_uiKind, 2u);
    EXPECT_EQ(initial.m_uiLength, 68u);
    EXPECT_EQ(initial.m_uiInitWnd,
              static_cast<uint32_t>(reinterpret_cast<uintptr_t>(theApp_G.m_oldWndSDK.GetDIDAV50Wnd())));
    EXPECT_EQ(initial.m_usInitWord, 0u);
    EXPECT_EQ(initial.m_uiInitEraserSize, static_cast<uint32_t>(CDidav50SDKWnd::OnQueryEraserSizeMsg()));
    // Floating tools of colour 255 and width 3, neither transparent nor filled.
    for (uint32_t value : initial.m_uiInitTools)
        EXPECT_EQ(value, 255u * 256u + 3u);
    for (uint8_t byte : initial.m_ucInitBytes)
        EXPECT_EQ(byte, 0u);
    // Nothing else until the client speaks.
    EXPECT_TRUE(client.Read(1, 200).empty());
}

TEST_F(LegacySocketMessagesTest, EachMessageAndKindIsSentAsItsRecord)
{
    std::unique_ptr<Client> client = Connect();
    ASSERT_EQ(m_handler.GetClientCount(), 1u);
    // Board 1 is on line and projected (flag 1); board 2 has a record only.
    const int online = boardtest::AddBoard(L"/dev/legacy-socket-online");
    const int offline = boardtest::AddBoard(L"/dev/legacy-socket-offline");
    boardtest::Settings().SetBoardIsProjected(online, true);
    boardtest::Settings().SetBoardIsProjected(offline, true);
    boardtest::Settings().SetBoardCZENTABoardPtr(online, new CZENTABoard(online));
    boardtest::Settings().SetBoardButtonAction(offline, 2, ZENTABoardPrivate::BUTTONACTION(5), true);
    // Tool values come from the current board (the one on line) now.
    boardtest::Settings().SetBoardToolColor(online, 3, 255);
    boardtest::Settings().SetBoardToolWidth(online, 3, 3);
    boardtest::Settings().SetBoardToolIsTransparent(online, 3, false);
    boardtest::Settings().SetBoardToolIsFilled(online, 3, false);
    const uint32_t eraser = static_cast<uint32_t>(CDidav50SDKWnd::OnQueryEraserSizeMsg());
    const long point = 100 | 50 << 16;

    struct Case {
        const char* name;
        unsigned int message;
        unsigned int wParam;
        long lParam;
        int kind;
        RecordBytes expected;
    };
    const Case cases[] = {
        {"board notice of a board on line", 1052, 7, 3 << 16 | 1, 0, BoardRecord(1052, 1, 1, 7, 3)},
        {"board notice of a board off line", 1052, 7, 3 << 16 | 2, 0, BoardRecord(1052, 2, 0, 7, 3)},
        {"projected notice", 1025, 0, 1 | 2 << 16, 2, JoinMessages(MessageHeader(16, 1, 1025), {0, 2, 0, 1})},
        {"contact message", 513, 0x381, point, 2, BoardRecord(513, 0x381, 0, 0x381, 100 | 50 << 16)},
        {"contact message on a projected board", 514, 1, point, 2, BoardRecord(514, 1, 1, 1, 100 | 50 << 16)},
        {"button 3 of board 2", 0x600, 3, 2, 1, BoardRecord(0x600, 2, 0, 3, 5)},
        {"tool 3", 0x600, 0, 3, 1, BoardRecord(0x600, 0, 0, 403, 255 * 256 + 3)},
        {"eraser 15 as the eraser", 0x600, 0, 15, 1, BoardRecord(0x600, 0, 0, 401, eraser)},
        {"hardware change notice", 0x600, 258, 2, 1, BoardRecord(0x600, 0, 0, 258, 2)},
        {"named window reply without text", 1130, 0, 0, 0, NamedWindowReplyBytes("")},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        ASSERT_EQ(m_handler.GetClients().size(), 1u);
        EXPECT_TRUE(m_handler.PostMsg(m_handler.GetClients().front(), nullptr, entry.message, entry.wParam,
                                      entry.lParam, entry.kind));
        EXPECT_EQ(client->Read(entry.expected.size()), entry.expected);
    }
}

TEST_F(LegacySocketMessagesTest, OtherMessagesWithoutKindAndUnknownClientsAreNotSent)
{
    std::unique_ptr<Client> client = Connect();
    CBoardClient stranger(&m_handler);
    EXPECT_FALSE(m_handler.PostMsg(&stranger, nullptr, 513, 0, 0, CSocketHandler::KIND_CONTACT));
    EXPECT_FALSE(CSocketHandler::PostMsgToClient(999999, nullptr, 513, 0, 0, CSocketHandler::KIND_CONTACT));
    EXPECT_EQ(m_log.Count("MessageID = 513 to 0x000f423f socket NOT posted! Socket supposed to be deleted."), 1);
    EXPECT_TRUE(client->Read(1, 200).empty());
}

TEST_F(LegacySocketMessagesTest, ClientMessagesAreActedOnAfterTheGreetingBlock)
{
    std::unique_ptr<Client> client = Connect();
    const std::string label = "Board Window";
    // Malformed records first: the stream stays in step.
    RecordBytes stream(kGreetingBlockBytes, 0);
    for (const RecordBytes& record :
         {RecordBytes{0, 0, 0, 3, 1, 2, 3}, JoinMessages(MessageHeader(21, 1, 1999), RecordBytes(9, 0xAB)),
          JoinMessages(MessageHeader(15, 3, 1052), {1, 2, 3}), ShortRecord(1034, 0x0500, 0x22)})
        stream = JoinMessages(stream, record);
    ASSERT_TRUE(client->Send(stream));
    ASSERT_TRUE(PumpUntil([] { return SocketApps().size() == 1; }));
    {
        ZBrdSDKLockAppData lock(theApp_G.m_oldWndSDK);
        OldSocketHeedraApp* app = SocketApps().front();
        EXPECT_EQ(app->GetAppWindow(), reinterpret_cast<HWND>(uintptr_t{0x22}));
        EXPECT_EQ(app->GetProjClientMsg(), 0x500u);
        EXPECT_TRUE(app->ProjectedHeedra());
        EXPECT_FALSE(app->NonProjHeedra());
    }
    // The registration tells the application its tool: a client message to its window.
    const RecordBytes notice = client->Read(33);
    ASSERT_EQ(notice.size(), 33u);
    EXPECT_EQ(RecordBytes(notice.begin(), notice.begin() + 16), MessageHeader(29, 3, 0x500, 0x22));

    // A named window: no window is found; the reply carries the text, or an empty one.
    ASSERT_TRUE(client->Send(TextRecord(1125, &label)));
    EXPECT_EQ(client->Read(4 + 22 + label.size()), NamedWindowReplyBytes(label));
    ASSERT_TRUE(client->Send(TextRecord(1125, nullptr)));
    EXPECT_EQ(client->Read(4 + 22), NamedWindowReplyBytes(""));

    // A copy-data record of an unknown length registers nothing; the client stays served.
    RecordBytes copyData = MessageHeader(12 + 8 + 8, 4, 74, 0);
    for (uint32_t word : {1038u, 8u, 0x33u, 0x600u})
        AppendDWord(copyData, word);
    ASSERT_TRUE(client->Send(copyData));
    ASSERT_TRUE(client->Send(ShortRecord(1034, 0x0501, 0x23)));
    ASSERT_TRUE(PumpUntil([] { return SocketApps().size() == 2; }));
    EXPECT_EQ(m_handler.GetClientCount(), 1u);

    // The client's end takes its applications out of the registry.
    client->Close();
    EXPECT_TRUE(PumpUntil([&] { return m_handler.GetClientCount() == 0; }));
    EXPECT_TRUE(SocketApps().empty());
}

TEST_F(LegacySocketMessagesTest, CopyDataRecordRegistersTheClientsWindow)
{
    std::unique_ptr<Client> client = Connect();
    ASSERT_TRUE(client->Send(RecordBytes(kGreetingBlockBytes, 0)));
    // A window registration: window, down, move, up, proxy, client message, clipping, mouse events;
    // the service adds the client's connection id.
    const uint32_t window = 0x44;
    const uint32_t proxy = 0x45;
    RecordBytes copyData = MessageHeader(12 + 8 + 8 * 4, 4, 74, 0);
    for (uint32_t word : {1035u, 32u, window, 0x201u, 0x200u, 0x202u, proxy, 0x510u, 1u, 1u})
        AppendDWord(copyData, word);
    ASSERT_TRUE(client->Send(copyData));
    ASSERT_TRUE(PumpUntil([] { return SocketApps().size() == 1; }));

    ZBrdSDKLockAppData lock(theApp_G.m_oldWndSDK);
    OldSocketHeedraApp* app = SocketApps().front();
    EXPECT_EQ(app->GetAppWindow(), reinterpret_cast<HWND>(uintptr_t{window}));
    EXPECT_EQ(app->GetProjClientMsg(), 0x510u);
    EXPECT_EQ(app->GetClientId(), m_handler.GetClients().front()->GetId());
    auto* registered = dynamic_cast<Brd50HeedraWnd*>(app->GetHeedraWindowList().First());
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->GetDownMsg(), 0x201u);
    EXPECT_EQ(registered->GetProxyWindow(), reinterpret_cast<HWND>(uintptr_t{proxy}));
    EXPECT_TRUE(registered->NeedsClipping());
}

}  // namespace
