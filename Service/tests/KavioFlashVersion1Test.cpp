// The camera bar wizard's version-1 procedure against the simulated bar: the controller alone and
// the cameras as one group, the XOR check, progress, and the transition of mode 3 to version 2.

#include "KavioFlashTestPlans.h"

namespace flashtest {
namespace {

const unsigned char kVersion1Controller = 8;
const unsigned char kVersion1AllCameras = 4;

class KavioFlashVersion1 : public KavioFlash {};

TEST_F(KavioFlashVersion1, TheControllerIsFlashedAndItsXorSumChecked)
{
    auto bench = Bench();
    const Bytes image = Pattern(16380, 11);
    SetPlan(*bench, 1, {{0, kVersion1Controller, 0, Image("boot.hex", 0, image)}});
    bench->m_nVer1BytesTotal = 16380;
    ASSERT_TRUE(bench->StartFlashWizardMode());
    ASSERT_TRUE(Settle(*bench));
    EXPECT_EQ(bench->Sent(0xB3, 5).size(), 1u) << "restart after a matching sum";
    EXPECT_TRUE(Holds(kVersion1Controller, 0, image));
    const std::vector<std::string> percentages = bench->Events("percent");
    ASSERT_FALSE(percentages.empty());
    EXPECT_EQ(percentages.back(), "percent 100");
    EXPECT_TRUE(bench->Has("total 100"));
    EXPECT_FALSE(bench->m_bWizardActive);
    EXPECT_FALSE(bench->IsArbxFlashing());
    EXPECT_EQ(bench->Sent(0x18).back(), (Payload{0x18, 8, 0, 4}));
}

TEST_F(KavioFlashVersion1, AWrongXorSumRestartsTheControllerWithoutProgramming)
{
    zbtest::CSimulatedCameraBarFlash::Options options;
    options.spoilChecksum = true;
    auto bench = Bench(options);
    SetPlan(*bench, 1, {{0, kVersion1Controller, 0, Image("boot.hex", 0, Pattern(16380, 12))}});
    ASSERT_TRUE(bench->StartFlashWizardMode());
    ASSERT_TRUE(Settle(*bench));
    EXPECT_TRUE(bench->Sent(0xB3, 5).empty());
    EXPECT_EQ(bar->Programmed(kVersion1Controller), 0);
    EXPECT_EQ(bench->Sent(0xB0, kVersion1Controller).back(), (Payload{0xB0, kVersion1Controller, 0, 0}));
    EXPECT_FALSE(bench->IsArbxFlashing());
    EXPECT_FALSE(bench->IsStatusCheckerPaused());
}

TEST_F(KavioFlashVersion1, TheCamerasAreFlashedAsOneGroupAndReportTheirSteps)
{
    auto bench = Bench();
    const Bytes image = Pattern(16380, 13);
    const std::string path = Image("cameras.hex", 0, image);
    SetPlan(*bench, 1, {{2, 0, 0, path}, {3, 1, 0, path}, {4, 2, 0, path}, {5, 3, 0, path}});
    bench->m_nVer1Index = 2;
    bench->m_nVer1BytesTotal = 16380;
    ASSERT_TRUE(bench->StartFlashWizardMode());
    ASSERT_TRUE(Settle(*bench));
    EXPECT_EQ(bench->Sent(0xB0, kVersion1AllCameras).front(), (Payload{0xB0, kVersion1AllCameras, 11, 1}));
    for (unsigned char camera = 0; camera < 4; ++camera)
        EXPECT_TRUE(Holds(camera, 0, image)) << int(camera);
    // Steps 5, 10 and 15 of all four cameras.
    for (const char* step : {"percent 86", "percent 93", "percent 100"})
        EXPECT_TRUE(bench->Has(step)) << step;
    EXPECT_TRUE(bench->Has("total 100"));
    EXPECT_FALSE(bench->m_bWizardActive);
}

TEST_F(KavioFlashVersion1, AUserSectorWaitsSevenSecondsAndReportsItsEnd)
{
    auto bench = Bench();
    const Bytes image = Pattern(16380, 14);
    bench->StartFlashAppMode();
    bench->StartFlashSingleDevice_ver1(1, kVersion1AllCameras, Wide(Image("user.hex", 0x4000, image)).c_str());
    EXPECT_TRUE(bench->Sent(0xB0, kVersion1AllCameras).empty()) << "held back";
    ASSERT_TRUE(Settle(*bench));
    EXPECT_GE(clock.NowMs(), 7000u);
    EXPECT_TRUE(bench->Has("percent 4"));
    // Sector 1 of the cameras: the size goes at once, no fast link.
    const std::vector<Payload> rates = bench->Sent(0x18);
    EXPECT_EQ(std::count(rates.begin(), rates.end(), Payload{0x18, 8, 0, 7}), 0);
    for (unsigned char camera = 0; camera < 4; ++camera)
        EXPECT_TRUE(Holds(camera, 0x4000, image)) << int(camera);
    // The image's last request (position 32764) reports 80.
    EXPECT_TRUE(bench->Has("percent 80"));
    EXPECT_TRUE(bench->Has("result 1"));
}

TEST_F(KavioFlashVersion1, TheTransitionTakesCamerasAndControllerToVersion2)
{
    auto bench = Bench();
    const Bytes cameraBoot = Pattern(16380, 15);
    const Bytes controllerBoot = Pattern(16380, 16);
    const Bytes controllerUser = Pattern(8064, 17);
    const std::string cameras = Image("cameras.hex", 0, cameraBoot);
    SetPlan(*bench, 3,
            {{0, kVersion1Controller, 0, Image("transition.hex", 0, controllerBoot)},
             {1, kVersion1Controller, 1, Image("user.hex", 0x80, controllerUser), 0},
             {2, 0, 0, cameras},
             {3, 1, 0, cameras},
             {4, 2, 0, cameras},
             {5, 3, 0, cameras}});
    bench->m_nVer1Index = 2;
    bench->m_nVer2Index = 1;
    bench->m_nBytesToSend = 2 * 16380 + 8064;
    ASSERT_TRUE(bench->StartFlashWizardMode());
    ASSERT_TRUE(Settle(*bench));
    for (unsigned char camera = 0; camera < 4; ++camera)
        EXPECT_TRUE(Holds(camera, 0, cameraBoot)) << int(camera);
    EXPECT_EQ(bar->Programmed(kVersion1Controller), 2) << "transition image, then the version-2 sector";
    EXPECT_TRUE(Holds(kVersion1Controller, 0x80, controllerUser));
    const Bytes rest(controllerBoot.begin() + 0x2000, controllerBoot.end());
    EXPECT_TRUE(Holds(kVersion1Controller, 0x2000, rest));
    EXPECT_EQ(bar->BlockFrames(), 2688);
    EXPECT_TRUE(bench->Has(Event("total", 16380 * 100 / (2 * 16380 + 8064))));
    EXPECT_TRUE(bench->Has(Event("total", 32760 * 100 / (2 * 16380 + 8064))));
    EXPECT_TRUE(bench->Has("total 100"));
    EXPECT_EQ(bench->m_nMode, 0);
    EXPECT_FALSE(bench->m_bWizardActive);
}

}  // namespace
}  // namespace flashtest
