// The camera bar's version-1 flash procedure: the device asks for its image four bytes at a time
// and checks an XOR sum; the cameras are flashed together through device 4 and report their
// programming steps. Also the transition (mode 3) from version-1 boot loaders to version 2.

#include <algorithm>

#include "CFWKavioFlashWizard.h"
#include "HexImage.h"
#include "KavioFlashGeometry.h"

using namespace kavioflash;

namespace {

const unsigned char kFlashCommand = 0xB3;
const unsigned char kStartFlash = 11;
const unsigned char kControllerSize = 1;
const unsigned char kCameraSize = 2;
const unsigned char kProgramCameras = 11;
const unsigned char kRestartController = 5;
const unsigned char kCameraStep = 4;
const unsigned char kChecksum = 7;
const unsigned char kDataRequest = 254;
const unsigned char kLastCameraStep = 15;
const unsigned char kSizeAnswer = 5;
const int kReportEvery = 512;

}  // namespace

void CFWKavioFlashWizard::RunFlashWizard_Ver1()
{
    for (; m_nVer1Index >= 0 && m_nVer1Index < kPlanEntries; ++m_nVer1Index) {
        const PlanEntry& entry = m_Plan[m_nVer1Index];
        if (entry.sector == 0 || entry.sector == 1)
            m_nPosition = Version1Start(entry.sector);
        if (entry.enabled) {
            const unsigned char device = m_nVer1Index >= 2 ? kAllCameras : entry.device;
            OnArbxFlashInfoDeviceTargetSectorInProgress(device, entry.sector, 1);
            StartFlashDeviceWizard_ver1(entry.sector, device, entry.imagePath);
            return;
        }
        if (!m_bWizardActive || m_nVer1Index >= 9)
            break;
    }
    // Nothing left to start: the plan ends.
    if (m_nVer1Index >= 9 && m_bWizardActive)
        EndVersion1Plan();
}

void CFWKavioFlashWizard::EndVersion1Plan()
{
    m_nVer1Index = 0;
    m_bWizardActive = false;
    m_nMode = 0;
    m_bPlanComplete = false;
    FreeBuffers();
    ClearPlanEntries();
    SendSetBaudRateCmd(kNormalBaud);
    ResumeStatusChecker();
    m_Pacer.Pause(1000);
}

void CFWKavioFlashWizard::StartFlashDeviceWizard_ver1(unsigned char sector, unsigned char device,
                                                      const std::wstring& path)
{
    HexImage image;
    StartFlashDeviceWizard_ver1(sector, device, path, LoadImage(path, image) ? &image : nullptr);
}

void CFWKavioFlashWizard::StartFlashDeviceWizard_ver1(unsigned char sector, unsigned char device,
                                                      const std::wstring& path, const HexImage* image)
{
    if (!image || !UseImage(*image, sector, true)) {
        FailImage(path);
        return;
    }
    PauseStatusChecker();
    OnArbxFWUpgrading(device, sector, true);
    SetArbxFlashing(true);
    m_bFinished = false;
    m_nCurrentDevice = device;
    m_nVer1Sector = sector;
    m_nImageSize = kVersion1ImageBytes;
    m_bSizeSent = false;
    OnArbxFlashPercentage(0);
    if (device != kController && sector != 0) {
        m_Pacer.Pause(7000);
        m_Pacer.Run([this] { OnArbxFlashPercentage(4); });
    }
    m_Pacer.Run([this, device] { FrameAndSendData(kResetCommand, device, kStartFlash, 1); });
}

void CFWKavioFlashWizard::Ver1Reply(unsigned char a, unsigned char b, unsigned char d)
{
    // The transfer's replies count only while it runs; the cameras' steps only after their image
    // was verified.
    const bool transfer = IsArbxFlashing();
    switch (a) {
    case kReady:
        if (!transfer)
            break;
        if (m_nVer1Sector == 1 && m_nCurrentDevice == kAllCameras)
            SendSetArbxFirmwareSize();
        else
            SendSetBaudRateCmd(kFastBaud);
        break;
    case kControllerSize:
    case kCameraSize:
        if (transfer)
            FrameAndSendData(0xFF, 0xFF, 0xEE, 0xEE);
        break;
    case kDataRequest:
        if (transfer)
            SendVer1Data();
        break;
    case kChecksum:
        if (transfer)
            Ver1Checksum(d);
        break;
    case kCameraStep:
        if (!transfer && m_bVerified && b < 4)
            CameraStep(b, d);
        break;
    case 6:
    case 8: ResumeStatusChecker(); break;
    default: break;
    }
}

void CFWKavioFlashWizard::SendVer1Data()
{
    if (m_ImageBuffer.size() < kImageBytes || m_nPosition < 0 || m_nPosition + 4 > static_cast<int>(kImageBytes))
        return;
    const unsigned char* p = m_ImageBuffer.data() + m_nPosition;
    FrameAndSendData(p[0], p[1], p[2], p[3]);
    m_nPosition += 4;
    const int start = Version1Start(m_nVer1Sector);
    const int end = start + kVersion1ImageBytes;
    // Progress at every 512 bytes and at the end of the image, sector 0 or 1.
    if (m_nPosition % kReportEvery != 0 && m_nPosition != end)
        return;
    int scale = 0;
    if (m_nCurrentDevice == kController)
        scale = 100;
    else if (m_nCurrentDevice == kAllCameras || (m_bAppMode && m_nCurrentDevice < kAllCameras))
        scale = 80;
    if (scale == 0)
        return;
    const int progress = static_cast<int>((double(m_nPosition) * scale - double(start) * scale) / kVersion1ImageBytes);
    if (progress > 4)
        OnArbxFlashPercentage(progress);
}

void CFWKavioFlashWizard::Ver1Checksum(unsigned char d)
{
    unsigned char expected = 1;
    const int start = Version1Start(m_nVer1Sector);
    for (int i = start; i < start + kVersion1ImageBytes && i < static_cast<int>(m_ImageBuffer.size()); ++i)
        expected ^= m_ImageBuffer[i];
    if (expected != d) {
        SendSetArbxDeviceReset(kController);
        m_bFinished = true;
        ResumeStatusChecker();
        SetArbxFlashing(false);
        return;
    }
    m_bVerified = true;
    if (m_nCurrentDevice != kController) {
        FrameAndSendData(kFlashCommand, kProgramCameras, 0, 0);
        m_Pacer.Pause(2000);
        m_Pacer.Run([this] { SetArbxFlashing(false); });
        return;
    }
    SendSetBaudRateCmd(kNormalBaud);
    m_Pacer.Pause(1000);
    m_Pacer.Run([this] {
        OnBaudRateChange(kNormalBaud);
        FrameAndSendData(kFlashCommand, kRestartController, 0, 0);
        if (m_nMode == 3) {
            if (m_nBytesToSend > 0)
                OnArbxFlashTotalPercentage(2 * kVersion1ImageBytes * 100 / m_nBytesToSend);
            m_bTransitionControllerDone = true;
            m_Pacer.Pause(500);
        } else {
            m_Pacer.Pause(2000);
        }
        m_Pacer.Run([this] {
            m_nVer1BytesDone += kVersion1ImageBytes;
            if (m_bAppMode) {
                OnArbxFlashPercentage(0);
                OnArbxFlashWizardResult(kResultAppModeDeviceFlashed);
            }
            SetArbxFlashing(false);
        });
    });
}

void CFWKavioFlashWizard::CameraStep(unsigned char camera, unsigned char step)
{
    m_nCameraProgress[camera] = step;
    const bool same = std::all_of(m_nCameraProgress.begin(), m_nCameraProgress.end(),
                                  [step](int progress) { return progress == step; });
    if (same || m_bAppMode)
        OnArbxFlashPercentage(80 + step * 20 / 15);
    if (!(same && step == kLastCameraStep) && !(m_bAppMode && step == kLastCameraStep))
        return;
    OnArbxFlashPercentage(100);
    if (m_bAppMode) {
        OnArbxFlashPercentage(0);
        OnArbxFlashWizardResult(kResultAppModeDeviceFlashed);
    }
    m_nVer1BytesDone += kVersion1ImageBytes;
    m_nVer2Index = 5;
    if (m_nVer1Sector == 1)
        ReportVersion1Total();
    m_nVer1Index += 4;
    m_bFinished = true;
    m_bCamerasDone = true;
    m_nCameraProgress.fill(0);
}

void CFWKavioFlashWizard::ReportVersion1Total()
{
    if (m_nVer1BytesTotal != 0)
        OnArbxFlashTotalPercentage(static_cast<int>(int64_t{m_nVer1BytesDone} * 100 / m_nVer1BytesTotal));
}

void CFWKavioFlashWizard::SendSetArbxFirmwareSize()
{
    if (!IsArbxFlashing())
        return;
    const unsigned char kind = m_nCurrentDevice == kController ? kControllerSize : kCameraSize;
    FrameAndSendData(kFlashCommand, kind, static_cast<unsigned char>(m_nImageSize >> 8),
                     static_cast<unsigned char>(m_nImageSize & 0xFF));
}

void CFWKavioFlashWizard::ResetAnswer(unsigned char a, unsigned char b, unsigned char d)
{
    if (m_bWizardActive && m_bVerified && m_nMode == 1 && a == kController) {
        ++m_nVer1Index;
        ReportVersion1Total();
        m_bVerified = false;
        RunFlashWizard_Ver1();
    }
    if (m_nMode == 1 || m_nMode == 3)
        DecodeArbxResetDevice(a, b, d);
}

void CFWKavioFlashWizard::DecodeArbxResetDevice(unsigned char a, unsigned char b, unsigned char d)
{
    if (m_bWizardActive && m_bVerified && (m_nMode == 1 || m_nMode == 3)) {
        if ((a & 0x0F) >= 4) {
            // only the cameras' answers count
        } else if (b == 0)
            ++m_nResetAnswers;
        else if (b == 255)
            ++m_nFailedResetAnswers;
        if (m_nResetAnswers == 4 || m_nFailedResetAnswers == 4) {
            m_nResetAnswers = m_nFailedResetAnswers = 0;
            m_bVerified = false;
            if (m_nVer1Index == 6 && m_nMode == 3) {
                // The camera boot group is done: the controller's transition image follows.
                for (int index = 2; index <= 5; ++index) {
                    m_Plan[index].version1Device = 0;
                    m_Plan[index].enabled = 0;
                }
                m_nVer1Index = 0;
                m_bTransitionPending = true;
                if (m_nBytesToSend > 0)
                    OnArbxFlashTotalPercentage(kVersion1ImageBytes * 100 / m_nBytesToSend);
                SendSetBaudRateCmd(kNormalBaud);
            } else if (m_nVer1Index == 6) {
                ReportVersion1Total();
                RunFlashWizard_Ver1();
            } else if (m_nMode == 1) {
                m_bFinished = true;
                m_Pacer.Pause(1000);
                m_Pacer.Run([this] {
                    SendSetBaudRateCmd(kNormalBaud);
                    ResumeStatusChecker();
                    m_bWizardActive = false;
                    FreeBuffers();
                });
            }
        }
    } else if (m_bVerified && m_bAppMode && m_nMode == 1) {
        m_bFinished = true;
        SendSetBaudRateCmd(kNormalBaud);
        ResumeStatusChecker();
        m_bVerified = false;
        FreeBuffers();
        return;
    }
    if (b == 255)
        return;
    if (IsArbxFlashing()) {
        if (!m_bSizeSent && d == kSizeAnswer) {
            m_bSizeSent = true;
            FrameAndSendData(kFlashCommand, 0, m_nCurrentDevice, m_nVer1Sector);
        }
        return;
    }
    if (!m_bFinished && a < GetSystemTypeID() && d == 1) {
        m_bFinished = true;
        SendSetBaudRateCmd(kNormalBaud);
        ResumeStatusChecker();
    }
    if (a == kController)
        SendSetBaudRateCmd(kNormalBaud);
}
