// The camera bar wizard checks every image whole before a device hears anything: a bad image, or
// a client path that is not taken, is named through OnArbxFlashWizardFileNotFound and no frame
// goes out, whichever start it came through.

#include <unistd.h>

#include "KavioFlashTestPlans.h"

namespace flashtest {
namespace {

struct BadImage {
    const char* name;
    std::string hex;  // empty: no file
};

// The starts an image can come through; each uses sector 1 of version 2 (data from 0x80) or
// sector 0 of version 1 (data from 0).
enum class Start { kPlanVersion2, kPlanVersion1, kSingleVersion2, kSingleVersion1 };

class KavioFlashBadImage : public KavioFlash, public ::testing::WithParamInterface<BadImage> {
protected:
    void StartWith(FlashBench& bench, Start start, const std::string& path)
    {
        const std::string good = Image("good.hex", 0x80, Pattern(8064, 21));
        switch (start) {
        case Start::kPlanVersion2:
            // The good entry comes first: a plan checks all its entries before any runs.
            SetPlan(bench, 2, {{1, 8, 1, good}, {6, 0, 1, path}});
            EXPECT_FALSE(bench.StartFlashWizardMode());
            break;
        case Start::kPlanVersion1:
            SetPlan(bench, 1, {{0, 8, 0, good}, {1, 8, 0, path}});
            EXPECT_FALSE(bench.StartFlashWizardMode());
            break;
        case Start::kSingleVersion2:
            bench.StartFlashAppMode();
            bench.StartFlashSingleDevice_ver2(1, 8, Wide(path).c_str());
            break;
        case Start::kSingleVersion1:
            bench.StartFlashAppMode();
            bench.StartFlashSingleDevice_ver1(0, 8, Wide(path).c_str());
            break;
        }
    }
};

TEST_P(KavioFlashBadImage, IsNamedAndNoFrameGoesOut)
{
    for (Start start : {Start::kPlanVersion2, Start::kPlanVersion1, Start::kSingleVersion2, Start::kSingleVersion1}) {
        SCOPED_TRACE(static_cast<int>(start));
        auto bench = Bench();
        const std::string path =
            GetParam().hex.empty() ? zbtest::SandboxPath("missing.hex") : WriteImage("bad.hex", GetParam().hex);
        StartWith(*bench, start, path);
        ASSERT_TRUE(Settle(*bench));
        EXPECT_TRUE(bench->sent.empty());
        EXPECT_EQ(bench->Events("notfound"), std::vector<std::string>{"notfound " + path});
        EXPECT_TRUE(bench->Has("endwizard"));
        EXPECT_FALSE(bench->m_bWizardActive);
        EXPECT_FALSE(bench->IsArbxFlashing());
        EXPECT_FALSE(bench->IsStatusCheckerPaused());
    }
}

// Data inside both procedures' sectors: from 0x80 (version 2, sector 1) and below 16380 (version 1,
// sector 0).
std::string Good(size_t count = 64)
{
    return HexRecord(0x80, Pattern(count, 22));
}

INSTANTIATE_TEST_SUITE_P(
    Images, KavioFlashBadImage,
    ::testing::Values(BadImage{"Missing", ""},
                      BadImage{"BadChecksum", ":0400800001020304E6\n" + std::string(kEndRecord)},
                      BadImage{"NotHex", ":04008000010203G4E5\n" + std::string(kEndRecord)},
                      BadImage{"CountPastTheLine", ":0500800001020304E4\n" + std::string(kEndRecord)},
                      BadImage{"UnknownType", Good() + HexRecord(0, {1}, 2) + kEndRecord},
                      BadImage{"NoEndRecord", Good()},
                      BadImage{"NoStartCode", " "},
                      BadImage{"OutsideTheSector", Good() + HexRecord(0x6000, {1, 2}) + kEndRecord},
                      BadImage{"Past64KiB", HexRecord(0, {0, 1}, 4) + Good() + kEndRecord}),
    [](const ::testing::TestParamInfo<BadImage>& info) { return std::string(info.param.name); });

class KavioFlashClientPath : public KavioFlash {};

TEST_F(KavioFlashClientPath, OnlyAbsolutePathsOfTheUsersRegularFilesAreTaken)
{
    const std::string good = Image("camera.hex", 0x80, Pattern(8064, 23));
    const std::string link = zbtest::SandboxPath("link.hex");
    ASSERT_EQ(symlink(good.c_str(), link.c_str()), 0);
    for (const std::string& path : {std::string("camera.hex"), link, zbtest::SandboxPath(".")}) {
        SCOPED_TRACE(path);
        auto bench = Bench();
        bench->StartFlashAppMode();
        bench->StartFlashSingleDevice_ver2(1, 2, Wide(path).c_str());
        ASSERT_TRUE(Settle(*bench));
        EXPECT_TRUE(bench->sent.empty());
        EXPECT_EQ(bench->Events("notfound"), std::vector<std::string>{"notfound " + path});
    }
}

}  // namespace
}  // namespace flashtest
