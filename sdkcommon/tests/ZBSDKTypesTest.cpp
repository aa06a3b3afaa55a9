#include <gtest/gtest.h>

#include <cstring>

#include "ZBSDKTypes.h"

TEST(ZBSDKTypes, RecordsStartAtZero)
{
    const tagZBSDK_BOARD_SETTINGS board;
    EXPECT_EQ(board.boardNumber + board.orientPoints[79].RY + board.displayRect[3] + board.orientPrecision, 0);
    EXPECT_EQ(board.displayName[0], L'\0');
    EXPECT_FALSE(board.isGestureRecognition);
    const tagZBSDK_TOOL tool;
    EXPECT_EQ(tool.colour + tool.fillColour, 0u);
}

TEST(ZBSDKTypes, PointCountIsTheGridCappedAtEighty)
{
    struct Case {
        int rows, columns, points;
    };
    const Case cases[] = {{3, 3, 9}, {10, 10, 80}, {0, 5, 0}, {-1, 5, 0}, {-4, -4, 16}, {0x10000, 0x10000, 80}};
    for (const Case& c : cases)
        EXPECT_EQ(ZBSDKOrientPointCount(c.rows, c.columns), c.points) << c.rows << " x " << c.columns;
}

TEST(ZBSDKTypes, DisplayInfoCopiesNameAndUsedPointsOnly)
{
    tagZBSDK_ORIENT_PTS points[81];
    for (int k = 0; k < 81; ++k)
        points[k] = {k + 1, 0, 0, 0};
    const ZBSDK_DISPLAY_INFO_W info(1, 2, 3, 4, 5, 6, L"a name of more than thirty-one characters", 2, 3, points);
    EXPECT_EQ(std::wstring(info.m_displayName), std::wstring(L"a name of more than thirty-one characters", 31));
    EXPECT_EQ(info.m_points[5].X, 6);
    EXPECT_EQ(info.m_points[6].X, 0);
    const ZBSDK_DISPLAY_INFO_W many(1, 0, 0, 0, 0, 0, nullptr, 9, 9, points);
    EXPECT_EQ(many.m_points[79].X, 80);
    EXPECT_EQ(many.m_displayName[0], L'\0');

    int board, top, left, bottom, right, display, horizontal, vertical;
    wchar_t name[32];
    tagZBSDK_ORIENT_PTS out[80];
    info.GetDisplayInfoParametersW(board, top, left, bottom, right, display, name, horizontal, vertical, out);
    EXPECT_EQ(std::vector<int>({board, top, left, bottom, right, display, horizontal, vertical}),
              std::vector<int>({1, 2, 3, 4, 5, 6, 2, 3}));
    EXPECT_EQ(std::wstring(name).size(), 31u);
    EXPECT_EQ(out[0].X, 1);

    ZBSDK_DISPLAY_INFO_W assigned(7, 8);
    EXPECT_EQ(assigned.m_boardNumber + assigned.m_displayNumber, 15);
    assigned = info;
    EXPECT_EQ(0, std::memcmp(&assigned, &info, sizeof info));
}

TEST(ZBSDKTypes, EdgePointsCopyDeeplyAndFreeOnlyWhatTheyOwn)
{
    float xs[3] = {1, 2, 3}, ys[3] = {4, 5, 6};
    float* rows[2] = {xs, ys};
    CEdgeOrientPoints caller;
    caller.m_sets[CEdgeOrientPoints::LEFT_EDGE] = {rows, 2, 3};
    caller.m_sets[CEdgeOrientPoints::TOP_EDGE] = {nullptr, 2, 3};
    caller.m_values[2] = 0.5f;
    {
        CEdgeOrientPoints copy;
        copy.CopyPoints(&caller);
        copy.CopyPoints(nullptr);
        xs[0] = -1;
        ASSERT_TRUE(copy.m_ownsArrays);
        const CEdgeOrientPoints::PointSet& left = copy.m_sets[CEdgeOrientPoints::LEFT_EDGE];
        EXPECT_NE(left.m_ppRows, rows);
        EXPECT_EQ(left.m_ppRows[0][0], 1);
        EXPECT_EQ(left.m_ppRows[1][2], 6);
        EXPECT_EQ(copy.m_sets[CEdgeOrientPoints::TOP_EDGE].m_ppRows, nullptr) << "no matrix to copy";
        EXPECT_EQ(copy.m_values[2], 0.5f);
        copy.CopyPoints(&caller);  // frees its first copy
    }
}
