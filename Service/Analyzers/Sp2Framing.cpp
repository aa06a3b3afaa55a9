// Protocol-2 framing: the input queue and the cutting of frames, and the framing and splitting of
// the commands sent.

#include <algorithm>
#include <cstring>

#include "CSerialProtocol2StreamAnalyzer.h"
#include "Sp2Log.h"

namespace {

// The report id of every protocol-2 output report.
constexpr unsigned char kOutputReportId = 2;
// The fewest bytes a frame has.
constexpr size_t kMinFrameLength = 3;

bool IsValidHeader(unsigned char byte)
{
    return ((byte >> 4) ^ (byte & 0x0F)) == 0x0F;
}

unsigned char HeaderNibbleXor(unsigned char byte)
{
    return static_cast<unsigned char>((byte >> 4) ^ (byte & 0x0F));
}

int ResolveForm(int form, int length)
{
    return form == protocol2::FRAME_BY_LENGTH ? (length > protocol2::kMaxShortPayload ? 1 : 0) : form;
}

// The position of the check byte of the frame whose header is at `buffer`.
int CheckBytePosition(const unsigned char* buffer, int form)
{
    return form == protocol2::FRAME_LONG ? buffer[1] + 3 : (buffer[0] & 0x0F) + 2;
}

// Zeros the bytes after a frame of `frameLength` bytes up to the end of the report that holds its
// last byte.
void PadToReports(unsigned char* buffer, int frameLength, int reportSize)
{
    const int reports = (frameLength + reportSize - 1) / reportSize;
    std::memset(buffer + frameLength, 0, static_cast<size_t>(reports * reportSize - frameLength));
}

int ClampPacketSize(int size)
{
    return std::max(CSerialProtocol2StreamAnalyzer::kMinPacketSize,
                    std::min(size, CSerialProtocol2StreamAnalyzer::kMaxPacketSize));
}

}  // namespace

void CSerialProtocol2StreamAnalyzer::SetInPacketSize(int size)
{
    m_nInPacketSize.store(ClampPacketSize(size));
}

void CSerialProtocol2StreamAnalyzer::SetOutPacketSize(int size)
{
    m_nOutPacketSize.store(ClampPacketSize(size));
}

// --- input ---

void CSerialProtocol2StreamAnalyzer::DataIn(unsigned char* bytes, unsigned int count)
{
    if (!bytes || count == 0)
        return;
    CCriticalSectionProtectScope lock(&m_InputLock);
    const size_t room = kMaxInputQueueBytes - std::min(kMaxInputQueueBytes, m_InputQueue.size());
    const size_t taken = std::min<size_t>(count, room);
    m_InputQueue.insert(m_InputQueue.end(), bytes, bytes + taken);
    if (taken == count) {
        m_bInputOverflowLogged = false;
        return;
    }
    if (!m_bInputOverflowLogged) {
        m_bInputOverflowLogged = true;
        SP2_LOG(ZBLOG_SERVICE, L"%s: Input queue full (%u bytes), dropping %u bytes",
                GetFriendlyPortName().GetString(), static_cast<unsigned>(kMaxInputQueueBytes),
                static_cast<unsigned>(count - taken));
    }
}

bool CSerialProtocol2StreamAnalyzer::GrabDataFromPort(bool* grabbed)
{
    if (grabbed)
        *grabbed = false;
    CCriticalSectionProtectScope lock(&m_InputLock);
    std::deque<unsigned char>& queue = m_InputQueue;
    if (queue.size() < kMinFrameLength)
        return true;
    for (;;) {
        unsigned char header = 0;
        bool found = false;
        while (queue.size() >= kMinFrameLength) {
            header = queue.front();
            if (IsValidHeader(header)) {
                found = true;
                break;
            }
            queue.pop_front();
        }
        if (!found) {
            SP2_LOG(ZBLOG_DEBUG, L"Invalid Data received - high bit not set to 0x0f, set to :%02x",
                    HeaderNibbleXor(header));
            return false;
        }
        const size_t needed = header == protocol2::kLongFrameMarker ? queue[1] + 4u : (header & 0x0Fu) + 3u;
        if (queue.size() < needed)
            return true;
        unsigned char check = 0;
        for (size_t i = 0; i < needed; ++i)
            check ^= queue[i];
        if (check != 0) {
            LogChecksumFailure(needed);
            queue.pop_front();
            if (queue.size() >= kMinFrameLength)
                continue;
            return false;
        }
        std::copy(queue.begin(), queue.begin() + needed, m_Packet);
        m_nPacketLength = static_cast<unsigned int>(needed);
        size_t dropped = needed;
        const size_t reportSize = static_cast<size_t>(m_nInPacketSize.load());
        if (m_bIsUsb.load() && needed % reportSize != 0)
            dropped = (needed / reportSize + 1) * reportSize;
        queue.erase(queue.begin(), queue.begin() + std::min(dropped, queue.size()));
        if (grabbed)
            *grabbed = true;
        DisplayPacketIn(m_Packet, m_nPacketLength);
        return true;
    }
}

void CSerialProtocol2StreamAnalyzer::LogChecksumFailure(size_t frameLength)
{
    if (!ServiceLogLevelPasses(ZBLOG_DEBUG))
        return;
    CAtlString bytes;
    for (size_t i = 0; i < frameLength; ++i)
        bytes.AppendFormat(L"0x%02x ", m_InputQueue[i]);
    SP2_LOG(ZBLOG_DEBUG, L"%s: CHECKSUM FAILED %s :%s", GetFriendlyPortName().GetString(), L"IN  <",
            bytes.GetString());
}

bool CSerialProtocol2StreamAnalyzer::GiveRawInput2(const unsigned char* bytes, int count)
{
    if (!bytes || count <= 0) {
        SP2_LOG(ZBLOG_SERVICE, L"%s: Raw input of %d bytes ignored", GetFriendlyPortName().GetString(), count);
        return false;
    }
    DataIn(const_cast<unsigned char*>(bytes), static_cast<unsigned int>(count));
    if (m_rawInputPoster) {
        m_rawInputPoster();
        return true;
    }
    return ProcessDataSP2();
}

protocol2::PayloadView CSerialProtocol2StreamAnalyzer::Payload() const
{
    return protocol2::FramePayload(m_Packet, static_cast<int>(m_nPacketLength));
}

bool CSerialProtocol2StreamAnalyzer::RequirePayload(const protocol2::PayloadView& payload, int count,
                                                    const wchar_t* decoder)
{
    if (payload.Has(count))
        return true;
    SP2_LOG(ZBLOG_DEBUG, L"%s: %s: payload of %d bytes, %d needed", GetFriendlyPortName().GetString(), decoder,
            payload.Size(), count);
    return false;
}

// --- output ---

void CSerialProtocol2StreamAnalyzer::FramePacket(unsigned char* buffer, int length, int form)
{
    protocol2::WriteFrameHeader(buffer, length, static_cast<protocol2::FrameForm>(ResolveForm(form, length)));
}

void CSerialProtocol2StreamAnalyzer::CalculateFrameChecksum(unsigned char* buffer, int form)
{
    const int position = CheckBytePosition(buffer, form);
    buffer[position] = protocol2::CheckByte(buffer, position);
}

void CSerialProtocol2StreamAnalyzer::PaddPacket(unsigned char* buffer, int form)
{
    PadToReports(buffer, CheckBytePosition(buffer, form) + 1, m_nOutPacketSize.load());
}

void CSerialProtocol2StreamAnalyzer::FrameChecksumAndSendData(unsigned char command, const unsigned char* payload,
                                                              int length, int form)
{
    form = ResolveForm(form, length);
    const bool fits = form == protocol2::FRAME_SHORT ? length <= protocol2::kMaxShortPayload
                                                     : length <= protocol2::kMaxLongPayload;
    if ((form != protocol2::FRAME_SHORT && form != protocol2::FRAME_LONG) || length < 0 || !fits ||
        (length > 0 && !payload)) {
        SP2_LOG(ZBLOG_SERVICE, L"%s: Command 0x%02x with %d payload bytes in form %d not sent",
                GetFriendlyPortName().GetString(), command, length, form);
        return;
    }
    // The largest frame rounded up to whole reports of the largest size.
    unsigned char buffer[kMaxFrameLength + kMaxPacketSize];
    CCriticalSectionProtectScope lock(&m_OutputLock);
    const int commandAt = form == protocol2::FRAME_LONG ? 2 : 1;
    buffer[commandAt] = command;
    if (length > 0)
        std::memcpy(buffer + commandAt + 1, payload, static_cast<size_t>(length));
    FramePacket(buffer, length, form);
    CalculateFrameChecksum(buffer, form);
    const int frameLength = commandAt + 1 + length + 1;
    if (!m_bIsUsb.load()) {
        SendPiece(buffer, frameLength, false);
        return;
    }
    // A report-based port takes whole reports: the frame in report-sized pieces, the last padded.
    const int reportSize = m_nOutPacketSize.load();
    PadToReports(buffer, frameLength, reportSize);
    for (int offset = 0; offset < frameLength; offset += reportSize)
        SendPiece(buffer + offset, reportSize, true);
}

void CSerialProtocol2StreamAnalyzer::SendPiece(unsigned char* bytes, int count, bool usb)
{
    DisplayPacketOut(bytes, static_cast<unsigned int>(count));
    OnDataOut(bytes, count, usb, kOutputReportId);
}

void CSerialProtocol2StreamAnalyzer::DisplayPacketIn(unsigned char* frame, unsigned int length)
{
    OnRawPacket(frame, length, true, false);
}

void CSerialProtocol2StreamAnalyzer::DisplayPacketOut(unsigned char* bytes, unsigned int length)
{
    OnRawPacket(bytes, length, false, false);
}
