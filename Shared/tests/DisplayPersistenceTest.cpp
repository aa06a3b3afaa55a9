// Display rectangles, names and orientation points of a board in the store: written once after a
// change, the tiled displays each with their own values, grids the tables cannot hold, and the
// multi-touch calibration texts.
#include <gtest/gtest.h>

#include <clocale>

#include "DesktopSettingsCalls.h"
#include "SandboxLocale.h"
#include "ServiceWideTestSupport.h"

namespace {

using svctest::BoardKey;
using svcwide::Text;

// A grid of count points whose every value is distinct.
std::vector<tagCORRECTINFO> Grid(int count, int seed)
{
    std::vector<tagCORRECTINFO> points(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        points[static_cast<size_t>(k)] = {seed + 4 * k, seed + 4 * k + 1, seed + 4 * k + 2, -(seed + 4 * k + 3)};
    return points;
}

CAtlString PointName(int k, const wchar_t* field)
{
    CAtlString name;
    name.Format(L"Point%d%s", k, field);
    return name;
}

class DisplayPersistenceTest : public svcwide::OneBoardTest {
protected:
    // Whether every value of the grid is stored in the section, as the points of the grid.
    void ExpectStoredGrid(const CAtlString& key, const std::vector<tagCORRECTINFO>& grid)
    {
        for (size_t k = 0; k < grid.size(); ++k) {
            const int index = static_cast<int>(k);
            EXPECT_EQ(storage.Int(key, PointName(index, L"X")), grid[k].x) << k;
            EXPECT_EQ(storage.Int(key, PointName(index, L"Y")), grid[k].y) << k;
            EXPECT_EQ(storage.Int(key, PointName(index, L"RX")), grid[k].rx) << k;
            EXPECT_EQ(storage.Int(key, PointName(index, L"RY")), grid[k].ry) << k;
        }
        EXPECT_FALSE(storage.Has(key, PointName(static_cast<int>(grid.size()), L"X")));
    }

    void MakeTiled(int displays)
    {
        settings.SetBoardIsTiledModeOn(1, true);
        settings.NewTiledModeRecord(1, displays);
    }
};

TEST_F(DisplayPersistenceTest, PointsAreWrittenOnceAndNotAgain)
{
    const auto grid = Grid(9, 100);
    settings.SetBoardOrientationPoints(1, 3, 3, grid.data(), 0);
    settings.SaveBoardOrientationPoints(1, 0);
    EXPECT_EQ(storage.Int(BoardKey(1), L"OrientPointsWidth"), 3);
    EXPECT_EQ(storage.Int(BoardKey(1), L"OrientPointsHeight"), 3);
    ExpectStoredGrid(BoardKey(1), grid);

    for (const wchar_t* name : {L"Point0X", L"Point8RY", L"OrientPointsWidth"})
        storage.DeletePreference(HKEY_LOCAL_MACHINE, BoardKey(1), name);
    settings.SaveBoardOrientationPoints(1, 0);
    EXPECT_FALSE(storage.Has(BoardKey(1), L"Point0X"));
    EXPECT_FALSE(storage.Has(BoardKey(1), L"Point8RY"));
    EXPECT_FALSE(storage.Has(BoardKey(1), L"OrientPointsWidth"));
}

TEST_F(DisplayPersistenceTest, LoadedPointsComeBackAndAreNotWrittenBack)
{
    const auto grid = Grid(6, 7);
    settings.SetBoardOrientationPoints(1, 2, 3, grid.data(), 0);
    settings.SaveBoardOrientationPoints(1, 0);

    CServiceSettings restarted;
    restarted.LoadBoardList();
    ASSERT_EQ(restarted.GetBoardCount(), 1);
    int width = 0;
    int height = 0;
    tagCORRECTINFO points[kMaxOrientPoints] = {};
    ASSERT_TRUE(restarted.GetBoardOrientationPoints(1, &width, &height, points, 0));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
    for (size_t k = 0; k < grid.size(); ++k)
        EXPECT_EQ(points[k].ry, grid[k].ry) << k;

    storage.DeletePreference(HKEY_LOCAL_MACHINE, BoardKey(1), L"Point0X");
    restarted.SaveBoard(1);
    EXPECT_FALSE(storage.Has(BoardKey(1), L"Point0X"));
}

TEST_F(DisplayPersistenceTest, EmptyGridWritesOnlyItsSizes)
{
    const auto grid = Grid(5, 1);
    settings.SetBoardOrientationPoints(1, 0, 5, grid.data(), 0);
    settings.SaveBoardOrientationPoints(1, 0);
    // The width kept its default, so only the height changed.
    EXPECT_FALSE(storage.Has(BoardKey(1), L"OrientPointsWidth"));
    EXPECT_EQ(storage.Int(BoardKey(1), L"OrientPointsHeight"), 5);
    EXPECT_FALSE(storage.Has(BoardKey(1), L"Point0X"));

    settings.LoadBoardOrientationPoints(1, 0);
    int width = -1;
    int height = -1;
    EXPECT_FALSE(settings.GetBoardOrientationPoints(1, &width, &height, nullptr, 0));
    EXPECT_EQ(width * height, 0);
}

TEST_F(DisplayPersistenceTest, GridsLargerThanTheTablesAreRefused)
{
    const auto grid = Grid(90, 3);
    settings.SetBoardOrientationPoints(1, 3, 3, grid.data(), 0);
    settings.SetBoardOrientationPoints(1, 9, 10, grid.data(), 0);
    settings.SetBoardOrientationPoints(1, 65536, 65536, grid.data(), 0);
    int width = 0;
    int height = 0;
    tagCORRECTINFO points[kMaxOrientPoints] = {};
    ASSERT_TRUE(settings.GetBoardOrientationPoints(1, &width, &height, points, 0));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 3);

    // A stored grid of 90 points loads as no grid at all.
    storage.WritePreferenceInt(HKEY_LOCAL_MACHINE, BoardKey(1), L"OrientPointsWidth", 10);
    storage.WritePreferenceInt(HKEY_LOCAL_MACHINE, BoardKey(1), L"OrientPointsHeight", 9);
    settings.LoadBoardOrientationPoints(1, 0);
    EXPECT_FALSE(settings.GetBoardOrientationPoints(1, &width, &height, points, 0));
    EXPECT_EQ(width * height, 0);
}

TEST_F(DisplayPersistenceTest, DeletingRemovesTheStoredGrid)
{
    const auto grid = Grid(4, 11);
    settings.SetBoardOrientationPoints(1, 2, 2, grid.data(), 0);
    settings.SaveBoardOrientationPoints(1, 0);
    settings.DeleteBoardOrientationPoints(1, 2, 2, 0);
    for (const wchar_t* name : {L"Point0X", L"Point3RY", L"OrientPointsWidth", L"OrientPointsHeight"})
        EXPECT_FALSE(storage.Has(BoardKey(1), name)) << CAtlStringToAscii(name);
    int width = 0;
    int height = 0;
    EXPECT_FALSE(settings.GetBoardOrientationPoints(1, &width, &height, nullptr, 0));
}

TEST_F(DisplayPersistenceTest, TiledDisplaysEachKeepTheirPoints)
{
    MakeTiled(3);
    const auto first = Grid(4, 1000);
    const auto second = Grid(4, 2000);
    const auto third = Grid(4, 3000);
    settings.SetBoardDisplayName(1, L"HDMI-1", 0);
    settings.SetBoardDisplayName(1, L"HDMI-2", 1);
    settings.SetBoardDisplayName(1, L"DP-1", 2);
    settings.SetBoardOrientationPoints(1, 2, 2, first.data(), 0);
    settings.SetBoardOrientationPoints(1, 2, 2, second.data(), 1);
    settings.SetBoardOrientationPoints(1, 2, 2, third.data(), 2);
    settings.SaveBoard(1);

    ExpectStoredGrid(BoardKey(1, L"Display0"), first);
    ExpectStoredGrid(BoardKey(1, L"Display1"), second);
    ExpectStoredGrid(BoardKey(1, L"Display2"), third);

    CServiceSettings restarted;
    restarted.LoadBoardList();
    ASSERT_EQ(restarted.GetBoardTiledModeDisplaysCount(1), 3);
    const std::vector<tagCORRECTINFO>* grids[] = {&first, &second, &third};
    for (int display = 0; display < 3; ++display) {
        int width = 0;
        int height = 0;
        tagCORRECTINFO points[kMaxOrientPoints] = {};
        ASSERT_TRUE(restarted.GetBoardOrientationPoints(1, &width, &height, points, display)) << display;
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(points[k].x, (*grids[display])[k].x) << display << "/" << k;
    }
}

TEST_F(DisplayPersistenceTest, TiledDisplayWithoutNameIsSavedAsNotOriented)
{
    MakeTiled(2);
    settings.SetBoardDisplayRectangle(1, {0, 0, 1920, 1080}, 0);
    settings.SetBoardDisplayRectangle(1, {1920, 0, 3840, 1080}, 1);
    settings.SetBoardDisplayName(1, L"", 0);
    settings.SetBoardDisplayName(1, L"HDMI-2", 1);
    settings.SetBoardOrientationPoints(1, 2, 2, Grid(4, 5).data(), 1);

    CAtlArray<_BOARD_RECT> rectangles;
    rectangles.Add(_BOARD_RECT{{1, 2, 3, 4}, 9});
    EXPECT_EQ(settings.GetBoardDisplayRectangles(1, rectangles), 2);
    EXPECT_EQ(rectangles[1].displayIndex, 1);
    EXPECT_EQ(rectangles[1].rect.left, 1920);

    settings.SaveBoard(1);
    const CAtlString display0 = BoardKey(1, L"Display0");
    const CAtlString display1 = BoardKey(1, L"Display1");
    EXPECT_EQ(storage.Int(display0, L"bOriented"), 0);
    EXPECT_EQ(storage.Int(display1, L"bOriented"), 1);
    for (const wchar_t* name : {L"DisplayLeft", L"DisplayTop", L"DisplayRight", L"DisplayBottom"})
        EXPECT_EQ(storage.Int(display0, name), 0) << CAtlStringToAscii(name);
    EXPECT_EQ(storage.Int(display1, L"DisplayRight"), 3840);
    EXPECT_FALSE(storage.Has(display0, L"Point0X"));
    EXPECT_TRUE(storage.Has(display1, L"Point3RY"));

    // After a restart the unnamed display still has no points and no rectangle in the list.
    CServiceSettings restarted;
    restarted.LoadBoardList();
    int width = 0;
    int height = 0;
    tagCORRECTINFO points[kMaxOrientPoints] = {};
    EXPECT_FALSE(restarted.GetBoardOrientationPoints(1, &width, &height, points, 0));
    EXPECT_TRUE(restarted.GetBoardOrientationPoints(1, &width, &height, points, 1));
    CAtlArray<_BOARD_RECT> reloaded;
    EXPECT_EQ(restarted.GetBoardDisplayRectangles(1, reloaded), 1);
    EXPECT_EQ(reloaded[0].displayIndex, 1);
    EXPECT_EQ(Text(restarted.GetBoardDisplayName(1, 1)), "HDMI-2");
}

TEST_F(DisplayPersistenceTest, SingleDisplayRectangleAndName)
{
    settings.SetBoardDisplayRectangleIgnoreTiledMode(1, {10, 20, 810, 620});
    settings.SetBoardDisplayName(1, L"VGA-1", 0);
    CAtlArray<_BOARD_RECT> rectangles;
    ASSERT_EQ(settings.GetBoardDisplayRectangles(1, rectangles), 1);
    EXPECT_EQ(rectangles[0].displayIndex, kSingleDisplayIndex);
    EXPECT_EQ(rectangles[0].rect.right, 810);

    settings.SaveBoardDisplayRectangle(1, 0);
    settings.SaveBoardDisplayName(1, 0);
    EXPECT_EQ(storage.Int(BoardKey(1), L"DisplayTop"), 20);
    EXPECT_EQ(storage.Int(BoardKey(1), L"DisplayBottom"), 620);
    unsigned long status = 0;
    EXPECT_EQ(Text(storage.GetPreferenceString(HKEY_LOCAL_MACHINE, BoardKey(1), L"DisplayName", L"", &status)),
              "VGA-1");

    // Unknown boards and displays give the default monitor's name.
    EXPECT_EQ(Text(settings.GetBoardDisplayName(2, 0)), Text(CBoardSettings::GetDefaultMonitorName()));
    MakeTiled(1);
    EXPECT_EQ(Text(settings.GetBoardDisplayName(1, 1)), Text(CBoardSettings::GetDefaultMonitorName()));
    EXPECT_EQ(Text(settings.GetBoardDisplayName(1, -1)), Text(CBoardSettings::GetDefaultMonitorName()));
}

TEST_F(DisplayPersistenceTest, TiledRectangleDefaultsToTheScreen)
{
    MakeTiled(1);
    settings.LoadBoardDisplayRectangle(1, 0);
    const tagRECT rect = settings.GetBoardDisplayRectangle(1, 0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(DisplayPersistenceTest, NewDisplayCountDiscardsTheDisplays)
{
    MakeTiled(2);
    settings.SetBoardDisplayName(1, L"HDMI-1", 1);
    settings.SetBoardOrientationPoints(1, 2, 2, Grid(4, 1).data(), 1);
    settings.SetBoardTiledModeDisplaysCount(1, 3);
    EXPECT_EQ(settings.GetBoardTiledModeDisplaysCount(1), 3);
    EXPECT_TRUE(settings.GetBoardDisplayName(1, 1).IsEmpty());
    EXPECT_FALSE(settings.GetBoardDisplayIsOriented(1, 1));
    int width = 0;
    int height = 0;
    tagCORRECTINFO points[kMaxOrientPoints];
    EXPECT_FALSE(settings.GetBoardOrientationPoints(1, &width, &height, points, 1));

    settings.SetBoardTiledModeDisplaysCount(1, -4);
    EXPECT_EQ(settings.GetBoardTiledModeDisplaysCount(1), 0);
}

TEST_F(DisplayPersistenceTest, CalibrationPointsAsText)
{
    CAtlArray<_FPOINT> points;
    points.Add(_FPOINT{1.0f, 2.0f});
    points.Add(_FPOINT{3.456f, 4.0f});
    settings.SetBoardBellagonCalibrationPoints(1, 2, 1, points);
    settings.SaveBoardBellagonCalibrationPoints(1);
    unsigned long status = 0;
    EXPECT_EQ(Text(storage.GetPreferenceString(HKEY_LOCAL_MACHINE, BoardKey(1), L"BellagonCalibrationPoints", L"",
                                               &status)),
              "1.00,2.00 3.46,4.00 ");
    EXPECT_EQ(storage.Int(BoardKey(1), L"BellagonCalibrationPointsWidth"), 2);

    int width = 0;
    int height = 0;
    CAtlArray<_FPOINT> read;
    settings.GetBoardBellagonCalibrationPoints(1, width, height, read);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    ASSERT_EQ(read.GetCount(), 2u);
    EXPECT_FLOAT_EQ(read[1].x, 3.46f);
    EXPECT_FLOAT_EQ(read[1].y, 4.0f);

    // Unknown boards leave the outputs alone.
    width = -7;
    settings.GetBoardBellagonCalibrationPoints(2, width, height, read);
    EXPECT_EQ(width, -7);
    EXPECT_EQ(read.GetCount(), 2u);
}

TEST_F(DisplayPersistenceTest, CalibrationTextDoesNotFollowTheLocale)
{
    // A decimal comma: the text must still be written and read with points.
    ASSERT_EQ(zbtest::BuildSandboxLocale("de_DE.UTF-8", "LC_NUMERIC"), "");
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    CAtlArray<_FPOINT> points;
    points.Add(_FPOINT{1.5f, -2.25f});
    settings.SetBoardBellagonCalibrationPoints(1, 1, 1, points);
    CAtlArray<_FPOINT> read;
    int width = 0;
    int height = 0;
    settings.GetBoardBellagonCalibrationPoints(1, width, height, read);
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_EQ(read.GetCount(), 1u);
    EXPECT_FLOAT_EQ(read[0].x, 1.5f);
    EXPECT_FLOAT_EQ(read[0].y, -2.25f);
}

TEST_F(DisplayPersistenceTest, RegistrationVectorIsGroupedByItsSize)
{
    CAtlArray<CAtlArray<_SENSOR_COLUMNS>> vector;
    for (int camera = 0; camera < 2; ++camera) {
        vector.Add();
        for (int i = 0; i < 3; ++i)
            vector[static_cast<unsigned>(camera)].Add(_SENSOR_COLUMNS{camera * 10.0f + i, 0.5f});
    }
    settings.SetBoardBellagonCameraRegistrationVector(1, 1, 3, vector);

    int width = 0;
    int height = 0;
    CAtlArray<CAtlArray<_SENSOR_COLUMNS>> read;
    settings.GetBoardBellagonCameraRegistrationVector(1, width, height, read);
    ASSERT_EQ(read.GetCount(), 2u);
    ASSERT_EQ(read[1].GetCount(), 3u);
    EXPECT_FLOAT_EQ(read[1][2].first, 12.0f);
    EXPECT_FLOAT_EQ(read[1][2].second, 0.5f);

    // Without a group size every entry goes to one camera, appended after what was there.
    settings.SetBoardBellagonCameraRegistrationVector(1, 0, 3, vector);
    settings.GetBoardBellagonCameraRegistrationVector(1, width, height, read);
    ASSERT_EQ(read.GetCount(), 3u);
    EXPECT_EQ(read[2].GetCount(), 6u);
}

}  // namespace
