// The camera bar wizard's plan: which starts run, the entries of absent cameras, and stopping.

#include <chrono>
#include <future>
#include <thread>

#include "KavioFlashTestPlans.h"

namespace flashtest {
namespace {

class KavioFlashPlan : public KavioFlash {};

TEST_F(KavioFlashPlan, RunsOnlyACompletePlanAndOnlyOnce)
{
    auto bench = Bench();
    const std::string path = Image("user.hex", 0x80, Pattern(8064, 31));
    SetPlan(*bench, 2, {{1, 8, 1, path}});
    bench->m_bPlanComplete = false;
    EXPECT_FALSE(bench->StartFlashWizardMode());
    EXPECT_TRUE(bench->sent.empty());
    bench->m_bPlanComplete = true;
    EXPECT_TRUE(bench->StartFlashWizardMode());
    EXPECT_FALSE(bench->StartFlashWizardMode()) << "a plan runs";
    EXPECT_EQ(bench->Sent(0xB0, 8), (std::vector<Payload>{{0xB0, 8, 0xFF, 0}}));
}

TEST_F(KavioFlashPlan, APlanWithoutAModeReportsResult8)
{
    auto bench = Bench();
    SetPlan(*bench, 0, {{1, 8, 1, zbtest::SandboxPath("unread.hex")}});
    EXPECT_TRUE(bench->StartFlashWizardMode());
    EXPECT_EQ(bench->Events("result"), std::vector<std::string>{"result 8"});
    EXPECT_TRUE(bench->sent.empty());
}

// A bench whose data thread stops inside a status report's decoding (at its board size), as when
// it waits there for a lock the SDK server holds.
class DecodingBench : public FlashBench {
public:
    using FlashBench::FlashBench;
    void OnBoardSize(int) override
    {
        inside.set_value();
        released.wait();
    }
    std::promise<void> inside, release;
    std::shared_future<void> released = release.get_future().share();
};

// The SDK server asks under the board-object lock, so the question takes no analyser lock.
TEST_F(KavioFlashPlan, WhetherAPlanRunsIsAnsweredWhileTheDataThreadDecodes)
{
    DecodingBench bench(BarsProfile());
    std::future<void> inside = bench.inside.get_future();
    std::thread data([&] { bench.FeedPayload(0xA4, 0x03, 0, 0); });
    inside.wait();
    std::future<bool> asked = std::async(std::launch::async, [&] { return bench.IsFlashWizardRunning(); });
    const bool answered = asked.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    bench.release.set_value();
    data.join();
    EXPECT_TRUE(answered) << "the question waited for the data thread's decode lock";
    EXPECT_FALSE(asked.get());
}

struct AbsentCameras {
    unsigned char systemType;
    std::vector<int> entries;
};

class KavioFlashAbsentCameras : public KavioFlash, public ::testing::WithParamInterface<AbsentCameras> {};

TEST_P(KavioFlashAbsentCameras, AreExaminedAndNotVersion1)
{
    auto bench = Bench();
    bench->SetSystemTypeID(GetParam().systemType);
    bench->InitDataCamerasSysTypeId();
    for (int index = 0; index < CFWKavioFlashWizard::kPlanEntries; ++index) {
        const bool absent = std::count(GetParam().entries.begin(), GetParam().entries.end(), index) != 0;
        EXPECT_EQ(bench->m_Plan[index].examined, absent ? 1 : 0) << index;
        EXPECT_EQ(bench->m_Plan[index].version1Device, absent ? 0 : 1) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(SystemTypes, KavioFlashAbsentCameras,
                         ::testing::Values(AbsentCameras{2, {2, 5, 6, 9}}, AbsentCameras{3, {5, 9}},
                                           AbsentCameras{4, {}}));

TEST_F(KavioFlashPlan, StopDropsTheHeldStartAndRestoresTheLink)
{
    auto bench = Bench();
    bench->StartFlashAppMode();
    bench->StartFlashSingleDevice_ver1(1, 4, Wide(Image("user.hex", 0x4000, Pattern(16380, 32))).c_str());
    ASSERT_TRUE(bench->IsArbxFlashing());
    bench->StopFlashWizard();
    ASSERT_TRUE(Settle(*bench));
    EXPECT_TRUE(bench->Sent(0xB0, 4).empty()) << "the start waited 7 s and was dropped";
    EXPECT_EQ(bench->Sent(0x18), (std::vector<Payload>{{0x18, 8, 0, 4}}));
    EXPECT_EQ(bench->Sent(0xB0, 8).back(), (Payload{0xB0, 8, 0x18, 0}));
    EXPECT_TRUE(bench->Has("endwizard"));
    EXPECT_FALSE(bench->IsArbxFlashing());
    EXPECT_FALSE(bench->IsStatusCheckerPaused());
}

}  // namespace
}  // namespace flashtest
