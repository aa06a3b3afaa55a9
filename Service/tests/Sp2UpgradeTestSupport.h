#pragma once
// Fixtures of the firmware upgrade tests: an analyser that records its upgrade reports, HEX text
// builders, and a line that plays the analyser's frames to a simulated flash and feeds its answers
// back (report-based ports included).

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "HexImage.h"
#include "SimulatedFlash.h"
#include "Sp2TestSupport.h"
#include "TestSandbox.h"

namespace sp2upgrade {

using sp2test::Bytes;
using sp2test::SentFrame;

// The analyser with its upgrade reports recorded.
class UpgradeAnalyzer : public sp2test::RecordingAnalyzer {
public:
    void OnDeviceFlashError(int error) override { errors.push_back(error); }
    void OnDeviceFlashPercentage(int percent) override { percentages.push_back(percent); }
    void OnDeviceFlashStep(int step) override { steps.push_back(step); }
    void OnBoardTestMsg(int test, int value) override { testMessages.emplace_back(test, value); }
    void OnRawData(int command, unsigned char* data, int length) override
    {
        raw.push_back(Bytes{static_cast<unsigned char>(command)});
        raw.back().insert(raw.back().end(), data, data + length);
    }
    bool DeviceUpgrade(const std::string& path, unsigned char type = 0x01, unsigned char id = 0, unsigned char kind = 0)
    {
        CSerialProtocol2StreamAnalyzer::DeviceUpgrade(CAtlString(path.c_str()), type, id, kind);
        return GetFlashStatus() != kFlashIdle;
    }

    std::vector<int> errors;
    std::vector<int> percentages;
    std::vector<int> steps;
    std::vector<std::pair<int, int>> testMessages;
    std::vector<Bytes> raw;
};

// One HEX record line.
inline std::string Record(int type, unsigned address, const Bytes& data)
{
    Bytes bytes{static_cast<unsigned char>(data.size()), static_cast<unsigned char>(address >> 8),
                static_cast<unsigned char>(address), static_cast<unsigned char>(type)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned char sum = 0;
    for (unsigned char byte : bytes)
        sum = static_cast<unsigned char>(sum + byte);
    bytes.push_back(static_cast<unsigned char>(-sum));
    std::string line = ":";
    static const char kDigits[] = "0123456789ABCDEF";
    for (unsigned char byte : bytes) {
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0x0F];
    }
    return line + "\n";
}

inline std::string Data(unsigned address, const Bytes& data)
{
    return Record(0, address, data);
}

inline std::string Upper(unsigned upper)
{
    return Record(4, 0, {static_cast<unsigned char>(upper >> 8), static_cast<unsigned char>(upper)});
}

inline std::string End()
{
    return Record(1, 0, {});
}

// `count` bytes counting up from `first`.
inline Bytes Counting(int count, int first = 0)
{
    Bytes bytes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(first + i);
    return bytes;
}

// Writes `text` to a file of the sandbox and gives its path.
inline std::string WriteImage(const std::string& text, const std::string& name = "image.hex")
{
    const std::string path = zbtest::SandboxPath(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

// The bytes of an image by byte address, as a flash memory holds them.
inline std::map<uint32_t, uint8_t> ImageBytes(const HexImage& image)
{
    std::map<uint32_t, uint8_t> bytes;
    for (const HexImage::Record& record : image.Records())
        for (size_t i = 0; i < record.data.size(); ++i)
            bytes[record.address + static_cast<uint32_t>(i)] = record.data[i];
    return bytes;
}

// The frames in the pieces sent; on a report-based port every frame starts a report of
// `reportSize` bytes and the rest of its last report is padding.
inline std::vector<SentFrame> FramesOf(const std::vector<Bytes>& pieces, int reportSize)
{
    Bytes all;
    for (const Bytes& piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    std::vector<SentFrame> frames;
    size_t at = 0;
    while (at < all.size()) {
        protocol2::FrameLayout layout;
        if (!protocol2::ReadFrameLayout(all.data() + at, static_cast<int>(all.size() - at), layout))
            break;
        const unsigned char* payload = all.data() + at + layout.payloadOffset;
        frames.push_back(SentFrame{layout.command, Bytes(payload, payload + layout.payloadLength)});
        size_t length = static_cast<size_t>(layout.frameLength);
        if (reportSize > 0)
            length = (length + reportSize - 1) / reportSize * reportSize;
        at += length;
    }
    return frames;
}

// Plays the analyser's frames to the flash and feeds its answers back until the analyser sends no
// more; `heard` keeps every frame sent.
class FlashLine {
public:
    FlashLine(UpgradeAnalyzer& analyzer, zbtest::CSimulatedFlash& flash) : m_analyzer(analyzer), m_flash(flash) {}

    void Run(int maxRounds = 100000)
    {
        for (int round = 0; round < maxRounds; ++round)
            if (PlayOnce() == 0)
                return;
        ADD_FAILURE() << "the upgrade did not end";
    }
    // Answers the frames sent since the last call; returns how many there were.
    size_t PlayOnce()
    {
        const std::vector<SentFrame> frames = Take();
        Answer(frames);
        return frames.size();
    }
    // Feeds the flash's answers to `frames` (already taken) to the analyser.
    void Answer(const std::vector<SentFrame>& frames)
    {
        for (const SentFrame& frame : frames)
            for (const zbtest::SimulatorReply& reply : m_flash.Answer(frame.command, frame.payload))
                Feed(reply.command, reply.payload);
    }
    // The frames sent since the last call (kept in `heard` too).
    std::vector<SentFrame> Take()
    {
        const std::vector<SentFrame> frames =
            FramesOf(m_analyzer.TakeSent(), m_analyzer.GetIsUsb() ? m_analyzer.GetOutPacketSize() : 0);
        heard.insert(heard.end(), frames.begin(), frames.end());
        return frames;
    }
    // An answer as the device sends it (whole input reports on a report-based port).
    void Feed(unsigned char command, const Bytes& payload)
    {
        Bytes frame = sp2test::Frame(command, payload);
        if (m_analyzer.GetIsUsb()) {
            const size_t report = static_cast<size_t>(m_analyzer.GetInPacketSize());
            frame.resize((frame.size() + report - 1) / report * report, 0);
        }
        m_analyzer.Feed(frame);
    }
    // The payloads of the frames of `command` heard.
    std::vector<Bytes> Heard(unsigned char command) const
    {
        std::vector<Bytes> found;
        for (const SentFrame& frame : heard)
            if (frame.command == command)
                found.push_back(frame.payload);
        return found;
    }

    std::vector<SentFrame> heard;

private:
    UpgradeAnalyzer& m_analyzer;
    zbtest::CSimulatedFlash& m_flash;
};

}  // namespace sp2upgrade
