#include "CZENTATableStreamAnalyser.h"

#include <algorithm>

#include "CContactPoint.h"
#include "MinorAnalyzerLog.h"

namespace {

#define TABLE_LOG(level, ...) MINOR_ANALYZER_LOG(L"Service/ZENTATableStreamAnalyser", level, __VA_ARGS__)

constexpr unsigned char kStart0 = 0x04;
constexpr unsigned char kStart1 = 0x0E;

}  // namespace

void CZENTATableStreamAnalyser::DataIn(const unsigned char* bytes, unsigned int count)
{
    TABLE_LOG(ZBLOG_RAW_DATA, L"%s:  ZENTA Table data in size %d.", GetFriendlyPortName().GetString(), count);
    m_TableInput.insert(m_TableInput.end(), bytes, bytes + count);
}

bool CZENTATableStreamAnalyser::ProcessDataTable()
{
    while (GrabDataFromPort()) {
        m_nMissedGrabs = 0;
        ProcessPacket();
    }
    m_nMissedGrabs = std::min(m_nMissedGrabs + 1, kMaxMissedGrabs);
    return m_nMissedGrabs < 2;
}

unsigned int CZENTATableStreamAnalyser::SkipToPacketStart()
{
    unsigned int skipped = 0;
    while (m_TableInput.size() >= 3 && !(m_TableInput[0] == kStart0 && m_TableInput[1] == kStart1)) {
        m_TableInput.pop_front();
        ++skipped;
    }
    return skipped;
}

bool CZENTATableStreamAnalyser::GrabDataFromPort()
{
    for (;;) {
        if (m_TableInput.size() < kHeaderBytes)
            return false;
        const unsigned int skipped = SkipToPacketStart();
        TABLE_LOG(ZBLOG_RAW_DATA, L"%s:  ZENTA Table skipped %d bytes.", GetFriendlyPortName().GetString(), skipped);
        if (m_TableInput.size() < kHeaderBytes)
            return false;
        const unsigned int contacts = m_TableInput[2] + 256u * m_TableInput[3];
        if (contacts > kMaxContacts) {
            // Not a packet start: look for the next one behind it.
            m_TableInput.pop_front();
            continue;
        }
        const unsigned int length = kHeaderBytes + kRecordBytes * contacts + kTrailerBytes;
        if (m_TableInput.size() < length)
            return false;
        TABLE_LOG(ZBLOG_RAW_DATA, L"%s:  ZENTA Table found the beginning of the packet 0x%x, 0x%x, size %d.",
                  GetFriendlyPortName().GetString(), m_TableInput[0], m_TableInput[1], length);
        m_TablePacket.assign(m_TableInput.begin(), m_TableInput.begin() + length);
        m_TableInput.erase(m_TableInput.begin(), m_TableInput.begin() + length);
        DisplayPacketIn();
        return true;
    }
}

void CZENTATableStreamAnalyser::ProcessPacket()
{
    if (!m_TablePacket.empty() && m_TablePacket[0] == kStart0)
        DecodeContact();
}

uint16_t CZENTATableStreamAnalyser::GetUShort(unsigned int offset) const
{
    return static_cast<uint16_t>(m_TablePacket[offset] | (m_TablePacket[offset + 1] << 8));
}

uint32_t CZENTATableStreamAnalyser::GetUInt(unsigned int offset) const
{
    return static_cast<uint32_t>(GetUShort(offset)) | (static_cast<uint32_t>(GetUShort(offset + 2)) << 16);
}

void CZENTATableStreamAnalyser::DecodeContact()
{
    const CAtlString port = GetFriendlyPortName();
    const unsigned int count = GetUShort(2);
    const uint32_t tick = GetUInt(4);
    TABLE_LOG(ZBLOG_PROCESSED_DATA, L"%s:  ZENTA Table Contact: number of contacts %d, tick count %d",
              port.GetString(), count, tick);
    std::vector<CContactPoint> contacts;
    contacts.reserve(count);
    long lastX = 0;
    long lastY = 0;
    for (unsigned int i = 0; i < count; ++i) {
        const unsigned int at = kHeaderBytes + kRecordBytes * i;
        const uint32_t id = GetUInt(at);
        const uint16_t x = GetUShort(at + 4);
        const uint16_t y = GetUShort(at + 6);
        const int16_t vx = static_cast<int16_t>(GetUShort(at + 8));
        const int16_t vy = static_cast<int16_t>(GetUShort(at + 10));
        const uint16_t w = GetUShort(at + 12);
        const uint16_t h = GetUShort(at + 14);
        const unsigned char f = m_TablePacket[at + 16];
        const unsigned char r = m_TablePacket[at + 17];
        const int16_t a = static_cast<int16_t>(GetUShort(at + 18));
        const uint16_t pw = GetUShort(at + 20);
        const uint16_t ph = GetUShort(at + 22);
        TABLE_LOG(ZBLOG_PROCESSED_DATA,
                  L"%s:  ZENTA Table Contact: contact %d, id %d, x %d, y %d, vx %d, vy %d, w %d, h %d, f %d, r %d, "
                  L"a %d, pw %d, ph %d",
                  port.GetString(), i, id, x, y, vx, vy, w, h, f, r, a, pw, ph);
        contacts.emplace_back(tick, static_cast<int>(id), x, y, vx, vy, w, h, a, f, pw, ph);
        lastX = x;
        lastY = y;
    }
    m_bContactsPresent = count != 0;
    if (m_bContactsPresent && PreprocessXY(17, lastX, lastY))
        return;
    OnXYMessageList(contacts, nullptr);
}

void CZENTATableStreamAnalyser::DisplayPacketIn()
{
    std::vector<unsigned char> copy(m_TablePacket);
    OnRawPacket(copy.data(), static_cast<unsigned int>(copy.size()), true, false);
}
