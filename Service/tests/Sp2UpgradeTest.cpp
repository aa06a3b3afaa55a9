// Firmware upgrade of a protocol-2 device: a checked image reaches the simulated flash whole, by
// records on a serial port and in 8-byte chunks on a report-based port; a refused image sends
// nothing; refusals are repeated a bounded number of times; answers count only in their state and
// for the device being written; resume repeats the step of each state.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "HexImage.h"
#include "Sp2UpgradeTestSupport.h"

namespace sp2upgrade {
namespace {

using zbtest::CSimulatedFlash;

constexpr unsigned char kDeviceType = 0x01;
constexpr unsigned char kPointer = 0xF1;
constexpr unsigned char kData = 0xF2;

// Two contiguous records, a gap, and a record above 64 KiB.
std::string FourRecords()
{
    return Upper(0) + Data(0x0100, Counting(16)) + Data(0x0110, Counting(20, 16)) + Data(0x0200, Counting(5, 50)) +
           Upper(1) + Data(0x0000, Counting(16, 100)) + End();
}

Bytes Pointer(uint32_t pointer)
{
    return {kDeviceType, 0, static_cast<unsigned char>(pointer >> 24), static_cast<unsigned char>(pointer >> 16),
            static_cast<unsigned char>(pointer >> 8), static_cast<unsigned char>(pointer)};
}

Bytes DataAnswer(unsigned char answer, uint32_t next)
{
    Bytes bytes = Pointer(next);
    bytes.insert(bytes.begin() + 2, answer);
    return bytes;
}

std::vector<size_t> Sizes(const std::vector<Bytes>& payloads)
{
    std::vector<size_t> sizes;
    for (const Bytes& payload : payloads)
        sizes.push_back(payload.size());
    return sizes;
}

// An upgrade of `image` started on a model, with its line to a simulated flash.
struct Upgrade {
    Upgrade(unsigned char model, const std::string& image, const CSimulatedFlash::Options& options = {},
            bool reportPort = false)
        : flash(options)
    {
        analyzer.SetProtocol2ModelNumber(model);
        analyzer.SetIsUsb(reportPort);
        started = analyzer.DeviceUpgrade(WriteImage(image));
    }

    UpgradeAnalyzer analyzer;
    CSimulatedFlash flash;
    FlashLine line{analyzer, flash};
    bool started = false;
};

TEST(Sp2UpgradeTest, GoodImageIsWrittenWholeAndVerified)
{
    const struct {
        const char* name;
        unsigned char model;
        bool reportPort;
        std::vector<uint32_t> pointers;  // one per record not following the one before
        std::vector<size_t> dataSizes;   // payload bytes of each 0xF2 frame
    } cases[] = {
        {"serial port", 143, false, {0x100, 0x200, 0x10000}, {18, 22, 7, 18}},
        {"report port in chunks", 143, true, {0x100, 0x200, 0x10000}, {10, 10, 10, 10, 6, 7, 10, 10}},
        {"report port, word-addressed model whole", 142, true, {0x80, 0x100, 0x8000}, {18, 22, 7, 18}},
    };
    const std::string path = WriteImage(FourRecords());
    HexImage image;
    ASSERT_EQ(HexImage::Result::kOk, image.Load(path));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeAnalyzer analyzer;
        analyzer.SetProtocol2ModelNumber(c.model);
        analyzer.SetIsUsb(c.reportPort);
        CSimulatedFlash::Options options;
        options.wordAddressed = c.model == 142;
        CSimulatedFlash flash(options);
        FlashLine line(analyzer, flash);

        ASSERT_TRUE(analyzer.DeviceUpgrade(path, kDeviceType, 0, 7));
        line.Run();

        EXPECT_EQ(ImageBytes(image), flash.Memory());
        EXPECT_TRUE(analyzer.errors.empty());
        EXPECT_EQ(0, analyzer.GetFlashStatus());
        EXPECT_EQ((std::vector<Bytes>{{kDeviceType, 0, 7, 1}}), line.Heard(0xF0));
        EXPECT_EQ((std::vector<Bytes>{{kDeviceType, 0, 7}}), line.Heard(0xF3));
        std::vector<Bytes> pointers;
        for (uint32_t pointer : c.pointers)
            pointers.push_back(Pointer(pointer));
        EXPECT_EQ(pointers, line.Heard(kPointer));
        EXPECT_EQ(c.dataSizes, Sizes(line.Heard(kData)));
        // Steps in order, the checksum step once; progress from 5 up to 100.
        ASSERT_FALSE(analyzer.steps.empty());
        EXPECT_EQ(2, analyzer.steps.front());
        EXPECT_EQ(6, analyzer.steps.back());
        EXPECT_EQ(1, std::count(analyzer.steps.begin(), analyzer.steps.end(), 5));
        ASSERT_GE(analyzer.percentages.size(), 4u);
        EXPECT_EQ(5, analyzer.percentages.front());
        EXPECT_EQ(10, analyzer.percentages[1]);
        EXPECT_EQ(100, analyzer.percentages.back());
        EXPECT_TRUE(std::is_sorted(analyzer.percentages.begin(), analyzer.percentages.end()));
        // The shadow image holds each low record's bytes at its device address (on the word-addressed
        // model the second record starts 8 bytes on and overlays the first), nothing of the high one.
        const Bytes shadow = analyzer.GetShadowImage();
        const size_t first = c.model == 142 ? 0x80 : 0x100;
        const size_t second = c.model == 142 ? 0x88 : 0x110;
        EXPECT_EQ(Counting(static_cast<int>(second - first)), Bytes(shadow.begin() + first, shadow.begin() + second));
        EXPECT_EQ(Counting(20, 16), Bytes(shadow.begin() + second, shadow.begin() + second + 20));
        EXPECT_EQ(0xFF, shadow[0]);
    }
}

TEST(Sp2UpgradeTest, ShadowImageKeepsRecordsUpToItsLastAddress)
{
    Upgrade upgrade(143, Data(0x5D00, Counting(4)) + Data(0x5D01 + 0x100, Counting(4, 9)) + End());
    ASSERT_TRUE(upgrade.started);
    upgrade.line.Run();
    const Bytes shadow = upgrade.analyzer.GetShadowImage();
    EXPECT_EQ(Counting(4), Bytes(shadow.begin() + 0x5D00, shadow.begin() + 0x5D04));
    EXPECT_EQ(Bytes(4, 0xFF), Bytes(shadow.begin() + 0x5E01, shadow.begin() + 0x5E05));
}

TEST(Sp2UpgradeTest, RefusedImageSendsNothingAndLeavesTheStateIdle)
{
    const std::string good = Data(0x0100, Counting(16)) + End();
    // What the upgrade is pointed at: the file of the text, a symbolic link to it, or a FIFO.
    enum class Entry { kFile, kLink, kFifo };
    const struct {
        const char* name;
        std::string text;  // empty: no file
        unsigned char model;
        int error;
        Entry entry = Entry::kFile;
    } cases[] = {
        {"no file", "", 143, 3},
        {"bad checksum", ":0401000001020304F2\n" + End(), 143, 4},
        {"bad digit", ":04010000010203X4F1\n" + End(), 143, 4},
        {"count past the line", ":0801000001020304ED\n" + End(), 143, 4},
        {"record type 2", ":020000021000EC\n" + End(), 143, 4},
        {"no end record", Data(0x0100, Counting(16)), 143, 4},
        {"wrapping address", Upper(0xFFFF) + Data(0xFFFE, Counting(4)) + End(), 143, 4},
        {"overlapping records", Data(0x0100, Counting(16)) + Data(0x0108, Counting(4)) + End(), 143, 4},
        {"no data", Upper(1) + End(), 143, 4},
        {"record longer than a data frame", Data(0x0100, Counting(254)) + End(), 143, 4},
        {"model the service does not upgrade", good, 150, 6},
        {"data past the device's range", Upper(0xFFFF) + Data(0xFF00, Counting(16)) + End(), 143, 4},
        {"words past the device's range", Upper(0x0200) + Data(0x0000, Counting(16)) + End(), 142, 4},
        {"bytes past the device's range", Upper(0x0100) + Data(0x0000, Counting(16)) + End(), 152, 4},
        {"symbolic link to a good image", good, 143, 3, Entry::kLink},
        {"FIFO", "", 143, 3, Entry::kFifo},
    };
    for (const auto& c : cases) {
        UpgradeAnalyzer analyzer;
        analyzer.SetProtocol2ModelNumber(c.model);
        std::string path = c.text.empty() ? zbtest::SandboxPath("missing.hex") : WriteImage(c.text);
        if (c.entry == Entry::kLink) {
            const std::string link = zbtest::SandboxPath("link.hex");
            std::remove(link.c_str());
            ASSERT_EQ(0, symlink(path.c_str(), link.c_str()));
            path = link;
        } else if (c.entry == Entry::kFifo) {
            path = zbtest::SandboxPath("fifo.hex");
            std::remove(path.c_str());
            ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
        }
        EXPECT_FALSE(analyzer.DeviceUpgrade(path)) << c.name;
        EXPECT_EQ(std::vector<int>{c.error}, analyzer.errors) << c.name;
        EXPECT_TRUE(analyzer.Sent().empty()) << c.name;
        EXPECT_TRUE(analyzer.percentages.empty()) << c.name;
        EXPECT_EQ(0, analyzer.GetFlashStatus()) << c.name;
    }
}

TEST(Sp2UpgradeTest, RefusedDataIsRepeatedFiveTimesThenTheUpgradeEnds)
{
    const std::string image = Data(0x0100, Counting(16)) + Data(0x0110, Counting(16)) + End();
    for (const int refusals : {5, -1}) {
        SCOPED_TRACE(refusals);
        CSimulatedFlash::Options options;
        options.dataRefusals = refusals;
        Upgrade upgrade(154, image, options);
        ASSERT_TRUE(upgrade.started);
        UpgradeAnalyzer& analyzer = upgrade.analyzer;
        CSimulatedFlash& flash = upgrade.flash;
        FlashLine& line = upgrade.line;
        line.Run();
        if (refusals == 5) {
            // Five refusals are repeated, each after the pointer is set again; then all is written.
            EXPECT_EQ(std::vector<int>(5, 8), analyzer.errors);
            EXPECT_EQ(6u, line.Heard(kPointer).size());
            EXPECT_EQ(2, flash.DataWrites());
            EXPECT_EQ(32u, flash.Memory().size());
            EXPECT_EQ(1u, line.Heard(0xF3).size());
        } else {
            // The sixth refusal ends it: its error, state 0, no checksum asked for.
            EXPECT_EQ(6, flash.DataRefusals());
            EXPECT_EQ(std::vector<int>(6, 8), analyzer.errors);
            EXPECT_EQ(0, analyzer.GetFlashStatus());
            EXPECT_TRUE(line.Heard(0xF3).empty());
            EXPECT_TRUE(flash.Memory().empty());
        }
    }
}

TEST(Sp2UpgradeTest, RepeatedPointerMismatchEndsWithItsError)
{
    Upgrade upgrade(143, Data(0x0100, Counting(4)) + End());
    ASSERT_TRUE(upgrade.started);
    UpgradeAnalyzer& analyzer = upgrade.analyzer;
    FlashLine& line = upgrade.line;
    line.Take();
    line.Feed(0xF0, {kDeviceType, 0, 1});
    for (int answer = 0; answer < 6; ++answer) {
        ASSERT_EQ(1u, line.Take().size()) << answer;
        line.Feed(kPointer, Pointer(0x0200));  // not the pointer sent
    }
    EXPECT_EQ(std::vector<int>(6, 7), analyzer.errors);
    EXPECT_EQ(0, analyzer.GetFlashStatus());
    EXPECT_TRUE(line.Take().empty());
}

TEST(Sp2UpgradeTest, RefusedChunkIsSentAgainFromItsPointer)
{
    Upgrade upgrade(143, Data(0x0100, Counting(20)) + End(), {}, true);
    ASSERT_TRUE(upgrade.started);
    UpgradeAnalyzer& analyzer = upgrade.analyzer;
    FlashLine& line = upgrade.line;
    line.Feed(0xF0, {kDeviceType, 0, 1});
    line.Feed(kPointer, Pointer(0x0100));
    line.Feed(kData, DataAnswer(1, 0x0108));
    line.Take();
    line.Feed(kData, DataAnswer(0, 0x0108));  // the second chunk refused
    const std::vector<SentFrame> again = line.Take();
    ASSERT_EQ(1u, again.size());
    EXPECT_EQ(kPointer, again[0].command);
    EXPECT_EQ(Pointer(0x0108), again[0].payload);
    EXPECT_EQ(std::vector<int>{8}, analyzer.errors);
    line.Feed(kPointer, Pointer(0x0108));
    const std::vector<SentFrame> chunk = line.Take();
    ASSERT_EQ(1u, chunk.size());
    Bytes expected{kDeviceType, 0};
    const Bytes second = Counting(8, 8);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(expected, chunk[0].payload);
}

TEST(Sp2UpgradeTest, AnswersCountOnlyInTheirStateAndForTheDeviceWritten)
{
    Upgrade upgrade(143, Data(0x0100, Counting(4)) + End());
    ASSERT_TRUE(upgrade.started);
    UpgradeAnalyzer& analyzer = upgrade.analyzer;
    FlashLine& line = upgrade.line;
    line.Take();
    const size_t percentages = analyzer.percentages.size();
    line.Feed(0xF0, {0x02, 0, 1});                // another device
    line.Feed(kPointer, Pointer(0x0100));         // no pointer was sent
    line.Feed(kData, DataAnswer(1, 0x0104));      // no data was sent
    line.Feed(0xF3, {kDeviceType, 0, 1});         // no checksum was asked for
    line.Feed(0xF0, {kDeviceType, 0});            // too short
    EXPECT_TRUE(line.Take().empty());
    EXPECT_EQ(2, analyzer.GetFlashStatus());
    EXPECT_EQ(percentages, analyzer.percentages.size());
    EXPECT_TRUE(analyzer.errors.empty());

    line.Feed(0xF0, {kDeviceType, 0, 0});  // refused: reported, nothing repeated until resumed
    EXPECT_EQ(std::vector<int>{9}, analyzer.errors);
    EXPECT_EQ(2, analyzer.GetFlashStatus());
    EXPECT_TRUE(line.Take().empty());
}

TEST(Sp2UpgradeTest, ProgressFollowsTheDevicePointerByModel)
{
    const struct {
        unsigned char model;
        uint32_t next;
        int percent;
    } cases[] = {
        {143, 0, 15},          {143, 12032, 55},      {143, 24064, 95},     {152, 30000, 95},
        {154, 6016, 35},       {142, 16384, 35},      {142, 65536, 55},     {142, 131072, 55},
        {142, 0xFFFFFFF0, 95},
    };
    for (const auto& c : cases) {
        Upgrade upgrade(c.model, Data(0x0100, Counting(4)) + Data(0x0300, Counting(4)) + End());
        ASSERT_TRUE(upgrade.started);
        UpgradeAnalyzer& analyzer = upgrade.analyzer;
        FlashLine& line = upgrade.line;
        line.Feed(0xF0, {kDeviceType, 0, 1});
        line.Take();
        line.Feed(kPointer, line.Heard(kPointer).back());
        line.Feed(kData, DataAnswer(1, c.next));
        EXPECT_EQ(c.percent, analyzer.percentages.back()) << int(c.model) << " at " << c.next;
    }
}

TEST(Sp2UpgradeTest, ResumeRepeatsTheStepOfTheState)
{
    const struct {
        const char* name;
        int answers;  // steps the flash answers before the resume
        int state;
        int error;
        unsigned char resent;
    } cases[] = {
        {"upgrade requested", 0, 2, 9, 0xF0},
        {"pointer sent", 1, 3, 7, kPointer},
        {"data sent: the pointer is set again", 2, 4, 8, kPointer},
        {"checksum requested", 3, 5, 10, 0xF3},
    };
    for (const auto& c : cases) {
        Upgrade upgrade(143, Data(0x0100, Counting(4)) + End());
        ASSERT_TRUE(upgrade.started);
        UpgradeAnalyzer& analyzer = upgrade.analyzer;
        FlashLine& line = upgrade.line;
        for (int i = 0; i < c.answers; ++i)
            line.PlayOnce();
        line.Take();  // the step left unanswered
        ASSERT_EQ(c.state, analyzer.GetFlashStatus()) << c.name;
        analyzer.DeviceFlashResume();
        EXPECT_EQ(std::vector<int>{c.error}, analyzer.errors) << c.name;
        const std::vector<SentFrame> sent = line.Take();
        ASSERT_EQ(1u, sent.size()) << c.name;
        EXPECT_EQ(c.resent, sent[0].command) << c.name;
        // The line goes on from there to a verified image.
        line.Answer(sent);
        line.Run();
        EXPECT_EQ(0, analyzer.GetFlashStatus()) << c.name;
        EXPECT_EQ(100, analyzer.percentages.back()) << c.name;
    }
    // Idle, resume only keeps the state idle.
    UpgradeAnalyzer idle;
    idle.DeviceFlashResume();
    EXPECT_TRUE(idle.Sent().empty());
    EXPECT_TRUE(idle.errors.empty());
}

TEST(Sp2UpgradeTest, RefusedChecksumWaitsForResume)
{
    CSimulatedFlash::Options options;
    options.checksumAnswer = 0;
    Upgrade upgrade(152, Data(0x0100, Counting(4)) + End(), options);
    ASSERT_TRUE(upgrade.started);
    UpgradeAnalyzer& analyzer = upgrade.analyzer;
    FlashLine& line = upgrade.line;
    line.Run();
    EXPECT_EQ(std::vector<int>{11}, analyzer.errors);
    EXPECT_EQ(5, analyzer.GetFlashStatus());
    EXPECT_NE(100, analyzer.percentages.back());
    analyzer.DeviceFlashResume();
    EXPECT_EQ((std::vector<int>{11, 10}), analyzer.errors);
    line.Take();
    EXPECT_EQ(2u, line.Heard(0xF3).size());
    analyzer.ResetFlashSttus();
    EXPECT_EQ(0, analyzer.GetFlashStatus());
}

// An analyser that can tell whether another thread could take the flash lock at a report.
class LockProbingAnalyzer : public UpgradeAnalyzer {
public:
    void ProbeFlashLock()
    {
        // Left running when the lock is held; the analyser's end waits for it.
        probes.push_back(std::async(std::launch::async, [this] { SendFactoryDefaultsReset(0); }));
        lockFree.push_back(probes.back().wait_for(std::chrono::seconds(30)) == std::future_status::ready);
    }

    std::vector<bool> lockFree;
    std::vector<std::future<void>> probes;
};

// An analyser that notes, at each model report, the flash steps and percentages so far and
// whether another thread could take the flash lock meanwhile.
class ModelWatchingAnalyzer : public LockProbingAnalyzer {
public:
    void OnModelNumber(CAtlString text, unsigned char id, unsigned char model, bool changed) override
    {
        UpgradeAnalyzer::OnModelNumber(text, id, model, changed);
        stepsAtModel.push_back(steps);
        percentagesAtModel.push_back(percentages);
        ProbeFlashLock();
    }

    std::vector<std::vector<int>> stepsAtModel;
    std::vector<std::vector<int>> percentagesAtModel;
};

// An analyser that notes, at each error report, whether another thread could take the flash lock.
class ErrorWatchingAnalyzer : public LockProbingAnalyzer {
public:
    void OnDeviceFlashError(int error) override
    {
        UpgradeAnalyzer::OnDeviceFlashError(error);
        ProbeFlashLock();
    }
};

TEST(Sp2UpgradeTest, ARefusedChecksumIsReportedOutsideTheFlashLock)
{
    CSimulatedFlash::Options options;
    options.checksumAnswer = 0;
    ErrorWatchingAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(152);
    CSimulatedFlash flash{options};
    FlashLine line(analyzer, flash);
    ASSERT_TRUE(analyzer.DeviceUpgrade(WriteImage(Data(0x0100, Counting(4)) + End()), kDeviceType, 0, 0));
    line.Run();
    ASSERT_EQ(std::vector<int>{11}, analyzer.errors);
    EXPECT_EQ(std::vector<bool>{true}, analyzer.lockFree);
    EXPECT_EQ(5, analyzer.GetFlashStatus()) << "still waiting for a resume";
}

TEST(Sp2UpgradeTest, AVerifiedImageResetsTheModelBeforeTheLastStepOutsideTheFlashLock)
{
    ModelWatchingAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(143);
    CSimulatedFlash flash{CSimulatedFlash::Options{}};
    FlashLine line(analyzer, flash);
    ASSERT_TRUE(analyzer.DeviceUpgrade(WriteImage(Data(0x0100, Counting(4)) + End()), kDeviceType, 0, 0));
    line.Run();
    ASSERT_EQ(1u, analyzer.stepsAtModel.size());
    ASSERT_FALSE(analyzer.stepsAtModel[0].empty());
    EXPECT_EQ(5, analyzer.stepsAtModel[0].back());
    EXPECT_EQ(100, analyzer.percentagesAtModel[0].back());
    EXPECT_TRUE(analyzer.lockFree[0]);
    EXPECT_EQ(6, analyzer.steps.back());
    EXPECT_EQ(0, analyzer.GetFlashStatus());
}

// An analyser that, at the 100 % report, has another thread act on the upgrade, as a client's
// request would, and notes whether that thread got through.
class FinishWatchingAnalyzer : public UpgradeAnalyzer {
public:
    void OnDeviceFlashPercentage(int percent) override
    {
        UpgradeAnalyzer::OnDeviceFlashPercentage(percent);
        if (percent != 100 || !atFinish)
            return;
        auto action = std::async(std::launch::async, [this] { atFinish(*this); });
        actionDone = action.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        pending = std::move(action);
    }

    std::function<void(FinishWatchingAnalyzer&)> atFinish;
    bool actionDone = false;
    std::future<void> pending;
};

TEST(Sp2UpgradeTest, AnUpgradeStoppedOrStartedAtTheFullReportKeepsItsState)
{
    const std::string image = Data(0x0100, Counting(4)) + End();
    struct Case {
        const char* name;
        std::function<void(FinishWatchingAnalyzer&)> atFinish;
        int state;     // afterwards
        int lastStep;  // reported last
    };
    const Case cases[] = {
        {"stopped", [](FinishWatchingAnalyzer& a) { a.ResetFlashSttus(); }, 0, 5},
        {"started again", [&image](FinishWatchingAnalyzer& a) { a.DeviceUpgrade(WriteImage(image, "again.hex")); }, 2, 2},
    };
    for (const Case& c : cases) {
        FinishWatchingAnalyzer analyzer;
        analyzer.SetProtocol2ModelNumber(143);
        analyzer.atFinish = c.atFinish;
        CSimulatedFlash flash{CSimulatedFlash::Options{}};
        FlashLine line(analyzer, flash);
        ASSERT_TRUE(analyzer.DeviceUpgrade(WriteImage(image), kDeviceType, 0, 0)) << c.name;
        const auto full = [&analyzer] {
            return std::count(analyzer.percentages.begin(), analyzer.percentages.end(), 100) != 0;
        };
        while (!full())
            ASSERT_NE(0u, line.PlayOnce()) << c.name;
        EXPECT_TRUE(analyzer.actionDone) << c.name;
        EXPECT_EQ(c.state, analyzer.GetFlashStatus()) << c.name;
        EXPECT_EQ(c.lastStep, analyzer.steps.back()) << c.name;
    }
}

TEST(Sp2UpgradeTest, FactoryDefaultsAndBootloaderCommands)
{
    const struct {
        unsigned char sector;
        const wchar_t* name;
    } names[] = {
        {21, L"User 1 Cal Veraze"},
        {26, L"HW Version & Serial Numbers"},
        {30, L"Development Test Data"},
        {32, L"unallocated sector 0x20"},
        {254, L"application-related parameters (Minimal Erasure)"},
        {255, L"all parameter sectors (Total Erasure)"},
        {0, L"sector 0x00"},
        {34, L"sector 0x22"},
    };
    for (const auto& n : names)
        EXPECT_STREQ(n.name, CSerialProtocol2StreamAnalyzer::FactoryDefaultsSectorName(n.sector).GetString());

    UpgradeAnalyzer analyzer;
    analyzer.testing = true;
    analyzer.Feed(sp2test::Frame(0xF5, {kDeviceType, 0, 26}));
    analyzer.Feed(sp2test::Frame(0xF5, {kDeviceType, 0}));  // too short: dropped
    EXPECT_EQ((std::vector<Bytes>{{0xF5, kDeviceType, 0, 26}}), analyzer.raw);
    analyzer.Feed(sp2test::Frame(0xF4, {kDeviceType}));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{71, 0}}), analyzer.testMessages);

    analyzer.SetProtocol2ModelNumber(143);
    analyzer.DeviceUpgrade(WriteImage(Data(0x0100, Counting(4)) + End()), 0x21, 3, 2);
    analyzer.TakeSent();
    analyzer.SendRequestBootloaderUpgrade(0x1234);
    analyzer.SendFactoryDefaultsReset(254);
    const std::vector<SentFrame> sent = FramesOf(analyzer.TakeSent(), 0);
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ((Bytes{0x21, 3, 2, 0x34}), sent[0].payload);
    EXPECT_EQ((Bytes{0x21, 3, 254}), sent[1].payload);
}

}  // namespace
}  // namespace sp2upgrade

namespace sp2upgrade {
namespace {

using zbtest::CSimulatedFlash;

TEST(Sp2UpgradeRandomFramesTest, NoiseDuringAnUpgradeLeavesTheAnalyserUsable)
{
    std::mt19937 random(121);
    const std::string path = WriteImage(Data(0x0100, Counting(40)) + Data(0x0200, Counting(3)) + End());
    UpgradeAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(154);
    analyzer.DeviceUpgrade(path);
    for (int round = 0; round < 600; ++round) {
        const unsigned char command = static_cast<unsigned char>(0xF0 + round % 6);
        Bytes payload(static_cast<size_t>(random() % 24));
        for (unsigned char& byte : payload)
            byte = static_cast<unsigned char>(random() % 3);  // mostly the device's own type and id
        analyzer.Feed(round % 2 ? sp2test::LongFrame(command, payload) : sp2test::Frame(command, payload));
        ASSERT_GE(analyzer.GetFlashStatus(), 0);
        ASSERT_LE(analyzer.GetFlashStatus(), 5);
    }
    // A fresh upgrade after the noise writes the image whole (a verified image may have had the
    // device identified anew).
    analyzer.SetProtocol2ModelNumber(154);
    analyzer.ResetFlashSttus();
    analyzer.TakeSent();
    CSimulatedFlash flash(CSimulatedFlash::Options{});
    FlashLine line(analyzer, flash);
    analyzer.errors.clear();
    ASSERT_TRUE(analyzer.DeviceUpgrade(path));
    line.Run();
    HexImage image;
    ASSERT_EQ(HexImage::Result::kOk, image.Load(path));
    EXPECT_EQ(ImageBytes(image), flash.Memory());
    EXPECT_EQ(0, analyzer.GetFlashStatus());
    EXPECT_TRUE(analyzer.errors.empty());
}

}  // namespace
}  // namespace sp2upgrade
