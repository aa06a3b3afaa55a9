#pragma once
// Support for the legacy analyser's tests: a clock the test moves by hand and an analyser that
// records what it reports and sends.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <sstream>
#include <string>
#include <vector>

#include "CZENTABoardStreamAnalyzer.h"
#include "IDeviceClock.h"
#include "LegacyFrame.h"
#include "ManualClock.h"

namespace legacy6 {

typedef std::vector<unsigned char> Bytes;
typedef std::array<unsigned char, 4> Payload;

template <typename... Args>
std::string Event(const char* name, Args... args)
{
    std::ostringstream text;
    text << name;
    ((text << ' ' << args), ...);
    return text.str();
}

// Records callbacks as short texts ("down", "xy 0 10 20", "up", "button+ 1"), every decoded
// payload, every sent payload and every sent frame; the analyser's own decoders run.
class RecordingCallbacks : public CZENTABoardStreamAnalyzer {
public:
    std::vector<std::string> events;
    std::vector<Payload> decoded;
    std::vector<Payload> sent;
    std::vector<Bytes> frames;
    bool lastUseReportId = false;
    using CZENTABoardStreamAnalyzer::AddResponseToWaitList;
    using CZENTABoardStreamAnalyzer::GetTimerActivityStep;
    using CZENTABoardStreamAnalyzer::RunTimerActivities;
    using CZENTABoardStreamAnalyzer::SetArbxFlashing;
    using CZENTABoardStreamAnalyzer::ValidateNewFrameMode;

    // Queues `bytes` and runs one pass; the pass's result.
    bool Feed(Bytes bytes)
    {
        DataIn(bytes.data(), static_cast<unsigned>(bytes.size()));
        return ProcessData();
    }
    // One payload in a mode-3 frame.
    bool FeedPayload(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3)
    {
        LegacyFrame::Frame frame;
        LegacyFrame::Build(3, c, d1, d2, d3, frame);
        return Feed(Bytes(frame.begin(), frame.end()));
    }
    size_t CountSent(const Payload& payload) const
    {
        size_t n = 0;
        for (const Payload& p : sent)
            n += p == payload;
        return n;
    }
    void ClearRecords()
    {
        events.clear();
        decoded.clear();
        sent.clear();
        frames.clear();
    }

    void OnDataOut(unsigned char* bytes, int count, bool useReportId, unsigned char) override
    {
        frames.emplace_back(bytes, bytes + count);
        lastUseReportId = useReportId;
    }
    void OnRawPacket(unsigned char* bytes, unsigned int count, bool, bool) override
    {
        if (count == 4)
            sent.push_back({bytes[0], bytes[1], bytes[2], bytes[3]});
    }
    bool PreprocessPacket(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3) override
    {
        decoded.push_back({c, d1, d2, d3});
        return CZENTABoardStreamAnalyzer::PreprocessPacket(c, d1, d2, d3);
    }
    void OnXYMessage(unsigned int pointer, long x, long y, long) override { events.push_back(Event("xy", pointer, x, y)); }
    void OnXYFullScale() override { events.push_back("fullscale"); }
    void OnXYHover(long x, long y, short kind, bool) override { events.push_back(Event("hover", x, y, kind)); }
    void OnXYRight(long x, long y) override { events.push_back(Event("right", x, y)); }
    void OnContactDown() override { events.push_back("down"); }
    void OnContactUp() override { events.push_back("up"); }
    void OnButtonDown(int n) override { events.push_back(Event("button+", n)); }
    void OnButtonUp(int n) override { events.push_back(Event("button-", n)); }
    void OnTwoButtonPressAndHold() override { events.push_back("twobutton"); }
    void OnNewTool(unsigned long tool, int, bool, int, bool, _TOOL_MODE, bool) override
    {
        events.push_back(Event("tool", tool));
    }
    void OnLEDOn(int n) override { events.push_back(Event("led+", n)); }
    void OnLEDOff(int n) override { events.push_back(Event("led-", n)); }
    void OnSetLEDs() override { events.push_back("setleds"); }
    void OnBoardSize(int size) override { events.push_back(Event("boardsize", size)); }
    void OnIRSensorFault() override { events.push_back("irfault"); }
    void OnFrameMode(unsigned char mode) override { events.push_back(Event("framemode", int(mode))); }
    void OnUnhandledData(unsigned char c, unsigned char, unsigned char, unsigned char) override
    {
        events.push_back(Event("unhandled", int(c)));
    }
    void OnModelNumberTimeout() override { events.push_back("modeltimeout"); }
    void OnKavioLostContactMsg(unsigned char d3) override { events.push_back(Event("lost", int(d3))); }
    void OnArbxFlashAllCamsAlive(bool alive) override { events.push_back(Event("allcamsalive", alive)); }
    void OnArbxAutoExposeTimeout() override { events.push_back("autoexposetimeout"); }
    void OnArbxStartColRowTimeout() override { events.push_back("startcolrowtimeout"); }
    void OnArbxEpromAccessTimeout(unsigned char kind) override { events.push_back(Event("epromtimeout", int(kind))); }
};

// The same, with the diagnostic and camera bar decoders replaced by stand-ins that only record
// (or, for the model answer, run the timer activities when asked).
class RecordingAnalyzer : public RecordingCallbacks {
public:
    bool runTimerOnModelAnswer = false;

protected:
    void DecodeDiagnosticMessage(unsigned char d1, unsigned char, unsigned char) override
    {
        if (runTimerOnModelAnswer && d1 == 0x02)
            RunTimerActivities();
    }
    void DecodeArbxMessage(unsigned char c, unsigned char, unsigned char, unsigned char) override
    {
        events.push_back(Event("arbx", int(c)));
    }
    void DecodeArbxPxlRequest(unsigned char camera, unsigned char, unsigned char) override
    {
        events.push_back(Event("pixelrequest", int(camera)));
    }
};

} // namespace legacy6

namespace legacy6 {

// A recording analyser built on a manual clock that starts at 0.
class Legacy6Analyzer : public ::testing::Test {
protected:
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    RecordingAnalyzer analyzer;
};

} // namespace legacy6
