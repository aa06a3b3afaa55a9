#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "CCorvexManager.h"
#include "CFakeCorvexEngine.h"
#include "DeviceTree.h"

namespace {

const float kLens[7] = {1, 2, 3, 4, 5, 6, 7};
const float kMatrix[6] = {1, 0.5f, 2, 0.25f, 1, 3};  // a value of exactly 0 reads as not calibrated
const unsigned short kColumns[3] = {10, 20, 30};
const unsigned short kRows[3] = {5, 6, 7};

class CorvexManagerTest : public ::testing::Test {
protected:
    void SetUp() override { manager.SetEngine(&engine); }

    CFakeCorvexEngine engine;
    CCorvexManager manager;
};

TEST_F(CorvexManagerTest, CreatesABoardWhoseCamerasShareTheIdIgnoringCase)
{
    engine.AddCamera("/sys/devices/usb1/1-2");
    engine.AddCamera("/sys/devices/usb1/1-2");

    EXPECT_GE(manager.CreateBoard("/SYS/devices/usb1/1-2"), 0);
    CCorvexBoard* board = manager.GetBoard("/sys/DEVICES/usb1/1-2");
    ASSERT_NE(nullptr, board);
    EXPECT_EQ(CAtlString(L"/SYS/devices/usb1/1-2"), board->GetBoardID());

    manager.DestroyBoard("/sys/devices/usb1/1-2");
    EXPECT_EQ(nullptr, manager.GetBoard("/sys/devices/usb1/1-2"));
    manager.DestroyBoard("/sys/devices/usb1/1-2");  // none left: nothing happens
}

TEST_F(CorvexManagerTest, RefusesBoardsItCannotMake)
{
    struct Case {
        const char* name;
        int cameras;
        const char* parent;
        HRESULT enumerateResult;
        bool failMakeBoard;
    };
    const Case cases[] = {
        {"one camera", 1, "p", S_OK, false},
        {"no camera with the id", 2, "other", S_OK, false},
        {"enumeration fails", 2, "p", E_FAIL, false},
        {"board cannot be made", 2, "p", S_OK, true},
    };
    for (const Case& c : cases) {
        CFakeCorvexEngine local;
        for (int i = 0; i < c.cameras; ++i)
            local.AddCamera(c.parent);
        local.enumerateResult = c.enumerateResult;
        local.failMakeBoard = c.failMakeBoard;
        manager.SetEngine(&local);
        EXPECT_LT(manager.CreateBoard("p"), 0) << c.name;
        EXPECT_EQ(nullptr, manager.GetBoard("p")) << c.name;
    }
    manager.SetEngine(&engine);
}

TEST_F(CorvexManagerTest, CreatingAgainReplacesTheBoard)
{
    engine.AddCamera("p");
    engine.AddCamera("p");
    ASSERT_GE(manager.CreateBoard("p"), 0);
    CCorvexBoard* first = manager.GetBoard("p");
    ASSERT_NE(nullptr, first);
    first->SetOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL);
    ASSERT_GE(manager.CreateBoard("P"), 0);
    CCorvexBoard* second = manager.GetBoard("p");
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_NONE, second->GetOperatingMode());
}

TEST_F(CorvexManagerTest, BoardsComeAndGoWhileOtherThreadsCountAndFindThem)
{
    for (const char* id : {"a", "a", "b", "b"})
        engine.AddCamera(id);
    std::atomic<bool> done{false};
    auto churn = [&](const char* id) {
        for (int i = 0; i < 200; ++i) {
            EXPECT_GE(manager.CreateBoard(id), 0);
            manager.DestroyBoard(id);
        }
    };
    std::thread reader([&] {
        while (!done.load()) {
            const unsigned short count = manager.GetNumberOfBoards();
            EXPECT_LE(count, 2);
            // The boards may go at any moment: only the look-ups themselves are safe here.
            EXPECT_EQ(nullptr, manager.GetBoard(static_cast<unsigned short>(3)));
            manager.GetBoard(count);
            manager.GetBoard("a");
        }
    });
    std::thread first(churn, "a"), second(churn, "b");
    first.join();
    second.join();
    done.store(true);
    reader.join();
    EXPECT_EQ(0, manager.GetNumberOfBoards());
}

TEST(CorvexSystemEngineTest, FindsNoCamerasYet)
{
    zbtest::CDeviceTree tree;  // no video devices at all
    CCorvexManager manager;
    EXPECT_LT(manager.CreateBoard("any"), 0);
}

// Camera 0 and camera 1 parameters, and the mode the board judges from them.
TEST(CorvexBoardTest, OperatingModeIsTheWeakerCamerasJudgement)
{
    struct CameraSetup {
        bool lens, matrix, bezel;
    };
    struct Case {
        CameraSetup first, second;
        int expected;
    };
    const CameraSetup none{false, false, false}, lensOnly{true, false, false},
        noBezel{true, true, false}, full{true, true, true};
    const Case cases[] = {
        {full, full, 2}, {full, noBezel, 2},  // no bezel points count as complete
        {lensOnly, full, 1}, {full, none, 0}, {none, none, 0},
    };
    for (const Case& c : cases) {
        CFakeCorvexEngine engine;
        const CameraSetup setups[2] = {c.first, c.second};
        for (const CameraSetup& setup : setups) {
            CCorvexCameraParameters& parameters = engine.AddCamera("p")->parameters;
            if (setup.lens)
                parameters.SetLensParameters(kLens);
            if (setup.matrix)
                parameters.SetCalibrationMatrix(kMatrix);
            if (setup.bezel)
                parameters.SetBezelPoints(3, kColumns, kRows);
        }
        std::vector<std::shared_ptr<ICorvexCamera>> cameras;
        engine.EnumerateCameras(cameras);
        std::unique_ptr<CCorvexBoard> board = engine.MakeBoard(L"p", cameras);
        board->SetOperatingMode(CCorvexBoard::OPERATING_MODE_CALIBRATION);
        EXPECT_EQ(c.expected, board->CheckOperatingMode());
        EXPECT_EQ(c.expected, board->GetOperatingMode());
    }
}

TEST(CorvexBoardTest, ModeFlagsSetClearAndTestSingleBits)
{
    CFakeCorvexBoard board(L"p", {});
    board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT);
    board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_CALIBRATION);
    EXPECT_EQ(5, board.GetOperatingMode());
    board.ClearOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT);
    EXPECT_FALSE(board.IsOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT));
    EXPECT_TRUE(board.IsOperatingMode(CCorvexBoard::OPERATING_MODE_CALIBRATION));
    ICorvexCamera* camera = nullptr;
    EXPECT_LT(board.GetCamera(0, &camera), 0);  // a board without cameras
}

TEST(CorvexCameraParametersTest, BezelPointsComeBackInNewArrays)
{
    CCorvexCameraParameters parameters;
    unsigned short count = 9;
    unsigned short* columns = nullptr;
    unsigned short* rows = nullptr;
    parameters.GetBezelPoints(count, &columns, &rows);
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, columns);

    parameters.SetBezelPoints(3, kColumns, kRows);
    parameters.GetBezelPoints(count, &columns, &rows);
    ASSERT_EQ(3, count);
    std::unique_ptr<unsigned short[]> ownedColumns(columns), ownedRows(rows);
    EXPECT_EQ(30, ownedColumns[2]);
    EXPECT_EQ(5, ownedRows[0]);
}

TEST(CorvexCameraParametersTest, AbsentValuesLeaveTheOutputsAlone)
{
    CCorvexCameraParameters parameters;
    float matrix[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(parameters.GetCalibrationMatrix(matrix));
    EXPECT_EQ(9, matrix[0]);
    float l[7] = {};
    EXPECT_FALSE(parameters.GetLensParameters(l[0], l[1], l[2], l[3], l[4], l[5], l[6]));

    parameters.SetLensParameters(kLens);
    ASSERT_TRUE(parameters.GetLensParameters(l[0], l[1], l[2], l[3], l[4], l[5], l[6]));
    EXPECT_EQ(7, l[6]);
}

}  // namespace
