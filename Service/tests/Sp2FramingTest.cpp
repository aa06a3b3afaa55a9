// Protocol-2 framing: cutting frames out of the input queue, framing and splitting commands, and
// the limits on what comes in and goes out.

#include <gtest/gtest.h>

#include <random>

#include "LegacyTestSupport.h"
#include "Sp2TestSupport.h"

namespace sp2test {
namespace {

class Sp2FramingTest : public Sp2ClockTest {};

// The frames an analyser grabs from bytes queued at once; the last grab's result.
struct Grabs {
    std::vector<Bytes> frames;
    bool result = true;
    size_t left = 0;
};

class GrabbingAnalyzer : public RecordingAnalyzer {
public:
    Grabs GrabAll(const Bytes& bytes)
    {
        Grabs grabs;
        DataIn(const_cast<unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
        bool grabbed = false;
        while ((grabs.result = GrabDataFromPort(&grabbed)) && grabbed)
            grabs.frames.push_back(m_frame);
        return grabs;
    }
    void OnRawPacket(unsigned char* bytes, unsigned int count, bool incoming, bool) override
    {
        if (incoming)
            m_frame.assign(bytes, bytes + count);
    }

private:
    Bytes m_frame;
};

TEST_F(Sp2FramingTest, GrabCutsFramesAndThrowsAwayJunk)
{
    const Bytes status = {0xE1, 0x00, 0x01, 0xE0};
    Bytes padded = status;
    padded.resize(63, 0);
    const struct {
        const char* name;
        bool usb;
        Bytes queued;
        std::vector<Bytes> frames;
        bool result;
        const char* logged;  // the line of the call, if any
    } cases[] = {
        {"junk before a frame", false, {0x00, 0x00, 0xE1, 0x00, 0x01, 0xE0}, {status}, true, nullptr},
        {"two bytes wait", false, {0x00, 0x00}, {}, true, nullptr},
        {"three junk bytes", false, {0x00, 0x00, 0x00}, {}, false,
         "Invalid Data received - high bit not set to 0x0f, set to :00"},
        {"bad check byte", false, {0xE1, 0x00, 0x01, 0xE1}, {}, false,
         "Invalid Data received - high bit not set to 0x0f, set to :00"},
        {"frame still arriving", false, {0xE1, 0x00, 0x01}, {}, true, nullptr},
        {"no payload", false, {0xF0, 0x42, 0xB2}, {{0xF0, 0x42, 0xB2}}, true, nullptr},
        {"long frame", false, LongFrame(0x80, {1, 2}), {LongFrame(0x80, {1, 2})}, true, nullptr},
        {"frame behind a corrupt byte", false, {0xE1, 0xE1, 0x00, 0x01, 0xE0}, {status}, true, nullptr},
        {"frames back to back", false, {0xE1, 0x00, 0x01, 0xE0, 0xF0, 0x42, 0xB2}, {status, {0xF0, 0x42, 0xB2}},
         true, nullptr},
        {"report of 63 leaves whole", true, padded, {status}, true, nullptr},
        {"short report leaves whole", true, {0xE1, 0x00, 0x01, 0xE0, 0, 0, 0}, {status}, true, nullptr},
    };
    for (const auto& c : cases) {
        legacytest::LogLines log(ZBLOG_DEBUG);
        GrabbingAnalyzer analyzer;
        analyzer.SetIsUsb(c.usb);
        analyzer.SetInPacketSize(63);
        const Grabs grabs = analyzer.GrabAll(c.queued);
        EXPECT_EQ(c.frames, grabs.frames) << c.name;
        EXPECT_EQ(c.result, grabs.result) << c.name;
        std::vector<std::string> lines;
        for (const std::string& line : log.Lines())
            if (line.find("CHECKSUM") == std::string::npos)
                lines.push_back(line);
        EXPECT_EQ(c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{}, lines) << c.name;
    }
}

TEST_F(Sp2FramingTest, ChecksumFailureListsTheFrameOnOneLine)
{
    legacytest::LogLines log(ZBLOG_DEBUG);
    GrabbingAnalyzer analyzer;
    analyzer.GrabAll({0xE1, 0x00, 0x01, 0xE1});
    EXPECT_EQ(1, log.Count(": CHECKSUM FAILED IN  < :0xe1 0x00 0x01 0xe1 "));
}

TEST_F(Sp2FramingTest, ReportBasedFrameTakesWholeInputReports)
{
    GrabbingAnalyzer analyzer;
    analyzer.SetIsUsb(true);
    analyzer.SetInPacketSize(63);
    Bytes two(63, 0);
    const Bytes status = {0xE1, 0x00, 0x01, 0xE0};
    std::copy(status.begin(), status.end(), two.begin());
    two.insert(two.end(), status.begin(), status.end());
    const Grabs grabs = analyzer.GrabAll(two);
    EXPECT_EQ((std::vector<Bytes>{status, status}), grabs.frames) << "the padding of the first report is skipped";
}

TEST_F(Sp2FramingTest, EveryPieceSentIsTraced)
{
    RecordingAnalyzer analyzer;
    analyzer.SetIsUsb(true);
    analyzer.SetOutPacketSize(4);
    const unsigned char payload[] = {1, 2, 3};
    analyzer.FrameChecksumAndSendData(0x42, payload, 3, protocol2::FRAME_BY_LENGTH);
    EXPECT_EQ(2u, analyzer.Sent().size());
    EXPECT_EQ(2, analyzer.tracedOut);
}

TEST_F(Sp2FramingTest, UnsendableCommandsSendNothingAndAreLogged)
{
    const Bytes big(256, 0x11);
    const struct {
        const char* name;
        const unsigned char* payload;
        int length;
        int form;
    } cases[] = {
        {"above 255 bytes", big.data(), 256, protocol2::FRAME_BY_LENGTH},
        {"negative length", big.data(), -1, protocol2::FRAME_BY_LENGTH},
        {"no payload bytes", nullptr, 3, protocol2::FRAME_BY_LENGTH},
        {"short form of 15 bytes", big.data(), 15, protocol2::FRAME_SHORT},
        {"unknown form", big.data(), 1, 3},
    };
    for (const auto& c : cases) {
        legacytest::LogLines log(ZBLOG_SERVICE);
        RecordingAnalyzer analyzer;
        analyzer.FrameChecksumAndSendData(0x42, c.payload, c.length, c.form);
        EXPECT_TRUE(analyzer.Sent().empty()) << c.name;
        EXPECT_EQ(1u, log.Lines().size()) << c.name;
    }
    RecordingAnalyzer analyzer;
    analyzer.FrameChecksumAndSendData(0x42, big.data(), 255, protocol2::FRAME_BY_LENGTH);
    ASSERT_EQ(1u, analyzer.Sent().size());
    EXPECT_EQ(259u, analyzer.Sent()[0].size()) << "255 payload bytes are the most";
}

TEST_F(Sp2FramingTest, PacketSizesStayWithinBounds)
{
    const struct {
        int set;
        int kept;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {63, 63}, {1024, 1024}, {5000, 1024}};
    for (const auto& c : cases) {
        RecordingAnalyzer analyzer;
        analyzer.SetInPacketSize(c.set);
        analyzer.SetOutPacketSize(c.set);
        EXPECT_EQ(c.kept, analyzer.GetInPacketSize()) << c.set;
        EXPECT_EQ(c.kept, analyzer.GetOutPacketSize()) << c.set;
    }
    // The largest report size still frames and pads a long frame into one report.
    RecordingAnalyzer analyzer;
    analyzer.SetIsUsb(true);
    analyzer.SetOutPacketSize(5000);
    const Bytes payload(255, 0x5A);
    analyzer.FrameChecksumAndSendData(0x42, payload.data(), 255, protocol2::FRAME_BY_LENGTH);
    ASSERT_EQ(1u, analyzer.Sent().size());
    EXPECT_EQ(1024u, analyzer.Sent()[0].size());
}

TEST_F(Sp2FramingTest, InputQueueHoldsAtMost64KiBAndSaysSoOnce)
{
    legacytest::LogLines log(ZBLOG_SERVICE);
    RecordingAnalyzer analyzer;
    const Bytes chunk(4096, 0x00);
    for (int i = 0; i < 20; ++i)
        analyzer.DataIn(const_cast<unsigned char*>(chunk.data()), static_cast<unsigned int>(chunk.size()));
    EXPECT_EQ(1u, log.Lines().size());
    EXPECT_NE(std::string::npos, log.Lines()[0].find("Input queue full"));

    // The bytes kept are decoded (all junk here), then a frame fits again.
    EXPECT_FALSE(analyzer.ProcessDataSP2());
    EXPECT_TRUE(analyzer.Feed(StatusRequest()));
}

TEST_F(Sp2FramingTest, RandomBytesStayInsideTheirFrames)
{
    // Random mixtures of valid frames, corrupt frames and junk: every frame handed on is a whole
    // valid frame of the bytes given, and nothing reads outside the queue (sanitizers).
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        GrabbingAnalyzer analyzer;
        analyzer.SetIsUsb(round % 3 == 0);
        analyzer.SetInPacketSize(1 + static_cast<int>(random() % 80));
        Bytes bytes;
        const int parts = 1 + static_cast<int>(random() % 12);
        for (int part = 0; part < parts; ++part) {
            Bytes payload(random() % 40);
            for (unsigned char& byte : payload)
                byte = static_cast<unsigned char>(random());
            Bytes frame = Frame(static_cast<unsigned char>(random()), payload);
            if (random() % 4 == 0)
                frame[random() % frame.size()] ^= static_cast<unsigned char>(1 + random() % 255);
            if (random() % 4 == 0)
                frame.resize(random() % (frame.size() + 1));
            bytes.insert(bytes.end(), frame.begin(), frame.end());
        }
        const Grabs grabs = analyzer.GrabAll(bytes);
        for (const Bytes& frame : grabs.frames) {
            protocol2::FrameLayout layout;
            ASSERT_TRUE(protocol2::ReadFrameLayout(frame.data(), static_cast<int>(frame.size()), layout));
            EXPECT_EQ(static_cast<size_t>(layout.frameLength), frame.size());
            EXPECT_EQ(0, protocol2::CheckByte(frame.data(), static_cast<int>(frame.size())));
        }
        analyzer.ProcessDataSP2();
    }
}

TEST_F(Sp2FramingTest, RawInputIsPostedToTheDataThreadOrDecodedWithoutOne)
{
    const Bytes status = StatusReport(0x61);
    {
        RecordingAnalyzer analyzer;
        int posts = 0;
        analyzer.SetRawInputPoster([&] { ++posts; });
        EXPECT_TRUE(analyzer.GiveRawInput2(status.data(), static_cast<int>(status.size())));
        EXPECT_EQ(1, posts);
        EXPECT_TRUE(analyzer.Sent().empty()) << "nothing is decoded on the caller's thread";
        analyzer.ProcessDataSP2();
        EXPECT_EQ(StatusRequest(), analyzer.Sent().at(0));
    }
    {
        RecordingAnalyzer analyzer;
        EXPECT_TRUE(analyzer.GiveRawInput2(status.data(), static_cast<int>(status.size())));
        EXPECT_EQ(StatusRequest(), analyzer.Sent().at(0)) << "without a data thread it is decoded at once";
    }
    for (int count : {0, -1}) {
        legacytest::LogLines log(ZBLOG_SERVICE);
        RecordingAnalyzer analyzer;
        int posts = 0;
        analyzer.SetRawInputPoster([&] { ++posts; });
        EXPECT_FALSE(analyzer.GiveRawInput2(status.data(), count));
        EXPECT_EQ(0, posts);
        EXPECT_EQ(1u, log.Lines().size());
    }
}

}  // namespace
}  // namespace sp2test
