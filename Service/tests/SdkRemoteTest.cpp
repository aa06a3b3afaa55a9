// Remote boards over the wire: a new remote board takes the smallest free id, and an annotation
// sent for it is injected as a tool change and contacts, or refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "CVariableData.h"
#include "CVariableDataRequestMessage.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "RemoteQueueTestSupport.h"
#include "SdkSettingsTestSupport.h"
#include "SettingsStore.h"

namespace sdksettingstest {
namespace {

CAtlString RemotePathOf(int id)
{
    CAtlString path;
    path.Format(L"REMOTE%d", id);
    return path;
}

using remotequeue::QueueOnlyBoard;
using remotequeue::Queued;

class SdkRemoteTest : public SdkSettingsFixture {
protected:
    SdkRemoteTest()
    {
        Router().SetBoardFactory([](int board) { return new QueueOnlyBoard(board); });
    }
    using SdkSettingsFixture::CreateRemote;
    int CreateRemote() { return CreateRemote(client); }
    int Annotate(uint32_t id, const std::wstring& xml) { return AnnotateRemote(client, id, xml.c_str()); }
    // What the remote board of the id holds queued, oldest first, without the tool's look.
    static std::vector<Queued> TakeQueued(int id) { return remotequeue::TakeQueuedShapes(id); }
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkRemoteTest);

TEST_F(SdkRemoteTest, ANewRemoteBoardTakesTheSmallestFreeId)
{
    boardtest::AddBoard(L"REMOTE0");
    boardtest::AddBoard(L"REMOTE2");
    EXPECT_EQ(CreateRemote(), 1);
    const int board = Settings().FindBoardNumberFromDevicePath(L"REMOTE1");
    ASSERT_GT(board, 0);
    EXPECT_TRUE(boardtest::Online(board));
    EXPECT_EQ(CreateRemote(), 3);
}

// A client has a few remote boards at a time; they go off line when it leaves, their ids are
// given out again, and another client has its own share meanwhile.
TEST_F(SdkRemoteTest, AClientsRemoteBoardsAreCappedAndGoWhenItLeaves)
{
    const size_t cap = CBoardZBSDKServer::kRemoteBoardsPerClient;
    auto leaving = std::make_unique<SdkWireClient>(server.GetServerPort());
    ASSERT_TRUE(leaving->Register(2));
    std::vector<int> boards;
    for (size_t made = 0; made < cap; ++made) {
        const int id = CreateRemote(*leaving);
        ASSERT_EQ(id, static_cast<int>(made));
        boards.push_back(Settings().FindBoardNumberFromDevicePath(RemotePathOf(id)));
        EXPECT_TRUE(boardtest::Online(boards.back()));
    }
    EXPECT_EQ(CreateRemote(*leaving), -1) << "past the cap";
    EXPECT_EQ(CreateRemote(), static_cast<int>(cap)) << "another client's own";

    leaving.reset();
    for (int board : boards)
        EXPECT_TRUE(zbtest::Eventually([&] { return !boardtest::Online(board); }, kPatientMs)) << board;
    EXPECT_EQ(CreateRemote(), 0) << "a released id is given out again";
    EXPECT_TRUE(boardtest::Online(boards.front()));
}

TEST_F(SdkRemoteTest, ShapesAndStrokesAreInjectedAsAToolChangeAndContacts)
{
    const int id = CreateRemote();
    ASSERT_EQ(id, 0);
    const uint32_t tool = tagBOARDEVENT::kTool;
    const uint32_t contact = tagBOARDEVENT::kContact;
    const struct {
        const wchar_t* xml;
        std::vector<Queued> queued;
    } cases[] = {
        {L"<rect x=\"10\" y=\"20\" width=\"30\" height=\"40\" stroke=\"#ff0000\" />",
         {{tool, 0, 0, 0, 12}, {contact, 10, 20, 1, 0}, {contact, 40, 60, 3, 0}}},
        {L"<polyline points=\"1,2 3.9,4 5,6\" stroke=\"#000000\" />",
         {{tool, 0, 0, 0, 10}, {contact, 1, 2, 1, 0}, {contact, 3, 4, 2, 0}, {contact, 5, 6, 2, 0},
          {contact, 5, 6, 3, 0}}},
        {L"<erase points=\"7,8\" stroke-width=\"20\" />",
         {{tool, 0, 0, 0, 15}, {contact, 7, 8, 1, 0}, {contact, 7, 8, 3, 0}}},
        {L"<ellipse cx=\"50\" cy=\"60\" rx=\"5\" ry=\"6\" />",
         {{tool, 0, 0, 0, 13}, {contact, 45, 54, 1, 0}, {contact, 55, 66, 3, 0}}},
        {L"<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" />",
         {{tool, 0, 0, 0, 11}, {contact, 1, 2, 1, 0}, {contact, 3, 4, 3, 0}}},
        {L"<mouse contact=\"move\" points=\"1,2 3,4 5\" />",
         {{tool, 0, 0, 0, 0}, {contact, 1, 2, 2, 0}, {contact, 3, 4, 2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CAtlStringToAscii(c.xml));
        EXPECT_EQ(Annotate(static_cast<uint32_t>(id), c.xml), 2);
        EXPECT_EQ(TakeQueued(id), c.queued);
    }
}

TEST_F(SdkRemoteTest, ClientNumbersBeyondThirtyTwoBitsAreHeldAtItsEdges)
{
    const int id = CreateRemote();
    ASSERT_EQ(id, 0);
    const uint32_t tool = tagBOARDEVENT::kTool;
    const uint32_t contact = tagBOARDEVENT::kContact;
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    constexpr int kMin = std::numeric_limits<int32_t>::min();
    const struct {
        const wchar_t* xml;
        std::vector<Queued> queued;
    } cases[] = {
        {L"<rect x=\"2147483000\" y=\"-2147483000\" width=\"2000000000\" height=\"-2000000000\" />",
         {{tool, 0, 0, 0, 12}, {contact, 2147483000, -2147483000, 1, 0}, {contact, kMax, kMin, 3, 0}}},
        {L"<line x1=\"99999999999999\" y1=\"-99999999999999\" x2=\"1\" y2=\"2\" />",
         {{tool, 0, 0, 0, 11}, {contact, kMax, kMin, 1, 0}, {contact, 1, 2, 3, 0}}},
        {L"<ellipse cx=\"-2147483000\" cy=\"2147483000\" rx=\"2000000000\" ry=\"2000000000\" />",
         {{tool, 0, 0, 0, 13}, {contact, kMin, 147483000, 1, 0}, {contact, -147483000, kMax, 3, 0}}},
        {L"<polyline points=\"1e30,-1e30 nan,3 4,inf 5,6\" />",
         {{tool, 0, 0, 0, 10}, {contact, kMax, kMin, 1, 0}, {contact, 5, 6, 2, 0}, {contact, 5, 6, 3, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CAtlStringToAscii(c.xml));
        EXPECT_EQ(Annotate(static_cast<uint32_t>(id), c.xml), 2);
        EXPECT_EQ(TakeQueued(id), c.queued);
    }
}

TEST_F(SdkRemoteTest, OnlyACreatedRemoteBoardTakesAnnotationsAndNoneIsMadeForThem)
{
    ASSERT_EQ(CreateRemote(), 0);
    const int boards = Settings().GetBoardCount();
    for (const uint32_t id : {1u, 31u, 4000000000u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Annotate(id, L"<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" />"), -1);
        EXPECT_EQ(Annotate(id, L"<mouse contact=\"down\" point=\"1,2\" />"), -1);
        EXPECT_LE(Settings().FindBoardNumberFromDevicePath(CAtlString(L"REMOTE") + std::to_wstring(id).c_str()), 0);
    }
    // Contacts make the record of a remote id only.
    theApp_G.m_oldWndSDK.OnRemoteContactDown(4000000000u, tagPOINT{1, 2});
    EXPECT_EQ(Settings().GetBoardCount(), boards);
    EXPECT_EQ(Annotate(0, L"<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" />"), 2);
}

TEST_F(SdkRemoteTest, UnknownOversizedOrUndeliverableAnnotationsAnswerMinusOne)
{
    const int id = CreateRemote();
    ASSERT_EQ(id, 0);
    boardtest::LogCapture log(ZBLOG_SERVICE | ZBLOG_SDK);
    EXPECT_EQ(Annotate(0, L"<text x=\"1\" y=\"2\" />"), -1);
    EXPECT_EQ(log.Count("Remote XML annotation send failed, XML not recognized."), 1u);

    std::wstring huge = L"<polyline points=\"";
    for (int i = 0; i <= 65536; ++i)
        huge += L"1,2 ";
    huge += L"\" />";
    // Too long for the wire's strings: given to the registry directly, as a window message may.
    EXPECT_EQ(theApp_G.m_oldWndSDK.OnRemoteXMLAnnotation(0, huge.c_str()), -1);
    EXPECT_TRUE(TakeQueued(id).empty());

    // A local board under the point, without a marker to bring its overlay up.
    const int local = OnlineBoard(L"/dev/sdk-annotation-local");
    Settings().SetBoardStatus(local, BOARD_STATUS_OPEN);
    Settings().SetBoardDisplayRectangleIgnoreTiledMode(local, tagRECT{0, 0, 1000, 1000});
    Settings().SetBoardDisplayRectangle(local, tagRECT{0, 0, 1000, 1000}, 0);
    EXPECT_EQ(Annotate(0, L"<polyline points=\"10,20 30,40\" />"), -1);
    EXPECT_EQ(log.Count("no heedra window and acetate not supposed to come up"), 1u);
    EXPECT_TRUE(TakeQueued(id).empty());
}

// The tool change before an annotation's contacts takes the look the annotation gives.
TEST_F(SdkRemoteTest, AnInjectedToolTakesItsLookFromTheAnnotation)
{
    const int id = CreateRemote();
    ASSERT_EQ(id, 0);
    const uint32_t tool = tagBOARDEVENT::kTool;
    const struct {
        const wchar_t* xml;
        Queued look;  // kind, x, y, state, tool, colour, width, filled, transparent
    } cases[] = {
        {L"<polyline points=\"1,2 3,4\" stroke=\"#ff0000\" stroke-width=\"4\" stroke-opacity=\"0.5\" />",
         {tool, 0, 0, 0, 10, 0x0000FF, 4, 1, 1}},
        {L"<polyline points=\"1,2 3,4\" stroke=\"#ff0000\" stroke-opacity=\"0.50\" />",
         {tool, 0, 0, 0, 10, 0x0000FF, 0, 1, 0}},
        {L"<polyline points=\"1,2 3,4\" fill=\"#00ff00\" stroke-width=\"2\" />",
         {tool, 0, 0, 0, 10, 0x00FF00, 2, 1, 0}},
        {L"<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" fill=\"none\" stroke=\"#0000ff\" stroke-width=\"5\" />",
         {tool, 0, 0, 0, 12, 0xFF0000, 5, 0, 0}},
        {L"<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" stroke=\"#0000ff\" />",
         {tool, 0, 0, 0, 12, 0xFF0000, 0, 1, 0}},
        {L"<ellipse cx=\"5\" cy=\"5\" rx=\"1\" ry=\"1\" fill=\"#123456\" stroke-opacity=\"0.5\" />",
         {tool, 0, 0, 0, 13, 0x563412, 0, 1, 1}},
        {L"<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"x\" />",
         {tool, 0, 0, 0, 11, 0x0000FF, 0, 0, 0}},
        {L"<erase points=\"7,8\" stroke=\"#ff0000\" stroke-width=\"20\" stroke-opacity=\"0.5\" />",
         {tool, 0, 0, 0, 15, 0xFFFFFF, 20, 1, 0}},
        {L"<mouse contact=\"down\" point=\"1,2\" stroke=\"#ff0000\" />", {tool, 0, 0, 0, 0, 0, 3, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CAtlStringToAscii(c.xml));
        EXPECT_EQ(Annotate(static_cast<uint32_t>(id), c.xml), 2);
        const std::vector<Queued> queued = remotequeue::TakeQueued(id);
        ASSERT_GE(queued.size(), 2u);
        EXPECT_EQ(queued.front(), c.look);
    }
}

// Contacts and tool changes a program feeds go to the remote board of their id, whose record and
// board are made when missing.
TEST_F(SdkRemoteTest, FedContactsAndToolChangesAreQueuedOnTheirRemoteBoard)
{
    RemoteAnnotSDK& registry = theApp_G.m_oldWndSDK;
    ASSERT_LE(Settings().FindBoardNumberFromDevicePath(L"REMOTE5"), 0);
    registry.OnRemoteToolChange(5, 12, 0x123456, 7, true, false);
    registry.OnRemoteContactDown(5, tagPOINT{10, 20});
    registry.OnRemoteContactMove(5, tagPOINT{11, 21});
    registry.OnRemoteContactUp(5, tagPOINT{12, 22});

    const int board = Settings().FindBoardNumberFromDevicePath(L"REMOTE5");
    ASSERT_GT(board, 0);
    EXPECT_TRUE(boardtest::Online(board));
    const uint32_t contact = tagBOARDEVENT::kContact;
    EXPECT_EQ(remotequeue::TakeQueued(5), (std::vector<Queued>{{tagBOARDEVENT::kTool, 0, 0, 0, 12, 0x123456, 7, 1, 0},
                                                               {contact, 10, 20, 1, 0, 0, 0, 0, 0},
                                                               {contact, 11, 21, 2, 0, 0, 0, 0, 0},
                                                               {contact, 12, 22, 3, 0, 0, 0, 0, 0}}));
}

// With more than 31 boards in the list an annotation's id keeps its low five bits. Records are
// made in batches: each write of a long store is slow.
TEST_F(SdkRemoteTest, WithThirtyTwoBoardsAnAnnotationIdKeepsItsLowFiveBits)
{
    const wchar_t kLine[] = L"<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" />";
    {
        SettingsBatch batch;
        Router().BringBoardOnline(boardtest::AddBoard(L"REMOTE0"));
        Router().BringBoardOnline(boardtest::AddBoard(L"REMOTE1"));
        for (int n = 0; Settings().GetBoardCount() < 31; ++n)
            boardtest::AddBoard((L"/dev/sdk-many-" + std::to_wstring(n)).c_str());
    }
    EXPECT_EQ(Annotate(33, kLine), -1) << "31 boards: id 33 names no board";
    {
        SettingsBatch batch;
        boardtest::AddBoard(L"/dev/sdk-many-last");
    }
    ASSERT_EQ(Settings().GetBoardCount(), 32);
    EXPECT_EQ(Annotate(33, kLine), 2);
    const uint32_t contact = tagBOARDEVENT::kContact;
    EXPECT_EQ(remotequeue::TakeQueuedShapes(1),
              (std::vector<Queued>{{tagBOARDEVENT::kTool, 0, 0, 0, 11}, {contact, 1, 2, 1, 0}, {contact, 3, 4, 3, 0}}));
    ASSERT_TRUE(boardtest::Online(Settings().FindBoardNumberFromDevicePath(L"REMOTE0")));
    EXPECT_TRUE(remotequeue::TakeQueued(0).empty());
}

}  // namespace
}  // namespace sdksettingstest
