#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "CCorvexBoard.h"
#include "CCorvexCamera.h"
#include "CCorvexCameraParameterCodec.h"
#include "CCorvexManager.h"
#include "CFakeCameraNodes.h"
#include "CFakeCorvexCamera.h"
#include "CCorvexEngineBase.h"
#include "CFilterGraphBase.h"
#include "DeviceTree.h"
#include "Eventually.h"
#include "LogRecorder.h"

namespace {

typedef std::vector<uint8_t> Bytes;
typedef std::vector<std::shared_ptr<ICorvexCamera>> Cameras;
const float kLens[7] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
const float kMatrix[6] = {1.5f, 0.5f, 2.0f, 0.25f, 1.5f, 3.0f};
const uint32_t kYUYV = 0x56595559;

// A camera's parameters with everything the normal mode needs.
CCorvexCameraParameters Complete(unsigned char id)
{
    CCorvexCameraParameters p;
    p.SetCameraID(id);
    p.SetSerialNumber(L"CB01");
    p.SetLensParameters(kLens);
    p.SetCalibrationMatrix(kMatrix);
    const unsigned short columns[3] = {20, 320, 620}, rows[3] = {200, 230, 260};
    p.SetBezelPoints(3, columns, rows);
    p.SetStartRow(190);
    return p;
}

Bytes Encoded(CCorvexCameraParameters p)
{
    CMemoryBufferOutputStream out;
    EXPECT_EQ(S_OK, CCorvexCameraParameterCodec::Encode(&out, &p, 255));
    return Bytes(out.Data(), out.Data() + out.GetSize());
}

std::shared_ptr<CFakeCorvexCamera> FakeCamera(const char* parent, const CCorvexCameraParameters& parameters)
{
    auto camera = std::make_shared<CFakeCorvexCamera>(parent);
    camera->parameters = parameters;
    return camera;
}

CFakeV4L2NodeSetup WithHeights(const std::vector<uint32_t>& heights)
{
    CFakeV4L2NodeSetup setup;
    CFakeV4L2Format yuyv{kYUYV, {}};
    for (uint32_t height : heights)
        yuyv.sizes.push_back({640, height, {{1, 30}}});
    setup.formats = {yuyv};
    return setup;
}

// Two real cameras over fake nodes, each with a parameter record in its flash.
class CorvexBoardCameraTest : public ::testing::Test {
protected:
    std::shared_ptr<ICorvexCamera> AddCamera(const std::string& node, const char* parent,
                                             const CCorvexCameraParameters* parameters,
                                             const CFakeV4L2NodeSetup& setup = CFakeV4L2NodeSetup())
    {
        device.AddNode(node, setup);
        if (parameters)
            device.SeedFlash(node, 2048, Encoded(*parameters));
        return std::make_shared<CCorvexCamera>(node.c_str(), parent, "hub-1");
    }

    CFakeV4L2Device device;
};

TEST_F(CorvexBoardCameraTest, InitializeOrdersTheCamerasByIdAndNamesTheBoardByTheLesserPath)
{
    const struct {
        const char* name;
        unsigned char firstId, secondId;
        HRESULT result;
        int leftIsFirst;  // 1: the array's first camera is the left one, 0: the second, -1: no order
    } cases[] = {
        {"ids 0 and 1", 0, 1, S_OK, 1},
        {"ids 1 and 0", 1, 0, S_OK, 0},
        {"ids 0 and 0", 0, 0, E_UNEXPECTED, -1},
        {"ids 1 and 1", 1, 1, E_UNEXPECTED, -1},
        {"id above 1", 2, 0, E_FAIL, -1},
    };
    int n = 0;
    for (const auto& c : cases) {
        const CCorvexCameraParameters first = Complete(c.firstId), second = Complete(c.secondId);
        const std::string a = "/dev/video" + std::to_string(2 * n), b = "/dev/video" + std::to_string(2 * n + 1);
        ++n;
        Cameras cameras = {AddCamera(a, "CBRD_B000_zz", &first), AddCamera(b, "cbrd_b000_AA", &second)};
        CCorvexBoard board;
        EXPECT_EQ(c.result, board.Initialize(cameras)) << c.name;
        ICorvexCamera* left = nullptr;
        if (c.leftIsFirst < 0) {
            EXPECT_EQ(E_UNEXPECTED, board.GetCamera(0, &left)) << c.name;
            continue;
        }
        ICorvexCamera* right = nullptr;
        ASSERT_EQ(S_OK, board.GetCamera(0, &left)) << c.name;
        ASSERT_EQ(S_OK, board.GetCamera(1, &right)) << c.name;
        EXPECT_EQ(cameras[c.leftIsFirst ? 0 : 1].get(), left) << c.name;
        EXPECT_EQ(cameras[c.leftIsFirst ? 1 : 0].get(), right) << c.name;
        EXPECT_EQ(CAtlString(L"cbrd_b000_AA"), board.GetBoardID()) << c.name;
        ICorvexCamera* none = nullptr;
        EXPECT_EQ(E_UNEXPECTED, board.GetCamera(2, &none)) << c.name;
    }
}

TEST_F(CorvexBoardCameraTest, InitializeReportsUnreadableMemoryAndFirmwareVersions)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    const CCorvexCameraParameters left = Complete(0);
    CFakeV4L2NodeSetup newer;
    newer.firmwareVersion = 0x0A0B0C0D;
    Cameras blank = {AddCamera("/dev/video0", "cbrd_b000_1", &left), AddCamera("/dev/video1", "cbrd_b000_2", nullptr)};
    CCorvexBoard refused;
    EXPECT_EQ(static_cast<HRESULT>(0x8007000B), refused.Initialize(blank)) << "erased flash";
    EXPECT_TRUE(log.Contains(L"Failed to read camera memory. hr = 0x8007000b"));

    const CCorvexCameraParameters right = Complete(1);
    Cameras cameras = {AddCamera("/dev/video2", "cbrd_b000_3", &right, newer),
                       AddCamera("/dev/video3", "cbrd_b000_4", &left)};
    CCorvexBoard board;
    ASSERT_EQ(S_OK, board.Initialize(cameras));
    EXPECT_TRUE(log.Contains(L"Left Camera Firmware application version 0.1.2.3"));
    EXPECT_TRUE(log.Contains(L"Right Camera Firmware application version a.b.c.d"));
    EXPECT_EQ(S_OK, CCorvexBoard().Initialize(cameras)) << "a second board over the same cameras";
    EXPECT_EQ(E_UNEXPECTED, CCorvexBoard().Initialize({cameras[0]}));
}

TEST(CorvexBoardModeTest, CheckOperatingModeTakesTheWeakerCamera)
{
    const auto complete = [](unsigned char id) { return Complete(id); };
    const auto without = [](unsigned char id, const char* what) {
        CCorvexCameraParameters p = Complete(id);
        const std::string w = what;
        if (w == "lens value 0") {
            float lens[7] = {1, 2, 3, 0.0f, 5, 6, 7};
            p.SetLensParameters(lens);
        } else if (w == "no lens") {
            p = CCorvexCameraParameters();
            p.SetCameraID(id);
        } else if (w == "matrix value 0") {
            float matrix[6] = {1, 2, 3, 4, 0.0f, 6};
            p.SetCalibrationMatrix(matrix);
        } else if (w == "no matrix") {
            CCorvexCameraParameters q;
            q.SetCameraID(id);
            q.SetLensParameters(kLens);
            const unsigned short columns[3] = {20, 320, 620}, rows[3] = {200, 230, 260};
            q.SetBezelPoints(3, columns, rows);
            p = q;
        } else if (w == "no bezel points") {
            p.SetBezelPoints(0, nullptr, nullptr);
        } else if (w == "bezel x 0") {
            const unsigned short columns[3] = {20, 0, 620}, rows[3] = {200, 230, 260};
            p.SetBezelPoints(3, columns, rows);
        } else if (w == "bezel y 0") {
            const unsigned short columns[3] = {20, 320, 620}, rows[3] = {0, 0, 0};
            p.SetBezelPoints(3, columns, rows);
        }
        return p;
    };
    const struct {
        const char* left;
        const char* right;
        int mode;
    } cases[] = {
        {"", "", CCorvexBoard::OPERATING_MODE_NORMAL},
        {"", "no matrix", CCorvexBoard::OPERATING_MODE_DEFAULT},
        {"matrix value 0", "", CCorvexBoard::OPERATING_MODE_DEFAULT},
        {"", "lens value 0", CCorvexBoard::OPERATING_MODE_NONE},
        {"no lens", "no matrix", CCorvexBoard::OPERATING_MODE_NONE},
        {"no bezel points", "", CCorvexBoard::OPERATING_MODE_NORMAL},
        {"bezel y 0", "", CCorvexBoard::OPERATING_MODE_NORMAL},
        {"", "bezel x 0", CCorvexBoard::OPERATING_MODE_DEFAULT},
    };
    for (const auto& c : cases) {
        CCorvexBoard board;
        ASSERT_EQ(S_OK, board.Initialize({FakeCamera("p0", *c.left ? without(0, c.left) : complete(0)),
                                          FakeCamera("p1", *c.right ? without(1, c.right) : complete(1))}));
        board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_CALIBRATION);
        board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_FULL_VIEW);
        EXPECT_EQ(c.mode, board.CheckOperatingMode()) << c.left << " / " << c.right;
        EXPECT_EQ(c.mode, board.GetOperatingMode()) << "the whole word: " << c.left << " / " << c.right;
    }
    CCorvexBoard empty;
    empty.SetOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL);
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_NONE, empty.CheckOperatingMode()) << "no cameras";
}

TEST(CorvexBoardModeTest, FlagsAndFixedValues)
{
    EXPECT_EQ(1, CCorvexBoard::OPERATING_MODE_DEFAULT);
    EXPECT_EQ(2, CCorvexBoard::OPERATING_MODE_NORMAL);
    EXPECT_EQ(4, CCorvexBoard::OPERATING_MODE_CALIBRATION);
    EXPECT_EQ(8, CCorvexBoard::OPERATING_MODE_FULL_VIEW);
    EXPECT_EQ(16, CCorvexBoard::OPERATING_MODE_NORMAL_VIEW);
    EXPECT_EQ(1, CCorvexBoard::FILTER_GRAPH_TYPE_IMP);
    EXPECT_EQ(2, CCorvexBoard::FILTER_GRAPH_TYPE_VIEW);
    CCorvexBoard board;
    board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL);
    board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW);
    board.ClearOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL);
    EXPECT_FALSE(board.IsOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL));
    EXPECT_TRUE(board.IsOperatingMode(static_cast<CCorvexBoard::OPERATING_MODE>(
        CCorvexBoard::OPERATING_MODE_NORMAL | CCorvexBoard::OPERATING_MODE_NORMAL_VIEW)));
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW, board.GetOperatingMode());
}

TEST_F(CorvexBoardCameraTest, VideoWindowsAndStartRows)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    const CCorvexCameraParameters left = Complete(0), right = Complete(1);
    CCorvexBoard board;
    ASSERT_EQ(S_OK, board.Initialize({AddCamera("/dev/video0", "p0", &left, WithHeights({120, 64, 80, 480, 80})),
                                      AddCamera("/dev/video1", "p1", &right, WithHeights({64, 480}))}));
    const struct {
        unsigned char camera;
        unsigned short first, last;
        HRESULT result;
        unsigned short height;
    } windows[] = {
        {0, 200, 260, S_OK, 80},    // 80 > 79, the first 80 wins
        {0, 200, 244, S_OK, 64},    // 64 > 63
        {0, 200, 245, S_OK, 80},    // 64 is not above 64
        {0, 0, 200, E_UNEXPECTED, 480},  // 480 is never chosen
        {1, 200, 260, E_UNEXPECTED, 480},
        {1, 260, 200, S_OK, 64},    // rows the wrong way round count as signed
    };
    for (const auto& w : windows) {
        CFilterGraphData::CVideoFormat format;
        EXPECT_EQ(w.result, board.ChooseVideoWindow(w.camera, &format, L"YUY2", w.first, w.last))
            << w.first << ".." << w.last;
        EXPECT_EQ(w.height, format.m_height) << w.first << ".." << w.last;
    }
    EXPECT_TRUE(log.Contains(L"Error: (0x8000ffff). Unable to find appropriate Video format."));

    // The least format is listed on the video descriptor, open while the graph runs.
    ICorvexCamera* left0 = nullptr;
    ASSERT_EQ(S_OK, board.GetCamera(0, &left0));
    left0->OpenDevice();
    CFilterGraphData::CVideoFormat least;
    ASSERT_EQ(S_OK, board.ChooseMinVideoFormat(0, &least, L"YUY2"));
    EXPECT_EQ(64, least.m_height);
    CFilterGraphData::CVideoFormat none;
    EXPECT_EQ(S_OK, board.ChooseMinVideoFormat(0, &none, L"MJPEG")) << "none listed is still success";
    EXPECT_EQ(480, none.m_height);
    left0->CloseDevice();

    // Before any full-image start the calibration window is 0 rows: rows move down by 240.
    unsigned short rows[3] = {50, 60, 70};
    unsigned short startRow = 0;
    ASSERT_EQ(S_OK, board.CalculateStartRow(0, L"YUY2", 3, rows, startRow));
    EXPECT_EQ((std::vector<unsigned short>{290, 300, 310}), std::vector<unsigned short>(rows, rows + 3));
    EXPECT_EQ(290 - (290 + 64 - 310) / 2, startRow);
    unsigned short far[3] = {0, 100, 200};
    startRow = 7;
    EXPECT_EQ(E_UNEXPECTED, board.CalculateStartRow(0, L"YUY2", 3, far, startRow)) << "no window fits";
    EXPECT_EQ(7, startRow);
}

TEST_F(CorvexBoardCameraTest, StartRowFailsWhenTheWindowIsTallerThanTheLastRow)
{
    const CCorvexCameraParameters left = Complete(0), right = Complete(1);
    CCorvexBoard board;
    ASSERT_EQ(S_OK, board.Initialize({AddCamera("/dev/video0", "p0", &left, WithHeights({400, 480})),
                                      AddCamera("/dev/video1", "p1", &right)}));
    unsigned short rows[2] = {10, 20};  // 250 and 260 on the sensor; 400 rows are too many
    unsigned short startRow = 9;
    EXPECT_EQ(E_FAIL, board.CalculateStartRow(0, L"YUY2", 2, rows, startRow));
    EXPECT_EQ(9, startRow);
}

TEST(CorvexBoardStartTest, RefusalsBeforeAnyGraph)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    CCorvexBoard board;
    ASSERT_EQ(S_OK, board.Initialize({FakeCamera("p0", Complete(0)), FakeCamera("p1", Complete(1))}));
    CAtlArray<CFilterGraphData> one;
    one.Add(CFilterGraphData());
    EXPECT_EQ(E_UNEXPECTED, board.Start(nullptr, CCorvexBoard::OPERATING_MODE_NORMAL, one,
                                        CCorvexBoard::FILTER_GRAPH_TYPE_IMP));
    CAtlArray<CFilterGraphData> two;
    two.Add(CFilterGraphData());
    two.Add(CFilterGraphData());
    EXPECT_EQ(E_FAIL, board.Start(nullptr, CCorvexBoard::OPERATING_MODE_NONE, two, CCorvexBoard::FILTER_GRAPH_TYPE_IMP));
    EXPECT_TRUE(log.Contains(L"Error: (0x80004005). Either Camera Doesn't Exist or Invalid Lens Paramters"));
    EXPECT_EQ(E_FAIL, board.Start(nullptr, CCorvexBoard::OPERATING_MODE_FULL_VIEW, two,
                                  CCorvexBoard::FILTER_GRAPH_TYPE_IMP))
        << "no graph for a view mode in an image-processing graph";
    EXPECT_EQ(nullptr, board.GetFilterGraph());
    EXPECT_EQ(E_FAIL, board.Stop()) << "no graph to stop";
    EXPECT_EQ(2u, two.GetCount());

    CCorvexBoard lonely;
    EXPECT_EQ(E_UNEXPECTED, lonely.Start(nullptr, CCorvexBoard::OPERATING_MODE_NORMAL, two,
                                         CCorvexBoard::FILTER_GRAPH_TYPE_IMP))
        << "no cameras";
}

TEST(CorvexBoardStartTest, CapturesOnlyFromCameraZeroOrOne)
{
    CCorvexBoard board;
    unsigned short width = 0, height = 0;
    unsigned char* image = nullptr;
    EXPECT_EQ(E_INVALIDARG, board.CaptureImage(2, width, height, &image));
    EXPECT_EQ(E_INVALIDARG, board.CaptureImage(3, width, height, &image));
    EXPECT_EQ(E_FAIL, board.CaptureImage(1, width, height, &image)) << "no engine before Start";
    EXPECT_EQ(nullptr, image);
    unsigned short four[2] = {};
    EXPECT_EQ(E_FAIL, board.SetCroppingWindow(four, four, four, four)) << "no engine before Start";
}

class RecordingSettings : public ICorvexSettingsReader {
public:
    int GetBoardIntSetting(SETTING setting) override
    {
        asked.push_back(setting);
        return setting == SETTING_CALIBRATION_TYPE ? 1 : 45;
    }
    std::vector<int> asked;
};

TEST(CorvexBoardStartTest, SettingsComeFromTheReaderOrAreZero)
{
    CCorvexBoard board;
    EXPECT_EQ(0, board.ReadBoardSetting(ICorvexSettingsReader::SETTING_CALIBRATION_TYPE));
    EXPECT_EQ(0, board.ReadBoardSetting(ICorvexSettingsReader::SETTING_DIFFERENCE_THRESHOLD));
    RecordingSettings settings;
    board.SetSettingsReader(&settings);
    EXPECT_EQ(1, board.ReadBoardSetting(ICorvexSettingsReader::SETTING_CALIBRATION_TYPE));
    EXPECT_EQ(45, board.ReadBoardSetting(ICorvexSettingsReader::SETTING_DIFFERENCE_THRESHOLD));
    EXPECT_EQ((std::vector<int>{58, 59}), settings.asked);
}

// Starting over real cameras on fake nodes: the set-up of each mode reaches the cameras, the
// descriptions handed back and the log.
class CorvexBoardSetUpTest : public CorvexBoardCameraTest {
protected:
    void Make(const CFakeV4L2NodeSetup& setup = WithHeights({256, 40, 80}))
    {
        left = Complete(0);
        right = Complete(1);
        ASSERT_EQ(S_OK, board.Initialize({AddCamera("/dev/video0", "p0", &left, setup),
                                          AddCamera("/dev/video1", "p1", &right, setup)}));
    }
    static void Empty(CAtlArray<CFilterGraphData>& two)
    {
        two.RemoveAll();
        two.Add(CFilterGraphData());
        two.Add(CFilterGraphData());
    }
    unsigned short StartRowOf(unsigned char index)
    {
        ICorvexCamera* camera = nullptr;
        EXPECT_EQ(S_OK, board.GetCamera(index, &camera));
        unsigned short row = 0;
        EXPECT_EQ(S_OK, camera->GetStartRow(row));
        return row;
    }

    CCorvexCameraParameters left, right;
    CCorvexBoard board;
};

TEST_F(CorvexBoardSetUpTest, FullImageModesTakeCentredWindowsAndLogTheDefaultState)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    Make();
    const struct {
        int mode;
        const wchar_t* line;
    } cases[] = {
        {CCorvexBoard::OPERATING_MODE_DEFAULT,
         L"Mode:DEFAULT(Format:YUY2, Framerate:10, Start Row(CL:112, CR:112), Window(CL:256,CR:256)"},
        {CCorvexBoard::OPERATING_MODE_CALIBRATION,
         L"Mode:CALIBRATION(Format:YUY2, Framerate:10, Start Row(CL:112, CR:112), Window(CL:256,CR:256)"},
        {CCorvexBoard::OPERATING_MODE_DEFAULT | CCorvexBoard::OPERATING_MODE_NORMAL,
         L"Mode:CALIBRATION(Format:YUY2, Framerate:10, Start Row(CL:112, CR:112), Window(CL:256,CR:256)"},
    };
    for (const auto& c : cases) {
        CAtlArray<CFilterGraphData> graphs;
        Empty(graphs);
        ASSERT_EQ(S_OK, board.Start(nullptr, static_cast<CCorvexBoard::OPERATING_MODE>(c.mode), graphs,
                                    CCorvexBoard::FILTER_GRAPH_TYPE_IMP))
            << c.mode;
        ASSERT_EQ(2u, graphs.GetCount());
        const CFilterGraphData::CVideoFormat full(640, 256, 30, L"YUY2");
        for (unsigned char i = 0; i < 2; ++i) {
            EXPECT_EQ(full, *graphs[i].GetVideoFormat()) << c.mode;
            ICorvexCamera* camera = nullptr;
            ASSERT_EQ(S_OK, board.GetCamera(i, &camera));
            EXPECT_EQ(full, *camera->GetFilterGraphData()->GetVideoFormat()) << c.mode;
            EXPECT_EQ(112, StartRowOf(i)) << c.mode;
        }
        EXPECT_TRUE(log.Contains(c.line)) << c.mode;
        EXPECT_TRUE(log.Contains(L"Veraze Algorithm:Standard"));
        EXPECT_NE(nullptr, board.GetFilterGraph());
        EXPECT_NE(nullptr, board.GetImPEngine());
        EXPECT_EQ(S_OK, board.Stop()) << c.mode;
    }
    // The calibration window is now 256 rows: rows 50, 60, 70 are sensor rows 162 to 182, and
    // the 40-row window centred on them starts at 152.
    unsigned short rows[3] = {50, 60, 70};
    unsigned short startRow = 0;
    ASSERT_EQ(S_OK, board.CalculateStartRow(0, L"YUY2", 3, rows, startRow));
    EXPECT_EQ((std::vector<unsigned short>{162, 172, 182}), std::vector<unsigned short>(rows, rows + 3));
    EXPECT_EQ(152, startRow);
}

TEST_F(CorvexBoardSetUpTest, NormalModeTakesTheLeastWindowAroundTheBezelAndTheStoredStartRow)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    Make();
    RecordingSettings settings;
    board.SetSettingsReader(&settings);
    CAtlArray<CFilterGraphData> graphs;
    Empty(graphs);
    ASSERT_EQ(S_OK, board.Start(nullptr, CCorvexBoard::OPERATING_MODE_NORMAL, graphs,
                                CCorvexBoard::FILTER_GRAPH_TYPE_IMP));
    const CFilterGraphData::CVideoFormat strip(640, 80, 30, L"YUY2");  // rows 200..260 need 80
    EXPECT_EQ(strip, *graphs[0].GetVideoFormat());
    EXPECT_EQ(strip, *graphs[1].GetVideoFormat());
    EXPECT_EQ(190, StartRowOf(0));
    EXPECT_EQ(190, StartRowOf(1));
    EXPECT_TRUE(log.Contains(L"Mode:NORMAL(Bezel Points:left camera:((20,200),(320,230),(620,260))"));
    EXPECT_TRUE(log.Contains(L"Mode:NORMAL(Format:YUY2, Framerate:60, StartRow(CL:190, CR:190), Window(CL:80,CR:80)"));
    // The engine reads its threshold (59); the calibration type is read for full images only.
    EXPECT_EQ((std::vector<int>{59}), settings.asked);
    EXPECT_EQ(S_OK, board.Stop());

    ASSERT_EQ(S_OK, board.Start(nullptr, CCorvexBoard::OPERATING_MODE_CALIBRATION, graphs,
                                CCorvexBoard::FILTER_GRAPH_TYPE_IMP));
    EXPECT_EQ((std::vector<int>{59, 58, 59}), settings.asked);
    EXPECT_EQ(1, board.GetCalibrationType());
    EXPECT_TRUE(log.Contains(L"Veraze Algorithm:Advanced"));
    EXPECT_EQ(S_OK, board.Stop());
}

TEST_F(CorvexBoardSetUpTest, ANormalSetUpThatFailsHandsBackWhatItGotAndDoesNotStart)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    Make();
    ICorvexCamera* camera = nullptr;
    ASSERT_EQ(S_OK, board.GetCamera(1, &camera));
    const unsigned short columns[2] = {20, 620}, rows[2] = {200, 260};
    camera->GetCameraParameters().SetBezelPoints(2, columns, rows);
    CAtlArray<CFilterGraphData> graphs;
    Empty(graphs);
    EXPECT_EQ(E_UNEXPECTED,
              board.Start(nullptr, CCorvexBoard::OPERATING_MODE_NORMAL, graphs, CCorvexBoard::FILTER_GRAPH_TYPE_IMP))
        << "a camera naming no format cannot be built into the graph";
    EXPECT_TRUE(log.Contains(L"Error: (0x8000ffff). The number of Bezel Points is invalid."));
    EXPECT_TRUE(log.Contains(L"Error: (0x8000ffff). Is not supported Video Format"));
    ASSERT_EQ(2u, graphs.GetCount());
    EXPECT_EQ(80, graphs[0].GetVideoFormat()->m_height) << "camera 0 was set up";
    EXPECT_EQ(0, graphs[1].GetVideoFormat()->m_height) << "camera 1 names no format";
    EXPECT_FALSE(device.Record("/dev/video0").streaming);
    EXPECT_FALSE(device.Record("/dev/video1").streaming);
    board.Stop();
}

TEST_F(CorvexBoardSetUpTest, AFullImageModeOnCamerasWithoutTheFullWindowDoesNotStart)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    Make(WithHeights({40, 80}));
    CAtlArray<CFilterGraphData> graphs;
    Empty(graphs);
    EXPECT_EQ(E_UNEXPECTED, board.Start(nullptr, CCorvexBoard::OPERATING_MODE_DEFAULT, graphs,
                                        CCorvexBoard::FILTER_GRAPH_TYPE_IMP));
    EXPECT_TRUE(log.Contains(L"Error: (0x8000ffff). Is not supported Video Format"));
    EXPECT_FALSE(device.Record("/dev/video0").streaming);
    EXPECT_FALSE(board.GetFilterGraph()->isRunning());
    board.Stop();
}

// A board whose engine counts the frame pairs it is handed.
class CPairCountingBoard : public CCorvexBoard {
public:
    std::atomic<int> pairs{0};

protected:
    class CCountingEngine : public CCorvexEngineBase {
    public:
        explicit CCountingEngine(std::atomic<int>& pairs) : m_pairs(pairs) {}
        HRESULT EngineProcessing(unsigned char**, unsigned short*, unsigned short*) override
        {
            ++m_pairs;
            return S_OK;
        }

    private:
        std::atomic<int>& m_pairs;
    };
    CCorvexEngineBase* CreateEngine(FILTER_GRAPH_TYPE, int) override { return new CCountingEngine(pairs); }
};

TEST_F(CorvexBoardCameraTest, TwoBoardsOnTwoThreadsGetTheirOwnFrames)
{
    const CCorvexCameraParameters left = Complete(0), right = Complete(1);
    CPairCountingBoard boards[2];
    const char* nodes[2][2] = {{"/dev/video0", "/dev/video1"}, {"/dev/video2", "/dev/video3"}};
    for (int b = 0; b < 2; ++b)
        ASSERT_EQ(S_OK, boards[b].Initialize({AddCamera(nodes[b][0], b ? "q0" : "p0", &left),
                                              AddCamera(nodes[b][1], b ? "q1" : "p1", &right)}));
    for (auto& board : boards) {
        CAtlArray<CFilterGraphData> graphs;
        graphs.Add(CFilterGraphData());
        graphs.Add(CFilterGraphData());
        board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT);  // as the caller does
        ASSERT_EQ(S_OK, board.Start(nullptr, CCorvexBoard::OPERATING_MODE_DEFAULT, graphs,
                                    CCorvexBoard::FILTER_GRAPH_TYPE_IMP));
    }
    const int kPairs[2] = {12, 7};
    std::atomic<bool> delivered[2] = {{true}, {true}};
    // Each frame is captured once the previous one of that board was dequeued.
    const auto feed = [&](int b) {
        for (int n = 0; n < 2 * kPairs[b]; ++n) {
            const char* node = nodes[b][n % 2];
            const int before = device.Record(node).dequeued;
            if (!zbtest::Eventually([&] { return device.Capture(node, n, 1, n); }, 10000) ||
                !zbtest::Eventually([&] { return device.Record(node).dequeued > before; }, 10000)) {
                delivered[b] = false;
                return;
            }
        }
    };
    std::thread first(feed, 0), second(feed, 1);
    first.join();
    second.join();
    for (int b = 0; b < 2; ++b) {
        ASSERT_TRUE(delivered[b]) << "board " << b;
        EXPECT_TRUE(zbtest::Eventually([&] { return boards[b].pairs.load() == kPairs[b]; }, 10000))
            << "board " << b << " got " << boards[b].pairs.load();
        EXPECT_EQ(S_OK, boards[b].Stop());
    }
    EXPECT_EQ(kPairs[0], boards[0].pairs.load());
    EXPECT_EQ(kPairs[1], boards[1].pairs.load());
}

// The system's engine over a fake sysfs tree and fake nodes makes real boards, which read the
// settings through the manager's reader.
TEST(CorvexSystemBoardTest, ManagerMakesInitialisedBoardsWithItsSettingsReader)
{
    zbtest::CDeviceTree tree;
    CFakeCameraSysfs sysfs{tree};
    CFakeV4L2Device nodes;
    const struct {
        const char* video;
        const char* port;
        const char* serial;
        unsigned char id;
    } cameras[] = {{"video0", "1-1.1", "cb71", 1}, {"video1", "1-1.2", "cb70", 0}, {"video2", "1-2.1", "cb72", 0}};
    for (const auto& c : cameras) {
        CFakeCameraSysfs::Camera camera;
        camera.video = c.video;
        camera.hub = std::string(c.port).substr(0, 3);
        camera.port = c.port;
        camera.serial = c.serial;
        sysfs.AddCamera(camera);
        const std::string node = std::string("/dev/") + c.video;
        nodes.AddNode(node);
        nodes.SeedFlash(node, 2048, Encoded(Complete(c.id)));
    }
    RecordingSettings settings;
    CCorvexManager manager;
    manager.SetSettingsReader(&settings);
    ASSERT_EQ(S_OK, manager.CreateBoard("0B8C_B000_CB71"));
    CCorvexBoard* board = manager.GetBoard("0b8c_b000_cb70");
    ASSERT_NE(nullptr, board) << "named by the lesser parent path";
    ICorvexCamera* left = nullptr;
    ASSERT_EQ(S_OK, board->GetCamera(0, &left));
    CAtlStringA path;
    left->GetDevicePath(path);
    EXPECT_EQ(CAtlStringA("/dev/video1"), path) << "the camera with id 0 is the left one";
    EXPECT_EQ(CCorvexBoard::OPERATING_MODE_NORMAL, board->CheckOperatingMode());
    EXPECT_EQ(1, board->ReadBoardSetting(ICorvexSettingsReader::SETTING_CALIBRATION_TYPE));

    EXPECT_EQ(E_NOINTERFACE, manager.CreateBoard("0b8c_b000_cb72")) << "alone on its hub";
    EXPECT_EQ(1, manager.GetNumberOfBoards());
}

}  // namespace
