#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <future>
#include <limits>
#include <vector>

#include "CCorvexEngineBase.h"
#include "CCorvexManager.h"
#include "CImPData.h"
#include "CTriangulation.h"
#include "Eventually.h"
#include "LogRecorder.h"
#include "ThreadWaits.h"

namespace {

// Answers one value for setting 59 and counts what it is asked.
class CThresholdSetting : public ICorvexSettingsReader {
public:
    explicit CThresholdSetting(int value) : m_value(value) {}
    int GetBoardIntSetting(SETTING setting) override
    {
        asked.push_back(setting);
        return setting == SETTING_DIFFERENCE_THRESHOLD ? m_value : -1;
    }
    std::vector<int> asked;

private:
    int m_value;
};

TEST(CorvexEngineThresholdTest, SettingWithinTwentyToSixtyIsKeptOtherwiseForty)
{
    const struct {
        int setting;
        int threshold;
    } cases[] = {{20, 20}, {60, 60}, {45, 45}, {19, 40}, {61, 40}, {0, 40}, {-5, 40}, {INT_MIN, 40}, {INT_MAX, 40}};
    for (const auto& c : cases) {
        zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
        CThresholdSetting settings(c.setting);
        CCorvexEngineBase engine(&settings);
        EXPECT_EQ(c.threshold, engine.GetThreshold()) << c.setting;
        EXPECT_EQ(std::vector<int>{59}, settings.asked) << c.setting;
        const std::vector<zbtest::CLogRecorder::Line> lines = log.Lines();
        ASSERT_EQ(1u, lines.size()) << c.setting;
        EXPECT_EQ(L"libCorvex/release/CorvexEngine", lines[0].file);
        EXPECT_EQ(63u, lines[0].line);
        EXPECT_EQ(1, lines[0].level);
        EXPECT_EQ(L"Threshold: " + std::to_wstring(c.threshold), lines[0].text);
    }
}

TEST(CorvexEngineThresholdTest, WithoutReaderTheThresholdIsFortyAndNothingIsSet)
{
    CCorvexEngineBase engine;
    EXPECT_EQ(40, engine.GetThreshold());
    EXPECT_EQ(nullptr, engine.GetCallBackInterface());
    ASSERT_NE(nullptr, engine.GetImPData(0));
    ASSERT_NE(nullptr, engine.GetImPData(1));
    EXPECT_NE(engine.GetImPData(0), engine.GetImPData(1));
    EXPECT_EQ(nullptr, engine.GetImPData(2));
    ASSERT_NE(nullptr, engine.GetCameraParameters(1));
    EXPECT_EQ(nullptr, engine.GetCameraParameters(2));
}

// --- predicted pen size and validation ----------------------------------------------------------

TEST(CorvexEnginePredictionTest, SizeFollowsTheDistanceFromEachCamerasCorner)
{
    const float kSqrt2 = static_cast<float>(std::sqrt(2.0));
    const struct {
        float x, y;
        float distance[2];
        float size[2];
    } cases[] = {
        {0, 0, {0, 1}, {0, 10.3149f}},                     // camera 0's own corner
        {4095, 0, {1, 0}, {10.3149f, 0}},                  // camera 1's own corner
        {2047.5f, 0, {0.5f, 0.5f}, {15.126f, 15.126f}},    // half way along the top
        {4095, 4095, {kSqrt2, 1}, {8.540f, 10.3149f}},     // camera 0's far corner
        {0, 4095, {1, kSqrt2}, {10.3149f, 8.540f}},
    };
    CCorvexEngineBase engine;
    for (const auto& c : cases) {
        float sizes[2] = {-1, -1}, distances[2] = {-1, -1};
        engine.GetPredictedTargetSize(c.x, c.y, sizes, distances);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(c.distance[i], distances[i], 1e-5) << c.x << "," << c.y << " camera " << i;
            EXPECT_NEAR(c.size[i], sizes[i], 1e-3) << c.x << "," << c.y << " camera " << i;
        }
    }
}

// A valid target of the given columns.
CTarget TargetOf(float left, float right)
{
    CTarget target;
    target.m_bValid = 1;
    target.m_fLeft = left;
    target.m_fRight = right;
    target.m_lLeftStrength = 7;
    target.m_ullTimeStamp = 99;
    target.m_fBoardX = 12;
    return target;
}

TEST(CorvexEngineValidationTest, TargetsWiderThanTwicePredictedAreClearedAndWindowsStayOnTheImage)
{
    CCorvexEngineBase engine;
    // At (4095, 0) camera 0 predicts 10.3149 columns and camera 1, at its corner, 0.
    float sizes[2], distances[2];
    engine.GetPredictedTargetSize(4095, 0, sizes, distances);
    const float size = sizes[0];
    ASSERT_NEAR(10.3149f, size, 1e-3);
    ASSERT_EQ(0.0f, sizes[1]);

    const struct {
        const char* name;
        CTarget target[2];
        bool valid[2];
        float window[2][2];  // left, right
    } cases[] = {
        {"exactly twice the size is kept", {TargetOf(0, 2 * size), TargetOf(300, 300)}, {true, true},
         {{0.5f * size, 1.5f * size}, {300, 300}}},
        {"wider is cleared; its window starts at 0", {TargetOf(100, 100 + 2 * size + 0.01f), TargetOf(300, 301)},
         {false, false}, {{0, 0.5f * size}, {0, 0}}},
        {"a window past the last column ends at 639", {TargetOf(631, 641), TargetOf(10, 10)}, {true, true},
         {{636 - 0.5f * size, 639}, {10, 10}}},
    };
    for (const auto& c : cases) {
        CTarget targets[2] = {c.target[0], c.target[1]};
        CTarget* pointers[2] = {&targets[0], &targets[1]};
        EXPECT_EQ(c.valid[0] && c.valid[1], engine.TargetValidation(pointers, 4095, 0)) << c.name;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(c.valid[i], targets[i].m_bValid != 0) << c.name << " camera " << i;
            if (c.valid[i]) {
                EXPECT_EQ(sizes[i], targets[i].m_fPredictedSize) << c.name << " camera " << i;
                EXPECT_EQ(distances[i], targets[i].m_fDistance) << c.name << " camera " << i;
                EXPECT_EQ(c.target[i].m_fLeft, targets[i].m_fLeft) << "the target keeps its extent";
                EXPECT_EQ(c.target[i].m_fRight, targets[i].m_fRight);
                EXPECT_EQ(99u, targets[i].m_ullTimeStamp);
            } else {
                EXPECT_EQ(0, targets[i].m_lLeftStrength) << c.name << ": every member cleared";
                EXPECT_EQ(0u, targets[i].m_ullTimeStamp) << c.name;
                EXPECT_EQ(0.0f, targets[i].m_fBoardX) << c.name;
                EXPECT_EQ(0.0f, targets[i].m_fRight) << c.name;
                EXPECT_EQ(0.0f, targets[i].m_fPredictedSize) << c.name;
                EXPECT_EQ(0.0f, targets[i].m_fDistance) << c.name;
            }
            const CTarget& window = engine.GetImPData(i)->m_stWindowTarget;
            EXPECT_NEAR(c.window[i][0], window.m_fLeft, 1e-4) << c.name << " camera " << i;
            EXPECT_NEAR(c.window[i][1], window.m_fRight, 1e-4) << c.name << " camera " << i;
            EXPECT_EQ(targets[i].m_bValid, window.m_bValid) << "the window is a copy of the target";
        }
    }
}

// --- geometry ------------------------------------------------------------------------------------

// Camera 0 sees X as its column, camera 1 sees Y.
const float kSeesX[6] = {1, 0, 0, 0, 0, 1};
const float kSeesY[6] = {0, 1, 0, 0, 0, 1};

TEST(CorvexTriangulationTest, ColumnsGiveTheBoardPointOnlyInsideTheBoard)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float kAlmostParallel[6] = {0, 5e-8f, 0, 0, 0, 1};  // |det| 5e-8
    const float kJustSteep[6] = {0, 2e-7f, 0, 0, 0, 1};       // |det| 2e-7
    const float kNanMatrix[6] = {1, nan, 0, 0, 0, 1};
    const struct {
        const char* name;
        const float* p0;
        const float* p1;
        float u0, u1;
        bool found;
        float x, y;
    } cases[] = {
        {"inside", kSeesX, kSeesY, 1000, 2000, true, 1000, 2000},
        {"corner 0", kSeesX, kSeesY, 0, 0, true, 0, 0},
        {"corner 4095", kSeesX, kSeesY, 4095, 4095, true, 4095, 4095},
        {"x just below 0", kSeesX, kSeesY, -0.01f, 100, false, 0, 0},
        {"x just above 4095", kSeesX, kSeesY, 4095.01f, 100, false, 0, 0},
        {"y just below 0", kSeesX, kSeesY, 100, -0.01f, false, 0, 0},
        {"y just above 4095", kSeesX, kSeesY, 100, 4095.01f, false, 0, 0},
        {"parallel lines", kSeesX, kSeesX, 100, 100, false, 0, 0},
        {"|det| below 1e-7", kSeesX, kAlmostParallel, 100, 0, false, 0, 0},
        {"|det| above 1e-7", kSeesX, kJustSteep, 100, 0, true, 100, 0},
        {"null matrix", nullptr, kSeesY, 100, 100, false, 0, 0},
        {"NaN column", kSeesX, kSeesY, nan, 100, false, 0, 0},
        {"infinite column", kSeesX, kSeesY, 100, inf, false, 0, 0},
        {"NaN in a matrix", kNanMatrix, kSeesY, 100, 100, false, 0, 0},
    };
    for (const auto& c : cases) {
        float x = -7, y = -7;
        EXPECT_EQ(c.found, CTriangulation::Triangulate(c.p0, c.p1, c.u0, c.u1, x, y)) << c.name;
        EXPECT_EQ(c.found ? c.x : -7.0f, x) << c.name << ": untouched on failure";
        EXPECT_EQ(c.found ? c.y : -7.0f, y) << c.name;
    }
}

TEST(CorvexTriangulationTest, UndistortionAppliesTheRadialModelAroundThePrincipalPoint)
{
    const float none[3] = {0, 0, 0};
    const float radial[3] = {0.1f, 0.01f, 0.001f};
    const struct {
        float u, c, f;
        const float* k;
        bool done;
        float out;
    } cases[] = {
        {420, 320, 100, none, true, 420},
        {420, 320, 100, radial, true, 320 + 100 * 1.111f},      // x = 1: (1 + k1 + k2 + k3)
        {220, 320, 100, radial, true, 320 - 100 * 1.111f},      // x = -1
        {370, 320, 100, radial, true, 320 + 100 * 0.5f * (1 + 0.1f * 0.25f + 0.01f * 0.0625f + 0.001f * 0.015625f)},
        {420, 320, 0, radial, false, -7},                        // no focal length
    };
    for (const auto& c : cases) {
        float out = -7;
        EXPECT_EQ(c.done, CTriangulation::Undistortion(c.u, c.c, c.f, c.k, out)) << c.u;
        EXPECT_NEAR(c.out, out, 1e-3) << c.u;
    }
}

// An engine whose camera copies carry lenses without distortion (focal length f, principal
// point 320) and the matrices above.
class CorvexDevicePointsTest : public ::testing::Test {
protected:
    void SetLens(unsigned char camera, float f)
    {
        engine.GetCameraParameters(camera)->SetLensParameters(f, 1, 320, 1, 0, 0, 0);
    }
    void SetUp() override
    {
        SetLens(0, 100);
        SetLens(1, 100);
        engine.GetCameraParameters(0)->SetCalibrationMatrix(kSeesX);
        engine.GetCameraParameters(1)->SetCalibrationMatrix(kSeesY);
    }
    CCorvexEngineBase engine;
};

TEST_F(CorvexDevicePointsTest, ColumnsThroughLensesAndMatricesGiveTheBoardPoint)
{
    const float columns[2] = {1000, 2000};
    float undistorted[2] = {}, x = -7, y = -7;
    EXPECT_TRUE(engine.GetDevicePoints(columns, undistorted, x, y));
    EXPECT_FLOAT_EQ(1000, undistorted[0]);
    EXPECT_FLOAT_EQ(2000, undistorted[1]);
    EXPECT_FLOAT_EQ(1000, x);
    EXPECT_FLOAT_EQ(2000, y);
}

TEST_F(CorvexDevicePointsTest, ACameraWithoutFocalLengthKeepsTheCallersColumn)
{
    SetLens(1, 0);
    const float columns[2] = {1000, 2000};
    float undistorted[2] = {0, 1500}, x = -7, y = -7;
    EXPECT_TRUE(engine.GetDevicePoints(columns, undistorted, x, y));
    EXPECT_FLOAT_EQ(1500, undistorted[1]);
    EXPECT_FLOAT_EQ(1500, y);
}

TEST_F(CorvexDevicePointsTest, NoPointOffTheBoardOrFromNonFiniteColumns)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float cases[][2] = {{5000, 100}, {100, -1}, {nan, 100}, {100, std::numeric_limits<float>::infinity()}};
    for (const auto& columns : cases) {
        float undistorted[2] = {}, x = -7, y = -7;
        EXPECT_FALSE(engine.GetDevicePoints(columns, undistorted, x, y)) << columns[0] << "," << columns[1];
        EXPECT_EQ(-7.0f, x);
        EXPECT_EQ(-7.0f, y);
    }
    CCorvexEngineBase uncalibrated;
    const float columns[2] = {1000, 2000};
    float undistorted[2] = {}, x = -7, y = -7;
    EXPECT_FALSE(uncalibrated.GetDevicePoints(columns, undistorted, x, y)) << "no matrices";
    EXPECT_EQ(-7.0f, x);
}

TEST_F(CorvexDevicePointsTest, AColumnTheLensMapsToNoNumberGivesNoPoint)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        float lens[7];
        float columns[2];
    } cases[] = {
        // Far off the image the radial terms overflow; the caller's 0 would give (0, 2000).
        {"radial overflow", {100, 1, 320, 1, 0.1f, 0.01f, 0.001f}, {1e12f, 2000}},
        {"focal length not a number", {nan, 1, 320, 1, 0, 0, 0}, {1000, 2000}},
        {"principal point not a number", {100, 1, nan, 1, 0, 0, 0}, {1000, 2000}},
        {"coefficient not a number", {100, 1, 320, 1, nan, 0, 0}, {1000, 2000}},
    };
    for (const auto& c : cases) {
        const float* l = c.lens;
        engine.GetCameraParameters(0)->SetLensParameters(l[0], l[1], l[2], l[3], l[4], l[5], l[6]);
        float undistorted[2] = {}, x = -7, y = -7;
        EXPECT_FALSE(engine.GetDevicePoints(c.columns, undistorted, x, y)) << c.name;
        EXPECT_EQ(-7.0f, x) << c.name;
        EXPECT_EQ(-7.0f, y) << c.name;
    }
}

// --- captures -----------------------------------------------------------------------------------

// Serves a pending capture with a frame of its own for the camera asked, as a processing thread
// does after a frame.
class CServingEngine : public CCorvexEngineBase {
public:
    int Pending() { return PendingCaptureCamera(); }
    bool Serve(unsigned char camera, unsigned char fill)
    {
        const std::vector<unsigned char> frame(6, fill);
        return ServeCaptureRequest(frame.data(), frame.size(), nullptr, 0, 3, 2, camera);
    }
    bool ServeBoth(const unsigned char* first, const unsigned char* second)
    {
        return ServeCaptureRequest(first, 2, second, 3, 5, 1);
    }
    // The engine's lock, held as a processing thread holds it while it serves.
    void HoldLock() { m_csEngine.Lock(); }
    void ReleaseLock() { m_csEngine.Unlock(); }
};

struct CaptureResult {
    HRESULT result = E_NOTIMPL;
    unsigned short width = 0, height = 0;
    std::vector<unsigned char> pixels;
    bool nullImage = false;
};

CaptureResult Capture(CCorvexEngineBase& engine, unsigned char camera)
{
    CaptureResult out;
    unsigned char* image = reinterpret_cast<unsigned char*>(&out);  // must be replaced
    out.result = engine.CaptureImage(camera, out.width, out.height, &image);
    out.nullImage = image == nullptr;
    if (image) {
        out.pixels.assign(image, image + static_cast<size_t>(out.width) * out.height);
        delete[] image;
    }
    return out;
}

TEST(CorvexEngineCaptureTest, TheNextFrameForTheCameraAskedServesTheCapture)
{
    CServingEngine engine;
    EXPECT_FALSE(engine.Serve(1, 5)) << "nothing pending";
    auto capture = std::async(std::launch::async, [&] { return Capture(engine, 1); });
    ASSERT_TRUE(zbtest::Eventually([&] { return engine.Pending() == 1; }, 10000));
    EXPECT_FALSE(engine.Serve(0, 9)) << "a frame of the other camera does not serve it";
    EXPECT_TRUE(engine.Serve(1, 5));
    EXPECT_FALSE(engine.Serve(1, 6)) << "served once";
    const CaptureResult result = capture.get();
    EXPECT_EQ(S_OK, result.result);
    EXPECT_EQ(3, result.width);
    EXPECT_EQ(2, result.height);
    EXPECT_EQ(std::vector<unsigned char>(6, 5), result.pixels);
    EXPECT_EQ(-1, engine.Pending());
}

TEST(CorvexEngineCaptureTest, ACaptureOfTwoPartsTakesThemInOrderWhicheverCameraWasAsked)
{
    CServingEngine engine;
    auto capture = std::async(std::launch::async, [&] { return Capture(engine, 0); });
    ASSERT_TRUE(zbtest::Eventually([&] { return engine.Pending() == 0; }, 10000));
    const unsigned char first[2] = {1, 2}, second[3] = {3, 4, 5};
    EXPECT_TRUE(engine.ServeBoth(first, second));
    const CaptureResult result = capture.get();
    EXPECT_EQ(S_OK, result.result);
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 3, 4, 5}), result.pixels);
}

TEST(CorvexEngineCaptureTest, AnUnservedCaptureGivesUpAfterTwoSecondsAndIsWithdrawn)
{
    CServingEngine engine;
    const auto start = std::chrono::steady_clock::now();
    const CaptureResult result = Capture(engine, 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(E_FAIL, result.result);
    EXPECT_TRUE(result.nullImage);
    EXPECT_GE(waited, std::chrono::milliseconds(1900));
    EXPECT_LT(waited, std::chrono::seconds(30));
    EXPECT_EQ(-1, engine.Pending()) << "a frame after the time-out finds no request";
    EXPECT_FALSE(engine.Serve(0, 1));
}

TEST(CorvexEngineCaptureTest, AServeBeforeTheWithdrawalIsTheCallersAndNoneReachesItAfter)
{
    CServingEngine engine;
    std::atomic<pid_t> waiter{0};
    auto capture = std::async(std::launch::async, [&] {
        waiter = zbtest::CurrentThreadId();
        return Capture(engine, 0);
    });
    ASSERT_TRUE(zbtest::Eventually([&] { return waiter != 0 && engine.Pending() == 0 && zbtest::BlockedInPoll(waiter); },
                                   10000));
    engine.HoldLock();
    // The caller gives up on its event and now needs the lock to withdraw its request.
    const bool gaveUp = zbtest::Eventually([&] { return !zbtest::BlockedInPoll(waiter); }, 30000);
    const bool served = engine.Serve(0, 4);
    engine.ReleaseLock();
    EXPECT_TRUE(gaveUp);
    EXPECT_TRUE(served) << "the request stands until it is withdrawn under the lock";
    const CaptureResult result = capture.get();
    EXPECT_EQ(S_OK, result.result) << "an image served before the withdrawal is the caller's, not lost";
    EXPECT_EQ(std::vector<unsigned char>(6, 4), result.pixels);
    EXPECT_EQ(-1, engine.Pending());
    EXPECT_FALSE(engine.Serve(0, 5)) << "nothing is written after the withdrawal";
}

TEST(CorvexEngineCaptureTest, ConcurrentCallersTakeTurns)
{
    CServingEngine engine;
    auto first = std::async(std::launch::async, [&] { return Capture(engine, 0); });
    auto second = std::async(std::launch::async, [&] { return Capture(engine, 1); });
    int served = 0;
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            const int camera = engine.Pending();
            if (camera >= 0 && engine.Serve(static_cast<unsigned char>(camera), static_cast<unsigned char>(camera + 1)))
                ++served;
            return served == 2;
        },
        10000));
    EXPECT_EQ(std::vector<unsigned char>(6, 1), first.get().pixels);
    EXPECT_EQ(std::vector<unsigned char>(6, 2), second.get().pixels);
}

TEST(CorvexEngineCaptureTest, NoEventMeansFailureAndNoRequest)
{
    // Every descriptor below a lowered limit taken: the event cannot be made.
    struct rlimit saved;
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &saved));
    CServingEngine engine;
    ASSERT_EQ(-1, engine.Pending());  // the sanitizer's type checks run before descriptors run out
    const int probe = open("/dev/null", O_RDONLY);
    ASSERT_GE(probe, 0);
    close(probe);
    struct rlimit lowered = saved;
    lowered.rlim_cur = static_cast<rlim_t>(probe) + 64;
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &lowered));
    std::vector<int> filler;
    for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;)
        filler.push_back(fd);
    unsigned short width = 11, height = 12;
    unsigned char* image = reinterpret_cast<unsigned char*>(&width);
    const auto start = std::chrono::steady_clock::now();
    const HRESULT result = engine.CaptureImage(0, width, height, &image);
    const auto waited = std::chrono::steady_clock::now() - start;
    const int pending = engine.Pending();
    setrlimit(RLIMIT_NOFILE, &saved);
    for (int fd : filler)
        close(fd);
    EXPECT_EQ(E_FAIL, result);
    EXPECT_EQ(nullptr, image);
    EXPECT_EQ(11, width);
    EXPECT_EQ(-1, pending);
    EXPECT_LT(waited, std::chrono::milliseconds(1500)) << "refused at once, not timed out";
}

}  // namespace
