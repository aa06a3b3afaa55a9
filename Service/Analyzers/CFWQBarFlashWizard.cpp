#include "CFWQBarFlashWizard.h"

#include <cstdint>
#include <new>

#include "BigEndian.h"
#include "CAtlString.h"
#include "HexImage.h"
#include "PathHelpers.h"

namespace {

enum Step {
    kIdle = 0,
    kPreparing = 1,
    kAwaitRequestAnswer = 2,
    kAwaitFastLink = 3,
    kAwaitLengthAccepted = 4,
    kSending = 5,
    kAwaitChecksum = 6,
    kAwaitProgramming = 7,
    kAwaitNormalLink = 8,
    kDone = 9,
};

const unsigned char kQBarFlashCommand = 0xB3;
const unsigned char kFlashRequest = 10;
const unsigned char kProgramRequest = 12;
const unsigned char kStreamLength = 13;
const unsigned char kProgrammed = 14;
const unsigned char kProgramFailed = 15;
const unsigned char kChecksumReply = 7;
const unsigned char kQBarDataRequest = 0xFE;
const unsigned char kQBarFastBaud = 7;
const unsigned char kQBarNormalBaud = 4;
const uint32_t kQBarImageBytes = 0x10000;
const int kEndBytes = 4;

// Bytes a record takes in the stream: four of head, its data and a pad for an odd count.
size_t LineBytes(size_t count)
{
    return 4 + count + count % 2;
}

// A checksum or programming failure: the error is reported, the status checker resumes and the
// wizard goes idle with the link back at the normal rate; the link reset that follows finds no step.
void Fail(CFWQBarFlashWizard& wizard, int error)
{
    wizard.OnQBarFlashError(error);
    wizard.ResumeStatusChecker();
    wizard.CFWQBarFlashWizard::OnEndQBarFlashWizard();
}

}  // namespace

CFWQBarFlashWizard::CFWQBarFlashWizard() = default;

CFWQBarFlashWizard::~CFWQBarFlashWizard() = default;

int CFWQBarFlashWizard::PrepareFirmware(const wchar_t* path)
{
    m_Stream.clear();
    m_nStreamChecksum = 1;
    HexImage image;
    const CAtlStringA utf8 = MakeUTF8StringFromUnicodeString(CAtlString(path ? path : L""));
    switch (image.Load(std::string(utf8.GetString(), static_cast<size_t>(utf8.GetLength())))) {
    case HexImage::Result::kCannotOpen: return kFileNotOpened;
    case HexImage::Result::kInvalid: return kNotIntelHex;
    case HexImage::Result::kOk: break;
    }
    size_t total = kEndBytes;
    for (const HexImage::Record& record : image.Records()) {
        if (record.data.size() > size_t(kMaxRecordBytes))
            return kRecordTooLong;
        // The bar addresses 16-bit words of the 64 KiB image.
        if (record.address % 2 != 0 || record.address + record.data.size() > kQBarImageBytes)
            return kNotIntelHex;
        total += LineBytes(record.data.size());
    }
    if (total > size_t(kStreamCapacity))
        return kStreamTooLong;
    try {
        m_Stream.reserve(total);
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    for (const HexImage::Record& record : image.Records())
        AddLine(record.data, record.address / 2);
    for (int i = 0; i < kEndBytes; ++i)
        Add(0);
    return kPrepared;
}

void CFWQBarFlashWizard::AddLine(const std::vector<unsigned char>& data, unsigned word)
{
    const size_t count = data.size();
    unsigned char check = 1;
    for (unsigned char byte : data)
        check ^= byte;
    Add(static_cast<unsigned char>(count + 2 + count % 2));
    Add(check);
    Add(protocol2::HighByte(static_cast<int>(word)));
    Add(protocol2::LowByte(static_cast<int>(word)));
    for (size_t i = 0; i + 1 < count; i += 2) {
        Add(data[i + 1]);
        Add(data[i]);
    }
    if (count % 2 != 0) {
        Add(data[count - 1]);
        Add(0);
    }
}

void CFWQBarFlashWizard::Add(unsigned char byte)
{
    m_Stream.push_back(byte);
    m_nStreamChecksum ^= byte;
}

void CFWQBarFlashWizard::Upgrade(const wchar_t* path)
{
    int idle = kIdle;
    if (!m_nFlashStep.compare_exchange_strong(idle, kPreparing))
        return;
    m_nPercentage = 0;
    OnQBarFlashStep(kPreparing);
    const int prepared = PrepareFirmware(path);
    if (prepared != kPrepared) {
        OnQBarFlashError(prepared);
        m_nFlashStep.store(kIdle);
        return;
    }
    SetPercentage(5);
    PauseStatusChecker();
    SetFlashStep(kAwaitRequestAnswer);
    FrameAndSendData(kQBarFlashCommand, 0, kFlashRequest, 0);
}

int CFWQBarFlashWizard::DecodeQBarFlashWizard(unsigned char a, unsigned char b, unsigned char d)
{
    switch (m_nFlashStep.load()) {
    case kAwaitRequestAnswer:
        if (a != 0 || b != kFlashRequest)
            return 0;
        SetPercentage(10);
        SetFlashStep(kAwaitFastLink);
        SendSetBaudRateCmd(kQBarFastBaud);
        return 1;
    case kAwaitLengthAccepted:
        if (a == kStreamLength) {
            SetFlashStep(kSending);
            SetPercentage(20);
            FrameAndSendData(0xFF, 0xFF, 0xEE, 0xEE);
            m_nSendPosition = 0;
        }
        return 1;
    case kSending:
        if (a == kQBarDataRequest)
            SendStreamWord();
        return 1;
    case kAwaitChecksum:
        if (a != kChecksumReply)
            return 1;
        if (d == m_nStreamChecksum) {
            SetPercentage(85);
            FrameAndSendData(kQBarFlashCommand, kProgramRequest, 0, 0);
            SetFlashStep(kAwaitProgramming);
        } else {
            Fail(*this, 1);
        }
        return 1;
    case kAwaitProgramming:
        if (a == kProgramFailed) {
            Fail(*this, b);
        } else if (a == kProgrammed) {
            SetPercentage(90);
            SetFlashStep(kAwaitNormalLink);
            SendSetBaudRateCmd(kQBarNormalBaud);
        }
        return 0;
    default:
        return 0;
    }
}

void CFWQBarFlashWizard::SendStreamWord()
{
    const int length = static_cast<int>(m_Stream.size());
    unsigned char word[4] = {};
    for (int i = 0; i < 4; ++i)
        word[i] = m_nSendPosition + i < length ? m_Stream[m_nSendPosition + i] : 0;
    FrameAndSendData(word[0], word[1], word[2], word[3]);
    m_nSendPosition += 4;
    if (m_nSendPosition < length) {
        SetPercentage(20 + m_nSendPosition * 60 / length);
    } else {
        SetPercentage(80);
        SetFlashStep(kAwaitChecksum);
    }
}

void CFWQBarFlashWizard::QBarFlashWizardResetCOMM()
{
    switch (m_nFlashStep.load()) {
    case kAwaitFastLink: {
        const int length = static_cast<int>(m_Stream.size());
        FrameAndSendData(kQBarFlashCommand, kStreamLength, protocol2::HighByte(length), protocol2::LowByte(length));
        SetPercentage(15);
        SetFlashStep(kAwaitLengthAccepted);
        break;
    }
    case kAwaitNormalLink:
        ResumeStatusChecker();
        SetPercentage(100);
        SetFlashStep(kDone);
        m_nFlashStep.store(kIdle);
        break;
    default:
        break;
    }
}

void CFWQBarFlashWizard::OnEndQBarFlashWizard()
{
    const int step = m_nFlashStep.exchange(kIdle);
    if (step != kIdle && step != kPreparing)
        SendSetBaudRateCmd(kQBarNormalBaud);
}

void CFWQBarFlashWizard::SetFlashStep(int step)
{
    if (m_nFlashStep.exchange(step) != step)
        OnQBarFlashStep(step);
}

void CFWQBarFlashWizard::SetPercentage(int percentage)
{
    if (m_nPercentage == percentage)
        return;
    m_nPercentage = percentage;
    OnQBarFlashPercentage(percentage);
}
