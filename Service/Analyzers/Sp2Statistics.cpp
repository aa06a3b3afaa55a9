// Usage statistics of the Pellion controllers and their cameras: table size and item requests, the
// read-all chain, the walk of the collected bytes against the description tables, and the
// security level command.

#include <cstring>

#include "BigEndian.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "Sp2ErrorsTextFormat.h"
#include "Sp2ErrorsTables.h"
#include "Sp2Log.h"

namespace {

using namespace sp2data;

constexpr unsigned char kStatsCommand = 0xB3;
constexpr unsigned char kSecurityLevelCommand = 0x86;
constexpr unsigned char kTableSizeSubCommand = 0x30;
constexpr unsigned char kItemSubCommand = 0x31;
// Value bytes one item reply can carry (a long frame's 255 payload bytes less 6 of header).
constexpr unsigned int kMaxItemBytes = 249;
constexpr int kItemHeaderBytes = 6;

}  // namespace

void CSerialProtocol2StreamAnalyzer::SendQueryStatsAll()
{
    m_bQueryAllStats.store(true);
    SendQueryStatsTableSize(GetDeviceType(), 0);
}

void CSerialProtocol2StreamAnalyzer::SendQueryStatsTableSize(unsigned char deviceType, unsigned char deviceId)
{
    const unsigned char payload[] = {deviceType, deviceId, kTableSizeSubCommand};
    FrameChecksumAndSendData(kStatsCommand, payload, 3, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendQueryStatsItem(unsigned char deviceType, unsigned char deviceId,
                                                        unsigned short first, unsigned char count)
{
    const unsigned char payload[] = {deviceType,  deviceId, kItemSubCommand, static_cast<unsigned char>(first >> 8),
                                     static_cast<unsigned char>(first), count};
    FrameChecksumAndSendData(kStatsCommand, payload, 6, protocol2::FRAME_BY_LENGTH);
    m_nStatBytesRemaining = count;
    m_nStatStartIndex = first;
}

void CSerialProtocol2StreamAnalyzer::RequestNextStatItems()
{
    const unsigned int count = std::min(m_nStatTableRemaining, kMaxItemBytes);
    const unsigned short first = static_cast<unsigned short>(m_nStatNextIndex);
    const unsigned short start = m_nStatStartIndex;
    m_nStatTableRemaining -= count;
    m_nStatNextIndex += count;
    SendQueryStatsItem(m_nStatDeviceType, m_nStatDeviceId, first, static_cast<unsigned char>(count));
    if (!m_StatBytes.empty())
        m_nStatStartIndex = start;  // the table's bytes are collected from its first statistic on
}

void CSerialProtocol2StreamAnalyzer::SendSecurityLevel(unsigned char first, unsigned char second,
                                                       unsigned char third)
{
    const unsigned char payload[] = {first, second, third};
    FrameChecksumAndSendData(kSecurityLevelCommand, payload, GetProtocol2ModelNumber() == 154 ? 2 : 3,
                             protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeSecurityLevel()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 3, L"DecodeSecurityLevel"))
        return;
    unsigned char bytes[3];
    std::memcpy(bytes, data.Data(), 3);
    OnRawData(kSecurityLevelCommand, bytes, 3);
}

void CSerialProtocol2StreamAnalyzer::DecodeDiagnosticData()
{
    const protocol2::PayloadView data = Payload();
    if (data.Size() >= 5 && data.At(2) == kTableSizeSubCommand)
        DecodeStatsTableSizeSubCommand(data);
    else if (data.Size() >= kItemHeaderBytes && data.At(2) == kItemSubCommand)
        DecodeStatItemSubCommand(data);
    OnRequestedRawData(kStatsCommand, const_cast<unsigned char*>(data.Data()), data.Size());
}

void CSerialProtocol2StreamAnalyzer::DecodeStatsTableSizeSubCommand(const protocol2::PayloadView& data)
{
    const unsigned int size = static_cast<unsigned int>(data.BigEndianAt(3, 2));
    SP2_LOG(ZBLOG_SERVICE, L"%s:  Stat - Device type 0x%x, Device number 0x%x, Table size %u",
            GetFriendlyPortName().GetString(), data.At(0), data.At(1), size);
    if (!m_bQueryAllStats.load())
        return;
    // The whole table is asked for in requests of what one reply carries, and decoded at its end.
    m_nStatDeviceType = data.At(0);
    m_nStatDeviceId = data.At(1);
    m_nStatNextIndex = 0;
    m_nStatTableRemaining = size;
    m_StatBytes.clear();
    RequestNextStatItems();
}

void CSerialProtocol2StreamAnalyzer::DecodeStatItemSubCommand(const protocol2::PayloadView& data)
{
    // Only the value bytes present are read.
    const int present = data.Size() - kItemHeaderBytes;
    const unsigned int count = std::min<unsigned int>(data.At(5), static_cast<unsigned int>(present));
    m_StatBytes.insert(m_StatBytes.end(), data.Data() + kItemHeaderBytes, data.Data() + kItemHeaderBytes + count);
    if (m_nStatBytesRemaining != 0)
        m_nStatBytesRemaining -= std::min(count, m_nStatBytesRemaining);
    else
        m_nStatStartIndex = static_cast<unsigned short>(data.BigEndianAt(3, 2));
    if (m_nStatBytesRemaining != 0)
        return;
    if (m_nStatTableRemaining != 0 && data.At(0) == m_nStatDeviceType && data.At(1) == m_nStatDeviceId) {
        RequestNextStatItems();
        return;
    }
    m_nStatTableRemaining = 0;
    const std::vector<unsigned char> bytes = std::move(m_StatBytes);
    m_StatBytes.clear();
    const unsigned short first = m_nStatStartIndex;
    const unsigned short collected = static_cast<unsigned short>(std::min<size_t>(bytes.size(), 0xFFFF));
    const unsigned char deviceType = data.At(0);
    const unsigned char deviceId = data.At(1);
    if (IsPellionFamilyBasedOnDeviceType(deviceType))
        DecodePellionMasterStat(bytes, first, collected);
    else if (IsPellionFamilyBasedOnCameraType(deviceType))
        DecodePellionCameraStat(bytes, deviceType, deviceId, first, collected,
                                m_bCapabilityAsicCameraImplementation.load());
    else if (deviceType == kDeviceType68Table)
        LogStatStrings(bytes, first, collected, kDeviceType68Table, 0);
}

void CSerialProtocol2StreamAnalyzer::DecodePellionMasterStat(const std::vector<unsigned char>& bytes,
                                                             unsigned short first, unsigned short count)
{
    LogStatStrings(bytes, first, count, kPellionControllerTable, 0);
    unsigned char cameraType = 0;
    if (m_bQueryAllStats.load() &&
        GetPellionFamilyCameraTypeBasedOnDeviceModelNumber(GetProtocol2ModelNumber(), cameraType))
        SendQueryStatsTableSize(cameraType, 0x01);
}

void CSerialProtocol2StreamAnalyzer::DecodePellionCameraStat(const std::vector<unsigned char>& bytes,
                                                             unsigned char deviceType, unsigned char deviceId,
                                                             unsigned short first, unsigned short count, bool asic)
{
    LogStatStrings(bytes, first, count, asic ? kPellionAsicCameraTable : kPellionCameraTable, deviceId);
    if (!m_bQueryAllStats.load())
        return;
    const bool continues = asic ? deviceType == 0x37 || deviceType == 0x3B : IsPellionFamilyBasedOnCameraType(deviceType);
    if (continues && deviceId != 0x08 && deviceId != 0)
        SendQueryStatsTableSize(deviceType, static_cast<unsigned char>(2 * deviceId));
    else
        m_bQueryAllStats.store(false);
}

void CSerialProtocol2StreamAnalyzer::LogStatStrings(const std::vector<unsigned char>& bytes, unsigned short first,
                                                    unsigned short count, unsigned char tableId,
                                                    unsigned char deviceId)
{
    const StatTable table = GetDeviceTypeStats(tableId);
    const CAtlString port = GetFriendlyPortName();
    const unsigned int end = static_cast<unsigned int>(first) + count;
    size_t position = 0;
    for (unsigned int number = first; number < end;) {
        const auto found = table.find(static_cast<int>(number));
        if (found == table.end()) {
            SP2_LOG(ZBLOG_SERVICE, L"%s:  Stat - Invalid Statistic %u", port.GetString(), number);
            return;
        }
        const STATINFO& info = found->second;
        // Entries were checked at load: a positive size, at most 4 value bytes.
        if (info.text == L"Reserved") {
            SP2_LOG(ZBLOG_SERVICE, L"%s", info.text.GetString());
        } else {
            if (position + static_cast<size_t>(info.size) > bytes.size())
                return;
            const uint32_t word = static_cast<uint32_t>(protocol2::LoadBigEndian(&bytes[position], info.size));
            std::vector<sp2text::Arg> args{sp2text::Arg::Text(port)};
            if (tableId != kPellionControllerTable)
                args.push_back(sp2text::Arg::Integer(ConvertDeviceIdToCameraNum(deviceId)));
            if (info.type.Left(5) == L"float") {
                float real = 0;
                std::memcpy(&real, &word, sizeof real);
                args.push_back(sp2text::Arg::Real(real));
            } else {
                args.push_back(sp2text::Arg::Integer(word));
            }
            CAtlString line;
            if (sp2text::Render(info.text, args, line))
                SP2_LOG(ZBLOG_SERVICE, L"%s", line.GetString());
        }
        number += static_cast<unsigned int>(info.size);
        position += static_cast<size_t>(info.size);
    }
}
