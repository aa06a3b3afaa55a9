// The board settings list the service gives its SDK clients: reply 17 built from the stored
// board records, and message 15 to one client or to all.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <memory>

#include "NetNamespace.h"
#include "CBoardSettingsMessage.h"
#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "CMessageBuffer.h"
#include "CZBSDKServerObject.h"
#include "CZENTABoard.h"
#include "ReportTestSupport.h"
#include "SdkTestSupport.h"

namespace {

using Ids = CZBSDKServerObject;

// Walks the content of a board list as it is on the wire.
class WireWalk {
public:
    WireWalk(const std::string& bytes, size_t offset) : m_bytes(bytes), m_at(offset) {}
    int32_t Int()
    {
        uint32_t value = 0;
        if (m_at + 4 > m_bytes.size())
            return (m_failed = true), 0;
        std::memcpy(&value, m_bytes.data() + m_at, 4);
        m_at += 4;
        return static_cast<int32_t>(ntohl(value));
    }
    uint8_t Byte()
    {
        if (m_at + 1 > m_bytes.size())
            return (m_failed = true), 0;
        return static_cast<uint8_t>(m_bytes[m_at++]);
    }
    void Skip(size_t count) { m_at += count; }
    // A string: 16-bit length, then UTF-8.
    std::string String()
    {
        const size_t length = (static_cast<uint8_t>(m_bytes[m_at]) << 8) | static_cast<uint8_t>(m_bytes[m_at + 1]);
        m_at += 2;
        std::string text = m_bytes.substr(m_at, length);
        m_at += length;
        return text;
    }
    // Whether only the zeros the message pads itself with are left (it reserves room for 80
    // points per record).
    bool AtPadding() const
    {
        return !m_failed && m_at <= m_bytes.size() && m_bytes.find_first_not_of('\0', m_at) == std::string::npos;
    }

private:
    const std::string& m_bytes;
    size_t m_at;
    bool m_failed = false;
};

// What the main part of one record holds, as far as the tests look.
struct MainPart {
    int board = 0;
    int model = 0;
    int status = 0;
    int height = 0;
    int width = 0;
    int pointsOnWire = 0;
    int displayRect[4] = {};
    std::string name;
};

MainPart ReadMain(WireWalk& walk)
{
    MainPart part;
    walk.Int();  // change mask
    part.board = walk.Int();
    part.model = walk.Byte();
    part.status = walk.Int();
    walk.Byte();
    part.height = walk.Int();
    part.width = walk.Int();
    const long long product = static_cast<long long>(part.height) * part.width;
    part.pointsOnWire = product <= 0 ? 0 : product > 80 ? 80 : static_cast<int>(product);
    walk.Skip(16u * static_cast<size_t>(part.pointsOnWire));
    for (int& side : part.displayRect)
        side = walk.Int();
    part.name = walk.String();
    walk.Skip(18 * 4);
    return part;
}

// The double-click zone size of a tail part (its third field).
int ReadTailZone(WireWalk& walk)
{
    walk.Byte();
    walk.Int();
    const int zone = walk.Int();
    walk.Int();
    walk.Skip(4);
    walk.Int();
    walk.Byte();
    return zone;
}

class SdkBoardListTest : public reporttest::ReportBoardsTest {
protected:
    void SetUp() override
    {
        ReportBoardsTest::SetUp();
        server = std::make_unique<CBoardZBSDKServer>();
        client = std::make_unique<SdkWireClient>(server->GetServerPort());
        ASSERT_TRUE(client->Register(2));
    }
    void TearDown() override
    {
        client.reset();
        server.reset();
        ReportBoardsTest::TearDown();
    }

    // Reply 17 to a request 16 with blocking id 9, whole.
    std::string AskList()
    {
        client->Send(EmptyRequestBytes(Ids::BOARD_SETTINGS_REQUEST_ID, 9));
        return client->Receive().value_or("");
    }
    static std::string Header()
    {
        return std::string{0, 0, 0, Ids::BOARD_SETTINGS_RESPONSE_ID, 3, 0, 0, 0, 9};
    }

    std::unique_ptr<CBoardZBSDKServer> server;
    std::unique_ptr<SdkWireClient> client;
};

TEST_F(SdkBoardListTest, NoBoardRecordsGiveAnEmptyList)
{
    EXPECT_EQ(AskList(), Header() + std::string(4, '\0'));
}

TEST_F(SdkBoardListTest, EveryRecordMainPartsFirstThenTailParts)
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    reporttest::BoardSpec online;
    online.protocol2 = true;
    online.model = 0x42;
    online.gridWidth = 0;
    online.gridHeight = 0;
    AddBoard(online);
    settings.SetBoardDoubleClickZoneSize(1, 11);
    settings.SetBoardDisplayRectangleIgnoreTiledMode(1, tagRECT{1, 2, 3, 4});

    reporttest::BoardSpec offline;
    offline.boardObject = false;
    offline.status = BOARD_STATUS_DEVICE_NOT_PRESENT;
    AddBoard(offline);
    settings.SetBoardDoubleClickZoneSize(2, 22);
    settings.SetBoardDisplayName(2, CAtlString(L"0123456789012345678901234567890123456789"), 0);
    {
        // Stored 9 by 10: more points than a record holds.
        CCriticalSectionProtectScope lock(&settings.BoardListLock());
        settings.GetBoardSettings(2)->m_OrientPointsHeight.Set(9);
        settings.GetBoardSettings(2)->m_OrientPointsWidth.Set(10);
    }

    const std::string reply = AskList();
    ASSERT_EQ(reply.substr(0, 9), Header());
    WireWalk walk(reply, 9);
    ASSERT_EQ(walk.Int(), 2);
    const MainPart first = ReadMain(walk);
    const MainPart second = ReadMain(walk);
    EXPECT_EQ(ReadTailZone(walk), 11);
    EXPECT_EQ(ReadTailZone(walk), 22);
    EXPECT_TRUE(walk.AtPadding());

    EXPECT_EQ(first.board, 1);
    EXPECT_EQ(first.model, 0x42);
    EXPECT_EQ(first.status, BOARD_STATUS_OPEN);
    EXPECT_EQ(first.pointsOnWire, 0);
    EXPECT_EQ(std::vector<int>(first.displayRect, first.displayRect + 4), (std::vector<int>{2, 1, 4, 3}));

    EXPECT_EQ(second.board, 2);
    EXPECT_EQ(second.model, 0);  // off line: no board object
    EXPECT_EQ(second.status, BOARD_STATUS_DEVICE_NOT_PRESENT);
    EXPECT_EQ(second.height, 9);
    EXPECT_EQ(second.width, 10);
    EXPECT_EQ(second.pointsOnWire, 80);
    EXPECT_EQ(second.name, "0123456789012345678901234567890");
}

TEST_F(SdkBoardListTest, ChangesGoToOneClientOrToAll)
{
    SdkWireClient other(server->GetServerPort());
    ASSERT_TRUE(other.Register(2));
    AddBoard(reporttest::BoardSpec());
    // The other client's id is 2 once it is attached: ask it.
    ASSERT_TRUE(other.Ask(Ids::GET_MY_APP_ID_REQUEST_ID, 1));

    const auto boardCount = [](const std::optional<std::string>& bytes) {
        if (!bytes)
            return -1;
        CSmartPointer<MessageBufferIntf> buffer;
        CMessageBuffer::Create(&buffer, static_cast<unsigned long>(bytes->size()));
        char* data = nullptr;
        buffer->GetInternalBuffer(&data, nullptr);
        std::memcpy(data, bytes->data(), bytes->size());
        CSmartPointer<CBoardSettingsMessage> message(new CBoardSettingsMessage(Ids::BOARD_SETTINGS_CHANGE_ID));
        return message->Deserialize(buffer) ? static_cast<int>(message->GetData().size()) : -2;
    };
    server->OnUpdateBoardSettings(2);
    EXPECT_EQ(boardCount(other.Receive()), 1);
    server->OnUpdateDisplay();
    EXPECT_EQ(boardCount(client->Receive()), 1);  // the first message this client gets
    EXPECT_EQ(boardCount(other.Receive()), 1);
}

}  // namespace

RUN_CASES_INSIDE_NET_NAMESPACE(SdkBoardListTest);
