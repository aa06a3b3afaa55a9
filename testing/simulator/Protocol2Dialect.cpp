#include "Protocol2Dialect.h"

#include <algorithm>

namespace zbtest {

namespace {

enum Command : uint8_t {
    kStatus = 0x00,
    kSystemQuery = 0x01,
    kDeviceControl = 0x02,
    kPenToolStatus = 0x05,
    kButtonStatus = 0x06,
    kLedControl = 0x07,
    kBoardSize = 0x0C,
    kAspectRatio = 0x0D,
    kTestData = 0x30,
    kThresholds = 0x33,
    kModelTestData = 0xA0,
    kModelThresholds = 0xA1,
    kDeviceInfo = 0x80,
    kRoomControl = 0x90,
    kCapability = 0x88,
    kTargetedToolStatus = 0xD5,
    kTargetedButtonStatus = 0xD6,
    kTargetedLedControl = 0xD7,
};

constexpr uint8_t kDown = 0x80;
constexpr uint8_t kTouching = 0x40;  // format 3 pointer state: left button
constexpr uint8_t kContactMarker = 0xFE;
constexpr uint8_t kPointerStateItem = 0x00;
constexpr uint8_t kPosition12Item = 0x01;
constexpr uint8_t kPosition16Item = 0x02;

bool IsTextItem(uint8_t item)
{
    return item == 1 || item == 2 || item == 13;
}

// Status bits of the contacts down: pointer 0, 1 and 3 have a bit each, pointer 2 both of 0 and 1.
uint8_t ContactBits(const std::map<int, CControllerDialect::Contact>& contacts)
{
    static const uint8_t kBits[] = {0x01, 0x02, 0x03, 0x04};
    uint8_t bits = 0;
    for (const auto& [pointer, contact] : contacts) {
        if (contact.down && pointer >= 0 && pointer < 4)
            bits |= kBits[pointer];
    }
    return bits;
}

// 12-bit x and y in three bytes: x low, the high nibbles of x and y, y low.
void Append12(std::vector<uint8_t>* bytes, int x, int y)
{
    bytes->push_back(static_cast<uint8_t>(x & 0xFF));
    bytes->push_back(static_cast<uint8_t>((((x >> 8) & 0x0F) << 4) | ((y >> 8) & 0x0F)));
    bytes->push_back(static_cast<uint8_t>(y & 0xFF));
}

void Append16(std::vector<uint8_t>* bytes, int value)
{
    bytes->push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    bytes->push_back(static_cast<uint8_t>(value & 0xFF));
}

}  // namespace

CProtocol2Dialect::CProtocol2Dialect(const Protocol2Profile& profile, CFrameLog& log, int64_t nowMs)
    : CControllerDialect(log), m_profile(profile), m_nextStatusMs(nowMs + profile.statusIntervalMs)
{
}

void CProtocol2Dialect::Heard(const std::vector<uint8_t>& bytes, int hostRate, int64_t, ISimulatorOutbox& out)
{
    if (!HeardAtRate(bytes, m_profile.baud, hostRate))
        return;
    for (Sp2Decoder::Piece& piece : m_decoder.Feed(bytes)) {
        LoggedFrame heard;
        heard.bytes = std::move(piece.bytes);
        if (piece.kind == Sp2Decoder::Kind::kJunk) {
            heard.verdict = LoggedFrame::Verdict::kJunk;
        } else {
            heard.verdict = piece.kind == Sp2Decoder::Kind::kFrame ? LoggedFrame::Verdict::kGood
                                                                   : LoggedFrame::Verdict::kBadChecksum;
            heard.command = piece.frame.command;
            heard.payload = std::move(piece.frame.payload);
        }
        if (heard.verdict == LoggedFrame::Verdict::kGood && heard.command == kStatus)
            m_hostAsked = true;
        if (!LogAndAnswerByHandler(heard, out))
            Answer(heard, out);
    }
}

void CProtocol2Dialect::Tick(int64_t nowMs, int hostRate, ISimulatorOutbox& out)
{
    if (m_hostAsked || nowMs < m_nextStatusMs)
        return;
    m_nextStatusMs = nowMs + m_profile.statusIntervalMs;
    if (!m_heartbeatPaused && RateMatches(m_profile.baud, hostRate))
        Send(kStatus, StatusPayload(), out);
}

int64_t CProtocol2Dialect::NextTickMs() const
{
    return m_hostAsked ? -1 : m_nextStatusMs;
}

void CProtocol2Dialect::Restarted(int64_t nowMs)
{
    m_hostAsked = false;
    m_nextStatusMs = nowMs + m_profile.statusIntervalMs;
}

void CProtocol2Dialect::SetTray(uint8_t mask, ISimulatorOutbox& out)
{
    m_profile.trayMask = mask;
    if (m_profile.targetedTray)
        Send(kTargetedToolStatus, {m_profile.trayAddress, 0, mask}, out);
    else
        Send(kPenToolStatus, {mask}, out);
}

void CProtocol2Dialect::SetButtons(uint8_t mask, ISimulatorOutbox& out)
{
    m_profile.buttonMask = mask;
    if (m_profile.targetedTray)
        Send(kTargetedButtonStatus, {m_profile.trayAddress, 0, mask}, out);
    else
        Send(kButtonStatus, {mask}, out);
}

void CProtocol2Dialect::SendBadChecksum(const SimulatorReply& frame, ISimulatorOutbox& out)
{
    LoggedFrame sent = Encoded(frame.command, frame.payload);
    sent.verdict = LoggedFrame::Verdict::kBadChecksum;
    sent.bytes.back() ^= 0x01;
    out.Send(std::move(sent));
}

void CProtocol2Dialect::SendFrame(const SimulatorReply& frame, ISimulatorOutbox& out, int delayMs)
{
    Send(frame.command, frame.payload, out, delayMs);
}

LoggedFrame CProtocol2Dialect::Encoded(uint8_t command, const std::vector<uint8_t>& payload) const
{
    LoggedFrame sent = ToHost(command, payload);
    sent.bytes = EncodeSp2(command, payload);
    return sent;
}

void CProtocol2Dialect::Send(uint8_t command, std::vector<uint8_t> payload, ISimulatorOutbox& out, int delayMs)
{
    // Not before a contact report queued earlier and held behind a status reply: one line keeps
    // the order in which the controller produced its frames.
    const int64_t dueMs = std::max(CFrameLog::NowMs() + std::max(delayMs, 0), m_contactReportDueMs);
    out.SendAt(Encoded(command, payload), dueMs);
}

std::vector<uint8_t> CProtocol2Dialect::StatusPayload() const
{
    std::vector<uint8_t> payload{m_profile.deviceType,
                                 static_cast<uint8_t>(m_profile.statusBits | ContactBits(m_contacts))};
    if (m_profile.levelByte >= 0 && m_profile.levelByte <= 0xFF)
        payload.push_back(static_cast<uint8_t>(m_profile.levelByte));
    return payload;
}

void CProtocol2Dialect::Answer(const LoggedFrame& heard, ISimulatorOutbox& out)
{
    if (heard.verdict != LoggedFrame::Verdict::kGood)
        return;
    const std::vector<uint8_t>& payload = heard.payload;
    switch (heard.command) {
    case kStatus:
        if (!m_heartbeatPaused) {
            m_statusReplyDueMs = CFrameLog::NowMs() + m_profile.statusReplyPauseMs;
            out.SendAt(Encoded(kStatus, StatusPayload()), m_statusReplyDueMs);
        }
        break;
    case kSystemQuery: {
        std::vector<uint8_t> reply{m_profile.deviceType, 1};
        for (const auto& [type, count] : m_profile.attachedDevices) {
            reply.push_back(type);
            reply.push_back(count);
        }
        Send(kSystemQuery, reply, out);
        break;
    }
    case kDeviceControl:
        AnswerDeviceControl(payload, out);
        break;
    case kPenToolStatus:
        Send(kPenToolStatus, {m_profile.trayMask}, out);
        break;
    case kTargetedToolStatus:
        if (payload.size() >= 2)
            Send(kTargetedToolStatus, {payload[0], payload[1], m_profile.trayMask}, out);
        break;
    case kButtonStatus:
        Send(kButtonStatus, {m_profile.buttonMask}, out);
        break;
    case kTargetedButtonStatus:
        if (payload.size() >= 2)
            Send(kTargetedButtonStatus, {payload[0], payload[1], m_profile.buttonMask}, out);
        break;
    case kLedControl:
        if (payload.size() >= 2)
            m_leds = static_cast<uint8_t>((m_leds & ~payload[0]) | (payload[1] & payload[0]));
        Send(kLedControl, payload, out);
        break;
    case kTargetedLedControl:
        Send(kTargetedLedControl, payload, out);
        break;
    case kBoardSize:
        if (payload.size() == 1)
            m_profile.boardSizeInches = payload[0];
        Send(kBoardSize, {m_profile.boardSizeInches}, out);
        break;
    case kAspectRatio:
        if (payload.size() == 2)
            m_profile.aspectRatio = payload[1];
        Send(kAspectRatio, {m_profile.aspectRatio}, out);
        break;
    case kTestData:
    case kModelTestData:
        AnswerTestData(static_cast<uint8_t>(heard.command), payload, out);
        break;
    case kThresholds:
        AnswerThresholds(kThresholds, payload, 0, out);
        break;
    case kModelThresholds:
        if (m_profile.thresholdsOnA1)
            AnswerThresholds(kModelThresholds, payload, 3, out);
        break;
    case kDeviceInfo:
        AnswerDeviceInfo(payload, out);
        break;
    case kRoomControl:
        AnswerRoomControl(payload, out);
        break;
    case kCapability: {
        if (payload.size() < 3)
            break;
        std::vector<uint8_t> reply(payload.begin(), payload.begin() + 3);
        const auto page = m_profile.capabilities.find(payload[2]);
        if (page != m_profile.capabilities.end())
            reply.insert(reply.end(), page->second.begin(), page->second.end());
        Send(kCapability, reply, out);
        break;
    }
    default:
        break;
    }
}

void CProtocol2Dialect::AnswerRoomControl(const std::vector<uint8_t>& payload, ISimulatorOutbox& out)
{
    // [address, sub-address, 4]: the map is asked for; [.., 4, usb1, usb2, usb3]: it is set.
    constexpr uint8_t kUsbVideoMap = 4;
    if (m_profile.usbVideoMap.empty() || payload.size() < 3 || payload[2] != kUsbVideoMap)
        return;
    if (payload.size() == 3 + m_profile.usbVideoMap.size()) {
        m_profile.usbVideoMap.assign(payload.begin() + 3, payload.end());
    } else if (payload.size() == 3) {
        std::vector<uint8_t> reply(payload);
        reply.insert(reply.end(), m_profile.usbVideoMap.begin(), m_profile.usbVideoMap.end());
        Send(kRoomControl, reply, out);
    }
}

void CProtocol2Dialect::AnswerDeviceControl(const std::vector<uint8_t>& payload, ISimulatorOutbox& out)
{
    // Mask and value pairs set bits of the two control bytes; a single byte only asks.
    for (size_t pair = 0; pair < 2 && payload.size() >= 2 * pair + 2; ++pair) {
        const uint8_t mask = payload[2 * pair];
        uint8_t& control = m_profile.controlBytes[pair];
        control = static_cast<uint8_t>((control & ~mask) | (payload[2 * pair + 1] & mask));
    }
    std::vector<uint8_t> reply{m_profile.controlBytes[0]};
    if (m_profile.longDeviceControl)
        reply.push_back(m_profile.controlBytes[1]);
    Send(kDeviceControl, reply, out);
}

void CProtocol2Dialect::AnswerDeviceInfo(const std::vector<uint8_t>& payload, ISimulatorOutbox& out)
{
    if (payload.size() < 3)
        return;
    const auto found = m_profile.deviceInfo.find(DeviceInfoKey{payload[0], payload[1], payload[2]});
    if (found == m_profile.deviceInfo.end())
        return;
    const std::vector<uint8_t> head(payload.begin(), payload.begin() + 3);
    const std::vector<uint8_t>& content = found->second;
    if (!IsTextItem(payload[2])) {
        std::vector<uint8_t> reply = head;
        reply.insert(reply.end(), content.begin(), content.end());
        Send(kDeviceInfo, reply, out);
        return;
    }
    // A text goes out in several replies, each with the number of characters still to come first
    // (the whole length in the first one).
    const size_t chunk = m_profile.stringChunk > 0 ? m_profile.stringChunk : content.size();
    size_t at = 0;
    do {
        const size_t count = std::min(chunk, content.size() - at);
        std::vector<uint8_t> reply = head;
        reply.push_back(static_cast<uint8_t>(content.size() - at));
        reply.insert(reply.end(), content.begin() + at, content.begin() + at + count);
        Send(kDeviceInfo, reply, out);
        at += count;
    } while (at < content.size());
}

void CProtocol2Dialect::AnswerThresholds(uint8_t command, const std::vector<uint8_t>& payload, size_t kindAt,
                                         ISimulatorOutbox& out)
{
    // [prefix, kind] asks for the pair of the kind; [prefix, 3, pen/finger, finger/eraser] sets
    // the current pair, unanswered.
    constexpr uint8_t kSet = 3;
    constexpr uint8_t kCurrent = 0;
    if (payload.size() <= kindAt)
        return;
    const uint8_t kind = payload[kindAt];
    if (kind == kSet && payload.size() == kindAt + 5) {
        ModeSwitchThresholds& current = m_profile.modeSwitchThresholds[kCurrent];
        current.penFinger = static_cast<uint16_t>(payload[kindAt + 1] << 8 | payload[kindAt + 2]);
        current.fingerEraser = static_cast<uint16_t>(payload[kindAt + 3] << 8 | payload[kindAt + 4]);
        return;
    }
    const auto found = m_profile.modeSwitchThresholds.find(kind);
    if (payload.size() != kindAt + 1 || found == m_profile.modeSwitchThresholds.end())
        return;
    std::vector<uint8_t> reply = payload;
    Append16(&reply, found->second.penFinger);
    Append16(&reply, found->second.fingerEraser);
    Send(command, reply, out);
}

void CProtocol2Dialect::AnswerTestData(uint8_t command, const std::vector<uint8_t>& payload, ISimulatorOutbox& out)
{
    // 0x30: selector; 0xA0 (models 152 and 154): device type, 0, selector.
    const size_t selectorAt = command == kTestData ? 0 : 2;
    if (payload.size() != selectorAt + 1)
        return;
    const auto values = m_profile.testData.find(payload[selectorAt]);
    if (values == m_profile.testData.end())
        return;
    std::vector<uint8_t> reply = payload;
    reply.insert(reply.end(), values->second.begin(), values->second.end());
    Send(command, reply, out);
}

void CProtocol2Dialect::ContactChanged(int pointer, ContactEvent, ISimulatorOutbox& out)
{
    const std::vector<uint8_t> report = m_profile.contactFormat == 3
                                            ? MultiContactReport(pointer)
                                            : SinglePointerReport(pointer, m_contacts[pointer]);
    // Not before the pending status reply nor the report queued last: a report delayed behind a
    // status reply is not overtaken by the next contact change.
    m_contactReportDueMs = std::max({CFrameLog::NowMs(), m_statusReplyDueMs, m_contactReportDueMs});
    out.SendAt(Encoded(m_profile.deviceDataCommand, report), m_contactReportDueMs);
}

std::vector<uint8_t> CProtocol2Dialect::SinglePointerReport(int pointer, const Contact& contact) const
{
    const int format = m_profile.contactFormat;
    const uint8_t status =
        static_cast<uint8_t>((contact.down ? kDown : 0) | (format << 3) | (pointer & 0x03));
    std::vector<uint8_t> report{status};
    if (format == 2) {
        Append16(&report, contact.x);
        Append16(&report, contact.y);
        report.resize(report.size() + 5, 0);
    } else {
        Append12(&report, contact.x, contact.y);
        if (format == 1)
            report.resize(report.size() + 4, 0);
    }
    return report;
}

std::vector<uint8_t> CProtocol2Dialect::MultiContactReport(int changedPointer) const
{
    std::vector<uint8_t> report;
    // Command 0xD4 skips the status byte and the one after it before the token stream.
    if (m_profile.deviceDataCommand != 0x04)
        report = {0xFF, 0x00};
    for (const auto& [pointer, contact] : m_contacts) {
        if (!contact.down && pointer != changedPointer)
            continue;
        report.insert(report.end(), {kContactMarker, static_cast<uint8_t>(pointer), kPointerStateItem,
                                     static_cast<uint8_t>(contact.down ? kTouching : 0)});
        if (m_profile.wideFormat3) {
            report.push_back(kPosition16Item);
            Append16(&report, contact.x);
            Append16(&report, contact.y);
        } else {
            report.push_back(kPosition12Item);
            Append12(&report, contact.x, contact.y);
        }
    }
    return report;
}

}  // namespace zbtest
