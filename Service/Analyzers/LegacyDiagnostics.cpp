// The legacy controller's identity, analogue measurements and tuning values: the diagnostic answers,
// the clamping setters the board calls and the updates the start-up sequence sends by version.

#include <algorithm>

#include "CZENTABoardStreamAnalyzer.h"

namespace {

enum Supply { kVA, kVD, kVS, kVP };

struct SupplyRange {
    float scale;
    float low;
    float high;
};
const SupplyRange kSupplies[4] = {{10.0f, 4.75f, 5.25f}, {10.0f, 4.75f, 5.25f}, {10.0f, 5.7f, 6.3f}, {20.0f, 4.2f, 18.0f}};

const unsigned short kQC7 = 0x0700;
// The camera bar's pause on a new baud rate before its link is reset.
const int kBaudSettleMs = 100;

} // namespace

// --- answers ---

void CZENTABoardStreamAnalyzer::DecodeDiagnosticMessage(unsigned char d1, unsigned char d2, unsigned char d3)
{
    const unsigned short value = static_cast<unsigned short>((d3 << 8) | d2);
    switch (d1) {
    case 0x00:
        if (m_nChecksum.exchange(value) != value)
            OnChecksum(value);
        break;
    case 0x01: {
        if (value == GetControllerSWVersion())
            break;
        SetControllerSWVersion(value);
        OnControllerSWVersion(value);
        if (value >= 0x0400 && value <= 0x04FF) {
            m_bPlasmaMode = true;
            OnPlasmaDetected(true);
        } else if (value < kQC7) {
            m_bPlasmaMode = false;
            OnPlasmaDetected(false);
        }
        ResetStatusChecker();
        break;
    }
    case 0x02: {
        CAtlString text;
        if (d3 == 0x4B)
            text.Format(L"%c%d", wchar_t(d3), int(d2));
        else
            text.Format(L"%d/%d (%ls)", int(d3), int(d2), GetModelString(d3).GetString());
        const unsigned char stored = GetLegacyModelNumber();
        if (d3 == stored) {
            OnModelNumber(text, d2, d3, false);
        } else {
            if (stored != 0)
                m_nTimerActivityStep = 0;
            SetLegacyModelNumber(d3);
            {
                std::lock_guard<std::mutex> lock(m_csStatusChecker);
                m_nModelTimeouts = 0;
            }
            OnModelNumber(text, d2, d3, true);
        }
        RunTimerActivities();
        break;
    }
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06: {
        unsigned short& stored = m_Electrodes[d1 - 0x03];
        if (stored != 0)
            break;
        stored = value & 0x0FFF;
        switch (d1) {
        case 0x03: OnElectrodeMeasurmentXM(stored); break;
        case 0x04: OnElectrodeMeasurmentYM(stored); break;
        case 0x05: OnElectrodeMeasurmentYP(stored); break;
        default: OnElectrodeMeasurmentXP(stored); break;
        }
        break;
    }
    case 0x07:
    case 0x08:
    case 0x09:
    case 0x0A: DecodeVoltage(d1 - 0x07, value); break;
    case 0x0B: {
        const bool plasma = d2 != 0;
        if (plasma != m_bPlasmaMode) {
            m_bPlasmaMode = plasma;
            OnPlasmaDetected(plasma);
        }
        break;
    }
    case 0x0C: {
        const unsigned char threshold = static_cast<unsigned char>(value >> 4);
        if (threshold != m_nPNDThreshold && m_bPlasmaMode) {
            m_nPNDThreshold = threshold;
            OnPNDNoiseThreshold(threshold);
        }
        break;
    }
    case 0x0D: {
        if (d2 == d3 && (d2 == 0x00 || d2 == 0xFF)) {
            d2 = '1';
            d3 = 'c';
        }
        CAtlString text;
        text.Format(L"QC%d%c%c", int(GetControllerSWVersion() >> 8), wchar_t(d3), wchar_t(d2));
        SetLegacyHardwareVersion(text);
        OnControllerHWVersion(const_cast<wchar_t*>(text.GetString()));
        break;
    }
    case 0x10: OnHover(d3 == 1); break;
    case 0x14: OnControllerSWExtraVersion(value); break;
    default: break;
    }
}

void CZENTABoardStreamAnalyzer::DecodeVoltage(int supply, unsigned short value)
{
    const SupplyRange& range = kSupplies[supply];
    const float volts = float((value & 0x3FFF) * double(range.scale) / 16383.0);
    const bool outOfRange = volts < range.low || volts > range.high;
    const bool first = m_Voltages[supply] == 0.0f;
    m_Voltages[supply] = volts;
    if (outOfRange)
        m_VoltageOutOfRange[supply] = true;
    else if (!first)
        return;
    switch (supply) {
    case kVA: OnVoltageVA(volts, outOfRange); break;
    case kVD: OnVoltageVD(volts, outOfRange); break;
    case kVS: OnVoltageVS(volts, outOfRange); break;
    default: OnVoltageVP(volts, outOfRange); break;
    }
}

void CZENTABoardStreamAnalyzer::DecodeA2DStatusMessage(unsigned char d1, unsigned char d2, unsigned char d3)
{
    switch (d1) {
    case 1: OnA2DStabilizationDelay(d2, d3); break;
    case 2:
    case 5: OnA2DSampleDelay(d2, d3, GetControllerSWVersion() >= kQC7); break;
    case 3: OnA2DStepSize(d2, d3); break;
    case 4: OnA2DContactDelay(d2, d3); break;
    default: break;
    }
}

void CZENTABoardStreamAnalyzer::DecodeBaudStatusMessage(unsigned char, unsigned char, unsigned char d3)
{
    OnBaudRateChange(d3);
    // The bar takes a moment on its new rate before the link is reset.
    if (IsCameraController())
        PauseThen(kBaudSettleMs, [this] { SendSetArbxResetComm(); });
}

void CZENTABoardStreamAnalyzer::DecodeQCXModeMessage(unsigned char, unsigned char, unsigned char d3)
{
    OnQCXModeChange(d3);
}

void CZENTABoardStreamAnalyzer::DecodeQCInternalErrorMessage(unsigned char d1, unsigned char d2, unsigned char d3)
{
    OnQCInternalError(d1, d2, d3);
}

void CZENTABoardStreamAnalyzer::DecodePPSRateMessage(unsigned char, unsigned char, unsigned char d3)
{
    OnPointsPerSecondRate(d3, GetControllerSWVersion() >= kQC7);
}

void CZENTABoardStreamAnalyzer::DecodeUSBDongleMessage(unsigned char d1, unsigned char, unsigned char d3)
{
    if (d1 == 2)
        OnUSBDongleDeviceId(d3);
}

bool CZENTABoardStreamAnalyzer::IsPlasmaMode() const
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    return m_bPlasmaMode;
}

// --- commands ---

void CZENTABoardStreamAnalyzer::SendSetDiagHoverCmd(bool on)
{
    const unsigned char model = GetLegacyModelNumber();
    if (model == 135 || model == kCameraControllerModel)
        FrameAndSendData(0x16, 0x10, 0x01, on ? 1 : 0);
}

// --- tuning values ---

void CZENTABoardStreamAnalyzer::SetPointsPerSecondRate(bool automatic, int rate, int qc7Rate)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    m_bAutoPPS = automatic;
    m_nPPSRate = std::clamp(rate, 2, 9);
    m_nPPSRateQC7 = std::clamp(qc7Rate, 2, 9);
}

void CZENTABoardStreamAnalyzer::SetA2DStabilizationDelay(int v)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    m_nA2DStabilizationDelay = std::clamp(v, 5, 25);
}

void CZENTABoardStreamAnalyzer::SetA2DContactDelay(int v)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    m_nA2DContactDelay = std::clamp(v, 0, 2);
}

void CZENTABoardStreamAnalyzer::SetA2DStepSize(int v)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    m_nA2DStepSize = std::clamp(v, 2, 25);
}

void CZENTABoardStreamAnalyzer::SetA2DSampleDelay(int v, int qc7V)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    m_nA2DSampleDelay = std::clamp(v, 1, 25);
    m_nA2DSampleDelayQC7 = std::clamp(qc7V, 0, 25);
}

void CZENTABoardStreamAnalyzer::SetPNDNoiseThreshold(int v, int qc7V)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    m_nPNDNoiseThreshold = std::clamp(v, 0, 255);
    m_nPNDNoiseThresholdQC7 = std::clamp(qc7V, 3, 30);
}

// --- updates of the start-up sequence (under m_csDecode); true when a command went out ---

bool CZENTABoardStreamAnalyzer::UpdatePointsPerSecondRate()
{
    const unsigned short version = GetControllerSWVersion();
    if (version >= kQC7) {
        SendSetPointsPerSecondRate(static_cast<unsigned char>(m_nPPSRateQC7));
        return true;
    }
    if (version < 0x0400)
        return false;
    int rate = m_nPPSRate;
    if (m_bAutoPPS) {
        const unsigned short checksum = GetQCCheckSum();
        if (version == 0x0606 && checksum == 0x9115 && rate <= 6)
            rate = 7;
        else if (version == 0x0606)
            rate = std::max(rate, 5);
        else if (version == 0x0607 && checksum == 0x9224 && rate <= 6)
            rate = 7;
    }
    SendSetPointsPerSecondRate(static_cast<unsigned char>(rate));
    return true;
}

namespace {

bool BeforeQC5(unsigned short version)
{
    return version >= 0x0109 && version <= 0x04FF;
}

} // namespace

bool CZENTABoardStreamAnalyzer::UpdateA2DStabilizationDelay()
{
    if (!BeforeQC5(GetControllerSWVersion()))
        return false;
    SendSetA2DStabilizationDelay(static_cast<unsigned char>(m_nA2DStabilizationDelay));
    return true;
}

bool CZENTABoardStreamAnalyzer::UpdateA2DContactDelay()
{
    if (!BeforeQC5(GetControllerSWVersion()))
        return false;
    SendSetA2DContactDelay(static_cast<unsigned char>(m_nA2DContactDelay));
    return true;
}

bool CZENTABoardStreamAnalyzer::UpdateA2DStepSize()
{
    if (!BeforeQC5(GetControllerSWVersion()))
        return false;
    SendSetA2DStepSize(static_cast<unsigned char>(m_nA2DStepSize));
    return true;
}

bool CZENTABoardStreamAnalyzer::UpdateA2DSampleDelay()
{
    const unsigned short version = GetControllerSWVersion();
    if (BeforeQC5(version)) {
        SendSetA2DPreQC7SampleDelay(static_cast<unsigned char>(m_nA2DSampleDelay));
        return true;
    }
    if (version >= kQC7 && !IsCameraController()) {
        SendSetA2DQC7SampleDelay(static_cast<unsigned char>(m_nA2DSampleDelayQC7));
        return true;
    }
    return false;
}

bool CZENTABoardStreamAnalyzer::UpdatePNDNoiseThreshold()
{
    if (!m_bPlasmaMode)
        return false;
    const unsigned short version = GetControllerSWVersion();
    if (version < 0x0600) {
        SendSetPNDPreQC7NoiseThreshold(static_cast<unsigned char>(m_nPNDNoiseThreshold));
        return true;
    }
    if (version >= kQC7) {
        SendSetPNDNoiseThreshold(static_cast<unsigned char>(m_nPNDNoiseThresholdQC7));
        return true;
    }
    return false;
}

// --- tuning changes of a running board ---

void CZENTABoardStreamAnalyzer::SendLegacyTuning(LegacyTuning which)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    switch (which) {
    case LegacyTuning::NoiseThreshold:
        UpdatePNDNoiseThreshold();
        break;
    case LegacyTuning::PointsPerSecond:
        UpdatePointsPerSecondRate();
        break;
    case LegacyTuning::ContactDelay:
        UpdateA2DContactDelay();
        break;
    case LegacyTuning::StepSize:
        UpdateA2DStepSize();
        break;
    case LegacyTuning::SampleDelay:
        UpdateA2DSampleDelay();
        break;
    case LegacyTuning::StabilizationDelay:
        UpdateA2DStabilizationDelay();
        break;
    }
}
