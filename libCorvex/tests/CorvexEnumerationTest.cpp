#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CCorvexManager.h"
#include "CFakeCameraNodes.h"
#include "CFakeCorvexBoard.h"
#include "DeviceTree.h"
#include "LogRecorder.h"

namespace {

// The system's camera enumeration, with boards that only keep their cameras.
class CSysfsCamerasEngine : public ICorvexEngine {
public:
    HRESULT EnumerateCameras(std::vector<std::shared_ptr<ICorvexCamera>>& cameras) override
    {
        return SystemCorvexEngine().EnumerateCameras(cameras);
    }
    std::unique_ptr<CCorvexBoard> MakeBoard(const CAtlString& id,
                                            const std::vector<std::shared_ptr<ICorvexCamera>>& cameras) override
    {
        if (failMakeBoard)
            return nullptr;
        return std::make_unique<CFakeCorvexBoard>(id, cameras);
    }
    bool failMakeBoard = false;
};

class CorvexEnumerationTest : public ::testing::Test {
protected:
    void SetUp() override { manager.SetEngine(&engine); }

    void AddCamera(const std::string& video, const std::string& hub, const std::string& port,
                   const std::string& serial, const std::string& vendor = "0b8c", const std::string& product = "b000")
    {
        CFakeCameraSysfs::Camera camera;
        camera.video = video;
        camera.hub = hub;
        camera.port = port;
        camera.serial = serial;
        camera.idVendor = vendor;
        camera.idProduct = product;
        sysfs.AddCamera(camera);
    }

    std::vector<std::shared_ptr<ICorvexCamera>> Enumerate(HRESULT& result)
    {
        std::vector<std::shared_ptr<ICorvexCamera>> cameras;
        result = manager.EnumerateCorvexCameras(cameras);
        return cameras;
    }

    static std::string Text(ICorvexCamera& camera, HRESULT (ICorvexCamera::*get)(CAtlStringA&))
    {
        CAtlStringA text;
        EXPECT_EQ(S_OK, (camera.*get)(text));
        return std::string(static_cast<const char*>(text));
    }

    static std::string BoardCameraPath(CCorvexBoard& board, unsigned char index)
    {
        ICorvexCamera* camera = nullptr;
        if (FAILED(board.GetCamera(index, &camera)) || !camera)
            return "";
        return Text(*camera, &ICorvexCamera::GetParentDevicePath);
    }

    zbtest::CDeviceTree tree;
    CFakeCameraSysfs sysfs{tree};
    CFakeV4L2Device nodes;  // the cameras open their nodes; none is answered here
    CSysfsCamerasEngine engine;
    CCorvexManager manager;
};

TEST_F(CorvexEnumerationTest, ReadsEachMakerCameraFromItsUsbDeviceAndHub)
{
    AddCamera("video0", "1-1", "1-1.1", " 12-34 ");
    AddCamera("video1", "1-1", "1-1.2", "cafe", "046d", "0825");  // a webcam
    AddCamera("video2", "1-1", "1-1.3", "77", "0B8C", "B000");    // upper-case attributes
    AddCamera("video3", "1-1", "1-1.4", "");                      // no serial
    sysfs.AddDanglingEntry("video4");

    HRESULT result = E_FAIL;
    std::vector<std::shared_ptr<ICorvexCamera>> cameras = Enumerate(result);
    EXPECT_EQ(S_OK, result);
    ASSERT_EQ(2u, cameras.size());
    std::vector<std::string> devices, parents;
    for (auto& camera : cameras) {
        devices.push_back(Text(*camera, &ICorvexCamera::GetDevicePath));
        parents.push_back(Text(*camera, &ICorvexCamera::GetParentDevicePath));
        EXPECT_EQ(sysfs.HubPath("1-1"), Text(*camera, &ICorvexCamera::GetGrandparentHubInstanceID));
    }
    std::sort(devices.begin(), devices.end());
    std::sort(parents.begin(), parents.end());
    EXPECT_EQ((std::vector<std::string>{"/dev/video0", "/dev/video2"}), devices);
    EXPECT_EQ((std::vector<std::string>{"0B8C_B000_77", "0b8c_b000_12-34"}), parents);
}

TEST_F(CorvexEnumerationTest, FailsWithoutMakerCameras)
{
    struct Case {
        const char* name;
        bool addWebcam;
    };
    const Case cases[] = {{"empty class", false}, {"only a webcam", true}};
    for (const Case& c : cases) {
        zbtest::CDeviceTree local;
        CFakeCameraSysfs localSysfs(local);
        if (c.addWebcam) {
            CFakeCameraSysfs::Camera webcam;
            webcam.video = "video0";
            webcam.hub = "1-1";
            webcam.port = "1-1.1";
            webcam.idVendor = "046d";
            localSysfs.AddCamera(webcam);
        }
        HRESULT result = S_OK;
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(Enumerate(result).empty()) << c.name;
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(E_FAIL, result) << c.name;
        EXPECT_EQ(c.addWebcam ? "" : "No device found with video4linux capability\n", printed) << c.name;
    }
}

TEST(CorvexEnumerationWithoutClassTest, FailsWhenTheVideoClassIsMissing)
{
    zbtest::CDeviceTree tree;  // no /sys/class/video4linux
    CCorvexManager manager;
    std::vector<std::shared_ptr<ICorvexCamera>> cameras;
    EXPECT_EQ(E_FAIL, manager.EnumerateCorvexCameras(cameras));
    EXPECT_EQ(E_FAIL, manager.EnumerateBoards());
    EXPECT_EQ(0, manager.GetNumberOfBoards());
}

TEST_F(CorvexEnumerationTest, PairsCamerasByHubAndDiscardsTheOddOne)
{
    AddCamera("video0", "1-1", "1-1.1", "b1");
    AddCamera("video1", "1-2", "1-2.1", "c1");  // alone on its hub
    AddCamera("video2", "1-1", "1-1.2", "a1");
    AddCamera("video3", "1-3", "1-3.1", "d2");
    AddCamera("video4", "1-3", "1-3.2", "D1");

    ASSERT_EQ(S_OK, manager.EnumerateBoards());
    ASSERT_EQ(2, manager.GetNumberOfBoards());
    std::vector<std::wstring> ids;
    for (unsigned short n = 1; n <= manager.GetNumberOfBoards(); ++n)
        ids.push_back(static_cast<const wchar_t*>(manager.GetBoard(n)->GetBoardID()));
    std::sort(ids.begin(), ids.end());
    // The lower parent path of each pair, without regard to case.
    EXPECT_EQ((std::vector<std::wstring>{L"0b8c_b000_D1", L"0b8c_b000_a1"}), ids);
    EXPECT_EQ(nullptr, manager.GetBoard(static_cast<unsigned short>(0)));
    EXPECT_EQ(nullptr, manager.GetBoard(static_cast<unsigned short>(3)));

    EXPECT_EQ(E_NOINTERFACE, manager.CreateBoard("0b8c_b000_c1"));
    EXPECT_EQ(nullptr, manager.GetBoard("0b8c_b000_c1"));
}

TEST_F(CorvexEnumerationTest, CreatesTheBoardOfAnIdInAnyLetterCase)
{
    AddCamera("video0", "1-1", "1-1.1", "ab");
    AddCamera("video1", "1-2", "1-2.1", "zz");
    AddCamera("video2", "1-1", "1-1.2", "cd");

    ASSERT_EQ(S_OK, manager.CreateBoard("0B8C_B000_CD"));
    CCorvexBoard* board = manager.GetBoard("0b8c_b000_cd");
    ASSERT_NE(nullptr, board);
    EXPECT_EQ(board, manager.GetBoard("0B8C_b000_Cd"));
    // The chosen camera first, its partner on the same hub second.
    EXPECT_EQ("0b8c_b000_cd", BoardCameraPath(*board, 0));
    EXPECT_EQ("0b8c_b000_ab", BoardCameraPath(*board, 1));

    EXPECT_EQ(E_INVALIDARG, manager.CreateBoard("0b8c_b000_none"));
    EXPECT_EQ(1, manager.GetNumberOfBoards());
}

TEST_F(CorvexEnumerationTest, CreateBoardFailures)
{
    struct Case {
        const char* name;
        int cameras;  // on one hub
        bool failMakeBoard;
        HRESULT expected;
    };
    const Case cases[] = {
        {"no camera", 0, false, E_FAIL},
        {"one camera", 1, false, E_FAIL},
        {"board cannot be made", 2, true, E_FAIL},
    };
    for (const Case& c : cases) {
        zbtest::CDeviceTree local;
        CFakeCameraSysfs localSysfs(local);
        for (int i = 0; i < c.cameras; ++i) {
            CFakeCameraSysfs::Camera camera;
            camera.video = "video" + std::to_string(i);
            camera.hub = "1-1";
            camera.port = "1-1." + std::to_string(i + 1);
            camera.serial = "s" + std::to_string(i);
            localSysfs.AddCamera(camera);
        }
        engine.failMakeBoard = c.failMakeBoard;
        EXPECT_EQ(c.expected, manager.CreateBoard("0b8c_b000_s0")) << c.name;
        EXPECT_EQ(0, manager.GetNumberOfBoards()) << c.name;
    }
}

TEST_F(CorvexEnumerationTest, DestroyingTheFirstBoardKeepsTheSecond)
{
    AddCamera("video0", "1-1", "1-1.1", "a1");
    AddCamera("video1", "1-1", "1-1.2", "a2");
    AddCamera("video2", "1-2", "1-2.1", "b1");
    AddCamera("video3", "1-2", "1-2.2", "b2");
    ASSERT_EQ(S_OK, manager.CreateBoard("0b8c_b000_a1"));
    ASSERT_EQ(S_OK, manager.CreateBoard("0b8c_b000_b1"));

    manager.DestroyBoard("0B8C_B000_A1");
    ASSERT_EQ(1, manager.GetNumberOfBoards());
    EXPECT_EQ(manager.GetBoard("0b8c_b000_b1"), manager.GetBoard(static_cast<unsigned short>(1)));
    manager.DestroyBoard("0b8c_b000_none");
    EXPECT_EQ(1, manager.GetNumberOfBoards());
    manager.ClearBoards();
    EXPECT_EQ(0, manager.GetNumberOfBoards());
}

TEST_F(CorvexEnumerationTest, EnumerateBoardsLogsWhyItFails)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    AddCamera("video0", "1-1", "1-1.1", "a1");
    EXPECT_EQ(E_UNEXPECTED, manager.EnumerateBoards());
    AddCamera("video1", "1-1", "1-1.2", "a2");
    engine.failMakeBoard = true;
    EXPECT_EQ(E_UNEXPECTED, manager.EnumerateBoards());

    std::vector<zbtest::CLogRecorder::Line> lines = log.Lines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(L"Error: (0x8000ffff). The number of W510 cameras is less than required", lines[0].text);
    EXPECT_EQ(L"Error: (0x8000ffff). Fail to create a board instance", lines[1].text);
    EXPECT_EQ(L"libCorvex/release/CorvexManager", lines[0].file);
    EXPECT_EQ(1, lines[0].level);
    EXPECT_EQ(0, manager.GetNumberOfBoards());
}

}  // namespace
