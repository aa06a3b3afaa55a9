#pragma once
// Fixtures of the protocol-2 analyser tests: an analyser that records what it sends and what it
// reports, frame builders, and the manual device clock.

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "CSerialProtocol2StreamAnalyzer.h"
#include "ManualClock.h"
#include "Sp2CompleteAnalyzer.h"
#include "Protocol2Frame.h"

namespace sp2test {

typedef std::vector<unsigned char> Bytes;

typedef Sp2CompleteAnalyzer CompleteAnalyzer;

// A model report to the board.
struct ModelReport {
    unsigned char model;
    bool changed;
    CAtlString text;
};

// Records every piece sent and the callbacks the analyser's own concerns raise. Output may come
// from any thread; the rest is read on the test's thread after the calls.
class RecordingAnalyzer : public CompleteAnalyzer {
public:
    ~RecordingAnalyzer() override { StopStartUpTests(); }  // the tests call the overrides below
    void OnDataOut(unsigned char* bytes, int count, bool, unsigned char) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_sent.emplace_back(bytes, bytes + count);
    }
    void OnContactDown() override { ++contactDowns; }
    void OnContactUp() override { ++contactUps; }
    void OnModelNumberTimeout() override { ++modelTimeouts; }
    void OnModelNumber(CAtlString text, unsigned char, unsigned char model, bool changed) override
    {
        models.push_back(ModelReport{model, changed, text});
    }
    bool IsTesting() override { return testing; }
    BOARD_STATUS GetBoardStatus() override { return status; }
    void ChangeBoardStatus(BOARD_STATUS next) override
    {
        status = next;
        statuses.push_back(next);
    }
    bool HandleBubbleNotification(_ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int, int) override
    {
        bubbles.push_back(static_cast<int>(type));
        return true;
    }
    void OnUpdateFulcraStatus(int, int mode) override { fulcraModes.push_back(mode); }
    void OnHover(bool on) override { hovers.push_back(on); }
    void OnBoardOrientPointCorrectionEnabled(bool on) override { correctionEnabled.push_back(on); }
    void OnRequestedRawData(int command, unsigned char* data, int length) override
    {
        rawData.push_back(Bytes{static_cast<unsigned char>(command)});
        rawData.back().insert(rawData.back().end(), data, data + length);
    }
    void OnRawPacket(unsigned char*, unsigned int, bool incoming, bool) override { ++(incoming ? tracedIn : tracedOut); }
    void OnDeviceCapabilityDualTouch(bool on) override { capabilities.push_back(on); }
    void OnDeviceCapability25PtCalibration(bool on) override { capabilities.push_back(on); }
    void OnDeviceCapabilityAsicCameraImplementation(bool on) override { capabilities.push_back(on); }
    void OnDeviceCapabilityProximityImplementation(bool on) override { capabilities.push_back(on); }
    void OnToolOperatingModeSupported() override { ++toolModeSupported; }
    bool GetSuppressHardwareAlignmentCorrection() override { return suppressCorrection; }

    // Every piece handed to OnDataOut so far; and then forgets them.
    std::vector<Bytes> Sent()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_sent;
    }
    std::vector<Bytes> TakeSent()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<Bytes> sent;
        sent.swap(m_sent);
        return sent;
    }
    // The bytes as the board's data thread hands them over, then the dispatch.
    bool Feed(Bytes bytes)
    {
        DataIn(bytes.data(), static_cast<unsigned int>(bytes.size()));
        return ProcessDataSP2();
    }

    bool testing = false;
    bool suppressCorrection = false;
    BOARD_STATUS status = BOARD_STATUS_OPEN;
    std::vector<BOARD_STATUS> statuses;
    int contactDowns = 0;
    int contactUps = 0;
    int modelTimeouts = 0;
    int toolModeSupported = 0;
    int tracedIn = 0;
    int tracedOut = 0;
    std::vector<ModelReport> models;
    std::vector<int> bubbles;
    std::vector<int> fulcraModes;
    std::vector<bool> hovers;
    std::vector<bool> correctionEnabled;
    std::vector<bool> capabilities;
    std::vector<Bytes> rawData;

private:
    std::mutex m_lock;
    std::vector<Bytes> m_sent;
};

// The frame of a command, in the form its length chooses.
inline Bytes Frame(unsigned char command, Bytes payload = {})
{
    return protocol2::BuildFrame(command, payload.data(), static_cast<int>(payload.size()),
                                 protocol2::FRAME_BY_LENGTH);
}

inline Bytes LongFrame(unsigned char command, Bytes payload = {})
{
    return protocol2::BuildFrame(command, payload.data(), static_cast<int>(payload.size()), protocol2::FRAME_LONG);
}

// A status report of a device type with its status bits (not "Status": Xlib's macro).
inline Bytes StatusReport(unsigned char deviceType, unsigned char bits = 0)
{
    return Frame(0x00, {deviceType, bits});
}

// The status request the analyser answers every status report with.
inline Bytes StatusRequest()
{
    return Frame(0x00, {0x01});
}

// A frame the analyser sent: command and payload.
struct SentFrame {
    unsigned char command;
    Bytes payload;
};

// The commands of the frames sent (short or long form).
inline std::vector<unsigned char> Commands(const std::vector<Bytes>& frames)
{
    std::vector<unsigned char> commands;
    for (const Bytes& frame : frames) {
        protocol2::FrameLayout layout;
        if (protocol2::ReadFrameLayout(frame.data(), static_cast<int>(frame.size()), layout))
            commands.push_back(layout.command);
    }
    return commands;
}

// A test whose device clock is a manual one, from 10 s on.
class Sp2ClockTest : public ::testing::Test {
protected:
    Sp2ClockTest() { m_clock.Set(10000); }

    CManualClock m_clock;
    DeviceClockSeam::CScopedOverride m_clockOverride{m_clock};
};

}  // namespace sp2test
