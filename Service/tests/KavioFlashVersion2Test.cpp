// The camera bar wizard's version-2 procedure against the simulated bar: blocks, acknowledgement
// counts, the MD5 digest, verification, programming and the retries of each check.

#include "KavioFlashTestPlans.h"

namespace flashtest {
namespace {

const unsigned char kVersion2Controller = 8;

class KavioFlashVersion2 : public KavioFlash {};

TEST_F(KavioFlashVersion2, Sector1GoesInBlocksOf170ThenIsVerifiedAndProgrammed)
{
    auto bench = Bench();
    const Bytes image = Pattern(8064, 1);
    SetPlan(*bench, 2, {{1, kVersion2Controller, 1, Image("user.hex", 0x80, image)}});
    bench->m_nBytesToSend = 8064;
    ASSERT_TRUE(bench->StartFlashWizardMode());
    ASSERT_TRUE(Settle(*bench));
    EXPECT_EQ(bench->Sent(0xBD).size(), 2688u);
    const std::vector<Payload> ends = bench->Sent(0xBF, 0x20 | kVersion2Controller);
    ASSERT_EQ(ends.size(), 16u);
    for (size_t block = 0; block < 15; ++block)
        EXPECT_EQ(ends[block], (Payload{0xBF, 0x28, 0, 170})) << block;
    EXPECT_EQ(ends[15], (Payload{0xBF, 0x28, 0, 138}));
    EXPECT_TRUE(Holds(kVersion2Controller, 0x80, image));
    EXPECT_EQ(bar->Programmed(kVersion2Controller), 1);
    EXPECT_EQ(bar->Digests(), 1);
    // Fast link for the blocks, normal link for the digest check.
    EXPECT_EQ(bench->Sent(0x18), (std::vector<Payload>{{0x18, 8, 0, 7}, {0x18, 8, 0, 4}}));
    EXPECT_TRUE(bench->Has("total 100"));
    EXPECT_TRUE(bench->Events("result").empty());
    EXPECT_FALSE(bench->m_bWizardActive);
    EXPECT_FALSE(bench->IsStatusCheckerPaused());
}

TEST_F(KavioFlashVersion2, ABlockWithAWrongCountIsRewoundAndSentAgain)
{
    zbtest::CSimulatedCameraBarFlash::Options options;
    options.droppedFrames = {200};
    auto bench = Bench(options);
    const Bytes image = Pattern(8064, 2);
    SetPlan(*bench, 2, {{1, kVersion2Controller, 1, Image("user.hex", 0x80, image)}});
    bench->m_nBytesToSend = 8064;
    ASSERT_TRUE(bench->StartFlashWizardMode());
    ASSERT_TRUE(Settle(*bench));
    EXPECT_EQ(bench->Sent(0xBD).size(), 2688u + 170u);
    // The second block's start goes twice: after the first block, and again after its short
    // acknowledgement.
    const Payload secondStart{0xBF, 0x18, 0, 170};
    EXPECT_EQ(std::count(bench->sent.begin(), bench->sent.end(), secondStart), 2);
    EXPECT_TRUE(Holds(kVersion2Controller, 0x80, image));
    EXPECT_EQ(bench->m_nBytesSent, 8064);
    EXPECT_TRUE(bench->Events("result").empty());
}

TEST_F(KavioFlashVersion2, ABlockResentFiveTimesInVainEndsWithResult10)
{
    zbtest::CSimulatedCameraBarFlash::Options options;
    options.shortAcknowledgements = 6;
    auto bench = Bench(options);
    SetPlan(*bench, 2, {{1, kVersion2Controller, 1, Image("user.hex", 0x80, Pattern(8064, 3))}});
    ASSERT_TRUE(bench->StartFlashWizardMode());
    ASSERT_TRUE(Settle(*bench));
    EXPECT_EQ(bench->Sent(0xBD).size(), 6 * 170u);
    EXPECT_EQ(bench->Events("result"), std::vector<std::string>{"result 10"});
    EXPECT_EQ(bar->Digests(), 0);
    EXPECT_EQ(bar->Programmed(kVersion2Controller), 0);
}

struct CheckCase {
    const char* name;
    int digestMismatches;
    int verifyFailures;
    std::vector<std::string> traces;
    bool programmed;
};

class KavioFlashChecks : public KavioFlash, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(KavioFlashChecks, AreRetriedTwiceAndTheThirdFailureGivesResult10)
{
    zbtest::CSimulatedCameraBarFlash::Options options;
    options.digestMismatches = GetParam().digestMismatches;
    options.verifyFailures = GetParam().verifyFailures;
    auto bench = Bench(options);
    const Bytes image = Pattern(8064, 4);
    SetPlan(*bench, 2, {{1, kVersion2Controller, 1, Image("user.hex", 0x80, image)}});
    ASSERT_TRUE(bench->StartFlashWizardMode());
    ASSERT_TRUE(Settle(*bench));
    EXPECT_EQ(bench->Events("trace"), GetParam().traces);
    const size_t transfers = GetParam().digestMismatches + GetParam().verifyFailures + (GetParam().programmed ? 1 : 0);
    EXPECT_EQ(bench->Sent(0xBD).size(), std::min<size_t>(transfers, 3) * 2688u);
    EXPECT_EQ(bar->Programmed(kVersion2Controller), GetParam().programmed ? 1 : 0);
    EXPECT_EQ(bench->Events("result"),
              GetParam().programmed ? std::vector<std::string>() : std::vector<std::string>{"result 10"});
    if (GetParam().programmed)
        EXPECT_TRUE(Holds(kVersion2Controller, 0x80, image));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, KavioFlashChecks,
    ::testing::Values(CheckCase{"OneDigestMismatch", 1, 0, {"trace 1"}, true},
                      CheckCase{"TwoDigestMismatches", 2, 0, {"trace 1", "trace 2"}, true},
                      CheckCase{"ThreeDigestMismatches", 3, 0, {"trace 1", "trace 2", "trace 3"}, false},
                      CheckCase{"ThreeFailedVerifications", 0, 3, {"trace 1", "trace 2", "trace 3"}, false}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(KavioFlashVersion2, ARetriedSector3TakesBackItsBytesAndIsVerifiedWithoutProgramming)
{
    zbtest::CSimulatedCameraBarFlash::Options options;
    options.digestMismatches = 1;
    auto bench = Bench(options);
    const Bytes image = Pattern(8064, 5);
    SetPlan(*bench, 2, {{6, 0, 3, Image("camera.hex", 0xE080, image)}});
    bench->m_nBytesToSend = 8064;
    ASSERT_TRUE(bench->StartFlashWizardMode());
    ASSERT_TRUE(Settle(*bench));
    EXPECT_EQ(bench->m_nBytesSent, 8064);
    EXPECT_TRUE(Holds(0, 0xE080, image));
    EXPECT_TRUE(bench->Sent(0xBF, 0x50).empty());
    for (const std::string& total : bench->Events("total"))
        EXPECT_LE(std::stoi(total.substr(6)), 100) << total;
}

TEST_F(KavioFlashVersion2, TheDeviceAfterTheControllerWaitsForItsRestart)
{
    auto bench = Bench();
    const Bytes controller = Pattern(32640, 6);
    const Bytes camera = Pattern(8064, 7);
    SetPlan(*bench, 2,
            {{1, kVersion2Controller, 2, Image("controller.hex", 0x4000, controller)},
             {7, 1, 3, Image("camera.hex", 0xE080, camera)}});
    ASSERT_TRUE(bench->StartFlashWizardMode());
    ASSERT_TRUE(Settle(*bench));
    EXPECT_EQ(bench->Events("result"), std::vector<std::string>{"result 9"});
    EXPECT_TRUE(Holds(kVersion2Controller, 0x4000, controller));
    EXPECT_TRUE(Holds(1, 0xE080, camera));
    EXPECT_GE(clock.NowMs(), 5000u);
    EXPECT_FALSE(bench->m_bWizardActive);
}

TEST_F(KavioFlashVersion2, ASingleDeviceInAppModeReportsResult1)
{
    auto bench = Bench();
    const Bytes image = Pattern(8064, 8);
    bench->StartFlashAppMode();
    bench->StartFlashSingleDevice_ver2(1, 2, Wide(Image("camera.hex", 0x80, image)).c_str());
    ASSERT_TRUE(Settle(*bench));
    EXPECT_EQ(bench->Events("result"), std::vector<std::string>{"result 1"});
    EXPECT_TRUE(Holds(2, 0x80, image));
}

}  // namespace
}  // namespace flashtest
