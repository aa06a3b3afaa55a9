#include "CFarpaneStreamProtocolAnalyzer.h"

#include <algorithm>
#include <cstring>

#include "CContactPoint.h"
#include "CGlobals.h"
#include "IDeviceClock.h"
#include "MinorAnalyzerLog.h"

#define TOUCH_FRAME_LOG(level, ...) \
    MINOR_ANALYZER_LOG(L"Service/FarpaneStreamProtocolAnalyzer", level, __VA_ARGS__)

namespace {

constexpr unsigned char kGet = 1;
constexpr unsigned char kSet = 2;

enum Command : unsigned char {
    kFarpaneModelNumber = 16,
    kFirmwareVersion = 17,
    kFarpaneSerialNumber = 18,
    kRevisionNumber = 22,
    kCalibration = 33,
    kReportMode = 50,
    kBuzzerTime = 52,
    kCalibrationPoints = 67,
    kDriverVersion = 128,
};

// Bytes an answer must hold to be read, by command; 0 for an unknown command.
unsigned int AnswerBytes(unsigned char command)
{
    switch (command) {
    case kFarpaneModelNumber:
    case kFirmwareVersion:
        return 6;
    case kFarpaneSerialNumber:
        return 8;
    case kRevisionNumber:
    case kCalibration:
    case kReportMode:
    case kBuzzerTime:
        return 5;
    case kCalibrationPoints:
        return 4;
    case kDriverVersion:
        return 12;
    default:
        return 0;
    }
}

// The multi-touch report: two records of 10 bytes from byte 3, the record count at byte 23.
constexpr unsigned int kFirstRecord = 3;
constexpr unsigned int kRecordBytes = 10;
constexpr unsigned int kRecordCountByte = 23;

unsigned char ModelByte(unsigned int model)
{
    if (model == 3901)
        return 159;
    if (model == 4100 || model == 4101)
        return 162;
    return 0;
}

float BigEndianFloat(const unsigned char* bytes)
{
    const uint32_t bits = (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
                          (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

unsigned int Scale(unsigned int value)
{
    return value * 4095u / 32767u;
}

}  // namespace

CFarpaneStreamProtocolAnalyzer::CFarpaneStreamProtocolAnalyzer() : m_touchFrameClock(DeviceClockSeam::Current()) {}

int CFarpaneStreamProtocolAnalyzer::Initialize(unsigned char reportId)
{
    m_nOutputReportId.store(reportId);
    const bool paced = reportId == 6;
    const unsigned long gap = kCommandGapMs + (paced ? kSetUpExtraGapMs : 0);
    if (paced) {
        std::lock_guard<std::mutex> lock(m_commandLock);
        m_nextCommandMs = std::max(m_nextCommandMs, m_touchFrameClock.NowMs() + kStartDelayMs);
    }
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int board = GetBoardNumber();
    const unsigned char mode =
        settings.GetBoardMute(board) ? 0 : static_cast<unsigned char>(settings.GetBoardCalvenneOutputReportMode(board));
    QueueCommand(kAnswer, kSet, kReportMode, reportId, mode, gap);
    // The forced queries of the set-up always ask the frame.
    for (unsigned char command : {kFarpaneModelNumber, kFarpaneSerialNumber, kFirmwareVersion, kDriverVersion})
        QueueCommand(kAnswer, kGet, command, reportId, 0, gap);
    return 1;
}

void CFarpaneStreamProtocolAnalyzer::CreatePacketAndSend(unsigned char signal, unsigned char getOrSet,
                                                         unsigned char command, unsigned char reportId,
                                                         unsigned char value)
{
    QueueCommand(signal, getOrSet, command, reportId, value, kCommandGapMs);
}

void CFarpaneStreamProtocolAnalyzer::QueueCommand(unsigned char signal, unsigned char getOrSet, unsigned char command,
                                                  unsigned char reportId, unsigned char value,
                                                  unsigned long gapAfterMs)
{
    PendingCommand pending = {};
    pending.bytes[0] = signal;
    pending.bytes[1] = getOrSet;
    pending.bytes[2] = command;
    pending.bytes[3] = value;
    pending.reportId = reportId;
    pending.gapAfterMs = gapAfterMs;
    {
        std::lock_guard<std::mutex> lock(m_commandLock);
        m_pendingCommands.push_back(pending);
    }
    SendDueCommands();
}

void CFarpaneStreamProtocolAnalyzer::SendDueCommands()
{
    std::lock_guard<std::mutex> lock(m_commandLock);
    while (!m_pendingCommands.empty()) {
        const uint64_t now = m_touchFrameClock.NowMs();
        if (now < m_nextCommandMs)
            return;
        PendingCommand command = m_pendingCommands.front();
        m_pendingCommands.pop_front();
        m_nextCommandMs = now + command.gapAfterMs;
        DebugPackets(command.bytes, sizeof command.bytes, false);
        OnDataOut(command.bytes, kCommandBytes, true, command.reportId);
    }
}

long CFarpaneStreamProtocolAnalyzer::NextCommandDelayMs()
{
    std::lock_guard<std::mutex> lock(m_commandLock);
    if (m_pendingCommands.empty())
        return -1;
    const uint64_t now = m_touchFrameClock.NowMs();
    return now >= m_nextCommandMs ? 0 : static_cast<long>(m_nextCommandMs - now);
}

void CFarpaneStreamProtocolAnalyzer::StartFPCalibration()
{
    m_bCalibrationRequested.store(true);
    CreatePacketAndSend(kAnswer, kSet, kCalibration, m_nOutputReportId.load(), 1);
}

void CFarpaneStreamProtocolAnalyzer::CancelFPCalibration()
{
    CreatePacketAndSend(kAnswer, kSet, kCalibration, m_nOutputReportId.load(), 0);
}

void CFarpaneStreamProtocolAnalyzer::SetFPReportMode(unsigned char mode)
{
    CreatePacketAndSend(kAnswer, kSet, kReportMode, m_nOutputReportId.load(), mode);
}

void CFarpaneStreamProtocolAnalyzer::SetFPBuzzerTime(unsigned char time)
{
    CreatePacketAndSend(kAnswer, kSet, kBuzzerTime, m_nOutputReportId.load(), time);
}

void CFarpaneStreamProtocolAnalyzer::QueryFPBuzzerTime()
{
    CreatePacketAndSend(kAnswer, kGet, kBuzzerTime, m_nOutputReportId.load(), 0);
}

void CFarpaneStreamProtocolAnalyzer::QueryFPCalibrationStatus()
{
    CreatePacketAndSend(kAnswer, kGet, kCalibration, m_nOutputReportId.load(), 0);
}

void CFarpaneStreamProtocolAnalyzer::QueryFPCalibrationPoints()
{
    CreatePacketAndSend(kAnswer, kGet, kCalibrationPoints, m_nOutputReportId.load(), 0);
}

void CFarpaneStreamProtocolAnalyzer::QueryFPModelNumber()
{
    CreatePacketAndSend(kAnswer, kGet, kFarpaneModelNumber, m_nOutputReportId.load(), 0);
}

void CFarpaneStreamProtocolAnalyzer::QueryFPRevisionNumber()
{
    CreatePacketAndSend(kAnswer, kGet, kRevisionNumber, 0, 0);
}

void CFarpaneStreamProtocolAnalyzer::QueryFPSerialNumber(bool force)
{
    std::unique_lock<std::mutex> lock(m_identityLock);
    const Identity stored = m_identity;
    lock.unlock();
    if (!force && stored.serialNumber != 0)
        OnFPSerialNumber(stored.modelNumber, stored.serialNumber);
    else
        CreatePacketAndSend(kAnswer, kGet, kFarpaneSerialNumber, m_nOutputReportId.load(), 0);
}

void CFarpaneStreamProtocolAnalyzer::QueryFPFirmwareVersion(bool force)
{
    std::unique_lock<std::mutex> lock(m_identityLock);
    const Identity stored = m_identity;
    lock.unlock();
    if (!force && stored.firmwareMajor != 0 && stored.firmwareMinor != 0)
        OnFPFirmwareVersion(static_cast<unsigned char>(stored.firmwareMajor),
                            static_cast<unsigned char>(stored.firmwareMinor), stored.revision);
    else
        CreatePacketAndSend(kAnswer, kGet, kFirmwareVersion, m_nOutputReportId.load(), 0);
}

void CFarpaneStreamProtocolAnalyzer::QueryFPDriverVersion(bool force)
{
    std::unique_lock<std::mutex> lock(m_identityLock);
    const Identity stored = m_identity;
    lock.unlock();
    if (!force && !stored.driverText.IsEmpty())
        OnFPDriverVersion(stored.driver[0], stored.driver[1], stored.driver[2], stored.driver[3]);
    else
        CreatePacketAndSend(kAnswer, kGet, kDriverVersion, m_nOutputReportId.load(), 0);
}

unsigned int CFarpaneStreamProtocolAnalyzer::GetFPModelNumber()
{
    std::lock_guard<std::mutex> lock(m_identityLock);
    return m_identity.modelNumber;
}

CAtlString CFarpaneStreamProtocolAnalyzer::GetFPDriverVersionText()
{
    std::lock_guard<std::mutex> lock(m_identityLock);
    return m_identity.driverText;
}

void CFarpaneStreamProtocolAnalyzer::DebugPackets(unsigned char* bytes, unsigned int count, bool incoming)
{
    OnRawPacket(bytes, count, incoming, false);
}

void CFarpaneStreamProtocolAnalyzer::DataIn(const unsigned char* bytes, unsigned int count)
{
    // The trace only reads the bytes.
    DebugPackets(const_cast<unsigned char*>(bytes), count, true);
    if (count < 2 || (bytes[0] != 0 && bytes[0] != 6))
        return;
    switch (bytes[1]) {
    case kAnswer:
        CommandDataIn(bytes, count);
        break;
    case kEvent:
        StatusDataIn(bytes, count);
        break;
    case kNotice:
        MiscCommandDataIn(bytes, count);
        break;
    case kMultiTouch:
        ParseYMultiTouchData(bytes, count);
        break;
    default:
        TOUCH_FRAME_LOG(ZBLOG_DEBUG, L"%s: Ignoring report with undocumented signal byte %d",
                        GetFriendlyPortName().GetString(), bytes[1]);
        break;
    }
}

void CFarpaneStreamProtocolAnalyzer::CommandDataIn(const unsigned char* b, unsigned int count)
{
    if (count < 4)
        return;
    const unsigned char command = b[3];
    const unsigned int needed = AnswerBytes(command);
    if (needed == 0) {
        TOUCH_FRAME_LOG(ZBLOG_DEBUG, L"%s: Unrecognized FP command with id %d", GetFriendlyPortName().GetString(),
                        command);
        return;
    }
    if (count < needed) {
        TOUCH_FRAME_LOG(ZBLOG_DEBUG, L"%s: Answer to FP command %d cut short (%d bytes)",
                        GetFriendlyPortName().GetString(), command, count);
        return;
    }
    std::unique_lock<std::mutex> lock(m_identityLock);
    switch (command) {
    case kFarpaneModelNumber: {
        m_identity.modelNumber = b[4] * 256u + b[5];
        const unsigned char model = ModelByte(m_identity.modelNumber);
        lock.unlock();
        OnModelNumber(CAtlString(), 0, model, true);
        break;
    }
    case kFirmwareVersion: {
        m_identity.firmwareMajor = b[4];
        m_identity.firmwareMinor = b[5];
        const unsigned char revision = m_identity.revision;
        lock.unlock();
        OnFPFirmwareVersion(b[4], b[5], revision);
        break;
    }
    case kFarpaneSerialNumber: {
        m_identity.serialNumber = (static_cast<unsigned int>(b[4]) << 24) | (b[5] << 16) | (b[6] << 8) | b[7];
        const Identity stored = m_identity;
        lock.unlock();
        OnFPSerialNumber(stored.modelNumber, stored.serialNumber);
        break;
    }
    case kRevisionNumber:
        m_identity.revision = b[4];
        break;
    case kCalibration:
        lock.unlock();
        OnFPCalibrationStatus(m_nCalibrationState.load(), b[4]);
        break;
    case kReportMode:
        lock.unlock();
        OnFPReportMode(b[4]);
        break;
    case kBuzzerTime:
        lock.unlock();
        OnFPBuzzerTime(b[4]);
        break;
    case kCalibrationPoints:
        lock.unlock();
        ParseCalibrationPoints(b, count);
        break;
    case kDriverVersion:
        lock.unlock();
        ParseDriverVersion(b);
        break;
    default:
        break;
    }
}

void CFarpaneStreamProtocolAnalyzer::ParseCalibrationPoints(const unsigned char* b, unsigned int count)
{
    // The length byte counts one byte before the points; a length of 0 announces none. At most
    // four points are taken, and only those the report holds.
    const unsigned int announced = b[2] == 0 ? 0 : (b[2] - 1u) / 8u;
    const unsigned int present = (count - 4u) / 8u;
    const unsigned int cap = kMaxCalibrationPoints;
    const int points = static_cast<int>(std::min({announced, present, cap}));
    float xy[kMaxCalibrationPoints][2] = {};
    for (int i = 0; i < points; ++i) {
        xy[i][0] = BigEndianFloat(b + 4 + 8 * i);
        xy[i][1] = BigEndianFloat(b + 8 + 8 * i);
        TOUCH_FRAME_LOG(ZBLOG_DEBUG, L"%s: Calibration point %d (%f, %f)", GetFriendlyPortName().GetString(), i,
                        static_cast<double>(xy[i][0]), static_cast<double>(xy[i][1]));
    }
    OnFPCalibrationPoints(points, xy);
}

void CFarpaneStreamProtocolAnalyzer::ParseDriverVersion(const unsigned char* b)
{
    const unsigned char parts[4] = {b[5], b[7], b[9], b[11]};
    {
        std::lock_guard<std::mutex> lock(m_identityLock);
        std::copy(parts, parts + 4, m_identity.driver);
        m_identity.driverText.Format(L"%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
    }
    OnFPDriverVersion(parts[0], parts[1], parts[2], parts[3]);
}

void CFarpaneStreamProtocolAnalyzer::StatusDataIn(const unsigned char* b, unsigned int count)
{
    if (count < 4)
        return;
    const CAtlString port = GetFriendlyPortName();
    const wchar_t* note = nullptr;
    switch (b[3]) {
    case 20: {
        const unsigned short product = theApp_G.m_serviceSettings.GetBoardUSBProductID(GetBoardNumber());
        if ((product == 102 || product == 103) && !m_bCalibrationRequested.load())
            OnUserActivateAlignment();
        m_nCalibrationState.store(1);
        OnFPCalibrationStarted();
        return;
    }
    case 21:
        m_bCalibrationRequested.store(false);
        m_nCalibrationState.store(0);
        OnFPCalibrationCanceled();
        return;
    case 33:
    case 34:
        m_bCalibrationRequested.store(false);
        m_nCalibrationState.store(2);
        OnFPCalibrationFinished();
        return;
    case 22:
        note = L"%s: More orient samples needed.";
        break;
    case 23:
        note = L"%s: Veraze via keyboard started.";
        break;
    case 24:
        note = L"%s: Veraze via keyboard timed out.";
        break;
    case 29:
        note = L"%s: Second touch detected.";
        break;
    case 36:
        note = L"%s: Settings restored to factory defaults.";
        break;
    case 70:
        note = L"%s: Num Lock key pressed.";
        break;
    case 71:
        note = L"%s: Caps Lock key pressed.";
        break;
    case 72:
        note = L"%s: Scroll Lock key pressed.";
        break;
    default:
        return;
    }
    TOUCH_FRAME_LOG(ZBLOG_DEBUG, note, port.GetString());
}

void CFarpaneStreamProtocolAnalyzer::MiscCommandDataIn(const unsigned char* b, unsigned int count)
{
    if (count < 4)
        return;
    const CAtlString port = GetFriendlyPortName();
    if (b[3] == 'L')
        TOUCH_FRAME_LOG(ZBLOG_DEBUG, L"%s: Doing a hard reset.", port.GetString());
    else if (b[3] == 'R')
        TOUCH_FRAME_LOG(ZBLOG_DEBUG, L"%s: Restoring settings to factory defaults.", port.GetString());
    else
        TOUCH_FRAME_LOG(ZBLOG_DEBUG, L"%s: Ignoring report with signal byte 0x%02X and undocumented command 0x%02X",
                        port.GetString(), b[1], b[3]);
}

void CFarpaneStreamProtocolAnalyzer::ParseYMultiTouchData(const unsigned char* b, unsigned int count)
{
    if (count <= kRecordCountByte) {
        TOUCH_FRAME_LOG(ZBLOG_DEBUG, L"%s: Multi-touch report cut short (%d bytes)", GetFriendlyPortName().GetString(),
                        count);
        return;
    }
    const CAtlString port = GetFriendlyPortName();
    const unsigned int records = b[kRecordCountByte] == 1 || b[kRecordCountByte] == 2 ? b[kRecordCountByte] : 0;
    size_t ups = 0;
    std::vector<CContactPoint> contacts;
    for (unsigned int i = 0; i < records; ++i) {
        const unsigned char* r = b + kFirstRecord + kRecordBytes * i;
        const int id = r[1] + 1;
        const unsigned char state = r[0];
        if (state == 0 || state > 3) {
            TOUCH_FRAME_LOG(ZBLOG_PROCESSED_DATA,
                            L"%s:  **Error** Y MultiTouch Data - ContactId %d reports wrong state = %d",
                            port.GetString(), id, state);
            continue;
        }
        if (state == 3)
            ++ups;
        else if (state == 1)
            OnToollessBoardContactDown(id);
        const unsigned int x = Scale(r[2] | (r[3] << 8));
        const unsigned int y = Scale(r[4] | (r[5] << 8));
        const unsigned int width = r[6] | (r[7] << 8);
        const unsigned int height = r[8] | (r[9] << 8);
        contacts.emplace_back(TickCountMS(), id, static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f,
                              static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f, 0.0f, 0.0f);
        TOUCH_FRAME_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Y MultiTouch Data - ContactId %d xy - %d,%d, width=%d, height=%d",
                        port.GetString(), id, x, y, width, height);
    }
    if (contacts.size() == ups)
        contacts.clear();
    if (theApp_G.m_oldWndSDK.ProcessContactEvents() || contacts.empty())
        OnXYMessageList(contacts, nullptr);
}
