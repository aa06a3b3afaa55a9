// The camera bar's settling pauses (after a baud answer, after the enumeration's last command):
// the data thread goes on decoding while every send waits behind the pause in its order, its wait
// ends when the pause does, and an enumeration begun again meanwhile is not finished by the old one.

#include <gtest/gtest.h>

#include <algorithm>

#include "Legacy6TestSupport.h"

namespace legacy6 {
namespace {

using PauseEvents = std::vector<std::string>;

class Legacy6SettlingPause : public Legacy6Device {
protected:
    void SetUp() override
    {
        Legacy6Device::SetUp();
        device.SetControllerSWVersion(0x0700);
        device.SetLegacyModelNumber(CZENTABoardStreamAnalyzer::kCameraControllerModel);
    }

    // A four-camera enumeration of the second procedure up to its last command, after which the
    // cameras settle.
    void EnumerateUpToTheSettling()
    {
        device.BeginCameraEnumeration(3);
        Take({{0xB0, 0x08, 0x1A, 0x00}});
        Take({{0xA4, 0, 0, 0}, {0xB0, 0x00, 0x08, 0}, {0xB0, 0x02, 0x08, 0}});
        Take({{0xA4, 0, 0, 0}, {0xA4, 0, 0, 0}, {0xA4, 0, 0, 0}, {0xA4, 0, 0, 0}});
        Take({{0xB0, 0x01, 0x08, 0}, {0xB0, 0x03, 0x08, 0}});
        Take({{0xCC, 0x00, 0x07, 0}, {0xCC, 0x01, 0x07, 0}, {0xCC, 0x02, 0x07, 0}, {0xCC, 0x03, 0x07, 0}});
        ASSERT_EQ(device.sent, (std::vector<Payload>{{0xCC, 0x04, 0x04, 0xFF}}));
        device.ClearRecords();
    }
};

TEST_F(Legacy6SettlingPause, FramesAreDecodedMeanwhileAndEverySendWaitsBehindThePauseInOrder)
{
    EXPECT_EQ(Take({{0x18, 0x08, 0x00, 0x07}}), (PauseEvents{"baud 7"}));
    EXPECT_EQ(device.FlashWizardWaitMs(5000), 100u) << "the data thread wakes when the pause ends";
    // A frame during the pause is decoded at once; the board's own send and the one it sends
    // for the decoded answer wait.
    EXPECT_EQ(Take({{0x18, 0x08, 0x00, 0x05}}), (PauseEvents{"baud 5"}));
    device.SendSetQBarVolume(9);
    EXPECT_TRUE(device.sent.empty());
    clock.Advance(60);
    device.CheckFlashWizardPauses();
    EXPECT_TRUE(device.sent.empty());
    EXPECT_EQ(device.FlashWizardWaitMs(5000), 40u);
    clock.Advance(40);
    device.CheckFlashWizardPauses();  // the idle tick, no frame needed
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xB0, 0x08, 0x99, 0x00}}))
        << "the second baud answer's own pause holds what follows it";
    clock.Advance(100);
    device.CheckFlashWizardPauses();
    EXPECT_EQ(device.sent,
              (std::vector<Payload>{{0xB0, 0x08, 0x99, 0x00}, {0xB0, 0x08, 0x99, 0x00}, {0x80, 0x07, 0x01, 9}}));
    EXPECT_EQ(device.FlashWizardWaitMs(5000), 5000u) << "nothing waits";
    device.SendSetQBarVolume(10);
    EXPECT_EQ(device.sent.back(), (Payload{0x80, 0x07, 0x01, 10})) << "sends go at once again";
}

TEST_F(Legacy6SettlingPause, AnEnumerationBegunAgainWhileTheCamerasSettleIsNotFinishedByTheOldOne)
{
    EnumerateUpToTheSettling();
    ASSERT_TRUE(device.IsCameraEnumerationRunning());
    device.BeginCameraEnumeration(3);
    EXPECT_TRUE(device.sent.empty()) << "the new enumeration's first command waits behind the pause";
    clock.Advance(500);
    device.ProcessData();
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xB0, 0x08, 0x1A, 0x00}}));
    EXPECT_EQ(std::count(device.events.begin(), device.events.end(), "endenum"), 0);
    EXPECT_TRUE(device.IsCameraEnumerationRunning());
}

}  // namespace
}  // namespace legacy6
