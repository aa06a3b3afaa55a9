#include "LegacyDialect.h"

#include "LegacyBarFlash.h"

namespace zbtest {

namespace {

enum Command : uint8_t {
    kXY = 0x11,
    kStatusQC1 = 0x13,
    kStatusQC4 = 0x14,
    kDiagnostic = 0x16,
    kA2DTiming = 0x17,
    kBaudRate = 0x18,
    kQCXMode = 0x19,
    kFrameMode = 0x20,
    kPointsPerSecond = 0x21,
    kLedState = 0x91,
    kNoiseThreshold = 0x95,
    kStatusQC6 = 0xA4,
};

uint8_t Bit(unsigned value, int from, int to)
{
    return static_cast<uint8_t>(((value >> from) & 1u) << to);
}

// The XY code of a pointer: 0x11 for the first, 0xD2 to 0xD4 for pointers 2 to 4.
uint8_t XYCode(int pointer)
{
    return pointer >= 2 && pointer <= 4 ? static_cast<uint8_t>(0xD0 + pointer) : kXY;
}

}  // namespace

CLegacyDialect::CLegacyDialect(const LegacyProfile& profile, CFrameLog& log, int64_t nowMs)
    : CControllerDialect(log), m_profile(profile),
      m_bars(profile.displayBar ? &*profile.displayBar : nullptr, profile.cameraBar ? &*profile.cameraBar : nullptr),
      m_mode(profile.frameMode), m_rate(profile.baud),
      m_nextStatusMs(nowMs + profile.statusIntervalMs)
{
}

void CLegacyDialect::Heard(const std::vector<uint8_t>& bytes, int hostRate, int64_t, ISimulatorOutbox& out)
{
    if (!HeardAtRate(bytes, m_rate, hostRate))
        return;
    for (LegacyDecoder::Piece& piece : m_decoder.Feed(bytes)) {
        LoggedFrame heard;
        heard.bytes = std::move(piece.bytes);
        if (piece.junk) {
            heard.verdict = LoggedFrame::Verdict::kJunk;
        } else {
            heard.command = piece.payload[0];
            heard.payload.assign(piece.payload.begin() + 1, piece.payload.end());
            heard.frameMode = piece.mode;
        }
        if (!piece.junk && TakenByBarFlash(heard, piece.payload, out))
            continue;
        if (!LogAndAnswerByHandler(heard, out))
            Answer(piece.payload, out);
    }
}

bool CLegacyDialect::TakenByBarFlash(const LoggedFrame& heard, const LegacyPayload& payload, ISimulatorOutbox& out)
{
    std::vector<LegacyPayload> replies;
    for (const std::shared_ptr<ILegacyBarFlash>& flash : m_profile.barFlash) {
        if (!flash->Take(payload, replies))
            continue;
        LogHeard(heard);
        for (const LegacyPayload& reply : replies)
            Send(reply, out);
        return true;
    }
    return false;
}

void CLegacyDialect::Tick(int64_t nowMs, int hostRate, ISimulatorOutbox& out)
{
    if (nowMs < m_nextStatusMs)
        return;
    m_nextStatusMs = nowMs + m_profile.statusIntervalMs;
    if (!m_heartbeatPaused && RateMatches(m_rate, hostRate))
        Send(Status(), out);
}

void CLegacyDialect::SetTray(uint8_t mask, ISimulatorOutbox& out)
{
    m_tools = mask;
    Send(Status(), out);
}

void CLegacyDialect::SetButtons(uint8_t mask, ISimulatorOutbox& out)
{
    m_buttons = mask;
    Send(Status(), out);
}

void CLegacyDialect::SendBadChecksum(const SimulatorReply& frame, ISimulatorOutbox& out)
{
    LoggedFrame sent = ToHost(frame.command, frame.payload, LoggedFrame::Verdict::kBadChecksum);
    sent.payload.resize(3, 0);
    sent.frameMode = m_mode;
    sent.bytes = EncodeLegacy(m_mode, {frame.command, sent.payload[0], sent.payload[1], sent.payload[2]});
    // Mode 3 carries a sum, the others fixed bytes: spoil the one the mode checks.
    const size_t checked = m_mode == 2 ? 5 : (m_mode == 1 ? 1 : 0);
    if (!sent.bytes.empty())
        sent.bytes[checked] ^= 0x01;
    out.Send(std::move(sent));
}

void CLegacyDialect::SendFrame(const SimulatorReply& frame, ISimulatorOutbox& out, int delayMs)
{
    LegacyPayload payload{frame.command, 0, 0, 0};
    for (size_t i = 0; i < 3 && i < frame.payload.size(); ++i)
        payload[i + 1] = frame.payload[i];
    Send(payload, out, delayMs);
}

void CLegacyDialect::Send(const LegacyPayload& payload, ISimulatorOutbox& out, int delayMs)
{
    LoggedFrame sent = ToHost(payload[0], {payload.begin() + 1, payload.end()});
    sent.frameMode = m_mode;
    sent.bytes = EncodeLegacy(m_mode, payload);
    out.Send(std::move(sent), delayMs);
}

void CLegacyDialect::Answer(const LegacyPayload& heard, ISimulatorOutbox& out)
{
    const uint8_t c = heard[0], d1 = heard[1], d2 = heard[2], d3 = heard[3];
    switch (c) {
    case kDiagnostic: {
        const auto value = m_profile.diagnostics.find(d1);
        if (value != m_profile.diagnostics.end())
            Send({c, d1, static_cast<uint8_t>(value->second & 0xFF), static_cast<uint8_t>(value->second >> 8)}, out);
        break;
    }
    case kBaudRate: {
        // Answered at the old rate; the host follows with its own line.
        Send({c, d1, 0, d3}, out);
        const int rate = LegacyBaudRate(d3);
        if (rate != 0)
            m_rate = rate;
        break;
    }
    case kFrameMode:
        if (d3 >= 1 && d3 <= 4) {
            m_mode = d3;
            Send({c, 0, 0, d3}, out);
        }
        break;
    case kQCXMode:
    case kPointsPerSecond:
        Send({c, 0, 0, d3}, out);
        break;
    case kA2DTiming:
    case kLedState:
    case kNoiseThreshold:
        Send({c, d1, d2, d3}, out);
        break;
    default: {
        // The bars' commands; status acknowledgements and everything else go unanswered.
        std::vector<LegacyPayload> replies;
        if (m_bars.Answer(heard, replies)) {
            for (const LegacyPayload& reply : replies)
                Send(reply, out);
        }
        break;
    }
    }
}

LegacyPayload CLegacyDialect::Status() const
{
    const bool contact = AnyContactDown();
    const unsigned buttons = m_buttons, tools = m_tools;
    switch (m_profile.statusCommand) {
    case kStatusQC1:
        return {kStatusQC1, static_cast<uint8_t>(Bit(buttons, 0, 2) | Bit(buttons, 1, 4)),
                static_cast<uint8_t>(Bit(tools, 1, 4) | (contact ? 0x80 : 0)), 0};
    case kStatusQC6:
        return {kStatusQC6,
                static_cast<uint8_t>(Bit(buttons, 0, 4) | Bit(buttons, 1, 3) | (contact ? 0x80 : 0) |
                                     (m_profile.qc6SizeBits & 0x07)),
                0, static_cast<uint8_t>(tools & 0x1F)};
    default:
        return {kStatusQC4, static_cast<uint8_t>(Bit(buttons, 0, 2) | Bit(buttons, 1, 4)),
                static_cast<uint8_t>(Bit(tools, 0, 6) | Bit(tools, 1, 2) | Bit(tools, 2, 3) | Bit(tools, 3, 5) |
                                     Bit(tools, 4, 4) | (contact ? 0x80 : 0)),
                0};
    }
}

bool CLegacyDialect::AnyContactDown() const
{
    for (const auto& entry : m_contacts) {
        if (entry.second.down)
            return true;
    }
    return false;
}

void CLegacyDialect::ContactChanged(int pointer, ContactEvent event, ISimulatorOutbox& out)
{
    // A touch is a status report with the contact bit, positions, and a status report without.
    const Contact& contact = m_contacts[pointer];
    if (event == ContactEvent::kDown)
        Send(Status(), out);
    if (event != ContactEvent::kUp) {
        Send({XYCode(pointer), static_cast<uint8_t>(contact.x & 0xFF), static_cast<uint8_t>(contact.y & 0xFF),
              static_cast<uint8_t>((((contact.y >> 8) & 0x0F) << 4) | ((contact.x >> 8) & 0x0F))},
             out);
    } else {
        Send(Status(), out);
    }
}

}  // namespace zbtest
