#pragma once
// The analyser of the optical touch frames: decodes each HID report as it arrives (command
// answers, status events, notices and multi-touch contacts) and sends get and set commands.
// Commands wait in a queue and leave it with the frame's pacing: 100 ms between two commands, 200 ms
// between the commands of the set-up, whose first command waits 4 s for a frame on report id 6.
// Nobody blocks for that: SendDueCommands sends what is due, and the board calls it from its data
// thread as long as NextCommandDelayMs names a time.
//
// Threads: DataIn runs on the board's data thread. The command operations run on any thread (the
// data thread, SDK request handlers): the queue has its own lock, held while a command is written
// so that commands leave in order. The stored identity has its own lock.

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "CAtlString.h"

class CContactPoint;
class IDeviceClock;

class CFarpaneStreamProtocolAnalyzer {
public:
    static constexpr unsigned long kStartDelayMs = 4000;
    static constexpr unsigned long kCommandGapMs = 100;
    static constexpr unsigned long kSetUpExtraGapMs = 100;
    static constexpr unsigned int kCommandBytes = 64;
    static constexpr int kMaxCalibrationPoints = 4;
    // Signal bytes of incoming reports, and the command signal.
    static constexpr unsigned char kAnswer = 'C';
    static constexpr unsigned char kEvent = 'E';
    static constexpr unsigned char kNotice = 'T';
    static constexpr unsigned char kMultiTouch = 'Y';

    // Takes the device clock current at construction.
    CFarpaneStreamProtocolAnalyzer();
    virtual ~CFarpaneStreamProtocolAnalyzer() = default;
    CFarpaneStreamProtocolAnalyzer(const CFarpaneStreamProtocolAnalyzer&) = delete;
    CFarpaneStreamProtocolAnalyzer& operator=(const CFarpaneStreamProtocolAnalyzer&) = delete;

    // Stores the output report id and queues the report mode (the board's stored mode, 0 while the
    // board is muted) and the model, serial, firmware and driver queries; returns 1.
    int Initialize(unsigned char reportId);
    // Decodes one report, report id included.
    void DataIn(const unsigned char* bytes, unsigned int count);
    int ProcessFarpaneData() { return 1; }

    // --- commands (any thread) ---
    void StartFPCalibration();
    void CancelFPCalibration();
    void SetFPReportMode(unsigned char mode);
    void SetFPBuzzerTime(unsigned char time);
    void QueryFPBuzzerTime();
    void QueryFPCalibrationStatus();
    void QueryFPCalibrationPoints();
    void QueryFPModelNumber();
    // Answer from the stored value unless forced or nothing is stored; else query the frame.
    void QueryFPSerialNumber(bool force);
    void QueryFPFirmwareVersion(bool force);
    void QueryFPDriverVersion(bool force);
    // Always with report id 0.
    void QueryFPRevisionNumber();

    // Writes the queued commands whose time has come.
    void SendDueCommands();
    // Milliseconds until the next queued command is due (0: now), -1 when none waits.
    long NextCommandDelayMs();

    unsigned char GetCalibrationState() const { return m_nCalibrationState.load(); }
    bool GetCalibrationRequested() const { return m_bCalibrationRequested.load(); }
    unsigned int GetFPModelNumber();
    CAtlString GetFPDriverVersionText();

    // --- what the board overrides ---
    virtual CAtlString GetFriendlyPortName() { return CAtlString(L" "); }
    virtual void OnDataOut(unsigned char*, int, bool, unsigned char) {}
    virtual void OnModelNumber(CAtlString, unsigned char, unsigned char, bool) {}
    virtual void OnFPSerialNumber(unsigned int, unsigned long) {}
    virtual void OnRawPacket(unsigned char*, unsigned int, bool, bool) {}
    virtual void OnFPFirmwareVersion(unsigned char, unsigned char, unsigned char) {}
    virtual void OnFPDriverVersion(unsigned char, unsigned char, unsigned char, unsigned char) {}
    virtual void OnFPCalibrationStarted() {}
    virtual void OnFPCalibrationCanceled() {}
    virtual void OnFPCalibrationFinished() {}
    virtual void OnFPCalibrationStatus(unsigned char, unsigned char) {}
    virtual void OnFPCalibrationPoints(int, float (*)[2]) {}
    virtual void OnFPReportMode(unsigned char) {}
    virtual void OnFPBuzzerTime(unsigned char) {}
    virtual int GetBoardNumber() { return 0; }
    virtual void OnUserActivateAlignment() {}
    virtual void OnXYMessageList(std::vector<CContactPoint>&, std::vector<std::vector<std::pair<double, double>>>*)
    {
    }
    virtual void OnToollessBoardContactDown(int) {}

private:
    struct PendingCommand {
        unsigned char bytes[kCommandBytes + 1];
        unsigned char reportId;
        unsigned long gapAfterMs;
    };
    // What the answers told; guarded by m_identityLock.
    struct Identity {
        unsigned char revision = 0;
        unsigned int firmwareMajor = 0;
        unsigned int firmwareMinor = 0;
        unsigned char driver[4] = {};
        CAtlString driverText;
        unsigned int serialNumber = 0;
        unsigned int modelNumber = 0;
    };

    void CreatePacketAndSend(unsigned char signal, unsigned char getOrSet, unsigned char command,
                             unsigned char reportId, unsigned char value);
    // Queues a command that keeps the line for `gapAfterMs` once written, then sends what is due.
    void QueueCommand(unsigned char signal, unsigned char getOrSet, unsigned char command, unsigned char reportId,
                      unsigned char value, unsigned long gapAfterMs);
    void DebugPackets(unsigned char* bytes, unsigned int count, bool incoming);
    void CommandDataIn(const unsigned char* bytes, unsigned int count);
    void StatusDataIn(const unsigned char* bytes, unsigned int count);
    void MiscCommandDataIn(const unsigned char* bytes, unsigned int count);
    void ParseYMultiTouchData(const unsigned char* bytes, unsigned int count);
    void ParseCalibrationPoints(const unsigned char* bytes, unsigned int count);
    void ParseDriverVersion(const unsigned char* bytes);

    IDeviceClock& m_touchFrameClock;
    std::atomic<unsigned char> m_nOutputReportId{6};
    std::atomic<unsigned char> m_nCalibrationState{0};
    std::atomic<bool> m_bCalibrationRequested{false};
    std::mutex m_identityLock;
    Identity m_identity;
    // Guards the two members below; held while a command is written.
    std::mutex m_commandLock;
    std::deque<PendingCommand> m_pendingCommands;
    uint64_t m_nextCommandMs = 0;
};
