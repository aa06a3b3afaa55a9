#include "CFWKavioFlashWizard.h"

#include <algorithm>

#include "CAtlString.h"
#include "HexImage.h"
#include "KavioFlashGeometry.h"
#include "PathHelpers.h"

using namespace kavioflash;

CFWKavioFlashWizard::CFWKavioFlashWizard() = default;

CFWKavioFlashWizard::~CFWKavioFlashWizard() = default;

// --- plan ---

void CFWKavioFlashWizard::ClearPlanEntries()
{
    m_Plan.fill(PlanEntry());
}

void CFWKavioFlashWizard::ClearFields()
{
    ClearPlanEntries();
    m_nMode = 0;
    m_nCurrentDevice = 7;
    m_nVer2Sector = 255;
    m_nVer2Index = 0;
    m_nVer1Index = 0;
    m_nDigestRetries = m_nVerifyRetries = m_nProgramRetries = kRetries;
    m_nImageLength = m_nBlockCount = m_nBlockNumber = 0;
    m_nBlockStart = 0;
    m_nVer1BytesDone = m_nVer1BytesTotal = 0;
    m_nCameraProgress.fill(0);
    m_nResetAnswers = m_nFailedResetAnswers = 0;
    m_nImageSize = kVersion1ImageBytes;
    m_nPosition = m_nBytesSent = m_nBytesToSend = 0;
    FreeBuffers();
    m_Digest.fill(0);
    m_bVerified = m_bDeviceDone = m_bFinished = m_bImageReady = false;
    m_bTransitionPending = m_bTransitionControllerDone = m_bControllerRestarting = false;
    m_bCamerasDone = m_bWizardActive = m_bPlanComplete = m_bAppMode = m_bLaunched = false;
    m_bSizeSent = true;
    m_bAddressPending = m_bSectorVerified = m_bDigestPhase = false;
    m_nVer1Sector = 255;
    m_bPlannerDescriptionMissing = m_bPlannerCamerasMissing = false;
    m_nPlannerReports = 0;
    m_bPlannerMasterImageMissing = m_bPlannerCameraImageMissing = m_bPlannerMasterTransition = false;
    m_bPlannerCameraTransition.fill(false);
    m_nBlockResends = 0;
    m_bClientImage = false;
    SetArbxFlashing(false);
    m_Pacer.Clear();
}

void CFWKavioFlashWizard::InitDataFlashWizard()
{
    RunExclusive([this] { ClearFields(); });
}

void CFWKavioFlashWizard::OnArbxClearFlashWizard()
{
    RunExclusive([this] { ClearPlanEntries(); });
}

void CFWKavioFlashWizard::InitDataCamerasSysTypeId()
{
    RunExclusive([this] {
        std::vector<int> absent;
        switch (GetSystemTypeID()) {
        case 2: absent = {2, 5, 6, 9}; break;
        case 3: absent = {5, 9}; break;
        default: break;
        }
        for (int index : absent) {
            m_Plan[index].examined = 1;
            m_Plan[index].version1Device = 0;
        }
    });
}

void CFWKavioFlashWizard::SetLaunchedFlashWizard()
{
    RunExclusive([this] {
        ClearFields();
        m_bLaunched = true;
    });
}

void CFWKavioFlashWizard::StartFlashAppMode()
{
    RunExclusive([this] {
        m_bDeviceDone = false;
        m_bAppMode = true;
    });
}

void CFWKavioFlashWizard::StopFlashAppMode()
{
    RunExclusive([this] {
        m_bAppMode = false;
        ResumeStatusChecker();
        SendSetBaudRateCmd(kNormalBaud);
    });
}

bool CFWKavioFlashWizard::StartFlashWizardMode()
{
    bool started = false;
    RunExclusive([this, &started] {
        if (m_bWizardActive || !m_bPlanComplete)
            return;
        m_bClientImage = false;
        if (m_nMode != 0 && !CheckPlanImages())
            return;
        m_bWizardActive = true;
        started = true;
        switch (m_nMode) {
        case 0: OnArbxFlashWizardResult(kResultNoMode); break;
        case 1:
        case 3:
            PauseStatusChecker();
            RunFlashWizard_Ver1();
            break;
        case 2:
            PauseStatusChecker();
            RunFlashWizard_Ver2();
            break;
        default: break;
        }
    });
    return started;
}

void CFWKavioFlashWizard::EndWizard()
{
    m_Pacer.Clear();
    OnEndFlashWizard();
    m_bWizardActive = false;
    m_bLaunched = false;
    m_nVer2Index = 0;
    m_bImageReady = false;
    SetArbxFlashing(false);
    ResumeStatusChecker();
}

void CFWKavioFlashWizard::StopFlashWizard()
{
    RunExclusive([this] {
        EndWizard();
        SendSetBaudRateCmd(kNormalBaud);
        m_Pacer.Pause(1000);
        m_Pacer.Run([this] { SendQueryArbxSystemTypeID(kController); });
    });
}

namespace {
// A client's image read as the wizard takes client files; null when it gives no valid image.
const HexImage* ReadClientImage(const wchar_t* path, HexImage& image)
{
    return image.LoadClientFile(CAtlString(path ? path : L"")) == HexImage::Result::kOk ? &image : nullptr;
}
}  // namespace

void CFWKavioFlashWizard::StartFlashSingleDevice_ver1(unsigned char sector, unsigned char device, const wchar_t* path)
{
    HexImage image;
    StartFlashSingleDevice_ver1(sector, device, path, ReadClientImage(path, image));
}

void CFWKavioFlashWizard::StartFlashSingleDevice_ver2(unsigned char sector, unsigned char device, const wchar_t* path)
{
    HexImage image;
    StartFlashSingleDevice_ver2(sector, device, path, ReadClientImage(path, image));
}

void CFWKavioFlashWizard::StartFlashSingleDevice_ver1(unsigned char sector, unsigned char device,
                                                      const wchar_t* path, const HexImage* image)
{
    const std::wstring name(path ? path : L"");
    RunExclusive([&] {
        m_nMode = 1;
        m_nVer1Index = 0;
        m_nPosition = Version1Start(sector);
        m_nVer2Index = 0;
        m_bClientImage = true;
        StartFlashDeviceWizard_ver1(sector, device, name, image);
    });
}

void CFWKavioFlashWizard::StartFlashSingleDevice_ver2(unsigned char sector, unsigned char device,
                                                      const wchar_t* path, const HexImage* image)
{
    const std::wstring name(path ? path : L"");
    RunExclusive([&] {
        m_nMode = 2;
        m_nVer1Index = 0;
        m_nVer2Index = 0;
        m_bClientImage = true;
        StartFlashDeviceWizard_ver2(sector, device, name, image);
    });
}

// --- images ---

bool CFWKavioFlashWizard::IsVersion1Entry(const PlanEntry& entry) const
{
    return m_nMode == 1 || (m_nMode == 3 && entry.version1Device != 0);
}

bool CFWKavioFlashWizard::CheckPlanImages()
{
    for (const PlanEntry& entry : m_Plan) {
        HexImage image;
        if (entry.enabled && !LoadCheckedImage(entry.imagePath, entry.sector, IsVersion1Entry(entry), image)) {
            FailImage(entry.imagePath);
            return false;
        }
    }
    return true;
}

bool CFWKavioFlashWizard::LoadImage(const std::wstring& path, HexImage& image) const
{
    const CAtlString wide(path.c_str());
    if (m_bClientImage)
        return image.LoadClientFile(wide) == HexImage::Result::kOk;
    const CAtlStringA utf8 = MakeUTF8StringFromUnicodeString(wide);
    return image.Load(std::string(utf8.GetString(), static_cast<size_t>(utf8.GetLength()))) == HexImage::Result::kOk;
}

bool CFWKavioFlashWizard::FitsSector(const HexImage& image, unsigned char sector, bool version1)
{
    const SectorSpan span = version1 ? Version1Span(sector) : Version2Span(sector);
    if (span.length == 0)
        return false;
    for (const HexImage::Record& record : image.Records()) {
        if (record.address < span.start || record.address + record.data.size() > span.start + span.length)
            return false;
    }
    return true;
}

bool CFWKavioFlashWizard::LoadCheckedImage(const std::wstring& path, unsigned char sector, bool version1,
                                           HexImage& image) const
{
    return LoadImage(path, image) && FitsSector(image, sector, version1);
}

bool CFWKavioFlashWizard::UseImage(const HexImage& image, unsigned char sector, bool version1)
{
    if (!FitsSector(image, sector, version1))
        return false;
    m_ImageBuffer.assign(kImageBytes, 0xFF);
    for (const HexImage::Record& record : image.Records())
        std::copy(record.data.begin(), record.data.end(), m_ImageBuffer.begin() + record.address);
    if (version1) {
        m_nImageSize = kVersion1ImageBytes;
        return true;
    }
    const SectorSpan span = Version2Span(sector);
    m_SectorBuffer.assign(kSectorBufferBytes, 0xFF);
    std::copy_n(m_ImageBuffer.begin() + span.start, span.length, m_SectorBuffer.begin());
    m_nImageLength = static_cast<int>(span.length);
    m_nBlockCount = m_nImageLength / kBlockBytes + ((m_nImageLength / 3) % kBlockFrames != 0 ? 1 : 0);
    m_nBlockNumber = 1;
    return true;
}

void CFWKavioFlashWizard::FreeBuffers()
{
    std::vector<unsigned char>().swap(m_ImageBuffer);
    std::vector<unsigned char>().swap(m_SectorBuffer);
}

void CFWKavioFlashWizard::FailImage(const std::wstring& path)
{
    OnArbxFlashWizardFileNotFound(path.c_str());
    EndWizard();
    m_nMode = 0;
    FreeBuffers();
}

// --- answers ---

void CFWKavioFlashWizard::DecodeArbxFlash_Ver1(unsigned char a, unsigned char b, unsigned char d)
{
    m_Pacer.Run([=] { Ver1Reply(a, b, d); });
}

void CFWKavioFlashWizard::DecodeArbxFlash_Ver2(unsigned char a, unsigned char b, unsigned char d)
{
    m_Pacer.Run([=] { Ver2Reply(a, b, d); });
}

void CFWKavioFlashWizard::DecodeFlashWizardResetDevice(unsigned char a, unsigned char b, unsigned char d)
{
    m_Pacer.Run([=] { ResetAnswer(a, b, d); });
}

void CFWKavioFlashWizard::FlashNextDevice_Ver2(unsigned char d)
{
    m_Pacer.Run([=] { NextDevice_Ver2(d); });
}

void CFWKavioFlashWizard::FlashWizardResetCOMM()
{
    m_Pacer.Run([this] { LinkReset(); });
}

void CFWKavioFlashWizard::LinkReset()
{
    if (!m_bWizardActive && !m_bAppMode)
        return;
    if (m_nMode == 2 || (m_bAppMode && m_nMode != 1)) {
        const unsigned char device = Ver2Device();
        DecodeArbxFlashSendAddr_Ver2(device, 0);
        DecodeArbxFlashSendResetDevice_Ver2(device);
        return;
    }
    if (m_nMode != 1 && !(m_nMode == 3 && !m_bAppMode))
        return;
    if (m_nVer1Index == 0 && m_nMode == 3 && m_bTransitionPending) {
        m_bTransitionPending = false;
        RunFlashWizard_Ver1();
        m_nVer2Index = 1;
        return;
    }
    if (!(m_bTransitionControllerDone && m_nMode == 3)) {
        SendSetArbxFirmwareSize();
        return;
    }
    m_nVer1Index = 10;
    m_nVer2Index = 1;
    m_bTransitionControllerDone = false;
    m_nMode = 2;
    RunFlashWizard_Ver2();
}
