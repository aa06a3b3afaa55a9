// The camera bar's version-2 flash procedure: a sector pushed in blocks of 170 three-byte frames,
// each block acknowledged with its frame count, then checked by the sector's MD5 digest, verified
// and (sector 1) programmed.

#include <algorithm>

#include "BigEndian.h"
#include "CFWKavioFlashWizard.h"
#include "CMD5.h"
#include "HexImage.h"
#include "KavioFlashGeometry.h"

using namespace kavioflash;

namespace {

const unsigned char kVer2Command = 0xBF;
const unsigned char kBlockDataCommand = 0xBD;
const unsigned char kRestart = 0xFF;
const unsigned char kBlockStart = 0x10;
const unsigned char kBlockEnd = 0x20;
const unsigned char kDigest = 0x30;
const unsigned char kDigestRequest = 0x40;
const unsigned char kProgram = 0x50;

}  // namespace

void CFWKavioFlashWizard::RunFlashWizard_Ver2()
{
    for (; m_nVer2Index >= 0 && m_nVer2Index < kPlanEntries; ++m_nVer2Index) {
        if (m_bControllerRestarting) {
            // The controller restarts with its new image before the next device is addressed.
            m_bControllerRestarting = false;
            OnArbxFlashWizardResult(kResultControllerRestarting);
            m_Pacer.Pause(5000);
            m_Pacer.Run([this] { RunFlashWizard_Ver2(); });
            return;
        }
        const PlanEntry& entry = m_Plan[m_nVer2Index];
        if (entry.enabled) {
            OnArbxFlashInfoDeviceTargetSectorInProgress(entry.device, entry.sector, 0);
            StartFlashDeviceWizard_ver2(entry.sector, entry.device, entry.imagePath);
            return;
        }
    }
    OnArbxFlashTotalPercentage(100);
    m_nVer2Index = 0;
    m_bWizardActive = false;
    m_nMode = 0;
    m_bPlanComplete = false;
    FreeBuffers();
    ClearPlanEntries();
    ResumeStatusChecker();
}

void CFWKavioFlashWizard::StartFlashDeviceWizard_ver2(unsigned char sector, unsigned char device,
                                                      const std::wstring& path)
{
    HexImage image;
    StartFlashDeviceWizard_ver2(sector, device, path, LoadImage(path, image) ? &image : nullptr);
}

void CFWKavioFlashWizard::StartFlashDeviceWizard_ver2(unsigned char sector, unsigned char device,
                                                      const std::wstring& path, const HexImage* image)
{
    if (!image || !UseImage(*image, sector, false)) {
        FailImage(path);
        return;
    }
    OnArbxFWUpgrading(device, sector, false);
    PauseStatusChecker();
    m_nVer2Sector = sector;
    if (m_bAppMode)
        m_nCurrentDevice = device;
    m_nPosition = 0;
    m_nBlockResends = 0;
    m_bImageReady = true;
    // Restarts the device into its boot loader.
    FrameAndSendData(kResetCommand, device, kRestart, 0);
}

unsigned char CFWKavioFlashWizard::Ver2Device() const
{
    if (m_bAppMode)
        return m_nCurrentDevice;
    return m_nVer2Index >= 0 && m_nVer2Index < kPlanEntries ? m_Plan[m_nVer2Index].device : 0xFF;
}

void CFWKavioFlashWizard::Ver2Reply(unsigned char a, unsigned char b, unsigned char d)
{
    const unsigned char device = a & 0x0F;
    if (device != Ver2Device())
        return;
    const int frames = m_nPosition / 3 + (1 - m_nBlockNumber) * kBlockFrames;
    switch (a & 0xF0) {
    case kReady:
        if (d == 0 && b == 0 && m_bImageReady) {
            FrameAndSendData(kVer2Command, a, 0, 0xFF);
        } else if (d == 1) {
            // The link reset after the rate change sends the first block start.
            m_bAddressPending = true;
            SendSetBaudRateCmd(kFastBaud);
        }
        break;
    case kBlockStart:
        if (((b << 8) | d) == m_nBlockStart && m_nBlockNumber <= m_nBlockCount && m_nPosition < m_nImageLength &&
            m_bImageReady)
            SendBlock(device);
        break;
    case kBlockEnd: BlockAcknowledged(device, (b << 8) | d, frames); break;
    case kDigest:
        if (m_bDigestPhase)
            DigestByte(device, b, d);
        else
            VerificationResult(device, d);
        break;
    case kDigestRequest:
        if ((d & 0x0F) == m_nVer2Sector)
            SendDigestBack(device);
        break;
    case kProgram: ProgrammingResult(device, d); break;
    default: break;
    }
}

void CFWKavioFlashWizard::SendBlock(unsigned char device)
{
    const int end = std::min(m_nBlockNumber * kBlockBytes, m_nImageLength);
    for (int position = m_nPosition; position < end; position += 3) {
        m_Pacer.Run([this] { SendBlockFrame(); });
        if (position % 2 != 0)
            m_Pacer.Pause(1);
    }
    m_Pacer.Pause(100);
    m_Pacer.Run([this, device] { SendBlockEnd(device); });
}

void CFWKavioFlashWizard::SendBlockFrame()
{
    if (m_nPosition + 3 > static_cast<int>(m_SectorBuffer.size()))
        return;
    const unsigned char* s = m_SectorBuffer.data() + m_nPosition;
    FrameAndSendData(kBlockDataCommand, s[0], s[1], s[2]);
    m_nPosition += 3;
    m_nBytesSent += 3;
    const int percentage = m_nPosition * 100 / m_nImageLength;
    if (percentage % 2 == 0)
        OnArbxFlashPercentage(percentage);
    if (m_nBytesToSend > 0) {
        const int overall = static_cast<int>(int64_t{m_nBytesSent} * 100 / m_nBytesToSend);
        if (overall % 5 == 0 && overall <= 95)
            OnArbxFlashTotalPercentage(overall);
    }
}

void CFWKavioFlashWizard::SendBlockEnd(unsigned char device)
{
    const int frames = m_nPosition / 3 + (1 - m_nBlockNumber) * kBlockFrames;
    FrameAndSendData(kVer2Command, kBlockEnd | device, protocol2::HighByte(frames), protocol2::LowByte(frames));
}

void CFWKavioFlashWizard::SendBlockStart(unsigned char device)
{
    FrameAndSendData(kVer2Command, kBlockStart | device, protocol2::HighByte(m_nBlockStart), protocol2::LowByte(m_nBlockStart));
}

void CFWKavioFlashWizard::BlockAcknowledged(unsigned char device, int count, int frames)
{
    if (!m_bImageReady)
        return;
    if (count == frames) {
        m_nBlockResends = 0;
        if (m_nPosition >= m_nImageLength) {
            FrameAndSendData(kVer2Command, kDigest | device, 0x8F, 0);
            m_bDigestPhase = true;
            return;
        }
        if (m_nBlockNumber < m_nBlockCount) {
            ++m_nBlockNumber;
            m_nBlockStart = static_cast<uint16_t>(m_nPosition / 3);
        }
    } else {
        if (m_nBlockResends >= kMaxBlockResends) {
            AbandonDevice(kResultCheckFailed);
            return;
        }
        ++m_nBlockResends;
        m_nPosition -= 3 * frames;
        m_nBytesSent -= 3 * frames;
    }
    SendBlockStart(device);
}

void CFWKavioFlashWizard::DigestByte(unsigned char, unsigned char b, unsigned char d)
{
    m_Digest[b & 0x0F] = d;
    if ((b & 0x0F) != 0)
        return;
    char digest[16];
    CMD5 md5;
    m_SectorBuffer.resize(kSectorBufferBytes, 0xFF);
    md5.AddData(reinterpret_cast<const char*>(m_SectorBuffer.data()), kSectorBufferBytes);
    md5.FinalDigest(digest);
    if (std::equal(m_Digest.begin(), m_Digest.end(), reinterpret_cast<const unsigned char*>(digest))) {
        m_nDigestRetries = kRetries;
        m_bSectorVerified = true;
        // The link reset that follows asks the device to check the digest.
        SendSetBaudRateCmd(kNormalBaud);
    } else {
        Retry(m_nDigestRetries, kResultCheckFailed);
    }
}

void CFWKavioFlashWizard::SendDigestBack(unsigned char device)
{
    for (int i = 15; i >= 0; --i) {
        m_Pacer.Run([this, device, i] {
            FrameAndSendData(kVer2Command, kDigest | device, static_cast<unsigned char>(i), m_Digest[i]);
        });
        m_Pacer.Pause(10);
    }
    m_Pacer.Run([this, device] {
        FrameAndSendData(kVer2Command, kDigest | device, static_cast<unsigned char>(m_nVer2Sector | 0x80), 1);
    });
}

void CFWKavioFlashWizard::VerificationResult(unsigned char device, unsigned char d)
{
    if (d == 1) {
        m_nVerifyRetries = kRetries;
        if (m_nVer2Sector == 1)
            FrameAndSendData(kVer2Command, kProgram | device, 0, 0);
        else
            DeviceDone(device, false);
    } else if (d == 0) {
        Retry(m_nVerifyRetries, kResultCheckFailed);
    }
}

void CFWKavioFlashWizard::ProgrammingResult(unsigned char device, unsigned char d)
{
    if (d == 1)
        DeviceDone(device, true);
    else
        Retry(m_nProgramRetries, kResultProgramFailedBase + m_nVer2Index);
}

void CFWKavioFlashWizard::DeviceDone(unsigned char device, bool programmed)
{
    FreeBuffers();
    m_bImageReady = false;
    OnArbxFlashPercentage(0);
    if (m_bAppMode)
        OnArbxFlashWizardResult(kResultAppModeDeviceFlashed);
    m_bDeviceDone = true;
    if (programmed)
        m_nProgramRetries = kRetries;
    else if (m_nVer2Index == 1)
        m_bControllerRestarting = true;
    FrameAndSendData(kResetCommand, device, kRestart, 0);
}

void CFWKavioFlashWizard::Retry(int& retries, int failure)
{
    --retries;
    OnArbxTraceData(kRetries - retries);
    if (retries <= 0)
        AbandonDevice(failure);
    else
        RestartFlashNP();
}

void CFWKavioFlashWizard::RestartFlashNP()
{
    if (m_bAppMode)
        OnArbxFlashInfoDeviceTargetSectorInProgress(m_nCurrentDevice, m_nVer2Sector, 0);
    else if (m_nVer2Index >= 0 && m_nVer2Index < kPlanEntries)
        OnArbxFlashInfoDeviceTargetSectorInProgress(m_Plan[m_nVer2Index].device, m_Plan[m_nVer2Index].sector, 0);
    m_nBlockStart = 0;
    m_nPosition = 0;
    m_nBlockNumber = 1;
    m_nBlockResends = 0;
    m_bDigestPhase = false;
    // Every byte of the sector goes again.
    m_nBytesSent -= m_nImageLength;
    m_bAddressPending = true;
    SendSetBaudRateCmd(kFastBaud);
}

void CFWKavioFlashWizard::AbandonDevice(int result)
{
    FreeBuffers();
    m_bImageReady = false;
    m_bAddressPending = false;
    m_bDigestPhase = false;
    m_bSectorVerified = false;
    m_nDigestRetries = m_nVerifyRetries = m_nProgramRetries = kRetries;
    m_nBlockResends = 0;
    OnArbxFlashWizardResult(result);
}

void CFWKavioFlashWizard::DecodeArbxFlashSendAddr_Ver2(unsigned char device, uint16_t start)
{
    if (!m_bAddressPending || m_bDeviceDone)
        return;
    m_bAddressPending = false;
    FrameAndSendData(kVer2Command, kBlockStart | device, protocol2::HighByte(start), protocol2::LowByte(start));
    m_nBlockStart = start;
}

void CFWKavioFlashWizard::DecodeArbxFlashSendResetDevice_Ver2(unsigned char device)
{
    if (!m_bSectorVerified)
        return;
    m_bSectorVerified = false;
    m_Pacer.Pause(100);
    m_Pacer.Run([this, device] {
        FrameAndSendData(kVer2Command, kDigestRequest | device, 0, m_nVer2Sector);
        m_bDigestPhase = false;
    });
}

void CFWKavioFlashWizard::NextDevice_Ver2(unsigned char d)
{
    if (!m_bWizardActive || m_nMode != 2 || !m_bDeviceDone || d != 0)
        return;
    m_nDigestRetries = m_nVerifyRetries = m_nProgramRetries = kRetries;
    m_bDeviceDone = false;
    ++m_nVer2Index;
    RunFlashWizard_Ver2();
}
