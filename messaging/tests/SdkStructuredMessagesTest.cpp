// Sizes, limits and re-use of the SDK messages with structured payloads.
#include <gtest/gtest.h>

#include <cstring>

#include "CBoardSettingsMessage.h"
#include "CCameraTargetListsMessage.h"
#include "CEdgeOrientPtsMessage.h"
#include "CMulitPointContactMessage.h"
#include "COrientDataMessage.h"
#include "MessageBytes.h"
#include "MessagingTestDoubles.h"
#include "SdkTestSupport.h"

namespace {

using zbtest::MessageBytes;

tagZBSDK_BOARD_SETTINGS Board(int rows, int columns, const wchar_t* name)
{
    tagZBSDK_BOARD_SETTINGS board;
    board.orientPointsHeight = rows;
    board.orientPointsWidth = columns;
    for (int k = 0; k < ZBSDK_MAX_ORIENT_POINTS; ++k)
        board.orientPoints[k] = {k + 1, k + 2, k + 3, k + 4};
    ZBSDKCopyDisplayName(board.displayName, name);
    return board;
}

std::string ContactFrame(int size, int count)
{
    std::string content = FromHex("00000000") + FromHex("00000000");
    content[3] = static_cast<char>(count);
    content[7] = static_cast<char>(size);
    for (int c = 0; c < count; ++c)
        for (int i = 0; i < size; ++i)
            content += static_cast<char>(i / 4 + 1 + 16 * c);
    return FromHex("0000000901") + content;
}

CZBSDKCameraTargetList Targets(int count)
{
    CZBSDKCameraTargetList list;
    CZBSDKCameraTarget target;
    for (int i = 0; i < count; ++i) {
        target.m_index = i;
        list.Add(target);
    }
    return list;
}

}  // namespace

TEST(SdkStructuredMessages, BoardSettingsDeclareEightyPointsAndPadWithZeros)
{
    const std::list<tagZBSDK_BOARD_SETTINGS> one = {Board(3, 3, L"Display 10")};
    CBoardSettingsMessage message(15, &one);
    EXPECT_EQ(message.GetContentSize(), 1428u);
    const std::string content = MessageBytes(message).substr(5);
    EXPECT_EQ(content.size(), 1428u);
    EXPECT_EQ(content.substr(292), std::string(1428 - 292, '\0')) << "written: 4 + (112 + 144 + 10) + 22";

    const std::list<tagZBSDK_BOARD_SETTINGS> grids = {Board(10, 10, L""), Board(0, 5, L"")};
    CBoardSettingsMessage read(15);
    ASSERT_TRUE(read.Deserialize(BufferOf(MessageBytes(*CSmartPointer<MessageIntf>(new CBoardSettingsMessage(15, &grids))))));
    const std::list<tagZBSDK_BOARD_SETTINGS> got = read.GetData();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got.front().orientPoints[79].X, 80) << "a 10 x 10 grid carries 80 points";
    EXPECT_EQ(got.back().orientPoints[0].X, 0) << "a grid of no points carries none";
}

TEST(SdkStructuredMessages, BoardSettingsNamesKeepThirtyOneCharacters)
{
    std::string content = FromHex("00000001") + std::string(22, '\0') + FromHex("00000000000000000000000000000000");
    content += FromHex("0028") + std::string(40, 'n') + std::string(72 + 22, '\0');
    CBoardSettingsMessage read(15);
    ASSERT_TRUE(read.Deserialize(BufferOf(FromHex("0000000f01") + content)));
    const tagZBSDK_BOARD_SETTINGS board = read.GetData().front();
    EXPECT_EQ(std::wstring(board.displayName), std::wstring(31, L'n'));
}

TEST(SdkStructuredMessages, BoardSettingsReadingReplacesTheList)
{
    const std::list<tagZBSDK_BOARD_SETTINGS> two = {Board(1, 1, L"a"), Board(1, 1, L"b")};
    const std::list<tagZBSDK_BOARD_SETTINGS> one = {Board(2, 1, L"c")};
    CBoardSettingsMessage read(15);
    ASSERT_TRUE(read.Deserialize(BufferOf(MessageBytes(*CSmartPointer<MessageIntf>(new CBoardSettingsMessage(15, &two))))));
    ASSERT_TRUE(read.Deserialize(BufferOf(MessageBytes(*CSmartPointer<MessageIntf>(new CBoardSettingsMessage(15, &one))))));
    ASSERT_EQ(read.GetData().size(), 1u);
    EXPECT_STREQ(read.GetData().front().displayName, L"c");
    EXPECT_EQ(read.GetData().front().orientPoints[2].X, 0) << "slots beyond the carried points are cleared";
}

TEST(SdkStructuredMessages, ContactsOfOtherSizesAreUnderstood)
{
    CZBSDKContactList two;
    two.Add(CZBSDKContact());
    two.Add(CZBSDKContact());
    EXPECT_EQ(CMulitPointContactMessage(9, two).GetContentSize(), 8u + 112u);
    EXPECT_EQ(CMulitPointContactMessage::GetContactSize(), 56u);

    // Every byte of field k of contact c holds k + 1 + 16c.
    for (const int size : {24, 56, 60}) {
        SCOPED_TRACE(size);
        CMulitPointContactMessage read(9);
        ASSERT_TRUE(read.Deserialize(BufferOf(ContactFrame(size, 2))));
        CZBSDKContactList list;
        read.GetMulitPointContact(list);
        ASSERT_EQ(list.GetCount(), 2);
        CZBSDKContact second;
        list.GetAt(1, second);
        CZBSDKWnd window;
        ZBSDK_CONTACT_STATE state;
        unsigned long time;
        int pointer;
        float f[10];
        second.GetContactData(window, state, time, pointer, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8],
                              f[9]);
        EXPECT_EQ(window.GetWindow(), 0x11111111u) << "each contact starts after the last";
        EXPECT_EQ(pointer, 0x14141414);
        uint32_t yBits, lastBits;
        std::memcpy(&yBits, &f[1], 4);
        std::memcpy(&lastBits, &f[9], 4);
        EXPECT_EQ(yBits, 0x16161616u);
        EXPECT_EQ(lastBits, size >= 56 ? 0x1e1e1e1eu : 0u) << "fields beyond the size are 0";
    }
}

TEST(SdkStructuredMessages, ContactReadingReplacesAndRefusesEmptyContacts)
{
    CMulitPointContactMessage read(9);
    ASSERT_TRUE(read.Deserialize(BufferOf(ContactFrame(56, 3))));
    ASSERT_TRUE(read.Deserialize(BufferOf(ContactFrame(56, 1))));
    CZBSDKContactList list;
    read.GetMulitPointContact(list);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_FALSE(read.Deserialize(BufferOf(ContactFrame(0, 2)))) << "contacts of 0 bytes";
    EXPECT_TRUE(read.Deserialize(BufferOf(ContactFrame(0, 0))));
}

TEST(SdkStructuredMessages, CameraTargetListsSizeAndReplaceOnReading)
{
    const std::vector<CZBSDKCameraTargetList> four(4, Targets(2));
    CCameraTargetListsMessage message(20, 1, four);
    EXPECT_EQ(message.GetContentSize(), 152u);
    EXPECT_EQ(CCameraTargetListsMessage::GetTouchSize(), 16u);

    const std::vector<CZBSDKCameraTargetList> two = {Targets(1), Targets(3)};
    CCameraTargetListsMessage read(20);
    ASSERT_TRUE(read.Deserialize(BufferOf(MessageBytes(message))));
    ASSERT_TRUE(read.Deserialize(BufferOf(MessageBytes(*CSmartPointer<MessageIntf>(new CCameraTargetListsMessage(20, 1, two))))));
    std::vector<CZBSDKCameraTargetList> got;
    read.GetCameraTargetLists(got);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].GetCount(), 1);
    EXPECT_EQ(got[1].GetCount(), 3);
}

TEST(SdkStructuredMessages, EdgePointsAreCopiedAndLentWithoutOwnership)
{
    float xs[5] = {1, 2, 3, 4, 5}, ys[5] = {6, 7, 8, 9, 10};
    float* rows[2] = {xs, ys};
    CEdgeOrientPoints points;
    for (CEdgeOrientPoints::PointSet& set : points.m_sets)
        set = {rows, 2, 5};
    CEdgeOrientPtsMessage message(30, 2, &points);
    xs[0] = -1;
    EXPECT_EQ(message.GetContentSize(), 212u);

    CEdgeOrientPoints lent;
    lent.CopyPoints(&points);
    ASSERT_TRUE(lent.m_ownsArrays);
    int board = 0;
    message.GetEdgeOrientData(&board, &lent);
    EXPECT_EQ(board, 2);
    EXPECT_FALSE(lent.m_ownsArrays) << "the matrices stay the message's";
    EXPECT_EQ(lent.m_sets[CEdgeOrientPoints::TOP_EDGE].m_ppRows[0][0], 1) << "the message holds its own copy";
    message.GetEdgeOrientData(nullptr, nullptr);
}

TEST(SdkStructuredMessages, OrientDataDeclaresEightyPointsAndCutsTheName)
{
    tagZBSDK_ORIENT_PTS points[80];
    for (int k = 0; k < 80; ++k)
        points[k] = {k + 1, 0, 0, 0};
    const ZBSDK_DISPLAY_INFO_W info(1, 0, 0, 0, 0, 0, L"a display name of forty characters long..", 5, 2, points);
    COrientDataMessage message(221, info);
    EXPECT_EQ(message.GetContentSize(), 32u + 1280u + 2u + 31u);
    EXPECT_EQ(MessageBytes(message).size(), 5u + message.GetContentSize());

    COrientDataMessage read(221);
    ASSERT_TRUE(read.Deserialize(BufferOf(MessageBytes(message))));
    const ZBSDK_DISPLAY_INFO_W got = read.GetOrientDataW();
    EXPECT_EQ(got.m_horizontalCount, 5);
    EXPECT_EQ(got.m_verticalCount, 2);
    EXPECT_EQ(got.m_points[9].X, 10);
    EXPECT_EQ(got.m_points[10].X, 0) << "only the carried points are set";
    EXPECT_EQ(std::wstring(got.m_displayName).size(), 31u);
}
