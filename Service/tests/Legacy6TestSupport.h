#pragma once
// Support for the legacy analyser's tests: a clock the test moves by hand and an analyser that
// records what it reports and sends.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <map>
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
    using CZENTABoardStreamAnalyzer::CheckFlashWizardPauses;
    using CZENTABoardStreamAnalyzer::FlashWizardWaitMs;
    using CZENTABoardStreamAnalyzer::RunExclusive;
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

// RecordingCallbacks with the reports of the display tool bar, the camera bar, the orientation and
// the controller diagnostics recorded too.
class DeviceAnalyzer : public RecordingCallbacks {
public:
    using CZENTABoardStreamAnalyzer::GetTimerActivityStep;
    using CZENTABoardStreamAnalyzer::RunTimerActivities;

    std::vector<std::string> log;          // trace lines
    std::vector<Bytes> rows;               // image rows handed over, in order
    std::vector<unsigned char> rowCameras; // their cameras

    void OnQBarPresent(const wchar_t* name, int projector) override { events.push_back(Event("qbar", Narrow(name), projector)); }
    void OnQBarNotPresent() override { events.push_back("noqbar"); }
    void OnQBarChecksum(unsigned short v) override { events.push_back(Event("qbarchecksum", v)); }
    void OnQBarUserChecksum(unsigned short v) override { events.push_back(Event("qbaruserchecksum", v)); }
    void OnQBarFWVersion(int major, int minor) override { events.push_back(Event("qbarfw", major, minor)); }
    void OnQBarHWModel(int a, int b) override { events.push_back(Event("qbarhw", a, b)); }
    void OnQBarSource(const wchar_t* name, bool active) override { events.push_back(Event("source", Narrow(name), active)); }
    void OnQBarBrightness(unsigned char v) override { events.push_back(Event("brightness", int(v))); }
    void OnQBarVolume(unsigned char v) override { events.push_back(Event("volume", int(v))); }
    void OnQBarPowerState(bool on) override { events.push_back(Event("power", on)); }
    void OnQBarFanOffTimer(unsigned char v) override { events.push_back(Event("fan", int(v))); }
    void OnQBarLampHours(unsigned short v) override { events.push_back(Event("lamp", v)); }
    void OnQBarBootVersion(int major, int minor) override { events.push_back(Event("boot", major, minor)); }
    void OnQBarOperationalMode(int mode) override { events.push_back(Event("opmode", mode)); }
    void OnQBarEventNotify(int e) override { events.push_back(Event("qbarevent", e)); }
    void OnZENTABoardCommand(unsigned char a, unsigned char b, unsigned char c) override
    {
        events.push_back(Event("boardcommand", int(a), int(b), int(c)));
    }
    void OnChecksum(unsigned short v) override { events.push_back(Event("checksum", v)); }
    void OnControllerSWVersion(unsigned short v) override { events.push_back(Event("swversion", v)); }
    void OnControllerHWVersion(wchar_t* text) override { events.push_back(Event("hwversion", Narrow(text))); }
    void OnModelNumber(CAtlString text, unsigned char number, unsigned char model, bool changed) override
    {
        events.push_back(Event("model", Narrow(text.GetString()), int(number), int(model), changed));
    }
    void OnPlasmaDetected(bool on) override { events.push_back(Event("plasma", on)); }
    void OnVoltageVA(float v, bool bad) override { events.push_back(Event("VA", Rounded(v), bad)); }
    void OnVoltageVP(float v, bool bad) override { events.push_back(Event("VP", Rounded(v), bad)); }
    void OnElectrodeMeasurmentXM(unsigned short v) override { events.push_back(Event("XM", v)); }
    void OnPNDNoiseThreshold(unsigned char v) override { events.push_back(Event("pnd", int(v))); }
    void OnA2DSampleDelay(unsigned char a, unsigned char b, bool qc7) override
    {
        events.push_back(Event("sampledelay", int(a), int(b), qc7));
    }
    void OnBaudRateChange(unsigned char code) override { events.push_back(Event("baud", int(code))); }
    void OnQCXModeChange(unsigned char mode) override { events.push_back(Event("qcx", int(mode))); }
    void OnQCInternalError(unsigned char a, unsigned char b, unsigned char c) override
    {
        events.push_back(Event("internalerror", int(a), int(b), int(c)));
    }
    void OnPointsPerSecondRate(unsigned char rate, bool qc7) override { events.push_back(Event("pps", int(rate), qc7)); }
    void OnUSBDongleDeviceId(unsigned char id) override { events.push_back(Event("dongle", int(id))); }
    void OnArbxSystemTypeID(unsigned char d1, unsigned char n) override { events.push_back(Event("systemtype", int(d1), int(n))); }
    void OnArbxGetSerialNumberA(unsigned char t, const char* second, const char* serial) override
    {
        events.push_back(Event("serial", int(t), std::string(serial), std::string(second)));
    }
    void OnArbxCalibration(unsigned char*, int size) override { events.push_back(Event("calibration", size)); }
    void OnArbxChecksum(unsigned char t, unsigned char which, unsigned long v) override
    {
        events.push_back(Event("arbxchecksum", int(t), int(which), v));
    }
    void OnArbxPxlRequest(unsigned char* row, int size, unsigned char camera, bool done) override
    {
        rows.emplace_back(row, row + size);
        rowCameras.push_back(camera);
        if (done)
            events.push_back(Event("viewdone", int(camera)));
    }
    void OnArbxOrientToGoToNextPoint() override { events.push_back("nextpoint"); }
    void OnArbxOrientCameraEnumerationState(int state) override { events.push_back(Event("enumstate", state)); }
    void OnBeginCameraEnumeration() override { events.push_back("beginenum"); }
    void OnEndCameraEnumeration() override { events.push_back("endenum"); }
    void OnBeginCameraCalibration() override { events.push_back("begincalibration"); }
    void OnEndCameraCalibration() override { events.push_back("endcalibration"); }
    void OnArbxOrientFailed() override { events.push_back("orientfailed"); }
    void OnArbxAspectRatioAndDeltaAngles(double aspect, double d0, double d1, double d2, double d3) override
    {
        events.push_back(Event("aspectdeltas", aspect, d0, d1, d2, d3));
    }
    void ServiceLogTraceNormal(const wchar_t* format, ...) override
    {
        va_list args;
        va_start(args, format);
        CAtlString line;
        line.FormatV(format, args);
        va_end(args);
        log.push_back(Narrow(line.GetString()));
    }

    static std::string Narrow(const wchar_t* text)
    {
        std::string out;
        for (; text && *text; ++text)
            out += static_cast<char>(*text);
        return out;
    }
    static double Rounded(float v) { return std::round(v * 100) / 100; }
};

} // namespace legacy6

namespace legacy6 {

// A touched target in the unit square of the camera geometry.
struct Target {
    double x;
    double y;
};

// A camera reading as the bar reports it (angle units of 1/16384).
inline short RawReading(double value)
{
    return static_cast<short>(std::lround(value * 16384.0));
}

// The readings of cameras 0 to 3 of a target at (x, y) on a four-camera bar of the given aspect
// whose cameras are turned by `deltas` (the corrections the orientation fit finds).
inline std::map<int, short> FourCameraReading(const Target& t, double aspect, const double* deltas)
{
    const double w[4] = {t.y / (aspect * t.x), aspect * t.x / (1 - t.y), (1 - t.y) / (aspect * (1 - t.x)),
                         aspect * (1 - t.x) / t.y};
    std::map<int, short> raw;
    for (int cam = 0; cam < 4; ++cam) {
        const double corrected = (1 - w[cam]) / (1 + w[cam]);
        raw[cam] = RawReading((corrected - deltas[cam]) / (1 + corrected * deltas[cam]));
    }
    return raw;
}

// The readings of cameras 1 and 2 of a two-camera bar (cameras at (0, 0) and (1, 0)) turned by
// a and b.
inline std::map<int, short> TwoCameraReading(const Target& t, double a, double b)
{
    const double quarterPi = M_PI / 4;
    const double first = std::atan2(t.y, t.x) - quarterPi - a;
    const double second = std::atan2(t.y, 1 - t.x) - quarterPi - b;
    return {{1, RawReading(std::tan(first))}, {2, RawReading(std::tan(-second))}};
}

// A recording analyser built on a manual clock that starts at 0.
class Legacy6Analyzer : public ::testing::Test {
protected:
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    RecordingAnalyzer analyzer;
};

// The same with the analyser's own decoders of every answer.
class Legacy6Device : public ::testing::Test {
protected:
    void SetUp() override { device.SetCurrentFrameMode(3); }

    // Feeds the payloads in mode-3 frames and returns what they reported.
    std::vector<std::string> Take(std::initializer_list<Payload> payloads)
    {
        device.ClearRecords();
        for (const Payload& p : payloads)
            device.FeedPayload(p[0], p[1], p[2], p[3]);
        return device.events;
    }

    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    DeviceAnalyzer device;
};

} // namespace legacy6
