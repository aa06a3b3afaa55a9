// The protocol-2 analyser's blocking tests, command framing and diagnostic texts.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "CSerialProtocol2StreamAnalyzer.h"
#include "Sp2TestSupport.h"

namespace {

typedef std::vector<unsigned char> FrameBytes;

// One piece handed to OnDataOut.
struct Piece {
    FrameBytes bytes;
    bool useReportId;
    unsigned char reportId;
    bool operator==(const Piece& other) const
    {
        return bytes == other.bytes && useReportId == other.useReportId && reportId == other.reportId;
    }
};

// An analyser whose output is recorded, and whose device answers each frame through `answer`.
class PieceRecordingAnalyzer : public sp2test::CompleteAnalyzer {
public:
    ~PieceRecordingAnalyzer() override
    {
        StopStartUpTests();
        for (std::thread& device : m_devices)
            device.join();
    }

    void OnDataOut(unsigned char* bytes, int count, bool useReportId, unsigned char reportId) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_pieces.push_back(Piece{FrameBytes(bytes, bytes + count), useReportId, reportId});
        }
        if (answer)
            answer(*this);
    }
    std::vector<Piece> Pieces()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_pieces;
    }
    bool AnswerPending() { return m_ResponseEvent.IsSet(); }
    void ClearAnswer() { m_ResponseEvent.Reset(); }
    // The device answers each frame on a thread of its own after `delayMs`.
    void AnswerLater(std::function<void(CSerialProtocol2StreamAnalyzer&)> reply, int delayMs)
    {
        answer = [this, reply, delayMs](CSerialProtocol2StreamAnalyzer& analyzer) {
            m_devices.emplace_back([&analyzer, reply, delayMs] {
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                reply(analyzer);
            });
        };
    }
    void AnswerLater(int value, int delayMs)
    {
        AnswerLater([value](CSerialProtocol2StreamAnalyzer& a) { a.ProcessHalcyraResponse(66, value); }, delayMs);
    }

    std::function<void(CSerialProtocol2StreamAnalyzer&)> answer;

private:
    std::vector<std::thread> m_devices;
    std::mutex m_lock;
    std::vector<Piece> m_pieces;
};

// The short frame of a command and its payload on a serial line.
FrameBytes ShortFrame(unsigned char command, FrameBytes payload)
{
    const unsigned char n = static_cast<unsigned char>(payload.size());
    FrameBytes frame{static_cast<unsigned char>(((0x0F & ~n) << 4) | n), command};
    frame.insert(frame.end(), payload.begin(), payload.end());
    unsigned char check = 0;
    for (unsigned char byte : frame)
        check ^= byte;
    frame.push_back(check);
    return frame;
}

TEST(BoardAnalyzerPassFailTest, AnsweredTestsStoreTheResultText)
{
    const struct {
        int code;
        HALCYRA_TESTS slot;
        int answer;
        const wchar_t* text;
        FrameBytes sent;
    } cases[] = {
        {0x310100, HALCYRA_LENS_TOP_RIGHT, 0x01000000, L"Pass", {0x31, 0x01, 0x00}},
        {0x20002, HALCYRA_VSYNC, 0x00FFFFFF, L"Fail", {0x02, 0x00, 0x02}},
        {0x310103, HALCYRA_DMA_TOP_RIGHT, static_cast<int>(0x80000000u), L"Pass", {0x31, 0x01, 0x03}},
    };
    for (const auto& c : cases) {
        PieceRecordingAnalyzer analyzer;
        analyzer.AnswerLater(c.answer, 50);
        EXPECT_TRUE(analyzer.HalcyraPassFailTest(c.code, c.slot)) << c.code;
        EXPECT_EQ(CAtlString(c.text), analyzer.GetHalcyraTestString(c.slot)) << c.code;
        EXPECT_FALSE(analyzer.AnswerPending()) << "the answer event is reset after a wait";
        EXPECT_EQ(std::vector<Piece>{(Piece{ShortFrame(0xE0, c.sent), false, 2})}, analyzer.Pieces()) << c.code;
    }
}

TEST(BoardAnalyzerPassFailTest, UnansweredTestStoresNothingAndALateAnswerDoesNotEndTheNextWait)
{
    PieceRecordingAnalyzer analyzer;
    analyzer.SetKavioInfo(HALCYRA_VSYNC, L"earlier run");  // a signal left from before: not an answer

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(analyzer.HalcyraPassFailTest(0x20002, HALCYRA_VSYNC));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(2900));
    EXPECT_LT(waited, std::chrono::milliseconds(5900));  // one time-out, not two
    EXPECT_EQ(CAtlString(L"earlier run"), analyzer.GetHalcyraTestString(HALCYRA_VSYNC));

    // The first test's answer arrives after its time-out; the next test waits for its own.
    analyzer.ProcessHalcyraResponse(66, 0x01000000);
    analyzer.AnswerLater(0x00FFFFFF, 50);
    EXPECT_TRUE(analyzer.HalcyraPassFailTest(0x20002, HALCYRA_VSYNC));
    EXPECT_EQ(CAtlString(L"Fail"), analyzer.GetHalcyraTestString(HALCYRA_VSYNC));

    // So does a calibration query: a stray signal before it is not its answer.
    analyzer.answer = nullptr;
    analyzer.SetKavioInfo(HALCYRA_ASPECT_RATIO, L"stale");
    analyzer.AnswerLater([](CSerialProtocol2StreamAnalyzer& a) { a.SetKavioInfo(HALCYRA_ASPECT_RATIO, L"1.5"); },
                         50);
    EXPECT_TRUE(analyzer.CalibrationInfo(1));
    EXPECT_EQ(CAtlString(L"1.5"), analyzer.GetHalcyraTestString(HALCYRA_ASPECT_RATIO));
}

TEST(BoardAnalyzerPassFailTest, CalibrationQuerySendsTheDeltaAngleQuery)
{
    PieceRecordingAnalyzer analyzer;
    analyzer.AnswerLater([](CSerialProtocol2StreamAnalyzer& a) { a.SetKavioInfo(HALCYRA_ASPECT_RATIO, L"1.333333"); },
                         50);
    EXPECT_TRUE(analyzer.CalibrationInfo(2));
    EXPECT_EQ(std::vector<Piece>{(Piece{ShortFrame(0xA1, {2, 0}), false, 2})}, analyzer.Pieces());
    EXPECT_EQ(CAtlString(L"1.333333"), analyzer.GetHalcyraTestString(HALCYRA_ASPECT_RATIO));
    EXPECT_FALSE(analyzer.AnswerPending());
}

TEST(BoardAnalyzerFramingTest, ReportBasedPortsGetWholePaddedReports)
{
    FrameBytes longPayload(20);
    for (size_t i = 0; i < longPayload.size(); ++i)
        longPayload[i] = static_cast<unsigned char>(i + 1);
    FrameBytes longFrame{0x0F, 20, 0x42};
    longFrame.insert(longFrame.end(), longPayload.begin(), longPayload.end());
    unsigned char check = 0;
    for (unsigned char byte : longFrame)
        check ^= byte;
    longFrame.push_back(check);  // 24 bytes

    const FrameBytes fifteen(15, 0x11), sixty(60, 0x22), fiftyNine(59, 0x33);
    const FrameBytes fifteenFrame = sp2test::LongFrame(0x42, fifteen);
    const FrameBytes sixtyFrame = sp2test::LongFrame(0x42, sixty);
    const FrameBytes fiftyNineFrame = sp2test::LongFrame(0x42, fiftyNine);
    auto padded = [](FrameBytes bytes, size_t size) {
        bytes.resize(size, 0);
        return bytes;
    };
    const struct {
        const char* name;
        bool usb;
        int outSize;
        FrameBytes payload;
        std::vector<Piece> pieces;
    } cases[] = {
        {"serial short", false, 17, {7}, {{ShortFrame(0x42, {7}), false, 2}}},
        {"serial long", false, 17, longPayload, {{longFrame, false, 2}}},
        {"report short", true, 17, {7}, {{padded(ShortFrame(0x42, {7}), 17), true, 2}}},
        {"report long", true, 17, longPayload,
         {{FrameBytes(longFrame.begin(), longFrame.begin() + 17), true, 2},
          {padded(FrameBytes(longFrame.begin() + 17, longFrame.end()), 17), true, 2}}},
        {"report of 63", true, 63, longPayload, {{padded(longFrame, 63), true, 2}}},
        {"no payload", false, 17, {}, {{{0xF0, 0x42, 0xB2}, false, 2}}},
        {"fifteen bytes go long", false, 17, fifteen, {{fifteenFrame, false, 2}}},
        {"long of 64 in reports of 63", true, 63, sixty,
         {{FrameBytes(sixtyFrame.begin(), sixtyFrame.begin() + 63), true, 2},
          {padded(FrameBytes(sixtyFrame.begin() + 63, sixtyFrame.end()), 63), true, 2}}},
        {"long of 63 in one report", true, 63, fiftyNine, {{fiftyNineFrame, true, 2}}},
        {"short longer than a report splits", true, 4, {1, 2, 3},
         {{{0xC3, 0x42, 1, 2}, true, 2}, {{3, 0xC3 ^ 0x42 ^ 1 ^ 2 ^ 3, 0, 0}, true, 2}}},
    };
    for (const auto& c : cases) {
        PieceRecordingAnalyzer analyzer;
        analyzer.SetIsUsb(c.usb);
        analyzer.SetOutPacketSize(c.outSize);
        analyzer.FrameChecksumAndSendData(0x42, c.payload.data(), static_cast<int>(c.payload.size()), 2);
        EXPECT_EQ(c.pieces, analyzer.Pieces()) << c.name;
    }
    PieceRecordingAnalyzer analyzer;
    const unsigned char payload[] = {1};
    analyzer.FrameChecksumAndSendData(0x42, payload, 1, 3);
    EXPECT_TRUE(analyzer.Pieces().empty()) << "an unknown form sends nothing";
}

TEST(BoardAnalyzerTextsTest, SettersStoreAndSignalAndStayInsideTheirTables)
{
    PieceRecordingAnalyzer analyzer;
    // Until answered, tests read as failed and firmware as not available.
    EXPECT_EQ(CAtlString(L"Test failed"), analyzer.GetHalcyraTestString(HALCYRA_HARDWARE_VERSION));
    EXPECT_EQ(CAtlString(L"Test failed"), analyzer.GetOrvaneTestString(ORVANE_X_RESISTANCE));
    EXPECT_TRUE(analyzer.GetOrvaneTestString(ORVANE_Y_RESISTANCE).IsEmpty());
    EXPECT_EQ(CAtlString(L"Not Available"), analyzer.GetFirmwareString(FIRMWARE_APPLICATION_VERSION));

    const std::vector<std::function<void()>> setters = {
        [&] { analyzer.SetFirmwareInfo(FIRMWARE_MANUFACTURING_CHECKSUM, L"0x1234"); },
        [&] { analyzer.SetKavioInfo(HALCYRA_RIGHT_DELTA_ANGLE, L"0.5"); },
        [&] { analyzer.SetCameraInfo(1, CAMERA_DISTORTION_7, L"0.25"); },
        [&] { analyzer.SetOrvaneTestString(ORVANE_BOARD_SIZE, L"77"); },
        [&] { analyzer.SetCameraInfo(2, CAMERA_SERIAL_NUMBER, L"no such camera"); },
        [&] { analyzer.SetKavioInfo(static_cast<HALCYRA_TESTS>(14), L"past the end"); },
    };
    for (size_t i = 0; i < setters.size(); ++i) {
        ASSERT_FALSE(analyzer.AnswerPending());
        setters[i]();
        EXPECT_TRUE(analyzer.AnswerPending()) << "setter " << i;
        analyzer.ClearAnswer();
    }
    EXPECT_EQ(CAtlString(L"0x1234"), analyzer.GetFirmwareString(FIRMWARE_MANUFACTURING_CHECKSUM));
    EXPECT_EQ(CAtlString(L"0.5"), analyzer.GetHalcyraTestString(HALCYRA_RIGHT_DELTA_ANGLE));
    EXPECT_EQ(CAtlString(L"0.25"), analyzer.GetCameraString(CAMERA_DISTORTION_7, 1));
    EXPECT_EQ(CAtlString(L"Test failed"), analyzer.GetCameraString(CAMERA_DISTORTION_7, 0));
    EXPECT_EQ(CAtlString(L"77"), analyzer.GetOrvaneTestString(ORVANE_BOARD_SIZE));
    EXPECT_TRUE(analyzer.GetCameraString(CAMERA_SERIAL_NUMBER, 2).IsEmpty());
    EXPECT_TRUE(analyzer.GetHalcyraTestString(static_cast<HALCYRA_TESTS>(14)).IsEmpty());
    EXPECT_TRUE(analyzer.GetOrvaneTestString(static_cast<ORVANE_TESTS>(-1)).IsEmpty());
}

TEST(BoardAnalyzerTextsTest, TextsReadWhileTheyAreReplacedStayWhole)
{
    PieceRecordingAnalyzer analyzer;
    const CAtlString first(L"first text, long enough to need its own buffer");
    const CAtlString second(L"second text, also long enough for a buffer");
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i)
            analyzer.SetCameraInfo(0, CAMERA_SERIAL_NUMBER, i % 2 ? first : second);
        done = true;
    });
    int reads = 0;
    while (!done) {
        const CAtlString text = analyzer.GetCameraString(CAMERA_SERIAL_NUMBER, 0);
        ASSERT_TRUE(text == L"Test failed" || text == first || text == second);
        ++reads;
    }
    writer.join();
    EXPECT_GT(reads, 0);
}

}  // namespace
