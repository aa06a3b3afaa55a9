// The display tool bar's flash wizard: the firmware stream it builds from a HEX image, the images
// it refuses before the bar hears anything, and whole upgrades against the simulated bar.

// Xlib's Status macro, when a test file compiled before this one brought it in, would rename the
// simulator's Status.
#pragma push_macro("Status")
#undef Status
#include "KavioFlashTestSupport.h"
#pragma pop_macro("Status")

namespace flashtest {
namespace {

struct StreamCase {
    const char* name;
    std::string hex;
    Bytes stream;
};

class QBarStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(QBarStream, IsBuiltLineByLine)
{
    FlashBench bench(BarsProfile());
    const std::string path = WriteImage("stream.hex", GetParam().hex);
    ASSERT_EQ(bench.PrepareFirmware(Wide(path).c_str()), CFWQBarFlashWizard::kPrepared);
    EXPECT_EQ(bench.GetQBarFirmwareStream(), GetParam().stream);
    unsigned char sum = 1;
    for (unsigned char byte : GetParam().stream)
        sum ^= byte;
    EXPECT_EQ(bench.GetQBarStreamChecksum(), sum);
}

INSTANTIATE_TEST_SUITE_P(
    Images, QBarStream,
    ::testing::Values(
        // Pairs swapped, 1 XOR the data, the word address, then the end record's four zeros.
        StreamCase{"FourBytes", HexRecord(0x0010, {1, 2, 3, 4}) + kEndRecord, {6, 5, 0, 8, 2, 1, 4, 3, 0, 0, 0, 0}},
        // An odd count takes its last byte and a zero.
        StreamCase{"ThreeBytes", HexRecord(0x0020, {1, 2, 3}) + kEndRecord, {6, 1, 0, 0x10, 2, 1, 3, 0, 0, 0, 0, 0}},
        StreamCase{"OneByte", HexRecord(0x0100, {0xAB}) + kEndRecord, {4, 0xAA, 0, 0x80, 0xAB, 0, 0, 0, 0, 0}},
        StreamCase{"TwoRecords", HexRecord(0xFFFC, {9, 8}) + HexRecord(0x0000, {7, 6}) + kEndRecord,
                   {4, 0, 0x7F, 0xFE, 8, 9, 4, 0, 0, 0, 6, 7, 0, 0, 0, 0}},
        StreamCase{"OnlyTheEnd", kEndRecord, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

struct RefusedImage {
    const char* name;
    std::string hex;  // empty: no file at all
    int result;
};

std::string LongStream()
{
    // 24576 bytes hold 558 lines of 40 data bytes and the end; one line more is too many.
    std::string text;
    for (int line = 0; line < 559; ++line)
        text += HexRecord(static_cast<uint16_t>(line * 40 % 0x10000 & ~1), Pattern(40, line));
    return text + kEndRecord;
}

class QBarRefusedImage : public FlashTest, public ::testing::WithParamInterface<RefusedImage> {};

TEST_P(QBarRefusedImage, ReportsItsCodeAndTheBarHearsNothing)
{
    auto bar = std::make_shared<zbtest::CSimulatedDisplayBarFlash>(zbtest::CSimulatedDisplayBarFlash::Options());
    zbtest::LegacyProfile profile = BarsProfile();
    profile.barFlash.push_back(bar);
    FlashBench bench(profile);
    const std::string path =
        GetParam().hex.empty() ? zbtest::SandboxPath("missing.hex") : WriteImage("bad.hex", GetParam().hex);
    bench.Upgrade(Wide(path).c_str());
    ASSERT_TRUE(Settle(bench));
    EXPECT_TRUE(bench.sent.empty());
    EXPECT_EQ(bar->FlashRequests(), 0);
    EXPECT_EQ(bench.Events("qbar"), (std::vector<std::string>{"qbarstep 1", Event("qbarerror", GetParam().result)}));
    EXPECT_EQ(bench.GetQBarFlashStep(), 0);
    EXPECT_TRUE(bench.GetQBarFirmwareStream().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Images, QBarRefusedImage,
    ::testing::Values(RefusedImage{"Missing", "", CFWQBarFlashWizard::kFileNotOpened},
                      RefusedImage{"BadChecksum", ":0400100001020304E6\n" + std::string(kEndRecord),
                                   CFWQBarFlashWizard::kNotIntelHex},
                      RefusedImage{"NotHex", ":04001000010203G4E5\n" + std::string(kEndRecord),
                                   CFWQBarFlashWizard::kNotIntelHex},
                      RefusedImage{"CountPastTheLine", ":0500100001020304E4\n" + std::string(kEndRecord),
                                   CFWQBarFlashWizard::kNotIntelHex},
                      RefusedImage{"NoEndRecord", HexRecord(0x10, {1, 2}), CFWQBarFlashWizard::kNotIntelHex},
                      RefusedImage{"NoStartCode", "x\n" + std::string(kEndRecord), CFWQBarFlashWizard::kNotIntelHex},
                      RefusedImage{"OddAddress", HexRecord(0x11, {1, 2}) + kEndRecord, CFWQBarFlashWizard::kNotIntelHex},
                      RefusedImage{"Past64KiB", HexRecord(0x0000, {0, 1}, 4) + HexRecord(0x10, {1, 2}) + kEndRecord,
                                   CFWQBarFlashWizard::kNotIntelHex},
                      RefusedImage{"RecordOf41Bytes", HexRecord(0x10, Pattern(41, 1)) + kEndRecord,
                                   CFWQBarFlashWizard::kRecordTooLong},
                      RefusedImage{"StreamTooLong", LongStream(), CFWQBarFlashWizard::kStreamTooLong}),
    [](const ::testing::TestParamInfo<RefusedImage>& info) { return std::string(info.param.name); });

// Lines of 40 bytes and one of 24: 22 x 44 + 28 + 4 = 1000 stream bytes.
std::string ThousandByteStream()
{
    std::string text;
    for (int line = 0; line < 22; ++line)
        text += HexRecord(static_cast<uint16_t>(line * 40), Pattern(40, line));
    return text + HexRecord(22 * 40, Pattern(24, 99)) + kEndRecord;
}

class QBarUpgrade : public FlashTest {
protected:
    explicit QBarUpgrade(zbtest::CSimulatedDisplayBarFlash::Options options = {})
        : bar(std::make_shared<zbtest::CSimulatedDisplayBarFlash>(options))
    {
    }
    std::unique_ptr<FlashBench> Bench()
    {
        zbtest::LegacyProfile profile = BarsProfile();
        profile.barFlash.push_back(bar);
        return std::make_unique<FlashBench>(profile);
    }
    // A bench that ran an upgrade with a 1000-byte stream until the bar went quiet.
    std::unique_ptr<FlashBench> Upgraded()
    {
        auto bench = Bench();
        bench->Upgrade(Wide(WriteImage("bar.hex", ThousandByteStream())).c_str());
        EXPECT_TRUE(Settle(*bench));
        return bench;
    }
    // How many stream frames went out before `event`.
    static int DataFramesBefore(const FlashBench& bench, const std::string& event)
    {
        int frames = -1;
        for (const std::string& e : bench.events) {
            if (e == event)
                return frames;
            if (e == "frame 255")
                frames = 0;
            else if (frames >= 0 && e.compare(0, 6, "frame ") == 0)
                ++frames;
        }
        return -2;
    }

    std::shared_ptr<zbtest::CSimulatedDisplayBarFlash> bar;
};

TEST_F(QBarUpgrade, WalksTheBarThroughEveryStepAndProgramsTheStream)
{
    auto bench = Upgraded();
    ASSERT_EQ(bench->GetQBarFirmwareStream().size(), 1000u);
    EXPECT_EQ(bar->Stream(), bench->GetQBarFirmwareStream());
    EXPECT_TRUE(bar->Programmed());
    EXPECT_EQ(bench->Events("qbarstep"), (std::vector<std::string>{"qbarstep 1", "qbarstep 2", "qbarstep 3",
                                                                    "qbarstep 4", "qbarstep 5", "qbarstep 6",
                                                                    "qbarstep 7", "qbarstep 8", "qbarstep 9"}));
    EXPECT_EQ(bench->GetQBarFlashStep(), 0);
    EXPECT_TRUE(bench->Has("qbarpercent 100"));
    EXPECT_EQ(bench->Events("qbarerror"), std::vector<std::string>());
    // Fast link for the stream, normal link after it.
    EXPECT_EQ(bench->Sent(0x18, 8), (std::vector<Payload>{{0x18, 8, 0, 7}, {0x18, 8, 0, 4}}));
    EXPECT_FALSE(bench->IsStatusCheckerPaused());
}

TEST_F(QBarUpgrade, ReportsProgressOnlyWhenItChanges)
{
    auto bench = Upgraded();
    // 20 + 4 x 60 / 1000 is still 20; the fifth request reaches 21; the 250th ends the stream.
    EXPECT_EQ(DataFramesBefore(*bench, "qbarpercent 20"), -1);
    EXPECT_EQ(DataFramesBefore(*bench, "qbarpercent 21"), 5);
    EXPECT_EQ(DataFramesBefore(*bench, "qbarpercent 80"), 250);
    const std::vector<std::string> percentages = bench->Events("qbarpercent");
    EXPECT_EQ(std::set<std::string>(percentages.begin(), percentages.end()).size(), percentages.size());
}

TEST_F(QBarUpgrade, AnotherUpgradeWhileOneRunsIsIgnored)
{
    auto bench = Bench();
    const std::wstring path = Wide(WriteImage("bar.hex", ThousandByteStream()));
    bench->Upgrade(path.c_str());
    bench->Upgrade(path.c_str());
    ASSERT_TRUE(Settle(*bench));
    EXPECT_EQ(bar->FlashRequests(), 1);
    EXPECT_EQ(bench->Events("qbarstep 1").size(), 1u);
}

class QBarBadChecksum : public QBarUpgrade {
protected:
    QBarBadChecksum() : QBarUpgrade({true, 0}) {}
};

// A failure puts the link back to the normal rate, resumes the status checker and leaves the
// wizard idle, without claiming the upgrade done.
void ExpectFailedAndIdle(const FlashBench& bench)
{
    EXPECT_EQ(bench.GetQBarFlashStep(), 0);
    EXPECT_EQ(bench.Sent(0x18).back(), (Payload{0x18, 8, 0, 4}));
    EXPECT_FALSE(bench.IsStatusCheckerPaused());
    EXPECT_FALSE(bench.Has("qbarstep 9"));
    EXPECT_FALSE(bench.Has("qbarpercent 100"));
}

TEST_F(QBarBadChecksum, ReportsError1AndEnds)
{
    auto bench = Upgraded();
    EXPECT_TRUE(bench->Has("qbarerror 1"));
    EXPECT_FALSE(bar->Programmed());
    ExpectFailedAndIdle(*bench);
}

TEST_F(QBarBadChecksum, AnotherUpgradeCanStartAfterIt)
{
    auto bench = Upgraded();
    bench->Upgrade(Wide(WriteImage("bar.hex", ThousandByteStream())).c_str());
    ASSERT_TRUE(Settle(*bench));
    EXPECT_EQ(bench->Events("qbarstep 1").size(), 2u) << "the second upgrade is taken";
}

class QBarProgrammingFails : public QBarUpgrade {
protected:
    QBarProgrammingFails() : QBarUpgrade({false, 3}) {}
};

TEST_F(QBarProgrammingFails, ReportsTheBarsCodeAndRestoresTheLink)
{
    auto bench = Upgraded();
    EXPECT_TRUE(bench->Has("qbarerror 3"));
    EXPECT_FALSE(bench->Has("qbarpercent 90"));
    ExpectFailedAndIdle(*bench);
}

}  // namespace
}  // namespace flashtest
