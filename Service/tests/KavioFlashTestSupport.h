#pragma once
// The flash wizards' tests: the legacy analyser wired in process to the controller simulator's
// camera bar and display tool bar with their flash personalities, on a manual clock, and Intel HEX
// images written into the test's sandbox.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ControllerProfiles.h"
#include "FrameLog.h"
#include "HexRecord.h"
#include "Legacy6TestSupport.h"
#include "LegacyBarFlash.h"
#include "LegacyDialect.h"
#include "TestSandbox.h"

namespace flashtest {

using legacy6::Event;
using legacy6::Payload;
typedef std::vector<unsigned char> Bytes;

// `count` bytes that differ from their neighbours and from 0xFF, after `seed`.
inline Bytes Pattern(size_t count, unsigned seed)
{
    Bytes bytes(count);
    unsigned value = seed * 2654435761u + 12345u;
    for (unsigned char& byte : bytes) {
        value = value * 1103515245u + 12345u;
        byte = static_cast<unsigned char>((value >> 16) % 255);
    }
    return bytes;
}


const char* const kEndRecord = ":00000001FF\n";

// HEX text of `data` from `address`, `perLine` bytes a record, with an end record.
inline std::string HexText(uint32_t address, const Bytes& data, size_t perLine = 32)
{
    std::string text;
    for (size_t at = 0; at < data.size(); at += perLine) {
        const Bytes line(data.begin() + at, data.begin() + std::min(data.size(), at + perLine));
        text += HexRecord(static_cast<uint16_t>(address + at), line);
    }
    return text + kEndRecord;
}

// Writes `text` to `name` in the sandbox; its absolute path.
inline std::string WriteImage(const std::string& name, const std::string& text)
{
    const std::string path = zbtest::SandboxPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

inline std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// A camera controller (model 139) with both bars, in frame mode 3 at any rate.
inline zbtest::LegacyProfile BarsProfile()
{
    zbtest::LegacyProfile profile;
    profile.frameMode = 3;
    profile.baud = 0;
    profile.statusCommand = 0xA4;
    profile.diagnostics[0x02] = 0x8B03;
    profile.displayBar = zbtest::LegacyDisplayBar();
    profile.cameraBar = zbtest::LegacyCameraBar();
    return profile;
}

// The analyser and the simulated controller: what the analyser writes is heard at once; what the
// controller answers waits until Settle hands it over. Flash reports are recorded as events.
class FlashBench : public legacy6::DeviceAnalyzer, private zbtest::ISimulatorOutbox {
public:
    using CFWKavioFlashWizard::m_nBytesSent;
    using CFWKavioFlashWizard::m_nBytesToSend;
    using CFWKavioFlashWizard::m_nMode;
    using CFWKavioFlashWizard::m_nVer1BytesTotal;
    using CFWKavioFlashWizard::m_nVer1Index;
    using CFWKavioFlashWizard::m_nVer2Index;
    using CFWKavioFlashWizard::m_Plan;
    using CFWKavioFlashWizard::m_bPlanComplete;
    using CFWKavioFlashWizard::m_bWizardActive;

    explicit FlashBench(const zbtest::LegacyProfile& profile) : m_dialect(profile, m_log, 0)
    {
        SetCurrentFrameMode(3);
        SetOutputFrameMode(3);
        SetLegacyModelNumber(kCameraControllerModel);
    }

    // Hands the controller's answers over and runs the wizard's paused steps (and held sends),
    // moving the clock to each one's moment, until nothing is left; false when it does not settle.
    bool Settle(CManualClock& clock)
    {
        for (int round = 0; round < 200000; ++round) {
            if (!m_toHost.empty()) {
                Bytes bytes;
                while (!m_toHost.empty()) {
                    bytes.insert(bytes.end(), m_toHost.front().begin(), m_toHost.front().end());
                    m_toHost.pop_front();
                }
                DataIn(bytes.data(), static_cast<unsigned>(bytes.size()));
                ProcessData();
                continue;
            }
            // The wizard's next step or a send held behind a settling pause, whichever is first.
            uint64_t due = NextFlashWizardStepMs();
            if (const uint64_t held = NextHeldSendMs(); held != 0 && (due == 0 || held < due))
                due = held;
            if (due == 0)
                return true;
            if (due > clock.NowMs())
                clock.Set(due);
            CheckFlashWizardPauses();
        }
        return false;
    }

    // The payloads sent with command `c` (and, when given, first data byte `d1`).
    std::vector<Payload> Sent(unsigned char c, int d1 = -1) const
    {
        std::vector<Payload> found;
        for (const Payload& p : sent) {
            if (p[0] == c && (d1 < 0 || p[1] == d1))
                found.push_back(p);
        }
        return found;
    }
    // The events whose text begins with `prefix`.
    std::vector<std::string> Events(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& e : events) {
            if (e.compare(0, prefix.size(), prefix) == 0)
                found.push_back(e);
        }
        return found;
    }
    bool Has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    void OnDataOut(unsigned char* bytes, int count, bool useReportId, unsigned char reportId) override
    {
        DeviceAnalyzer::OnDataOut(bytes, count, useReportId, reportId);
        m_dialect.Heard(std::vector<uint8_t>(bytes, bytes + count), m_hostRate, 0, *this);
    }
    void OnBaudRateChange(unsigned char code) override
    {
        DeviceAnalyzer::OnBaudRateChange(code);
        m_hostRate = zbtest::LegacyBaudRate(code);
    }
    void OnRawPacket(unsigned char* bytes, unsigned int count, bool a, bool b) override
    {
        DeviceAnalyzer::OnRawPacket(bytes, count, a, b);
        if (count == 4)
            events.push_back(Event("frame", int(bytes[0])));
    }
    void OnArbxFlashWizardResult(int r) override { events.push_back(Event("result", r)); }
    void OnArbxFlashWizardFileNotFound(const wchar_t* path) override { events.push_back(Event("notfound", Narrow(path))); }
    void OnArbxFlashPercentage(int p) override { events.push_back(Event("percent", p)); }
    void OnArbxFlashTotalPercentage(int p) override { events.push_back(Event("total", p)); }
    void OnArbxTraceData(int n) override { events.push_back(Event("trace", n)); }
    void OnEndFlashWizard() override { events.push_back("endwizard"); }
    void OnQBarFlashPercentage(int p) override { events.push_back(Event("qbarpercent", p)); }
    void OnQBarFlashStep(int s) override { events.push_back(Event("qbarstep", s)); }
    void OnQBarFlashError(int e) override { events.push_back(Event("qbarerror", e)); }

private:
    void Send(zbtest::LoggedFrame frame, int) override { m_toHost.push_back(frame.bytes); }

    zbtest::CFrameLog m_log;
    zbtest::CLegacyDialect m_dialect;
    std::deque<Bytes> m_toHost;
    int m_hostRate = 9600;
};

// A test with a manual device clock installed.
class FlashTest : public ::testing::Test {
protected:
    bool Settle(FlashBench& bench) { return bench.Settle(clock); }

    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
};

}  // namespace flashtest
