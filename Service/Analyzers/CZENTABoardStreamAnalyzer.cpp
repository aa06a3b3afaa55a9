#include "CZENTABoardStreamAnalyzer.h"

#include <algorithm>
#include <cstdarg>
#include <utility>

#include "GuardedText.h"
#include "LegacyFrame.h"
#include "ServiceLog.h"

namespace {

const uint64_t kFrameModeAnswerMs = 1000;
const uint64_t kModelAnswerMs = 5000;
const uint64_t kQBarPowerAnswerMs = 1000;
const int kResumeDelaySeconds = 5;
const int kStartupPeriodSeconds = 1;
const int kPollingPeriodSeconds = 5;
const int kLastStartupStep = 34;
const int kFirstPollingStep = 35;
const int kLastPollingStep = 1000;
const unsigned kCompareAll = 0xF;
const unsigned kCompareCodeAndD1 = 0x3;
const unsigned kCompareCode = 0x1;

// The model query's record, as a probe for removal.
tagWAITRESPONSE ModelQueryProbe()
{
    return MakeWaitResponse(0x16, 0x02, 0, 0, kCompareCodeAndD1, 0, 0);
}

} // namespace

CZENTABoardStreamAnalyzer::CZENTABoardStreamAnalyzer() : m_clock(DeviceClockSeam::Current())
{
    ResumeStatusChecker();
}

CZENTABoardStreamAnalyzer::~CZENTABoardStreamAnalyzer() = default;

CAtlString CZENTABoardStreamAnalyzer::GetLegacyHardwareVersion()
{
    return ReadGuarded(m_csHardwareVersion, m_strHardwareVersion);
}

void CZENTABoardStreamAnalyzer::SetLegacyHardwareVersion(const CAtlString& text)
{
    WriteGuarded(m_csHardwareVersion, m_strHardwareVersion, text.GetString());
}

void CZENTABoardStreamAnalyzer::SetBaudRate(bool set, unsigned char code)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    m_bBaudRateSet = set;
    m_nBaudCode = code;
}

void CZENTABoardStreamAnalyzer::OnButtonUp(int) {}

CAtlString CZENTABoardStreamAnalyzer::GetModelString(unsigned char)
{
    return CAtlString();
}

void CZENTABoardStreamAnalyzer::OnDataOut(unsigned char*, int, bool, unsigned char) {}

// --- framing ---

void CZENTABoardStreamAnalyzer::DataIn(unsigned char* bytes, unsigned int count)
{
    if (m_bRawInput.load() || !bytes)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    m_Input.insert(m_Input.end(), bytes, bytes + count);
}

bool CZENTABoardStreamAnalyzer::ProcessData()
{
    bool wholeFrames = true;
    bool setLeds = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        while (m_Input.size() >= size_t(LegacyFrame::kFrameSize)) {
            LegacyFrame::Frame frame;
            std::copy_n(m_Input.begin(), LegacyFrame::kFrameSize, frame.begin());
            const unsigned char mode = LegacyFrame::DetermineFrameMode(frame.data());
            if (!ValidateNewFrameMode(mode)) {
                m_Input.pop_front();
                wholeFrames = false;
                continue;
            }
            if (!ProcessPacket(frame.data(), mode))
                wholeFrames = false;
            m_Input.erase(m_Input.begin(), m_Input.begin() + LegacyFrame::kFrameSize);
        }
        ContinueFlashWizard();
        RunDueHeldSends();
        setLeds = std::exchange(m_bSetLedsDue, false);
    }
    if (setLeds)
        OnSetLEDs();
    CheckTimeoutsInWaitList();
    DoStatusChecker();
    return wholeFrames;
}

bool CZENTABoardStreamAnalyzer::ValidateNewFrameMode(unsigned char mode)
{
    if (mode == FRAME_MODE_UNKNOWN)
        return false;
    const unsigned char current = GetCurrentFrameMode();
    if (mode == current)
        return true;
    if (current == FRAME_MODE_UNKNOWN) {
        SetCurrentFrameMode(mode);
        SetOutputFrameMode(mode);
        OnFrameMode(mode);
    } else {
        if (MatchResponseInWaitList(MakeWaitResponse(0x20, 0, 0, 0, kCompareCode, 0, 0)))
            return true;
        // Another mode without a pending request: the controller has restarted.
        SetControllerSWVersion(0);
        ResetStatusChecker();
        m_nTimerActivityStep = 0;
        SetCurrentFrameMode(mode);
    }
    const unsigned char preferred = GetPreferredFrameMode();
    if (preferred != mode) {
        SendSetFrameModeCmd(preferred);
        SetOutputFrameMode(preferred);
    }
    return true;
}

void CZENTABoardStreamAnalyzer::SendSetFrameModeCmd(unsigned char mode)
{
    const tagWAITRESPONSE record = MakeWaitResponse(0x20, 0, 0, mode, kCompareAll, NowMs(), kFrameModeAnswerMs);
    if (MatchResponseInWaitList(record))
        return;
    AddResponseToWaitList(record);
    FrameAndSendData(0x20, 0, 0, mode);
}

void CZENTABoardStreamAnalyzer::FrameAndSendData(unsigned char c, unsigned char d1, unsigned char d2,
                                                 unsigned char d3)
{
    {
        std::lock_guard<std::mutex> hold(m_heldSendsLock);
        if (!m_heldSends.empty() || NowMs() < m_heldSendsResumeMs) {
            m_heldSends.push_back({0, [this, c, d1, d2, d3] { SendFrame(c, d1, d2, d3); }});
            return;
        }
    }
    SendFrame(c, d1, d2, d3);
}

void CZENTABoardStreamAnalyzer::SendFrame(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3)
{
    LegacyFrame::Frame frame;
    if (!LegacyFrame::Build(GetOutputFrameMode(), c, d1, d2, d3, frame))
        return;
    unsigned char payload[4] = {c, d1, d2, d3};
    OnRawPacket(payload, 4, false, false);
    OnDataOut(frame.data(), LegacyFrame::kFrameSize, m_bIsUsb.load(), 0);
}

// --- wait list ---

void CZENTABoardStreamAnalyzer::AddResponseToWaitList(const tagWAITRESPONSE& record)
{
    m_WaitList.Add(record);
}

void CZENTABoardStreamAnalyzer::RemoveResponseFromWaitList(unsigned char c, unsigned char d1, unsigned char d2,
                                                           unsigned char d3)
{
    m_WaitList.RemoveMatching(c, d1, d2, d3);
}

bool CZENTABoardStreamAnalyzer::MatchResponseInWaitList(const tagWAITRESPONSE& probe) const
{
    return m_WaitList.Match(probe);
}

void CZENTABoardStreamAnalyzer::CheckTimeoutsInWaitList()
{
    if (m_WaitList.IsEmpty())
        return;
    for (const tagWAITRESPONSE& record : m_WaitList.TakeExpired(NowMs()))
        DecodeCommandTimeout(record);
}

void CZENTABoardStreamAnalyzer::DecodeCommandTimeout(const tagWAITRESPONSE& record)
{
    const unsigned char c = record.expected[0];
    const unsigned char d1 = record.expected[1];
    const unsigned char d2 = record.expected[2];
    switch (c) {
    case 0x16:
        if (d1 == 0x02)
            OnHWModelCMDTimeout();
        break;
    case 0x20: OnFrameModeCMDTimeout(); break;
    case 0x80:
        if (d1 == 0x09)
            OnQBarPowerCMDTimeout();
        break;
    case 0xB0:
        if (d2 == 0x18) {
            OnArbxFlashAllCamsAlive(false);
        } else if (d2 == 0x99) {
            FrameAndSendData(0xB0, 0x08, 0x99, 0x00);
        } else if (d2 == 0x06) {
            ResumeStatusChecker();
            OnArbxAutoExposeTimeout();
        }
        break;
    case 0xB2: {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        if (!m_bOrientationFinished)
            SendSetArbxPointFind(true);
        break;
    }
    case 0xBE: {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        OnArbxEpromAccessTimeout(m_nEpromKind);
        m_bEpromPending = false;
        m_nEpromKind = 0;
        break;
    }
    case 0xC0: {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        ++m_nPixelRetries;
        DecodeArbxPxlRequest(m_nViewCamera, 0, 0);
        break;
    }
    case 0xC6:
        ResumeStatusChecker();
        OnArbxStartColRowTimeout();
        break;
    case 0xC8: FrameAndSendData(0xC8, d1, d2, 0x00); break;
    default: break;
    }
}

void CZENTABoardStreamAnalyzer::OnFrameModeCMDTimeout()
{
    const unsigned char current = GetCurrentFrameMode();
    SetPreferredFrameMode(current);
    SetOutputFrameMode(current);
}

void CZENTABoardStreamAnalyzer::OnHWModelCMDTimeout()
{
    bool giveUp = false;
    {
        std::lock_guard<std::mutex> lock(m_csStatusChecker);
        if (m_nModelTimeouts >= 2) {
            giveUp = true;
            m_nModelTimeouts = 0;
        } else {
            ++m_nModelTimeouts;
        }
    }
    if (giveUp)
        OnModelNumberTimeout();
    SetLegacyModelNumber(0);
    {
        std::lock_guard<std::mutex> lock(m_csStatusChecker);
        m_nStatusCheckDueMs = NowMs();
    }
    SendQueryDiagSWVersionCmd();
}

void CZENTABoardStreamAnalyzer::OnQBarPowerCMDTimeout()
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    if (!IsQuintrelVerGtOrEqTo3())
        m_nQBarProjector = 0;
}

// --- status checker ---

void CZENTABoardStreamAnalyzer::PauseStatusChecker()
{
    {
        std::lock_guard<std::mutex> lock(m_csStatusChecker);
        m_bStatusPaused = true;
        m_nStatusCheckDueMs.reset();
    }
    m_WaitList.RemoveLike(ModelQueryProbe());
}

void CZENTABoardStreamAnalyzer::ResumeStatusChecker()
{
    std::lock_guard<std::mutex> lock(m_csStatusChecker);
    m_bStatusPaused = false;
    m_nStatusCheckDueMs = NowMs() + uint64_t(kResumeDelaySeconds) * 1000;
}

bool CZENTABoardStreamAnalyzer::IsStatusCheckerPaused() const
{
    std::lock_guard<std::mutex> lock(m_csStatusChecker);
    return m_bStatusPaused;
}

void CZENTABoardStreamAnalyzer::ResetStatusChecker()
{
    {
        std::lock_guard<std::mutex> lock(m_csStatusChecker);
        if (m_bStatusPaused)
            return;
        m_nStatusCheckDueMs = NowMs();
    }
    m_WaitList.RemoveLike(ModelQueryProbe());
}

void CZENTABoardStreamAnalyzer::AdvanceStatusChecker(int seconds)
{
    std::lock_guard<std::mutex> lock(m_csStatusChecker);
    if (!m_bStatusPaused)
        m_nStatusCheckDueMs = NowMs() + uint64_t(std::max(seconds, 0)) * 1000;
}

void CZENTABoardStreamAnalyzer::DoStatusChecker()
{
    {
        std::lock_guard<std::mutex> lock(m_csStatusChecker);
        if (m_bStatusPaused || !m_nStatusCheckDueMs || *m_nStatusCheckDueMs > NowMs())
            return;
        m_nStatusCheckDueMs.reset();
    }
    SendQueryDiagHWModel();
}

void CZENTABoardStreamAnalyzer::SendQueryDiagHWModel()
{
    AddResponseToWaitList(MakeWaitResponse(0x16, 0x02, 0, 0, kCompareCodeAndD1, NowMs(), kModelAnswerMs));
    FrameAndSendData(0x16, 0x02, 0, 0);
}

// --- timer activities ---

int CZENTABoardStreamAnalyzer::GetTimerActivityStep() const
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    return m_nTimerActivityStep;
}

void CZENTABoardStreamAnalyzer::RunTimerActivities()
{
    int step = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        bool ended = false;
        while (!ended && m_nTimerActivityStep < kLastStartupStep) {
            if (WaitsForCameraEnumeration(m_nTimerActivityStep))
                ended = true;
            else
                ended = RunTimerStep(m_nTimerActivityStep++);
        }
        if (!ended && WaitsForCameraEnumeration(m_nTimerActivityStep))
            ended = true;
        if (!ended) {
            if (m_nTimerActivityStep == kLastStartupStep) {
                if (IsCameraController())
                    SendQueryArbxMinSWVersion();
                ++m_nTimerActivityStep;
            }
            RunPeriodicActivities();
        }
        step = m_nTimerActivityStep;
    }
    AdvanceStatusChecker(step <= kLastStartupStep ? kStartupPeriodSeconds : kPollingPeriodSeconds);
}

// The camera steps wait while the cameras are being enumerated.
bool CZENTABoardStreamAnalyzer::WaitsForCameraEnumeration(int step) const
{
    const bool cameraStep = (step >= 25 && step <= 30) || (step >= 32 && step <= kLastStartupStep);
    return cameraStep && m_nEnumState != -1;
}

// One start-up step: true when it sent its query. Steps 1 and 4 send the next step's query in their
// place and skip it.
bool CZENTABoardStreamAnalyzer::RunTimerStep(int step)
{
    const unsigned short version = GetControllerSWVersion();
    const bool camera = IsCameraController();
    const bool bar = m_bQBarPresent;
    const bool projector = bar && m_nQBarProjector != 0;
    const bool qbar3 = IsQuintrelVerGtOrEqTo3();
    switch (step) {
    case 0:
        if (version >= 0x0700 && m_bBaudRateSet) {
            SendSetBaudRateCmd(m_nBaudCode);
            return true;
        }
        return false;
    case 1:
        if (version >= 0x0600 && !camera) {
            SendSetQCXModeCmd(m_nQCXMode.load());
        } else {
            SendQueryDiagChecksumCmd();
            ++m_nTimerActivityStep;
        }
        return true;
    case 2: SendQueryDiagChecksumCmd(); return true;
    case 3: SendQueryDiagHWVersionCmd(); return true;
    case 4:
        if (version >= 0x0700 && !camera) {
            SendQueryDiagPNDCardPresent();
        } else {
            SendQueryQBar(0x00);
            ++m_nTimerActivityStep;
        }
        return true;
    case 5: SendQueryQBar(0x00); return true;
    case 6:
        if (!bar)
            SendQueryQBar(0x00);
        return !bar;
    case 7:
    case 8:
    case 9:
        if (bar)
            SendQueryQBar(static_cast<unsigned char>(step - 6)); // checksum, firmware, hardware model
        return bar;
    case 10:
        if (bar && qbar3)
            SendQueryQBarBootVersion();
        return bar && qbar3;
    case 11:
        if (projector)
            SendQueryQBar(0x09);
        return projector;
    case 12:
    case 13:
    case 14:
    case 15:
        if (projector)
            SendQueryQBar(static_cast<unsigned char>(step - 8)); // mode, brightness, contrast, volume
        return projector;
    case 16:
        if (bar && !qbar3)
            SendQueryQBar(0x08);
        return bar && !qbar3;
    case 17:
        if (projector && qbar3)
            SendQueryQBar(0x0B);
        return projector && qbar3;
    case 18:
        if (bar && qbar3)
            SendQueryQBar(0x0C);
        return bar && qbar3;
    case 25:
    case 26:
        if (camera)
            SendQueryArbxSerialNumber(step == 25 ? 8 : 4);
        return camera;
    case 27:
    case 29:
        if (camera)
            SendQueryArbxFirmwareVersion(step == 27 ? 8 : 4, 0);
        return camera;
    case 28:
    case 30:
        if (camera) {
            SendQueryArbxFirmwareVersion(step == 28 ? 8 : 4, 2);
            SendQueryArbxFirmwareVersion(step == 28 ? 8 : 4, 3);
        }
        return camera;
    case 31:
        if (m_bIsUsb.load())
            SendQueryDiagUSBDongleId();
        return m_bIsUsb.load();
    case 19: return UpdatePointsPerSecondRate();
    case 20: return UpdateA2DStabilizationDelay();
    case 21: return UpdateA2DContactDelay();
    case 22: return UpdateA2DStepSize();
    case 23: return UpdateA2DSampleDelay();
    case 24: return UpdatePNDNoiseThreshold();
    case 32:
        if (camera)
            SendQueryArbxCameraSettings(4);
        return camera;
    case 33:
        if (camera && CameraFirmwareMajor() > 2) {
            SendQueryArbxSystemTypeID(8);
            return true;
        }
        return false;
    default: return false;
    }
}

void CZENTABoardStreamAnalyzer::RunPeriodicActivities()
{
    const int step = m_nTimerActivityStep;
    const bool projector = m_bQBarPresent && m_nQBarProjector != 0;
    if (step % 6 == 0 && projector)
        SendQueryQBar(0x09);
    if (step % 3 == 0 && (step / 3) % 2 == 1 && projector && m_bQBarPowerOn)
        SendQueryQBar(0x04);
    m_nTimerActivityStep = step > kLastPollingStep ? kFirstPollingStep : step + 1;
}

void CZENTABoardStreamAnalyzer::SendQueryQBar(unsigned char what)
{
    if (what == 0x09)
        AddResponseToWaitList(MakeWaitResponse(0x80, 0x09, 0, 0, kCompareCodeAndD1, NowMs(), kQBarPowerAnswerMs));
    FrameAndSendData(0x80, what, 0, 0);
}

void CZENTABoardStreamAnalyzer::ServiceLogTraceNormal(const wchar_t* format, ...)
{
    if (!ServiceLogLevelPasses(ZBLOG_SERVICE))
        return;
    va_list args;
    va_start(args, format);
    CAtlString line;
    line.FormatV(format, args);
    va_end(args);
    DebugServiceLog(L"Service/ZENTABoardStreamAnalyzer", __LINE__, ZBLOG_SERVICE, L"%ls", line.GetString());
}

void CZENTABoardStreamAnalyzer::SendSetBaudRateCmd(unsigned char code)
{
    FrameAndSendData(0x18, IsCameraController() ? 0x08 : 0x00, 0, code);
}

// --- LEDs ---

void CZENTABoardStreamAnalyzer::SendSetLEDCmd(unsigned char a, unsigned char b, unsigned char c)
{
    if (!IsArbxFlashing())
        FrameAndSendData(0x91, a, b, c);
}

void CZENTABoardStreamAnalyzer::UpdateLEDs(unsigned char a, unsigned char b, unsigned char c)
{
    {
        std::lock_guard<std::mutex> lock(m_csLEDCommand);
        if (m_LastLEDCommand[0] == a && m_LastLEDCommand[1] == b && m_LastLEDCommand[2] == c)
            return;
        m_LastLEDCommand[0] = a;
        m_LastLEDCommand[1] = b;
        m_LastLEDCommand[2] = c;
    }
    SendSetLEDCmd(a, b, c);
}
