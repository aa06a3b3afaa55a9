// The per-board accessors: fallbacks for unknown boards, clamps, changed flags, indexed members,
// tiled displays and the floating toolbar's tool.
#include <gtest/gtest.h>

#include "DesktopSettingsCalls.h"
#include "ServiceSettingsTestSupport.h"
#include "StubConnection.h"

namespace {

using svctest::BoardKey;

// A connection that counts its destruction.
class CountedConnection : public zbtest::StubConnection {
public:
    explicit CountedConnection(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedConnection() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

class BoardAccessorsTest : public svctest::ServiceSettingsTest {
protected:
    void SetUp() override
    {
        ServiceSettingsTest::SetUp();
        CBoardSettingsStorage::SetStorage(&storage);
        settings.FoundZENTABoard(L"ttyS0", false, false, false, L"COM", BOARD_STATUS_CLOSED, 0, 0, L"",
                                 ZB_FAMILY_PROTOCOL2);
    }

    svctest::MemoryBoardStorage storage;
    CServiceSettings settings;
};

TEST_F(BoardAccessorsTest, UnknownBoardsGiveTheFallbacksAndChangeNothing)
{
    for (int board : {0, -1, 2}) {
        EXPECT_FALSE(settings.GetBoardIsProjected(board));
        EXPECT_TRUE(settings.GetBoardIsPlasma(board));
        EXPECT_EQ(settings.GetBoardTriangulationResidualX(board), -1);
        EXPECT_TRUE(settings.GetBoardToolOperatingModeEnable(board));
        EXPECT_FALSE(settings.GetBoardHardwareFilter(board));
        EXPECT_EQ(settings.GetBoardStatus(board), BOARD_STATUS_CLOSED);
        EXPECT_EQ(settings.GetBoardQC7NoiseThreshold(board), 16);
        EXPECT_EQ(settings.GetBoardEraserSize(board), ERASERSIZE_DEFAULT);
        EXPECT_EQ(settings.GetBoardOtherEraserSize(board), 50);
        EXPECT_EQ(settings.GetBoardCZENTABoardPtr(board), nullptr);
        EXPECT_EQ(settings.GetBoardPortInfo(board).BaudRate, 9600u);
        EXPECT_EQ(settings.GetBoardCalibrationRectangle(board).right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(svctest::Narrow(settings.GetToolXML(board, 2)), "<no_tool />");
        float width = -3;
        float height = -3;
        settings.GetBoardPhysicalSize(board, width, height);
        EXPECT_EQ(width, -3);
        unsigned int count = 77;
        settings.GetUsageCount(board, count);
        EXPECT_EQ(count, 77u);
        settings.SetBoardStepSize(board, 9);
        settings.SaveBoardStepSize(board);
        settings.LoadBoardStepSize(board);
    }
    EXPECT_FALSE(storage.Has(BoardKey(2), L"StepSize"));
    EXPECT_EQ(settings.GetBoardCount(), 1);
    // A record holds its own defaults, which can differ from the fallbacks.
    EXPECT_TRUE(settings.GetBoardIsProjected(1));
    EXPECT_FALSE(settings.GetBoardIsPlasma(1));
    EXPECT_EQ(settings.GetBoardTriangulationResidualX(1), 0);
}

TEST_F(BoardAccessorsTest, SetLimitsClampedValuesAndLoadClampsStoredOnes)
{
    const struct {
        void (CServiceSettings::*set)(int, int);
        int (CServiceSettings::*get)(int);
        int value;
        int expected;
    } cases[] = {
        {&CServiceSettings::SetBoardStabDelay, &CServiceSettings::GetBoardStabDelay, 3, 5},
        {&CServiceSettings::SetBoardNoiseThreshold, &CServiceSettings::GetBoardNoiseThreshold, 300, 255},
        {&CServiceSettings::SetBoardQC7NoiseThreshold, &CServiceSettings::GetBoardQC7NoiseThreshold, 31, 30},
        {&CServiceSettings::SetBoardQC7NoiseThreshold, &CServiceSettings::GetBoardQC7NoiseThreshold, 2, 3},
        {&CServiceSettings::SetBoardQC7PointsPerSecond, &CServiceSettings::GetBoardQC7PointsPerSecond, 10, 9},
        {&CServiceSettings::SetBoardPointsPerSecond, &CServiceSettings::GetBoardPointsPerSecond, 1, 2},
        {&CServiceSettings::SetBoardContactDelay, &CServiceSettings::GetBoardContactDelay, -4, 0},
        {&CServiceSettings::SetBoardStepSize, &CServiceSettings::GetBoardStepSize, 40, 25},
        {&CServiceSettings::SetBoardQC7SampleDelay, &CServiceSettings::GetBoardQC7SampleDelay, 26, 25},
        {&CServiceSettings::SetBoardSampleDelay, &CServiceSettings::GetBoardSampleDelay, 0, 1},
        {&CServiceSettings::SetBoardSampleDelay, &CServiceSettings::GetBoardSampleDelay, 12, 12},
    };
    for (const auto& c : cases) {
        (settings.*c.set)(1, c.value);
        EXPECT_EQ((settings.*c.get)(1), c.expected) << c.value;
    }
    storage.WritePreferenceInt(HKEY_LOCAL_MACHINE, BoardKey(1), L"StepSize", 40);
    settings.LoadBoardStepSize(1);
    EXPECT_EQ(settings.GetBoardStepSize(1), 25);
    settings.SaveBoardStepSize(1);
    EXPECT_EQ(storage.Int(BoardKey(1), L"StepSize"), 25);
}

TEST_F(BoardAccessorsTest, SetWithTheCurrentValueWritesNothing)
{
    storage.RecursivePreferenceDelete(HKEY_LOCAL_MACHINE, BoardKey(1));
    settings.SetBoardIsProjected(1, true);
    settings.SaveBoardIsProjected(1);
    EXPECT_FALSE(storage.Has(BoardKey(1), L"IsProjected"));
    settings.SetBoardIsProjected(1, false);
    settings.SaveBoardIsProjected(1);
    EXPECT_EQ(storage.Int(BoardKey(1), L"IsProjected"), 0);

    // Only the edge that changed is written.
    tagRECT strip = settings.GetBoardPenTrayStripRectangle(1);
    strip.right = 4096;
    settings.SetBoardPenTrayStripRectangle(1, strip);
    settings.SaveBoardPenTrayStripRectangle(1);
    EXPECT_EQ(storage.Int(BoardKey(1, L"PenTrayStrip"), L"Right"), 4096);
    EXPECT_FALSE(storage.Has(BoardKey(1, L"PenTrayStrip"), L"Left"));
}

TEST_F(BoardAccessorsTest, MouseAssistCarriesDragAssistWithIt)
{
    storage.RecursivePreferenceDelete(HKEY_LOCAL_MACHINE, BoardKey(1));
    settings.SetBoardIsMouseAssistOn(1, true);
    settings.SetDragAssistEnable(1, true);
    settings.SaveBoardIsMouseAssistOn(1);
    EXPECT_EQ(storage.Int(BoardKey(1), L"BMOUSEASSISTON"), 1);
    EXPECT_EQ(storage.Int(BoardKey(1), L"DragAssistEnable"), 1);
    storage.WritePreferenceInt(HKEY_LOCAL_MACHINE, BoardKey(1), L"DragAssistEnable", 0);
    settings.LoadBoardIsMouseAssistOn(1);
    EXPECT_FALSE(settings.GetDragAssistEnable(1));
}

TEST_F(BoardAccessorsTest, IndexedSlotsOutsideTheirRangeAreIgnored)
{
    settings.SetBoardToolColor(1, 17, 0xFF);
    settings.SetBoardToolColor(1, -1, 0xFF);
    settings.SetBoardToolColor(1, 16, 0x123456);
    settings.SetBoardToolWidth(1, 4, 0xFFFF);
    EXPECT_EQ(settings.GetBoardToolColor(1, 17), 0ul);
    EXPECT_EQ(settings.GetBoardToolColor(1, 16), 0x123456ul);
    EXPECT_EQ(settings.GetBoardToolWidth(1, 4), 0xFFFF);
    EXPECT_EQ(settings.GetBoardToolWidth(1, 5), 3);

    EXPECT_EQ(settings.GetBoardButtonAction(1, 0, true), 8);
    EXPECT_EQ(settings.GetBoardButtonAction(1, 10, true), 16);
    EXPECT_EQ(settings.GetBoardButtonAction(1, 1, false), 1);
    EXPECT_EQ(settings.GetBoardButtonAction(1, 11, true), 0);
    settings.SetBoardButtonAction(1, 11, ZENTABoardPrivate::BUTTONACTION(4), true);
    settings.SetBoardButtonAction(1, 3, ZENTABoardPrivate::BUTTONACTION(4), true);
    EXPECT_EQ(settings.GetBoardButtonAction(1, 3, true), 4);
}

TEST_F(BoardAccessorsTest, PenTraySaveWritesSevenProjectedAndFiveNonprojectedButtons)
{
    storage.RecursivePreferenceDelete(HKEY_LOCAL_MACHINE, BoardKey(1));
    CSavedSetting::SetForceWriteAllSettings(true);
    settings.SavePentraySettings(1);
    EXPECT_TRUE(storage.Has(BoardKey(1), L"ButtonProjected_6"));
    EXPECT_FALSE(storage.Has(BoardKey(1), L"ButtonProjected_7"));
    EXPECT_TRUE(storage.Has(BoardKey(1), L"ButtonNonprojected_1"));
    EXPECT_EQ(storage.Int(BoardKey(1), L"iTipPressure"), 10);

    storage.WritePreferenceInt(HKEY_LOCAL_MACHINE, BoardKey(1), L"ButtonProjected_9", 3);
    settings.LoadPentraySettings(1);
    EXPECT_EQ(settings.GetBoardButtonAction(1, 9, true), 3);
}

TEST_F(BoardAccessorsTest, TiledDisplaysHaveTheirOwnRectangles)
{
    const tagRECT own{1, 2, 3, 4};
    settings.SetBoardDisplayRectangle(1, own, 5);
    EXPECT_EQ(settings.GetBoardDisplayRectangle(1, 7).bottom, 4);

    settings.SetBoardIsTiledModeOn(1, true);
    settings.NewTiledModeRecord(1, 2);
    EXPECT_EQ(storage.Int(BoardKey(1), L"TiledModeDisplaysCount"), 2);
    settings.SetBoardDisplayRectangle(1, tagRECT{100, 0, 200, 50}, 1);
    EXPECT_TRUE(settings.GetBoardDisplayIsOriented(1, 1));
    EXPECT_FALSE(settings.GetBoardDisplayIsOriented(1, 0));
    EXPECT_EQ(settings.GetBoardDisplayRectangle(1, 1).right, 200);
    EXPECT_EQ(settings.GetBoardDisplayRectangle(1, 2).right, GetSystemMetrics(SM_CXSCREEN));
    settings.SetBoardDisplayRectangle(1, tagRECT{0, 0, 0, 0}, 1);
    EXPECT_FALSE(settings.GetBoardDisplayIsOriented(1, 1));
    EXPECT_EQ(settings.GetBoardDisplayRectangleIgnoreTiledMode(1).bottom, 4);
}

TEST_F(BoardAccessorsTest, EdgePointsAreCopiedInAndOut)
{
    CAtlArray<tagPOINT> left;
    CAtlArray<tagPOINT> none;
    left.Add(tagPOINT{12, -3});
    settings.SetBoardEdgeOrientPoints(1, left, none, none, none);
    CAtlArray<tagPOINT> outLeft;
    CAtlArray<tagPOINT> outBottom;
    CAtlArray<tagPOINT> outRight;
    CAtlArray<tagPOINT> outTop;
    settings.GetBoardEdgeOrientPoints(1, outLeft, outBottom, outRight, outTop);
    ASSERT_EQ(outLeft.GetCount(), 1u);
    EXPECT_EQ(outLeft[0].y, -3);
    EXPECT_TRUE(outTop.IsEmpty());
}

TEST_F(BoardAccessorsTest, RemovedRecordsDeleteTheirConnections)
{
    int destroyed = 0;
    for (const wchar_t* path : {L"ttyS1", L"ttyS2"})
        settings.FoundZENTABoard(path, false, false, false, L"COM", BOARD_STATUS_CLOSED, 0, 0, L"",
                                 ZB_FAMILY_PROTOCOL2);
    for (int board = 1; board <= 3; ++board)
        settings.SetBoardIZBConnectionPtr(board, new CountedConnection(destroyed));
    settings.RemoveClosedBoards(false);
    EXPECT_EQ(settings.GetBoardCount(), 1);
    EXPECT_EQ(destroyed, 2);
    EXPECT_NE(settings.GetBoardIZBConnectionPtr(1), nullptr);
    settings.EmptyBoardList();
    EXPECT_EQ(destroyed, 3);
}

TEST_F(BoardAccessorsTest, FloatingToolTakesItsValuesFromTheXml)
{
    EXPECT_EQ(svctest::Narrow(settings.GetFTToolXML()), "<no_tool />");
    EXPECT_EQ(settings.GetFTToolWidth(), 3ul);
    settings.SetFTToolXML(L"<ellipse fill=\"#ff0000\" stroke-width=\"7\" stroke=\"#00ff00\" opacity=\"0.5\" />");
    EXPECT_EQ(settings.GetFTToolColor(), 0x00FF00ul);
    EXPECT_EQ(settings.GetFTToolWidth(), 7ul);
    EXPECT_TRUE(settings.GetFTToolTransparent());
    EXPECT_TRUE(settings.GetFTToolFilled());
    EXPECT_EQ(settings.GetFTToolXML().Find(L"<ellipse"), 0);
}

}  // namespace
