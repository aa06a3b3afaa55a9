// Firmware upgrade of one device: the checked image goes out record by record (or in 8-byte
// chunks on a report-based port), each step waiting for the device's answer; the bootloader
// upgrade request and the factory defaults reset.

#include <algorithm>

#include "BigEndian.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "PathHelpers.h"
#include "Sp2Log.h"

namespace {

constexpr unsigned char kFilePointerCommand = 0xF1;
constexpr unsigned char kDataCommand = 0xF2;
constexpr unsigned char kChecksumCommand = 0xF3;
constexpr unsigned char kBootloaderUpgradeCommand = 0xF4;
constexpr unsigned char kFactoryDefaultsCommand = 0xF5;

constexpr int kErrorCannotOpen = 3;
constexpr int kErrorInvalidImage = 4;
constexpr int kErrorWrongModel = 6;
constexpr int kErrorFilePointer = 7;
constexpr int kErrorData = 8;
constexpr int kErrorUpgradeRequest = 9;
constexpr int kErrorChecksumRepeated = 10;
constexpr int kErrorChecksum = 11;

constexpr int kStepRequested = 2;
constexpr int kStepPointer = 3;
constexpr int kStepData = 4;
constexpr int kStepChecksum = 5;
constexpr int kStepFinished = 6;

// The model whose device counts its flash in 16-bit words.
constexpr unsigned char kWordAddressedModel = 142;
// A record longer than this is sent in chunks of kChunkBytes on a report-based port.
constexpr int kLongRecordBytes = 12;
constexpr int kChunkBytes = 8;
// Data bytes one 0xF2 frame carries beside the device type and id.
constexpr size_t kMaxRecordBytes = 253;
constexpr int kLastDataPercentage = 95;
// Records starting above this address are not kept in the shadow image.
constexpr uint32_t kLastShadowAddress = 0x5D00;
static_assert(kLastShadowAddress + kMaxRecordBytes <= CSerialProtocol2StreamAnalyzer::kShadowImageSize,
              "a record kept in the shadow image fits in it");

bool IsUpgradableModel(unsigned char model)
{
    return model == 142 || model == 143 || model == 152 || model == 154;
}

// The devices' flash addresses span 24 bits (in words for the word-addressed model).
constexpr uint64_t kDeviceAddressSpace = uint64_t{1} << 24;

// Why a checked image still cannot be written to the model's device; null when it can.
const char* UnsendableImage(const HexImage& image, unsigned char model)
{
    if (image.Records().empty())
        return "no data records";
    const int shift = model == kWordAddressedModel ? 1 : 0;
    for (const HexImage::Record& record : image.Records()) {
        if (record.data.size() > kMaxRecordBytes)
            return "a data record longer than one data frame carries";
        if ((uint64_t{record.address} + record.data.size()) >> shift > kDeviceAddressSpace)
            return "data past the device's address range";
    }
    return nullptr;
}

}  // namespace

void CSerialProtocol2StreamAnalyzer::DeviceUpgrade(CAtlString path, unsigned char deviceType, unsigned char deviceId,
                                                   unsigned char kind, const HexImage* checked)
{
    CCriticalSectionProtectScope lock(&m_csFlash);
    m_nFlashState.store(kFlashOpening);
    m_pRecordData = nullptr;  // the image it points into is replaced
    HexImage::Result read = HexImage::Result::kOk;
    if (checked)
        m_UpgradeImage = *checked;
    else
        read = m_UpgradeImage.Load(MakeUTF8StringFromUnicodeString(path).GetString());
    const char* unsendable = read == HexImage::Result::kOk ? UnsendableImage(m_UpgradeImage, GetProtocol2ModelNumber()) : nullptr;
    if (read != HexImage::Result::kOk || unsendable) {
        const std::string why = unsendable ? unsendable : m_UpgradeImage.Problem();
        SP2_LOG(ZBLOG_SERVICE, L"Firmware image %s refused: %s\n", path.GetString(),
                MakeWideStringFromUTF8String(CAtlStringA(why.c_str())).GetString());
        m_nFlashState.store(kFlashIdle);
        OnDeviceFlashError(read == HexImage::Result::kCannotOpen ? kErrorCannotOpen : kErrorInvalidImage);
        return;
    }
    if (!IsUpgradableModel(GetProtocol2ModelNumber())) {
        SP2_LOG(ZBLOG_SERVICE, L"Firmware upgrade refused: model %d is not upgraded by the service\n",
                GetProtocol2ModelNumber());
        m_nFlashState.store(kFlashIdle);
        OnDeviceFlashError(kErrorWrongModel);
        return;
    }
    ReportFlashPercentage(5);
    m_nNextRecord = 0;
    m_nRecordAddress = 0;
    m_nRecordLength = 0;
    m_nRecordSent = 0;
    m_nDevicePointer = -1;
    m_nFlashRepeats = 0;
    m_nFlashDeviceType = deviceType;
    m_nFlashDeviceId = deviceId;
    m_nFlashKind = kind;
    m_bFlashTargetKnown = true;
    std::fill(m_ShadowImage.begin(), m_ShadowImage.end(), 0xFF);
    SendRequestFirmwareUpgrade(true);
}

void CSerialProtocol2StreamAnalyzer::DeviceFlashResume()
{
    CCriticalSectionProtectScope lock(&m_csFlash);
    m_nFlashRepeats = 0;
    switch (m_nFlashState.load()) {
    case kFlashRequested:
        OnDeviceFlashError(kErrorUpgradeRequest);
        SendRequestFirmwareUpgrade(true);
        break;
    case kFlashPointerSent:
        OnDeviceFlashError(kErrorFilePointer);
        SendPointer();
        break;
    case kFlashDataSent:
        // The unanswered data may or may not be written: it goes again from a pointer set anew.
        OnDeviceFlashError(kErrorData);
        m_nRecordSent = IsChunked() ? m_nChunkStart : 0;
        SendPointer();
        break;
    case kFlashChecksumRequested:
        OnDeviceFlashError(kErrorChecksumRepeated);
        RequestChecksum();
        break;
    default:
        m_nFlashState.store(kFlashIdle);
        break;
    }
}

void CSerialProtocol2StreamAnalyzer::ResetFlashSttus()
{
    CCriticalSectionProtectScope lock(&m_csFlash);
    m_nFlashState.store(kFlashIdle);
}

std::vector<unsigned char> CSerialProtocol2StreamAnalyzer::GetShadowImage()
{
    CCriticalSectionProtectScope lock(&m_csFlash);
    return m_ShadowImage;
}

void CSerialProtocol2StreamAnalyzer::SendRequestFirmwareUpgrade(bool start)
{
    if (start) {
        m_nFlashState.store(kFlashRequested);
        OnDeviceFlashStep(kStepRequested);
    }
    SendFlashCommand(kUpgradeRequestCommand, {m_nFlashDeviceType, m_nFlashDeviceId, m_nFlashKind,
                                              static_cast<unsigned char>(IsTesting() ? 0 : 1)});
}

void CSerialProtocol2StreamAnalyzer::NextLine()
{
    m_nRecordLength = 0;
    m_nRecordSent = 0;
    const std::vector<HexImage::Record>& records = m_UpgradeImage.Records();
    if (m_nNextRecord >= records.size()) {
        m_nFlashState.store(kFlashChecksumRequested);
        RequestChecksum();
        return;
    }
    const HexImage::Record& record = records[m_nNextRecord++];
    m_nRecordAddress = GetProtocol2ModelNumber() == kWordAddressedModel ? record.address >> 1 : record.address;
    m_pRecordData = &record.data;
    m_nRecordLength = static_cast<int>(record.data.size());
    if (m_nRecordAddress <= kLastShadowAddress)
        std::copy(record.data.begin(), record.data.end(), m_ShadowImage.begin() + m_nRecordAddress);
    if (m_nDevicePointer == int64_t{m_nRecordAddress})
        SendData();
    else
        SendPointer();
}

void CSerialProtocol2StreamAnalyzer::SendPointer()
{
    m_nFlashState.store(kFlashPointerSent);
    OnDeviceFlashStep(kStepPointer);
    m_nPointerSent = m_nRecordAddress + static_cast<uint32_t>(m_nRecordSent);
    std::vector<unsigned char> payload{m_nFlashDeviceType, m_nFlashDeviceId, 0, 0, 0, 0};
    protocol2::WriteUInt32(&payload[2], m_nPointerSent);
    SendFlashCommand(kFilePointerCommand, payload);
}

bool CSerialProtocol2StreamAnalyzer::IsChunked() const
{
    return GetIsUsb() && m_nRecordLength > kLongRecordBytes && GetProtocol2ModelNumber() != kWordAddressedModel;
}

void CSerialProtocol2StreamAnalyzer::SendData()
{
    m_nFlashState.store(kFlashDataSent);
    OnDeviceFlashStep(kStepData);
    if (!m_pRecordData)
        return;
    const int count = IsChunked() ? std::min(kChunkBytes, m_nRecordLength - m_nRecordSent)
                                  : m_nRecordLength;
    const int first = IsChunked() ? m_nRecordSent : 0;
    std::vector<unsigned char> payload{m_nFlashDeviceType, m_nFlashDeviceId};
    payload.insert(payload.end(), m_pRecordData->begin() + first, m_pRecordData->begin() + first + count);
    m_nChunkStart = first;
    m_nRecordSent = first + count;
    SendFlashCommand(kDataCommand, payload);
}

void CSerialProtocol2StreamAnalyzer::RequestChecksum()
{
    OnDeviceFlashStep(kStepChecksum);
    ReportFlashPercentage(kLastDataPercentage);
    SendFlashCommand(kChecksumCommand, {m_nFlashDeviceType, m_nFlashDeviceId, m_nFlashKind});
}

int CSerialProtocol2StreamAnalyzer::FlashPercentage(int64_t pointer) const
{
    int64_t percent = 0;
    switch (GetProtocol2ModelNumber()) {
    case kWordAddressedModel:
        // Three regions of the word-addressed flash, each mapped onto 15..95.
        if (pointer <= 32767)
            percent = pointer * 80 / 65536 + 15;
        else if (pointer <= 98304)
            percent = (pointer * 80 - 2621440) / 65536 + 15;
        else
            percent = (pointer * 80 - 7864320) / 65536 + 15;
        break;
    case 143:
    case 152:
    case 154:
        percent = pointer < 24064 ? pointer * 80 / 24064 + 15 : kLastDataPercentage;
        break;
    default:
        return 0;
    }
    return static_cast<int>(std::clamp<int64_t>(percent, 0, kLastDataPercentage));
}

void CSerialProtocol2StreamAnalyzer::ReportFlashPercentage(int percent)
{
    m_nLastFlashPercentage = percent;
    OnDeviceFlashPercentage(percent);
}

bool CSerialProtocol2StreamAnalyzer::IsFlashAnswer(const protocol2::PayloadView& data, int state, int length,
                                                   const wchar_t* decoder)
{
    if (m_nFlashState.load() != state || !RequirePayload(data, length, decoder))
        return false;
    return data.At(0) == m_nFlashDeviceType && data.At(1) == m_nFlashDeviceId;
}

bool CSerialProtocol2StreamAnalyzer::MayRepeatRefusedStep(int error)
{
    if (++m_nFlashRepeats <= kMaxFlashRepeats)
        return true;
    SP2_LOG(ZBLOG_SERVICE, L"Firmware upgrade ended: the device refused %d times\n", m_nFlashRepeats);
    m_nFlashRepeats = 0;
    m_nFlashState.store(kFlashIdle);
    OnDeviceFlashError(error);
    return false;
}

void CSerialProtocol2StreamAnalyzer::SendFlashCommand(unsigned char command, const std::vector<unsigned char>& payload)
{
    FrameChecksumAndSendData(command, payload.data(), static_cast<int>(payload.size()), protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeRequestFirmwareUpgrade()
{
    const protocol2::PayloadView data = Payload();
    CCriticalSectionProtectScope lock(&m_csFlash);
    if (!IsFlashAnswer(data, kFlashRequested, 3, L"DecodeRequestFirmwareUpgrade"))
        return;
    if (data.At(2) == 1) {
        ReportFlashPercentage(10);
        NextLine();
    } else if (data.At(2) == 0) {
        OnDeviceFlashError(kErrorUpgradeRequest);
    }
}

void CSerialProtocol2StreamAnalyzer::DecodeFlashFilepointer()
{
    const protocol2::PayloadView data = Payload();
    CCriticalSectionProtectScope lock(&m_csFlash);
    if (!IsFlashAnswer(data, kFlashPointerSent, 6, L"DecodeFlashFilepointer"))
        return;
    if (static_cast<uint32_t>(data.BigEndianAt(2, 4)) != m_nPointerSent) {
        SP2_LOG(ZBLOG_DEBUG, L"Set File Pointer %04x Error\n", m_nPointerSent);
        if (MayRepeatRefusedStep(kErrorFilePointer)) {
            SendPointer();
            OnDeviceFlashError(kErrorFilePointer);
        }
        return;
    }
    SendData();
}

void CSerialProtocol2StreamAnalyzer::DecodeFlashDataTransfer()
{
    const protocol2::PayloadView data = Payload();
    CCriticalSectionProtectScope lock(&m_csFlash);
    if (!IsFlashAnswer(data, kFlashDataSent, 3, L"DecodeFlashDataTransfer"))
        return;
    if (data.At(2) != 1) {
        SP2_LOG(ZBLOG_DEBUG, L"Data at %04x transfer Error\n", m_nRecordAddress);
        m_nRecordSent = IsChunked() ? m_nChunkStart : 0;
        if (MayRepeatRefusedStep(kErrorData)) {
            SendPointer();
            OnDeviceFlashError(kErrorData);
        }
        return;
    }
    if (!RequirePayload(data, 7, L"DecodeFlashDataTransfer"))
        return;
    m_nFlashRepeats = 0;
    m_nDevicePointer = static_cast<int64_t>(data.BigEndianAt(3, 4));
    const int percent = FlashPercentage(m_nDevicePointer);
    if (percent != m_nLastFlashPercentage)
        ReportFlashPercentage(percent);
    if (m_nRecordSent >= m_nRecordLength)
        NextLine();
    else
        SendData();
}

void CSerialProtocol2StreamAnalyzer::DecodeFlashChecksumRequest()
{
    const protocol2::PayloadView data = Payload();
    bool verified = false;
    {
        CCriticalSectionProtectScope lock(&m_csFlash);
        if (!IsFlashAnswer(data, kFlashChecksumRequested, 3, L"DecodeFlashChecksumRequest"))
            return;
        verified = data.At(2) == 1;
    }
    // Outside the flash lock: the reports may stop or start an upgrade. A refused image waits in
    // its state for a resume.
    if (!verified) {
        OnDeviceFlashError(kErrorChecksum);
        return;
    }
    // The device runs its new image: it is identified again, and the clients hear of that before
    // the last step.
    OnDeviceFlashPercentage(100);
    SetModelNumber(0);
    {
        CCriticalSectionProtectScope lock(&m_csFlash);
        // Stopped or started anew meanwhile: that upgrade's state stands.
        if (m_nFlashState.load() != kFlashChecksumRequested)
            return;
        m_nFlashState.store(kFlashIdle);
    }
    OnDeviceFlashStep(kStepFinished);
}

void CSerialProtocol2StreamAnalyzer::SendRequestBootloaderUpgrade(int value)
{
    CCriticalSectionProtectScope lock(&m_csFlash);
    const unsigned char type = m_bFlashTargetKnown ? m_nFlashDeviceType : GetDeviceType();
    const unsigned char id = m_bFlashTargetKnown ? m_nFlashDeviceId : 0;
    const unsigned char kind = m_bFlashTargetKnown ? m_nFlashKind : 0;
    SendFlashCommand(kBootloaderUpgradeCommand, {type, id, kind, static_cast<unsigned char>(value & 0xFF)});
}

void CSerialProtocol2StreamAnalyzer::SendFactoryDefaultsReset(unsigned char sector)
{
    CCriticalSectionProtectScope lock(&m_csFlash);
    const unsigned char type = m_bFlashTargetKnown ? m_nFlashDeviceType : GetDeviceType();
    const unsigned char id = m_bFlashTargetKnown ? m_nFlashDeviceId : 0;
    SendFlashCommand(kFactoryDefaultsCommand, {type, id, sector});
}

void CSerialProtocol2StreamAnalyzer::DecodeRequestBootloaderUpgrade()
{
    OnBoardTestMsg(71, 0);
}

CAtlString CSerialProtocol2StreamAnalyzer::FactoryDefaultsSectorName(unsigned char sector)
{
    static const wchar_t* const kNames[] = {
        L"User 1 Cal Veraze", L"User 2 Cal Veraze", L"Manual Cal Veraze", L"FW Version", L"Reboot ID",
        L"HW Version & Serial Numbers", L"Bezel Constants", L"Device Mode", L"Error Log", L"Development Test Data"};
    CAtlString name;
    if (sector >= 21 && sector <= 30)
        name = kNames[sector - 21];
    else if (sector >= 31 && sector <= 33)
        name.Format(L"unallocated sector 0x%02x", sector);
    else if (sector == 254)
        name = L"application-related parameters (Minimal Erasure)";
    else if (sector == 255)
        name = L"all parameter sectors (Total Erasure)";
    else
        name.Format(L"sector 0x%02x", sector);
    return name;
}

void CSerialProtocol2StreamAnalyzer::DecodeFactoryDefaultsReset()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 3, L"DecodeFactoryDefaultsReset"))
        return;
    SP2_LOG(ZBLOG_DEBUG, L"%s : Device Type 0x%x, Device No. 0x%x - Reset %s to factory defaults\n",
            GetFriendlyPortName().GetString(), data.At(0), data.At(1),
            FactoryDefaultsSectorName(data.At(2)).GetString());
    if (IsTesting()) {
        unsigned char answer[] = {data.At(0), data.At(1), data.At(2)};
        OnRawData(kFactoryDefaultsCommand, answer, 3);
    }
}
