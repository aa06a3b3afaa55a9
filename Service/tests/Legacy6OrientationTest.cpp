// Camera bar orientation: readings of touched points from a known geometry give back its delta
// angles and aspect ratio in the EPROM words; readings that fix no geometry write nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "Legacy6TestSupport.h"

namespace legacy6 {
namespace {

// The words of the orientation constants written to the EPROM (address → word), decoded from the
// sent payloads; empty when none were written.
std::map<std::pair<int, int>, int> EpromWords(const std::vector<Payload>& sent)
{
    std::map<std::pair<int, int>, int> bytes;
    for (const Payload& p : sent) {
        if (p[0] == 0xBE && (p[1] & 0xF0) == 0x10)
            bytes[{p[1] & 0x0F, p[2]}] = p[3];
    }
    std::map<std::pair<int, int>, int> words;
    for (const auto& [key, high] : bytes) {
        const auto low = bytes.find({key.first, key.second + 1});
        if (key.second % 2 == 0 && low != bytes.end())
            words[key] = static_cast<short>((high << 8) | low->second);
    }
    return words;
}

class Legacy6Orientation : public Legacy6Device {
protected:
    void StartBar(unsigned char cameras)
    {
        device.SetLegacyModelNumber(CZENTABoardStreamAnalyzer::kCameraControllerModel);
        device.SetSystemTypeID(cameras);
        for (unsigned char cam = 0; cam < 4; ++cam)
            device.FeedPayload(0xC4, cam, 0x00, 0x10); // a row delay: the camera is alive
        device.ClearRecords();
        ASSERT_EQ(device.SendQueryArbxRawDataRequest(), 0);
    }

    // One complete reading set: kinds 0 and 1 of each camera (both the same value).
    void Reading(const std::map<int, short>& raw)
    {
        for (const auto& [cam, value] : raw) {
            for (int kind = 0; kind < 2; ++kind) {
                device.FeedPayload(0xB2, static_cast<unsigned char>((kind << 4) | cam),
                                   static_cast<unsigned char>(static_cast<unsigned short>(value) >> 8),
                                   static_cast<unsigned char>(value & 0xFF));
            }
        }
    }
};

TEST_F(Legacy6Orientation, FourCamerasRecoverDeltaAnglesAndAspect)
{
    StartBar(4);
    const double deltas[4] = {0.031, -0.022, 0.015, -0.04};
    const double aspect = 1.333;
    const Target targets[4] = {{0.2, 0.2}, {0.8, 0.25}, {0.75, 0.8}, {0.25, 0.75}};
    for (const Target& t : targets)
        Reading(FourCameraReading(t, aspect, deltas));
    EXPECT_EQ(std::count(device.events.begin(), device.events.end(), "nextpoint"), 4);
    ASSERT_TRUE(device.IsArbxOrientationFinished());
    const auto words = EpromWords(device.sent);
    ASSERT_FALSE(words.empty()) << "nothing written";
    for (int cam = 0; cam < 4; ++cam)
        EXPECT_NEAR(words.at({cam, 26}), deltas[cam] * 16384, 1.5) << "camera " << cam;
    EXPECT_NEAR(words.at({4, 22}), aspect * 16384, 2);
    EXPECT_NEAR(words.at({4, 24}), 16384 / aspect, 2);
    EXPECT_EQ(words.at({4, 28}), 526);
    EXPECT_EQ(device.CountSent({0xBE, 0x24, 0x03, 0x00}), 1u);
    EXPECT_EQ(device.CountSent({0xBE, 0x34, 0x03, 0x00}), 1u);
    EXPECT_EQ(device.CountSent({0xC8, 0x04, 0x00, 0x00}), 0u) << "the EPROM writes for 500 ms first";
    clock.Advance(500);
    device.ProcessData();
    EXPECT_EQ(device.CountSent({0xC8, 0x04, 0x00, 0x00}), 1u) << "the record is read back";
    EXPECT_EQ(device.sent.back(), (Payload{0xB0, 0x04, 0x04, 0x01})) << "auto exposure on again";
}

TEST_F(Legacy6Orientation, TwoCamerasRecoverDeltaAnglesAndAspect)
{
    StartBar(2);
    const double a = 0.027;
    const double b = -0.018;
    // Corners 0 to 3 and the middles of their sides, touched in the bar's order of slots.
    const Target slotTargets[8] = {{0.2, 0.15}, {0.2, 0.6},  {0.8, 0.6},  {0.8, 0.15},
                                   {0.2, 0.375}, {0.5, 0.6}, {0.8, 0.375}, {0.5, 0.15}};
    const int order[8] = {1, 4, 0, 5, 7, 2, 6, 3};
    for (int slot : order)
        Reading(TwoCameraReading(slotTargets[slot], a, b));
    ASSERT_TRUE(device.IsArbxOrientationFinished());
    const auto words = EpromWords(device.sent);
    ASSERT_FALSE(words.empty()) << "nothing written";
    EXPECT_EQ(words.at({0, 26}), 0);
    EXPECT_NEAR(words.at({1, 26}), a * 16384, 1.5);
    EXPECT_NEAR(words.at({2, 26}), -b * 16384, 1.5);
    EXPECT_EQ(words.at({3, 26}), 0);
    const double aspect = 1 / (slotTargets[0].y + 2 * slotTargets[1].y);
    EXPECT_NEAR(words.at({4, 22}), aspect * 16384, 4);
}

TEST_F(Legacy6Orientation, ReadingsThatFixNoGeometryWriteNothing)
{
    StartBar(2);
    for (int point = 0; point < 8; ++point)
        Reading(TwoCameraReading({0.5, 0.5}, 0, 0));
    EXPECT_TRUE(device.IsArbxOrientationFinished());
    EXPECT_TRUE(EpromWords(device.sent).empty());
    EXPECT_EQ(std::count(device.events.begin(), device.events.end(), "orientfailed"), 1);
    EXPECT_EQ(std::count(device.events.begin(), device.events.end(), "endcalibration"), 1);
}

TEST_F(Legacy6Orientation, ReadingsThatPutAPointAtInfinityWriteNothing)
{
    StartBar(4);
    // Cameras 0 and 3 look along each other's line: their pair's estimate has no position.
    const Target targets[4] = {{0.2, 0.2}, {0.8, 0.25}, {0.75, 0.8}, {0.25, 0.75}};
    const double none[4] = {0, 0, 0, 0};
    for (const Target& t : targets) {
        std::map<int, short> raw = FourCameraReading(t, 1.333, none);
        raw[0] = 16384;
        raw[3] = -16384;
        Reading(raw);
    }
    EXPECT_TRUE(device.IsArbxOrientationFinished());
    EXPECT_TRUE(EpromWords(device.sent).empty());
    EXPECT_EQ(std::count(device.events.begin(), device.events.end(), "orientfailed"), 1);
}

TEST_F(Legacy6Orientation, NewerCamerasSaveAPointAfterSeventeenStableSets)
{
    device.FeedPayload(0xB0, 0x30, 0x0F, 0x00); // camera 0 reports firmware 3.0
    StartBar(4);
    const std::map<int, short> still = {{0, 100}, {1, 200}, {2, 300}, {3, 400}};
    for (int set = 0; set < 16; ++set)
        Reading(still);
    device.FeedPayload(0xB2, 0xC1, 0x7F, 0xFF); // marked as not a reading
    EXPECT_EQ(std::count(device.events.begin(), device.events.end(), "nextpoint"), 0);
    std::map<int, short> moved = still;
    moved[2] = 300 + 301;
    Reading(moved); // moved too far: the count starts again from this set
    for (int set = 0; set < 16; ++set)
        Reading(moved);
    EXPECT_EQ(std::count(device.events.begin(), device.events.end(), "nextpoint"), 0);
    Reading(moved);
    EXPECT_EQ(std::count(device.events.begin(), device.events.end(), "nextpoint"), 1);
}

TEST_F(Legacy6Orientation, AGhostReadingIsReplacedByItsAlternative)
{
    StartBar(4);
    const std::map<int, short> first = {{0, 100}, {1, 200}, {2, 300}, {3, 400}};
    // Camera 1 also reports kinds 2 and 3, both nearer the axis than kinds 0 and 1.
    device.FeedPayload(0xB2, 0x21, 0x00, 0x10);
    device.FeedPayload(0xB2, 0x31, 0x00, 0x20);
    Reading(first);
    ASSERT_EQ(device.log.size(), 1u);
    EXPECT_EQ(device.log[0], "Info: Calibration check found a ghost pointer on camera 1 and corrected it.");
}

TEST_F(Legacy6Orientation, APointTooNearThePreviousOneIsCollectedAgain)
{
    StartBar(4);
    const double none[4] = {0, 0, 0, 0};
    Reading(FourCameraReading({0.2, 0.2}, 1.333, none));
    Reading(FourCameraReading({0.22, 0.21}, 1.333, none));
    EXPECT_EQ(std::count(device.events.begin(), device.events.end(), "nextpoint"), 1);
    Reading(FourCameraReading({0.8, 0.25}, 1.333, none));
    EXPECT_EQ(std::count(device.events.begin(), device.events.end(), "nextpoint"), 2);
}

TEST_F(Legacy6Orientation, StartIsRefusedWhileCamerasAreMissingAndStopEndsTheRun)
{
    device.SetLegacyModelNumber(CZENTABoardStreamAnalyzer::kCameraControllerModel);
    device.FeedPayload(0xC4, 0x00, 0x00, 0x10);
    EXPECT_EQ(device.SendQueryArbxRawDataRequest(), 3) << "three of four cameras have not answered";
    EXPECT_TRUE(device.IsArbxOrientationFinished());
    StartBar(4);
    EXPECT_FALSE(device.IsArbxOrientationFinished());
    EXPECT_EQ(device.CountSent({0xB0, 0x08, 0x62, 0x01}), 1u) << "point-find on";
    device.SendQueryArbxStopOrientationProcess();
    EXPECT_TRUE(device.IsArbxOrientationFinished());
    EXPECT_EQ(device.events.back(), "endcalibration");
    device.ClearRecords();
    clock.Set(6000);
    device.ProcessData();
    EXPECT_EQ(device.CountSent({0xB0, 0x08, 0x62, 0x01}), 0u) << "the point-find answer is no longer awaited";
}

} // namespace
} // namespace legacy6
